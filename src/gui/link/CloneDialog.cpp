#include "gui/link/CloneDialog.h"

#include "core/app/SafeWriteTexts.h"
#include "core/files/BackupStore.h"
#include "core/files/FileIO.h"
#include "core/image/ImageOps.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "gui/link/BackupTexts.h"
#include "platform/BackupFolder.h"
#include "platform/QtCloneDriver.h"
#include "platform/QtWriteJob.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using r526::gui::BackupText;
using r526::gui::backupText;

namespace {
constexpr int pixels(int twips) {
    return twips / CloneDialog::TwipsPerPixel;
}

// The diagnostics button's captions are fixed, the same in both languages.
const char* const kDiagnosticsOff = "调试：关";
const char* const kDiagnosticsOn = "调试：开";

QString safeWriteText(r526::SafeWriteTextId id, bool chinese) {
    const std::string_view text = r526::SafeWriteText(id, chinese);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

r526::SafeWriteTextId phaseTextId(r526::WritePhase phase) {
    switch (phase) {
    case r526::WritePhase::BackupRead:
        return r526::SafeWriteTextId::PhaseBackupRead;
    case r526::WritePhase::RestartWait:
        return r526::SafeWriteTextId::PhaseRestartWait;
    case r526::WritePhase::Write:
        return r526::SafeWriteTextId::PhaseWrite;
    case r526::WritePhase::VerifyRead:
        break;
    }
    return r526::SafeWriteTextId::PhaseVerifyRead;
}

r526::SafeWriteTextId radioTextId(r526::RadioState radio) {
    switch (radio) {
    case r526::RadioState::Untouched:
        return r526::SafeWriteTextId::RadioUntouched;
    case r526::RadioState::PartlyWritten:
        return r526::SafeWriteTextId::RadioPartlyWritten;
    case r526::RadioState::WrittenNotVerified:
        break;
    case r526::RadioState::WrittenAndVerified:
        return r526::SafeWriteTextId::WrittenAndVerified;
    }
    return r526::SafeWriteTextId::RadioWrittenNotVerified;
}
} // namespace

CloneDialog::CloneDialog(r526::AppState& state, ReadCompleted onReadCompleted, QWidget* parent)
    : QDialog(parent), state_(state), onReadCompleted_(std::move(onReadCompleted)),
      backupFolder_(BackupFolder::defaultPath()) {
    setObjectName("frmClone");
    buildWidgets();
    Form_Load();
}

CloneDialog::~CloneDialog() = default;

void CloneDialog::run(r526::AppState& state, int direction, QWidget* parent, ReadCompleted onReadCompleted,
                      const r526::SafeWriteSettings& safeWrite) {
    state.CloneDirection = static_cast<std::uint8_t>(direction);
    CloneDialog dialog(state, std::move(onReadCompleted), parent);
    dialog.setSafeWrite(safeWrite);
    dialog.exec();
}

void CloneDialog::runWrite(r526::AppState& state, const r526::DataImage& image, QWidget* parent,
                           const r526::SafeWriteSettings& safeWrite) {
    state.CloneDirection = 1;
    CloneDialog dialog(state, nullptr, parent);
    dialog.setSafeWrite(safeWrite);
    dialog.setImageToWrite(image);
    dialog.exec();
}

const r526::CloneEngine& CloneDialog::engine() const {
    return driver_->engine();
}

void CloneDialog::buildWidgets() {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* top = new QWidget(this);
    top->setFixedHeight(pixels(HeightTwips));
    lblPhase_ = new QLabel(top);
    lblPhase_->setObjectName("lblPhase");
    lblPercent_ = new QLabel(top);
    lblPercent_->setObjectName("lblPercent");
    prgPercent_ = new QProgressBar(top);
    prgPercent_->setObjectName("prgPercent");
    prgPercent_->setTextVisible(false);

    CmdBegin_ = new QPushButton(top);
    CmdBegin_->setObjectName("CmdBegin");
    CmdBegin_->installEventFilter(this);
    connect(CmdBegin_, &QPushButton::clicked, this, &CloneDialog::CmdBegin_Click);
    cmdCancel_ = new QPushButton(top);
    cmdCancel_->setObjectName("cmdCancel");
    connect(cmdCancel_, &QPushButton::clicked, this, &CloneDialog::cmdCancel_Click);
    Command1_ = new QPushButton(top);
    Command1_->setObjectName("Command1");
    connect(Command1_, &QPushButton::clicked, this, &CloneDialog::Command1_Click);
    for (QPushButton* button : {CmdBegin_, cmdCancel_, Command1_}) {
        button->setAutoDefault(true);
        button->setMinimumWidth(90);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdBegin_);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(Command1_);
    buttons->addStretch(1);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(12, 12, 12, 12);
    topLayout->addStretch(1);
    topLayout->addWidget(lblPhase_);
    topLayout->addWidget(lblPercent_);
    topLayout->addWidget(prgPercent_);
    topLayout->addStretch(1);
    topLayout->addLayout(buttons);

    // The diagnostics box makes the dialog taller by its own height when shown.
    logArea_ = new QWidget(this);
    logArea_->setFixedHeight(pixels(LogHeightTwips));
    Text1_ = new QPlainTextEdit(logArea_);
    Text1_->setObjectName("Text1");
    Text1_->setReadOnly(true);
    Text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* logLayout = new QVBoxLayout(logArea_);
    logLayout->setContentsMargins(12, 0, 12, 12);
    logLayout->addWidget(Text1_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(logArea_);
}

void CloneDialog::Form_Load() {
    const bool chinese = state_.ChineseMode;
    const bool read = state_.CloneDirection == 0;

    Text1_->clear();
    DiagnosticsOn_ = false;
    Command1_->setText(QString::fromUtf8(kDiagnosticsOff));
    Command1_->hide();
    Text1_->hide();
    logArea_->hide();
    setFixedSize(pixels(WidthTwips), pixels(HeightTwips));

    setWindowTitle(UiText(read ? 1186 : 1187, chinese));
    CmdBegin_->setText(UiText(read ? 1056 : 1057, chinese));
    prgPercent_->setRange(0, ProgressBlocks);
    cmdCancel_->setText(UiText(1097, chinese));
    lblPhase_->clear();
    lblPhase_->setVisible(!read);
    progressChanged(0);

    // A read's clone buffer is filled from the image now; a write builds its job at Begin.
    if (read) {
        r526::CloneListener& listener = *this;
        driver_ = std::make_unique<QtCloneDriver>(r526::CloneDirection::Read, state_.DataImage,
                                                  QStringLiteral("COM%1").arg(state_.ComPort), listener);
        driver_->port().setChinese(chinese);
    }
}

void CloneDialog::CmdBegin_Click() {
    if (driver_)
        driver_->engine().begin();
    else
        beginWrite();
}

void CloneDialog::cmdCancel_Click() {
    // A running write reports how far it got and then closes the dialog.
    if (writeJob_ && writeJob_->job().running())
        writeJob_->cancel();
    else
        reject();
}

void CloneDialog::CmdBegin_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (button == Qt::MiddleButton && held == (Qt::ControlModifier | Qt::AltModifier))
        Command1_->setVisible(!Command1_->isVisible());
}

void CloneDialog::Command1_Click() {
    const int logHeight = pixels(LogHeightTwips);
    if (!DiagnosticsOn_) {
        DiagnosticsOn_ = true;
        Command1_->setText(QString::fromUtf8(kDiagnosticsOn));
        setFixedHeight(height() + logHeight);
        logArea_->show();
        Text1_->show();
    } else {
        DiagnosticsOn_ = false;
        Command1_->setText(QString::fromUtf8(kDiagnosticsOff));
        Text1_->hide();
        logArea_->hide();
        setFixedHeight(height() - logHeight);
    }
    Text1_->clear();
    if (driver_)
        driver_->engine().setDiagnosticsOn(DiagnosticsOn_);
}

bool CloneDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CmdBegin_ && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        CmdBegin_MouseDown(press->button(), press->modifiers());
    }
    return QDialog::eventFilter(watched, event);
}

