// The language dialog and the caption pass that follows it.

#include "MainWindowFixture.h"

#include "gui/app/LanguageDialog.h"
#include "gui/editors/ChannelEditor.h"
#include "gui/editors/ImageHistory.h"
#include "gui/editors/OptionalFeaturesWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>

using namespace r526::gui;

// Each test builds a Program from the fixture. Settings stored raw before construction decide
// which language the program starts in.
class TestLanguage : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void dialogTexts_data();
    void dialogTexts();
    void choosingTheLanguage_data();
    void choosingTheLanguage();
    void helpDoesNothing();
    void changeClosesTheLanguageBoundWindows_data();
    void changeClosesTheLanguageBoundWindows();
    void messageBoxButtonsFollowTheLanguage_data();
    void messageBoxButtonsFollowTheLanguage();
    void qtOwnTextsFollowTheLanguage_data();
    void qtOwnTextsFollowTheLanguage();

  private:
    // Opens Setup > Language File Setup and, while the dialog is up, runs `act` on it.
    static void runDialog(Program& program, const std::function<void(LanguageDialog&)>& act);
};

// Keeps every settings read and write of this test case inside a temporary folder.
void TestLanguage::initTestCase() {
    useTemporaryConfigFolder();
}

void TestLanguage::init() {
    // With no stored settings, the program starts in English, as helpDoesNothing checks.
    resetDialogAnswers();
    storeRawSettings({});
}

void TestLanguage::runDialog(Program& program, const std::function<void(LanguageDialog&)>& act) {
    bool seen = false;
    // The 0 ms timer fires inside the dialog's modal loop that trigger() enters. QVERIFY inside
    // the lambda only leaves the lambda, so seen is checked again afterwards.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<LanguageDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        seen = true;
        act(*dialog);
        // If act left the dialog open, it is rejected here so that trigger() can return.
        if (dialog->isVisible())
            dialog->reject();
    });
    program.action("MnuSetupLanguageFileSetup")->trigger();
    QVERIFY(seen);
    // The dialog must be gone from the main window once trigger() returns.
    QVERIFY(program.window->findChildren<LanguageDialog*>().isEmpty());
}

void TestLanguage::dialogTexts_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QStringList>("texts"); // caption, label, OK, Cancel, Help, entry 0, entry 1
    QTest::newRow("English")
        << false
        << QStringList{
               "Language File Setup", "Language Mode", "&OK", "&Cancel", "&Help", "English", "Chinese"};
    QTest::newRow("Chinese") << true << QStringList{"语言文件设置", "语言模式", "确定(&O)", "取消(&C)",
                                                    "帮助(&H)",     "英文",     "中文"};
}

void TestLanguage::dialogTexts() {
    QFETCH(bool, chinese);
    QFETCH(QStringList, texts);
    Program program;
    program.state.language = (chinese ? r526::Language::Chinese : r526::Language::English);
    runDialog(program, [&](LanguageDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), texts[0]);
        QCOMPARE(dialog.findChild<QLabel*>("labLanguage")->text(), texts[1]);
        QCOMPARE(dialog.findChild<QPushButton*>("cmdOK")->text(), texts[2]);
        QCOMPARE(dialog.findChild<QPushButton*>("cmdCancel")->text(), texts[3]);
        QCOMPARE(dialog.findChild<QPushButton*>("CmdHelp")->text(), texts[4]);
        auto* combo = dialog.findChild<QComboBox*>("ComLanguage");
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), texts[5]);
        QCOMPARE(combo->itemText(1), texts[6]);
        // The list shows the current language: index 0 is English and 1 is Chinese.
        QCOMPARE(combo->currentIndex(), chinese ? 1 : 0);
    });
}

void TestLanguage::choosingTheLanguage_data() {
    QTest::addColumn<bool>("startChinese");
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("endChinese");
    QTest::newRow("English to Chinese, OK") << false << 1 << true << true;
    QTest::newRow("Chinese to English, OK") << true << 0 << true << false;
    QTest::newRow("English to Chinese, Cancel") << false << 1 << false << false;
    QTest::newRow("Chinese unchanged, OK") << true << 1 << true << true;
}

