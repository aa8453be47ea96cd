#pragma once

#include "platform/SerialPortAdapter.h"

#include <QObject>
#include <QTimer>

namespace r526::gui {

// The port test of the communication port window: open port number n at "19200,N,8,1", write
// "ATI1" and a carriage return, keep the port open for 200 ms, close it. Nothing is read back; the
// test only tells whether the port can be opened and written. The 200 ms are a timer, so the four
// tests run side by side and the window stays responsive.
class PortProbe : public QObject {
    Q_OBJECT
  public:
    static constexpr int HoldMs = 200;

    explicit PortProbe(QObject* parent = nullptr);

    // Starts the test of a port number (its device as mapped now); a test still running is
    // abandoned first. The outcome always comes later through finished(), never from inside start().
    void start(int portNumber);
    // True from start() until finished() has been emitted.
    bool running() const { return running_; }
    // Ends a test that holds its port open at once, with the outcome it already has (the port
    // opened and was written), and closes the port.
    void finishNow();
    // Why the last test failed (device and reason), or empty.
    QString failure() const { return failure_; }

  signals:
    void finished(bool usable);

  private:
    void finish(bool usable);

    platform::SerialPortAdapter port_;
    QTimer hold_;
    bool running_ = false;
    bool holding_ = false; // the port is open and written, waiting out the 200 ms
    int generation_ = 0;   // tells a stale failure report from the current test's
    QString failure_;
};

} // namespace r526::gui
