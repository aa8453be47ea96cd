// The channel information editor driven like a user would: keys and clicks on the real widgets,
// found by their object names, with the results checked in the grid and in the image bytes. The
// program runs as on a German desktop, where the C library writes numbers with a decimal comma;
// what is typed keeps its meaning there.

#include "GermanDesktop.h"
#include "core/app/ImageOps.h"
#include "core/codec/FrequencyCodec.h"
#include "core/text/StringTable.h"
#include "gui/app/MessageBox.h"
#include "gui/editors/ChannelEditor.h"
#include "gui/editors/ImageHistory.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace r526::gui;

namespace {

// Builds a QString from UTF-8 text with an explicit length, so the view need not end in a null;
// the Chinese captions in chineseCaptions come through here.
QString str(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Copies count bytes of one image row, from column first on, into a QByteArray so QCOMPARE can
// print any mismatch; the row index is the channel number, as program() writes it.
QByteArray rowBytes(const r526::DataImage& image, int row, int first, int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(static_cast<char>(image.at(row, first + i)));
    return bytes;
}

// Runs the frequency codec on a string to get the four bytes a frequency field should hold, so
// checks compare against the codec rather than against fixed byte tables.
QByteArray field(const QString& frequency) {
    const auto bytes = r526::encodeFrequency(frequency.toStdString());
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// How much program() writes: Blank writes nothing, ReceiveOnly writes the receive field (bytes
// 0–3), Full also copies those bytes into the transmit field (bytes 4–7).
enum class Channel { Blank, ReceiveOnly, Full };

// Evaluated once during static initialisation; initTestCase fails the whole run if this or
// germanNumbersInForce() reports false, so no test runs under another number format.
const bool GermanDesktop = useGermanDesktop();

} // namespace

// Qt Test fixture: each private slot is a test function, a slot ending in _data supplies the rows
// for its namesake, and init/cleanup run around every test function and every data row, so each
// row starts from a fresh image and editor.
class TestChannelEditor : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadsGridAndCaptions();
    void frequencyEntry_data();
    void frequencyEntry();
    void createdChannel_data();
    void createdChannel();
    void retypingReplacesSelectedText();
    void keypadKeys();
    void escRestores();
    void clearReceive();
    void clearTransmit();
    void toneCommit();
    void choiceCommit();
    void choiceIsByEntryNotCaption_data();
    void choiceIsByEntryNotCaption();
    void editorOpens_data();
    void editorOpens();
    void ignoredKeys();
    void listEnterMoves_data();
    void listEnterMoves();
    void clickOnAnotherCellCommitsFirst();
    void clickOnHeaderOpensNothing();
    void editorsCoverTheCell();
    void focusLossCommits();
    void transferFocusAndActivation();
    void backgroundClickCommits();
    void refreshCountsFreeArea();
    void hideEditorsDropsTheEdit();
    void closeOnlyAsksToHide();
    void memoryMapGesture_data();
    void memoryMapGesture();
    void chineseCaptions();

  private:
    // Row 0 of the grid holds the column headers and column 0 the channel numbers; rows 1 to 16
    // are channels 1 to 16.
    QTableWidget* grid() const { return form_->findChild<QTableWidget*>("ChannelGrid"); }
    QLineEdit* txt() const { return form_->findChild<QLineEdit*>("txtChannel"); }
    // As the tests use them, list 0 is the tone list (columns 3 and 4) and list 1 the two-entry
    // list shared by the power and bandwidth columns.
    QComboBox* list(int index) const {
        return form_->findChild<QComboBox*>(QString("CboChannel_%1").arg(index));
    }
    QString cell(int row, int col) const { return grid()->item(row, col)->text(); }
    // Text of the label that shows the free area in bytes.
    QString freeArea() const { return form_->findChild<QLabel*>("LabBlankChannel")->text(); }
    // Centre of a cell in viewport coordinates, which is what a mouse click on grid()->viewport()
    // needs.
    QPoint cellCentre(int row, int col) const {
        return grid()->visualItemRect(grid()->item(row, col)).center();
    }

    void program(int channel, Channel kind);
    void openWithEnter(int row, int col);
    void type(const QString& keys);
    // Sends the key to whatever holds focus, since after the first key an editor rather than the
    // grid may have it.
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    void checkCurrent(int row, int col);

    // Destroyed in reverse order by cleanup(), because the editor is built on references to both
    // the history and the state.
    std::unique_ptr<r526::AppState> state_;
    std::unique_ptr<ImageHistory> history_;
    std::unique_ptr<ChannelEditor> form_;
};

void TestChannelEditor::initTestCase() {
    // Fails every test at once when the German number format cannot be set, rather than letting
    // each test fail on its own.
    QVERIFY2(GermanDesktop && germanNumbersInForce(),
             "the locale de_DE.UTF-8 is missing; scripts/setup generates it");
}

void TestChannelEditor::init() {
    // Drops message box answers and counts left over from an earlier test, so one test's queued
    // answer never answers another's box.
    MessageBox::clearAnswers();
    state_ = std::make_unique<r526::AppState>();
    r526::fillNewImage(*state_);
    // The caption is taken from the string table before applyCaptions() runs, so the window title
    // comes out as "Channel Information".
    state_->channelEditorCaption =
        std::string(r526::text(r526::TextId::ChannelInformationCaption, r526::Language::English));
    history_ = std::make_unique<ImageHistory>(*state_);
    form_ = std::make_unique<ChannelEditor>(*state_, *history_);
    form_->applyCaptions();
    form_->refreshChannelGrid();
    form_->show();
    form_->activateWindow();
    // Focus-driven tests (focus loss, transferFocus, key clicks on the focus widget) only work
    // once the window is really active.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    grid()->setFocus();
}

void TestChannelEditor::cleanup() {
    // Editor first, then history, then state: the reverse of the order in which init() built them.
    form_.reset();
    history_.reset();
    state_.reset();
    MessageBox::clearAnswers();
}

// Writes a channel straight into the image and refills the grid, as opening a file would.
void TestChannelEditor::program(int channel, Channel kind) {
    // A blank channel writes nothing and needs no refresh.
    if (kind == Channel::Blank)
        return;
    r526::DataImage& image = state_->image;
    // The receive frequency is "44N.12500" with N the last digit of the channel: channel 3 gives
    // 443.12500, channel 12 gives 442.12500.
    const QByteArray rx = field(QString("44%1.12500").arg(channel % 10));
    for (int i = 0; i < 4; ++i)
        image.at(channel, i) = static_cast<std::uint8_t>(rx[i]);
    if (kind == Channel::Full) {
        for (int i = 0; i < 4; ++i)
            image.at(channel, 4 + i) = static_cast<std::uint8_t>(rx[i]);
    }
    // No presence bit at 0x3D0/0x3D1 is set here; clearReceive sets them by hand, and
    // refreshCountsFreeArea shows the free area still drops by 16 per channel written this way.
    form_->refreshChannelGrid();
}

void TestChannelEditor::openWithEnter(int row, int col) {
    // Focus is set again because an editor left open by the test may still hold it.
    grid()->setCurrentCell(row, col);
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Return);
}

