// The clone dialog over a real pseudo-terminal: the virtual radio answers at the line's true pace,
// the dialog's transfer runs through the real serial port, message boxes are answered in advance.

#include "VirtualRadioProcess.h"
#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/codec/FrequencyCodec.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/link/CloneWire.h"
#include "core/model/ChannelGrid.h"
#include "gui/app/MainWindow.h"
#include "gui/app/MessageBox.h"
#include "gui/link/CloneDialog.h"
#include "gui/link/PortWindow.h"
#include "gui/link/RadioLinkWiring.h"
#include "platform/PortNames.h"
#include "platform/QtSettingsBackend.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <vector>

using namespace r526::gui;
using namespace r526::platform;

namespace {
// Upper bound for each wait on a transfer: the virtual radio answers at the serial line's real
// pace, so a full read or write takes real time, and a silent radio needs every handshake retry to
// run out.
constexpr int TransferTimeoutMs = 30000;
// The exact log line the dialog writes when it sends the handshake; readThroughDialog expects the
// log to open with it, and failedTransfer counts how often it appears to count handshake attempts.
const QString HandshakeLine = "PC       : &H50  &H4F  &H52  &H47  &H52  &H41  &H4D  ";

// The addresses a transfer carries: 0x000-0x127 and 0x3B0-0x3FF.
bool travels(int address) {
    // Two ranges of 0x128 and 0x50 bytes, 296 + 80 = 376 bytes, which the dialog moves as 47
    // blocks of 8; for example 0x127 and 0x3B0 travel, while 0x128 and 0x3AF do not.
    return address < 0x128 || address >= 0x3B0;
}

// An image whose non-travelling bytes carry a pattern, so that a read can be seen to keep them.
r526::AppState patternedState() {
    // fillNewImage sets the travelling bytes; only the bytes between the two ranges are
    // overwritten afterwards.
    r526::AppState state;
    r526::fillNewImage(state);
    // address * 7 is truncated to a byte, so 0x128 (296) gives 2072, which stores 0x18; a transfer
    // that wrote into this range would break the pattern.
    for (int address = 0x128; address < 0x3B0; ++address)
        state.image[address] = static_cast<std::uint8_t>(address * 7);
    return state;
}
} // namespace

// Each test slot builds its own dialog or main window against one temporary folder; init copies a
// fresh radio file and clears queued message box answers before every slot.
class TestCloneDialog : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void opening_data();
    void opening();
    void diagnosticsButton();
    void readThroughDialog_data();
    void readThroughDialog();
    void writeThroughDialog();
    void cancelMidTransfer();
    void failedTransfer_data();
    void failedTransfer();
    void portCannotBeOpened_data();
    void portCannotBeOpened();
    void fromMainWindow();

  private:
    // Starts the virtual radio on radioFile_ plus any fault flags, and maps port number 1 to its
    // pseudo-terminal only when the start succeeded; it returns the start error, or an empty
    // string on success.
    QString startRadio(VirtualRadioProcess& radio, const QStringList& faults);
    // Looks a dialog button up by object name; the result is null if no child has that name.
    QPushButton* button(CloneDialog& dialog, const char* name) {
        return dialog.findChild<QPushButton*>(name);
    }
    void clickBegin(CloneDialog& dialog) { QTest::mouseClick(button(dialog, "CmdBegin"), Qt::LeftButton); }
    // The Ctrl+Alt middle click on Begin reveals Command1, and a left click on Command1 turns
    // diagnostics on and shows the log, as diagnosticsButton checks step by step.
    void showLog(CloneDialog& dialog) {
        QTest::mouseClick(button(dialog, "CmdBegin"), Qt::MiddleButton,
                          Qt::ControlModifier | Qt::AltModifier);
        QTest::mouseClick(button(dialog, "Command1"), Qt::LeftButton);
    }

    // Holds the config folder, the data folder and the radio file for the whole run; it is removed
    // when the test object is destroyed.
    QTemporaryDir dir_;
    // The virtual radio's memory file, copied fresh from the demo data before every test function.
    QString radioFile_;
};

