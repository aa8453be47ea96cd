/*
 * Registers what MainWindow opens but does not build itself. It sets the factory for the optional
 * features window and the handlers for model information, oscillator, memory map, print and print
 * preview, then passes the window on to the radio link, comparison and fleet installers. Every
 * lambda captures window and state by reference, so both must outlive the handlers.
 */
#include "gui/app/ProgramWindows.h"

#include "gui/app/MainWindow.h"
#include "gui/compare/ComparisonMenu.h"
#include "gui/editors/MemoryMapWindow.h"
#include "gui/editors/ModelInformationWindow.h"
#include "gui/editors/OptionalFeaturesWindow.h"
#include "gui/editors/OscillatorDialog.h"
#include "gui/link/FleetMenu.h"
#include "gui/link/RadioLinkWiring.h"
#include "gui/print/PrintPreviewWindow.h"
#include "gui/print/ReportPrinter.h"

namespace r526::gui {

void installProgramWindows(MainWindow& window, r526::AppState& state) {
    // The factory builds a new optional features form each time the window is opened, bound to the
    // shared undo history.
    window.setChildFactory(MainWindow::OptionalFeaturesEntry,
                           [&window, &state] { return new OptionalFeaturesWindow(state, window.history()); });
    // A band change replaces the whole image: the views are refreshed, which shows the channel editor.
    window.setCommandHandler(MainWindow::Command::ModelInformation, [&window, &state] {
        // The views are refreshed only when run returns true.
        if (ModelInformationWindow::run(state, window.history(), &window))
            window.refreshViews();
    });
    window.setCommandHandler(MainWindow::Command::Osc,
                             [&window, &state] { OscillatorDialog::run(state, window.history(), &window); });
    // This handler also serves the channel editor's memoryMapRequested signal, which MainWindow
    // routes through runCommand.
    window.setCommandHandler(MainWindow::Command::MemoryMap, [&window, &state] {
        MemoryMapWindow::showMap(state, window.history(), &window);
    });
    // Printing and preview read only the state; they are not given the undo history.
    window.setCommandHandler(MainWindow::Command::Print,
                             [&window, &state] { ReportPrinter::printPage(state, &window); });
    window.setCommandHandler(MainWindow::Command::PrintPreview,
                             [&window, &state] { PrintPreviewWindow::showPreview(state, &window); });
    installRadioLink(window, state);
    installComparison(window, state);
    installFleetMenu(window, state);
}

} // namespace r526::gui
