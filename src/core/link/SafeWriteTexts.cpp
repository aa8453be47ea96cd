/*
 * Keeps the English and Chinese texts of the backup, verified-write and comparison features in one
 * constant table looked up by id and language. It also builds the verify mismatch message, which
 * names the count of differing addresses and lists at most the first 16.
 */
#include "core/link/SafeWriteTexts.h"

#include "core/text/TwoLanguageText.h"

#include "core/link/ImageComparison.h"

#include <array>

namespace r526 {

namespace {

using Entry = r526::TwoLanguageText<SafeWriteTextId>;

// Each entry pairs an id with its English and its Chinese text, and lookUpText returns the one for
// the language asked.
constexpr std::array Entries{
    Entry{SafeWriteTextId::BandLabel, "Band", "频段"},
    Entry{SafeWriteTextId::PhaseBackupRead, "Backup read", "备份读取"},
    Entry{SafeWriteTextId::PhaseWrite, "Write", "写入"},
    Entry{SafeWriteTextId::PhaseRestartWait, "Waiting for the radio", "等待对讲机"},
    Entry{SafeWriteTextId::PhaseVerifyRead, "Verify read", "校验读取"},
    Entry{SafeWriteTextId::WrittenAndVerified, "Written and verified.", "写入并校验成功。"},
    Entry{SafeWriteTextId::WrittenNotVerified, "Written (not verified).", "已写入（未校验）。"},
    Entry{SafeWriteTextId::AlreadyEqual, "The radio already holds this data; nothing was written.",
          "对讲机中已是这些数据，未写入。"},
    Entry{SafeWriteTextId::RadioUntouched, "The radio was not touched.", "对讲机未被改动。"},
    Entry{SafeWriteTextId::RadioPartlyWritten, "The radio was partly written.", "对讲机已被部分写入。"},
    Entry{SafeWriteTextId::RadioWrittenNotVerified, "The radio was written but not verified.",
          "对讲机已写入，但未校验。"},
    Entry{SafeWriteTextId::BackupSavedTo, "Backup saved to", "备份已保存到"},
    Entry{SafeWriteTextId::BackupNotSaved, "The backup could not be saved to", "备份无法保存到"},
    Entry{SafeWriteTextId::BackupNotSavedStops, "Nothing was written, because the backup could not be saved.",
          "由于备份无法保存，未写入任何数据。"},
    Entry{SafeWriteTextId::BackupKept, "The radio's previous data is kept in", "对讲机原来的数据保存在"},
};

// The most addresses the message lists by value.
constexpr std::size_t ListedAddresses = 16;

} // namespace

std::string_view safeWriteText(SafeWriteTextId id, Language language) {
    return lookUpText(Entries, id, language);
}

// For example, 20 addresses give the first 16 in order, then ", ...", with the count 20 and
// "places". A single address gives "place". The Chinese form has only one wording for any count.
std::string verifyMismatchMessage(const std::vector<int>& addresses, Language language) {
    std::string list;
    for (std::size_t i = 0; i < addresses.size() && i < ListedAddresses; ++i)
        list += (i == 0 ? "" : ", ") + AddressText(addresses[i]);
    if (addresses.size() > ListedAddresses)
        list += ", ...";
    const std::string count = std::to_string(addresses.size());
    if (language == Language::Chinese)
        return "对讲机中的数据有 " + count + " 处不同：" + list;
    return "The radio holds different data at " + count + (addresses.size() == 1 ? " place: " : " places: ") +
           list;
}

} // namespace r526