void TestCloneDialog::initTestCase() {
    QVERIFY(dir_.isValid());
    // The port numbers' devices live in a settings file of the test's own.
    qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toLocal8Bit());
    // Reads and writes keep backups in the user's data folder.
    qputenv("XDG_DATA_HOME", dir_.filePath("data").toLocal8Bit());
    // Sends Qt's user-scope INI settings into the temporary config folder as well, so the
    // QSettings written in fromMainWindow land where the main window will read them.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.filePath("config"));
    radioFile_ = dir_.filePath("radio.dat");
}

void TestCloneDialog::init() {
    // Answers queued but not consumed by an earlier test function would otherwise be given to the
    // wrong box.
    MessageBox::clearAnswers();
    // QFile::copy does not overwrite an existing file, so the file a previous test left behind has
    // to go first.
    QFile::remove(radioFile_);
    QVERIFY(QFile::copy(QStringLiteral(R526_SOURCE_DIR "/scripts/demo-radio.dat"), radioFile_));
    // The copy keeps the source's permissions; the owner needs write access because the radio
    // stores its memory back into this file after a write.
    QFile::setPermissions(radioFile_, QFile::ReadOwner | QFile::WriteOwner);
}

QString TestCloneDialog::startRadio(VirtualRadioProcess& radio, const QStringList& faults) {
    // The file argument comes first and the fault flags follow it on the radio's command line.
    const QString failure = radio.start(QStringList{"--file", radioFile_} + faults);
    if (failure.isEmpty())
        PortNames::setDevice(1, radio.device());
    return failure;
}

// direction is cast to CloneDirection, with 0 for read and 1 for write; every row expects the
// label to start at 0%.
void TestCloneDialog::opening_data() {
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("read") << 0 << false << "Read data from radio"
                          << "Read"
                          << "Completion percentage:  0%"
                          << "&Cancel";
    QTest::newRow("write") << 1 << false << "Write data to radio"
                           << "Write"
                           << "Completion percentage:  0%"
                           << "&Cancel";
    QTest::newRow("read chinese") << 0 << true << "从对讲机读取数据"
                                  << "读取"
                                  << "完成进度:  0%"
                                  << "取消(&C)";
    QTest::newRow("write chinese") << 1 << true << "向对讲机写入数据"
                                   << "写入"
                                   << "完成进度:  0%"
                                   << "取消(&C)";
}

void TestCloneDialog::opening() {
    QFETCH(int, direction);
    QFETCH(bool, chinese);
    r526::AppState state;
    state.cloneDirection = static_cast<r526::CloneDirection>(direction);
    state.language = chinese ? r526::Language::Chinese : r526::Language::English;
    // No refresh callback is passed because no transfer runs in this test.
    CloneDialog dialog(state, nullptr);
    dialog.show();

    QTEST(dialog.windowTitle(), "title");
    QTEST(button(dialog, "CmdBegin")->text(), "begin");
    QTEST(button(dialog, "cmdCancel")->text(), "cancel");
    QTEST(dialog.findChild<QLabel*>("lblPercent")->text(), "label");
    auto* bar = dialog.findChild<QProgressBar*>("prgPercent");
    QCOMPARE(bar->minimum(), 0);
    // One progress step per travelling block, so 47 is the bar's full value.
    QCOMPARE(bar->maximum(), 47);
    QCOMPARE(bar->value(), 0);
    QVERIFY(button(dialog, "CmdBegin")->isEnabled());
    QVERIFY(button(dialog, "Command1")->isHidden());
    QVERIFY(dialog.findChild<QPlainTextEdit*>("Text1")->isHidden());
    // The idle dialog has its base height, converted from twips to pixels; the hidden log takes no
    // room.
    QCOMPARE(dialog.height(), CloneDialog::HeightTwips / CloneDialog::TwipsPerPixel);
}

