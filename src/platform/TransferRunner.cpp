/*
 * Runs one transfer job per radio, where each radio entry holds its port, a running flag, a retry
 * count, its last report and the QtTransferJob it owns. start creates the job, relays its signals
 * with the radio's index added, and starts it either at once or from the event loop. finish
 * records each report and emits allFinished once no radio is running. Failures that ask to retry
 * or cancel pass through questionAsked, which retries by itself up to the configured count before
 * asking the user or cancelling. Replaced jobs are deleted through deleteLater, outside their own
 * handlers.
 */
#include "platform/TransferRunner.h"

#include "core/text/Catalogue.h"
#include "platform/PortNames.h"

#include <QPointer>
#include <QTimer>

#include <stdexcept>

namespace r526::platform {

TransferRunner::TransferRunner(Settings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {}

TransferRunner::~TransferRunner() {
    // Jobs are held by raw pointer: deleted here, or through deleteLater when replaced or
    // cancelled before they start.
    for (const auto& radio : radios_)
        delete radio->job;
}

int TransferRunner::addRadio(const QString& port) {
    auto radio = std::make_unique<Radio>();
    radio->port = port;
    radios_.push_back(std::move(radio));
    // A radio's index is its position in radios_ and is what at() and every signal use.
    return radioCount() - 1;
}

TransferRunner::Radio& TransferRunner::at(int radio) {
    if (radio < 0 || radio >= radioCount())
        throw std::out_of_range("no radio " + std::to_string(radio));
    return *radios_[static_cast<std::size_t>(radio)];
}

const TransferRunner::Radio& TransferRunner::at(int radio) const {
    if (radio < 0 || radio >= radioCount())
        throw std::out_of_range("no radio " + std::to_string(radio));
    return *radios_[static_cast<std::size_t>(radio)];
}

void TransferRunner::setPort(int radio, const QString& port) {
    Radio& entry = at(radio);
    // A change of port is ignored while the radio is running.
    if (!entry.running)
        entry.port = port;
}

void TransferRunner::setDiagnosticsOn(bool on) {
    diagnosticsOn_ = on;
    for (const auto& radio : radios_)
        if (radio->job != nullptr)
            radio->job->setDiagnosticsOn(on);
}

QString TransferRunner::port(int radio) const {
    return at(radio).port;
}

QString TransferRunner::device(int radio) const {
    return PortNames::resolve(at(radio).port);
}

bool TransferRunner::running(int radio) const {
    return at(radio).running;
}

bool TransferRunner::anyRunning() const {
    for (const auto& radio : radios_)
        if (radio->running)
            return true;
    return false;
}

const std::optional<r526::JobReport>& TransferRunner::result(int radio) const {
    return at(radio).result;
}

const QtTransferJob* TransferRunner::job(int radio) const {
    return at(radio).job;
}

bool TransferRunner::portInUse(int radio) const {
    // Ports are compared by PortNames::identity, not by their text, and only other radios that are
    // running count.
    const QString identity = PortNames::identity(port(radio));
    for (int other = 0; other < radioCount(); ++other)
        if (other != radio && at(other).running && PortNames::identity(port(other)) == identity)
            return true;
    return false;
}

void TransferRunner::start(int radio, const QtTransferJob::Request& request, bool atOnce) {
    Radio& entry = at(radio);
    if (entry.running)
        return;
    // Marked running before the port check, so that the failure report still goes through finish
    // like every other end.
    entry.running = true;
    entry.reading = request.direction == r526::CloneDirection::Read;
    entry.retried = 0;
    entry.result.reset();
    // deleteLater, because start may be called from a receiver of this very job's finished signal.
    if (entry.job != nullptr) {
        entry.job->deleteLater();
        entry.job = nullptr;
    }
    if (portInUse(radio)) {
        r526::JobReport report;
        report.outcome = r526::JobOutcome::Failed;
        // A reading radio fails in Read; any other fails in BackupRead.
        report.phase = entry.reading ? r526::JobPhase::Read : r526::JobPhase::BackupRead;
        report.failure = std::string(r526::text(r526::Text::FleetPortUsedTwice, settings_.language));
        // Reported from the event loop, as every other end is.
        QTimer::singleShot(0, this, [this, radio, report] { finish(radio, report); });
        return;
    }
    auto* job = new QtTransferJob(request, entry.port, settings_.backupFolder, settings_.limits);
    entry.job = job;
    job->port().setLanguage(settings_.language);
    job->setDiagnosticsOn(diagnosticsOn_);
    // Each lambda captures the radio index, so every relayed signal carries which radio it came
    // from.
    connect(job, &QtTransferJob::phaseChanged, this,
            [this, radio](r526::JobPhase phase) { emit phaseChanged(radio, phase); });
    connect(job, &QtTransferJob::progressChanged, this,
            [this, radio](r526::JobPhase phase, int phasePercent, int jobPercent) {
                emit progressChanged(radio, phase, phasePercent, jobPercent);
            });
    connect(job, &QtTransferJob::logAppended, this,
            [this, radio](const QString& text) { emit logAppended(radio, text); });
    connect(job, &QtTransferJob::backupSaved, this,
            [this, radio](const QString& path) { emit backupSaved(radio, path); });
    connect(job, &QtTransferJob::retryOrCancelAsked, this,
            [this, radio](const r526::JobReport& report) { questionAsked(radio, report); });
    connect(job, &QtTransferJob::bandChangeAsked, this,
            [this, radio](const r526::JobReport& report) { emit bandChangeAsked(radio, report); });
    connect(job, &QtTransferJob::finished, this,
            [this, radio](const r526::JobReport& report) { finish(radio, report); });
    if (atOnce) {
        job->start();
        return;
    }
    // Started from the event loop, so that a radio that fails at once cannot end the run before
    // the other radios of the same call have started.
    QTimer::singleShot(0, this, [this, radio, job] {
        // The job is started only if it is still the radio's current one; a job cancelled before
        // the timer fires stays unstarted.
        if (at(radio).job == job)
            job->start();
    });
}

void TransferRunner::questionAsked(int radio, const r526::JobReport& report) {
    Radio& entry = at(radio);
    // Example: with retries set to 2, the first two failures emit retrying and answer Retry; the
    // third is put to the user when askOnFailure is set, and otherwise answered with Cancel. The
    // count is reset by start.
    const bool retry = entry.retried < settings_.retries;
    if (retry) {
        ++entry.retried;
        emit retrying(radio, report, entry.retried);
    } else if (settings_.askOnFailure) {
        emit retryOrCancelAsked(radio, report);
        return;
    }
    // Answered from the event loop, outside the job's own handler.
    QPointer<QtTransferJob> job = entry.job;
    QTimer::singleShot(0, this, [job, retry] {
        if (job)
            job->answer(retry ? r526::CloneAnswer::Retry : r526::CloneAnswer::Cancel);
    });
}

void TransferRunner::answer(int radio, r526::CloneAnswer answer) {
    Radio& entry = at(radio);
    if (entry.job != nullptr)
        entry.job->answer(answer);
}

void TransferRunner::answerBandChange(int radio, bool write) {
    Radio& entry = at(radio);
    if (entry.job != nullptr)
        entry.job->answerBandChange(write);
}

void TransferRunner::cancel(int radio) {
    Radio& entry = at(radio);
    if (!entry.running || entry.job == nullptr)
        return;
    // A running job cancels itself and ends through its finished signal.
    if (entry.job->job().running()) {
        entry.job->cancel();
        return;
    }
    // Not started yet: nothing was sent.
    entry.job->deleteLater();
    entry.job = nullptr;
    r526::JobReport report;
    report.outcome = r526::JobOutcome::Cancelled;
    report.phase = entry.reading ? r526::JobPhase::Read : r526::JobPhase::BackupRead;
    // Reported at once; the deferred start, if still pending, then finds a different job and does
    // nothing.
    finish(radio, report);
}

void TransferRunner::cancelAll() {
    for (int radio = 0; radio < radioCount(); ++radio)
        cancel(radio);
}

void TransferRunner::finish(int radio, const r526::JobReport& report) {
    Radio& entry = at(radio);
    // The result is stored before the signal, so receivers already see running false and the
    // report; allFinished follows only after the last radio ends.
    entry.running = false;
    entry.result = report;
    emit radioFinished(radio, report);
    if (!anyRunning())
        emit allFinished();
}

} // namespace r526::platform
