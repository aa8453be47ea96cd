#include "gui/editors/OptionalFeaturesWindow.h"

#include "gui/app/UiText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace r526::gui {

namespace {

// Shown (and written back) when the stored byte is out of range.
constexpr int SquelchDefault = 2;
constexpr int TimerDefault = 3;
constexpr int VoiceDefault = 0;
} // namespace

OptionalFeaturesWindow::OptionalFeaturesWindow(r526::AppState& state, QWidget* parent)
    : ChildWindow(parent), state_(state) {
    setObjectName(QStringLiteral("OptionForm"));
    loadState();
}

void OptionalFeaturesWindow::loadState() {
    const bool chinese = state_.chinese;
    const QString caption = QString::fromStdString(state_.optionalFeaturesCaption);
    setWindowTitle(caption);
    setWindowIcon(programIcon());

    settingsGroup_ = new QGroupBox(caption, this);
    settingsGroup_->setObjectName(QStringLiteral("FraSet"));
    new QGridLayout(settingsGroup_);

    closeButton_ = new QPushButton(uiText(TextId::CloseButton, chinese), this);
    closeButton_->setObjectName(QStringLiteral("cmdClose"));
    closeButton_->setAutoDefault(true); // Enter on the focused button presses it
    connect(closeButton_, &QPushButton::clicked, this, &OptionalFeaturesWindow::closeWindow);

    QComboBox* squelch = addSetting(0, TextId::SquelchLevelLabel);
    for (int level = 0; level <= 9; ++level)
        squelch->addItem(QString::number(level));
    const int squelchByte = state_.image[FirstSettingAddress + 0];
    squelch->setCurrentIndex(squelchByte < 10 ? squelchByte : SquelchDefault);
    settingChosen(0);

    QComboBox* timer = addSetting(1, TextId::TimeOutTimerLabel);
    timer->addItem(uiText(TextId::Off, chinese));
    for (int step = 1; step <= 9; ++step)
        timer->addItem(QString::number(step * 60));
    const int timerByte = state_.image[FirstSettingAddress + 1];
    timer->setCurrentIndex(timerByte < 10 ? timerByte : TimerDefault);
    settingChosen(1);

    QComboBox* voice = addSetting(3, TextId::VoiceAnnounceLabel);
    voice->addItems(
        {uiText(TextId::Off, chinese), uiText(TextId::Chinese, chinese), uiText(TextId::English, chinese)});
    const int voiceBits = state_.image[FirstSettingAddress + 3] & 3;
    voice->setCurrentIndex(voiceBits < 3 ? voiceBits : VoiceDefault);
    settingChosen(3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(settingsGroup_);
    layout->addLayout(buttons);
    layout->addStretch(1);
    // The first key press goes to the first list, as in every other window.
    squelch->setFocus();
}

QComboBox* OptionalFeaturesWindow::addSetting(int index, TextId labelText) {
    auto* grid = static_cast<QGridLayout*>(settingsGroup_->layout());
    const int row = grid->rowCount();

    QLabel* label = new QLabel(uiText(labelText, state_.chinese), settingsGroup_);
    label->setObjectName(QStringLiteral("LblSet_%1").arg(index));
    QComboBox* list = new QComboBox(settingsGroup_);
    list->setObjectName(QStringLiteral("Cboset_%1").arg(index));
    list->setMinimumWidth(110);
    label->setBuddy(list);
    grid->addWidget(label, row, 0);
    grid->addWidget(list, row, 1);

    settingLabels_[index] = label;
    settingBoxes_[index] = list;
    // A user's choice, even of the entry already shown, is written at once.
    connect(list, &QComboBox::activated, this, [this, index] { settingChosen(index); });
    return list;
}

// The byte takes the index of the chosen entry, as a whole byte (so a voice choice clears bits 2-7).
void OptionalFeaturesWindow::settingChosen(int index) {
    const int entry = settingBoxes_[index]->currentIndex();
    if (entry >= 0)
        state_.image[FirstSettingAddress + index] = static_cast<std::uint8_t>(entry);
}

void OptionalFeaturesWindow::closeWindow() {
    unload();
}

} // namespace r526::gui
