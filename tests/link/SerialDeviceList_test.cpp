// The serial devices offered to the user: those the system reports, under their stable by-id
// names, and the devices of the four port numbers, which are always offered (a pseudo-terminal
// is never reported by the system).
#include "LinkTestApp.h"
#include "cli/Cli.h"
#include "platform/PortNames.h"
#include "platform/SerialDeviceList.h"
#include "platform/SerialPortAdapter.h"
#include "sim/PtyLine.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace r526::platform;

namespace {

class SerialDeviceListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureApp();
        ASSERT_TRUE(folder_.isValid());
        qputenv("XDG_CONFIG_HOME", folder_.filePath("config").toUtf8());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.filePath("config"));
        // Every number names a device that does not exist, unless a test says otherwise.
        for (int number = 1; number <= 4; ++number)
            PortNames::setDevice(number, missing(number));
    }
    QString missing(int number) const { return folder_.filePath(QString("missing%1").arg(number)); }

    QTemporaryDir folder_;
};

TEST_F(SerialDeviceListTest, WithNoDevicePresentTheNumbersDevicesAreOfferedAsAbsent) {
    const QList<SerialDevice> devices = SerialDeviceList::build({}, folder_.filePath("by-id"));
    ASSERT_EQ(devices.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(devices[i].device, missing(i + 1));
        EXPECT_FALSE(devices[i].present);
        EXPECT_EQ(devices[i].portNumbers, QList<int>{i + 1});
    }
    EXPECT_EQ(SerialDeviceList::presentText(devices, r526::Language::English),
              "No serial devices are present.");
    EXPECT_EQ(SerialDeviceList::presentText(devices, r526::Language::Chinese),
              QString::fromUtf8("没有发现串口设备。"));
}

TEST_F(SerialDeviceListTest, APseudoTerminalMappedToANumberIsOfferedAsPresent) {
    r526::sim::PtyLine line;
    const QString pty = QString::fromStdString(line.devicePath());
    PortNames::setDevice(2, pty);
    PortNames::setDevice(4, pty);
    const QList<SerialDevice> devices = SerialDeviceList::build({}, folder_.filePath("by-id"));
    ASSERT_EQ(devices.size(), 3); // missing1, the pseudo-terminal (COM2 and COM4), missing3
    EXPECT_EQ(devices[1].device, pty);
    EXPECT_TRUE(devices[1].present);
    EXPECT_EQ(devices[1].portNumbers, (QList<int>{2, 4}));
    EXPECT_EQ(SerialDeviceList::presentText(devices, r526::Language::English),
              "Serial devices present: " + pty + ".");
}

// A reported device with a by-id link is offered under the link, and a number mapped to either
// name is matched to it.
TEST_F(SerialDeviceListTest, AReportedDeviceIsOfferedUnderItsStableName) {
    r526::sim::PtyLine line;
    r526::sim::PtyLine other;
    const QString pty = QString::fromStdString(line.devicePath());
    const QString otherPty = QString::fromStdString(other.devicePath());
    ASSERT_TRUE(QDir(folder_.path()).mkdir("by-id"));
    const QString link = folder_.filePath("by-id/usb-FTDI_FT232R_USB_UART_A12345-if00-port0");
    ASSERT_TRUE(QFile::link(pty, link));
    PortNames::setDevice(1, link);
    PortNames::setDevice(3, otherPty);

    SerialDevice cable;
    cable.systemLocation = pty;
    cable.description = "FT232R USB UART";
    cable.manufacturer = "FTDI";
    cable.serialNumber = "A12345";
    cable.vendorId = 0x0403;
    cable.productId = 0x6001;
    SerialDevice builtIn;
    builtIn.systemLocation = otherPty;
    const QList<SerialDevice> devices = SerialDeviceList::build({cable, builtIn}, folder_.filePath("by-id"));

    ASSERT_EQ(devices.size(), 4); // the two reported devices, then missing2 and missing4
    EXPECT_EQ(devices[0].device, link);
    EXPECT_EQ(devices[0].systemLocation, pty);
    EXPECT_EQ(devices[0].portNumbers, QList<int>{1});
    EXPECT_EQ(SerialDeviceList::details(devices[0]), "FT232R USB UART, FTDI, S/N A12345, USB 0403:6001");
    EXPECT_EQ(devices[1].device, otherPty); // no link: its own name
    EXPECT_EQ(devices[1].portNumbers, QList<int>{3});
    EXPECT_EQ(SerialDeviceList::details(devices[1]), "");
    EXPECT_EQ(devices[2].device, missing(2));
    EXPECT_EQ(devices[3].device, missing(4));
}

// A transfer that cannot open its port names the devices that are there.
TEST_F(SerialDeviceListTest, AnOpenFailureListsTheDevicesPresent) {
    r526::sim::PtyLine line;
    const QString pty = QString::fromStdString(line.devicePath());
    PortNames::setDevice(2, pty);
    for (const bool chinese : {false, true}) {
        SerialPortAdapter port;
        port.setLanguage((chinese ? r526::Language::Chinese : r526::Language::English));
        port.setPortNumber(1);
        port.setSettings("9600,N,8,2");
        const auto error = port.open();
        ASSERT_TRUE(error.has_value());
        const QString text = QString::fromStdString(*error);
        const QString present = SerialDeviceList::presentText(
            SerialDeviceList::current(), (chinese ? r526::Language::Chinese : r526::Language::English));
        EXPECT_TRUE(present.contains(pty)) << present.toStdString();
        EXPECT_TRUE(text.endsWith(' ' + present)) << *error;
        EXPECT_TRUE(text.startsWith(chinese ? QString::fromUtf8("无法打开 ") + missing(1)
                                            : "Cannot open " + missing(1) + ": the device does not exist."))
            << *error;
    }
}

// r526-cli ports: the same list, a line a device with the numbers mapped to it, or as JSON.
TEST_F(SerialDeviceListTest, TheCliListsTheDevicesWithTheirPortNumbers) {
    r526::sim::PtyLine line;
    const std::string pty = line.devicePath();
    PortNames::setDevice(2, QString::fromStdString(pty));
    PortNames::setDevice(3, QString::fromStdString(pty));
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> lines; // each must appear
    };
    const std::string missing1 = missing(1).toStdString();
    const Case cases[] = {
        {{"ports"}, {"COM1      " + missing1 + "  not present\n", "COM2,COM3 " + pty + "\n"}},
        {{"ports", "--json"},
         {"{\"device\": \"" + missing1 + "\", \"system_location\": \"\", \"present\": false, ",
          "{\"device\": \"" + pty + "\", \"system_location\": \"" + pty +
              "\", \"present\": true, \"description\": \"\", \"manufacturer\": \"\", \"serial_number\": "
              "\"\", \"vendor_id\": null, \"product_id\": null, \"ports\": [\"COM2\", \"COM3\"]}"}},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        r526::cli::CliIo io{out, err};
        EXPECT_EQ(r526::cli::runCli(c.args, io), 0) << err.str();
        EXPECT_EQ(err.str(), "");
        for (const std::string& expected : c.lines)
            EXPECT_NE(out.str().find(expected), std::string::npos) << out.str();
    }
}

} // namespace
