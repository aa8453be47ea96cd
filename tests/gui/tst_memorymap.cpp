/*
 * Tests the memory-map window's byte grid against a shared AppState. Each test starts from a fresh
 * state holding a distinct byte pattern, opens a MemoryMapWindow on it and drives the grid and its
 * hex line editor with simulated keys and clicks. init resets state_ before every test, and
 * cleanup deletes the window through a QPointer, so a window that was already deleted is simply
 * skipped. open must run before anything touches grid_ or editor_, which it finds by object name,
 * and openEditorOn then opens the editor with Return. The checks cover how a byte is typed,
 * committed, moved past or cancelled, and how OK writes the table into state_.image while Cancel
 * drops it.
 */
#include "gui/editors/ImageHistory.h"
#include "gui/editors/MemoryMapWindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

using namespace r526::gui;

class TestMemoryMap : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void openingShowsTheWholeImage();
    void addressFollowsTheCurrentCell();
    void keysOpenTheEditor_data();
    void keysOpenTheEditor();
    void otherKeysAndButtonsDoNotOpenIt();
    void editorTakesTwoHexDigits();
    void commitPadsAndFills_data();
    void commitPadsAndFills();
    void enterMovesOnAndStaysOnTheLastCell_data();
    void enterMovesOnAndStaysOnTheLastCell();
    void escapeRestoresAfterSeveralKeys();
    void scrollingCancelsTheEdit();
    void leavingTheEditorCommits();
    void okWithoutEditsWritesTheSameBytes();
    void okOverwritesWhatOthersChangedMeanwhile();
    void okCommitsAnOpenEdit();
    void cancelLeavesTheImageUnchanged();
    void showMapReusesTheOpenWindow();

  private:
    void open();
    void openEditorOn(int row, int column);
    QString cell(int row, int column) const { return grid_->item(row, column)->text(); }

    // The image the window reads when it opens and writes back on OK. history_ is built from this
    // member once, so init resets it by assignment instead of replacing the object.
    r526::AppState state_;
    ImageHistory history_{state_};
    // A QPointer becomes null when the window is deleted elsewhere, and deleting null does
    // nothing, so cleanup is harmless after such a close.
    QPointer<MemoryMapWindow> map_;
    QTableWidget* grid_ = nullptr;
    QLineEdit* editor_ = nullptr;
};

namespace {
// A pattern in which every byte differs from its neighbours.
r526::DataImage pattern() {
    r526::DataImage image;
    // address*7+3 taken mod 256: neighbours differ by 7, which is never 0 mod 256. For example
    // address 0 gives 0x03, address 1 gives 0x0A and 0x3FF gives 0xFC.
    for (int address = 0; address < r526::DataImage::Size; ++address)
        image[address] = static_cast<std::uint8_t>((address * 7 + 3) & 0xFF);
    return image;
}
} // namespace

void TestMemoryMap::init() {
    // A fresh state for each test, so edits and write-backs from one test never reach the next.
    state_ = r526::AppState{};
    state_.image = pattern();
}

void TestMemoryMap::cleanup() {
    delete map_;
}

void TestMemoryMap::open() {
    map_ = new MemoryMapWindow(state_, history_);
    map_->show();
    // Waits until the window is active, so the key clicks that follow reach it.
    QVERIFY(QTest::qWaitForWindowActive(map_));
    grid_ = map_->findChild<QTableWidget*>("msgMemory");
    editor_ = map_->findChild<QLineEdit*>("txtMemory");
    // Both children are looked up by object name. Every later step depends on them, so the test
    // stops here if either is missing.
    QVERIFY(grid_ && editor_);
}

void TestMemoryMap::openEditorOn(int row, int column) {
    grid_->setCurrentCell(row, column);
    // Return opens the editor on the current cell with its text selected, as keysOpenTheEditor
    // checks.
    QTest::keyClick(grid_, Qt::Key_Return);
    QVERIFY(editor_->isVisible());
}

