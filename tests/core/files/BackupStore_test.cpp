/*
 * Exercises BackupStore against a real folder: naming backups by local time, an optional port
 * label and the band, and saving images as data files into a folder it creates. It also covers
 * listing backups newest first with details read back from names and contents, and pruning by age
 * and count. Images come from AppState through fillNewImage and programChannel, so each backup's
 * channel count tells whose it is. Saves landing in the same second get numbered suffixes instead
 * of replacing each other, also when several stores race. A store prunes as it saves and spares
 * the backup it was given.
 */
#include "ChannelFixture.h"
#include "TemporaryFolder.h"
#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/files/BackupStore.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/model/ChannelGrid.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace r526 {
namespace {

namespace fs = std::filesystem;
using Clock = BackupStore::Clock;

// A local time as the clock gives it.
Clock::time_point Local(int year, int month, int day, int hour, int minute, int second) {
    // mktime reads these fields as local time, and tm_isdst -1 lets it decide daylight saving
    // itself, so the names built from the result show the same wall-clock fields.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&local));
}

// A fresh image for the band with channels 1 to channels programmed, so its channelsInUse reads
// back as channels.
DataImage Image(int bandLow, int bandHigh, int channels) {
    AppState state;
    state.bandLowMHz = static_cast<std::int16_t>(bandLow);
    state.bandHighMHz = static_cast<std::int16_t>(bandHigh);
    fillNewImage(state);
    for (int n = 1; n <= channels; ++n)
        programChannel(state.image, n, "446.00625");
    return state.image;
}

class BackupStoreTest : public ::testing::Test {
  protected:
    // A set, so the order of the directory walk does not matter.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder_))
            found.insert(entry.path().filename().string());
        return found;
    }

    // temporary_ must stay declared before folder_, whose initializer reads its path; members are
    // initialized in declaration order.
    const TemporaryFolder temporary_{"r526-backups"};
    // The backup folder, made by the store itself.
    const fs::path folder_ = temporary_.path() / "backups";
};

TEST_F(BackupStoreTest, NamesByLocalTimeAndBand) {
    EXPECT_EQ(BackupStore::fileName(Local(2026, 12, 12, 14, 3, 27), 400, 470),
              "2026-12-12_14-03-27_400-470MHz.dat");
    EXPECT_EQ(BackupStore::fileName(Local(2027, 1, 2, 3, 4, 5), 136, 174),
              "2027-01-02_03-04-05_136-174MHz.dat");
}

