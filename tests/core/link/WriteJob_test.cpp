/*
 * Drives a WriteJob through whole backup, write and verify runs against a scripted radio on
 * FakeCloneIo's virtual clock, then checks the reported outcome, radio state, phases, backups and
 * the bytes sent on the port. Radio answers each command from its own DataImage and can be told to
 * corrupt, drop or ignore commands. JobHarness wires the job to the fake port, acts as its
 * listener, restart timer and backup saver, and records everything it is told. Each test sets the
 * radio's memory and faults, queues any retry or band answers, calls run and then reads the
 * records. Parameterised suites cover band policies, session options, restart delays and the point
 * at which a cancel arrives.
 */
#include "FakeCloneIo.h"
#include "TemporaryFolder.h"
#include "core/files/BackupStore.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/link/ImageComparison.h"
#include "core/link/WriteJob.h"
#include "core/model/RadioMemory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace r526 {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
// Microseconds per millisecond: the fake clock and every time in these tests count microseconds,
// so a 300 ms save delay is 300 * Ms = 300000.
constexpr std::int64_t Ms = 1000;

// A radio answering the clone commands from its memory, deaf for a while after each end command.
struct Radio {
    // The radio's memory: reads answer from it and answered writes land in it.
    DataImage memory;
    // How long the radio ignores every command after an end command, in virtual microseconds.
    std::int64_t restartDelayUs = 0;
    int corruptAddress = -1; // written with bit 0 flipped, acknowledged all the same
    // Corrupting writes left; the decrement sits last in the condition, so only writes whose eight
    // bytes cover corruptAddress use one up, and a value of 1 corrupts the first such write and
    // lets a rewrite through.
    int corruptWrites = 1000;
    int silentWriteBlock = -1; // the first write of this block goes unanswered
    // Virtual time until which respond returns nothing; set by the end command.
    std::int64_t deafUntilUs = 0;
    // Block writes the radio answered; a dropped silent write is not counted.
    int blockWrites = 0;

    // Returns the chunks the fake port delivers for one command written at nowUs; an empty vector
    // means no reply at all.
    std::vector<FakeCloneIo::Chunk> respond(const Bytes& command, std::int64_t nowUs) {
        // While deaf, every command, the handshake included, goes unanswered.
        if (nowUs < deafUntilUs)
            return {};
        // The two handshake commands get fixed replies: 0x06 for the first and eight 0x33 bytes
        // for the single-byte 0x02 one.
        if (command == Bytes{'P', 'O', 'R', 'G', 'R', 'A', 'M'})
            return {{0, {0x06}}};
        if (command == Bytes{0x02})
            return {{0, Bytes(8, 0x33)}};
        // The end command gets no reply and starts the deaf interval; with restartDelayUs 0 the
        // radio answers again at once.
        if (command == Bytes{'E'}) {
            deafUntilUs = nowUs + restartDelayUs;
            return {};
        }
        // Any other command is a block read or write addressed by bytes 1 and 2, high byte first:
        // {'R', 0x01, 0x20} is address 0x120 = 288.
        const int address = command[1] * 256 + command[2];
        if (command[0] == 'R') {
            // The read reply echoes the address after 'W', adds 0x08, then carries the eight bytes
            // starting at that address.
            Bytes reply{'W', command[1], command[2], 0x08};
            reply.insert(reply.end(), memory.data() + address, memory.data() + address + 8);
            return {{0, reply}};
        }
        // Blocks are eight bytes, so address 0x0A0 = 160 is block 20; the drop clears itself, so a
        // rewrite of the same block is answered.
        if (address / 8 == silentWriteBlock) {
            silentWriteBlock = -1;
            return {};
        }
        ++blockWrites;
        // Command bytes from index 4 on are the data; for the 12-byte writes the harness counts,
        // that is eight bytes.
        std::copy(command.begin() + 4, command.end(), memory.data() + address);
        // The flipped byte is still acknowledged, so only a later verify read can see it.
        if (corruptAddress >= address && corruptAddress < address + 8 && corruptWrites-- > 0)
            memory[corruptAddress] ^= 0x01;
        return {{0, {0x06}}};
    }
};