// Closing by any way (Cancel, the close box, the end of a transfer) stops the timers and closes
// the port; in a read the image stays as it was unless the transfer completed.
// A write still running is cancelled first, and says how far the radio was changed.
void CloneDialog::done(int result) {
    if (driver_)
        driver_->engine().abandon();
    if (writeJob_ && writeJob_->job().running()) {
        closing_ = true;
        writeJob_->cancel();
        closing_ = false;
    }
    QDialog::done(result);
}

void CloneDialog::progressChanged(int blocks) {
    prgPercent_->setValue(blocks);
    showPercent(static_cast<int>(std::lround(static_cast<double>(blocks) / ProgressBlocks * 100.0)));
}

void CloneDialog::showPercent(int percent) {
    lblPercent_->setText(UiText(1270, state_.ChineseMode) + QStringLiteral(":  %1%").arg(percent));
}

void CloneDialog::beginEnabledChanged(bool enabled) {
    CmdBegin_->setEnabled(enabled);
}

// The engine keeps the log itself; the box shows it when the engine says so.
void CloneDialog::logAppended(std::string_view) {}

void CloneDialog::appendLog(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text1_->moveCursor(QTextCursor::End);
    Text1_->insertPlainText(lines);
    Text1_->ensureCursorVisible();
}

void CloneDialog::showDiagnosticLog(std::string_view log) {
    QString text = QString::fromUtf8(log.data(), static_cast<qsizetype>(log.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text1_->setPlainText(text);
    Text1_->moveCursor(QTextCursor::End);
    Text1_->ensureCursorVisible();
}

void CloneDialog::retryOrCancelAsked() {
    const QMessageBox::StandardButton choice = MessageBox::show(
        this, QMessageBox::Critical, QStringLiteral("Error"), UiText(1271, state_.ChineseMode),
        QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry);
    driver_->engine().answer(choice == QMessageBox::Retry ? r526::CloneAnswer::Retry
                                                          : r526::CloneAnswer::Cancel);
}

// Only a read runs through the dialog's own engine.
void CloneDialog::transferCompleted() {
    // All 128 blocks: those that did not travel keep what the image held when the dialog opened.
    state_.DataImage = driver_->engine().cloneBuffer();
    r526::BandFromImage(state_);
    if (onReadCompleted_)
        onReadCompleted_();
    QString message = UiText(1272, state_.ChineseMode);
    QMessageBox::Icon icon = QMessageBox::Information;
    saveReadBackup(message, icon);
    MessageBox::show(this, icon, QStringLiteral("R-526"), message, QMessageBox::Ok);
}

// Every read is also kept as a backup; a backup that cannot be saved leaves the read as it is and
// adds to the message where the backup could not go.
void CloneDialog::saveReadBackup(QString& message, QMessageBox::Icon& icon) {
    try {
        r526::BackupStore(backupFolder_.toStdString(), safeWrite_.limits)
            .save(driver_->engine().cloneBuffer());
    } catch (const r526::FileError& error) {
        icon = QMessageBox::Warning;
        message += QStringLiteral("\n\n") +
                   backupText(BackupText::ReadBackupNotSaved, state_.ChineseMode)
                       .arg(QString::fromStdString(error.path()), QString::fromStdString(error.reason()));
    }
}

void CloneDialog::portOpenFailed(std::string_view reason) {
    MessageBox::show(this, QMessageBox::Critical, QStringLiteral("Error"),
                     QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size())),
                     QMessageBox::Ok);
}