TEST_F(BackupStoreTest, NamesThePortOfOneOfSeveralRadios) {
    // As the expectations show, a leading /dev/ is dropped and slashes, backslashes, colons and
    // underscores become '-'. An empty port and a bare /dev/ both give an empty label.
    const struct {
        std::string port, label;
    } cases[] = {{"COM2", "COM2"},
                 {"/dev/ttyUSB5", "ttyUSB5"},
                 {"/dev/pts/3", "pts-3"},
                 {"/dev/serial/by-id/usb-FTDI_A1_B2-if00", "serial-by-id-usb-FTDI-A1-B2-if00"},
                 {"C:\\ports\\x", "C--ports-x"},
                 {"", ""},
                 {"/dev/", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(BackupStore::portLabel(c.port), c.label) << c.port;
    // The label sits between the time and the band; an empty port leaves that part out, as in the
    // names above.
    EXPECT_EQ(BackupStore::fileName(Local(2026, 12, 12, 14, 3, 27), 400, 470, "COM2"),
              "2026-12-12_14-03-27_COM2_400-470MHz.dat");
    EXPECT_EQ(BackupStore::fileName(Local(2026, 12, 12, 14, 3, 27), 136, 174, "/dev/pts/3"),
              "2026-12-12_14-03-27_pts-3_136-174MHz.dat");
}

TEST_F(BackupStoreTest, RadiosOfOneSecondGetOneBackupEachAndBothFormsAreListedAndPruned) {
    const auto when = Local(2026, 12, 12, 14, 3, 27);
    const DataImage image = Image(400, 470, 2);
    // Three ports in the same second still get three names, because the label differs. The second
    // COM1 save below collides and takes the suffix -2.
    for (const char* port : {"COM1", "COM2", "/dev/ttyUSB5"})
        BackupStore(folder_, {}, port).save(image, when);
    BackupStore(folder_, {}, "COM1").save(image, when);
    BackupStore(folder_).save(image, Local(2025, 7, 30, 14, 3, 27));
    EXPECT_EQ(names(), (std::set<std::string>{"2026-12-12_14-03-27_COM1_400-470MHz.dat",
                                              "2026-12-12_14-03-27_COM1_400-470MHz-2.dat",
                                              "2026-12-12_14-03-27_COM2_400-470MHz.dat",
                                              "2026-12-12_14-03-27_ttyUSB5_400-470MHz.dat",
                                              "2025-07-30_14-03-27_400-470MHz.dat"}));
    // Newest first: the four 2026 backups lead and the unlabelled 2025 one is last, with an empty
    // port.
    const auto listed = BackupStore(folder_).list();
    ASSERT_EQ(listed.size(), 5u);
    std::set<std::string> ports;
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(listed[i].date, "2026-12-12 14:03:27");
        EXPECT_EQ(listed[i].band, "400-470MHz");
        EXPECT_EQ(listed[i].channelsInUse, 2);
        ports.insert(listed[i].port);
    }
    EXPECT_EQ(ports, (std::set<std::string>{"COM1", "COM2", "ttyUSB5"}));
    EXPECT_EQ(listed[4].port, "");
    EXPECT_EQ(listed[4].band, "400-470MHz");

    // A year's limit with one kept: the old unlabelled backup goes, the labelled ones stay.
    const auto removed = BackupStore(folder_, {365, 1}).prune(when);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].filename(), "2025-07-30_14-03-27_400-470MHz.dat");
    // Three days on, with a one-day limit and one kept, all four same-second backups are too old.
    // One survives as the newest, so three are removed.
    EXPECT_EQ(BackupStore(folder_, {1, 1}).prune(when + std::chrono::hours(24) * 3).size(), 3u);
}

TEST_F(BackupStoreTest, SavesTheImageAsADataFileCreatingTheFolder) {
    // The nested folders do not exist yet; the first save makes them.
    BackupStore store(folder_ / "R-526" / "backups");
    const DataImage image = Image(136, 174, 3);
    const fs::path saved = store.save(image, Local(2026, 12, 12, 14, 3, 27));
    EXPECT_EQ(saved, folder_ / "R-526" / "backups" / "2026-12-12_14-03-27_136-174MHz.dat");
    EXPECT_EQ(parseDataFile(readWholeFile(saved.string())), image);
}

TEST_F(BackupStoreTest, NeverOverwritesABackupOfTheSameSecond) {
    BackupStore store(folder_);
    const auto when = Local(2026, 12, 12, 14, 3, 27);
    const DataImage first = Image(400, 470, 1);
    const DataImage second = Image(400, 470, 2);
    const DataImage third = Image(400, 470, 3);
    // A name already taken in that second gets the next free suffix, and the first file keeps its
    // own content.
    EXPECT_EQ(store.save(first, when).filename(), "2026-12-12_14-03-27_400-470MHz.dat");
    EXPECT_EQ(store.save(second, when).filename(), "2026-12-12_14-03-27_400-470MHz-2.dat");
    EXPECT_EQ(store.save(third, when).filename(), "2026-12-12_14-03-27_400-470MHz-3.dat");
    EXPECT_EQ(parseDataFile(readWholeFile((folder_ / "2026-12-12_14-03-27_400-470MHz.dat").string())), first);
    // Same-second backups list by suffix, highest first, so the latest save heads the list.
    const auto listed = store.list();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].path.filename(), "2026-12-12_14-03-27_400-470MHz-3.dat");
    EXPECT_EQ(listed[2].path.filename(), "2026-12-12_14-03-27_400-470MHz.dat");
}

