// Channel lists in the program: File > Import and Export Channels against real CSV files, and
// copy, paste and clear of whole channel rows in the channel editor through the real clipboard.

#include "MainWindowFixture.h"

#include "core/app/ImageOps.h"
#include "core/csv/ChannelCsv.h"
#include "core/files/FileIO.h"
#include "core/model/RadioMemory.h"
#include "gui/editors/ChannelEditor.h"
#include "gui/files/ChannelListCommands.h"
#include "gui/files/ChannelListTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>

#include <optional>
#include <string>
#include <vector>

namespace {

const QString Header =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

// Three channels as a spreadsheet keeps them: channel 1 simplex, channel 2 a repeater with a
// tone and a name, channel 5 receive-only with an inverted DCS squelch.
const QString ThreeChannels =
    Header + "1,,446.006250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,High,,,,,\r\n"
             "2,Repeater,438.500000,-,7.600000,Tone,67.0,88.5,023,NN,023,Tone->Tone,NFM,"
             "12.5,,Low,,,,,\r\n"
             "5,,440.000000,off,0.000000,DTCS,88.5,88.5,023,NR,023,Tone->Tone,FM,12.5,,"
             "High,,,,,\r\n";

r526::Channel simplex(r526::TenHertz frequency) {
    r526::Channel channel;
    channel.receive = frequency;
    channel.transmit = frequency;
    return channel;
}

// What ThreeChannels holds, by channel number.
std::vector<r526::NumberedChannel> threeChannels() {
    r526::Channel repeater = simplex(43850000);
    repeater.transmit = 43090000;
    repeater.encode = r526::Tone::ctcss(670);
    repeater.power = r526::Power::Low;
    repeater.bandwidth = r526::Bandwidth::Narrow;
    r526::Channel listen = simplex(44000000);
    listen.transmit.reset();
    listen.decode = r526::Tone::dcs(023, true);
    return {{1, simplex(44600625)}, {2, repeater}, {5, listen}};
}

r526::Channel channelOf(const Program& program, int n) {
    return r526::RadioMemoryView(program.state.image).channel(n);
}

void programChannels(Program& program, const std::vector<r526::NumberedChannel>& channels) {
    r526::RadioMemory memory(program.state.image);
    for (const r526::NumberedChannel& numbered : channels)
        memory.setChannel(numbered.number, numbered.channel);
    program.window->refreshViews();
}

void useLanguage(Program& program, bool chinese) {
    program.state.chinese = chinese;
    program.window->refreshViews();
}

QString text(ChannelListText id, bool chinese) {
    return channelListText(id, chinese);
}

void writeText(const QString& path, const QString& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content.toUtf8());
}

QString readText(const QString& path) {
    const std::vector<std::uint8_t> bytes = r526::readWholeFile(path.toStdString());
    return QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()),
                             static_cast<qsizetype>(bytes.size()));
}

QString csvOf(const std::vector<r526::NumberedChannel>& channels) {
    return QString::fromStdString(r526::ChannelsToCsv(channels));
}

} // namespace

class TestChannelLists : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();

    void menuItemsInBothLanguages_data();
    void menuItemsInBothLanguages();
    void importReplacesTheChannels_data();
    void importReplacesTheChannels();
    void refusedImportLeavesTheImageUntouched_data();
    void refusedImportLeavesTheImageUntouched();
    void importAsksWhenTheImageIsModified();
    void importSaysWhereRowsWentOnce();
    void importOfAnUnreadableFileNamesIt();
    void exportWritesTheProgrammedChannels_data();
    void exportWritesTheProgrammedChannels();
    void failingExportNamesTheFileAndTheReason();
    void numbersSelectWholeRows();
    void copyPutsTheRowsOnTheClipboard();
    void copyWithoutSelectionTakesTheCurrentChannel();
    void pasteFillsFromTheChosenRowDown();
    void pasteAsksBeforeReplacingProgrammedChannels_data();
    void pasteAsksBeforeReplacingProgrammedChannels();
    void pasteOfTextThatIsNoChannelList_data();
    void pasteOfTextThatIsNoChannelList();
    void pastePastTheLastChannelChangesNothing();
    void pasteOfAChannelOutsideTheBandIsRefused();
    void pasteFromASpreadsheetSaysWhereRowsWent();
    void deleteClearsSelectedRowsAfterAsking_data();
    void deleteClearsSelectedRowsAfterAsking();
    void editMenuActsOnTheGrid();
    void keysInACellEditorStayWithTheEditor();

  private:
    QTemporaryDir files_;
    QString path(const QString& name) const { return files_.filePath(name); }
};