// Fills every address with (a * 7 + seed) mod 256 through the uint8_t cast: with seed 1, address
// 0x0A4 = 164 holds 1149 mod 256 = 0x7D. Images from seeds 1 and 2 differ at every address.
DataImage patternImage(int seed) {
    DataImage image;
    for (int a = 0; a < DataImage::Size; ++a)
        image[a] = static_cast<std::uint8_t>(a * 7 + seed);
    return image;
}

// A write job on the virtual clock against the scripted radio, recording what it reports. Backups
// are saved into a real folder, ending saveDelayMs of virtual time after they began.
class JobHarness : public JobListener, public RestartWaitTimer, public BackupSaver {
  public:
    // The job is built after io and store because members initialise in declaration order; it gets
    // io twice and the harness as its listener and, twice more, for the timer and saver roles.
    JobHarness(const DataImage& image, WriteJob::Options options, const fs::path& backupFolder)
        : store(backupFolder), job(image, options, this, io, io, *this, *this) {
        // Every command the job writes is answered by the radio at the current virtual time.
        io.setResponder([this](const Bytes& command) { return radio.respond(command, io.now()); });
        // Routes the port's timer, port-event, port-loss and answer callbacks back into the job.
        io.attach(FakeCloneIo::EventTarget{[this](CloneTimer t) { job.timerFired(t); },
                                           [this](int code) { job.portEvent(code); },
                                           [this](std::string_view reason) { job.portLost(reason); },
                                           [this](CloneAnswer a) { job.answer(a); }});
    }

    void run() {
        // start is queued at time 0 so it runs inside the event loop; run can return with a
        // question still open when no answer is queued, as the band-cancel test relies on.
        io.at(0, [this] { job.start(); });
        io.run();
    }
    // Queues the cancel instead of calling it, so a cancel asked for from inside a job callback
    // reaches the job as a separate event.
    void cancelAt(std::int64_t atUs) {
        io.at(atUs, [this] { job.cancel(); });
    }

    // Counts 12-byte commands starting with 'W' sent on the port, that is block writes, whether or
    // not the radio answered them.
    int blockWriteCommands() const {
        int count = 0;
        for (const auto& write : io.writes)
            count += (write.bytes.size() == 12 && write.bytes[0] == 'W') ? 1 : 0;
        return count;
    }

    // JobListener
    void phaseChanged(JobPhase phase) override {
        // Each phase change is recorded, then handed to onPhase, which the cancel tests use to
        // strike at a phase start.
        phases.push_back(phase);
        if (onPhase)
            onPhase(phase);
    }
    void progressChanged(JobPhase phase, int phasePercent, int jobPercent) override {
        // Only the whole-job percent is recorded; onProgress sees the phase's own percent.
        jobPercents.push_back(jobPercent);
        if (onProgress)
            onProgress(phase, phasePercent);
    }
    void logAppended(std::string_view) override {}
    void backupSaved(const std::string& path) override { backups.push_back(path); }
    // Each question is recorded; with no queued answer it stays open. Otherwise the next answer,
    // in queue order, is queued at the current time and reaches the job after this callback
    // returns.
    void retryOrCancelAsked(const JobReport& report) override {
        questions.push_back(report);
        if (answers.empty())
            return;
        const CloneAnswer answer = answers.front();
        answers.erase(answers.begin());
        io.at(io.now(), [this, answer] { job.answer(answer); });
    }
    // Works like retryOrCancelAsked; a queued true lets the write go on to the other band, false
    // declines it.
    void bandChangeAsked(const JobReport& report) override {
        bandQuestions.push_back(report);
        if (bandAnswers.empty())
            return;
        const bool write = bandAnswers.front();
        bandAnswers.erase(bandAnswers.begin());
        io.at(io.now(), [this, write] { job.answerBandChange(write); });
    }
    void jobEnded(const JobReport& report) override {
        // A second report fails the test instead of silently replacing the first.
        EXPECT_FALSE(ended) << "the job ended twice";
        ended = report;
    }

    // RestartWaitTimer
    void startRestartWait(int milliseconds) override {
        // Every start and stop bumps the generation, so a wait that was stopped or started again
        // leaves its scheduled callback with a stale number and that callback does nothing.
        const int generation = ++restartGeneration_;
        // Start times let tests measure when the next port open happens relative to the wait.
        restartStarts.push_back(io.now());
        io.at(io.now() + milliseconds * Ms, [this, generation] {
            if (generation == restartGeneration_)
                job.restartWaitElapsed();
        });
    }
    void stopRestartWait() override { ++restartGeneration_; }

