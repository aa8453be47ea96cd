/*
 * Tests the model window, the access-code prompt and the band dialog, each built on an AppState
 * from newState. The dialogs edit only the pending band edges.
 * ModelInformationWindow::applyPendingBand turns a changed pending band into a new image once an
 * OK/Cancel question is answered, and run chains all the windows and ends with that question.
 * MessageBox answers are set in advance with setNextAnswer, and its shown count and last text,
 * title, icon, buttons and default are read back; init clears the answers before each test. Nested
 * modal dialogs are reached through whenModal, which is scheduled before the call that opens a
 * dialog and enters its modal loop.
 */
#include "gui/editors/AccessCodeDialog.h"
#include "gui/editors/BandDialog.h"
#include "gui/editors/ImageHistory.h"
#include "gui/editors/ModelInformationWindow.h"

#include "core/app/ImageOps.h"
#include "gui/app/MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace r526::gui;

class TestModelBand : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void modelWindowShowsModelAndBand_data();
    void modelWindowShowsModelAndBand();
    void accessPromptStartsMaskedAndSelected();
    void wrongThenRightAccessCode();
    void cancelClosesThePrompt();
    void bandBoxesTakeDigitsOnly();
    void edgeCorrections_data();
    void edgeCorrections();
    void okTakesThePendingEdgesAndCancelKeepsThem();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void okNeverHandsOnAnUpsideDownBand();
    void applyingANewBandClearsTheImage();
    void declinedOrUnchangedBandChangesNothing();
    void wholeRoadThroughTheWindows();
};

namespace {
r526::AppState newState(int low = 400, int high = 470) {
    // Sets the band in MHz, fills a new image for it and calls keepSavedImage, so later
    // imageModified checks compare against this image.
    r526::AppState state;
    state.bandLowMHz = static_cast<std::int16_t>(low);
    state.bandHighMHz = static_cast<std::int16_t>(high);
    r526::fillNewImage(state);
    r526::keepSavedImage(state);
    return state;
}

template <class T> T* child(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    // qFatal stops the whole run at a missing child by name, instead of crashing later on a null
    // pointer.
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// Runs action on the modal dialog of type T once the event loop shows it. If the dialog never
// shows, a fallback closes whatever modal window is up, so that no test can stay blocked.
template <class T> void whenModal(QObject* context, std::function<void(T*)> action, int triesLeft = 200) {
    // Checks every 5 ms. With context as the receiver, the timer is dropped if context is
    // destroyed first.
    QTimer::singleShot(5, context, [=] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            action(dialog);
            return;
        }
        // Up to 200 further tries, so the check runs 201 times, at least about a second in all.
        if (triesLeft > 0) {
            whenModal<T>(context, action, triesLeft - 1);
            return;
        }
        QFAIL("expected dialog did not show");
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
}

void typeInto(QLineEdit* box, const QString& keys) {
    // Each character is a separate key click, so validators and length limits apply as they would
    // for typing.
    for (QChar key : keys)
        QTest::keyClick(box, key.toLatin1());
}
} // namespace

void TestModelBand::init() {
    // Clears answers left unused by an earlier test.
    MessageBox::clearAnswers();
}

void TestModelBand::modelWindowShowsModelAndBand_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("setFreq");
    QTest::newRow("English") << false << "Model Information"
                             << "Change &Freq.";
    // The Chinese caption puts its access key in parentheses.
    QTest::newRow("Chinese") << true << QString::fromUtf8("机型信息") << QString::fromUtf8("改频(&F)");
}

void TestModelBand::modelWindowShowsModelAndBand() {
    QFETCH(bool, chinese);
    QFETCH(QString, title);
    QFETCH(QString, setFreq);
    r526::AppState state = newState(136, 174);
    state.language = (chinese ? r526::Language::Chinese : r526::Language::English);
    // These values are overwritten: building the window copies the current band into the pending
    // edges, as the last two checks show.
    state.pendingBandLowMHz = 1;
    state.pendingBandHighMHz = 2;
    ModelInformationWindow form(state);
    QCOMPARE(form.windowTitle(), title);
    QCOMPARE(child<QPushButton>(&form, "CmdSetFreq")->text(), setFreq);
    QCOMPARE(child<QLabel>(&form, "LblType")->text(), QString("R-526"));
    QCOMPARE(child<QLabel>(&form, "LblFreqRange")->text(), QString("136 - 174 MHz"));
    QCOMPARE(int(state.pendingBandLowMHz), 136);
    QCOMPARE(int(state.pendingBandHighMHz), 174);
}

