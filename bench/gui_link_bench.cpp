// How long the user interface can stall while the radio link works: a 2 ms probe timer runs on the
// GUI event loop and its worst lateness is reported (stall_ms). On a busy machine that includes
// time the process simply was not scheduled, so the longest stretch of processor time the GUI
// thread spent between two probe ticks is reported beside it (busy_ms, where the clock exists).
//   CloneDialogRead / CloneDialogWrite: a whole transfer through the clone dialog against the
//     virtual radio at its true 9600-baud pace (target: stall_ms under 20).
//     wall_ms  Begin click to the dialog closing
//   PortWindowTests: the communication port window opening and testing its four ports (one a
//     pseudo-terminal, three missing devices).
//     wall_ms  opening to the end of the last port test (the four tests run side by side: ~200 ms)
#include "BenchRadio.h"
#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "gui/app/MessageBox.h"
#include "gui/link/CloneDialog.h"
#include "gui/link/PortWindow.h"
#include "platform/PortNames.h"
#include "platform/QtTransferJob.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

#ifdef Q_OS_UNIX
#include <time.h>

using namespace r526::gui;
using namespace r526::platform;
#endif

namespace {

constexpr int ProbeIntervalMs = 2;

// Processor time of the calling thread in nanoseconds (0 where the clock does not exist).
qint64 threadCpuNs() {
#ifdef Q_OS_UNIX
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
#else
    return 0;
#endif
}

// The worst lateness of a 2 ms timer on this thread's event loop while it runs, and the most
// processor time the thread spent between two of its ticks.
class StallProbe {
  public:
    StallProbe() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(ProbeIntervalMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            const qint64 cpu = threadCpuNs();
            worstNs_ = std::max(worstNs_, now - lastNs_ - ProbeIntervalMs * 1'000'000LL);
            busiestNs_ = std::max(busiestNs_, cpu - lastCpuNs_);
            lastNs_ = now;
            lastCpuNs_ = cpu;
        });
        clock_.start();
        lastNs_ = clock_.nsecsElapsed();
        lastCpuNs_ = threadCpuNs();
        timer_.start();
    }
    double worstMs() const { return static_cast<double>(worstNs_) / 1e6; }
    double busiestMs() const { return static_cast<double>(busiestNs_) / 1e6; }

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastNs_ = 0;
    qint64 worstNs_ = 0;
    qint64 lastCpuNs_ = 0;
    qint64 busiestNs_ = 0;
};

// Settings and the virtual radio of one run, apart from the user's own.
struct Environment {
    BenchRadio radio;

    Environment() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, radio.filePath("config"));
        for (int number = 1; number <= PortWindow::Ports; ++number)
            PortNames::setDevice(number, radio.filePath(QString("missing%1").arg(number)));
        if (radio.failure().isEmpty())
            PortNames::setDevice(1, radio.device());
    }
};

QApplication& application() {
    static int argc = 1;
    static char name[] = "gui_link_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Runs the event loop until `done` is called or the time limit passes.
void runUntil(const std::function<void(const std::function<void()>&)>& start, int limitMs) {
    QEventLoop loop;
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    start([&loop] { loop.quit(); });
    loop.exec();
}

bool transferCompleted(const CloneDialog& dialog) {
    return dialog.job() != nullptr && dialog.job()->result() &&
           (dialog.job()->result()->outcome == r526::JobOutcome::Written ||
            dialog.job()->result()->outcome == r526::JobOutcome::Read);
}

void cloneDialogTransfer(benchmark::State& state, r526::CloneDirection direction) {
    Application();
    Environment environment;
    if (!environment.radio.failure().isEmpty()) {
        state.SkipWithError(environment.radio.failure().toStdString().c_str());
        return;
    }
    double wallMs = 0;
    double stallMs = 0;
    double busyMs = 0;
    for (auto _ : state) {
        r526::AppState app;
        r526::fillNewImage(app);
        app.cloneDirection = direction;
        CloneDialog dialog(app, nullptr);
        // Backups stay in the run's folder. A write is one session, as a read is: the backup and
        // verify reads of a safe write are measured by safe_write_bench.
        dialog.setBackupFolder(environment.radio.filePath("backups"));
        dialog.setSafeWrite({false, false, {}});
        dialog.show();
        // The dialog's first layout and paint are not part of the transfer.
        runUntil([](const std::function<void()>& done) { QTimer::singleShot(100, done); }, 1000);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QElapsedTimer clock;
        StallProbe probe;
        runUntil(
            [&](const std::function<void()>& done) {
                QObject::connect(&dialog, &QDialog::finished, done);
                clock.start();
                dialog.findChild<QPushButton*>("CmdBegin")->click();
            },
            60000);
        wallMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        stallMs = probe.worstMs();
        busyMs = probe.busiestMs();
        if (!transferCompleted(dialog))
            state.SkipWithError("the transfer did not complete");
    }
    state.counters["wall_ms"] = wallMs;
    state.counters["stall_ms"] = stallMs;
    state.counters["busy_ms"] = busyMs;
}

void CloneDialogRead(benchmark::State& state) {
    cloneDialogTransfer(state, r526::CloneDirection::Read);
}
void CloneDialogWrite(benchmark::State& state) {
    cloneDialogTransfer(state, r526::CloneDirection::Write);
}

void PortWindowTests(benchmark::State& state) {
    application();
    Environment environment;
    if (!environment.radio.failure().isEmpty()) {
        state.SkipWithError(environment.radio.failure().toStdString().c_str());
        return;
    }
    QMdiArea area;
    area.resize(640, 480);
    area.show();
    double wallMs = 0;
    double stallMs = 0;
    double busyMs = 0;
    for (auto _ : state) {
        r526::AppState app;
        app.portWindowCaption = "Communication Port";
        auto* form = new PortWindow(app);
        QElapsedTimer clock;
        StallProbe probe;
        runUntil(
            [&](const std::function<void()>& done) {
                QObject::connect(form, &PortWindow::probesFinished, done);
                clock.start();
                area.addSubWindow(form)->show();
            },
            10000);
        wallMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        stallMs = std::max(stallMs, probe.worstMs());
        busyMs = std::max(busyMs, probe.busiestMs());
        if (form->probing())
            state.SkipWithError("the port tests did not end");
        form->unload();
        QApplication::processEvents();
    }
    state.counters["wall_ms"] = wallMs;
    state.counters["stall_ms"] = stallMs;
    state.counters["busy_ms"] = busyMs;
}

} // namespace

BENCHMARK(CloneDialogRead)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CloneDialogWrite)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PortWindowTests)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