void CloneDialog::transferEnded(r526::CloneOutcome outcome, bool closeWindow) {
    if (closeWindow)
        done(outcome == r526::CloneOutcome::Completed ? QDialog::Accepted : QDialog::Rejected);
}

void CloneDialog::beginWrite() {
    const bool chinese = state_.ChineseMode;
    r526::WriteJob::Options options;
    options.backup = safeWrite_.backupBeforeWrite;
    options.verify = safeWrite_.verifyAfterWrite;
    writeJob_ = std::make_unique<QtWriteJob>(imageToWrite_.value_or(state_.DataImage), options,
                                             QStringLiteral("COM%1").arg(state_.ComPort), backupFolder_,
                                             safeWrite_.limits);
    writeJob_->port().setChinese(chinese);
    connect(writeJob_.get(), &QtWriteJob::phaseChanged, this, &CloneDialog::writePhaseChanged);
    connect(writeJob_.get(), &QtWriteJob::progressChanged, this, &CloneDialog::writeProgressChanged);
    connect(writeJob_.get(), &QtWriteJob::logAppended, this, &CloneDialog::writeLogAppended);
    connect(writeJob_.get(), &QtWriteJob::retryOrCancelAsked, this, &CloneDialog::writeRetryOrCancelAsked);
    connect(writeJob_.get(), &QtWriteJob::finished, this, &CloneDialog::writeFinished);

    jobAsked_ = false;
    if (DiagnosticsOn_)
        Text1_->clear();
    prgPercent_->setRange(0, 100);
    prgPercent_->setValue(0);
    showPercent(0);
    CmdBegin_->setEnabled(false);
    writeJob_->start();
}

QString CloneDialog::stepText(r526::WritePhase phase) const {
    const QString name = safeWriteText(phaseTextId(phase), state_.ChineseMode);
    const std::vector<r526::WritePhase>& sessions = writeJob_->job().sessions();
    const auto found = std::find(sessions.begin(), sessions.end(), phase);
    if (found == sessions.end())
        return name;
    return backupText(BackupText::PhaseOf, state_.ChineseMode)
        .arg(found - sessions.begin() + 1)
        .arg(sessions.size())
        .arg(name);
}

