// Safe writes through the clone dialog over a real pseudo-terminal against the virtual radio:
// the steps and the whole job's percentage, "Written and verified.", a corrupted write found by
// the verify read, Cancel in every step, the backups of reads and writes, and a backup folder
// that cannot be written.

#include "VirtualRadioProcess.h"
#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/app/SafeWriteSettings.h"
#include "core/files/BackupStore.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/model/RadioMemory.h"
#include "core/model/RadioMemoryView.h"
#include "gui/app/MessageBox.h"
#include "gui/link/CloneDialog.h"
#include "platform/BackupFolder.h"
#include "platform/PortNames.h"
#include "platform/QtTransferJob.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace r526::gui;
using namespace r526::platform;

namespace {
// Upper bound for each wait on a transfer or the dialog, in milliseconds.
constexpr int TransferTimeoutMs = 60000;

// The addresses a transfer carries: 0x000-0x127 and 0x3B0-0x3FF.
bool travels(int address) {
    // For example 0x10 and 0x3FF are carried, while 0x128 and 0x200 are not.
    return address < 0x128 || address >= 0x3B0;
}

r526::DataImage readDataFile(const QString& path) {
    return r526::parseDataFile(r526::readWholeFile(path.toStdString()));
}

// The program's image: the demo radio's memory with channel 1's receive frequency changed.
r526::AppState editedState(const r526::DataImage& radioMemory) {
    r526::AppState state;
    state.image = radioMemory;
    // Flipping the lowest bit of byte 0x10 always makes the image differ from the radio, so a
    // write has something to change.
    state.image[0x10] ^= 0x01;
    state.cloneDirection = r526::CloneDirection::Write;
    return state;
}

// Only the two step switches are set; every other field keeps its default.
r526::SafeWriteSettings safeWriteSteps(bool backup, bool verify) {
    r526::SafeWriteSettings settings;
    settings.backupBeforeWrite = backup;
    settings.verifyAfterWrite = verify;
    return settings;
}
} // namespace

// Each test starts its own simulated radio on radioFile_, which init restores from the demo file.
class TestSafeWrite : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void stepsAndPercentage_data();
    void stepsAndPercentage();
    void alreadyEqualIsNotWritten();
    void corruptedWriteIsFound_data();
    void corruptedWriteIsFound();
    void cancelInEachStep_data();
    void cancelInEachStep();
    void radioFailsInTheBackupRead();
    void writeStopsWithoutBackup_data();
    void writeStopsWithoutBackup();
    void diagnosticsLogEverySession();
    void readKeepsABackup();
    void readSucceedsWithoutBackup();
    void anotherBandIsAskedAboutFirst_data();
    void anotherBandIsAskedAboutFirst();

  private:
    QString startRadio(VirtualRadioProcess& radio, const QStringList& faults);
    QPushButton* button(CloneDialog& dialog, const char* name) {
        return dialog.findChild<QPushButton*>(name);
    }
    QLabel* label(CloneDialog& dialog, const char* name) { return dialog.findChild<QLabel*>(name); }
    // The .dat files in the default backup folder, sorted by name; empty when the folder does not
    // exist.
    QStringList backups() const {
        return QDir(BackupFolder::defaultPath()).entryList({"*.dat"}, QDir::Files, QDir::Name);
    }
    // Points the user's data folder at a folder where "R-526" is a file, so no backup can be saved.
    void blockBackupFolder();

    QTemporaryDir dir_;
    QString radioFile_;
    r526::DataImage radioMemory_;
};

void TestSafeWrite::initTestCase() {
    QVERIFY(dir_.isValid());
    qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toLocal8Bit());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.filePath("config"));
    radioFile_ = dir_.filePath("radio.dat");
    // The demo memory is read once; tests compare the radio file and the backups against it.
    radioMemory_ = readDataFile(QStringLiteral(R526_SOURCE_DIR "/scripts/demo-radio.dat"));
}

