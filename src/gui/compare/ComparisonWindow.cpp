/*
 * Builds and runs the comparison dialog: two side-by-side group boxes, each holding a channel grid
 * and a settings table, and below them a list of difference lines. The other side is set by the
 * file and backup buttons (both through compareWithFile) or by the radio button
 * (compareWithRadio). Each of these stores the image in other_, with its kind and name, and then
 * calls compare. compare rebuilds everything from state_.image and other_: it retitles both boxes,
 * renders each image through showImage, highlights the rows that compareImages reports, and fills
 * the list from differenceLines. compare runs again on every imageChanged from the history, on
 * applyCaptions, and whenever the window becomes active.
 */
#include "gui/compare/ComparisonWindow.h"

#include "core/app/MainTitle.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/image/MemoryLayout.h"
#include "core/link/ImageComparison.h"
#include "core/link/ShownImage.h"
#include "core/text/TextId.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "gui/editors/ImageHistory.h"
#include "gui/files/FileDialogs.h"
#include "platform/BackupFolder.h"

#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

namespace r526::gui {

namespace {
// showSide reads this many cells from every channel row of a ShownImage, so those rows must hold
// at least seven entries.
constexpr int GridColumns = 7;
// showSide reads this many entries of shown.settings by index, one per table row.
constexpr int SettingRows = 5;
// A pale amber behind what differs; the text turns bold as well, so colour is not the only sign.
const QColor DifferenceBackground(255, 224, 140);

// Every cell gets an item up front because showSide and markRow call item(row, column) and use the
// result without a null check. Scroll bars are off because fitTable sizes the table to show
// everything.
QTableWidget* newTable(const char* name, int rows, int columns, QWidget* parent) {
    auto* table = new QTableWidget(rows, columns, parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->verticalHeader()->hide();
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            table->setItem(row, column, item);
        }
    }
    return table;
}

// Clearing matters as much as setting: compare reuses the same items on every run, so a row that
// differed before but no longer does must lose its background and bold.
void markRow(QTableWidget* table, int row, bool differs) {
    for (int column = 0; column < table->columnCount(); ++column) {
        QTableWidgetItem* item = table->item(row, column);
        item->setBackground(differs ? QBrush(DifferenceBackground) : QBrush());
        QFont font = item->font();
        font.setBold(differs);
        item->setFont(font);
    }
}

// Rows and columns shown whole, without scrolling.
void fitTable(QTableWidget* table) {
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    // Width is both frame edges plus every column. For example, a frame of 1 and seven columns of
    // 40 give 2 + 280 = 282. Height counts the header only when it is shown, since the settings
    // tables hide theirs.
    int width = 2 * table->frameWidth();
    for (int column = 0; column < table->columnCount(); ++column)
        width += table->columnWidth(column);
    int height = 2 * table->frameWidth() +
                 (table->horizontalHeader()->isHidden() ? 0 : table->horizontalHeader()->height());
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    table->setFixedSize(width, height);
}
} // namespace

// The widgets must exist before applyCaptions, which ends in compare and writes into every table.
// The history connection lets the open side follow each edit.
ComparisonWindow::ComparisonWindow(r526::AppState& state, ImageHistory& history, ReadFromRadio readRadio,
                                   QWidget* parent)
    : QDialog(parent), state_(state), readRadio_(std::move(readRadio)) {
    setObjectName(QStringLiteral("frmCompare"));
    setWindowIcon(programIcon());
    buildWidgets();
    connect(&history, &ImageHistory::imageChanged, this, &ComparisonWindow::compare);
    applyCaptions();
}

