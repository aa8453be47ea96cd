// How r526-cli's transfers end when something other than the radio goes wrong, against virtual
// radios on pseudo-terminals: a read whose output cannot be written, a signal in the middle of a
// transfer, a radio slower to restart than the protocol allows, two ports that would share a file.
#include "CliProcess.h"
#include "LinkImages.h"
#include "LinkTestApp.h"
#include "VirtualRadioProcess.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>

namespace r526 {
namespace {

class TransferEndings : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureApp();
        ASSERT_TRUE(QFileInfo(toolPath("R526_SIM")).isExecutable()) << "r526-sim is not built";
        ASSERT_TRUE(QFileInfo(toolPath("R526_CLI")).isExecutable()) << "r526-cli is not built";
        radioFile_ = folder_.filePath("radio.dat");
        source_ = folder_.filePath("source.dat");
        writeFileAtomically(radioFile_.toStdString(), buildDataFile(radioBefore_));
        writeFileAtomically(source_.toStdString(), buildDataFile(image_));
    }

    QString backupFolder() const { return folder_.filePath("backups"); }
    QStringList backups() const { return QDir(backupFolder()).entryList({"*.dat"}, QDir::Files); }
    CliRun cli(const QStringList& args) const { return runCli(args, folder_.path()); }
    QString startRadio(VirtualRadioProcess& radio, const QStringList& faults = {}) const {
        return radio.start(QStringList{"--file", radioFile_} + faults);
    }

    QTemporaryDir folder_;
    QString radioFile_;
    QString source_;
    const DataImage radioBefore_ = patternImage(13, 1);
    const DataImage image_ = patternImage(7, 3);
};

// The backup is saved before the output; an output that cannot be written names the backup that
// keeps the radio's data, and the command ends with the status of an output not written.
TEST_F(TransferEndings, AReadWhoseOutputCannotBeWrittenSaysWhereTheDataIsKept) {
    VirtualRadioProcess sim;
    ASSERT_EQ(startRadio(sim).toStdString(), "");
    QFile blocker(folder_.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString out = folder_.filePath("blocker/out.dat");
    const CliRun read = cli({"read", "--port", sim.device(), "-o", out, "--backup-dir", backupFolder()});
    EXPECT_EQ(read.exitCode, 4) << read.err.toStdString();
    ASSERT_EQ(backups().size(), 1) << read.err.toStdString();
    const QString backup = QDir(backupFolder()).filePath(backups()[0]);
    EXPECT_TRUE(read.err.contains(out)) << read.err.toStdString();
    EXPECT_TRUE(read.err.contains("the data read from the radio is kept in the backup " + backup))
        << read.err.toStdString();
    EXPECT_TRUE(sameTransferredBlocks(parseDataFile(readWholeFile(backup.toStdString())), radioBefore_));
    EXPECT_FALSE(QFileInfo::exists(out));
}

struct Interruption {
    const char* name;
    int signal;
    QStringList command; // after --port DEVICE
    const char* running; // what the error stream shows once the radio is well into the transfer
    const char* radioState;
};

void PrintTo(const Interruption& i, std::ostream* os) {
    *os << i.name;
}

class InterruptedTransfer : public TransferEndings, public ::testing::WithParamInterface<Interruption> {};

// A signal stops the transfer, closes the port properly and says how far the radio was changed.
TEST_P(InterruptedTransfer, StopsClosesThePortAndSaysHowFarTheRadioGot) {
    const Interruption& c = GetParam();
    VirtualRadioProcess sim;
    ASSERT_EQ(startRadio(sim).toStdString(), "");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", folder_.filePath("data"));
    environment.insert("XDG_CONFIG_HOME", folder_.filePath("config"));
    process.setProcessEnvironment(environment);
    QStringList arguments{c.command.front(), "--port", sim.device(), "--backup-dir", backupFolder()};
    for (const QString& argument : c.command.mid(1))
        arguments << (argument == "SOURCE" ? source_
                      : argument == "OUT"  ? folder_.filePath("out.dat")
                                           : argument);
    process.start(toolPath("R526_CLI"), arguments);
    ASSERT_TRUE(process.waitForStarted(5000));
    QByteArray err;
    QElapsedTimer clock;
    clock.start();
    const QRegularExpression running(c.running);
    while (!running.match(QString::fromUtf8(err)).hasMatch() && clock.elapsed() < 30000) {
        process.waitForReadyRead(50);
        err += process.readAllStandardError();
    }
    ASSERT_TRUE(running.match(QString::fromUtf8(err)).hasMatch()) << err.toStdString();
    ::kill(static_cast<pid_t>(process.processId()), c.signal);
    ASSERT_TRUE(process.waitForFinished(10000));
    err += process.readAllStandardError();
    const QString text = QString::fromUtf8(err);
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 3) << text.toStdString();
    EXPECT_TRUE(text.contains("Interrupted: cancelling every transfer")) << text.toStdString();
    EXPECT_TRUE(text.contains(c.radioState)) << text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder_.filePath("out.dat")));
    // The port was closed properly: the radio answers a new session at once.
    const CliRun again = cli({"read", "--port", sim.device(), "-o", folder_.filePath("again.dat")});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
}

