// Edit > Undo and Edit > Redo over every kind of change to the image, in the real main window with
// every window installed: each change is one step, named in the menu; undo brings back the image
// before it and every view shows it; the modified mark follows; opening or creating a file starts
// a fresh history. The read from the radio runs over a pseudo-terminal against the virtual radio.

#include "MainWindowFixture.h"
#include "VirtualRadioProcess.h"

#include "core/app/ImageOps.h"
#include "core/csv/ChannelCsv.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/image/MemoryLayout.h"
#include "core/model/ChannelGrid.h"
#include "core/model/RadioMemory.h"
#include "gui/app/ProgramWindows.h"
#include "gui/editors/ChannelEditor.h"
#include "gui/editors/ImageHistory.h"
#include "gui/editors/MemoryMapWindow.h"
#include "gui/editors/ModelInformationWindow.h"
#include "gui/editors/OptionalFeaturesWindow.h"
#include "gui/editors/OscillatorDialog.h"
#include "gui/files/ChannelListCommands.h"
#include "gui/files/FileCommands.h"
#include "gui/files/ImportChooserDialog.h"
#include "gui/link/CloneDialog.h"
#include "platform/PortNames.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

constexpr int TransferTimeoutMs = 30000;

// The kinds of change the history takes.
enum class Change {
    // Each kind matches one branch of TestUndo::change and one data row that gives the step name
    // the Edit menu must show.
    TypedCell,
    ChosenCell,
    OptionalFeature,
    BandChange,
    Oscillator,
    MemoryMap,
    Import,
    Paste,
    ClearRows,
    // Read is the only kind that needs the virtual radio process.
    Read
};

// R526_SOURCE_DIR is fixed when the build is set up, so this points into the source tree; init
// copies the file so that no test changes the file kept there.
const QString DemoRadio = QStringLiteral(R526_SOURCE_DIR "/scripts/demo-radio.dat");

// Truncate makes a rewrite replace an older, longer file completely. A QVERIFY inside this void
// helper returns only from the helper; the failure is still recorded.
void writeBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

} // namespace

// Registers Change with the meta-type system so that it can serve as a QTest data column.
Q_DECLARE_METATYPE(Change)

class TestUndo : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void eachChangeIsUndoneAndRedone_data();
    void eachChangeIsUndoneAndRedone();
    void theModifiedMarkFollowsTheHistory();
    void openingOrCreatingAFileStartsAFreshHistory();
    void keysAndBothLanguages();
    void aCellEditStillOpenIsCommittedThenUndone();

  private:
    // The program with the demo radio's file open and unmodified.
    void openDemo(Program& program);
    // Makes one edit of the given kind through the widget, action or dialog that a user would go
    // through. Each branch queues the message-box answers that its path needs.
    void change(Program& program, Change kind);
    // Return on the grid opens the cell's line editor, the keys replace its whole text, and Return
    // commits it. Keys are sent as Latin-1 characters, so only ASCII text can be typed, and empty
    // keys commit the cell's current text unchanged.
    void typeInto(Program& program, int row, int col, const QString& keys);
    ChannelEditor& editor(Program& program) { return program.window->channelEditor(); }

    // Holds the settings, the XDG data folder, the demo copy and the list and radio files that the
    // tests write.
    QTemporaryDir dir_;
    // Path of the per-test copy of the demo file, renewed in init.
    QString demo_;
};

void TestUndo::initTestCase() {
    QVERIFY(dir_.isValid());
    useTemporaryConfigFolder();
    // XDG_DATA_HOME points into the temporary folder, so anything written to the data location
    // during the run lands there.
    qputenv("XDG_DATA_HOME", dir_.filePath("data").toLocal8Bit());
    demo_ = dir_.filePath("demo.dat");
}

void TestUndo::init() {
    resetDialogAnswers();
    // The old copy is removed first because QFile::copy does not overwrite an existing file, and a
    // test that saved into the copy would otherwise pass its changes on to the next.
    QFile::remove(demo_);
    QVERIFY(QFile::copy(DemoRadio, demo_));
    // The copy is made readable and writable by its owner, so that save() in the modified-mark
    // test can write to it whatever the source file's permissions are.
    QFile::setPermissions(demo_, QFile::ReadOwner | QFile::WriteOwner);
}

