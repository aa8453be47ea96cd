#include "core/app/JobReportText.h"

#include "core/app/FleetTexts.h"
#include "core/link/SafeWriteTexts.h"
#include "core/text/StringTable.h"
#include "core/text/TwoLanguageText.h"

#include <array>

namespace r526 {

namespace {

enum class Word {
    PhaseRead,
    PhaseFailed,        // "%1 failed: %2"
    ReadBackupNotSaved, // "%1" is the folder or file and the reason
    ShortWrittenAndVerified,
    ShortWritten,
    ShortAlreadyEqual,
    ShortRead,
    ShortCancelled,
    ShortFailed,     // "failed: %1"
    ShortNotWritten, // "not written: %1"
    ShortUntouched,
    ShortPartlyWritten,
    ShortWrittenNotVerified,
    ShortBackup, // "backup %1"
    JobPercent,  // "%1  (%2% of the job)"
};

using Entry = TwoLanguageText<Word>;

constexpr std::array Entries{
    Entry{Word::PhaseRead, "Read", "读取"},
    Entry{Word::PhaseFailed, "%1 failed: %2", "%1失败：%2"},
    Entry{Word::ReadBackupNotSaved,
          "The data was read from the radio, but its backup could not be saved to %1",
          "已从对讲机读取数据，但备份无法保存到 %1"},
    Entry{Word::ShortWrittenAndVerified, "written and verified", "已写入并校验"},
    Entry{Word::ShortWritten, "written (not verified)", "已写入（未校验）"},
    Entry{Word::ShortAlreadyEqual, "already holds this data, nothing written", "已是这些数据，未写入"},
    Entry{Word::ShortRead, "read", "已读取"},
    Entry{Word::ShortCancelled, "cancelled", "已取消"},
    Entry{Word::ShortFailed, "failed: %1", "失败：%1"},
    Entry{Word::ShortNotWritten, "not written: %1", "未写入：%1"},
    Entry{Word::ShortUntouched, "radio untouched", "对讲机未改动"},
    Entry{Word::ShortPartlyWritten, "radio partly written", "对讲机已部分写入"},
    Entry{Word::ShortWrittenNotVerified, "radio written, not verified", "对讲机已写入，未校验"},
    Entry{Word::ShortBackup, "backup %1", "备份 %1"},
    Entry{Word::JobPercent, "%1  (%2% of the job)", "%1  （整个任务的 %2%）"},
};

bool chineseIn(Language language) {
    return language == Language::Chinese;
}

std::string word(Word id, Language language) {
    return std::string(lookUpText(Entries, id, chineseIn(language)));
}

// The text with %1 and %2 replaced, each once.
std::string filled(Word id, Language language, const std::string& first, const std::string& second = {}) {
    const std::string text = word(id, language);
    std::string result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '%' && at + 1 < text.size() && (text[at + 1] == '1' || text[at + 1] == '2')) {
            result += text[at + 1] == '1' ? first : second;
            ++at;
            continue;
        }
        result += text[at];
    }
    return result;
}

std::string safeWords(SafeWriteTextId id, Language language) {
    return std::string(safeWriteText(id, chineseIn(language)));
}

// Why the job stopped, in the failed phase's words: a verify read that found other data names the
// addresses in the language; any other failure is the engine's or the port's own text.
std::string failureDetail(const JobReport& report, Language language) {
    if (!report.mismatch.empty())
        return verifyMismatchMessage(report.written, report.verifyRead, chineseIn(language));
    return report.failure;
}

// The radio's band and the image's, in the language; the job's own English words when a band is
// not in the report.
std::string bandDiffersText(const JobReport& report, Language language) {
    if (!report.radioBand || !report.imageBand)
        return report.failure;
    return bandChangeMessage(*report.radioBand, *report.imageBand, chineseIn(language));
}

bool isRead(const JobReport& report) {
    return report.phase == JobPhase::Read;
}

JobWords sentenceWords(const JobReport& report, Language language) {
    const bool chinese = chineseIn(language);
    JobWords words;
    const std::string savedTo =
        report.backupPath.empty()
            ? std::string()
            : safeWords(SafeWriteTextId::BackupSavedTo, language) + ' ' + report.backupPath;
    switch (report.outcome) {
    case JobOutcome::WrittenAndVerified:
        words.outcome = safeWords(SafeWriteTextId::WrittenAndVerified, language);
        words.backup = savedTo;
        return words;
    case JobOutcome::Written:
        words.outcome = std::string(textOf(TextId::WritingCompleted, chinese));
        words.backup = savedTo;
        return words;
    case JobOutcome::AlreadyEqual:
        words.outcome = safeWords(SafeWriteTextId::AlreadyEqual, language);
        words.backup = savedTo;
        return words;
    case JobOutcome::Read:
        words.outcome = std::string(textOf(TextId::ReadingCompleted, chinese));
        words.backup = report.backupFailure.empty()
                           ? savedTo
                           : filled(Word::ReadBackupNotSaved, language, report.backupFailure);
        return words;
    case JobOutcome::BackupNotSaved:
        words.outcome = safeWords(SafeWriteTextId::BackupNotSavedStops, language) + '\n' +
                        safeWords(SafeWriteTextId::BackupNotSaved, language) + ' ' + report.failure;
        return words;
    case JobOutcome::BandDiffers:
        words.outcome = bandDiffersText(report, language) + ' ' +
                        safeWords(SafeWriteTextId::BandChangeNotWritten, language);
        if (!report.backupPath.empty())
            words.backup = safeWords(SafeWriteTextId::BackupKept, language) + ' ' + report.backupPath;
        return words;
    case JobOutcome::Cancelled:
    case JobOutcome::Failed:
        break;
    }
    // A failure in the radio's or the port's own words; the radio's is led by a sentence saying so.
    const std::string detail = failureDetail(report, language);
    if (detail.empty())
        words.outcome = std::string(fleetText(FleetTextId::Cancelled, chinese));
    else if (report.radioFailure && report.mismatch.empty())
        words.outcome = std::string(fleetText(FleetTextId::RadioFailure, chinese)) + ' ' + detail;
    else
        words.outcome = detail;
    if (!isRead(report)) {
        words.radio = std::string(radioStateText(report.radio, language, TextForm::Sentence));
        if (!report.backupPath.empty())
            words.backup = safeWords(SafeWriteTextId::BackupKept, language) + ' ' + report.backupPath;
    }
    return words;
}

