#include "cli/BackupOptions.h"
#include "cli/CliCommand.h"
#include "cli/CloneTransfer.h"
#include "cli/FleetWrite.h"
#include "cli/TraceFile.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/text/Catalogue.h"
#include "platform/QtWriteJob.h"

#include <QEventLoop>
#include <QTimer>

#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace r526::platform;

namespace r526::cli {

namespace {

std::string_view phaseName(WritePhase phase) {
    switch (phase) {
    case WritePhase::BackupRead:
        return r526::text(Text::SafeWritePhaseBackupRead, Language::English);
    case WritePhase::RestartWait:
        return r526::text(Text::SafeWritePhaseRestartWait, Language::English);
    case WritePhase::Write:
        return r526::text(Text::SafeWritePhaseWrite, Language::English);
    case WritePhase::VerifyRead:
        break;
    }
    return r526::text(Text::SafeWritePhaseVerifyRead, Language::English);
}

std::string_view radioStateText(RadioState radio) {
    switch (radio) {
    case RadioState::Untouched:
        return r526::text(Text::SafeWriteRadioUntouched, Language::English);
    case RadioState::PartlyWritten:
        return r526::text(Text::SafeWriteRadioPartlyWritten, Language::English);
    case RadioState::WrittenNotVerified:
    case RadioState::WrittenAndVerified:
        break;
    }
    return r526::text(Text::SafeWriteRadioWrittenNotVerified, Language::English);
}

// Progress on the error stream: one updating line on a terminal, a line per change otherwise.
class WriteProgress {
  public:
    explicit WriteProgress(CliIo& io)
        : io_(io), terminal_(&io.err == &std::cerr && ::isatty(STDERR_FILENO)) {}

    void phase(WritePhase phase) {
        endLine();
        shown_ = -1;
        if (phase == WritePhase::RestartWait) {
            io_.err << phaseName(phase) << '\n';
            return;
        }
        show(phase, 0, jobPercent_);
    }

    void show(WritePhase phase, int phasePercent, int jobPercent) {
        jobPercent_ = jobPercent;
        if (phasePercent == shown_)
            return;
        shown_ = phasePercent;
        io_.err << (terminal_ ? "\r" : "") << phaseName(phase) << ": " << phasePercent << "%  (" << jobPercent
                << "% of the job)" << (terminal_ ? "" : "\n") << std::flush;
        open_ = terminal_;
    }

    void endLine() {
        if (open_)
            io_.err << '\n';
        open_ = false;
    }

