// The main window: start-up with and without stored settings, the menu tree, toolbar, status bar,
// window list, about box and exit, driven through the real widgets by object name.

#include "MainWindowFixture.h"

#include "core/app/ImageOps.h"
#include "gui/app/AboutDialog.h"
#include "gui/editors/ChannelEditor.h"
#include "gui/editors/ImageHistory.h"
#include "gui/editors/OptionalFeaturesWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>

using namespace r526::gui;

// Qt Test runs every private slot below as a test, in declaration order. It runs initTestCase once
// before all of them and init before each test and each data row. As a result, every test starts
// with cleared dialog answers and an empty settings store. A slot ending in _data fills a table,
// and Qt Test then runs the slot of the same name once per row, reading the columns with QFETCH.
class TestMainWindow : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void firstStartCreatesTheDefaults();
    void settingsNamingOnlyDevicesCountAsFirstStart();
    void storedSettingsStartTheProgram_data();
    void storedSettingsStartTheProgram();
    void languageValueChoosesTheCaptions_data();
    void languageValueChoosesTheCaptions();
    void menuTreeInOrder();
    void toolbarToolsInOrderAndDispatchedByName();
    void toggleOptionalFeaturesTwice();
    void toggleRulesForTheSeparator();
    void childWindowClosedByItsOwnCloseBox();
    void channelEditorCloseOnlyHides();
    void closeAllWindows();
    void closeAllWindowsWithNothingOpen();
    void windowListBringsWindowToFront();
    void refreshBringsBackTheChannelEditor();
    void aboutBoxIsOneInstance();
    void readAndWriteCloseTheChildWindowsFirst();
    void exitWithUnsavedChangesAsks_data();
    void exitWithUnsavedChangesAsks();
    void exitReportsSettingsThatCannotBeStored();
    void unparsableSettingsAreSetAsideAndReset_data();
    void unparsableSettingsAreSetAsideAndReset();
    void ctrlShortcutsRunTheirCommands();

  private:
    // Must be called after a Program is built and before its optional features or port toggle is
    // triggered. Tests that skip it only open the channel editor.
    static void installChildFactories(Program& program);
};