namespace {

QTableWidget* gridOf(const Program& program) {
    return program.control<QTableWidget>("ChannelGrid");
}

QString cell(const Program& program, int row, int col) {
    return gridOf(program)->item(row, col)->text();
}

void clickNumber(const Program& program, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTableWidget* grid = gridOf(program);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                      grid->visualItemRect(grid->item(row, 0)).center());
}

void pressOnGrid(const Program& program, QKeySequence::StandardKey key) {
    const QKeySequence sequence(key);
    const QKeyCombination combination = sequence[0];
    QTest::keyClick(gridOf(program), combination.key(), combination.keyboardModifiers());
}

std::optional<ChannelSpan> selection(Program& program) {
    return program.window->channelEditor().selectedChannels();
}

} // namespace

void TestChannelLists::initTestCase() {
    useTemporaryConfigFolder();
    QVERIFY(files_.isValid());
}

void TestChannelLists::init() {
    resetDialogAnswers();
    storeRawSettings({});
    QGuiApplication::clipboard()->clear();
}

void TestChannelLists::menuItemsInBothLanguages_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("English") << false
                             << QStringList{"&Import Channels...", "&Export Channels...", "Co&py Channels",
                                            "P&aste Channels"};
    QTest::newRow("Chinese") << true
                             << QStringList{"导入信道(&I)...", "导出信道(&E)...", "复制信道(&P)",
                                            "粘贴信道(&A)"};
}

void TestChannelLists::menuItemsInBothLanguages() {
    QFETCH(bool, chinese);
    QFETCH(QStringList, captions);
    Program program;
    useLanguage(program, chinese);
    const char* names[] = {"MnuFileImportChannels", "MnuFileExportChannels", "MnuEditCopyChannels",
                           "MnuEditPasteChannels"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(program.action(names[i])->text(), captions[i]);
    QVERIFY(program.menu("MnuFile")->actions().contains(program.action("MnuFileImportChannels")));
    QVERIFY(program.menu("MnuEdit")->actions().contains(program.action("MnuEditPasteChannels")));
    QCOMPARE(program.action("MnuEditCopyChannels")->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(program.action("MnuEditPasteChannels")->shortcut(), QKeySequence(QKeySequence::Paste));
}

void TestChannelLists::importReplacesTheChannels_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("leftOut");
    QTest::newRow("English") << false << "columns the radio has no place for are left out: Name";
    QTest::newRow("Chinese") << true << "本机无处存放的列已略去：Name";
}

void TestChannelLists::importReplacesTheChannels() {
    QFETCH(bool, chinese);
    QFETCH(QString, leftOut);
    Program program;
    useLanguage(program, chinese);
    programChannels(program, {{9, simplex(45000000)}});
    r526::keepSavedImage(program.state);
    const QString title = program.window->windowTitle();
    writeText(path("three.csv"), ThreeChannels);

    MessageBox::setNextAnswer(QMessageBox::Ok);
    FileDialogs::setNextPath(path("three.csv"));
    program.action("MnuFileImportChannels")->trigger();

    QCOMPARE(FileDialogs::lastFilter(), text(ChannelListText::FileFilter, chinese));
    QVERIFY(!FileDialogs::lastWasSave());
    for (const r526::NumberedChannel& expected : threeChannels())
        QVERIFY(channelOf(program, expected.number) == expected.channel);
    for (int n : {3, 4, 6, 9, 16})
        QVERIFY(!channelOf(program, n).present());
    QCOMPARE(cell(program, 1, 1), QString("446.00625"));
    QCOMPARE(cell(program, 2, 2), QString("430.90000"));
    QCOMPARE(cell(program, 5, 3), QString("D023I"));
    QCOMPARE(cell(program, 9, 1), QString());
    QVERIFY(r526::imageModified(program.state));
    QCOMPARE(program.window->windowTitle(), title);
    // The file was taken without a question (nothing unsaved); the column without a place is said once.
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Information);
    QVERIFY(MessageBox::lastText().startsWith(
        text(ChannelListText::ImportDone, chinese).arg(3).arg(path("three.csv"))));
    QCOMPARE(MessageBox::lastText().count(leftOut), 1);
}