void TestModelBand::accessPromptStartsMaskedAndSelected() {
    r526::AppState state = newState();
    AccessCodeDialog prompt(state);
    auto* input = child<QLineEdit>(&prompt, "TxtInput");
    // The prompt starts with a six-character mask, fully selected, echoed as a password, with room
    // for seven characters.
    QCOMPARE(input->text(), QString("******"));
    QCOMPARE(input->selectedText(), QString("******"));
    QCOMPARE(input->echoMode(), QLineEdit::Password);
    QCOMPARE(input->maxLength(), 7);
    QCOMPARE(child<QLabel>(&prompt, "lblKey")->text(), QString("PassWord:"));
}

void TestModelBand::wrongThenRightAccessCode() {
    r526::AppState state = newState();
    AccessCodeDialog prompt(state);
    prompt.show();
    QVERIFY(QTest::qWaitForWindowActive(&prompt));
    auto* input = child<QLineEdit>(&prompt, "TxtInput");

    // Typing replaces the selected mask; the eighth character does not fit.
    typeInto(input, "40619370");
    QCOMPARE(input->text(), QString("4061937"));
    // A code that differs from the right one only in its last digit.
    input->setText("4061936");
    const int boxesBefore = MessageBox::shownCount();
    MessageBox::setNextAnswer(QMessageBox::Ok);
    child<QPushButton>(&prompt, "cmdOK")->click();
    // Exactly one message box per wrong attempt, with no icon, the application name as its title
    // and only an OK button.
    QCOMPARE(MessageBox::shownCount(), boxesBefore + 1);
    QCOMPARE(MessageBox::lastText(), QString("PassWord Error!"));
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::NoIcon);
    QCOMPARE(MessageBox::lastTitle(), QCoreApplication::applicationName());
    QCOMPARE(MessageBox::lastButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(prompt.isVisible());
    // After a wrong code, the box is refilled with a seven-character mask, selected and focused,
    // ready for the next attempt.
    QCOMPARE(input->text(), QString("*******"));
    QCOMPARE(input->selectedText(), QString("*******"));
    QVERIFY(input->hasFocus());

    // No limit on attempts.
    for (int attempt = 0; attempt < 3; ++attempt) {
        MessageBox::setNextAnswer(QMessageBox::Ok);
        child<QPushButton>(&prompt, "cmdOK")->click();
    }
    QVERIFY(prompt.isVisible());

    bool bandDialogShown = false;
    // The right code opens the band dialog as a child of the prompt. Cancelling it still closes
    // the prompt.
    whenModal<BandDialog>(this, [&](BandDialog* band) {
        bandDialogShown = true;
        QCOMPARE(band->parentWidget(), &prompt);
        child<QPushButton>(band, "cmdCancel")->click();
    });
    // Typing replaces the selected mask.
    typeInto(input, "4061937");
    child<QPushButton>(&prompt, "cmdOK")->click();
    QVERIFY(bandDialogShown);
    QVERIFY(!prompt.isVisible());
}

void TestModelBand::cancelClosesThePrompt() {
    r526::AppState state = newState();
    AccessCodeDialog prompt(state);
    prompt.show();
    child<QPushButton>(&prompt, "cmdCancel")->click();
    QVERIFY(!prompt.isVisible());
    QCOMPARE(prompt.result(), int(QDialog::Rejected));
}