// Types into whatever has the keyboard focus, one key after the other.
void TestChannelEditor::type(const QString& keys) {
    // Each character goes through toLatin1(), so only Latin-1 keys are meaningful here.
    for (const QChar c : keys)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

void TestChannelEditor::checkCurrent(int row, int col) {
    QCOMPARE(grid()->currentRow(), row);
    QCOMPARE(grid()->currentColumn(), col);
}

void TestChannelEditor::loadsGridAndCaptions() {
    // One header row plus 16 channels, and seven columns.
    QCOMPARE(grid()->rowCount(), 17);
    QCOMPARE(grid()->columnCount(), 7);
    // 9500 twips: column 0 is 681 twips, the others 1462 twips, at 15 twips per pixel.
    QCOMPARE(grid()->width(), 633);
    QCOMPARE(grid()->columnWidth(0), 45);
    for (int col = 1; col < 7; ++col)
        QCOMPARE(grid()->columnWidth(col), 97);
    const QStringList headers{"CH.",         "RX Freq[MHz]", "TX Freq[MHz]", "QT/DQT Dec.",
                              "QT/DQT Enc.", "TX Power",     "Wide/Narrow"};
    for (int col = 0; col < 7; ++col) {
        QCOMPARE(cell(0, col), headers[col]);
        QCOMPARE(grid()->item(0, col)->textAlignment(), int(Qt::AlignCenter));
    }
    // Every channel row starts with only its number and empty cells, since fillNewImage leaves no
    // channel programmed.
    for (int row = 1; row <= 16; ++row) {
        QCOMPARE(cell(row, 0), QString::number(row));
        for (int col = 1; col < 7; ++col)
            QVERIFY(cell(row, col).isEmpty());
    }
    QCOMPARE(form_->windowTitle(), QString("Channel Information"));
    QCOMPARE(form_->findChild<QPushButton*>("cmdClose")->text(), QString("&Close"));
    QCOMPARE(form_->findChild<QLabel*>("LabFreeArea")->text(), QString("Free Area(Bytes):"));
    // With no channel programmed the free area is 256 bytes; each new channel takes 16 of them.
    QCOMPARE(freeArea(), QString("256"));
    QCOMPARE(list(0)->count(), 265);
    QCOMPARE(list(0)->itemText(0), QString("None"));
    QCOMPARE(list(0)->itemText(52), QString("D023N"));
    // The current cell starts on channel 1's receive column, with every editor hidden.
    checkCurrent(1, 1);
    QVERIFY(txt()->isHidden() && list(0)->isHidden() && list(1)->isHidden());
}

// stored is the text both frequency cells must show and the value both image fields must encode;
// warned says whether an out-of-range box appears.
void TestChannelEditor::frequencyEntry_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("warned");
    QTest::newRow("below the band") << "4"
                                    << "400.00000" << true;
    QTest::newRow("lower edge") << "400"
                                << "400.00000" << false;
    QTest::newRow("decimals in the band") << "446.52"
                                          << "446.52000" << false;
    QTest::newRow("upper edge") << "470"
                                << "470.00000" << false;
    // Out-of-range input is moved into the band with a warning: "4" ends as 400.00000 and 470.001
    // as 469.99500.
    QTest::newRow("above the band") << "470.001"
                                    << "469.99500" << true;
    QTest::newRow("just below the band") << "399.9999"
                                         << "400.00000" << true;
    QTest::newRow("6.25 kHz step") << "462.5625"
                                   << "462.56250" << false;
    // Values off the channel raster are snapped: 462.5631 gives 462.56250, 440.0031 gives
    // 440.00500 and 440.006 gives 440.00625.
    QTest::newRow("snapped to 6.25 kHz") << "462.5631"
                                         << "462.56250" << false;
    QTest::newRow("snapped to 5 kHz") << "440.0031"
                                      << "440.00500" << false;
    QTest::newRow("nearer 6.25 kHz step") << "440.006"
                                          << "440.00625" << false;
    // Only the first nine characters are kept: "462.5625123" is cut to "462.56251", which then
    // snaps to 462.56250.
    QTest::newRow("nine characters at most") << "462.5625123"
                                             << "462.56250" << false;
    // Non-digits are dropped, so "4x4y0" reads as "440".
    QTest::newRow("letters dropped") << "4x4y0"
                                     << "440.00000" << false;
}

