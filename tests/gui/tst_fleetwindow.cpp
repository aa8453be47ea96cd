// The window that writes several radios at once, offscreen, against virtual radios on
// pseudo-terminals served by one r526-sim process: the menu item, start of every checked radio,
// progress, results and summary, one row started while another runs, cancel, both languages; the
// outcome marks, remembered and duplicate devices, the close question and the opening height.

#include "VirtualRadioProcess.h"
#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/link/ImageComparison.h"
#include "core/model/RadioMemory.h"
#include "gui/app/MainWindow.h"
#include "gui/app/MessageBox.h"
#include "gui/app/ProgramWindows.h"
#include "gui/link/FleetOutcomeMark.h"
#include "gui/link/FleetWindow.h"
#include "platform/FleetDeviceStore.h"
#include "platform/PortNames.h"
#include "platform/QtSettingsBackend.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using r526::gui::FleetOutcomeMark;
using r526::gui::FleetWindow;

namespace {
// Upper bound, in milliseconds, for every wait on a transfer to reach a state.
// closeQuestionGoesAwayWhenTheRadiosFinish also uses it as the delay before it answers a question
// left on screen.
constexpr int RunTimeoutMs = 60000;
// Number of virtual radios the simulator serves. init binds them to port numbers 1 to 3 and points
// port 4 at a missing path, so a fresh window lists four rows with only the first three checked.
constexpr int Radios = 3;
} // namespace

// Each test gets a fresh simulator and a fresh image from init, and cleanup ends the simulator.
// Rows are indexed from 0, while simulator radios and port numbers count from 1, so row r is radio
// r + 1 on COMr+1.
class TestFleetWindow : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuItemOpensTheWindow_data();
    void menuItemOpensTheWindow();
    void writesEveryCheckedRadio();
    void aRowStartsWhileAnotherRuns();
    void cancelStopsEveryRadio();
    void addedDevicesAreListedOnce();
    void enterInTheDeviceFieldOnlyAddsTheDevice();
    void aRadioOfAnotherBandIsNotWritten_data();
    void aRadioOfAnotherBandIsNotWritten();
    void aSilentRadioIsReportedInTheInterfaceLanguage();
    void outcomeOfAReport_data();
    void outcomeOfAReport();
    void closeQuestionGoesAwayWhenTheRadiosFinish();
    void opensTallEnoughForEightRows();

  private:
    // Looks a control up by object name. If it is missing, it logs the name before returning null,
    // so a renamed control can be traced in the output.
    template <typename T> T* control(FleetWindow& window, const QString& name) {
        T* found = window.findChild<T*>(name);
        if (found == nullptr)
            qWarning() << "no control" << name;
        return found;
    }
    // Text of a row's result label; row n's controls all carry the suffix _n.
    QString result(FleetWindow& window, int row) {
        return control<QLabel>(window, QString("lblResult_%1").arg(row))->text();
    }
    // The signs of a finished row: the word on its bar, the bar's colour and the icon's tooltip.
    void checkMarks(FleetWindow& window, int row, FleetOutcomeMark::Kind kind, const QString& word) {
        // A finished row's bar reads 100 for every outcome, failed and cancelled included. The
        // icon is compared against one drawn at the label's own width.
        auto* bar = control<QProgressBar>(window, QString("barProgress_%1").arg(row));
        QCOMPARE(bar->text(), word);
        QCOMPARE(bar->value(), 100);
        QCOMPARE(bar->palette().color(QPalette::Highlight), FleetOutcomeMark::colour(kind));
        auto* mark = control<QLabel>(window, QString("lblOutcome_%1").arg(row));
        QCOMPARE(mark->pixmap().toImage(), FleetOutcomeMark::icon(kind, mark->width()).toImage());
        QCOMPARE(mark->toolTip(), word);
    }
    void click(FleetWindow& window, const QString& name) {
        QTest::mouseClick(control<QPushButton>(window, name), Qt::LeftButton);
    }
    // k is the 1-based radio number; the simulator keeps radio k's memory in radio-k.dat inside
    // this test's radios_ folder.
    r526::DataImage radioMemory(int k) const {
        return r526::parseDataFile(
            r526::readWholeFile(QDir(radios_).filePath(QString("radio-%1.dat").arg(k)).toStdString()));
    }
    // Polls up to 50 times, 20 ms apart, for about one second, instead of checking once: the file
    // must exist and match state_.image on the transferred blocks. A radio that was never written
    // therefore costs the full second before false.
    bool holdsImage(int k) const {
        for (int wait = 0; wait < 50; ++wait) {
            if (QFile::exists(QDir(radios_).filePath(QString("radio-%1.dat").arg(k))) &&
                r526::compareImages(radioMemory(k), state_.image, r526::ComparedBytes::TransferredBlocks,
                                    r526::Language::English)
                    .equal())
                return true;
            QTest::qWait(20);
        }
        return false;
    }

    // One temporary folder for the whole run; it holds the config, the data folder where backups
    // go and each test's radio folder.
    QTemporaryDir dir_;
    // Folder named after the current test function, so tests never share radio files.
    QString radios_;
    // Replaced in init and reset in cleanup, which ends the simulator process before the next test
    // starts.
    std::unique_ptr<VirtualRadioProcess> sim_;
    // The image the windows write; rebuilt by init for each test.
    r526::AppState state_;
};

