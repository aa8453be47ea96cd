// The clone transfer through the real port adapter and a pseudo-terminal, against the virtual
// radio r526-sim at its true 9600-baud pace; and the command-line tool against the same radio.
#include "CliProcess.h"
#include "LinkImages.h"
#include "LinkTestApp.h"
#include "OneTransfer.h"
#include "SmallDisk.h"
#include "VirtualRadioProcess.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace r526::platform;

namespace r526 {
namespace {

// The same split as the engine tests: blocks below 0x128 and from 0x3B0 on move, the rest stays.
bool transferred(int address) {
    return address < 0x128 || address >= 0x3B0;
}

// faults are extra r526-sim arguments; failure is text expected inside the reason when the
// transfer fails.
struct PtyCase {
    const char* name;
    CloneDirection direction;
    std::vector<const char*> faults;
    bool completes;
    const char* failure; // part of the reason when it does not complete
};

void PrintTo(const PtyCase& c, std::ostream* os) {
    *os << c.name;
}

class CloneOverPty : public ::testing::TestWithParam<PtyCase> {};

// Each case starts its own r526-sim on a radio file holding pattern (13, 1), runs one transfer of
// pattern (7, 3) through the real port adapter and checks either the failure or exactly which
// bytes moved.
TEST_P(CloneOverPty, TransfersThroughTheAdapter) {
    const PtyCase& c = GetParam();
    ensureApp();
    ASSERT_TRUE(QFileInfo(toolPath("R526_SIM")).isExecutable()) << "r526-sim is not built";
    QTemporaryDir folder;
    const QString radioFile = folder.filePath("radio.dat");
    const DataImage radioBefore = patternImage(13, 1);
    writeFileAtomically(radioFile.toStdString(), buildDataFile(radioBefore));
    QStringList faults;
    for (const char* f : c.faults)
        faults << f;
    VirtualRadioProcess sim;
    // start returns an error text, empty on success.
    ASSERT_EQ(sim.start(QStringList{"--file", radioFile} + faults).toStdString(), "");
    ASSERT_TRUE(sim.device().startsWith("/dev/")) << sim.device().toStdString();

    const DataImage image = patternImage(7, 3);
    std::string trace;
    // The diagnostics trace is kept for the failure messages and for the SYSTEM check.
    const JobReport result = runOneTransfer(c.direction, image, sim.device(), &trace);

    ASSERT_EQ(completed(result), c.completes) << result.failure << "\n" << trace;
    if (!c.completes) {
        EXPECT_NE(result.failure.find(c.failure), std::string::npos) << result.failure;
        // The user's reason holds no parenthesised system text; the system's words go to the trace
        // only.
        EXPECT_EQ(result.failure.find('('), std::string::npos) << result.failure; // no system text
        EXPECT_NE(trace.find("SYSTEM: "), std::string::npos) << trace;
        // After the hangup the sim offers the radio again on a new device.
        EXPECT_FALSE(sim.nextDevice().isEmpty()); // the radio is back on a new device
        return;
    }
    if (c.direction == CloneDirection::Read) {
        for (int a = 0; a < DataImage::Size; ++a)
            ASSERT_EQ(result.image[a], transferred(a) ? radioBefore[a] : image[a]) << "address " << a;
        return;
    }
    // The radio saves its memory once it has the end command.
    DataImage radioAfter = radioBefore;
    // The sim saves its file after the end command on its own schedule, so the file is read again
    // every 20 ms for up to 1 s until it changes.
    for (int wait = 0; wait < 50 && radioAfter == radioBefore; ++wait) {
        QThread::msleep(20);
        radioAfter = parseDataFile(readWholeFile(radioFile.toStdString()));
    }
    for (int a = 0; a < DataImage::Size; ++a)
        ASSERT_EQ(radioAfter[a], transferred(a) ? image[a] : radioBefore[a]) << "address " << a;
}

// The hangup case expects the adapter's disconnect wording in the reason.
const PtyCase PtyCases[] = {
    {"Read", CloneDirection::Read, {}, true, ""},
    {"Write", CloneDirection::Write, {}, true, ""},
    {"ReadFromAnEchoingLine", CloneDirection::Read, {"--echo"}, true, ""},
    {"RadioVanishesAtBlock10",
     CloneDirection::Read,
     {"--hangup-at-block", "10"},
     false,
     "is no longer available: the device was disconnected."},
};

INSTANTIATE_TEST_SUITE_P(Sim, CloneOverPty, ::testing::ValuesIn(PtyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The radio notes the line settings the program had set as each command arrived: the end command,
// the last thing sent, must still find the transfer's 9600 baud and 2 stop bits.
class EndCommandLine : public ::testing::TestWithParam<CloneDirection> {};

// Each transfer direction must still have 9600 baud and 2 stop bits set when the end command
// arrives.
TEST_P(EndCommandLine, ArrivesWhileTheTransfersLineSettingsHold) {
    ensureApp();
    QTemporaryDir folder;
    const QString lineLog = folder.filePath("line.log");
    VirtualRadioProcess sim;
    ASSERT_EQ(sim.start({"--file", folder.filePath("radio.dat"), "--line-log", lineLog}).toStdString(), "");
    ASSERT_TRUE(sim.device().startsWith("/dev/")) << sim.device().toStdString();
    ASSERT_TRUE(completed(runOneTransfer(GetParam(), patternImage(7, 3), sim.device())));
    QStringList arrivals;
    // The log is read every 20 ms for up to 2 s; splitting on newline leaves an empty last entry,
    // so the end command 45 sits in the second-to-last one.
    for (int wait = 0; wait < 100; ++wait) {
        QFile log(lineLog);
        if (log.open(QIODevice::ReadOnly))
            arrivals = QString::fromLatin1(log.readAll()).split('\n');
        if (arrivals.size() >= 2 && arrivals[arrivals.size() - 2].endsWith(" 45"))
            break;
        QThread::msleep(20);
    }
    // At least the handshake line, the end line and the trailing empty entry.
    ASSERT_GE(arrivals.size(), 3) << arrivals.join('\n').toStdString();
    // The first arrival, the handshake, already sees the transfer's settings.
    EXPECT_EQ(arrivals.front().left(9).toStdString(), "9600 8N2 ") << "the handshake";
    EXPECT_EQ(arrivals[arrivals.size() - 2].toStdString(), "9600 8N2 45")
        << arrivals.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sim, EndCommandLine, ::testing::Values(CloneDirection::Read, CloneDirection::Write),
                         [](const auto& info) {
                             return std::string(info.param == CloneDirection::Read ? "Read" : "Write");
                         });

// One r526-sim serving three radios, each with its own line and its own memory file.
TEST(SimFleet, EachRadioHasItsOwnLineAndMemory) {
    // The first radio is written and the third read; the second, never touched, is the reference
    // for a new radio's memory.
    ensureApp();
    QTemporaryDir folder;
    const QString radios = folder.filePath("radios");
    VirtualRadioProcess sim;
    ASSERT_EQ(sim.startSeveral(radios, 3).toStdString(), "");
    const QStringList devices = sim.devices();
    ASSERT_EQ(devices.size(), 3);
    // Three distinct device paths.
    EXPECT_EQ(QSet<QString>(devices.begin(), devices.end()).size(), 3);
    for (int k = 1; k <= 3; ++k)
        ASSERT_TRUE(QFileInfo::exists(QString("%1/radio-%2.dat").arg(radios).arg(k)));
    const std::string second = QString("%1/radio-2.dat").arg(radios).toStdString();
    const DataImage untouched = parseDataFile(readWholeFile(second));

    const DataImage image = patternImage(7, 3);
    ASSERT_TRUE(completed(runOneTransfer(CloneDirection::Write, image, devices[0])));
    const JobReport reader = runOneTransfer(CloneDirection::Read, patternImage(5, 9), devices[2]);
    ASSERT_TRUE(completed(reader));
    const std::string first = QString("%1/radio-1.dat").arg(radios).toStdString();
    DataImage written = parseDataFile(readWholeFile(first));
    // Polls until the first radio's saved file differs from the untouched one, up to 1 s.
    for (int wait = 0; wait < 50 && written == untouched; ++wait) {
        QThread::msleep(20);
        written = parseDataFile(readWholeFile(first));
    }
    for (int a = 0; a < DataImage::Size; ++a) {
        ASSERT_EQ(written[a], transferred(a) ? image[a] : untouched[a]) << "address " << a;
        if (transferred(a)) {
            ASSERT_EQ(reader.image[a], untouched[a]) << "address " << a; // a new radio's memory
        }
    }
    // Neither transfer changed the second radio's file.
    EXPECT_EQ(parseDataFile(readWholeFile(second)), untouched);
    EXPECT_EQ(sim.stop(), 0);
}

struct SimInfoCase {
    const char* name;
    QStringList args;
    int exitCode;
    const char* out;
    const char* err;
};

void PrintTo(const SimInfoCase& c, std::ostream* os) {
    *os << c.name;
}

class SimInfo : public ::testing::TestWithParam<SimInfoCase> {};

// Informational or wrong options must make r526-sim answer and exit within 5 s without serving; an
// empty expected text always matches.
TEST_P(SimInfo, AnswersWithoutServing) {
    const SimInfoCase& c = GetParam();
    ensureApp();
    QProcess sim;
    sim.start(toolPath("R526_SIM"), c.args);
    ASSERT_TRUE(sim.waitForFinished(5000));
    EXPECT_EQ(sim.exitCode(), c.exitCode);
    const QString out = QString::fromUtf8(sim.readAllStandardOutput());
    const QString err = QString::fromUtf8(sim.readAllStandardError());
    EXPECT_TRUE(out.contains(c.out)) << out.toStdString();
    EXPECT_TRUE(err.contains(c.err)) << err.toStdString();
}

// Usage errors end with exit code 2.
const SimInfoCase SimInfoCases[] = {
    {"Version", {"--version"}, 0, "r526-sim " R526_VERSION "\n", ""},
    {"Help", {"--help"}, 0, "--count N", ""},
    {"CountOutOfRange", {"--count", "0"}, 2, "", "--count needs a whole number from 1 to 64"},
    {"CountNotANumber", {"--count", "two"}, 2, "", "--count needs a whole number from 1 to 64"},
    {"FileWithCount", {"--count", "2", "--file", "x.dat"}, 2, "", "with --count use --dir"},
    {"DirWithoutCount", {"--dir", "radios"}, 2, "", "use it with --count"},
};

INSTANTIATE_TEST_SUITE_P(Sim, SimInfo, ::testing::ValuesIn(SimInfoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A write through the CLI, then a read back with --base, so untransferred addresses come from the
// base file and transferred ones from what was written.
TEST(CliAgainstSim, WriteThenReadBack) {
    ensureApp();
    ASSERT_TRUE(QFileInfo(toolPath("R526_CLI")).isExecutable()) << "r526-cli is not built";
    QTemporaryDir folder;
    const QString radioFile = folder.filePath("radio.dat");
    const DataImage radioBefore = patternImage(13, 1);
    writeFileAtomically(radioFile.toStdString(), buildDataFile(radioBefore));
    VirtualRadioProcess sim;
    ASSERT_EQ(sim.start({"--file", radioFile}).toStdString(), "");

    const QString source = folder.filePath("source.dat");
    const DataImage image = patternImage(7, 3);
    writeFileAtomically(source.toStdString(), buildDataFile(image));
    // --no-backup and --no-verify make the write alone the whole job, reported on stdout as not
    // verified.
    const CliRun write = runCli({"write", "--port", sim.device(), source, "--no-backup", "--no-verify"});
    ASSERT_EQ(write.exitCode, 0) << write.err.toStdString();
    EXPECT_TRUE(write.err.endsWith("Write: 100%  (100% of the job)\n")) << write.err.toStdString();
    EXPECT_EQ(write.out, "written (not verified)\n");

    const QString base = folder.filePath("base.dat");
    const DataImage baseImage = patternImage(5, 9);
    writeFileAtomically(base.toStdString(), buildDataFile(baseImage));
    const QString out = folder.filePath("out.dat");
    const QString trace = folder.filePath("trace.txt");
    const CliRun read = runCli({"read", "--port", sim.device(), "-o", out, "--base", base, "--trace", trace});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const DataImage got = parseDataFile(readWholeFile(out.toStdString()));
    for (int a = 0; a < DataImage::Size; ++a)
        ASSERT_EQ(got[a], transferred(a) ? image[a] : baseImage[a]) << "address " << a;
    const std::vector<std::uint8_t> traceBytes = readWholeFile(trace.toStdString());
    const std::string traceText(traceBytes.begin(), traceBytes.end());
    // Trace file lines carry a bracketed prefix and end in a bare newline.
    EXPECT_NE(traceText.find("] PC       : &H50  &H4F  &H52  &H47  &H52  &H41  &H4D  \n"), std::string::npos);
    EXPECT_NE(traceText.find("]            Complete!! \n"), std::string::npos);
}

TEST(CliAgainstSim, SilentRadioFailsWithStatus3AndWritesNothing) {
    ensureApp();
    QTemporaryDir folder;
    VirtualRadioProcess sim;
    ASSERT_EQ(sim.start({"--file", folder.filePath("radio.dat"), "--silent"}).toStdString(), "");
    const QString out = folder.filePath("out.dat");
    // --retries 1 allows one more attempt, shown as (1 of 1); the read then fails with status 3
    // and no output file appears.
    const CliRun read = runCli({"read", "--port", sim.device(), "-o", out, "--retries", "1"});
    EXPECT_EQ(read.exitCode, 3);
    EXPECT_TRUE(read.err.contains("the transfer failed: no reply to the handshake within 100 ms"))
        << read.err.toStdString();
    EXPECT_TRUE(read.err.contains("trying again (1 of 1)")) << read.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST(CliAgainstSim, MissingDeviceIsNamedWithItsReason) {
    ensureApp();
    QTemporaryDir folder;
    const CliRun read =
        runCli({"read", "--port", "/dev/r526-no-such-device", "-o", folder.filePath("out.dat")});
    EXPECT_EQ(read.exitCode, 3);
    EXPECT_TRUE(read.err.contains("Cannot open /dev/r526-no-such-device: the device does not exist. "))
        << read.err.toStdString();
    // Matches the text whether it says Serial or serial.
    EXPECT_TRUE(read.err.contains("erial devices")) << read.err.toStdString();
}

// A trace file that cannot be written stops the command before anything goes to the radio.
TEST(CliAgainstSim, UnwritableTraceIsRefusedBeforeTheTransfer) {
    ensureApp();
    QTemporaryDir folder;
    const QString radioFile = folder.filePath("radio.dat");
    const DataImage radioBefore = patternImage(13, 1);
    writeFileAtomically(radioFile.toStdString(), buildDataFile(radioBefore));
    VirtualRadioProcess sim;
    ASSERT_EQ(sim.start({"--file", radioFile}).toStdString(), "");
    const QString source = folder.filePath("source.dat");
    writeFileAtomically(source.toStdString(), buildDataFile(patternImage(7, 3)));
    const QString out = folder.filePath("out.dat");
    // A FIFO in the temporary folder serves as one of the unusable trace paths.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath("fifo")).constData(), 0600), 0);
    // Three trace paths that cannot serve: /dev/full, the FIFO and a path under folders that do
    // not exist.
    const QStringList traces{"/dev/full", folder.filePath("fifo"),
                             folder.filePath("no/such/folder/trace.txt")};
    for (const QString& trace : traces) {
        SCOPED_TRACE(trace.toStdString());
        const QStringList commands[] = {
            {"write", "--port", sim.device(), "--trace", trace, source},
            {"read", "--port", sim.device(), "--trace", trace, "-o", out},
        };
        for (const QStringList& command : commands) {
            const CliRun run = runCli(command);
            // Each refusal exits with 4 before any progress line, and afterwards no output file
            // exists and the radio file is unchanged.
            EXPECT_EQ(run.exitCode, 4) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(trace + ": the trace file cannot be written: "))
                << run.err.toStdString();
            EXPECT_FALSE(run.err.contains("Completion percentage")) << run.err.toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_EQ(parseDataFile(readWholeFile(radioFile.toStdString())), radioBefore);
}

// A trace that fails half-way (its disk fills up) never costs the completed read.
TEST(CliAgainstSim, TraceFailingDuringTheReadKeepsTheData) {
    ensureApp();
    QTemporaryDir folder;
    // A 64k disk; the test is skipped where one cannot be mounted.
    const SmallDisk disk(QDir(folder.path()).filePath("disk").toStdString(), "64k");
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason();
    // Only 4096 bytes stay free, so the trace fills the disk part-way through the read.
    disk.fillLeaving(4096);
    const QString radioFile = folder.filePath("radio.dat");
    const DataImage radio = patternImage(13, 1);
    writeFileAtomically(radioFile.toStdString(), buildDataFile(radio));
    VirtualRadioProcess sim;
    ASSERT_EQ(sim.start({"--file", radioFile}).toStdString(), "");
    const QString out = folder.filePath("out.dat");
    const QString trace = QString::fromStdString((disk.folder() / "trace.txt").string());
    const CliRun read = runCli({"read", "--port", sim.device(), "--trace", trace, "-o", out});
    // The read still succeeds with a warning naming the trace file and the system's reason, and
    // every transferred byte matches the radio.
    EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_TRUE(read.err.contains("warning: the trace file " + trace +
                                  " could not be written completely: No space left on device"))
        << read.err.toStdString();
    const DataImage got = parseDataFile(readWholeFile(out.toStdString()));
    for (int a = 0; a < DataImage::Size; ++a) {
        if (transferred(a)) {
            ASSERT_EQ(got[a], radio[a]) << "address " << a;
        }
    }
}

} // namespace
} // namespace r526
