// The window that writes several radios at once, offscreen, against virtual radios on
// pseudo-terminals served by one r526-sim process: the menu item, start of every checked radio,
// progress, results and summary, one row started while another runs, cancel, both languages.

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
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using r526::gui::FleetWindow;

namespace {
constexpr int RunTimeoutMs = 60000;
constexpr int Radios = 3;
} // namespace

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
    void aSilentRadioIsReportedInTheInterfaceLanguage();

  private:
    template <typename T> T* control(FleetWindow& window, const QString& name) {
        T* found = window.findChild<T*>(name);
        if (found == nullptr)
            qWarning() << "no control" << name;
        return found;
    }
    QString result(FleetWindow& window, int row) {
        return control<QLabel>(window, QString("lblResult_%1").arg(row))->text();
    }
    void click(FleetWindow& window, const QString& name) {
        QTest::mouseClick(control<QPushButton>(window, name), Qt::LeftButton);
    }
    r526::DataImage radioMemory(int k) const {
        return r526::parseDataFile(
            r526::readWholeFile(QDir(radios_).filePath(QString("radio-%1.dat").arg(k)).toStdString()));
    }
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

    QTemporaryDir dir_;
    QString radios_;
    std::unique_ptr<VirtualRadioProcess> sim_;
    r526::AppState state_;
};

void TestFleetWindow::initTestCase() {
    QVERIFY(dir_.isValid());
    qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir_.filePath("data").toLocal8Bit());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.filePath("config"));
}

void TestFleetWindow::init() {
    r526::gui::MessageBox::reset();
    radios_ = dir_.filePath(QString("radios-%1").arg(QTest::currentTestFunction()));
    sim_ = std::make_unique<VirtualRadioProcess>();
    QCOMPARE(sim_->startSeveral(radios_, Radios), QString());
    for (int number = 1; number <= Radios; ++number)
        r526::platform::PortNames::setDevice(number, sim_->devices()[number - 1]);
    r526::platform::PortNames::setDevice(4, dir_.filePath("no-such-device"));
    state_ = r526::AppState();
    r526::fillNewImage(state_);
    for (int address = 0x10; address < 0x120; ++address)
        state_.image[address] = static_cast<std::uint8_t>(address * 7 + 3);
}

void TestFleetWindow::cleanup() {
    sim_.reset();
}

void TestFleetWindow::menuItemOpensTheWindow_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("summary");
    QTest::newRow("English") << false << "Program Several Radios..."
                             << "Program Several Radios"
                             << "Start"
                             << "0 written and verified, 0 failed";
    QTest::newRow("Chinese") << true << "多台对讲机写入..."
                             << "多台对讲机写入"
                             << "开始"
                             << "已写入并校验 0 台，失败 0 台";
}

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
    QCOMPARE(window.findChildren<FleetWindow*>().size(), 1);
    fleet->close();
}

void TestFleetWindow::writesEveryCheckedRadio() {
    FleetWindow window(state_);
    window.show();
    control<QCheckBox>(window, "chkRadio_3")->setChecked(true);
    QSignalSpy finished(&window.runner(), &r526::platform::FleetRunner::radioFinished);
    click(window, "cmdStart");
    QVERIFY(window.runner().anyRunning());
    QCOMPARE(control<QLabel>(window, "lblSummary")->text(),
             QString("0 written and verified, 0 failed, 4 running"));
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
    }
    QVERIFY2(result(window, 3).endsWith("The radio was not touched."), qPrintable(result(window, 3)));
    QCOMPARE(control<QLabel>(window, "lblSummary")->text(), QString("3 written and verified, 1 failed"));
    QVERIFY(!control<QPushButton>(window, "cmdCancel")->isEnabled());
    // One backup per radio, named with its port.
    const QDir backups(dir_.filePath("data/R-526/backups"));
    for (int row = 0; row < Radios; ++row) {
        const QString tip = control<QLabel>(window, QString("lblResult_%1").arg(row))->toolTip();
        const QString path = tip.section('\n', 1).mid(QString("Backup saved to ").size());
        QCOMPARE(QFileInfo(path).absolutePath(), backups.absolutePath());
        QVERIFY2(QFileInfo(path).fileName().contains(QString("_COM%1_").arg(row + 1)), qPrintable(path));
        QVERIFY(QFileInfo::exists(path));
    }
}

