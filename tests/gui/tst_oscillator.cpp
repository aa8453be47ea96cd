/*
 * Tests the oscillator dialog, which maps the byte at 0x3F4 onto four choices by range. It writes
 * the choice back as index times 85, and only when the dialog closes, whether by its Close button
 * or its close box. Each test builds a fresh state whose new image is recorded as saved, so a
 * correction made on close counts as a modification. The static run shows the dialog modally, so
 * that test drives it from a timer that fires inside the modal loop.
 */
#include "gui/editors/ImageHistory.h"
#include "gui/editors/OscillatorDialog.h"

#include "core/app/ImageOps.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace r526::gui;

class TestOscillatorDialog : public QObject {
    Q_OBJECT
  private slots:
    void opensOnTheRangeOfTheByte_data();
    void opensOnTheRangeOfTheByte();
    void choiceIsStoredAsIndexTimes85_data();
    void choiceIsStoredAsIndexTimes85();
    void closeBoxStoresTooAndOffCodeCountsAsModified();
    void captionsFollowTheLanguage_data();
    void captionsFollowTheLanguage();
    void runShowsTheDialogModally();
};

namespace {
// The image byte holding the oscillator choice.
constexpr int Osc = 0x3F4;

// keepSavedImage records the new image as saved, so imageModified reports only changes made
// afterwards.
r526::AppState newState() {
    r526::AppState state;
    r526::fillNewImage(state);
    r526::keepSavedImage(state);
    return state;
}
} // namespace

// Each code opens on the range it falls in: 0 to 84 is 12.8M, 85 to 169 is 13M, 170 to 254 is
// 25.6M, and 255 is 26M. Closing stores that choice's code, so 0x60 (96) shows 13M and is stored
// as 0x55.
void TestOscillatorDialog::opensOnTheRangeOfTheByte_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");
    QTest::newRow("12.8M") << 0x00 << "12.8M" << 0x00;
    QTest::newRow("84") << 84 << "12.8M" << 0x00;
    QTest::newRow("13M") << 0x55 << "13M" << 0x55;
    QTest::newRow("0x60") << 0x60 << "13M" << 0x55;
    QTest::newRow("169") << 169 << "13M" << 0x55;
    QTest::newRow("25.6M") << 0xAA << "25.6M" << 0xAA;
    QTest::newRow("254") << 254 << "25.6M" << 0xAA;
    QTest::newRow("26M") << 0xFF << "26M" << 0xFF;
}

void TestOscillatorDialog::opensOnTheRangeOfTheByte() {
    QFETCH(int, code);
    QFETCH(QString, shown);
    QFETCH(int, stored);
    r526::AppState state = newState();
    state.image[Osc] = static_cast<std::uint8_t>(code);

    ImageHistory history(state);

    OscillatorDialog form(state, history);
    auto* list = form.findChild<QComboBox*>("CboOSC");
    QVERIFY(list);
    QCOMPARE(list->count(), 4);
    QCOMPARE(list->currentText(), shown);
    QCOMPARE(int(state.image[Osc]), code); // nothing is written before the dialog closes

    QTest::mouseClick(form.findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
    // Close writes the choice's code, so 84 becomes 0x00 and 254 becomes 0xAA.
    QCOMPARE(int(state.image[Osc]), stored);
}

// The stored byte is index times 85; for example, index 2 gives 170, which is 0xAA.
void TestOscillatorDialog::choiceIsStoredAsIndexTimes85_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("stored");
    QTest::newRow("12.8M") << 0 << 0x00;
    QTest::newRow("13M") << 1 << 0x55;
    QTest::newRow("25.6M") << 2 << 0xAA;
    QTest::newRow("26M") << 3 << 0xFF;
}

void TestOscillatorDialog::choiceIsStoredAsIndexTimes85() {
    QFETCH(int, index);
    QFETCH(int, stored);
    r526::AppState state = newState();
    ImageHistory history(state);
    OscillatorDialog form(state, history);
    form.show();
    auto* list = form.findChild<QComboBox*>("CboOSC");
    list->setCurrentIndex(index);
    QTest::mouseClick(form.findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
    QCOMPARE(int(state.image[Osc]), stored);
    QVERIFY(!form.isVisible());
}

void TestOscillatorDialog::closeBoxStoresTooAndOffCodeCountsAsModified() {
    r526::AppState state = newState();
    state.image[Osc] = 0x60;
    // The off-range code is kept as the saved image, so the correction to 0x55 on close is the
    // only thing that makes the image modified.
    r526::keepSavedImage(state);
    ImageHistory history(state);
    OscillatorDialog form(state, history);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Closing by the window's close box, not the Close button, stores the choice as well.
    form.close();
    QCOMPARE(int(state.image[Osc]), 0x55);
    QVERIFY(r526::imageModified(state));
}

void TestOscillatorDialog::captionsFollowTheLanguage_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("close");
    QTest::newRow("English") << false << "OSC Select"
                             << "&Close";
    QTest::newRow("Chinese") << true << QString::fromUtf8("晶振选择") << QString::fromUtf8("关闭(&C)");
}

void TestOscillatorDialog::captionsFollowTheLanguage() {
    QFETCH(bool, chinese);
    QFETCH(QString, title);
    QFETCH(QString, close);
    r526::AppState state = newState();
    state.language = chinese ? r526::Language::Chinese : r526::Language::English;
    ImageHistory history(state);
    OscillatorDialog form(state, history);
    QCOMPARE(form.windowTitle(), title);
    QCOMPARE(form.findChild<QLabel*>("LblOSC")->text(), title);
    QCOMPARE(form.findChild<QPushButton*>("cmdClose")->text(), close);
    auto* list = form.findChild<QComboBox*>("CboOSC");
    // The oscillator names are the same in both languages.
    QCOMPARE(list->itemText(0), QString("12.8M"));
    QCOMPARE(list->itemText(3), QString("26M"));
}

void TestOscillatorDialog::runShowsTheDialogModally() {
    r526::AppState state = newState();
    bool sawModal = false;
    // run blocks in a modal loop, so the dialog is driven from a zero-delay timer that fires
    // inside that loop. The timer picks 25.6M and presses Close.
    QTimer::singleShot(0, this, [&] {
        auto* form = qobject_cast<OscillatorDialog*>(QApplication::activeModalWidget());
        // sawModal records only whether the dialog was the active modal widget. The search below
        // is a fallback that still finds and closes the dialog.
        sawModal = form != nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (!form && window->isVisible())
                form = qobject_cast<OscillatorDialog*>(window); // never leave the test blocked
        if (!form)
            return;
        form->findChild<QComboBox*>("CboOSC")->setCurrentIndex(2);
        form->findChild<QPushButton*>("cmdClose")->click();
    });
    ImageHistory history(state);
    OscillatorDialog::run(state, history, nullptr);
    QVERIFY(sawModal);
    // The choice made inside the modal run is written back as 2 × 85.
    QCOMPARE(int(state.image[Osc]), 0xAA);
}

QTEST_MAIN(TestOscillatorDialog)
#include "tst_oscillator.moc"
