// Program > Read Several Radios, offscreen, against virtual radios on pseudo-terminals served by one
// r526-sim process: the menu item beside Program Several Radios, every checked radio read into a
// data file named by its port in the chosen folder with a backup each, both languages, and two
// rows whose files would share a name refused before anything is sent.

#include "VirtualRadioProcess.h"
#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/link/ImageComparison.h"
#include "gui/app/MainWindow.h"
#include "gui/app/MessageBox.h"
#include "gui/app/ProgramWindows.h"
#include "gui/link/FleetWindow.h"
#include "platform/PortNames.h"
#include "platform/QtSettingsBackend.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using r526::gui::FleetWindow;

namespace {
constexpr int RunTimeoutMs = 60000;
// Rows 0 to Radios - 1 belong to ports 1 to Radios, and init points port 4 at a missing device, so
// a fresh window shows Radios + 1 = 4 rows.
constexpr int Radios = 3;
} // namespace

// Each test function gets its own radios folder, output folder and simulator from init, and
// cleanup stops that simulator before the next test.
class TestReadSeveral : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuItemOpensTheWindow_data();
    void menuItemOpensTheWindow();
    void readsEveryCheckedRadioIntoItsFile();
    void rowsSharingAFileNameAreRefused();

  private:
    // On a miss this logs the name and returns nullptr, so a caller that dereferences at once
    // fails with the missing name already in the log.
    template <typename T> T* control(FleetWindow& window, const QString& name) {
        T* found = window.findChild<T*>(name);
        if (found == nullptr)
            qWarning() << "no control" << name;
        return found;
    }
    // Rows are 0-based: row 0 reads "lblResult_0", the row of port COM1.
    QString result(FleetWindow& window, int row) {
        return control<QLabel>(window, QString("lblResult_%1").arg(row))->text();
    }
    void click(FleetWindow& window, const QString& name) {
        QTest::mouseClick(control<QPushButton>(window, name), Qt::LeftButton);
    }
    // Reads radio k's memory straight from the simulator's file radio-k.dat, k being 1-based, so
    // the test sees what the radio holds without talking to it.
    r526::DataImage radioMemory(int k) const {
        return r526::parseDataFile(
            r526::readWholeFile(QDir(radios_).filePath(QString("radio-%1.dat").arg(k)).toStdString()));
    }

    // Holds config, data, and each test's radios and output folders for the whole run; it is
    // removed when the fixture is destroyed.
    QTemporaryDir dir_;
    QString radios_;
    QString out_;
    std::unique_ptr<VirtualRadioProcess> sim_;
    // Replaced in init, so a language set by one test does not reach the next.
    r526::AppState state_;
};

void TestReadSeveral::initTestCase() {
    QVERIFY(dir_.isValid());
    // Config, data and QSettings paths point into the temporary folder before any window reads
    // settings, so settings and backups (data/R-526/backups) stay out of the user's home.
    qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir_.filePath("data").toLocal8Bit());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.filePath("config"));
}

void TestReadSeveral::init() {
    r526::gui::MessageBox::reset();
    // Both folders are named by the running test function, e.g.
    // "read-readsEveryCheckedRadioIntoItsFile", so tests never share radios or output files.
    radios_ = dir_.filePath(QString("radios-%1").arg(QTest::currentTestFunction()));
    out_ = dir_.filePath(QString("read-%1").arg(QTest::currentTestFunction()));
    // The output folder must exist before a test types it into txtFolder.
    QVERIFY(QDir().mkpath(out_));
    sim_ = std::make_unique<VirtualRadioProcess>();
    // startSeveral returns an empty string on success and the failure text otherwise, so a failed
    // start shows its reason in the comparison.
    QCOMPARE(sim_->startSeveral(radios_, Radios), QString());
    // Port numbers start at 1 and devices() at 0: port 1 gets devices()[0].
    for (int number = 1; number <= Radios; ++number)
        r526::platform::PortNames::setDevice(number, sim_->devices()[number - 1]);
    // Port 4 names a path that does not exist, giving a row that cannot open; the read test
    // expects its result to mention "no-such-device".
    r526::platform::PortNames::setDevice(4, dir_.filePath("no-such-device"));
    state_ = r526::AppState();
    // The window reads from state_, which holds a new image rather than an empty state.
    r526::fillNewImage(state_);
}

