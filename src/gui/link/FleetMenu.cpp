#include "gui/link/FleetMenu.h"

#include "core/text/Catalogue.h"
#include "gui/app/UiText.h"
#include "gui/link/FleetWindow.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace r526::gui {

void installFleetMenu(QMainWindow& window, r526::AppState& state) {
    auto* program = window.findChild<QMenu*>("MnuProgram");
    if (program == nullptr)
        return;
    QAction* item = program->addAction(QString());
    item->setObjectName("MnuProgramFleet");
    auto caption = [item, &state] { item->setText(uiText(r526::Text::FleetMenuItem, state.language)); };
    caption();
    // The Program menu's own title changes with the language: caption the item with it.
    QObject::connect(program->menuAction(), &QAction::changed, item, caption);
    QObject::connect(program, &QMenu::aboutToShow, item, caption);
    QObject::connect(item, &QAction::triggered, &window,
                     [&window, &state] { FleetWindow::showWindow(state, &window); });
}

} // namespace r526::gui
