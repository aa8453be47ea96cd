#pragma once

#include "core/app/AppState.h"
#include "core/text/TextId.h"
#include "gui/app/ChildWindow.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace r526::gui {

// Optional features child window: squelch level, time-out timer and voice announcement, read and
// written through the memory model. Each choice is written into the image at once. The window
// reads the image only when it is built; it lives only while open (its MDI sub-window is deleted
// on close) and is built anew at the next opening.
//
// The main window puts it in a QMdiSubWindow and keeps its window-list entry 1 in step.
class OptionalFeaturesWindow : public ChildWindow {
    Q_OBJECT
  public:
    explicit OptionalFeaturesWindow(r526::AppState& state, QWidget* parent = nullptr);

  private:
    // The settings, numbered as their controls are named ("Cboset_3"); there is no setting 2.
    enum class Setting { SquelchLevel = 0, TimeOutTimer = 1, VoiceAnnounce = 3 };

    void loadState();
    void settingChosen(Setting setting);
    void closeWindow();
    QComboBox* addSetting(Setting setting, TextId labelText);

    r526::AppState& state_;
    QGroupBox* settingsGroup_ = nullptr;
    std::array<QLabel*, 4> settingLabels_{};
    std::array<QComboBox*, 4> settingBoxes_{};
    QPushButton* closeButton_ = nullptr;
};

} // namespace r526::gui
