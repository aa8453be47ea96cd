#include "platform/PortTexts.h"

namespace r526::platform {

namespace {
struct Pair {
    PortText id;
    const char* english;
    const char* chinese;
};

constexpr Pair Texts[] = {
    {PortText::NoPortChosen, "No serial port is chosen.", "未选择串口。"},
    {PortText::SettingsNotValid, "Cannot open %1: the settings \"%2\" are not valid.",
     "无法打开 %1：设置“%2”无效。"},
    {PortText::SettingsRefused, "Cannot open %1: the port refuses the settings \"%2\".",
     "无法打开 %1：端口不接受设置“%2”。"},
    {PortText::NoSuchDevice, "Cannot open %1: the device does not exist.", "无法打开 %1：设备不存在。"},
    {PortText::PermissionDeniedDialout,
     "Cannot open %1: permission denied. Add your user to the dialout group "
     "(sudo usermod -aG dialout $USER), then log out and in again.",
     "无法打开 %1：没有权限。请将用户加入 dialout 组（sudo usermod -aG dialout $USER），然后重新登录。"},
    {PortText::PermissionDenied, "Cannot open %1: permission denied.", "无法打开 %1：没有权限。"},
    {PortText::InUse, "Cannot open %1: the port is in use by another program.",
     "无法打开 %1：端口被其他程序占用。"},
    {PortText::AlreadyOpen, "Cannot open %1: the port is already open.", "无法打开 %1：端口已打开。"},
    {PortText::OtherReason, "Cannot open %1: %2.", "无法打开 %1：%2。"},
    {PortText::NoLongerAvailable, "%1 is no longer available (%2).", "%1 已不可用（%2）。"},
};
} // namespace

QString portText(PortText text, bool chinese) {
    for (const Pair& pair : Texts)
        if (pair.id == text)
            return QString::fromUtf8(chinese ? pair.chinese : pair.english);
    return {};
}

} // namespace r526::platform