    // BackupSaver
    void startBackupSave(const DataImage& image) override {
        // The save takes saveDelayMs of virtual time; onBackupSaveStarted lets a test queue a
        // cancel while it runs.
        saveStarts.push_back(io.now());
        if (onBackupSaveStarted)
            onBackupSaveStarted();
        // The lambda keeps its own copy of image for the delayed save.
        io.at(io.now() + saveDelayMs * Ms, [this, image] {
            BackupSaveResult result;
            // A store error becomes the result's failure text instead of an exception, and the job
            // is told when the save ends either way.
            try {
                result.path = store.save(image).string();
            } catch (const FileError& error) {
                result.failure = error.what();
            }
            saveEnds.push_back(io.now());
            job.backupSaveEnded(result);
        });
    }

    // Declared before job, which receives io in its constructor.
    FakeCloneIo io;
    Radio radio;
    BackupStore store;
    WriteJob job;
    std::vector<JobPhase> phases;
    std::vector<int> jobPercents;
    std::vector<std::string> backups;
    std::vector<JobReport> questions;
    std::vector<CloneAnswer> answers;
    std::vector<JobReport> bandQuestions;
    std::vector<bool> bandAnswers;
    // Set once by jobEnded; empty means the job has not ended.
    std::optional<JobReport> ended;
    std::vector<std::int64_t> restartStarts;
    // Virtual milliseconds each backup save takes; 0 ends the save at the virtual time it began.
    int saveDelayMs = 0;
    std::vector<std::int64_t> saveStarts;
    std::vector<std::int64_t> saveEnds;
    std::function<void()> onBackupSaveStarted;
    std::function<void(JobPhase)> onPhase;
    std::function<void(JobPhase, int)> onProgress;

  private:
    // Generation of the current restart wait, compared by its scheduled callback.
    int restartGeneration_ = 0;
};

class WriteJobTest : public ::testing::Test {
  protected:
    const TemporaryFolder temporary_{"r526-writejob"};
    // The backup folder, made by the job when it saves a backup.
    const fs::path folder_ = temporary_.path() / "backups";
    // Seeds 1 and 2 give an image to write and a radio memory that differ at every address, so any
    // missed write shows up.
    const DataImage image_ = patternImage(1);
    const DataImage before_ = patternImage(2);
};

// Compares only the bytes the clone transfers, so bytes the radio never sends cannot make two
// images unequal.
bool sameTransferredBlocks(const DataImage& a, const DataImage& b) {
    return compareImages(a, b, ComparedBytes::TransferredBlocks, r526::Language::English).equal();
}

// The plain run: backup read, a restart wait, write, a second wait, verify read, one backup of the
// old memory, progress that never goes backwards and a closed port at the end.
TEST_F(WriteJobTest, BacksUpWritesAndVerifiesAGoodRadio) {
    JobHarness h(image_, {}, folder_);
    h.radio.memory = before_;
    h.run();
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, JobOutcome::WrittenAndVerified);
    EXPECT_EQ(h.ended->radio, RadioState::WrittenAndVerified);
    EXPECT_EQ(h.phases, (std::vector<JobPhase>{JobPhase::BackupRead, JobPhase::RestartWait, JobPhase::Write,
                                               JobPhase::RestartWait, JobPhase::VerifyRead}));
    EXPECT_TRUE(sameTransferredBlocks(h.radio.memory, image_));
    ASSERT_EQ(h.backups.size(), 1u);
    EXPECT_EQ(h.ended->backupPath, h.backups[0]);
    // The backup is read back from disk and parsed, so this checks the kept file and not just the
    // reported path.
    EXPECT_TRUE(sameTransferredBlocks(parseDataFile(readWholeFile(h.backups[0])), before_));
    EXPECT_TRUE(std::is_sorted(h.jobPercents.begin(), h.jobPercents.end()));
    EXPECT_EQ(h.jobPercents.back(), 100);
    EXPECT_TRUE(h.questions.empty());
    EXPECT_FALSE(h.io.isOpen());
}

