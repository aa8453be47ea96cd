// Several radios written at once against virtual radios (one r526-sim process serving eight
// pseudo-terminals, each at its own true 9600-baud pace), through the fleet runner the program
// and r526-cli use, every radio with backup read, write and verify read. For N = 1, 2, 4 and 8
// radios, in the same run:
//   wall_N_ms          wall time from start until the last radio has ended
//   ratio_N            wall_N_ms / wall_1_ms (N radios side by side cost about one)
//   cpu_per_radio_N_ms CPU time of this process (user + system) divided by N
// and in a separate run of 8 radios, with a 1 ms timer watching the event loop (its own wake-ups
// would otherwise count as CPU time of the radios):
//   stall_8_ms         the longest time the event loop did not get to that timer, beyond its
//                      interval, while the 8 transfers ran
//   stall_8_at_ms      when it happened, from the start (backup reads end at about 3.8 s, writes
//                      at about 7.6 s)
//   stall_idle_ms      the same watch over an idle event loop for as long: what the machine's own
//                      scheduling adds, with no radio running
//
// What limits N past this machine. The serial line itself is slow (9600 baud, about 1 ms a byte)
// and the protocol mostly waits, so the program's own work per radio is small. Measured on the
// two-core machine this was written on: ratio_8 = 1.01-1.02, and cpu_per_radio_8_ms = 31-50 ms of
// CPU for an 11.5 s job (85-107 ms at N = 1, where the fixed costs of the process fall on the one
// radio), i.e. under 0.5 % of one core per port. That puts the event loop's own limit in the
// hundreds of ports per core. The longest stall, stall_8_ms, was 4-15 ms on a quiet machine, where
// the idle loop alone showed 4-10 ms (stall_idle_ms), and 27 ms once with a parallel build running.
// Each radio's backup is saved (written and synced, file and folder) on a worker thread; saved in
// the event loop, the eight saves at the end of the backup reads had stalled it 50-60 ms.
// Long before the event loop, the hardware sets the limit: every radio needs its own programming
// cable, a USB-serial adapter, and a USB 2.0 hub gives 4 to 7 ports (hubs cascade at most five deep
// below the root, 127 devices per host controller), each adapter drawing bus power; adapters also
// bring their own latency timers (16 ms by default on common chips), which the reply timers absorb.
// A bench of 8-16 radios on two powered hubs is what a dealer can cable, watch and swap; the
// software is not the bottleneck there. On this machine the virtual radios' pacing threads share
// the two cores with the program, so ratio_8 also includes them.
#include "core/image/DataImage.h"
#include "platform/TransferRunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <sys/resource.h>

namespace {

constexpr int MaxRadios = 8;

QString simPath() {
    const QString path = qEnvironmentVariable("R526_SIM");
    return path.isEmpty() ? QStringLiteral(R526_SIM_PATH) : path;
}

r526::DataImage patternImage(int offset) {
    r526::DataImage image;
    for (int a = 0; a < r526::DataImage::Size; ++a)
        image[a] = static_cast<std::uint8_t>(a * 7 + offset);
    return image;
}

double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// A 1 ms timer watching the event loop: the longest time beyond its interval it had to wait, and
// when that was.
class StallWatch {
  public:
    StallWatch() {
        tick_.setTimerType(Qt::PreciseTimer);
        tick_.setInterval(1);
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            const double stall = sinceTick_.nsecsElapsed() / 1e6 - tick_.interval();
            if (stall > longestMs) {
                longestMs = stall;
                atMs = sinceStart_.nsecsElapsed() / 1e6;
            }
            sinceTick_.restart();
        });
    }
    void start() {
        sinceStart_.start();
        sinceTick_.start();
        tick_.start();
    }
    void stop() { tick_.stop(); }

    double longestMs = 0;
    double atMs = 0;

  private:
    QTimer tick_;
    QElapsedTimer sinceTick_;
    QElapsedTimer sinceStart_;
};

