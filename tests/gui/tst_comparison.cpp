// Program > Compare in the real main window: the open data against a data file, a backup and the
// virtual radio (over a pseudo-terminal, through the program's own read), in both languages.

#include "MainWindowFixture.h"
#include "VirtualRadioProcess.h"

#include "core/app/ImageOps.h"
#include "core/codec/FrequencyCodec.h"
#include "core/files/DataFile.h"
#include "core/image/MemoryLayout.h"
#include "core/model/RadioMemory.h"
#include "gui/app/ProgramWindows.h"
#include "gui/compare/ComparisonWindow.h"
#include "gui/editors/ChannelEditor.h"
#include "gui/editors/EditTexts.h"
#include "gui/editors/ImageHistory.h"
#include "gui/files/FileCommands.h"
#include "gui/link/CloneDialog.h"
#include "platform/BackupFolder.h"
#include "platform/PortNames.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

const QString DemoRadio = QStringLiteral(R526_SOURCE_DIR "/scripts/demo-radio.dat");

// QVERIFY inside this void helper only leaves the helper, so a failed open skips the write but
// lets the calling test go on.
void writeImage(const QString& path, const r526::DataImage& image) {
    const std::vector<std::uint8_t> bytes = r526::buildDataFile(image);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// The demo's data with channel 3 transmitting elsewhere, channel 6 added, another squelch level and
// one byte of the unnamed area changed.
r526::DataImage changed(const r526::DataImage& demo) {
    // The image is written through RadioMemory; 46757500 is shown as 467.57500, so one unit is ten
    // hertz.
    r526::DataImage image = demo;
    r526::RadioMemory memory(image);
    memory.setTransmitFrequency(3, 46757500);
    memory.setReceiveFrequency(6, 46256250);
    memory.setTransmitFrequency(6, 46256250);
    // The demo data hold squelch level 2 and 0xFF at 0x200, as the expected difference lines show.
    image[r526::layout::SquelchAddress] = 7;
    image[0x200] = 0x00;
    return image;
}

// A row counts as marked only when its first cell is bold and has a background brush; either alone
// is not enough.
bool marked(QTableWidget* table, int row) {
    QTableWidgetItem* item = table->item(row, 0);
    return item->font().bold() && item->background().style() != Qt::NoBrush;
}

} // namespace

class TestComparison : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void againstAFile_data();
    void againstAFile();
    void theOpenSideFollowsTheOpenData();
    void againstABackupAndAnUnreadableFile();
    void againstTheVirtualRadio();

  private:
    // Opens the demo file in the main window and writes other_ as a changed copy of it before
    // opening the comparison window, which it returns; null means the demo did not open.
    ComparisonWindow* openComparison(Program& program);

    QTemporaryDir dir_;
    QString demo_;
    QString other_;
};

void TestComparison::initTestCase() {
    QVERIFY(dir_.isValid());
    // The fixture's own folder for settings; XDG_DATA_HOME below moves the backup folder into the
    // temporary folder as well.
    useTemporaryConfigFolder();
    qputenv("XDG_DATA_HOME", dir_.filePath("data").toLocal8Bit());
    demo_ = dir_.filePath("demo.dat");
    other_ = dir_.filePath("other.dat");
}

void TestComparison::init() {
    resetDialogAnswers();
    // The copy does not overwrite, and the copied file keeps read-only permissions, so it is
    // removed first and made writable afterwards.
    QFile::remove(demo_);
    QVERIFY(QFile::copy(DemoRadio, demo_));
    QFile::setPermissions(demo_, QFile::ReadOwner | QFile::WriteOwner);
}

ComparisonWindow* TestComparison::openComparison(Program& program) {
    // Without installProgramWindows, Program > Compare has nothing connected to it.
    installProgramWindows(*program.window, program.state);
    if (!program.window->fileCommands().openPath(demo_))
        return nullptr;
    // other_ is derived from the data just opened, so the differences are exactly the ones
    // changed() makes.
    writeImage(other_, changed(program.state.image));
    program.action("MnuProgramCompare")->trigger();
    return program.window->findChild<ComparisonWindow*>();
}

void TestComparison::againstAFile_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("English") << false << "&Compare..."
                             << "Compare"
                             << "Differences (open data -> File: other.dat):"
                             << QStringList{"CH 3 TX Freq: 467.56250 -> 467.57500",
                                            "CH 6 RX Freq: - -> 462.56250",
                                            "CH 6 TX Freq: - -> 462.56250",
                                            "CH 6 QT/DQT Dec: - -> None",
                                            "CH 6 QT/DQT Enc: - -> None",
                                            "CH 6 TX Power: - -> High",
                                            "CH 6 Wide/Narrow: - -> Wide",
                                            "Squelch Level: 2 -> 7",
                                            "0x200: FF -> 00"};
    QTest::newRow("Chinese") << true << QString::fromUtf8("比较(&C)...") << QString::fromUtf8("比较")
                             << QString::fromUtf8("差异（当前数据 -> 文件：other.dat）：")
                             << QStringList{QString::fromUtf8("信道 3 发射频率: 467.56250 -> 467.57500"),
                                            QString::fromUtf8("信道 6 接收频率: - -> 462.56250"),
                                            QString::fromUtf8("信道 6 发射频率: - -> 462.56250"),
                                            QString::fromUtf8("信道 6 QT/DQT解码: - -> 无"),
                                            QString::fromUtf8("信道 6 QT/DQT编码: - -> 无"),
                                            QString::fromUtf8("信道 6 发射功率: - -> 高"),
                                            QString::fromUtf8("信道 6 宽带/窄带: - -> 宽带"),
                                            QString::fromUtf8("静噪电平: 2 -> 7"),
                                            "0x200: FF -> 00"};
}

