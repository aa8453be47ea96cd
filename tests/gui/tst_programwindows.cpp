// The assembled program: every menu command that belongs to another window reaches that window.

#include "ChannelFixture.h"
#include "MainWindowFixture.h"
#include "core/app/ImageOps.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "gui/app/ProgramWindows.h"
#include "gui/editors/ChannelEditor.h"
#include "gui/editors/MemoryMapWindow.h"
#include "gui/editors/OptionalFeaturesWindow.h"
#include "gui/editors/OscillatorDialog.h"
#include "gui/link/CloneDialog.h"
#include "gui/link/PortWindow.h"
#include "gui/print/PrintPreviewWindow.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The buttons of a window that Enter would not press while they have the focus.
QStringList buttonsDeafToEnter(const QWidget* window) {
    // Hidden buttons are skipped; each visible one without autoDefault is listed as window.button
    // by object name.
    QStringList deaf;
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        if (!button->isHidden() && !button->autoDefault())
            deaf << window->objectName() + "." + button->objectName();
    return deaf;
}

} // namespace

// Each test builds a Program, installs the real windows with installProgramWindows and drives menu
// actions by object name.
class TestProgramWindows : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { useTemporaryConfigFolder(); }
    // Clears queued dialog answers so none left by an earlier test is consumed here.
    void init() { resetDialogAnswers(); }
    void childWindowsOpenFromTheirMenus();
    void modalDialogsOpenFromTheirMenus_data();
    void modalDialogsOpenFromTheirMenus();
    void previewAndMemoryMapOpen();
    void memoryMapOkShowsTheNewBytesInTheChannelGrid_data();
    void memoryMapOkShowsTheNewBytesInTheChannelGrid();
};

void TestProgramWindows::childWindowsOpenFromTheirMenus() {
    Program program;
    installProgramWindows(*program.window, program.state);

    program.action("MnuEditOptionalFeatures")->trigger();
    QVERIFY(qobject_cast<OptionalFeaturesWindow*>(
        program.window->childWidget(MainWindow::OptionalFeaturesEntry)));
    program.action("MnuSetupCommunicationPort")->trigger();
    QVERIFY(qobject_cast<PortWindow*>(program.window->childWidget(MainWindow::PortEntry)));
    // Both window-menu entries are visible once the two child windows are open.
    QVERIFY(program.action("MnuWindowSub_1")->isVisible());
    QVERIFY(program.action("MnuWindowSub_2")->isVisible());
    // The channel editor and both new child windows must have no visible button that ignores
    // Enter.
    for (const QWidget* window : {static_cast<QWidget*>(&program.window->channelEditor()),
                                  program.window->childWidget(MainWindow::OptionalFeaturesEntry),
                                  program.window->childWidget(MainWindow::PortEntry)})
        QCOMPARE(buttonsDeafToEnter(window), QStringList());
}

void TestProgramWindows::modalDialogsOpenFromTheirMenus_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("OSC Sel") << "MnuSetupOSC"
                             << "OSCForm";
    QTest::newRow("Model Information") << "MnuModelInformation"
                                       << "ModelTypeForm";
    QTest::newRow("Read from Radio") << "MnuProgramRead"
                                     << "frmClone";
    // Read and Write both open the same frmClone dialog.
    QTest::newRow("Write to Radio") << "MnuProgramWrite"
                                    << "frmClone";
    QTest::newRow("Language") << "MnuSetupLanguageFileSetup"
                              << "LanguageForm";
}

// Each modal dialog is seen open, then closed from outside so the command returns.
void TestProgramWindows::modalDialogsOpenFromTheirMenus() {
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    Program program;
    installProgramWindows(*program.window, program.state);

    QString seen;
    QStringList deaf;
    // A zero-delay timer fires inside the dialog's own event loop, so activeModalWidget is the
    // dialog and rejecting it lets trigger return; if no dialog opened, seen stays empty and the
    // check fails.
    QTimer::singleShot(0, [&] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            seen = modal->objectName();
            deaf = buttonsDeafToEnter(modal);
            modal->reject();
        }
    });
    program.action(command.toLatin1().constData())->trigger();
    QCOMPARE(seen, dialog);
    QCOMPARE(deaf, QStringList()); // Enter on a focused button presses it
}