// Three port opens, one per session; as this radio is never deaf, the second and third come
// exactly RestartWaitMs after the wait before them started.
TEST_F(WriteJobTest, EachSessionStartsOneReplyTimerAfterTheEndCommand) {
    JobHarness h(image_, {}, folder_);
    h.radio.memory = before_;
    h.run();
    ASSERT_EQ(h.restartStarts.size(), 2u);
    ASSERT_EQ(h.io.openTimes.size(), 3u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(h.io.openTimes[i + 1] - h.restartStarts[i], WriteJob::RestartWaitMs * Ms);
}

// A radio that already holds the image still gets a backup, but no block write, and is reported
// untouched.
TEST_F(WriteJobTest, ARadioThatAlreadyHoldsTheImageIsNotWritten) {
    JobHarness h(image_, {}, folder_);
    h.radio.memory = image_;
    h.run();
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, JobOutcome::AlreadyEqual);
    EXPECT_EQ(h.ended->radio, RadioState::Untouched);
    EXPECT_EQ(h.blockWriteCommands(), 0);
    EXPECT_EQ(h.backups.size(), 1u);
}

// Takes image by value and returns it with the band set, leaving the caller's image as it was.
DataImage withBand(DataImage image, BandEdges band) {
    RadioMemory(image).setBand(band);
    return image;
}

struct BandCase {
    std::string name;
    WriteJob::BandChange bandChange;
    std::vector<bool> answers; // to the question, when asked
    // How many band questions the run must raise.
    int questions;
    JobOutcome outcome;
};

// Gives gtest the case's name to print instead of its raw bytes.
void PrintTo(const BandCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteJobBandTest : public WriteJobTest, public ::testing::WithParamInterface<BandCase> {};

// A radio set to 400-470 MHz and an image for 136-174 MHz: the backup read finds the difference
// after the backup is saved, and the options decide whether anything is written.
TEST_P(WriteJobBandTest, AnotherBandIsWrittenOnlyWhenAllowed) {
    const BandCase& c = GetParam();
    // The image targets 136-174 MHz while the radio below is set to 400-470 MHz, so the bands
    // always differ here.
    const DataImage image = withBand(image_, {136, 174});
    WriteJob::Options options;
    options.bandChange = c.bandChange;
    JobHarness h(image, options, folder_);
    h.radio.memory = withBand(before_, {400, 470});
    h.bandAnswers = c.answers;
    h.run();
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, c.outcome);
    ASSERT_EQ(h.bandQuestions.size(), static_cast<std::size_t>(c.questions));
    // A question comes after the backup is saved and before any write, so it carries the saved
    // path and an untouched radio.
    for (const JobReport& asked : h.bandQuestions) {
        EXPECT_EQ(asked.radioBand, (BandEdges{400, 470}));
        EXPECT_EQ(asked.imageBand, (BandEdges{136, 174}));
        EXPECT_EQ(asked.radio, RadioState::Untouched);
        EXPECT_EQ(asked.backupPath, h.backups.at(0));
    }
    ASSERT_EQ(h.backups.size(), 1u);
    EXPECT_TRUE(
        sameTransferredBlocks(parseDataFile(readWholeFile(h.backups[0])), withBand(before_, {400, 470})));
    // A refused or declined change leaves the old memory in place, and the failure text names both
    // bands.
    if (c.outcome == JobOutcome::BandDiffers) {
        EXPECT_EQ(h.blockWriteCommands(), 0);
        EXPECT_EQ(h.ended->radio, RadioState::Untouched);
        EXPECT_EQ(h.ended->failure,
                  "The radio is set to the 400-470 MHz band, but the data to write is for 136-174 MHz.");
        EXPECT_EQ(h.ended->radioBand, (BandEdges{400, 470}));
        EXPECT_EQ(h.ended->backupPath, h.backups[0]);
        EXPECT_TRUE(sameTransferredBlocks(h.radio.memory, withBand(before_, {400, 470})));
    } else {
        EXPECT_TRUE(sameTransferredBlocks(h.radio.memory, image));
    }
}

