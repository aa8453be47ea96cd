/*
 * Builds the optional-features child window and keeps its three lists and the image in step in
 * both directions. loadState lays out one labelled list per setting through addSetting and fills
 * the lists from the image with showImage. It then writes each shown value back with
 * settingChosen, so a stored byte that is out of range is replaced by its default. After that, a
 * user's choice goes through settingChosen into a copy of the image that is handed to the history,
 * and every imageChanged from the history calls showImage. settingBoxes_ is indexed by the Setting
 * value, so slot 2 stays null.
 */
#include "gui/editors/OptionalFeaturesWindow.h"

#include "core/model/RadioMemory.h"
#include "gui/app/UiText.h"
#include "gui/editors/EditTexts.h"
#include "gui/editors/ImageHistory.h"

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
// Both defaults are list indices: squelch entry 2, and timer entry 3, which is three steps of
// TimeOutTimerSecondsPerStep.
constexpr int TimerDefault = 3;
constexpr r526::VoiceAnnounce VoiceDefault = r526::VoiceAnnounce::Off;
} // namespace

OptionalFeaturesWindow::OptionalFeaturesWindow(r526::AppState& state, ImageHistory& history, QWidget* parent)
    : ChildWindow(parent), state_(state), history_(history) {
    setObjectName(QStringLiteral("OptionForm"));
    loadState();
    // The history connection is made only after loadState. The writes loadState makes while
    // building therefore do not call back into showImage on a half-built window.
    connect(&history_, &ImageHistory::imageChanged, this, &OptionalFeaturesWindow::showImage);
}

void OptionalFeaturesWindow::loadState() {
    const Language language = state_.language;
    const QString caption = QString::fromStdString(state_.optionalFeaturesCaption);
    setWindowTitle(caption);
    setWindowIcon(programIcon());

    settingsGroup_ = new QGroupBox(caption, this);
    settingsGroup_->setObjectName(QStringLiteral("FraSet"));
    new QGridLayout(settingsGroup_);

    closeButton_ = new QPushButton(uiText(TextId::CloseButton, language), this);
    closeButton_->setObjectName(QStringLiteral("cmdClose"));
    closeButton_->setAutoDefault(true); // Enter on the focused button presses it
    connect(closeButton_, &QPushButton::clicked, this, &OptionalFeaturesWindow::closeWindow);

    // Each list's entry index is the value stored for it.
    QComboBox* squelch = addSetting(Setting::SquelchLevel, TextId::SquelchLevelLabel);
    // Entry n is level n, from 0 to SquelchLevels - 1.
    for (int level = 0; level < r526::layout::SquelchLevels; ++level)
        squelch->addItem(QString::number(level));

    QComboBox* timer = addSetting(Setting::TimeOutTimer, TextId::TimeOutTimerLabel);
    // Entry 0 is Off; entry n shows n times TimeOutTimerSecondsPerStep, up to TimeOutTimerSteps -
    // 1 steps.
    timer->addItem(uiText(TextId::Off, language));
    for (int step = 1; step < r526::layout::TimeOutTimerSteps; ++step)
        timer->addItem(QString::number(step * r526::layout::TimeOutTimerSecondsPerStep));

    QComboBox* voice = addSetting(Setting::VoiceAnnounce, TextId::VoiceAnnounceLabel);
    // settingChosen casts the entry index straight to r526::VoiceAnnounce, and showImage casts it
    // back, so this order must follow the enum's numbering.
    voice->addItems({uiText(TextId::Off, language), uiText(TextId::Chinese, language),
                     uiText(TextId::English, language)});

    // showImage sets the indices without emitting activated, so it is the following loop that
    // writes the shown values, defaults included, into the image.
    showImage();
    for (Setting setting : {Setting::SquelchLevel, Setting::TimeOutTimer, Setting::VoiceAnnounce})
        settingChosen(setting);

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

void OptionalFeaturesWindow::showImage() {
    const r526::RadioMemoryView memory(state_.image);
    // setCurrentIndex does not emit QComboBox::activated, so refreshing the lists here never
    // writes to the image.
    settingBoxes_[static_cast<std::size_t>(Setting::SquelchLevel)]->setCurrentIndex(
        memory.squelchLevel().value_or(SquelchDefault));
    settingBoxes_[static_cast<std::size_t>(Setting::TimeOutTimer)]->setCurrentIndex(
        memory.timeOutTimerSteps().value_or(TimerDefault));
    settingBoxes_[static_cast<std::size_t>(Setting::VoiceAnnounce)]->setCurrentIndex(
        static_cast<int>(memory.voiceAnnounce().value_or(VoiceDefault)));
}

QComboBox* OptionalFeaturesWindow::addSetting(Setting setting, TextId labelText) {
    // loadState created the grid on settingsGroup_, so this cast holds; each call appends one row.
    auto* grid = static_cast<QGridLayout*>(settingsGroup_->layout());
    const int row = grid->rowCount();

    const auto index = static_cast<std::size_t>(setting);
    QLabel* label = new QLabel(uiText(labelText, state_.language), settingsGroup_);
    // Names carry the Setting number, giving LblSet_0, LblSet_1 and LblSet_3, with the Cboset_
    // lists to match.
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
    connect(list, &QComboBox::activated, this, [this, setting] { settingChosen(setting); });
    return list;
}

// The setting takes the index of the chosen entry, stored as a whole byte (so a voice choice
// clears the bits beside the announcement).
void OptionalFeaturesWindow::settingChosen(Setting setting) {
    const int entry = settingBoxes_[static_cast<std::size_t>(setting)]->currentIndex();
    // An empty list, or one with no current entry, has index -1 and writes nothing.
    if (entry < 0)
        return;
    // The change is made on a copy, so the history receives a whole new image and applies it as
    // one named step.
    r526::DataImage image = state_.image;
    r526::RadioMemory memory(image);
    // The label names the step in the Edit menu. It starts as the squelch label, and each other
    // case overrides it.
    TextId label = TextId::SquelchLevelLabel;
    switch (setting) {
    case Setting::SquelchLevel:
        memory.setSquelchLevel(entry);
        break;
    case Setting::TimeOutTimer:
        memory.setTimeOutTimerSteps(entry);
        label = TextId::TimeOutTimerLabel;
        break;
    case Setting::VoiceAnnounce:
        memory.setVoiceAnnounce(static_cast<r526::VoiceAnnounce>(entry));
        label = TextId::VoiceAnnounceLabel;
        break;
    }
    history_.apply(image, settingEditName(label));
}

void OptionalFeaturesWindow::closeWindow() {
    // Closing is left to ChildWindow::unload.
    unload();
}

} // namespace r526::gui
