#pragma once

#include "core/app/AppState.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace r526::gui {

class ImageHistory;

// Model information window: the fixed model name and the frequency band. Change Freq. leads,
// through the access-code prompt, to the band dialog, which leaves its choice in the pending
// band edges; the new band is applied only after this window has closed (see run()).
class ModelInformationWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ModelInformationWindow(r526::AppState& state, QWidget* parent = nullptr);

    // Model > Model Information: shows the window modally, then applies a pending band change.
    // Returns true when the band was changed.
    static bool run(r526::AppState& state, ImageHistory& history, QWidget* parent);

    // The step after the window has closed: when the pending edges differ from the current ones
    // and the user agrees that all data will be cleared, the image is reset to a new image in the
    // new band, as one step of the undo history. The saved copy and the file name are kept, so the
    // image counts as modified.
    static bool applyPendingBand(r526::AppState& state, ImageHistory& history, QWidget* parent);

    // The band as the window shows it, e.g. "400 - 470 MHz".
    static QString bandText(int lowMHz, int highMHz);

  private:
    void loadState();
    void changeBand();
    void closeWindow();

    r526::AppState& state_;
    QLabel* modelTypeLabel_ = nullptr;
    QLabel* bandLabel_ = nullptr;
    QLabel* modelTypeValue_ = nullptr;
    QLabel* bandValue_ = nullptr;
    QPushButton* changeBandButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace r526::gui