void TestModelBand::bandBoxesTakeDigitsOnly() {
    r526::AppState state = newState();
    BandDialog band(state);
    band.show();
    QVERIFY(QTest::qWaitForWindowActive(&band));
    auto* low = child<QLineEdit>(&band, "txtfreqL");
    auto* high = child<QLineEdit>(&band, "txtFreqH");
    // The dialog starts with the current edges, 400 and 470, with the focus in the lower box and
    // its text selected.
    QCOMPARE(low->text(), QString("400"));
    QCOMPARE(high->text(), QString("470"));
    QCOMPARE(low->maxLength(), 3);
    QCOMPARE(high->maxLength(), 3);
    QVERIFY(low->hasFocus());
    QCOMPARE(low->selectedText(), QString("400"));

    // Only digits get through: "1a.-3 6" leaves "136".
    typeInto(low, "1a.-3 6");
    QCOMPARE(low->text(), QString("136"));
    QTest::keyClick(low, Qt::Key_Backspace);
    QCOMPARE(low->text(), QString("13"));
    // After "13", the 6 makes "136" and the 7 does not fit in three characters.
    typeInto(low, "67"); // the fourth digit does not fit
    QCOMPARE(low->text(), QString("136"));

    // Enter moves on as Tab does, and the next box has its text selected.
    QTest::keyClick(low, Qt::Key_Return);
    QVERIFY(high->hasFocus());
    QCOMPARE(high->selectedText(), QString("470"));
    QVERIFY(band.isVisible());
}

void TestModelBand::edgeCorrections_data() {
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("leave"); // "L" or "H": the box that is left
    QTest::addColumn<QString>("expectLow");
    QTest::addColumn<QString>("expectHigh");
    // Leaving the lower box turns an empty value or one below 50 into 50, and so does a value not
    // below the upper edge (470 against 470). Leaving the upper box turns an empty value or one
    // below the lower edge into 500. Valid values stay.
    QTest::newRow("min empty") << ""
                               << "470"
                               << "L"
                               << "50"
                               << "470";
    QTest::newRow("min 49") << "49"
                            << "470"
                            << "L"
                            << "50"
                            << "470";
    QTest::newRow("min 50 stays") << "50"
                                  << "470"
                                  << "L"
                                  << "50"
                                  << "470";
    QTest::newRow("min 470 max 470") << "470"
                                     << "470"
                                     << "L"
                                     << "50"
                                     << "470";
    QTest::newRow("min 470 max 400") << "470"
                                     << "400"
                                     << "H"
                                     << "470"
                                     << "500";
    QTest::newRow("max empty") << "136"
                               << ""
                               << "H"
                               << "136"
                               << "500";
    QTest::newRow("valid max stays") << "136"
                                     << "174"
                                     << "H"
                                     << "136"
                                     << "174";
}

void TestModelBand::edgeCorrections() {
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(QString, leave);
    QFETCH(QString, expectLow);
    QFETCH(QString, expectHigh);
    r526::AppState state = newState();
    BandDialog band(state);
    band.show();
    QVERIFY(QTest::qWaitForWindowActive(&band));
    auto* lowBox = child<QLineEdit>(&band, "txtfreqL");
    auto* highBox = child<QLineEdit>(&band, "txtFreqH");
    // The box is focused before its text is set, so the Tab that follows leaves it and corrects
    // only that box.
    QLineEdit* left = leave == "L" ? lowBox : highBox;
    left->setFocus();
    QVERIFY(left->hasFocus());
    lowBox->setText(low);
    highBox->setText(high);
    QTest::keyClick(left, Qt::Key_Tab);
    QVERIFY(!left->hasFocus());
    QCOMPARE(lowBox->text(), expectLow);
    QCOMPARE(highBox->text(), expectHigh);
}

void TestModelBand::okTakesThePendingEdgesAndCancelKeepsThem() {
    r526::AppState state = newState();
    state.pendingBandLowMHz = 400;
    state.pendingBandHighMHz = 470;
    {
        BandDialog band(state);
        band.show();
        QVERIFY(QTest::qWaitForWindowActive(&band));
        auto* high = child<QLineEdit>(&band, "txtFreqH");
        high->setFocus();
        high->selectAll();
        typeInto(high, "600"); // capped while typing
        QCOMPARE(high->text(), QString("500"));
        // Typing "600" is capped to 500, and the cursor stays at the end.
        QCOMPARE(high->cursorPosition(), 3);
        auto* low = child<QLineEdit>(&band, "txtfreqL");
        low->setFocus();
        low->selectAll();
        typeInto(low, "30");
        // OK reached without moving the focus (as by its access key): the focused box is still
        // left first, so 30 becomes 50.
        child<QPushButton>(&band, "cmdOK")->click();
        QVERIFY(!band.isVisible());
    }
    // The pending edges hold 50 and 500, while the band in use is not touched.
    QCOMPARE(int(state.pendingBandLowMHz), 50);
    QCOMPARE(int(state.pendingBandHighMHz), 500);
    QCOMPARE(int(state.bandLowMHz), 400); // not applied yet

    BandDialog band(state);
    band.show();
    // Cancel discards the typed 136 and keeps the pending edges from the earlier OK.
    child<QLineEdit>(&band, "txtfreqL")->setText("136");
    child<QPushButton>(&band, "cmdCancel")->click();
    QCOMPARE(int(state.pendingBandLowMHz), 50);
    QCOMPARE(int(state.pendingBandHighMHz), 500);
}