JobWords shortWords(const JobReport& report, Language language) {
    JobWords words;
    if (!report.backupPath.empty())
        words.backup = filled(Word::ShortBackup, language, report.backupPath);
    const bool failed = report.outcome == JobOutcome::Cancelled || report.outcome == JobOutcome::Failed ||
                        report.outcome == JobOutcome::BackupNotSaved ||
                        report.outcome == JobOutcome::BandDiffers;
    if (failed && !isRead(report))
        words.radio = std::string(radioStateText(report.radio, language, TextForm::Short));
    switch (report.outcome) {
    case JobOutcome::WrittenAndVerified:
        words.outcome = word(Word::ShortWrittenAndVerified, language);
        break;
    case JobOutcome::Written:
        words.outcome = word(Word::ShortWritten, language);
        break;
    case JobOutcome::AlreadyEqual:
        words.outcome = word(Word::ShortAlreadyEqual, language);
        break;
    case JobOutcome::Read:
        words.outcome = word(Word::ShortRead, language);
        if (!report.backupFailure.empty())
            words.backup = safeWords(SafeWriteTextId::BackupNotSaved, language) + ' ' + report.backupFailure;
        break;
    case JobOutcome::BackupNotSaved:
        words.outcome = filled(Word::ShortNotWritten, language,
                               safeWords(SafeWriteTextId::BackupNotSaved, language) + ' ' + report.failure);
        break;
    case JobOutcome::BandDiffers:
        words.outcome = filled(Word::ShortNotWritten, language, bandDiffersText(report, language));
        break;
    case JobOutcome::Cancelled:
    case JobOutcome::Failed: {
        const std::string detail = failureDetail(report, language);
        words.outcome = detail.empty() ? word(Word::ShortCancelled, language)
                                       : filled(Word::ShortFailed, language, detail);
        break;
    }
    }
    return words;
}

} // namespace

std::string_view phaseName(JobPhase phase, Language language) {
    const bool chinese = chineseIn(language);
    switch (phase) {
    case JobPhase::BackupRead:
        return safeWriteText(SafeWriteTextId::PhaseBackupRead, chinese);
    case JobPhase::RestartWait:
        return safeWriteText(SafeWriteTextId::PhaseRestartWait, chinese);
    case JobPhase::Write:
        return safeWriteText(SafeWriteTextId::PhaseWrite, chinese);
    case JobPhase::VerifyRead:
        return safeWriteText(SafeWriteTextId::PhaseVerifyRead, chinese);
    case JobPhase::Read:
        break;
    }
    return lookUpText(Entries, Word::PhaseRead, chinese);
}

std::string_view radioStateText(RadioState radio, Language language, TextForm form) {
    const bool chinese = chineseIn(language);
    const bool sentence = form == TextForm::Sentence;
    switch (radio) {
    case RadioState::Untouched:
        return sentence ? safeWriteText(SafeWriteTextId::RadioUntouched, chinese)
                        : lookUpText(Entries, Word::ShortUntouched, chinese);
    case RadioState::PartlyWritten:
        return sentence ? safeWriteText(SafeWriteTextId::RadioPartlyWritten, chinese)
                        : lookUpText(Entries, Word::ShortPartlyWritten, chinese);
    case RadioState::WrittenNotVerified:
        break;
    case RadioState::WrittenAndVerified:
        return sentence ? safeWriteText(SafeWriteTextId::WrittenAndVerified, chinese)
                        : lookUpText(Entries, Word::ShortWrittenAndVerified, chinese);
    }
    return sentence ? safeWriteText(SafeWriteTextId::RadioWrittenNotVerified, chinese)
                    : lookUpText(Entries, Word::ShortWrittenNotVerified, chinese);
}

std::string failureText(const JobReport& report, Language language) {
    return filled(Word::PhaseFailed, language, std::string(phaseName(report.phase, language)),
                  failureDetail(report, language));
}

JobWords jobWords(const JobReport& report, Language language, TextForm form) {
    return form == TextForm::Sentence ? sentenceWords(report, language) : shortWords(report, language);
}

std::string progressText(JobPhase phase, int phasePercent, int jobPercent, Language language) {
    const std::string percent = std::to_string(phasePercent) + '%';
    if (phase == JobPhase::Read)
        return std::string(textOf(TextId::CompletionPercentage, chineseIn(language))) + ":  " + percent;
    const std::string shown = std::string(phaseName(phase, language)) + ": " + percent;
    if (phase == JobPhase::RestartWait)
        return std::string(phaseName(phase, language));
    return filled(Word::JobPercent, language, shown, std::to_string(jobPercent));
}

} // namespace r526
