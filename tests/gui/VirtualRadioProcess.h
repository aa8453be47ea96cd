#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The virtual radio (the r526-sim tool named by the R526_SIM environment variable) running as a
// child process on a pseudo-terminal; stopped when this object goes.
class VirtualRadioProcess {
  public:
    VirtualRadioProcess() = default;
    VirtualRadioProcess(const VirtualRadioProcess&) = delete;
    VirtualRadioProcess& operator=(const VirtualRadioProcess&) = delete;
    ~VirtualRadioProcess() { stop(); }

    // Starts the tool with the given options and waits for the device path on its first line.
    // Returns an empty text on success, otherwise what went wrong.
    QString start(const QStringList& options) {
        const QString tool = qEnvironmentVariable("R526_SIM");
        if (tool.isEmpty())
            return QStringLiteral("R526_SIM is not set");
        process_.setProgram(tool);
        process_.setArguments(options);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start();
        if (!process_.waitForStarted(10000))
            return QStringLiteral("cannot start %1: %2").arg(tool, process_.errorString());
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(10000))
                return QStringLiteral("no device path from %1: %2")
                    .arg(tool, QString::fromLocal8Bit(process_.readAllStandardError()));
        }
        device_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
        return device_.isEmpty() ? QStringLiteral("empty device path") : QString();
    }

    QString device() const { return device_; }

    void stop() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

  private:
    QProcess process_;
    QString device_;
};
