// Clone transfers against the virtual radio r526-sim at its true 9600-baud pace, through the same
// port adapter and engine driver as the clone dialog. Figures per transfer:
//   wall_ms     begin to end of the transfer
//   floor_ms    the protocol's own floor: every mandated wait plus the line time of the bytes
//   ratio       wall_ms / floor_ms
//   stall_ms    the longest lateness of a 2 ms probe timer on the same event loop during the transfer
#include "BenchRadio.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/link/CloneEngine.h"
#include "core/link/CloneWire.h"
#include "platform/TransferRunner.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace r526::platform;

namespace {

using r526::CloneDirection;
using r526::CloneEngine;

constexpr double ByteMs = 11.0 * 1000.0 / 9600.0;

// Mandated waits and line time of a whole transfer, with the radio answering at once.
double floorMs(CloneDirection direction) {
    namespace w = r526::clonewire;
    const double beforeSend = CloneEngine::SendIntervalMs + CloneEngine::PreSendWaitMs;
    // The reply is taken at the second settle poll, 20 + 40 ms after its first byte.
    const double settle = CloneEngine::FirstSettleWaitMs + CloneEngine::SettlePollIntervalMs;
    double total = 0;
    const r526::DataImage image;
    for (int step = w::HandshakeStep; step != w::EndStep; step = w::nextStep(step)) {
        const auto command = w::buildCommand(step, direction, image);
        total += beforeSend + static_cast<double>(command.size()) * ByteMs + ByteMs + settle;
    }
    return total + beforeSend + CloneEngine::ImmediateMs; // end command, then the completion timer
}

void transfer(benchmark::State& state, CloneDirection direction) {
    const BenchRadio radio;
    if (!radio.failure().isEmpty()) {
        state.SkipWithError(radio.failure().toStdString().c_str());
        return;
    }

    double stallMs = 0;
    for (auto _ : state) {
        QElapsedTimer probeClock;
        qint64 lastNs = 0;
        double worst = 0;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        probe.setInterval(2);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = probeClock.nsecsElapsed();
            worst = std::max(worst, (now - lastNs) / 1e6 - 2.0);
            lastNs = now;
        });
        // One plain session: a read keeps no backup, a write has no backup or verify read.
        TransferRunner runner({});
        runner.addRadio(radio.device());
        QEventLoop loop;
        QObject::connect(&runner, &TransferRunner::allFinished, &loop, &QEventLoop::quit);
        QElapsedTimer wall;
        probeClock.start();
        probe.start();
        wall.start();
        runner.start(0, {direction, r526::DataImage{}, {false, false}});
        loop.exec();
        const double wallMs = wall.nsecsElapsed() / 1e6;
        probe.stop();
        const r526::JobReport& result = *runner.result(0);
        if (result.outcome != r526::JobOutcome::Read && result.outcome != r526::JobOutcome::Written) {
            state.SkipWithError(result.failure.c_str());
            break;
        }
        state.SetIterationTime(wallMs / 1000.0);
        stallMs = std::max(stallMs, worst);
        state.counters["wall_ms"] = wallMs;
    }
    const double floorMs = floorMs(direction);
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = state.counters["wall_ms"] / floorMs;
    state.counters["stall_ms"] = stallMs;
}

void FullRead(benchmark::State& state) {
    transfer(state, CloneDirection::Read);
}
void FullWrite(benchmark::State& state) {
    transfer(state, CloneDirection::Write);
}

} // namespace

BENCHMARK(FullRead)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FullWrite)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
