#include "gui/link/CloneDialog.h"

#include "core/app/ImageOps.h"
#include "core/files/BackupStore.h"
#include "core/files/FileIO.h"
#include "core/link/VerifyMismatch.h"
#include "core/text/Catalogue.h"
#include "core/text/ProgramNames.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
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

namespace r526::gui {

namespace {
constexpr int pixels(int twips) {
    return twips / CloneDialog::TwipsPerPixel;
}

// The diagnostics button's captions are fixed, the same in both languages.
const char* const kDiagnosticsOff = "调试：关";
const char* const kDiagnosticsOn = "调试：开";

r526::Text phaseTextId(r526::WritePhase phase) {
    switch (phase) {
    case r526::WritePhase::BackupRead:
        return r526::Text::SafeWritePhaseBackupRead;
    case r526::WritePhase::RestartWait:
        return r526::Text::SafeWritePhaseRestartWait;
    case r526::WritePhase::Write:
        return r526::Text::SafeWritePhaseWrite;
    case r526::WritePhase::VerifyRead:
        break;
    }
    return r526::Text::SafeWritePhaseVerifyRead;
}

r526::Text radioTextId(r526::RadioState radio) {
    switch (radio) {
    case r526::RadioState::Untouched:
        return r526::Text::SafeWriteRadioUntouched;
    case r526::RadioState::PartlyWritten:
        return r526::Text::SafeWriteRadioPartlyWritten;
    case r526::RadioState::WrittenNotVerified:
        break;
    case r526::RadioState::WrittenAndVerified:
        return r526::Text::SafeWriteWrittenAndVerified;
    }
    return r526::Text::SafeWriteRadioWrittenNotVerified;
}
} // namespace

CloneDialog::CloneDialog(r526::AppState& state, ReadCompleted onReadCompleted, QWidget* parent)
    : QDialog(parent), state_(state), onReadCompleted_(std::move(onReadCompleted)),
      backupFolder_(platform::BackupFolder::defaultPath()) {
    setObjectName("frmClone");
    buildWidgets();
    loadState();
}

CloneDialog::~CloneDialog() = default;

void CloneDialog::run(r526::AppState& state, int direction, QWidget* parent, ReadCompleted onReadCompleted,
                      const r526::SafeWriteSettings& safeWrite) {
    state.cloneDirection = static_cast<std::uint8_t>(direction);
    CloneDialog dialog(state, std::move(onReadCompleted), parent);
    dialog.setSafeWrite(safeWrite);
    dialog.exec();
}

void CloneDialog::runWrite(r526::AppState& state, const r526::DataImage& image, QWidget* parent,
                           const r526::SafeWriteSettings& safeWrite) {
    state.cloneDirection = 1;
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
    phaseLabel_ = new QLabel(top);
    phaseLabel_->setObjectName("lblPhase");
    percentLabel_ = new QLabel(top);
    percentLabel_->setObjectName("lblPercent");
    progressBar_ = new QProgressBar(top);
    progressBar_->setObjectName("prgPercent");
    progressBar_->setTextVisible(false);

    beginButton_ = new QPushButton(top);
    beginButton_->setObjectName("CmdBegin");
    beginButton_->installEventFilter(this);
    connect(beginButton_, &QPushButton::clicked, this, &CloneDialog::begin);
    cancelButton_ = new QPushButton(top);
    cancelButton_->setObjectName("cmdCancel");
    connect(cancelButton_, &QPushButton::clicked, this, &CloneDialog::cancel);
    diagnosticsButton_ = new QPushButton(top);
    diagnosticsButton_->setObjectName("Command1");
    connect(diagnosticsButton_, &QPushButton::clicked, this, &CloneDialog::toggleDiagnostics);
    for (QPushButton* button : {beginButton_, cancelButton_, diagnosticsButton_}) {
        button->setAutoDefault(true);
        button->setMinimumWidth(90);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(beginButton_);
    buttons->addWidget(cancelButton_);
    buttons->addWidget(diagnosticsButton_);
    buttons->addStretch(1);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(12, 12, 12, 12);
    topLayout->addStretch(1);
    topLayout->addWidget(phaseLabel_);
    topLayout->addWidget(percentLabel_);
    topLayout->addWidget(progressBar_);
    topLayout->addStretch(1);
    topLayout->addLayout(buttons);

    // The diagnostics box makes the dialog taller by its own height when shown.
    logArea_ = new QWidget(this);
    logArea_->setFixedHeight(pixels(LogHeightTwips));
    diagnosticsLog_ = new QPlainTextEdit(logArea_);
    diagnosticsLog_->setObjectName("Text1");
    diagnosticsLog_->setReadOnly(true);
    diagnosticsLog_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* logLayout = new QVBoxLayout(logArea_);
    logLayout->setContentsMargins(12, 0, 12, 12);
    logLayout->addWidget(diagnosticsLog_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(logArea_);
}

void CloneDialog::loadState() {
    const Language language = state_.language;
    const bool read = state_.cloneDirection == 0;

    diagnosticsLog_->clear();
    diagnosticsOn_ = false;
    diagnosticsButton_->setText(QString::fromUtf8(kDiagnosticsOff));
    diagnosticsButton_->hide();
    diagnosticsLog_->hide();
    logArea_->hide();
    setFixedSize(pixels(WidthTwips), pixels(HeightTwips));

    setWindowTitle(uiText(read ? TextId::ReadFromRadioCaption : TextId::WriteToRadioCaption, language));
    beginButton_->setText(uiText(read ? TextId::ToolRead : TextId::ToolWrite, language));
    progressBar_->setRange(0, ProgressBlocks);
    cancelButton_->setText(uiText(TextId::CancelButton, language));
    phaseLabel_->clear();
    phaseLabel_->setVisible(!read);
    progressChanged(0);

    // A read's clone buffer is filled from the image now; a write builds its job at Begin.
    if (read) {
        r526::CloneListener& listener = *this;
        driver_ = std::make_unique<platform::QtCloneDriver>(
            r526::CloneDirection::Read, state_.image, QStringLiteral("COM%1").arg(state_.comPort), listener);
        driver_->port().setLanguage(language);
    }
}

void CloneDialog::begin() {
    if (driver_)
        driver_->engine().begin();
    else
        beginWrite();
}

void CloneDialog::cancel() {
    // A running write reports how far it got and then closes the dialog.
    if (writeJob_ && writeJob_->job().running())
        writeJob_->cancel();
    else
        reject();
}

void CloneDialog::beginButtonPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (button == Qt::MiddleButton && held == (Qt::ControlModifier | Qt::AltModifier))
        diagnosticsButton_->setVisible(!diagnosticsButton_->isVisible());
}

void CloneDialog::toggleDiagnostics() {
    const int logHeight = pixels(LogHeightTwips);
    if (!diagnosticsOn_) {
        diagnosticsOn_ = true;
        diagnosticsButton_->setText(QString::fromUtf8(kDiagnosticsOn));
        setFixedHeight(height() + logHeight);
        logArea_->show();
        diagnosticsLog_->show();
    } else {
        diagnosticsOn_ = false;
        diagnosticsButton_->setText(QString::fromUtf8(kDiagnosticsOff));
        diagnosticsLog_->hide();
        logArea_->hide();
        setFixedHeight(height() - logHeight);
    }
    diagnosticsLog_->clear();
    if (driver_)
        driver_->engine().setDiagnosticsOn(diagnosticsOn_);
}

bool CloneDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == beginButton_ && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        beginButtonPressed(press->button(), press->modifiers());
    }
    return QDialog::eventFilter(watched, event);
}