void TestSafeWrite::init() {
    MessageBox::reset();
    // XDG_DATA_HOME is reset for every test because blockBackupFolder moves it, and the data
    // folder is emptied so backups() sees only this test's files.
    qputenv("XDG_DATA_HOME", dir_.filePath("data").toLocal8Bit());
    QDir(dir_.filePath("data")).removeRecursively();
    QFile::remove(radioFile_);
    // QFile::copy does not overwrite, hence the remove above.
    QVERIFY(QFile::copy(QStringLiteral(R526_SOURCE_DIR "/scripts/demo-radio.dat"), radioFile_));
    // The copy keeps the source file's permissions, so owner read and write are set for the
    // simulator to store writes.
    QFile::setPermissions(radioFile_, QFile::ReadOwner | QFile::WriteOwner);
}

void TestSafeWrite::blockBackupFolder() {
    // A file named R-526 sits where the backup folder would be created, so no backup can be saved
    // under this data folder.
    const QString data = dir_.filePath("blocked");
    QDir().mkpath(data);
    // The file is created only while blocker is open and remains after blocker is destroyed.
    QFile blocker(data + "/R-526");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
}

QString TestSafeWrite::startRadio(VirtualRadioProcess& radio, const QStringList& faults) {
    // The radio serves radioFile_, plus any fault options; an empty result means it started.
    const QString failure = radio.start(QStringList{"--file", radioFile_} + faults);
    if (failure.isEmpty())
        PortNames::setDevice(1, radio.device());
    return failure;
}

void TestSafeWrite::stepsAndPercentage_data() {
    QTest::addColumn<bool>("backup");
    QTest::addColumn<bool>("verify");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QStringList>("radioFaults");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("done");
    // The waiting text appears between steps, since each phase change is recorded.
    const QString wait = "Waiting for the radio";
    QTest::newRow("backup, write, verify")
        << true << true << false << QStringList{}
        << QStringList{"Step 1 of 3: Backup read", wait, "Step 2 of 3: Write", wait,
                       "Step 3 of 3: Verify read"}
        << "Written and verified.";
    // The radio takes 500 ms to restart between sessions, so the steps must wait for it.
    QTest::newRow("radio restarting for 0.5 s, Chinese")
        << true << true << true << QStringList{"--restart-delay", "500"}
        << QStringList{QString::fromUtf8("第 1 步，共 3 步：备份读取"), QString::fromUtf8("等待对讲机"),
                       QString::fromUtf8("第 2 步，共 3 步：写入"), QString::fromUtf8("等待对讲机"),
                       QString::fromUtf8("第 3 步，共 3 步：校验读取")}
        << QString::fromUtf8("写入并校验成功。");
    QTest::newRow("verify only") << false << true << false << QStringList{}
                                 << QStringList{"Step 1 of 2: Write", wait, "Step 2 of 2: Verify read"}
                                 << "Written and verified.";
    QTest::newRow("backup, no verify")
        << true << false << false << QStringList{}
        << QStringList{"Step 1 of 2: Backup read", wait, "Step 2 of 2: Write"} << "Writing completed!";
    // A plain write has one step and nothing to wait for.
    QTest::newRow("plain write") << false << false << false << QStringList{}
                                 << QStringList{"Step 1 of 1: Write"} << "Writing completed!";
}

