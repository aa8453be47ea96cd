#include "gui/link/CloneDialog.h"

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
    Form_Load();
}

CloneDialog::~CloneDialog() = default;

void CloneDialog::run(r526::AppState& state, int direction, QWidget* parent, ReadCompleted onReadCompleted) {
    state.CloneDirection = static_cast<std::uint8_t>(direction);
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
    progressChanged(0);

    // The clone buffer is filled from the image now, in both directions.
    const auto direction = read ? r526::CloneDirection::Read : r526::CloneDirection::Write;
    r526::CloneListener& listener = *this;
    driver_ = std::make_unique<QtCloneDriver>(direction, state_.DataImage,
                                              QStringLiteral("COM%1").arg(state_.ComPort), listener);
    driver_->port().setChinese(chinese);
}

void CloneDialog::CmdBegin_Click() {
    driver_->engine().begin();
}

void CloneDialog::cmdCancel_Click() {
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
void CloneDialog::done(int result) {
    if (driver_)
        driver_->engine().abandon();
    QDialog::done(result);
}

void CloneDialog::progressChanged(int blocks) {
    prgPercent_->setValue(blocks);
    const long percent = std::lround(static_cast<double>(blocks) / ProgressBlocks * 100.0);
    lblPercent_->setText(UiText(1270, state_.ChineseMode) + QStringLiteral(":  %1%").arg(percent));
}

void CloneDialog::beginEnabledChanged(bool enabled) {
    CmdBegin_->setEnabled(enabled);
}

// The engine keeps the log itself; the box shows it when the engine says so.
void CloneDialog::logAppended(std::string_view) {}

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

void CloneDialog::transferCompleted() {
    const bool read = driver_->engine().direction() == r526::CloneDirection::Read;
    if (read) {
        // All 128 blocks: those that did not travel keep what the image held when the dialog opened.
        state_.DataImage = driver_->engine().cloneBuffer();
        r526::BandFromImage(state_);
        if (onReadCompleted_)
            onReadCompleted_();
    }
    MessageBox::show(this, QMessageBox::Information, QStringLiteral("R-526"),
                     UiText(read ? 1272 : 1273, state_.ChineseMode), QMessageBox::Ok);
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
