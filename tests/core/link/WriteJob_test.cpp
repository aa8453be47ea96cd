#include "FakeCloneIo.h"
#include "core/files/BackupStore.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/link/ImageComparison.h"
#include "core/link/WriteJob.h"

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
constexpr std::int64_t Ms = 1000;

// A radio answering the clone commands from its memory, deaf for a while after each end command.
struct Radio {
    DataImage memory;
    std::int64_t restartDelayUs = 0;
    int corruptAddress = -1; // written with bit 0 flipped, acknowledged all the same
    int corruptWrites = 1000;
    int silentWriteBlock = -1; // the first write of this block goes unanswered
    std::int64_t deafUntilUs = 0;
    int blockWrites = 0;

    std::vector<FakeCloneIo::Chunk> respond(const Bytes& command, std::int64_t nowUs) {
        if (nowUs < deafUntilUs)
            return {};
        if (command == Bytes{'P', 'O', 'R', 'G', 'R', 'A', 'M'})
            return {{0, {0x06}}};
        if (command == Bytes{0x02})
            return {{0, Bytes(8, 0x33)}};
        if (command == Bytes{'E'}) {
            deafUntilUs = nowUs + restartDelayUs;
            return {};
        }
        const int address = command[1] * 256 + command[2];
        if (command[0] == 'R') {
            Bytes reply{'W', command[1], command[2], 0x08};
            reply.insert(reply.end(), memory.data() + address, memory.data() + address + 8);
            return {{0, reply}};
        }
        if (address / 8 == silentWriteBlock) {
            silentWriteBlock = -1;
            return {};
        }
        ++blockWrites;
        std::copy(command.begin() + 4, command.end(), memory.data() + address);
        if (corruptAddress >= address && corruptAddress < address + 8 && corruptWrites-- > 0)
            memory[corruptAddress] ^= 0x01;
        return {{0, {0x06}}};
    }
};

DataImage patternImage(int seed) {
    DataImage image;
    for (int a = 0; a < DataImage::Size; ++a)
        image[a] = static_cast<std::uint8_t>(a * 7 + seed);
    return image;
}

// A write job on the virtual clock against the scripted radio, recording what it reports. Backups
// are saved into a real folder, ending saveDelayMs of virtual time after they began.
class JobHarness : public WriteJobListener, public RestartWaitTimer, public BackupSaver {
  public:
    JobHarness(const DataImage& image, WriteJob::Options options, const fs::path& backupFolder)
        : store(backupFolder), job(image, options, this, io, io, *this, *this) {
        io.setResponder([this](const Bytes& command) { return radio.respond(command, io.now()); });
        io.attach(FakeCloneIo::EventTarget{[this](CloneTimer t) { job.timerFired(t); },
                                           [this](int code) { job.portEvent(code); },
                                           [this](std::string_view reason) { job.portLost(reason); },
                                           [this](CloneAnswer a) { job.answer(a); }});
    }

    void run() {
        io.at(0, [this] { job.start(); });
        io.run();
    }
    void cancelAt(std::int64_t atUs) {
        io.at(atUs, [this] { job.cancel(); });
    }

    int blockWriteCommands() const {
        int count = 0;
        for (const auto& write : io.writes)
            count += (write.bytes.size() == 12 && write.bytes[0] == 'W') ? 1 : 0;
        return count;
    }

    // WriteJobListener
    void phaseChanged(WritePhase phase) override {
        phases.push_back(phase);
        if (onPhase)
            onPhase(phase);
    }
    void progressChanged(WritePhase phase, int phasePercent, int jobPercent) override {
        jobPercents.push_back(jobPercent);
        if (onProgress)
            onProgress(phase, phasePercent);
    }
    void logAppended(std::string_view) override {}
    void backupSaved(const std::string& path) override { backups.push_back(path); }
    void retryOrCancelAsked(const WriteJobReport& report) override {
        questions.push_back(report);
        if (answers.empty())
            return;
        const CloneAnswer answer = answers.front();
        answers.erase(answers.begin());
        io.at(io.now(), [this, answer] { job.answer(answer); });
    }
    void jobEnded(const WriteJobReport& report) override {
        EXPECT_FALSE(ended) << "the job ended twice";
        ended = report;
    }

    // RestartWaitTimer
    void startRestartWait(int milliseconds) override {
        const int generation = ++restartGeneration_;
        restartStarts.push_back(io.now());
        io.at(io.now() + milliseconds * Ms, [this, generation] {
            if (generation == restartGeneration_)
                job.restartWaitElapsed();
        });
    }
    void stopRestartWait() override { ++restartGeneration_; }