void TestProgramWindows::previewAndMemoryMapOpen() {
    Program program;
    installProgramWindows(*program.window, program.state);

    program.action("MnuFilePreview")->trigger();
    QVERIFY(PrintPreviewWindow::current() != nullptr);
    // The preview's buttons must respond to Enter too.
    QCOMPARE(buttonsDeafToEnter(PrintPreviewWindow::current()), QStringList());
    PrintPreviewWindow::current()->close();

    // The signal is emitted directly, without going through the channel editor's controls.
    emit program.window->channelEditor().memoryMapRequested();
    int maps = 0;
    // Counting the visible top-level memory map windows shows exactly one opened.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<MemoryMapWindow*>(widget) != nullptr && widget->isVisible()) {
            ++maps;
            QCOMPARE(buttonsDeafToEnter(widget), QStringList());
        }
    }
    QCOMPARE(maps, 1);
}

void TestProgramWindows::memoryMapOkShowsTheNewBytesInTheChannelGrid_data() {
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("column"); // of channel 3's row in the channel grid
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("freeArea"); // after OK: 16 bytes less for each channel in use
    // Channel 3 is 446.00625 MHz both ways, packed BCD least significant pair first (25 06 60 44).
    QTest::newRow("receive frequency") << 0x033 << "45" << 1 << "446.00625"
                                       << "456.00625"
                                       << "208";
    QTest::newRow("transmit frequency") << 0x037 << "45" << 2 << "446.00625"
                                        << "456.00625"
                                        << "208";
    QTest::newRow("power") << 0x03C << "FC" << 5 << "High"
                           << "Low"
                           << "208";
    QTest::newRow("bandwidth") << 0x03C << "FC" << 6 << "Wide"
                               << "Narrow"
                               << "208";
    QTest::newRow("receive only") << 0x037 << "FF" << 2 << "446.00625"
                                  << ""
                                  << "208";
    QTest::newRow("channel taken out") << 0x033 << "FF" << 1 << "446.00625"
                                       << ""
                                       << "224";
}

// The memory map writes the bytes of an opened data file; on OK the channel grid shows them.
void TestProgramWindows::memoryMapOkShowsTheNewBytesInTheChannelGrid() {
    QFETCH(int, address);
    QFETCH(QString, typed);
    QFETCH(int, column);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, freeArea);
    QTemporaryDir folder;
    r526::AppState file;
    r526::fillNewImage(file);
    programChannel(file.image, 1, "401.12500");
    programChannel(file.image, 2, "430.50000");
    programChannel(file.image, 3, "446.00625");
    file.image[0x3D0] = 0x07;
    const QString path = folder.filePath("radio.dat");
    // The image is written as a data file and opened through File > Open, so the map edits the
    // bytes of an opened file.
    r526::writeFileAtomically(path.toStdString(), r526::buildDataFile(file.image));

    Program program;
    installProgramWindows(*program.window, program.state);
    // The queued path answers the open dialog.
    FileDialogs::setNextPath(path);
    program.action("MnuFileOpen")->trigger();
    ChannelEditor& editor = program.window->channelEditor();
    auto* channels = editor.findChild<QTableWidget*>("ChannelGrid");
    QCOMPARE(channels->item(3, column)->text(), before);

    auto* close = editor.findChild<QPushButton*>("cmdClose");
    // A middle click with Ctrl and Alt on cmdClose, pressed and released separately, opens the
    // memory map.
    QTest::mousePress(close, Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier);
    QTest::mouseRelease(close, Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier);
    auto* map = program.window->findChild<MemoryMapWindow*>("frmMemoryMap");
    QVERIFY(map != nullptr && map->isVisible());
    auto* bytes = map->findChild<QTableWidget*>("msgMemory");
    // The map shows sixteen bytes a row: 0x033 is row 3, column 3.
    bytes->setCurrentCell(address / 16, address % 16);
    // Return opens the byte editor; the typed hex digits and a second Return put the value into
    // the map only.
    QTest::keyClick(bytes, Qt::Key_Return);
    auto* byteEditor = map->findChild<QLineEdit*>("txtMemory");
    QVERIFY(byteEditor->isVisible());
    QTest::keyClicks(byteEditor, typed);
    QTest::keyClick(byteEditor, Qt::Key_Return);
    QCOMPARE(channels->item(3, column)->text(), before); // nothing is written before OK

    // The expected image is the state before OK plus the one typed byte; after OK the whole image
    // must equal it.
    r526::DataImage typedImage = program.state.image;
    // The typed text is read as hex: FC becomes 252.
    typedImage[address] = static_cast<std::uint8_t>(typed.toInt(nullptr, 16));
    QTest::mouseClick(map->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    // Every byte stays as the map wrote it: showing the channels tidies nothing away.
    QVERIFY(program.state.image == typedImage);
    QCOMPARE(channels->item(3, column)->text(), after);
    QCOMPARE(editor.findChild<QLabel*>("LabBlankChannel")->text(), freeArea);
}

QTEST_MAIN(TestProgramWindows)
#include "tst_programwindows.moc"