void TestFleetWindow::initTestCase() {
    // The redirects must come before any window exists, so settings, remembered devices and
    // backups all land under dir_. writesEveryCheckedRadio looks for backups in
    // data/R-526/backups.
    QVERIFY(dir_.isValid());
    qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir_.filePath("data").toLocal8Bit());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.filePath("config"));
}

void TestFleetWindow::init() {
    // Clears the queued answers and shown count, since several tests expect shownCount() to be 0.
    r526::gui::MessageBox::reset();
    // Empties the remembered devices, since addedDevicesAreListedOnce saves some that would
    // otherwise show up as a fifth row in later tests.
    r526::platform::FleetDeviceStore::save({});
    radios_ = dir_.filePath(QString("radios-%1").arg(QTest::currentTestFunction()));
    sim_ = std::make_unique<VirtualRadioProcess>();
    // startSeveral returns an empty string on success; anything else is an error text that
    // QCOMPARE prints.
    QCOMPARE(sim_->startSeveral(radios_, Radios), QString());
    // devices() is 0-based, while port numbers start at 1.
    for (int number = 1; number <= Radios; ++number)
        r526::platform::PortNames::setDevice(number, sim_->devices()[number - 1]);
    // Port 4 points at a path that does not exist. Its row opens unchecked and fails without
    // touching anything when checked.
    r526::platform::PortNames::setDevice(4, dir_.filePath("no-such-device"));
    state_ = r526::AppState();
    // After the new-image defaults, bytes 0x10 to 0x11F get address * 7 + 3 truncated to a byte.
    // For example 0x10 gives 115 and 0x30 gives 339 - 256 = 83, so a written radio differs from a
    // fresh one.
    r526::fillNewImage(state_);
    for (int address = 0x10; address < 0x120; ++address)
        state_.image[address] = static_cast<std::uint8_t>(address * 7 + 3);
}

void TestFleetWindow::cleanup() {
    // Destroying the process object ends the simulator and its pseudo-terminals.
    sim_.reset();
}

// Expected captions per language: menu item, window title, Start button, and the summary before
// any run.
void TestFleetWindow::menuItemOpensTheWindow_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("summary");
    QTest::newRow("English") << false << "Program &Several Radios..."
                             << "Program Several Radios"
                             << "&Start"
                             << "0 written and verified, 0 failed";
    QTest::newRow("Chinese") << true << "多台对讲机写入(&S)..."
                             << "多台对讲机写入"
                             << "开始(&S)"
                             << "已写入并校验 0 台，失败 0 台";
}

