#include "gui/app/ChildWindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMdiSubWindow>

namespace r526::gui {

ChildWindow::ChildWindow(QWidget* parent) : QWidget(parent) {}

void ChildWindow::unload() {
    if (auto* subWindow = qobject_cast<QMdiSubWindow*>(parentWidget()))
        subWindow->close();
    else
        close();
}

bool ChildWindow::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ParentChange:
        attachToSubWindow();
        break;
    // As a top-level window (not hosted in the MDI area) activation comes from the window system.
    case QEvent::WindowActivate:
        if (isWindow())
            setActive(true);
        break;
    case QEvent::WindowDeactivate:
        if (isWindow())
            setActive(false);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ChildWindow::closeEvent(QCloseEvent* event) {
    unloading();
    if (!unloaded_) {
        unloaded_ = true;
        emit unloaded();
    }
    event->accept();
}

// Hosted in the MDI area: the frame tells when this child becomes active, and closing the frame
// discards the window.
void ChildWindow::attachToSubWindow() {
    auto* subWindow = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!subWindow || subWindow == subWindow_)
        return;
    subWindow_ = subWindow;
    subWindow->setAttribute(Qt::WA_DeleteOnClose);
    subWindow->setWindowIcon(windowIcon());
    connect(subWindow, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates, Qt::WindowStates newState) {
                setActive(newState.testFlag(Qt::WindowActive));
            });
}

void ChildWindow::setActive(bool active) {
    if (active == active_)
        return;
    active_ = active;
    if (active)
        activated();
    else
        deactivated();
    emit activeChanged(active);
}

} // namespace r526::gui