void TestChannelLists::refusedImportLeavesTheImageUntouched_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("English") << false
                             << QStringList{"row 3, rToneFreq 159.9: not a tone this radio has",
                                            "row 4, Frequency 150.000000: outside the band 400-470 MHz"};
    QTest::newRow("Chinese") << true
                             << QStringList{"第 3 行，rToneFreq 159.9：不是本机的亚音频率",
                                            "第 4 行，Frequency 150.000000：超出频段 400-470 MHz"};
}

void TestChannelLists::refusedImportLeavesTheImageUntouched() {
    QFETCH(bool, chinese);
    QFETCH(QStringList, problems);
    Program program;
    useLanguage(program, chinese);
    programChannels(program, {{4, simplex(44612500)}});
    const r526::DataImage before = program.state.image;
    const QString list =
        Header + "1,,446.006250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,High,,,,,\r\n"
                 "2,,446.100000,,0.000000,Tone,159.9,88.5,023,NN,023,Tone->Tone,FM,12.5,,High,,,,,\r\n"
                 "3,,150.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.5,,High,,,,,\r\n";
    writeText(path("bad.csv"), list);

    MessageBox::setNextAnswer(QMessageBox::Ok);
    FileDialogs::setNextPath(path("bad.csv"));
    program.action("MnuFileImportChannels")->trigger();

    QVERIFY(program.state.image == before);
    QCOMPARE(cell(program, 1, 1), QString());
    QCOMPARE(cell(program, 4, 1), QString("446.12500"));
    // One report, every problem on its own line with its row and column.
    QCOMPARE(MessageBox::shownCount(), 1);
    const QStringList lines = MessageBox::lastText().split('\n');
    QCOMPARE(lines.first(), text(ChannelListText::ImportRefused, chinese).arg(path("bad.csv")));
    QCOMPARE(lines.mid(2), problems);
}

void TestChannelLists::importAsksWhenTheImageIsModified() {
    Program program;
    programChannels(program, {{7, simplex(44500000)}});
    const r526::DataImage before = program.state.image;
    writeText(path("three.csv"), Header + "1,,446.006250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,"
                                          "High,,,,,\r\n");

    MessageBox::setNextAnswer(QMessageBox::Cancel);
    QVERIFY(!program.window->channelLists().importFrom(path("three.csv")));
    QCOMPARE(MessageBox::lastText(),
             text(ChannelListText::ImportReplaceAsk, false).arg(1).arg(path("three.csv")));
    QCOMPARE(MessageBox::lastButtons(), QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(MessageBox::lastDefault(), QMessageBox::Cancel);
    QVERIFY(program.state.image == before);

    MessageBox::setNextAnswer(QMessageBox::Ok);
    QVERIFY(program.window->channelLists().importFrom(path("three.csv")));
    QVERIFY(channelOf(program, 1) == simplex(44600625));
    QVERIFY(!channelOf(program, 7).present());
    QCOMPARE(cell(program, 7, 1), QString());
}

void TestChannelLists::importSaysWhereRowsWentOnce() {
    Program program;
    // Numbered from 0 as other radios export them; CRLF, a byte-order mark and quotes as a
    // spreadsheet saves them, with the columns in another order.
    writeText(path("zero.csv"), QString::fromUtf8("\xEF\xBB\xBF") + "\"Frequency\",Location,Comment\r\n"
                                                                    "\"446.006250\",0,\"hill, north\"\r\n"
                                                                    "446.018750,1,\r\n");
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QVERIFY(program.window->channelLists().importFrom(path("zero.csv")));
    QCOMPARE(cell(program, 1, 1), QString("446.00625"));
    QCOMPARE(cell(program, 2, 1), QString("446.01875"));
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastText().count("in file order"), 1);
    QCOMPARE(MessageBox::lastText().count("left out: Comment"), 1);
}

void TestChannelLists::importOfAnUnreadableFileNamesIt() {
    Program program;
    const r526::DataImage before = program.state.image;
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QVERIFY(!program.window->channelLists().importFrom(path("missing.csv")));
    QCOMPARE(
        MessageBox::lastText(),
        text(ChannelListText::ImportUnreadable, false).arg(path("missing.csv"), "No such file or directory"));
    QVERIFY(program.state.image == before);
}

void TestChannelLists::exportWritesTheProgrammedChannels_data() {
    QTest::addColumn<bool>("chinese");
    QTest::newRow("English") << false;
    QTest::newRow("Chinese") << true;
}

