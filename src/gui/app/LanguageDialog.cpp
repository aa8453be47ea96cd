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
    helpButton_->setAutoDefault(false);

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
    setWindowTitle(uiText(1128, chinese));
    languageLabel_->setText(uiText(1129, chinese));
    okButton_->setText(uiText(1096, chinese));
    cancelButton_->setText(uiText(1097, chinese));
    helpButton_->setText(uiText(1076, chinese));
    languageBox_->addItem(uiText(1121, chinese));
    languageBox_->addItem(uiText(1122, chinese));
    languageBox_->setCurrentIndex(chinese ? 1 : 0);
    startMode_ = chinese;
}

void LanguageDialog::confirm() {
    const QString chosen = languageBox_->currentText();
    if (chosen == uiText(1121, state_.chinese))
        state_.chinese = false;
    else if (chosen == uiText(1122, state_.chinese))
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
