/*
 * Runs ReadJob against FakeCloneIo on a virtual clock. The harness plays the radio from a memory
 * image, records each listener callback and saves backups into a per-test temporary folder. The
 * job starts at time zero. Replies, timer events, answers and backup completions all come back as
 * scheduled events, so each case finishes inside io.run(). The cases check that a read merges the
 * radio's transferred blocks into the base image and saves a backup first. They also check that a
 * failed backup still returns the image, that a silent radio leads to a retry-or-cancel question,
 * and that cancel stops the job.
 */
#include "FakeCloneIo.h"
#include "core/files/BackupStore.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/link/ReadJob.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace r526 {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Mirrors the transferred blocks: everything below 0x128 and from 0x3B0 on.
bool transferred(int address) {
    return address < 0x128 || address >= 0x3B0;
}

// Seeds 5 and 9 give bytes that differ by 4 at every address, so each byte of a read image shows
// whether it came from the radio or the base.
DataImage patternImage(int seed) {
    DataImage image;
    for (int a = 0; a < DataImage::Size; ++a)
        image[a] = static_cast<std::uint8_t>(a * 7 + seed);
    return image;
}

// A read job on the virtual clock against a radio answering from its memory (or not at all),
// recording what the job reports. Backups are saved into a real folder at once.
class ReadHarness : public JobListener, public BackupSaver {
  public:
    ReadHarness(const DataImage& base, const fs::path& backupFolder, bool withBackup = true)
        : store(backupFolder), job(base, withBackup ? this : nullptr, io, io, *this) {
        io.setResponder([this](const Bytes& command) -> std::vector<FakeCloneIo::Chunk> {
            if (silent)
                return {};
            // The handshake "PORGRAM" gets the acknowledge 0x06.
            if (command == Bytes{'P', 'O', 'R', 'G', 'R', 'A', 'M'})
                return {{0, {0x06}}};
            // Command 0x02 gets eight 0x33 bytes.
            if (command == Bytes{0x02})
                return {{0, Bytes(8, 0x33)}};
            // 'E' gets no reply.
            if (command == Bytes{'E'})
                return {};
            // Any other command is taken as a block read. Bytes 1 and 2 give a big-endian address,
            // and the reply echoes them with length 0x08 and eight bytes from memory.
            const int address = command[1] * 256 + command[2];
            Bytes reply{'W', command[1], command[2], 0x08};
            reply.insert(reply.end(), memory.data() + address, memory.data() + address + 8);
            return {{0, reply}};
        });
        // Routes the fake port's timer, port, loss and answer events into the job.
        io.attach(FakeCloneIo::EventTarget{[this](CloneTimer t) { job.timerFired(t); },
                                           [this](int code) { job.portEvent(code); },
                                           [this](std::string_view reason) { job.portLost(reason); },
                                           [this](CloneAnswer a) { job.answer(a); }});
    }

    void run() {
        // start runs as the first event on the virtual clock, and io.run() returns when no events
        // remain.
        io.at(0, [this] { job.start(); });
        io.run();
    }

    // JobListener
    void phaseChanged(JobPhase phase) override { phases.push_back(phase); }
    void progressChanged(JobPhase, int phasePercent, int) override { percents.push_back(phasePercent); }
    void logAppended(std::string_view) override {}
    void backupSaved(const std::string& path) override { backups.push_back(path); }
    void retryOrCancelAsked(const JobReport& report) override {
        questions.push_back(report);
        // Cancel is scheduled at the current virtual time rather than called here, so it reaches
        // the job as a separate event after this callback returns.
        io.at(io.now(), [this] { job.answer(CloneAnswer::Cancel); });
    }
    void bandChangeAsked(const JobReport&) override { ADD_FAILURE() << "a read asked about a band change"; }
    void jobEnded(const JobReport& report) override {
        // A second jobEnded is a failure, and the report is kept for the checks.
        EXPECT_FALSE(ended) << "the job ended twice";
        ended = report;
    }

    // BackupSaver
    void startBackupSave(const DataImage& image) override {
        // The image is captured by value, so the scheduled save holds its own copy after this call
        // returns.
        io.at(io.now(), [this, image] {
            BackupSaveResult result;
            try {
                result.path = store.save(image).string();
            } catch (const FileError& error) {
                result.failure = error.what();
            }
            job.backupSaveEnded(result);
        });
    }

