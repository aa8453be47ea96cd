// Every command ends with the status its --help table gives, and never replaces an input or a
// special file with an output: such an output is refused before anything is written.

#include "InProcessCliTest.h"
#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

struct StatusCase {
    std::string name;
    std::vector<std::string> args;
    int code;
    std::string err; // the error output starts with this
};

// Test lists show the case by this instead of its bytes.
void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string SameAsGood =
    "the same file as the input good.dat; nothing was written, the input is kept\n";
const std::string AFifo = "not a regular file but a FIFO; it is neither replaced nor written into\n";

class ExitStatus : public InProcessCliTest, public testing::WithParamInterface<StatusCase> {
  protected:
    // Calls the base SetUp before creating anything, then makes the files that every case names by
    // relative path. Each case gets a fresh copy of all of them, so a case that did damage one
    // cannot hide behind another.
    void SetUp() override {
        InProcessCliTest::SetUp();
        r526::AppState state;
        // good_ is the data file of a fresh image. other.dat gets the same bytes, which is why the
        // DiffOfEqualFiles case expects status 0.
        r526::fillNewImage(state);
        good_ = r526::buildDataFile(state.image);
        r526::writeFileAtomically("good.dat", good_);
        r526::writeFileAtomically("other.dat", good_);
        // target.bin is a one-byte file that is not any command's input. link.bin points to it, so
        // ExportThroughALinkToAFile expects the write through that link to succeed with status 0.
        r526::writeFileAtomically("target.bin", {1});
        const std::string list = "Location,Frequency\n1,440.000000\n";
        r526::writeFileAtomically("list.csv", Bytes(list.begin(), list.end()));
        // bad.csv differs from the valid list.csv only in its frequency. The InvalidList case
        // expects importing it to end with status 2 and an error that starts with its name.
        const std::string badList = "Location,Frequency\n1,999.000000\n";
        r526::writeFileAtomically("bad.csv", Bytes(badList.begin(), badList.end()));
        // raw.bin holds the image bytes themselves rather than a data file, as input for
        // import-raw.
        r526::writeFileAtomically("raw.bin",
                                  Bytes(state.image.data(), state.image.data() + state.image.size()));
        // link.dat (a symlink) and hard.dat (a hard link) both reach good.dat. An output named by
        // either must be recognised as the input, even though its path text differs.
        fs::create_symlink("good.dat", "link.dat");
        fs::create_symlink("target.bin", "link.bin");
        fs::create_hard_link("good.dat", "hard.dat");
        // An ASSERT in SetUp stops the case if a FIFO cannot be made. fifo.dat is the name the
        // several-radios read derives for the radio on /dev/fifo.
        ASSERT_EQ(mkfifo("fifo", 0600), 0);
        ASSERT_EQ(mkfifo("fifo.dat", 0600), 0);
        // The folder is left empty, and the test body checks that it still is.
        fs::create_directory("folder");
    }

    // The bytes good.dat must still hold after every case.
    Bytes good_;
};

