#include "gui/link/FleetWindow.h"

#include "core/app/FleetSummary.h"
#include "core/app/SafeWriteSettings.h"
#include "core/link/VerifyMismatch.h"
#include "core/text/Catalogue.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "platform/BackupFolder.h"
#include "platform/PortNames.h"
#include "platform/QtSettingsBackend.h"

#include <QCheckBox>
#include <QCloseEvent>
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

bool succeeded(const r526::WriteJobReport& report) {
    return report.outcome == r526::WriteJobOutcome::WrittenAndVerified ||
           report.outcome == r526::WriteJobOutcome::Written ||
           report.outcome == r526::WriteJobOutcome::AlreadyEqual;
}

// A device named twice (a port number and its path) is listed once.
QString identity(const QString& port) {
    const QString device = platform::PortNames::resolve(port);
    const QString canonical = QFileInfo(device).canonicalFilePath();
    return canonical.isEmpty() ? device : canonical;
}

QPointer<FleetWindow>& openWindow() {
    static QPointer<FleetWindow> window;
    return window;
}

} // namespace

FleetWindow::FleetWindow(r526::AppState& state, QWidget* parent)
    : QDialog(parent), state_(state), runner_(currentSettings()) {
    setObjectName("frmFleet");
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

    connect(&runner_, &platform::FleetRunner::phaseChanged, this, [this](int row, r526::WritePhase phase) {
        rows_[static_cast<std::size_t>(row)].phase->setText(phaseText(phase));
    });
    connect(&runner_, &platform::FleetRunner::progressChanged, this,
            [this](int row, r526::WritePhase phase, int, int jobPercent) {
                Row& entry = rows_[static_cast<std::size_t>(row)];
                entry.progress->setValue(jobPercent);
                entry.phase->setText(phaseText(phase));
            });
    connect(&runner_, &platform::FleetRunner::radioFinished, this, &FleetWindow::radioFinished);

    applyCaptions();
    resize(860, 300);
}

FleetWindow::~FleetWindow() {
    // Ends every transfer cleanly, closing the ports, before the rows go.
    runner_.blockSignals(true);
    runner_.cancelAll();
}