const Interruption Interruptions[] = {
    {"WriteTerminated",
     SIGTERM,
     {"write", "SOURCE"},
     "\nWrite: [2-9]\\d%",
     "r526-cli write: Cancelled.\nThe radio was partly written.\nThe radio's previous data is kept in "},
    {"WriteInterrupted",
     SIGINT,
     {"write", "SOURCE", "--no-backup"},
     "\nWrite: [2-9]\\d%",
     "r526-cli write: Cancelled.\nThe radio was partly written.\n"},
    {"ReadTerminated",
     SIGTERM,
     {"read", "-o", "OUT"},
     "Completion percentage:  [2-9]\\d%",
     "r526-cli read: cancelled\n"},
};

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedTransfer, ::testing::ValuesIn(Interruptions),
                         [](const auto& info) { return std::string(info.param.name); });

// A radio that takes 3 s to restart misses the verify read's handshakes (which wait about 1.4 s):
// the write went through, and the message says that it was the verify read that failed.
TEST_F(TransferEndings, ARadioTooSlowToRestartFailsTheVerifyReadNotTheWrite) {
    VirtualRadioProcess sim;
    ASSERT_EQ(startRadio(sim, {"--restart-delay", "3000"}).toStdString(), "");
    const CliRun write = cli({"write", "--port", sim.device(), source_, "--no-backup"});
    EXPECT_EQ(write.exitCode, 3) << write.err.toStdString();
    EXPECT_TRUE(
        write.err.contains("r526-cli write: Verify read failed: no reply to the handshake within 100 ms\n"
                           "The radio was written but not verified.\n"))
        << write.err.toStdString();
    EXPECT_FALSE(write.err.contains("the write failed")) << write.err.toStdString();
    EXPECT_TRUE(write.err.contains("Write: 100%  (50% of the job)")) << write.err.toStdString();
}

// Several ports whose files would have the same name are refused before anything is sent.
TEST_F(TransferEndings, TwoPortsThatWouldShareAFileAreRefusedBeforeTheTransfer) {
    VirtualRadioProcess sim;
    ASSERT_EQ(startRadio(sim).toStdString(), "");
    // The device's own name and another path that gives the same file name, "pts-N".
    const QString twin =
        "./" + QFileInfo(sim.device()).dir().dirName() + "-" + QFileInfo(sim.device()).fileName();
    ASSERT_FALSE(QFileInfo::exists(twin));
    const QString out = folder_.filePath("read");
    const CliRun read = cli({"read", "--port", sim.device(), "--port", twin, "-o", out});
    EXPECT_EQ(read.exitCode, 1) << read.err.toStdString();
    EXPECT_TRUE(
        read.err.contains("the ports " + sim.device() + " and " + twin + " would share the data file name"))
        << read.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
    const CliRun write =
        cli({"write", "--port", sim.device(), "--port", twin, source_, "--trace", folder_.filePath("trace")});
    EXPECT_EQ(write.exitCode, 1) << write.err.toStdString();
    EXPECT_TRUE(write.err.contains("would share the trace file name")) << write.err.toStdString();
    EXPECT_TRUE(QDir(folder_.path()).entryList({"trace*"}).isEmpty());
    QThread::msleep(200);
    EXPECT_EQ(parseDataFile(readWholeFile(radioFile_.toStdString())), radioBefore_);
}

} // namespace
} // namespace r526
