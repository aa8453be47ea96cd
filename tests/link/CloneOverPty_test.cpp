// The clone transfer through the real port adapter and a pseudo-terminal, against the virtual
// radio r526-sim at its true 9600-baud pace; and the command-line tool against the same radio.
#include "LinkTestApp.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "platform/CloneRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace r526::platform;

namespace r526 {
namespace {

// The built tools: CTest names them in R526_SIM and R526_CLI; otherwise they are found where the
// build tree puts them, beside this test's folder.
QString toolPath(const char* variable) {
    const QString path = qEnvironmentVariable(variable);
    if (!path.isEmpty())
        return path;
    const QString relative = QString(variable) == "R526_SIM" ? "../src/sim/r526-sim" : "../src/cli/r526-cli";
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(relative);
}

DataImage patternImage(int multiplier, int offset) {
    DataImage image;
    for (int a = 0; a < DataImage::Size; ++a)
        image[a] = static_cast<std::uint8_t>(a * multiplier + offset);
    return image;
}

bool transferred(int address) {
    return address < 0x128 || address >= 0x3B0;
}

// r526-sim running on a data file in a temporary folder.
class Sim {
  public:
    Sim(const QString& file, const QStringList& faults) {
        process_.setProgram(toolPath("R526_SIM"));
        process_.setArguments(QStringList{"--file", file} + faults);
        process_.start();
        device = nextDevice();
    }
    ~Sim() {
        process_.terminate();
        if (!process_.waitForFinished(3000))
            process_.kill();
    }
    // The next device path the radio prints (a new one follows a hang-up).
    QString nextDevice() {
        QElapsedTimer clock;
        clock.start();
        while (!process_.canReadLine() && clock.elapsed() < 5000)
            process_.waitForReadyRead(100);
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    QString device;

  private:
    QProcess process_;
};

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
    Sim sim(radioFile, faults);
    ASSERT_TRUE(sim.device.startsWith("/dev/")) << sim.device.toStdString();

    const DataImage image = patternImage(7, 3);
    std::string trace;
    CloneRunner::Hooks hooks;
    hooks.log = [&](std::string_view t) { trace += t; };
    CloneRunner runner(c.direction, image, sim.device, hooks);
    const CloneRunner::Result result = runner.run();

    ASSERT_EQ(result.completed, c.completes) << result.failure << "\n" << trace;
    if (!c.completes) {
        EXPECT_NE(result.failure.find(c.failure), std::string::npos) << result.failure;
        EXPECT_FALSE(sim.nextDevice().isEmpty()); // the radio is back on a new device
        return;
    }
    if (c.direction == CloneDirection::Read) {
        for (int a = 0; a < DataImage::Size; ++a)
            ASSERT_EQ(runner.cloneBuffer()[a], transferred(a) ? radioBefore[a] : image[a]) << "address " << a;
        return;
    }
    // The radio saves its memory once it has the end command.
    DataImage radioAfter = radioBefore;
    for (int wait = 0; wait < 50 && radioAfter == radioBefore; ++wait) {
        QThread::msleep(20);
        radioAfter = parseDataFile(readWholeFile(radioFile.toStdString()));
    }
    for (int a = 0; a < DataImage::Size; ++a)
        ASSERT_EQ(radioAfter[a], transferred(a) ? image[a] : radioBefore[a]) << "address " << a;
}

const PtyCase PtyCases[] = {
    {"Read", CloneDirection::Read, {}, true, ""},
    {"Write", CloneDirection::Write, {}, true, ""},
    {"ReadFromAnEchoingLine", CloneDirection::Read, {"--echo"}, true, ""},
    {"RadioVanishesAtBlock10",
     CloneDirection::Read,
     {"--hangup-at-block", "10"},
     false,
     "is no longer available"},
};

INSTANTIATE_TEST_SUITE_P(Sim, CloneOverPty, ::testing::ValuesIn(PtyCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CliRun {
    int exitCode;
    QString err;
};

CliRun runCli(const QStringList& args) {
    QProcess cli;
    cli.start(toolPath("R526_CLI"), args);
    cli.waitForFinished(60000);
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardError())};
}

TEST(CliAgainstSim, WriteThenReadBack) {
    ensureApp();
    ASSERT_TRUE(QFileInfo(toolPath("R526_CLI")).isExecutable()) << "r526-cli is not built";
    QTemporaryDir folder;
    const QString radioFile = folder.filePath("radio.dat");
    const DataImage radioBefore = patternImage(13, 1);
    writeFileAtomically(radioFile.toStdString(), buildDataFile(radioBefore));
    Sim sim(radioFile, {});

    const QString source = folder.filePath("source.dat");
    const DataImage image = patternImage(7, 3);
    writeFileAtomically(source.toStdString(), buildDataFile(image));
    const CliRun write = runCli({"write", "--port", sim.device, source});
    ASSERT_EQ(write.exitCode, 0) << write.err.toStdString();
    EXPECT_TRUE(write.err.endsWith("Completion percentage:  100%\n")) << write.err.toStdString();

    const QString base = folder.filePath("base.dat");
    const DataImage baseImage = patternImage(5, 9);
    writeFileAtomically(base.toStdString(), buildDataFile(baseImage));
    const QString out = folder.filePath("out.dat");
    const QString trace = folder.filePath("trace.txt");
    const CliRun read = runCli({"read", "--port", sim.device, "-o", out, "--base", base, "--trace", trace});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const DataImage got = parseDataFile(readWholeFile(out.toStdString()));
    for (int a = 0; a < DataImage::Size; ++a)
        ASSERT_EQ(got[a], transferred(a) ? image[a] : baseImage[a]) << "address " << a;
    const std::vector<std::uint8_t> traceBytes = readWholeFile(trace.toStdString());
    const std::string traceText(traceBytes.begin(), traceBytes.end());
    EXPECT_NE(traceText.find("] PC       : &H50  &H4F  &H52  &H47  &H52  &H41  &H4D  \n"), std::string::npos);
    EXPECT_NE(traceText.find("]            Complete!! \n"), std::string::npos);
}

TEST(CliAgainstSim, SilentRadioFailsWithStatus3AndWritesNothing) {
    ensureApp();
    QTemporaryDir folder;
    Sim sim(folder.filePath("radio.dat"), {"--silent"});
    const QString out = folder.filePath("out.dat");
    const CliRun read = runCli({"read", "--port", sim.device, "-o", out, "--retries", "1"});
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
    EXPECT_TRUE(read.err.contains("Cannot open /dev/r526-no-such-device: the device does not exist."))
        << read.err.toStdString();
}

} // namespace
} // namespace r526