// Each step is named as it starts, the percentage of the whole job only grows and ends at 100, the
// radio ends up holding the image, and a backup of what it held before is kept when asked for.
void TestSafeWrite::stepsAndPercentage() {
    QFETCH(bool, backup);
    QFETCH(bool, verify);
    QFETCH(bool, chinese);
    QFETCH(QStringList, radioFaults);
    QFETCH(QStringList, steps);
    QFETCH(QString, done);
    VirtualRadioProcess radio;
    QCOMPARE(startRadio(radio, radioFaults), QString());
    r526::AppState state = editedState(radioMemory_);
    state.language = (chinese ? r526::Language::Chinese : r526::Language::English);
    CloneDialog dialog(state, nullptr);
    dialog.setSafeWrite(safeWriteSteps(backup, verify));
    dialog.show();
    QVERIFY(label(dialog, "lblPhase")->isVisible());
    QSignalSpy finished(&dialog, &QDialog::finished);
    // The answer for the completion message.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(button(dialog, "CmdBegin"), Qt::LeftButton);

    QVERIFY(dialog.job() != nullptr);
    // The step's name, without the step's own percentage that follows it.
    const auto step = [&] { return label(dialog, "lblPhase")->text().section("  (", 0, 0); };
    // The first step is recorded before connecting, since its phase change may already have been
    // emitted during the click.
    QStringList shown{step()};
    std::vector<int> percents;
    // job() returns a const pointer, while connecting to the job's signals needs a non-const one.
    auto* job = const_cast<QtTransferJob*>(dialog.job());
    connect(job, &QtTransferJob::phaseChanged, this, [&] { shown.append(step()); });
    connect(job, &QtTransferJob::progressChanged, this, [&](r526::JobPhase, int, int jobPercent) {
        percents.push_back(jobPercent);
        // At every progress signal the bar must already show the job's percentage.
        QCOMPARE(dialog.findChild<QProgressBar*>("prgPercent")->value(), jobPercent);
    });
    QVERIFY(finished.wait(TransferTimeoutMs));

    QCOMPARE(shown, steps);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Information);
    QCOMPARE(MessageBox::shownCount(), 1);
    QVERIFY(!percents.empty());
    // The job percentages may repeat but never fall.
    QVERIFY(std::is_sorted(percents.begin(), percents.end()));
    QCOMPARE(percents.back(), 100);
    QVERIFY(label(dialog, "lblPercent")->text().endsWith(":  100%"));

    // The simulator may store the write after the dialog has closed, so the file is polled.
    QTRY_VERIFY_WITH_TIMEOUT(readDataFile(radioFile_)[0x10] == state.image[0x10], TransferTimeoutMs);
    const QStringList kept = backups();
    QCOMPARE(kept.size(), backup ? 1 : 0);
    // The message names the backup of what the radio held, in the dialog's language.
    const QString savedTo = chinese ? QString::fromUtf8("备份已保存到") : QString("Backup saved to");
    QCOMPARE(MessageBox::lastText(),
             backup ? done + "\n" + savedTo + " " + BackupFolder::defaultPath() + "/" + kept.first() : done);
    if (backup) {
        const r526::DataImage saved = readDataFile(BackupFolder::defaultPath() + "/" + kept.first());
        // Only the carried addresses are compared, since the backup holds only what came from the
        // radio.
        for (int address = 0; address < r526::DataImage::Size; ++address) {
            if (travels(address))
                QCOMPARE(saved[address], radioMemory_[address]);
        }
        // The name ends with the port and the demo radio's band.
        QVERIFY(kept.first().endsWith("_COM1_400-470MHz.dat"));
    }
}

// A radio that already holds the image is only backed up; the dialog says so and where the backup is.
void TestSafeWrite::alreadyEqualIsNotWritten() {
    VirtualRadioProcess radio;
    QCOMPARE(startRadio(radio, {}), QString());
    r526::AppState state;
    // The image is the radio's memory unchanged, unlike editedState.
    state.image = radioMemory_;
    state.cloneDirection = r526::CloneDirection::Write;
    CloneDialog dialog(state, nullptr);
    dialog.show();
    QSignalSpy finished(&dialog, &QDialog::finished);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(button(dialog, "CmdBegin"), Qt::LeftButton);
    QVERIFY(finished.wait(TransferTimeoutMs));
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
    QCOMPARE(dialog.job()->job().sessions().size(), std::size_t{3});
    QCOMPARE(dialog.job()->result()->outcome, r526::JobOutcome::AlreadyEqual);
    QCOMPARE(backups().size(), 1);
    QCOMPARE(MessageBox::lastText(),
             "The radio already holds this data; nothing was written.\nBackup saved to " +
                 BackupFolder::defaultPath() + "/" + backups().first());
}