// Builds the real main window with the program windows installed. The language is changed after
// show, so applyCaptions is what makes the menu text follow it.
void TestFleetWindow::menuItemOpensTheWindow() {
    QFETCH(bool, chinese);
    QFETCH(QString, item);
    r526::AppState state;
    r526::platform::QtSettingsBackend settings;
    r526::gui::MainWindow window(state, settings);
    r526::gui::installProgramWindows(window, state);
    window.show();
    state.language = (chinese ? r526::Language::Chinese : r526::Language::English);
    window.applyCaptions();
    QAction* action = window.findChild<QAction*>("MnuProgramFleet");
    QVERIFY(action != nullptr);
    QCOMPARE(action->text(), item);
    action->trigger();
    auto* fleet = window.findChild<FleetWindow*>("frmFleet");
    QVERIFY(fleet != nullptr);
    QVERIFY(fleet->isVisible());
    QTEST(fleet->windowTitle(), "title");
    QTEST(control<QPushButton>(*fleet, "cmdStart")->text(), "start");
    QTEST(control<QLabel>(*fleet, "lblSummary")->text(), "summary");
    // Four rows: the ports COM1 to COM4 and no added devices, because init cleared the store.
    QCOMPARE(fleet->rowCount(), 4);
    // The ports whose devices exist are checked; the missing fourth is not.
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(control<QCheckBox>(*fleet, QString("chkRadio_%1").arg(row))->text(),
                 QString("COM%1").arg(row + 1));
        QCOMPARE(control<QCheckBox>(*fleet, QString("chkRadio_%1").arg(row))->isChecked(), row < Radios);
    }
    QCOMPARE(control<QLabel>(*fleet, "lblDevice_0")->text(), sim_->devices()[0]);
    // Opening it again brings the same window forward.
    action->trigger();
    // Triggering the menu item again must not create a second FleetWindow child.
    QCOMPARE(window.findChildren<FleetWindow*>().size(), 1);
    fleet->close();
}

void TestFleetWindow::writesEveryCheckedRadio() {
    // COM4 is checked as well, so four jobs start and the one on the missing device fails.
    FleetWindow window(state_);
    window.show();
    control<QCheckBox>(window, "chkRadio_3")->setChecked(true);
    // Counts every finished job, failed ones included, so four are expected.
    QSignalSpy finished(&window.runner(), &r526::platform::TransferRunner::radioFinished);
    click(window, "cmdStart");
    QVERIFY(window.runner().anyRunning());
    // All four jobs are already running when the click returns, and the summary counts them at
    // once.
    QCOMPARE(control<QLabel>(window, "lblSummary")->text(),
             QString("0 written and verified, 0 failed, 4 running"));
    // A row's own Start button is disabled while that row runs; Cancel is enabled only while
    // something runs.
    QVERIFY(!control<QPushButton>(window, "cmdStartRadio_0")->isEnabled());
    QVERIFY(control<QPushButton>(window, "cmdCancel")->isEnabled());
    // Every radio's own bar and phase move while the others run.
    QTRY_VERIFY_WITH_TIMEOUT(control<QProgressBar>(window, "barProgress_0")->value() > 0 &&
                                 control<QProgressBar>(window, "barProgress_1")->value() > 0 &&
                                 control<QProgressBar>(window, "barProgress_2")->value() > 0,
                             RunTimeoutMs);
    QVERIFY(!control<QLabel>(window, "lblPhase_2")->text().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!window.runner().anyRunning(), RunTimeoutMs);
    QCOMPARE(finished.size(), 4);
    for (int row = 0; row < Radios; ++row) {
        QCOMPARE(result(window, row), QString("Written and verified."));
        QCOMPARE(control<QProgressBar>(window, QString("barProgress_%1").arg(row))->value(), 100);
        QVERIFY(control<QLabel>(window, QString("lblResult_%1").arg(row))
                    ->toolTip()
                    .startsWith("Written and verified.\nBackup saved to "));
        QVERIFY2(holdsImage(row + 1), qPrintable(QString::number(row + 1)));
        checkMarks(window, row, FleetOutcomeMark::Kind::Written, "Written");
    }
    // The missing device fails before anything is sent, so the text ends with the untouched note.
    QVERIFY2(result(window, 3).endsWith("The radio was not touched."), qPrintable(result(window, 3)));
    checkMarks(window, 3, FleetOutcomeMark::Kind::Failed, "Failed");
    QCOMPARE(control<QLabel>(window, "lblSummary")->text(), QString("3 written and verified, 1 failed"));
    QVERIFY(!control<QPushButton>(window, "cmdCancel")->isEnabled());
    // One backup per radio, named with its port.
    const QDir backups(dir_.filePath("data/R-526/backups"));
    for (int row = 0; row < Radios; ++row) {
        const QString tip = control<QLabel>(window, QString("lblResult_%1").arg(row))->toolTip();
        // section('\n', 1) keeps everything from the second line on, and mid drops the "Backup
        // saved to " prefix, leaving the path.
        const QString path = tip.section('\n', 1).mid(QString("Backup saved to ").size());
        QCOMPARE(QFileInfo(path).absolutePath(), backups.absolutePath());
        QVERIFY2(QFileInfo(path).fileName().contains(QString("_COM%1_").arg(row + 1)), qPrintable(path));
        QVERIFY(QFileInfo::exists(path));
    }
    // The next radio on the first cable already holds the data: a count of its own.
    click(window, "cmdStartRadio_0");
    QCOMPARE(control<QProgressBar>(window, "barProgress_0")->text(), QString("0%"));
    QTRY_VERIFY_WITH_TIMEOUT(!window.runner().anyRunning(), RunTimeoutMs);
    QVERIFY2(result(window, 0).startsWith("The radio already holds this data"),
             qPrintable(result(window, 0)));
    checkMarks(window, 0, FleetOutcomeMark::Kind::AlreadyHeld, "Already held");
    QCOMPARE(control<QLabel>(window, "lblSummary")->text(),
             QString("3 written and verified, 1 already held this data, 1 failed"));
}