void TestReadSeveral::cleanup() {
    sim_.reset();
}

void TestReadSeveral::menuItemOpensTheWindow_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("summary");
    QTest::newRow("English") << false << "Read Several Radios..."
                             << "Read Several Radios"
                             << "Folder:"
                             << "0 read, 0 failed";
    QTest::newRow("Chinese") << true << "多台对讲机读取..."
                             << "多台对讲机读取"
                             << "文件夹："
                             << "已读取 0 台，失败 0 台";
}

// The item sits right after Program Several Radios and opens a window of its own.
void TestReadSeveral::menuItemOpensTheWindow() {
    QFETCH(bool, chinese);
    QFETCH(QString, item);
    // This test makes its own state and MainWindow because the menu lives there;
    // installProgramWindows adds the program windows' items to it.
    r526::AppState state;
    r526::platform::QtSettingsBackend settings;
    r526::gui::MainWindow window(state, settings);
    r526::gui::installProgramWindows(window, state);
    window.show();
    // The language is changed after show and applyCaptions retranslates, so the captions compared
    // below depend on that call.
    state.language = chinese ? r526::Language::Chinese : r526::Language::English;
    window.applyCaptions();
    auto* program = window.findChild<QMenu*>("MnuProgram");
    QVERIFY(program != nullptr);
    QAction* action = window.findChild<QAction*>("MnuProgramReadSeveral");
    QVERIFY(action != nullptr);
    QCOMPARE(action->text(), item);
    const QList<QAction*> items = program->actions();
    // indexOf gives -1 when the action is not in the menu; at > 0 also guarantees an item before
    // it to check.
    const qsizetype at = items.indexOf(action);
    QVERIFY(at > 0);
    QCOMPARE(items[at - 1]->objectName(), QString("MnuProgramFleet"));
    action->trigger();
    auto* reader = window.findChild<FleetWindow*>("frmReadSeveral");
    QVERIFY(reader != nullptr);
    QVERIFY(reader->isVisible());
    QTEST(reader->windowTitle(), "title");
    QTEST(control<QLabel>(*reader, "lblFolder")->text(), "folder");
    QTEST(control<QLabel>(*reader, "lblSummary")->text(), "summary");
    // Three simulated ports plus the missing fourth device from init.
    QCOMPARE(reader->rowCount(), 4);
    // The writing window is another one.
    window.findChild<QAction*>("MnuProgramFleet")->trigger();
    QVERIFY(window.findChild<FleetWindow*>("frmFleet") != nullptr);
    // The reading window and the writing window exist side by side.
    QCOMPARE(window.findChildren<FleetWindow*>().size(), 2);
    // Triggering Read Several again while its window exists adds no third FleetWindow.
    action->trigger();
    QCOMPARE(window.findChildren<FleetWindow*>().size(), 2);
}

