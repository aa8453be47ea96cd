// Several radios written and read at once against virtual radios on pseudo-terminals: r526-cli with
// several ports, and the transfer runner itself, where one radio's failure or cancel is its own.
#include "CliProcess.h"
#include "LinkImages.h"
#include "LinkTestApp.h"
#include "VirtualRadioProcess.h"
#include "core/files/BackupStore.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/model/RadioMemory.h"
#include "platform/TransferRunner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <vector>

namespace r526 {
namespace {

// Each test gets its own temporary folder holding source.dat, which is the image to write; a
// radios subfolder of radio-K.dat files that the virtual radios serve; and a backups folder. The
// CLI runs with that folder as its working directory.
class FleetOverPty : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureApp();
        // The built tools are checked first, so a missing build fails with a clear message rather
        // than as a process that never starts.
        ASSERT_TRUE(QFileInfo(toolPath("R526_SIM")).isExecutable()) << "r526-sim is not built";
        ASSERT_TRUE(QFileInfo(toolPath("R526_CLI")).isExecutable()) << "r526-cli is not built";
        source_ = folder_.filePath("source.dat");
        // source.dat is written once here. A test that needs another image, as the band test does,
        // overwrites it.
        writeFileAtomically(source_.toStdString(), buildDataFile(image_));
        // The radios folder must exist before prepareRadios writes into it and before startSeveral
        // is given its path.
        QDir(folder_.path()).mkpath("radios");
    }

    // Radios holding radioBefore_, K = 1..count.
    void prepareRadios(int count) const {
        // K counts from 1 to match the file names. The tests pair sim device k-1 and runner radio
        // k-1 with radioFile(k).
        for (int k = 1; k <= count; ++k)
            writeFileAtomically(radioFile(k).toStdString(), buildDataFile(radioBefore_));
    }
    QString radios() const { return folder_.filePath("radios"); }
    QString radioFile(int k) const { return QDir(radios()).filePath(QString("radio-%1.dat").arg(k)); }
    // The radio saves its memory once it has the end command; give it a moment.
    DataImage radioAfterWrite(int k) const {
        DataImage now = parseDataFile(readWholeFile(radioFile(k).toStdString()));
        // Polls up to 50 times at 20 ms, about one second, while the file still equals
        // radioBefore_. Whatever it holds at the end is returned, so a radio that never saved
        // comes back unchanged and the caller's comparison fails.
        for (int wait = 0; wait < 50 && now == radioBefore_; ++wait) {
            QThread::msleep(20);
            now = parseDataFile(readWholeFile(radioFile(k).toStdString()));
        }
        return now;
    }
    QString backupFolder() const { return folder_.filePath("backups"); }
    // Only .dat files are listed, sorted by name, so counting them counts the backups taken so
    // far.
    QStringList backups() const { return QDir(backupFolder()).entryList({"*.dat"}, QDir::Files, QDir::Name); }
    CliRun cli(const QStringList& args) const { return runCli(args, folder_.path()); }
    // The result line of one port.
    static QString lineOf(const CliRun& run, const QString& device) {
        for (const QString& line : run.out.split('\n'))
            if (line.startsWith(device + ": "))
                return line;
        return {};
    }

    QTemporaryDir folder_;
    QString source_;
    // radioBefore_ and image_ are built from different pattern arguments. The tests rely on them
    // differing to tell a written radio from an untouched one.
    const DataImage radioBefore_ = patternImage(13, 1);
    const DataImage image_ = patternImage(7, 3);
};

