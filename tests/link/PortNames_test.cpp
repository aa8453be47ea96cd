/*
 * Checks how port numbers map to serial devices: each number has a default of /dev/ttyUSB followed
 * by the number less one, a stored choice overrides it and is saved in R-526/BackUp.ini under the
 * config home, and resolve turns a COM name of either case into its number's device while any
 * other name passes through unchanged.
 */
#include "platform/PortNames.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace r526::platform;

namespace {

// The settings file lives under XDG_CONFIG_HOME, pointed at a fresh folder before the first use.
TEST(PortNames, NumbersMapToStoredOrDefaultDevices) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());

    EXPECT_EQ(PortNames::device(1), "/dev/ttyUSB0");
    EXPECT_EQ(PortNames::device(4), "/dev/ttyUSB3");
    PortNames::setDevice(2, "/dev/pts/7");
    EXPECT_EQ(PortNames::device(2), "/dev/pts/7");
    EXPECT_TRUE(QFile::exists(config.filePath("R-526/BackUp.ini")));

    struct Case {
        const char* port;
        const char* device;
    };
    const Case cases[] = {{"COM2", "/dev/pts/7"},
                          {"com1", "/dev/ttyUSB0"},
                          {"COM3", "/dev/ttyUSB2"},
                          {"/dev/ttyACM0", "/dev/ttyACM0"},
                          {"COMX", "COMX"}};
    for (const Case& c : cases)
        EXPECT_EQ(PortNames::resolve(c.port), c.device) << c.port;

    // Storing an empty device clears the choice, so number 2 falls back to its default,
    // /dev/ttyUSB1.
    PortNames::setDevice(2, "");
    EXPECT_EQ(PortNames::device(2), "/dev/ttyUSB1");
}

} // namespace