// The differences in the words of r526-cli diff, the differing rows marked on both sides, and
// "the same" when there is nothing.
void TestComparison::againstAFile() {
    QFETCH(bool, chinese);
    QFETCH(QString, menu);
    QFETCH(QString, title);
    QFETCH(QString, heading);
    QFETCH(QStringList, lines);
    Program program;
    program.state.language = chinese ? r526::Language::Chinese : r526::Language::English;
    // The language is applied to the views before the comparison window opens, so the window
    // starts in it.
    program.window->refreshViews();
    ComparisonWindow* window = openComparison(program);
    QVERIFY(window);
    QCOMPARE(program.action("MnuProgramCompare")->text(), menu);
    QCOMPARE(window->windowTitle(), title);
    // No other side has been chosen yet, so there is nothing to compare.
    QVERIFY(window->differences().isEmpty());
    // Before anything is chosen the other side shows no values.
    QCOMPARE(window->findChild<QTableWidget*>("grdOther")->item(0, 1)->text(), QString());
    QCOMPARE(window->findChild<QTableWidget*>("grdOtherSettings")->item(0, 1)->text(), QString());
    QCOMPARE(window->findChild<QTableWidget*>("grdOpen")->item(0, 1)->text(), QString("446.00625"));

    // The next file dialog returns this path instead of asking.
    FileDialogs::setNextPath(other_);
    QTest::mouseClick(window->findChild<QPushButton*>("cmdFile"), Qt::LeftButton);
    QCOMPARE(window->differences(), lines);
    QCOMPARE(window->findChild<QLabel*>("lblDifferences")->text(), heading);
    auto* list = window->findChild<QListWidget*>("lstDifferences");
    QCOMPARE(list->count(), lines.size());
    // Zero-based rows 2 and 5 are channels 3 and 6, the only channels changed() edits.
    for (const char* name : {"grdOpen", "grdOther"}) {
        auto* grid = window->findChild<QTableWidget*>(name);
        for (int row = 0; row < 16; ++row)
            QCOMPARE(marked(grid, row), row == 2 || row == 5);
    }
    // Only settings row 0, the squelch level, differs; the change at 0x200 is listed but marks no
    // row.
    for (const char* name : {"grdOpenSettings", "grdOtherSettings"}) {
        auto* settings = window->findChild<QTableWidget*>(name);
        for (int row = 0; row < 5; ++row)
            QCOMPARE(marked(settings, row), row == 0);
    }
    QCOMPARE(window->findChild<QTableWidget*>("grdOther")->item(5, 1)->text(), QString("462.56250"));
    QCOMPARE(window->findChild<QTableWidget*>("grdOpen")->item(5, 1)->text(), QString());
    // A comparison only reads the open data and leaves it unmodified.
    QVERIFY(!r526::imageModified(program.state));

    // The open file itself: nothing differs, nothing is marked.
    FileDialogs::setNextPath(demo_);
    QTest::mouseClick(window->findChild<QPushButton*>("cmdFile"), Qt::LeftButton);
    QVERIFY(window->differences().isEmpty());
    // With no differences the list holds a single line saying so.
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(),
             chinese ? QString::fromUtf8("两者数据相同。") : QString("Both hold the same data."));
    QVERIFY(!marked(window->findChild<QTableWidget*>("grdOther"), 2));
}

// An edit, an undo and a change of language in the main window show in the open window at once.
void TestComparison::theOpenSideFollowsTheOpenData() {
    Program program;
    ComparisonWindow* window = openComparison(program);
    QVERIFY(window);
    // compareWithFile chooses the other side directly, without the file dialog.
    QVERIFY(window->compareWithFile(other_));
    QVERIFY(window->differences().contains("CH 3 TX Freq: 467.56250 -> 467.57500"));

    r526::DataImage edited = program.state.image;
    r526::RadioMemory(edited).setTransmitFrequency(3, 46757500);
    // An edit applied through the history, with channel 3 now transmitting as it does in the file,
    // removes that difference at once.
    program.window->history().apply(edited, editName(r526::Text::EditPasteChannels));
    QVERIFY(!window->differences().contains("CH 3 TX Freq: 467.56250 -> 467.57500"));
    QVERIFY(!marked(window->findChild<QTableWidget*>("grdOpen"), 2));
    // Undo brings the old value back, and with it the difference.
    program.action("MnuEditUndo")->trigger();
    QVERIFY(window->differences().contains("CH 3 TX Freq: 467.56250 -> 467.57500"));

    // Saved under another name in the main window: coming back to the comparison shows the new name.
    FileDialogs::setNextPath(dir_.filePath("renamed.dat"));
    QVERIFY(program.window->fileCommands().saveAs());
    // The name is checked after the comparison window becomes active again, once the main window
    // has been active in between.
    program.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.window.get()));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(window->findChild<QGroupBox*>("fraOpen")->title(), QString("Open data: renamed.dat"));

    // A language change made in the main window retitles the comparison window and rewrites its
    // differences.
    program.state.language = r526::Language::Chinese;
    program.window->refreshViews();
    QCOMPARE(window->windowTitle(), QString::fromUtf8("比较"));
    QVERIFY(window->differences().contains(QString::fromUtf8("静噪电平: 2 -> 7")));
}