void TestSafeWrite::corruptedWriteIsFound_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("mismatch");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("retries"); // Retry answers before Cancel
    // The written channel 1 has its lowest digit changed; the radio spoils the hundreds of kHz.
    QTest::newRow("English, Retry once") << false
                                         << "The radio holds different data (written -> read back):\n"
                                            "CH 1 RX Freq: 446.00624 -> 446.10624"
                                         << "The radio was written but not verified."
                                         << "The radio's previous data is kept in" << 1;
    QTest::newRow("Chinese") << true
                             << QString::fromUtf8("对讲机中的数据不同（写入 -> 读回）：\n"
                                                  "信道 1 接收频率: 446.00624 -> 446.10624")
                             << QString::fromUtf8("对讲机已写入，但未校验。")
                             << QString::fromUtf8("对讲机原来的数据保存在") << 0;
}

// A byte the radio stores wrongly is found by the verify read and named; Retry writes again (and the
// radio spoils it again), Cancel closes the dialog without a further message.
void TestSafeWrite::corruptedWriteIsFound() {
    QFETCH(bool, chinese);
    QFETCH(QString, mismatch);
    QFETCH(QString, state);
    QFETCH(QString, kept);
    QFETCH(int, retries);
    VirtualRadioProcess radio;
    // The simulator spoils its stored copy at the given address on each write, so every verify
    // read differs.
    QCOMPARE(startRadio(radio, {"--corrupt-write", "0x012"}), QString());
    r526::AppState appState = editedState(radioMemory_);
    appState.language = (chinese ? r526::Language::Chinese : r526::Language::English);
    CloneDialog dialog(appState, nullptr);
    dialog.show();
    QSignalSpy finished(&dialog, &QDialog::finished);
    // Answers are used in order: one Retry for each retry, each writing again and failing again,
    // then Cancel.
    for (int i = 0; i < retries; ++i)
        MessageBox::setNextAnswer(QMessageBox::Retry);
    MessageBox::setNextAnswer(QMessageBox::Cancel);
    QTest::mouseClick(button(dialog, "CmdBegin"), Qt::LeftButton);
    QVERIFY(finished.wait(TransferTimeoutMs));

    QCOMPARE(MessageBox::shownCount(), retries + 1);
    const QString backup = BackupFolder::defaultPath() + "/" + backups().first();
    // Layout: mismatch, blank line, radio state, new line, then the kept text and the backup path.
    QCOMPARE(MessageBox::lastText(), mismatch + "\n\n" + state + "\n" + kept + " " + backup);
    // The title is "Error" in both languages.
    QCOMPARE(MessageBox::lastTitle(), QString("Error"));
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Critical);
    QCOMPARE(MessageBox::lastButtons(), QMessageBox::Retry | QMessageBox::Cancel);
    QCOMPARE(MessageBox::lastDefault(), QMessageBox::Retry);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    const r526::JobReport& report = *dialog.job()->result();
    QCOMPARE(report.outcome, r526::JobOutcome::Cancelled);
    QCOMPARE(report.radio, r526::RadioState::WrittenNotVerified);
    // Retries do not add backups.
    QCOMPARE(backups().size(), 1);
}

void TestSafeWrite::cancelInEachStep_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<bool>("closeBox"); // the window's close box instead of Cancel
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("backupNamed");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::newRow("backup read") << int(r526::JobPhase::BackupRead) << false << "The radio was not touched."
                                 << false << QMessageBox::Information;
    QTest::newRow("write") << int(r526::JobPhase::Write) << false << "The radio was partly written." << true
                           << QMessageBox::Warning;
    QTest::newRow("verify read") << int(r526::JobPhase::VerifyRead) << false
                                 << "The radio was written but not verified." << true << QMessageBox::Warning;
    QTest::newRow("write, close box") << int(r526::JobPhase::Write) << true << "The radio was partly written."
                                      << true << QMessageBox::Warning;
}