void TestUndo::openDemo(Program& program) {
    // Every window is installed before the open, so each view is there to follow the loaded image
    // and the later undo steps.
    installProgramWindows(*program.window, program.state);
    QVERIFY(program.window->fileCommands().openPath(demo_));
    QVERIFY(!r526::imageModified(program.state));
    // A fresh open must start with nothing to undo.
    QVERIFY(!program.action("MnuEditUndo")->isEnabled());
}

void TestUndo::typeInto(Program& program, int row, int col, const QString& keys) {
    auto* grid = program.control<QTableWidget>("ChannelGrid");
    grid->setCurrentCell(row, col);
    grid->setFocus();
    // Return on the grid opens the cell's editor, txtChannel, which the next lines type into.
    QTest::keyClick(grid, Qt::Key_Return);
    auto* line = program.control<QLineEdit>("txtChannel");
    // selectAll makes the typed keys replace the current text instead of adding to it.
    line->selectAll();
    for (const QChar c : keys)
        QTest::keyClick(line, c.toLatin1());
    QTest::keyClick(line, Qt::Key_Return);
}

void TestUndo::change(Program& program, Change kind) {
    r526::AppState& state = program.state;
    ImageHistory& history = program.window->history();
    switch (kind) {
    case Change::TypedCell:
        // Row 8, column 1 is the cell whose step name is "CH 8 RX Freq" in the data rows.
        typeInto(program, 8, 1, "446.1125");
        return;
    case Change::ChosenCell: {
        auto* grid = program.control<QTableWidget>("ChannelGrid");
        // Row 1, column 5 opens the drop-down for "CH 1 TX Power"; the index 1 minus the current
        // index turns 0 into 1 and 1 into 0.
        grid->setCurrentCell(1, 5);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        auto* list = program.control<QComboBox>("CboChannel_1");
        QVERIFY(list->isVisible());
        list->setCurrentIndex(1 - list->currentIndex());
        QTest::keyClick(list, Qt::Key_Return);
        return;
    }
    case Change::OptionalFeature: {
        program.action("MnuEditOptionalFeatures")->trigger();
        auto* form = qobject_cast<OptionalFeaturesWindow*>(
            program.window->childWidget(MainWindow::OptionalFeaturesEntry));
        QVERIFY(form);
        // Down from the first entry and Up from any other entry always move the squelch list to a
        // neighbouring value.
        auto* squelch = form->findChild<QComboBox*>("Cboset_0");
        squelch->setFocus();
        QTest::keyClick(squelch, squelch->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
        return;
    }
    case Change::BandChange:
        // Band limits of 136 to 174 MHz are applied as one step, and the queued Ok answers the
        // message that this path shows.
        state.pendingBandLowMHz = 136;
        state.pendingBandHighMHz = 174;
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(ModelInformationWindow::applyPendingBand(state, history, program.window.get()));
        return;
    case Change::Oscillator: {
        OscillatorDialog dialog(state, history, program.window.get());
        auto* list = dialog.findChild<QComboBox*>("CboOSC");
        // Moves to the next oscillator entry and wraps from the last entry to the first, so the
        // choice changes whenever the list has more than one entry.
        list->setCurrentIndex((list->currentIndex() + 1) % list->count());
        // accept() is called directly and exec() never is, so no event loop runs and the change
        // takes effect on acceptance.
        dialog.accept();
        return;
    }
    case Change::MemoryMap: {
        // The editor's signal is emitted as the editor itself would emit it, and the main window
        // is expected to open the memory map in response.
        emit editor(program).memoryMapRequested();
        auto* map = program.window->findChild<MemoryMapWindow*>();
        QVERIFY(map);
        // Bytes the grid would tidy up (an unprogrammed channel's row), kept as typed.
        auto* bytes = map->findChild<QTableWidget*>("msgMemory");
        // The items are set directly, with no cell editor open, and cmdOK then applies the table
        // as one step.
        bytes->item(0x0F, 0x2)->setText("12");
        bytes->item(0x20, 0x0)->setText("00");
        map->findChild<QPushButton*>("cmdOK")->click();
        return;
    }
    case Change::Import: {
        const QString list = dir_.filePath("list.csv");
        r526::Channel channel;
        channel.receive = 44611250;
        channel.transmit = 44611250;
        // The CSV lists channels 1 and 2 with equal receive and transmit values and is written as
        // raw bytes.
        writeBytes(list, [&] {
            const std::string text = r526::channelsToCsv({{1, channel}, {2, channel}});
            return std::vector<std::uint8_t>(text.begin(), text.end());
        }());
        // The chooser is answered from inside its own event loop, and closed in any case.
        QTimer::singleShot(0, [] {
            // Runs once importFrom has opened the chooser as a modal dialog, so the active modal
            // widget is that chooser.
            auto* chooser = qobject_cast<ImportChooserDialog*>(QApplication::activeModalWidget());
            QVERIFY(chooser != nullptr);
            QTest::mouseClick(chooser->findChild<QPushButton*>("cmdImport"), Qt::LeftButton);
            // If the click did not close it, reject ends its event loop, so importFrom returns and
            // does not wait forever.
            if (chooser->isVisible())
                chooser->reject();
        });
        QVERIFY(program.window->channelLists().importFrom(list));
        return;
    }
    case Change::Paste: {
        r526::Channel channel;
        channel.receive = 44611250;
        channel.transmit = 44611250;
        // One channel is placed on the clipboard as CSV.
        QGuiApplication::clipboard()->setText(QString::fromStdString(r526::channelsToCsv({{1, channel}})));
        // Channel 9 alone is the paste target, and Yes is queued for the confirmation.
        editor(program).selectChannels({9, 9});
        MessageBox::setNextAnswer(QMessageBox::Yes);
        editor(program).pasteChannels();
        return;
    }
    case Change::ClearRows:
        // Channels 1 and 2 are selected, and Yes is queued for clearing them.
        editor(program).selectChannels({1, 2});
        MessageBox::setNextAnswer(QMessageBox::Yes);
        editor(program).clearSelectedChannels();
        return;
    case Change::Read: {
        // The radio holds the demo's data with one channel and the squelch level changed.
        r526::DataImage radioMemory = state.image;
        // Channel 2's receive frequency and the squelch byte differ from the open image, so the
        // read must change the image.
        r526::RadioMemory(radioMemory).setReceiveFrequency(2, 44612500);
        radioMemory[r526::layout::SquelchAddress] = 7;
        const QString radioFile = dir_.filePath("radio.dat");
        writeBytes(radioFile, r526::buildDataFile(radioMemory));
        VirtualRadioProcess radio;
        // An empty result is what the test takes as a radio that started.
        QCOMPARE(radio.start({"--file", radioFile}), QString());
        // Port 1 is mapped to the radio's pseudo-terminal, so the program's read reaches it.
        PortNames::setDevice(1, radio.device());
        bool begun = false;
        // The clone dialog runs its own event loop, and the zero-delay timer fires inside it and
        // presses CmdBegin. begun records that the dialog was found, so a run in which it never
        // appeared fails.
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<CloneDialog*>(QApplication::activeModalWidget())) {
                begun = true;
                dialog->findChild<QPushButton*>("CmdBegin")->click();
            }
        });
        // Ok is queued for the completion message whose text is checked below.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        program.action("MnuProgramRead")->trigger();
        QVERIFY(begun);
        QCOMPARE(MessageBox::lastText(), QString("Reading completed!"));
        return;
    }
    }
}

