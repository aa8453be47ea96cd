/*
 * Tests readWholeFile, writeFileAtomically and createNewFile on a real POSIX file system inside a
 * TemporaryFolder. Reads must return every byte, give the system's own error text, and refuse
 * special files and files over a size cap. Writes go through a temporary file that replaces the
 * target, so a missing folder, read-only folder, size limit, full disk or link loop leaves the old
 * file and no leftover. Outputs that are special files, or the same file as an input by any name,
 * are refused before anything is written, with English and Chinese reasons.
 */
#include "SmallDisk.h"
#include "TemporaryFolder.h"
#include "core/files/FileIO.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using r526::FileError;
using r526::readWholeFile;
using r526::writeFileAtomically;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

namespace {

class FileIOTest : public testing::Test {
  protected:
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    // Writes with a plain ofstream, so setup does not depend on the code under test.
    void writePlain(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Sorted so comparisons ignore directory order; the tests use it to prove no temporary file
    // remains.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    const TemporaryFolder temporary_{"r526-fileio"};
    const fs::path folder_ = temporary_.path();
};

// The error carries the system's own reason.
void expectFileError(const std::function<void()>& action, int expectedErrno) {
    try {
        action();
        FAIL() << "no error";
    } catch (const FileError& error) {
        // Compared with strerror of the expected errno, so the check follows the platform's
        // wording.
        EXPECT_EQ(error.reason(), std::strerror(expectedErrno));
    }
}

} // namespace

TEST_F(FileIOTest, ReadsEveryByte) {
    Bytes bytes(20000);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // 31 is odd, so i * 31 runs through all 256 byte values every 256 bytes, and a dropped or
        // shifted byte shows.
        bytes[i] = static_cast<std::uint8_t>(i * 31);
    }
    writePlain("a.dat", bytes);
    EXPECT_EQ(readWholeFile(path("a.dat")), bytes);
    writePlain("empty.dat", {});
    EXPECT_EQ(readWholeFile(path("empty.dat")), Bytes{});
}

TEST_F(FileIOTest, ReadFailuresGiveTheSystemsReason) {
    expectFileError([&] { readWholeFile(path("missing.dat")); }, ENOENT);
    expectFileError([&] { readWholeFile(folder_.string()); }, EISDIR);
    writePlain("big.dat", Bytes(5000, 1));
    // The second argument caps the size: 5000 bytes against a cap of 4999 gives EFBIG.
    expectFileError([&] { readWholeFile(path("big.dat"), 4999); }, EFBIG);
    try {
        readWholeFile(path("missing.dat"));
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), path("missing.dat"));
        EXPECT_NE(std::string(error.what()).find("missing.dat"), std::string::npos);
    }
}

TEST_F(FileIOTest, WriteCreatesAndReplacesWithExactlyTheNewBytes) {
    writeFileAtomically(path("x.dat"), Bytes(3000, 0xAB));
    EXPECT_EQ(readWholeFile(path("x.dat")), Bytes(3000, 0xAB));
    writeFileAtomically(path("x.dat"), {1, 2, 3});
    EXPECT_EQ(readWholeFile(path("x.dat")), (Bytes{1, 2, 3}));
    // An empty write leaves an empty file, not the old bytes.
    writeFileAtomically(path("x.dat"), {});
    EXPECT_EQ(readWholeFile(path("x.dat")), Bytes{});
    EXPECT_EQ(entries(), std::vector<std::string>{"x.dat"}) << "no temporary file is left behind";
}

