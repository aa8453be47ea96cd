#include "core/app/FleetTexts.h"

#include "core/text/TwoLanguageText.h"

#include <array>

namespace r526 {

namespace {

using Entry = r526::TwoLanguageText<FleetTextId>;

constexpr std::array Entries{
    Entry{FleetTextId::MenuItem, "Program &Several Radios...", "多台对讲机写入(&S)..."},
    Entry{FleetTextId::WindowTitle, "Program Several Radios", "多台对讲机写入"},
    Entry{FleetTextId::PortColumn, "Port", "端口"},
    Entry{FleetTextId::DeviceColumn, "Device", "设备"},
    Entry{FleetTextId::ProgressColumn, "Progress", "进度"},
    Entry{FleetTextId::PhaseColumn, "Phase", "阶段"},
    Entry{FleetTextId::ResultColumn, "Result", "结果"},
    Entry{FleetTextId::StartAll, "&Start", "开始(&S)"},
    Entry{FleetTextId::CancelAll, "&Cancel", "取消(&C)"},
    Entry{FleetTextId::StartOne, "Start", "开始"},
    Entry{FleetTextId::AddDevice, "&Add", "添加(&A)"},
    Entry{FleetTextId::DevicePrompt, "Another device, e.g. /dev/ttyUSB4", "其他设备，例如 /dev/ttyUSB4"},
    Entry{FleetTextId::Close, "C&lose", "关闭(&L)"},
    Entry{FleetTextId::Ready, "Ready", "就绪"},
    Entry{FleetTextId::Running, "Running", "正在写入"},
    Entry{FleetTextId::Cancelled, "Cancelled.", "已取消。"},
    Entry{FleetTextId::PortUsedTwice, "This port is already used by another radio of this run.",
          "此端口已被本次写入的另一台对讲机使用。"},
    Entry{FleetTextId::RadioFailure, "The radio did not answer as expected:", "对讲机未按预期应答："},
    Entry{FleetTextId::StillRunning, "Radios are still being written. Cancel them and close?",
          "仍在写入对讲机。取消写入并关闭吗？"},
    Entry{FleetTextId::AlreadyListed, "This device is already listed (%1).", "此设备已在列表中（%1）。"},
    Entry{FleetTextId::EndedWritten, "Written", "已写入"},
    Entry{FleetTextId::EndedAlreadyHeld, "Already held", "已有此数据"},
    Entry{FleetTextId::EndedCancelled, "Cancelled", "已取消"},
    Entry{FleetTextId::EndedFailed, "Failed", "失败"},
};

} // namespace

std::string_view fleetText(FleetTextId id, bool chinese) {
    return lookUpText(Entries, id, chinese);
}

std::string fleetSummary(const FleetTally& tally, bool chinese) {
    struct Part {
        int count;
        bool always;
        std::string_view english; // behind the number
        std::string_view chinese; // before the number
    };
    const Part parts[] = {
        {tally.writtenAndVerified, true, "written and verified", "已写入并校验"},
        {tally.writtenNotVerified, false, "written (not verified)", "已写入未校验"},
        {tally.alreadyHeld, false, "already held this data", "已有此数据"},
        {tally.cancelled, false, "cancelled", "已取消"},
        {tally.failed, true, "failed", "失败"},
        {tally.running, false, "running", "正在写入"},
    };
    std::string text;
    for (const Part& part : parts) {
        if (part.count == 0 && !part.always)
            continue;
        if (!text.empty())
            text += chinese ? "，" : ", ";
        text += chinese ? std::string(part.chinese) + ' ' + std::to_string(part.count) + " 台"
                        : std::to_string(part.count) + ' ' + std::string(part.english);
    }
    return text;
}

} // namespace r526