// A blank channel gets its receive frequency from the first key typed in the grid on; the
// transmit side follows it.
void TestChannelEditor::frequencyEntry() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, warned);
    // The answer is queued up front so that the warning box, when the row expects one, closes at
    // once instead of waiting for a user.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // Baseline so only the boxes shown during this row are counted.
    const int shown = MessageBox::shownCount();

    grid()->setCurrentCell(1, 1);
    // The first key is sent to the grid, which opens the text box with that key as its whole text
    // rather than adding it to a selection.
    type(typed.left(1));
    QVERIFY(txt()->isVisible());
    QCOMPARE(txt()->text(), typed.left(1));
    type(typed.mid(1));
    // Return commits the text, hides the box, moves one column right and gives focus back to the
    // grid.
    press(Qt::Key_Return);

    QVERIFY(txt()->isHidden());
    QCOMPARE(cell(1, 1), stored);
    // On a blank channel the transmit side takes the same frequency, both in the cell and in bytes
    // 4–7.
    QCOMPARE(cell(1, 2), stored);
    QCOMPARE(rowBytes(state_->image, 1, 0, 4), field(stored));
    QCOMPARE(rowBytes(state_->image, 1, 4, 4), field(stored));
    QCOMPARE(MessageBox::shownCount() - shown, warned ? 1 : 0);
    if (warned) {
        QCOMPARE(MessageBox::lastText(), QString("Frequency is out of range."));
        QCOMPARE(MessageBox::lastTitle(), QString("R-526"));
        QCOMPARE(MessageBox::lastIcon(), QMessageBox::Warning);
        QCOMPARE(MessageBox::lastButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    checkCurrent(1, 2);
    QCOMPARE(QApplication::focusWidget(), grid());
}

// The rows fit presence byte 0x3D0 + (channel − 1) / 8 with bit 1 << ((channel − 1) % 8): channel
// 9 gives 0x3D1 and bit 0x01.
void TestChannelEditor::createdChannel_data() {
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("bit");
    QTest::newRow("channel 1") << 1 << 0x3D0 << 0x01;
    QTest::newRow("channel 8") << 8 << 0x3D0 << 0x80;
    QTest::newRow("channel 9") << 9 << 0x3D1 << 0x01;
    QTest::newRow("channel 16") << 16 << 0x3D1 << 0x80;
}

void TestChannelEditor::createdChannel() {
    QFETCH(int, channel);
    QFETCH(int, address);
    QFETCH(int, bit);
    // "4" is below the band, so the warning box appears and this answer closes it; the channel is
    // created at 400.00000.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    grid()->setCurrentCell(channel, 1);
    type("4");
    press(Qt::Key_Return);

    // A newly created channel gets no tones, high power and wide bandwidth, and bytes 8–15 all
    // 0xFF.
    const QStringList expected{"400.00000", "400.00000", "None", "None", "High", "Wide"};
    for (int col = 1; col < 7; ++col)
        QCOMPARE(cell(channel, col), expected[col - 1]);
    QCOMPARE(rowBytes(state_->image, channel, 8, 8), QByteArray(8, char(0xFF)));
    QCOMPARE(int(state_->image[address]), bit);
    // Only the new channel's bit is set; the other presence byte stays 0.
    QCOMPARE(int(state_->image[address == 0x3D0 ? 0x3D1 : 0x3D0]), 0);
    // One channel programmed: 256 − 16 = 240.
    QCOMPARE(freeArea(), QString("240"));
}

void TestChannelEditor::retypingReplacesSelectedText() {
    program(2, Channel::Full);
    openWithEnter(2, 1);
    // Enter on a filled cell opens the box on the stored text, fully selected, so the first typed
    // key replaces it all.
    QCOMPARE(txt()->text(), QString("442.12500"));
    QCOMPARE(txt()->selectedText(), QString("442.12500"));
    type("450");
    press(Qt::Key_Return);
    QCOMPARE(cell(2, 1), QString("450.00000"));
    QCOMPARE(rowBytes(state_->image, 2, 0, 4), field("450.00000"));
    // The transmit side of an existing channel stays.
    QCOMPARE(cell(2, 2), QString("442.12500"));
    QCOMPARE(rowBytes(state_->image, 2, 4, 4), field("442.12500"));
}

void TestChannelEditor::keypadKeys() {
    grid()->setCurrentCell(3, 1);
    // Keypad digits are accepted like the main row: the first opens the box from the grid, the
    // rest go to the box.
    QTest::keyClick(grid(), Qt::Key_4, Qt::KeypadModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3, Qt::KeypadModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_0, Qt::KeypadModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_5, Qt::KeypadModifier);
    QCOMPARE(txt()->text(), QString("430.5"));
    // Keypad Enter commits just as Return does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(cell(3, 1), QString("430.50000"));

    // The decimal point key alone opens the box too.
    grid()->setCurrentCell(4, 1);
    QTest::keyClick(grid(), Qt::Key_Period);
    // Even on a German desktop the decimal point key gives ".", the character the frequency box
    // keeps.
    QCOMPARE(txt()->text(), QString("."));
}

void TestChannelEditor::escRestores() {
    program(2, Channel::Full);
    // Snapshot of the whole image, so Escape can be shown to write nothing at all.
    const r526::DataImage before = state_->image;
    openWithEnter(2, 1);
    type("123");
    press(Qt::Key_Backspace);
    QCOMPARE(txt()->text(), QString("12"));
    // Escape drops the typed text, restores the cell text and, unlike Enter, leaves the current
    // cell where it was.
    press(Qt::Key_Escape);
    QVERIFY(txt()->isHidden());
    QCOMPARE(cell(2, 1), QString("442.12500"));
    QVERIFY(state_->image == before);
    checkCurrent(2, 1);
    QCOMPARE(QApplication::focusWidget(), grid());
}

void TestChannelEditor::clearReceive() {
    program(3, Channel::Full);
    program(5, Channel::Full);
    // By the createdChannel mapping, 0x14 is bits 2 and 4 of byte 0x3D0, that is channels 3 and 5.
    state_->image[0x3D0] = 0x14; // channels 3 and 5 present
    // Two channels programmed: 256 − 2 × 16 = 224.
    QCOMPARE(freeArea(), QString("224"));
    openWithEnter(3, 1);
    press(Qt::Key_Backspace);
    // Committing an empty receive frequency erases the channel: all 16 bytes become 0xFF and bit 2
    // is cleared, leaving 0x10.
    press(Qt::Key_Return);

    QCOMPARE(rowBytes(state_->image, 3, 0, 16), QByteArray(16, char(0xFF)));
    QCOMPARE(int(state_->image[0x3D0]), 0x10);
    for (int col = 1; col < 7; ++col)
        QVERIFY(cell(3, col).isEmpty());
    QCOMPARE(cell(5, 1), QString("445.12500"));
    // Channel 5 is untouched and the free area is back to 256 − 16 = 240.
    QCOMPARE(freeArea(), QString("240"));
}

void TestChannelEditor::clearTransmit() {
    program(3, Channel::Full);
    state_->image.at(3, 8) = 0x9E; // decode 67.0
    state_->image.at(3, 9) = 0x02;
    state_->image.at(3, 10) = 0x13; // encode D023N
    state_->image.at(3, 11) = 0x20;
    form_->refreshChannelGrid();
    QCOMPARE(cell(3, 4), QString("D023N"));
    // The bytes that clearing the transmit frequency must not touch: receive (0–3), decode tone
    // (8–9) and bytes 12–15.
    const QByteArray kept = rowBytes(state_->image, 3, 0, 4) + rowBytes(state_->image, 3, 8, 2) +
                            rowBytes(state_->image, 3, 12, 4);

    openWithEnter(3, 2);
    press(Qt::Key_Backspace);
    // An empty transmit frequency clears only the transmit field (4–7) and the encode tone
    // (10–11); the channel still exists, so the free area stays 240.
    press(Qt::Key_Return);

    QCOMPARE(cell(3, 1), QString("443.12500"));
    QCOMPARE(cell(3, 3), QString("67.0"));
    QVERIFY(cell(3, 2).isEmpty());
    QVERIFY(cell(3, 4).isEmpty());
    QCOMPARE(rowBytes(state_->image, 3, 4, 4), QByteArray(4, char(0xFF)));
    QCOMPARE(rowBytes(state_->image, 3, 10, 2), QByteArray(2, char(0xFF)));
    QCOMPARE(rowBytes(state_->image, 3, 0, 4) + rowBytes(state_->image, 3, 8, 2) +
                 rowBytes(state_->image, 3, 12, 4),
             kept);
    QCOMPARE(freeArea(), QString("240"));

    // A transmit frequency given again brings back an encode tone of none.
    openWithEnter(3, 2);
    type("444");
    press(Qt::Key_Return);
    QCOMPARE(cell(3, 4), QString("None"));
    QCOMPARE(rowBytes(state_->image, 3, 4, 4), field("444.00000"));
    QCOMPARE(rowBytes(state_->image, 3, 10, 2), QByteArray(2, char(0xFF)));
}

void TestChannelEditor::toneCommit() {
    // A channel is created first, since on a blank channel any column opens the receive box
    // instead of the tone list.
    grid()->setCurrentCell(1, 1);
    type("440");
    press(Qt::Key_Return);

    openWithEnter(1, 3);
    QVERIFY(list(0)->isVisible());
    QCOMPARE(list(0)->currentText(), QString("None"));
    // The focus may sit on the list itself or on a child of it, hence the either-or check.
    QVERIFY(list(0)->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == list(0));
    // The tone is typed into the list, then Return commits it and moves to the encode column.
    type("D023N");
    press(Qt::Key_Return);
    QVERIFY(list(0)->isHidden());
    QCOMPARE(cell(1, 3), QString("D023N"));
    // Bits 1-3 of the old high byte FF are carried into the DQT high byte.
    QCOMPARE(rowBytes(state_->image, 1, 8, 2), QByteArray("\x13\x2E", 2));
    checkCurrent(1, 4);

    openWithEnter(1, 3);
    QCOMPARE(list(0)->currentText(), QString("D023N"));
    // The list reopens on the stored tone, not on its first entry.
    QCOMPARE(list(0)->currentIndex(), 52);
    // Entry 0 is None, which is stored as 0xFF 0xFF.
    list(0)->setCurrentIndex(0);
    press(Qt::Key_Return);
    QCOMPARE(cell(1, 3), QString("None"));
    QCOMPARE(rowBytes(state_->image, 1, 8, 2), QByteArray(2, char(0xFF)));

    // A typed tone outside the list is stored by the codec and shown as stored.
    openWithEnter(1, 4);
    // 120 is not a list entry, yet it is accepted and shown in the codec's own form, "120.0".
    type("120");
    press(Qt::Key_Return);
    QCOMPARE(cell(1, 4), QString("120.0"));
    QCOMPARE(rowBytes(state_->image, 1, 10, 2), QByteArray("\xB0\x04", 2));
}

void TestChannelEditor::choiceCommit() {
    grid()->setCurrentCell(1, 1);
    type("440");
    press(Qt::Key_Return);

    // The channel made above sits on row 1, so the power column can take a list.
    openWithEnter(1, 5);
    QVERIFY(list(1)->isVisible());
    // The same list serves power and bandwidth and is refilled with that column's two entries each
    // time it opens.
    QCOMPARE(list(1)->count(), 2);
    QCOMPARE(list(1)->itemText(0), QString("High"));
    QCOMPARE(list(1)->itemText(1), QString("Low"));
    QCOMPARE(list(1)->currentIndex(), 0);
    // Down moves to the second entry before Return commits it.
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QCOMPARE(cell(1, 5), QString("Low"));
    // Byte 12 holds the flags and starts at 0xFF; Low clears bit 0, giving 0xFE.
    QCOMPARE(int(state_->image.at(1, 12)), 0xFE);
    checkCurrent(1, 6);

    // After a commit the grid has the focus, so Enter is sent to it directly.
    QTest::keyClick(grid(), Qt::Key_Return);
    QCOMPARE(list(1)->itemText(0), QString("Wide"));
    QCOMPARE(list(1)->itemText(1), QString("Narrow"));
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QCOMPARE(cell(1, 6), QString("Narrow"));
    // Narrow clears bit 1 as well: 0xFE becomes 0xFC.
    QCOMPARE(int(state_->image.at(1, 12)), 0xFC);
    // Enter on the bandwidth column moves on to the next channel's receive column.
    checkCurrent(2, 1);

    // Back to High: the list opens on the cell's entry and stores bit 0 again.
    openWithEnter(1, 5);
    QCOMPARE(list(1)->currentIndex(), 1);
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    QCOMPARE(cell(1, 5), QString("High"));
    // High sets bit 0 again while Narrow's bit 1 stays cleared: 0xFD.
    QCOMPARE(int(state_->image.at(1, 12)), 0xFD);
}

// flags is byte 12 after the commit: the first entry of either list leaves 0xFF, the second clears
// bit 0 (power, 0xFE) or bit 1 (bandwidth, 0xFD).
void TestChannelEditor::choiceIsByEntryNotCaption_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("flags");
    QTest::newRow("power, first entry") << 5 << 0 << 0xFF;
    QTest::newRow("power, second entry") << 5 << 1 << 0xFE;
    QTest::newRow("bandwidth, first entry") << 6 << 0 << 0xFF;
    QTest::newRow("bandwidth, second entry") << 6 << 1 << 0xFD;
}

