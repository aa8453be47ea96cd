#include "gui/link/RadioLinkWiring.h"

#include "gui/app/MainWindow.h"
#include "gui/link/CloneDialog.h"
#include "gui/link/PortWindow.h"
#include "gui/link/SafeWriteMenus.h"

void InstallRadioLink(MainWindow& window, r526::AppState& state) {
    window.SetChildFactory(MainWindow::ComWindow, [&window, &state] {
        auto* form = new PortWindow(state);
        QObject::connect(form, &PortWindow::comPortChanged, &window, &MainWindow::UpdateComPortPanel);
        return form;
    });
    // The main window has closed the other windows, committed the pending edit and set
    // CloneDirection before this runs.
    window.SetCommandHandler(MainWindow::Command::Clone, [&window, &state] {
        CloneDialog::run(
            state, state.CloneDirection, &window,
            [&window] {
                window.RefreshViews();
                window.UpdateTitle();
            },
            r526::LoadSafeWriteSettings(window.settings()));
    });
    new r526::gui::SafeWriteMenus(window, state, window.settings());
}
