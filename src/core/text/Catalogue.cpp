/*
 * Holds each interface text in English and Chinese in one constexpr table and looks it up by its
 * Text id. The plain text() returns a view into the table. The overload with arguments looks up
 * the same pattern and hands it to fillText, which replaces the placeholders %1 to %9 with the
 * given arguments. Placeholders are positional, so a language may put the arguments in a different
 * order or repeat one: CsvPastLastChannel uses %1 twice in both languages. An id with no row
 * yields an empty text, in either language.
 */
#include "core/text/Catalogue.h"

#include <algorithm>
#include <array>

namespace r526 {

namespace {

// One text of the catalogue in both interface languages.
struct Row {
    // The lookup key. text() takes the first row with a matching id, so if an id appeared twice,
    // its later row would never be shown.
    Text id;
    // The views point at string literals, which last for the whole program. The views text()
    // returns therefore stay valid after the call.
    std::string_view english;
    // The same placeholders as the English text should appear here. fillText fills whichever
    // placeholders the chosen language holds.
    std::string_view chinese;
};

// Lookup is by id, not by position, so rows may be added in any order. Rows that share a wording
// still need their own id. FleetStartAll and FleetStartOne hold the same words, and the
// single-place and many-places mismatch texts share one Chinese wording. A text with no
// placeholder can still be passed to the filling overload; its arguments are simply ignored.
constexpr std::array Rows{
    Row{Text::FleetMenuItem, "Program Several Radios...", "多台对讲机写入..."},
    Row{Text::FleetWindowTitle, "Program Several Radios", "多台对讲机写入"},
    Row{Text::FleetPortColumn, "Port", "端口"},
    Row{Text::FleetDeviceColumn, "Device", "设备"},
    Row{Text::FleetProgressColumn, "Progress", "进度"},
    Row{Text::FleetPhaseColumn, "Phase", "阶段"},
    Row{Text::FleetResultColumn, "Result", "结果"},
    Row{Text::FleetStartAll, "Start", "开始"},
    Row{Text::FleetCancelAll, "Cancel", "取消"},
    Row{Text::FleetStartOne, "Start", "开始"},
    Row{Text::FleetAddDevice, "Add", "添加"},
    Row{Text::FleetDevicePrompt, "Another device, e.g. /dev/ttyUSB4", "其他设备，例如 /dev/ttyUSB4"},
    Row{Text::FleetClose, "Close", "关闭"},
    Row{Text::FleetReady, "Ready", "就绪"},
    Row{Text::FleetRunning, "Running", "正在写入"},
    Row{Text::FleetCancelled, "Cancelled.", "已取消。"},
    Row{Text::FleetPortUsedTwice, "This port is already used by another radio of this run.",
        "此端口已被本次写入的另一台对讲机使用。"},
    Row{Text::FleetRadioFailure, "The radio did not answer as expected:", "对讲机未按预期应答："},
    Row{Text::FleetNoImage, "Open or create data before starting.", "请先打开或新建数据再开始。"},
    Row{Text::FleetStillRunning, "Radios are still being written. Cancel them and close?",
        "仍在写入对讲机。取消写入并关闭吗？"},
    Row{Text::SafeWriteBandLabel, "Band", "频段"},
    Row{Text::SafeWritePhaseBackupRead, "Backup read", "备份读取"},
    Row{Text::SafeWritePhaseWrite, "Write", "写入"},
    Row{Text::SafeWritePhaseRestartWait, "Waiting for the radio", "等待对讲机"},
    Row{Text::SafeWritePhaseVerifyRead, "Verify read", "校验读取"},
    Row{Text::SafeWriteWrittenAndVerified, "Written and verified.", "写入并校验成功。"},
    Row{Text::SafeWriteWrittenNotVerified, "Written (not verified).", "已写入（未校验）。"},
    Row{Text::SafeWriteAlreadyEqual, "The radio already holds this data; nothing was written.",
        "对讲机中已是这些数据，未写入。"},
    Row{Text::SafeWriteRadioUntouched, "The radio was not touched.", "对讲机未被改动。"},
    Row{Text::SafeWriteRadioPartlyWritten, "The radio was partly written.", "对讲机已被部分写入。"},
    Row{Text::SafeWriteRadioWrittenNotVerified, "The radio was written but not verified.",
        "对讲机已写入，但未校验。"},
    Row{Text::SafeWriteBackupSavedTo, "Backup saved to", "备份已保存到"},
    Row{Text::SafeWriteBackupNotSaved, "The backup could not be saved to", "备份无法保存到"},
    Row{Text::SafeWriteBackupNotSavedStops, "Nothing was written, because the backup could not be saved.",
        "由于备份无法保存，未写入任何数据。"},
    Row{Text::SafeWriteBackupKept, "The radio's previous data is kept in", "对讲机原来的数据保存在"},
    Row{Text::CsvRow, "row %1", "第 %1 行"},
    Row{Text::CsvColumnSeparator, ", ", "，"},
    Row{Text::CsvReasonSeparator, ": ", "："},
    Row{Text::CsvEmptyText, "no channel list: the text is empty", "不是信道列表：文本为空"},
    Row{Text::CsvUnclosedQuote, "a quoted field is not closed", "带引号的字段没有结束"},
    Row{Text::CsvNoFrequencyColumn, "no Frequency column, so this is not a channel list",
        "没有 Frequency 列，因此不是信道列表"},
    Row{Text::CsvTooManyRows, "the list has %1 channels; the radio has 16",
        "列表有 %1 个信道；本机只有 16 个信道"},
    Row{Text::CsvFileOrder,
        "Location does not number the rows 1-16 each once, so they go into channels 1-%1 in file order",
        "Location 没有把各行编为 1-16 且各只一次，因此各行按文件顺序放入信道 1-%1"},
    Row{Text::CsvLeftOutColumns, "columns the radio has no place for are left out: %1",
        "本机无处存放的列已略去：%1"},
    Row{Text::CsvEmptyFrequency, "empty; every channel needs a receive frequency",
        "为空；每个信道都需要接收频率"},
    Row{Text::CsvNotFrequency, "not a frequency in MHz", "不是以 MHz 为单位的频率"},
    Row{Text::CsvOutsideBand, "outside the band %1", "超出频段 %1"},
    Row{Text::CsvSplitOutsideBand, "the transmit frequency is outside the band %1", "发射频率超出频段 %1"},
    Row{Text::CsvOffsetOutsideBand, "the transmit frequency %1 MHz is outside the band %2",
        "发射频率 %1 MHz 超出频段 %2"},
    Row{Text::CsvKeptOnStep, "%1 %2 kept as %3 MHz, the nearest channel step",
        "%1 %2 取为最近的信道步进 %3 MHz"},
    Row{Text::CsvNotDuplex, "not a duplex this radio has (empty, +, -, split or off)",
        "不是本机的双工方式（空、+、-、split 或 off）"},
    Row{Text::CsvNeedsOffset, "needs the Offset column", "需要 Offset 列"},
    Row{Text::CsvTransmitBelowZero, "the transmit frequency is below 0 MHz", "发射频率低于 0 MHz"},
    Row{Text::CsvNotTone, "not a tone this radio has", "不是本机的亚音频率"},
    Row{Text::CsvNotPolarity, "not a polarity pair (NN, NR, RN or RR)", "不是极性组合（NN、NR、RN 或 RR）"},
    Row{Text::CsvNotDcsCode, "not a DCS code this radio has", "不是本机的数字亚音码"},
    Row{Text::CsvNotCrossMode, "not a cross mode this radio has", "不是本机的交叉亚音方式"},
    Row{Text::CsvNotToneMode, "not a tone mode this radio has", "不是本机的亚音方式"},
    Row{Text::CsvReceiveOnlyTone, "receives only, so its transmit tone %1 is left out",
        "只接收，因此其发射亚音 %1 已略去"},
    Row{Text::CsvNotMode, "the radio has FM (wide) and NFM (narrow) only",
        "本机只有 FM（宽带）和 NFM（窄带）"},
    Row{Text::CsvNotPower, "not High, Low or a wattage such as 5.0W", "不是 High、Low 或 5.0W 这样的功率"},
    Row{Text::CsvNoChannels, "the list holds no channels", "列表中没有信道"},
    Row{Text::CsvRowLeftOut, "row %1 left out: %2", "第 %1 行未导入：%2"},
    Row{Text::CsvReasonJoin, "; ", "；"},
    Row{Text::CsvNotAChannelRow, "row %1 holds no channel of the list", "第 %1 行不是列表中的信道"},
    Row{Text::CsvTooManyChosen, "%1 rows are chosen; the radio has 16 channels",
        "选择了 %1 行；本机只有 16 个信道"},
    Row{Text::CsvPastLastChannel, "from channel %1, %2 rows would need channels %1-%3; the radio has 16",
        "从信道 %1 起，%2 行需要信道 %1-%3；本机只有 16 个信道"},
    Row{Text::CsvNothingChosen, "no row is chosen", "没有选择任何行"},
    Row{Text::CsvNoRowFits, "no row of the list can be taken", "列表中没有可以导入的行"},
    Row{Text::CsvChannelsFull, "16 channels were taken from the rows before it", "前面的行已占满 16 个信道"},
    Row{Text::ChannelListImportMenu, "&Import Channels...", "导入信道(&I)..."},
    Row{Text::ChannelListExportMenu, "&Export Channels...", "导出信道(&E)..."},
    Row{Text::ChannelListCopyMenu, "Co&py Channels", "复制信道(&P)"},
    Row{Text::ChannelListPasteMenu, "P&aste Channels", "粘贴信道(&A)"},
    Row{Text::ChannelListFileFilter, "CSV Channel Lists (*.csv);;All Files (*)",
        "CSV 信道列表 (*.csv);;所有文件 (*)"},
    Row{Text::ChannelListImportUnreadable, "The channel list %1 cannot be read: %2",
        "无法读取信道列表 %1：%2"},
    Row{Text::ChannelListImportRefused,
        "The channel list %1 was not imported and the channels are unchanged, because:",
        "信道列表 %1 未导入，信道保持不变，原因如下："},
    Row{Text::ChannelListExportFailed, "The channel list %1 cannot be written: %2",
        "无法写入信道列表 %1：%2"},
    Row{Text::ChannelListPasteRefused, "Nothing was pasted and the channels are unchanged, because:",
        "未粘贴任何信道，信道保持不变，原因如下："},
    Row{Text::ChannelListPastePastLastChannel,
        "The pasted rows would need channels %1 to %2, but the radio has 16 channels. Nothing was pasted.",
        "粘贴的行需要信道 %1 至 %2，但本机只有 16 个信道。未粘贴任何信道。"},
    Row{Text::ChannelListPasteReplaceAsk,
        "Pasting replaces channels %1, which hold the programmed channels %2. Replace them?",
        "粘贴将替换信道 %1，其中已编程的信道为 %2。是否替换？"},
    Row{Text::ChannelListPasteDone, "Pasted into channels %1.", "已粘贴到信道 %1。"},
    Row{Text::ChannelListClearAsk, "Clear channels %1? Their settings are lost.",
        "是否清除信道 %1？其设置将丢失。"},
    Row{Text::ChannelListNotesHeading, "Please note:", "请注意："},
    Row{Text::ChannelListChooserTitle, "Import Channels", "导入信道"},
    Row{Text::ChannelListChooserIntro,
        "Check the rows of %1 to import. A row this radio cannot take shows why and cannot be checked.",
        "勾选要从 %1 导入的行。本机无法使用的行显示原因，不能勾选。"},
    Row{Text::ChannelListChooserRowHeader, "Row", "行"},
    Row{Text::ChannelListChooserNameHeader, "Name", "名称"},
    Row{Text::ChannelListChooserRemarkHeader, "Why not / note", "原因 / 说明"},
    Row{Text::ChannelListChooserCount, "%1 of 16 channels", "%1 / 16 个信道"},
    Row{Text::ChannelListChooserPlaceByList,
        "Into the channels of the list's &Location (otherwise in file order from channel 1); the other "
        "channels are cleared",
        "放入列表 Location 所指的信道（否则从信道 1 起按文件顺序）；其他信道被清除(&L)"},
    Row{Text::ChannelListChooserPlaceFrom, "&From channel", "从信道(&F)"},
    Row{Text::ChannelListChooserPlaceFromRest, "down, in file order; the other channels stay",
        "起按文件顺序向下放入；其他信道保持不变"},
    Row{Text::ChannelListChooserImportButton, "&Import", "导入(&I)"},
    Row{Text::FileNoSuchFile, "Cannot open %1: the file does not exist.", "无法打开 %1：文件不存在。"},
    Row{Text::FileRecentFileMissing, "%1 no longer exists. It has been removed from the recent files.",
        "%1 已不存在，已从最近使用的文件中移除。"},
    Row{Text::BackupBackupsMenu, "Radio Backups", "对讲机备份"},
    Row{Text::BackupBackupBeforeWrite, "Backup Before Write", "写入前备份"},
    Row{Text::BackupVerifyAfterWrite, "Verify After Write", "写入后校验"},
    Row{Text::BackupFolderLabel, "Backup folder:", "备份文件夹："},
    Row{Text::BackupDateHeader, "Date", "日期"},
    Row{Text::BackupBandHeader, "Band", "频段"},
    Row{Text::BackupChannelsHeader, "Channels in use", "已用信道"},
    Row{Text::BackupSizeHeader, "File size", "文件大小"},
    Row{Text::BackupSizeBytes, "%1 bytes", "%1 字节"},
    Row{Text::BackupChannelsUnreadable, "unreadable", "无法读取"},
    Row{Text::BackupOpenButton, "&Open", "打开(&O)"},
    Row{Text::BackupWriteButton, "&Write to Radio", "写入对讲机(&W)"},
    Row{Text::BackupDeleteButton, "&Delete", "删除(&D)"},
    Row{Text::BackupCloseButton, "C&lose", "关闭(&L)"},
    Row{Text::BackupNoBackups, "No backups yet: every read from a radio and every write keeps one here.",
        "还没有备份：每次从对讲机读取或向对讲机写入时都会在此保存一份备份。"},
    Row{Text::BackupDeleteQuestion, "Delete the backup %1? It cannot be restored afterwards.",
        "删除备份 %1？删除后无法恢复。"},
    Row{Text::BackupDeleteFailed, "The backup %1 could not be deleted: %2", "无法删除备份 %1：%2"},
    Row{Text::BackupBackupFileUnreadable, "The backup %1 could not be read: %2", "无法读取备份 %1：%2"},
    Row{Text::BackupPhaseOf, "Step %1 of %2: %3", "第 %1 步，共 %2 步：%3"},
    Row{Text::BackupReadBackupNotSaved,
        "The data was read from the radio, but its backup could not be saved to %1: %2",
        "已从对讲机读取数据，但备份无法保存到 %1：%2"},
    Row{Text::LinkDeviceHeader, "Device", "设备"},
    Row{Text::LinkDeviceToolTip,
        "The serial device used for this port number: choose a detected port or type a path such as "
        "/dev/ttyUSB0.",
        "此端口号使用的串口设备：选择检测到的端口，或输入路径，例如 /dev/ttyUSB0。"},
    Row{Text::PrintNoPrinter, "No printer is installed. Save the page as a PDF file instead?",
        "未安装打印机。是否将此页另存为 PDF 文件？"},
    Row{Text::PrintSavePdfTitle, "Save as PDF", "另存为 PDF"},
    Row{Text::PrintPdfFilter, "PDF Files (*.pdf)", "PDF 文件 (*.pdf)"},
    Row{Text::PrintPdfFailed, "The PDF file could not be written: %1", "无法写入 PDF 文件：%1"},
    Row{Text::PrintPrinterFailed, "The page could not be sent to the printer \"%1\".",
        "无法将此页发送到打印机“%1”。"},
    Row{Text::PortNoPortChosen, "No serial port is chosen.", "未选择串口。"},
    Row{Text::PortSettingsNotValid, "Cannot open %1: the settings \"%2\" are not valid.",
        "无法打开 %1：设置“%2”无效。"},
    Row{Text::PortSettingsRefused, "Cannot open %1: the port refuses the settings \"%2\".",
        "无法打开 %1：端口不接受设置“%2”。"},
    Row{Text::PortNoSuchDevice, "Cannot open %1: the device does not exist.", "无法打开 %1：设备不存在。"},
    Row{Text::PortPermissionDeniedJoinGroup,
        "Cannot open %1: permission denied. The device belongs to the %2 group: add your user to it (sudo "
        "usermod -aG %2 $USER), then log out and in again.",
        "无法打开 %1：没有权限。该设备属于 %2 组：请将用户加入该组（sudo usermod -aG %2 "
        "$USER），然后重新登录。"},
    Row{Text::PortPermissionDeniedOwnerOnly,
        "Cannot open %1: permission denied. The device is not open to any group, only to its owner %2; ask "
        "the administrator for access to it.",
        "无法打开 %1：没有权限。该设备不对任何组开放，只有其所有者 %2 可以使用；请向管理员申请访问权限。"},
    Row{Text::PortPermissionDenied, "Cannot open %1: permission denied.", "无法打开 %1：没有权限。"},
    Row{Text::PortInUse, "Cannot open %1: the port is in use by another program.",
        "无法打开 %1：端口被其他程序占用。"},
    Row{Text::PortAlreadyOpen, "Cannot open %1: the port is already open.", "无法打开 %1：端口已打开。"},
    Row{Text::PortOtherReason, "Cannot open %1: the system refused to open it.",
        "无法打开 %1：系统拒绝打开该设备。"},
    Row{Text::PortNoLongerAvailable, "%1 is no longer available: the device was disconnected.",
        "%1 已不可用：设备已断开。"},
    Row{Text::PortDevicesPresent, "Serial devices present: %1.", "现有串口设备：%1。"},
    Row{Text::PortNoDevicesPresent, "No serial devices are present.", "没有发现串口设备。"},
    Row{Text::SettingsReset,
        "The settings file could not be read, so the settings were reset to their defaults. The old file was "
        "kept as %1.",
        "无法读取设置文件，设置已恢复为默认值。原文件已保存为 %1。"},
    Row{Text::FileUnreadable, "The file %1 cannot be opened: %2", "无法打开文件 %1：%2"},
    Row{Text::ButtonYes, "&Yes", "是(&Y)"},
    Row{Text::ButtonNo, "&No", "否(&N)"},
    Row{Text::ButtonRetry, "&Retry", "重试(&R)"},
    Row{Text::ListSeparator, ", ", "、"},
    Row{Text::FleetSummary, "%1 written and verified, %2 failed", "已写入并校验 %1 台，失败 %2 台"},
    Row{Text::FleetSummaryRunning, ", %1 running", "，正在写入 %1 台"},
    Row{Text::SafeWriteMismatchOne, "The radio holds different data at %1 place: %2",
        "对讲机中的数据有 %1 处不同：%2"},
    Row{Text::SafeWriteMismatchMany, "The radio holds different data at %1 places: %2",
        "对讲机中的数据有 %1 处不同：%2"},
};

} // namespace

// Searches the table from the start for the first row with this id. Chinese picks the Chinese
// column, and any other language gets the English one.
std::string_view text(Text id, Language language) {
    const auto row = std::find_if(Rows.begin(), Rows.end(), [id](const Row& r) { return r.id == id; });
    // An unknown id returns an empty view rather than throwing. A text missing from the table
    // shows up as a blank label or message.
    if (row == Rows.end())
        return {};
    return language == Language::Chinese ? row->chinese : row->english;
}

// Returns an owned string, because filling builds new text. For example, CsvRow with {"7"} gives
// "row 7" in English.
std::string text(Text id, Language language, std::initializer_list<std::string_view> arguments) {
    return fillText(text(id, language), arguments);
}

// Makes one pass over the pattern and copies each character, except that "%" followed by a digit
// 1-9 is replaced by the argument at that digit minus one. Inserted arguments are not scanned
// again, so an argument holding "%2" stays as it is. "%1 of %2" with {"3"} gives "3 of ".
std::string fillText(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    std::string filled;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // "%0", "%" before any other character, and a final "%" are not placeholders. They are
        // copied as written.
        const bool placeholder =
            pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9';
        if (!placeholder) {
            filled += pattern[i];
            continue;
        }
        // Only one digit is read, so "%10" gives argument 1 followed by "0".
        const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
        // A placeholder with no matching argument is dropped: nothing is inserted, and the "%" and
        // digit are not copied either.
        if (index < arguments.size())
            filled += *(arguments.begin() + index);
        // Skips the digit, so the two-character placeholder is consumed as one unit.
        ++i;
    }
    return filled;
}

} // namespace r526