// Stores of separate writes (threads here, processes alike) that save in the same second each keep
// their own backup: none replaces another, whatever the order their steps interleave in.
TEST_F(BackupStoreTest, SavesRacingInOneSecondKeepEveryBackup) {
    constexpr int Savers = 8;
    const auto when = Local(2026, 12, 12, 14, 3, 27);
    std::vector<fs::path> saved(Savers);
    // The latch holds each thread until all have built their store and image, so the saves start
    // together and contend for the same names.
    std::latch ready(Savers);
    {
        // The jthreads join when this vector leaves the block, so every save has finished before
        // the checks.
        std::vector<std::jthread> savers;
        for (int n = 0; n < Savers; ++n)
            savers.emplace_back([&, n] {
                BackupStore store(folder_);
                const DataImage image = Image(400, 470, n + 1);
                ready.arrive_and_wait();
                saved[static_cast<std::size_t>(n)] = store.save(image, when);
            });
    }
    EXPECT_EQ(names().size(), static_cast<std::size_t>(Savers));
    for (int n = 0; n < Savers; ++n) {
        const fs::path& path = saved[static_cast<std::size_t>(n)];
        // Each thread saved a different channel count, so this proves every path holds its own
        // thread's image and none was overwritten.
        EXPECT_EQ(channelsInUse(parseDataFile(readWholeFile(path.string()))), n + 1) << path;
    }
}

TEST_F(BackupStoreTest, ListsNewestFirstWithDateBandChannelsAndSize) {
    BackupStore store(folder_);
    store.save(Image(400, 470, 2), Local(2026, 3, 1, 8, 0, 0));
    store.save(Image(136, 174, 5), Local(2026, 11, 30, 23, 59, 59));
    {
        // A backup's name over content that is no data file is still listed, with channelsInUse
        // -1. notes.txt, not named like a backup, is left out.
        std::ofstream broken(folder_ / "2026-06-01_12-00-00_400-470MHz.dat");
        broken << "not a data file";
    }
    std::ofstream(folder_ / "notes.txt") << "kept";
    const auto listed = store.list();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].date, "2026-11-30 23:59:59");
    EXPECT_EQ(listed[0].band, "136-174MHz");
    EXPECT_EQ(listed[0].channelsInUse, 5);
    EXPECT_GT(listed[0].size, 0u);
    EXPECT_EQ(listed[1].date, "2026-06-01 12:00:00");
    EXPECT_EQ(listed[1].channelsInUse, -1);
    EXPECT_EQ(listed[2].date, "2026-03-01 08:00:00");
    EXPECT_EQ(listed[2].channelsInUse, 2);
}

TEST_F(BackupStoreTest, NoFolderListsNothing) {
    // A missing folder is no error for list.
    EXPECT_TRUE(BackupStore(folder_ / "missing").list().empty());
}

// limits hold {maxAgeDays, keepNewest}. The table shows a backup goes only when it is both past
// the age and outside the newest count, and a zero in either field removes none.
struct PruneCase {
    std::string name;
    BackupLimits limits;
    int backups; // one a day, the newest on the day of the save
    int kept;    // how many remain after the save (the new one included)
};

void PrintTo(const PruneCase& c, std::ostream* os) {
    *os << c.name;
}

class BackupPruneTest : public BackupStoreTest, public ::testing::WithParamInterface<PruneCase> {};

