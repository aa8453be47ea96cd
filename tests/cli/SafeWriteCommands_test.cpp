// The commands around safe writes that need no radio: diff and backups.
#include "ChannelFixture.h"
#include "InProcessCliTest.h"
#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/files/BackupStore.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/image/MemoryLayout.h"
#include "core/print/ReportValues.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace r526 {
namespace {

namespace fs = std::filesystem;

// Runs commands in process, against data files written into the fixture's folder.
class SafeWriteCommandsTest : public InProcessCliTest {
  protected:
    // Writes the image as a data file under folder_ and returns its full path, ready to pass as an
    // argument.
    std::string save(const std::string& name, const DataImage& image) const {
        const std::string path = (folder_ / name).string();
        writeFileAtomically(path, buildDataFile(image));
        return path;
    }

    // A fresh image with channel 3 programmed. Two calls give equal images, so files saved from
    // each compare equal.
    static DataImage Radio() {
        AppState state;
        fillNewImage(state);
        programChannel(state.image, 3, "467.5625");
        return state.image;
    }
};

TEST_F(SafeWriteCommandsTest, DiffOfEqualFilesSaysNothingAndExitsZero) {
    const std::string a = save("a.dat", Radio());
    const Result result = run({"diff", a, save("b.dat", Radio())});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out, "");
}

// Status 1 means the files differ. The named setting change is listed first, then raw addresses as
// hex bytes. The expected "FF -> 00" shows the fresh image holds FF at 0x200.
TEST_F(SafeWriteCommandsTest, DiffNamesChangesThenOtherAddresses) {
    DataImage changed = Radio();
    changed[layout::SquelchAddress] = 3;
    changed[0x200] = 0x00;
    const Result result = run({"diff", save("a.dat", Radio()), save("b.dat", changed)});
    EXPECT_EQ(result.code, 1) << result.err;
    EXPECT_EQ(result.out, "Squelch Level: 2 -> 3\n0x200: FF -> 00\n");
}

TEST_F(SafeWriteCommandsTest, DiffAsJsonInChinese) {
    DataImage changed = Radio();
    changed[layout::SquelchAddress] = 3;
    // Flipping the low bit makes the new byte depend on the old one. snprintf therefore builds
    // both hex strings at run time: two digits plus the terminating NUL fit in three chars.
    changed[0x012] ^= 0x01;
    const Result result =
        run({"diff", save("a.dat", Radio()), save("b.dat", changed), "--json", "--lang", "zh"});
    EXPECT_EQ(result.code, 1) << result.err;
    const DataImage radio = Radio();
    char from[3];
    char to[3];
    std::snprintf(from, sizeof from, "%02X", radio[0x012]);
    std::snprintf(to, sizeof to, "%02X", changed[0x012]);
    // "addresses" lists every changed address, the squelch one among them as 0x3F0, while
    // "other_addresses" keeps only the one not named in "changes".
    EXPECT_EQ(result.out,
              std::string("{\"equal\": false, \"changes\": [\"静噪电平: 2 -> 3\"], \"other_addresses\": "
                          "[{\"address\": \"0x012\", \"from\": \"") +
                  from + "\", \"to\": \"" + to + "\"}], \"addresses\": [\"0x012\", \"0x3F0\"]}\n");
}

TEST_F(SafeWriteCommandsTest, DiffOfAnUnreadableFileExitsTwo) {
    std::ofstream(folder_ / "junk.dat") << "not a data file";
    const std::string good = save("a.dat", Radio());
    // Status 2 covers a file that is not a data file, a missing file and a usage error alike. This
    // keeps all three apart from 1, which means the files differ.
    EXPECT_EQ(run({"diff", good, (folder_ / "junk.dat").string()}).code, 2);
    EXPECT_EQ(run({"diff", (folder_ / "missing.dat").string(), good}).code, 2);
    EXPECT_EQ(run({"diff", good}).code, 2); // a usage error is trouble, not "the files differ"
}

TEST_F(SafeWriteCommandsTest, BackupsListsNewestFirst) {
    const fs::path backups = folder_ / "backups";
    BackupStore store(backups);
    AppState state;
    state.bandLowMHz = 136;
    state.bandHighMHz = 174;
    fillNewImage(state);
    // The older backup is dated an hour back with a different band and no channels. The newer one
    // comes from Radio with one channel.
    store.save(state.image, BackupStore::Clock::now() - std::chrono::hours(1));
    const auto newest = store.save(Radio());
    const Result result = run({"backups", "--backup-dir", backups.string()});
    ASSERT_EQ(result.code, 0) << result.err;
    std::istringstream lines(result.out);
    std::string first;
    std::string second;
    std::getline(lines, first);
    std::getline(lines, second);
    // rfind with position 0 tests whether the line starts with the newest backup's file name
    // followed by two spaces.
    EXPECT_EQ(first.rfind(newest.filename().string() + "  ", 0), 0u) << first;
    EXPECT_NE(first.find("  400-470MHz  1 channel"), std::string::npos) << first;
    EXPECT_NE(second.find("  136-174MHz  0 channels"), std::string::npos) << second;
    // Nothing follows the channel count padded with two spaces, so the count is the last column.
    EXPECT_EQ(second.find("channels  "), std::string::npos);
}

TEST_F(SafeWriteCommandsTest, NoBackupsSaysWhereItLooked) {
    // The folder does not exist. The command still ends with 0, prints nothing to standard output
    // and names that folder on the error stream.
    const Result result = run({"backups", "--backup-dir", (folder_ / "none").string()});
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find((folder_ / "none").string()), std::string::npos);
}

} // namespace
} // namespace r526