void TestLanguage::choosingTheLanguage() {
    QFETCH(bool, startChinese);
    QFETCH(int, choice);
    QFETCH(bool, ok);
    QFETCH(bool, endChinese);
    // Language is stored raw as 0 or 1. Each test sets it before building the Program, so the
    // program starts in that language.
    storeRawSettings(
        {{"FreqR1", 64}, {"FreqR2", 71}, {"FreqR3", 0}, {"ComPort", 1}, {"Language", startChinese}});
    Program program;
    // The channel editor is hidden before: whatever the answer, the refresh brings it back.
    program.action("MnuEditChannelInformation")->trigger();

    runDialog(program, [&](LanguageDialog& dialog) {
        dialog.findChild<QComboBox*>("ComLanguage")->setCurrentIndex(choice);
        QTest::mouseClick(dialog.findChild<QPushButton*>(ok ? "cmdOK" : "cmdCancel"), Qt::LeftButton);
    });

    QCOMPARE(program.state.language, endChinese ? r526::Language::Chinese : r526::Language::English);
    // Menus, actions and the channel grid's header row (columns 0 and 5) must all follow the final
    // language, even after Cancel.
    QCOMPARE(program.menu("MnuFile")->title(), endChinese ? QString("文件(&F)") : QString("&File"));
    QCOMPARE(program.action("miRead")->text(), endChinese ? QString("读取") : QString("Read"));
    auto* grid = program.control<QTableWidget>("ChannelGrid");
    QCOMPARE(grid->item(0, 5)->text(), endChinese ? QString("发射功率") : QString("TX Power"));
    QCOMPARE(grid->item(0, 0)->text(), endChinese ? QString("信道") : QString("CH."));
    QVERIFY(program.control<ChannelEditor>("ChannelForm")->isVisible());

    // The choice is what exit stores.
    QVERIFY(program.window->close());
    // Closing the window writes the settings; Language is read back as 0 or 1.
    QCOMPARE(readRawSettings().at("Language"), qint64(endChinese ? 1 : 0));
}

void TestLanguage::helpDoesNothing() {
    Program program;
    runDialog(program, [&](LanguageDialog& dialog) {
        // Help leaves the dialog open and the choice unchanged; runDialog then rejects it.
        QTest::mouseClick(dialog.findChild<QPushButton*>("CmdHelp"), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.findChild<QComboBox*>("ComLanguage")->currentIndex(), 0);
    });
    QCOMPARE(program.state.language, r526::Language::English);
}

void TestLanguage::changeClosesTheLanguageBoundWindows_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("closed");
    QTest::newRow("changed") << 1 << true;
    QTest::newRow("unchanged") << 0 << false;
}

void TestLanguage::changeClosesTheLanguageBoundWindows() {
    QFETCH(int, choice);
    QFETCH(bool, closed);
    Program program;
    // Factories supply the two child windows: a real Optional Features window and a plain widget
    // for the port entry. Both are opened before the dialog.
    program.window->setChildFactory(MainWindow::OptionalFeaturesEntry, [&program] {
        return new OptionalFeaturesWindow(program.state, program.window->history());
    });
    program.window->setChildFactory(MainWindow::PortEntry, [] { return new QWidget; });
    program.action("MnuEditOptionalFeatures")->trigger();
    program.action("MnuSetupCommunicationPort")->trigger();

    runDialog(program, [&](LanguageDialog& dialog) {
        dialog.findChild<QComboBox*>("ComLanguage")->setCurrentIndex(choice);
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });

    // A changed language closes both children and clears the menu check and the second window-list
    // entry; an unchanged choice keeps them.
    QCOMPARE(program.window->childWidget(MainWindow::OptionalFeaturesEntry) == nullptr, closed);
    QCOMPARE(program.window->childWidget(MainWindow::PortEntry) == nullptr, closed);
    QCOMPARE(program.action("MnuEditOptionalFeatures")->isChecked(), !closed);
    QCOMPARE(program.action("MnuWindowSub_2")->isVisible(), !closed);
    // Entry captions follow the language; reopened, the window is built in the new language.
    const QString optionCaption = closed ? QString("可选功能") : QString("Optional Features");
    QCOMPARE(program.action("MnuWindowSub_1")->text(), optionCaption);
    // When closed, reopening builds the window anew, with its title in the new language.
    if (closed)
        program.action("MnuEditOptionalFeatures")->trigger();
    QCOMPARE(program.window->childWidget(MainWindow::OptionalFeaturesEntry)->windowTitle(), optionCaption);
}

