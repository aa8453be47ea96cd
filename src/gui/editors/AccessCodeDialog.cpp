/*
 * Asks for the access code and compares the typed text with AccessCode. A match runs BandDialog
 * modally over the prompt and then accepts. Any other text shows a message and refills the field
 * for another try, as often as wanted. Cancel rejects.
 */
#include "gui/editors/AccessCodeDialog.h"

#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "gui/editors/BandDialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace r526::gui {

namespace {
// Typing into the field stops at this many characters, through setMaxLength.
constexpr int MaxKeyLength = 7;
} // namespace

AccessCodeDialog::AccessCodeDialog(r526::AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("frmWarn"));
    loadState();
}

void AccessCodeDialog::loadState() {
    const Language language = state_.language;
    setWindowTitle(uiText(TextId::AccessCodeCaption, language));
    setWindowIcon(programIcon());

    keyLabel_ = new QLabel(uiText(TextId::AccessCodeLabel, language), this);
    keyLabel_->setObjectName(QStringLiteral("lblKey"));
    keyInput_ = new QLineEdit(this);
    keyInput_->setObjectName(QStringLiteral("TxtInput"));
    keyInput_->setEchoMode(QLineEdit::Password);
    keyInput_->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    keyInput_->setMaxLength(MaxKeyLength);
    // The prefilled filler is selected, so the first keystroke replaces it rather than appending
    // to it.
    keyInput_->setText(QStringLiteral("******"));
    keyInput_->selectAll();
    keyLabel_->setBuddy(keyInput_);

    okButton_ = new QPushButton(uiText(TextId::OkButton, language), this);
    okButton_->setObjectName(QStringLiteral("cmdOK"));
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &AccessCodeDialog::confirm);
    cancelButton_ = new QPushButton(uiText(TextId::CancelButton, language), this);
    cancelButton_->setObjectName(QStringLiteral("cmdCancel"));
    cancelButton_->setAutoDefault(true);
    connect(cancelButton_, &QPushButton::clicked, this, &AccessCodeDialog::cancel);

    auto* input = new QHBoxLayout;
    input->addWidget(keyLabel_);
    input->addWidget(keyInput_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(input);
    layout->addLayout(buttons);
    setMinimumWidth(280);
    keyInput_->setFocus();
}

// The prompt accepts whether the band dialog was confirmed or cancelled, so the caller's exec
// result does not tell which. BandDialog writes the pending band edges into state_ itself on OK.
void AccessCodeDialog::confirm() {
    if (keyInput_->text() == QLatin1String(AccessCode)) {
        BandDialog band(state_, this);
        band.exec();
        accept();
        return;
    }
    MessageBox::show(this, QMessageBox::NoIcon, QCoreApplication::applicationName(),
                     uiText(TextId::AccessCodeWrong, state_.language), QMessageBox::Ok);
    // Refilled and selected so the next attempt types over the wrong one.
    keyInput_->setText(QStringLiteral("*******"));
    keyInput_->selectAll();
    keyInput_->setFocus();
}

void AccessCodeDialog::cancel() {
    reject();
}

} // namespace r526::gui
