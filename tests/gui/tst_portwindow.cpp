// The communication port window in a real workspace: one port number backed by the virtual radio's
// pseudo-terminal, the others by devices that do not exist.

#include "VirtualRadioProcess.h"
#include "core/app/AppState.h"
#include "gui/link/PortWindow.h"
#include "platform/PortNames.h"
#include "sim/PtyLine.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace r526::gui;
using namespace r526::platform;

namespace {
constexpr int ProbeTimeoutMs = 10000;
}

class TestPortWindow : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opening_data();
    void opening();
    void portTests();
    void selectionOfComPort_data();
    void selectionOfComPort();
    void clickSetsComPort();
    void deviceChoice();
    void deviceList();
    void activation();
    void closing();
    void escapeCloses();

  private:
    // Opens the window in the workspace, its signals recorded, and waits for the port tests.
    PortWindow* open();
    QRadioButton* option(int index) {
        return form_->findChild<QRadioButton*>(QString("optPort_%1").arg(index));
    }
    QComboBox* device(int index) { return form_->findChild<QComboBox*>(QString("cboDevice_%1").arg(index)); }

    QTemporaryDir dir_;
    VirtualRadioProcess radio_;
    r526::AppState state_;
    std::unique_ptr<QMdiArea> area_;
    QPointer<PortWindow> form_;
    std::unique_ptr<QSignalSpy> comPortChanged_;
    std::unique_ptr<QSignalSpy> activeChanged_;
    std::unique_ptr<QSignalSpy> unloaded_;
};

void TestPortWindow::initTestCase() {
    QVERIFY(dir_.isValid());
    qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toLocal8Bit());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.filePath("config"));
    QCOMPARE(radio_.start({"--file", dir_.filePath("radio.dat")}), QString());
}

// COM2 is the virtual radio; COM1, COM3 and COM4 name devices that do not exist.
void TestPortWindow::init() {
    for (int number = 1; number <= 4; ++number)
        PortNames::setDevice(number, dir_.filePath(QString("missing%1").arg(number)));
    PortNames::setDevice(2, radio_.device());
    state_ = r526::AppState();
    state_.portWindowCaption = "Communication Port";
    area_ = std::make_unique<QMdiArea>();
    area_->resize(700, 500);
    area_->show();
    QApplication::setActiveWindow(area_.get());
}

void TestPortWindow::cleanup() {
    comPortChanged_.reset();
    activeChanged_.reset();
    unloaded_.reset();
    area_.reset();
}

PortWindow* TestPortWindow::open() {
    form_ = new PortWindow(state_);
    comPortChanged_ = std::make_unique<QSignalSpy>(form_.data(), &PortWindow::comPortChanged);
    activeChanged_ = std::make_unique<QSignalSpy>(form_.data(), &PortWindow::activeChanged);
    unloaded_ = std::make_unique<QSignalSpy>(form_.data(), &PortWindow::unloaded);
    QSignalSpy probed(form_.data(), &PortWindow::probesFinished);
    QMdiSubWindow* frame = area_->addSubWindow(form_);
    frame->show();
    area_->setActiveSubWindow(frame);
    if (!form_->probing() || !probed.wait(ProbeTimeoutMs))
        qWarning("the port tests did not end");
    return form_;
}

void TestPortWindow::opening_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("close");
    QTest::newRow("english") << false << "COM"
                             << "&Close";
    QTest::newRow("chinese") << true << QString::fromUtf8("通信口") << QString::fromUtf8("关闭(&C)");
}

void TestPortWindow::opening() {
    QFETCH(bool, chinese);
    QFETCH(QString, label);
    state_.language = (chinese ? r526::Language::Chinese : r526::Language::English);
    state_.portWindowCaption = chinese ? "通信端口" : "Communication Port";
    open();
    QCOMPARE(form_->windowTitle(), QString::fromStdString(state_.portWindowCaption));
    QCOMPARE(form_->findChild<QGroupBox*>("frmPort")->title(), QString::fromUtf8("通信端口"));
    QTEST(form_->findChild<QPushButton*>("cmdClose")->text(), "close");
    for (int i = 0; i < PortWindow::Ports; ++i) {
        QCOMPARE(option(i)->text(), label + ' ' + QString::number(i + 1));
        QCOMPARE(device(i)->currentText(), PortNames::device(i + 1));
        QVERIFY(device(i)->isEditable());
    }
    QCOMPARE(form_->findChild<QLabel*>("lblDevice")->text(), chinese ? QString::fromUtf8("设备") : "Device");
    for (const char* idle : {"cmdOK", "cmdCancel", "CmdHelp"})
        QVERIFY(form_->findChild<QPushButton*>(idle)->isHidden());
}

