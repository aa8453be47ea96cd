// Channel lists in the program: File > Import and Export Channels against real CSV files, and
// copy, paste and clear of whole channel rows in the channel editor through the real clipboard.

#include "MainWindowFixture.h"

#include "core/app/ImageOps.h"
#include "core/csv/ChannelCsv.h"
#include "core/files/FileIO.h"
#include "core/model/RadioMemory.h"
#include "gui/app/UiText.h"
#include "gui/editors/ChannelEditor.h"
#include "gui/files/ChannelListCommands.h"
#include "gui/files/ImportChooserDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTimer>

#include <functional>

#include <optional>
#include <string>
#include <vector>

using r526::Text;

namespace {

// The header row of every list in this file, ending in CRLF; it opens ThreeChannels, an export
// must begin with it, and on its own it is the "only a header" input that import and paste both
// refuse for holding no channels.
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

// Receive and transmit on one frequency, every other field as a default Channel has it; the value
// is in tens of hertz, so 44600625 is the 446.006250 of the CSV and the grid shows it as
// "446.00625".
r526::Channel simplex(r526::TenHertz frequency) {
    r526::Channel channel;
    channel.receive = frequency;
    channel.transmit = frequency;
    return channel;
}

// What ThreeChannels holds, by channel number.
std::vector<r526::NumberedChannel> threeChannels() {
    // Row 2 of ThreeChannels: receive 438.5 MHz, Duplex "-" with Offset 7.6 gives transmit 438.5 -
    // 7.6 = 430.9 (43090000). Tone mode "Tone" uses rToneFreq 67.0 as the encode tone, given here
    // in tenths as 670. Low power and NFM become Power::Low and Bandwidth::Narrow.
    r526::Channel repeater = simplex(43850000);
    repeater.transmit = 43090000;
    repeater.encode = r526::Tone::ctcss(670);
    repeater.power = r526::Power::Low;
    repeater.bandwidth = r526::Bandwidth::Narrow;
    // Row 5: Duplex "off" leaves no transmit frequency, and DTCS with polarity NR gives an
    // inverted DCS decode tone; 023 is an octal literal in C++, so writing it as 23 would give
    // another code.
    r526::Channel listen = simplex(44000000);
    listen.transmit.reset();
    listen.decode = r526::Tone::dcs(023, true);
    // The numbers are the Location column of ThreeChannels, so an import by Location must
    // reproduce them exactly.
    return {{1, simplex(44600625)}, {2, repeater}, {5, listen}};
}

// Reads the channel from the memory image itself, not from the grid, so the checks see what would
// be written to the radio.
r526::Channel channelOf(const Program& program, int n) {
    return r526::RadioMemoryView(program.state.image).channel(n);
}

// Writes straight into the image and then refreshes the views; without the refresh the grid would
// still show the old rows and checks made through cell() would fail.
void programChannels(Program& program, const std::vector<r526::NumberedChannel>& channels) {
    r526::RadioMemory memory(program.state.image);
    for (const r526::NumberedChannel& numbered : channels)
        memory.setChannel(numbered.number, numbered.channel);
    program.window->refreshViews();
}

// The refresh makes the window take its captions and texts again in the new language before any
// check reads them.
void useLanguage(Program& program, bool chinese) {
    program.state.language = (chinese ? r526::Language::Chinese : r526::Language::English);
    program.window->refreshViews();
}

// Expected texts come from the same table the program uses, so a case checks which message appears
// and not its wording.
QString text(Text id, bool chinese) {
    return uiText(id, (chinese ? r526::Language::Chinese : r526::Language::English));
}

// Truncate matters because all cases share one temporary folder and several write "three.csv"; a
// longer file left by an earlier case must not leave lines behind.
void writeText(const QString& path, const QString& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content.toUtf8());
}

// Reads through the program's own file reader and decodes UTF-8 without translating line ends, so
// the CRLF of the export stays in the compared text.
QString readText(const QString& path) {
    const std::vector<std::uint8_t> bytes = r526::readWholeFile(path.toStdString());
    return QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()),
                             static_cast<qsizetype>(bytes.size()));
}

// Expected list text is built by the same conversion the program uses, so the export and copy
// cases check that the rows reach that conversion, not the exact CSV layout.
QString csvOf(const std::vector<r526::NumberedChannel>& channels) {
    return QString::fromStdString(r526::channelsToCsv(channels));
}

// Shared lists: 22 rows numbered from 0 over two bands, and the 22 FRS/GMRS channels numbered 1-22.
const QString ClubList = QStringLiteral(R526_SOURCE_DIR "/tests/data/channel-lists/club-two-bands.csv");
// The paths are fixed when the test is built, through the source folder macro, so the data files
// are read in place and never copied.
const QString FrsList = QStringLiteral(R526_SOURCE_DIR "/tests/data/channel-lists/frs-gmrs.csv");

