/*
 * Builds the language dialog and keeps the chosen language in the shared AppState. The constructor
 * creates a label, a two-entry combo box and three buttons, then calls loadState, which captions
 * everything in the current language and records that language as startMode_. OK (confirm) maps
 * the selected caption back to a language, emits languageChanged only when it differs from
 * startMode_, and accepts; Cancel (cancel) writes startMode_ back and rejects.
 */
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
    // Passing the dialog makes this its top-level layout; the two row layouts added below become
    // its children.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(buttons);

    // The Help button has no help to show.
    connect(okButton_, &QPushButton::clicked, this, &LanguageDialog::confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &LanguageDialog::cancel);
    loadState();
}

// Appends the two entries rather than replacing them, so it runs once, from the constructor.
void LanguageDialog::loadState() {
    const Language language = state_.language;
    setWindowIcon(programIcon());
    setWindowTitle(uiText(TextId::LanguageFileSetupCaption, language));
    languageLabel_->setText(uiText(TextId::LanguageModeLabel, language));
    okButton_->setText(uiText(TextId::OkButton, language));
    cancelButton_->setText(uiText(TextId::CancelButton, language));
    helpButton_->setText(uiText(TextId::HelpButton, language));
    languageBox_->addItem(uiText(TextId::English, language));
    languageBox_->addItem(uiText(TextId::Chinese, language));
    // Index 0 is English and 1 is Chinese, matching the order of the addItem calls; any other
    // language value selects English.
    languageBox_->setCurrentIndex(language == Language::Chinese ? 1 : 0);
    startMode_ = language;
}

// The selected text is compared against captions built in state_.language, the language the
// entries were added in. If it matches neither, the language is left unchanged. Example: opened in
// Chinese and the second entry chosen, state_.language stays Chinese and no signal is emitted.
void LanguageDialog::confirm() {
    const QString chosen = languageBox_->currentText();
    if (chosen == uiText(TextId::English, state_.language))
        state_.language = Language::English;
    else if (chosen == uiText(TextId::Chinese, state_.language))
        state_.language = Language::Chinese;
    if (state_.language != startMode_)
        emit languageChanged();
    accept();
}

// Escape calls reject() directly and skips this line; nothing is lost, because only confirm
// changes state_.language and it accepts at once.
void LanguageDialog::cancel() {
    state_.language = startMode_;
    reject();
}

} // namespace r526::gui
