// The serial port adapter over a real pseudo-terminal: the far end is a PtyLine of the virtual radio.
#include "LinkTestApp.h"
#include "platform/SerialPortAdapter.h"
#include "sim/PtyLine.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace r526::platform;

namespace {

// Runs the event loop until the condition holds (or gives up after the limit).
bool processUntil(const std::function<bool()>& done, int limitMs = 3000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

using Bytes = std::vector<std::uint8_t>;

TEST(SerialPortAdapter, ExchangesBytesAndNotifiesDataArrival) {
    ensureApp();
    r526::sim::PtyLine line;
    SerialPortAdapter port;
    std::vector<int> events;
    QObject::connect(&port, &SerialPortAdapter::commEvent, [&](int code) { events.push_back(code); });
    port.setPortName(QString::fromStdString(line.devicePath()));
    port.setSettings("9600,N,8,2");
    port.setBufferSizes(1024, 512);
    ASSERT_EQ(port.open(), std::nullopt);
    EXPECT_TRUE(port.isOpen());

    // Output in order, text as its ASCII bytes.
    port.writeText("PORGRAM");
    const Bytes block{0x57, 0x03, 0xB0, 0x08};
    port.writeBytes(block);
    Bytes far;
    ASSERT_TRUE(processUntil([&] {
        const auto got = line.readAvailable();
        far.insert(far.end(), got.begin(), got.end());
        return far.size() >= 11;
    }));
    EXPECT_EQ(far, Bytes({'P', 'O', 'R', 'G', 'R', 'A', 'M', 0x57, 0x03, 0xB0, 0x08}));
    EXPECT_EQ(port.outputCount(), 0);

    // No notification without a receive threshold; code 2 once one is set.
    const Bytes reply{0x06, 0x0A, 0x00};
    line.write(reply.data(), reply.size());
    ASSERT_TRUE(processUntil([&] { return port.bytesWaiting() == 3; }));
    EXPECT_TRUE(events.empty());
    port.discardInput();
    EXPECT_EQ(port.bytesWaiting(), 0);
    port.setReceiveThreshold(1);
    line.write(reply.data(), reply.size());
    ASSERT_TRUE(processUntil([&] { return port.bytesWaiting() == 3 && !events.empty(); }));
    EXPECT_EQ(events.front(), r526::ClonePort::EventReceive);
    EXPECT_EQ(port.lastEventCode(), 2);
    port.setReadLength(2);
    EXPECT_EQ(port.readWaiting(), Bytes({0x06, 0x0A}));
    port.setReadLength(0);
    EXPECT_EQ(port.readWaiting(), Bytes({0x00}));

    port.close();
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.bytesWaiting(), 0);
}

TEST(SerialPortAdapter, AVanishedDeviceClosesThePortAndIsReportedOnce) {
    ensureApp();
    auto line = std::make_unique<r526::sim::PtyLine>();
    SerialPortAdapter port;
    std::vector<QString> losses;
    QObject::connect(&port, &SerialPortAdapter::portLost,
                     [&](const QString& reason) { losses.push_back(reason); });
    port.setPortName(QString::fromStdString(line->devicePath()));
    port.setSettings("9600,N,8,2");
    ASSERT_EQ(port.open(), std::nullopt);
    const QString device = port.device();
    line->hangUp();
    ASSERT_TRUE(processUntil([&] { return !losses.empty(); }));
    processUntil([] { return false; }, 100); // later errors, if any, must not be reported again
    EXPECT_EQ(losses.size(), 1u);
    // Plain words; the system's own text is kept for the diagnostics log.
    EXPECT_EQ(losses.front(), device + " is no longer available: the device was disconnected.");
    EXPECT_FALSE(port.systemError().empty());
    EXPECT_FALSE(port.isOpen());
}

// The far end sees the last byte while the transfer's line settings are still in force; the
// port's previous settings (the pseudo-terminal's 9600 8N1) come back only after it.
TEST(SerialPortAdapter, TheLastBytesLeaveBeforeTheLineSettingsAreRestored) {
    ensureApp();
    r526::sim::PtyLine line;
    ASSERT_EQ(line.lineSettings(), "9600 8N1");
    SerialPortAdapter port;
    int closings = 0;
    QObject::connect(&port, &SerialPortAdapter::closed, [&] { ++closings; });
    port.setPortName(QString::fromStdString(line.devicePath()));
    port.setSettings("9600,N,8,2");
    ASSERT_EQ(port.open(), std::nullopt);
    ASSERT_EQ(line.lineSettings(), "9600 8N2");

    port.writeText("E");
    port.close();
    EXPECT_FALSE(port.isOpen()); // closed for its user at once...
    EXPECT_TRUE(port.closing()); // ...while the byte goes out
    EXPECT_EQ(line.lineSettings(), "9600 8N2");
    EXPECT_EQ(line.readAvailable(), Bytes({'E'}));
    ASSERT_TRUE(processUntil([&] { return !port.closing(); }));
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(line.lineSettings(), "9600 8N1");

    // Reopening while a close is in progress finishes it first; a port with nothing written
    // recently closes at once.
    ASSERT_EQ(port.open(), std::nullopt);
    port.writeBytes(Bytes{0x52, 0x00, 0x00, 0x08});
    ASSERT_EQ(port.open(), std::nullopt);
    EXPECT_FALSE(port.closing());
    EXPECT_TRUE(port.isOpen());
    port.discardOutput();
    port.close();
    EXPECT_FALSE(port.closing());
    EXPECT_EQ(line.lineSettings(), "9600 8N1");
}

TEST(SerialPortAdapter, DestroyingAClosingPortFinishesTheClose) {
    ensureApp();
    r526::sim::PtyLine line;
    {
        SerialPortAdapter port;
        port.setPortName(QString::fromStdString(line.devicePath()));
        port.setSettings("9600,N,8,2");
        ASSERT_EQ(port.open(), std::nullopt);
        port.writeText("E");
        port.close();
        EXPECT_TRUE(port.closing());
    }
    EXPECT_EQ(line.readAvailable(), Bytes({'E'}));
    EXPECT_EQ(line.lineSettings(), "9600 8N1");
}

struct OpenFailure {
    const char* device;
    const char* settings;
    const char* reason;
};

TEST(SerialPortAdapter, OpenFailuresNameTheDeviceAndTheReason) {
    ensureApp();
    r526::sim::PtyLine line;
    const std::string pty = line.devicePath();
    const OpenFailure cases[] = {
        {"/dev/r526-missing", "9600,N,8,2", "Cannot open /dev/r526-missing: the device does not exist."},
        {pty.c_str(), "9600,X,8,2", "the settings \"9600,X,8,2\" are not valid."},
        {pty.c_str(), "9600,N,8", "the settings \"9600,N,8\" are not valid."},
        {"", "9600,N,8,2", "No serial port is chosen."},
    };
    for (const OpenFailure& c : cases) {
        SerialPortAdapter port;
        port.setPortName(c.device);
        port.setSettings(c.settings);
        const auto error = port.open();
        ASSERT_TRUE(error.has_value()) << c.device;
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
        EXPECT_FALSE(port.isOpen());
    }
}

} // namespace
