/*
 * Runs one write job per radio side by side and gathers their reports. Radios are added by port
 * and then addressed by index; start builds a QtWriteJob, forwards its signals tagged with the
 * radio's index, and starts it from the event loop. Retry prompts are answered Retry until the
 * radio has used the allowed retries, then Cancel. Every end, whether a job's finished signal, a
 * cancel before start or a port used twice, passes through finish, which records the report and
 * emits allFinished once no radio is running.
 */
#include "platform/FleetRunner.h"

#include "core/text/Catalogue.h"
#include "platform/PortNames.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <stdexcept>

namespace r526::platform {

namespace {

// Two names of one device (a port number and its device path, a link and its target) are one port.
QString deviceIdentity(const QString& device) {
    // canonicalFilePath is empty for a path that does not exist, so such a name is compared as
    // written.
    const QString canonical = QFileInfo(device).canonicalFilePath();
    return canonical.isEmpty() ? device : canonical;
}

} // namespace

FleetRunner::FleetRunner(Settings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {}

FleetRunner::~FleetRunner() {
    // Each radio holds its job by raw pointer, so the jobs are deleted here.
    for (const auto& radio : radios_)
        delete radio->job;
}

int FleetRunner::addRadio(const QString& port) {
    auto radio = std::make_unique<Radio>();
    radio->port = port;
    radios_.push_back(std::move(radio));
    // The new radio's index is the count before it was added; indices are not reused.
    return radioCount() - 1;
}

FleetRunner::Radio& FleetRunner::at(int radio) {
    // Every per-radio call goes through at, which throws std::out_of_range for an index outside 0
    // to count minus 1.
    if (radio < 0 || radio >= radioCount())
        throw std::out_of_range("no radio " + std::to_string(radio));
    return *radios_[static_cast<std::size_t>(radio)];
}

const FleetRunner::Radio& FleetRunner::at(int radio) const {
    if (radio < 0 || radio >= radioCount())
        throw std::out_of_range("no radio " + std::to_string(radio));
    return *radios_[static_cast<std::size_t>(radio)];
}

void FleetRunner::setPort(int radio, const QString& port) {
    Radio& entry = at(radio);
    // A running radio keeps its port until it finishes.
    if (!entry.running)
        entry.port = port;
}

QString FleetRunner::port(int radio) const {
    return at(radio).port;
}

QString FleetRunner::device(int radio) const {
    return PortNames::resolve(at(radio).port);
}

bool FleetRunner::running(int radio) const {
    return at(radio).running;
}

bool FleetRunner::anyRunning() const {
    for (const auto& radio : radios_)
        if (radio->running)
            return true;
    return false;
}

const std::optional<r526::WriteJobReport>& FleetRunner::result(int radio) const {
    return at(radio).result;
}

bool FleetRunner::portInUse(int radio) const {
    // Only other running radios count, compared by resolved and canonical device, so a link and
    // its target clash.
    const QString identity = deviceIdentity(device(radio));
    for (int other = 0; other < radioCount(); ++other)
        if (other != radio && at(other).running && deviceIdentity(device(other)) == identity)
            return true;
    return false;
}

void FleetRunner::start(int radio, const r526::DataImage& image) {
    Radio& entry = at(radio);
    // A second start while running is ignored.
    if (entry.running)
        return;
    // Set before the clash check so that, when two radios on one device are started in one call,
    // the second finds the first running and fails while the first proceeds.
    entry.running = true;
    entry.retried = 0;
    entry.result.reset();
    if (entry.job != nullptr) {
        // The previous run's job is released with deleteLater, not deleted at once.
        entry.job->deleteLater();
        entry.job = nullptr;
    }
    if (portInUse(radio)) {
        r526::WriteJobReport report;
        report.outcome = r526::WriteJobOutcome::Failed;
        report.failure = std::string(r526::text(r526::Text::FleetPortUsedTwice, settings_.language));
        // Reported from the event loop, as every other end is.
        QTimer::singleShot(0, this, [this, radio, report] { finish(radio, report); });
        return;
    }
    auto* job =
        new QtWriteJob(image, settings_.options, entry.port, settings_.backupFolder, settings_.limits);
    entry.job = job;
    job->labelBackupWithPort(entry.port);
    job->port().setLanguage(settings_.language);
    connect(job, &QtWriteJob::phaseChanged, this,
            [this, radio](r526::WritePhase phase) { emit phaseChanged(radio, phase); });
    connect(job, &QtWriteJob::progressChanged, this,
            [this, radio](r526::WritePhase phase, int phasePercent, int jobPercent) {
                emit progressChanged(radio, phase, phasePercent, jobPercent);
            });
    connect(job, &QtWriteJob::logAppended, this,
            [this, radio](const QString& text) { emit logAppended(radio, text); });
    connect(job, &QtWriteJob::backupSaved, this,
            [this, radio](const QString& path) { emit backupSaved(radio, path); });
    connect(job, &QtWriteJob::retryOrCancelAsked, this,
            [this, radio](const r526::WriteJobReport& report) { answer(radio, report); });
    connect(job, &QtWriteJob::finished, this,
            [this, radio](const r526::WriteJobReport& report) { finish(radio, report); });
    // Started from the event loop, so that a radio that fails at once cannot end the run before
    // the other radios of the same call have started.
    QTimer::singleShot(0, this, [this, radio, job] {
        // Skips a job that was cancelled or replaced before the loop got here.
        if (at(radio).job == job)
            job->start();
    });
}

void FleetRunner::answer(int radio, const r526::WriteJobReport& report) {
    Radio& entry = at(radio);
    // With retries 2, the first two prompts are answered Retry, emitting retrying with counts 1
    // and 2, and the third Cancel; start resets the count.
    const bool retry = entry.retried < settings_.retries;
    if (retry) {
        ++entry.retried;
        emit retrying(radio, report, entry.retried);
    }
    // Answered from the event loop, outside the job's own handler.
    QPointer<QtWriteJob> job = entry.job;
    QTimer::singleShot(0, this, [job, retry] {
        if (job)
            job->answer(retry ? r526::CloneAnswer::Retry : r526::CloneAnswer::Cancel);
    });
}

void FleetRunner::cancel(int radio) {
    Radio& entry = at(radio);
    if (!entry.running || entry.job == nullptr)
        return;
    // A started job is told to cancel and later reports its end itself through finished.
    if (entry.job->job().running()) {
        entry.job->cancel();
        return;
    }
    // Not started yet: nothing was sent.
    entry.job->deleteLater();
    entry.job = nullptr;
    r526::WriteJobReport report;
    report.outcome = r526::WriteJobOutcome::Cancelled;
    finish(radio, report);
}

void FleetRunner::cancelAll() {
    for (int radio = 0; radio < radioCount(); ++radio)
        cancel(radio);
}

void FleetRunner::finish(int radio, const r526::WriteJobReport& report) {
    Radio& entry = at(radio);
    entry.running = false;
    entry.result = report;
    emit radioFinished(radio, report);
    // A radio ending while others still run emits only radioFinished; the last one also emits
    // allFinished.
    if (!anyRunning())
        emit allFinished();
}

} // namespace r526::platform