void TestFleetWindow::aRowStartsWhileAnotherRuns() {
    // The same flow in Chinese, one row at a time through the per-row Start buttons.
    state_.language = r526::Language::Chinese;
    FleetWindow window(state_);
    window.show();
    QCOMPARE(window.windowTitle(), QString("多台对讲机写入"));
    QCOMPARE(result(window, 0), QString("就绪"));
    click(window, "cmdStartRadio_0");
    // Waits until row 0 is past 10% so the second start happens while the first is under way.
    QTRY_VERIFY_WITH_TIMEOUT(control<QProgressBar>(window, "barProgress_0")->value() > 10, RunTimeoutMs);
    QVERIFY(window.runner().running(0));
    QVERIFY(!window.runner().running(1));
    // Starting row 1 leaves row 0 running, and an unstarted row 2 still reads Ready.
    click(window, "cmdStartRadio_1");
    QVERIFY(window.runner().running(0));
    QVERIFY(window.runner().running(1));
    QCOMPARE(result(window, 2), QString("就绪"));
    QTRY_VERIFY_WITH_TIMEOUT(!window.runner().running(0), RunTimeoutMs);
    QCOMPARE(result(window, 0), QString("写入并校验成功。"));
    QVERIFY(window.runner().running(1));
    // While a row runs, the summary carries a third running count that disappears once all rows
    // end.
    QCOMPARE(control<QLabel>(window, "lblSummary")->text(),
             QString("已写入并校验 1 台，失败 0 台，正在写入 1 台"));
    QTRY_VERIFY_WITH_TIMEOUT(!window.runner().anyRunning(), RunTimeoutMs);
    QCOMPARE(result(window, 1), QString("写入并校验成功。"));
    QCOMPARE(control<QLabel>(window, "lblSummary")->text(), QString("已写入并校验 2 台，失败 0 台"));
    // Radio numbers are 1-based: rows 0 and 1 are radios 1 and 2.
    QVERIFY(holdsImage(1));
    QVERIFY(holdsImage(2));
}

