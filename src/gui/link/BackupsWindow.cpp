/*
 * Shows the backup files of one folder as a sortable list and runs Open, Write and Delete on the
 * chosen file through callbacks the owner supplies. The constructor builds the widgets, sets their
 * captions and fills the list. refresh reads the folder again through BackupStore and rebuilds
 * every row, each with a display text and a sort key per column. It then restores the choice by
 * file path, because sorting reorders rows. Every command takes the chosen path from the
 * selection, and each one that can change the folder ends in refresh, which also enables or
 * disables the buttons.
 */
#include "gui/link/BackupsWindow.h"

#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/text/ProgramNames.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "gui/link/BackupListItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace r526::gui {

namespace {

// The order must match the header labels set in applyCaptions; ColumnCount comes last, so it
// equals the number of columns, five.
enum Column { DateColumn, BandColumn, ChannelsColumn, SizeColumn, PortColumn, ColumnCount };

// A backup saved before backups named their port or device.
const QString NoPort = QStringLiteral("\u2014");

// "400-470MHz" from a backup's name as the title bar shows a band: "400 - 470 MHz".
QString bandText(const std::string& band) {
    // For "400-470MHz", the suffix is chopped to give "400-470", every hyphen is spaced to give
    // "400 - 470", and " MHz" is appended.
    QString text = QString::fromStdString(band);
    if (text.endsWith(QStringLiteral("MHz")))
        text.chop(3);
    return text.replace(QLatin1Char('-'), QStringLiteral(" - ")) + QStringLiteral(" MHz");
}

// Bands sort by their lower edge, then their upper one.
qlonglong bandOrder(const std::string& band) {
    // For "400-470MHz", the suffix is removed and the rest split to give "400" and "470", so the
    // key is 400*1000+470 = 400470. A missing or non-numeric edge counts as 0. An upper edge of
    // 1000 or more would spill into the lower edge's digits.
    const QStringList edges =
        QString::fromStdString(band).remove(QStringLiteral("MHz")).split(QLatin1Char('-'));
    return edges.value(0).toLongLong() * 1000 + edges.value(1).toLongLong();
}

} // namespace

// buildWidgets must run first, because applyCaptions and refresh use the widgets it creates.
BackupsWindow::BackupsWindow(const QString& folder, Language language, OpenBackup openBackup,
                             WriteBackup writeBackup, QWidget* parent)
    : QDialog(parent), folder_(folder), language_(language), openBackup_(std::move(openBackup)),
      writeBackup_(std::move(writeBackup)) {
    setObjectName("frmBackups");
    buildWidgets();
    applyCaptions();
    refresh();
}

void BackupsWindow::buildWidgets() {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowIcon(programIcon());

    folderLabel_ = new QLabel(this);
    folderLabel_->setObjectName("lblBackupFolder");
    folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folderLabel_->setWordWrap(true);

    list_ = new QTreeWidget(this);
    list_->setObjectName("lstBackups");
    list_->setColumnCount(ColumnCount);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The date column takes the spare width; the other columns fit their contents.
    list_->header()->setSectionResizeMode(DateColumn, QHeaderView::Stretch);
    // A click on a heading sorts by that column; the newest backup comes first at the start.
    list_->header()->setSortIndicator(DateColumn, Qt::DescendingOrder);
    // Sorting is turned on after the indicator is set, so the first fill sorts by date, newest
    // first.
    list_->setSortingEnabled(true);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &BackupsWindow::updateButtons);
    // A double-click or Enter on a row opens it, like the Open button.
    connect(list_, &QTreeWidget::itemActivated, this, [this] { openSelected(); });

    openButton_ = new QPushButton(this);
    openButton_->setObjectName("cmdBackupOpen");
    connect(openButton_, &QPushButton::clicked, this, &BackupsWindow::openSelected);
    writeButton_ = new QPushButton(this);
    writeButton_->setObjectName("cmdBackupWrite");
    connect(writeButton_, &QPushButton::clicked, this, &BackupsWindow::writeSelected);
    deleteButton_ = new QPushButton(this);
    deleteButton_->setObjectName("cmdBackupDelete");
    connect(deleteButton_, &QPushButton::clicked, this, &BackupsWindow::deleteSelected);
    closeButton_ = new QPushButton(this);
    closeButton_->setObjectName("cmdBackupClose");
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    // With autoDefault off, no button becomes the dialog's default, so Enter in the list activates
    // the row instead of pressing a button.
    for (QPushButton* button : {openButton_, writeButton_, deleteButton_, closeButton_})
        button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openButton_);
    buttons->addWidget(writeButton_);
    buttons->addWidget(deleteButton_);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(folderLabel_);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(620, 380);
}

