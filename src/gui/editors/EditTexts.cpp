#include "gui/editors/EditTexts.h"

#include "core/link/ShownImage.h"
#include "core/model/ChannelGrid.h"
#include "core/text/StringTable.h"
#include "core/text/TwoLanguageText.h"
#include "gui/app/UiText.h"

namespace r526::gui {

namespace {
using Entry = r526::TwoLanguageText<EditText>;

constexpr Entry Texts[] = {
    {EditText::UndoMenu, "&Undo", "撤销(&U)"},
    {EditText::RedoMenu, "&Redo", "重做(&R)"},
    {EditText::UndoNamedMenu, "&Undo %1", "撤销%1(&U)"},
    {EditText::RedoNamedMenu, "&Redo %1", "重做%1(&R)"},
    {EditText::BandChange, "Band Change", "频段更改"},
    {EditText::MemoryMapEdit, "Memory Map Edit", "内存映射编辑"},
    {EditText::ImportChannels, "Import Channels", "导入信道"},
    {EditText::PasteChannels, "Paste Channels", "粘贴信道"},
    {EditText::ClearChannels, "Clear Channels", "清除信道"},
    {EditText::ReadFromRadio, "Read from Radio", "从对讲机读取数据"},
};

QString cellName(int channel, int column, bool chinese) {
    const auto headers = r526::channelGridHeaders(chinese);
    return uiString(r526::ShortLabel(headers[0])) + QLatin1Char(' ') + QString::number(channel) +
           QLatin1Char(' ') + uiString(r526::ShortLabel(headers[static_cast<std::size_t>(column)]));
}
} // namespace

QString editText(EditText text, bool chinese) {
    return uiString(r526::lookUpText(Texts, text, chinese));
}

EditName editName(EditText text) {
    return {editText(text, false), editText(text, true)};
}

EditName cellEditName(int channel, int column) {
    return {cellName(channel, column, false), cellName(channel, column, true)};
}

EditName settingEditName(TextId label) {
    return {uiString(r526::ShortLabel(r526::textOf(label, false))),
            uiString(r526::ShortLabel(r526::textOf(label, true)))};
}

} // namespace r526::gui