void TestFleetWindow::aRowStartsWhileAnotherRuns() {
    state_.language = r526::Language::Chinese;
    FleetWindow window(state_);
    window.show();
    QCOMPARE(window.windowTitle(), QString("多台对讲机写入"));
    QCOMPARE(result(window, 0), QString("就绪"));
    click(window, "cmdStartRadio_0");
    QTRY_VERIFY_WITH_TIMEOUT(control<QProgressBar>(window, "barProgress_0")->value() > 10, RunTimeoutMs);
    QVERIFY(window.runner().running(0));
    QVERIFY(!window.runner().running(1));
    click(window, "cmdStartRadio_1");
    QVERIFY(window.runner().running(0));
    QVERIFY(window.runner().running(1));
    QCOMPARE(result(window, 2), QString("就绪"));
    QTRY_VERIFY_WITH_TIMEOUT(!window.runner().running(0), RunTimeoutMs);
    QCOMPARE(result(window, 0), QString("写入并校验成功。"));
    QVERIFY(window.runner().running(1));
    QCOMPARE(control<QLabel>(window, "lblSummary")->text(),
             QString("已写入并校验 1 台，失败 0 台，正在写入 1 台"));
    QTRY_VERIFY_WITH_TIMEOUT(!window.runner().anyRunning(), RunTimeoutMs);
    QCOMPARE(result(window, 1), QString("写入并校验成功。"));
    QCOMPARE(control<QLabel>(window, "lblSummary")->text(), QString("已写入并校验 2 台，失败 0 台"));
    QVERIFY(holdsImage(1));
    QVERIFY(holdsImage(2));
}

void TestFleetWindow::cancelStopsEveryRadio() {
    FleetWindow window(state_);
    window.show();
    click(window, "cmdStart");
    QTRY_VERIFY_WITH_TIMEOUT(control<QLabel>(window, "lblPhase_0")->text() == "Write" &&
                                 control<QLabel>(window, "lblPhase_1")->text() == "Write" &&
                                 control<QLabel>(window, "lblPhase_2")->text() == "Write",
                             RunTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(control<QProgressBar>(window, "barProgress_2")->value() > 40, RunTimeoutMs);
    click(window, "cmdCancel");
    QVERIFY(!window.runner().anyRunning());
    for (int row = 0; row < Radios; ++row)
        QCOMPARE(result(window, row), QString("Cancelled. The radio was partly written."));
    QCOMPARE(control<QLabel>(window, "lblSummary")->text(), QString("0 written and verified, 3 failed"));
    // Closing with nothing running asks nothing.
    window.close();
    QCOMPARE(r526::gui::MessageBox::shownCount(), 0);
}

void TestFleetWindow::addedDevicesAreListedOnce() {
    FleetWindow window(state_);
    window.show();
    auto* device = control<QLineEdit>(window, "txtNewDevice");
    device->setText(dir_.filePath("ttyUSB9"));
    click(window, "cmdAddDevice");
    QCOMPARE(window.rowCount(), 5);
    QCOMPARE(control<QCheckBox>(window, "chkRadio_4")->text(), dir_.filePath("ttyUSB9"));
    QCOMPARE(control<QLabel>(window, "lblDevice_4")->text(), dir_.filePath("ttyUSB9"));
    QVERIFY(device->text().isEmpty());
    // A device already listed (here COM1's) is not added again.
    device->setText(sim_->devices()[0]);
    click(window, "cmdAddDevice");
    QCOMPARE(window.rowCount(), 5);
    // Closing while radios run asks first; No keeps the window and the transfers.
    click(window, "cmdStartRadio_0");
    r526::gui::MessageBox::setNextAnswer(QMessageBox::No);
    QVERIFY(!window.close());
    QVERIFY(window.runner().running(0));
    QCOMPARE(r526::gui::MessageBox::lastText(),
             QString("Radios are still being written. Cancel them and close?"));
    r526::gui::MessageBox::setNextAnswer(QMessageBox::Yes);
    window.close();
    QVERIFY(!window.runner().anyRunning());
    QVERIFY(window.runner().result(0).has_value());
    QCOMPARE(window.runner().result(0)->outcome, r526::WriteJobOutcome::Cancelled);
}

// The radio's own failure comes in the engine's words; the window leads it with its own text.
void TestFleetWindow::aSilentRadioIsReportedInTheInterfaceLanguage() {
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
    QVERIFY2(text.startsWith("对讲机未按预期应答： no reply to the handshake"), qPrintable(text));
    QVERIFY2(text.endsWith("对讲机未被改动。"), qPrintable(text));
    QCOMPARE(control<QLabel>(window, "lblResult_4")->toolTip(), text);
    QCOMPARE(control<QLabel>(window, "lblSummary")->text(), QString("已写入并校验 0 台，失败 1 台"));
}

QTEST_MAIN(TestFleetWindow)
#include "tst_fleetwindow.moc"