// The entries of the power and bandwidth lists stand for their values whatever they read: with
// captions the string table does not hold, the chosen entry still decides the stored flag.
void TestChannelEditor::choiceIsByEntryNotCaption() {
    QFETCH(int, col);
    QFETCH(int, entry);
    QFETCH(int, flags);
    program(1, Channel::Full);
    QCOMPARE(int(state_->image.at(1, 12)), 0xFF);

    openWithEnter(1, col);
    QVERIFY(list(1)->isVisible());
    QCOMPARE(list(1)->currentIndex(), 0);
    // The entries are renamed after the list opens, so the commit can only go by their position.
    list(1)->setItemText(0, "first entry");
    list(1)->setItemText(1, "second entry");
    list(1)->setCurrentIndex(entry);
    press(Qt::Key_Return);
    QCOMPARE(int(state_->image.at(1, 12)), flags);

    // Opened again, the list shows the stored value, not a caption match with the cell.
    openWithEnter(1, col);
    QCOMPARE(list(1)->currentIndex(), entry);
}

void TestChannelEditor::editorOpens_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("click");
    QTest::addColumn<int>("openCol");
    QTest::addColumn<QString>("editor");
    // One local table drives both variants of every case; kind travels as an int and is cast back
    // in editorOpens().
    const struct {
        const char* name;
        Channel kind;
        int col;
        int openCol;
        const char* editor;
    } cases[] = {
        {"blank, decode tone", Channel::Blank, 3, 1, "txtChannel"},
        {"blank, bandwidth", Channel::Blank, 6, 1, "txtChannel"},
        {"blank, transmit", Channel::Blank, 2, 1, "txtChannel"},
        {"receive only, encode tone", Channel::ReceiveOnly, 4, 2, "txtChannel"},
        {"receive only, decode tone", Channel::ReceiveOnly, 3, 3, "CboChannel_0"},
        {"full, encode tone", Channel::Full, 4, 4, "CboChannel_0"},
        {"full, power", Channel::Full, 5, 5, "CboChannel_1"},
        {"full, transmit", Channel::Full, 2, 2, "txtChannel"},
    };
    for (const auto& c : cases) {
        for (bool click : {false, true}) {
            // Each case gives two rows, such as "full, power, Enter" and "full, power, click".
            QTest::addRow("%s, %s", c.name, click ? "click" : "Enter")
                << int(c.kind) << c.col << click << c.openCol << QString(c.editor);
        }
    }
}