// The event loop with nothing to do but the watch, for as long as a fleet write takes: what the
// machine's own scheduling costs, apart from the program.
double idleStallMs(double forMs) {
    StallWatch watch;
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(forMs), &loop, &QEventLoop::quit);
    watch.start();
    loop.exec();
    watch.stop();
    return watch.longestMs;
}

struct Figures {
    double wallMs = 0;
    double cpuMs = 0;
    double stallMs = 0;
    double stallAtMs = 0;
    bool allWritten = false;
    std::string failure;
};

// Writes the image into the first n radios at once, all with backup and verify.
Figures runFleet(int n, const QStringList& devices, const r526::DataImage& image, const QString& backups,
                 bool watchStalls) {
    r526::platform::TransferRunner::Settings settings;
    settings.backupFolder = backups;
    r526::platform::TransferRunner runner(settings);
    for (int radio = 0; radio < n; ++radio)
        runner.addRadio(devices[radio]);
    Figures figures;
    QEventLoop loop;
    QObject::connect(&runner, &r526::platform::TransferRunner::allFinished, &loop, &QEventLoop::quit);

    StallWatch watch;
    QElapsedTimer wall;
    const double cpuBefore = cpuMs();
    wall.start();
    if (watchStalls)
        watch.start();
    for (int radio = 0; radio < n; ++radio)
        runner.start(radio, {r526::CloneDirection::Write, image, {}});
    loop.exec();
    watch.stop();
    figures.wallMs = wall.nsecsElapsed() / 1e6;
    figures.cpuMs = cpuMs() - cpuBefore;
    figures.stallMs = watch.longestMs;
    figures.stallAtMs = watch.atMs;
    figures.allWritten = true;
    for (int radio = 0; radio < n; ++radio) {
        const auto& result = runner.result(radio);
        if (!result || result->outcome != r526::JobOutcome::WrittenAndVerified) {
            figures.allWritten = false;
            figures.failure = devices[radio].toStdString() + ": " + (result ? result->failure : "no result");
        }
    }
    return figures;
}

void SeveralRadiosAtOnce(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "fleet_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    QTemporaryDir folder;
    QProcess sim;
    sim.start(simPath(), {"--count", QString::number(MaxRadios), "--dir", folder.filePath("radios")});
    QStringList devices;
    while (devices.size() < MaxRadios && (sim.canReadLine() || sim.waitForReadyRead(5000)))
        while (sim.canReadLine())
            devices << QString::fromUtf8(sim.readLine()).trimmed();
    if (devices.size() < MaxRadios) {
        state.SkipWithError("r526-sim did not start eight radios");
        return;
    }
    const QString backups = folder.filePath("backups");

    for (auto _ : state) {
        double total = 0;
        double wallOne = 0;
        int round = 0;
        for (const int n : {1, 2, 4, 8}) {
            // A new image each round, so that no radio already holds it.
            const Figures figures = runFleet(n, devices, patternImage(++round), backups, false);
            if (!figures.allWritten) {
                state.SkipWithError(figures.failure.c_str());
                return;
            }
            if (n == 1)
                wallOne = figures.wallMs;
            total += figures.wallMs;
            const std::string suffix = std::to_string(n);
            state.counters["wall_" + suffix + "_ms"] = figures.wallMs;
            state.counters["ratio_" + suffix] = figures.wallMs / wallOne;
            state.counters["cpu_per_radio_" + suffix + "_ms"] = figures.cpuMs / n;
        }
        const Figures watched = runFleet(MaxRadios, devices, patternImage(++round), backups, true);
        if (!watched.allWritten) {
            state.SkipWithError(watched.failure.c_str());
            return;
        }
        state.counters["stall_8_ms"] = watched.stallMs;
        state.counters["stall_8_at_ms"] = watched.stallAtMs;
        state.counters["stall_idle_ms"] = idleStallMs(watched.wallMs);
        state.SetIterationTime(total / 1000.0);
    }
    sim.terminate();
    sim.waitForFinished(3000);
}

} // namespace

BENCHMARK(SeveralRadiosAtOnce)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