    // BackupSaver
    void startBackupSave(const DataImage& image) override {
        saveStarts.push_back(io.now());
        if (onBackupSaveStarted)
            onBackupSaveStarted();
        io.at(io.now() + saveDelayMs * Ms, [this, image] {
            BackupSaveResult result;
            try {
                result.path = store.save(image).string();
            } catch (const FileError& error) {
                result.failure = error.what();
            }
            saveEnds.push_back(io.now());
            job.backupSaveEnded(result);
        });
    }

    FakeCloneIo io;
    Radio radio;
    BackupStore store;
    WriteJob job;
    std::vector<WritePhase> phases;
    std::vector<int> jobPercents;
    std::vector<std::string> backups;
    std::vector<WriteJobReport> questions;
    std::vector<CloneAnswer> answers;
    std::optional<WriteJobReport> ended;
    std::vector<std::int64_t> restartStarts;
    int saveDelayMs = 0;
    std::vector<std::int64_t> saveStarts;
    std::vector<std::int64_t> saveEnds;
    std::function<void()> onBackupSaveStarted;
    std::function<void(WritePhase)> onPhase;
    std::function<void(WritePhase, int)> onProgress;

  private:
    int restartGeneration_ = 0;
};

class WriteJobTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() /
            ("r526-writejob-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    const DataImage image_ = patternImage(1);
    const DataImage before_ = patternImage(2);
};

bool SameTransferredBlocks(const DataImage& a, const DataImage& b) {
    return compareImages(a, b, ComparedBytes::TransferredBlocks, r526::Language::English).equal();
}

TEST_F(WriteJobTest, BacksUpWritesAndVerifiesAGoodRadio) {
    JobHarness h(image_, {}, folder_);
    h.radio.memory = before_;
    h.run();
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, WriteJobOutcome::WrittenAndVerified);
    EXPECT_EQ(h.ended->radio, RadioState::WrittenAndVerified);
    EXPECT_EQ(h.phases,
              (std::vector<WritePhase>{WritePhase::BackupRead, WritePhase::RestartWait, WritePhase::Write,
                                       WritePhase::RestartWait, WritePhase::VerifyRead}));
    EXPECT_TRUE(SameTransferredBlocks(h.radio.memory, image_));
    ASSERT_EQ(h.backups.size(), 1u);
    EXPECT_EQ(h.ended->backupPath, h.backups[0]);
    EXPECT_TRUE(SameTransferredBlocks(parseDataFile(readWholeFile(h.backups[0])), before_));
    EXPECT_TRUE(std::is_sorted(h.jobPercents.begin(), h.jobPercents.end()));
    EXPECT_EQ(h.jobPercents.back(), 100);
    EXPECT_TRUE(h.questions.empty());
    EXPECT_FALSE(h.io.isOpen());
}

TEST_F(WriteJobTest, EachSessionStartsOneReplyTimerAfterTheEndCommand) {
    JobHarness h(image_, {}, folder_);
    h.radio.memory = before_;
    h.run();
    ASSERT_EQ(h.restartStarts.size(), 2u);
    ASSERT_EQ(h.io.openTimes.size(), 3u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(h.io.openTimes[i + 1] - h.restartStarts[i], WriteJob::RestartWaitMs * Ms);
}

TEST_F(WriteJobTest, ARadioThatAlreadyHoldsTheImageIsNotWritten) {
    JobHarness h(image_, {}, folder_);
    h.radio.memory = image_;
    h.run();
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, WriteJobOutcome::AlreadyEqual);
    EXPECT_EQ(h.ended->radio, RadioState::Untouched);
    EXPECT_EQ(h.blockWriteCommands(), 0);
    EXPECT_EQ(h.backups.size(), 1u);
}

struct OptionsCase {
    std::string name;
    WriteJob::Options options;
    std::vector<WritePhase> sessions;
    WriteJobOutcome outcome;
};

