#include "gui/app/ChildFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

namespace r526::gui {

ChildFrame::ChildFrame(QWidget* form, bool kept, QWidget* parent) : QMdiSubWindow(parent), kept_(kept) {
    setWidget(form);
    setAttribute(Qt::WA_DeleteOnClose, !kept);
    setWindowIcon(form->windowIcon());
    // The frame's own menu would claim Ctrl+W and Ctrl+F4, and Ctrl+W belongs to Program > Write.
    if (systemMenu() != nullptr) {
        for (QAction* action : systemMenu()->actions())
            action->setShortcuts({});
    }
}

void ChildFrame::closeEvent(QCloseEvent* event) {
    if (kept_) {
        event->ignore();
        emit closeRequested();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

} // namespace r526::gui
