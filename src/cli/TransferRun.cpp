/*
 * Runs one transfer job on every port at once, reporting progress, traces, retries and interrupts
 * as it goes. runTransfers adds each port to a TransferRunner and wires the runner's signals to
 * TransferProgress and the per-radio TraceFiles. It then runs a local event loop until allFinished
 * quits it. Afterwards it closes the progress lines and then the traces, and returns one report
 * per radio in port order, with the port labels and whether an interrupt cancelled the run.
 */
#include "cli/TransferRun.h"

#include "cli/CloneTransfer.h"
#include "cli/InterruptWatch.h"
#include "cli/TransferProgress.h"
#include "core/app/JobReportText.h"
#include "core/text/Catalogue.h"
#include "platform/PortNames.h"

#include <QEventLoop>
#include <QTimer>

namespace r526::cli {

namespace {

constexpr Language ToolLanguage = Language::English;

bool succeeded(const JobReport& report) {
    // Only these four outcomes make a radio's final line read "done"; any other outcome reads
    // "ended".
    return report.outcome == JobOutcome::WrittenAndVerified || report.outcome == JobOutcome::Written ||
           report.outcome == JobOutcome::AlreadyEqual || report.outcome == JobOutcome::Read;
}

// A key that changes with the phase and with each quarter of it.
int quarterKey(JobPhase phase, int phasePercent) {
    // Each phase gets a block of 8 keys, and the percent adds its quarter, 0 to 4. Phase 2 at 60%
    // gives 2 * 8 + 60 / 25 = 18, and at 100% gives 20, so one phase's keys stay apart from the
    // next one's.
    return static_cast<int>(phase) * 8 + phasePercent / 25;
}

} // namespace

std::string portLine(const std::string& port) {
    const QString device = platform::PortNames::resolve(QString::fromStdString(port));
    // A port that resolves to itself is named once; otherwise the port is followed by its resolved
    // device.
    return device == QString::fromStdString(port) ? port : port + ' ' + device.toStdString();
}

CliTransferResult runTransfers(const CliTransfer& transfer, TraceFiles& traces, CliIo& io) {
    ensureEventLoop();
    CliTransferResult result;
    platform::TransferRunner runner(transfer.settings);
    for (const std::string& port : transfer.ports) {
        runner.addRadio(QString::fromStdString(port));
        result.labels.push_back(portLine(port));
    }
    TransferProgress progress(io, result.labels);
    QEventLoop loop;
    const auto index = [](int radio) { return static_cast<std::size_t>(radio); };

    // A phase starts with its name alone; its percentages follow as its blocks go.
    QObject::connect(&runner, &platform::TransferRunner::phaseChanged, [&](int radio, JobPhase phase) {
        // A phase start shows the bare name with the key of quarter 0. So in plain output with
        // several radios, a first percentage under 25 does not print a second line.
        progress.show(index(radio), std::string(phaseName(phase, ToolLanguage)), quarterKey(phase, 0));
        if (TraceFile* trace = traces.of(index(radio)))
            trace->note(std::string(phaseName(phase, ToolLanguage)));
    });
    QObject::connect(&runner, &platform::TransferRunner::progressChanged,
                     [&](int radio, JobPhase phase, int phasePercent, int percent) {
                         progress.show(index(radio), progressText(phase, phasePercent, percent, ToolLanguage),
                                       quarterKey(phase, phasePercent));
                     });
    QObject::connect(&runner, &platform::TransferRunner::logAppended, [&](int radio, const QString& text) {
        if (TraceFile* trace = traces.of(index(radio)))
            trace->log(text.toStdString());
    });
    // A saved backup is reported at once only with a single radio; with several, nothing is
    // printed here.
    QObject::connect(&runner, &platform::TransferRunner::backupSaved, [&](int, const QString& path) {
        if (!progress.several())
            progress.outLine(std::string(r526::text(Text::SafeWriteBackupSavedTo, Language::English)) + ' ' +
                             path.toStdString());
    });
    QObject::connect(&runner, &platform::TransferRunner::retrying,
                     [&](int radio, const JobReport& report, int attempt) {
                         const std::string line = failureText(report, ToolLanguage) + "; trying again (" +
                                                  std::to_string(attempt) + " of " +
                                                  std::to_string(transfer.settings.retries) + ")";
                         // The retry line goes above the progress lines with the radio's prefix,
                         // and the same text without the prefix is noted in that radio's trace.
                         progress.message(progress.prefix(index(radio)) + line);
                         if (TraceFile* trace = traces.of(index(radio)))
                             trace->note(line);
                     });
    // With several radios the progress line ends with the outcome; the result lines tell the details.
    QObject::connect(&runner, &platform::TransferRunner::radioFinished,
                     [&](int radio, const JobReport& report) {
                         if (progress.several())
                             progress.show(index(radio), succeeded(report) ? "done" : "ended", -1);
                     });
    QObject::connect(&runner, &platform::TransferRunner::allFinished, &loop, &QEventLoop::quit);
    // On Ctrl+C or SIGTERM every radio is cancelled, and the loop still ends through allFinished.
    InterruptWatch interrupt([&] {
        progress.message("Interrupted: cancelling every transfer");
        runner.cancelAll();
    });
    QTimer redraw;
    QObject::connect(&redraw, &QTimer::timeout, [&] { progress.redraw(); });
    if (progress.terminal())
        redraw.start(100);
    // Starting the radios from a zero-delay timer puts the starts inside loop.exec, so allFinished
    // is emitted while the loop is running to receive its quit.
    QTimer::singleShot(0, &loop, [&] {
        for (int radio = 0; radio < runner.radioCount(); ++radio)
            runner.start(radio, transfer.request);
    });
    loop.exec();
    // Stopping the timer, finishing the progress and only then closing the traces puts any trace
    // warning below the final progress lines.
    redraw.stop();
    progress.finish();
    traces.finish(io, transfer.command);

    result.interrupted = interrupt.interrupted();
    for (int radio = 0; radio < runner.radioCount(); ++radio)
        result.reports.push_back(*runner.result(radio));
    return result;
}

} // namespace r526::cli
