#pragma once

#include "core/app/AppState.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace r526::gui {

class ImageHistory;

// Reference oscillator dialog: shows the stored oscillator code as one of the four crystals
// (r526::Oscillator) and stores the choice whenever the dialog closes, as a step of the undo history
// when it changes the image.
class OscillatorDialog : public QDialog {
    Q_OBJECT
  public:
    OscillatorDialog(r526::AppState& state, ImageHistory& history, QWidget* parent = nullptr);

    // Setup > OSC Sel: shows the dialog modally over the main window.
    static void run(r526::AppState& state, ImageHistory& history, QWidget* parent);

    void done(int result) override;

  private:
    void closeWindow();

    r526::AppState& state_;
    ImageHistory& history_;
    QLabel* oscillatorLabel_ = nullptr;
    QComboBox* oscillatorBox_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace r526::gui
