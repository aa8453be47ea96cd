#pragma once

#include "core/app/AppState.h"

#include <QDialog>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace r526::gui {

// Band dialog: lower and upper band edge in whole MHz. OK leaves them in the pending edges;
// applying them is the model information window's business. Entries out of range are corrected
// in place when a box is left: the upper edge to 500, the lower edge to 50.
class BandDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int HighestEdge = 500;
    static constexpr int LowestEdge = 50;

    explicit BandDialog(r526::AppState& state, QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void loadState();
    void highEdgeEdited();
    void highEdgeLeft();
    void lowEdgeLeft();
    void confirm();
    void cancel();
    bool filterKey(const QKeyEvent* key);
    static int value(const QLineEdit* box);

    r526::AppState& state_;
    QLabel* lowEdgeLabel_ = nullptr;
    QLineEdit* lowEdgeBox_ = nullptr;
    QLabel* highEdgeLabel_ = nullptr;
    QLineEdit* highEdgeBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace r526::gui
