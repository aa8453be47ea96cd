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

namespace {
constexpr int WindowCaption = 1264;
constexpr int KeyCaption = 1265;
constexpr int OkCaption = 1096;
constexpr int CancelCaption = 1097;
constexpr int WrongKeyMessage = 1266;
constexpr int MaxKeyLength = 7;
} // namespace

AccessCodeDialog::AccessCodeDialog(r526::AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("frmWarn"));
    Form_Load();
}

void AccessCodeDialog::Form_Load() {
    const bool chinese = state_.ChineseMode;
    setWindowTitle(UiText(WindowCaption, chinese));
    setWindowIcon(ProgramIcon());

    lblKey = new QLabel(UiText(KeyCaption, chinese), this);
    lblKey->setObjectName(QStringLiteral("lblKey"));
    TxtInput = new QLineEdit(this);
    TxtInput->setObjectName(QStringLiteral("TxtInput"));
    TxtInput->setEchoMode(QLineEdit::Password);
    TxtInput->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    TxtInput->setMaxLength(MaxKeyLength);
    TxtInput->setText(QStringLiteral("******"));
    TxtInput->selectAll();
    lblKey->setBuddy(TxtInput);

    cmdOK = new QPushButton(UiText(OkCaption, chinese), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &AccessCodeDialog::cmdOK_Click);
    cmdCancel = new QPushButton(UiText(CancelCaption, chinese), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(true);
    connect(cmdCancel, &QPushButton::clicked, this, &AccessCodeDialog::cmdCancel_Click);

    auto* input = new QHBoxLayout;
    input->addWidget(lblKey);
    input->addWidget(TxtInput, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(input);
    layout->addLayout(buttons);
    setMinimumWidth(280);
    TxtInput->setFocus();
}

void AccessCodeDialog::cmdOK_Click() {
    if (TxtInput->text() == QLatin1String(AccessCode)) {
        BandDialog band(state_, this);
        band.exec();
        accept();
        return;
    }
    MessageBox::show(this, QMessageBox::NoIcon, QCoreApplication::applicationName(),
                     UiText(WrongKeyMessage, state_.ChineseMode), QMessageBox::Ok);
    TxtInput->setText(QStringLiteral("*******"));
    TxtInput->selectAll();
    TxtInput->setFocus();
}

void AccessCodeDialog::cmdCancel_Click() {
    reject();
}