// Runs `act` on the import chooser from inside its own event loop, once the import shows it; the
// chooser is closed afterwards in any case, so that a failing check never leaves the test waiting.
void onChooser(std::function<void(ImportChooserDialog&)> act) {
    // The zero timer is queued before the import starts; the test is then blocked inside the
    // import, and the timer only fires once the chooser's modal event loop runs, so the active
    // modal widget is the chooser.
    QTimer::singleShot(0, [act] {
        auto* chooser = qobject_cast<ImportChooserDialog*>(QApplication::activeModalWidget());
        // A failing QVERIFY here returns from this lambda only; with no chooser open there is
        // nothing left to close.
        QVERIFY(chooser != nullptr);
        act(*chooser);
        // After clickImport or a reject in act the chooser is already hidden; this closes it only
        // when act returned early, for example on a failed QCOMPARE, so that the import call
        // returns.
        if (chooser->isVisible())
            chooser->reject();
    });
}

// Found by object name; a renamed button makes findChild return null.
void clickImport(ImportChooserDialog& chooser) {
    QTest::mouseClick(chooser.findChild<QPushButton*>("cmdImport"), Qt::LeftButton);
}

QTableWidget* rowsOf(ImportChooserDialog& chooser) {
    return chooser.findChild<QTableWidget*>("ImportRowsGrid");
}

// The rows as the chooser shows them: "line:state", state being x (checked), - (unchecked) or
// # (disabled, cannot be taken).
QStringList rowStates(ImportChooserDialog& chooser) {
    QStringList states;
    QTableWidget* grid = rowsOf(chooser);
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QTableWidgetItem* item = grid->item(r, ImportChooserDialog::RowColumn);
        // Enabled is tested first, so a disabled row reads "#" whatever its check state.
        const QString state = !(item->flags() & Qt::ItemIsEnabled) ? "#"
                              : item->checkState() == Qt::Checked  ? "x"
                                                                   : "-";
        states << item->text() + ":" + state;
    }
    return states;
}

// Clicks the check box of a row, as the user does.
void clickCheckBox(ImportChooserDialog& chooser, int row) {
    // Clicking the centre of the cell would hit the text, not the box, so the indicator's
    // rectangle is taken from the grid's style with the options an item view uses for a checkable
    // item.
    QTableWidget* grid = rowsOf(chooser);
    QTableWidgetItem* item = grid->item(row, ImportChooserDialog::RowColumn);
    // Rows far down the list, such as row 20 of the 22 in the shared lists, have no visible
    // rectangle until scrolled into view.
    grid->scrollToItem(item);
    const QRect cell = grid->visualItemRect(item);
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.rect = cell;
    // With this feature set the style lays out a check indicator inside the cell rectangle, which
    // is the area a real click toggles.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grid);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

// The label is looked up by object name; the chooser's count, notes and problem labels are read
// this way.
QString labelText(ImportChooserDialog& chooser, const char* name) {
    return chooser.findChild<QLabel*>(name)->text();
}

} // namespace

// QtTest runs each private slot as a case, feeds the rows of each "_data" slot to the slot of the
// same name, and calls init before every case.
class TestChannelLists : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();

    void menuItemsInBothLanguages_data();
    void menuItemsInBothLanguages();
    void importReplacesTheChannels_data();
    void importReplacesTheChannels();
    void chooserShowsWhyRowsCannotBeTaken_data();
    void chooserShowsWhyRowsCannotBeTaken();
    void cancelledChooserLeavesTheImageUntouched();
    void chooserChecksAtMostSixteenRows();
    void chooserPlacesTheCheckedRows_data();
    void chooserPlacesTheCheckedRows();
    void importSaysWhereRowsWentOnce();
    void importOfTextThatIsNoChannelList_data();
    void importOfTextThatIsNoChannelList();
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
    void pasteOfSpreadsheetCells_data();
    void pasteOfSpreadsheetCells();
    void deleteClearsSelectedRowsAfterAsking_data();
    void deleteClearsSelectedRowsAfterAsking();
    void editMenuActsOnTheGrid();
    void keysInACellEditorStayWithTheEditor();

  private:
    // Made when the cases run, not when the program only lists them.
    std::optional<QTemporaryDir> files_;
    // Valid only after initTestCase has made the folder; every case shares it, so a file name
    // written by one case may still be there in the next.
    QString path(const QString& name) const { return files_->filePath(name); }
};

namespace {

// Rows of this grid are channel numbers: row n shows channel n, column 0 its number, and the cases
// read receive, transmit and decode from columns 1, 2 and 3.
QTableWidget* gridOf(const Program& program) {
    return program.control<QTableWidget>("ChannelGrid");
}

// Returns the text shown, which is formatted by the grid, for example "446.00625" with five
// decimals.
QString cell(const Program& program, int row, int col) {
    return gridOf(program)->item(row, col)->text();
}

// A click in column 0 selects whole channel rows; with Shift it extends the selection from the
// first row clicked.
void clickNumber(const Program& program, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTableWidget* grid = gridOf(program);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                      grid->visualItemRect(grid->item(row, 0)).center());
}

// Takes the first key combination the platform binds to the standard action, so the case presses
// what a user would press on that system, sent to the grid itself.
void pressOnGrid(const Program& program, QKeySequence::StandardKey key) {
    const QKeySequence sequence(key);
    const QKeyCombination combination = sequence[0];
    QTest::keyClick(gridOf(program), combination.key(), combination.keyboardModifiers());
}

// Empty when the grid holds its own single-cell selection rather than a span of whole rows.
std::optional<ChannelSpan> selection(Program& program) {
    return program.window->channelEditor().selectedChannels();
}

} // namespace

