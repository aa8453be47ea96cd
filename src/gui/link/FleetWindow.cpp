#include "gui/link/FleetWindow.h"

#include "core/app/FleetTexts.h"
#include "core/app/ImageOps.h"
#include "core/app/JobReportText.h"
#include "core/app/SafeWriteSettings.h"
#include "core/files/BackupStore.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/link/SafeWriteTexts.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "gui/link/BackupTexts.h"
#include "platform/BackupFolder.h"
#include "platform/PortNames.h"
#include "platform/QtSettingsBackend.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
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

constexpr int NumberedPorts = 4;
constexpr int ProgressWidth = 160;
constexpr int PhaseWidth = 150;
constexpr int CellMargin = 16;

enum Column { PortColumn, DeviceColumn, ProgressColumn, PhaseColumn, ResultColumn, StartColumn, ColumnCount };

QString fleetCaption(r526::FleetTextId id, bool chinese) {
    return uiString(r526::fleetText(id, chinese));
}

bool succeeded(const r526::JobReport& report) {
    return report.outcome == r526::JobOutcome::WrittenAndVerified ||
           report.outcome == r526::JobOutcome::Written || report.outcome == r526::JobOutcome::AlreadyEqual ||
           report.outcome == r526::JobOutcome::Read;
}

// The open window of each direction.
QPointer<FleetWindow>& openWindow(r526::CloneDirection direction) {
    static QPointer<FleetWindow> writing;
    static QPointer<FleetWindow> reading;
    return direction == r526::CloneDirection::Read ? reading : writing;
}

// The name a port gives its data file: as in backup names ("COM1", "ttyUSB5").
QString fileLabel(const QString& port) {
    return QString::fromStdString(r526::BackupStore::portLabel(port.toStdString()));
}

} // namespace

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
    startAll_->setDefault(true);
    cancelAll_ = new QPushButton(this);
    cancelAll_->setObjectName("cmdCancel");
    close_ = new QPushButton(this);
    close_->setObjectName("cmdClose");

    auto* adding = new QHBoxLayout;
    adding->addWidget(newDevice_, 1);
    adding->addWidget(addDevice_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summary_, 1);
    buttons->addWidget(startAll_);
    buttons->addWidget(cancelAll_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(adding);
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

    for (int number = 1; number <= NumberedPorts; ++number) {
        const QString device = platform::PortNames::device(number);
        addRow(QStringLiteral("COM%1").arg(number), device, QFileInfo::exists(device));
    }

    connect(addDevice_, &QPushButton::clicked, this, [this] {
        addDevice(newDevice_->text().trimmed());
        newDevice_->clear();
    });
    connect(newDevice_, &QLineEdit::returnPressed, addDevice_, &QPushButton::click);
    connect(startAll_, &QPushButton::clicked, this, &FleetWindow::startChecked);
    connect(cancelAll_, &QPushButton::clicked, this, &FleetWindow::cancelAll);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);

    const auto phaseText = [this](r526::JobPhase phase) {
        return uiString(r526::phaseName(phase, r526::languageOf(chinese())));
    };
    connect(&runner_, &platform::TransferRunner::phaseChanged, this,
            [this, phaseText](int row, r526::JobPhase phase) {
                rows_[static_cast<std::size_t>(row)].phase->setText(phaseText(phase));
            });
    connect(&runner_, &platform::TransferRunner::progressChanged, this,
            [this, phaseText](int row, r526::JobPhase phase, int, int jobPercent) {
                Row& entry = rows_[static_cast<std::size_t>(row)];
                entry.progress->setValue(jobPercent);
                entry.phase->setText(phaseText(phase));
            });
    connect(&runner_, &platform::TransferRunner::radioFinished, this, &FleetWindow::radioFinished);

    applyCaptions();
    resize(860, 300);
}

FleetWindow::~FleetWindow() {
    // Ends every transfer cleanly, closing the ports, before the rows go.
    runner_.blockSignals(true);
    runner_.cancelAll();
}

