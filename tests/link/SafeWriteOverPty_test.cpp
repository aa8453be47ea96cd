// Safe writes against the virtual radio r526-sim over a pseudo-terminal: the backup of every
// read, the backup-write-verify job through the real port adapter, a corrupted write, a radio
// that restarts after each session, cancel, and backup folders that cannot be written.
#include "CliProcess.h"
#include "LinkImages.h"
#include "LinkTestApp.h"
#include "VirtualRadioProcess.h"
#include "core/files/BackupStore.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/model/RadioMemory.h"
#include "platform/BackupFolder.h"
#include "platform/QtTransferJob.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace r526::platform;

namespace r526 {
namespace {

// A radio holding one image on its data file, and a data file holding another to write.
class SafeWriteOverPty : public ::testing::Test {
  protected:
    // A fatal assertion here skips the test body, so a missing tool fails the test instead of
    // hanging it on a process that never starts. The radio's file gets radioBefore_ and the source
    // file gets image_, so a completed write shows as a change in the radio's file.
    void SetUp() override {
        ensureApp();
        ASSERT_TRUE(QFileInfo(toolPath("R526_SIM")).isExecutable()) << "r526-sim is not built";
        ASSERT_TRUE(QFileInfo(toolPath("R526_CLI")).isExecutable()) << "r526-cli is not built";
        radioFile_ = folder_.filePath("radio.dat");
        source_ = folder_.filePath("source.dat");
        writeFileAtomically(radioFile_.toStdString(), buildDataFile(radioBefore_));
        writeFileAtomically(source_.toStdString(), buildDataFile(image_));
    }

    // runCli points XDG_DATA_HOME at folder_/data, so this is where the CLI's default backup
    // folder lands for every run of this fixture.
    QString backupFolder() const { return QDir(folder_.path()).filePath("data/R-526/backups"); }
    // Only *.dat files count, and the folder is listed afresh on each call, so the count includes
    // every backup saved by earlier runs in the same test.
    QStringList backups() const { return QDir(backupFolder()).entryList({"*.dat"}, QDir::Files); }
    // r526-sim keeps its memory in radioFile_, so reading that file shows what the radio holds
    // now.
    DataImage radioNow() const { return parseDataFile(readWholeFile(radioFile_.toStdString())); }
    // The radio saves its memory once it has the end command; give it a moment.
    DataImage radioAfterWrite() const {
        DataImage now = radioNow();
        // Polls at most 50 times, 20 ms apart, about one second, and stops at the first change; if
        // nothing changes in time it returns the unchanged image, which the caller's comparison
        // then rejects.
        for (int wait = 0; wait < 50 && now == radioBefore_; ++wait) {
            QThread::msleep(20);
            now = radioNow();
        }
        return now;
    }
    // Every run shares folder_ as its home, so backups from several runs in one test gather in one
    // folder.
    CliRun cli(const QStringList& args) const { return runCli(args, folder_.path()); }
    // The radio on radioFile_; empty when it runs, otherwise what went wrong.
    QString startRadio(VirtualRadioProcess& radio, const QStringList& faults = {}) const {
        return radio.start(QStringList{"--file", radioFile_} + faults);
    }