// Each row gives the text that must follow "&Undo " and "&Redo " in the Edit menu after that
// change.
void TestUndo::eachChangeIsUndoneAndRedone_data() {
    QTest::addColumn<Change>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("typed cell") << Change::TypedCell << "CH 8 RX Freq";
    QTest::newRow("chosen cell") << Change::ChosenCell << "CH 1 TX Power";
    QTest::newRow("optional feature") << Change::OptionalFeature << "Squelch Level";
    QTest::newRow("band change") << Change::BandChange << "Band Change";
    QTest::newRow("oscillator") << Change::Oscillator << "OSC Select";
    QTest::newRow("memory map") << Change::MemoryMap << "Memory Map Edit";
    QTest::newRow("import") << Change::Import << "Import Channels";
    QTest::newRow("paste") << Change::Paste << "Paste Channels";
    QTest::newRow("clearing rows") << Change::ClearRows << "Clear Channels";
    QTest::newRow("read from the radio") << Change::Read << "Read from Radio";
}

void TestUndo::eachChangeIsUndoneAndRedone() {
    QFETCH(Change, kind);
    QFETCH(QString, name);
    Program program;
    openDemo(program);
    QAction* undo = program.action("MnuEditUndo");
    QAction* redo = program.action("MnuEditRedo");
    const r526::DataImage before = program.state.image;
    const QString title = program.window->windowTitle();

    change(program, kind);
    const r526::DataImage after = program.state.image;
    const QString changedTitle = program.window->windowTitle();
    // The change must really alter the image, or the undo checks below would pass without proving
    // anything.
    QVERIFY(!(after == before));
    QCOMPARE(program.window->history().steps(), 1);
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->text(), "&Undo " + name);
    QVERIFY(!redo->isEnabled());
    QCOMPARE(redo->text(), QString("&Redo"));

    undo->trigger();
    QVERIFY(program.state.image == before);
    // The grid's shown cells are compared with cells built from the image, which shows that the
    // views were refreshed and not only the state.
    QVERIFY(editor(program).shownCells() == r526::channelGridCells(before, r526::Language::English));
    // The title is compared whole, so anything it gained with the change must be gone again.
    QCOMPARE(program.window->windowTitle(), title);
    QVERIFY(!undo->isEnabled());
    QCOMPARE(undo->text(), QString("&Undo"));
    QCOMPARE(redo->text(), "&Redo " + name);

    redo->trigger();
    QVERIFY(program.state.image == after);
    QVERIFY(editor(program).shownCells() == r526::channelGridCells(after, r526::Language::English));
    QCOMPARE(program.window->windowTitle(), changedTitle);
    QCOMPARE(undo->text(), "&Undo " + name);
    // After redo the one step is current again, so nothing is left to redo.
    QVERIFY(!redo->isEnabled());
}