  private:
    CliIo& io_;
    bool terminal_;
    bool open_ = false;
    int shown_ = -1;
    int jobPercent_ = 0;
};

int report(const WriteJobReport& report, CliIo& io) {
    switch (report.outcome) {
    case WriteJobOutcome::WrittenAndVerified:
        io.out << "written and verified\n";
        return ExitOk;
    case WriteJobOutcome::Written:
        io.out << "written (not verified)\n";
        return ExitOk;
    case WriteJobOutcome::AlreadyEqual:
        io.out << r526::text(Text::SafeWriteAlreadyEqual, Language::English) << '\n';
        return ExitOk;
    case WriteJobOutcome::BackupNotSaved:
        io.err << "r526-cli write: " << r526::text(Text::SafeWriteBackupNotSaved, Language::English) << ' '
               << report.failure << "\n"
               << r526::text(Text::SafeWriteBackupNotSavedStops, Language::English)
               << " (--no-backup writes without one.)\n";
        return ExitTransferFailed;
    case WriteJobOutcome::Cancelled:
    case WriteJobOutcome::Failed:
        break;
    }
    io.err << "r526-cli write: the write failed: " << report.failure << '\n'
           << radioStateText(report.radio) << '\n';
    if (!report.backupPath.empty())
        io.err << r526::text(Text::SafeWriteBackupKept, Language::English) << ' ' << report.backupPath
               << '\n';
    return ExitTransferFailed;
}

int runWrite(const CliArgs& args, CliIo& io) {
    const DataImage image = parseDataFile(readWholeFile(args.positional(0)));
    const std::vector<std::string> ports = portArguments(args);
    if (ports.size() > 1)
        return runFleetWrite(image, ports, args, io);
    const std::string* port = &ports.front();
    const int retries = parseRetries(args);
    WriteJob::Options options;
    options.backup = !args.has("--no-backup");
    options.verify = !args.has("--no-verify");
    const std::string folder = options.backup ? backupDirectory(args) : std::string();
    std::unique_ptr<TraceFile> trace;
    if (const auto path = args.value("--trace"))
        trace = std::make_unique<TraceFile>(*path, "r526-cli write on " + *port);

    ensureEventLoop();
    const BackupLimits limits = options.backup ? configuredBackupLimits() : BackupLimits{};
    QtWriteJob job(image, options, QString::fromStdString(*port), QString::fromStdString(folder), limits);
    QEventLoop loop;
    WriteProgress progress(io);
    int retried = 0;
    QObject::connect(&job, &QtWriteJob::phaseChanged, [&](WritePhase phase) {
        progress.phase(phase);
        if (trace)
            trace->note(std::string(phaseName(phase)));
    });
    QObject::connect(&job, &QtWriteJob::progressChanged,
                     [&](WritePhase phase, int phasePercent, int jobPercent) {
                         progress.show(phase, phasePercent, jobPercent);
                     });
    QObject::connect(&job, &QtWriteJob::logAppended, [&](const QString& text) {
        if (trace)
            trace->log(text.toStdString());
    });
    QObject::connect(&job, &QtWriteJob::backupSaved, [&](const QString& path) {
        progress.endLine();
        io.out << r526::text(Text::SafeWriteBackupSavedTo, Language::English) << ' ' << path.toStdString()
               << '\n'
               << std::flush;
    });
    QObject::connect(&job, &QtWriteJob::retryOrCancelAsked, [&](const WriteJobReport& report) {
        progress.endLine();
        const bool retry = retried < retries;
        if (retry) {
            ++retried;
            io.err << phaseName(report.phase) << " failed: " << report.failure << "; trying again ("
                   << retried << " of " << retries << ")\n";
        }
        QTimer::singleShot(0, &job,
                           [&job, retry] { job.answer(retry ? CloneAnswer::Retry : CloneAnswer::Cancel); });
    });
    QObject::connect(&job, &QtWriteJob::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(0, &job, [&job] { job.start(); });
    loop.exec();
    progress.endLine();
    if (trace) {
        const std::string traceError = trace->finish();
        if (!traceError.empty())
            io.err << "r526-cli write: warning: the trace file " << trace->path()
                   << " could not be written completely: " << traceError << '\n';
    }
    return report(*job.result(), io);
}

} // namespace

CliCommand writeCommand() {
    auto options = cloneTransferOptions();
    options.push_back({"--no-backup", false});
    options.push_back({"--no-verify", false});
    options.push_back(BackupDirOptionSpec);
    return {
        "write",
        "--port PORT [--port PORT ...] FILE.dat [--no-backup] [--no-verify] [--backup-dir DIR] [--trace "
        "FILE] "
        "[--retries N]",
        std::string("Writes the image of a data file into the radio: the 47 blocks the radio takes\n(") +
            transferredRangesText() +
            std::string("). First the radio is read and its memory saved as a\n"
                        "backup; when it already holds the image nothing is written. After the write the\n"
                        "radio is read back and every transferred block compared: the command ends with\n"
                        "\"written and verified\", or names the addresses that differ (exit status 3).\n"
                        "A backup that cannot be saved stops the write before anything is written.\n"
                        "With several ports every radio is written at the same time, each with its own\n"
                        "backup (named with the port), and each ends with a line of its own; the exit\n"
                        "status is 0 only when every radio was written. Ctrl+C cancels every transfer and\n"
                        "tells how far each radio was changed.\n\n"
                        "  --no-backup       write without reading and saving the radio's memory first\n"
                        "  --no-verify       do not read the radio back after writing\n"
                        "  --backup-dir DIR  the backup folder (default R-526/backups in the user's data\n"
                        "                    folder, e.g. ~/.local/share/R-526/backups)\n") +
            cloneTransferOptionHelp(),
        options,
        1,
        1,
        runWrite};
}

} // namespace r526::cli
