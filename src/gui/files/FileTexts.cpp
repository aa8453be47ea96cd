/*
 * Gives the file-name messages in the chosen language, looked up by FileText in a constant table
 * and converted to a QString.
 */
#include "gui/files/FileTexts.h"

#include "core/text/TwoLanguageText.h"
#include "gui/app/UiText.h"

namespace r526::gui {

namespace {
using Entry = r526::TwoLanguageText<FileText>;

// One entry per FileText value; callers fill in %1.
constexpr Entry Texts[] = {
    {FileText::NoSuchFile, "Cannot open %1: the file does not exist.", "无法打开 %1：文件不存在。"},
    {FileText::RecentFileMissing, "%1 no longer exists. It has been removed from the recent files.",
     "%1 已不存在，已从最近使用的文件中移除。"},
};
} // namespace

QString fileText(FileText text, Language language) {
    return uiString(r526::lookUpText(Texts, text, language));
}

} // namespace r526::gui