FleetWindow* FleetWindow::showWindow(r526::AppState& state, QWidget* parent) {
    QPointer<FleetWindow>& window = openWindow();
    if (window.isNull()) {
        window = new FleetWindow(state, parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

platform::FleetRunner::Settings FleetWindow::currentSettings() const {
    const platform::QtSettingsBackend backend;
    const r526::SafeWriteSettings safe = r526::loadSafeWriteSettings(backend);
    platform::FleetRunner::Settings settings;
    settings.options.backup = safe.backupBeforeWrite;
    settings.options.verify = safe.verifyAfterWrite;
    settings.limits = safe.limits;
    settings.backupFolder = platform::BackupFolder::defaultPath();
    settings.language = state_.language;
    return settings;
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
    row.start->setText(uiText(r526::Text::FleetStartOne, language()));
    row.result->setText(uiText(r526::Text::FleetReady, language()));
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
    const QString wanted = identity(device);
    for (int row = 0; row < rowCount(); ++row)
        if (identity(runner_.port(row)) == wanted)
            return;
    addRow(device, platform::PortNames::resolve(device), true);
    updateButtons();
}

void FleetWindow::startChecked() {
    for (int row = 0; row < rowCount(); ++row)
        if (rows_[static_cast<std::size_t>(row)].check->isChecked() && !runner_.running(row))
            startRow(row);
}

void FleetWindow::startRow(int row) {
    if (row < 0 || row >= rowCount() || runner_.running(row))
        return;
    Row& entry = rows_[static_cast<std::size_t>(row)];
    entry.failed = false;
    entry.progress->setValue(0);
    entry.phase->clear();
    entry.result->setText(uiText(r526::Text::FleetRunning, language()));
    entry.result->setToolTip(QString());
    // A numbered port may have been given another device since the window opened.
    if (entry.check->text().startsWith(QStringLiteral("COM")))
        entry.device->setText(platform::PortNames::resolve(entry.check->text()));
    if (!runner_.anyRunning())
        runner_.setSettings(currentSettings());
    runner_.start(row, state_.image);
    updateButtons();
    updateSummary();
}

void FleetWindow::cancelAll() {
    runner_.cancelAll();
}

void FleetWindow::radioFinished(int row, const r526::WriteJobReport& report) {
    Row& entry = rows_[static_cast<std::size_t>(row)];
    entry.phase->clear();
    // The column may cut a long result short: the tooltip holds all of it, and the backup.
    const QString result = resultText(report);
    entry.result->setText(result);
    entry.result->setToolTip(report.backupPath.empty()
                                 ? result
                                 : result + '\n' + uiText(r526::Text::SafeWriteBackupSavedTo, language()) +
                                       ' ' + QString::fromStdString(report.backupPath));
    if (succeeded(report)) {
        entry.progress->setValue(100);
        ++written_;
    } else {
        entry.failed = true;
    }
    updateButtons();
    updateSummary();
}

QString FleetWindow::phaseText(r526::WritePhase phase) const {
    switch (phase) {
    case r526::WritePhase::BackupRead:
        return uiText(r526::Text::SafeWritePhaseBackupRead, language());
    case r526::WritePhase::RestartWait:
        return uiText(r526::Text::SafeWritePhaseRestartWait, language());
    case r526::WritePhase::Write:
        return uiText(r526::Text::SafeWritePhaseWrite, language());
    case r526::WritePhase::VerifyRead:
        break;
    }
    return uiText(r526::Text::SafeWritePhaseVerifyRead, language());
}

QString FleetWindow::resultText(const r526::WriteJobReport& report) const {
    const Language zh = language();
    QString radio;
    switch (report.radio) {
    case r526::RadioState::Untouched:
        radio = uiText(r526::Text::SafeWriteRadioUntouched, zh);
        break;
    case r526::RadioState::PartlyWritten:
        radio = uiText(r526::Text::SafeWriteRadioPartlyWritten, zh);
        break;
    case r526::RadioState::WrittenNotVerified:
    case r526::RadioState::WrittenAndVerified:
        radio = uiText(r526::Text::SafeWriteRadioWrittenNotVerified, zh);
        break;
    }
    QString failure = report.mismatch.empty()
                          ? QString::fromStdString(report.failure)
                          : QString::fromStdString(r526::verifyMismatchMessage(report.mismatch, zh));
    if (report.radioFailure)
        failure = uiText(r526::Text::FleetRadioFailure, zh) + ' ' + failure;
    switch (report.outcome) {
    case r526::WriteJobOutcome::WrittenAndVerified:
        return uiText(r526::Text::SafeWriteWrittenAndVerified, zh);
    case r526::WriteJobOutcome::Written:
        return uiText(r526::Text::SafeWriteWrittenNotVerified, zh);
    case r526::WriteJobOutcome::AlreadyEqual:
        return uiText(r526::Text::SafeWriteAlreadyEqual, zh);
    case r526::WriteJobOutcome::BackupNotSaved:
        return uiText(r526::Text::SafeWriteBackupNotSaved, zh) + ' ' + failure + ' ' +
               uiText(r526::Text::SafeWriteBackupNotSavedStops, zh);
    case r526::WriteJobOutcome::Cancelled:
        if (failure.isEmpty())
            return uiText(r526::Text::FleetCancelled, zh) + ' ' + radio;
        break;
    case r526::WriteJobOutcome::Failed:
        break;
    }
    return failure + ' ' + radio;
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
    summary_->setText(QString::fromStdString(r526::fleetSummary(written_, failed, running, language())));
}

void FleetWindow::applyCaptions() {
    const Language zh = language();
    setWindowTitle(uiText(r526::Text::FleetWindowTitle, zh));
    table_->setHorizontalHeaderLabels(
        {uiText(r526::Text::FleetPortColumn, zh), uiText(r526::Text::FleetDeviceColumn, zh),
         uiText(r526::Text::FleetProgressColumn, zh), uiText(r526::Text::FleetPhaseColumn, zh),
         uiText(r526::Text::FleetResultColumn, zh), QString()});
    newDevice_->setPlaceholderText(uiText(r526::Text::FleetDevicePrompt, zh));
    addDevice_->setText(uiText(r526::Text::FleetAddDevice, zh));
    startAll_->setText(uiText(r526::Text::FleetStartAll, zh));
    cancelAll_->setText(uiText(r526::Text::FleetCancelAll, zh));
    close_->setText(uiText(r526::Text::FleetClose, zh));
    for (int row = 0; row < rowCount(); ++row) {
        Row& entry = rows_[static_cast<std::size_t>(row)];
        entry.start->setText(uiText(r526::Text::FleetStartOne, zh));
        if (!runner_.running(row) && !runner_.result(row))
            entry.result->setText(uiText(r526::Text::FleetReady, zh));
    }
    fitColumns();
    runner_.setSettings([this] {
        platform::FleetRunner::Settings settings = runner_.settings();
        settings.language = language();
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
            MessageBox::show(this, QMessageBox::Question, uiText(r526::Text::FleetWindowTitle, language()),
                             uiText(r526::Text::FleetStillRunning, language()),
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
