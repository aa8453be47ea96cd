/*
 * Writes one image to several radios at once through platform::FleetRunner, which moves each radio
 * through the write phases and reports through Qt signals. runFleetWrite turns the options into
 * runner settings and opens one trace per port label. It connects the signals to a FleetProgress
 * and the traces, starts every radio inside a local event loop, and leaves the loop on
 * allFinished. It then prints one result line per radio from the runner's reports and closes the
 * traces. A radio whose outcome is not a success makes the status 3.
 */
#include "cli/FleetWrite.h"

#include "cli/BackupOptions.h"
#include "cli/CloneTransfer.h"
#include "cli/FleetProgress.h"
#include "cli/InterruptWatch.h"
#include "cli/TraceFile.h"
#include "core/files/BackupStore.h"
#include "core/text/Catalogue.h"
#include "platform/FleetRunner.h"
#include "platform/PortNames.h"

#include <QEventLoop>
#include <QTimer>

#include <map>
#include <memory>
#include <ostream>

namespace r526::cli {

namespace {

// VerifyRead leaves the switch for the final return, so every path returns English catalogue text,
// even for a value outside the listed cases.
std::string phaseText(WritePhase phase) {
    switch (phase) {
    case WritePhase::BackupRead:
        return std::string(r526::text(Text::SafeWritePhaseBackupRead, Language::English));
    case WritePhase::RestartWait:
        return std::string(r526::text(Text::SafeWritePhaseRestartWait, Language::English));
    case WritePhase::Write:
        return std::string(r526::text(Text::SafeWritePhaseWrite, Language::English));
    case WritePhase::VerifyRead:
        break;
    }
    return std::string(r526::text(Text::SafeWritePhaseVerifyRead, Language::English));
}

// WrittenAndVerified leaves the switch for the final return, so every path returns words.
std::string radioStateWords(RadioState radio) {
    switch (radio) {
    case RadioState::Untouched:
        return "radio untouched";
    case RadioState::PartlyWritten:
        return "radio partly written";
    case RadioState::WrittenNotVerified:
        return "radio written, not verified";
    case RadioState::WrittenAndVerified:
        break;
    }
    return "radio written and verified";
}

// AlreadyEqual counts as success because nothing had to change, and so does Written, the outcome
// without verification.
bool succeeded(const WriteJobReport& report) {
    return report.outcome == WriteJobOutcome::WrittenAndVerified ||
           report.outcome == WriteJobOutcome::Written || report.outcome == WriteJobOutcome::AlreadyEqual;
}

// The result line of one radio: what happened, how far it was changed, where its backup went.
std::string resultLine(const std::string& label, const WriteJobReport& report) {
    std::string line = label + ": ";
    switch (report.outcome) {
    case WriteJobOutcome::WrittenAndVerified:
        line += "written and verified";
        break;
    case WriteJobOutcome::Written:
        line += "written (not verified)";
        break;
    case WriteJobOutcome::AlreadyEqual:
        line += "already holds this data, nothing written";
        break;
    case WriteJobOutcome::BackupNotSaved:
        line += "not written: " + std::string(r526::text(Text::SafeWriteBackupNotSaved, Language::English)) +
                ' ' + report.failure + " (radio untouched)";
        break;
    // A cancel that carries a failure reason is shown as failed with that reason, a bare one as
    // "cancelled"; either way the radio's state follows, e.g. "COM1: cancelled (radio partly
    // written)".
    case WriteJobOutcome::Cancelled:
        line += report.failure.empty() ? std::string("cancelled") : "failed: " + report.failure;
        line += " (" + radioStateWords(report.radio) + ")";
        break;
    case WriteJobOutcome::Failed:
        line += "failed: " + report.failure + " (" + radioStateWords(report.radio) + ")";
        break;
    }
    // The backup path is added whenever the report names one, after a failure too.
    if (!report.backupPath.empty())
        line += ", backup " + report.backupPath;
    return line;
}

} // namespace

// When resolving leaves the name unchanged, as for a device path, the label is the port itself;
// otherwise both are shown, e.g. "COM1 /dev/ttyUSB0".
std::string portLine(const std::string& port) {
    const QString device = platform::PortNames::resolve(QString::fromStdString(port));
    return device == QString::fromStdString(port) ? port : port + ' ' + device.toStdString();
}

int runFleetWrite(const DataImage& image, const std::vector<std::string>& ports, const CliArgs& args,
                  CliIo& io) {
    platform::FleetRunner::Settings settings;
    // --no-backup and --no-verify each turn off one step; the backup folder and limits are read
    // only when backups are on.
    settings.options.backup = !args.has("--no-backup");
    settings.options.verify = !args.has("--no-verify");
    settings.retries = parseRetries(args);
    if (settings.options.backup) {
        settings.backupFolder = QString::fromStdString(backupDirectory(args));
        settings.limits = configuredBackupLimits();
    }
    // One trace per port; a port named twice sends nothing the second time and shares the first's.
    std::map<std::string, std::unique_ptr<TraceFile>> traces;
    if (const auto path = args.value("--trace"))
        for (const std::string& port : ports) {
            const std::string label = BackupStore::portLabel(port);
            if (traces.count(label) == 0)
                traces[label] = std::make_unique<TraceFile>(*path + '.' + label, "r526-cli write on " + port);
        }
    // Returns nullptr when --trace was not given, so the signal handlers skip tracing.
    auto traceOf = [&](int radio) -> TraceFile* {
        const auto found = traces.find(BackupStore::portLabel(ports[static_cast<std::size_t>(radio)]));
        return found == traces.end() ? nullptr : found->second.get();
    };

    ensureEventLoop();
    platform::FleetRunner runner(settings);
    std::vector<std::string> labels;
    // Radios are added in port order, so the runner's radio index is also the index into ports and
    // labels.
    for (const std::string& port : ports) {
        runner.addRadio(QString::fromStdString(port));
        labels.push_back(portLine(port));
    }
    FleetProgress progress(io, labels);
    QEventLoop loop;
    QObject::connect(&runner, &platform::FleetRunner::phaseChanged, [&](int radio, WritePhase phase) {
        const auto index = static_cast<std::size_t>(radio);
        // Multiplying the phase by 8 gives each phase its own range of keys, so in plain mode a
        // new phase always prints; progress adds percent / 25, so a phase of value 2 at 60% gives
        // 16 + 2 = 18.
        progress.show(index, phaseText(phase), static_cast<int>(phase) * 8);
        if (TraceFile* trace = traceOf(radio))
            trace->note(phaseText(phase));
    });
    QObject::connect(&runner, &platform::FleetRunner::progressChanged,
                     [&](int radio, WritePhase phase, int phasePercent, int jobPercent) {
                         progress.show(static_cast<std::size_t>(radio),
                                       phaseText(phase) + ": " + std::to_string(phasePercent) + "%  (" +
                                           std::to_string(jobPercent) + "% of the job)",
                                       static_cast<int>(phase) * 8 + phasePercent / 25);
                     });
    QObject::connect(&runner, &platform::FleetRunner::logAppended, [&](int radio, const QString& text) {
        if (TraceFile* trace = traceOf(radio))
            trace->log(text.toStdString());
    });
    QObject::connect(
        &runner, &platform::FleetRunner::retrying, [&](int radio, const WriteJobReport& report, int attempt) {
            progress.message(labels[static_cast<std::size_t>(radio)] + ": " + phaseText(report.phase) +
                             " failed: " + report.failure + "; trying again (" + std::to_string(attempt) +
                             " of " + std::to_string(settings.retries) + ")");
        });
    // The progress line ends with the outcome; the result lines below tell the details.
    QObject::connect(
        &runner, &platform::FleetRunner::radioFinished, [&](int radio, const WriteJobReport& report) {
            // Key -1 differs from every phase key, so in plain mode the end line is printed after
            // the phase lines.
            progress.show(static_cast<std::size_t>(radio), succeeded(report) ? "done" : "ended", -1);
        });
    // allFinished quits the loop directly, with no count kept here.
    QObject::connect(&runner, &platform::FleetRunner::allFinished, &loop, &QEventLoop::quit);
    InterruptWatch interrupt([&] {
        progress.message("Interrupted: cancelling every transfer");
        // The runner cancels every radio; the outcome of each arrives in its report.
        runner.cancelAll();
    });
    QTimer redraw;
    QObject::connect(&redraw, &QTimer::timeout, [&] { progress.redraw(); });
    if (progress.terminal())
        redraw.start(100);
    // Every radio is started with the same image from inside the running loop.
    QTimer::singleShot(0, &loop, [&] {
        for (int radio = 0; radio < runner.radioCount(); ++radio)
            runner.start(radio, image);
    });
    loop.exec();
    redraw.stop();
    progress.finish();

    int status = ExitOk;
    // The result lines go to standard output in port order, after the progress lines are finished.
    for (int radio = 0; radio < runner.radioCount(); ++radio) {
        const WriteJobReport& report = *runner.result(radio);
        io.out << resultLine(labels[static_cast<std::size_t>(radio)], report) << '\n';
        if (!succeeded(report))
            status = ExitTransferFailed;
    }
    // The traces are closed last; an incomplete trace is only a warning and does not change the
    // status.
    for (const auto& [label, trace] : traces) {
        const std::string traceError = trace->finish();
        if (!traceError.empty())
            io.err << "r526-cli write: warning: the trace file " << trace->path()
                   << " could not be written completely: " << traceError << '\n';
    }
    return status;
}

} // namespace r526::cli
