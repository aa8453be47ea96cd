#include "gui/app/LanguageDialog.h"

#include "gui/app/UiText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace r526::gui {

LanguageDialog::LanguageDialog(r526::AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName("LanguageForm");
    languageLabel_ = new QLabel(this);
    languageLabel_->setObjectName("labLanguage");
    languageBox_ = new QComboBox(this);
    languageBox_->setObjectName("ComLanguage");
    okButton_ = new QPushButton(this);
    okButton_->setObjectName("cmdOK");
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName("cmdCancel");
    helpButton_ = new QPushButton(this);
    helpButton_->setObjectName("CmdHelp");
    helpButton_->setAutoDefault(true);

    auto* choice = new QHBoxLayout;
    choice->addWidget(languageLabel_);
    choice->addWidget(languageBox_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    buttons->addWidget(helpButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(buttons);

    // The Help button has no help to show.
    connect(okButton_, &QPushButton::clicked, this, &LanguageDialog::confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &LanguageDialog::cancel);
    loadState();
}

void LanguageDialog::loadState() {
    const bool chinese = state_.chinese;
    setWindowIcon(programIcon());
    setWindowTitle(uiText(TextId::LanguageFileSetupCaption, chinese));
    languageLabel_->setText(uiText(TextId::LanguageModeLabel, chinese));
    okButton_->setText(uiText(TextId::OkButton, chinese));
    cancelButton_->setText(uiText(TextId::CancelButton, chinese));
    helpButton_->setText(uiText(TextId::HelpButton, chinese));
    languageBox_->addItem(uiText(TextId::English, chinese));
    languageBox_->addItem(uiText(TextId::Chinese, chinese));
    languageBox_->setCurrentIndex(chinese ? 1 : 0);
    startMode_ = chinese;
}

void LanguageDialog::confirm() {
    const QString chosen = languageBox_->currentText();
    if (chosen == uiText(TextId::English, state_.chinese))
        state_.chinese = false;
    else if (chosen == uiText(TextId::Chinese, state_.chinese))
        state_.chinese = true;
    if (state_.chinese != startMode_)
        emit languageChanged();
    accept();
}

void LanguageDialog::cancel() {
    state_.chinese = startMode_;
    reject();
}

} // namespace r526::gui