// The config folder is switched before any Program exists, so no case reads or writes the user's
// settings; the temporary folder is made once for all cases.
void TestChannelLists::initTestCase() {
    useTemporaryConfigFolder();
    files_.emplace();
    QVERIFY(files_->isValid());
}

// Each case starts with no queued dialog answers, empty settings and an empty clipboard, so a copy
// in one case cannot feed a paste in the next.
void TestChannelLists::init() {
    resetDialogAnswers();
    storeRawSettings({});
    QGuiApplication::clipboard()->clear();
}

// The "&" marks the mnemonic letter; the Chinese captions put it in brackets after the text.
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

// The four names and the four captions are paired by index, so both lists must stay in the same
// order.
void TestChannelLists::menuItemsInBothLanguages() {
    QFETCH(bool, chinese);
    QFETCH(QStringList, captions);
    Program program;
    useLanguage(program, chinese);
    const char* names[] = {"MnuFileImportChannels", "MnuFileExportChannels", "MnuEditCopyChannels",
                           "MnuEditPasteChannels"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(program.action(names[i])->text(), captions[i]);
    // The actions must sit in the File and Edit menus, and copy and paste must carry the
    // platform's standard shortcuts, which the grid cases press.
    QVERIFY(program.menu("MnuFile")->actions().contains(program.action("MnuFileImportChannels")));
    QVERIFY(program.menu("MnuEdit")->actions().contains(program.action("MnuEditPasteChannels")));
    QCOMPARE(program.action("MnuEditCopyChannels")->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(program.action("MnuEditPasteChannels")->shortcut(), QKeySequence(QKeySequence::Paste));
}

// The Name column is reported as left out, since the radio has no place for names.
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
    // Marking the image saved means the modified flag checked afterwards was set by the import
    // alone; the title is kept to show the import leaves the window's file name as it was.
    r526::keepSavedImage(program.state);
    const QString title = program.window->windowTitle();
    writeText(path("three.csv"), ThreeChannels);

    // Answers the open dialog the menu item shows, so the case runs through the whole menu path.
    FileDialogs::setNextPath(path("three.csv"));
    onChooser([&](ImportChooserDialog& chooser) {
        QCOMPARE(chooser.windowTitle(), text(Text::ChannelListChooserTitle, chinese));
        // All three rows can be taken and are checked at first; their line numbers are 2 to 4.
        QCOMPARE(rowStates(chooser), (QStringList{"2:x", "3:x", "4:x"}));
        QCOMPARE(labelText(chooser, "LblImportNotes"), leftOut);
        QCOMPARE(labelText(chooser, "LblImportCount"), text(Text::ChannelListChooserCount, chinese).arg(3));
        // The rows as the radio takes them, and the channels they go to.
        QTableWidget* grid = rowsOf(chooser);
        // Row 1 of the chooser is Location 2 and goes to channel 2; its transmit column shows the
        // derived 430.90000, not the offset from the file.
        QCOMPARE(grid->item(1, ImportChooserDialog::ChannelColumn)->text(), QString("2"));
        QCOMPARE(grid->item(1, ImportChooserDialog::NameColumn)->text(), QString("Repeater"));
        QCOMPARE(grid->item(1, ImportChooserDialog::TransmitColumn)->text(), QString("430.90000"));
        QCOMPARE(grid->item(2, ImportChooserDialog::ChannelColumn)->text(), QString("5"));
        QCOMPARE(grid->item(2, ImportChooserDialog::DecodeColumn)->text(), QString("D023I"));
        QCOMPARE(grid->item(1, ImportChooserDialog::PowerColumn)->text(),
                 r526::gui::uiText(r526::TextId::PowerLow,
                                   (chinese ? r526::Language::Chinese : r526::Language::English)));
        clickImport(chooser);
    });
    // Runs the open dialog, then the chooser queued above, then the writing of the checked rows
    // into the image.
    program.action("MnuFileImportChannels")->trigger();

    QCOMPARE(FileDialogs::lastFilter(), text(Text::ChannelListFileFilter, chinese));
    QVERIFY(!FileDialogs::lastWasSave());
    for (const r526::NumberedChannel& expected : threeChannels())
        QVERIFY(channelOf(program, expected.number) == expected.channel);
    // Nothing outside Locations 1, 2 and 5 is left, including channel 9 programmed before and the
    // last channel 16.
    for (int n : {3, 4, 6, 9, 16})
        QVERIFY(!channelOf(program, n).present());
    QCOMPARE(cell(program, 1, 1), QString("446.00625"));
    QCOMPARE(cell(program, 2, 2), QString("430.90000"));
    QCOMPARE(cell(program, 5, 3), QString("D023I"));
    QCOMPARE(cell(program, 9, 1), QString());
    QVERIFY(r526::imageModified(program.state));
    // Changed but not renamed: the title captured before the import must be unchanged.
    QCOMPARE(program.window->windowTitle(), title);
    // Everything was said in the chooser.
    QCOMPARE(MessageBox::shownCount(), 0);
}

// The airband reason joins two causes with a semicolon, one for the frequency out of band and one
// for the AM mode.
void TestChannelLists::chooserShowsWhyRowsCannotBeTaken_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("airband");
    QTest::newRow("English")
        << false << "10 of 16 channels"
        << "Frequency 121.500000: outside the band 400-470 MHz; Mode AM: the radio has FM "
           "(wide) and NFM (narrow) only";
    QTest::newRow("Chinese") << true << "10 / 16 个信道"
                             << "Frequency 121.500000：超出频段 400-470 MHz；Mode AM：本机只有 FM（宽带）和 "
                                "NFM（窄带）";
}