// The four tests run side by side; only the port that opens stays selectable.
void TestPortWindow::portTests() {
    form_ = new PortWindow(state_);
    QSignalSpy probed(form_.data(), &PortWindow::probesFinished);
    area_->addSubWindow(form_)->show();
    QVERIFY(form_->probing());
    QVERIFY(probed.wait(ProbeTimeoutMs));
    QCOMPARE(probed.count(), 1);
    const bool usable[PortWindow::Ports] = {false, true, false, false};
    for (int i = 0; i < PortWindow::Ports; ++i)
        QCOMPARE(option(i)->isEnabled(), usable[i]);

    // Every opening tests the ports again, and a test releases its port: the next one opens it.
    form_->unload();
    open();
    QVERIFY(option(1)->isEnabled());
    QVERIFY(!option(0)->isEnabled());
}

void TestPortWindow::selectionOfComPort_data() {
    QTest::addColumn<int>("comPort");
    QTest::addColumn<int>("selected");
    QTest::newRow("COM2, usable") << 2 << 1;
    QTest::newRow("COM3, greyed out") << 3 << 2;
    QTest::newRow("COM4, greyed out") << 4 << 3;
    QTest::newRow("damaged value 0") << 0 << 0;
    QTest::newRow("damaged value 9") << 9 << 0;
}

// The opening selects ComPort's option, greyed out or not, and announces it for the status bar.
void TestPortWindow::selectionOfComPort() {
    QFETCH(int, comPort);
    QFETCH(int, selected);
    state_.comPort = static_cast<std::uint8_t>(comPort);
    open();
    for (int i = 0; i < PortWindow::Ports; ++i)
        QCOMPARE(option(i)->isChecked(), i == selected);
    QCOMPARE(int(state_.comPort), selected + 1);
    QVERIFY(!comPortChanged_->isEmpty());
    QCOMPARE(comPortChanged_->first().first().toInt(), selected + 1);
}

void TestPortWindow::clickSetsComPort() {
    state_.comPort = 1;
    open();
    comPortChanged_->clear();
    QTest::mouseClick(option(1), Qt::LeftButton);
    QCOMPARE(int(state_.comPort), 2);
    QCOMPARE(comPortChanged_->count(), 1);
    QCOMPARE(comPortChanged_->first().first().toInt(), 2);
    // A greyed-out port takes no click.
    QTest::mouseClick(option(3), Qt::LeftButton);
    QCOMPARE(int(state_.comPort), 2);
    QVERIFY(option(1)->isChecked());
}

// Typing a device for a number stores it in the settings and tests the port again.
void TestPortWindow::deviceChoice() {
    open();
    QVERIFY(!option(2)->isEnabled());
    QSignalSpy probed(form_.data(), &PortWindow::probesFinished);
    QLineEdit* edit = device(2)->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, radio_.device());
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(probed.wait(ProbeTimeoutMs));
    QVERIFY(option(2)->isEnabled());
    QCOMPARE(PortNames::device(3), radio_.device());
    QSettings stored(QSettings::IniFormat, QSettings::UserScope, "R-526", "BackUp");
    QCOMPARE(stored.value("PortDevice3").toString(), radio_.device());

    // An empty entry returns the number to its usual device.
    edit->clear();
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(probed.wait(ProbeTimeoutMs));
    QCOMPARE(PortNames::device(3), PortNames::defaultDevice(3));
    QCOMPARE(device(2)->currentText(), PortNames::defaultDevice(3));
}

