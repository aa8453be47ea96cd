#include "app/ProgramWindows.h"

#include "app/MDIForm1.h"
#include "editors/ModelTypeForm.h"
#include "editors/OSCForm.h"
#include "editors/OptionForm.h"
#include "editors/frmMemoryMap.h"
#include "link/RadioLinkWiring.h"
#include "print/FrmPreview.h"
#include "print/ReportPrinter.h"

void InstallProgramWindows(MDIForm1& window, r526::AppState& state) {
    window.SetChildFactory(MDIForm1::OptionWindow, [&state] { return new OptionForm(state); });
    window.SetCommandHandler(MDIForm1::Command::ModelInformation, [&window, &state] {
        ModelTypeForm::run(state, &window, [&window] {
            window.RefreshViews();
            window.UpdateTitle();
        });
    });
    window.SetCommandHandler(MDIForm1::Command::Osc, [&window, &state] { OSCForm::run(state, &window); });
    window.SetCommandHandler(MDIForm1::Command::MemoryMap,
                             [&window, &state] { frmMemoryMap::showMap(state, &window); });
    window.SetCommandHandler(MDIForm1::Command::Print,
                             [&window, &state] { ReportPrinter::printPage(state, &window); });
    window.SetCommandHandler(MDIForm1::Command::PrintPreview,
                             [&window, &state] { FrmPreview::showPreview(state, &window); });
    InstallRadioLink(window, state);
}