TEST_F(FleetOverPty, EveryRadioIsBackedUpWrittenAndVerifiedWithATracePerPort) {
    prepareRadios(4);
    VirtualRadioProcess sim;
    // An empty string from startSeveral means the virtual radios are up, as with start.
    ASSERT_EQ(sim.startSeveral(radios(), 4).toStdString(), "");
    const QString trace = folder_.filePath("trace.txt");
    const CliRun write = cli({"write", "--ports", sim.devices().join(','), source_, "--backup-dir",
                              backupFolder(), "--trace", trace});
    EXPECT_EQ(write.exitCode, 0) << write.out.toStdString() << write.err.toStdString();
    // The CLI prints one result line per port, so four ports give four newlines.
    EXPECT_EQ(write.out.count('\n'), 4) << write.out.toStdString();
    ASSERT_EQ(backups().size(), 4) << backups().join(' ').toStdString();
    for (int k = 1; k <= 4; ++k) {
        const QString device = sim.devices()[k - 1];
        // A backup's name carries its port label and the band text 400-470MHz. Filtering on both
        // must find exactly one backup per port.
        const QString label = QString::fromStdString(BackupStore::portLabel(device.toStdString()));
        const QStringList mine = backups().filter("_" + label + "_400-470MHz");
        ASSERT_EQ(mine.size(), 1) << label.toStdString();
        const QString backup = QDir(backupFolder()).filePath(mine[0]);
        EXPECT_EQ(lineOf(write, device), device + ": written and verified, backup " + backup);
        // The backup holds what the radio had before the write, and the radio then holds image_.
        EXPECT_TRUE(sameTransferredBlocks(parseDataFile(readWholeFile(backup.toStdString())), radioBefore_));
        EXPECT_TRUE(sameTransferredBlocks(radioAfterWrite(k), image_)) << k;
        // The trace is split per port into the --trace path plus "." plus the port label.
        QFile traceFile(trace + "." + label);
        ASSERT_TRUE(traceFile.open(QIODevice::ReadOnly)) << traceFile.fileName().toStdString();
        const QString text = QString::fromUtf8(traceFile.readAll());
        EXPECT_TRUE(text.contains("r526-cli write on " + device)) << text.toStdString();
        EXPECT_TRUE(text.contains("# Verify read")) << text.toStdString();
    }
    // Each of the three phases is a third of the job. Every phase line at 100% must appear once
    // per radio, four times in all.
    for (const char* phase : {"Backup read: 100%  (33% of the job)", "Write: 100%  (66% of the job)",
                              "Verify read: 100%  (100% of the job)"})
        EXPECT_EQ(write.err.count(phase), 4) << phase << "\n" << write.err.toStdString();

    // Reading them all back: one data file per port in the folder -o names, one backup each.
    const QString out = folder_.filePath("read");
    // --port is repeated here instead of --ports. -o names a folder, and each file in it is named
    // after its port label.
    const CliRun read =
        cli({"read", "--port", sim.devices()[0], "--port", sim.devices()[1], "--port", sim.devices()[2],
             "--port", sim.devices()[3], "-o", out, "--backup-dir", backupFolder()});
    EXPECT_EQ(read.exitCode, 0) << read.out.toStdString() << read.err.toStdString();
    // Reading backs up each radio as well, adding four backups to the four from the write.
    EXPECT_EQ(backups().size(), 8);
    for (const QString& device : sim.devices()) {
        const QString file =
            QDir(out).filePath(QString::fromStdString(BackupStore::portLabel(device.toStdString())) + ".dat");
        EXPECT_TRUE(lineOf(read, device).startsWith(device + ": read into " + file + ", backup "))
            << read.out.toStdString();
        EXPECT_TRUE(sameTransferredBlocks(parseDataFile(readWholeFile(file.toStdString())), image_));
    }
}

TEST_F(FleetOverPty, ACorruptingRadioAndAMissingOneFailAloneWhileThreeSucceed) {
    prepareRadios(3);
    VirtualRadioProcess good;
    ASSERT_EQ(good.startSeveral(radios(), 3).toStdString(), "");
    const QString badFile = folder_.filePath("bad.dat");
    writeFileAtomically(badFile.toStdString(), buildDataFile(radioBefore_));
    VirtualRadioProcess bad;
    // --corrupt-write 0x3F0 makes that radio read back a different byte at that address. The
    // expected message shows 93 written and 92 read back.
    ASSERT_EQ(bad.start({"--file", badFile, "--corrupt-write", "0x3F0"}).toStdString(), "");
    const QString missing = folder_.filePath("no-such-device");
    const CliRun write =
        cli({"write", "--ports", good.devices().join(',') + "," + bad.device() + "," + missing, source_,
             "--backup-dir", backupFolder()});
    // Exit code 3 is what every test here expects when at least one port does not end written and
    // verified.
    EXPECT_EQ(write.exitCode, 3) << write.out.toStdString() << write.err.toStdString();
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(lineOf(write, good.devices()[k - 1]).contains(": written and verified, backup "))
            << write.out.toStdString();
        EXPECT_TRUE(sameTransferredBlocks(radioAfterWrite(k), image_)) << k;
    }
    const QString corrupt = lineOf(write, bad.device());
    EXPECT_TRUE(corrupt.contains(
        "failed: The radio holds different data (written -> read back): 0x3F0: 93 -> 92 (radio "
        "written, not verified), backup "))
        << corrupt.toStdString();
    const QString absent = lineOf(write, missing);
    EXPECT_TRUE(absent.startsWith(missing + ": failed: ")) << write.out.toStdString();
    // The missing device cannot be opened, so nothing was written to it.
    EXPECT_TRUE(absent.endsWith("(radio untouched)")) << absent.toStdString();
    // Four backups: the three good radios and the corrupting one, whose line also names a backup.
    // The missing port never opened, so it has none.
    EXPECT_EQ(backups().size(), 4) << backups().join(' ').toStdString();
}