// Enter and a left click open the editor of the cell, or of the column a channel can take first.
void TestChannelEditor::editorOpens() {
    QFETCH(int, kind);
    QFETCH(int, col);
    QFETCH(bool, click);
    QFETCH(int, openCol);
    QFETCH(QString, editor);
    // Channel 4 is set up in the row's state before the editor is opened on it.
    program(4, Channel(kind));
    if (click) {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(4, col));
    } else {
        openWithEnter(4, col);
    }
    // A blank channel sends every column to the receive box in column 1; a receive-only channel
    // sends the encode tone to the transmit box in column 2; otherwise the cell's own column
    // opens.
    checkCurrent(4, openCol);
    QWidget* opened = form_->findChild<QWidget*>(editor);
    QVERIFY(opened->isVisible());
    QVERIFY(opened == QApplication::focusWidget() || opened->isAncestorOf(QApplication::focusWidget()));
    // Exactly one of the three editors may be shown, and it holds the focus.
    int visible = 0;
    for (QWidget* w :
         {static_cast<QWidget*>(txt()), static_cast<QWidget*>(list(0)), static_cast<QWidget*>(list(1))})
        visible += w->isVisible() ? 1 : 0;
    QCOMPARE(visible, 1);
}

void TestChannelEditor::ignoredKeys() {
    program(4, Channel::Full);
    const r526::DataImage before = state_->image;
    // Digits in the tone and choice columns, letters anywhere: nothing opens.
    for (int col : {1, 3, 4, 5, 6}) {
        grid()->setCurrentCell(4, col);
        // A letter in the receive column, or a digit in a tone, power or bandwidth column, opens
        // nothing and leaves the current cell where it is.
        QTest::keyClick(grid(), col == 1 ? Qt::Key_A : Qt::Key_7);
        QVERIFY(txt()->isHidden() && list(0)->isHidden() && list(1)->isHidden());
        checkCurrent(4, col);
    }
    // A digit in the transmit column of a blank channel types the receive frequency.
    grid()->setCurrentCell(6, 2);
    QTest::keyClick(grid(), Qt::Key_7);
    checkCurrent(6, 1);
    QCOMPARE(txt()->text(), QString("7"));
    // Escape drops it, and the image matches the snapshot taken before the loop.
    press(Qt::Key_Escape);
    QVERIFY(state_->image == before);
    // Arrows keep moving the current cell, and never onto the fixed headers.
    grid()->setCurrentCell(1, 1);
    // From (1,1), Up and Left would reach the header row or the number column, so the current cell
    // stays put.
    QTest::keyClick(grid(), Qt::Key_Up);
    QTest::keyClick(grid(), Qt::Key_Left);
    checkCurrent(1, 1);
    QTest::keyClick(grid(), Qt::Key_Down);
    QTest::keyClick(grid(), Qt::Key_Right);
    checkCurrent(2, 2);
}