void TestMemoryMap::openingShowsTheWholeImage() {
    open();
    QCOMPARE(map_->windowTitle(), QString("Memory Map"));
    // 64 rows of 16 columns cover 1024 bytes. Row headers give the row in hex followed by an
    // underscore, and column headers give the low hex digit.
    QCOMPARE(grid_->rowCount(), 64);
    QCOMPARE(grid_->columnCount(), 16);
    QCOMPARE(grid_->horizontalHeaderItem(0)->text(), QString("0"));
    QCOMPARE(grid_->horizontalHeaderItem(15)->text(), QString("F"));
    QCOMPARE(grid_->verticalHeaderItem(0)->text(), QString("00_"));
    QCOMPARE(grid_->verticalHeaderItem(63)->text(), QString("3F_"));
    QCOMPARE(cell(0, 0), QString("03"));  // address 0x000
    QCOMPARE(cell(0, 11), QString("50")); // 0x00B: 80
    // 0x3FF*7+3 is 7164, and 7164 & 0xFF is 0xFC, written as two upper-case hex digits.
    QCOMPARE(cell(63, 15), QString("%1").arg((0x3FF * 7 + 3) & 0xFF, 2, 16, QChar('0')).toUpper());
    QVERIFY(!editor_->isVisible());
    // Before any move the label reads "0000". After a move it takes the row_column form that
    // addressFollowsTheCurrentCell checks.
    QCOMPARE(map_->findChild<QLabel*>("lblAddr")->text(), QString("0000"));
    QCOMPARE(grid_->currentRow(), 0);
    QCOMPARE(grid_->currentColumn(), 0);
    // The label column is twice as wide as a data column; no data column is hidden.
    QCOMPARE(grid_->verticalHeader()->width(), 2 * grid_->columnWidth(0));
    // The viewport must fit all 16 data columns and at least 16 rows without scrolling.
    QVERIFY(grid_->viewport()->width() >= 16 * grid_->columnWidth(0));
    QVERIFY(grid_->viewport()->height() >= 16 * grid_->rowHeight(0));
}

void TestMemoryMap::addressFollowsTheCurrentCell() {
    open();
    auto* address = map_->findChild<QLabel*>("lblAddr");
    grid_->setCurrentCell(63, 10);
    // Row 63, column 10 is address 0x3FA, shown as "3F_A". Moving right gives 0x3FB.
    QCOMPARE(address->text(), QString("3F_A"));
    QTest::keyClick(grid_, Qt::Key_Right);
    QCOMPARE(address->text(), QString("3F_B"));
    grid_->setCurrentCell(0, 0);
    QCOMPARE(address->text(), QString("00_0"));
}

void TestMemoryMap::keysOpenTheEditor_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selected");
    // Either Enter key or the keypad separator opens the editor with the cell's text selected. A
    // hex digit or letter opens it holding only that character in upper case, with the cursor
    // after it.
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "2A" << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "2A" << true;
    QTest::newRow("keypad separator") << int(Qt::Key_Comma) << int(Qt::KeypadModifier) << "2A" << true;
    QTest::newRow("digit 7") << int(Qt::Key_7) << 0 << "7" << false;
    QTest::newRow("keypad 0") << int(Qt::Key_0) << int(Qt::KeypadModifier) << "0" << false;
    QTest::newRow("letter a") << int(Qt::Key_A) << 0 << "A" << false;
    QTest::newRow("letter F with Shift") << int(Qt::Key_F) << int(Qt::ShiftModifier) << "F" << false;
}

void TestMemoryMap::keysOpenTheEditor() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, selected);
    open();
    grid_->setCurrentCell(2, 1);
    // The cell is set to "2A" so the expected editor text does not depend on the pattern.
    grid_->item(2, 1)->setText("2A");
    QTest::keyClick(grid_, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(editor_->isVisible());
    QVERIFY(editor_->hasFocus());
    QCOMPARE(editor_->text(), text);
    QCOMPARE(editor_->hasSelectedText(), selected);
    if (!selected)
        QCOMPARE(editor_->cursorPosition(), 1);
    // The editor is placed exactly over the cell it edits.
    QCOMPARE(editor_->geometry(), grid_->visualItemRect(grid_->item(2, 1)));
}

void TestMemoryMap::otherKeysAndButtonsDoNotOpenIt() {
    open();
    const QRect target = grid_->visualItemRect(grid_->item(3, 4));
    // A right click does not open the editor.
    QTest::mouseClick(grid_->viewport(), Qt::RightButton, {}, target.center());
    QVERIFY(!editor_->isVisible());
    // Keys that are not hex digits, Escape included, neither open the editor nor close the window.
    for (Qt::Key key : {Qt::Key_G, Qt::Key_Space, Qt::Key_Minus, Qt::Key_Escape})
        QTest::keyClick(grid_, key);
    QVERIFY(!editor_->isVisible());
    QVERIFY(map_->isVisible());

    // A left click makes the clicked cell current and opens the editor with the cell's text
    // selected.
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, target.center());
    QVERIFY(editor_->isVisible());
    QCOMPARE(grid_->currentRow(), 3);
    QCOMPARE(grid_->currentColumn(), 4);
    QCOMPARE(editor_->selectedText(), cell(3, 4));
}

