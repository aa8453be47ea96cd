#include "gui/link/CloneDialog.h"

#include "core/app/ProgramNames.h"
#include "core/image/ImageOps.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "platform/QtCloneDriver.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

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
    : QDialog(parent), state_(state), onReadCompleted_(std::move(onReadCompleted)) {
    setObjectName("frmClone");
    buildWidgets();
    loadState();
}

CloneDialog::~CloneDialog() = default;

void CloneDialog::run(r526::AppState& state, int direction, QWidget* parent, ReadCompleted onReadCompleted) {
    state.cloneDirection = static_cast<std::uint8_t>(direction);
    CloneDialog dialog(state, std::move(onReadCompleted), parent);
    dialog.exec();
}

const r526::CloneEngine& CloneDialog::engine() const {
    return driver_->engine();
}

void CloneDialog::buildWidgets() {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* top = new QWidget(this);
    top->setFixedHeight(pixels(HeightTwips));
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
    const bool chinese = state_.chinese;
    const bool read = state_.cloneDirection == 0;

    diagnosticsLog_->clear();
    diagnosticsOn_ = false;
    diagnosticsButton_->setText(QString::fromUtf8(kDiagnosticsOff));
    diagnosticsButton_->hide();
    diagnosticsLog_->hide();
    logArea_->hide();
    setFixedSize(pixels(WidthTwips), pixels(HeightTwips));

    setWindowTitle(uiText(read ? TextId::ReadFromRadioCaption : TextId::WriteToRadioCaption, chinese));
    beginButton_->setText(uiText(read ? TextId::ToolRead : TextId::ToolWrite, chinese));
    progressBar_->setRange(0, ProgressBlocks);
    cancelButton_->setText(uiText(TextId::CancelButton, chinese));
    progressChanged(0);

    // The clone buffer is filled from the image now, in both directions.
    const auto direction = read ? r526::CloneDirection::Read : r526::CloneDirection::Write;
    r526::CloneListener& listener = *this;
    driver_ = std::make_unique<platform::QtCloneDriver>(
        direction, state_.image, QStringLiteral("COM%1").arg(state_.comPort), listener);
    driver_->port().setChinese(chinese);
}

void CloneDialog::begin() {
    driver_->engine().begin();
}

void CloneDialog::cancel() {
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
// the port; in a read the image stays as it was unless the transfer completed.
void CloneDialog::done(int result) {
    if (driver_)
        driver_->engine().abandon();
    QDialog::done(result);
}

void CloneDialog::progressChanged(int blocks) {
    progressBar_->setValue(blocks);
    const long percent = std::lround(static_cast<double>(blocks) / ProgressBlocks * 100.0);
    percentLabel_->setText(uiText(TextId::CompletionPercentage, state_.chinese) +
                           QStringLiteral(":  %1%").arg(percent));
}

void CloneDialog::beginEnabledChanged(bool enabled) {
    beginButton_->setEnabled(enabled);
}

// The engine keeps the log itself; the box shows it when the engine says so.
void CloneDialog::logAppended(std::string_view) {}

void CloneDialog::showDiagnosticLog(std::string_view log) {
    QString text = QString::fromUtf8(log.data(), static_cast<qsizetype>(log.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    diagnosticsLog_->setPlainText(text);
    diagnosticsLog_->moveCursor(QTextCursor::End);
    diagnosticsLog_->ensureCursorVisible();
}

void CloneDialog::retryOrCancelAsked() {
    const QMessageBox::StandardButton choice = MessageBox::show(
        this, QMessageBox::Critical, QStringLiteral("Error"), uiText(TextId::CheckConnection, state_.chinese),
        QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry);
    driver_->engine().answer(choice == QMessageBox::Retry ? r526::CloneAnswer::Retry
                                                          : r526::CloneAnswer::Cancel);
}

void CloneDialog::transferCompleted() {
    const bool read = driver_->engine().direction() == r526::CloneDirection::Read;
    if (read) {
        // All 128 blocks: those that did not travel keep what the image held when the dialog opened.
        state_.image = driver_->engine().cloneBuffer();
        r526::bandFromImage(state_);
        if (onReadCompleted_)
            onReadCompleted_();
    }
    MessageBox::show(this, QMessageBox::Information, uiString(ModelName),
                     uiText(read ? TextId::ReadingCompleted : TextId::WritingCompleted, state_.chinese),
                     QMessageBox::Ok);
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

} // namespace r526::gui