// Refuse never asks and writes nothing; Ask writes only after a true answer; Allow writes without
// asking.
INSTANTIATE_TEST_SUITE_P(
    BandChange, WriteJobBandTest,
    ::testing::Values(
        BandCase{"Refused", WriteJob::BandChange::Refuse, {}, 0, JobOutcome::BandDiffers},
        BandCase{"AskedAndDeclined", WriteJob::BandChange::Ask, {false}, 1, JobOutcome::BandDiffers},
        BandCase{"AskedAndAllowed", WriteJob::BandChange::Ask, {true}, 1, JobOutcome::WrittenAndVerified},
        BandCase{"Allowed", WriteJob::BandChange::Allow, {}, 0, JobOutcome::WrittenAndVerified}),
    [](const auto& info) { return info.param.name; });

// The same band, or a radio whose band bytes say nothing, is written without a word.
TEST_F(WriteJobTest, TheSameBandOrAnUnknownOneIsNotAskedAbout) {
    // Two radios, one already on the image's band and one whose three band bytes are 0xFF; neither
    // may raise the question under Ask.
    for (const auto& [radioBand, name] : {std::pair{std::optional<BandEdges>{{136, 174}}, "same band"},
                                          std::pair{std::optional<BandEdges>{}, "no band"}}) {
        const DataImage image = withBand(image_, {136, 174});
        WriteJob::Options options;
        options.bandChange = WriteJob::BandChange::Ask;
        JobHarness h(image, options, folder_);
        h.radio.memory = before_;
        if (radioBand)
            RadioMemory(h.radio.memory).setBand(*radioBand);
        else
            RadioMemory(h.radio.memory).setBandBytes({0xFF, 0xFF, 0xFF});
        h.run();
        ASSERT_TRUE(h.ended) << name;
        EXPECT_EQ(h.ended->outcome, JobOutcome::WrittenAndVerified) << name;
        EXPECT_TRUE(h.bandQuestions.empty()) << name;
    }
}

// Cancel while the band question is open ends the job with the radio untouched.
TEST_F(WriteJobTest, CancelAtTheBandQuestionWritesNothing) {
    WriteJob::Options options;
    options.bandChange = WriteJob::BandChange::Ask;
    JobHarness h(withBand(image_, {136, 174}), options, folder_);
    h.radio.memory = withBand(before_, {400, 470});
    // run returns with the band question open because no answer is queued.
    h.run();
    ASSERT_EQ(h.bandQuestions.size(), 1u);
    ASSERT_FALSE(h.ended);
    // Called directly, the cancel must end the job at once.
    h.job.cancel();
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, JobOutcome::Cancelled);
    EXPECT_EQ(h.ended->radio, RadioState::Untouched);
    EXPECT_EQ(h.blockWriteCommands(), 0);
    // A late yes to the question, followed by draining the event loop, must still send no block
    // write.
    h.job.answerBandChange(true);
    h.io.run();
    EXPECT_EQ(h.blockWriteCommands(), 0);
}

struct OptionsCase {
    std::string name;
    WriteJob::Options options;
    // The transfers the job runs, without the restart waits between them.
    std::vector<JobPhase> sessions;
    JobOutcome outcome;
};

void PrintTo(const OptionsCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteJobOptionsTest : public WriteJobTest, public ::testing::WithParamInterface<OptionsCase> {};

// Whatever sessions run, the radio ends up holding the image and progress reaches 100; the backup
// folder exists exactly when a backup was taken, so the job creates it only then.
TEST_P(WriteJobOptionsTest, RunsOnlyTheSessionsSwitchedOn) {
    const OptionsCase& c = GetParam();
    JobHarness h(image_, c.options, folder_);
    h.radio.memory = before_;
    h.run();
    EXPECT_EQ(h.job.sessions(), c.sessions);
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, c.outcome);
    EXPECT_EQ(h.backups.size(), c.options.backup ? 1u : 0u);
    EXPECT_EQ(fs::exists(folder_), c.options.backup);
    EXPECT_TRUE(sameTransferredBlocks(h.radio.memory, image_));
    EXPECT_EQ(h.jobPercents.back(), 100);
}