void TestChannelLists::exportWritesTheProgrammedChannels() {
    QFETCH(bool, chinese);
    Program program;
    useLanguage(program, chinese);
    programChannels(program, threeChannels());
    const QString target = path(chinese ? "list-zh.csv" : "list-en.csv");

    FileDialogs::setNextPath(target);
    program.action("MnuFileExportChannels")->trigger();

    QVERIFY(FileDialogs::lastWasSave());
    QCOMPARE(FileDialogs::lastProposedName(), QString("Untitled.csv"));
    QCOMPARE(FileDialogs::lastFilter(), text(ChannelListText::FileFilter, chinese));
    QCOMPARE(MessageBox::shownCount(), 0);
    QCOMPARE(readText(target), csvOf(threeChannels()));
    QVERIFY(readText(target).startsWith(Header));

    // The list goes back into another file as the same channel bytes.
    Program other;
    QVERIFY(other.window->channelLists().importFrom(target));
    for (int n = 1; n <= 16; ++n) {
        for (int byte = 0; byte < r526::DataImage::RowBytes; ++byte)
            QCOMPARE(other.state.image.at(n, byte), program.state.image.at(n, byte));
    }
    QCOMPARE(other.state.image[0x3D0], program.state.image[0x3D0]);
    QCOMPARE(other.state.image[0x3D1], program.state.image[0x3D1]);
}

void TestChannelLists::failingExportNamesTheFileAndTheReason() {
    Program program;
    programChannels(program, threeChannels());
    program.state.fileName = path("radio.dat").toStdString();
    const QString target = path("no-folder/list.csv");

    MessageBox::setNextAnswer(QMessageBox::Ok);
    FileDialogs::setNextPath(target);
    program.action("MnuFileExportChannels")->trigger();

    QCOMPARE(FileDialogs::lastProposedName(), path("radio.csv"));
    QCOMPARE(MessageBox::lastText(),
             text(ChannelListText::ExportFailed, false).arg(target, "No such file or directory"));
    QVERIFY(!QFile::exists(target));
}

void TestChannelLists::numbersSelectWholeRows() {
    Program program;
    program.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.window.get()));
    clickNumber(program, 3);
    QCOMPARE(selection(program), (ChannelSpan{3, 3}));
    clickNumber(program, 6, Qt::ShiftModifier);
    QCOMPARE(selection(program), (ChannelSpan{3, 6}));
    clickNumber(program, 2, Qt::ShiftModifier);
    QCOMPARE(selection(program), (ChannelSpan{2, 3}));
    QVERIFY(gridOf(program)->hasFocus());
    QCOMPARE(gridOf(program)->currentRow(), 1);
    QVERIFY(program.control<QLineEdit>("txtChannel")->isHidden());

    // A click on a cell is the grid's own single-cell selection again.
    QTableWidget* grid = gridOf(program);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualItemRect(grid->item(8, 1)).center());
    QCOMPARE(selection(program), std::nullopt);
    QCOMPARE(grid->currentRow(), 8);
    QVERIFY(program.control<QLineEdit>("txtChannel")->isVisible());
}

void TestChannelLists::copyPutsTheRowsOnTheClipboard() {
    Program program;
    programChannels(program, threeChannels());
    clickNumber(program, 2);
    clickNumber(program, 6, Qt::ShiftModifier);
    pressOnGrid(program, QKeySequence::Copy);
    const std::vector<r526::NumberedChannel> all = threeChannels();
    QCOMPARE(QGuiApplication::clipboard()->text(), csvOf({all[1], all[2]}));
    QCOMPARE(MessageBox::shownCount(), 0);
}

void TestChannelLists::copyWithoutSelectionTakesTheCurrentChannel() {
    Program program;
    programChannels(program, threeChannels());
    gridOf(program)->setCurrentCell(5, 3);
    pressOnGrid(program, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), csvOf({threeChannels()[2]}));
}

void TestChannelLists::pasteFillsFromTheChosenRowDown() {
    Program program;
    // Rows 1, 2 and 5 keep their distances: they land on 10, 11 and 14.
    QGuiApplication::clipboard()->setText(ThreeChannels);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    clickNumber(program, 10);
    pressOnGrid(program, QKeySequence::Paste);

    const std::vector<r526::NumberedChannel> expected = threeChannels();
    QVERIFY(channelOf(program, 10) == expected[0].channel);
    QVERIFY(channelOf(program, 11) == expected[1].channel);
    QVERIFY(channelOf(program, 14) == expected[2].channel);
    for (int n : {1, 2, 5, 12, 13, 15})
        QVERIFY(!channelOf(program, n).present());
    QCOMPARE(cell(program, 11, 1), QString("438.50000"));
    QCOMPARE(selection(program), (ChannelSpan{10, 14}));
    QVERIFY(r526::imageModified(program.state));
    // The Name column of the clipboard's rows has no place in the radio: said once.
    QCOMPARE(MessageBox::shownCount(), 1);
    QVERIFY(MessageBox::lastText().startsWith(text(ChannelListText::PasteDone, false).arg("10-11, 14")));
}

