/*
 * Gives the two-language texts of the radio backups list and its write options, looked up by
 * BackupText, and passes safe-write captions from safeWriteText through uiString. Callers fill in
 * %1, %2 and %3, and '&' marks a button's access key.
 */
#include "gui/link/BackupTexts.h"

#include "core/text/TwoLanguageText.h"
#include "gui/app/UiText.h"

#include <array>

namespace r526::gui {

namespace {

using Entry = r526::TwoLanguageText<BackupText>;

// One entry per BackupText value, each with its English and Chinese text. The array's element type
// and length are deduced from the Entry initialisers. PhaseOf takes the step number, the step
// count and the step text, in that order.
constexpr std::array Entries{
    Entry{BackupText::BackupsMenu, "Radio Backups", "对讲机备份"},
    Entry{BackupText::BackupBeforeWrite, "Backup Before Write", "写入前备份"},
    Entry{BackupText::VerifyAfterWrite, "Verify After Write", "写入后校验"},
    Entry{BackupText::FolderLabel, "Backup folder:", "备份文件夹："},
    Entry{BackupText::DateHeader, "Date", "日期"},
    Entry{BackupText::BandHeader, "Band", "频段"},
    Entry{BackupText::ChannelsHeader, "Channels in use", "已用信道"},
    Entry{BackupText::SizeHeader, "File size", "文件大小"},
    Entry{BackupText::SizeBytes, "%1 bytes", "%1 字节"},
    Entry{BackupText::ChannelsUnreadable, "unreadable", "无法读取"},
    Entry{BackupText::OpenButton, "&Open", "打开(&O)"},
    Entry{BackupText::WriteButton, "&Write to Radio", "写入对讲机(&W)"},
    Entry{BackupText::DeleteButton, "&Delete", "删除(&D)"},
    Entry{BackupText::CloseButton, "C&lose", "关闭(&L)"},
    Entry{BackupText::NoBackups, "No backups yet: every read from a radio and every write keeps one here.",
          "还没有备份：每次从对讲机读取或向对讲机写入时都会在此保存一份备份。"},
    Entry{BackupText::DeleteQuestion, "Delete the backup %1? It cannot be restored afterwards.",
          "删除备份 %1？删除后无法恢复。"},
    Entry{BackupText::DeleteFailed, "The backup %1 could not be deleted: %2", "无法删除备份 %1：%2"},
    Entry{BackupText::BackupFileUnreadable, "The backup %1 could not be read: %2", "无法读取备份 %1：%2"},
    Entry{BackupText::PhaseOf, "Step %1 of %2: %3", "第 %1 步，共 %2 步：%3"},
    Entry{BackupText::ReadBackupNotSaved,
          "The data was read from the radio, but its backup could not be saved to %1: %2",
          "已从对讲机读取数据，但备份无法保存到 %1：%2"},
};

} // namespace

// lookUpText finds the entry for id in the chosen language; uiString converts it to a QString.
QString backupText(BackupText id, Language language) {
    return uiString(r526::lookUpText(Entries, id, language));
}

// The caption comes from the safe-write texts, not from Entries.
QString safeWriteCaption(r526::SafeWriteTextId id, Language language) {
    return uiString(r526::safeWriteText(id, language));
}

} // namespace r526::gui