// Undoing back to the data last saved makes it unmodified again; a save moves that point.
void TestUndo::theModifiedMarkFollowsTheHistory() {
    Program program;
    openDemo(program);
    QAction* undo = program.action("MnuEditUndo");
    QAction* redo = program.action("MnuEditRedo");
    typeInto(program, 8, 1, "446.1125");
    typeInto(program, 8, 2, "446.2");
    // The saved state is step 0, so only undoing both steps makes the image unmodified again.
    QCOMPARE(program.window->history().steps(), 2);
    QVERIFY(r526::imageModified(program.state));
    undo->trigger();
    QVERIFY(r526::imageModified(program.state));
    undo->trigger();
    QVERIFY(!r526::imageModified(program.state));
    redo->trigger();
    QVERIFY(r526::imageModified(program.state));

    // Saving at step 1 moves the saved point there: step 2 is then modified, step 1 is not, and
    // step 0 is.
    QVERIFY(program.window->fileCommands().save());
    QVERIFY(!r526::imageModified(program.state));
    redo->trigger();
    QVERIFY(r526::imageModified(program.state));
    undo->trigger();
    QVERIFY(!r526::imageModified(program.state));
    undo->trigger();
    QVERIFY(r526::imageModified(program.state));
    // A step that would change nothing is no step: the same value typed again.
    typeInto(program, 8, 1, "");
    QCOMPARE(program.window->history().steps(), 2);
}

