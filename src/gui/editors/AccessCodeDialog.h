#pragma once

#include "core/app/AppState.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace r526::gui {

// Access-code prompt in front of the band dialog. A wrong code says so and lets the user try
// again, as often as wanted; the right one opens the band dialog and then closes the prompt.
class AccessCodeDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* AccessCode = "4061937";

    explicit AccessCodeDialog(r526::AppState& state, QWidget* parent = nullptr);

  private:
    void loadState();
    void confirm();
    void cancel();

    r526::AppState& state_;
    QLabel* keyLabel_ = nullptr;
    QLineEdit* keyInput_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace r526::gui