// Cancel stops at once in every step, closes the dialog and says how far the radio was changed,
// naming the backup once there is one. A slow radio leaves time to press Cancel mid-step.
void TestSafeWrite::cancelInEachStep() {
    QFETCH(int, phase);
    QFETCH(bool, closeBox);
    QFETCH(QString, text);
    QFETCH(bool, backupNamed);
    QFETCH(QMessageBox::Icon, icon);
    VirtualRadioProcess radio;
    QCOMPARE(startRadio(radio, {"--turnaround", "20"}), QString());
    r526::AppState state = editedState(radioMemory_);
    CloneDialog dialog(state, nullptr);
    dialog.show();
    QSignalSpy finished(&dialog, &QDialog::finished);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(button(dialog, "CmdBegin"), Qt::LeftButton);
    const r526::TransferJob& job = dialog.job()->job();
    auto* bar = dialog.findChild<QProgressBar*>("prgPercent");
    // Well inside the step: a few blocks of it have gone.
    const int sessionIndex = phase;
    // The thresholds are percentages of the whole job's bar; the wait needs both the chosen phase
    // and the bar past the threshold, so Cancel falls inside that step.
    const int inside = sessionIndex == 0 ? 5 : sessionIndex == 2 ? 38 : 72;
    QTRY_VERIFY_WITH_TIMEOUT(int(job.phase()) == phase && bar->value() >= inside, TransferTimeoutMs);

    // The close box must act like Cancel.
    if (closeBox)
        dialog.close();
    else
        QTest::mouseClick(button(dialog, "cmdCancel"), Qt::LeftButton);
    // Exactly one finished signal, emitted before the click returns.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    // The job has already stopped when Cancel returns.
    QVERIFY(!job.running());
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastIcon(), icon);
    if (backupNamed)
        QCOMPARE(MessageBox::lastText(), text + "\nThe radio's previous data is kept in " +
                                             BackupFolder::defaultPath() + "/" + backups().first());
    else
        QCOMPARE(MessageBox::lastText(), text);
}

// A radio that does not answer the backup read is asked about as any failed transfer; nothing has
// been written, and Cancel closes the dialog with that said once.
void TestSafeWrite::radioFailsInTheBackupRead() {
    VirtualRadioProcess radio;
    // The radio does not answer, so the backup read fails.
    QCOMPARE(startRadio(radio, {"--silent"}), QString());
    r526::AppState state = editedState(radioMemory_);
    CloneDialog dialog(state, nullptr);
    dialog.show();
    QSignalSpy finished(&dialog, &QDialog::finished);
    // Cancel answers the Retry or Cancel question.
    MessageBox::setNextAnswer(QMessageBox::Cancel);
    QTest::mouseClick(button(dialog, "CmdBegin"), Qt::LeftButton);
    QVERIFY(finished.wait(TransferTimeoutMs));
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastText(),
             QString("Check Connection. Retry or Cancel?\n\nThe radio was not touched."));
    QCOMPARE(MessageBox::lastButtons(), QMessageBox::Retry | QMessageBox::Cancel);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    // A failed backup read leaves no backup.
    QVERIFY(backups().isEmpty());
}

void TestSafeWrite::writeStopsWithoutBackup_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("stops");
    QTest::addColumn<QString>("where");
    QTest::newRow("English") << false << "Nothing was written, because the backup could not be saved."
                             << "The backup could not be saved to";
    QTest::newRow("Chinese") << true << QString::fromUtf8("由于备份无法保存，未写入任何数据。")
                             << QString::fromUtf8("备份无法保存到");
}

// A backup that cannot be saved stops the write before anything is sent to the radio.
void TestSafeWrite::writeStopsWithoutBackup() {
    QFETCH(bool, chinese);
    QFETCH(QString, stops);
    QFETCH(QString, where);
    // The backup folder is blocked before the dialog starts.
    blockBackupFolder();
    VirtualRadioProcess radio;
    QCOMPARE(startRadio(radio, {}), QString());
    r526::AppState state = editedState(radioMemory_);
    state.language = (chinese ? r526::Language::Chinese : r526::Language::English);
    CloneDialog dialog(state, nullptr);
    dialog.show();
    QSignalSpy finished(&dialog, &QDialog::finished);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(button(dialog, "CmdBegin"), Qt::LeftButton);
    QVERIFY(finished.wait(TransferTimeoutMs));
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Critical);
    QVERIFY2(MessageBox::lastText().startsWith(stops + "\n" + where + " " + BackupFolder::defaultPath()),
             qPrintable(MessageBox::lastText()));
    // The result states that the radio was not touched.
    QCOMPARE(dialog.job()->result()->radio, r526::RadioState::Untouched);
    // The pause gives any stray write time to reach the radio's file before the file is checked.
    QTest::qWait(300);
    QVERIFY(readDataFile(radioFile_) == radioMemory_);
}