void TestMemoryMap::editorTakesTwoHexDigits() {
    open();
    openEditorOn(0, 0);
    QTest::keyClick(editor_, 'a'); // replaces the selected digits, as a capital
    QCOMPARE(editor_->text(), QString("A"));
    // Characters that are not hex digits are ignored and leave the text as it was.
    for (char refused : {'g', 'z', ' ', '.'})
        QTest::keyClick(editor_, refused);
    QCOMPARE(editor_->text(), QString("A"));
    QTest::keyClick(editor_, 'b');
    QCOMPARE(editor_->text(), QString("AB"));
    QTest::keyClick(editor_, '3'); // a third digit is refused
    QCOMPARE(editor_->text(), QString("AB"));
    editor_->setSelection(1, 1); // ... unless part of the text is selected
    QTest::keyClick(editor_, 'c');
    QCOMPARE(editor_->text(), QString("AC"));
    QTest::keyClick(editor_, Qt::Key_Backspace);
    QCOMPARE(editor_->text(), QString("A"));
    QCOMPARE(cell(0, 0), QString("03")); // nothing committed yet
}

void TestMemoryMap::commitPadsAndFills_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Committing an empty editor stores FF, a single digit gains a leading zero, and lower-case
    // digits are stored in upper case.
    QTest::newRow("empty") << ""
                           << "FF";
    QTest::newRow("single digit") << "5"
                                  << "05";
    QTest::newRow("lower case") << "e7"
                                << "E7";
}

void TestMemoryMap::commitPadsAndFills() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    open();
    openEditorOn(5, 5);
    QTest::keyClick(editor_, Qt::Key_Backspace); // clears the selected digits
    QCOMPARE(editor_->text(), QString());
    for (QChar key : typed)
        QTest::keyClick(editor_, key.toLatin1());
    QTest::keyClick(editor_, Qt::Key_Return);
    QCOMPARE(cell(5, 5), stored);
    QVERIFY(!editor_->isVisible());
    // After Return the editor closes and the focus goes back to the grid.
    QVERIFY(grid_->hasFocus());

    // Space on the OK button presses it and writes the table into state_.image, so the byte at row
    // 5, column 5 must match the committed cell.
    QTest::keyClick(map_->findChild<QPushButton*>("cmdOK"), Qt::Key_Space);
    QCOMPARE(QString("%1").arg(state_.image.at(5, 5), 2, 16, QChar('0')).toUpper(), stored);
}

void TestMemoryMap::enterMovesOnAndStaysOnTheLastCell_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("nextRow");
    QTest::addColumn<int>("nextColumn");
    // Return commits the byte and moves one column right. From column 15 it moves to column 0 of
    // the next row, and on the last cell (63, 15) it stays where it is.
    QTest::newRow("right") << 4 << 7 << 4 << 8;
    QTest::newRow("next row") << 4 << 15 << 5 << 0;
    QTest::newRow("last cell stays") << 63 << 15 << 63 << 15;
}

void TestMemoryMap::enterMovesOnAndStaysOnTheLastCell() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, nextRow);
    QFETCH(int, nextColumn);
    open();
    openEditorOn(row, column);
    // Typing '9' replaces the selected text, and the commit pads it to "09".
    QTest::keyClick(editor_, '9');
    QTest::keyClick(editor_, Qt::Key_Return);
    QCOMPARE(cell(row, column), QString("09"));
    QCOMPARE(grid_->currentRow(), nextRow);
    QCOMPARE(grid_->currentColumn(), nextColumn);
    QVERIFY(!editor_->isVisible());
}

void TestMemoryMap::escapeRestoresAfterSeveralKeys() {
    open();
    const QString before = cell(7, 3);
    openEditorOn(7, 3);
    for (char key : {'1', '2'})
        QTest::keyClick(editor_, key);
    QTest::keyClick(editor_, Qt::Key_Backspace);
    QTest::keyClick(editor_, 'd');
    // Typing 1 and 2, then Backspace, then d leaves "1D" in the editor.
    QCOMPARE(editor_->text(), QString("1D"));
    // Escape discards the whole edit, not only the last key. The cell keeps its old text and stays
    // current.
    QTest::keyClick(editor_, Qt::Key_Escape);
    QCOMPARE(cell(7, 3), before);
    QVERIFY(!editor_->isVisible());
    QVERIFY(map_->isVisible());
    QCOMPARE(grid_->currentRow(), 7);
    QCOMPARE(grid_->currentColumn(), 3);
}

