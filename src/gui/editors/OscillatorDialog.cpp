/*
 * Shows the image's reference oscillator as a choice among four crystals and writes the shown
 * choice back whenever the dialog closes. The constructor fills the list, with each entry carrying
 * its r526::Oscillator value as item data, and selects the entry whose data matches the stored
 * code. run shows the dialog modally, and the Close button accepts it. done() then copies the
 * image, sets the oscillator from the current entry's data and hands the copy to the history
 * before the dialog finishes closing.
 */
#include "gui/editors/OscillatorDialog.h"

#include "core/model/RadioMemory.h"
#include "gui/app/UiText.h"
#include "gui/editors/EditTexts.h"
#include "gui/editors/ImageHistory.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace r526::gui {

OscillatorDialog::OscillatorDialog(r526::AppState& state, ImageHistory& history, QWidget* parent)
    : QDialog(parent), state_(state), history_(history) {
    setObjectName(QStringLiteral("OSCForm"));
    const Language language = state_.language;
    setWindowTitle(uiText(TextId::OscillatorSelectCaption, language));
    setWindowIcon(programIcon());

    oscillatorLabel_ = new QLabel(uiText(TextId::OscillatorSelectCaption, language), this);
    oscillatorLabel_->setObjectName(QStringLiteral("LblOSC"));

    oscillatorBox_ = new QComboBox(this);
    oscillatorBox_->setObjectName(QStringLiteral("CboOSC"));
    // Captions and enum values travel together, so the list shows the caption and keeps the value
    // as the item's data.
    const struct {
        const char* caption;
        r526::Oscillator crystal;
    } crystals[] = {{"12.8M", r526::Oscillator::M12_8},
                    {"13M", r526::Oscillator::M13},
                    {"25.6M", r526::Oscillator::M25_6},
                    {"26M", r526::Oscillator::M26}};
    for (const auto& crystal : crystals)
        oscillatorBox_->addItem(QString::fromLatin1(crystal.caption), static_cast<int>(crystal.crystal));
    const r526::Oscillator stored = r526::RadioMemoryView(state_.image).oscillator();
    // findData gives -1 when the stored code matches none of the four values. The list then shows
    // nothing, and done() leaves the image alone.
    oscillatorBox_->setCurrentIndex(oscillatorBox_->findData(static_cast<int>(stored)));
    oscillatorLabel_->setBuddy(oscillatorBox_);

    closeButton_ = new QPushButton(uiText(TextId::CloseButton, language), this);
    closeButton_->setObjectName(QStringLiteral("cmdClose"));
    // As the default button, Close is pressed by Enter even while the list has focus.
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

void OscillatorDialog::run(r526::AppState& state, ImageHistory& history, QWidget* parent) {
    // The dialog lives on the stack and is destroyed when exec returns, after done() has stored
    // the choice.
    OscillatorDialog form(state, history, parent);
    form.exec();
}

void OscillatorDialog::closeWindow() {
    accept();
}

// Every way of closing (button, close box, Esc) ends here: the shown choice is stored, so a code
// between two crystals' codes is replaced by the code of its range.
void OscillatorDialog::done(int result) {
    // An index of -1 means no entry is shown, so there is no choice to store.
    if (oscillatorBox_->currentIndex() >= 0) {
        r526::DataImage image = state_.image;
        r526::RadioMemory(image).setOscillator(
            static_cast<r526::Oscillator>(oscillatorBox_->currentData().toInt()));
        history_.apply(image, settingEditName(TextId::OscillatorSelectCaption));
    }
    QDialog::done(result);
}

} // namespace r526::gui