void TestChannelLists::chooserShowsWhyRowsCannotBeTaken() {
    QFETCH(bool, chinese);
    QFETCH(QString, count);
    QFETCH(QString, airband);
    Program program;
    useLanguage(program, chinese);
    onChooser([&](ImportChooserDialog& chooser) {
        QStringList expected;
        for (int line = 2; line <= 23; ++line)
            expected << QString("%1:%2").arg(line).arg((line >= 12 && line <= 20) || line == 22 ? "x" : "#");
        QCOMPARE(rowStates(chooser), expected);
        QCOMPARE(labelText(chooser, "LblImportCount"), count);
        QTableWidget* grid = rowsOf(chooser);
        QCOMPARE(grid->item(7, ImportChooserDialog::RemarkColumn)->text(), airband);
        QCOMPARE(grid->item(7, ImportChooserDialog::ReceiveColumn)->text(), QString("121.500000"));
        QCOMPARE(grid->item(7, ImportChooserDialog::NameColumn)->text(), QString("Air Guard"));
        QCOMPARE(grid->item(7, ImportChooserDialog::ChannelColumn)->text(), QString());
        // A disabled box stays unchecked when clicked.
        clickCheckBox(chooser, 7);
        QCOMPARE(grid->item(7, ImportChooserDialog::RowColumn)->checkState(), Qt::Unchecked);
        QCOMPARE(labelText(chooser, "LblImportCount"), count);
        // Rows 12-20 and 22 go to channels 1-10 in file order (Location 10-20 are no channels here).
        QCOMPARE(grid->item(10, ImportChooserDialog::ChannelColumn)->text(), QString("1"));
        QCOMPARE(grid->item(20, ImportChooserDialog::ChannelColumn)->text(), QString("10"));
        QCOMPARE(grid->item(20, ImportChooserDialog::EncodeColumn)->text(), QString("103.5"));
        chooser.reject();
    });
    // Calling importFrom directly skips the open dialog; rejecting the chooser makes it return
    // false.
    QVERIFY(!program.window->channelLists().importFrom(ClubList));
}