// Enter in an open list without changing it still commits and moves on; next* is where the current
// cell lands.
void TestChannelEditor::listEnterMoves_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("nextRow");
    QTest::addColumn<int>("nextCol");
    QTest::newRow("decode to encode tone") << int(Channel::Full) << 4 << 3 << 4 << 4;
    // With no transmit frequency the encode tone is skipped and the move goes straight to power.
    QTest::newRow("decode tone, no transmit: to power") << int(Channel::ReceiveOnly) << 4 << 3 << 4 << 5;
    QTest::newRow("encode tone to power") << int(Channel::Full) << 4 << 4 << 4 << 5;
    QTest::newRow("power to bandwidth") << int(Channel::Full) << 4 << 5 << 4 << 6;
    QTest::newRow("bandwidth to next channel") << int(Channel::Full) << 4 << 6 << 5 << 1;
    // Channel 16 is the last row, so Enter on its bandwidth column stays there.
    QTest::newRow("bandwidth of channel 16 stays") << int(Channel::Full) << 16 << 6 << 16 << 6;
}

void TestChannelEditor::listEnterMoves() {
    QFETCH(int, kind);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, nextRow);
    QFETCH(int, nextCol);
    program(row, Channel(kind));
    openWithEnter(row, col);
    checkCurrent(row, col);
    press(Qt::Key_Return);
    checkCurrent(nextRow, nextCol);
    // After the move the grid has focus again and both lists are hidden.
    QCOMPARE(QApplication::focusWidget(), grid());
    QVERIFY(list(0)->isHidden() && list(1)->isHidden());
}

