#include "core/link/SafeWriteTexts.h"

#include "core/text/TwoLanguageText.h"

#include "core/link/ImageComparison.h"

#include <array>

namespace r526 {

namespace {

using Entry = r526::TwoLanguageText<SafeWriteTextId>;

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
    Entry{SafeWriteTextId::BandChangeQuestion,
          "Writing replaces all of the radio's channels and its band. Write anyway?",
          "写入将替换对讲机的全部信道和频段。仍要写入吗？"},
    Entry{SafeWriteTextId::BandChangeNotWritten, "Nothing was written, because the band differs.",
          "由于频段不同，未写入任何数据。"},
    Entry{SafeWriteTextId::VerifyMismatch,
          "The radio holds different data (written -> read back):", "对讲机中的数据不同（写入 -> 读回）："},
};

constexpr std::size_t ListedLines = 16;

} // namespace

std::string_view safeWriteText(SafeWriteTextId id, bool chinese) {
    return lookUpText(Entries, id, chinese);
}

std::string bandChangeMessage(const BandEdges& radio, const BandEdges& image, bool chinese) {
    const auto band = [](const BandEdges& edges) {
        return std::to_string(edges.lowMHz) + "-" + std::to_string(edges.highMHz) + " MHz";
    };
    if (chinese)
        return "对讲机的频段是 " + band(radio) + "，而要写入的数据是 " + band(image) + " 频段的。";
    return "The radio is set to the " + band(radio) + " band, but the data to write is for " + band(image) +
           ".";
}

std::vector<std::string> verifyMismatchLines(const DataImage& written, const DataImage& readBack,
                                             bool chinese) {
    const ImageComparison comparison =
        CompareImages(written, readBack, ComparedBytes::TransferredBlocks, chinese);
    std::vector<std::string> lines = DifferenceLines(comparison, written, readBack);
    if (lines.size() > ListedLines) {
        lines.resize(ListedLines);
        lines.emplace_back("...");
    }
    return lines;
}

std::string verifyMismatchMessage(const DataImage& written, const DataImage& readBack, bool chinese) {
    std::string message(safeWriteText(SafeWriteTextId::VerifyMismatch, chinese));
    const std::vector<std::string> lines = verifyMismatchLines(written, readBack, chinese);
    for (std::size_t i = 0; i < lines.size(); ++i)
        message += (i == 0 ? " " : "; ") + lines[i];
    return message;
}

} // namespace r526