void TestMemoryMap::scrollingCancelsTheEdit() {
    open();
    const QString before = cell(1, 1);
    openEditorOn(1, 1);
    QTest::keyClick(editor_, '4');
    // Scrolling five rows closes the editor without committing the typed 4.
    grid_->verticalScrollBar()->setValue(grid_->verticalScrollBar()->value() + 5);
    QVERIFY(!editor_->isVisible());
    QCOMPARE(cell(1, 1), before);
}

void TestMemoryMap::leavingTheEditorCommits() {
    open();
    openEditorOn(2, 2);
    QTest::keyClick(editor_, 'b');
    // Moving the focus to Cancel without clicking it commits "b" as "0B". Unlike Return, this does
    // not advance the current cell.
    map_->findChild<QPushButton*>("cmdCancel")->setFocus(Qt::TabFocusReason);
    QVERIFY(!editor_->isVisible());
    QCOMPARE(cell(2, 2), QString("0B"));
    QCOMPARE(grid_->currentRow(), 2); // the cell stays
    QCOMPARE(grid_->currentColumn(), 2);
}

void TestMemoryMap::okWithoutEditsWritesTheSameBytes() {
    open();
    // Zeroing the image after the table was filled means every byte must come back from the table
    // when OK is pressed.
    state_.image.fill(0x00); // everything is written back from the table
    map_->findChild<QPushButton*>("cmdOK")->click();
    QVERIFY(state_.image == pattern());
    // QTRY polls until the window is hidden. A null map_ also passes, in case the window was
    // deleted.
    QTRY_VERIFY(!map_ || !map_->isVisible());
}

void TestMemoryMap::okOverwritesWhatOthersChangedMeanwhile() {
    open();
    // 0x200 changes after the table was loaded. OK writes the table's value back there, so the
    // result differs from the pattern only at 0x3F4 (row 0x3F, column 4).
    state_.image[0x200] = 0x5A; // another window edits the image while the map is open
    openEditorOn(0x3F, 0x4);
    QTest::keyClick(editor_, '5');
    QTest::keyClick(editor_, '5');
    QTest::keyClick(editor_, Qt::Key_Return);
    map_->findChild<QPushButton*>("cmdOK")->click();

    r526::DataImage expected = pattern();
    expected[0x3F4] = 0x55;
    QVERIFY(state_.image == expected);
}

void TestMemoryMap::okCommitsAnOpenEdit() {
    open();
    openEditorOn(0, 1);
    QTest::keyClick(editor_, '7');
    // OK pressed while the editor is open first commits the typed 7, padded to 07, at address
    // 0x001.
    map_->findChild<QPushButton*>("cmdOK")->click();
    QCOMPARE(int(state_.image[0x001]), 0x07);
}

void TestMemoryMap::cancelLeavesTheImageUnchanged() {
    open();
    openEditorOn(3, 3);
    QTest::keyClick(editor_, 'c');
    QTest::keyClick(editor_, Qt::Key_Return);
    // After 'c' is committed at (3, 3), Return moves to (3, 4). Key 1 opens the editor there, and
    // Return commits "01". Cancel then drops both edits.
    QTest::keyClick(grid_, Qt::Key_1);
    QTest::keyClick(editor_, Qt::Key_Return);
    map_->findChild<QPushButton*>("cmdCancel")->click();
    QVERIFY(!map_->isVisible());
    QVERIFY(state_.image == pattern());
}

void TestMemoryMap::showMapReusesTheOpenWindow() {
    QWidget owner;
    owner.show();
    // showMap returns a visible top-level window owned by owner. A second call while it is open
    // returns the same window.
    QPointer<MemoryMapWindow> first = MemoryMapWindow::showMap(state_, history_, &owner);
    QVERIFY(first->isVisible());
    QVERIFY(first->isWindow());
    QCOMPARE(MemoryMapWindow::showMap(state_, history_, &owner), first.data());
    first->findChild<QPushButton*>("cmdCancel")->click();
    // Once the closed window is deleted, the QPointer turns null. QTRY polls until the deletion
    // has happened.
    QTRY_VERIFY(first.isNull()); // discarded when closed
    // After the first window is gone, showMap creates a new one.
    QPointer<MemoryMapWindow> second = MemoryMapWindow::showMap(state_, history_, &owner);
    QVERIFY(second);
    second->close();
}

QTEST_MAIN(TestMemoryMap)
#include "tst_memorymap.moc"
