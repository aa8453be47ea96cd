/*
 * Tests the optional features window, which shows three image settings in lists 0, 1 and 3 and
 * writes each choice straight into the shared state's image. Opening alone corrects out-of-range
 * bytes and stores them. A list change is stored at once, without Close, into whatever image the
 * state holds at that moment, because the lists are not refreshed when the image is replaced.
 * Captions and list items follow the state's language, and the title comes from the state's
 * caption string. Hosted in an MDI area, the window reports activation changes and starts with the
 * first list focused; on Close it reports its unload and is deleted.
 */
#include "gui/editors/ImageHistory.h"
#include "gui/editors/OptionalFeaturesWindow.h"

#include "core/app/ImageOps.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace r526::gui;

class TestOptionalFeaturesWindow : public QObject {
    Q_OBJECT
  private slots:
    void openingShowsAndWritesBackTheSettings_data();
    void openingShowsAndWritesBackTheSettings();
    void controlsAndListsFollowTheLanguage_data();
    void controlsAndListsFollowTheLanguage();
    void aChoiceIsWrittenAtOnce();
    void aChoiceAfterTheImageWasReplacedGoesIntoTheNewImage();
    void hostedInTheMdiAreaItReportsActivationAndUnload();
    void opensWithTheFirstListFocusedAndEnterPressesClose();
};

namespace {
// These are the image bytes the window is about. Unedited sits between Timer and Voice, and the
// window is expected to leave it alone.
constexpr int Squelch = 0x3F0;
constexpr int Timer = 0x3F1;
constexpr int Unedited = 0x3F2;
constexpr int Voice = 0x3F3;

// Builds a state with a freshly filled image, plus the language and caption that the window reads
// for its texts and title. aChoiceIsWrittenAtOnce relies on this image's starting values: one step
// from them gives squelch 3, timer 2 and voice 2.
r526::AppState newState(bool chinese = false) {
    r526::AppState state;
    state.language = (chinese ? r526::Language::Chinese : r526::Language::English);
    state.optionalFeaturesCaption = chinese ? "可选功能" : "Optional Features";
    r526::fillNewImage(state);
    return state;
}

// Finds list Cboset_N by its index and returns null when the form has no such list, which is how
// the test checks that index 2 is absent.
QComboBox* list(QWidget& form, int index) {
    return form.findChild<QComboBox*>(QStringLiteral("Cboset_%1").arg(index));
}
} // namespace

// Out-of-range squelch (0x0A, 0xFF) falls back to 2, and a timer above 9 falls back to 3 (180 s).
// Voice codes 5, 6 and 7 read as Chinese, English and Off, stored as 1, 2 and 0.
void TestOptionalFeaturesWindow::openingShowsAndWritesBackTheSettings_data() {
    QTest::addColumn<QList<int>>("bytes"); // 0x3F0, 0x3F1, 0x3F3
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QList<int>>("written");
    QTest::newRow("out-of-range squelch, timer off, voice 05")
        << QList<int>{0x0A, 0x00, 0x05} << QStringList{"2", "Off", "Chinese"} << QList<int>{2, 0, 1};
    QTest::newRow("timer 540, voice 06")
        << QList<int>{0x05, 0x09, 0x06} << QStringList{"5", "540", "English"} << QList<int>{5, 9, 2};
    QTest::newRow("timer out of range, voice 07")
        << QList<int>{0xFF, 0x0A, 0x07} << QStringList{"2", "180", "Off"} << QList<int>{2, 3, 0};
    QTest::newRow("in range stays") << QList<int>{0x09, 0x04, 0x02} << QStringList{"9", "240", "English"}
                                    << QList<int>{9, 4, 2};
    QTest::newRow("new image") << QList<int>{0x02, 0x03, 0x01} << QStringList{"2", "180", "Chinese"}
                               << QList<int>{2, 3, 1};
}