// Without a verify read the outcome is Written instead of WrittenAndVerified.
INSTANTIATE_TEST_SUITE_P(
    Options, WriteJobOptionsTest,
    ::testing::Values(OptionsCase{"BackupAndVerify",
                                  {true, true},
                                  {JobPhase::BackupRead, JobPhase::Write, JobPhase::VerifyRead},
                                  JobOutcome::WrittenAndVerified},
                      OptionsCase{"VerifyOnly",
                                  {false, true},
                                  {JobPhase::Write, JobPhase::VerifyRead},
                                  JobOutcome::WrittenAndVerified},
                      OptionsCase{"BackupOnly",
                                  {true, false},
                                  {JobPhase::BackupRead, JobPhase::Write},
                                  JobOutcome::Written},
                      OptionsCase{"PlainWrite", {false, false}, {JobPhase::Write}, JobOutcome::Written}),
    [](const auto& info) { return info.param.name; });

TEST_F(WriteJobTest, AVerifyMismatchNamesTheAddressAndKeepsTheBackup) {
    JobHarness h(image_, {}, folder_);
    h.radio.memory = before_;
    // Every write covering 0x0A4 is corrupted under the default corruptWrites, and the single
    // queued Cancel ends the job at the first question; the pattern byte 0x7D there reads back as
    // 0x7C.
    h.radio.corruptAddress = 0x0A4;
    h.answers = {CloneAnswer::Cancel};
    h.run();
    ASSERT_EQ(h.questions.size(), 1u);
    EXPECT_EQ(h.questions[0].mismatch, std::vector<int>{0x0A4});
    EXPECT_EQ(h.questions[0].phase, JobPhase::VerifyRead);
    // The patterned image's byte reads as no channel or setting: it is named by its address.
    EXPECT_EQ(h.questions[0].failure,
              "The radio holds different data (written -> read back): 0x0A4: 7D -> 7C");
    // The question carries both the image written and the bytes read back.
    EXPECT_TRUE(h.questions[0].written == image_);
    EXPECT_EQ(h.questions[0].verifyRead[0x0A4], image_[0x0A4] ^ 0x01);
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, JobOutcome::Cancelled);
    // The radio was changed but not verified; the backup taken before writing stays on disk.
    EXPECT_EQ(h.ended->radio, RadioState::WrittenNotVerified);
    EXPECT_EQ(h.ended->mismatch, std::vector<int>{0x0A4});
    ASSERT_EQ(h.backups.size(), 1u);
    EXPECT_EQ(h.ended->backupPath, h.backups[0]);
    EXPECT_TRUE(fs::exists(h.backups[0]));
}

TEST_F(WriteJobTest, RetryAfterAMismatchWritesAgainAndVerifies) {
    JobHarness h(image_, {}, folder_);
    h.radio.memory = before_;
    // Only the first write covering 0x012 is corrupted, so the Retry pass writes cleanly;
    // blockWrites counts both full passes of 47 answered block writes.
    h.radio.corruptAddress = 0x012;
    h.radio.corruptWrites = 1;
    h.answers = {CloneAnswer::Retry};
    h.run();
    ASSERT_EQ(h.questions.size(), 1u);
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, JobOutcome::WrittenAndVerified);
    EXPECT_EQ(h.radio.blockWrites, 2 * 47);
    EXPECT_EQ(h.backups.size(), 1u);
}

TEST_F(WriteJobTest, AFailedWriteBlockAsksAndRetryWritesTheWholeImage) {
    JobHarness h(image_, {}, folder_);
    h.radio.memory = before_;
    // Block 20, addresses 160-167, gets no reply the first time: the question is a radio failure
    // in Write with no mismatch list, and the backup path is already known.
    h.radio.silentWriteBlock = 20;
    h.answers = {CloneAnswer::Retry};
    h.run();
    ASSERT_EQ(h.questions.size(), 1u);
    EXPECT_EQ(h.questions[0].phase, JobPhase::Write);
    EXPECT_EQ(h.questions[0].radio, RadioState::PartlyWritten);
    EXPECT_EQ(h.questions[0].backupPath, h.backups.at(0));
    EXPECT_TRUE(h.questions[0].mismatch.empty());
    EXPECT_TRUE(h.questions[0].radioFailure) << h.questions[0].failure;
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, JobOutcome::WrittenAndVerified);
}

struct RestartCase {
    std::string name;
    int restartDelayMs;
    // Whether the run must raise a retry-or-cancel question.
    bool asks;
};