void TestFleetWindow::cancelStopsEveryRadio() {
    FleetWindow window(state_);
    window.show();
    click(window, "cmdStart");
    // Waits until all three radios are in the Write phase and row 2 is past 40%, so the cancel
    // lands mid-write and every result reports a partly written radio.
    QTRY_VERIFY_WITH_TIMEOUT(control<QLabel>(window, "lblPhase_0")->text() == "Write" &&
                                 control<QLabel>(window, "lblPhase_1")->text() == "Write" &&
                                 control<QLabel>(window, "lblPhase_2")->text() == "Write",
                             RunTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(control<QProgressBar>(window, "barProgress_2")->value() > 40, RunTimeoutMs);
    click(window, "cmdCancel");
    // Cancel stops the jobs before the click returns; no wait is needed.
    QVERIFY(!window.runner().anyRunning());
    for (int row = 0; row < Radios; ++row)
        QCOMPARE(result(window, row), QString("Cancelled. The radio was partly written."));
    for (int row = 0; row < Radios; ++row)
        checkMarks(window, row, FleetOutcomeMark::Kind::Cancelled, "Cancelled");
    // Cancelled rows get a count of their own rather than adding to the failures. COM4 was not
    // checked, so only three rows count.
    QCOMPARE(control<QLabel>(window, "lblSummary")->text(),
             QString("0 written and verified, 3 cancelled, 0 failed"));
    // Closing with nothing running asks nothing.
    window.close();
    QCOMPARE(r526::gui::MessageBox::shownCount(), 0);
}

// Enter in "Another device" adds the device and presses no other button, also after Start has had
// the focus once; Enter presses Start only while Start has the focus.
void TestFleetWindow::enterInTheDeviceFieldOnlyAddsTheDevice() {
    // Focus goes to Start and then to the device field, so Start has held the focus once before
    // Enter is pressed in the field.
    FleetWindow window(state_);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* start = control<QPushButton>(window, "cmdStart");
    auto* device = control<QLineEdit>(window, "txtNewDevice");
    for (QWidget* focused : std::initializer_list<QWidget*>{start, device}) {
        focused->setFocus();
        QTRY_VERIFY(focused->hasFocus());
    }
    QSignalSpy added(control<QPushButton>(window, "cmdAddDevice"), &QPushButton::clicked);
    // Types a path that does not exist, then presses Return in the field.
    QTest::keyClicks(device, dir_.filePath("ttyUSB5"));
    QTest::keyClick(device, Qt::Key_Return);
    // Enter reaches the Add button as a click signal, so the spy counts it.
    QCOMPARE(added.count(), 1);
    QCOMPARE(window.rowCount(), 5);
    QCOMPARE(control<QCheckBox>(window, "chkRadio_4")->text(), dir_.filePath("ttyUSB5"));
    QVERIFY(device->text().isEmpty());
    QVERIFY(!window.runner().anyRunning());
    // Every row, the new one included, still reads Ready, proving Start was not pressed.
    for (int row = 0; row < window.rowCount(); ++row)
        QCOMPARE(result(window, row), QString("Ready"));
    // Keypad Enter on the now empty field clicks Add again, but an empty text adds no row.
    QTest::keyClick(device, Qt::Key_Enter);
    QCOMPARE(added.count(), 2);
    QCOMPARE(window.rowCount(), 5);
    QVERIFY(!window.runner().anyRunning());

    start->setFocus();
    QTRY_VERIFY(start->hasFocus());
    QTest::keyClick(start, Qt::Key_Return);
    QVERIFY(window.runner().anyRunning());
    // Stops the started run so no transfer outlives the window at the end of the test.
    window.cancelAll();
    QTRY_VERIFY_WITH_TIMEOUT(!window.runner().anyRunning(), RunTimeoutMs);
}

// The result text each row shows in each language when the bands differ.
void TestFleetWindow::aRadioOfAnotherBandIsNotWritten_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("text");
    QTest::newRow("English")
        << false
        << "The radio is set to the 400-470 MHz band, but the data to write is for 136-174 MHz. "
           "Nothing was written, because the band differs.";
    QTest::newRow("Chinese") << true
                             << QString::fromUtf8(
                                    "对讲机的频段是 400-470 MHz，而要写入的数据是 136-174 MHz 频段的。 "
                                    "由于频段不同，未写入任何数据。");
}

// The virtual radios are set to 400-470 MHz; an image for 136-174 MHz is written into none of them:
// each row says why, and nobody is asked.
void TestFleetWindow::aRadioOfAnotherBandIsNotWritten() {
    QFETCH(bool, chinese);
    QFETCH(QString, text);
    // Sets the image's band to 136-174 MHz, while the virtual radios stay at 400-470 MHz.
    r526::RadioMemory(state_.image).setBand({136, 174});
    state_.language = chinese ? r526::Language::Chinese : r526::Language::English;
    FleetWindow window(state_);
    window.show();
    click(window, "cmdStart");
    QTRY_VERIFY_WITH_TIMEOUT(!window.runner().anyRunning(), RunTimeoutMs);
    for (int row = 0; row < Radios; ++row) {
        QCOMPARE(result(window, row), text);
        // result(row) holds the row's finished report. A backup is saved even though nothing is
        // written.
        const r526::JobReport& report = *window.runner().result(row);
        QCOMPARE(report.outcome, r526::JobOutcome::BandDiffers);
        QCOMPARE(report.radio, r526::RadioState::Untouched);
        QVERIFY(QFileInfo::exists(QString::fromStdString(report.backupPath)));
        // Each false answer waits out holdsImage's full second of polling.
        QVERIFY(!holdsImage(row + 1));
    }
    // The band mismatch is reported only in the rows; no message box appears.
    QCOMPARE(r526::gui::MessageBox::shownCount(), 0);
}

