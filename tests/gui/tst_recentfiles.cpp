// The recent files at the end of the File menu: order, limit, reopening, a file that went away,
// both languages, and the list surviving a restart apart from the program's stored values.

#include "MainWindowFixture.h"

#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "gui/files/RecentFilesMenu.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Collects the texts of MnuFileRecent1 to 4 in menu order, skipping missing and hidden entries, so
// the list holds just what a user sees.
QStringList VisibleEntries(const Program& program) {
    QStringList texts;
    for (int number = 1; number <= 4; ++number) {
        // action takes a const char*; the temporary QByteArray from toLatin1 lives until the end
        // of the full expression, so the pointer stays valid for the call.
        const QAction* entry = program.action(QString("MnuFileRecent%1").arg(number).toLatin1().constData());
        if (entry != nullptr && entry->isVisible())
            texts.append(entry->text());
    }
    return texts;
}

} // namespace

// Each test builds its own Program; init clears the stored settings, so one test's recent list
// never carries into the next.
class TestRecentFiles : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void startsEmptyAndHidden();
    void newestFirstAndAtMostFour();
    void entriesAreTheLastItemsOfTheFileMenu();
    void entryOpensItsFileAndMovesUp();
    void missingFileIsRemovedWithAMessage_data();
    void missingFileIsRemovedWithAMessage();
    void entriesStayWhenTheLanguageChanges();
    void listSurvivesARestartApartFromTheStoredValues();

  private:
    QString saveAs(Program& program, const QString& name);
    // Holds the saved data files for the whole run; a later save of the same name overwrites the
    // earlier file.
    QTemporaryDir files_;
};

void TestRecentFiles::initTestCase() {
    useTemporaryConfigFolder();
    QVERIFY(files_.isValid());
}

void TestRecentFiles::init() {
    resetDialogAnswers();
    // Storing an empty set clears the stored recent list before each test.
    storeRawSettings({});
}

// Queues the path for the next file dialog and then triggers Save As, so the file is saved through
// the menu as a user would save it; returns the full path for comparison with the list.
QString TestRecentFiles::saveAs(Program& program, const QString& name) {
    const QString path = files_.filePath(name);
    FileDialogs::setNextPath(path);
    program.action("MnuFileSaveAs")->trigger();
    return path;
}

void TestRecentFiles::startsEmptyAndHidden() {
    Program program;
    QVERIFY(program.window->recentFiles().paths().isEmpty());
    QVERIFY(VisibleEntries(program).isEmpty());
    // The separator before the entries stays hidden while the list is empty and shows once there
    // is an entry.
    QVERIFY(!program.action("MnuFileBlank3")->isVisible());
}

void TestRecentFiles::newestFirstAndAtMostFour() {
    Program program;
    QStringList saved;
    // Prepending keeps saved newest first: e, d, c, b, a; only the first four are expected, so a
    // drops off.
    for (const char* name : {"a.dat", "b.dat", "c.dat", "d.dat", "e.dat"})
        saved.prepend(saveAs(program, name));
    const QStringList expected = saved.mid(0, 4);
    QCOMPARE(program.window->recentFiles().paths(), expected);
    QVERIFY(program.action("MnuFileBlank3")->isVisible());
    QStringList texts;
    for (int index = 0; index < 4; ++index)
        texts.append(QString("&%1 %2").arg(index + 1).arg(QDir::toNativeSeparators(expected[index])));
    QCOMPARE(VisibleEntries(program), texts);

    // Saving an older file again moves it to the top without a repeat.
    saveAs(program, "c.dat");
    // c.dat moves from third place to the top, e and d shift down, b stays last, and the list
    // stays four long.
    QCOMPARE(program.window->recentFiles().paths(),
             QStringList({files_.filePath("c.dat"), files_.filePath("e.dat"), files_.filePath("d.dat"),
                          files_.filePath("b.dat")}));
}

void TestRecentFiles::entriesAreTheLastItemsOfTheFileMenu() {
    Program program;
    saveAs(program, "a.dat");
    const QList<QAction*> items = program.menu("MnuFile")->actions();
    const qsizetype exit = items.indexOf(program.action("MnuFileExit"));
    QVERIFY(exit >= 0);
    // Exactly five items follow Exit: the separator and the four entries.
    QCOMPARE(items.size() - exit - 1, 5);
    QCOMPARE(items[exit + 1]->objectName(), QString("MnuFileBlank3"));
    for (int number = 1; number <= 4; ++number)
        QCOMPARE(items[exit + 1 + number]->objectName(), QString("MnuFileRecent%1").arg(number));
}

