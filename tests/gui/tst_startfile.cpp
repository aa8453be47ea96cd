// The desktop program's command line: the data file named at start is opened with File > Open's
// checks and messages; --help and --version answer without a window.

#include "MainWindowFixture.h"

#include "core/app/ImageOps.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "gui/app/ProgramArguments.h"
#include "gui/files/FileCommands.h"
#include "gui/files/RecentFilesMenu.h"

#include <QDir>

// Covers two halves of startup. ProgramArguments turns an argument list into a verdict: whether to
// stop at once, the exit code, the file to open and the text to print. FileCommands::openGivenFile
// then opens that file in a running window. The argument rows need no window, while each file test
// builds a fresh Program and then checks the image, title, recent files and message boxes. init
// clears the queued answers and stores empty raw settings, so each test starts from default
// settings, and all tests share one temporary folder for the run.
class TestStartFile : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void arguments_data();
    void arguments();
    void goodFileIsOpened();
    void malformedFileIsRefused();
    void missingFileIsReported_data();
    void missingFileIsReported();

  private:
    QTemporaryDir files_;
};

void TestStartFile::initTestCase() {
    useTemporaryConfigFolder();
    QVERIFY(files_.isValid());
}

void TestStartFile::init() {
    resetDialogAnswers();
    storeRawSettings({});
}

// Each row gives an argument list, with the program name first, and the expected verdict.
// outputStart is checked only as a prefix, and an empty prefix matches any output.
void TestStartFile::arguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("endsAtOnce");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("outputStart");

    QTest::newRow("nothing") << QStringList{"r526"} << false << 0 << QString() << QString();
    QTest::newRow("a file") << QStringList{"r526", "radio.dat"} << false << 0 << "radio.dat" << QString();
    // "--" ends the options, so a name that begins with a dash is taken as the file and not
    // refused as an unknown option.
    QTest::newRow("after --") << QStringList{"r526", "--", "-odd.dat"} << false << 0 << "-odd.dat"
                              << QString();
    // The expected text is built from R526_VERSION, so this row follows whatever version the build
    // defines.
    QTest::newRow("--version") << QStringList{"r526", "--version"} << true << 0 << QString()
                               << QString("r526 %1\n").arg(R526_VERSION);
    QTest::newRow("--help") << QStringList{"r526", "--help"} << true << 0 << QString()
                            << "Usage: r526 [options] [FILE]\n";
    // Errors also end at once, but with exit code 1 and a message that begins with the program
    // name.
    QTest::newRow("two files") << QStringList{"r526", "a.dat", "b.dat"} << true << 1 << QString()
                               << "r526: only one data file";
    QTest::newRow("unknown option") << QStringList{"r526", "--colour"} << true << 1 << QString()
                                    << "r526: Unknown option 'colour'.";
}

void TestStartFile::arguments() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, endsAtOnce);
    QFETCH(int, exitCode);
    QFETCH(QString, file);
    QFETCH(QString, outputStart);
    // Only the parsed verdict is checked here; no window or state is involved.
    const ProgramArguments parsed(arguments);
    QCOMPARE(parsed.endsAtOnce(), endsAtOnce);
    QCOMPARE(parsed.exitCode(), exitCode);
    QCOMPARE(parsed.file(), file);
    // On failure the whole output is printed, so the full usage or error text can be read in the
    // test log.
    QVERIFY2(parsed.output().startsWith(outputStart), qPrintable(parsed.output()));
    // For --help the usage text must also name the optional FILE argument.
    if (arguments.contains("--help"))
        QVERIFY(parsed.output().contains("[FILE]"));
}

void TestStartFile::goodFileIsOpened() {
    r526::AppState source;
    r526::fillNewImage(source);
    // One byte is set before writing, and the whole image is compared after opening.
    source.image[0x200] = 0x5A;
    const QString path = files_.filePath("good.dat");
    r526::writeFileAtomically(path.toStdString(), r526::buildDataFile(source.image));

    Program program;
    // A name relative to the working folder, as a file manager or a shell passes it.
    const QString previous = QDir::currentPath();
    // The working folder is changed only around the open, so the relative name resolves in the
    // temporary folder. It is restored before any QVERIFY, because a failing QVERIFY returns at
    // once and would otherwise leave the later tests in the wrong folder.
    QDir::setCurrent(files_.path());
    const ProgramArguments arguments({"r526", "good.dat"});
    const bool opened = program.window->fileCommands().openGivenFile(arguments.file());
    QDir::setCurrent(previous);

    QVERIFY(opened);
    QCOMPARE(MessageBox::shownCount(), 0);
    QVERIFY(program.state.image == source.image);
    QVERIFY(!r526::imageModified(program.state));
    // The stored name is the absolute path, even though the argument was relative.
    QCOMPARE(QString::fromStdString(program.state.fileName), path);
    // The title shows only the file's base name.
    QVERIFY(program.window->windowTitle().contains("[FileName: good.dat]"));
    // A successful open also records the absolute path as the only entry in the recent-files list.
    QCOMPARE(program.window->recentFiles().paths(), QStringList({path}));
}

// A file that exists but is not in the data format is refused with a critical error, and the
// image, title and recent-file list keep what the new window had.
void TestStartFile::malformedFileIsRefused() {
    const QString path = files_.filePath("text.dat");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a data file\n");
    file.close();

    Program program;
    const r526::DataImage before = program.state.image;
    const QString title = program.window->windowTitle();
    // One Ok is queued for the error box, and shownCount then confirms that exactly one box
    // appeared.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QVERIFY(!program.window->fileCommands().openGivenFile(ProgramArguments({"r526", path}).file()));
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastText(), QString("Incorrect File Type."));
    QCOMPARE(MessageBox::lastTitle(), QString("Error"));
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Critical);
    QVERIFY(program.state.image == before);
    QCOMPARE(program.window->windowTitle(), title);
    QVERIFY(program.window->recentFiles().paths().isEmpty());
}

// The expected texts hold %1 for the path; the test fills it with the absolute path of a file that
// is never created.
void TestStartFile::missingFileIsReported_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("text");
    QTest::newRow("English") << false << "Cannot open %1: the file does not exist.";
    QTest::newRow("Chinese") << true << QString::fromUtf8("无法打开 %1：文件不存在。");
}

void TestStartFile::missingFileIsReported() {
    QFETCH(bool, chinese);
    QFETCH(QString, text);
    // The Language key is what the rows vary: 1 should start the window in Chinese and 0 in
    // English, which the check just after construction confirms.
    storeRawSettings(
        {{"FreqR1", 64}, {"FreqR2", 71}, {"FreqR3", 0}, {"ComPort", 1}, {"Language", chinese ? 1 : 0}});
    const QString path = files_.filePath("missing.dat");

    Program program;
    QCOMPARE(program.state.language, chinese ? r526::Language::Chinese : r526::Language::English);
    const QString title = program.window->windowTitle();
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QVERIFY(!program.window->fileCommands().openGivenFile(ProgramArguments({"r526", path}).file()));
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(MessageBox::lastText(), text.arg(path));
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Critical);
    QCOMPARE(program.window->windowTitle(), title);
    // A failed open leaves the window on its untitled image; the missing path is not recorded.
    QCOMPARE(QString::fromStdString(program.state.fileName), QString("Untitled"));
}

QTEST_MAIN(TestStartFile)
#include "tst_startfile.moc"