// With the diagnostics shown, the bytes of all three sessions go to the log, and the dialog stays
// open after the job so that the log can be read.
void TestSafeWrite::diagnosticsLogEverySession() {
    VirtualRadioProcess radio;
    QCOMPARE(startRadio(radio, {}), QString());
    r526::AppState state = editedState(radioMemory_);
    CloneDialog dialog(state, nullptr);
    dialog.show();
    // The Ctrl+Alt middle click on CmdBegin, followed by a click on Command1, turns diagnostics
    // on, as diagnosticsOn() confirms.
    QTest::mouseClick(button(dialog, "CmdBegin"), Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier);
    QTest::mouseClick(button(dialog, "Command1"), Qt::LeftButton);
    QVERIFY(dialog.diagnosticsOn());
    QSignalSpy finished(&dialog, &QDialog::finished);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(button(dialog, "CmdBegin"), Qt::LeftButton);
    // The dialog stays open here, so the test waits for the job's result instead of finished.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.job()->result().has_value(), TransferTimeoutMs);

    QVERIFY2(MessageBox::lastText().startsWith("Written and verified.\nBackup saved to "),
             qPrintable(MessageBox::lastText()));
    QVERIFY(dialog.isVisible());
    QVERIFY(finished.isEmpty());
    QVERIFY(button(dialog, "CmdBegin")->isEnabled());
    const QString log = dialog.findChild<QPlainTextEdit*>("Text1")->toPlainText();
    // At least three matches, so extra matches within a session do not fail the test.
    QVERIFY(log.count("PC       : &H50  &H4F  &H52  &H47  &H52  &H41  &H4D  ") >= 3);
    QCOMPARE(log.count("PC       : &H52  &H00  &H00  &H08  "), 2); // backup read and verify read
    QCOMPARE(log.count("PC       : &H57  &H00  &H00  &H08  "), 1); // the write
}

// Every read from the radio is also kept in the backup folder, named by date, time and band.
void TestSafeWrite::readKeepsABackup() {
    VirtualRadioProcess radio;
    QCOMPARE(startRadio(radio, {}), QString());
    r526::AppState state;
    r526::fillNewImage(state);
    r526::DataImage read;
    // The callback receives the image that was read.
    CloneDialog dialog(state, [&](const r526::DataImage& image) { read = image; });
    dialog.show();
    // A plain read shows no step label.
    QVERIFY(label(dialog, "lblPhase")->isHidden());
    QSignalSpy finished(&dialog, &QDialog::finished);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(button(dialog, "CmdBegin"), Qt::LeftButton);
    QVERIFY(finished.wait(TransferTimeoutMs));
    QCOMPARE(MessageBox::lastText(), QString("Reading completed!"));
    const QStringList kept = backups();
    QCOMPARE(kept.size(), 1);
    QVERIFY(kept.first().endsWith("_COM1_400-470MHz.dat"));
    // The backup holds exactly the image handed to the callback.
    QVERIFY(readDataFile(BackupFolder::defaultPath() + "/" + kept.first()) == read);
}

// A backup folder that cannot be written leaves the read whole; the message says where the backup
// could not go.
void TestSafeWrite::readSucceedsWithoutBackup() {
    blockBackupFolder();
    VirtualRadioProcess radio;
    QCOMPARE(startRadio(radio, {}), QString());
    r526::AppState state;
    r526::fillNewImage(state);
    int refreshes = 0;
    // The callback stores the read image and counts its calls; it must run once.
    CloneDialog dialog(state, [&](const r526::DataImage& read) {
        state.image = read;
        ++refreshes;
    });
    dialog.show();
    QSignalSpy finished(&dialog, &QDialog::finished);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(button(dialog, "CmdBegin"), Qt::LeftButton);
    QVERIFY(finished.wait(TransferTimeoutMs));
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
    QCOMPARE(refreshes, 1);
    // The program's image now holds the radio's byte at 0x10.
    QCOMPARE(state.image[0x10], radioMemory_[0x10]);
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Warning);
    const QString text = MessageBox::lastText();
    // The read's completion text comes first, then a blank line and the warning with the folder.
    QVERIFY2(text.startsWith("Reading completed!\n\nThe data was read from the radio, but its backup could "
                             "not be saved to " +
                             BackupFolder::defaultPath()),
             qPrintable(text));
}