// The whole image is copied before the import so the check covers every byte, not only the channel
// rows.
void TestChannelLists::cancelledChooserLeavesTheImageUntouched() {
    Program program;
    programChannels(program, {{4, simplex(44612500)}});
    const r526::DataImage before = program.state.image;
    onChooser([](ImportChooserDialog& chooser) {
        QTest::mouseClick(chooser.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    QVERIFY(!program.window->channelLists().importFrom(ClubList));
    QVERIFY(program.state.image == before);
    // The grid still shows the channel programmed before, and cancelling shows no message.
    QCOMPARE(cell(program, 4, 1), QString("446.12500"));
    QCOMPARE(MessageBox::shownCount(), 0);
}

void TestChannelLists::chooserChecksAtMostSixteenRows() {
    Program program;
    onChooser([](ImportChooserDialog& chooser) {
        QStringList expected;
        for (int line = 2; line <= 23; ++line)
            expected << QString("%1:%2").arg(line).arg(line <= 17 ? "x" : "-");
        QCOMPARE(rowStates(chooser), expected);
        QCOMPARE(labelText(chooser, "LblImportCount"), QString("16 of 16 channels"));
        auto* import = chooser.findChild<QPushButton*>("cmdImport");
        QVERIFY(import->isEnabled());

        // A seventeenth row: counted, and the import waits until one is unchecked.
        clickCheckBox(chooser, 20);
        QCOMPARE(labelText(chooser, "LblImportCount"), QString("17 of 16 channels"));
        QCOMPARE(labelText(chooser, "LblImportProblem"),
                 QString("17 rows are chosen; the radio has 16 channels"));
        QVERIFY(!import->isEnabled());
        clickCheckBox(chooser, 0);
        clickCheckBox(chooser, 1);
        QCOMPARE(labelText(chooser, "LblImportCount"), QString("15 of 16 channels"));
        QCOMPARE(labelText(chooser, "LblImportProblem"), QString());
        QVERIFY(import->isEnabled());
        clickImport(chooser);
    });
    QVERIFY(program.window->channelLists().importFrom(FrsList));
    // Location 21 is no channel of the radio, so the fifteen rows go in file order.
    QCOMPARE(channelOf(program, 1).receive, std::optional<r526::TenHertz>(46261250));
    QCOMPARE(channelOf(program, 15).receive, std::optional<r526::TenHertz>(46270000));
    // Channel 16 is empty because this import replaces the whole channel list.
    QVERIFY(!channelOf(program, 16).present());
}

void TestChannelLists::chooserPlacesTheCheckedRows_data() {
    QTest::addColumn<bool>("fromChannel");
    QTest::newRow("by Location, the others cleared") << false;
    QTest::newRow("from channel 12, the others kept") << true;
}

// Channels 1 and 16 are programmed first: placing by Location must clear them both, placing from a
// channel must keep them.
void TestChannelLists::chooserPlacesTheCheckedRows() {
    QFETCH(bool, fromChannel);
    Program program;
    programChannels(program, {{1, simplex(45000000)}, {16, simplex(45100000)}});
    writeText(path("three.csv"), ThreeChannels);
    onChooser([&](ImportChooserDialog& chooser) {
        // Only the first and the last row: Locations 1 and 5.
        clickCheckBox(chooser, 1);
        QCOMPARE(labelText(chooser, "LblImportCount"), QString("2 of 16 channels"));
        QTableWidget* grid = rowsOf(chooser);
        QCOMPARE(grid->item(1, ImportChooserDialog::ChannelColumn)->text(), QString());
        if (fromChannel) {
            // Three rows would need channels past 16 from channel 15: the box stops there.
            chooser.findChild<QSpinBox*>("SpnFirstChannel")->setValue(15);
            QVERIFY(chooser.findChild<QRadioButton*>("OptPlaceFromChannel")->isChecked());
            QCOMPARE(grid->item(2, ImportChooserDialog::ChannelColumn)->text(), QString("16"));
            // Checking row 1 again needs channels 15, 16 and 17, one past the last, so the problem
            // is shown and Import disabled.
            clickCheckBox(chooser, 1);
            QCOMPARE(labelText(chooser, "LblImportProblem"),
                     QString("from channel 15, 3 rows would need channels 15-17; the radio has 16"));
            QVERIFY(!chooser.findChild<QPushButton*>("cmdImport")->isEnabled());
            clickCheckBox(chooser, 1);
            // With row 1 unchecked again and the start at 12, rows 0 and 2 go to 12 and 13.
            chooser.findChild<QSpinBox*>("SpnFirstChannel")->setValue(12);
            QCOMPARE(grid->item(0, ImportChooserDialog::ChannelColumn)->text(), QString("12"));
            QCOMPARE(grid->item(2, ImportChooserDialog::ChannelColumn)->text(), QString("13"));
        } else {
            QCOMPARE(grid->item(0, ImportChooserDialog::ChannelColumn)->text(), QString("1"));
            QCOMPARE(grid->item(2, ImportChooserDialog::ChannelColumn)->text(), QString("5"));
        }
        clickImport(chooser);
    });
    QVERIFY(program.window->channelLists().importFrom(path("three.csv")));

    const std::vector<r526::NumberedChannel> listed = threeChannels();
    if (fromChannel) {
        // From a channel the rows land on 12 and 13 while channels 1 and 16 keep what they held.
        QVERIFY(channelOf(program, 1) == simplex(45000000));
        QVERIFY(channelOf(program, 12) == listed[0].channel);
        QVERIFY(channelOf(program, 13) == listed[2].channel);
        QVERIFY(channelOf(program, 16) == simplex(45100000));
        QCOMPARE(cell(program, 13, 3), QString("D023I"));
    } else {
        // By Location, Locations 1 and 5 keep their numbers and every other channel is emptied, 16
        // among them.
        QVERIFY(channelOf(program, 1) == listed[0].channel);
        QVERIFY(channelOf(program, 5) == listed[2].channel);
        QVERIFY(!channelOf(program, 2).present());
        QVERIFY(!channelOf(program, 16).present());
        QCOMPARE(cell(program, 16, 1), QString());
    }
}

// With Location 0 and 1 in the file, the rows go to channels 1 and 2: a list numbered from 0 is
// shifted up by one.
void TestChannelLists::importSaysWhereRowsWentOnce() {
    Program program;
    // Numbered from 0 as other radios export them; CRLF, a byte-order mark and quotes as a
    // spreadsheet saves them, with the columns in another order.
    writeText(path("zero.csv"), QString::fromUtf8("\xEF\xBB\xBF") + "\"Frequency\",Location,Comment\r\n"
                                                                    "\"446.006250\",0,\"hill, north\"\r\n"
                                                                    "446.018750,1,\r\n");
    onChooser([](ImportChooserDialog& chooser) {
        // The quoted header and the byte-order mark are read through, and the Location column is
        // found though it is not first.
        QCOMPARE(rowsOf(chooser)->item(0, ImportChooserDialog::ChannelColumn)->text(), QString("1"));
        QCOMPARE(rowsOf(chooser)->item(1, ImportChooserDialog::ChannelColumn)->text(), QString("2"));
        QCOMPARE(labelText(chooser, "LblImportNotes"),
                 QString("columns the radio has no place for are left out: Comment"));
        clickImport(chooser);
    });
    QVERIFY(program.window->channelLists().importFrom(path("zero.csv")));
    QCOMPARE(cell(program, 1, 1), QString("446.00625"));
    QCOMPARE(cell(program, 2, 1), QString("446.01875"));
    QCOMPARE(MessageBox::shownCount(), 0);
}

void TestChannelLists::importOfTextThatIsNoChannelList_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("why");
    // Three ways of refusing: rows with no values, a header with no rows, and text with no
    // Frequency column.
    QTest::newRow("only commas") << false << ",,,\r\n,,,\r\n"
                                 << "the list holds no channels";
    QTest::newRow("only a header") << true << Header << "列表中没有信道";
    QTest::newRow("words") << false << "hello\r\n"
                           << "row 1: no Frequency column, so this is not a channel list";
}

void TestChannelLists::importOfTextThatIsNoChannelList() {
    QFETCH(bool, chinese);
    QFETCH(QString, content);
    QFETCH(QString, why);
    Program program;
    useLanguage(program, chinese);
    programChannels(program, {{4, simplex(44612500)}});
    const r526::DataImage before = program.state.image;
    writeText(path("empty.csv"), content);
    // The refusal is a message box; the queued Ok answers it so the case does not wait.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QVERIFY(!program.window->channelLists().importFrom(path("empty.csv")));
    QVERIFY(program.state.image == before);
    QCOMPARE(MessageBox::shownCount(), 1);
    // The first line names the file; the reason must be the only line after the first two.
    const QStringList lines = MessageBox::lastText().split('\n');
    QCOMPARE(lines.first(), text(Text::ChannelListImportRefused, chinese).arg(path("empty.csv")));
    QCOMPARE(lines.mid(2), QStringList{why});
}

void TestChannelLists::importOfAnUnreadableFileNamesIt() {
    Program program;
    const r526::DataImage before = program.state.image;
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // A file that does not exist: the message gives its path and the system's reason, and the
    // image is unchanged.
    QVERIFY(!program.window->channelLists().importFrom(path("missing.csv")));
    QCOMPARE(
        MessageBox::lastText(),
        text(Text::ChannelListImportUnreadable, false).arg(path("missing.csv"), "No such file or directory"));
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
    // One file per language, so the two rows of this case never read each other's output.
    const QString target = path(chinese ? "list-zh.csv" : "list-en.csv");

    FileDialogs::setNextPath(target);
    program.action("MnuFileExportChannels")->trigger();

    QVERIFY(FileDialogs::lastWasSave());
    // With no file name the export proposes "Untitled.csv".
    QCOMPARE(FileDialogs::lastProposedName(), QString("Untitled.csv"));
    QCOMPARE(FileDialogs::lastFilter(), text(Text::ChannelListFileFilter, chinese));
    QCOMPARE(MessageBox::shownCount(), 0);
    // The file is exactly what the program's conversion makes of the three channels, and it begins
    // with the full header.
    QCOMPARE(readText(target), csvOf(threeChannels()));
    QVERIFY(readText(target).startsWith(Header));

    // The list goes back into another file as the same channel bytes.
    Program other;
    // The second program takes the file back with the chooser's defaults.
    onChooser(clickImport);
    QVERIFY(other.window->channelLists().importFrom(target));
    // Every byte of every channel row 1 to 16 must match, so the CSV round trip loses nothing the
    // radio stores.
    for (int n = 1; n <= 16; ++n) {
        for (int byte = 0; byte < r526::DataImage::RowBytes; ++byte)
            QCOMPARE(other.state.image.at(n, byte), program.state.image.at(n, byte));
    }
    // Two further bytes at fixed offsets outside the channel rows are compared as well, so the
    // import must set them to match the exporting image.
    QCOMPARE(other.state.image[0x3D0], program.state.image[0x3D0]);
    QCOMPARE(other.state.image[0x3D1], program.state.image[0x3D1]);
}

void TestChannelLists::failingExportNamesTheFileAndTheReason() {
    Program program;
    programChannels(program, threeChannels());
    // With a file name set, the export proposes the same name with ".csv" in the same folder.
    program.state.fileName = path("radio.dat").toStdString();
    // The folder does not exist, so the write fails with the system's reason.
    const QString target = path("no-folder/list.csv");

    MessageBox::setNextAnswer(QMessageBox::Ok);
    FileDialogs::setNextPath(target);
    program.action("MnuFileExportChannels")->trigger();

    QCOMPARE(FileDialogs::lastProposedName(), path("radio.csv"));
    QCOMPARE(MessageBox::lastText(),
             text(Text::ChannelListExportFailed, false).arg(target, "No such file or directory"));
    // A failed export leaves no file behind.
    QVERIFY(!QFile::exists(target));
}

void TestChannelLists::numbersSelectWholeRows() {
    Program program;
    // The focus check below needs the window to be active, so the case waits for it.
    program.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.window.get()));
    clickNumber(program, 3);
    QCOMPARE(selection(program), (ChannelSpan{3, 3}));
    clickNumber(program, 6, Qt::ShiftModifier);
    QCOMPARE(selection(program), (ChannelSpan{3, 6}));
    // Shift keeps the first row clicked as the anchor: after 3 and 6, Shift on 2 gives 2 to 3, not
    // 2 to 6.
    clickNumber(program, 2, Qt::ShiftModifier);
    QCOMPARE(selection(program), (ChannelSpan{2, 3}));
    QVERIFY(gridOf(program)->hasFocus());
    QCOMPARE(gridOf(program)->currentRow(), 1);
    // While whole rows are selected the cell editor is hidden.
    QVERIFY(program.control<QLineEdit>("txtChannel")->isHidden());

    // A click on a cell is the grid's own single-cell selection again.
    QTableWidget* grid = gridOf(program);
    // A click on a data cell drops the row selection, moves the current row to 8 and shows the
    // cell editor again.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualItemRect(grid->item(8, 1)).center());
    QCOMPARE(selection(program), std::nullopt);
    QCOMPARE(grid->currentRow(), 8);
    QVERIFY(program.control<QLineEdit>("txtChannel")->isVisible());
}