// The open editor belongs to its own cell: a click elsewhere stores it there first.
void TestChannelEditor::clickOnAnotherCellCommitsFirst() {
    openWithEnter(1, 1);
    type("450");
    // The text box still belongs to (1,1) when the click lands on (2,1): 450 is stored in channel
    // 1 before channel 2's box opens.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(2, 1));

    QCOMPARE(cell(1, 1), QString("450.00000"));
    QCOMPARE(rowBytes(state_->image, 1, 0, 4), field("450.00000"));
    // Channel 2 is blank, so the click opens its receive box empty and writes nothing to the image
    // yet.
    QCOMPARE(rowBytes(state_->image, 2, 0, 16), QByteArray(16, char(0xFF)));
    checkCurrent(2, 1);
    QVERIFY(txt()->isVisible());
    QVERIFY(txt()->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), txt());

    // The same for a list: the decode tone of channel 1 is stored before channel 2's box opens.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(1, 3));
    QVERIFY(list(0)->isVisible());
    // Entry 1 of the tone list is the decode tone shown as 67.0, the same bytes set by hand in
    // clearTransmit.
    list(0)->setCurrentIndex(1);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
    QCOMPARE(cell(1, 3), QString("67.0"));
    QCOMPARE(rowBytes(state_->image, 1, 8, 2), QByteArray("\x9E\x02", 2));
    QCOMPARE(rowBytes(state_->image, 2, 0, 16), QByteArray(16, char(0xFF)));
    QVERIFY(list(0)->isHidden());
    QVERIFY(txt()->isVisible());
}

void TestChannelEditor::clickOnHeaderOpensNothing() {
    grid()->setCurrentCell(3, 1);
    // Clicks on the header row and on the channel-number column neither move the current cell nor
    // open anything.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(0, 2));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(5, 0));
    checkCurrent(3, 1);
    QVERIFY(txt()->isHidden());
    // Other buttons do nothing either.
    QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, cellCentre(3, 1));
    QVERIFY(txt()->isHidden());
}

void TestChannelEditor::editorsCoverTheCell() {
    program(3, Channel::Full);
    openWithEnter(3, 2);
    const QRect textCell = grid()->visualItemRect(grid()->item(3, 2));
    // The text box starts at the cell's top-left corner and is one pixel narrower and shorter than
    // the cell.
    QCOMPARE(txt()->geometry(), QRect(textCell.topLeft(), textCell.size() - QSize(1, 1)));
    press(Qt::Key_Escape);

    openWithEnter(3, 3);
    const QRect toneCell = grid()->visualItemRect(grid()->item(3, 3));
    // The list starts one pixel up and left of the cell, is one pixel wider and is at least as
    // tall.
    QCOMPARE(list(0)->pos(), toneCell.topLeft() - QPoint(1, 1));
    QCOMPARE(list(0)->width(), toneCell.width() + 1);
    QVERIFY(list(0)->height() >= toneCell.height());
}

void TestChannelEditor::focusLossCommits() {
    openWithEnter(1, 1);
    type("430");
    // Moving focus away from the open box commits its text, as Return would.
    form_->findChild<QPushButton*>("cmdClose")->setFocus(Qt::TabFocusReason);
    QVERIFY(txt()->isHidden());
    QCOMPARE(cell(1, 1), QString("430.00000"));
    QCOMPARE(rowBytes(state_->image, 1, 0, 4), field("430.00000"));
}

void TestChannelEditor::transferFocusAndActivation() {
    // Records each emission of windowListEntryChecked with its bool argument.
    QSignalSpy checked(form_.get(), &ChannelEditor::windowListEntryChecked);
    const r526::DataImage before = state_->image;
    // With no editor open, transferFocus() changes nothing in the image.
    form_->transferFocus();
    QVERIFY(state_->image == before);

    openWithEnter(1, 1);
    type("445");
    // With the box open, transferFocus() commits it and returns focus to the grid.
    form_->transferFocus();
    QVERIFY(txt()->isHidden());
    QCOMPARE(cell(1, 1), QString("445.00000"));
    QCOMPARE(QApplication::focusWidget(), grid());

    program(2, Channel::Full);
    openWithEnter(2, 6);
    press(Qt::Key_Down);
    // Deactivating the window commits the open list: Narrow clears bit 1 of 0xFF, giving 0xFD.
    form_->deactivated();
    QCOMPARE(cell(2, 6), QString("Narrow"));
    QCOMPARE(int(state_->image.at(2, 12)), 0xFD);
    form_->activated();
    // deactivated() emitted false and activated() emitted true, in that order.
    QCOMPARE(checked.count(), 2);
    QCOMPARE(checked.at(0).at(0).toBool(), false);
    QCOMPARE(checked.at(1).at(0).toBool(), true);
}

void TestChannelEditor::backgroundClickCommits() {
    openWithEnter(1, 1);
    type("455");
    // A point of the window background between the free-area number and the Close button.
    auto* background = form_->findChild<QWidget*>("Picture1");
    const QRect number = form_->findChild<QLabel*>("LabBlankChannel")->geometry();
    const QRect close = form_->findChild<QPushButton*>("cmdClose")->geometry();
    // Halfway between the label's right edge and the button's left edge, at the button's vertical
    // centre.
    const QPoint spot((number.right() + close.left()) / 2, close.center().y());
    // No child widget lies under the point, so the click reaches the background widget itself.
    QCOMPARE(background->childAt(spot), nullptr);
    QTest::mouseClick(background, Qt::LeftButton, {}, spot);
    QVERIFY(txt()->isHidden());
    QCOMPARE(cell(1, 1), QString("455.00000"));
    QCOMPARE(QApplication::focusWidget(), grid());
}