void TestModelBand::enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("pendingLow"); // the lower edge the dialog leaves pending
    // Enter or Return on a focused OK takes the typed 136. Return on a focused Cancel keeps the
    // pending 400.
    QTest::newRow("Return on OK") << "cmdOK" << int(Qt::Key_Return) << 136;
    QTest::newRow("Enter on OK") << "cmdOK" << int(Qt::Key_Enter) << 136;
    QTest::newRow("Return on Cancel") << "cmdCancel" << int(Qt::Key_Return) << 400;
}

// Enter on a focused button presses it, as a click would.
void TestModelBand::enterPressesTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, pendingLow);
    r526::AppState state = newState();
    state.pendingBandLowMHz = 400;
    state.pendingBandHighMHz = 470;
    BandDialog band(state);
    band.show();
    QVERIFY(QTest::qWaitForWindowActive(&band));
    child<QLineEdit>(&band, "txtfreqL")->setText("136");
    auto* pressed = child<QPushButton>(&band, button.toLatin1().constData());
    pressed->setFocus();
    // Polls until the button really has the focus, because the key click depends on where the
    // focus is.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pressed));
    QTest::keyClick(pressed, static_cast<Qt::Key>(key));
    QVERIFY(!band.isVisible());
    QCOMPARE(int(state.pendingBandLowMHz), pendingLow);
}

// A band above 500 MHz taken from a file shows its upper edge capped at 500; the lower edge then
// lies above it. OK corrects both so that the pending band stays a band.
void TestModelBand::okNeverHandsOnAnUpsideDownBand() {
    // A 700-999 band. The upper box shows 500, so the lower edge 700 lies above it. OK leaves the
    // pending edges at 50 and 500.
    r526::AppState state = newState(700, 999);
    BandDialog band(state);
    band.show();
    QVERIFY(QTest::qWaitForWindowActive(&band));
    auto* high = child<QLineEdit>(&band, "txtFreqH");
    QCOMPARE(high->text(), QString("500"));
    high->setFocus();
    child<QPushButton>(&band, "cmdOK")->click();
    QCOMPARE(int(state.pendingBandLowMHz), 50);
    QCOMPARE(int(state.pendingBandHighMHz), 500);
}

void TestModelBand::applyingANewBandClearsTheImage() {
    r526::AppState state = newState();
    state.fileName = "/data/site1.dat";
    state.image[0x010] = 0x00; // some channel data
    state.image[0x3F0] = 0x07;
    // The changed image is recorded as saved, so any later modification comes only from applying
    // the band.
    r526::keepSavedImage(state);
    state.pendingBandLowMHz = 136;
    state.pendingBandHighMHz = 174;

    ImageHistory history(state);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // With OK given as the answer, applying a changed band returns true.
    QVERIFY(ModelInformationWindow::applyPendingBand(state, history, nullptr));
    QCOMPARE(MessageBox::lastText(), QString("All data will be cleared."));
    QCOMPARE(MessageBox::lastTitle(), QString("Alert"));
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Warning);
    QCOMPARE(MessageBox::lastButtons(), QMessageBox::Ok | QMessageBox::Cancel);
    // A warning with OK and Cancel, where Cancel is the default.
    QCOMPARE(MessageBox::lastDefault(), QMessageBox::Cancel);
    // Applying the band adds exactly one history step.
    QCOMPARE(history.steps(), 1);

    QCOMPARE(int(state.bandLowMHz), 136);
    QCOMPARE(int(state.bandHighMHz), 174);
    // The new image holds these bytes at 0x3E5–0x3E7 for 136-174 and equals a freshly filled image
    // for that band.
    QCOMPARE(int(state.image[0x3E5]), 0x13);
    QCOMPARE(int(state.image[0x3E6]), 0x17);
    QCOMPARE(int(state.image[0x3E7]), 0x64);
    r526::AppState fresh = newState(136, 174);
    QVERIFY(state.image == fresh.image);
    // The file name is kept, and the image counts as modified against the one kept as saved.
    QCOMPARE(state.fileName, std::string("/data/site1.dat"));
    QVERIFY(r526::imageModified(state));
}