void PrintTo(const OptionsCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteJobOptionsTest : public WriteJobTest, public ::testing::WithParamInterface<OptionsCase> {};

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
    EXPECT_TRUE(SameTransferredBlocks(h.radio.memory, image_));
    EXPECT_EQ(h.jobPercents.back(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Options, WriteJobOptionsTest,
    ::testing::Values(OptionsCase{"BackupAndVerify",
                                  {true, true},
                                  {WritePhase::BackupRead, WritePhase::Write, WritePhase::VerifyRead},
                                  WriteJobOutcome::WrittenAndVerified},
                      OptionsCase{"VerifyOnly",
                                  {false, true},
                                  {WritePhase::Write, WritePhase::VerifyRead},
                                  WriteJobOutcome::WrittenAndVerified},
                      OptionsCase{"BackupOnly",
                                  {true, false},
                                  {WritePhase::BackupRead, WritePhase::Write},
                                  WriteJobOutcome::Written},
                      OptionsCase{
                          "PlainWrite", {false, false}, {WritePhase::Write}, WriteJobOutcome::Written}),
    [](const auto& info) { return info.param.name; });

TEST_F(WriteJobTest, AVerifyMismatchNamesTheAddressAndKeepsTheBackup) {
    JobHarness h(image_, {}, folder_);
    h.radio.memory = before_;
    h.radio.corruptAddress = 0x0A4;
    h.answers = {CloneAnswer::Cancel};
    h.run();
    ASSERT_EQ(h.questions.size(), 1u);
    EXPECT_EQ(h.questions[0].mismatch, std::vector<int>{0x0A4});
    EXPECT_EQ(h.questions[0].phase, WritePhase::VerifyRead);
    EXPECT_EQ(h.questions[0].failure, "The radio holds different data at 1 place: 0x0A4");
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, WriteJobOutcome::Cancelled);
    EXPECT_EQ(h.ended->radio, RadioState::WrittenNotVerified);
    EXPECT_EQ(h.ended->mismatch, std::vector<int>{0x0A4});
    ASSERT_EQ(h.backups.size(), 1u);
    EXPECT_EQ(h.ended->backupPath, h.backups[0]);
    EXPECT_TRUE(fs::exists(h.backups[0]));
}

TEST_F(WriteJobTest, RetryAfterAMismatchWritesAgainAndVerifies) {
    JobHarness h(image_, {}, folder_);
    h.radio.memory = before_;
    h.radio.corruptAddress = 0x012;
    h.radio.corruptWrites = 1;
    h.answers = {CloneAnswer::Retry};
    h.run();
    ASSERT_EQ(h.questions.size(), 1u);
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, WriteJobOutcome::WrittenAndVerified);
    EXPECT_EQ(h.radio.blockWrites, 2 * 47);
    EXPECT_EQ(h.backups.size(), 1u);
}

TEST_F(WriteJobTest, AFailedWriteBlockAsksAndRetryWritesTheWholeImage) {
    JobHarness h(image_, {}, folder_);
    h.radio.memory = before_;
    h.radio.silentWriteBlock = 20;
    h.answers = {CloneAnswer::Retry};
    h.run();
    ASSERT_EQ(h.questions.size(), 1u);
    EXPECT_EQ(h.questions[0].phase, WritePhase::Write);
    EXPECT_EQ(h.questions[0].radio, RadioState::PartlyWritten);
    EXPECT_EQ(h.questions[0].backupPath, h.backups.at(0));
    EXPECT_TRUE(h.questions[0].mismatch.empty());
    EXPECT_TRUE(h.questions[0].radioFailure) << h.questions[0].failure;
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, WriteJobOutcome::WrittenAndVerified);
}

struct RestartCase {
    std::string name;
    int restartDelayMs;
    bool asks;
};

void PrintTo(const RestartCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteJobRestartTest : public WriteJobTest, public ::testing::WithParamInterface<RestartCase> {};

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
        EXPECT_EQ(h.ended->outcome, WriteJobOutcome::WrittenAndVerified);
        return;
    }
    ASSERT_EQ(h.questions.size(), 1u);
    EXPECT_EQ(h.questions[0].phase, WritePhase::Write);
    EXPECT_EQ(h.ended->outcome, WriteJobOutcome::Cancelled);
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
    WritePhase phase;
    int afterPercent;
    int phaseOccurrence; // the restart wait comes twice
    RadioState radio;
    WritePhase reported; // a wait is reported as the session it waits for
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
    bool armed = false;
    const auto arm = [&] {
        if (!armed) {
            armed = true;
            h.cancelAt(h.io.now());
        }
    };
    h.onPhase = [&](WritePhase phase) {
        if (phase == c.phase && ++seen == c.phaseOccurrence && c.afterPercent < 0)
            arm();
    };
    h.onProgress = [&](WritePhase phase, int percent) {
        if (phase == c.phase && c.afterPercent >= 0 && percent >= c.afterPercent)
            arm();
    };
    h.run();
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, WriteJobOutcome::Cancelled);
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