void TestChannelLists::pasteAsksBeforeReplacingProgrammedChannels_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("English, No") << false << QMessageBox::No;
    QTest::newRow("English, Yes") << false << QMessageBox::Yes;
    QTest::newRow("Chinese, No") << true << QMessageBox::No;
    QTest::newRow("Chinese, Yes") << true << QMessageBox::Yes;
}

void TestChannelLists::pasteAsksBeforeReplacingProgrammedChannels() {
    QFETCH(bool, chinese);
    QFETCH(QMessageBox::StandardButton, answer);
    Program program;
    useLanguage(program, chinese);
    programChannels(program, {{4, simplex(44512500)}, {6, simplex(44525000)}, {9, simplex(44537500)}});
    const r526::DataImage before = program.state.image;
    // Two copied rows 1 and 2 onto row 4: they replace channel 4 and the empty channel 5.
    QGuiApplication::clipboard()->setText(csvOf({{1, simplex(44600625)}, {2, simplex(44601250)}}));
    clickNumber(program, 4);
    clickNumber(program, 6, Qt::ShiftModifier);

    MessageBox::setNextAnswer(answer);
    pressOnGrid(program, QKeySequence::Paste);

    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastText(), text(ChannelListText::PasteReplaceAsk, chinese).arg("4-5", "4"));
    QCOMPARE(MessageBox::lastDefault(), QMessageBox::No);
    if (answer == QMessageBox::No) {
        QVERIFY(program.state.image == before);
        QCOMPARE(cell(program, 4, 1), QString("445.12500"));
        return;
    }
    QVERIFY(channelOf(program, 4) == simplex(44600625));
    QVERIFY(channelOf(program, 5) == simplex(44601250));
    QVERIFY(channelOf(program, 6) == simplex(44525000));
    QVERIFY(channelOf(program, 9) == simplex(44537500));
    QCOMPARE(cell(program, 5, 1), QString("446.01250"));
}

void TestChannelLists::pasteOfTextThatIsNoChannelList_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("why");
    QTest::newRow("words") << false << "hello, world"
                           << "row 1: no Frequency column, so this is not a channel list";
    QTest::newRow("nothing") << false << ""
                             << "no channel list: the text is empty";
    QTest::newRow("header only") << true << Header << text(ChannelListText::NoChannels, true);
    QTest::newRow("unclosed quote") << false << "Frequency\n\"446.0"
                                    << "";
}

void TestChannelLists::pasteOfTextThatIsNoChannelList() {
    QFETCH(bool, chinese);
    QFETCH(QString, clipboard);
    QFETCH(QString, why);
    Program program;
    useLanguage(program, chinese);
    programChannels(program, {{3, simplex(44512500)}});
    const r526::DataImage before = program.state.image;
    QGuiApplication::clipboard()->setText(clipboard);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    clickNumber(program, 3);
    pressOnGrid(program, QKeySequence::Paste);

    QVERIFY(program.state.image == before);
    QCOMPARE(MessageBox::shownCount(), 1);
    const QStringList lines = MessageBox::lastText().split('\n');
    QCOMPARE(lines.first(), text(ChannelListText::PasteRefused, chinese));
    QVERIFY(lines.size() >= 3);
    if (!why.isEmpty())
        QCOMPARE(lines.last(), why);
}

void TestChannelLists::pastePastTheLastChannelChangesNothing() {
    Program program;
    const r526::DataImage before = program.state.image;
    QGuiApplication::clipboard()->setText(ThreeChannels);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    clickNumber(program, 13);
    pressOnGrid(program, QKeySequence::Paste);
    QVERIFY(program.state.image == before);
    QCOMPARE(MessageBox::lastText(), text(ChannelListText::PastePastLastChannel, false).arg(13).arg(17));
    QCOMPARE(cell(program, 13, 1), QString());
}

