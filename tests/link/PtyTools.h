#pragma once

// The built tools for the tests over a pseudo-terminal: the virtual radio r526-sim running on a
// data file, and r526-cli run as a separate process.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace r526 {

// CTest names the tools in R526_SIM and R526_CLI; otherwise they are found where the build tree
// puts them, beside the test's folder.
inline QString toolPath(const char* variable) {
    const QString path = qEnvironmentVariable(variable);
    if (!path.isEmpty())
        return path;
    const QString relative = QString(variable) == "R526_SIM" ? "../src/sim/r526-sim" : "../src/cli/r526-cli";
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(relative);
}

// r526-sim running on a data file.
class Sim {
  public:
    Sim(const QString& file, const QStringList& faults) {
        process_.setProgram(toolPath("R526_SIM"));
        process_.setArguments(QStringList{"--file", file} + faults);
        process_.start();
        device = nextDevice();
    }
    ~Sim() {
        process_.terminate();
        if (!process_.waitForFinished(3000))
            process_.kill();
    }
    // The next device path the radio prints (a new one follows a hang-up).
    QString nextDevice() {
        QElapsedTimer clock;
        clock.start();
        while (!process_.canReadLine() && clock.elapsed() < 5000)
            process_.waitForReadyRead(100);
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    QString device;

  private:
    QProcess process_;
};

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