// Besides the status and the error prefix, each case checks the same shared files afterwards,
// whatever command it ran. A refused write that touched any of them fails the case.
TEST_P(ExitStatus, FollowsTheTableAndKeepsInputsAndSpecialFiles) {
    const StatusCase& c = GetParam();
    const Result result = run(c.args);
    EXPECT_EQ(result.code, c.code) << result.err;
    // The comparison is on a prefix of the error stream, so an empty expected err accepts any
    // error output. substr from position 0 never throws; a shorter stream just yields a shorter
    // string that fails the comparison.
    EXPECT_EQ(result.err.substr(0, c.err.size()), c.err) << result.err;
    EXPECT_EQ(r526::readWholeFile("good.dat"), good_);
    // symlink_status looks at the link itself. A write that replaced the link with a regular file
    // would turn this check false even if good.dat were untouched.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status("link.dat")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status("link.bin")));
    // A FIFO replaced by a regular output file would no longer report fifo here.
    EXPECT_EQ(fs::status("fifo").type(), fs::file_type::fifo);
    EXPECT_EQ(fs::status("fifo.dat").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_empty("folder"));
    // /dev/null must still be a character device after the ExportRawOverADevice and --port
    // /dev/null cases.
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

// The lambda names each generated test by its case name. GoogleTest needs these names to be unique
// and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cli, ExitStatus,
    testing::Values(
        StatusCase{"NewFile", {"new", "new.dat"}, 0, ""},
        StatusCase{"ExportThroughALinkToAFile", {"export-raw", "good.dat", "link.bin"}, 0, ""},
        StatusCase{"DiffOfEqualFiles", {"diff", "good.dat", "other.dat"}, 0, ""},
        StatusCase{"UsageError", {"show"}, 1, "r526-cli show: missing argument\n"},
        StatusCase{"UnreadableInput", {"show", "missing.dat"}, 2, "missing.dat: No such file or directory\n"},
        StatusCase{"InvalidList", {"import-csv", "bad.csv", "out.dat"}, 2, "bad.csv: "},
        StatusCase{"DiffUsageError", {"diff", "good.dat"}, 2, "r526-cli diff: missing argument\n"},
        StatusCase{"TransferFailed",
                   {"read", "--port", "/nonexistent/tty", "-o", "x.dat"},
                   3,
                   // The phase's progress line comes first on the error stream.
                   "Read\nr526-cli read: the transfer failed: Cannot open /nonexistent/tty"},
        StatusCase{"OutputInMissingFolder",
                   {"new", "no/such/x.dat"},
                   4,
                   "no/such/x.dat: No such file or directory\n"},
        StatusCase{
            "PrintOverItsInput", {"print", "good.dat", "-o", "good.dat"}, 4, "good.dat: " + SameAsGood},
        StatusCase{
            "ExportCsvOverItsInput", {"export-csv", "good.dat", "good.dat"}, 4, "good.dat: " + SameAsGood},
        StatusCase{"ExportCsvOverASymlinkToItsInput",
                   {"export-csv", "good.dat", "link.dat"},
                   4,
                   "link.dat: " + SameAsGood},
        StatusCase{"ExportCsvOverAHardLinkToItsInput",
                   {"export-csv", "good.dat", "hard.dat"},
                   4,
                   "hard.dat: " + SameAsGood},
        StatusCase{"ExportRawOverItsInput",
                   {"export-raw", "good.dat", "./good.dat"},
                   4,
                   "./good.dat: " + SameAsGood},
        StatusCase{"ImportRawOverItsInput",
                   {"import-raw", "raw.bin", "raw.bin"},
                   4,
                   "raw.bin: the same file as the input raw.bin;"},
        StatusCase{"ImportCsvOverItsInput",
                   {"import-csv", "list.csv", "list.csv"},
                   4,
                   "list.csv: the same file as the input list.csv;"},
        StatusCase{"ImportCsvOverItsBase",
                   {"import-csv", "list.csv", "link.dat", "--base", "good.dat"},
                   4,
                   "link.dat: " + SameAsGood},
        StatusCase{"ReadOverItsBase",
                   {"read", "--port", "/dev/null", "-o", "hard.dat", "--base", "good.dat"},
                   4,
                   "hard.dat: " + SameAsGood},
        StatusCase{"ExportCsvIntoAFifo", {"export-csv", "good.dat", "fifo"}, 4, "fifo: " + AFifo},
        StatusCase{"PrintIntoAFifo", {"print", "good.dat", "-o", "fifo"}, 4, "fifo: " + AFifo},
        StatusCase{"ExportRawOverADevice",
                   {"export-raw", "good.dat", "/dev/null"},
                   4,
                   "/dev/null: not a regular file but a device;"},
        StatusCase{"NewOverAFolder", {"new", "folder"}, 4, "folder: not a regular file but a folder;"},
        StatusCase{"ReadIntoAFifo", {"read", "--port", "/dev/null", "-o", "fifo"}, 4, "fifo: " + AFifo},
        // Several radios read into a folder: the data file of the radio on /dev/fifo would be fifo.dat.
        StatusCase{"SeveralRadiosReadIntoAFifo",
                   {"read", "--port", "/dev/fifo", "--port", "/dev/null", "-o", "."},
                   4,
                   "./fifo.dat: " + AFifo},
        // A trace into a FIFO without a reader would block before the transfer.
        StatusCase{"ReadTracingIntoAFifo",
                   {"read", "--port", "/dev/null", "-o", "x.dat", "--trace", "fifo"},
                   4,
                   "fifo: the trace file cannot be written: " + AFifo},
        StatusCase{"WriteTracingIntoAFifo",
                   {"write", "--port", "/dev/null", "good.dat", "--trace", "fifo"},
                   4,
                   "fifo: the trace file cannot be written: " + AFifo},
        StatusCase{"WriteTracingOverItsInput",
                   {"write", "--port", "/dev/null", "good.dat", "--trace", "link.dat"},
                   4,
                   "link.dat: the trace file cannot be written: " + SameAsGood}),
    [](const testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

// The overview names every status a command ends with.
TEST_F(InProcessCliTest, HelpHasTheTableOfExitStatuses) {
    // Each status row is searched with a leading newline and two spaces, so a digit somewhere else
    // in the help text cannot match it.
    const Result result = run({"--help"});
    EXPECT_EQ(result.code, 0);
    for (const char* line : {"Exit status:\n", "\n  0  ", "\n  1  ", "\n  2  ", "\n  3  ", "\n  4  "})
        EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n" << result.out;
}

} // namespace