void TestFleetWindow::addedDevicesAreListedOnce() {
    FleetWindow window(state_);
    window.show();
    auto* device = control<QLineEdit>(window, "txtNewDevice");
    // A path under dir_ that does not exist; it is still listed, with its row and device label
    // showing the path.
    device->setText(dir_.filePath("ttyUSB9"));
    click(window, "cmdAddDevice");
    QCOMPARE(window.rowCount(), 5);
    QCOMPARE(control<QCheckBox>(window, "chkRadio_4")->text(), dir_.filePath("ttyUSB9"));
    QCOMPARE(control<QLabel>(window, "lblDevice_4")->text(), dir_.filePath("ttyUSB9"));
    QVERIFY(device->text().isEmpty());
    // A device already listed (here COM1's) is not added again, and the window says so.
    device->setText(sim_->devices()[0]);
    click(window, "cmdAddDevice");
    QCOMPARE(window.rowCount(), 5);
    QCOMPARE(control<QLabel>(window, "lblDeviceNote")->text(),
             QString("This device is already listed (COM1)."));
    QCOMPARE(device->text(), sim_->devices()[0]);
    QTest::keyClick(device, Qt::Key_Backspace);
    QVERIFY(control<QLabel>(window, "lblDeviceNote")->text().isEmpty());
    // The added device is kept with the settings: the next window lists it again.
    {
        FleetWindow next(state_);
        QCOMPARE(next.rowCount(), 5);
        QCOMPARE(control<QCheckBox>(next, "chkRadio_4")->text(), dir_.filePath("ttyUSB9"));
        QVERIFY(!control<QCheckBox>(next, "chkRadio_4")->isChecked()); // no such device
        next.addDevice(dir_.filePath("ttyUSB8"));
    }
    // The store keeps devices in the order they were added.
    QCOMPARE(r526::platform::FleetDeviceStore::load(),
             QStringList({dir_.filePath("ttyUSB9"), dir_.filePath("ttyUSB8")}));
    // Closing while radios run asks first; No keeps the window and the transfers.
    click(window, "cmdStartRadio_0");
    r526::gui::MessageBox::setNextAnswer(QMessageBox::No);
    QVERIFY(!window.close());
    QVERIFY(window.runner().running(0));
    QCOMPARE(r526::gui::MessageBox::lastText(),
             QString("Radios are still being written. Cancel them and close?"));
    // Yes cancels the run during close, and the row's report records Cancelled.
    r526::gui::MessageBox::setNextAnswer(QMessageBox::Yes);
    window.close();
    QVERIFY(!window.runner().anyRunning());
    QVERIFY(window.runner().result(0).has_value());
    QCOMPARE(window.runner().result(0)->outcome, r526::JobOutcome::Cancelled);
}

// The radio's own failure comes in the engine's words; the window leads it with its own text.
void TestFleetWindow::aSilentRadioIsReportedInTheInterfaceLanguage() {
    // A separate simulator started with --silent serves one device that never answers. It is added
    // as row 4 and started alone.
    VirtualRadioProcess silent;
    QCOMPARE(silent.start({"--silent"}), QString());
    state_.language = r526::Language::Chinese;
    FleetWindow window(state_);
    window.show();
    control<QLineEdit>(window, "txtNewDevice")->setText(silent.device());
    click(window, "cmdAddDevice");
    click(window, "cmdStartRadio_4");
    QTRY_VERIFY_WITH_TIMEOUT(!window.runner().anyRunning(), RunTimeoutMs);
    const QString text = result(window, 4);
    // The window's Chinese lead-in comes first, then the engine's English failure text, then the
    // untouched note. The tooltip carries the same full text.
    QVERIFY2(text.startsWith("对讲机未按预期应答： no reply to the handshake"), qPrintable(text));
    QVERIFY2(text.endsWith("对讲机未被改动。"), qPrintable(text));
    QCOMPARE(control<QLabel>(window, "lblResult_4")->toolTip(), text);
    QCOMPARE(control<QLabel>(window, "lblSummary")->text(), QString("已写入并校验 0 台，失败 1 台"));
}

