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
    Entry{FleetTextId::ReadMenuItem, "Read Several Radios...", "多台对讲机读取..."},
    Entry{FleetTextId::ReadWindowTitle, "Read Several Radios", "多台对讲机读取"},
    Entry{FleetTextId::ReadRunning, "Running", "正在读取"},
    Entry{FleetTextId::ReadStillRunning, "Radios are still being read. Cancel them and close?",
          "仍在读取对讲机。取消读取并关闭吗？"},
    Entry{FleetTextId::FolderLabel, "Folder:", "文件夹："},
    Entry{FleetTextId::ChooseFolder, "Choose...", "选择..."},
    Entry{FleetTextId::FolderTitle, "Folder for the data files", "数据文件的文件夹"},
    Entry{FleetTextId::FolderPrompt, "The folder each radio's data file is saved in",
          "每台对讲机的数据文件保存到的文件夹"},
    Entry{FleetTextId::ReadInto, "Read into %1", "已读取到 %1"},
    Entry{FleetTextId::ReadNotSaved, "Read, but %1 could not be saved: %2", "已读取，但无法保存 %1：%2"},
    Entry{FleetTextId::NotKept, "The data read from the radio could not be kept.",
          "从对讲机读取的数据无法保存。"},
    Entry{FleetTextId::KeptInBackup, "The data read from the radio is kept in the backup %1",
          "从对讲机读取的数据保存在备份 %1 中"},
    Entry{FleetTextId::SameFileName, "Not read: %1 would be saved as the same file %2.",
          "未读取：%1 会保存为同一个文件 %2。"},
    Entry{FleetTextId::AlreadyListed, "This device is already listed (%1).", "此设备已在列表中（%1）。"},
    Entry{FleetTextId::EndedWritten, "Written", "已写入"},
    Entry{FleetTextId::EndedAlreadyHeld, "Already held", "已有此数据"},
    Entry{FleetTextId::EndedCancelled, "Cancelled", "已取消"},
    Entry{FleetTextId::EndedFailed, "Failed", "失败"},
    Entry{FleetTextId::EndedRead, "Read", "已读取"},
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

std::string fleetReadSummary(int read, int failed, int running, bool chinese) {
    std::string text = chinese
                           ? "已读取 " + std::to_string(read) + " 台，失败 " + std::to_string(failed) + " 台"
                           : std::to_string(read) + " read, " + std::to_string(failed) + " failed";
    if (running > 0)
        text += chinese ? "，正在读取 " + std::to_string(running) + " 台"
                        : ", " + std::to_string(running) + " running";
    return text;
}

} // namespace r526