INSTANTIATE_TEST_SUITE_P(Phases, WriteJobCancelTest,
                         ::testing::Values(CancelCase{"BackupRead", WritePhase::BackupRead, 50, 1,
                                                      RadioState::Untouched, WritePhase::BackupRead},
                                           CancelCase{"WaitBeforeWrite", WritePhase::RestartWait, -1, 1,
                                                      RadioState::Untouched, WritePhase::Write},
                                           CancelCase{"WriteHandshake", WritePhase::Write, -1, 1,
                                                      RadioState::Untouched, WritePhase::Write},
                                           CancelCase{"WriteMidway", WritePhase::Write, 50, 1,
                                                      RadioState::PartlyWritten, WritePhase::Write},
                                           CancelCase{"WaitBeforeVerify", WritePhase::RestartWait, -1, 2,
                                                      RadioState::WrittenNotVerified, WritePhase::VerifyRead},
                                           CancelCase{"VerifyRead", WritePhase::VerifyRead, 50, 1,
                                                      RadioState::WrittenNotVerified,
                                                      WritePhase::VerifyRead}),
                         [](const auto& info) { return info.param.name; });

TEST_F(WriteJobTest, ABackupThatCannotBeSavedStopsBeforeWriting) {
    fs::create_directories(folder_.parent_path());
    std::ofstream(folder_) << "a file where the folder should be";
    JobHarness h(image_, {}, folder_ / "backups");
    h.radio.memory = before_;
    h.run();
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, WriteJobOutcome::BackupNotSaved);
    EXPECT_EQ(h.ended->radio, RadioState::Untouched);
    EXPECT_EQ(h.ended->phase, WritePhase::BackupRead);
    EXPECT_NE(h.ended->failure.find((folder_ / "backups").string()), std::string::npos);
    EXPECT_TRUE(h.ended->backupPath.empty());
    EXPECT_EQ(h.blockWriteCommands(), 0);
    EXPECT_TRUE(SameTransferredBlocks(h.radio.memory, before_));
    fs::remove(folder_);
}

// A disk slow to sync: the transfers wait for the backup, and the write begins only once it is kept.
TEST_F(WriteJobTest, TheWriteWaitsForTheBackupToBeSaved) {
    JobHarness h(image_, {}, folder_);
    h.radio.memory = before_;
    h.saveDelayMs = 300;
    h.run();
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, WriteJobOutcome::WrittenAndVerified);
    ASSERT_EQ(h.saveEnds.size(), 1u);
    EXPECT_EQ(h.saveEnds[0] - h.saveStarts[0], 300 * Ms);
    ASSERT_EQ(h.io.openTimes.size(), 3u);
    EXPECT_GE(h.io.openTimes[1], h.saveEnds[0] + WriteJob::RestartWaitMs * Ms);
}

TEST_F(WriteJobTest, ACancelWhileTheBackupIsSavedWritesNothing) {
    JobHarness h(image_, {}, folder_);
    h.radio.memory = before_;
    h.saveDelayMs = 50;
    h.onBackupSaveStarted = [&h] { h.cancelAt(h.io.now() + 10 * Ms); };
    h.run();
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, WriteJobOutcome::Cancelled);
    EXPECT_EQ(h.ended->radio, RadioState::Untouched);
    EXPECT_EQ(h.ended->phase, WritePhase::BackupRead);
    EXPECT_EQ(h.blockWriteCommands(), 0);
    EXPECT_EQ(h.io.openTimes.size(), 1u);
    // The save that had begun still keeps its file; the ended job reports nothing more.
    EXPECT_EQ(h.saveEnds.size(), 1u);
    EXPECT_EQ(h.store.list().size(), 1u);
    EXPECT_TRUE(h.backups.empty());
    EXPECT_TRUE(SameTransferredBlocks(h.radio.memory, before_));
}

TEST_F(WriteJobTest, APortThatCannotBeOpenedEndsTheJob) {
    JobHarness h(image_, {}, folder_);
    h.io.failOpens(1, "no such device");
    h.run();
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, WriteJobOutcome::Failed);
    EXPECT_EQ(h.ended->failure, "no such device");
    EXPECT_FALSE(h.ended->radioFailure);
    EXPECT_EQ(h.ended->radio, RadioState::Untouched);
    EXPECT_TRUE(h.io.writes.empty());
}

} // namespace
} // namespace r526