// What a finished radio's report shows: a user's cancel is not a failure, and a radio the run
// gave up on after a failure is one, though the job ended cancelled.
void TestFleetWindow::outcomeOfAReport_data() {
    // Outcomes and kinds are stored as ints and cast back in the test.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("kind");
    using O = r526::JobOutcome;
    using K = FleetOutcomeMark::Kind;
    QTest::newRow("written and verified") << int(O::WrittenAndVerified) << "" << int(K::Written);
    QTest::newRow("written") << int(O::Written) << "" << int(K::Written);
    QTest::newRow("already held") << int(O::AlreadyEqual) << "" << int(K::AlreadyHeld);
    QTest::newRow("cancelled by the user") << int(O::Cancelled) << "" << int(K::Cancelled);
    // Cancelled with a failure text counts as Failed; only an empty failure makes it a user's
    // cancel.
    QTest::newRow("given up after a failure") << int(O::Cancelled) << "no reply" << int(K::Failed);
    QTest::newRow("backup not saved") << int(O::BackupNotSaved) << "disk full" << int(K::Failed);
    QTest::newRow("port failed") << int(O::Failed) << "no such device" << int(K::Failed);
    QTest::newRow("band differs") << int(O::BandDiffers) << "another band" << int(K::Failed);
    // A Read outcome is shown with the Written mark.
    QTest::newRow("read") << int(O::Read) << "" << int(K::Written);
}

void TestFleetWindow::outcomeOfAReport() {
    QFETCH(int, outcome);
    QFETCH(QString, failure);
    QFETCH(int, kind);
    r526::JobReport report;
    report.outcome = static_cast<r526::JobOutcome>(outcome);
    report.failure = failure.toStdString();
    // FleetOutcomeMark::of picks the kind from the outcome and whether the failure text is empty.
    QCOMPARE(int(FleetOutcomeMark::of(report)), kind);
    // Every outcome has a colour and an icon of its own.
    using K = FleetOutcomeMark::Kind;
    // Compares the row's kind against each of the other three kinds, by colour and by the icon
    // drawn at 16 pixels.
    for (K other : {K::Written, K::AlreadyHeld, K::Cancelled, K::Failed}) {
        if (int(other) == kind)
            continue;
        QVERIFY(FleetOutcomeMark::colour(other) != FleetOutcomeMark::colour(K(kind)));
        QVERIFY(FleetOutcomeMark::icon(other, 16).toImage() != FleetOutcomeMark::icon(K(kind), 16).toImage());
    }
}

// Asked whether to cancel the radios and close, the user waits: once the radios have finished the
// question closes itself, and the window stays with their results.
void TestFleetWindow::closeQuestionGoesAwayWhenTheRadiosFinish() {
    // close() opens the question in a modal loop and stays inside it until the question closes.
    // Both timers therefore fire while close() is still running.
    FleetWindow window(state_);
    window.show();
    click(window, "cmdStartRadio_0");
    QString asked;
    // Fires once the question is up, so the active modal widget is the box, and its text is
    // recorded.
    QTimer::singleShot(0, &window, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            asked = box->text();
    });
    // Should the question stay, it is answered No after the run's time so that the test ends.
    bool answeredByTheTest = false;
    // A fallback answer after RunTimeoutMs; answeredByTheTest records whether the box was still
    // open then.
    QTimer::singleShot(RunTimeoutMs, &window, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            answeredByTheTest = true;
            box->button(QMessageBox::No)->click();
        }
    });
    // close() returns false because the question ended without a Yes. The checks that follow show
    // that the box went away by itself once the radio finished.
    QVERIFY(!window.close());
    QCOMPARE(asked, QString("Radios are still being written. Cancel them and close?"));
    QVERIFY(!answeredByTheTest);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(!window.runner().anyRunning());
    QVERIFY(window.isVisible());
    QCOMPARE(result(window, 0), QString("Written and verified."));
    window.close();
    QVERIFY(!window.isVisible());
}

void TestFleetWindow::opensTallEnoughForEightRows() {
    FleetWindow window(state_);
    window.show();
    // The table's visible area must fit RowsShownAtOpening rows, taking row 0's height as the row
    // height.
    auto* table = control<QTableWidget>(window, "grdRadios");
    QVERIFY(table->viewport()->height() >= FleetWindow::RowsShownAtOpening * table->rowHeight(0));
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFleetWindow)
#include "tst_fleetwindow.moc"