TEST_F(FileIOTest, ReplacingKeepsTheFilesPermissions) {
    writePlain("x.dat", {9});
    fs::permissions(path("x.dat"), fs::perms::owner_read | fs::perms::owner_write);
    // The replaced file keeps its owner-only mode rather than taking the temporary file's.
    writeFileAtomically(path("x.dat"), {1});
    EXPECT_EQ(fs::status(path("x.dat")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FileIOTest, FailedWriteOverADirectoryLeavesItAndNoTemporaryFile) {
    fs::create_directory(path("target.dat"));
    writePlain("target.dat/inside", {7});
    try {
        // A folder with content sits at the target name; it must not be replaced.
        writeFileAtomically(path("target.dat"), {1, 2, 3});
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_FALSE(error.reason().empty());
    }
    EXPECT_TRUE(fs::is_directory(path("target.dat")));
    EXPECT_EQ(readWholeFile(path("target.dat/inside")), Bytes{7});
    EXPECT_EQ(entries(), std::vector<std::string>{"target.dat"});
}

TEST_F(FileIOTest, WriteIntoAMissingFolderGivesTheSystemsReason) {
    expectFileError([&] { writeFileAtomically(path("no/such/folder/x.dat"), {1}); }, ENOENT);
    EXPECT_TRUE(entries().empty());
}

TEST_F(FileIOTest, WriteIntoAReadOnlyFolderLeavesTheOldFileIntact) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    writePlain("x.dat", {4, 5, 6});
    // The folder can be read and searched but not written, so no temporary file can be made beside
    // x.dat: EACCES.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    expectFileError([&] { writeFileAtomically(path("x.dat"), {1}); }, EACCES);
    fs::permissions(folder_, fs::perms::owner_all);
    EXPECT_EQ(readWholeFile(path("x.dat")), (Bytes{4, 5, 6}));
    EXPECT_EQ(entries(), std::vector<std::string>{"x.dat"});
}

// A write that fails half-way (here: the process may not write files longer than 100 bytes,
// which binds the superuser too) leaves the old file as it was.
TEST_F(FileIOTest, WriteFailingHalfWayLeavesTheOldFileIntact) {
    writePlain("x.dat", {4, 5, 6});
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, going past RLIMIT_FSIZE makes the write fail with EFBIG instead of
    // ending the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    try {
        writeFileAtomically(path("x.dat"), Bytes(50000, 0xEE));
        // ADD_FAILURE rather than FAIL, so the limit and handler below are restored even if the
        // write succeeds.
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.reason(), std::strerror(EFBIG));
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(readWholeFile(path("x.dat")), (Bytes{4, 5, 6}));
    EXPECT_EQ(entries(), std::vector<std::string>{"x.dat"});
}

// Writing through a symbolic link replaces the file it leads to and keeps the link itself; the
// temporary file goes beside the final target, so nothing is left in the link's folder either.
TEST_F(FileIOTest, WriteThroughASymlinkKeepsTheLink) {
    fs::create_directory(path("real"));
    writePlain("real/x.dat", {4, 5, 6});
    struct Case {
        const char* name;
        fs::path leadsTo;
    };
    // chained.dat leads to relative.dat, itself a link, so two links are followed to the real
    // file.
    const Case cases[] = {
        {"relative.dat", "real/x.dat"},
        {"absolute.dat", fs::path(path("real/x.dat"))},
        {"chained.dat", "relative.dat"},
    };
    Bytes content{1};
    for (const Case& link : cases) {
        SCOPED_TRACE(link.name);
        fs::create_symlink(link.leadsTo, path(link.name));
        // The content grows by one byte per case, so each check sees this case's write and not an
        // earlier one.
        content.push_back(static_cast<std::uint8_t>(content.size()));
        writeFileAtomically(path(link.name), content);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path(link.name))));
        EXPECT_EQ(fs::read_symlink(path(link.name)), link.leadsTo);
        EXPECT_EQ(readWholeFile(path("real/x.dat")), content);
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"absolute.dat", "chained.dat", "real", "relative.dat"}));
    std::vector<std::string> real;
    for (const auto& entry : fs::directory_iterator(path("real"))) {
        real.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(real, std::vector<std::string>{"x.dat"});
}

// A link whose target does not exist yet gets that target created, and stays a link.
TEST_F(FileIOTest, WriteThroughADanglingSymlinkCreatesItsTarget) {
    // The relative target resolves in the link's folder, so new.dat is made beside link.dat.
    fs::create_symlink("new.dat", path("link.dat"));
    writeFileAtomically(path("link.dat"), {7, 8});
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path("link.dat"))));
    EXPECT_EQ(readWholeFile(path("new.dat")), (Bytes{7, 8}));
}

