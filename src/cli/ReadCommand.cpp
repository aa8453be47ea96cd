/*
 * Implements read, which clones radio memory from one or several ports into data files. runRead
 * checks the options and outputs first. It builds the base image that supplies the untransferred
 * bytes, and sets backup folder, limits and retries on a CliTransfer. runTransfers then drives
 * every port and returns one report and label per radio. finishRead writes OUT.dat for a single
 * port; finishFleetRead writes one file per radio into the -o folder, named from uniqueFileLabels.
 * When an output cannot be written, the message names the backup path from the report.
 */
#include "cli/BackupOptions.h"
#include "cli/CliCommand.h"
#include "cli/CloneTransfer.h"
#include "cli/TraceFile.h"
#include "cli/TraceFiles.h"
#include "cli/TransferRun.h"
#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/app/JobReportText.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/text/Catalogue.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace r526::cli {

namespace {

// Where the radio's data went when the output could not take it: the backup, saved first.
std::string keptIn(const JobReport& report) {
    // An empty backupPath means no backup was saved.
    return report.backupPath.empty()
               ? "the data read from the radio could not be kept anywhere"
               : "the data read from the radio is kept in the backup " + report.backupPath;
}

int finishRead(const JobReport& report, const std::string& out, const std::vector<std::string>& inputs,
               CliIo& io) {
    // Any outcome other than Read counts as a failed transfer. The report's failure text is
    // printed when there is one, otherwise its short outcome words.
    if (report.outcome != JobOutcome::Read) {
        if (report.failure.empty())
            io.err << "r526-cli read: " << jobWords(report, Language::English, TextForm::Short).outcome
                   << '\n';
        else
            io.err << "r526-cli read: the transfer failed: " << report.failure << '\n';
        return ExitTransferFailed;
    }
    // A backup that was not saved is reported, but the data file is still written.
    if (!report.backupFailure.empty())
        io.err << "r526-cli read: " << r526::text(Text::SafeWriteBackupNotSaved, Language::English) << ' '
               << report.backupFailure << '\n';
    // Only FileError is caught: it becomes ExitOutput plus where the data is kept, and any other
    // exception goes up.
    try {
        writeFileAtomically(out, buildDataFile(report.image), inputs);
    } catch (const FileError& error) {
        io.err << error.what() << '\n' << "r526-cli read: " << keptIn(report) << '\n';
        return ExitOutput;
    }
    return ExitOk;
}

// Several radios: one line each, the data file named by its port in the folder -o names.
int finishFleetRead(const CliTransferResult& result, const std::filesystem::path& folder,
                    const std::vector<std::string>& names, const std::vector<std::string>& inputs,
                    CliIo& io) {
    bool transferFailed = false;
    bool outputFailed = false;
    // reports, labels and names are indexed by the same radio number.
    for (std::size_t radio = 0; radio < result.reports.size(); ++radio) {
        const JobReport& report = result.reports[radio];
        const std::string& label = result.labels[radio];
        // A failed radio is reported and skipped, and the remaining radios are still saved.
        if (report.outcome != JobOutcome::Read) {
            io.out << label << ": " << jobWords(report, Language::English, TextForm::Short).outcome << '\n';
            transferFailed = true;
            continue;
        }
        if (!report.backupFailure.empty())
            io.err << label << ": " << r526::text(Text::SafeWriteBackupNotSaved, Language::English) << ' '
                   << report.backupFailure << '\n';
        // For a port labelled COM1, the file is OUT/COM1.dat, as the help shows.
        const std::filesystem::path out = folder / (names[radio] + ".dat");
        try {
            writeFileAtomically(out.string(), buildDataFile(report.image), inputs);
        } catch (const FileError& failure) {
            // A failed write for one radio is printed with the other results, and the loop goes
            // on.
            io.out << label << ": read, but not saved: " << failure.what() << "; " << keptIn(report) << '\n';
            outputFailed = true;
            continue;
        }
        io.out << label << ": read into " << out.string();
        if (!report.backupPath.empty())
            io.out << ", backup " << report.backupPath;
        io.out << '\n';
    }
    // A failed transfer outweighs a data file that could not be written.
    return transferFailed ? ExitTransferFailed : outputFailed ? ExitOutput : ExitOk;
}

int runRead(const CliArgs& args, CliIo& io) {
    const auto out = args.value("-o");
    // An empty -o value is refused just as a missing one is.
    if (!out || out->empty())
        throw UsageError("-o OUT.dat is required");
    std::vector<std::string> inputs;
    // Here --base is only an input path for the output checks; its content is read further down.
    if (const auto basePath = args.value("--base"))
        inputs.push_back(*basePath);
    const std::vector<std::string> ports = portArguments(args);
    // The outputs are checked before the transfer: what cannot take them is known now.
    if (ports.size() == 1) {
        // With one port, -o is the file itself. With several it is a folder, which is created and
        // checked further down.
        checkOutputPath(*out, inputs);
        if (const auto trace = args.value("--trace"))
            TraceFile::check(*trace, inputs);
    }
    // The base image supplies every byte the radio does not transfer: the --base file, or a new
    // image when it is absent.
    DataImage base;
    if (const auto basePath = args.value("--base")) {
        base = parseDataFile(readWholeFile(*basePath));
    } else {
        AppState state;
        fillNewImage(state);
        base = state.image;
    }
    // The output layout, a file or a folder of files, depends only on how many ports were given.
    const bool several = ports.size() > 1;
    CliTransfer transfer{"read", ports, {CloneDirection::Read, base, {}}, {}};
    transfer.settings.backupFolder = QString::fromStdString(backupDirectory(args));
    transfer.settings.limits = configuredBackupLimits(io.err);
    transfer.settings.retries = parseRetries(args);
    // Everything that can be refused is refused before anything is sent.
    std::vector<std::string> names;
    if (several) {
        // File names are derived from the ports before any transfer starts.
        names = uniqueFileLabels(ports, "data file");
        std::error_code error;
        // The folder is created first so that each file inside it can be checked. A failure
        // becomes a FileError naming the folder.
        std::filesystem::create_directories(*out, error);
        if (error)
            throw FileError(*out, error.message());
        // Each radio's data file is checked before the transfers, as a single read's output is.
        for (const std::string& name : names)
            checkOutputPath((std::filesystem::path(*out) / (name + ".dat")).string(), inputs);
    }
    TraceFiles traces(args.value("--trace"), ports, "read", inputs);
    // Outputs are written only after runTransfers has returned its reports.
    const CliTransferResult result = runTransfers(transfer, traces, io);
    // With one port, the single report is the first one.
    if (!several)
        return finishRead(result.reports.front(), *out, inputs, io);
    return finishFleetRead(result, *out, names, inputs, io);
}

} // namespace