    QTemporaryDir folder_;
    QString radioFile_;
    QString source_;
    // The two patterns differ at every address shown here: byte 0 is 1 in the radio and 3 in the
    // source, and byte 1 is 13 + 1 = 14 against 7 + 3 = 10.
    const DataImage radioBefore_ = patternImage(13, 1);
    const DataImage image_ = patternImage(7, 3);
};

TEST_F(SafeWriteOverPty, ReadSavesABackupInTheDataFolder) {
    VirtualRadioProcess sim;
    ASSERT_EQ(startRadio(sim).toStdString(), "");
    const QString out = folder_.filePath("out.dat");
    // A read by default saves a backup before writing the output file.
    const CliRun read = cli({"read", "--port", sim.device(), "-o", out});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    ASSERT_EQ(backups().size(), 1) << backups().join(' ').toStdString();
    const QString backup = QDir(backupFolder()).filePath(backups()[0]);
    EXPECT_EQ(read.out, "Backup saved to " + backup + "\n");
    // The backup names the device it came from.
    const QString device = QString::fromStdString(BackupStore::portLabel(sim.device().toStdString()));
    // The label is matched with an underscore on each side, so it must stand as its own part of
    // the file name.
    EXPECT_TRUE(backups()[0].contains("_" + device + "_")) << backups()[0].toStdString();
    EXPECT_EQ(readWholeFile(backup.toStdString()), readWholeFile(out.toStdString()));
}

TEST_F(SafeWriteOverPty, AReadWhoseBackupCannotBeSavedStillSucceeds) {
    VirtualRadioProcess sim;
    ASSERT_EQ(startRadio(sim).toStdString(), "");
    // A plain file named blocker makes blocker/backups impossible to create, since no folder can
    // be made beneath a file.
    QFile blocker(folder_.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString out = folder_.filePath("out.dat");
    const QString unwritable = folder_.filePath("blocker/backups");
    const CliRun read = cli({"read", "--port", sim.device(), "-o", out, "--backup-dir", unwritable});
    // Exit code 0 and an output file that matches the radio show that a failed backup does not
    // fail a read; it appears only as a message on stderr.
    EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_TRUE(sameTransferredBlocks(parseDataFile(readWholeFile(out.toStdString())), radioBefore_));
    EXPECT_TRUE(read.err.contains("The backup could not be saved to " + unwritable))
        << read.err.toStdString();
}

TEST_F(SafeWriteOverPty, WriteBacksUpWritesAndVerifies) {
    VirtualRadioProcess sim;
    ASSERT_EQ(startRadio(sim).toStdString(), "");
    // A write with default options runs a backup read, a wait for the radio, the write and a
    // verify read.
    const CliRun write = cli({"write", "--port", sim.device(), source_});
    ASSERT_EQ(write.exitCode, 0) << write.err.toStdString();
    ASSERT_EQ(backups().size(), 1);
    const QString backup = QDir(backupFolder()).filePath(backups()[0]);
    EXPECT_EQ(write.out, "Backup saved to " + backup + "\nwritten and verified, backup " + backup + "\n");
    // Each phase reports its own 100% followed by its share of the whole job in thirds, so the
    // three transfers end at 33%, 66% and 100%.
    for (const char* phase : {"Backup read: 100%  (33% of the job)\n", "Waiting for the radio\n",
                              "Write: 100%  (66% of the job)\n", "Verify read: 100%  (100% of the job)\n"})
        EXPECT_TRUE(write.err.contains(phase)) << phase << "\n" << write.err.toStdString();
    // The backup holds what the radio had before the write.
    EXPECT_TRUE(sameTransferredBlocks(parseDataFile(readWholeFile(backup.toStdString())), radioBefore_));
    EXPECT_TRUE(sameTransferredBlocks(radioAfterWrite(), image_));

    // The radio now holds the image: a second write saves a backup and writes nothing.
    const CliRun again = cli({"write", "--port", sim.device(), source_});
    // The second run's backup read already matches image_, so no write phase appears, yet a second
    // backup is still saved.
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.endsWith("The radio already holds this data; nothing was written.\n"))
        << again.out.toStdString();
    EXPECT_FALSE(again.err.contains("Write:")) << again.err.toStdString();
    EXPECT_EQ(backups().size(), 2);
}

TEST_F(SafeWriteOverPty, ACorruptedWriteIsFoundByTheVerifyReadAndWrittenAgainOnRetry) {
    VirtualRadioProcess sim;
    // The radio stores 0x92 at address 0x3F0 where 0x93 is sent; 0x3F0 is 1008, and 1008 * 7 + 3 =
    // 7059, which is 147 or 0x93 modulo 256, the source's byte there.
    ASSERT_EQ(startRadio(sim, {"--corrupt-write", "0x3F0"}).toStdString(), "");
    const CliRun write = cli({"write", "--port", sim.device(), source_, "--retries", "1"});
    // With --retries 1 the job may run once more after a failed verify; both attempts fail, so the
    // exit code is 3.
    EXPECT_EQ(write.exitCode, 3);
    // The source's squelch byte is out of range both ways, so it is named by its address.
    EXPECT_TRUE(
        write.err.contains("Verify read failed: The radio holds different data (written -> read back): "
                           "0x3F0: 93 -> 92; trying again (1 of 1)"))
        << write.err.toStdString();
    // Two complete write phases prove the retry writes the whole image again.
    EXPECT_EQ(write.err.count("Write: 100%"), 2) << write.err.toStdString();
    EXPECT_TRUE(
        write.err.contains("Verify read failed: The radio holds different data (written -> read back): "
                           "0x3F0: 93 -> 92\n"))
        << write.err.toStdString();
    EXPECT_TRUE(write.err.contains("The radio was written but not verified.")) << write.err.toStdString();
    // Only one backup exists, so the retry does not take a second one.
    ASSERT_EQ(backups().size(), 1);
    EXPECT_TRUE(write.err.contains("The radio's previous data is kept in " +
                                   QDir(backupFolder()).filePath(backups()[0])))
        << write.err.toStdString();
    EXPECT_FALSE(write.out.contains("written and verified"));
}

// Two writes started at the same moment by two processes, into two radios, each keep their own
// backup, named with the device it came from.
TEST_F(SafeWriteOverPty, TwoWritesAtOnceKeepBothBackups) {
    VirtualRadioProcess sim;
    // startSeveral starts two radios, each with its own device in devices().
    ASSERT_EQ(sim.startSeveral(folder_.filePath("radios"), 2).toStdString(), "");
    // Both processes share one data and config home, so their backups land in the same folder and
    // must not replace each other.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", folder_.filePath("data"));
    environment.insert("XDG_CONFIG_HOME", folder_.filePath("config"));
    QProcess writes[2];
    // Both are started before either is waited for, so the two writes run at the same time.
    for (int k = 0; k < 2; ++k) {
        writes[k].setProcessEnvironment(environment);
        writes[k].start(toolPath("R526_CLI"), {"write", "--port", sim.devices()[k], source_});
    }
    QStringList said;
    for (QProcess& write : writes) {
        ASSERT_TRUE(write.waitForFinished(120000));
        EXPECT_EQ(write.exitCode(), 0) << write.readAllStandardError().toStdString();
        said << QString::fromUtf8(write.readAllStandardOutput());
    }
    // Both backups remain, and each name carries its own device's label.
    ASSERT_EQ(backups().size(), 2) << backups().join(' ').toStdString();
    for (int k = 0; k < 2; ++k) {
        const QString device = QString::fromStdString(BackupStore::portLabel(sim.devices()[k].toStdString()));
        const QStringList named = backups().filter("_" + device + "_");
        ASSERT_EQ(named.size(), 1) << device.toStdString();
        // said[k] was appended in the order of writes, so it belongs to the process that wrote to
        // devices()[k].
        EXPECT_TRUE(said[k].startsWith("Backup saved to " + QDir(backupFolder()).filePath(named[0]) + "\n"))
            << said[k].toStdString();
    }
}

// A radio set to 400-470 MHz is not given an image for 136-174 MHz unless --allow-band-change says so.
TEST_F(SafeWriteOverPty, AnotherBandIsWrittenOnlyWithAllowBandChange) {
    DataImage radio = radioBefore_;
    RadioMemory(radio).setBand({400, 470});
    // Both files are rewritten before r526-sim starts on radioFile_, so the radio begins with the
    // 400-470 MHz image.
    writeFileAtomically(radioFile_.toStdString(), buildDataFile(radio));
    DataImage image = image_;
    RadioMemory(image).setBand({136, 174});
    writeFileAtomically(source_.toStdString(), buildDataFile(image));
    VirtualRadioProcess sim;
    ASSERT_EQ(startRadio(sim).toStdString(), "");

    const CliRun refused = cli({"write", "--port", sim.device(), source_});
    EXPECT_EQ(refused.exitCode, 3) << refused.err.toStdString();
    // The refused write has already made its backup read, so the refusal names that backup.
    ASSERT_EQ(backups().size(), 1);
    EXPECT_TRUE(refused.err.contains(
        "r526-cli write: The radio is set to the 400-470 MHz band, but the data to write is for 136-174 MHz. "
        "Nothing was written, because the band differs. (--allow-band-change writes it anyway.)\n"
        "The radio's previous data is kept in " +
        QDir(backupFolder()).filePath(backups()[0]) + "\n"))
        << refused.err.toStdString();
    EXPECT_FALSE(refused.err.contains("Write:")) << refused.err.toStdString();
    // The 200 ms pause gives the radio time to save anything it might have been sent before its
    // file is compared.
    QThread::msleep(200);
    EXPECT_EQ(radioNow(), radio);

    const CliRun allowed = cli({"write", "--port", sim.device(), source_, "--allow-band-change"});
    EXPECT_EQ(allowed.exitCode, 0) << allowed.err.toStdString();
    EXPECT_TRUE(allowed.out.contains("written and verified, backup ")) << allowed.out.toStdString();
    DataImage now = radioNow();
    // This polls like radioAfterWrite but compares with radio, since here the radio started from
    // its modified image, not from radioBefore_.
    for (int wait = 0; wait < 50 && now == radio; ++wait) {
        QThread::msleep(20);
        now = radioNow();
    }
    EXPECT_TRUE(sameTransferredBlocks(now, image));
}

TEST_F(SafeWriteOverPty, ARadioThatRestartsAfterEachSessionIsWaitedFor) {
    VirtualRadioProcess sim;
    // With --restart-delay 500 the radio restarts after each session; the write must wait for it
    // between backup read, write and verify, and still succeed.
    ASSERT_EQ(startRadio(sim, {"--restart-delay", "500"}).toStdString(), "");
    const CliRun write = cli({"write", "--port", sim.device(), source_});
    ASSERT_EQ(write.exitCode, 0) << write.err.toStdString();
    ASSERT_EQ(backups().size(), 1);
    EXPECT_TRUE(write.out.endsWith("written and verified, backup " +
                                   QDir(backupFolder()).filePath(backups()[0]) + "\n"))
        << write.out.toStdString();
    EXPECT_TRUE(sameTransferredBlocks(radioAfterWrite(), image_));
}

TEST_F(SafeWriteOverPty, ABackupThatCannotBeSavedStopsTheWriteBeforeWriting) {
    VirtualRadioProcess sim;
    ASSERT_EQ(startRadio(sim).toStdString(), "");
    QFile blocker(folder_.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString unwritable = folder_.filePath("blocker/backups");
    const CliRun write = cli({"write", "--port", sim.device(), source_, "--backup-dir", unwritable});
    // The failed backup stops the job before the write phase, with exit code 3 and a radio still
    // holding radioBefore_.
    EXPECT_EQ(write.exitCode, 3);
    EXPECT_TRUE(write.err.contains("The backup could not be saved to " + unwritable))
        << write.err.toStdString();
    EXPECT_TRUE(write.err.contains("Nothing was written, because the backup could not be saved."))
        << write.err.toStdString();
    EXPECT_FALSE(write.err.contains("Write:"));
    QThread::msleep(200);
    EXPECT_EQ(radioNow(), radioBefore_);

    // With --no-backup the unwritable folder is never used, so the write succeeds and its final
    // line names no backup.
    const CliRun without =
        cli({"write", "--port", sim.device(), source_, "--no-backup", "--backup-dir", unwritable});
    EXPECT_EQ(without.exitCode, 0) << without.err.toStdString();
    EXPECT_TRUE(without.out.endsWith("written and verified\n"));
}

TEST_F(SafeWriteOverPty, ARadioSilentInTheBackupReadIsNotTouched) {
    VirtualRadioProcess sim;
    // A radio that never answers fails the handshake of the backup read, so no backup is saved and
    // nothing is written.
    ASSERT_EQ(startRadio(sim, {"--silent"}).toStdString(), "");
    const CliRun write = cli({"write", "--port", sim.device(), source_});
    EXPECT_EQ(write.exitCode, 3);
    EXPECT_TRUE(write.err.contains("no reply to the handshake")) << write.err.toStdString();
    EXPECT_TRUE(write.err.contains("The radio was not touched.")) << write.err.toStdString();
    EXPECT_TRUE(backups().isEmpty());
}

TEST_F(SafeWriteOverPty, BackupFolderFollowsTheDataHome) {
    // defaultPath follows XDG_DATA_HOME at the time of the call; the previous value is put back
    // afterwards so later tests see the same environment.
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", folder_.filePath("elsewhere").toUtf8());
    EXPECT_EQ(BackupFolder::defaultPath(), folder_.filePath("elsewhere/R-526/backups"));
    qputenv("XDG_DATA_HOME", previous);
}

// The job through the real adapter, cancelled in its write phase once half the blocks are written.
TEST_F(SafeWriteOverPty, CancelInTheWritePhaseLeavesAPartlyWrittenRadio) {
    VirtualRadioProcess sim;
    ASSERT_EQ(startRadio(sim).toStdString(), "");
    // The job is built with default options, so like the CLI's default write it backs up into
    // backupFolder() before writing.
    QtTransferJob job({CloneDirection::Write, image_, {}}, sim.device(), backupFolder());
    QEventLoop loop;
    std::vector<JobPhase> phases;
    QObject::connect(&job, &QtTransferJob::phaseChanged, [&](JobPhase phase) { phases.push_back(phase); });
    // The cancel is asked for from the progress signal once the write phase reports at least 50%,
    // so the radio holds part of the new image when the job stops.
    QObject::connect(&job, &QtTransferJob::progressChanged, [&](JobPhase phase, int percent, int) {
        if (phase == JobPhase::Write && percent >= 50)
            job.cancel();
    });
    QObject::connect(&job, &QtTransferJob::finished, &loop, &QEventLoop::quit);
    // Starting from a zero-delay timer runs the job inside loop.exec(), so its signals, including
    // finished, arrive while the loop runs.
    QTimer::singleShot(0, &job, [&] { job.start(); });
    // If finished never comes, the loop quits after 60 seconds and the assertion on result() then
    // fails the test.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_TRUE(job.result());
    EXPECT_EQ(job.result()->outcome, JobOutcome::Cancelled);
    EXPECT_EQ(job.result()->radio, RadioState::PartlyWritten);
    EXPECT_EQ(job.result()->phase, JobPhase::Write);
    // The job stops in its write phase, so no verify read phase follows.
    EXPECT_EQ(phases, (std::vector<JobPhase>{JobPhase::BackupRead, JobPhase::RestartWait, JobPhase::Write}));
    // The port is closed once the cancelled job finishes, and the backup taken first is kept.
    EXPECT_FALSE(job.port().isOpen());
    EXPECT_EQ(backups().size(), 1);
}

} // namespace
} // namespace r526
