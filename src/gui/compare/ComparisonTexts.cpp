/*
 * Two-language texts of the comparison window, one entry per ComparisonText, each with its English
 * and its Chinese wording; comparisonText resolves an entry through lookUpText with the chinese
 * flag and turns the result into a QString through uiString.
 */
#include "gui/compare/ComparisonTexts.h"

#include "core/text/TwoLanguageText.h"
#include "gui/app/UiText.h"

namespace r526::gui {

namespace {
using Entry = r526::TwoLanguageText<ComparisonText>;

// The %1 and %2 markers are left in place here; callers fill them with QString::arg. An entry's
// access-key marker (&) sits in both languages, so the key keeps working after a switch.
constexpr Entry Texts[] = {
    {ComparisonText::MenuItem, "&Compare...", "比较(&C)..."},
    {ComparisonText::Title, "Compare", "比较"},
    {ComparisonText::CompareWith, "Compare the open data with:", "将当前数据与以下内容比较："},
    {ComparisonText::FileButton, "&File...", "文件(&F)..."},
    {ComparisonText::BackupButton, "&Backup...", "备份(&B)..."},
    {ComparisonText::RadioButton, "&Radio", "对讲机(&R)"},
    {ComparisonText::OpenSide, "Open data: %1", "当前数据：%1"},
    {ComparisonText::FileSide, "File: %1", "文件：%1"},
    {ComparisonText::BackupSide, "Backup: %1", "备份：%1"},
    {ComparisonText::RadioSide, "Radio (COM%1)", "对讲机（COM%1）"},
    {ComparisonText::NothingChosen, "Choose a file, a backup or the radio.", "请选择文件、备份或对讲机。"},
    {ComparisonText::Differences, "Differences (open data -> %1):", "差异（当前数据 -> %1）："},
    {ComparisonText::Same, "Both hold the same data.", "两者数据相同。"},
    {ComparisonText::FileUnreadable, "The file %1 cannot be read: %2", "无法读取文件 %1：%2"},
};
} // namespace

QString comparisonText(ComparisonText text, bool chinese) {
    return uiString(r526::lookUpText(Texts, text, chinese));
}

} // namespace r526::gui
