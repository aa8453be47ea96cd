// The assembled program: every menu command that belongs to another window reaches that window.

#include "MainWindowFixture.h"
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
#include <QPushButton>
#include <QTimer>

namespace {

// The buttons of a window that Enter would not press while they have the focus.
QStringList buttonsDeafToEnter(const QWidget* window) {
    QStringList deaf;
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        if (!button->isHidden() && !button->autoDefault())
            deaf << window->objectName() + "." + button->objectName();
    return deaf;
}

} // namespace

class TestProgramWindows : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { useTemporaryConfigFolder(); }
    void init() { resetDialogAnswers(); }
    void childWindowsOpenFromTheirMenus();
    void modalDialogsOpenFromTheirMenus_data();
    void modalDialogsOpenFromTheirMenus();
    void previewAndMemoryMapOpen();
};

void TestProgramWindows::childWindowsOpenFromTheirMenus() {
    Program program;
    installProgramWindows(*program.window, program.state);

    program.action("MnuEditOptionalFeatures")->trigger();
    QVERIFY(qobject_cast<OptionalFeaturesWindow*>(
        program.window->childWidget(MainWindow::OptionalFeaturesEntry)));
    program.action("MnuSetupCommunicationPort")->trigger();
    QVERIFY(qobject_cast<PortWindow*>(program.window->childWidget(MainWindow::PortEntry)));
    QVERIFY(program.action("MnuWindowSub_1")->isVisible());
    QVERIFY(program.action("MnuWindowSub_2")->isVisible());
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
    QCOMPARE(buttonsDeafToEnter(PrintPreviewWindow::current()), QStringList());
    PrintPreviewWindow::current()->close();

    emit program.window->channelEditor().memoryMapRequested();
    int maps = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<MemoryMapWindow*>(widget) != nullptr && widget->isVisible()) {
            ++maps;
            QCOMPARE(buttonsDeafToEnter(widget), QStringList());
        }
    }
    QCOMPARE(maps, 1);
}

QTEST_MAIN(TestProgramWindows)
#include "tst_programwindows.moc"
