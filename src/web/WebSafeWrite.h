#pragma once

#include "core/link/BackupSaver.h"
#include "core/link/WriteJob.h"
#include "web/JsClonePort.h"
#include "web/JsCloneTimers.h"

#include <emscripten/val.h>

#include <string>

namespace r526::web {

// A safe write in the page: the core's write job (backup read, write, verify read) driven by browser
// timers and a port object of the page, keeping its backups with the core's backup store in a folder
// of the module's file system that the page keeps in the browser's storage (IndexedDB).
//
// Beside the port and timers (see WebClone), the page object `host` hears phase(phase),
// progress(phasePercent, jobPercent), log(text), ask(report), askBandChange(report) (a radio set to
// another band than the image's: write all the same?), ended(report) and
// storeBackup(path, failure): the backup file is written (or failed); the page makes it lasting
// and then calls backupStored(failure).
class WebSafeWrite : private JobListener, private BackupSaver {
  public:
    WebSafeWrite(const DataImage& image, bool backup, bool verify, const std::string& backupFolder,
                 emscripten::val host);

    void start() { job_.start(); }
    void cancel() { job_.cancel(); }
    void answer(bool retry) { job_.answer(retry ? CloneAnswer::Retry : CloneAnswer::Cancel); }
    void answerBandChange(bool write) { job_.answerBandChange(write); }
    void timerFired(int timer) { job_.timerFired(static_cast<CloneTimer>(timer)); }
    void portEvent();
    void portLost(const std::string& reason) { job_.portLost(reason); }
    void restartWaitElapsed() { job_.restartWaitElapsed(); }
    // The page made the backup lasting in the browser's storage, or could not (failure given).
    void backupStored(const std::string& failure);

    bool running() const { return job_.running(); }
    int sessions() const { return static_cast<int>(job_.sessions().size()); }

  private:
    void phaseChanged(JobPhase phase) override;
    void progressChanged(JobPhase phase, int phasePercent, int jobPercent) override;
    void logAppended(std::string_view text) override;
    void backupSaved(const std::string& path) override;
    void retryOrCancelAsked(const JobReport& report) override;
    void bandChangeAsked(const JobReport& report) override;
    void jobEnded(const JobReport& report) override;
    void startBackupSave(const DataImage& image) override;

    emscripten::val reportValue(const JobReport& report) const;

    emscripten::val host_;
    std::string folder_;
    JsClonePort port_;
    JsCloneTimers timers_;
    BackupSaveResult saving_;
    WriteJob job_;
};

} // namespace r526::web
