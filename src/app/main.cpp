#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/ProgramWindows.h"
#include "QtSettingsBackend.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("R-526");
    r526::AppState state;
    QtSettingsBackend settings;
    MDIForm1 window(state, settings);
    InstallProgramWindows(window, state);
    window.show();
    return QApplication::exec();
}