void CloneDialog::writePhaseChanged(r526::WritePhase phase) {
    lblPhase_->setText(stepText(phase));
}

void CloneDialog::writeProgressChanged(r526::WritePhase phase, int phasePercent, int jobPercent) {
    lblPhase_->setText(stepText(phase) + QStringLiteral("  (%1%)").arg(phasePercent));
    prgPercent_->setValue(jobPercent);
    showPercent(jobPercent);
}

void CloneDialog::writeLogAppended(const QString& text) {
    if (DiagnosticsOn_)
        appendLog(text);
}

QString CloneDialog::radioStateText(const r526::WriteJobReport& report) const {
    const bool chinese = state_.ChineseMode;
    QString text = safeWriteText(radioTextId(report.radio), chinese);
    if (!report.backupPath.empty())
        text += QLatin1Char('\n') + safeWriteText(r526::SafeWriteTextId::BackupKept, chinese) +
                QLatin1Char(' ') + QString::fromStdString(report.backupPath);
    return text;
}

// A session that failed asks as a read does; a verify read that found other data names the
// addresses. Both say how far the radio was changed and where its backup is.
void CloneDialog::writeRetryOrCancelAsked(const r526::WriteJobReport& report) {
    const bool chinese = state_.ChineseMode;
    const QString question =
        report.mismatch.empty()
            ? UiText(1271, chinese)
            : QString::fromStdString(r526::VerifyMismatchMessage(report.mismatch, chinese));
    const QMessageBox::StandardButton choice =
        MessageBox::show(this, QMessageBox::Critical, QStringLiteral("Error"),
                         question + QStringLiteral("\n\n") + radioStateText(report),
                         QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry);
    jobAsked_ = choice != QMessageBox::Retry;
    writeJob_->answer(choice == QMessageBox::Retry ? r526::CloneAnswer::Retry : r526::CloneAnswer::Cancel);
}

void CloneDialog::writeFinished(const r526::WriteJobReport& report) {
    const bool chinese = state_.ChineseMode;
    CmdBegin_->setEnabled(true);
    const auto tell = [this](QMessageBox::Icon icon, const QString& title, const QString& text) {
        MessageBox::show(this, icon, title, text, QMessageBox::Ok);
    };
    bool succeeded = false;
    switch (report.outcome) {
    case r526::WriteJobOutcome::WrittenAndVerified:
        tell(QMessageBox::Information, QStringLiteral("R-526"),
             safeWriteText(r526::SafeWriteTextId::WrittenAndVerified, chinese));
        succeeded = true;
        break;
    case r526::WriteJobOutcome::Written:
        tell(QMessageBox::Information, QStringLiteral("R-526"), UiText(1273, chinese));
        succeeded = true;
        break;
    case r526::WriteJobOutcome::AlreadyEqual:
        tell(QMessageBox::Information, QStringLiteral("R-526"),
             safeWriteText(r526::SafeWriteTextId::AlreadyEqual, chinese) + QLatin1Char('\n') +
                 safeWriteText(r526::SafeWriteTextId::BackupSavedTo, chinese) + QLatin1Char(' ') +
                 QString::fromStdString(report.backupPath));
        succeeded = true;
        break;
    case r526::WriteJobOutcome::Cancelled:
        // Cancel at a question closes as a failed read does: the question has said it all.
        if (!jobAsked_)
            tell(report.radio == r526::RadioState::Untouched ? QMessageBox::Information
                                                             : QMessageBox::Warning,
                 QStringLiteral("R-526"), radioStateText(report));
        break;
    case r526::WriteJobOutcome::BackupNotSaved:
        tell(QMessageBox::Critical, QStringLiteral("Error"),
             safeWriteText(r526::SafeWriteTextId::BackupNotSavedStops, chinese) + QLatin1Char('\n') +
                 safeWriteText(r526::SafeWriteTextId::BackupNotSaved, chinese) + QLatin1Char(' ') +
                 QString::fromStdString(report.failure));
        break;
    case r526::WriteJobOutcome::Failed:
        // The port could not be opened: nothing was sent, and the dialog stays ready for another try.
        tell(QMessageBox::Critical, QStringLiteral("Error"), QString::fromStdString(report.failure));
        return;
    }
    // With the diagnostics shown the dialog stays open, so the log can be read.
    if (!closing_ && !DiagnosticsOn_)
        done(succeeded ? QDialog::Accepted : QDialog::Rejected);
}