void TestModelBand::declinedOrUnchangedBandChangesNothing() {
    r526::AppState state = newState();
    state.image[0x010] = 0x00;
    const r526::DataImage before = state.image;
    ImageHistory history(state);

    // Same edges: no question at all.
    const int boxes = MessageBox::shownCount();
    state.pendingBandLowMHz = 400;
    state.pendingBandHighMHz = 470;
    // Equal edges return false and show no box.
    QVERIFY(!ModelInformationWindow::applyPendingBand(state, history, nullptr));
    QCOMPARE(MessageBox::shownCount(), boxes);

    // A change, declined.
    state.pendingBandLowMHz = 136;
    state.pendingBandHighMHz = 174;
    MessageBox::setNextAnswer(QMessageBox::Cancel);
    // A declined change returns false after one box, and leaves the band, the image and the
    // history unchanged.
    QVERIFY(!ModelInformationWindow::applyPendingBand(state, history, nullptr));
    QCOMPARE(MessageBox::shownCount(), boxes + 1);
    QCOMPARE(int(state.bandLowMHz), 400);
    QCOMPARE(int(state.bandHighMHz), 470);
    QVERIFY(state.image == before);
    QCOMPARE(history.steps(), 0);
}

// Model > Model Information as the main window runs it: Change Freq., the access code, the band
// dialog, the model window showing the pending band, closing, and the question.
void TestModelBand::wholeRoadThroughTheWindows() {
    r526::AppState state = newState();
    QString shownBand;
    // Each whenModal is scheduled inside the action of the dialog beneath it, just before the
    // click that opens the next dialog. Each poll therefore starts while its parent dialog is the
    // active modal.
    whenModal<ModelInformationWindow>(this, [&](ModelInformationWindow* model) {
        whenModal<AccessCodeDialog>(this, [&](AccessCodeDialog* prompt) {
            whenModal<BandDialog>(this, [&](BandDialog* band) {
                child<QLineEdit>(band, "txtfreqL")->setText("136");
                child<QLineEdit>(band, "txtFreqH")->setText("174");
                child<QPushButton>(band, "cmdOK")->click();
            });
            child<QLineEdit>(prompt, "TxtInput")->setText("4061937");
            child<QPushButton>(prompt, "cmdOK")->click();
        });
        child<QPushButton>(model, "CmdSetFreq")->click();
        // Read after the access and band dialogs have returned, so the label shows the pending
        // band.
        shownBand = child<QLabel>(model, "LblFreqRange")->text();
        child<QPushButton>(model, "cmdClose")->click();
    });
    MessageBox::setNextAnswer(QMessageBox::Ok);
    ImageHistory history(state);
    // run returns true once the final question is answered OK and the new band is applied.
    QVERIFY(ModelInformationWindow::run(state, history, nullptr));
    QCOMPARE(shownBand, QString("136 - 174 MHz"));
    QCOMPARE(history.steps(), 1);
    QCOMPARE(int(state.bandLowMHz), 136);
    QCOMPARE(int(state.bandHighMHz), 174);

    // Opening again and closing at once asks nothing.
    const int boxes = MessageBox::shownCount();
    whenModal<ModelInformationWindow>(
        this, [&](ModelInformationWindow* model) { child<QPushButton>(model, "cmdClose")->click(); });
    // Closing at once with nothing pending returns false, asks nothing and adds no history step.
    QVERIFY(!ModelInformationWindow::run(state, history, nullptr));
    QCOMPARE(MessageBox::shownCount(), boxes);
    QCOMPARE(history.steps(), 1);
}

QTEST_MAIN(TestModelBand)
#include "tst_modelband.moc"