void PrintTo(const RestartCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteJobRestartTest : public WriteJobTest, public ::testing::WithParamInterface<RestartCase> {};

// The radio goes deaf after each end command, so the write session's handshake meets silence for
// restartDelayMs; up to 1000 ms the job gets through, while 3000 ms raises a Write question, and
// Cancel then leaves the radio untouched with no block written.
TEST_P(WriteJobRestartTest, WaitsForARestartingRadio) {
    const RestartCase& c = GetParam();
    JobHarness h(image_, {}, folder_);
    h.radio.memory = before_;
    h.radio.restartDelayUs = c.restartDelayMs * Ms;
    h.answers = {CloneAnswer::Cancel};
    h.run();
    ASSERT_TRUE(h.ended);
    if (!c.asks) {
        EXPECT_TRUE(h.questions.empty());
        EXPECT_EQ(h.ended->outcome, JobOutcome::WrittenAndVerified);
        return;
    }
    ASSERT_EQ(h.questions.size(), 1u);
    EXPECT_EQ(h.questions[0].phase, JobPhase::Write);
    EXPECT_EQ(h.ended->outcome, JobOutcome::Cancelled);
    EXPECT_EQ(h.ended->radio, RadioState::Untouched);
    // The silent radio, not the port, failed; the reason stays with the cancelled job.
    EXPECT_TRUE(h.ended->radioFailure);
    EXPECT_EQ(h.ended->failure, h.questions[0].failure);
    EXPECT_EQ(h.blockWriteCommands(), 0);
}

INSTANTIATE_TEST_SUITE_P(Delays, WriteJobRestartTest,
                         ::testing::Values(RestartCase{"None", 0, false},
                                           RestartCase{"HalfASecond", 500, false},
                                           RestartCase{"BeyondOneRoundOfHandshakes", 1000, false},
                                           RestartCase{"TooLong", 3000, true}),
                         [](const auto& info) { return info.param.name; });

// Where a cancel strikes: the phase, and how many of its blocks are done (-1: as the phase starts).
struct CancelCase {
    std::string name;
    JobPhase phase;
    // Phase percent at or above which the cancel is queued.
    int afterPercent;
    int phaseOccurrence; // the restart wait comes twice
    // Radio state the ended report must give.
    RadioState radio;
    JobPhase reported; // a wait is reported as the session it waits for
};

void PrintTo(const CancelCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteJobCancelTest : public WriteJobTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(WriteJobCancelTest, StopsAtOnceAndSaysHowFarTheRadioWasChanged) {
    const CancelCase& c = GetParam();
    JobHarness h(image_, {}, folder_);
    h.radio.memory = before_;
    int seen = 0;
    // Progress keeps passing the threshold after it is first reached; armed keeps the test to a
    // single queued cancel.
    bool armed = false;
    const auto arm = [&] {
        if (!armed) {
            armed = true;
            h.cancelAt(h.io.now());
        }
    };
    // Counts each start of the chosen phase, so occurrence 2 of RestartWait is the wait before
    // verify.
    h.onPhase = [&](JobPhase phase) {
        if (phase == c.phase && ++seen == c.phaseOccurrence && c.afterPercent < 0)
            arm();
    };
    h.onProgress = [&](JobPhase phase, int percent) {
        if (phase == c.phase && c.afterPercent >= 0 && percent >= c.afterPercent)
            arm();
    };
    h.run();
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, JobOutcome::Cancelled);
    EXPECT_EQ(h.ended->radio, c.radio);
    EXPECT_EQ(h.ended->phase, c.reported);
    EXPECT_TRUE(h.questions.empty());
    EXPECT_FALSE(h.io.isOpen());
    EXPECT_FALSE(h.job.running());
    // Nothing goes out once cancelled: the last write happened no later than the cancel.
    const std::int64_t cancelledAt = h.io.now();
    for (const auto& write : h.io.writes)
        EXPECT_LE(write.atUs, cancelledAt);
}

// Before any block is written the radio is untouched, midway through Write it is partly written,
// and from the wait before verify on it is written but not verified; a cancel during a restart
// wait is reported as the session that wait precedes.
INSTANTIATE_TEST_SUITE_P(
    Phases, WriteJobCancelTest,
    ::testing::Values(
        CancelCase{"BackupRead", JobPhase::BackupRead, 50, 1, RadioState::Untouched, JobPhase::BackupRead},
        CancelCase{"WaitBeforeWrite", JobPhase::RestartWait, -1, 1, RadioState::Untouched, JobPhase::Write},
        CancelCase{"WriteHandshake", JobPhase::Write, -1, 1, RadioState::Untouched, JobPhase::Write},
        CancelCase{"WriteMidway", JobPhase::Write, 50, 1, RadioState::PartlyWritten, JobPhase::Write},
        CancelCase{"WaitBeforeVerify", JobPhase::RestartWait, -1, 2, RadioState::WrittenNotVerified,
                   JobPhase::VerifyRead},
        CancelCase{"VerifyRead", JobPhase::VerifyRead, 50, 1, RadioState::WrittenNotVerified,
                   JobPhase::VerifyRead}),
    [](const auto& info) { return info.param.name; });

TEST_F(WriteJobTest, ABackupThatCannotBeSavedStopsBeforeWriting) {
    fs::create_directories(folder_.parent_path());
    // A regular file where the folder would be makes folder_/backups impossible to create, so the
    // backup save ends with an error and no write may start; the failure text names that path.
    std::ofstream(folder_) << "a file where the folder should be";
    JobHarness h(image_, {}, folder_ / "backups");
    h.radio.memory = before_;
    h.run();
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, JobOutcome::BackupNotSaved);
    EXPECT_EQ(h.ended->radio, RadioState::Untouched);
    EXPECT_EQ(h.ended->phase, JobPhase::BackupRead);
    EXPECT_NE(h.ended->failure.find((folder_ / "backups").string()), std::string::npos);
    EXPECT_TRUE(h.ended->backupPath.empty());
    EXPECT_EQ(h.blockWriteCommands(), 0);
    EXPECT_TRUE(sameTransferredBlocks(h.radio.memory, before_));
    fs::remove(folder_);
}