TEST_F(FleetOverPty, ARadioThatVanishesMidWriteFailsAloneAsPartlyWritten) {
    prepareRadios(1);
    VirtualRadioProcess good;
    ASSERT_EQ(good.startSeveral(radios(), 1).toStdString(), "");
    const QString vanishingFile = folder_.filePath("vanishing.dat");
    writeFileAtomically(vanishingFile.toStdString(), buildDataFile(radioBefore_));
    VirtualRadioProcess vanishing;
    // --hangup-at-block 20 makes this radio drop the line partway through the transfer.
    ASSERT_EQ(vanishing.start({"--file", vanishingFile, "--hangup-at-block", "20"}).toStdString(), "");
    // With --retries 0 the hangup ends the job rather than being tried again. With --no-backup the
    // result lines end without ", backup".
    const CliRun write = cli({"write", "--ports", good.device() + "," + vanishing.device(), source_,
                              "--no-backup", "--retries", "0"});
    EXPECT_EQ(write.exitCode, 3) << write.out.toStdString() << write.err.toStdString();
    EXPECT_EQ(lineOf(write, good.device()), good.device() + ": written and verified")
        << write.out.toStdString();
    EXPECT_TRUE(sameTransferredBlocks(radioAfterWrite(1), image_));
    const QString gone = lineOf(write, vanishing.device());
    EXPECT_TRUE(gone.startsWith(vanishing.device() + ": failed: ")) << write.out.toStdString();
    // Blocks before the hangup reached the radio, so the state reported is partly written, not
    // untouched.
    EXPECT_TRUE(gone.endsWith("(radio partly written)")) << gone.toStdString();
}

TEST_F(FleetOverPty, TheSamePortTwiceFailsTheSecondOnly) {
    prepareRadios(2);
    VirtualRadioProcess sim;
    ASSERT_EQ(sim.startSeveral(radios(), 2).toStdString(), "");
    const CliRun write = cli({"write", "--port", sim.devices()[0], "--port", sim.devices()[1], "--port",
                              sim.devices()[0], source_, "--no-backup"});
    EXPECT_EQ(write.exitCode, 3) << write.out.toStdString() << write.err.toStdString();
    const QStringList lines = write.out.split('\n', Qt::SkipEmptyParts);
    // Lines come in the order the ports were given. Only the repeated entry fails, and its radio
    // is left untouched by it.
    ASSERT_EQ(lines.size(), 3) << write.out.toStdString();
    EXPECT_EQ(lines[0], sim.devices()[0] + ": written and verified");
    EXPECT_EQ(lines[1], sim.devices()[1] + ": written and verified");
    EXPECT_EQ(lines[2],
              sim.devices()[0] +
                  ": failed: This port is already used by another radio of this run. (radio untouched)");
    // Radio 1 was still written once, through its first entry.
    EXPECT_TRUE(sameTransferredBlocks(radioAfterWrite(1), image_));
}

