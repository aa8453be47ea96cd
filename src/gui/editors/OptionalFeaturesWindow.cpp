#include "gui/editors/OptionalFeaturesWindow.h"

#include "gui/app/UiText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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
    Form_Load();
}

void OptionalFeaturesWindow::Form_Load() {
    const bool chinese = state_.ChineseMode;
    const QString caption = QString::fromStdString(state_.OptionFormCaption);
    setWindowTitle(caption);
    setWindowIcon(ProgramIcon());

    FraSet = new QGroupBox(caption, this);
    FraSet->setObjectName(QStringLiteral("FraSet"));
    new QGridLayout(FraSet);

    cmdClose = new QPushButton(UiText(CloseText, chinese), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(true); // Enter on the focused button presses it
    connect(cmdClose, &QPushButton::clicked, this, &OptionalFeaturesWindow::cmdClose_Click);

    QComboBox* squelch = addSetting(0, SquelchLabel);
    for (int level = 0; level <= 9; ++level)
        squelch->addItem(QString::number(level));
    const int squelchByte = state_.DataImage[FirstSettingAddress + 0];
    squelch->setCurrentIndex(squelchByte < 10 ? squelchByte : SquelchDefault);
    Cboset_Click(0);

    QComboBox* timer = addSetting(1, TimerLabel);
    timer->addItem(UiText(OffText, chinese));
    for (int step = 1; step <= 9; ++step)
        timer->addItem(QString::number(step * 60));
    const int timerByte = state_.DataImage[FirstSettingAddress + 1];
    timer->setCurrentIndex(timerByte < 10 ? timerByte : TimerDefault);
    Cboset_Click(1);

    QComboBox* voice = addSetting(3, VoiceLabel);
    voice->addItems({UiText(OffText, chinese), UiText(ChineseText, chinese), UiText(EnglishText, chinese)});
    const int voiceBits = state_.DataImage[FirstSettingAddress + 3] & 3;
    voice->setCurrentIndex(voiceBits < 3 ? voiceBits : VoiceDefault);
    Cboset_Click(3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FraSet);
    layout->addLayout(buttons);
    layout->addStretch(1);
    // The first key press goes to the first list, as in every other window.
    squelch->setFocus();
}

QComboBox* OptionalFeaturesWindow::addSetting(int index, int labelText) {
    auto* grid = static_cast<QGridLayout*>(FraSet->layout());
    const int row = grid->rowCount();

    QLabel* label = new QLabel(UiText(labelText, state_.ChineseMode), FraSet);
    label->setObjectName(QStringLiteral("LblSet_%1").arg(index));
    QComboBox* list = new QComboBox(FraSet);
    list->setObjectName(QStringLiteral("Cboset_%1").arg(index));
    list->setMinimumWidth(110);
    label->setBuddy(list);
    grid->addWidget(label, row, 0);
    grid->addWidget(list, row, 1);

    LblSet[index] = label;
    Cboset[index] = list;
    // A user's choice, even of the entry already shown, is written at once.
    connect(list, &QComboBox::activated, this, [this, index] { Cboset_Click(index); });
    return list;
}

// The byte takes the index of the chosen entry, as a whole byte (so a voice choice clears bits 2-7).
void OptionalFeaturesWindow::Cboset_Click(int index) {
    const int entry = Cboset[index]->currentIndex();
    if (entry >= 0)
        state_.DataImage[FirstSettingAddress + index] = static_cast<std::uint8_t>(entry);
}

void OptionalFeaturesWindow::cmdClose_Click() {
    unload();
}
