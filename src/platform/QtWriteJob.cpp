/*
 * Runs one safe write job on the Qt event loop, with the same wiring as the general transfer job
 * but always a WriteJob. Restart-wait and port events, timeouts and finished backup saves are
 * handed to the job. Its listener reports come back out through Relay as signals. Backups are
 * saved on a single-thread pool, and their results return through a watcher on the event loop.
 */
#include "platform/QtWriteJob.h"

#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <memory>

namespace r526::platform {

namespace {

// Backups are saved one at a time, in the order they come, on one worker thread shared by every
// job of the process: the radios of a fleet save into one folder, and each save names its file
// and prunes the folder seeing the files saved before it. At exit the thread finishes the save it
// has begun.
class BackupThread : public QThreadPool {
  public:
    BackupThread() { setMaxThreadCount(1); }
};

// Being in an unnamed namespace, this pool belongs to this source file alone, so saves started
// here queue only behind each other.
QThreadPool& backupThread() {
    static BackupThread thread;
    return thread;
}

} // namespace

QtWriteJob::QtWriteJob(const r526::DataImage& image, r526::WriteJob::Options options, const QString& port,
                       const QString& backupFolder, r526::BackupLimits limits, QObject* parent)
    : QObject(parent), backupFolder_(backupFolder),
      backups_(backupFolder.toStdString(), limits, port.toStdString()), relay_(*this),
      timers_([this](r526::CloneTimer which) { job_.timerFired(which); }),
      job_(image, options, this, port_, timers_, *this, relay_) {
    port_.setPortName(port);
    restartTimer_.setSingleShot(true);
    restartTimer_.setTimerType(Qt::PreciseTimer);
    connect(&restartTimer_, &QTimer::timeout, this, [this] { job_.restartWaitElapsed(); });
    connect(&port_, &SerialPortAdapter::commEvent, this, [this](int code) { job_.portEvent(code); });
    connect(&port_, &SerialPortAdapter::portLost, this,
            [this](const QString& reason) { job_.portLost(reason.toStdString()); });
    connect(&backupSave_, &QFutureWatcher<r526::BackupSaveResult>::finished, this,
            [this] { job_.backupSaveEnded(backupSave_.result()); });
}

QtWriteJob::~QtWriteJob() {
    // Signals are blocked first, so the report from cancelling does not reach receivers while this
    // object is being destroyed.
    blockSignals(true);
    job_.cancel();
}

void QtWriteJob::startRestartWait(int milliseconds) {
    restartTimer_.start(milliseconds);
}

void QtWriteJob::stopRestartWait() {
    restartTimer_.stop();
}

void QtWriteJob::startBackupSave(const r526::DataImage& image) {
    auto promise = std::make_shared<QPromise<r526::BackupSaveResult>>();
    // Attaching the future before queueing the task means its finished signal cannot be missed.
    backupSave_.setFuture(promise->future());
    // The copied store and image make the task independent of this object's lifetime.
    backupThread().start([promise, store = backups_, image]() mutable {
        promise->start();
        r526::BackupSaveResult result;
        try {
            result.path = store.save(image).string();
        } catch (const std::exception& error) {
            // On failure the path stays empty and the exception text is reported instead.
            result.failure = error.what();
        }
        promise->addResult(result);
        promise->finish();
    });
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

void QtWriteJob::Relay::bandChangeAsked(const r526::WriteJobReport& report) {
    emit owner_.bandChangeAsked(report);
}

void QtWriteJob::Relay::jobEnded(const r526::WriteJobReport& report) {
    // The report is stored before finished is emitted, so result() is filled when receivers run.
    owner_.result_ = report;
    emit owner_.finished(report);
}

} // namespace r526::platform