void TestCloneDialog::diagnosticsButton() {
    r526::AppState state;
    CloneDialog dialog(state, nullptr);
    dialog.show();
    QPushButton* begin = button(dialog, "CmdBegin");
    QPushButton* command1 = button(dialog, "Command1");
    auto* text1 = dialog.findChild<QPlainTextEdit*>("Text1");
    // Kept so that the growth caused by the log can be measured against it.
    const int idleHeight = dialog.height();

    // Only the middle button with Ctrl and Alt, and without Shift, reveals the button.
    struct Press {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
    };
    // Each press lacks Ctrl or Alt, adds Shift, or uses the wrong mouse button; none may reveal
    // Command1.
    const Press ignored[] = {{Qt::MiddleButton, Qt::ControlModifier},
                             {Qt::MiddleButton, Qt::AltModifier},
                             {Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier},
                             {Qt::RightButton, Qt::ControlModifier | Qt::AltModifier}};
    for (const Press& press : ignored) {
        QTest::mouseClick(begin, press.button, press.modifiers);
        QVERIFY(command1->isHidden());
    }
    QTest::mouseClick(begin, Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(command1->isVisible());
    // The button starts in its off state, and its text does not follow the interface language.
    QCOMPARE(command1->text(), QString::fromUtf8("调试：关"));

    QTest::mouseClick(command1, Qt::LeftButton);
    QVERIFY(dialog.diagnosticsOn());
    QCOMPARE(command1->text(), QString::fromUtf8("调试：开"));
    QVERIFY(text1->isVisible());
    // Showing the log grows the dialog by exactly the log's height in pixels.
    QCOMPARE(dialog.height(), idleHeight + CloneDialog::LogHeightTwips / CloneDialog::TwipsPerPixel);

    QTest::mouseClick(command1, Qt::LeftButton);
    QVERIFY(!dialog.diagnosticsOn());
    QCOMPARE(command1->text(), QString::fromUtf8("调试：关"));
    QVERIFY(text1->isHidden());
    // Hiding the log again restores the base height, the same value as idleHeight.
    QCOMPARE(dialog.height(), CloneDialog::HeightTwips / CloneDialog::TwipsPerPixel);

    // The same gesture hides the button again.
    QTest::mouseClick(begin, Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(command1->isHidden());
}

void TestCloneDialog::readThroughDialog_data() {
    // Each transfer test that has a diagnostics row runs both with and without the log, because
    // the dialog ends differently in each case.
    QTest::addColumn<bool>("diagnostics");
    QTest::newRow("diagnostics off") << false;
    QTest::newRow("diagnostics on") << true;
}

// A read replaces the 47 travelling blocks with the radio's memory, keeps the rest, and hands
// the image to the main window; the demo radio's channels then fill the grid.
void TestCloneDialog::readThroughDialog() {
    QFETCH(bool, diagnostics);
    VirtualRadioProcess radio;
    QCOMPARE(startRadio(radio, {}), QString());
    // The radio's memory is parsed before the transfer, because the travelling bytes of the image
    // must end up equal to it.
    const r526::DataImage radioMemory = r526::parseDataFile(r526::readWholeFile(radioFile_.toStdString()));

    r526::AppState state = patternedState();
    // The non-travelling bytes must still equal this copy once the read is done.
    const r526::DataImage before = state.image;
    int refreshes = 0;
    // The callback takes the read image into state and counts its calls; a read must call it
    // exactly once.
    CloneDialog dialog(state, [&](const r526::DataImage& read) {
        state.image = read;
        ++refreshes;
    });
    dialog.show();
    if (diagnostics)
        showLog(dialog);
    // Records whether the dialog closes, and with which result code.
    QSignalSpy finished(&dialog, &QDialog::finished);
    // Baseline count, so that exactly one new box, the completion notice, can be checked
    // afterwards.
    const int shown = MessageBox::shownCount();
    // The answer is queued before the click because the box is modal and would otherwise block the
    // test.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    clickBegin(dialog);
    // Begin stays disabled while a transfer runs, so a second start cannot overlap the first.
    QVERIFY(!button(dialog, "CmdBegin")->isEnabled());

    if (diagnostics) {
        // The log stays readable: the dialog remains open, ready for a new start.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.job()->result().has_value() && dialog.engine().transferCompleted() &&
                                     dialog.engine().state() == r526::CloneState::Idle,
                                 TransferTimeoutMs);
        QVERIFY(dialog.isVisible());
        QVERIFY(finished.isEmpty());
        QVERIFY(button(dialog, "CmdBegin")->isEnabled());
        const QString log = dialog.findChild<QPlainTextEdit*>("Text1")->toPlainText();
        QVERIFY(log.startsWith(HandshakeLine));
        // Request lines sent for the first and the last travelling block must both appear in the
        // log.
        QVERIFY(log.contains("PC       : &H52  &H00  &H00  &H08  "));
        QVERIFY(log.contains("PC       : &H52  &H03  &HF8  &H08  "));
        QVERIFY(log.contains("           Complete!! "));
    } else {
        // Without the log the dialog closes itself, and the result code must be Accepted.
        QVERIFY(finished.wait(TransferTimeoutMs));
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
    }

    QCOMPARE(MessageBox::shownCount(), shown + 1);
    QCOMPARE(MessageBox::lastText(), QString("Reading completed!"));
    QCOMPARE(MessageBox::lastTitle(), QString("R-526"));
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Information);
    // The callback ran exactly once, and it was the callback that put the read image into state.
    QCOMPARE(refreshes, 1);
    QCOMPARE(dialog.findChild<QLabel*>("lblPercent")->text(), QString("Completion percentage:  100%"));
    QCOMPARE(dialog.findChild<QProgressBar*>("prgPercent")->value(), 47);
    // Every byte is checked: travelling bytes come from the radio, all others from the image as it
    // was before the read; a failure names the address in hex.
    for (int address = 0; address < r526::DataImage::Size; ++address) {
        const std::uint8_t expected = travels(address) ? radioMemory[address] : before[address];
        QVERIFY2(state.image[address] == expected, qPrintable(QString::number(address, 16)));
    }
    // An image brought in by a read counts as modified.
    QVERIFY(r526::imageModified(state));

    const r526::ChannelCells cells = r526::refreshChannelGrid(state);
    // The demo radio's five channels, six columns each; the grid's data starts at row 1, column 1,
    // hence the +1 on both indexes.
    const std::vector<std::array<std::string, 6>> channels = {
        {"446.00625", "446.00625", "None", "None", "High", "Narrow"},
        {"446.01875", "446.01875", "67.0", "67.0", "High", "Narrow"},
        {"462.56250", "467.56250", "141.3", "141.3", "High", "Wide"},
        {"433.50000", "433.50000", "D023N", "D023N", "Low", "Narrow"},
        {"451.25000", "456.25000", "None", "100.0", "Low", "Wide"},
    };
    for (std::size_t row = 0; row < channels.size(); ++row) {
        for (int col = 0; col < 6; ++col)
            QCOMPARE(cells[row + 1][col + 1], channels[row][col]);
    }
    // The demo data has no sixth channel, so the first data cell of row 6 is empty.
    QCOMPARE(cells[6][1], std::string());
}