void TestRecentFiles::entryOpensItsFileAndMovesUp() {
    Program program;
    const QString first = saveAs(program, "first.dat");
    // The image is copied before byte 0x200 changes, so the two files differ and reopening
    // first.dat can be told from second.dat by content.
    const r526::DataImage firstImage = program.state.image;
    program.state.image[0x200] = 0x42;
    const QString second = saveAs(program, "second.dat");
    QCOMPARE(program.window->recentFiles().paths(), QStringList({second, first}));

    // The second entry is first.dat, because second.dat was saved last.
    program.action("MnuFileRecent2")->trigger();
    QCOMPARE(MessageBox::shownCount(), 0);
    QVERIFY(program.state.image == firstImage);
    QCOMPARE(QString::fromStdString(program.state.fileName), first);
    QVERIFY(program.window->windowTitle().contains("first.dat"));
    QCOMPARE(program.window->recentFiles().paths(), QStringList({first, second}));
}

void TestRecentFiles::missingFileIsRemovedWithAMessage_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("text");
    QTest::newRow("English") << false << "%1 no longer exists. It has been removed from the recent files.";
    QTest::newRow("Chinese") << true << QString::fromUtf8("%1 已不存在，已从最近使用的文件中移除。");
}

void TestRecentFiles::missingFileIsRemovedWithAMessage() {
    QFETCH(bool, chinese);
    QFETCH(QString, text);
    Program program;
    program.state.language = (chinese ? r526::Language::Chinese : r526::Language::English);
    // refreshViews applies the language before the missing-file message is built.
    program.window->refreshViews();
    const QString kept = saveAs(program, "kept.dat");
    const QString gone = saveAs(program, "gone.dat");
    const r526::DataImage before = program.state.image;
    // The file is removed only after it is in the list, so the entry points at a file that is
    // gone.
    QVERIFY(QFile::remove(gone));
    // Resetting the counters means shownCount below counts only the message from the trigger.
    MessageBox::reset();

    MessageBox::setNextAnswer(QMessageBox::Ok);
    // The first entry is gone.dat, the newer of the two saves.
    program.action("MnuFileRecent1")->trigger();
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastText(), text.arg(gone));
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Warning);
    QVERIFY(program.state.image == before);
    QCOMPARE(program.window->recentFiles().paths(), QStringList({kept}));
    QCOMPARE(VisibleEntries(program).size(), 1);

    // A second Program reads the list from settings, showing that the removal was stored.
    Program restarted;
    QCOMPARE(restarted.window->recentFiles().paths(), QStringList({kept}));
}

void TestRecentFiles::entriesStayWhenTheLanguageChanges() {
    Program program;
    saveAs(program, "a.dat");
    saveAs(program, "b.dat");
    const QStringList english = VisibleEntries(program);
    const QString englishMenu = program.menu("MnuFile")->title();
    program.state.language = r526::Language::Chinese;
    program.window->refreshViews();
    // The File menu title is translated while the entries, being paths, stay the same.
    QVERIFY(program.menu("MnuFile")->title() != englishMenu);
    QCOMPARE(VisibleEntries(program), english);
    QVERIFY(program.action("MnuFileBlank3")->isVisible());
}

void TestRecentFiles::listSurvivesARestartApartFromTheStoredValues() {
    QStringList expected;
    {
        Program program;
        expected.prepend(saveAs(program, "one.dat"));
        expected.prepend(saveAs(program, "two.dat"));
        program.window->close();
    }
    const std::map<QString, qint64> stored = readRawSettings();
    QStringList names;
    for (const auto& [name, value] : stored)
        names.append(name);
    // The names come from a std::map, so they are in sorted order; the recent list is not among
    // them, yet it comes back after the restart below.
    QCOMPARE(names, QStringList({"ComPort", "FreqR1", "FreqR2", "FreqR3", "Language"}));

    Program restarted;
    QCOMPARE(restarted.window->recentFiles().paths(), expected);
}

QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
