/*
 * Turns a JobReport into words in either interface language for every front end. jobWords chooses
 * between sentenceWords, which gives whole sentences for a message, and shortWords, which gives a
 * line among others. Both fill the outcome, radio and backup parts of JobWords and leave unused
 * parts empty. Both use failureDetail for failures and bandDiffersText for band refusals.
 * phaseName, radioStateText, failureText and progressText are the public pieces that the other
 * callers combine themselves.
 */
#include "core/app/JobReportText.h"

#include "core/link/BandChangeMessage.h"
#include "core/link/VerifyMismatch.h"
#include "core/text/Catalogue.h"
#include "core/text/StringTable.h"

#include <array>

namespace r526 {

namespace {

// Copies the catalogue text into an owned string so it can be concatenated.
std::string word(Text id, Language language) {
    return std::string(r526::text(id, language));
}

// Why the job stopped, in the failed phase's words: a verify read that found other data names the
// addresses in the language; any other failure is the engine's or the port's own text.
std::string failureDetail(const JobReport& report, Language language) {
    // A non-empty mismatch takes precedence over the failure text; the message is built from the
    // written image and what the verify read returned.
    if (!report.mismatch.empty())
        return verifyMismatchMessage(report.written, report.verifyRead, language);
    return report.failure;
}

// The radio's band and the image's, in the language; the job's own English words when a band is
// not in the report.
std::string bandDiffersText(const JobReport& report, Language language) {
    // The worded band message needs both bands; if either is missing, the report's own failure
    // text stands in.
    if (!report.radioBand || !report.imageBand)
        return report.failure;
    return bandChangeMessage(*report.radioBand, *report.imageBand, language);
}

// Reports in the Read phase get no radio-state or backup-kept words in the failure branches of
// both forms.
bool isRead(const JobReport& report) {
    return report.phase == JobPhase::Read;
}

JobWords sentenceWords(const JobReport& report, Language language) {
    JobWords words;
    // Empty when no backup was saved, so the successful outcomes then leave the backup part empty.
    const std::string savedTo = report.backupPath.empty()
                                    ? std::string()
                                    : word(Text::SafeWriteBackupSavedTo, language) + ' ' + report.backupPath;
    switch (report.outcome) {
    case JobOutcome::WrittenAndVerified:
        words.outcome = word(Text::SafeWriteWrittenAndVerified, language);
        words.backup = savedTo;
        return words;
    case JobOutcome::Written:
        words.outcome = std::string(r526::text(TextId::WritingCompleted, language));
        words.backup = savedTo;
        return words;
    case JobOutcome::AlreadyEqual:
        words.outcome = word(Text::SafeWriteAlreadyEqual, language);
        words.backup = savedTo;
        return words;
    case JobOutcome::Read:
        words.outcome = std::string(r526::text(TextId::ReadingCompleted, language));
        // For a read, a backup failure replaces the "saved to" words with a sentence carrying the
        // reason.
        words.backup = report.backupFailure.empty()
                           ? savedTo
                           : r526::text(Text::JobReportReadBackupNotSaved, language, {report.backupFailure});
        return words;
    case JobOutcome::BackupNotSaved:
        // Two lines: first that the write stops, then the fixed lead-in followed by the reason.
        words.outcome = word(Text::SafeWriteBackupNotSavedStops, language) + '\n' +
                        word(Text::SafeWriteBackupNotSaved, language) + ' ' + report.failure;
        return words;
    case JobOutcome::BandDiffers:
        // The band message is followed by the sentence saying nothing was written; the kept backup
        // is named only when a path exists.
        words.outcome =
            bandDiffersText(report, language) + ' ' + word(Text::SafeWriteBandChangeNotWritten, language);
        if (!report.backupPath.empty())
            words.backup = word(Text::SafeWriteBackupKept, language) + ' ' + report.backupPath;
        return words;
    // Cancelled and Failed continue to the shared failure wording after the switch.
    case JobOutcome::Cancelled:
    case JobOutcome::Failed:
        break;
    }
    // A failure in the radio's or the port's own words; the radio's is led by a sentence saying so.
    const std::string detail = failureDetail(report, language);
    // An empty detail (no failure text, no mismatch) is worded as a cancel. A radio failure
    // without a mismatch gets a lead-in sentence before the detail, e.g. the lead-in then "no
    // reply". Any other failure shows its detail alone.
    if (detail.empty())
        words.outcome = std::string(r526::text(Text::FleetCancelled, language));
    else if (report.radioFailure && report.mismatch.empty())
        words.outcome = std::string(r526::text(Text::FleetRadioFailure, language)) + ' ' + detail;
    else
        words.outcome = detail;
    // Only a write's failure adds how far the radio was changed, plus the kept backup when there
    // is one.
    if (!isRead(report)) {
        words.radio = std::string(radioStateText(report.radio, language, TextForm::Sentence));
        if (!report.backupPath.empty())
            words.backup = word(Text::SafeWriteBackupKept, language) + ' ' + report.backupPath;
    }
    return words;
}

JobWords shortWords(const JobReport& report, Language language) {
    JobWords words;
    // The backup is named for any outcome that has a path; a read with a backup failure overwrites
    // it below with the reason.
    if (!report.backupPath.empty())
        words.backup = r526::text(Text::JobReportShortBackup, language, {report.backupPath});
    // These four outcomes did not end as wanted, so they get the radio's state, except in the Read
    // phase.
    const bool failed = report.outcome == JobOutcome::Cancelled || report.outcome == JobOutcome::Failed ||
                        report.outcome == JobOutcome::BackupNotSaved ||
                        report.outcome == JobOutcome::BandDiffers;
    if (failed && !isRead(report))
        words.radio = std::string(radioStateText(report.radio, language, TextForm::Short));
    switch (report.outcome) {
    case JobOutcome::WrittenAndVerified:
        words.outcome = word(Text::JobReportShortWrittenAndVerified, language);
        break;
    case JobOutcome::Written:
        words.outcome = word(Text::JobReportShortWritten, language);
        break;
    case JobOutcome::AlreadyEqual:
        words.outcome = word(Text::JobReportShortAlreadyEqual, language);
        break;
    case JobOutcome::Read:
        words.outcome = word(Text::JobReportShortRead, language);
        if (!report.backupFailure.empty())
            words.backup = word(Text::SafeWriteBackupNotSaved, language) + ' ' + report.backupFailure;
        break;
    case JobOutcome::BackupNotSaved:
        words.outcome = r526::text(Text::JobReportShortNotWritten, language,
                                   {word(Text::SafeWriteBackupNotSaved, language) + ' ' + report.failure});
        break;
    case JobOutcome::BandDiffers:
        words.outcome =
            r526::text(Text::JobReportShortNotWritten, language, {bandDiffersText(report, language)});
        break;
    case JobOutcome::Cancelled:
    case JobOutcome::Failed: {
        const std::string detail = failureDetail(report, language);
        // An empty detail reads as cancelled; otherwise the detail is wrapped in the short failed
        // form.
        words.outcome = detail.empty() ? word(Text::JobReportShortCancelled, language)
                                       : r526::text(Text::JobReportShortFailed, language, {detail});
        break;
    }
    }
    return words;
}

} // namespace

// Read leaves the switch and gets the read phase name at the end, so every phase has a name.
std::string_view phaseName(JobPhase phase, Language language) {
    switch (phase) {
    case JobPhase::BackupRead:
        return r526::text(Text::SafeWritePhaseBackupRead, language);
    case JobPhase::RestartWait:
        return r526::text(Text::SafeWritePhaseRestartWait, language);
    case JobPhase::Write:
        return r526::text(Text::SafeWritePhaseWrite, language);
    case JobPhase::VerifyRead:
        return r526::text(Text::SafeWritePhaseVerifyRead, language);
    case JobPhase::Read:
        break;
    }
    return r526::text(Text::JobReportPhaseRead, language);
}

std::string_view radioStateText(RadioState radio, Language language, TextForm form) {
    const bool sentence = form == TextForm::Sentence;
    switch (radio) {
    case RadioState::Untouched:
        return sentence ? r526::text(Text::SafeWriteRadioUntouched, language)
                        : r526::text(Text::JobReportShortUntouched, language);
    case RadioState::PartlyWritten:
        return sentence ? r526::text(Text::SafeWriteRadioPartlyWritten, language)
                        : r526::text(Text::JobReportShortPartlyWritten, language);
    // WrittenNotVerified breaks to the return after the switch, which also serves any value the
    // switch does not list.
    case RadioState::WrittenNotVerified:
        break;
    case RadioState::WrittenAndVerified:
        return sentence ? r526::text(Text::SafeWriteWrittenAndVerified, language)
                        : r526::text(Text::JobReportShortWrittenAndVerified, language);
    }
    return sentence ? r526::text(Text::SafeWriteRadioWrittenNotVerified, language)
                    : r526::text(Text::JobReportShortWrittenNotVerified, language);
}

std::string failureText(const JobReport& report, Language language) {
    // Fills the phase-failed text with the phase's name and the detail, e.g. VerifyRead with "no
    // reply" becomes a "Verify read failed: no reply"-like line.
    return r526::text(Text::JobReportPhaseFailed, language,
                      {std::string(phaseName(report.phase, language)), failureDetail(report, language)});
}

JobWords jobWords(const JobReport& report, Language language, TextForm form) {
    return form == TextForm::Sentence ? sentenceWords(report, language) : shortWords(report, language);
}

// The phase percent always gets a '%' suffix. For example, Write with 40 and a job percent of 55
// fills the job-percent text with "Write: 40%" and "55".
std::string progressText(JobPhase phase, int phasePercent, int jobPercent, Language language) {
    const std::string percent = std::to_string(phasePercent) + '%';
    if (phase == JobPhase::Read)
        return std::string(r526::text(TextId::CompletionPercentage, language)) + ":  " + percent;
    const std::string shown = std::string(phaseName(phase, language)) + ": " + percent;
    // The restart wait is shown by its name alone, so the percentage built above goes unused for
    // it.
    if (phase == JobPhase::RestartWait)
        return std::string(phaseName(phase, language));
    return r526::text(Text::JobReportJobPercent, language, {shown, std::to_string(jobPercent)});
}

} // namespace r526