// Every checked radio goes into FOLDER/COMn.dat, holding that radio's memory, with a backup named
// with its port; the missing fourth device fails alone; the radios are not changed.
void TestReadSeveral::readsEveryCheckedRadioIntoItsFile() {
    // Read direction and no parent: the window reads radios into files.
    FleetWindow window(state_, nullptr, r526::CloneDirection::Read);
    window.show();
    control<QLineEdit>(window, "txtFolder")->setText(out_);
    // The fourth row (index 3) is checked here, and the "4 running" summary below shows all four
    // rows took part.
    control<QCheckBox>(window, "chkRadio_3")->setChecked(true);
    // Each radio's memory before the run, used both as the expected file contents and as proof the
    // radio was left unchanged.
    std::vector<r526::DataImage> before;
    for (int k = 1; k <= Radios; ++k)
        before.push_back(radioMemory(k));
    click(window, "cmdStart");
    // Start returns while the reads are still running, so the summary counts all four as running
    // and none as done.
    QVERIFY(window.runner().anyRunning());
    QCOMPARE(control<QLabel>(window, "lblSummary")->text(), QString("0 read, 0 failed, 4 running"));
    QTRY_VERIFY_WITH_TIMEOUT(!window.runner().anyRunning(), RunTimeoutMs);
    const QDir backups(dir_.filePath("data/R-526/backups"));
    for (int row = 0; row < Radios; ++row) {
        // Row r is saved as COM(r+1).dat, e.g. row 0 gives COM1.dat.
        const QString file = QDir(out_).filePath(QString("COM%1.dat").arg(row + 1));
        QCOMPARE(result(window, row), "Read into " + file);
        const r526::DataImage read = r526::parseDataFile(r526::readWholeFile(file.toStdString()));
        // Only the bytes a transfer carries are compared, since the rest of a data file does not
        // come from the radio.
        QVERIFY(r526::compareImages(read, before[static_cast<std::size_t>(row)],
                                    r526::ComparedBytes::TransferredBlocks, r526::Language::English)
                    .equal());
        QVERIFY(radioMemory(row + 1) == before[static_cast<std::size_t>(row)]);
        const QString tip = control<QLabel>(window, QString("lblResult_%1").arg(row))->toolTip();
        // The second line of the tooltip is "Backup saved to <path>"; section('\n', 1) keeps that
        // line onward and mid drops the prefix, leaving the path.
        const QString backup = tip.section('\n', 1).mid(QString("Backup saved to ").size());
        QCOMPARE(QFileInfo(backup).absolutePath(), backups.absolutePath());
        // Each backup names its port, e.g. "_COM2_" for row 1.
        QVERIFY2(QFileInfo(backup).fileName().contains(QString("_COM%1_").arg(row + 1)), qPrintable(backup));
    }
    QVERIFY2(result(window, 3).contains("no-such-device"), qPrintable(result(window, 3)));
    // The failed row leaves no file behind.
    QVERIFY(!QFileInfo::exists(QDir(out_).filePath("COM4.dat")));
    QCOMPARE(control<QLabel>(window, "lblSummary")->text(), QString("3 read, 1 failed"));
}

// A device whose file name is that of a numbered port ("./COM1" gives COM1.dat too) is refused with
// that port before anything is sent; the other radios are read.
void TestReadSeveral::rowsSharingAFileNameAreRefused() {
    // Chinese, so the refusal and summary texts checked below are the Chinese ones.
    state_.language = r526::Language::Chinese;
    FleetWindow window(state_, nullptr, r526::CloneDirection::Read);
    window.show();
    control<QLineEdit>(window, "txtFolder")->setText(out_);
    // Adding "./COM1" makes a fifth row (index 4) whose file, COM1.dat, is also the file of row 0.
    control<QLineEdit>(window, "txtNewDevice")->setText("./COM1");
    click(window, "cmdAddDevice");
    QCOMPARE(window.rowCount(), 5);
    click(window, "cmdStart");
    // The refusal messages show the path with native separators, so the expected text is built the
    // same way.
    const QString file = QDir::toNativeSeparators(QDir(out_).filePath("COM1.dat"));
    // Both rows of the clash are refused, each naming its own device and the shared file.
    QCOMPARE(result(window, 0), QString::fromUtf8("未读取：./COM1 会保存为同一个文件 %1。").arg(file));
    QCOMPARE(result(window, 4), QString::fromUtf8("未读取：COM1 会保存为同一个文件 %1。").arg(file));
    // Checked right after Start, before any wait: the refused rows never started.
    QVERIFY(!window.runner().running(0));
    QVERIFY(!window.runner().running(4));
    QTRY_VERIFY_WITH_TIMEOUT(!window.runner().anyRunning(), RunTimeoutMs);
    // Neither refused row wrote the shared file.
    QVERIFY(!QFileInfo::exists(QDir(out_).filePath("COM1.dat")));
    QCOMPARE(result(window, 1), QString::fromUtf8("已读取到 %1").arg(QDir(out_).filePath("COM2.dat")));
    // Rows 1 and 2 read COM2.dat and COM3.dat; the two failures are the refused rows 0 and 4.
    QCOMPARE(control<QLabel>(window, "lblSummary")->text(), QString::fromUtf8("已读取 2 台，失败 2 台"));
}

QTEST_MAIN(TestReadSeveral)
#include "tst_readseveral.moc"