void TestChannelLists::copyPutsTheRowsOnTheClipboard() {
    Program program;
    programChannels(program, threeChannels());
    // Rows 2 to 6 hold channels 2 and 5 only; the empty rows are left out of the copied list.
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
    // With no row selection the channel of the current cell, row 5, is copied.
    gridOf(program)->setCurrentCell(5, 3);
    pressOnGrid(program, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), csvOf({threeChannels()[2]}));
}

// The clipboard rows keep their distances from the first one, so Location 1 lands on the row
// clicked.
void TestChannelLists::pasteFillsFromTheChosenRowDown() {
    Program program;
    // Rows 1, 2 and 5 keep their distances: they land on 10, 11 and 14.
    QGuiApplication::clipboard()->setText(ThreeChannels);
    // One message is expected, the summary; Ok answers it.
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
    // After the paste the pasted span 10 to 14 is selected, and the summary gives the channels as
    // ranges, "10-11, 14".
    QCOMPARE(selection(program), (ChannelSpan{10, 14}));
    QVERIFY(r526::imageModified(program.state));
    // The Name column of the clipboard's rows has no place in the radio: said once.
    QCOMPARE(MessageBox::shownCount(), 1);
    QVERIFY(MessageBox::lastText().startsWith(text(Text::ChannelListPasteDone, false).arg("10-11, 14")));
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
    // Channels 4, 6 and 9 are programmed; only channel 4 lies in the span the paste fills.
    programChannels(program, {{4, simplex(44512500)}, {6, simplex(44525000)}, {9, simplex(44537500)}});
    const r526::DataImage before = program.state.image;
    // Two copied rows 1 and 2 onto row 4: they replace channel 4 and the empty channel 5.
    QGuiApplication::clipboard()->setText(csvOf({{1, simplex(44600625)}, {2, simplex(44601250)}}));
    // Rows 4 to 6 are selected, but two rows fill only 4 and 5, so channel 6 stays.
    clickNumber(program, 4);
    clickNumber(program, 6, Qt::ShiftModifier);

    MessageBox::setNextAnswer(answer);
    pressOnGrid(program, QKeySequence::Paste);

    QCOMPARE(MessageBox::shownCount(), 1);
    // The question names the span filled, "4-5", and the programmed channels it would replace,
    // "4"; No is the default button.
    QCOMPARE(MessageBox::lastText(), text(Text::ChannelListPasteReplaceAsk, chinese).arg("4-5", "4"));
    QCOMPARE(MessageBox::lastDefault(), QMessageBox::No);
    // On No the image is unchanged and the grid still shows channel 4.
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
    QTest::newRow("header only") << true << Header << "列表中没有信道";
    // A quote that never closes: the reason's wording is not checked, only that one is given.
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
    // The first line says the paste was refused; the reason, when given, is the last line.
    QCOMPARE(lines.first(), text(Text::ChannelListPasteRefused, chinese));
    QVERIFY(lines.size() >= 3);
    // An empty expected reason skips the check of the last line.
    if (!why.isEmpty())
        QCOMPARE(lines.last(), why);
}

