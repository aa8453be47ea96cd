#include "core/app/AppState.h"
#include "gui/app/MainWindow.h"
#include "gui/app/ProgramWindows.h"
#include "platform/QtSettingsBackend.h"

#include <QApplication>

using namespace r526::gui;
using namespace r526::platform;

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("R-526");
    r526::AppState state;
    QtSettingsBackend settings;
    MainWindow window(state, settings);
    installProgramWindows(window, state);
    window.show();
    return QApplication::exec();
}
