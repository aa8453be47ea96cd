#include "platform/QtWriteJob.h"

namespace r526::platform {

QtWriteJob::QtWriteJob(const r526::DataImage& image, r526::WriteJob::Options options, const QString& port,
                       const QString& backupFolder, r526::BackupLimits limits, QObject* parent)
    : QObject(parent), backupFolder_(backupFolder),
      backups_(std::make_unique<r526::BackupStore>(backupFolder.toStdString(), limits)), relay_(*this),
      job_(image, options, backups_.get(), port_, *this, *this, relay_) {
    port_.setPortName(port);
    const std::pair<QTimer*, r526::CloneTimer> timers[] = {{&sendTimer_, r526::CloneTimer::Send},
                                                           {&replyTimer_, r526::CloneTimer::Reply},
                                                           {&waitTimer_, r526::CloneTimer::Wait}};
    for (auto [qtimer, which] : timers) {
        qtimer->setSingleShot(true);
        qtimer->setTimerType(Qt::PreciseTimer);
        connect(qtimer, &QTimer::timeout, this, [this, which = which] { job_.timerFired(which); });
    }
    restartTimer_.setSingleShot(true);
    restartTimer_.setTimerType(Qt::PreciseTimer);
    connect(&restartTimer_, &QTimer::timeout, this, [this] { job_.restartWaitElapsed(); });
    connect(&port_, &SerialPortAdapter::commEvent, this, [this](int code) { job_.portEvent(code); });
    connect(&port_, &SerialPortAdapter::portLost, this,
            [this](const QString& reason) { job_.portLost(reason.toStdString()); });
}

QtWriteJob::~QtWriteJob() {
    blockSignals(true);
    job_.cancel();
}

QTimer& QtWriteJob::timer(r526::CloneTimer which) {
    switch (which) {
    case r526::CloneTimer::Send:
        return sendTimer_;
    case r526::CloneTimer::Reply:
        return replyTimer_;
    case r526::CloneTimer::Wait:
        break;
    }
    return waitTimer_;
}

void QtWriteJob::startTimer(r526::CloneTimer which, int milliseconds) {
    timer(which).start(milliseconds);
}

void QtWriteJob::stopTimer(r526::CloneTimer which) {
    timer(which).stop();
}

void QtWriteJob::startRestartWait(int milliseconds) {
    restartTimer_.start(milliseconds);
}

void QtWriteJob::stopRestartWait() {
    restartTimer_.stop();
}

void QtWriteJob::Relay::phaseChanged(r526::WritePhase phase) {
    emit owner_.phaseChanged(phase);
}

void QtWriteJob::Relay::progressChanged(r526::WritePhase phase, int phasePercent, int jobPercent) {
    emit owner_.progressChanged(phase, phasePercent, jobPercent);
}

void QtWriteJob::Relay::logAppended(std::string_view text) {
    emit owner_.logAppended(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QtWriteJob::Relay::backupSaved(const std::string& path) {
    emit owner_.backupSaved(QString::fromStdString(path));
}

void QtWriteJob::Relay::retryOrCancelAsked(const r526::WriteJobReport& report) {
    emit owner_.retryOrCancelAsked(report);
}

void QtWriteJob::Relay::jobEnded(const r526::WriteJobReport& report) {
    owner_.result_ = report;
    emit owner_.finished(report);
}

} // namespace r526::platform
