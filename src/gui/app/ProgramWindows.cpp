#include "gui/app/ProgramWindows.h"

#include "gui/app/MainWindow.h"
#include "gui/editors/MemoryMapWindow.h"
#include "gui/editors/ModelInformationWindow.h"
#include "gui/editors/OptionalFeaturesWindow.h"
#include "gui/editors/OscillatorDialog.h"
#include "gui/link/FleetMenu.h"
#include "gui/link/RadioLinkWiring.h"
#include "gui/print/PrintPreviewWindow.h"
#include "gui/print/ReportPrinter.h"

void InstallProgramWindows(MainWindow& window, r526::AppState& state) {
    window.SetChildFactory(MainWindow::OptionWindow, [&state] { return new OptionalFeaturesWindow(state); });
    window.SetCommandHandler(MainWindow::Command::ModelInformation, [&window, &state] {
        ModelInformationWindow::run(state, &window, [&window] {
            window.RefreshViews();
            window.UpdateTitle();
        });
    });
    window.SetCommandHandler(MainWindow::Command::Osc,
                             [&window, &state] { OscillatorDialog::run(state, &window); });
    window.SetCommandHandler(MainWindow::Command::MemoryMap,
                             [&window, &state] { MemoryMapWindow::showMap(state, &window); });
    window.SetCommandHandler(MainWindow::Command::Print,
                             [&window, &state] { ReportPrinter::printPage(state, &window); });
    window.SetCommandHandler(MainWindow::Command::PrintPreview,
                             [&window, &state] { PrintPreviewWindow::showPreview(state, &window); });
    InstallRadioLink(window, state);
    r526::gui::installFleetMenu(window, state);
}
