#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "QtSettingsBackend.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    r526::AppState state;
    QtSettingsBackend settings;
    MDIForm1 window(state, settings);
    window.show();
    return QApplication::exec();
}