void TestChannelLists::pasteOfAChannelOutsideTheBandIsRefused() {
    Program program;
    const r526::DataImage before = program.state.image;
    QGuiApplication::clipboard()->setText(Header +
                                          "1,,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,"
                                          "12.5,,High,,,,,\r\n");
    MessageBox::setNextAnswer(QMessageBox::Ok);
    clickNumber(program, 1);
    pressOnGrid(program, QKeySequence::Paste);
    QVERIFY(program.state.image == before);
    QCOMPARE(MessageBox::lastText().split('\n').last(),
             QString("row 2, Frequency 146.520000: outside the band 400-470 MHz"));
}

void TestChannelLists::pasteFromASpreadsheetSaysWhereRowsWent() {
    Program program;
    // Tab-free rows with other numbers (a sheet of another radio) and LF line ends.
    QGuiApplication::clipboard()->setText("Location,Frequency,Duplex,Offset\n"
                                          "101,446.006250,,0\n"
                                          "205,446.012500,+,5.000000\n");
    MessageBox::setNextAnswer(QMessageBox::Ok);
    clickNumber(program, 7);
    pressOnGrid(program, QKeySequence::Paste);
    QVERIFY(channelOf(program, 7) == simplex(44600625));
    r526::Channel shifted = simplex(44601250);
    shifted.transmit = 45101250;
    QVERIFY(channelOf(program, 8) == shifted);
    QCOMPARE(MessageBox::lastText().count("in file order"), 1);
}

void TestChannelLists::deleteClearsSelectedRowsAfterAsking_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("English, No") << false << QMessageBox::No;
    QTest::newRow("English, Yes") << false << QMessageBox::Yes;
    QTest::newRow("Chinese, Yes") << true << QMessageBox::Yes;
}

void TestChannelLists::deleteClearsSelectedRowsAfterAsking() {
    QFETCH(bool, chinese);
    QFETCH(QMessageBox::StandardButton, answer);
    Program program;
    useLanguage(program, chinese);
    programChannels(program, threeChannels());
    const r526::DataImage before = program.state.image;
    clickNumber(program, 2);
    clickNumber(program, 4, Qt::ShiftModifier);

    MessageBox::setNextAnswer(answer);
    QTest::keyClick(gridOf(program), Qt::Key_Delete);

    QCOMPARE(MessageBox::lastText(), text(ChannelListText::ClearAsk, chinese).arg("2"));
    QCOMPARE(MessageBox::lastDefault(), QMessageBox::No);
    if (answer == QMessageBox::No) {
        QVERIFY(program.state.image == before);
        return;
    }
    QVERIFY(!channelOf(program, 2).present());
    QCOMPARE(cell(program, 2, 1), QString());
    QVERIFY(channelOf(program, 1).present());
    QVERIFY(channelOf(program, 5).present());
    QCOMPARE(selection(program), (ChannelSpan{2, 4}));

    // Rows holding nothing are cleared without a question.
    const int shown = MessageBox::shownCount();
    QTest::keyClick(gridOf(program), Qt::Key_Delete);
    QCOMPARE(MessageBox::shownCount(), shown);
}

void TestChannelLists::editMenuActsOnTheGrid() {
    Program program;
    programChannels(program, threeChannels());
    // The channel editor hidden: the menu shows it and acts on it.
    program.action("MnuEditChannelInformation")->trigger();
    QVERIFY(!gridOf(program)->isVisible());
    program.window->channelEditor().selectChannels({1, 2});
    program.action("MnuEditCopyChannels")->trigger();
    QVERIFY(gridOf(program)->isVisible());
    const std::vector<r526::NumberedChannel> all = threeChannels();
    QCOMPARE(QGuiApplication::clipboard()->text(), csvOf({all[0], all[1]}));

    program.window->channelEditor().selectChannels({8, 8});
    program.action("MnuEditPasteChannels")->trigger();
    QVERIFY(channelOf(program, 8) == all[0].channel);
    QVERIFY(channelOf(program, 9) == all[1].channel);
}

void TestChannelLists::keysInACellEditorStayWithTheEditor() {
    Program program;
    const r526::DataImage before = program.state.image;
    QGuiApplication::clipboard()->setText(ThreeChannels);
    QTableWidget* grid = gridOf(program);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualItemRect(grid->item(3, 1)).center());
    auto* editor = program.control<QLineEdit>("txtChannel");
    QVERIFY(editor->isVisible());
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QVERIFY(editor->isVisible());
    QCOMPARE(MessageBox::shownCount(), 0);
    QVERIFY(program.state.image == before);
}

QTEST_MAIN(TestChannelLists)
#include "tst_channellists.moc"