CliCommand readCommand() {
    // Adds read's own options to the shared transfer options. There are no positional arguments,
    // since ports come from --port.
    auto options = cloneTransferOptions();
    options.push_back({"-o", true});
    options.push_back({"--base", true});
    options.push_back(BackupDirOptionSpec);
    return {
        "read",
        "--port PORT [--port PORT ...] -o OUT.dat|OUT [--base BASE.dat] [--backup-dir DIR] [--trace FILE] "
        "[--retries N]",
        std::string("Reads the radio's memory into a data file. Only the 47 blocks the radio transfers\n(") +
            transferredRangesText() +
            std::string(") come from the radio; the other bytes are those of\n"
                        "BASE.dat, or of a new image without --base. OUT.dat is written only after a\n"
                        "completed transfer. Every read is first kept as a backup, named by date, time\n"
                        "and band; a backup that cannot be saved is reported but does not fail the read.\n"
                        "When OUT.dat cannot be written, the command names the backup that keeps the\n"
                        "data and ends with exit status 4.\n"
                        "With several ports every radio is read at the same time and -o names a folder:\n"
                        "OUT/COM1.dat, OUT/ttyUSB5.dat, ... (two devices whose names give the same file\n"
                        "are refused before anything is sent); the exit status is 0 only when every\n"
                        "radio was read.\n\n"
                        "  -o OUT.dat        the data file to write\n"
                        "  --base FILE       the data file the untransferred bytes come from\n"
                        "  --backup-dir DIR  the backup folder (default R-526/backups in the user's data\n"
                        "                    folder, e.g. ~/.local/share/R-526/backups)\n") +
            cloneTransferOptionHelp(),
        options,
        0,
        0,
        runRead};
}

} // namespace r526::cli