// Every box offers the numbers' devices, present or not (a pseudo-terminal is never among the
// devices the system reports), and lists afresh each time it opens; picking one maps it.
void TestPortWindow::deviceList() {
    open();
    auto offered = [this](int index) {
        QStringList devices;
        for (int row = 0; row < device(index)->count(); ++row)
            devices << device(index)->itemData(row).toString();
        return devices;
    };
    for (int i = 0; i < PortWindow::Ports; ++i) {
        const QStringList devices = offered(i);
        QVERIFY2(devices.contains(radio_.device()), qPrintable(devices.join(' ')));
        for (int number : {1, 3, 4})
            QVERIFY(devices.contains(dir_.filePath(QString("missing%1").arg(number))));
        QCOMPARE(device(i)->currentText(), PortNames::device(i + 1));
    }

    r526::sim::PtyLine cable;
    const QString plugged = QString::fromStdString(cable.devicePath());
    PortNames::setDevice(4, plugged);
    QVERIFY(!offered(0).contains(plugged));
    device(0)->showPopup();
    QVERIFY(offered(0).contains(plugged));
    QCOMPARE(device(0)->currentText(), PortNames::device(1));
    device(0)->hidePopup();

    // What the user is typing stays while the list is refreshed.
    device(1)->lineEdit()->setText("/dev/ttyAC");
    device(1)->showPopup();
    QCOMPARE(device(1)->currentText(), QString("/dev/ttyAC"));
    QVERIFY(offered(1).contains(plugged));
    QVERIFY(!offered(1).contains("/dev/ttyAC"));
    device(1)->hidePopup();

    QSignalSpy probed(form_.data(), &PortWindow::probesFinished);
    const int row = device(2)->findData(radio_.device());
    QVERIFY(row >= 0);
    device(2)->setCurrentIndex(row);
    emit device(2)->activated(row);
    QCOMPARE(PortNames::device(3), radio_.device());
    QCOMPARE(device(2)->currentText(), radio_.device());
    QVERIFY(probed.wait(ProbeTimeoutMs));
    QVERIFY(option(2)->isEnabled());
}

// Activation checks window entry 2; deactivation unchecks it, takes ComPort from the selection
// and closes the window's ports, also in the middle of the port tests.
void TestPortWindow::activation() {
    auto* other = area_->addSubWindow(new QLabel("other"));
    other->show();
    state_.comPort = 2;
    form_ = new PortWindow(state_);
    QSignalSpy active(form_.data(), &PortWindow::activeChanged);
    QSignalSpy ports(form_.data(), &PortWindow::comPortChanged);
    QMdiSubWindow* frame = area_->addSubWindow(form_);
    frame->show();
    area_->setActiveSubWindow(frame);
    QCOMPARE(active.count(), 1);
    QCOMPARE(active.last().first().toBool(), true);
    QVERIFY(form_->probing());

    state_.comPort = 4; // changed elsewhere meanwhile; the selection wins on deactivation
    ports.clear();
    area_->setActiveSubWindow(other);
    QCOMPARE(active.count(), 2);
    QCOMPARE(active.last().first().toBool(), false);
    QCOMPARE(int(state_.comPort), 2);
    QCOMPARE(ports.count(), 1);
    QCOMPARE(ports.first().first().toInt(), 2);
    // The test holding the radio's port ended with the deactivation, as usable.
    QVERIFY(option(1)->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!form_->probing(), ProbeTimeoutMs);

    area_->setActiveSubWindow(frame);
    QCOMPARE(active.last().first().toBool(), true);
}

// Closing by the Close button reports the unload once and discards the window; ComPort stays.
void TestPortWindow::closing() {
    state_.comPort = 2;
    open();
    QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(form_->parentWidget());
    QVERIFY(frame);
    QTest::mouseClick(form_->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
    QCOMPARE(unloaded_->count(), 1);
    QTRY_VERIFY(frame.isNull());
    QVERIFY(form_.isNull());
    QCOMPARE(int(state_.comPort), 2);
    QVERIFY(area_->subWindowList().isEmpty());
}

// Escape closes the window as its Close button does, wherever the focus is in it.
void TestPortWindow::escapeCloses() {
    state_.comPort = 2;
    open();
    QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(form_->parentWidget());
    QTest::keyClick(form_->findChild<QRadioButton*>("optPort_1"), Qt::Key_Escape);
    QCOMPARE(unloaded_->count(), 1);
    QTRY_VERIFY(frame.isNull());
    QCOMPARE(int(state_.comPort), 2);
}

QTEST_MAIN(TestPortWindow)
#include "tst_portwindow.moc"