// A write (backed up and verified, as by default) leaves the radio holding the image's 47 travelling
// blocks; the radio keeps them in its file.
void TestCloneDialog::writeThroughDialog() {
    VirtualRadioProcess radio;
    QCOMPARE(startRadio(radio, {}), QString());
    // The radio's bytes outside the travelling ranges must be left exactly as this copy holds
    // them.
    const r526::DataImage radioBefore = r526::parseDataFile(r526::readWholeFile(radioFile_.toStdString()));

    r526::AppState state = patternedState();
    // address + 3 gives values distinct from the demo's, for example 0 gives 3 and 0x127 (295)
    // gives 298, which is stored as 0x2A.
    for (int address = 0; address < 0x128; ++address)
        state.image[address] = static_cast<std::uint8_t>(address + 3);
    // Marks the first and the last byte of the upper travelling range, so that both ends of that
    // range are shown to reach the radio.
    state.image[0x3B0] = 0x5A;
    state.image[0x3FF] = 0xA5;
    state.cloneDirection = r526::CloneDirection::Write;
    const r526::DataImage image = state.image;
    int refreshes = 0;
    // A write must never call the refresh callback; the counter below proves it.
    CloneDialog dialog(state, [&](const r526::DataImage& read) {
        state.image = read;
        ++refreshes;
    });
    dialog.show();
    QSignalSpy finished(&dialog, &QDialog::finished);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    clickBegin(dialog);
    QVERIFY(finished.wait(TransferTimeoutMs));
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
    // Backups go to the data folder redirected in initTestCase, and the message names the backup
    // inside that folder.
    QVERIFY2(MessageBox::lastText().startsWith("Written and verified.\nBackup saved to " +
                                               dialog.backupFolder() + "/"),
             qPrintable(MessageBox::lastText()));
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Information);
    QCOMPARE(refreshes, 0);
    QVERIFY(state.image == image);

    // The expected radio memory combines its old untravelling bytes with the image's travelling
    // ones.
    r526::DataImage expected = radioBefore;
    for (int address = 0; address < r526::DataImage::Size; ++address) {
        if (travels(address))
            expected[address] = image[address];
    }
    // The radio stores its memory once the end command has reached it.
    QTRY_VERIFY_WITH_TIMEOUT(r526::parseDataFile(r526::readWholeFile(radioFile_.toStdString())) == expected,
                             TransferTimeoutMs);
}