    // Members are built in declaration order, so io and store exist before job, which takes
    // references to io and to this harness.
    FakeCloneIo io;
    DataImage memory = patternImage(5);
    bool silent = false;
    BackupStore store;
    ReadJob job;
    std::vector<JobPhase> phases;
    std::vector<int> percents;
    std::vector<std::string> backups;
    std::vector<JobReport> questions;
    std::optional<JobReport> ended;
};

class ReadJobTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each case uses a folder named after it and removes it before and after, so no backup
        // from another run is seen.
        folder_ =
            fs::temp_directory_path() /
            ("r526-readjob-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    const DataImage base_ = patternImage(9);
};

// A read is one phase; its image holds the radio's 47 blocks and the base's other bytes, and it is
// kept as a backup before the job ends.
TEST_F(ReadJobTest, ReadsTheRadioAndKeepsABackupFirst) {
    ReadHarness h(base_, folder_);
    h.run();
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, JobOutcome::Read);
    EXPECT_EQ(h.ended->radio, RadioState::Untouched);
    EXPECT_EQ(h.phases, std::vector<JobPhase>{JobPhase::Read});
    EXPECT_EQ(h.job.sessions(), std::vector<JobPhase>{JobPhase::Read});
    EXPECT_EQ(h.percents.back(), 100);
    for (int a = 0; a < DataImage::Size; ++a)
        ASSERT_EQ(h.ended->image[a], transferred(a) ? h.memory[a] : base_[a]) << "address " << a;
    ASSERT_EQ(h.backups.size(), 1u);
    EXPECT_EQ(h.ended->backupPath, h.backups[0]);
    // The saved backup must parse back to the same image the report holds.
    EXPECT_EQ(parseDataFile(readWholeFile(h.backups[0])), h.ended->image);
    EXPECT_TRUE(h.ended->backupFailure.empty());
}

// A backup that cannot be saved does not cost the read: the image is in the report, with the reason.
TEST_F(ReadJobTest, ABackupThatCannotBeSavedLeavesTheReadWhole) {
    fs::create_directories(folder_);
    // A plain file stands where the backup folder's parent must be, so the store cannot create the
    // folder.
    std::ofstream(folder_ / "blocker") << "a file where the backup folder should be";
    ReadHarness h(base_, folder_ / "blocker" / "backups");
    h.run();
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, JobOutcome::Read);
    EXPECT_TRUE(h.backups.empty());
    EXPECT_TRUE(h.ended->backupPath.empty());
    // The failure text must mention the path that blocked the save.
    EXPECT_NE(h.ended->backupFailure.find("blocker"), std::string::npos) << h.ended->backupFailure;
    EXPECT_EQ(h.ended->image[0x10], h.memory[0x10]);
}

// A radio that does not answer is asked about as any failed session; Cancel ends the job with the
// reason and no image.
TEST_F(ReadJobTest, ASilentRadioIsAskedAboutAndCancelled) {
    ReadHarness h(base_, folder_);
    h.silent = true;
    h.run();
    ASSERT_EQ(h.questions.size(), 1u);
    EXPECT_EQ(h.questions[0].outcome, JobOutcome::Failed);
    EXPECT_EQ(h.questions[0].phase, JobPhase::Read);
    EXPECT_TRUE(h.questions[0].radioFailure);
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, JobOutcome::Cancelled);
    // The handshake timed out with no reply.
    EXPECT_EQ(h.ended->failure, "no reply to the handshake within 100 ms");
    EXPECT_EQ(h.ended->radio, RadioState::Untouched);
    EXPECT_TRUE(h.backups.empty());
    // No save was attempted, so the backup folder was never created.
    EXPECT_FALSE(fs::exists(folder_));
}

// Cancel stops a read at once and keeps nothing.
TEST_F(ReadJobTest, CancelStopsAtOnce) {
    ReadHarness h(base_, folder_, false);
    // Cancel arrives at virtual time 300'000, before the read finishes; the progress check
    // confirms it never reached 100.
    h.io.at(300'000, [&h] { h.job.cancel(); });
    h.run();
    ASSERT_TRUE(h.ended);
    EXPECT_EQ(h.ended->outcome, JobOutcome::Cancelled);
    EXPECT_TRUE(h.ended->failure.empty());
    EXPECT_FALSE(h.job.running());
    EXPECT_FALSE(h.io.isOpen());
    EXPECT_LT(h.percents.back(), 100);
}

} // namespace
} // namespace r526
