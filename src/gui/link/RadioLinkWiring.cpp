#include "gui/link/RadioLinkWiring.h"

#include "gui/app/MainWindow.h"
#include "gui/editors/EditTexts.h"
#include "gui/editors/ImageHistory.h"
#include "gui/link/CloneDialog.h"
#include "gui/link/PortWindow.h"
#include "gui/link/SafeWriteMenus.h"

namespace r526::gui {

void installRadioLink(MainWindow& window, r526::AppState& state) {
    window.setChildFactory(MainWindow::PortEntry, [&window, &state] {
        auto* form = new PortWindow(state);
        QObject::connect(form, &PortWindow::comPortChanged, &window, &MainWindow::updateComPortPanel);
        return form;
    });
    // The main window has closed the other windows, committed the pending edit and set
    // CloneDirection before this runs.
    window.setCommandHandler(MainWindow::Command::Clone, [&window, &state] {
        CloneDialog::run(
            state, state.cloneDirection, &window,
            // The read is a step of the undo history; the views are refreshed as after every
            // command that replaces the whole image, which also shows the channel editor.
            [&window](const r526::DataImage& read) {
                window.history().apply(read, editName(Text::EditReadFromRadio));
                window.refreshViews();
            },
            r526::loadSafeWriteSettings(window.settings()));
    });
    new SafeWriteMenus(window, state, window.settings());
}

} // namespace r526::gui