// Only the radio set to the image's band is written; the other's line says why, and names its backup.
TEST_F(FleetOverPty, ARadioOfAnotherBandIsNotWrittenUnlessAllowed) {
    DataImage uhf = radioBefore_;
    RadioMemory(uhf).setBand({400, 470});
    DataImage vhf = radioBefore_;
    RadioMemory(vhf).setBand({136, 174});
    writeFileAtomically(radioFile(1).toStdString(), buildDataFile(uhf));
    writeFileAtomically(radioFile(2).toStdString(), buildDataFile(vhf));
    DataImage image = image_;
    // Radio 1 is set to UHF and radio 2 to VHF. The image is VHF, so only radio 2 matches it.
    RadioMemory(image).setBand({136, 174});
    writeFileAtomically(source_.toStdString(), buildDataFile(image));
    VirtualRadioProcess sim;
    ASSERT_EQ(sim.startSeveral(radios(), 2).toStdString(), "");

    const CliRun write =
        cli({"write", "--ports", sim.devices().join(','), source_, "--backup-dir", backupFolder()});
    // The refused radio still gets a backup. Its line names the backup after the refusal text.
    EXPECT_EQ(write.exitCode, 3) << write.out.toStdString() << write.err.toStdString();
    const QString refused = lineOf(write, sim.devices()[0]);
    EXPECT_TRUE(
        refused.startsWith(sim.devices()[0] +
                           ": not written: The radio is set to the 400-470 MHz band, but the data to "
                           "write is for 136-174 MHz. (radio untouched; --allow-band-change writes it "
                           "anyway), backup " +
                           backupFolder() + "/"))
        << refused.toStdString();
    EXPECT_TRUE(
        lineOf(write, sim.devices()[1]).startsWith(sim.devices()[1] + ": written and verified, backup "))
        << write.out.toStdString();
    // Compared whole and at once, without waiting: the refused radio must be exactly as it was.
    EXPECT_EQ(parseDataFile(readWholeFile(radioFile(1).toStdString())), uhf);
    EXPECT_TRUE(sameTransferredBlocks(radioAfterWrite(2), image));

    // The same run with --allow-band-change writes both radios and exits 0.
    const CliRun allowed = cli({"write", "--ports", sim.devices().join(','), source_, "--backup-dir",
                                backupFolder(), "--allow-band-change"});
    EXPECT_EQ(allowed.exitCode, 0) << allowed.out.toStdString() << allowed.err.toStdString();
    EXPECT_TRUE(sameTransferredBlocks(radioAfterWrite(1), image));
}

TEST_F(FleetOverPty, CtrlCCancelsEveryTransferAndTellsHowFarEachRadioGot) {
    prepareRadios(3);
    VirtualRadioProcess sim;
    ASSERT_EQ(sim.startSeveral(radios(), 3).toStdString(), "");
    QProcess cliProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the XDG data and config folders into the temporary folder, so the CLI's files there
    // stay out of the user's own.
    environment.insert("XDG_DATA_HOME", folder_.filePath("data"));
    environment.insert("XDG_CONFIG_HOME", folder_.filePath("config"));
    cliProcess.setProcessEnvironment(environment);
    cliProcess.start(toolPath("R526_CLI"),
                     {"write", "--ports", sim.devices().join(','), source_, "--backup-dir", backupFolder()});
    ASSERT_TRUE(cliProcess.waitForStarted(5000));
    // Interrupt once every radio is being written.
    QByteArray err;
    QElapsedTimer clock;
    clock.start();
    const QRegularExpression writing(": Write: \\d+%");
    auto radiosWriting = [&] { return QString::fromUtf8(err).count(writing); };
    // Polls stderr every 50 ms, for up to 30 s, until three write-phase progress matches have
    // appeared.
    while (radiosWriting() < 3 && clock.elapsed() < 30000) {
        cliProcess.waitForReadyRead(50);
        err += cliProcess.readAllStandardError();
    }
    ASSERT_GE(radiosWriting(), 3) << err.toStdString();
    ::kill(static_cast<pid_t>(cliProcess.processId()), SIGINT);
    ASSERT_TRUE(cliProcess.waitForFinished(10000));
    err += cliProcess.readAllStandardError();
    const QString out = QString::fromUtf8(cliProcess.readAllStandardOutput());
    EXPECT_EQ(cliProcess.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cliProcess.exitCode(), 3) << out.toStdString();
    EXPECT_TRUE(err.contains("Interrupted: cancelling every transfer")) << err.toStdString();
    // Built by hand from the collected output so that lineOf can read it. The fields are in the
    // order exit code, stderr, stdout.
    const CliRun run{cliProcess.exitCode(), QString::fromUtf8(err), out};
    for (const QString& device : sim.devices()) {
        const QString line = lineOf(run, device);
        EXPECT_TRUE(line.startsWith(device + ": cancelled (radio partly written), backup "))
            << out.toStdString();
    }
    // Every port was closed: each radio answers a new session at once.
    const CliRun read = cli({"read", "--ports", sim.devices().join(','), "-o", folder_.filePath("after"),
                             "--backup-dir", backupFolder()});
    EXPECT_EQ(read.exitCode, 0) << read.out.toStdString() << read.err.toStdString();
}