// A cancel halfway through must close the dialog without a message box and without touching the
// image.
void TestCloneDialog::cancelMidTransfer() {
    VirtualRadioProcess radio;
    QCOMPARE(startRadio(radio, {}), QString());
    r526::AppState state = patternedState();
    const r526::DataImage before = state.image;
    int refreshes = 0;
    CloneDialog dialog(state, [&](const r526::DataImage& read) {
        state.image = read;
        ++refreshes;
    });
    dialog.show();
    QSignalSpy finished(&dialog, &QDialog::finished);
    const int shown = MessageBox::shownCount();
    // No answer is queued: a cancel must show no box at all, which the count at the end confirms.
    clickBegin(dialog);
    auto* bar = dialog.findChild<QProgressBar*>("prgPercent");
    // Waiting for at least 5 blocks makes sure the cancel lands in the middle of the transfer
    // rather than before it starts.
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() >= 5, TransferTimeoutMs);

    QTest::mouseClick(button(dialog, "cmdCancel"), Qt::LeftButton);
    // No wait is needed here: the click closes the dialog, with the Rejected result, before it
    // returns.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    QCOMPARE(dialog.engine().state(), r526::CloneState::Closed);
    QVERIFY(state.image == before);
    QCOMPARE(refreshes, 0);
    QCOMPARE(MessageBox::shownCount(), shown);
}

void TestCloneDialog::failedTransfer_data() {
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<bool>("diagnostics");
    // The flags are passed to the virtual radio; a silent radio never answers, and the hangup flag
    // drops the line at the given block.
    QTest::addColumn<int>("retries"); // Retry answers before the final Cancel
    QTest::newRow("silent radio") << QStringList{"--silent"} << false << 0;
    QTest::newRow("silent radio, diagnostics on") << QStringList{"--silent"} << true << 0;
    QTest::newRow("silent radio, Retry once") << QStringList{"--silent"} << false << 1;
    QTest::newRow("radio gone at block 5") << QStringList{"--hangup-at-block", "5"} << false << 0;
}

