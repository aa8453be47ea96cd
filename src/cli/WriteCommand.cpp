/*
 * Implements the command-line "write": it reads a data file into an image, builds one write
 * request with backup, verify and band-change choices taken from the flags, runs it on every given
 * port and reports how each radio ended. runWrite assembles the CliTransfer and TraceFiles and
 * hands them to runTransfers. It then picks reportOne for a single port or reportEach for several.
 * Both report functions word a JobReport through jobWords, so the text matches the other front
 * ends, and return ExitOk or ExitTransferFailed. writeCommand packs the options, usage, help text
 * and runWrite into the CliCommand the tool dispatches.
 */
#include "cli/BackupOptions.h"
#include "cli/CliCommand.h"
#include "cli/CloneTransfer.h"
#include "cli/TraceFiles.h"
#include "cli/TransferRun.h"
#include "core/app/JobReportText.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"

#include <ostream>
#include <string>
#include <vector>

namespace r526::cli {

namespace {

// Shared by the single-radio refusal message and the several-radio result line, so both point at
// the same option.
constexpr const char* AllowBandChangeHint = "--allow-band-change writes it anyway";

// Success means the radio ends up holding the file's data: written and verified, written without a
// verify read, or already equal. reportEach uses this to set the exit status.
bool succeeded(const JobReport& report) {
    return report.outcome == JobOutcome::WrittenAndVerified || report.outcome == JobOutcome::Written ||
           report.outcome == JobOutcome::AlreadyEqual;
}

// One radio: the outcome on the output stream, or on the error stream why it stopped, how far the
// radio was changed and where its previous data is kept.
int reportOne(const JobReport& report, CliIo& io) {
    // The sentence words are built for every outcome; only the two written outcomes switch to the
    // short words below.
    const JobWords sentences = jobWords(report, Language::English, TextForm::Sentence);
    switch (report.outcome) {
    case JobOutcome::WrittenAndVerified:
    case JobOutcome::Written: {
        // A success names the backup of the radio's previous data, as the several-port write does.
        const JobWords words = jobWords(report, Language::English, TextForm::Short);
        // A write prints the short form on one line, for example the outcome followed by ", " and
        // the backup words when a backup path exists.
        io.out << words.outcome;
        if (!words.backup.empty())
            io.out << ", " << words.backup;
        io.out << '\n';
        return ExitOk;
    }
    case JobOutcome::AlreadyEqual:
        io.out << sentences.outcome << '\n';
        return ExitOk;
    // The backup could not be saved, so the write stopped; the hint points at the flag that skips
    // the backup.
    case JobOutcome::BackupNotSaved:
        io.err << "r526-cli write: " << sentences.outcome << "\n(--no-backup writes without one.)\n";
        return ExitTransferFailed;
    case JobOutcome::BandDiffers:
        io.err << "r526-cli write: " << sentences.outcome << " (" << AllowBandChangeHint << ".)\n";
        if (!sentences.backup.empty())
            io.err << sentences.backup << '\n';
        return ExitTransferFailed;
    // Cancelled, Failed and Read leave the switch and share the failure report below, so every
    // outcome is handled.
    case JobOutcome::Cancelled:
    case JobOutcome::Failed:
    case JobOutcome::Read:
        break;
    }
    // A failure names the step that failed; a cancel says so.
    const std::string what = report.failure.empty() && report.mismatch.empty()
                                 ? sentences.outcome
                                 : failureText(report, Language::English);
    // With neither a failure text nor a mismatch (a cancel), the outcome sentence is printed;
    // otherwise failureText names the failed phase, e.g. "Verify read failed: ...". The radio line
    // then says how far the radio was changed.
    io.err << "r526-cli write: " << what << '\n' << sentences.radio << '\n';
    if (!sentences.backup.empty())
        io.err << sentences.backup << '\n';
    return ExitTransferFailed;
}

// Several radios: a line each, "COM1 /dev/ttyUSB0: failed: ... (radio untouched), backup ...".
int reportEach(const CliTransferResult& result, CliIo& io) {
    // Starts as success; any radio that did not succeed turns it into ExitTransferFailed. For
    // example, three written and one failed gives a failing status, yet every radio still gets its
    // line.
    int status = ExitOk;
    // result.labels is indexed in step with result.reports; each label heads its radio's line.
    for (std::size_t radio = 0; radio < result.reports.size(); ++radio) {
        const JobReport& report = result.reports[radio];
        const JobWords words = jobWords(report, Language::English, TextForm::Short);
        io.out << result.labels[radio] << ": " << words.outcome;
        // A band refusal always shows the radio state together with the hint. Other outcomes show
        // the state only when shortWords filled it, which happens for the failures of a write.
        if (report.outcome == JobOutcome::BandDiffers)
            io.out << " (" << words.radio << "; " << AllowBandChangeHint << ')';
        else if (!words.radio.empty())
            io.out << " (" << words.radio << ')';
        if (!words.backup.empty())
            io.out << ", " << words.backup;
        io.out << '\n';
        if (!succeeded(report))
            status = ExitTransferFailed;
    }
    return status;
}

int runWrite(const CliArgs& args, CliIo& io) {
    // The data file is read and parsed before any port is used; positional(0) is the FILE.dat
    // argument.
    const DataImage image = parseDataFile(readWholeFile(args.positional(0)));
    const std::vector<std::string> ports = portArguments(args);
    // Starts as a write of the image with default options and settings; the lines below fill them
    // in from the flags.
    CliTransfer transfer{"write", ports, {CloneDirection::Write, image, {}}, {}};
    // Each flag is an opt-out, so backup and verify are on, and a band change is refused, unless
    // the flag is given.
    transfer.request.options.backup = !args.has("--no-backup");
    transfer.request.options.verify = !args.has("--no-verify");
    transfer.request.options.bandChange =
        args.has("--allow-band-change") ? WriteJob::BandChange::Allow : WriteJob::BandChange::Refuse;
    transfer.settings.retries = parseRetries(args);
    // The backup folder and the age/count limits are looked up only when a backup will be taken;
    // configuredBackupLimits is given the error stream.
    if (transfer.request.options.backup) {
        transfer.settings.backupFolder = QString::fromStdString(backupDirectory(args));
        transfer.settings.limits = configuredBackupLimits(io.err);
    }
    // The trace files are set up from the --trace value, the ports, the command name and the data
    // file's path before the transfers run.
    TraceFiles traces(args.value("--trace"), ports, "write", {args.positional(0)});
    const CliTransferResult result = runTransfers(transfer, traces, io);
    // A single port gets the detailed per-outcome report; several ports get a line each and a
    // combined status.
    if (ports.size() == 1)
        return reportOne(result.reports.front(), io);
    return reportEach(result, io);
}

} // namespace

// The three write flags are added after the options shared by the clone transfer commands,
// together with the backup folder option.
CliCommand writeCommand() {
    auto options = cloneTransferOptions();
    options.push_back({"--no-backup", false});
    options.push_back({"--no-verify", false});
    options.push_back({"--allow-band-change", false});
    options.push_back(BackupDirOptionSpec);
    return {
        "write",
        "--port PORT [--port PORT ...] FILE.dat [--no-backup] [--no-verify] [--allow-band-change] "
        "[--backup-dir DIR] [--trace FILE] [--retries N]",
        std::string("Writes the image of a data file into the radio: the 47 blocks the radio takes\n(") +
            transferredRangesText() +
            std::string("). First the radio is read and its memory saved as a\n"
                        "backup; when it already holds the image nothing is written. After the write the\n"
                        "radio is read back and every transferred block compared: the command ends with\n"
                        "\"written and verified\", or names what differs in the words of \"diff\", written\n"
                        "-> read back (\"CH 3 RX Freq: 446.00625 -> 446.10625\", \"0x3F0: 93 -> 92\")\n"
                        "(exit status 3).\n"
                        "A backup that cannot be saved stops the write before anything is written.\n"
                        "When the backup read finds the radio set to another band than FILE.dat's,\n"
                        "nothing is written (exit status 3) unless --allow-band-change is given.\n"
                        "With several ports every radio is written at the same time, each with its own\n"
                        "backup (named with the port), and each ends with a line of its own; the exit\n"
                        "status is 0 only when every radio was written. Ctrl+C or SIGTERM cancels every\n"
                        "transfer and tells how far each radio was changed (exit status 3).\n"
                        "A failure names the step that failed (\"Verify read failed: ...\": the write went\n"
                        "through, the read that checks it did not).\n\n"
                        "  --no-backup       write without reading and saving the radio's memory first\n"
                        "  --no-verify       do not read the radio back after writing\n"
                        "  --allow-band-change\n"
                        "                    write into a radio set to another band, replacing its band\n"
                        "                    and every channel\n"
                        "  --backup-dir DIR  the backup folder (default R-526/backups in the user's data\n"
                        "                    folder, e.g. ~/.local/share/R-526/backups)\n") +
            cloneTransferOptionHelp(),
        options,
        1,
        1,
        runWrite};
}

} // namespace r526::cli
