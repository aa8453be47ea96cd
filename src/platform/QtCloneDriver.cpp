/*
 * Wires one clone engine to a serial port adapter and three Qt timers. Port and timer
 * notifications are passed straight into the engine on the event loop.
 */
#include "platform/QtCloneDriver.h"

namespace r526::platform {

QtCloneDriver::QtCloneDriver(r526::CloneDirection direction, const r526::DataImage& image,
                             const QString& port, r526::CloneListener& listener, QObject* parent)
    : QObject(parent), timers_([this](r526::CloneTimer which) { engine_.timerFired(which); }),
      engine_(direction, image, port_, timers_, listener) {
    port_.setPortName(port);
    connect(&port_, &SerialPortAdapter::commEvent, this, [this](int code) { engine_.portEvent(code); });
    connect(&port_, &SerialPortAdapter::portLost, this,
            [this](const QString& reason) { engine_.portLost(reason.toStdString()); });
}

QtCloneDriver::~QtCloneDriver() {
    // The engine is abandoned while the port and timers it refers to still exist.
    engine_.abandon();
}

} // namespace r526::platform
