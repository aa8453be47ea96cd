/*
 * Runs a read or a write transfer job on the Qt event loop. The job is built as a ReadJob or a
 * WriteJob from the request's direction and reaches its port, timers, restart wait and backup
 * saver through this object. Port notifications, timeouts and finished backup saves are fed back
 * into the job. Its listener calls come out through Relay as this object's signals. Backup saves
 * run on a one-thread pool, and their results return through a QFutureWatcher on the event loop.
 */
#include "platform/QtTransferJob.h"

#include "core/link/ReadJob.h"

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
    // With one thread, queued saves run strictly one after another, in the order they were
    // started.
    BackupThread() { setMaxThreadCount(1); }
};

QThreadPool& backupThread() {
    // The pool is built on first use and destroyed at exit; destroying a QThreadPool waits for the
    // task it is running.
    static BackupThread thread;
    return thread;
}

} // namespace

QtTransferJob::QtTransferJob(const Request& request, const QString& port, const QString& backupFolder,
                             r526::BackupLimits limits, QObject* parent)
    : QObject(parent), backups_(backupFolder.toStdString(), limits, port.toStdString()), relay_(*this),
      timers_([this](r526::CloneTimer which) { job_->timerFired(which); }) {
    // Inside the class the private bases can be converted, so the job receives these interfaces
    // without them being public.
    r526::BackupSaver* saver = this;
    r526::RestartWaitTimer& restartWait = *this;
    // A read gets a saver only when a backup is asked for; a write always gets one and reads the
    // backup option itself.
    if (request.direction == r526::CloneDirection::Read)
        job_ = std::make_unique<r526::ReadJob>(request.image, request.options.backup ? saver : nullptr, port_,
                                               timers_, relay_);
    else
        job_ = std::make_unique<r526::WriteJob>(request.image, request.options, saver, port_, timers_,
                                                restartWait, relay_);
    port_.setPortName(port);
    restartTimer_.setSingleShot(true);
    restartTimer_.setTimerType(Qt::PreciseTimer);
    connect(&restartTimer_, &QTimer::timeout, this, [this] { job_->restartWaitElapsed(); });
    connect(&port_, &SerialPortAdapter::commEvent, this, [this](int code) { job_->portEvent(code); });
    connect(&port_, &SerialPortAdapter::portLost, this,
            [this](const QString& reason) { job_->portLost(reason.toStdString()); });
    // The watcher lives in this object's thread, so backupSaveEnded runs on the event loop and
    // never on the worker.
    connect(&backupSave_, &QFutureWatcher<r526::BackupSaveResult>::finished, this,
            [this] { job_->backupSaveEnded(backupSave_.result()); });
}

QtTransferJob::~QtTransferJob() {
    // Blocked signals keep the finished signal that cancel() may emit from reaching receivers
    // while this object is being destroyed.
    blockSignals(true);
    job_->cancel();
}

void QtTransferJob::startRestartWait(int milliseconds) {
    restartTimer_.start(milliseconds);
}

void QtTransferJob::stopRestartWait() {
    restartTimer_.stop();
}

void QtTransferJob::startBackupSave(const r526::DataImage& image) {
    // The promise is held by a shared_ptr because QPromise cannot be copied, while the task given
    // to the pool is a copyable function.
    auto promise = std::make_shared<QPromise<r526::BackupSaveResult>>();
    // The watcher is attached before the task starts, so a save that ends at once still reports
    // finished.
    backupSave_.setFuture(promise->future());
    // The store and the image are copied into the task, so the worker never touches this object,
    // which may be deleted before the save ends.
    backupThread().start([promise, store = backups_, image]() mutable {
        promise->start();
        r526::BackupSaveResult result;
        try {
            result.path = store.save(image).string();
        } catch (const std::exception& error) {
            // A throwing save leaves path empty and carries the exception text as the failure.
            result.failure = error.what();
        }
        promise->addResult(result);
        promise->finish();
    });
}

void QtTransferJob::Relay::phaseChanged(r526::JobPhase phase) {
    emit owner_.phaseChanged(phase);
}

void QtTransferJob::Relay::progressChanged(r526::JobPhase phase, int phasePercent, int jobPercent) {
    emit owner_.progressChanged(phase, phasePercent, jobPercent);
}

void QtTransferJob::Relay::logAppended(std::string_view text) {
    emit owner_.logAppended(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QtTransferJob::Relay::backupSaved(const std::string& path) {
    emit owner_.backupSaved(QString::fromStdString(path));
}

void QtTransferJob::Relay::retryOrCancelAsked(const r526::JobReport& report) {
    emit owner_.retryOrCancelAsked(report);
}

void QtTransferJob::Relay::bandChangeAsked(const r526::JobReport& report) {
    emit owner_.bandChangeAsked(report);
}

void QtTransferJob::Relay::jobEnded(const r526::JobReport& report) {
    // result_ is set before finished is emitted, so a receiver can already read result().
    owner_.result_ = report;
    emit owner_.finished(report);
}

} // namespace r526::platform
