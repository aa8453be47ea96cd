#pragma once

// How a transfer job's report is put into words: the names of its phases, the radio's state and
// the outcome, in either interface language. Every front end (the clone dialog, the several-radios
// windows, the command-line tool) words a job through these functions, so one outcome reads the
// same everywhere.

#include "core/link/JobListener.h"
#include "core/text/Language.h"

#include <string>
#include <string_view>

namespace r526 {

// Sentence: whole sentences, for a message or a window's result ("The radio was not touched.").
// Short: the words of a result line among others ("failed: ... (radio untouched), backup ...").
enum class TextForm { Sentence, Short };

// The words of one report. A part that does not apply is empty.
struct JobWords {
    std::string outcome; // what happened: "Written and verified.", "Cancelled.", the failure
    std::string radio;   // how far the radio was changed, after a write that did not end as wanted
    std::string backup;  // where the backup of this job is kept, or why a read's backup is missing
};

std::string_view phaseName(JobPhase phase, Language language);
std::string_view radioStateText(RadioState radio, Language language, TextForm form);
// Why the report's phase failed, naming the phase: "Verify read failed: no reply to the handshake
// within 100 ms"; a verify read that found other data names the addresses.
std::string failureText(const JobReport& report, Language language);
JobWords jobWords(const JobReport& report, Language language, TextForm form);
// The progress of a job as one line: "Write: 40%  (55% of the job)"; a read shows the clone
// dialog's "Completion percentage:  40%", the restart wait its name alone.
std::string progressText(JobPhase phase, int phasePercent, int jobPercent, Language language);

} // namespace r526
