#pragma once

#include "core/link/CloneEngine.h"
#include "platform/QtCloneTimers.h"
#include "platform/SerialPortAdapter.h"

#include <QObject>

namespace r526::platform {

// Runs a clone engine on the Qt event loop: its three timers are QTimers, its port is a
// SerialPortAdapter whose data-arrival and device-lost notifications are handed to the engine.
// The clone dialog and the command-line tool both transfer through this class.
//
// The listener's callbacks run inside the driver's own handlers: a window may show a modal
// message box from them, but must not delete the driver there (use deleteLater).
class QtCloneDriver : public QObject {
    Q_OBJECT
  public:
    // port: "COM1".."COM4" or a device path. The clone buffer is filled from the image here.
    QtCloneDriver(r526::CloneDirection direction, const r526::DataImage& image, const QString& port,
                  r526::CloneListener& listener, QObject* parent = nullptr);
    ~QtCloneDriver() override;

    r526::CloneEngine& engine() { return engine_; }
    const r526::CloneEngine& engine() const { return engine_; }
    SerialPortAdapter& port() { return port_; }

  private:
    SerialPortAdapter port_;
    QtCloneTimers timers_;
    r526::CloneEngine engine_;
};

} // namespace r526::platform