QTEST_MAIN(TestLanguage)
// A real box (no queued answer) shows its standard buttons in the interface language.
void TestLanguage::messageBoxButtonsFollowTheLanguage_data() {
    QTest::addColumn<qint64>("language");
    QTest::addColumn<QStringList>("captions");
    // The language is given as the raw stored value, 0 or 1.
    QTest::newRow("English") << qint64(0) << QStringList{"&Yes", "&No", "&Cancel"};
    QTest::newRow("Chinese") << qint64(1)
                             << QStringList{QString::fromUtf8("是(&Y)"), QString::fromUtf8("否(&N)"),
                                            QString::fromUtf8("取消(&C)")};
}

void TestLanguage::messageBoxButtonsFollowTheLanguage() {
    QFETCH(qint64, language);
    QFETCH(QStringList, captions);
    storeRawSettings({{"FreqR1", 64}, {"FreqR2", 71}, {"FreqR3", 0}, {"ComPort", 1}, {"Language", language}});
    Program program;

    QStringList shown;
    // Reads the three button captions while the box's modal loop runs, then clicks Cancel to end
    // it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        for (auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            shown << box->button(button)->text();
        box->button(QMessageBox::Cancel)->click();
    });
    // init cleared the queued answers, so this call shows a real box.
    const auto answer = MessageBox::show(program.window.get(), QMessageBox::Warning, "R-526", "?",
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(answer, QMessageBox::Cancel);
    QCOMPARE(shown, captions);
}

// Qt's own dialogs speak the interface language: the language the program starts in, and the one
// chosen while it runs, which a button box already on screen follows at once.
void TestLanguage::qtOwnTextsFollowTheLanguage_data() {
    QTest::addColumn<qint64>("language");
    QTest::addColumn<QStringList>("before"); // Open, Cancel, the file dialog's "Look in"
    QTest::addColumn<QStringList>("after");
    const QStringList english{"Open", "Cancel", "Look in:"};
    const QStringList chinese{QString::fromUtf8("打开"), QString::fromUtf8("取消"),
                              QString::fromUtf8("查找范围：")};
    QTest::newRow("English, then Chinese") << qint64(0) << english << chinese;
    QTest::newRow("Chinese, then English") << qint64(1) << chinese << english;
}

void TestLanguage::qtOwnTextsFollowTheLanguage() {
    QFETCH(qint64, language);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    storeRawSettings({{"FreqR1", 64}, {"FreqR2", 71}, {"FreqR3", 0}, {"ComPort", 1}, {"Language", language}});
    Program program;
    // The button box is built before the language changes, and the same box is read again
    // afterwards. A non-native file dialog is built on each call so its lookInLabel exists.
    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    const auto texts = [&buttons] {
        QFileDialog files;
        files.setOption(QFileDialog::DontUseNativeDialog);
        return QStringList{buttons.button(QDialogButtonBox::Open)->text(),
                           buttons.button(QDialogButtonBox::Cancel)->text(),
                           files.findChild<QLabel*>("lookInLabel")->text()};
    };
    QCOMPARE(texts(), before);

    runDialog(program, [&](LanguageDialog& dialog) {
        // Picks the language other than the one the program started in.
        dialog.findChild<QComboBox*>("ComLanguage")->setCurrentIndex(language == 0 ? 1 : 0);
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    QCOMPARE(texts(), after);
}

#include "tst_language.moc"