void TestUndo::openingOrCreatingAFileStartsAFreshHistory() {
    Program program;
    openDemo(program);
    QAction* undo = program.action("MnuEditUndo");
    QAction* redo = program.action("MnuEditRedo");
    typeInto(program, 8, 1, "446.1125");
    typeInto(program, 9, 1, "446.2");
    // After one undo there is a step to undo and a step to redo, so the reset below must clear
    // both.
    undo->trigger();
    QVERIFY(undo->isEnabled() && redo->isEnabled());

    MessageBox::setNextAnswer(QMessageBox::No); // do not save the changes
    // Opening the same file again still starts a fresh history.
    FileDialogs::setNextPath(demo_);
    program.action("MnuFileOpen")->trigger();
    QCOMPARE(program.window->history().steps(), 0);
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    QCOMPARE(undo->text(), QString("&Undo"));

    typeInto(program, 8, 1, "446.1125");
    QVERIFY(undo->isEnabled());
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // Ok is queued for the message that New shows.
    program.action("MnuFileNew")->trigger();
    QCOMPARE(program.window->history().steps(), 0);
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    // The new image counts as modified even though its history is empty, so the mark does not
    // depend on the history alone.
    QVERIFY(r526::imageModified(program.state));
}

// Ctrl+Z undoes; Ctrl+Y and Ctrl+Shift+Z redo; the items name the step in Chinese too.
void TestUndo::keysAndBothLanguages() {
    Program program;
    openDemo(program);
    // The key clicks below reach the shortcuts only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(program.window.get()));
    QAction* undo = program.action("MnuEditUndo");
    QAction* redo = program.action("MnuEditRedo");
    QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(redo->shortcuts(), QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));

    const r526::DataImage before = program.state.image;
    change(program, Change::ClearRows);
    const r526::DataImage after = program.state.image;
    auto* grid = program.control<QTableWidget>("ChannelGrid");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(program.state.image == before);
    QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(program.state.image == after);
    // Undo followed by Ctrl+Shift+Z must return to the cleared image, which tests the second redo
    // shortcut.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(program.state.image == after);

    // The language is switched on the state and the views refreshed, and the items must then name
    // the current step in Chinese.
    program.state.language = r526::Language::Chinese;
    program.window->refreshViews();
    QCOMPARE(undo->text(), QString::fromUtf8("撤销清除信道(&U)"));
    QCOMPARE(redo->text(), QString::fromUtf8("重做(&R)"));
    undo->trigger();
    QCOMPARE(redo->text(), QString::fromUtf8("重做清除信道(&R)"));
    typeInto(program, 8, 1, "446.1125");
    // Step names from typed cells are translated too, with the channel number kept.
    QCOMPARE(undo->text(), QString::fromUtf8("撤销信道 8 接收频率(&U)"));
}

// Undo while a cell is still being typed: the typed value becomes a step, and that step is undone.
void TestUndo::aCellEditStillOpenIsCommittedThenUndone() {
    Program program;
    openDemo(program);
    // A first step gives the undo below something to fall back to, so it can be shown to remove
    // only the open edit.
    change(program, Change::ClearRows);
    const r526::DataImage before = program.state.image;
    auto* grid = program.control<QTableWidget>("ChannelGrid");
    grid->setCurrentCell(8, 1);
    grid->setFocus();
    // A digit typed on the grid opens the editor with that digit in it, and the rest of the
    // frequency is typed into the line editor.
    QTest::keyClick(grid, Qt::Key_4);
    auto* line = program.control<QLineEdit>("txtChannel");
    QVERIFY(line->isVisible());
    for (const QChar c : QString("46.1125"))
        QTest::keyClick(line, c.toLatin1());
    // Undo is triggered while the editor is still open. It must first commit the typed value as
    // its own step and then undo that step, so Redo names the cell while Undo still names the
    // clearing.
    program.action("MnuEditUndo")->trigger();
    QVERIFY(!line->isVisible());
    QVERIFY(program.state.image == before);
    QCOMPARE(program.action("MnuEditRedo")->text(), QString("&Redo CH 8 RX Freq"));
    QCOMPARE(program.action("MnuEditUndo")->text(), QString("&Undo Clear Channels"));
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