// Later tests write, corrupt and delete the settings file. These two checks make the whole run
// fail early unless that file's path starts with XDG_CONFIG_HOME and ends in R-526/BackUp.ini.
void TestMainWindow::initTestCase() {
    useTemporaryConfigFolder();
    QVERIFY(settingsFilePath().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    QVERIFY(settingsFilePath().endsWith("R-526/BackUp.ini"));
}

// firstStartCreatesTheDefaults checks, straight after this, that no settings file exists. Storing
// an empty map must therefore leave no file behind, so each test starts as a first start unless it
// stores values itself.
void TestMainWindow::init() {
    resetDialogAnswers();
    storeRawSettings({});
}

// The real optional features window; the port window stands in as a plain form here, since the
// real one tests the machine's serial ports whenever it opens.
void TestMainWindow::installChildFactories(Program& program) {
    // The lambda holds program by reference, so the factory must not be used after that Program is
    // gone. Each call builds a fresh window on the program's current state and history, which is
    // why a window reopened after closing is a new object.
    program.window->setChildFactory(MainWindow::OptionalFeaturesEntry, [&program] {
        return new OptionalFeaturesWindow(program.state, program.window->history());
    });
    program.window->setChildFactory(MainWindow::PortEntry, [] {
        auto* form = new QWidget;
        form->setObjectName("ComForm");
        return form;
    });
}

void TestMainWindow::firstStartCreatesTheDefaults() {
    // This is a first start only if init left no file. Otherwise the program would read values
    // instead of creating them.
    QVERIFY(!QFileInfo::exists(settingsFilePath()));
    Program program;

    // The band in the title comes from the default FreqR1 64 and FreqR2 71 with FreqR3 0, the same
    // values the program stores below.
    QCOMPARE(program.window->windowTitle(), QString("R-526[400 - 470 MHz] [FileName: Untitled]"));
    QVERIFY(!program.window->windowIcon().isNull());
    // The third status panel shows the port as COM followed by state.comPort, here the default 1.
    // The first two panels are only required to hold some text.
    QCOMPARE(program.control<QLabel>("MSBarPanel_3")->text(), QString("COM1"));
    QVERIFY(!program.control<QLabel>("MSBarPanel_1")->text().isEmpty());
    QVERIFY(!program.control<QLabel>("MSBarPanel_2")->text().isEmpty());
    QCOMPARE(program.menu("MnuFile")->title(), QString("&File"));

    // Row 0 of the grid is the header (languageValueChoosesTheCaptions reads a caption from row 0,
    // column 5), so rows 1 to 16 are channel rows. A cell may have no item at all, or an item with
    // empty text; either counts as an empty column 1 for a new image.
    auto* grid = program.control<QTableWidget>("ChannelGrid");
    QVERIFY(grid != nullptr && grid->isVisible());
    for (int row = 1; row <= 16; ++row)
        QVERIFY(grid->item(row, 1) == nullptr || grid->item(row, 1)->text().isEmpty());

    // At start only the channel editor is open. Its toggle is checked, and window-list entry 0 is
    // shown and checked as the active window. Entries 1 and 2 stay hidden, and the separator above
    // the list is shown because an entry is visible.
    QVERIFY(program.action("MnuEditChannelInformation")->isChecked());
    QVERIFY(program.action("MnuWindowSub_0")->isVisible());
    QVERIFY(program.action("MnuWindowSub_0")->isChecked());
    QCOMPARE(program.action("MnuWindowSub_0")->text(), QString("Channel Information"));
    QVERIFY(!program.action("MnuWindowSub_1")->isVisible());
    QVERIFY(!program.action("MnuWindowSub_2")->isVisible());
    QVERIFY(program.action("MnuWindowBlank2")->isVisible());
    // A fresh image counts as unmodified, and start-up showed no message box.
    QVERIFY(!r526::imageModified(program.state));
    QCOMPARE(MessageBox::shownCount(), 0);

    // The port window reports a new port through the main window.
    program.state.comPort = 2;
    // The label is refreshed here only by the explicit call after the state change. The test does
    // not rely on any automatic update.
    program.window->updateComPortPanel();
    QCOMPARE(program.control<QLabel>("MSBarPanel_3")->text(), QString("COM2"));

    // The five defaults were already written at start. ComPort stays 1 in the file even though
    // state.comPort is now 2, because nothing in this test stores settings again before the check.
    const std::map<QString, qint64> expected{
        {"FreqR1", 64}, {"FreqR2", 71}, {"FreqR3", 0}, {"ComPort", 1}, {"Language", 0}};
    QCOMPARE(readRawSettings(), expected);
}

// A settings file that only names serial devices (written before the program ever ran) holds none
// of the program's values: the defaults are created, never a port number 0.
void TestMainWindow::settingsNamingOnlyDevicesCountAsFirstStart() {
    // Written inside its own scope so that the QSettings object is destroyed, and its value
    // flushed to disk, before Program reads the file.
    storeRawSettings({});
    {
        QSettings settings(settingsFilePath(), QSettings::IniFormat);
        settings.setValue("PortDevice1", "/dev/pts/9");
    }
    Program program;
    QCOMPARE(program.control<QLabel>("MSBarPanel_3")->text(), QString("COM1"));
    QCOMPARE(program.window->windowTitle(), QString("R-526[400 - 470 MHz] [FileName: Untitled]"));
    const auto stored = readRawSettings();
    // at() throws if the key is missing, so these checks also require that the defaults were
    // written at start rather than only used in memory.
    QCOMPARE(stored.at("ComPort"), qint64(1));
    QCOMPARE(stored.at("FreqR1"), qint64(64));
    storeRawSettings({});
}

void TestMainWindow::storedSettingsStartTheProgram_data() {
    QTest::addColumn<qint64>("freqR1"); // -1: the value is missing
    QTest::addColumn<qint64>("freqR2");
    QTest::addColumn<qint64>("freqR3");
    QTest::addColumn<qint64>("comPort");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QList<qint64>>("storedAtExit");

    // FreqR3 100 here, against 0 in the other rows, must survive the round trip: storedAtExit
    // expects 19, 23, 100, 3 back unchanged.
    QTest::newRow("136-174 MHz on COM3")
        << qint64(19) << qint64(23) << qint64(100) << qint64(3) << "R-526[136 - 174 MHz] [FileName: Untitled]"
        << "COM3" << QList<qint64>{19, 23, 100, 3};
    // FreqR1 0x47 lies above FreqR2 0x40. Both fall back to 64 and 71, and those corrected values,
    // not the stored ones, are what exit writes.
    QTest::newRow("edges swapped fall back to 400-470")
        << qint64(0x47) << qint64(0x40) << qint64(0) << qint64(1)
        << "R-526[400 - 470 MHz] [FileName: Untitled]"
        << "COM1" << QList<qint64>{64, 71, 0, 1};
    // A missing value takes its own default, never another value's.
    QTest::newRow("FreqR2 missing") << qint64(0x40) << qint64(-1) << qint64(0x07) << qint64(2)
                                    << "R-526[400 - 477 MHz] [FileName: Untitled]"
                                    << "COM2" << QList<qint64>{64, 71, 7, 2};
}

void TestMainWindow::storedSettingsStartTheProgram() {
    QFETCH(qint64, freqR1);
    QFETCH(qint64, freqR2);
    QFETCH(qint64, freqR3);
    QFETCH(qint64, comPort);
    QFETCH(QString, title);
    QFETCH(QString, panel);
    QFETCH(QList<qint64>, storedAtExit);
    // Language is fixed at 0. The next line removes every entry whose value is negative, so a -1
    // in the table leaves that key out of the file instead of storing -1.
    std::map<QString, qint64> values{
        {"FreqR1", freqR1}, {"FreqR2", freqR2}, {"FreqR3", freqR3}, {"ComPort", comPort}, {"Language", 0}};
    std::erase_if(values, [](const auto& value) { return value.second < 0; });
    storeRawSettings(values);

    // The band and port are checked on the running window before exit, then again in the file
    // after exit.
    Program program;
    QCOMPARE(program.window->windowTitle(), title);
    QCOMPARE(program.control<QLabel>("MSBarPanel_3")->text(), panel);

    // A new image counts as unmodified, so exit asks nothing and stores the band of the run.
    QVERIFY(program.window->close());
    QCOMPARE(MessageBox::shownCount(), 0);
    // Exit rewrites all five keys, so the swapped row reads back 64 and 71 rather than 0x47 and
    // 0x40.
    const std::map<QString, qint64> stored = readRawSettings();
    QCOMPARE(stored.at("FreqR1"), storedAtExit[0]);
    QCOMPARE(stored.at("FreqR2"), storedAtExit[1]);
    QCOMPARE(stored.at("FreqR3"), storedAtExit[2]);
    QCOMPARE(stored.at("ComPort"), storedAtExit[3]);
    QCOMPARE(stored.at("Language"), qint64(0));
}

void TestMainWindow::languageValueChoosesTheCaptions_data() {
    QTest::addColumn<qint64>("language");
    QTest::addColumn<bool>("chinese");
    // Only the value 1 selects Chinese among these rows; 0 and 2 both give English.
    QTest::newRow("0 English") << qint64(0) << false;
    QTest::newRow("1 Chinese") << qint64(1) << true;
    QTest::newRow("2 English") << qint64(2) << false;
}

void TestMainWindow::languageValueChoosesTheCaptions() {
    QFETCH(qint64, language);
    QFETCH(bool, chinese);
    // All five values are stored, so the only difference from a default start is the language.
    storeRawSettings({{"FreqR1", 64}, {"FreqR2", 71}, {"FreqR3", 0}, {"ComPort", 1}, {"Language", language}});
    Program program;

    // The language reaches every caption source checked below: menu titles, menu and toolbar
    // actions, the window list, the grid header, and the child-window captions kept in state as
    // std::string.
    QCOMPARE(program.state.language, chinese ? r526::Language::Chinese : r526::Language::English);
    QCOMPARE(program.menu("MnuFile")->title(), chinese ? QString("文件(&F)") : QString("&File"));
    QCOMPARE(program.menu("MnuHelp")->title(), chinese ? QString("关于(&A)") : QString("&About.."));
    QCOMPARE(program.action("MnuSetupOSC")->text(), chinese ? QString("晶振选择(&O)") : QString("&OSC Sel"));
    QCOMPARE(program.action("miNew")->text(), chinese ? QString("新建") : QString("New"));
    QCOMPARE(program.action("miAbout")->text(), chinese ? QString("关于") : QString("About"));
    QCOMPARE(program.action("MnuWindowSub_0")->text(),
             chinese ? QString("信道信息") : QString("Channel Information"));
    auto* grid = program.control<QTableWidget>("ChannelGrid");
    QCOMPARE(grid->item(0, 5)->text(), chinese ? QString("发射功率") : QString("TX Power"));
    QCOMPARE(QString::fromStdString(program.state.optionalFeaturesCaption),
             chinese ? QString("可选功能") : QString("Optional Features"));
    QCOMPARE(QString::fromStdString(program.state.portWindowCaption),
             chinese ? QString("通信端口") : QString("Communication Port"));
}

void TestMainWindow::menuTreeInOrder() {
    // Nothing is opened or triggered, so the check sees the menus exactly as they are built at
    // start.
    Program program;
    struct Item {
        const char* name;
        const char* caption;
        const char* shortcut;
    };
    // Each top menu followed by its items; separators have no caption.
    const std::vector<std::pair<Item, std::vector<Item>>> tree{
        {{"MnuFile", "&File", ""},
         {{"MnuFileNew", "&New", "Ctrl+N"},
          {"MnuFileOpen", "&Open", "Ctrl+O"},
          {"MnuFileSave", "&Save", "Ctrl+S"},
          {"MnuFileSaveAs", "Save &As", ""},
          {"MnuFileChannelsBlank", "", ""},
          {"MnuFileImportChannels", "&Import Channels...", ""},
          {"MnuFileExportChannels", "&Export Channels...", ""},
          {"MnuFileBlank1", "", ""},
          {"MnuFilePrint", "&Print", "Ctrl+P"},
          {"MnuFilePreview", "Print Pre&view", ""},
          {"MnuFileBlank2", "", ""},
          {"MnuFileExit", "E&xit", ""},
          // The recent files, hidden while there are none.
          {"MnuFileBlank3", "", ""},
          {"MnuFileRecent1", "", ""},
          {"MnuFileRecent2", "", ""},
          {"MnuFileRecent3", "", ""},
          {"MnuFileRecent4", "", ""}}},
        {{"MnuModel", "&Model", ""}, {{"MnuModelInformation", "&Model Information", ""}}},
        {{"MnuEdit", "&Edit", ""},
         {{"MnuEditUndo", "&Undo", "Ctrl+Z"},
          {"MnuEditRedo", "&Redo", "Ctrl+Y"},
          {"MnuEditUndoBlank", "", ""},
          {"MnuEditChannelInformation", "&Channel Information", ""},
          {"MnuEditOptionalFeatures", "&Optional Features", ""},
          {"MnuEditChannelsBlank", "", ""},
          {"MnuEditCopyChannels", "Co&py Channels", "Ctrl+C"},
          {"MnuEditPasteChannels", "P&aste Channels", "Ctrl+V"}}},
        {{"MnuProgram", "&Program", ""},
         {{"MnuProgramRead", "&Read from Radio", "Ctrl+R"},
          {"MnuProgramWrite", "&Write to Radio", "Ctrl+W"}}},
        {{"MnuSetup", "&Setup", ""},
         {{"MnuSetupCommunicationPort", "&Communication Port", ""},
          {"MnuSetupLanguageFileSetup", "&Language File Setup", ""},
          {"MnuSetupOSC", "&OSC Sel", ""}}},
        {{"MnuWindow", "&Window", ""},
         {{"MnuWindowCloseAll", "Close All &Windows", ""},
          {"MnuWindowBlank2", "", ""},
          {"MnuWindowSub_0", "Channel Information", ""},
          {"MnuWindowSub_1", "Optional Features", ""},
          {"MnuWindowSub_2", "Communication Port", ""}}},
        {{"MnuHelp", "&About..", ""}, {{"MnuHelpAbout", "&About...", ""}}},
    };

    // The menu bar's actions are its top menus, in display order, and each one must carry a menu.
    // A missing or extra item anywhere fails on the size checks before the names are compared.
    const QList<QAction*> bar = program.window->menuBar()->actions();
    QCOMPARE(bar.size(), qsizetype(tree.size()));
    for (std::size_t m = 0; m < tree.size(); ++m) {
        const auto& [top, items] = tree[m];
        QCOMPARE(bar[m]->objectName(), QString(top.name));
        QCOMPARE(bar[m]->text(), QString(top.caption));
        const QList<QAction*> actions = bar[m]->menu()->actions();
        QCOMPARE(actions.size(), qsizetype(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i) {
            QCOMPARE(actions[i]->objectName(), QString(items[i].name));
            QCOMPARE(actions[i]->text(), QString(items[i].caption));
            // QKeySequence::toString gives text such as "Ctrl+N", and an empty string for an item
            // without a shortcut, which matches the empty entries in the table.
            QCOMPARE(actions[i]->shortcut().toString(), QString(items[i].shortcut));
            // None is disabled but Undo and Redo, which have nothing to do yet.
            const bool history =
                QString(items[i].name) == "MnuEditUndo" || QString(items[i].name) == "MnuEditRedo";
            // Hidden items, such as the recent-file entries and the closed windows' list entries,
            // are not checked. Every visible item must be enabled except Undo and Redo, which must
            // be disabled on a fresh start. The item name is printed when the check fails.
            QVERIFY2(!actions[i]->isVisible() || actions[i]->isEnabled() == !history, items[i].name);
        }
    }
}

void TestMainWindow::toolbarToolsInOrderAndDispatchedByName() {
    Program program;
    auto* band = program.control<QToolBar>("BandTLB");
    QVERIFY(band != nullptr);
    QStringList names;
    QStringList captions;
    // Separators have no object name, so they are recorded as "-" while their empty text still
    // goes into the caption list.
    for (QAction* action : band->actions()) {
        names << (action->isSeparator() ? QString("-") : action->objectName());
        captions << action->text();
    }
    QCOMPARE(names, QStringList({"miNew", "miOpen", "miSave", "-", "miPrint", "-", "miRead", "miWrite", "-",
                                 "miAbout"}));
    QCOMPARE(captions, QStringList({"New", "Open", "Save", "", "Print", "", "Read", "Write", "", "About"}));

    // "miNew" runs File > New: its confirmation box appears; Cancel leaves everything as it was.
    MessageBox::setNextAnswer(QMessageBox::Cancel);
    program.action("miNew")->trigger();
    QCOMPARE(MessageBox::lastText(), QString("All data will be cleared."));

    // "miSave" runs File > Save: the save dialog is asked for a name.
    FileDialogs::setNextCancel();
    program.action("miSave")->trigger();
    QCOMPARE(FileDialogs::shownCount(), 1);
    QVERIFY(FileDialogs::lastWasSave());

    // "miRead" runs Program > Read.
    bool cloneOpened = false;
    // The handler replaces the real clone command. The direction is preset to Write so that the
    // check after the trigger proves miRead itself set Read before calling the handler.
    program.window->setCommandHandler(MainWindow::Command::Clone, [&] { cloneOpened = true; });
    program.state.cloneDirection = r526::CloneDirection::Write;
    program.action("miRead")->trigger();
    QVERIFY(cloneOpened);
    QCOMPARE(program.state.cloneDirection, r526::CloneDirection::Read);

    // A name that is not a tool does nothing.
    program.window->runTool("miUnknown");
    QCOMPARE(MessageBox::shownCount(), 1);
}

void TestMainWindow::toggleOptionalFeaturesTwice() {
    Program program;
    installChildFactories(program);
    QAction* toggle = program.action("MnuEditOptionalFeatures");

    // The first trigger builds the window through the factory. The new window becomes the active
    // one, so list entry 1 takes the check mark and entry 0 loses it.
    toggle->trigger();
    QVERIFY(toggle->isChecked());
    QVERIFY(program.action("MnuWindowSub_1")->isVisible());
    QVERIFY(program.action("MnuWindowSub_1")->isChecked());
    QVERIFY(!program.action("MnuWindowSub_0")->isChecked());
    QVERIFY(program.window->childWidget(MainWindow::OptionalFeaturesEntry) != nullptr);

    // The second trigger destroys the window rather than hiding it, so childWidget returns null.
    // The channel editor behaves differently: closing it only hides it.
    toggle->trigger();
    QVERIFY(!toggle->isChecked());
    QVERIFY(!program.action("MnuWindowSub_1")->isVisible());
    QVERIFY(program.window->childWidget(MainWindow::OptionalFeaturesEntry) == nullptr);
    QVERIFY(program.action("MnuWindowBlank2")->isVisible()); // entry 0 is still visible
}

void TestMainWindow::toggleRulesForTheSeparator() {
    Program program;
    installChildFactories(program);

    // With the channel editor hidden and nothing else open, entry 0 and the separator both
    // disappear. The editor's QMdiSubWindow frame is hidden, not the form alone.
    program.action("MnuEditChannelInformation")->trigger();
    QVERIFY(!program.action("MnuEditChannelInformation")->isChecked());
    QVERIFY(!program.action("MnuWindowSub_0")->isVisible());
    QVERIFY(!program.action("MnuWindowBlank2")->isVisible());
    QVERIFY(!program.control<ChannelEditor>("ChannelForm")->parentWidget()->isVisible());

    // Opening the port window alone is enough to bring the separator back, through entry 2.
    program.action("MnuSetupCommunicationPort")->trigger();
    QVERIFY(program.action("MnuSetupCommunicationPort")->isChecked());
    QVERIFY(program.action("MnuWindowSub_2")->isVisible());
    QVERIFY(program.action("MnuWindowBlank2")->isVisible());

    // The editor shown again becomes the active window, so entry 0 is checked.
    program.action("MnuEditChannelInformation")->trigger();
    QVERIFY(program.action("MnuEditChannelInformation")->isChecked());
    QVERIFY(program.action("MnuWindowSub_0")->isVisible());
    QVERIFY(program.action("MnuWindowSub_0")->isChecked());
    QVERIFY(program.control<ChannelEditor>("ChannelForm")->isVisible());

    // Closing the port window hides only its entry. The separator stays because entry 0 is still
    // shown.
    program.action("MnuSetupCommunicationPort")->trigger();
    QVERIFY(!program.action("MnuWindowSub_2")->isVisible());
    QVERIFY(program.action("MnuWindowBlank2")->isVisible());
}

void TestMainWindow::childWindowClosedByItsOwnCloseBox() {
    Program program;
    installChildFactories(program);
    // Opening optional features and then hiding the channel editor leaves the optional features
    // window as the only reason the separator is shown.
    program.action("MnuEditOptionalFeatures")->trigger();
    program.action("MnuEditChannelInformation")->trigger();
    QVERIFY(program.action("MnuWindowBlank2")->isVisible());

    // The window's own Close button.
    QWidget* form = program.window->childWidget(MainWindow::OptionalFeaturesEntry);
    // The click goes to the real window's Close button. Afterwards the main window has dropped the
    // widget, cleared the toggle and list entry, and hidden the separator, since no entry remains.
    QTest::mouseClick(form->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
    QVERIFY(program.window->childWidget(MainWindow::OptionalFeaturesEntry) == nullptr);
    QVERIFY(!program.action("MnuEditOptionalFeatures")->isChecked());
    QVERIFY(!program.action("MnuWindowSub_1")->isVisible());
    QVERIFY(!program.action("MnuWindowSub_1")->isChecked());
    QVERIFY(!program.action("MnuWindowBlank2")->isVisible());

    // Opened again, it is a new window; then its frame's close box closes it the same way.
    program.action("MnuEditOptionalFeatures")->trigger();
    QVERIFY(program.window->childWidget(MainWindow::OptionalFeaturesEntry) != nullptr);
    QVERIFY(program.action("MnuWindowSub_1")->isVisible());
    // Closing the QMdiSubWindow frame that holds the form returns true and has the same effect as
    // the form's own button.
    QVERIFY(program.window->childWidget(MainWindow::OptionalFeaturesEntry)->parentWidget()->close());
    QVERIFY(program.window->childWidget(MainWindow::OptionalFeaturesEntry) == nullptr);
    QVERIFY(!program.action("MnuWindowSub_1")->isVisible());
}

void TestMainWindow::channelEditorCloseOnlyHides() {
    Program program;
    auto* form = program.control<ChannelEditor>("ChannelForm");
    auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    QVERIFY(frame != nullptr);

    // Each pass ends by showing the editor again, so the second pass starts from the same open
    // state as the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // First the frame's close box, then the editor's own Close button.
        if (attempt == 0)
            QVERIFY(!frame->close());
        else
            QTest::mouseClick(program.control<QPushButton>("cmdClose"), Qt::LeftButton);
        // In both passes the frame is hidden. In the first pass close() returned false, so the
        // close was refused, yet the window-list entry, toggle and separator are cleared as for a
        // real close.
        QVERIFY(!frame->isVisible());
        QVERIFY(!program.action("MnuWindowSub_0")->isVisible());
        QVERIFY(!program.action("MnuWindowSub_0")->isChecked());
        QVERIFY(!program.action("MnuEditChannelInformation")->isChecked());
        QVERIFY(!program.action("MnuWindowBlank2")->isVisible());
        // The same pointer is found again, which shows the editor was kept and not rebuilt.
        QCOMPARE(program.control<ChannelEditor>("ChannelForm"), form);

        // The toggle shows the very same frame again instead of creating a new one.
        program.action("MnuEditChannelInformation")->trigger();
        QVERIFY(frame->isVisible());
        QVERIFY(program.action("MnuWindowSub_0")->isVisible());
        QVERIFY(program.action("MnuWindowBlank2")->isVisible());
    }
}

void TestMainWindow::closeAllWindows() {
    Program program;
    installChildFactories(program);
    // With the channel editor already open, this leaves all three child windows open before Close
    // All.
    program.action("MnuEditOptionalFeatures")->trigger();
    program.action("MnuSetupCommunicationPort")->trigger();

    // Close All hides the channel editor but destroys the other two windows, then clears every
    // toggle, every list entry and the separator.
    program.action("MnuWindowCloseAll")->trigger();
    QVERIFY(!program.action("MnuWindowBlank2")->isVisible());
    for (const char* entry : {"MnuWindowSub_0", "MnuWindowSub_1", "MnuWindowSub_2"}) {
        QVERIFY(!program.action(entry)->isVisible());
        QVERIFY(!program.action(entry)->isChecked());
    }
    for (const char* toggle :
         {"MnuEditChannelInformation", "MnuEditOptionalFeatures", "MnuSetupCommunicationPort"})
        QVERIFY(!program.action(toggle)->isChecked());
    QVERIFY(!program.control<ChannelEditor>("ChannelForm")->parentWidget()->isVisible());
    QVERIFY(program.window->childWidget(MainWindow::OptionalFeaturesEntry) == nullptr);
    QVERIFY(program.window->childWidget(MainWindow::PortEntry) == nullptr);
}

void TestMainWindow::closeAllWindowsWithNothingOpen() {
    Program program;
    // The channel editor is already hidden, so Close All runs with no window open and must leave
    // everything cleared.
    program.action("MnuEditChannelInformation")->trigger();
    program.action("MnuWindowCloseAll")->trigger();
    QVERIFY(!program.action("MnuWindowBlank2")->isVisible());
    QVERIFY(!program.action("MnuWindowSub_0")->isChecked());
    QVERIFY(!program.action("MnuEditChannelInformation")->isChecked());
}

void TestMainWindow::windowListBringsWindowToFront() {
    Program program;
    installChildFactories(program);
    program.action("MnuEditOptionalFeatures")->trigger();
    auto* area = program.control<QMdiArea>("MDIArea");
    // The window opened last is the active one.
    QCOMPARE(area->activeSubWindow()->widget(),
             program.window->childWidget(MainWindow::OptionalFeaturesEntry));

    // Triggering a list entry activates its window and moves the check mark to that entry.
    program.action("MnuWindowSub_0")->trigger();
    QCOMPARE(area->activeSubWindow()->widget(), program.window->childWidget(MainWindow::ChannelEditorEntry));
    QVERIFY(program.action("MnuWindowSub_0")->isChecked());
    QVERIFY(!program.action("MnuWindowSub_1")->isChecked());

    // An entry that is not visible does nothing.
    program.action("MnuWindowSub_2")->trigger();
    // The hidden port entry has no window behind it, so the channel editor stays active.
    QCOMPARE(area->activeSubWindow()->widget(), program.window->childWidget(MainWindow::ChannelEditorEntry));
}

void TestMainWindow::refreshBringsBackTheChannelEditor() {
    Program program;
    program.action("MnuEditChannelInformation")->trigger();
    // refreshViews shows the channel editor again even though it was toggled off.
    program.window->refreshViews();
    QVERIFY(program.control<ChannelEditor>("ChannelForm")->isVisible());
    // The check mark and the list entry stay as the toggle left them.
    QVERIFY(!program.action("MnuEditChannelInformation")->isChecked());
    QVERIFY(!program.action("MnuWindowSub_0")->isVisible());
}

void TestMainWindow::aboutBoxIsOneInstance() {
    Program program;
    // The menu item and the toolbar tool both open the box. The second trigger must not add a
    // second instance.
    program.action("MnuHelpAbout")->trigger();
    program.action("miAbout")->trigger();
    const QList<AboutDialog*> boxes = program.window->findChildren<AboutDialog*>();
    QCOMPARE(boxes.size(), qsizetype(1));
    AboutDialog* about = boxes.front();
    QVERIFY(about->isVisible());
    QVERIFY(!about->isModal());
    QCOMPARE(about->windowTitle(), QString("About R-526"));
    const QString text = about->findChild<QLabel*>("LblAbout")->text();
    // Only the opening of the label text is fixed, and its lines are separated by CR LF.
    QVERIFY(text.startsWith("  R-526 software\r\n   Version 1.03\r\n\r\n   Released 2010-07-18\r\n   "));
    // This caption matches the one checked after the switch to Chinese below, so the Close
    // button's caption is the same in both languages.
    QCOMPARE(about->findChild<QPushButton*>("cmdClose")->text(), QString("确定(&O)"));

    // The dialog is deleted later, not at once. Delivering the posted DeferredDelete events first
    // lets the check see that no box remains.
    QTest::mouseClick(about->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(program.window->findChildren<AboutDialog*>().isEmpty());

    // Built anew in the language of the moment.
    program.state.language = r526::Language::Chinese;
    program.action("MnuHelpAbout")->trigger();
    QCOMPARE(program.window->findChild<AboutDialog*>()->windowTitle(), QString("关于 R-526"));
    QCOMPARE(program.window->findChild<AboutDialog*>()->findChild<QPushButton*>("cmdClose")->text(),
             QString("确定(&O)"));
}

void TestMainWindow::readAndWriteCloseTheChildWindowsFirst() {
    Program program;
    installChildFactories(program);
    std::vector<r526::CloneDirection> directions;
    // The handler runs at the moment of the clone. Its checks prove both child windows were
    // already destroyed by then, and it records the direction set by each command.
    program.window->setCommandHandler(MainWindow::Command::Clone, [&] {
        QVERIFY(program.window->childWidget(MainWindow::OptionalFeaturesEntry) == nullptr);
        QVERIFY(program.window->childWidget(MainWindow::PortEntry) == nullptr);
        directions.push_back(program.state.cloneDirection);
    });
    program.action("MnuEditOptionalFeatures")->trigger();
    program.action("MnuSetupCommunicationPort")->trigger();
    // Write runs before Read, and the recorded order must match.
    program.action("MnuProgramWrite")->trigger();
    program.action("MnuProgramRead")->trigger();
    QCOMPARE(directions,
             (std::vector<r526::CloneDirection>{r526::CloneDirection::Write, r526::CloneDirection::Read}));
    // Closing the windows before the clone also cleared their toggles.
    QVERIFY(!program.action("MnuEditOptionalFeatures")->isChecked());
}

void TestMainWindow::exitWithUnsavedChangesAsks_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Cancel keeps the program open") << int(QMessageBox::Cancel) << false;
    QTest::newRow("No ends without saving") << int(QMessageBox::No) << true;
    // For this row, Yes leads to the save dialog, which is then cancelled, so the close is
    // refused.
    QTest::newRow("Yes with the save dialog cancelled stays open") << int(QMessageBox::Yes) << false;
}

void TestMainWindow::exitWithUnsavedChangesAsks() {
    QFETCH(int, answer);
    QFETCH(bool, closes);
    Program program;
    // The test expects this one-byte change to make exit ask about saving.
    program.state.image[0x3F0] = 0x05;
    // The port value shows whether settings were stored on exit: 4 if they were, otherwise the
    // default 1 written at start.
    program.state.comPort = 4;

    MessageBox::setNextAnswer(static_cast<QMessageBox::StandardButton>(answer));
    // The queued cancel is used only by the Yes row. The other two rows never open the save
    // dialog.
    FileDialogs::setNextCancel();
    // close() returns false when the close event is ignored, which is what the Cancel and
    // cancelled-save rows expect.
    QCOMPARE(program.window->close(), closes);
    QCOMPARE(MessageBox::lastText(), QString("File has been modified, save it now?"));
    QCOMPARE(MessageBox::lastTitle(), QString("R-526"));
    QCOMPARE(MessageBox::lastButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(MessageBox::lastDefault(), QMessageBox::Yes);
    // Settings are stored only when the program really ends.
    QCOMPARE(readRawSettings().at("ComPort"), closes ? qint64(4) : qint64(1));
}

void TestMainWindow::exitReportsSettingsThatCannotBeStored() {
    // A folder where the settings file belongs: nothing can be written there.
    QVERIFY(QDir().mkpath(settingsFilePath()));
    {
        // Creating the settings at start-up fails too, and is reported the same way.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // The default settings cannot be written at start, so one warning appears. It is answered
        // with the queued Ok.
        Program program;
        QCOMPARE(MessageBox::shownCount(), 1);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // The close still goes ahead, and the failed store at exit adds a second warning rather
        // than keeping the program open.
        QVERIFY(program.window->close());
        QCOMPARE(MessageBox::shownCount(), 2);
        QCOMPARE(MessageBox::lastTitle(), QString("R-526"));
        QCOMPARE(MessageBox::lastIcon(), QMessageBox::Warning);
        QVERIFY(!MessageBox::lastText().isEmpty());
    }
    // rmdir fails if anything was created inside the folder. Removing it lets later tests write
    // the settings file again.
    QVERIFY(QDir().rmdir(settingsFilePath()));
}

void TestMainWindow::unparsableSettingsAreSetAsideAndReset_data() {
    QTest::addColumn<QByteArray>("garbage");
    // The length is given explicitly because the literal contains a zero byte, and the constructor
    // without a size would stop there.
    QTest::newRow("binary") << QByteArray("\xff\xfe\x00garbage\n=\n[x", 15);
    QTest::newRow("unclosed section") << QByteArray("[General\nFreqR1=64\nComPort=3\n");
    // Lines of text without a value: the store finds them unreadable only once it reads a value.
    QTest::newRow("text") << QByteArray("this is no settings file\nnor is this line\n");
    // The 3000 bytes come from a fixed formula, each value between 0 and 250, so the row holds the
    // same bytes on every run.
    QByteArray noise;
    for (int i = 0; i < 3000; ++i)
        noise.append(static_cast<char>((i * 7919 + 13) % 251));
    QTest::newRow("noise") << noise;
}

// A settings file that cannot be parsed is kept aside, replacing an older copy; the program
// starts with the defaults, says so once, and stores all five values.
void TestMainWindow::unparsableSettingsAreSetAsideAndReset() {
    QFETCH(QByteArray, garbage);
    // The set-aside copy lives next to the settings file, with ".bad" appended to its name.
    const QString kept = settingsFilePath() + ".bad";
    // The settings folder exists only once a program has stored its settings.
    QVERIFY(QDir().mkpath(QFileInfo(settingsFilePath()).path()));
    // The settings file gets the garbage, and the set-aside path gets a known older content, so
    // the test can see that copy replaced.
    for (const auto& [path, bytes] :
         {std::pair{settingsFilePath(), garbage}, std::pair{kept, QByteArray("older")}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    const std::map<QString, qint64> defaults{
        {"FreqR1", 64}, {"FreqR2", 71}, {"FreqR3", 0}, {"ComPort", 1}, {"Language", 0}};
    {
        // One Ok is queued, for the warning about the reset.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        Program program;
        QCOMPARE(MessageBox::shownCount(), 1);
        QCOMPARE(MessageBox::lastIcon(), QMessageBox::Warning);
        QVERIFY2(MessageBox::lastText().contains("settings were reset"), qPrintable(MessageBox::lastText()));
        // The warning names where the unparsable file was kept.
        QVERIFY2(MessageBox::lastText().contains(kept), qPrintable(MessageBox::lastText()));
        QCOMPARE(program.control<QLabel>("MSBarPanel_3")->text(), QString("COM1"));
        // Exit stores the defaults without a further message.
        QVERIFY(program.window->close());
        QCOMPARE(MessageBox::shownCount(), 1);
    }
    QFile keptFile(kept);
    QVERIFY(keptFile.open(QIODevice::ReadOnly));
    // The older copy has been replaced by the exact unparsable bytes.
    QCOMPARE(keptFile.readAll(), garbage);
    // All five defaults are now in the file.
    QCOMPARE(readRawSettings(), defaults);
    {
        // The file rewritten on exit parses cleanly, so this second start adds no message box. The
        // count still includes the earlier one, because init does not run again within this test.
        Program program;
        QCOMPARE(MessageBox::shownCount(), 1);
    }
    // Removing the copy lets the next data row start without a leftover ".bad" file.
    QFile::remove(kept);
}

void TestMainWindow::ctrlShortcutsRunTheirCommands() {
    Program program;
    std::vector<r526::CloneDirection> directions;
    // Both handlers replace the real commands, so the shortcuts can be checked without a clone or
    // print dialog.
    program.window->setCommandHandler(MainWindow::Command::Clone,
                                      [&] { directions.push_back(program.state.cloneDirection); });
    bool printed = false;
    program.window->setCommandHandler(MainWindow::Command::Print, [&] { printed = true; });
    program.window->activateWindow();
    // Shortcuts reach the window only once it is active, so the test waits for that. Focus is then
    // put on the grid so the key clicks go to a widget inside the main window.
    QVERIFY(QTest::qWaitForWindowActive(program.window.get()));
    QWidget* grid = program.control<QWidget>("ChannelGrid");
    grid->setFocus();

    // Ctrl+W and then Ctrl+R record Write and then Read in that order, and Ctrl+P calls the print
    // handler.
    QTest::keyClick(grid, Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(directions,
             (std::vector<r526::CloneDirection>{r526::CloneDirection::Write, r526::CloneDirection::Read}));
    QVERIFY(printed);

    MessageBox::setNextAnswer(QMessageBox::Cancel);
    // Ctrl+N asks for the same confirmation as the New tool, answered here with Cancel.
    QTest::keyClick(grid, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(MessageBox::lastText(), QString("All data will be cleared."));
    FileDialogs::setNextCancel();
    // Ctrl+O opens a file dialog that is not a save dialog, and Ctrl+S opens the save dialog. Both
    // are cancelled through the queued answers.
    QTest::keyClick(grid, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(FileDialogs::shownCount(), 1);
    QVERIFY(!FileDialogs::lastWasSave());
    FileDialogs::setNextCancel();
    QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(FileDialogs::lastWasSave());
}

// QTEST_MAIN creates the application object and runs the test class. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