void TestOptionalFeaturesWindow::openingShowsAndWritesBackTheSettings() {
    QFETCH(QList<int>, bytes);
    QFETCH(QStringList, shown);
    QFETCH(QList<int>, written);
    r526::AppState state = newState();
    const std::array<int, 3> addresses{Squelch, Timer, Voice};
    for (int i = 0; i < 3; ++i)
        state.image[addresses[i]] = static_cast<std::uint8_t>(bytes[i]);
    // A marker in the byte between Timer and Voice, used to prove that the window never writes
    // there.
    state.image[Unedited] = 0xA7;
    r526::DataImage before = state.image;

    {
        // The scope ends the history and the form before the image is checked, so anything the
        // window writes while being destroyed is caught too.
        ImageHistory history(state);
        OptionalFeaturesWindow form(state, history);
        const std::array<int, 3> indexes{0, 1, 3};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(list(form, indexes[i])->currentText(), shown[i]);
            // The corrected value is already in the image right after construction, before any
            // user action.
            QCOMPARE(int(state.image[addresses[i]]), written[i]);
        }
        form.show();
        QTest::mouseClick(form.findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
        QVERIFY(!form.isVisible());
    }
    // Nothing but the three setting bytes changes; 0x3F2 is never touched.
    for (int i = 0; i < 3; ++i)
        before[addresses[i]] = static_cast<std::uint8_t>(written[i]);
    // The copy taken before opening, with only the three written bytes replaced, must match the
    // whole image.
    QVERIFY(state.image == before);
    QCOMPARE(int(state.image[Unedited]), 0xA7);
}

void TestOptionalFeaturesWindow::controlsAndListsFollowTheLanguage_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QString>("close");
    QTest::newRow("English") << false << QStringList{"Squelch Level", "TOT[s]", "Voice Announce"}
                             << QStringList{"Off", "Chinese", "English"} << "&Close";
    QTest::newRow("Chinese") << true
                             << QStringList{QString::fromUtf8("静噪电平"), QString::fromUtf8("发射定时[秒]"),
                                            QString::fromUtf8("语音通知")}
                             << QStringList{QString::fromUtf8("关"), QString::fromUtf8("中文"),
                                            QString::fromUtf8("英文")}
                             << QString::fromUtf8("关闭(&C)");
}

void TestOptionalFeaturesWindow::controlsAndListsFollowTheLanguage() {
    QFETCH(bool, chinese);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, voices);
    QFETCH(QString, close);
    r526::AppState state = newState(chinese);
    ImageHistory history(state);
    OptionalFeaturesWindow form(state, history);
    const QString caption = QString::fromStdString(state.optionalFeaturesCaption);
    QCOMPARE(form.windowTitle(), caption);
    QCOMPARE(form.findChild<QGroupBox*>("FraSet")->title(), caption);
    QCOMPARE(form.findChild<QPushButton*>("cmdClose")->text(), close);
    QCOMPARE(form.findChild<QLabel*>("LblSet_0")->text(), labels[0]);
    QCOMPARE(form.findChild<QLabel*>("LblSet_1")->text(), labels[1]);
    QCOMPARE(form.findChild<QLabel*>("LblSet_3")->text(), labels[2]);
    // Index 2 has neither a label nor a list, so the window's lists are numbered 0, 1 and 3.
    QVERIFY(!form.findChild<QLabel*>("LblSet_2"));
    QVERIFY(!list(form, 2));

    QComboBox* squelch = list(form, 0);
    QCOMPARE(squelch->count(), 10);
    QCOMPARE(squelch->itemText(0), QString("0"));
    QCOMPARE(squelch->itemText(9), QString("9"));
    QComboBox* timer = list(form, 1);
    QCOMPARE(timer->count(), 10);
    // Timer item 0 is the language's word for off, the same as the first voice item. Items 1 to 9
    // are multiples of 60 seconds, so index 4 reads 240.
    QCOMPARE(timer->itemText(0), voices[0]);
    QCOMPARE(timer->itemText(1), QString("60"));
    QCOMPARE(timer->itemText(9), QString("540"));
    QComboBox* voice = list(form, 3);
    QStringList voiceItems;
    for (int i = 0; i < voice->count(); ++i)
        voiceItems << voice->itemText(i);
    QCOMPARE(voiceItems, voices);
}

