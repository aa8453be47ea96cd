#pragma once

#include "core/app/AppState.h"
#include "core/app/TextId.h"
#include "gui/app/ChildWindow.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace r526::gui {

// Optional features child window: squelch level, time-out timer and voice announcement, kept in
// image bytes 0x3F0, 0x3F1 and 0x3F3. Each choice is written into the image at once. The window
// reads the image only when it is built; it lives only while open (its MDI sub-window is deleted
// on close) and is built anew at the next opening.
//
// The main window puts it in a QMdiSubWindow and keeps its window-list entry 1 in step.
class OptionalFeaturesWindow : public ChildWindow {
    Q_OBJECT
  public:
    static constexpr int FirstSettingAddress = 0x3F0;
    // Control-array indexes of the settings; there is no setting 2.
    static constexpr std::array<int, 3> SettingIndexes{0, 1, 3};

    explicit OptionalFeaturesWindow(r526::AppState& state, QWidget* parent = nullptr);

  private:
    void loadState();
    void settingChosen(int index);
    void closeWindow();
    QComboBox* addSetting(int index, TextId labelText);

    r526::AppState& state_;
    QGroupBox* settingsGroup_ = nullptr;
    std::array<QLabel*, 4> settingLabels_{};
    std::array<QComboBox*, 4> settingBoxes_{};
    QPushButton* closeButton_ = nullptr;
};

} // namespace r526::gui