void TestChannelLists::pastePastTheLastChannelChangesNothing() {
    Program program;
    const r526::DataImage before = program.state.image;
    QGuiApplication::clipboard()->setText(ThreeChannels);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // The list spans Locations 1 to 5; pasted at 13 it would need 13 to 17, past channel 16, so
    // nothing is written and the message gives both ends.
    clickNumber(program, 13);
    pressOnGrid(program, QKeySequence::Paste);
    QVERIFY(program.state.image == before);
    QCOMPARE(MessageBox::lastText(), text(Text::ChannelListPastePastLastChannel, false).arg(13).arg(17));
    QCOMPARE(cell(program, 13, 1), QString());
}

void TestChannelLists::pasteOfAChannelOutsideTheBandIsRefused() {
    Program program;
    const r526::DataImage before = program.state.image;
    // 146.52 MHz lies outside the radio's band.
    QGuiApplication::clipboard()->setText(Header +
                                          "1,,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,"
                                          "12.5,,High,,,,,\r\n");
    MessageBox::setNextAnswer(QMessageBox::Ok);
    clickNumber(program, 1);
    pressOnGrid(program, QKeySequence::Paste);
    QVERIFY(program.state.image == before);
    // The reason counts rows from the header, so the one channel is row 2.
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
    // Duplex "+" with offset 5 gives transmit 446.0125 + 5 = 451.0125 MHz.
    shifted.transmit = 45101250;
    QVERIFY(channelOf(program, 8) == shifted);
    // The note on file order appears once, not once per row.
    QCOMPARE(MessageBox::lastText().count("in file order"), 1);
}