TEST_F(FileIOTest, ASymlinkLoopIsAnErrorNotAHang) {
    fs::create_symlink("b.dat", path("a.dat"));
    fs::create_symlink("a.dat", path("b.dat"));
    // Each link leads to the other; resolving stops with ELOOP.
    expectFileError([&] { writeFileAtomically(path("a.dat"), {1}); }, ELOOP);
}

// Special files are refused before anything is read: a FIFO without a writer would block the
// program for ever, a device such as /dev/zero never ends.
TEST_F(FileIOTest, ReadRefusesAnythingButARegularFile) {
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    for (const std::string& special : {path("fifo"), std::string("/dev/zero"), std::string("/dev/null")}) {
        SCOPED_TRACE(special);
        EXPECT_THROW(readWholeFile(special), r526::IncorrectFileType);
    }
}

TEST_F(FileIOTest, ATooLargeFileIsToldApart) {
    writePlain("big.dat", Bytes(5000, 1));
    // The read that gave EFBIG above can also be caught as FileTooLarge.
    EXPECT_THROW(readWholeFile(path("big.dat"), 4999), r526::FileTooLarge);
}

// A full disk, for real: a small memory file system mounted for the test.
TEST_F(FileIOTest, AWriteThatDoesNotFitLeavesTheOldFileAndNoTemporary) {
    const SmallDisk disk(folder_ / "disk", "64k");
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.skipReason();
    }
    const std::string target = (disk.folder() / "x.dat").string();
    // 20000 bytes fit on the 64k disk; 200000 cannot, so the second write runs out of space
    // part-way.
    writeFileAtomically(target, Bytes(20000, 0x11));
    expectFileError([&] { writeFileAtomically(target, Bytes(200000, 0x22)); }, ENOSPC);
    EXPECT_EQ(readWholeFile(target), Bytes(20000, 0x11));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(disk.folder())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"x.dat"});
}

// An existing output that is no regular file is refused before anything happens: never replaced
// by a regular file, never written into. A link to one is refused alike.
TEST_F(FileIOTest, ASpecialFileAsOutputIsRefusedAndLeftAsItIs) {
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_directory(path("folder"));
    // bind makes a socket file at the path; closing the descriptor leaves the file, which is all
    // the case needs.
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // address was zeroed and at most size - 1 bytes are copied, so the path stays terminated.
    std::strncpy(address.sun_path, path("socket").c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(sock);
    fs::create_symlink("fifo", path("link-to-fifo"));
    struct Case {
        std::string path;
        fs::file_type type;
        std::string english;
        std::string chinese;
    };
    const Case cases[] = {
        {path("fifo"), fs::file_type::fifo, "a FIFO", "命名管道（FIFO）"},
        {path("link-to-fifo"), fs::file_type::fifo, "a FIFO", "命名管道（FIFO）"},
        {path("folder"), fs::file_type::directory, "a folder", "文件夹"},
        {path("socket"), fs::file_type::socket, "a socket", "套接字"},
        {"/dev/null", fs::file_type::character, "a device", "设备"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            writeFileAtomically(c.path, {1, 2, 3});
            ADD_FAILURE() << "written";
        } catch (const r526::OutputRefused& error) {
            EXPECT_EQ(error.refusal(), r526::OutputRefusal::NotARegularFile);
            EXPECT_EQ(error.what(), c.path + ": not a regular file but " + c.english +
                                        "; it is neither replaced nor written into");
            EXPECT_EQ(error.reasonIn(r526::Language::Chinese),
                      "不是普通文件，而是" + c.chinese + "；不会替换它，也不会写入它");
        }
        // status follows links, so link-to-fifo still showing a FIFO means neither it nor its
        // target was replaced.
        EXPECT_EQ(fs::status(c.path).type(), c.type);
    }
    // Nothing was written into the folder.
    EXPECT_TRUE(fs::is_empty(path("folder")));
    EXPECT_EQ(entries(), (std::vector<std::string>{"fifo", "folder", "link-to-fifo", "socket"}));
}

// An output that names an input's file, by whatever name, is refused and the input stays; a
// different file, also through a link, is written.
TEST_F(FileIOTest, AnOutputThatIsAnInputIsRefused) {
    writePlain("in.dat", {9, 9});
    writePlain("other.dat", {5});
    fs::create_symlink("in.dat", path("link.dat"));
    fs::create_hard_link(path("in.dat"), path("hard.dat"));
    fs::create_symlink("other.dat", path("other-link.dat"));
    // base.dat is never created; the refusal still names in.dat, the input that matches.
    const std::vector<std::string> inputs{path("base.dat"), path("in.dat")};
    for (const std::string& output :
         {path("in.dat"), path("link.dat"), path("hard.dat"), (folder_ / "." / "in.dat").string()}) {
        SCOPED_TRACE(output);
        try {
            writeFileAtomically(output, {1}, inputs);
            ADD_FAILURE() << "written";
        } catch (const r526::OutputRefused& error) {
            EXPECT_EQ(error.refusal(), r526::OutputRefusal::SameAsInput);
            EXPECT_EQ(error.reason(), "the same file as the input " + path("in.dat") +
                                          "; nothing was written, the input is kept");
            EXPECT_EQ(error.reasonIn(r526::Language::Chinese),
                      "与输入文件 " + path("in.dat") + " 是同一个文件；没有写入任何内容，输入文件保持不变");
        }
    }
    EXPECT_EQ(readWholeFile(path("in.dat")), (Bytes{9, 9}));
    // A link to a file that is no input is written through and stays a link.
    writeFileAtomically(path("other-link.dat"), {6}, inputs);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path("other-link.dat"))));
    EXPECT_EQ(readWholeFile(path("other.dat")), Bytes{6});
    writeFileAtomically(path("new.dat"), {7}, inputs);
    EXPECT_EQ(readWholeFile(path("new.dat")), Bytes{7});
}