FleetWindow* FleetWindow::showWindow(r526::AppState& state, QWidget* parent, r526::CloneDirection direction) {
    QPointer<FleetWindow>& window = openWindow(direction);
    if (window.isNull()) {
        window = new FleetWindow(state, parent, direction);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

platform::TransferRunner::Settings FleetWindow::currentSettings() const {
    const platform::QtSettingsBackend backend;
    const r526::SafeWriteSettings safe = r526::LoadSafeWriteSettings(backend);
    platform::TransferRunner::Settings settings;
    settings.limits = safe.limits;
    settings.backupFolder = platform::BackupFolder::defaultPath();
    settings.language = r526::languageOf(state_.chinese);
    return settings;
}

QString FleetWindow::caption(r526::FleetTextId writing, r526::FleetTextId read) const {
    return fleetCaption(reading() ? read : writing, chinese());
}

void FleetWindow::setFolder(const QString& folder) {
    if (folder_ != nullptr)
        folder_->setText(folder);
}

QString FleetWindow::folder() const {
    return folder_ == nullptr ? QString() : folder_->text().trimmed();
}

QString FleetWindow::dataFile(int row) const {
    return QDir(folder()).filePath(fileLabel(runner_.port(row)) + QStringLiteral(".dat"));
}

bool FleetWindow::chooseFolder() {
    const QString chosen = QFileDialog::getExistingDirectory(
        this, fleetCaption(r526::FleetTextId::FolderTitle, chinese()), folder());
    if (chosen.isEmpty())
        return false;
    setFolder(chosen);
    return true;
}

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
    row.result = new QLabel;
    row.result->setObjectName(QStringLiteral("lblResult_%1").arg(index));
    row.result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row.start = new QPushButton;
    row.start->setObjectName(QStringLiteral("cmdStartRadio_%1").arg(index));
    connect(row.start, &QPushButton::clicked, this, [this, index] { startRow(index); });

    table_->insertRow(index);
    table_->setCellWidget(index, PortColumn, row.check);
    table_->setCellWidget(index, DeviceColumn, row.device);
    table_->setCellWidget(index, ProgressColumn, row.progress);
    table_->setCellWidget(index, PhaseColumn, row.phase);
    table_->setCellWidget(index, ResultColumn, row.result);
    table_->setCellWidget(index, StartColumn, row.start);
    rows_.push_back(row);
    row.start->setText(fleetCaption(r526::FleetTextId::StartOne, chinese()));
    row.result->setText(fleetCaption(r526::FleetTextId::Ready, chinese()));
    fitColumns();
}

// Cell widgets do not size their columns: the port, device and start columns take their widest.
void FleetWindow::fitColumns() {
    const std::pair<Column, std::function<QWidget*(const Row&)>> fitted[] = {
        {PortColumn, [](const Row& row) -> QWidget* { return row.check; }},
        {DeviceColumn, [](const Row& row) -> QWidget* { return row.device; }},
        {StartColumn, [](const Row& row) -> QWidget* { return row.start; }}};
    for (const auto& [column, widget] : fitted) {
        const QTableWidgetItem* heading = table_->horizontalHeaderItem(column);
        int width = heading == nullptr
                        ? 0
                        : table_->horizontalHeader()->fontMetrics().horizontalAdvance(heading->text()) +
                              2 * CellMargin;
        for (const Row& row : rows_)
            width = std::max(width, widget(row)->sizeHint().width() + CellMargin);
        table_->setColumnWidth(column, width);
    }
}

void FleetWindow::addDevice(const QString& device) {
    if (device.isEmpty())
        return;
    const QString wanted = platform::PortNames::identity(device);
    for (int row = 0; row < rowCount(); ++row)
        if (platform::PortNames::identity(runner_.port(row)) == wanted)
            return;
    addRow(device, platform::PortNames::resolve(device), true);
    updateButtons();
}

void FleetWindow::startChecked() {
    if (reading() && folder().isEmpty() && !chooseFolder())
        return;
    for (int row = 0; row < rowCount(); ++row)
        if (rows_[static_cast<std::size_t>(row)].check->isChecked() && !runner_.running(row))
            startRow(row);
}

void FleetWindow::startRow(int row) {
    if (row < 0 || row >= rowCount() || runner_.running(row))
        return;
    if (reading() && folder().isEmpty() && !chooseFolder())
        return;
    Row& entry = rows_[static_cast<std::size_t>(row)];
    entry.failed = false;
    entry.progress->setValue(0);
    entry.phase->clear();
    entry.result->setToolTip(QString());
    // A numbered port may have been given another device since the window opened.
    if (entry.check->text().startsWith(QStringLiteral("COM")))
        entry.device->setText(platform::PortNames::resolve(entry.check->text()));
    // Two radios are never read into one file: the row is refused before anything is sent.
    if (const int other = reading() ? sameFileRow(row) : -1; other >= 0) {
        entry.failed = true;
        entry.result->setText(fleetCaption(r526::FleetTextId::SameFileName, chinese())
                                  .arg(runner_.port(other), QDir::toNativeSeparators(dataFile(row))));
        updateSummary();
        return;
    }
    entry.result->setText(caption(r526::FleetTextId::Running, r526::FleetTextId::ReadRunning));
    // The safe-write settings are taken when a run begins; radios started while others run share them.
    if (!runner_.anyRunning()) {
        runner_.setSettings(currentSettings());
        const platform::QtSettingsBackend backend;
        const r526::SafeWriteSettings safe = r526::LoadSafeWriteSettings(backend);
        writeOptions_.backup = safe.backupBeforeWrite;
        writeOptions_.verify = safe.verifyAfterWrite;
    }
    platform::QtTransferJob::Request request{direction_, state_.image, writeOptions_};
    if (reading()) {
        // A read keeps a backup always; the bytes it does not bring keep those of a new image.
        r526::AppState blank;
        r526::fillNewImage(blank);
        request.image = blank.image;
        request.options = {};
    }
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
    bool done = succeeded(report);
    const QString result =
        report.outcome == r526::JobOutcome::Read ? saveReadRadio(row, report, done) : resultText(report);
    // The column may cut a long result short: the tooltip holds all of it, and the backup.
    const r526::JobWords words =
        r526::jobWords(report, r526::languageOf(chinese()), r526::TextForm::Sentence);
    entry.result->setText(result);
    entry.result->setToolTip(words.backup.empty() ? result : result + '\n' + uiString(words.backup));
    if (done) {
        entry.progress->setValue(100);
        ++written_;
    } else {
        entry.failed = true;
    }
    updateButtons();
    updateSummary();
}

// The data file goes where the window's folder says, named by the port; its backup is saved already,
// so a file that cannot be written still leaves the radio's data in the backup.
QString FleetWindow::saveReadRadio(int row, const r526::JobReport& report, bool& saved) {
    const QString file = dataFile(row);
    try {
        r526::writeFileAtomically(file.toStdString(), r526::buildDataFile(report.image));
    } catch (const r526::FileError& error) {
        saved = false;
        const QString kept = report.backupPath.empty()
                                 ? fleetCaption(r526::FleetTextId::NotKept, chinese())
                                 : fleetCaption(r526::FleetTextId::KeptInBackup, chinese())
                                       .arg(QString::fromStdString(report.backupPath));
        return fleetCaption(r526::FleetTextId::ReadNotSaved, chinese())
                   .arg(QDir::toNativeSeparators(file), QString::fromStdString(error.reason())) +
               ' ' + kept;
    }
    saved = true;
    return fleetCaption(r526::FleetTextId::ReadInto, chinese()).arg(QDir::toNativeSeparators(file));
}

QString FleetWindow::resultText(const r526::JobReport& report) const {
    const r526::JobWords words =
        r526::jobWords(report, r526::languageOf(chinese()), r526::TextForm::Sentence);
    return words.radio.empty() ? uiString(words.outcome)
                               : uiString(words.outcome) + ' ' + uiString(words.radio);
}

void FleetWindow::updateButtons() {
    bool anyRunning = false;
    for (int row = 0; row < rowCount(); ++row) {
        const bool running = runner_.running(row);
        anyRunning = anyRunning || running;
        rows_[static_cast<std::size_t>(row)].start->setEnabled(!running);
        rows_[static_cast<std::size_t>(row)].check->setEnabled(!running);
    }
    cancelAll_->setEnabled(anyRunning);
}

void FleetWindow::updateSummary() {
    int failed = 0;
    int running = 0;
    for (int row = 0; row < rowCount(); ++row) {
        failed += rows_[static_cast<std::size_t>(row)].failed ? 1 : 0;
        running += runner_.running(row) ? 1 : 0;
    }
    summary_->setText(
        QString::fromStdString(reading() ? r526::fleetReadSummary(written_, failed, running, chinese())
                                         : r526::fleetSummary(written_, failed, running, chinese())));
}

void FleetWindow::applyCaptions() {
    const bool zh = chinese();
    setWindowTitle(caption(r526::FleetTextId::WindowTitle, r526::FleetTextId::ReadWindowTitle));
    table_->setHorizontalHeaderLabels({fleetCaption(r526::FleetTextId::PortColumn, zh),
                                       fleetCaption(r526::FleetTextId::DeviceColumn, zh),
                                       fleetCaption(r526::FleetTextId::ProgressColumn, zh),
                                       fleetCaption(r526::FleetTextId::PhaseColumn, zh),
                                       fleetCaption(r526::FleetTextId::ResultColumn, zh), QString()});
    newDevice_->setPlaceholderText(fleetCaption(r526::FleetTextId::DevicePrompt, zh));
    addDevice_->setText(fleetCaption(r526::FleetTextId::AddDevice, zh));
    startAll_->setText(fleetCaption(r526::FleetTextId::StartAll, zh));
    cancelAll_->setText(fleetCaption(r526::FleetTextId::CancelAll, zh));
    close_->setText(fleetCaption(r526::FleetTextId::Close, zh));
    if (reading()) {
        folderLabel_->setText(fleetCaption(r526::FleetTextId::FolderLabel, zh));
        folder_->setPlaceholderText(fleetCaption(r526::FleetTextId::FolderPrompt, zh));
        chooseFolder_->setText(fleetCaption(r526::FleetTextId::ChooseFolder, zh));
    }
    for (int row = 0; row < rowCount(); ++row) {
        Row& entry = rows_[static_cast<std::size_t>(row)];
        entry.start->setText(fleetCaption(r526::FleetTextId::StartOne, zh));
        if (!runner_.running(row) && !runner_.result(row))
            entry.result->setText(fleetCaption(r526::FleetTextId::Ready, zh));
    }
    fitColumns();
    runner_.setSettings([this] {
        platform::TransferRunner::Settings settings = runner_.settings();
        settings.language = r526::languageOf(chinese());
        return settings;
    }());
    updateButtons();
    updateSummary();
}

void FleetWindow::showEvent(QShowEvent* event) {
    applyCaptions();
    QDialog::showEvent(event);
}

void FleetWindow::closeEvent(QCloseEvent* event) {
    if (runner_.anyRunning()) {
        const auto answer =
            MessageBox::show(this, QMessageBox::Question,
                             caption(r526::FleetTextId::WindowTitle, r526::FleetTextId::ReadWindowTitle),
                             caption(r526::FleetTextId::StillRunning, r526::FleetTextId::ReadStillRunning),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            event->ignore();
            return;
        }
        runner_.cancelAll();
    }
    QDialog::closeEvent(event);
}

} // namespace r526::gui
