#include "link/RadioLinkWiring.h"

#include "app/MDIForm1.h"
#include "link/ComForm.h"
#include "link/frmClone.h"

void InstallRadioLink(MDIForm1& window, r526::AppState& state) {
    window.SetChildFactory(MDIForm1::ComWindow, [&window, &state] {
        auto* form = new ComForm(state);
        QObject::connect(form, &ComForm::comPortChanged, &window, &MDIForm1::UpdateComPortPanel);
        return form;
    });
    // The main window has closed the other windows, committed the pending edit and set
    // CloneDirection before this runs.
    window.SetCommandHandler(MDIForm1::Command::Clone, [&window, &state] {
        frmClone::run(state, state.CloneDirection, &window, [&window] {
            window.RefreshViews();
            window.UpdateTitle();
        });
    });
}
