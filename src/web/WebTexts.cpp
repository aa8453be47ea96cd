/*
 * Holds the page's own texts as one compile-time table of entries, each a name with an English and
 * a Chinese wording, and hands them out as name and text pairs in one chosen language. The pairs
 * keep the table's order, and markers such as {1} stay in the text for the page to fill.
 */
#include "web/WebTexts.h"

#include <array>

namespace r526::web {

namespace {

// The page finds each text by its name.
struct Entry {
    // The name the page looks a text up by; it is the same for both languages.
    std::string_view id;
    std::string_view english;
    // The Chinese wording keeps the same markers but may place them in another order;
    // ImportReplaceAsk names {2} before {1}, so the page must fill markers by number, not by
    // position.
    std::string_view chinese;
};

// The element type and the count are deduced from the entries, so a text is added by adding an
// Entry and nothing else. All strings are literals, so views into them stay valid for the whole
// run.
constexpr std::array Texts{
    Entry{"NoWebSerial",
          "This browser cannot reach serial ports: reading and writing radios needs Chrome or Edge. "
          "Files, channel lists and printing work here as well.",
          "此浏览器无法访问串口：读写对讲机需要使用 Chrome 或 Edge "
          "浏览器。文件、信道列表和打印在此浏览器中同样可用。"},
    Entry{"ChoosePortFailed", "The radio's port could not be opened: {1}", "无法打开对讲机的端口：{1}"},
    Entry{"PortLost", "The connection to the radio was lost (the cable was unplugged or the port closed).",
          "与对讲机的连接已断开（数据线被拔出或端口已关闭）。"},
    Entry{"SaveCsvMenu", "Export Channels...", "导出信道..."},
    Entry{"OpenCsvMenu", "Import Channels...", "导入信道..."},
    Entry{"CopyRowsMenu", "Copy Channels", "复制信道"},
    Entry{"PasteRowsMenu", "Paste Channels", "粘贴信道"},
    Entry{"ClearRowsMenu", "Clear Channels", "清除信道"},
    Entry{"ImportRefused", "The channel list {1} was not imported and the channels are unchanged, because:",
          "信道列表 {1} 未导入，信道保持不变，原因如下："},
    Entry{"ImportReplaceAsk",
          "The open file has unsaved changes. Replace all its channels by the {1} channels of {2}?",
          "当前文件有未保存的修改。是否用 {2} 中的 {1} 个信道替换其全部信道？"},
    Entry{"ImportDone", "{1} channels were imported from {2}.", "已从 {2} 导入 {1} 个信道。"},
    Entry{"PasteRefused", "Nothing was pasted and the channels are unchanged, because:",
          "未粘贴任何信道，信道保持不变，原因如下："},
    Entry{
        "PastePastLastChannel",
        "The pasted rows would need channels {1} to {2}, but the radio has 16 channels. Nothing was pasted.",
        "粘贴的行需要信道 {1} 至 {2}，但本机只有 16 个信道。未粘贴任何信道。"},
    Entry{"PasteReplaceAsk",
          "Pasting replaces channels {1}, which hold the programmed channels {2}. Replace them?",
          "粘贴将替换信道 {1}，其中已编程的信道为 {2}。是否替换？"},
    Entry{"PasteDone", "Pasted into channels {1}.", "已粘贴到信道 {1}。"},
    Entry{"ClearAsk", "Clear channels {1}? Their settings are lost.", "是否清除信道 {1}？其设置将丢失。"},
    Entry{"NotesHeading", "Please note:", "请注意："},
    Entry{"ClipboardUnavailable", "The browser did not allow the clipboard: {1}",
          "浏览器不允许使用剪贴板：{1}"},
    Entry{"BackupsHeading", "Radio Backups", "对讲机备份"},
    Entry{"BackupDate", "Date", "日期"},
    Entry{"BackupBand", "Band", "频段"},
    Entry{"BackupChannels", "Channels in use", "已用信道"},
    Entry{"BackupDownload", "Download", "下载"},
    Entry{"BackupRestore", "Open", "打开"},
    Entry{"BackupDelete", "Delete", "删除"},
    Entry{"NoBackups", "No backups yet: every safe write keeps what the radio held here, in this browser.",
          "还没有备份：每次安全写入都会把对讲机原有的数据保存在此浏览器中。"},
    Entry{"BackupRestored", "The backup {1} is open; write it to the radio to restore the radio.",
          "备份 {1} 已打开；将其写入对讲机即可恢复对讲机。"},
    Entry{"DeleteQuestion", "Delete the backup {1}? It cannot be restored afterwards.",
          "删除备份 {1}？删除后无法恢复。"},
    Entry{"BackupStoreFailed", "The browser's storage for backups cannot be used: {1}",
          "无法使用浏览器中保存备份的存储：{1}"},
    Entry{"PhaseOf", "Step {1} of {2}: {3}", "第 {1} 步，共 {2} 步：{3}"},
    Entry{"DiagnosticsHeading", "Diagnostics", "诊断"},
    Entry{"Retry", "Retry", "重试"},
    Entry{"Yes", "Yes", "是"},
    Entry{"No", "No", "否"},
    Entry{"BackupBeforeWrite", "Backup Before Write", "写入前备份"},
    Entry{"VerifyAfterWrite", "Verify After Write", "写入后校验"},
    Entry{"ReadBackupNotSaved", "The data was read from the radio, but its backup could not be saved: {1}",
          "已从对讲机读取数据，但备份无法保存：{1}"},
    Entry{"Privacy", "Everything stays in this browser: the page sends nothing anywhere.",
          "所有数据都留在此浏览器中：本页面不会向任何地方发送数据。"},
    Entry{"BrowserEdition", "browser edition", "浏览器版"},
    Entry{"PortDemo", "Port: demo radio", "端口：演示对讲机"},
    Entry{"PortSerial", "Port: {1}", "端口：{1}"},
};

} // namespace

// Builds a new vector on every call, one pair per entry in table order. Any language other than
// Chinese gets the English wording. The returned views point into the static table, so they
// outlive the vector and need no copying by the caller.
std::vector<std::pair<std::string_view, std::string_view>> webTexts(Language language) {
    std::vector<std::pair<std::string_view, std::string_view>> all;
    for (const Entry& entry : Texts)
        all.emplace_back(entry.id, language == Language::Chinese ? entry.chinese : entry.english);
    return all;
}

} // namespace r526::web