// Only direct children of parent are searched, so there is at most one window per parent. A window
// found there keeps the history and reader it was built with, and the readRadio passed now is
// dropped. With no parent, a new window is always made. WA_DeleteOnClose destroys the window on
// close, so the next call starts again with nothing chosen.
ComparisonWindow* ComparisonWindow::showWindow(r526::AppState& state, ImageHistory& history,
                                               ReadFromRadio readRadio, QWidget* parent) {
    ComparisonWindow* window =
        parent ? parent->findChild<ComparisonWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (window == nullptr) {
        window = new ComparisonWindow(state, history, std::move(readRadio), parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void ComparisonWindow::buildWidgets() {
    compareWithLabel_ = new QLabel(this);
    compareWithLabel_->setObjectName(QStringLiteral("lblCompareWith"));
    fileButton_ = new QPushButton(this);
    fileButton_->setObjectName(QStringLiteral("cmdFile"));
    backupButton_ = new QPushButton(this);
    backupButton_->setObjectName(QStringLiteral("cmdBackup"));
    radioButton_ = new QPushButton(this);
    radioButton_->setObjectName(QStringLiteral("cmdRadio"));
    closeButton_ = new QPushButton(this);
    closeButton_->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* button : {fileButton_, backupButton_, radioButton_, closeButton_})
        button->setAutoDefault(false);
    connect(fileButton_, &QPushButton::clicked, this, &ComparisonWindow::chooseFile);
    connect(backupButton_, &QPushButton::clicked, this, &ComparisonWindow::chooseBackup);
    connect(radioButton_, &QPushButton::clicked, this, &ComparisonWindow::compareWithRadio);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);

    // Takes the member pointers by reference so the same code builds both the open side and the
    // other side. The grid has one row per channel; the settings table has two columns, label and
    // value, with no header.
    const auto side = [this](QGroupBox*& box, const char* boxName, QTableWidget*& grid, const char* gridName,
                             QTableWidget*& settings, const char* settingsName) {
        box = new QGroupBox(this);
        box->setObjectName(QString::fromLatin1(boxName));
        grid = newTable(gridName, r526::layout::ChannelCount, GridColumns, box);
        settings = newTable(settingsName, SettingRows, 2, box);
        settings->horizontalHeader()->hide();
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(grid);
        layout->addWidget(settings);
        layout->addStretch(1);
    };
    side(openBox_, "fraOpen", openGrid_, "grdOpen", openSettings_, "grdOpenSettings");
    side(otherBox_, "fraOther", otherGrid_, "grdOther", otherSettings_, "grdOtherSettings");

    differencesLabel_ = new QLabel(this);
    differencesLabel_->setObjectName(QStringLiteral("lblDifferences"));
    differencesList_ = new QListWidget(this);
    differencesList_->setObjectName(QStringLiteral("lstDifferences"));
    differencesLabel_->setBuddy(differencesList_);
    // Room for a few channels' worth of lines before the list scrolls.
    differencesList_->setMinimumHeight(10 * differencesList_->fontMetrics().lineSpacing());

    auto* choices = new QHBoxLayout;
    choices->addWidget(compareWithLabel_);
    choices->addWidget(fileButton_);
    choices->addWidget(backupButton_);
    choices->addWidget(radioButton_);
    choices->addStretch(1);
    auto* sides = new QHBoxLayout;
    sides->addWidget(openBox_);
    sides->addWidget(otherBox_);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(sides);
    layout->addWidget(differencesLabel_);
    layout->addWidget(differencesList_, 1);
    layout->addLayout(bottom);
}

// Ends with compare because the box titles, the differences label and the "same" line are all
// produced there, in the current language.
void ComparisonWindow::applyCaptions() {
    const Language language = state_.language;
    setWindowTitle(uiText(Text::ComparisonTitle, language));
    compareWithLabel_->setText(uiText(Text::ComparisonCompareWith, language));
    fileButton_->setText(uiText(Text::ComparisonFileButton, language));
    backupButton_->setText(uiText(Text::ComparisonBackupButton, language));
    radioButton_->setText(uiText(Text::ComparisonRadioButton, language));
    closeButton_->setText(uiText(TextId::CloseButton, language));
    compare();
}

// Recomputes only when the window gains activation, not when it loses it.
void ComparisonWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        compare();
    QDialog::changeEvent(event);
}

void ComparisonWindow::chooseFile() {
    if (const std::optional<QString> path = FileDialogs::getOpenPath(this))
        compareWithFile(*path);
}

void ComparisonWindow::chooseBackup() {
    if (const std::optional<QString> path = FileDialogs::getOpenPath(this, FileDialogs::DataFileFilter,
                                                                     platform::BackupFolder::defaultPath()))
        compareWithFile(*path, Text::ComparisonBackupSide);
}

// Without a reader, the click does nothing. The port is captured before the read starts, so the
// side's title names the port the read used even if the setting changes meanwhile. other_ changes
// only when the reader calls back.
void ComparisonWindow::compareWithRadio() {
    if (!readRadio_)
        return;
    const int port = state_.comPort;
    readRadio_(this, [this, port](const r526::DataImage& read) {
        other_ = read;
        otherKind_ = Text::ComparisonRadioSide;
        otherName_ = QString::number(port);
        compare();
    });
}

