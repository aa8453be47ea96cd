#pragma once

#include "core/files/BackupStore.h"
#include "core/link/TransferJob.h"
#include "core/link/WriteJob.h"
#include "platform/QtCloneTimers.h"
#include "platform/SerialPortAdapter.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

namespace r526::platform {

// Runs one transfer job (a read, or a safe write: backup read, write, verify read) on the Qt event
// loop: the engine's three timers and the restart wait are QTimers, the port is a SerialPortAdapter
// whose notifications go to the session that runs. The backup is saved on a worker thread, so that
// a disk slow to sync never holds up the event loop and the other radios' transfers in it. The
// owner connects to the signals and answers retryOrCancelAsked through answer() and bandChangeAsked
// through answerBandChange(), at once or later; cancel() stops in any phase.
//
// The signals are emitted from inside the job's handlers: a receiver may show a modal message box
// there, but must not delete this object (use deleteLater).
class QtTransferJob : public QObject, private r526::RestartWaitTimer, private r526::BackupSaver {
    Q_OBJECT
  public:
    // What to transfer. A write sends `image` with the options' backup read and verify read; a read
    // fills `image`'s 47 transferred blocks from the radio and keeps a backup when options.backup.
    struct Request {
        r526::CloneDirection direction = r526::CloneDirection::Write;
        r526::DataImage image;
        r526::WriteJob::Options options;
    };

    // port: "COM1".."COM4" or a device path, also named in the backup's file name. backupFolder is
    // used when options.backup is set.
    QtTransferJob(const Request& request, const QString& port, const QString& backupFolder,
                  r526::BackupLimits limits = {}, QObject* parent = nullptr);
    ~QtTransferJob() override;

    void start() { job_->start(); }
    void cancel() { job_->cancel(); }
    void answer(r526::CloneAnswer answer) { job_->answer(answer); }
    void answerBandChange(bool write) { job_->answerBandChange(write); }
    void setDiagnosticsOn(bool on) { job_->setDiagnosticsOn(on); }

    const r526::TransferJob& job() const { return *job_; }
    SerialPortAdapter& port() { return port_; }
    // The report of the ended job.
    const std::optional<r526::JobReport>& result() const { return result_; }

  signals:
    void phaseChanged(r526::JobPhase phase);
    void progressChanged(r526::JobPhase phase, int phasePercent, int jobPercent);
    void logAppended(const QString& text);
    void backupSaved(const QString& path);
    void retryOrCancelAsked(const r526::JobReport& report);
    void bandChangeAsked(const r526::JobReport& report);
    void finished(const r526::JobReport& report);

  private:
    // Hands the job's reports on as the signals above.
    class Relay : public r526::JobListener {
      public:
        explicit Relay(QtTransferJob& owner) : owner_(owner) {}
        void phaseChanged(r526::JobPhase phase) override;
        void progressChanged(r526::JobPhase phase, int phasePercent, int jobPercent) override;
        void logAppended(std::string_view text) override;
        void backupSaved(const std::string& path) override;
        void retryOrCancelAsked(const r526::JobReport& report) override;
        void bandChangeAsked(const r526::JobReport& report) override;
        void jobEnded(const r526::JobReport& report) override;

      private:
        QtTransferJob& owner_;
    };

    // RestartWaitTimer
    void startRestartWait(int milliseconds) override;
    void stopRestartWait() override;
    // BackupSaver
    void startBackupSave(const r526::DataImage& image) override;

    SerialPortAdapter port_;
    QTimer restartTimer_;
    // Copied into each save, which runs on the backup thread.
    r526::BackupStore backups_;
    QFutureWatcher<r526::BackupSaveResult> backupSave_;
    Relay relay_;
    QtCloneTimers timers_;
    std::unique_ptr<r526::TransferJob> job_;
    std::optional<r526::JobReport> result_;
};

} // namespace r526::platform
