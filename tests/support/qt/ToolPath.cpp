#include "ToolPath.h"

#include <QCoreApplication>
#include <QDir>

// A set environment variable wins; otherwise R526_SIM maps to the simulator and any other name to
// the CLI.
QString toolPath(const char* variable) {
    const QString path = qEnvironmentVariable(variable);
    if (!path.isEmpty())
        return path;
    const QString relative = QString(variable) == "R526_SIM" ? "../src/sim/r526-sim" : "../src/cli/r526-cli";
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(relative);
}
