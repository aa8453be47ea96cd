/*
 * Reads several radios at once. Each radio has its own RadioRead, which wraps a Qt clone driver,
 * answers the engine's retry-or-cancel question from a retry budget and reports through hooks.
 * runFleetRead prepares the output folder, the retry count and the per-port traces, builds one
 * RadioRead per port, and runs a local Qt event loop. In that loop a zero-delay timer starts the
 * radios, refusing a radio whose device was already started, and the loop quits once every radio
 * has ended. Afterwards each completed clone buffer is written as a .dat file in the folder and
 * saved as a backup, and the traces are closed.
 */
#include "cli/FleetRead.h"

#include "cli/BackupOptions.h"
#include "cli/CloneTransfer.h"
#include "cli/FleetProgress.h"
#include "cli/FleetWrite.h"
#include "cli/InterruptWatch.h"
#include "cli/TraceFile.h"
#include "core/files/BackupStore.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/text/Catalogue.h"
#include "core/text/StringTable.h"
#include "platform/PortNames.h"
#include "platform/QtCloneDriver.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>

namespace r526::cli {

namespace {

// One radio's read: its own driver (port, timers, engine), the engine's Retry as often as allowed.
class RadioRead : private CloneListener {
  public:
    // All four hooks must be set: they are called without a check, and calling an empty
    // std::function throws std::bad_function_call.
    struct Hooks {
        std::function<void(int percent)> progress;
        std::function<void(std::string_view text)> log;
        std::function<void(const std::string& failure, int attempt)> retrying;
        std::function<void()> ended;
    };

    // The driver gets *this as its listener, so a RadioRead must stay put; it lives behind
    // unique_ptr. driver_ is declared after hooks_ and retries_, so those are initialised before
    // the driver exists.
    RadioRead(const DataImage& base, const std::string& port, int retries, Hooks hooks)
        : hooks_(std::move(hooks)), retries_(retries),
          driver_(CloneDirection::Read, base, QString::fromStdString(port), *this) {}

    void begin() { driver_.engine().begin(); }
    // Ends a transfer still running; the radio is not changed by a read.
    void cancel() {
        // A cancel after the end is ignored, so an interrupt that comes after a radio finished
        // keeps that radio's real result.
        if (ended_)
            return;
        driver_.engine().abandon();
        failure_ = "cancelled";
        end();
    }
    // Ends at once with a failure found before anything was sent.
    void fail(const std::string& failure) {
        // Touches no engine; it is used for a radio that was never begun.
        failure_ = failure;
        end();
    }

    bool ended() const { return ended_; }
    bool completed() const { return completed_; }
    const std::string& failure() const { return failure_; }
    const DataImage& cloneBuffer() const { return driver_.engine().cloneBuffer(); }

  private:
    void progressChanged(int blocks) override { hooks_.progress(clonewire::completionPercent(blocks)); }
    void beginEnabledChanged(bool) override {}
    void logAppended(std::string_view text) override { hooks_.log(text); }
    void showDiagnosticLog(std::string_view) override {}
    void retryOrCancelAsked() override {
        // With retries 2, the first two failures answer Retry and report attempts 1 and 2; the
        // third failure answers Cancel.
        const bool retry = retried_ < retries_;
        if (retry) {
            ++retried_;
            hooks_.retrying(driver_.engine().failureReason(), retried_);
        }
        // The answer is posted by a zero-delay timer, so it reaches the engine after this callback
        // returns. Because driver_ is the timer's context, the call is dropped if the driver is
        // destroyed first.
        QTimer::singleShot(0, &driver_, [this, retry] {
            driver_.engine().answer(retry ? CloneAnswer::Retry : CloneAnswer::Cancel);
        });
    }
    void transferCompleted() override {}
    // Kept so that transferEnded can give the reason the port would not open.
    void portOpenFailed(std::string_view reason) override { openFailure_ = std::string(reason); }
    void transferEnded(CloneOutcome outcome, bool) override {
        completed_ = outcome == CloneOutcome::Completed;
        if (!completed_)
            failure_ =
                outcome == CloneOutcome::PortUnavailable ? openFailure_ : driver_.engine().failureReason();
        end();
    }
    // The ended hook runs at most once per radio, however many paths reach end().
    void end() {
        if (ended_)
            return;
        ended_ = true;
        hooks_.ended();
    }

