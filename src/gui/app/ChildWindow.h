#pragma once

#include <QPointer>
#include <QWidget>

class QMdiSubWindow;

namespace r526::gui {

// A child window that lives only while open (optional features, communication port): hosted in
// the main window's MDI area, its frame is deleted when it closes, so the next opening builds it
// anew from the image. It tells when it becomes or stops being the active child (the window
// list's check mark) and, once, when it closes (the toggle command and window-list entry).
class ChildWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ChildWindow(QWidget* parent = nullptr);

    // Closes the window the way its Close button does (toggle command, Close All Windows, a
    // language change, Program > Read/Write).
    void unload();

  signals:
    void activeChanged(bool active);
    void unloaded();

  protected:
    // What the window itself does when it becomes or stops being the active child, before the
    // signal goes out; and when it closes, before unloaded().
    virtual void activated() {}
    virtual void deactivated() {}
    virtual void unloading() {}

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void attachToSubWindow();
    void setActive(bool active);

    QPointer<QMdiSubWindow> subWindow_;
    bool active_ = false;
    bool unloaded_ = false;
};

} // namespace r526::gui
