#include "platform/QtCloneDriver.h"

namespace r526::platform {

QtCloneDriver::QtCloneDriver(r526::CloneDirection direction, const r526::DataImage& image,
                             const QString& port, r526::CloneListener& listener, QObject* parent)
    : QObject(parent), engine_(direction, image, port_, *this, listener) {
    port_.setPortName(port);
    const std::pair<QTimer*, r526::CloneTimer> timers[] = {{&sendTimer_, r526::CloneTimer::Send},
                                                           {&replyTimer_, r526::CloneTimer::Reply},
                                                           {&waitTimer_, r526::CloneTimer::Wait}};
    for (auto [qtimer, which] : timers) {
        qtimer->setSingleShot(true);
        qtimer->setTimerType(Qt::PreciseTimer);
        connect(qtimer, &QTimer::timeout, this, [this, which = which] { engine_.timerFired(which); });
    }
    connect(&port_, &SerialPortAdapter::commEvent, this, [this](int code) { engine_.portEvent(code); });
    connect(&port_, &SerialPortAdapter::portLost, this,
            [this](const QString& reason) { engine_.portLost(reason.toStdString()); });
}

QtCloneDriver::~QtCloneDriver() {
    engine_.abandon();
}

QTimer& QtCloneDriver::timer(r526::CloneTimer which) {
    switch (which) {
    case r526::CloneTimer::Send:
        return sendTimer_;
    case r526::CloneTimer::Reply:
        return replyTimer_;
    case r526::CloneTimer::Wait:
        break;
    }
    return waitTimer_;
}

void QtCloneDriver::startTimer(r526::CloneTimer which, int milliseconds) {
    timer(which).start(milliseconds);
}

void QtCloneDriver::stopTimer(r526::CloneTimer which) {
    timer(which).stop();
}

} // namespace r526::platform
