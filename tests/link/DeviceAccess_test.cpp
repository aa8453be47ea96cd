// The reason given for a device the user may not open, from the device's owner, group and mode.
#include "platform/DeviceAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace r526::platform;

namespace {

struct AccessCase {
    const char* name;
    unsigned mode;
    bool chinese;
    const char* expected; // %1 the device, %2 its group, %3 its owner
};

// GoogleTest calls this to print a parameter in failure messages. Printing only the name keeps a
// failing case readable.
void PrintTo(const AccessCase& c, std::ostream* os) {
    *os << c.name;
}

class DeviceAccessTest : public ::testing::TestWithParam<AccessCase> {};

// A real file stands for the device: its group and owner are whatever this test runs as.
TEST_P(DeviceAccessTest, NamesTheGroupToJoinOrSaysNoGroupHasAccess) {
    const AccessCase& c = GetParam();
    QTemporaryDir folder;
    const QString device = folder.filePath("ttyUSB9");
    QFile file(device);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // chmod sets the exact bits regardless of the umask applied when QFile created the file. For
    // example, 0640 leaves the group read-only.
    ASSERT_EQ(::chmod(device.toLocal8Bit().constData(), c.mode), 0);
    const QFileInfo info(device);
    // The real group and owner are filled in, so the expected text holds for whichever user runs
    // the test.
    const QString expected = QString::fromUtf8(c.expected)
                                 .replace("%1", device)
                                 .replace("%2", info.group())
                                 .replace("%3", info.owner());
    EXPECT_EQ(DeviceAccess::permissionDenied(device,
                                             (c.chinese ? r526::Language::Chinese : r526::Language::English)),
              expected);
}

// 0660 names the group to join. Both 0600 and 0640 give the owner-only text, so a group that may
// only read counts as no group access.
const AccessCase AccessCases[] = {
    {"GroupReadWrite", 0660, false,
     "Cannot open %1: permission denied. The device belongs to the %2 group: add your user to it "
     "(sudo usermod -aG %2 $USER), then log out and in again."},
    {"GroupReadWriteChinese", 0660, true,
     "无法打开 %1：没有权限。该设备属于 %2 组：请将用户加入该组（sudo usermod -aG %2 "
     "$USER），然后重新登录。"},
    {"OwnerOnly", 0600, false,
     "Cannot open %1: permission denied. The device is not open to any group, only to its owner %3; "
     "ask the administrator for access to it."},
    {"GroupReadOnly", 0640, false,
     "Cannot open %1: permission denied. The device is not open to any group, only to its owner %3; "
     "ask the administrator for access to it."},
    {"OwnerOnlyChinese", 0600, true,
     "无法打开 %1：没有权限。该设备不对任何组开放，只有其所有者 %3 可以使用；请向管理员申请访问权限。"},
};

// The generator names each test after its row, for example
// Modes/DeviceAccessTest.GroupReadWrite/GroupReadWrite.
INSTANTIATE_TEST_SUITE_P(Modes, DeviceAccessTest, ::testing::ValuesIn(AccessCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceAccess, AGroupNamedDialoutIsNamedInTheHint) {
    // permissionText takes group, owner and mode directly, so no file is needed. 020660 is the
    // character-device type bit with read-write for owner and group.
    EXPECT_EQ(
        DeviceAccess::permissionText("/dev/ttyUSB0", "dialout", "root", 020660, r526::Language::English),
        "Cannot open /dev/ttyUSB0: permission denied. The device belongs to the dialout group: add "
        "your user to it (sudo usermod -aG dialout $USER), then log out and in again.");
    // The group in the hint is the one passed in, not a fixed name.
    EXPECT_EQ(DeviceAccess::permissionText("/dev/ttyACM0", "uucp", "root", 020660, r526::Language::English),
              "Cannot open /dev/ttyACM0: permission denied. The device belongs to the uucp group: add "
              "your user to it (sudo usermod -aG uucp $USER), then log out and in again.");
}

} // namespace
