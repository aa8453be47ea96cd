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

class ImageHistory;

// Optional features child window: squelch level, time-out timer and voice announcement, read and
// written through the memory model. Each choice is written into the image at once, as a step of the
// undo history. The window reads the image when it is built and whenever the history changes it; it
// lives only while open (its MDI sub-window is deleted on close) and is built anew at the next
// opening.
//
// The main window puts it in a QMdiSubWindow and keeps its window-list entry 1 in step.
class OptionalFeaturesWindow : public ChildWindow {
    Q_OBJECT
  public:
    OptionalFeaturesWindow(r526::AppState& state, ImageHistory& history, QWidget* parent = nullptr);

  private:
    // The settings, numbered as their controls are named ("Cboset_3"); there is no setting 2.
    enum class Setting { SquelchLevel = 0, TimeOutTimer = 1, VoiceAnnounce = 3 };

    void loadState();
    // Sets each list to the image's value (its default when the stored byte is out of range).
    void showImage();
    void settingChosen(Setting setting);
    void closeWindow();
    QComboBox* addSetting(Setting setting, TextId labelText);

    r526::AppState& state_;
    ImageHistory& history_;
    QGroupBox* settingsGroup_ = nullptr;
    std::array<QLabel*, 4> settingLabels_{};
    std::array<QComboBox*, 4> settingBoxes_{};
    QPushButton* closeButton_ = nullptr;
};

} // namespace r526::gui