// A transfer that fails asks "Check Connection. Retry or Cancel?"; a silent radio is asked for six
// times (five handshake retries) first, and Retry starts over from the handshake. Cancel closes
// the dialog, or keeps it open with the log when diagnostics are on. The image stays as it was.
void TestCloneDialog::failedTransfer() {
    QFETCH(QStringList, faults);
    QFETCH(bool, diagnostics);
    QFETCH(int, retries);
    VirtualRadioProcess radio;
    QCOMPARE(startRadio(radio, faults), QString());
    r526::AppState state = patternedState();
    const r526::DataImage before = state.image;
    CloneDialog dialog(state, nullptr);
    dialog.show();
    if (diagnostics)
        showLog(dialog);
    QSignalSpy finished(&dialog, &QDialog::finished);
    const int shown = MessageBox::shownCount();
    // Answers are used in order: each Retry starts the transfer again from the handshake, and the
    // final Cancel ends it.
    for (int i = 0; i < retries; ++i)
        MessageBox::setNextAnswer(QMessageBox::Retry);
    MessageBox::setNextAnswer(QMessageBox::Cancel);
    clickBegin(dialog);
    // One error box per failed attempt, so the last attempt is the retries + 1th box.
    QTRY_VERIFY_WITH_TIMEOUT(MessageBox::shownCount() == shown + retries + 1, TransferTimeoutMs);

    QCOMPARE(MessageBox::lastText(), QString("Check Connection. Retry or Cancel?"));
    QCOMPARE(MessageBox::lastTitle(), QString("Error"));
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Critical);
    QCOMPARE(MessageBox::lastButtons(), QMessageBox::Retry | QMessageBox::Cancel);
    // The retry count is only fixed when the radio never answers; the hangup case fails after the
    // handshake.
    if (faults.contains("--silent"))
        QCOMPARE(dialog.engine().handshakeRetries(), 5);
    QVERIFY(state.image == before);
    if (diagnostics) {
        QVERIFY(dialog.isVisible());
        QVERIFY(finished.isEmpty());
        QVERIFY(button(dialog, "CmdBegin")->isEnabled());
        const QString log = dialog.findChild<QPlainTextEdit*>("Text1")->toPlainText();
        // Only the silent radio runs with the log, where the first handshake plus five retries
        // gives six handshake lines and six errors.
        QCOMPARE(log.count(HandshakeLine), 6);
        QCOMPARE(log.count("           Error!! "), 6);
        // The log's step counter is still at 0, because no block was transferred.
        QVERIFY(log.contains(QString::fromUtf8("当前步（加开头两次应答共）：0")));
    } else {
        // Without the log, Cancel closes the dialog as Rejected and leaves the engine Closed.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
        QCOMPARE(dialog.engine().state(), r526::CloneState::Closed);
    }
}

// A port whose device is missing is reported with the device and the reason in the interface
// language, and the dialog stays open and ready.
void TestCloneDialog::portCannotBeOpened_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("reason");
    QTest::newRow("English") << false << "the device does not exist";
    QTest::newRow("Chinese") << true << QString::fromUtf8("设备不存在");
}

// The failure is reported during the click itself, so nothing below needs to wait.
void TestCloneDialog::portCannotBeOpened() {
    QFETCH(bool, chinese);
    QFETCH(QString, reason);
    const QString missing = dir_.filePath("no-such-device");
    // Port 2 is mapped to a path in the temporary folder that is never created.
    PortNames::setDevice(2, missing);
    r526::AppState state = patternedState();
    // The dialog opens the device of the port number held in state, so port 2 is selected here.
    state.comPort = 2;
    state.language = (chinese ? r526::Language::Chinese : r526::Language::English);
    CloneDialog dialog(state, nullptr);
    dialog.show();
    QSignalSpy finished(&dialog, &QDialog::finished);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    clickBegin(dialog);
    QVERIFY(MessageBox::lastText().contains(missing));
    QVERIFY(MessageBox::lastText().contains(reason));
    // The engine returns to Idle rather than Closed, so Begin can be pressed again once the port
    // is corrected.
    QCOMPARE(dialog.engine().state(), r526::CloneState::Idle);
    QVERIFY(button(dialog, "CmdBegin")->isEnabled());
    QVERIFY(dialog.isVisible());
    QVERIFY(finished.isEmpty());
}

