#include "core/app/AppState.h"
#include "gui/app/MainWindow.h"
#include "gui/app/ProgramArguments.h"
#include "gui/app/ProgramWindows.h"
#include "gui/files/FileCommands.h"
#include "platform/QtSettingsBackend.h"

#include <QApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {
int printAndEnd(const r526::gui::ProgramArguments& arguments) {
    std::fputs(arguments.output().toLocal8Bit().constData(), arguments.exitCode() == 0 ? stdout : stderr);
    return arguments.exitCode();
}
} // namespace

using namespace r526::gui;
using namespace r526::platform;

int main(int argc, char* argv[]) {
    // --help and --version answer before the application starts, so they work without a display.
    QStringList raw;
    for (int index = 0; index < argc; ++index)
        raw.append(QString::fromLocal8Bit(argv[index]));
    // A wrong argument is answered there too, unless Qt's own single-dash options (such as
    // -platform offscreen) are among the arguments: the application takes those out first.
    const bool qtOptions = std::any_of(raw.begin() + 1, raw.end(), [](const QString& argument) {
        return argument.size() > 2 && argument.startsWith('-') && !argument.startsWith("--");
    });
    if (const ProgramArguments early(raw); early.endsAtOnce() && (early.exitCode() == 0 || !qtOptions))
        return printAndEnd(early);

    QApplication application(argc, argv);
    QApplication::setApplicationName("R-526");
    QApplication::setApplicationVersion(R526_VERSION);
    // The application has taken its own options (such as -platform) out of the list by now.
    const ProgramArguments arguments(QApplication::arguments());
    if (arguments.endsAtOnce())
        return printAndEnd(arguments);
    r526::AppState state;
    QtSettingsBackend settings;
    MainWindow window(state, settings);
    installProgramWindows(window, state);
    window.show();
    if (!arguments.file().isEmpty())
        window.fileCommands().openGivenFile(arguments.file());
    return QApplication::exec();
}