// Closing by any way (Cancel, the close box, the end of a transfer) stops the timers and closes
// the port; in a read the image stays as it was unless the transfer completed. A write still
// running is cancelled first and says how far the radio was changed.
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
    progressBar_->setValue(blocks);
    showPercent(static_cast<int>(std::lround(static_cast<double>(blocks) / ProgressBlocks * 100.0)));
}

void CloneDialog::showPercent(int percent) {
    percentLabel_->setText(uiText(TextId::CompletionPercentage, state_.language) +
                           QStringLiteral(":  %1%").arg(percent));
}

void CloneDialog::beginEnabledChanged(bool enabled) {
    beginButton_->setEnabled(enabled);
}

// The engine keeps the log itself; the box shows it when the engine says so.
void CloneDialog::logAppended(std::string_view) {}

void CloneDialog::appendLog(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    diagnosticsLog_->moveCursor(QTextCursor::End);
    diagnosticsLog_->insertPlainText(lines);
    diagnosticsLog_->ensureCursorVisible();
}

void CloneDialog::showDiagnosticLog(std::string_view log) {
    QString text = QString::fromUtf8(log.data(), static_cast<qsizetype>(log.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    diagnosticsLog_->setPlainText(text);
    diagnosticsLog_->moveCursor(QTextCursor::End);
    diagnosticsLog_->ensureCursorVisible();
}

void CloneDialog::retryOrCancelAsked() {
    const QMessageBox::StandardButton choice =
        MessageBox::show(this, QMessageBox::Critical, QStringLiteral("Error"),
                         uiText(TextId::CheckConnection, state_.language),
                         QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry);
    driver_->engine().answer(choice == QMessageBox::Retry ? r526::CloneAnswer::Retry
                                                          : r526::CloneAnswer::Cancel);
}

// Only a read runs through the dialog's own engine.
void CloneDialog::transferCompleted() {
    // All 128 blocks: those that did not travel keep what the image held when the dialog opened.
    state_.image = driver_->engine().cloneBuffer();
    r526::bandFromImage(state_);
    if (onReadCompleted_)
        onReadCompleted_();
    QString message = uiText(TextId::ReadingCompleted, state_.language);
    QMessageBox::Icon icon = QMessageBox::Information;
    saveReadBackup(message, icon);
    MessageBox::show(this, icon, uiString(ModelName), message, QMessageBox::Ok);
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
                   uiText(Text::BackupReadBackupNotSaved, state_.language)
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
    const Language language = state_.language;
    r526::WriteJob::Options options;
    options.backup = safeWrite_.backupBeforeWrite;
    options.verify = safeWrite_.verifyAfterWrite;
    writeJob_ = std::make_unique<platform::QtWriteJob>(imageToWrite_.value_or(state_.image), options,
                                                       QStringLiteral("COM%1").arg(state_.comPort),
                                                       backupFolder_, safeWrite_.limits);
    writeJob_->port().setLanguage(language);
    connect(writeJob_.get(), &platform::QtWriteJob::phaseChanged, this, &CloneDialog::writePhaseChanged);
    connect(writeJob_.get(), &platform::QtWriteJob::progressChanged, this,
            &CloneDialog::writeProgressChanged);
    connect(writeJob_.get(), &platform::QtWriteJob::logAppended, this, &CloneDialog::writeLogAppended);
    connect(writeJob_.get(), &platform::QtWriteJob::retryOrCancelAsked, this,
            &CloneDialog::writeRetryOrCancelAsked);
    connect(writeJob_.get(), &platform::QtWriteJob::finished, this, &CloneDialog::writeFinished);

    jobAsked_ = false;
    if (diagnosticsOn_)
        diagnosticsLog_->clear();
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    showPercent(0);
    beginButton_->setEnabled(false);
    writeJob_->start();
}

QString CloneDialog::stepText(r526::WritePhase phase) const {
    const QString name = uiText(phaseTextId(phase), state_.language);
    const std::vector<r526::WritePhase>& sessions = writeJob_->job().sessions();
    const auto found = std::find(sessions.begin(), sessions.end(), phase);
    if (found == sessions.end())
        return name;
    return uiText(Text::BackupPhaseOf, state_.language)
        .arg(found - sessions.begin() + 1)
        .arg(sessions.size())
        .arg(name);
}

void CloneDialog::writePhaseChanged(r526::WritePhase phase) {
    phaseLabel_->setText(stepText(phase));
}

void CloneDialog::writeProgressChanged(r526::WritePhase phase, int phasePercent, int jobPercent) {
    phaseLabel_->setText(stepText(phase) + QStringLiteral("  (%1%)").arg(phasePercent));
    progressBar_->setValue(jobPercent);
    showPercent(jobPercent);
}

void CloneDialog::writeLogAppended(const QString& text) {
    if (diagnosticsOn_)
        appendLog(text);
}

QString CloneDialog::radioStateText(const r526::WriteJobReport& report) const {
    const Language language = state_.language;
    QString text = uiText(radioTextId(report.radio), language);
    if (!report.backupPath.empty())
        text += QLatin1Char('\n') + uiText(r526::Text::SafeWriteBackupKept, language) + QLatin1Char(' ') +
                QString::fromStdString(report.backupPath);
    return text;
}

// A session that failed asks as a read does; a verify read that found other data names the
// addresses. Both say how far the radio was changed and where its backup is.
void CloneDialog::writeRetryOrCancelAsked(const r526::WriteJobReport& report) {
    const Language language = state_.language;
    const QString question =
        report.mismatch.empty()
            ? uiText(TextId::CheckConnection, language)
            : QString::fromStdString(r526::verifyMismatchMessage(report.mismatch, language));
    const QMessageBox::StandardButton choice =
        MessageBox::show(this, QMessageBox::Critical, QStringLiteral("Error"),
                         question + QStringLiteral("\n\n") + radioStateText(report),
                         QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry);
    jobAsked_ = choice != QMessageBox::Retry;
    writeJob_->answer(choice == QMessageBox::Retry ? r526::CloneAnswer::Retry : r526::CloneAnswer::Cancel);
}

void CloneDialog::writeFinished(const r526::WriteJobReport& report) {
    const Language language = state_.language;
    beginButton_->setEnabled(true);
    const auto tell = [this](QMessageBox::Icon icon, const QString& title, const QString& text) {
        MessageBox::show(this, icon, title, text, QMessageBox::Ok);
    };
    bool succeeded = false;
    switch (report.outcome) {
    case r526::WriteJobOutcome::WrittenAndVerified:
        tell(QMessageBox::Information, uiString(ModelName),
             uiText(r526::Text::SafeWriteWrittenAndVerified, language));
        succeeded = true;
        break;
    case r526::WriteJobOutcome::Written:
        tell(QMessageBox::Information, uiString(ModelName), uiText(TextId::WritingCompleted, language));
        succeeded = true;
        break;
    case r526::WriteJobOutcome::AlreadyEqual:
        tell(QMessageBox::Information, uiString(ModelName),
             uiText(r526::Text::SafeWriteAlreadyEqual, language) + QLatin1Char('\n') +
                 uiText(r526::Text::SafeWriteBackupSavedTo, language) + QLatin1Char(' ') +
                 QString::fromStdString(report.backupPath));
        succeeded = true;
        break;
    case r526::WriteJobOutcome::Cancelled:
        // Cancel at a question closes as a failed read does: the question has said it all.
        if (!jobAsked_)
            tell(report.radio == r526::RadioState::Untouched ? QMessageBox::Information
                                                             : QMessageBox::Warning,
                 uiString(ModelName), radioStateText(report));
        break;
    case r526::WriteJobOutcome::BackupNotSaved:
        tell(QMessageBox::Critical, QStringLiteral("Error"),
             uiText(r526::Text::SafeWriteBackupNotSavedStops, language) + QLatin1Char('\n') +
                 uiText(r526::Text::SafeWriteBackupNotSaved, language) + QLatin1Char(' ') +
                 QString::fromStdString(report.failure));
        break;
    case r526::WriteJobOutcome::Failed:
        // The port could not be opened: nothing was sent, and the dialog stays ready for another try.
        tell(QMessageBox::Critical, QStringLiteral("Error"), QString::fromStdString(report.failure));
        return;
    }
    // With the diagnostics shown the dialog stays open, so the log can be read.
    if (!closing_ && !diagnosticsOn_)
        done(succeeded ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace r526::gui