// A backup is chosen in the backup folder and named as one; a file that is no data file is
// reported and leaves the comparison as it was.
void TestComparison::againstABackupAndAnUnreadableFile() {
    Program program;
    ComparisonWindow* window = openComparison(program);
    QVERIFY(window);
    FileDialogs::setNextPath(other_);
    // The backup button opens its file dialog in the backup folder, and the other side is then
    // named as a backup.
    QTest::mouseClick(window->findChild<QPushButton*>("cmdBackup"), Qt::LeftButton);
    QCOMPARE(FileDialogs::lastFolder(), BackupFolder::defaultPath());
    QCOMPARE(window->findChild<QGroupBox*>("fraOther")->title(), QString("Backup: other.dat"));
    const QStringList before = window->differences();
    // Nine differences, the same as for the plain file.
    QCOMPARE(before.size(), 9);

    const QString notData = dir_.filePath("notes.dat");
    {
        QFile file(notData);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("these are no radio data");
    }
    const int shown = MessageBox::shownCount();
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // Bad content is refused with a single message box, and the comparison reports failure.
    QVERIFY(!window->compareWithFile(notData));
    QCOMPARE(MessageBox::shownCount(), shown + 1);
    QCOMPARE(MessageBox::lastText(), QString("Incorrect File Type."));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // A path that cannot be read gives a message naming the path and the reason.
    QVERIFY(!window->compareWithFile(dir_.filePath("missing.dat")));
    QVERIFY(
        MessageBox::lastText().startsWith("The file " + dir_.filePath("missing.dat") + " cannot be read: "));
    // Neither failure replaced the backup that had already been chosen.
    QCOMPARE(window->differences(), before);
    QCOMPARE(window->findChild<QGroupBox*>("fraOther")->title(), QString("Backup: other.dat"));
}

// The radio side is read through the clone dialog; the read changes neither the open data nor its
// history.
void TestComparison::againstTheVirtualRadio() {
    Program program;
    ComparisonWindow* window = openComparison(program);
    QVERIFY(window);
    const r526::DataImage open = program.state.image;
    const QString radioFile = dir_.filePath("radio.dat");
    // The radio's file holds the same changes as other_, including the byte at 0x200.
    writeImage(radioFile, changed(open));
    VirtualRadioProcess radio;
    QCOMPARE(radio.start({"--file", radioFile}), QString());
    // The comparison reads from port 1, so port 1 is pointed at this radio's pseudo-terminal.
    PortNames::setDevice(1, radio.device());

    bool begun = false;
    // The clone dialog is modal and blocks the click below, so Begin is pressed from a zero-delay
    // timer inside the dialog's event loop.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<CloneDialog*>(QApplication::activeModalWidget())) {
            begun = true;
            dialog->findChild<QPushButton*>("CmdBegin")->click();
        }
    });
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(window->findChild<QPushButton*>("cmdRadio"), Qt::LeftButton);
    QVERIFY(begun);
    QCOMPARE(MessageBox::lastText(), QString("Reading completed!"));

    // The unnamed byte at 0x200 does not travel: the radio side keeps the open data's there.
    QCOMPARE(window->differences(),
             QStringList({"CH 3 TX Freq: 467.56250 -> 467.57500", "CH 6 RX Freq: - -> 462.56250",
                          "CH 6 TX Freq: - -> 462.56250", "CH 6 QT/DQT Dec: - -> None",
                          "CH 6 QT/DQT Enc: - -> None", "CH 6 TX Power: - -> High",
                          "CH 6 Wide/Narrow: - -> Wide", "Squelch Level: 2 -> 7"}));
    // The radio side is named after the port it was read from.
    QCOMPARE(window->findChild<QGroupBox*>("fraOther")->title(), QString("Radio (COM1)"));
    QVERIFY(program.state.image == open);
    QVERIFY(!r526::imageModified(program.state));
    // The read neither changed the open data nor left a step in its undo history.
    QCOMPARE(program.window->history().steps(), 0);
}

QTEST_MAIN(TestComparison)
#include "tst_comparison.moc"
