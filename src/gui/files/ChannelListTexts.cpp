/*
 * Holds the channel-list texts as a constant table that pairs each ChannelListText with its
 * English and Chinese wording. channelListText asks r526::lookUpText for the entry of the given id
 * in the given language and passes the result through uiString to get a QString.
 */
#include "gui/files/ChannelListTexts.h"

#include "core/text/TwoLanguageText.h"
#include "gui/app/UiText.h"

namespace r526::gui {

namespace {
using Entry = r526::TwoLanguageText<ChannelListText>;

// Callers fill %1 and %2 with arg, so each entry needs the same placeholders in both languages. A
// & marks the mnemonic of a menu item or control; the Chinese texts write it as a trailing (&X).
// The file filter uses the Qt file-dialog form, with filters separated by ";;". Rows may come in
// any order, since each one names its own id.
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
    {ChannelListText::ChooserTitle, "Import Channels", "导入信道"},
    {ChannelListText::ChooserIntro,
     "Check the rows of %1 to import. A row this radio cannot take shows why and cannot be checked.",
     "勾选要从 %1 导入的行。本机无法使用的行显示原因，不能勾选。"},
    {ChannelListText::ChooserRowHeader, "Row", "行"},
    {ChannelListText::ChooserNameHeader, "Name", "名称"},
    {ChannelListText::ChooserRemarkHeader, "Why not / note", "原因 / 说明"},
    {ChannelListText::ChooserCount, "%1 of 16 channels", "%1 / 16 个信道"},
    {ChannelListText::ChooserPlaceByList,
     "Into the channels of the list's &Location (otherwise in file order from channel 1); "
     "the other channels are cleared",
     "放入列表 Location 所指的信道（否则从信道 1 起按文件顺序）；其他信道被清除(&L)"},
    {ChannelListText::ChooserPlaceFrom, "&From channel", "从信道(&F)"},
    {ChannelListText::ChooserPlaceFromRest, "down, in file order; the other channels stay",
     "起按文件顺序向下放入；其他信道保持不变"},
    {ChannelListText::ChooserImportButton, "&Import", "导入(&I)"},
};
} // namespace

// An id added to the enum needs a row in Texts too, so that the lookup has wording for it in both
// languages.
QString channelListText(ChannelListText text, Language language) {
    return uiString(r526::lookUpText(Texts, text, language));
}

} // namespace r526::gui