void TestOptionalFeaturesWindow::aChoiceIsWrittenAtOnce() {
    r526::AppState state = newState();
    ImageHistory history(state);
    OptionalFeaturesWindow form(state, history);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // One step down moves squelch from 2 to index 3, which is written without pressing Close. The
    // timer then steps from 3 to 2, and the voice from Chinese (1) to English (2).
    QTest::keyClick(list(form, 0), Qt::Key_Down);
    QCOMPARE(int(state.image[Squelch]), 3);
    QTest::keyClick(list(form, 1), Qt::Key_Up);
    QCOMPARE(int(state.image[Timer]), 2);
    QTest::keyClick(list(form, 3), Qt::Key_Down);
    QCOMPARE(int(state.image[Voice]), 2);
    QCOMPARE(int(state.image[Unedited]), 0x00);
}

// The window is not refreshed when the image is replaced (File > Open, a read, a band change):
// it keeps its values, and a choice then writes into the new image.
void TestOptionalFeaturesWindow::aChoiceAfterTheImageWasReplacedGoesIntoTheNewImage() {
    r526::AppState state = newState();
    ImageHistory history(state);
    OptionalFeaturesWindow form(state, history);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    r526::DataImage opened;
    opened.fill(0x11);
    opened[Squelch] = 7;
    opened[Timer] = 8;
    opened[Voice] = 2;
    state.image = opened;
    // The list still shows the old image's squelch 2, not the 7 now in the image.
    QCOMPARE(list(form, 0)->currentText(), QString("2"));

    QTest::keyClick(list(form, 3), Qt::Key_Up); // Chinese -> Off
    opened[Voice] = 0;
    // Only the voice byte changed in the replaced image. The stale squelch and timer shown are not
    // written back.
    QVERIFY(state.image == opened);
}

void TestOptionalFeaturesWindow::hostedInTheMdiAreaItReportsActivationAndUnload() {
    r526::AppState state = newState();
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(600, 400);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    ImageHistory history(state);

    auto* form = new OptionalFeaturesWindow(state, history);
    // The spies are attached before the form is added, so the activation reported by the first
    // show is recorded.
    QSignalSpy active(form, &OptionalFeaturesWindow::activeChanged);
    QSignalSpy unloaded(form, &OptionalFeaturesWindow::unloaded);
    QPointer<QMdiSubWindow> sub = area->addSubWindow(form);
    QPointer<OptionalFeaturesWindow> alive = form;
    sub->show();
    // Activation arrives through the event loop, so the check is retried until it is seen.
    QTRY_VERIFY(!active.isEmpty());
    QCOMPARE(active.last().at(0).toBool(), true);

    // A second child taking the focus deactivates it.
    QMdiSubWindow* other = area->addSubWindow(new QWidget);
    other->show();
    area->setActiveSubWindow(other);
    QCOMPARE(active.last().at(0).toBool(), false);
    area->setActiveSubWindow(sub);
    QCOMPARE(active.last().at(0).toBool(), true);

    QTest::mouseClick(form->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
    // Close reports the unload exactly once. Afterwards the subwindow and the form are both
    // deleted, which the guarded pointers detect.
    QCOMPARE(unloaded.count(), 1);
    QTRY_VERIFY(sub.isNull());
    QVERIFY(alive.isNull());
}

// The first key press goes to the first list; Enter on the focused Close button presses it.
void TestOptionalFeaturesWindow::opensWithTheFirstListFocusedAndEnterPressesClose() {
    r526::AppState state = newState();
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(600, 400);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    ImageHistory history(state);

    auto* form = new OptionalFeaturesWindow(state, history);
    QSignalSpy unloaded(form, &OptionalFeaturesWindow::unloaded);
    QMdiSubWindow* sub = area->addSubWindow(form);
    sub->show();
    // The first list takes the focus once the subwindow is shown, and one Down key moves it from
    // index 2 to 3.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list(*form, 0)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(list(*form, 0)->currentIndex(), 3);

    auto* close = form->findChild<QPushButton*>("cmdClose");
    close->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(close));
    // Return on the focused Close button acts as a click and emits unloaded.
    QTest::keyClick(close, Qt::Key_Return);
    QCOMPARE(unloaded.count(), 1);
}

QTEST_MAIN(TestOptionalFeaturesWindow)
#include "tst_optionalfeatures.moc"