// The program as a user meets it: Program > Read brings the radio's channels into the grid, an edit
// goes back with Program > Write, and the port window switches the port shown in the status bar.
void TestCloneDialog::fromMainWindow() {
    VirtualRadioProcess radio;
    QCOMPARE(startRadio(radio, {}), QString());
    // A second radio on a file the test never writes; it is mapped to COM3, while ports 2 and 4
    // stay mapped to a path that does not exist.
    VirtualRadioProcess secondRadio;
    QCOMPARE(secondRadio.start({"--file", dir_.filePath("second.dat")}), QString());
    for (int number = 2; number <= 4; ++number)
        PortNames::setDevice(number, dir_.filePath("missing"));
    PortNames::setDevice(3, secondRadio.device());
    {
        // The remembered settings of an earlier run, next to the devices.
        QSettings stored(QSettings::IniFormat, QSettings::UserScope, "R-526", "BackUp");
        const std::pair<const char*, int> values[] = {
            {"FreqR1", 64}, {"FreqR2", 71}, {"FreqR3", 0}, {"ComPort", 1}, {"Language", 0}};
        for (const auto& [name, value] : values)
            stored.setValue(name, value);
    }

    r526::AppState state;
    QtSettingsBackend settings;
    MainWindow window(state, settings);
    // installRadioLink connects the Program menu's Read and Write actions to the clone dialog.
    installRadioLink(window, state);
    window.show();
    // The port comes from the stored ComPort value of 1.
    QCOMPARE(int(state.comPort), 1);

    // The clone dialog is modal: its Begin button is pressed once it is up.
    const auto transfer = [&](const char* command, const QString& done) {
        bool begun = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CloneDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            begun = true;
            dialog->findChild<QPushButton*>("CmdBegin")->click();
        });
        MessageBox::setNextAnswer(QMessageBox::Ok);
        window.findChild<QAction*>(command)->trigger();
        QVERIFY(begun);
        QVERIFY2(MessageBox::lastText().section('\n', 0, 0) == done, qPrintable(MessageBox::lastText()));
    };

    transfer("MnuProgramRead", "Reading completed!");
    auto* grid = window.findChild<QTableWidget*>("ChannelGrid");
    QVERIFY(grid);
    QCOMPARE(grid->item(1, 1)->text(), QString("446.00625"));
    QCOMPARE(grid->item(3, 2)->text(), QString("467.56250"));
    QCOMPARE(grid->item(4, 3)->text(), QString("D023N"));
    QCOMPARE(window.windowTitle(), QString("R-526[400 - 470 MHz] [FileName: Untitled]"));

    // The new frequency's first four bytes go into image bytes 0x10 to 0x13, inside the lower
    // travelling range.
    const auto edited = r526::encodeFrequency("446.10000");
    for (int i = 0; i < 4; ++i)
        state.image[0x10 + i] = edited[i];
    const r526::DataImage image = state.image;
    transfer("MnuProgramWrite", "Written and verified.");
    // The radio writes its file only after the end command reaches it, which can be after the
    // dialog has closed, so the file is polled.
    QTRY_VERIFY_WITH_TIMEOUT(r526::parseDataFile(r526::readWholeFile(radioFile_.toStdString()))[0x10] ==
                                 edited[0],
                             TransferTimeoutMs);
    const r526::DataImage radioMemory = r526::parseDataFile(r526::readWholeFile(radioFile_.toStdString()));
    for (int address = 0; address < r526::DataImage::Size; ++address) {
        if (travels(address))
            QCOMPARE(radioMemory[address], image[address]);
    }

    window.findChild<QAction*>("MnuSetupCommunicationPort")->trigger();
    auto* form = window.findChild<PortWindow*>();
    QVERIFY(form);
    // The port window probes the ports when it opens; its buttons are checked only after that
    // probing ends.
    QTRY_VERIFY_WITH_TIMEOUT(!form->probing(), TransferTimeoutMs);
    // optPort_2 is the third port button, COM3, which is enabled because the second radio's device
    // exists.
    auto* com3 = form->findChild<QRadioButton*>("optPort_2");
    QVERIFY(com3->isEnabled());
    QTest::mouseClick(com3, Qt::LeftButton);
    QCOMPARE(int(state.comPort), 3);
    QCOMPARE(window.findChild<QLabel*>("MSBarPanel_3")->text(), QString("COM3"));

    // Program > Read offers to save the edited image (given up here), closes the port window, then
    // reads from COM3.
    MessageBox::setNextAnswer(QMessageBox::No);
    transfer("MnuProgramRead", "Reading completed!");
    QVERIFY(window.findChild<PortWindow*>() == nullptr || window.findChild<PortWindow*>()->isHidden());
    // The second radio's file was never written, so channel 1 comes back empty, which proves this
    // read came from COM3 and not from COM1.
    QCOMPARE(grid->item(1, 1)->text(), QString());
}

QTEST_MAIN(TestCloneDialog)
#include "tst_clonedialog.moc"
