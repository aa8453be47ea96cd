// The safe write (backup read, write, verify read) against a plain write, in the same run, against
// the virtual radio r526-sim at its true 9600-baud pace and through the same job driver as the
// program. Figures:
//   plain_ms          a write session alone
//   safe_ms           backup read + write + verify read, with the restart waits between them
//   verify_only_ms    write + verify read
//   ratio_safe        safe_ms / plain_ms (three sessions: about 3)
//   ratio_verify      verify_only_ms / plain_ms (two sessions: about 2)
#include "BenchRadio.h"
#include "core/image/DataImage.h"
#include "platform/QtTransferJob.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

using namespace r526::platform;

namespace {

r526::DataImage patternImage(int offset) {
    r526::DataImage image;
    for (int a = 0; a < r526::DataImage::Size; ++a)
        image[a] = static_cast<std::uint8_t>(a * 7 + offset);
    return image;
}

// Runs one job to its end; the wall time in ms, or nothing when it did not succeed.
std::optional<double> runJob(const r526::DataImage& image, r526::WriteJob::Options options,
                             const QString& device, const QString& backups, std::string& failure) {
    QtTransferJob job({r526::CloneDirection::Write, image, options}, device, backups);
    QEventLoop loop;
    QObject::connect(&job, &QtTransferJob::retryOrCancelAsked, [&job](const r526::JobReport&) {
        QTimer::singleShot(0, &job, [&job] { job.answer(r526::CloneAnswer::Cancel); });
    });
    QObject::connect(&job, &QtTransferJob::finished, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(0, &job, [&job] { job.start(); });
    loop.exec();
    const double ms = wall.nsecsElapsed() / 1e6;
    const auto outcome = job.result()->outcome;
    if (outcome != r526::JobOutcome::WrittenAndVerified && outcome != r526::JobOutcome::Written) {
        failure = job.result()->failure.empty() ? "the job did not write" : job.result()->failure;
        return std::nullopt;
    }
    return ms;
}

void SafeWriteAgainstPlainWrite(benchmark::State& state) {
    const BenchRadio radio;
    if (!radio.failure().isEmpty()) {
        state.SkipWithError(radio.failure().toStdString().c_str());
        return;
    }
    const QString device = radio.device();
    const QString backups = radio.filePath("backups");

    for (auto _ : state) {
        std::string failure;
        // Each job writes an image the radio does not hold yet, so that none is skipped as equal.
        const auto plain = runJob(patternImage(1), {false, false}, device, backups, failure);
        const auto safe =
            plain ? runJob(patternImage(2), {true, true}, device, backups, failure) : std::nullopt;
        const auto verifyOnly =
            safe ? runJob(patternImage(3), {false, true}, device, backups, failure) : std::nullopt;
        if (!verifyOnly) {
            state.SkipWithError(failure.c_str());
            break;
        }
        state.SetIterationTime((*plain + *safe + *verifyOnly) / 1000.0);
        state.counters["plain_ms"] = *plain;
        state.counters["safe_ms"] = *safe;
        state.counters["verify_only_ms"] = *verifyOnly;
        state.counters["ratio_safe"] = *safe / *plain;
        state.counters["ratio_verify"] = *verifyOnly / *plain;
    }
}

} // namespace

BENCHMARK(SafeWriteAgainstPlainWrite)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
