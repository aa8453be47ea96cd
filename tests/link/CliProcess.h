#pragma once

// r526-cli run as a separate process, for the tests against the virtual radio over a
// pseudo-terminal.

#include "ToolPath.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace r526 {

struct CliRun {
    int exitCode;
    QString err;
    QString out;
};

// Runs r526-cli with its data and settings folders in `home` (XDG_DATA_HOME, XDG_CONFIG_HOME), so
// that no test touches the user's own backups or settings; without one, in a folder of its own.
inline CliRun runCli(const QStringList& args, const QString& home = {}) {
    static QTemporaryDir fallback;
    const QString folder = home.isEmpty() ? fallback.path() : home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", QDir(folder).filePath("data"));
    environment.insert("XDG_CONFIG_HOME", QDir(folder).filePath("config"));
    QProcess cli;
    cli.setProcessEnvironment(environment);
    cli.start(toolPath("R526_CLI"), args);
    cli.waitForFinished(120000);
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardError()), QString::fromUtf8(cli.readAllStandardOutput())};
}

} // namespace r526
