#pragma once

#include "core/files/BackupStore.h"
#include "core/link/WriteJob.h"
#include "platform/QtCloneTimers.h"
#include "platform/SerialPortAdapter.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

namespace r526::platform {

// Runs a safe write (backup read, write, verify read) on the Qt event loop: the engine's three
// timers and the restart wait are QTimers, the port is a SerialPortAdapter whose notifications go
// to the session that runs. The backup is saved on a worker thread, so that a disk slow to sync
// never holds up the event loop and the other radios' transfers in it. A clone dialog connects to the signals
// and answers retryOrCancelAsked through answer() and bandChangeAsked through answerBandChange(), at
// once or later; cancel() stops in any phase.
//
// The signals are emitted from inside the job's handlers: a receiver may show a modal message box
// there, but must not delete this object (use deleteLater).
class QtWriteJob : public QObject, private r526::RestartWaitTimer, private r526::BackupSaver {
    Q_OBJECT
  public:
    // port: "COM1".."COM4" or a device path, also named in the backup's file name. backupFolder is
    // used when options.backup is set.
    QtWriteJob(const r526::DataImage& image, r526::WriteJob::Options options, const QString& port,
               const QString& backupFolder, r526::BackupLimits limits = {}, QObject* parent = nullptr);
    ~QtWriteJob() override;

    void start() { job_.start(); }
    void cancel() { job_.cancel(); }
    void answer(r526::CloneAnswer answer) { job_.answer(answer); }
    void answerBandChange(bool write) { job_.answerBandChange(write); }

    const r526::WriteJob& job() const { return job_; }
    SerialPortAdapter& port() { return port_; }
    QString backupFolder() const { return backupFolder_; }
    // The report of the ended job.
    const std::optional<r526::WriteJobReport>& result() const { return result_; }

  signals:
    void phaseChanged(r526::WritePhase phase);
    void progressChanged(r526::WritePhase phase, int phasePercent, int jobPercent);
    void logAppended(const QString& text);
    void backupSaved(const QString& path);
    void retryOrCancelAsked(const r526::WriteJobReport& report);
    void bandChangeAsked(const r526::WriteJobReport& report);
    void finished(const r526::WriteJobReport& report);

  private:
    // Hands the job's reports on as the signals above.
    class Relay : public r526::WriteJobListener {
      public:
        explicit Relay(QtWriteJob& owner) : owner_(owner) {}
        void phaseChanged(r526::WritePhase phase) override;
        void progressChanged(r526::WritePhase phase, int phasePercent, int jobPercent) override;
        void logAppended(std::string_view text) override;
        void backupSaved(const std::string& path) override;
        void retryOrCancelAsked(const r526::WriteJobReport& report) override;
        void bandChangeAsked(const r526::WriteJobReport& report) override;
        void jobEnded(const r526::WriteJobReport& report) override;

      private:
        QtWriteJob& owner_;
    };

    // RestartWaitTimer
    void startRestartWait(int milliseconds) override;
    void stopRestartWait() override;
    // BackupSaver
    void startBackupSave(const r526::DataImage& image) override;

    QString backupFolder_;
    SerialPortAdapter port_;
    QTimer restartTimer_;
    // Copied into each save, which runs on the backup thread.
    r526::BackupStore backups_;
    QFutureWatcher<r526::BackupSaveResult> backupSave_;
    Relay relay_;
    QtCloneTimers timers_;
    r526::WriteJob job_;
    std::optional<r526::WriteJobReport> result_;
};

} // namespace r526::platform
