#pragma once

#include <QMdiSubWindow>

namespace r526::gui {

// The frame of one child window of the main window. A kept window (the channel editor) is not
// closed by its close box: the close is refused and reported by closeRequested(), and the owner
// hides it. Other windows close for good and report it by closed(), so the Window menu can follow.
class ChildFrame : public QMdiSubWindow {
    Q_OBJECT
  public:
    explicit ChildFrame(QWidget* form, bool kept, QWidget* parent = nullptr);

  signals:
    void closeRequested();
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    const bool kept_;
};

} // namespace r526::gui
