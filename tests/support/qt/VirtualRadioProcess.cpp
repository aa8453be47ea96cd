/*
 * Runs the simulator as a QProcess and reads the device paths it prints on standard output, one
 * per line. start launches it and collects one path per radio through nextDevice. stop terminates
 * the tool, kills it if needed, and also runs on destruction.
 */
#include "VirtualRadioProcess.h"
#include "ToolPath.h"

#include <QDeadlineTimer>

namespace {
// Long enough for a sanitizer build on a busy machine to start the tool.
constexpr int StartTimeoutMs = 10000;
// How long to wait after terminate before killing, and again after the kill.
constexpr int StopTimeoutMs = 5000;
} // namespace

VirtualRadioProcess::~VirtualRadioProcess() {
    stop();
}

QString VirtualRadioProcess::start(const QStringList& options, int radios) {
    const QString tool = toolPath("R526_SIM");
    process_.setProgram(tool);
    process_.setArguments(options);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start();
    if (!process_.waitForStarted(StartTimeoutMs))
        return QStringLiteral("cannot start %1: %2").arg(tool, process_.errorString());
    // Stops at the first missing path and returns the error output so far; paths already read stay
    // in devices_.
    while (devices_.size() < radios) {
        const QString device = nextDevice();
        if (device.isEmpty())
            return QStringLiteral("%1 printed %2 of %3 device paths: %4")
                .arg(tool)
                .arg(devices_.size())
                .arg(radios)
                .arg(QString::fromLocal8Bit(process_.readAllStandardError()));
        devices_ << device;
    }
    return {};
}

QString VirtualRadioProcess::startSeveral(const QString& folder, int count) {
    return start({"--count", QString::number(count), "--dir", folder}, count);
}

QString VirtualRadioProcess::nextDevice() {
    const QDeadlineTimer deadline(StartTimeoutMs);
    while (!process_.canReadLine()) {
        // One deadline covers every wait for a line, so output that trickles in slowly still fails
        // after ten seconds in total.
        if (deadline.hasExpired() || !process_.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return {};
    }
    return QString::fromLocal8Bit(process_.readLine()).trimmed();
}

int VirtualRadioProcess::stop() {
    if (process_.state() == QProcess::NotRunning)
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    process_.terminate();
    if (process_.waitForFinished(StopTimeoutMs))
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    process_.kill();
    process_.waitForFinished(StopTimeoutMs);
    return -1;
}