    Hooks hooks_;
    int retries_;
    int retried_ = 0;
    platform::QtCloneDriver driver_;
    bool ended_ = false;
    bool completed_ = false;
    std::string failure_;
    std::string openFailure_;
};

// Gives the same identity to two port names that lead to one device. The name is first resolved
// (COM1 to its configured device), then made canonical, which follows symlinks. A path that does
// not exist has an empty canonical path, so the resolved name is kept.
QString deviceIdentity(const std::string& port) {
    const QString device = platform::PortNames::resolve(QString::fromStdString(port));
    const QString canonical = QFileInfo(device).canonicalFilePath();
    return canonical.isEmpty() ? device : canonical;
}

} // namespace

int runFleetRead(const DataImage& base, const std::vector<std::string>& ports, const CliArgs& args,
                 CliIo& io) {
    const std::filesystem::path folder = *args.value("-o");
    std::error_code error;
    // create_directories succeeds when the folder already exists; a real failure throws FileError
    // before any port is opened.
    std::filesystem::create_directories(folder, error);
    if (error)
        throw FileError(folder.string(), error.message());
    const int retries = parseRetries(args);
    // Traces are keyed by port label, so a port named twice shares one trace: "--trace t --port
    // COM1 --port COM1" opens only t.COM1.
    std::map<std::string, std::unique_ptr<TraceFile>> traces;
    if (const auto path = args.value("--trace"))
        for (const std::string& port : ports) {
            const std::string label = BackupStore::portLabel(port);
            if (traces.count(label) == 0)
                traces[label] = std::make_unique<TraceFile>(*path + '.' + label, "r526-cli read on " + port);
        }

    ensureEventLoop();
    std::vector<std::string> labels;
    for (const std::string& port : ports)
        labels.push_back(portLine(port));
    FleetProgress progress(io, labels);
    QEventLoop loop;
    std::vector<std::unique_ptr<RadioRead>> reads;
    // Called from the ended hooks while the loop runs; by then every RadioRead is already in
    // reads.
    auto allEnded = [&] {
        for (const auto& read : reads)
            if (!read->ended())
                return false;
        return true;
    };
    const std::string phase(r526::text(TextId::CompletionPercentage, Language::English));
    for (std::size_t radio = 0; radio < ports.size(); ++radio) {
        TraceFile* trace = nullptr;
        if (const auto found = traces.find(BackupStore::portLabel(ports[radio])); found != traces.end())
            trace = found->second.get();
        RadioRead::Hooks hooks;
        // The hook captures radio by value and everything else by reference; those locals outlive
        // the loop. percent / 25 is the quarter key: 0 to 24 give 0, 25 to 49 give 1, and 100
        // gives 4.
        hooks.progress = [&, radio](int percent) {
            progress.show(radio, phase + ": " + std::to_string(percent) + '%', percent / 25);
        };
        hooks.log = [trace](std::string_view text) {
            if (trace)
                trace->log(text);
        };
        hooks.retrying = [&, radio](const std::string& failure, int attempt) {
            progress.message(labels[radio] + ": the transfer failed: " + failure + "; trying again (" +
                             std::to_string(attempt) + " of " + std::to_string(retries) + ")");
        };
        // The quit is posted rather than called, so the ending driver returns first; only the last
        // radio to end triggers it.
        hooks.ended = [&] {
            if (allEnded())
                QTimer::singleShot(0, &loop, &QEventLoop::quit);
        };
        reads.push_back(std::make_unique<RadioRead>(base, ports[radio], retries, hooks));
    }
    // The watch lives until the function returns. Each read is cancelled, and reads that have
    // already ended ignore it.
    InterruptWatch interrupt([&] {
        progress.message("Interrupted: cancelling every transfer");
        for (const auto& read : reads)
            read->cancel();
    });
    QTimer redraw;
    QObject::connect(&redraw, &QTimer::timeout, [&] { progress.redraw(); });
    // The 100 ms redraw runs only in terminal mode; plain mode prints directly from show.
    if (progress.terminal())
        redraw.start(100);
    // Radios are started from inside the running loop. The first radio to claim a device is begun,
    // and a later one on the same device fails at once without sending anything.
    QTimer::singleShot(0, &loop, [&] {
        std::vector<QString> started;
        for (std::size_t radio = 0; radio < reads.size(); ++radio) {
            const QString identity = deviceIdentity(ports[radio]);
            if (std::find(started.begin(), started.end(), identity) != started.end()) {
                reads[radio]->fail("This port is already used by another radio of this run.");
                continue;
            }
            started.push_back(identity);
            reads[radio]->begin();
        }
    });
    loop.exec();
    redraw.stop();
    progress.finish();

    // The status becomes 3 when a radio failed or its file could not be saved; a failed backup is
    // only a warning and leaves the status alone.
    int status = ExitOk;
    for (std::size_t radio = 0; radio < reads.size(); ++radio) {
        const RadioRead& read = *reads[radio];
        if (!read.completed()) {
            io.out << labels[radio] << ": failed: " << read.failure() << '\n';
            status = ExitTransferFailed;
            continue;
        }
        // The file is named by the same port label as the trace suffix, so COM1 gives
        // OUT/COM1.dat.
        const std::filesystem::path out = folder / (BackupStore::portLabel(ports[radio]) + ".dat");
        try {
            writeFileAtomically(out.string(), buildDataFile(read.cloneBuffer()));
        } catch (const FileError& failure) {
            io.out << labels[radio] << ": read, but not saved: " << failure.what() << '\n';
            status = ExitTransferFailed;
            continue;
        }
        io.out << labels[radio] << ": read into " << out.string();
        // The result line already names the .dat file; the backup path or, on failure, a newline
        // ends it, and the backup failure itself goes to the error stream.
        try {
            const auto backup = BackupStore(backupDirectory(args), configuredBackupLimits(), ports[radio])
                                    .save(read.cloneBuffer());
            io.out << ", backup " << backup.string() << '\n';
        } catch (const FileError& failure) {
            io.out << '\n';
            io.err << labels[radio] << ": " << r526::text(Text::SafeWriteBackupNotSaved, Language::English)
                   << ' ' << failure.what() << '\n';
        }
    }
    // The traces are closed after the results are printed; an incomplete trace is only a warning
    // and does not change the status.
    for (const auto& [label, trace] : traces) {
        const std::string traceError = trace->finish();
        if (!traceError.empty())
            io.err << "r526-cli read: warning: the trace file " << trace->path()
                   << " could not be written completely: " << traceError << '\n';
    }
    return status;
}

} // namespace r526::cli