// The runner in this process: cancelling one radio mid-write leaves the others to finish.
TEST_F(FleetOverPty, CancellingOneRadioLeavesTheOthersRunning) {
    prepareRadios(3);
    VirtualRadioProcess sim;
    ASSERT_EQ(sim.startSeveral(radios(), 3).toStdString(), "");
    // Only the backup folder is set, so a backup read precedes each write.
    platform::TransferRunner::Settings settings;
    settings.backupFolder = backupFolder();
    platform::TransferRunner runner(settings);
    // Radios are added in device order, so runner indices 0 to 2 serve radio files 1 to 3.
    for (const QString& device : sim.devices())
        runner.addRadio(device);
    std::map<int, JobReport> ended;
    QEventLoop loop;
    bool cancelled = false;
    // Cancels runner radio 1 once its write phase reaches 30%. The flag stops repeated cancels,
    // since progress signals keep arriving.
    QObject::connect(&runner, &platform::TransferRunner::progressChanged,
                     [&](int radio, JobPhase phase, int phasePercent, int) {
                         if (!cancelled && radio == 1 && phase == JobPhase::Write && phasePercent >= 30) {
                             cancelled = true;
                             runner.cancel(1);
                         }
                     });
    bool othersRanOn = false;
    // A radio must no longer count as running when its finish signal arrives. If radio 1 ends
    // first, this records whether the others were still going.
    QObject::connect(&runner, &platform::TransferRunner::radioFinished,
                     [&](int radio, const JobReport& report) {
                         EXPECT_FALSE(runner.running(radio));
                         if (radio == 1 && ended.empty())
                             othersRanOn = runner.anyRunning();
                         ended.emplace(radio, report);
                     });
    QObject::connect(&runner, &platform::TransferRunner::allFinished, &loop, &QEventLoop::quit);
    // A 60 s guard ends the loop if the runner hangs, and the size check below then fails.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    for (int radio = 0; radio < 3; ++radio)
        runner.start(radio, {CloneDirection::Write, image_, {}});
    loop.exec();
    ASSERT_EQ(ended.size(), 3u);
    EXPECT_TRUE(othersRanOn);
    EXPECT_EQ(ended[0].outcome, JobOutcome::WrittenAndVerified);
    EXPECT_EQ(ended[2].outcome, JobOutcome::WrittenAndVerified);
    EXPECT_EQ(ended[1].outcome, JobOutcome::Cancelled);
    // Cancelled mid-write, the radio is reported as partly written, and it has a backup from the
    // read that came before the write.
    EXPECT_EQ(ended[1].radio, RadioState::PartlyWritten);
    EXPECT_FALSE(ended[1].backupPath.empty());
    // Files 1 and 3 belong to runner radios 0 and 2.
    EXPECT_TRUE(sameTransferredBlocks(radioAfterWrite(1), image_));
    EXPECT_TRUE(sameTransferredBlocks(radioAfterWrite(3), image_));

    // The cancelled radio is started again on its own and finishes.
    QObject::connect(&runner, &platform::TransferRunner::radioFinished, &loop, &QEventLoop::quit);
    runner.start(1, {CloneDirection::Write, image_, {}});
    // running(1) is already true straight after start returns.
    EXPECT_TRUE(runner.running(1));
    loop.exec();
    // result(1) holds the report of the restarted job.
    ASSERT_TRUE(runner.result(1).has_value());
    EXPECT_EQ(runner.result(1)->outcome, JobOutcome::WrittenAndVerified);
}

} // namespace
} // namespace r526
