/*
 * Holds the device column's heading and tool tip in English and Chinese, and turns an id and a
 * language into a QString through the shared two-language lookup and uiString.
 */
#include "gui/link/LinkTexts.h"

#include "core/text/TwoLanguageText.h"
#include "gui/app/UiText.h"

#include <array>

namespace r526::gui {

namespace {
using Entry = r526::TwoLanguageText<LinkText>;

constexpr std::array<Entry, 2> kTexts{{
    {LinkText::DeviceHeader, "Device", "设备"},
    {LinkText::DeviceToolTip,
     "The serial device used for this port number: choose a detected port or type a path such as "
     "/dev/ttyUSB0.",
     "此端口号使用的串口设备：选择检测到的端口，或输入路径，例如 /dev/ttyUSB0。"},
}};
} // namespace

QString linkText(LinkText id, Language language) {
    return uiString(r526::lookUpText(kTexts, id, language));
}

} // namespace r526::gui