// Every failure of a write is told apart from a failure to read: it is an output's.
TEST_F(FileIOTest, WriteFailuresAreOutputFailures) {
    // A missing folder and a link loop both count as output failures.
    EXPECT_THROW(writeFileAtomically(path("no/such/x.dat"), {1}), r526::OutputFileError);
    fs::create_symlink("b.dat", path("a.dat"));
    fs::create_symlink("a.dat", path("b.dat"));
    EXPECT_THROW(writeFileAtomically(path("a.dat"), {1}), r526::OutputFileError);
}

// A new file takes a free name only: whatever holds the name already (a file, a link, even one that
// leads nowhere, a folder) stays as it was, and no temporary file is left behind.
TEST_F(FileIOTest, ANewFileNeverReplacesWhatHoldsItsName) {
    // true when the file was made, false when the name was already taken.
    EXPECT_TRUE(r526::createNewFile(path("free.dat"), {1, 2, 3}));
    EXPECT_EQ(readWholeFile(path("free.dat")), (Bytes{1, 2, 3}));
    writePlain("file.dat", {9});
    fs::create_symlink(path("file.dat"), path("link.dat"));
    fs::create_symlink(path("nowhere.dat"), path("dangling.dat"));
    fs::create_directory(path("folder.dat"));
    // dangling.dat counts as taken although its target is missing; following it would have made
    // nowhere.dat, which is checked not to exist.
    for (const char* taken : {"free.dat", "file.dat", "link.dat", "dangling.dat", "folder.dat"})
        EXPECT_FALSE(r526::createNewFile(path(taken), {7, 7})) << taken;
    EXPECT_EQ(readWholeFile(path("free.dat")), (Bytes{1, 2, 3}));
    EXPECT_EQ(readWholeFile(path("file.dat")), Bytes{9});
    EXPECT_FALSE(fs::exists(path("nowhere.dat")));
    EXPECT_EQ(entries(),
              (std::vector<std::string>{"dangling.dat", "file.dat", "folder.dat", "free.dat", "link.dat"}));
    // A missing folder is an error with the system's reason, not a false return.
    expectFileError([&] { r526::createNewFile(path("no/such/folder/x.dat"), {1}); }, ENOENT);
}
