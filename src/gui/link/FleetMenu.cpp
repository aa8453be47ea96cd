/*
 * Finds the window's Program menu by its object name and appends two items that open the
 * several-radios window, one for writing and one for reading. Each item's caption is looked up
 * from the current language on creation and again whenever it may have gone stale.
 */
#include "gui/link/FleetMenu.h"

#include "core/text/Catalogue.h"
#include "gui/app/UiText.h"
#include "gui/link/FleetWindow.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace r526::gui {

namespace {

void addItem(QMainWindow& window, QMenu& program, r526::AppState& state, const char* name, r526::Text text,
             r526::CloneDirection direction) {
    // The action starts with no text; caption() fills it in straight away and on every later
    // signal.
    QAction* item = program.addAction(QString());
    item->setObjectName(name);
    // State is captured by reference, so each call reads the language in force at that moment.
    auto caption = [item, &state, text] { item->setText(uiText(text, state.language)); };
    caption();
    // The Program menu's own title changes with the language: caption the item with it.
    QObject::connect(program.menuAction(), &QAction::changed, item, caption);
    // Captioning again just before the menu opens covers a language change that did not touch the
    // menu's own action.
    QObject::connect(&program, &QMenu::aboutToShow, item, caption);
    // The window is the connection's context, so the connection goes away with the window.
    QObject::connect(item, &QAction::triggered, &window,
                     [&window, &state, direction] { FleetWindow::showWindow(state, &window, direction); });
}

} // namespace

void installFleetMenu(QMainWindow& window, r526::AppState& state) {
    auto* program = window.findChild<QMenu*>("MnuProgram");
    // Without a Program menu nothing is added.
    if (program == nullptr)
        return;
    addItem(window, *program, state, "MnuProgramFleet", r526::Text::FleetMenuItem,
            r526::CloneDirection::Write);
    addItem(window, *program, state, "MnuProgramReadSeveral", r526::Text::FleetReadMenuItem,
            r526::CloneDirection::Read);
}

} // namespace r526::gui