void TestChannelEditor::refreshCountsFreeArea() {
    // Five channels take 5 × 16 = 80 bytes: 256 − 80 = 176.
    for (int channel : {1, 4, 7, 10, 16})
        program(channel, Channel::Full);
    QCOMPARE(freeArea(), QString("176"));
    // A receive frequency of 0.00000 is no programmed channel.
    for (int i = 0; i < 4; ++i)
        state_->image.at(2, i) = 0x00;
    // A channel whose receive field is not a frequency is erased by the refresh.
    state_->image.at(3, 0) = 0x4A;
    // Channel 3 was blank too; after the refresh all 16 of its bytes are 0xFF again.
    state_->image.at(3, 12) = 0x00;
    form_->refreshChannelGrid();
    QCOMPARE(cell(2, 1), QString("0.00000"));
    QCOMPARE(freeArea(), QString("176"));
    QCOMPARE(rowBytes(state_->image, 3, 0, 16), QByteArray(16, char(0xFF)));
}

void TestChannelEditor::hideEditorsDropsTheEdit() {
    openWithEnter(1, 1);
    type("450");
    // hideEditors() hides the box without committing it.
    form_->hideEditors();
    QVERIFY(txt()->isHidden());
    // So transferFocus() finds no open editor to commit, and channel 1 stays blank in both the
    // grid and the image.
    form_->transferFocus();
    QVERIFY(cell(1, 1).isEmpty());
    QCOMPARE(rowBytes(state_->image, 1, 0, 16), QByteArray(16, char(0xFF)));
}

void TestChannelEditor::closeOnlyAsksToHide() {
    QSignalSpy closing(form_.get(), &ChannelEditor::closeRequested);
    // The Close button only emits closeRequested.
    QTest::mouseClick(form_->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
    QCOMPARE(closing.count(), 1);
    // close() returns false, so the window refuses to close itself, emits the request once more
    // and stays visible.
    QVERIFY(!form_->close());
    QCOMPARE(closing.count(), 2);
    QVERIFY(form_->isVisible());
}

void TestChannelEditor::memoryMapGesture_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("opens");
    // Only the middle button with exactly Ctrl and Alt, nothing more, opens the memory map.
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    QTest::newRow("middle, Ctrl+Alt") << Qt::MiddleButton << ctrlAlt << true;
    QTest::newRow("middle, Ctrl") << Qt::MiddleButton << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("middle, Alt") << Qt::MiddleButton << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    QTest::newRow("middle, Ctrl+Alt+Shift") << Qt::MiddleButton << (ctrlAlt | Qt::ShiftModifier) << false;
    QTest::newRow("middle alone") << Qt::MiddleButton << Qt::KeyboardModifiers() << false;
    QTest::newRow("right, Ctrl+Alt") << Qt::RightButton << ctrlAlt << false;
}

void TestChannelEditor::memoryMapGesture() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, opens);
    QSignalSpy memoryMap(form_.get(), &ChannelEditor::memoryMapRequested);
    QSignalSpy closing(form_.get(), &ChannelEditor::closeRequested);
    auto* close = form_->findChild<QPushButton*>("cmdClose");
    // Press and release are sent separately, each carrying the modifiers.
    QTest::mousePress(close, button, modifiers);
    QTest::mouseRelease(close, button, modifiers);
    QCOMPARE(memoryMap.count(), opens ? 1 : 0);
    // The gesture on the Close button never counts as a close request, whether or not it opens the
    // memory map.
    QCOMPARE(closing.count(), 0);
}

void TestChannelEditor::chineseCaptions() {
    // Both the language and the window caption change before the captions are applied again.
    state_->language = r526::Language::Chinese;
    state_->channelEditorCaption =
        std::string(r526::text(r526::TextId::ChannelInformationCaption, r526::Language::Chinese));
    form_->applyCaptions();
    form_->refreshChannelGrid();

    QCOMPARE(form_->windowTitle(), str("信道信息"));
    QCOMPARE(cell(0, 0), str("信道"));
    QCOMPARE(cell(0, 1), str("接收频率[MHz]"));
    QCOMPARE(cell(0, 5), str("发射功率"));
    QCOMPARE(form_->findChild<QPushButton*>("cmdClose")->text(), str("关闭(&C)"));
    QCOMPARE(form_->findChild<QLabel*>("LabFreeArea")->text(), str("空位(Bytes):"));
    QCOMPARE(list(0)->itemText(0), str("无"));
    // The tone list keeps all 265 entries; only the captions change.
    QCOMPARE(list(0)->count(), 265);

    grid()->setCurrentCell(1, 1);
    type("440");
    press(Qt::Key_Return);
    // A channel created under Chinese captions gets the same defaults, now shown in Chinese.
    QCOMPARE(cell(1, 3), str("无"));
    QCOMPARE(cell(1, 5), str("高"));
    QCOMPARE(cell(1, 6), str("宽带"));

    openWithEnter(1, 5);
    QCOMPARE(list(1)->itemText(1), str("低"));
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    // The second power entry stores 0xFE just as it does under English captions.
    QCOMPARE(int(state_->image.at(1, 12)), 0xFE);

    // Back to English: the choice list that was filled last follows the language.
    state_->language = r526::Language::English;
    // Switching back to English relabels both lists, including list 1, which last held the power
    // entries.
    form_->applyCaptions();
    QCOMPARE(list(1)->itemText(0), QString("High"));
    QCOMPARE(list(0)->itemText(0), QString("None"));
}

// Creates the QApplication and runs the test slots; the .moc include is needed because this
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestChannelEditor)
#include "tst_channeleditor.moc"