void BackupsWindow::applyCaptions() {
    setWindowTitle(uiText(Text::BackupBackupsMenu, language_));
    folderLabel_->setText(uiText(Text::BackupFolderLabel, language_) + QLatin1Char(' ') +
                          QDir::toNativeSeparators(folder_));
    list_->setHeaderLabels(
        {uiText(Text::BackupDateHeader, language_), uiText(Text::BackupBandHeader, language_),
         uiText(Text::BackupChannelsHeader, language_), uiText(Text::BackupSizeHeader, language_),
         uiText(Text::BackupPortHeader, language_)});
    openButton_->setText(uiText(Text::BackupOpenButton, language_));
    writeButton_->setText(uiText(Text::BackupWriteButton, language_));
    deleteButton_->setText(uiText(Text::BackupDeleteButton, language_));
    closeButton_->setText(uiText(Text::BackupCloseButton, language_));
}

// The chosen backup stays chosen; when it is gone (deleted), the one now in its place in the list
// is chosen, or the last one when it was last.
void BackupsWindow::refresh() {
    // The row and path are taken before clear(), which deletes the items. With nothing chosen, row
    // 0 is used, so the first row in sort order gets chosen.
    const QString chosen = selectedPath();
    QTreeWidgetItem* current = list_->currentItem();
    const int chosenRow = chosen.isEmpty() || current == nullptr ? 0 : list_->indexOfTopLevelItem(current);
    backups_ = r526::BackupStore(folder_.toStdString()).list();
    // Sorting is off while rows are added, so each insert does not re-sort. Turning it back on
    // sorts once by the current heading.
    list_->setSortingEnabled(false);
    list_->clear();
    for (const r526::BackupEntry& entry : backups_) {
        auto* item = new BackupListItem(list_);
        const QString path = QString::fromStdString(entry.path.string());
        const QString port = QString::fromStdString(entry.port);
        item->setData(DateColumn, BackupListItem::PathRole, path);
        item->setText(DateColumn, QString::fromStdString(entry.date));
        item->setText(BandColumn, bandText(entry.band));
        // A negative count marks a file that could not be read as a data file. Its sort key keeps
        // that negative value, so these rows gather at one end.
        item->setText(ChannelsColumn, entry.channelsInUse < 0
                                          ? uiText(Text::BackupChannelsUnreadable, language_)
                                          : QString::number(entry.channelsInUse));
        item->setText(SizeColumn, uiText(Text::BackupSizeBytes, language_).arg(entry.size));
        item->setText(PortColumn, port.isEmpty() ? NoPort : port);
        // Dates sort as text, so the order follows the string order of the date BackupStore gives.
        item->setData(DateColumn, BackupListItem::SortRole, item->text(DateColumn));
        item->setData(BandColumn, BackupListItem::SortRole, bandOrder(entry.band));
        item->setData(ChannelsColumn, BackupListItem::SortRole, qlonglong{entry.channelsInUse});
        item->setData(SizeColumn, BackupListItem::SortRole, static_cast<qlonglong>(entry.size));
        item->setData(PortColumn, BackupListItem::SortRole, port);
        item->setTextAlignment(ChannelsColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(SizeColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(DateColumn, path);
    }
    list_->setSortingEnabled(true);
    if (backups_.empty()) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(DateColumn, uiText(Text::BackupNoBackups, language_));
        // The placeholder row has no flags, so it cannot be selected. selectedPath then stays
        // empty and the buttons stay disabled.
        item->setFlags(Qt::NoItemFlags);
        item->setFirstColumnSpanned(true);
    } else {
        // Say the fifth of five rows was deleted: chosenRow is 4, and four rows remain, so min(4,
        // 3) picks row 3, the new last row. If the chosen path still exists, the loop below
        // replaces this with that row's new position.
        int row = std::min(chosenRow, list_->topLevelItemCount() - 1);
        for (int shown = 0; shown < list_->topLevelItemCount(); ++shown)
            if (!chosen.isEmpty() &&
                list_->topLevelItem(shown)->data(DateColumn, BackupListItem::PathRole) == chosen)
                row = shown;
        select(row);
    }
    updateButtons();
}

QString BackupsWindow::selectedPath() const {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty())
        return {};
    return selected.first()->data(DateColumn, BackupListItem::PathRole).toString();
}

