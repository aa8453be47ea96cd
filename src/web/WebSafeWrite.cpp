/*
 * Bridges the core's write job to the page. The page's calls, such as start, answers, timer
 * firings and port events, go into job_, and the job's listener and backup-saver callbacks go back
 * out as calls on the host object, with reports turned into plain JavaScript objects. A backup
 * save is split in two: startBackupSave writes the file and asks the page to store it, and
 * backupStored, which the page calls later, hands the kept result to the job.
 */
#include "web/WebSafeWrite.h"

#include "core/files/BackupStore.h"
#include "core/files/FileIO.h"

#include <algorithm>

namespace r526::web {

using emscripten::val;

// The object itself is passed to the job twice, as this and as *this, so the job reaches the
// JobListener and BackupSaver overrides below. job_ is the last field declared, so port_ and
// timers_ already exist when it is built with them; moving it up in the header would hand the job
// unbuilt members.
WebSafeWrite::WebSafeWrite(const DataImage& image, bool backup, bool verify, const std::string& backupFolder,
                           val host)
    : host_(host), folder_(backupFolder), port_(host["port"]), timers_(host),
      // As the desktop's clone dialog: a radio of another band is asked about.
      job_(image, WriteJob::Options{backup, verify, WriteJob::BandChange::Ask}, this, port_, timers_, timers_,
           *this) {}

void WebSafeWrite::portEvent() {
    port_.received();
    job_.portEvent(ClonePort::EventReceive);
}

void WebSafeWrite::startBackupSave(const DataImage& image) {
    // Cleared first so that a path or failure left from an earlier save is not carried into this
    // one. On a FileError the path stays empty and only the failure is set.
    saving_ = {};
    try {
        saving_.path = BackupStore(folder_).save(image).string();
    } catch (const FileError& error) {
        saving_.failure = error.what();
    }
    // The page makes the file lasting and answers through backupStored, never from inside this call.
    host_.call<void>("storeBackup", saving_.path, saving_.failure);
}

void WebSafeWrite::backupStored(const std::string& failure) {
    BackupSaveResult result = saving_;
    // A failure from the page wins: the path is dropped so that the job does not report a backup
    // that did not last. With no page failure, saving_ goes on as it stood, and it may itself hold
    // the file error from startBackupSave.
    if (!failure.empty()) {
        result.path.clear();
        result.failure = failure;
    }
    job_.backupSaveEnded(result);
}

void WebSafeWrite::phaseChanged(JobPhase phase) {
    const auto& sessions = job_.sessions();
    // The page gets a 1-based step number. With three sessions and the phase second among them, it
    // gets 2 of 3. A phase that is not in the list gives one more than the count.
    const auto at = std::find(sessions.begin(), sessions.end(), phase);
    host_.call<void>("phase", static_cast<int>(phase), static_cast<int>(at - sessions.begin()) + 1,
                     static_cast<int>(sessions.size()));
}

void WebSafeWrite::progressChanged(JobPhase, int phasePercent, int jobPercent) {
    host_.call<void>("progress", phasePercent, jobPercent);
}

void WebSafeWrite::logAppended(std::string_view text) {
    host_.call<void>("log", std::string(text));
}

void WebSafeWrite::backupSaved(const std::string& path) {
    host_.call<void>("backupSaved", path);
}

void WebSafeWrite::retryOrCancelAsked(const JobReport& report) {
    host_.call<void>("ask", reportValue(report));
}

void WebSafeWrite::bandChangeAsked(const JobReport& report) {
    host_.call<void>("askBandChange", reportValue(report));
}

void WebSafeWrite::jobEnded(const JobReport& report) {
    host_.call<void>("ended", reportValue(report));
}

val WebSafeWrite::reportValue(const JobReport& report) const {
    val value = val::object();
    value.set("outcome", static_cast<int>(report.outcome));
    value.set("radio", static_cast<int>(report.radio));
    value.set("phase", static_cast<int>(report.phase));
    value.set("failure", report.failure);
    value.set("radioFailure", report.radioFailure);
    value.set("backupPath", report.backupPath);
    val mismatch = val::array();
    for (int address : report.mismatch)
        mismatch.call<void>("push", address);
    value.set("mismatch", mismatch);
    // The two images a mismatch is worded from (copied: the views must not outlive the report).
    const auto bytes = [](const DataImage& image) {
        return val::global("Uint8Array")
            .new_(val(emscripten::typed_memory_view(DataImage::size(), image.data())));
    };
    value.set("written", bytes(report.written));
    value.set("verifyRead", bytes(report.verifyRead));
    const auto band = [](const std::optional<BandEdges>& edges) {
        // A report without band edges gives null, otherwise a [low, high] pair in MHz.
        if (!edges)
            return val::null();
        val pair = val::array();
        pair.call<void>("push", edges->lowMHz);
        pair.call<void>("push", edges->highMHz);
        return pair;
    };
    value.set("radioBand", band(report.radioBand));
    value.set("imageBand", band(report.imageBand));
    return value;
}

} // namespace r526::web
