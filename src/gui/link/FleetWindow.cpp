/*
 * A non-modal dialog runs one clone transfer per table row, either writing the open image into
 * several radios or reading several radios into data files, with at most one window for each
 * direction. Each row is a port that TransferRunner knows by its index, and addRow keeps rows_,
 * the table and the runner's radios in the same order so that one index serves all three. Starting
 * a row builds a request for the runner. The runner reports phase, progress and the final report
 * by row index, and radioFinished turns the report into result text, an outcome mark and tallies
 * for the summary line. Devices added by hand are saved after each addition and come back as rows
 * after the four numbered ports.
 */
#include "gui/link/FleetWindow.h"

#include "core/app/FleetSummary.h"
#include "core/app/ImageOps.h"
#include "core/app/JobReportText.h"
#include "core/app/SafeWriteSettings.h"
#include "core/files/BackupStore.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/text/Catalogue.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "platform/BackupFolder.h"
#include "platform/FleetDeviceStore.h"
#include "platform/PortNames.h"
#include "platform/QtSettingsBackend.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

namespace r526::gui {

namespace {

// The first four rows are always COM1 to COM4; rememberAddedDevices counts the hand-added rows
// from this index.
constexpr int NumberedPorts = 4;
constexpr int ProgressWidth = 160;
constexpr int PhaseWidth = 150;
// Padding on top of a fitted column's widest content; a heading gets it on both sides.
constexpr int CellMargin = 16;
constexpr int OpeningWidth = 1000;
constexpr int MarkSize = 16;

// ColumnCount stays last so that it equals the number of columns the table is built with.
enum Column { PortColumn, DeviceColumn, ProgressColumn, PhaseColumn, ResultColumn, StartColumn, ColumnCount };

// Only success depends on the direction, since reading and writing share the Written kind.
r526::Text endedWord(FleetOutcomeMark::Kind kind, bool reading) {
    switch (kind) {
    case FleetOutcomeMark::Kind::Written:
        return reading ? r526::Text::FleetEndedRead : r526::Text::FleetEndedWritten;
    case FleetOutcomeMark::Kind::AlreadyHeld:
        return r526::Text::FleetEndedAlreadyHeld;
    case FleetOutcomeMark::Kind::Cancelled:
        return r526::Text::FleetEndedCancelled;
    case FleetOutcomeMark::Kind::Failed:
        break;
    }
    return r526::Text::FleetEndedFailed;
}

// The open window of each direction.
QPointer<FleetWindow>& openWindow(r526::CloneDirection direction) {
    // Function-local statics hold one window per direction; a QPointer goes null once its window
    // is deleted on close, and showWindow then builds a new one.
    static QPointer<FleetWindow> writing;
    static QPointer<FleetWindow> reading;
    return direction == r526::CloneDirection::Read ? reading : writing;
}

// The name a port gives its data file: as in backup names ("COM1", "ttyUSB5").
QString fileLabel(const QString& port) {
    return QString::fromStdString(r526::BackupStore::portLabel(port.toStdString()));
}

} // namespace

// runner_ gets the settings in force now; startRow reads them again when a run begins with no
// radio running.
FleetWindow::FleetWindow(r526::AppState& state, QWidget* parent, r526::CloneDirection direction)
    : QDialog(parent), state_(state), direction_(direction), runner_(currentSettings()) {
    setObjectName(reading() ? "frmReadSeveral" : "frmFleet");
    setModal(false);

    table_ = new QTableWidget(0, ColumnCount, this);
    table_->setObjectName("grdRadios");
    table_->verticalHeader()->setVisible(false);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setFocusPolicy(Qt::NoFocus);
    // Every column keeps the width it is given except Result, which takes whatever space is left.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setSectionResizeMode(ResultColumn, QHeaderView::Stretch);
    table_->setColumnWidth(ProgressColumn, ProgressWidth);
    table_->setColumnWidth(PhaseColumn, PhaseWidth);

    newDevice_ = new QLineEdit(this);
    newDevice_->setObjectName("txtNewDevice");
    addDevice_ = new QPushButton(this);
    addDevice_->setObjectName("cmdAddDevice");
    summary_ = new QLabel(this);
    summary_->setObjectName("lblSummary");
    startAll_ = new QPushButton(this);
    startAll_->setObjectName("cmdStart");
    cancelAll_ = new QPushButton(this);
    cancelAll_->setObjectName("cmdCancel");
    close_ = new QPushButton(this);
    close_->setObjectName("cmdClose");
    deviceNote_ = new QLabel(this);
    deviceNote_->setObjectName("lblDeviceNote");

    auto* adding = new QHBoxLayout;
    adding->addWidget(newDevice_, 1);
    adding->addWidget(addDevice_);
    adding->addWidget(deviceNote_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summary_, 1);
    buttons->addWidget(startAll_);
    buttons->addWidget(cancelAll_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(adding);
    // The folder row exists only when reading; when writing, folder_ stays null, and setFolder and
    // folder() check for that.
    if (reading()) {
        folderLabel_ = new QLabel(this);
        folderLabel_->setObjectName("lblFolder");
        folder_ = new QLineEdit(this);
        folder_->setObjectName("txtFolder");
        chooseFolder_ = new QPushButton(this);
        chooseFolder_->setObjectName("cmdFolder");
        connect(chooseFolder_, &QPushButton::clicked, this, &FleetWindow::chooseFolder);
        auto* folderRow = new QHBoxLayout;
        folderRow->addWidget(folderLabel_);
        folderRow->addWidget(folder_, 1);
        folderRow->addWidget(chooseFolder_);
        layout->addLayout(folderRow);
    }
    layout->addLayout(buttons);

    // A numbered port's row starts checked only if its device path exists when the window opens.
    for (int number = 1; number <= NumberedPorts; ++number) {
        const QString device = platform::PortNames::device(number);
        addRow(QStringLiteral("COM%1").arg(number), device, QFileInfo::exists(device));
    }
    // Saved devices are resolved to a device path the same way, and are checked by the same
    // existence test.
    for (const QString& added : platform::FleetDeviceStore::load()) {
        const QString device = platform::PortNames::resolve(added);
        addRow(added, device, QFileInfo::exists(device));
    }

    connect(addDevice_, &QPushButton::clicked, this, [this] {
        if (addDevice(newDevice_->text().trimmed()))
            newDevice_->clear();
    });
    // Typing again clears any note left by a refused addition.
    connect(newDevice_, &QLineEdit::textEdited, deviceNote_, &QLabel::clear);
    // Return in the device field adds its device through the Add button.
    connect(newDevice_, &QLineEdit::returnPressed, addDevice_, &QPushButton::click);
    connect(startAll_, &QPushButton::clicked, this, &FleetWindow::startChecked);
    connect(cancelAll_, &QPushButton::clicked, this, &FleetWindow::cancelAll);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);

    // The phase name is looked up on each signal, so a language change shows up at the next
    // update.
    const auto phaseText = [this](r526::JobPhase phase) {
        return uiString(r526::phaseName(phase, language()));
    };
    connect(&runner_, &platform::TransferRunner::phaseChanged, this,
            [this, phaseText](int row, r526::JobPhase phase) {
                // The runner's row index indexes rows_ directly, which holds because addRow fills
                // both in the same order.
                rows_[static_cast<std::size_t>(row)].phase->setText(phaseText(phase));
            });
    connect(&runner_, &platform::TransferRunner::progressChanged, this,
            [this, phaseText](int row, r526::JobPhase phase, int, int jobPercent) {
                Row& entry = rows_[static_cast<std::size_t>(row)];
                entry.progress->setValue(jobPercent);
                entry.phase->setText(phaseText(phase));
            });
    connect(&runner_, &platform::TransferRunner::radioFinished, this, &FleetWindow::radioFinished);

    // Captions come before sizing, so the heading widths used by fitColumns are already known.
    applyCaptions();
    // The window opens OpeningWidth pixels wide, tall enough for RowsShownAtOpening rows.
    openTallEnoughFor(RowsShownAtOpening);
}

FleetWindow::~FleetWindow() {
    // Ends every transfer cleanly, closing the ports, before the rows go.
    runner_.blockSignals(true);
    runner_.cancelAll();
}

FleetWindow* FleetWindow::showWindow(r526::AppState& state, QWidget* parent, r526::CloneDirection direction) {
    QPointer<FleetWindow>& window = openWindow(direction);
    // Asking again for a direction that already has a window raises that window instead of making
    // a second one.
    if (window.isNull()) {
        window = new FleetWindow(state, parent, direction);
        // Deletion on close is what sets the stored QPointer back to null.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// Limits come from the saved safe-write settings, the backup folder from the platform default, and
// the language from the shared state.
platform::TransferRunner::Settings FleetWindow::currentSettings() const {
    const platform::QtSettingsBackend backend;
    const r526::SafeWriteSettings safe = r526::loadSafeWriteSettings(backend);
    platform::TransferRunner::Settings settings;
    settings.limits = safe.limits;
    settings.backupFolder = platform::BackupFolder::defaultPath();
    settings.language = state_.language;
    return settings;
}

QString FleetWindow::caption(r526::Text writing, r526::Text read) const {
    return uiText(reading() ? read : writing, language());
}

void FleetWindow::setFolder(const QString& folder) {
    if (folder_ != nullptr)
        folder_->setText(folder);
}

QString FleetWindow::folder() const {
    return folder_ == nullptr ? QString() : folder_->text().trimmed();
}

// The file name is the port's label plus ".dat": with folder /data and port COM1 this gives
// /data/COM1.dat.
QString FleetWindow::dataFile(int row) const {
    return QDir(folder()).filePath(fileLabel(runner_.port(row)) + QStringLiteral(".dat"));
}

// Returns false when the user cancels the dialog, leaving the folder unchanged; callers then start
// nothing.
bool FleetWindow::chooseFolder() {
    const QString chosen =
        QFileDialog::getExistingDirectory(this, uiText(r526::Text::FleetFolderTitle, language()), folder());
    if (chosen.isEmpty())
        return false;
    setFolder(chosen);
    return true;
}

// Only rows that are running or checked count, since only those will write a file; returns the
// first such other row with the same label, or -1.
int FleetWindow::sameFileRow(int row) const {
    const QString label = fileLabel(runner_.port(row));
    for (int other = 0; other < rowCount(); ++other) {
        const bool taking =
            runner_.running(other) || rows_[static_cast<std::size_t>(other)].check->isChecked();
        if (other != row && taking && fileLabel(runner_.port(other)) == label)
            return other;
    }
    return -1;
}

// The port is registered with the runner first, so the new row's index is also its index in the
// runner.
void FleetWindow::addRow(const QString& port, const QString& device, bool checked) {
    const int index = rowCount();
    runner_.addRadio(port);
    Row row;
    row.check = new QCheckBox(port);
    row.check->setObjectName(QStringLiteral("chkRadio_%1").arg(index));
    row.check->setChecked(checked);
    row.device = new QLabel(device);
    row.device->setObjectName(QStringLiteral("lblDevice_%1").arg(index));
    row.progress = new QProgressBar;
    row.progress->setObjectName(QStringLiteral("barProgress_%1").arg(index));
    row.progress->setRange(0, 100);
    row.progress->setValue(0);
    row.phase = new QLabel;
    row.phase->setObjectName(QStringLiteral("lblPhase_%1").arg(index));
    row.mark = new QLabel;
    row.mark->setObjectName(QStringLiteral("lblOutcome_%1").arg(index));
    row.mark->setFixedSize(MarkSize, MarkSize);
    row.result = new QLabel;
    row.result->setObjectName(QStringLiteral("lblResult_%1").arg(index));
    row.result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* resultCell = new QWidget;
    auto* resultLayout = new QHBoxLayout(resultCell);
    resultLayout->setContentsMargins(4, 0, 4, 0);
    resultLayout->addWidget(row.mark);
    resultLayout->addWidget(row.result, 1);
    row.start = new QPushButton;
    row.start->setObjectName(QStringLiteral("cmdStartRadio_%1").arg(index));
    // The lambda captures the row's index as it is at creation.
    connect(row.start, &QPushButton::clicked, this, [this, index] { startRow(index); });

    table_->insertRow(index);
    table_->setCellWidget(index, PortColumn, row.check);
    table_->setCellWidget(index, DeviceColumn, row.device);
    table_->setCellWidget(index, ProgressColumn, row.progress);
    table_->setCellWidget(index, PhaseColumn, row.phase);
    table_->setCellWidget(index, ResultColumn, resultCell);
    table_->setCellWidget(index, StartColumn, row.start);
    rows_.push_back(row);
    // The texts are set here as well as in applyCaptions, so a row added after opening is
    // captioned at once.
    row.start->setText(uiText(r526::Text::FleetStartOne, language()));
    row.result->setText(uiText(r526::Text::FleetReady, language()));
    // A new row may be wider than any before it, so the fitted columns are measured again.
    fitColumns();
}

// Cell widgets do not size their columns: the port, device and start columns take their widest.
void FleetWindow::fitColumns() {
    // Each entry pairs a column with the widget to measure in every row.
    const std::pair<Column, std::function<QWidget*(const Row&)>> fitted[] = {
        {PortColumn, [](const Row& row) -> QWidget* { return row.check; }},
        {DeviceColumn, [](const Row& row) -> QWidget* { return row.device; }},
        {StartColumn, [](const Row& row) -> QWidget* { return row.start; }}};
    for (const auto& [column, widget] : fitted) {
        const QTableWidgetItem* heading = table_->horizontalHeaderItem(column);
        // Width starts from the heading text plus a margin on each side, or zero with no heading
        // item; the Start heading is empty, so that column starts at 2 * CellMargin.
        int width = heading == nullptr
                        ? 0
                        : table_->horizontalHeader()->fontMetrics().horizontalAdvance(heading->text()) +
                              2 * CellMargin;
        for (const Row& row : rows_)
            width = std::max(width, widget(row)->sizeHint().width() + CellMargin);
        table_->setColumnWidth(column, width);
    }
}

bool FleetWindow::addDevice(const QString& device) {
    // Empty input is refused with no note.
    if (device.isEmpty())
        return false;
    // Rows are matched by PortNames::identity rather than by text, so a different spelling with
    // the same identity is refused as already listed.
    const QString wanted = platform::PortNames::identity(device);
    for (int row = 0; row < rowCount(); ++row) {
        if (platform::PortNames::identity(runner_.port(row)) == wanted) {
            deviceNote_->setText(uiText(r526::Text::FleetAlreadyListed, language()).arg(runner_.port(row)));
            return false;
        }
    }
    deviceNote_->clear();
    // A hand-added device starts checked whether or not its path exists.
    addRow(device, platform::PortNames::resolve(device), true);
    // The list is saved at once, so the device comes back the next time a window opens.
    rememberAddedDevices();
    updateButtons();
    return true;
}

// The rows after the numbered ports are the devices added in the window.
void FleetWindow::rememberAddedDevices() const {
    QStringList added;
    for (int row = NumberedPorts; row < rowCount(); ++row)
        added.append(runner_.port(row));
    platform::FleetDeviceStore::save(added);
}

// The table's height for `rows` rows below its heading; the rest of the window as laid out.
void FleetWindow::openTallEnoughFor(int rows) {
    // Header height, plus one default row height per row, plus the frame on both edges.
    const int tableHeight = table_->horizontalHeader()->sizeHint().height() +
                            rows * table_->verticalHeader()->defaultSectionSize() + 2 * table_->frameWidth();
    // The window's size hint minus the table's hint leaves room for the other controls; adding
    // tableHeight gives the full height.
    resize(OpeningWidth, sizeHint().height() - table_->sizeHint().height() + tableHeight);
}

void FleetWindow::startChecked() {
    // In a read with no folder, the folder dialog opens once; cancelling it starts nothing.
    if (reading() && folder().isEmpty() && !chooseFolder())
        return;
    for (int row = 0; row < rowCount(); ++row)
        if (rows_[static_cast<std::size_t>(row)].check->isChecked() && !runner_.running(row))
            startRow(row);
}

void FleetWindow::startRow(int row) {
    // Out-of-range rows and rows already running are ignored, so a repeated click does nothing.
    if (row < 0 || row >= rowCount() || runner_.running(row))
        return;
    // A single row started in a read also needs a folder before anything is sent.
    if (reading() && folder().isEmpty() && !chooseFolder())
        return;
    Row& entry = rows_[static_cast<std::size_t>(row)];
    // The previous ending, bar, phase and tooltip are cleared before the new run.
    clearOutcome(entry);
    entry.progress->setValue(0);
    entry.phase->clear();
    entry.result->setToolTip(QString());
    // A numbered port may have been given another device since the window opened.
    if (entry.check->text().startsWith(QStringLiteral("COM")))
        entry.device->setText(platform::PortNames::resolve(entry.check->text()));
    // Two radios are never read into one file: the row is refused before anything is sent.
    if (const int other = reading() ? sameFileRow(row) : -1; other >= 0) {
        // The refusal is marked as a failure, so the summary counts it.
        entry.ended = FleetOutcomeMark::Kind::Failed;
        showOutcome(entry);
        entry.result->setText(uiText(r526::Text::FleetSameFileName, language())
                                  .arg(runner_.port(other), QDir::toNativeSeparators(dataFile(row))));
        updateSummary();
        return;
    }
    entry.result->setText(caption(r526::Text::FleetRunning, r526::Text::FleetReadRunning));
    // The safe-write settings are taken when a run begins; radios started while others run share them.
    if (!runner_.anyRunning()) {
        runner_.setSettings(currentSettings());
        const platform::QtSettingsBackend backend;
        const r526::SafeWriteSettings safe = r526::loadSafeWriteSettings(backend);
        // Backup and verify follow the saved settings at the moment the run begins.
        writeOptions_.backup = safe.backupBeforeWrite;
        writeOptions_.verify = safe.verifyAfterWrite;
        // A run never waits for anyone: a radio set to another band is not written, and its row
        // says so.
        writeOptions_.bandChange = r526::WriteJob::BandChange::Refuse;
    }
    // The request carries the direction, the open image and the options in force.
    platform::QtTransferJob::Request request{direction_, state_.image, writeOptions_};
    if (reading()) {
        // A read keeps a backup always; the bytes it does not bring keep those of a new image.
        r526::AppState blank;
        // A fresh state is filled as a new image, and that image is sent in place of the open one;
        // the options go back to their defaults.
        r526::fillNewImage(blank);
        request.image = blank.image;
        request.options = {};
    }
    // From here on the runner reports this row through the connected signals.
    runner_.start(row, request);
    updateButtons();
    updateSummary();
}

void FleetWindow::cancelAll() {
    runner_.cancelAll();
}

void FleetWindow::radioFinished(int row, const r526::JobReport& report) {
    Row& entry = rows_[static_cast<std::size_t>(row)];
    entry.phase->clear();
    bool saved = false;
    const QString result =
        report.outcome == r526::JobOutcome::Read ? saveReadRadio(row, report, saved) : resultText(report);
    // The column may cut a long result short: the tooltip holds all of it, and the backup.
    const r526::JobWords words = r526::jobWords(report, language(), r526::TextForm::Sentence);
    entry.result->setText(result);
    entry.result->setToolTip(words.backup.empty() ? result : result + '\n' + uiString(words.backup));
    // A read whose data file could not be written has failed, whatever its job says.
    entry.ended = saved || report.outcome != r526::JobOutcome::Read ? FleetOutcomeMark::of(report)
                                                                    : FleetOutcomeMark::Kind::Failed;
    // These counters add up finishes across runs, while cancelled and failed endings are counted
    // from the rows in updateSummary, so a restarted row drops its old failure.
    if (report.outcome == r526::JobOutcome::Read && saved)
        ++read_;
    else if (report.outcome == r526::JobOutcome::WrittenAndVerified)
        ++writtenAndVerified_;
    else if (report.outcome == r526::JobOutcome::Written)
        ++writtenNotVerified_;
    else if (*entry.ended == FleetOutcomeMark::Kind::AlreadyHeld)
        ++alreadyHeld_;
    showOutcome(entry);
    updateButtons();
    updateSummary();
    // If a close question is still open and no radio is running, it is ended with No and the
    // window stays open.
    if (askingToClose_ && !runner_.anyRunning())
        dismissCloseQuestion();
}

// The bar full in the outcome's colour with the outcome's word, and the outcome's icon.
void FleetWindow::showOutcome(Row& row) {
    // Rows with no ending yet keep their plain bar and empty mark.
    if (!row.ended)
        return;
    const QString word = uiText(endedWord(*row.ended, reading()), language());
    QPalette palette = row.progress->palette();
    // Only this bar's palette changes; clearOutcome puts back a default palette.
    palette.setColor(QPalette::Highlight, FleetOutcomeMark::colour(*row.ended));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    row.progress->setPalette(palette);
    row.progress->setValue(100);
    // The format replaces the percentage text with the outcome's word.
    row.progress->setFormat(word);
    row.mark->setPixmap(FleetOutcomeMark::icon(*row.ended, MarkSize));
    row.mark->setToolTip(word);
    // The accessible name lets assistive tools announce the outcome that the icon shows.
    row.mark->setAccessibleName(word);
}

void FleetWindow::clearOutcome(Row& row) {
    row.ended.reset();
    row.progress->setPalette(QPalette());
    row.progress->resetFormat();
    row.mark->clear();
    row.mark->setToolTip(QString());
    row.mark->setAccessibleName(QString());
}

// The question was whether to cancel the radios: with none running any more it has no subject.
void FleetWindow::dismissCloseQuestion() {
    // Only direct children are searched, so boxes belonging to other windows are left alone;
    // closeEvent keeps the window open for any answer but Yes.
    for (QMessageBox* box : findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly))
        if (box->isVisible())
            box->done(QMessageBox::No);
}

// The data file goes where the window's folder says, named by the port; its backup is saved already,
// so a file that cannot be written still leaves the radio's data in the backup.
QString FleetWindow::saveReadRadio(int row, const r526::JobReport& report, bool& saved) {
    const QString file = dataFile(row);
    try {
        // The data file is built from the report's image and written atomically; only FileError is
        // caught here.
        r526::writeFileAtomically(file.toStdString(), r526::buildDataFile(report.image));
    } catch (const r526::FileError& error) {
        saved = false;
        // The message names the backup path when the job kept one, or says the data was not kept
        // when it did not.
        const QString kept = report.backupPath.empty() ? uiText(r526::Text::FleetNotKept, language())
                                                       : uiText(r526::Text::FleetKeptInBackup, language())
                                                             .arg(QString::fromStdString(report.backupPath));
        return uiText(r526::Text::FleetReadNotSaved, language())
                   .arg(QDir::toNativeSeparators(file), QString::fromStdString(error.reason())) +
               ' ' + kept;
    }
    saved = true;
    return uiText(r526::Text::FleetReadInto, language()).arg(QDir::toNativeSeparators(file));
}

QString FleetWindow::resultText(const r526::JobReport& report) const {
    const r526::JobWords words = r526::jobWords(report, language(), r526::TextForm::Sentence);
    // The radio words are added after a space only when there are any.
    return words.radio.empty() ? uiString(words.outcome)
                               : uiString(words.outcome) + ' ' + uiString(words.radio);
}

void FleetWindow::updateButtons() {
    bool anyRunning = false;
    for (int row = 0; row < rowCount(); ++row) {
        const bool running = runner_.running(row);
        anyRunning = anyRunning || running;
        // A running row's Start button and check box are disabled, so its port cannot be started
        // twice.
        rows_[static_cast<std::size_t>(row)].start->setEnabled(!running);
        rows_[static_cast<std::size_t>(row)].check->setEnabled(!running);
    }
    // Cancel all is enabled only while at least one row runs.
    cancelAll_->setEnabled(anyRunning);
}

void FleetWindow::updateSummary() {
    r526::FleetTally tally;
    tally.writtenAndVerified = writtenAndVerified_;
    tally.writtenNotVerified = writtenNotVerified_;
    tally.alreadyHeld = alreadyHeld_;
    for (int row = 0; row < rowCount(); ++row) {
        const std::optional<FleetOutcomeMark::Kind> ended = rows_[static_cast<std::size_t>(row)].ended;
        // An empty optional compares unequal to every kind, so unfinished rows count as neither
        // cancelled nor failed.
        tally.cancelled += ended == FleetOutcomeMark::Kind::Cancelled ? 1 : 0;
        tally.failed += ended == FleetOutcomeMark::Kind::Failed ? 1 : 0;
        tally.running += runner_.running(row) ? 1 : 0;
    }
    // A read counts the radios read and saved; a cancelled read is one not read.
    summary_->setText(QString::fromStdString(
        reading() ? r526::fleetReadSummary(read_, tally.failed + tally.cancelled, tally.running, language())
                  : r526::fleetSummary(tally, language())));
}

void FleetWindow::applyCaptions() {
    // The language is read once and used for every caption below.
    const Language zh = language();
    setWindowTitle(caption(r526::Text::FleetWindowTitle, r526::Text::FleetReadWindowTitle));
    // The Start column's heading is left empty.
    table_->setHorizontalHeaderLabels(
        {uiText(r526::Text::FleetPortColumn, zh), uiText(r526::Text::FleetDeviceColumn, zh),
         uiText(r526::Text::FleetProgressColumn, zh), uiText(r526::Text::FleetPhaseColumn, zh),
         uiText(r526::Text::FleetResultColumn, zh), QString()});
    newDevice_->setPlaceholderText(uiText(r526::Text::FleetDevicePrompt, zh));
    addDevice_->setText(uiText(r526::Text::FleetAddDevice, zh));
    startAll_->setText(uiText(r526::Text::FleetStartAll, zh));
    cancelAll_->setText(uiText(r526::Text::FleetCancelAll, zh));
    close_->setText(uiText(r526::Text::FleetClose, zh));
    if (reading()) {
        folderLabel_->setText(uiText(r526::Text::FleetFolderLabel, zh));
        folder_->setPlaceholderText(uiText(r526::Text::FleetFolderPrompt, zh));
        chooseFolder_->setText(uiText(r526::Text::FleetChooseFolder, zh));
    }
    for (int row = 0; row < rowCount(); ++row) {
        Row& entry = rows_[static_cast<std::size_t>(row)];
        entry.start->setText(uiText(r526::Text::FleetStartOne, zh));
        // Only rows that are not running and have no result from the runner go back to Ready;
        // finished rows keep their text.
        if (!runner_.running(row) && !runner_.result(row))
            entry.result->setText(uiText(r526::Text::FleetReady, zh));
        // The outcome word on the bar and the mark is redone in the new language.
        showOutcome(entry);
    }
    // The new headings and button texts can change the fitted widths.
    fitColumns();
    // Only the language in the runner's settings changes; the rest of its settings stay as they
    // were.
    runner_.setSettings([this] {
        platform::TransferRunner::Settings settings = runner_.settings();
        settings.language = language();
        return settings;
    }());
    updateButtons();
    updateSummary();
}

// Enter never writes radios by surprise. A button with the focus takes Enter itself; any other Enter
// that reaches the window (the device field has already added its device) presses no button, not
// even the one the dialog would take as its default.
void FleetWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepting the key keeps it from reaching QDialog::keyPressEvent.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FleetWindow::showEvent(QShowEvent* event) {
    // Captions are refreshed each time the window is shown, so a language change made while it was
    // hidden shows up.
    applyCaptions();
    QDialog::showEvent(event);
}

void FleetWindow::closeEvent(QCloseEvent* event) {
    // With nothing running, the window closes without a question.
    if (runner_.anyRunning()) {
        // The flag lets radioFinished dismiss the question if the last radio ends while the
        // question is open.
        askingToClose_ = true;
        const auto answer =
            MessageBox::show(this, QMessageBox::Question,
                             caption(r526::Text::FleetWindowTitle, r526::Text::FleetReadWindowTitle),
                             caption(r526::Text::FleetStillRunning, r526::Text::FleetReadStillRunning),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        askingToClose_ = false;
        // Once every radio has finished the question goes away unanswered: the window stays open
        // with the results.
        if (answer != QMessageBox::Yes) {
            event->ignore();
            return;
        }
        // Only a Yes cancels every running radio before the close goes ahead.
        runner_.cancelAll();
    }
    QDialog::closeEvent(event);
}

} // namespace r526::gui
