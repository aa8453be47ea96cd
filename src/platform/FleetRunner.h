#pragma once

#include "core/text/Language.h"

#include "core/files/BackupStore.h"
#include "core/image/DataImage.h"
#include "core/link/WriteJob.h"
#include "platform/QtWriteJob.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace r526::platform {

// Writes one image into several radios at once, each on its own port through its own safe write
// (backup read, write, verify read), all on the one Qt event loop: every wait is a timer of that
// radio's job, so no radio holds up another. A failure, a retry or a cancel on one radio is that
// radio's alone. Each backup names its port. Questions are answered here: a failed session or a
// verify mismatch is tried again up to `retries` times, then cancelled, so the run never waits for
// anyone. A radio that has ended can be started again (the next radio on the same cable) while the
// others run. The program's window and r526-cli write share this class.
class FleetRunner : public QObject {
    Q_OBJECT
  public:
    struct Settings {
        r526::WriteJob::Options options;
        QString backupFolder; // used when options.backup is set
        r526::BackupLimits limits;
        int retries = 0; // retries of a failed session or a verify mismatch, per radio and start
        Language language = Language::English; // the language of the failure texts
    };

    explicit FleetRunner(Settings settings, QObject* parent = nullptr);
    ~FleetRunner() override;

    // Adds a radio on a port ("COM1".."COM4" or a device path); returns its index.
    int addRadio(const QString& port);
    // Changes the port of a radio that is not running.
    void setPort(int radio, const QString& port);
    // Settings for the radios started from now on.
    void setSettings(const Settings& settings) { settings_ = settings; }
    const Settings& settings() const { return settings_; }

    int radioCount() const { return static_cast<int>(radios_.size()); }
    QString port(int radio) const;
    // The device the port names ("COM2" -> the device set for number 2).
    QString device(int radio) const;
    bool running(int radio) const;
    bool anyRunning() const;
    // The report of the radio's last run; empty before its first end and while it runs.
    const std::optional<r526::WriteJobReport>& result(int radio) const;

    // Writes the image into the radio. Nothing happens while it runs. A port already used by
    // another running radio of this runner ends that radio at once with the reason.
    void start(int radio, const r526::DataImage& image);
    // Stops the radio's job at once; its report tells how far the radio was changed.
    void cancel(int radio);
    void cancelAll();

  signals:
    void phaseChanged(int radio, r526::WritePhase phase);
    void progressChanged(int radio, r526::WritePhase phase, int phasePercent, int jobPercent);
    void logAppended(int radio, const QString& text);
    void backupSaved(int radio, const QString& path);
    // A failed session or a mismatch is tried again (attempt 1 is the first retry).
    void retrying(int radio, const r526::WriteJobReport& report, int attempt);
    void radioFinished(int radio, const r526::WriteJobReport& report);
    // Emitted when a radio ends and none is left running.
    void allFinished();

  private:
    struct Radio {
        QString port;
        QtWriteJob* job = nullptr; // owned; replaced (deleteLater) at each start
        bool running = false;
        int retried = 0;
        std::optional<r526::WriteJobReport> result;
    };

    Radio& at(int radio);
    const Radio& at(int radio) const;
    bool portInUse(int radio) const;
    void answer(int radio, const r526::WriteJobReport& report);
    void finish(int radio, const r526::WriteJobReport& report);

    Settings settings_;
    std::vector<std::unique_ptr<Radio>> radios_;
};

} // namespace r526::platform
