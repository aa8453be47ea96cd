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
// Text ids of the list entries and labels.
constexpr int OffText = 1085;
constexpr int ChineseText = 1122;
constexpr int EnglishText = 1121;
constexpr int SquelchLabel = 1101;
constexpr int TimerLabel = 1099;
constexpr int VoiceLabel = 1103;
constexpr int CloseText = 1075;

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

    closeButton_ = new QPushButton(uiText(CloseText, chinese), this);
    closeButton_->setObjectName(QStringLiteral("cmdClose"));
    connect(closeButton_, &QPushButton::clicked, this, &OptionalFeaturesWindow::closeWindow);

    QComboBox* squelch = addSetting(0, SquelchLabel);
    for (int level = 0; level <= 9; ++level)
        squelch->addItem(QString::number(level));
    const int squelchByte = state_.image[FirstSettingAddress + 0];
    squelch->setCurrentIndex(squelchByte < 10 ? squelchByte : SquelchDefault);
    settingChosen(0);

    QComboBox* timer = addSetting(1, TimerLabel);
    timer->addItem(uiText(OffText, chinese));
    for (int step = 1; step <= 9; ++step)
        timer->addItem(QString::number(step * 60));
    const int timerByte = state_.image[FirstSettingAddress + 1];
    timer->setCurrentIndex(timerByte < 10 ? timerByte : TimerDefault);
    settingChosen(1);

    QComboBox* voice = addSetting(3, VoiceLabel);
    voice->addItems({uiText(OffText, chinese), uiText(ChineseText, chinese), uiText(EnglishText, chinese)});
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
}

QComboBox* OptionalFeaturesWindow::addSetting(int index, int labelText) {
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