// A disk slow to sync: the transfers wait for the backup, and the write begins only once it is kept.
TEST_F(WriteJobTest, TheWriteWaitsForTheBackupToBeSaved) {
    JobHarness h(image_, {}, folder_);
    h.radio.memory = before_;
    // Each backup save takes 300 ms; the write session's port may open only after the save has
    // ended plus a full restart wait.
    h.saveDelayMs = 300;
    h.run();
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, JobOutcome::WrittenAndVerified);
    ASSERT_EQ(h.saveEnds.size(), 1u);
    EXPECT_EQ(h.saveEnds[0] - h.saveStarts[0], 300 * Ms);
    ASSERT_EQ(h.io.openTimes.size(), 3u);
    EXPECT_GE(h.io.openTimes[1], h.saveEnds[0] + WriteJob::RestartWaitMs * Ms);
}

TEST_F(WriteJobTest, ACancelWhileTheBackupIsSavedWritesNothing) {
    JobHarness h(image_, {}, folder_);
    h.radio.memory = before_;
    h.saveDelayMs = 50;
    // The cancel lands 10 ms into the 50 ms save.
    h.onBackupSaveStarted = [&h] { h.cancelAt(h.io.now() + 10 * Ms); };
    h.run();
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, JobOutcome::Cancelled);
    EXPECT_EQ(h.ended->radio, RadioState::Untouched);
    EXPECT_EQ(h.ended->phase, JobPhase::BackupRead);
    EXPECT_EQ(h.blockWriteCommands(), 0);
    // Only the backup session opened the port.
    EXPECT_EQ(h.io.openTimes.size(), 1u);
    // The save that had begun still keeps its file; the ended job reports nothing more.
    EXPECT_EQ(h.saveEnds.size(), 1u);
    EXPECT_EQ(h.store.list().size(), 1u);
    EXPECT_TRUE(h.backups.empty());
    EXPECT_TRUE(sameTransferredBlocks(h.radio.memory, before_));
}

// The first open is refused: the failure is the port's text, radioFailure stays false because the
// radio never took part, and nothing is written.
TEST_F(WriteJobTest, APortThatCannotBeOpenedEndsTheJob) {
    JobHarness h(image_, {}, folder_);
    h.io.failOpens(1, "no such device");
    h.run();
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, JobOutcome::Failed);
    EXPECT_EQ(h.ended->failure, "no such device");
    EXPECT_FALSE(h.ended->radioFailure);
    EXPECT_EQ(h.ended->radio, RadioState::Untouched);
    EXPECT_TRUE(h.io.writes.empty());
}

} // namespace
} // namespace r526
