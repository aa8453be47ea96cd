#include "gui/link/CloneDialog.h"

#include "core/app/ImageOps.h"
#include "core/app/JobReportText.h"
#include "core/link/BandChangeMessage.h"
#include "core/link/VerifyMismatch.h"
#include "core/text/Catalogue.h"
#include "core/text/ProgramNames.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "platform/BackupFolder.h"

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

namespace r526::gui {

namespace {
constexpr int pixels(int twips) {
    return twips / CloneDialog::TwipsPerPixel;
}

// The diagnostics button's captions are fixed, the same in both languages.
const char* const kDiagnosticsOff = "调试：关";
const char* const kDiagnosticsOn = "调试：开";

} // namespace

CloneDialog::CloneDialog(r526::AppState& state, ReadCompleted onReadCompleted, QWidget* parent)
    : QDialog(parent), state_(state), onReadCompleted_(std::move(onReadCompleted)),
      backupFolder_(platform::BackupFolder::defaultPath()), runner_({}) {
    setObjectName("frmClone");
    runner_.addRadio(QString());
    connect(&runner_, &platform::TransferRunner::phaseChanged, this,
            [this](int, r526::JobPhase phase) { phaseChanged(phase); });
    connect(&runner_, &platform::TransferRunner::progressChanged, this,
            [this](int, r526::JobPhase phase, int phasePercent, int jobPercent) {
                progressChanged(phase, phasePercent, jobPercent);
            });
    connect(&runner_, &platform::TransferRunner::logAppended, this,
            [this](int, const QString& text) { logAppended(text); });
    connect(&runner_, &platform::TransferRunner::retryOrCancelAsked, this,
            [this](int, const r526::JobReport& report) { retryOrCancelAsked(report); });
    connect(&runner_, &platform::TransferRunner::bandChangeAsked, this,
            [this](int, const r526::JobReport& report) { bandChangeAsked(report); });
    connect(&runner_, &platform::TransferRunner::radioFinished, this,
            [this](int, const r526::JobReport& report) { jobFinished(report); });
    buildWidgets();
    loadState();
}

CloneDialog::~CloneDialog() = default;

void CloneDialog::run(r526::AppState& state, r526::CloneDirection direction, QWidget* parent,
                      ReadCompleted onReadCompleted, const r526::SafeWriteSettings& safeWrite) {
    state.cloneDirection = direction;
    CloneDialog dialog(state, std::move(onReadCompleted), parent);
    dialog.setSafeWrite(safeWrite);
    dialog.exec();
}

void CloneDialog::runWrite(r526::AppState& state, const r526::DataImage& image, QWidget* parent,
                           const r526::SafeWriteSettings& safeWrite) {
    state.cloneDirection = r526::CloneDirection::Write;
    CloneDialog dialog(state, nullptr, parent);
    dialog.setSafeWrite(safeWrite);
    dialog.setImageToWrite(image);
    dialog.exec();
}

const r526::CloneEngine& CloneDialog::engine() const {
    return *job()->job().engine();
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
    const bool read = reading();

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
    progressBar_->setValue(0);
    showPercent(0);
}

// A read fills the image's 47 transferred blocks from the radio, the others staying as the image
// holds them at Begin; a write sends the image (or the one set to write) as a safe write.
void CloneDialog::begin() {
    const bool read = reading();
    r526::WriteJob::Options options;
    options.backup = read || safeWrite_.backupBeforeWrite;
    options.verify = safeWrite_.verifyAfterWrite;
    options.bandChange = r526::WriteJob::BandChange::Ask;
    platform::TransferRunner::Settings settings;
    settings.backupFolder = backupFolder_;
    settings.limits = safeWrite_.limits;
    settings.askOnFailure = true;
    settings.language = state_.language;
    runner_.setSettings(settings);
    runner_.setPort(0, QStringLiteral("COM%1").arg(state_.comPort));
    runner_.setDiagnosticsOn(diagnosticsOn_);

    jobAsked_ = false;
    if (diagnosticsOn_)
        diagnosticsLog_->clear();
    progressBar_->setRange(0, read ? ProgressBlocks : 100);
    progressBar_->setValue(0);
    showPercent(0);
    beginButton_->setEnabled(false);
    const r526::DataImage& image = read ? state_.image : imageToWrite_.value_or(state_.image);
    runner_.start(0, {state_.cloneDirection, image, options}, true);
}

void CloneDialog::cancel() {
    // A running transfer reports how far it got and then closes the dialog.
    if (runner_.running(0))
        runner_.cancel(0);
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
    runner_.setDiagnosticsOn(diagnosticsOn_);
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
    if (runner_.running(0)) {
        closing_ = true;
        runner_.cancel(0);
        closing_ = false;
    }
    QDialog::done(result);
}

void CloneDialog::showPercent(int percent) {
    percentLabel_->setText(uiText(TextId::CompletionPercentage, state_.language) +
                           QStringLiteral(":  %1%").arg(percent));
}

void CloneDialog::logAppended(const QString& text) {
    if (!diagnosticsOn_)
        return;
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    diagnosticsLog_->moveCursor(QTextCursor::End);
    diagnosticsLog_->insertPlainText(lines);
    diagnosticsLog_->ensureCursorVisible();
}

QString CloneDialog::stepText(r526::JobPhase phase) const {
    const r526::Language language = state_.language;
    const QString name = uiString(r526::phaseName(phase, language));
    const std::vector<r526::JobPhase>& sessions = job()->job().sessions();
    const auto found = std::find(sessions.begin(), sessions.end(), phase);
    if (found == sessions.end())
        return name;
    return uiText(Text::BackupPhaseOf, state_.language)
        .arg(found - sessions.begin() + 1)
        .arg(sessions.size())
        .arg(name);
}

void CloneDialog::phaseChanged(r526::JobPhase phase) {
    phaseLabel_->setText(stepText(phase));
}

// A read counts the blocks on the bar; a write shows the whole job's percentage there and the
// step's own beside the step's name.
void CloneDialog::progressChanged(r526::JobPhase phase, int phasePercent, int jobPercent) {
    if (reading()) {
        progressBar_->setValue(engine().blocksDone());
        showPercent(phasePercent);
        return;
    }
    phaseLabel_->setText(stepText(phase) + QStringLiteral("  (%1%)").arg(phasePercent));
    progressBar_->setValue(jobPercent);
    showPercent(jobPercent);
}

// A session that failed asks "Check Connection. Retry or Cancel?"; a verify read that found other
// data names the addresses. A write's question also says how far the radio was changed and where
// its backup is.
void CloneDialog::retryOrCancelAsked(const r526::JobReport& report) {
    const Language language = state_.language;
    const r526::JobWords words = r526::jobWords(report, language, r526::TextForm::Sentence);
    QString question = uiText(TextId::CheckConnection, language);
    if (!report.mismatch.empty()) {
        question = uiText(r526::Text::SafeWriteVerifyMismatch, language);
        for (const std::string& line : r526::verifyMismatchLines(report.written, report.verifyRead, language))
            question += QLatin1Char('\n') + QString::fromStdString(line);
    }
    if (!words.radio.empty()) {
        question += QStringLiteral("\n\n") + uiString(words.radio);
        if (!words.backup.empty())
            question += QLatin1Char('\n') + uiString(words.backup);
    }
    const QMessageBox::StandardButton choice =
        MessageBox::show(this, QMessageBox::Critical, QStringLiteral("Error"), question,
                         QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry);
    const bool retry = choice == QMessageBox::Retry;
    jobAsked_ = !retry;
    // Retry starts the session over from the handshake: the log shows that attempt.
    if (retry && diagnosticsOn_)
        diagnosticsLog_->clear();
    runner_.answer(0, retry ? r526::CloneAnswer::Retry : r526::CloneAnswer::Cancel);
}

// Writing an image of another band replaces every channel of the radio: asked first, No by default.
void CloneDialog::bandChangeAsked(const r526::JobReport& report) {
    const Language language = state_.language;
    QString text =
        QString::fromStdString(r526::bandChangeMessage(*report.radioBand, *report.imageBand, language)) +
        QStringLiteral("\n\n") + uiText(r526::Text::SafeWriteBandChangeQuestion, language) +
        QStringLiteral("\n\n") +
        uiString(r526::radioStateText(report.radio, language, r526::TextForm::Sentence));
    if (!report.backupPath.empty())
        text += QLatin1Char('\n') + uiText(r526::Text::SafeWriteBackupKept, language) + QLatin1Char(' ') +
                QString::fromStdString(report.backupPath);
    const QMessageBox::StandardButton choice =
        MessageBox::show(this, QMessageBox::Warning, uiString(ModelName), text,
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    jobAsked_ = choice != QMessageBox::Yes;
    runner_.answerBandChange(0, choice == QMessageBox::Yes);
}

void CloneDialog::jobFinished(const r526::JobReport& report) {
    const Language language = state_.language;
    const r526::JobWords words = r526::jobWords(report, language, r526::TextForm::Sentence);
    beginButton_->setEnabled(true);
    const auto tell = [this](QMessageBox::Icon icon, const QString& title, const QString& text) {
        MessageBox::show(this, icon, title, text, QMessageBox::Ok);
    };
    const auto joined = [](const std::string& first, const std::string& second, const char* between) {
        return second.empty() ? uiString(first)
                              : uiString(first) + QString::fromLatin1(between) + uiString(second);
    };
    bool succeeded = false;
    switch (report.outcome) {
    case r526::JobOutcome::Read:
        // All 128 blocks: those that did not travel keep what the image held at Begin.
        if (onReadCompleted_)
            onReadCompleted_(report.image);
        // A backup that could not be saved leaves the read as it is; the message says where it could
        // not go.
        if (report.backupFailure.empty())
            tell(QMessageBox::Information, uiString(ModelName), uiString(words.outcome));
        else
            tell(QMessageBox::Warning, uiString(ModelName), joined(words.outcome, words.backup, "\n\n"));
        succeeded = true;
        break;
    case r526::JobOutcome::WrittenAndVerified:
    case r526::JobOutcome::Written:
        // A success names where the radio's previous data went, when a backup was saved.
        tell(QMessageBox::Information, uiString(ModelName), joined(words.outcome, words.backup, "\n"));
        succeeded = true;
        break;
    case r526::JobOutcome::AlreadyEqual:
        tell(QMessageBox::Information, uiString(ModelName), joined(words.outcome, words.backup, "\n"));
        succeeded = true;
        break;
    case r526::JobOutcome::Cancelled:
        // Cancel at a question closes as it is: the question has said it all. A cancelled read has
        // left the radio and the image as they were.
        if (!jobAsked_ && !words.radio.empty())
            tell(report.radio == r526::RadioState::Untouched ? QMessageBox::Information
                                                             : QMessageBox::Warning,
                 uiString(ModelName), joined(words.radio, words.backup, "\n"));
        break;
    case r526::JobOutcome::BandDiffers:
        // No at the band question, which has said it all.
        break;
    case r526::JobOutcome::BackupNotSaved:
        tell(QMessageBox::Critical, QStringLiteral("Error"), uiString(words.outcome));
        break;
    case r526::JobOutcome::Failed:
        // The port could not be opened: nothing was sent, and the dialog stays ready for another try.
        tell(QMessageBox::Critical, QStringLiteral("Error"), QString::fromStdString(report.failure));
        return;
    }
    // With the diagnostics shown the dialog stays open, so the log can be read.
    if (!closing_ && !diagnosticsOn_)
        done(succeeded ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace r526::gui