TEST_P(BackupPruneTest, RemovesOldBackupsButKeepsTheNewest) {
    const PruneCase& c = GetParam();
    BackupStore store(folder_, c.limits);
    const auto now = Local(2026, 12, 12, 12, 0, 0);
    // The older backups go through a store with huge limits so its own prune keeps them all; only
    // the last save, through store, prunes.
    for (int day = c.backups; day >= 1; --day)
        BackupStore(folder_, {100000, 100000}).save(Image(400, 470, 1), now - std::chrono::hours(24) * day);
    // A .dat file not named like a backup must outlive the prune.
    std::ofstream(folder_ / "2001-01-01_foreign.dat") << "not ours";
    store.save(Image(400, 470, 1), now);
    EXPECT_EQ(store.list().size(), static_cast<std::size_t>(c.kept));
    EXPECT_TRUE(fs::exists(folder_ / "2001-01-01_foreign.dat"));
    EXPECT_TRUE(fs::exists(folder_ / BackupStore::fileName(now, 400, 470)));
}

// OlderThanTheAgeGo: 20 daily backups plus today's against 10 days keep today and days 1 to 10,
// which is 11. DefaultsKeepAYear keeps 365 days plus today, which is 366.
INSTANTIATE_TEST_SUITE_P(Limits, BackupPruneTest,
                         ::testing::Values(PruneCase{"AllYoungerThanTheAge", {30, 2}, 29, 30},
                                           PruneCase{"OlderThanTheAgeGo", {10, 2}, 20, 11},
                                           PruneCase{"NewestKeptWhateverTheirAge", {1, 5}, 20, 5},
                                           PruneCase{"DefaultsKeepAYear", {}, 400, 366},
                                           PruneCase{"NoAgeLimit", {0, 2}, 20, 21},
                                           PruneCase{"NoCountLimit", {10, 0}, 20, 21},
                                           PruneCase{"NoLimitAtAll", {0, 0}, 20, 21}),
                         [](const auto& info) { return info.param.name; });

// The clock is finer than a backup's name, which is a fraction of a second older than the save: with
// the tightest limits there are, the backup just saved is still kept.
TEST_F(BackupStoreTest, TheBackupJustSavedIsKept) {
    const auto now = Local(2026, 12, 12, 12, 0, 0) + std::chrono::milliseconds(600);
    for (const BackupLimits limits :
         {BackupLimits{0, 0}, BackupLimits{1, 0}, BackupLimits{0, 1}, BackupLimits{1, 1}}) {
        // save prunes before it returns, so the file still existing proves the prune spared it.
        const fs::path saved = BackupStore(folder_, limits).save(Image(400, 470, 1), now);
        EXPECT_TRUE(fs::exists(saved)) << limits.maxAgeDays << " days, " << limits.keepNewest << " kept";
    }
}

// The backup a job has just saved survives a prune, however old its name says it is.
TEST_F(BackupStoreTest, PruningSparesTheBackupGiven) {
    const auto now = Local(2026, 12, 12, 12, 0, 0);
    std::vector<fs::path> saved;
    for (int day = 5; day >= 3; --day)
        saved.push_back(
            BackupStore(folder_, {0, 0}).save(Image(400, 470, 1), now - std::chrono::hours(24) * day));
    // saved[0] is five days old and saved[2] three; none were pruned while saving with {0, 0}.
    // With one day and one kept, saved[2] stays as the newest and saved[0] as the path given, so
    // only saved[1] goes.
    const auto removed = BackupStore(folder_, {1, 1}).prune(now, saved[0]);
    EXPECT_EQ(removed, std::vector<fs::path>{saved[1]});
    EXPECT_TRUE(fs::exists(saved[0]));
    EXPECT_TRUE(fs::exists(saved[2]));
}

TEST_F(BackupStoreTest, AFolderThatCannotBeMadeNamesItself) {
    // A plain file sits where a folder of the store's path must go, so the folders cannot be made.
    fs::create_directories(folder_);
    std::ofstream(folder_ / "file") << "in the way";
    BackupStore store(folder_ / "file" / "backups");
    try {
        store.save(Image(400, 470, 1));
        FAIL() << "saved below a plain file";
    } catch (const FileError& error) {
        // The message names the folder the store wanted, not the file in the way.
        EXPECT_NE(std::string(error.what()).find((folder_ / "file" / "backups").string()), std::string::npos);
    }
}

} // namespace
} // namespace r526