// A FileError carries the system's reason; any other exception, from reading or parsing, is
// reported as a wrong file type. Both paths return before other_ is touched, so the previous
// comparison stays.
bool ComparisonWindow::compareWithFile(const QString& path, Text side) {
    const Language language = state_.language;
    const auto refuse = [this](const QString& text) {
        MessageBox::show(this, QMessageBox::Critical, QStringLiteral("Error"), text);
    };
    r526::DataImage image;
    try {
        image = r526::parseDataFile(r526::readWholeFile(path.toStdString()));
    } catch (const r526::FileError& error) {
        refuse(uiText(Text::ComparisonFileUnreadable, language)
                   .arg(path, QString::fromLocal8Bit(error.reason().c_str())));
        return false;
    } catch (const std::exception&) {
        refuse(uiText(TextId::IncorrectFileType, language));
        return false;
    }
    other_ = image;
    otherKind_ = side;
    otherName_ = QFileInfo(path).fileName();
    compare();
    return true;
}

// Before anything is chosen, otherKind_ is the "nothing chosen" text, which has no %1 marker, so
// arg is not applied.
QString ComparisonWindow::otherTitle() const {
    const QString text = uiText(otherKind_, state_.language);
    return other_ ? text.arg(otherName_) : text;
}

void ComparisonWindow::compare() {
    const Language language = state_.language;
    openBox_->setTitle(uiText(Text::ComparisonOpenSide, language)
                           .arg(QString::fromStdString(r526::displayFileName(state_.fileName))));
    otherBox_->setTitle(otherTitle());
    differencesList_->clear();
    // Cleared on every run, so differences() stays empty until a side has been chosen.
    differences_.clear();

    const r526::ShownImage open = r526::showImage(state_.image, language);
    if (!other_) {
        showSide(openGrid_, openSettings_, open, nullptr);
        // Nothing chosen yet: the other side keeps its headers, labels and channel numbers only.
        r526::ShownImage blank = open;
        for (std::size_t n = 1; n < blank.grid.size(); ++n)
            std::fill(blank.grid[n].begin() + 1, blank.grid[n].end(), std::string());
        for (r526::ShownSetting& setting : blank.settings)
            setting.value.clear();
        showSide(otherGrid_, otherSettings_, blank, nullptr);
        otherGrid_->setEnabled(false);
        otherSettings_->setEnabled(false);
        differencesLabel_->setText(uiText(Text::ComparisonDifferences, language).arg(otherTitle()));
        return;
    }
    otherGrid_->setEnabled(true);
    otherSettings_->setEnabled(true);
    // One comparison object drives the highlighting of both sides, so the same channels and
    // settings are marked on each.
    const r526::ImageComparison comparison =
        r526::compareImages(state_.image, *other_, r526::ComparedBytes::WholeImage, language);
    showSide(openGrid_, openSettings_, open, &comparison);
    showSide(otherGrid_, otherSettings_, r526::showImage(*other_, language), &comparison);

    differencesLabel_->setText(uiText(Text::ComparisonDifferences, language).arg(otherTitle()));
    for (const std::string& line : r526::differenceLines(comparison, state_.image, *other_))
        differences_ << QString::fromStdString(line);
    // The "same" line is only displayed; differences_ itself stays empty in that case.
    differencesList_->addItems(differences_.isEmpty() ? QStringList{uiText(Text::ComparisonSame, language)}
                                                      : differences_);
}

// Grid row 0 supplies the headers, and shown row n fills table row n-1. A channel is highlighted
// when its 1-based number appears in comparison->channels; a setting is highlighted when its
// 0-based row appears in comparison->settings. With a null comparison, every highlight is cleared.
// The tables are fitted last because their sizes depend on the text just set.
void ComparisonWindow::showSide(QTableWidget* grid, QTableWidget* settings, const r526::ShownImage& shown,
                                const r526::ImageComparison* comparison) {
    QStringList headers;
    for (const std::string& header : shown.grid[0])
        headers << QString::fromStdString(header);
    grid->setHorizontalHeaderLabels(headers);
    for (int n = 1; n <= r526::layout::ChannelCount; ++n) {
        const auto& cells = shown.grid[static_cast<std::size_t>(n)];
        for (int column = 0; column < GridColumns; ++column)
            grid->item(n - 1, column)
                ->setText(QString::fromStdString(cells[static_cast<std::size_t>(column)]));
        markRow(grid, n - 1,
                comparison && std::count(comparison->channels.begin(), comparison->channels.end(), n) > 0);
    }
    for (int row = 0; row < SettingRows; ++row) {
        const r526::ShownSetting& setting = shown.settings[static_cast<std::size_t>(row)];
        settings->item(row, 0)->setText(QString::fromStdString(setting.label));
        settings->item(row, 1)->setText(QString::fromStdString(setting.value));
        markRow(settings, row,
                comparison && std::count(comparison->settings.begin(), comparison->settings.end(), row) > 0);
    }
    fitTable(grid);
    fitTable(settings);
}

} // namespace r526::gui
