/*
 * Holds the English and Chinese text of each PortText key, found at run time by key and language
 * and returned as a QString.
 */
#include "platform/PortTexts.h"

#include "core/text/TwoLanguageText.h"

#include <string_view>

namespace r526::platform {

namespace {
using Entry = r526::TwoLanguageText<PortText>;

// Each entry gives one key, then its English text, then its Chinese text, all as UTF-8 literals.
// The %1 and %2 markers are left in place for the caller to fill with QString::arg. Because the
// table is constexpr, it is built at compile time.
constexpr Entry Texts[] = {
    {PortText::NoPortChosen, "No serial port is chosen.", "未选择串口。"},
    {PortText::SettingsNotValid, "Cannot open %1: the settings \"%2\" are not valid.",
     "无法打开 %1：设置“%2”无效。"},
    {PortText::SettingsRefused, "Cannot open %1: the port refuses the settings \"%2\".",
     "无法打开 %1：端口不接受设置“%2”。"},
    {PortText::NoSuchDevice, "Cannot open %1: the device does not exist.", "无法打开 %1：设备不存在。"},
    {PortText::PermissionDeniedJoinGroup,
     "Cannot open %1: permission denied. The device belongs to the %2 group: add your user to it "
     "(sudo usermod -aG %2 $USER), then log out and in again.",
     "无法打开 %1：没有权限。该设备属于 %2 组：请将用户加入该组（sudo usermod -aG %2 "
     "$USER），然后重新登录。"},
    {PortText::PermissionDeniedOwnerOnly,
     "Cannot open %1: permission denied. The device is not open to any group, only to its owner %2; "
     "ask the administrator for access to it.",
     "无法打开 %1：没有权限。该设备不对任何组开放，只有其所有者 %2 可以使用；请向管理员申请访问权限。"},
    {PortText::PermissionDenied, "Cannot open %1: permission denied.", "无法打开 %1：没有权限。"},
    {PortText::InUse, "Cannot open %1: the port is in use by another program.",
     "无法打开 %1：端口被其他程序占用。"},
    {PortText::AlreadyOpen, "Cannot open %1: the port is already open.", "无法打开 %1：端口已打开。"},
    {PortText::OtherReason, "Cannot open %1: the system refused to open it.",
     "无法打开 %1：系统拒绝打开该设备。"},
    {PortText::NoLongerAvailable, "%1 is no longer available: the device was disconnected.",
     "%1 已不可用：设备已断开。"},
    {PortText::DevicesPresent, "Serial devices present: %1.", "现有串口设备：%1。"},
    {PortText::NoDevicesPresent, "No serial devices are present.", "没有发现串口设备。"},
};
} // namespace

QString portText(PortText text, Language language) {
    // The view is not assumed to end in a null character, so its size is passed on explicitly.
    const std::string_view found = r526::lookUpText(Texts, text, language);
    // fromUtf8 is needed because the Chinese texts are multi-byte UTF-8; a Latin-1 conversion
    // would garble them.
    return QString::fromUtf8(found.data(), static_cast<qsizetype>(found.size()));
}

} // namespace r526::platform