void TestSafeWrite::anotherBandIsAskedAboutFirst_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("kept");
    const QString english =
        "The radio is set to the 400-470 MHz band, but the data to write is for 136-174 MHz.\n\n"
        "Writing replaces all of the radio's channels and its band. Write anyway?\n\n"
        "The radio was not touched.";
    QTest::newRow("No") << false << false << english << "The radio's previous data is kept in";
    QTest::newRow("Yes") << false << true << english << "The radio's previous data is kept in";
    QTest::newRow("Chinese, No")
        << true << false
        << QString::fromUtf8("对讲机的频段是 400-470 MHz，而要写入的数据是 136-174 MHz 频段的。\n\n"
                             "写入将替换对讲机的全部信道和频段。仍要写入吗？\n\n"
                             "对讲机未被改动。")
        << QString::fromUtf8("对讲机原来的数据保存在");
}

// A radio whose backup read says 400-470 MHz is not given a 136-174 MHz image without asking; No
// (the default) leaves it as it was, Yes writes and verifies as usual.
void TestSafeWrite::anotherBandIsAskedAboutFirst() {
    QFETCH(bool, chinese);
    QFETCH(bool, write);
    QFETCH(QString, question);
    QFETCH(QString, kept);
    VirtualRadioProcess radio;
    QCOMPARE(startRadio(radio, {}), QString());
    r526::AppState state = editedState(radioMemory_);
    // The image is set to 136-174 MHz while the demo radio holds 400-470 MHz, as its backup read
    // shows.
    r526::RadioMemory(state.image).setBand({136, 174});
    state.language = chinese ? r526::Language::Chinese : r526::Language::English;
    CloneDialog dialog(state, nullptr);
    dialog.show();
    QSignalSpy finished(&dialog, &QDialog::finished);
    // Answers in order: the band question, then the completion message; after No, only the
    // question is shown.
    MessageBox::setNextAnswer(write ? QMessageBox::Yes : QMessageBox::No);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(button(dialog, "CmdBegin"), Qt::LeftButton);
    QVERIFY(finished.wait(TransferTimeoutMs));

    // The backup is made in both cases, because the band is known only from the backup read.
    QCOMPARE(backups().size(), 1);
    const QString backup = BackupFolder::defaultPath() + "/" + backups().first();
    QCOMPARE(MessageBox::shownCount(), write ? 2 : 1);
    if (!write) {
        // The question is followed by a line naming the backup.
        QCOMPARE(MessageBox::lastText(), question + "\n" + kept + " " + backup);
        QCOMPARE(MessageBox::lastIcon(), QMessageBox::Warning);
        QCOMPARE(MessageBox::lastButtons(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(MessageBox::lastDefault(), QMessageBox::No);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
        QCOMPARE(dialog.job()->result()->outcome, r526::JobOutcome::BandDiffers);
        QCOMPARE(dialog.job()->result()->radio, r526::RadioState::Untouched);
        // The pause lets any stray write reach the file before the check.
        QTest::qWait(300);
        QVERIFY(readDataFile(radioFile_) == radioMemory_);
    } else {
        QCOMPARE(MessageBox::lastText(), "Written and verified.\nBackup saved to " + backup);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
        // The radio file is polled until its band becomes 136-174 MHz.
        QTRY_VERIFY_WITH_TIMEOUT(r526::RadioMemoryView(readDataFile(radioFile_)).band() ==
                                     r526::BandEdges({136, 174}),
                                 TransferTimeoutMs);
    }
}

QTEST_MAIN(TestSafeWrite)
#include "tst_safewrite.moc"
