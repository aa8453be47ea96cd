/*
 * Holds the English and Chinese texts of the several-radio window in a constant table looked up by
 * id, and builds a short summary line directly in either language. fleetText hands the table, the
 * id and the language to lookUpText. fleetSummary here takes three plain counts and is a separate
 * overload from the tally-based one.
 */
#include "core/app/FleetTexts.h"

#include "core/text/TwoLanguageText.h"

#include <array>

namespace r526 {

namespace {

using Entry = r526::TwoLanguageText<FleetTextId>;

// Each entry pairs an id with its English text, then its Chinese text; fleetText finds texts only
// through this table.
constexpr std::array Entries{
    Entry{FleetTextId::MenuItem, "Program Several Radios...", "多台对讲机写入..."},
    Entry{FleetTextId::WindowTitle, "Program Several Radios", "多台对讲机写入"},
    Entry{FleetTextId::PortColumn, "Port", "端口"},
    Entry{FleetTextId::DeviceColumn, "Device", "设备"},
    Entry{FleetTextId::ProgressColumn, "Progress", "进度"},
    Entry{FleetTextId::PhaseColumn, "Phase", "阶段"},
    Entry{FleetTextId::ResultColumn, "Result", "结果"},
    Entry{FleetTextId::StartAll, "Start", "开始"},
    Entry{FleetTextId::CancelAll, "Cancel", "取消"},
    Entry{FleetTextId::StartOne, "Start", "开始"},
    Entry{FleetTextId::AddDevice, "Add", "添加"},
    Entry{FleetTextId::DevicePrompt, "Another device, e.g. /dev/ttyUSB4", "其他设备，例如 /dev/ttyUSB4"},
    Entry{FleetTextId::Close, "Close", "关闭"},
    Entry{FleetTextId::Ready, "Ready", "就绪"},
    Entry{FleetTextId::Running, "Running", "正在写入"},
    Entry{FleetTextId::Cancelled, "Cancelled.", "已取消。"},
    Entry{FleetTextId::PortUsedTwice, "This port is already used by another radio of this run.",
          "此端口已被本次写入的另一台对讲机使用。"},
    Entry{FleetTextId::RadioFailure, "The radio did not answer as expected:", "对讲机未按预期应答："},
    Entry{FleetTextId::StillRunning, "Radios are still being written. Cancel them and close?",
          "仍在写入对讲机。取消写入并关闭吗？"},
};

} // namespace

std::string_view fleetText(FleetTextId id, Language language) {
    return lookUpText(Entries, id, language);
}

// Built by concatenation rather than through the table. The Chinese form puts each count inside
// its phrase with "台", while the English form leads with the numbers. For example, written 3,
// failed 1, running 2 in English gives "3 written and verified, 1 failed, 2 running".
std::string fleetSummary(int written, int failed, int running, Language language) {
    std::string text =
        language == Language::Chinese
            ? "已写入并校验 " + std::to_string(written) + " 台，失败 " + std::to_string(failed) + " 台"
            : std::to_string(written) + " written and verified, " + std::to_string(failed) + " failed";
    // The running part is added only while some radio runs, so a finished run shows just the two
    // counts.
    if (running > 0)
        text += language == Language::Chinese ? "，正在写入 " + std::to_string(running) + " 台"
                                              : ", " + std::to_string(running) + " running";
    return text;
}

} // namespace r526
