#include "gui/app/LanguageDialog.h"

#include "gui/app/UiText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LanguageDialog::LanguageDialog(r526::AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName("LanguageForm");
    labLanguage = new QLabel(this);
    labLanguage->setObjectName("labLanguage");
    ComLanguage = new QComboBox(this);
    ComLanguage->setObjectName("ComLanguage");
    cmdOK = new QPushButton(this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName("cmdCancel");
    CmdHelp = new QPushButton(this);
    CmdHelp->setObjectName("CmdHelp");
    CmdHelp->setAutoDefault(true);

    auto* choice = new QHBoxLayout;
    choice->addWidget(labLanguage);
    choice->addWidget(ComLanguage, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(CmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(buttons);

    // The Help button has no help to show.
    connect(cmdOK, &QPushButton::clicked, this, &LanguageDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &LanguageDialog::cmdCancel_Click);
    Form_Load();
}

void LanguageDialog::Form_Load() {
    const bool chinese = state_.ChineseMode;
    setWindowIcon(ProgramIcon());
    setWindowTitle(UiText(1128, chinese));
    labLanguage->setText(UiText(1129, chinese));
    cmdOK->setText(UiText(1096, chinese));
    cmdCancel->setText(UiText(1097, chinese));
    CmdHelp->setText(UiText(1076, chinese));
    ComLanguage->addItem(UiText(1121, chinese));
    ComLanguage->addItem(UiText(1122, chinese));
    ComLanguage->setCurrentIndex(chinese ? 1 : 0);
    startMode_ = chinese;
}

void LanguageDialog::cmdOK_Click() {
    const QString chosen = ComLanguage->currentText();
    if (chosen == UiText(1121, state_.ChineseMode))
        state_.ChineseMode = false;
    else if (chosen == UiText(1122, state_.ChineseMode))
        state_.ChineseMode = true;
    if (state_.ChineseMode != startMode_)
        emit languageChanged();
    accept();
}

void LanguageDialog::cmdCancel_Click() {
    state_.ChineseMode = startMode_;
    reject();
}
