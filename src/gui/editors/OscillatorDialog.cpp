#include "gui/editors/OscillatorDialog.h"

#include "gui/app/UiText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace r526::gui {

OscillatorDialog::OscillatorDialog(r526::AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("OSCForm"));
    const bool chinese = state_.chinese;
    setWindowTitle(uiText(TextId::OscillatorSelectCaption, chinese));
    setWindowIcon(programIcon());

    oscillatorLabel_ = new QLabel(uiText(TextId::OscillatorSelectCaption, chinese), this);
    oscillatorLabel_->setObjectName(QStringLiteral("LblOSC"));

    oscillatorBox_ = new QComboBox(this);
    oscillatorBox_->setObjectName(QStringLiteral("CboOSC"));
    oscillatorBox_->addItems(
        {QStringLiteral("12.8M"), QStringLiteral("13M"), QStringLiteral("25.6M"), QStringLiteral("26M")});
    oscillatorBox_->setCurrentIndex(state_.image[OscCodeAddress] / CodeStep);
    oscillatorLabel_->setBuddy(oscillatorBox_);

    closeButton_ = new QPushButton(uiText(TextId::CloseButton, chinese), this);
    closeButton_->setObjectName(QStringLiteral("cmdClose"));
    closeButton_->setDefault(true);
    connect(closeButton_, &QPushButton::clicked, this, &OscillatorDialog::closeWindow);

    auto* choice = new QHBoxLayout;
    choice->addWidget(oscillatorLabel_);
    choice->addWidget(oscillatorBox_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(buttons);
    setMinimumWidth(260);
}

void OscillatorDialog::run(r526::AppState& state, QWidget* parent) {
    OscillatorDialog form(state, parent);
    form.exec();
}

void OscillatorDialog::closeWindow() {
    accept();
}

// Every way of closing (button, close box, Esc) ends here: the byte takes the code of the
// shown choice, so a byte between two codes is replaced by the code of its range.
void OscillatorDialog::done(int result) {
    const int index = oscillatorBox_->currentIndex();
    if (index >= 0)
        state_.image[OscCodeAddress] = static_cast<std::uint8_t>(index * CodeStep);
    QDialog::done(result);
}

} // namespace r526::gui
