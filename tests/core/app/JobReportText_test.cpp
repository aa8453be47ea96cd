/*
 * Checks the wording of a finished job's report. jobWords turns a JobReport into three texts: the
 * outcome, what happened to the radio and where the backup went. It gives these as English
 * sentences, as Chinese sentences and as the short English words of a result line. failureText
 * gives the failed step and progressText gives the progress line. The builders below set only the
 * report fields each case needs, and Wordings pairs each report with its expected texts.
 */
#include "core/app/JobReportText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace r526 {
namespace {

// One outcome, and what every front end says of it: the sentences of a message or a window's result
// and the short words of a result line, in both languages.
struct Wording {
    const char* name;
    JobReport report;
    JobWords english;
    JobWords chinese;
    JobWords line; // the short words, English
};

void PrintTo(const Wording& w, std::ostream* os) {
    *os << w.name;
}

// Builds a report with the given outcome, radio state and phase; failure text and backup path
// default to empty, and a case with no backup path expects no backup text.
JobReport reportOf(JobOutcome outcome, RadioState radio, JobPhase phase, std::string failure = {},
                   std::string backup = {}) {
    JobReport report;
    report.outcome = outcome;
    report.radio = radio;
    report.phase = phase;
    report.failure = std::move(failure);
    report.backupPath = std::move(backup);
    return report;
}

// Marks the failure as the radio's. In sentences its failure text then follows "The radio did not
// answer as expected:", while an unmarked failure such as PortUnavailable is shown bare.
JobReport radioFailure(JobReport report) {
    report.radioFailure = true;
    return report;
}

// A verify read that found one byte of the written image changed: 0x93 written, 0x92 read back.
JobReport mismatchAt(JobReport report, int address) {
    report.mismatch = {address};
    report.written[static_cast<std::size_t>(address)] = 0x93;
    // The read-back copy starts as the whole written image, so the one changed byte is the only
    // difference.
    report.verifyRead = report.written;
    report.verifyRead[static_cast<std::size_t>(address)] = 0x92;
    return report;
}

// A read whose backup failed has no backup path; the backup text then carries the failure instead.
JobReport readWithoutBackup(std::string failure) {
    JobReport report = reportOf(JobOutcome::Read, RadioState::Untouched, JobPhase::Read);
    report.backupFailure = std::move(failure);
    return report;
}

// The failure text already holds the band sentence; the sentence form adds why nothing was
// written, and the short form does not.
JobReport bandsDiffer(std::string backup) {
    JobReport report = reportOf(JobOutcome::BandDiffers, RadioState::Untouched, JobPhase::BackupRead,
                                "The radio is set to the 400-470 MHz band, but the data to write is for "
                                "136-174 MHz.",
                                std::move(backup));
    report.radioBand = BandEdges{400, 470};
    report.imageBand = BandEdges{136, 174};
    return report;
}

// Backup path shared by the cases. Sentences name it after "Backup saved to" or "kept in", and the
// short form names it after "backup".
const std::string B = "/b/2026-12-13_08-00-00_COM1_400-470MHz.dat";

// Each JobWords lists outcome, radio and backup text in that order, and an empty string means that
// text is absent. Where a backup path is given, successful reads and writes and an already-equal
// radio say the backup was saved. Cancelled, failed and band-differs jobs say the radio's previous
// data is kept there instead.
const Wording Wordings[] = {
    {"WrittenAndVerified",
     reportOf(JobOutcome::WrittenAndVerified, RadioState::WrittenAndVerified, JobPhase::VerifyRead, {}, B),
     {"Written and verified.", "", "Backup saved to " + B},
     {"写入并校验成功。", "", "备份已保存到 " + B},
     {"written and verified", "", "backup " + B}},
    {"WrittenNotVerified",
     reportOf(JobOutcome::Written, RadioState::WrittenNotVerified, JobPhase::Write),
     {"Writing completed!", "", ""},
     {"成功写完！", "", ""},
     {"written (not verified)", "", ""}},
    {"AlreadyEqual",
     reportOf(JobOutcome::AlreadyEqual, RadioState::Untouched, JobPhase::BackupRead, {}, B),
     {"The radio already holds this data; nothing was written.", "", "Backup saved to " + B},
     {"对讲机中已是这些数据，未写入。", "", "备份已保存到 " + B},
     {"already holds this data, nothing written", "", "backup " + B}},
    {"CancelledMidWrite",
     reportOf(JobOutcome::Cancelled, RadioState::PartlyWritten, JobPhase::Write, {}, B),
     {"Cancelled.", "The radio was partly written.", "The radio's previous data is kept in " + B},
     {"已取消。", "对讲机已被部分写入。", "对讲机原来的数据保存在 " + B},
     {"cancelled", "radio partly written", "backup " + B}},
    {"VerifyReadUnanswered",
     radioFailure(reportOf(JobOutcome::Cancelled, RadioState::WrittenNotVerified, JobPhase::VerifyRead,
                           "no reply to the handshake within 100 ms", B)),
     {"The radio did not answer as expected: no reply to the handshake within 100 ms",
      "The radio was written but not verified.", "The radio's previous data is kept in " + B},
     {"对讲机未按预期应答： no reply to the handshake within 100 ms", "对讲机已写入，但未校验。",
      "对讲机原来的数据保存在 " + B},
     {"failed: no reply to the handshake within 100 ms", "radio written, not verified", "backup " + B}},
    {"VerifyMismatch",
     mismatchAt(reportOf(JobOutcome::Cancelled, RadioState::WrittenNotVerified, JobPhase::VerifyRead,
                         "The radio holds different data (written -> read back): 0x3F0: 93 -> 92", B),
                0x3F0),
     {"The radio holds different data (written -> read back): 0x3F0: 93 -> 92",
      "The radio was written but not verified.", "The radio's previous data is kept in " + B},
     {"对讲机中的数据不同（写入 -> 读回）： 0x3F0: 93 -> 92", "对讲机已写入，但未校验。",
      "对讲机原来的数据保存在 " + B},
     {"failed: The radio holds different data (written -> read back): 0x3F0: 93 -> 92",
      "radio written, not verified", "backup " + B}},
    {"PortUnavailable",
     reportOf(JobOutcome::Failed, RadioState::Untouched, JobPhase::BackupRead, "Cannot open COM2."),
     {"Cannot open COM2.", "The radio was not touched.", ""},
     {"Cannot open COM2.", "对讲机未被改动。", ""},
     {"failed: Cannot open COM2.", "radio untouched", ""}},
    {"BackupNotSaved",
     reportOf(JobOutcome::BackupNotSaved, RadioState::Untouched, JobPhase::BackupRead,
              "/b: Read-only file system"),
     {"Nothing was written, because the backup could not be saved.\nThe backup could not be saved to /b: "
      "Read-only file system",
      "", ""},
     {"由于备份无法保存，未写入任何数据。\n备份无法保存到 /b: Read-only file system", "", ""},
     {"not written: The backup could not be saved to /b: Read-only file system", "radio untouched", ""}},
    {"BandDiffers",
     bandsDiffer(B),
     {"The radio is set to the 400-470 MHz band, but the data to write is for 136-174 MHz. Nothing was "
      "written, because the band differs.",
      "", "The radio's previous data is kept in " + B},
     {"对讲机的频段是 400-470 MHz，而要写入的数据是 136-174 MHz 频段的。 由于频段不同，未写入任何数据。", "",
      "对讲机原来的数据保存在 " + B},
     {"not written: The radio is set to the 400-470 MHz band, but the data to write is for 136-174 MHz.",
      "radio untouched", "backup " + B}},
    {"Read",
     reportOf(JobOutcome::Read, RadioState::Untouched, JobPhase::Read, {}, B),
     {"Reading completed!", "", "Backup saved to " + B},
     {"成功读完！", "", "备份已保存到 " + B},
     {"read", "", "backup " + B}},
    {"ReadWithoutBackup",
     readWithoutBackup("/b: No space left on device"),
     {"Reading completed!", "",
      "The data was read from the radio, but its backup could not be saved to /b: No space left on device"},
     {"成功读完！", "", "已从对讲机读取数据，但备份无法保存到 /b: No space left on device"},
     {"read", "", "The backup could not be saved to /b: No space left on device"}},
    {"ReadUnanswered",
     radioFailure(reportOf(JobOutcome::Cancelled, RadioState::Untouched, JobPhase::Read,
                           "no reply to the handshake within 100 ms")),
     {"The radio did not answer as expected: no reply to the handshake within 100 ms", "", ""},
     {"对讲机未按预期应答： no reply to the handshake within 100 ms", "", ""},
     {"failed: no reply to the handshake within 100 ms", "", ""}},
};

class JobReportWording : public ::testing::TestWithParam<Wording> {};

// Compares the three texts one by one, so a failure names the text that differs.
void expectWords(const JobWords& got, const JobWords& expected) {
    EXPECT_EQ(got.outcome, expected.outcome);
    EXPECT_EQ(got.radio, expected.radio);
    EXPECT_EQ(got.backup, expected.backup);
}

// Each case is checked in all three forms; SCOPED_TRACE labels which form a failure came from.
TEST_P(JobReportWording, SaysTheOutcomeInBothLanguages) {
    const Wording& w = GetParam();
    {
        SCOPED_TRACE("English");
        expectWords(jobWords(w.report, Language::English, TextForm::Sentence), w.english);
    }
    {
        SCOPED_TRACE("Chinese");
        expectWords(jobWords(w.report, Language::Chinese, TextForm::Sentence), w.chinese);
    }
    {
        SCOPED_TRACE("result line");
        expectWords(jobWords(w.report, Language::English, TextForm::Short), w.line);
    }
}

// Instances are named by the case's name field.
INSTANTIATE_TEST_SUITE_P(Table, JobReportWording, ::testing::ValuesIn(Wordings),
                         [](const auto& info) { return std::string(info.param.name); });

// A failure names the step that failed in that step's words: after a write whose verify read went
// unanswered, it is the verify read that failed.
TEST(JobReportWording, AFailureNamesItsStep) {
    const JobReport unanswered = reportOf(JobOutcome::Cancelled, RadioState::WrittenNotVerified,
                                          JobPhase::VerifyRead, "no reply to the handshake within 100 ms");
    EXPECT_EQ(failureText(unanswered, Language::English),
              "Verify read failed: no reply to the handshake within 100 ms");
    EXPECT_EQ(failureText(unanswered, Language::Chinese),
              "校验读取失败：no reply to the handshake within 100 ms");
    // The mismatch text is built from the mismatch address and the written and read-back bytes,
    // not from the failure string, which is why "ignored" never appears. The address prints as
    // three hex digits, 0x012.
    const JobReport mismatch = mismatchAt(
        reportOf(JobOutcome::Failed, RadioState::WrittenNotVerified, JobPhase::VerifyRead, "ignored"), 0x12);
    EXPECT_EQ(failureText(mismatch, Language::Chinese),
              "校验读取失败：对讲机中的数据不同（写入 -> 读回）： 0x012: 93 -> 92");
}

// Write and verify-read show the phase's percentage and the whole job's share. The restart wait
// shows only a waiting line, and the read phase uses its own wording with no job share.
TEST(JobReportWording, ProgressShowsThePhaseAndTheJob) {
    EXPECT_EQ(progressText(JobPhase::Write, 40, 55, Language::English), "Write: 40%  (55% of the job)");
    EXPECT_EQ(progressText(JobPhase::VerifyRead, 100, 100, Language::Chinese),
              "校验读取: 100%  （整个任务的 100%）");
    EXPECT_EQ(progressText(JobPhase::RestartWait, 0, 66, Language::English), "Waiting for the radio");
    EXPECT_EQ(progressText(JobPhase::Read, 2, 2, Language::English), "Completion percentage:  2%");
}

} // namespace
} // namespace r526
