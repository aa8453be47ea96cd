#pragma once

#include "core/app/AppState.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace r526::gui {

// Reference oscillator dialog: shows image byte 0x3F4 (OscCode) as one of four crystal
// frequencies and stores the choice (list index x 85) whenever the dialog closes.
class OscillatorDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int OscCodeAddress = 0x3F4;
    static constexpr int CodeStep = 85;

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
