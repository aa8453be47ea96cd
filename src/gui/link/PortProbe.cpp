/*
 * Runs one port test at a time: start() opens and writes the port and arms a single-shot timer.
 * The timeout or finishNow() closes the port and reports success, while a failed open is reported
 * later from the event loop.
 */
#include "gui/link/PortProbe.h"

namespace r526::gui {

PortProbe::PortProbe(QObject* parent) : QObject(parent) {
    hold_.setSingleShot(true);
    hold_.setInterval(HoldMs);
    connect(&hold_, &QTimer::timeout, this, &PortProbe::finishNow);
}

void PortProbe::start(int portNumber) {
    // Bumping the generation makes a queued failure report from an earlier start() drop itself at
    // the check below.
    ++generation_;
    holding_ = false;
    hold_.stop();
    // A test that failed or was abandoned after opening must not leave the port open for the next.
    port_.close();
    running_ = true;
    failure_.clear();

    port_.setPortNumber(portNumber);
    port_.setSettings("19200,N,8,1");
    port_.setReadLength(0);
    if (const auto reason = port_.open()) {
        failure_ = QString::fromStdString(*reason);
        const int generation = generation_;
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (generation == generation_)
                    finish(false);
            },
            Qt::QueuedConnection);
        return;
    }
    port_.writeText("ATI1\r");
    holding_ = true;
    hold_.start();
}

void PortProbe::finishNow() {
    // This guard keeps a timeout after finishNow(), or a second finishNow(), from emitting
    // finished() twice.
    if (!holding_)
        return;
    holding_ = false;
    hold_.stop();
    port_.close();
    finish(true);
}

void PortProbe::finish(bool usable) {
    running_ = false;
    emit finished(usable);
}

} // namespace r526::gui
