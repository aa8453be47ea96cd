#pragma once

#include "core/app/AppState.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace r526::gui {

// Reference oscillator dialog: shows the stored oscillator code as one of the four crystals
// (r526::Oscillator) and stores the choice whenever the dialog closes.
class OscillatorDialog : public QDialog {
    Q_OBJECT
  public:
    explicit OscillatorDialog(r526::AppState& state, QWidget* parent = nullptr);

    // Setup > OSC Sel: shows the dialog modally over the main window.
    static void run(r526::AppState& state, QWidget* parent);

    void done(int result) override;

  private:
    void closeWindow();

    r526::AppState& state_;
    QLabel* oscillatorLabel_ = nullptr;
    QComboBox* oscillatorBox_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace r526::gui
