#include "gui/files/ChannelListTexts.h"

#include "core/text/TwoLanguageText.h"
#include "gui/app/UiText.h"

namespace r526::gui {

namespace {
using Entry = r526::TwoLanguageText<ChannelListText>;

constexpr Entry Texts[] = {
    {ChannelListText::ImportMenu, "&Import Channels...", "导入信道(&I)..."},
    {ChannelListText::ExportMenu, "&Export Channels...", "导出信道(&E)..."},
    {ChannelListText::CopyMenu, "Co&py Channels", "复制信道(&P)"},
    {ChannelListText::PasteMenu, "P&aste Channels", "粘贴信道(&A)"},
    {ChannelListText::FileFilter, "CSV Channel Lists (*.csv);;All Files (*)",
     "CSV 信道列表 (*.csv);;所有文件 (*)"},
    {ChannelListText::ImportUnreadable, "The channel list %1 cannot be read: %2", "无法读取信道列表 %1：%2"},
    {ChannelListText::ImportRefused,
     "The channel list %1 was not imported and the channels are unchanged, because:",
     "信道列表 %1 未导入，信道保持不变，原因如下："},
    {ChannelListText::ImportReplaceAsk,
     "The open file has unsaved changes. Replace all its channels by the %1 channels of %2?",
     "当前文件有未保存的修改。是否用 %2 中的 %1 个信道替换其全部信道？"},
    {ChannelListText::ImportDone, "%1 channels were imported from %2.", "已从 %2 导入 %1 个信道。"},
    {ChannelListText::ExportFailed, "The channel list %1 cannot be written: %2", "无法写入信道列表 %1：%2"},
    {ChannelListText::PasteRefused, "Nothing was pasted and the channels are unchanged, because:",
     "未粘贴任何信道，信道保持不变，原因如下："},
    {ChannelListText::PastePastLastChannel,
     "The pasted rows would need channels %1 to %2, but the radio has 16 channels. Nothing was pasted.",
     "粘贴的行需要信道 %1 至 %2，但本机只有 16 个信道。未粘贴任何信道。"},
    {ChannelListText::PasteReplaceAsk,
     "Pasting replaces channels %1, which hold the programmed channels %2. Replace them?",
     "粘贴将替换信道 %1，其中已编程的信道为 %2。是否替换？"},
    {ChannelListText::PasteDone, "Pasted into channels %1.", "已粘贴到信道 %1。"},
    {ChannelListText::ClearAsk, "Clear channels %1? Their settings are lost.",
     "是否清除信道 %1？其设置将丢失。"},
    {ChannelListText::NotesHeading, "Please note:", "请注意："},
    {ChannelListText::NoChannels, "the channel list holds no channels", "信道列表中没有信道"},
};
} // namespace

QString channelListText(ChannelListText text, bool chinese) {
    return uiString(r526::lookUpText(Texts, text, chinese));
}

} // namespace r526::gui
