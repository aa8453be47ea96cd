#include "gui/files/FileTexts.h"

namespace r526::gui {

namespace {
struct Pair {
    FileText id;
    const char* english;
    const char* chinese;
};

constexpr Pair Texts[] = {
    {FileText::NoSuchFile, "Cannot open %1: the file does not exist.", "无法打开 %1：文件不存在。"},
    {FileText::RecentFileMissing, "%1 no longer exists. It has been removed from the recent files.",
     "%1 已不存在，已从最近使用的文件中移除。"},
};
} // namespace

QString fileText(FileText text, bool chinese) {
    for (const Pair& pair : Texts)
        if (pair.id == text)
            return QString::fromUtf8(chinese ? pair.chinese : pair.english);
    return {};
}

} // namespace r526::gui
