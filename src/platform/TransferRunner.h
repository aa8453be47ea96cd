#pragma once

#include "core/files/BackupStore.h"
#include "core/link/JobListener.h"
#include "core/text/Language.h"
#include "platform/QtTransferJob.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace r526::platform {

// Runs transfer jobs (reads and safe writes) with one radio or several at once, each radio on its
// own port through its own QtTransferJob, all on the one Qt event loop: every wait is a timer of
// that radio's job, so no radio holds up another. A failure, a retry or a cancel on one radio is
// that radio's alone; a single port is simply a run of one. A failed session or a verify mismatch
// is tried again up to `retries` times; after that the question goes to the owner when
// `askOnFailure` is set (who answers through answer()), else it is answered Cancel, so the run
// never waits for anyone. A radio that has ended can be started again (the next radio on the same
// cable) while the others run. The clone dialog, the several-radios windows and every transfer of
// r526-cli share this class.
class TransferRunner : public QObject {
    Q_OBJECT
  public:
    struct Settings {
        QString backupFolder; // where the jobs keep their backups (a request's options.backup)
        r526::BackupLimits limits;
        int retries = 0;           // retries of a failed session or a verify mismatch, per radio and start
        bool askOnFailure = false; // once the retries are used up, ask the owner instead of cancelling
        r526::Language language = r526::Language::English; // the language of the failure texts
    };

    explicit TransferRunner(Settings settings, QObject* parent = nullptr);
    ~TransferRunner() override;

    // Adds a radio on a port ("COM1".."COM4" or a device path); returns its index.
    int addRadio(const QString& port);
    // Changes the port of a radio that is not running.
    void setPort(int radio, const QString& port);
    // Settings for the radios started from now on.
    void setSettings(const Settings& settings) { settings_ = settings; }
    const Settings& settings() const { return settings_; }
    // Whether the jobs keep the engine's own diagnostics log; also for the jobs running now.
    void setDiagnosticsOn(bool on);

    int radioCount() const { return static_cast<int>(radios_.size()); }
    QString port(int radio) const;
    // The device the port names ("COM2" -> the device set for number 2).
    QString device(int radio) const;
    bool running(int radio) const;
    bool anyRunning() const;
    // The report of the radio's last run; empty before its first end and while it runs.
    const std::optional<r526::JobReport>& result(int radio) const;
    // The job of the radio's last start, or nullptr (never started, or ended before it began).
    const QtTransferJob* job(int radio) const;

    // Starts the transfer with the radio: a read into request.image's blocks, or a write of it.
    // Nothing happens while it runs. The job begins from the event loop, so that the radios started
    // together all run before one that fails at once can end the run; atOnce begins it inside this
    // call (a run of one that reports a port failure at once). A port already used by another
    // running radio of this runner ends that radio, from the event loop, with the reason.
    void start(int radio, const QtTransferJob::Request& request, bool atOnce = false);
    // The owner's answer to retryOrCancelAsked.
    void answer(int radio, r526::CloneAnswer answer);
    // The owner's answer to bandChangeAsked: true writes, false ends the radio's job as BandDiffers.
    void answerBandChange(int radio, bool write);
    // Stops the radio's job at once; its report tells how far the radio was changed.
    void cancel(int radio);
    void cancelAll();

  signals:
    void phaseChanged(int radio, r526::JobPhase phase);
    void progressChanged(int radio, r526::JobPhase phase, int phasePercent, int jobPercent);
    void logAppended(int radio, const QString& text);
    void backupSaved(int radio, const QString& path);
    // A failed session or a mismatch is tried again (attempt 1 is the first retry).
    void retrying(int radio, const r526::JobReport& report, int attempt);
    // With askOnFailure: the retries are used up; answer through answer().
    void retryOrCancelAsked(int radio, const r526::JobReport& report);
    // A write whose options say BandChange::Ask found the radio set to another band; answer
    // through answerBandChange().
    void bandChangeAsked(int radio, const r526::JobReport& report);
    void radioFinished(int radio, const r526::JobReport& report);
    // Emitted when a radio ends and none is left running.
    void allFinished();

  private:
    struct Radio {
        QString port;
        QtTransferJob* job = nullptr; // owned; replaced (deleteLater) at each start
        bool running = false;
        bool reading = false; // the last start was a read
        int retried = 0;
        std::optional<r526::JobReport> result;
    };

    Radio& at(int radio);
    const Radio& at(int radio) const;
    bool portInUse(int radio) const;
    void questionAsked(int radio, const r526::JobReport& report);
    void finish(int radio, const r526::JobReport& report);

    Settings settings_;
    bool diagnosticsOn_ = false;
    std::vector<std::unique_ptr<Radio>> radios_;
};

} // namespace r526::platform