void TestChannelLists::pasteOfSpreadsheetCells_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QList<r526::TenHertz>>("receives");
    QTest::addColumn<QList<r526::TenHertz>>("transmits");
    // A header names the columns; "Hill, north" shows that the comma in a tab-separated cell is
    // not a separator. Duplex "+" and offset 5 give 446.1 + 5 = 451.1, and a row with no duplex is
    // simplex.
    QTest::newRow("tabs with a header")
        << "Name\tFrequency\tDuplex\tOffset\nHill, north\t446.1\t+\t5\n"
           "Valley\t446.2\t\t\n"
        << QList<r526::TenHertz>{44610000, 44620000} << QList<r526::TenHertz>{45110000, 44620000};
    // Without a header the columns are read in the export's order, Location, Name, Frequency,
    // Duplex, Offset: 446.1 - 1 gives transmit 445.1.
    QTest::newRow("tabs in the export's order")
        << "1\t\t446.100000\t-\t1.000000\n2\tValley\t446.200000\n"
        << QList<r526::TenHertz>{44610000, 44620000} << QList<r526::TenHertz>{44510000, 44620000};
    // Duplex "off" leaves no transmit frequency, which the case reads as 0 through value_or.
    QTest::newRow("commas in the export's order")
        << "1,,446.100000,off\r\n"
        << QList<r526::TenHertz>{44610000} << QList<r526::TenHertz>{0};
    // A single column of numbers is taken as frequencies, each row a simplex channel.
    QTest::newRow("one column of numbers") << "446.1\n446.2\n446.00625\n"
                                           << QList<r526::TenHertz>{44610000, 44620000, 44600625}
                                           << QList<r526::TenHertz>{44610000, 44620000, 44600625};
}

void TestChannelLists::pasteOfSpreadsheetCells() {
    QFETCH(QString, clipboard);
    QFETCH(QList<r526::TenHertz>, receives);
    QFETCH(QList<r526::TenHertz>, transmits);
    Program program;
    QGuiApplication::clipboard()->setText(clipboard);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // The paste starts at channel 4, so clipboard row i goes to channel 4 + i.
    clickNumber(program, 4);
    pressOnGrid(program, QKeySequence::Paste);
    for (int i = 0; i < receives.size(); ++i) {
        const r526::Channel channel = channelOf(program, 4 + i);
        QCOMPARE(channel.receive.value_or(0), receives[i]);
        QCOMPARE(channel.transmit.value_or(0), transmits[i]);
    }
    // The channel after the last pasted one and the channel before the first must both stay empty.
    QVERIFY(!channelOf(program, 4 + static_cast<int>(receives.size())).present());
    QVERIFY(!channelOf(program, 3).present());
    QCOMPARE(cell(program, 4, 1), QString("446.10000"));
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
    // Rows 2 to 4 are selected; only channel 2 among them is programmed.
    clickNumber(program, 2);
    clickNumber(program, 4, Qt::ShiftModifier);

    MessageBox::setNextAnswer(answer);
    QTest::keyClick(gridOf(program), Qt::Key_Delete);

    // The question names only the programmed channel to be lost, "2"; No is the default.
    QCOMPARE(MessageBox::lastText(), text(Text::ChannelListClearAsk, chinese).arg("2"));
    QCOMPARE(MessageBox::lastDefault(), QMessageBox::No);
    if (answer == QMessageBox::No) {
        QVERIFY(program.state.image == before);
        return;
    }
    // Channel 2 is cleared while its neighbours 1 and 5 keep their contents, and the selection
    // stays on 2 to 4.
    QVERIFY(!channelOf(program, 2).present());
    QCOMPARE(cell(program, 2, 1), QString());
    QVERIFY(channelOf(program, 1).present());
    QVERIFY(channelOf(program, 5).present());
    QCOMPARE(selection(program), (ChannelSpan{2, 4}));

    // Rows holding nothing are cleared without a question.
    const int shown = MessageBox::shownCount();
    // With rows 2 to 4 now all empty, Delete shows no further message.
    QTest::keyClick(gridOf(program), Qt::Key_Delete);
    QCOMPARE(MessageBox::shownCount(), shown);
}

void TestChannelLists::editMenuActsOnTheGrid() {
    Program program;
    programChannels(program, threeChannels());
    // The channel editor hidden: the menu shows it and acts on it.
    program.action("MnuEditChannelInformation")->trigger();
    QVERIFY(!gridOf(program)->isVisible());
    // The selection is set through the editor's own call, not by clicks, because the grid is
    // hidden at this point.
    program.window->channelEditor().selectChannels({1, 2});
    program.action("MnuEditCopyChannels")->trigger();
    QVERIFY(gridOf(program)->isVisible());
    const std::vector<r526::NumberedChannel> all = threeChannels();
    QCOMPARE(QGuiApplication::clipboard()->text(), csvOf({all[0], all[1]}));

    program.window->channelEditor().selectChannels({8, 8});
    // Pasting at 8 keeps the distance between Locations 1 and 2, so the rows go to 8 and 9.
    program.action("MnuEditPasteChannels")->trigger();
    QVERIFY(channelOf(program, 8) == all[0].channel);
    QVERIFY(channelOf(program, 9) == all[1].channel);
}

void TestChannelLists::keysInACellEditorStayWithTheEditor() {
    Program program;
    const r526::DataImage before = program.state.image;
    QGuiApplication::clipboard()->setText(ThreeChannels);
    QTableWidget* grid = gridOf(program);
    // A click on a data cell opens the cell editor.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualItemRect(grid->item(3, 1)).center());
    auto* editor = program.control<QLineEdit>("txtChannel");
    QVERIFY(editor->isVisible());
    // Ctrl+V and Delete go to the line editor: no paste of channel rows, no question and no change
    // to the image.
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QVERIFY(editor->isVisible());
    QCOMPARE(MessageBox::shownCount(), 0);
    QVERIFY(program.state.image == before);
}

// QTEST_MAIN makes the application object the grids and clipboard need; the moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestChannelLists)
#include "tst_channellists.moc"