void BackupsWindow::select(int row) {
    // The backups_ check keeps the placeholder row from ever becoming current.
    if (!backups_.empty() && row >= 0 && row < list_->topLevelItemCount())
        list_->setCurrentItem(list_->topLevelItem(row));
}

void BackupsWindow::updateButtons() {
    const bool chosen = !selectedPath().isEmpty();
    for (QPushButton* button : {openButton_, writeButton_, deleteButton_})
        button->setEnabled(chosen);
}

// The Delete key deletes the chosen backup, after asking as the button does.
void BackupsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Delete)) {
        deleteSelected();
        return;
    }
    QDialog::keyPressEvent(event);
}

void BackupsWindow::showEvent(QShowEvent* event) {
    // The list is refreshed on each show, so backups saved while the window was hidden appear.
    refresh();
    QDialog::showEvent(event);
}

void BackupsWindow::openSelected() {
    const QString path = selectedPath();
    if (path.isEmpty() || !openBackup_)
        return;
    // A false result leaves the window open and re-reads the folder, since the file may have
    // changed or gone.
    if (openBackup_(path))
        accept();
    else
        refresh();
}

void BackupsWindow::writeSelected() {
    const QString path = selectedPath();
    if (path.isEmpty() || !writeBackup_)
        return;
    r526::DataImage image;
    try {
        // The file is parsed here so that writeBackup_ only ever receives a parsed image.
        image = r526::parseDataFile(r526::readWholeFile(path.toStdString()));
    } catch (const r526::FileError& error) {
        MessageBox::show(this, QMessageBox::Critical, QStringLiteral("Error"),
                         uiText(Text::BackupBackupFileUnreadable, language_)
                             .arg(path, QString::fromStdString(error.reason())));
        // A file error may mean the file has vanished, so the list is read again.
        refresh();
        return;
    } catch (const std::exception&) {
        // Any other exception is reported as a wrong file type, and the list is left as it is.
        MessageBox::show(this, QMessageBox::Critical, QStringLiteral("Error"),
                         uiText(Text::BackupBackupFileUnreadable, language_)
                             .arg(path, uiText(TextId::IncorrectFileType, language_)));
        return;
    }
    writeBackup_(image);
    // The write's own backup read has added a backup.
    refresh();
}

void BackupsWindow::deleteSelected() {
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();
    const auto answer = MessageBox::show(this, QMessageBox::Question, uiString(ModelName),
                                         uiText(Text::BackupDeleteQuestion, language_).arg(name),
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    QFile file(path);
    // refresh runs whether or not the removal failed, so the list matches the folder. After a
    // removal, the row that takes the deleted one's place becomes chosen.
    if (!file.remove())
        MessageBox::show(this, QMessageBox::Critical, QStringLiteral("Error"),
                         uiText(Text::BackupDeleteFailed, language_).arg(path, file.errorString()));
    refresh();
}

} // namespace r526::gui
