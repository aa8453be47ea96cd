#include "gui/editors/OscillatorDialog.h"

#include "gui/app/UiText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

OscillatorDialog::OscillatorDialog(r526::AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("OSCForm"));
    const bool chinese = state_.ChineseMode;
    setWindowTitle(UiText(1257, chinese));
    setWindowIcon(ProgramIcon());

    LblOSC = new QLabel(UiText(1257, chinese), this);
    LblOSC->setObjectName(QStringLiteral("LblOSC"));

    CboOSC = new QComboBox(this);
    CboOSC->setObjectName(QStringLiteral("CboOSC"));
    CboOSC->addItems(
        {QStringLiteral("12.8M"), QStringLiteral("13M"), QStringLiteral("25.6M"), QStringLiteral("26M")});
    CboOSC->setCurrentIndex(state_.DataImage[OscCodeAddress] / CodeStep);
    LblOSC->setBuddy(CboOSC);

    cmdClose = new QPushButton(UiText(1075, chinese), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &OscillatorDialog::cmdClose_Click);

    auto* choice = new QHBoxLayout;
    choice->addWidget(LblOSC);
    choice->addWidget(CboOSC, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(buttons);
    setMinimumWidth(260);
}

void OscillatorDialog::run(r526::AppState& state, QWidget* parent) {
    OscillatorDialog form(state, parent);
    form.exec();
}

void OscillatorDialog::cmdClose_Click() {
    accept();
}

// Every way of closing (button, close box, Esc) ends here: the byte takes the code of the
// shown choice, so a byte between two codes is replaced by the code of its range.
void OscillatorDialog::done(int result) {
    const int index = CboOSC->currentIndex();
    if (index >= 0)
        state_.DataImage[OscCodeAddress] = static_cast<std::uint8_t>(index * CodeStep);
    QDialog::done(result);
}
