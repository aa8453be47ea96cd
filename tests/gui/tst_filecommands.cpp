// File > New, Open, Save and Save As against real files in a temporary folder.

#include "MainWindowFixture.h"

#include "core/app/ImageOps.h"
#include "core/codec/FrequencyCodec.h"
#include "core/files/BackupStore.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/files/Packing.h"
#include "gui/files/FileCommands.h"
#include "platform/BackupFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A channel on 446.00625 MHz both ways with no tones, high power and wide band, plus a byte in the
// part of the image only the memory map reaches.
void programChannelOne(r526::AppState& state) {
    // encodeFrequency yields the four bytes of one frequency; the same four bytes go to columns
    // 0-3 and 4-7 of record 1. After an Open, the grid shows them in columns 1 and 2 of row 1, as
    // saveAndOpenGiveTheSameImage checks.
    const auto frequency = r526::encodeFrequency("446.00625");
    for (int byte = 0; byte < 4; ++byte) {
        state.image.at(1, byte) = frequency[byte];
        state.image.at(1, 4 + byte) = frequency[byte];
    }
    state.image.at(1, 12) = 0xFF;
    // image.at(row, column) addresses a byte inside a record, while operator[] takes an absolute
    // offset into the whole image. These raw writes make whole-image comparisons fail if a save or
    // open drops bytes the grid never shows.
    state.image[0x3D0] = 0x01;
    state.image[0x200] = 0x5A;
}

// Reads the file back through the program's own reader, so tests compare exactly the bytes that
// were written.
Bytes fileBytes(const QString& path) {
    return r526::readWholeFile(path.toStdString());
}

// Truncate matters: without it, a shorter write over an older, longer file would leave the old
// tail behind. A failing QVERIFY here returns only from this helper, not from the calling test.
void writeBytes(const QString& path, const Bytes& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// A cell with no item gives an empty string, so an empty cell and a never-filled cell compare the
// same.
QString cellText(const Program& program, int row, int col) {
    const QTableWidgetItem* item = program.control<QTableWidget>("ChannelGrid")->item(row, col);
    return item != nullptr ? item->text() : QString();
}

} // namespace

// QtTest runs each private slot as a test. initTestCase runs once and init runs before each test,
// and each *_data slot supplies rows for the slot of the same name without the suffix.
class TestFileCommands : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void newAsksAndKeepsFileNameAndTitle();
    void saveUntitledAsksForAName();
    void saveWithAFileNameAsksNothing();
    void saveAsProposesTheCurrentName();
    void saveCommitsThePendingCellEdit();
    void saveAndOpenGiveTheSameImage();
    void openBadFileChangesNothing_data();
    void openBadFileChangesNothing();
    void openAcceptsAnyBytesAfterTheSignature();
    void openWithUnsavedChanges_data();
    void openWithUnsavedChanges();
    void failingSaveKeepsWhatWasThere_data();
    void failingSaveKeepsWhatWasThere();
    void failingWriteKeepsTheOldFile();
    void noWorkFileIsLeft();
    void anOpenedBackupIsNeverSavedOver_data();
    void anOpenedBackupIsNeverSavedOver();
    void readAsksAboutUnsavedChanges_data();
    void readAsksAboutUnsavedChanges();

  private:
    // One temporary folder serves every test and is removed with the object. Files written by
    // earlier tests stay there, so each test either writes its files anew or uses names of its
    // own.
    QTemporaryDir files_;
    // Gives the full path of a name inside the shared folder; every file dialog answer in these
    // tests goes through it.
    QString path(const QString& name) const { return files_.filePath(name); }
};

void TestFileCommands::initTestCase() {
    // The user-dirs.dirs file is written into the configuration folder returned here. This points
    // the documents folder that Save proposes for backups at files_/documents.
    const QTemporaryDir& config = useTemporaryConfigFolder();
    QVERIFY(files_.isValid());
    // The radio backups of these tests go to a folder of their own, and so does the documents folder.
    qputenv("XDG_DATA_HOME", files_.filePath("data").toLocal8Bit());
    // The documents folder must exist before it is named in user-dirs.dirs.
    QVERIFY(QDir().mkpath(path("documents")));
    QFile userDirs(QDir(config.path()).filePath("user-dirs.dirs"));
    QVERIFY(userDirs.open(QIODevice::WriteOnly));
    // The value goes in double quotes with a trailing newline, in the KEY="path" form that
    // user-dirs.dirs uses.
    userDirs.write("XDG_DOCUMENTS_DIR=\"" + path("documents").toUtf8() + "\"\n");
}

// Clears queued dialog answers and stored settings before every test, so answers or recent-file
// lists left by one test cannot steer the next.
void TestFileCommands::init() {
    resetDialogAnswers();
    storeRawSettings({});
}

// New runs on a program that already has a file name: Cancel leaves the image alone, while Ok
// replaces it yet keeps the name and the title.
void TestFileCommands::newAsksAndKeepsFileNameAndTitle() {
    Program program;
    programChannelOne(program.state);
    FileDialogs::setNextPath(path("new.dat"));
    program.action("MnuFileSave")->trigger();
    const QString title = program.window->windowTitle();
    // Keeps the saved image so the Cancel case can show that nothing changed.
    const r526::DataImage saved = program.state.image;

    MessageBox::setNextAnswer(QMessageBox::Cancel);
    program.action("MnuFileNew")->trigger();
    QCOMPARE(MessageBox::lastText(), QString("All data will be cleared."));
    QCOMPARE(MessageBox::lastTitle(), QString("Alert!"));
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Warning);
    QCOMPARE(MessageBox::lastButtons(), QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(MessageBox::lastDefault(), QMessageBox::Cancel);
    QVERIFY(program.state.image == saved);

    MessageBox::setNextAnswer(QMessageBox::Ok);
    program.action("MnuFileNew")->trigger();
    r526::AppState fresh;
    r526::fillNewImage(fresh);
    QVERIFY(program.state.image == fresh.image);
    // The fresh image differs from the one last saved to new.dat, which held channel one, so it
    // counts as modified.
    QVERIFY(r526::imageModified(program.state));
    QCOMPARE(QString::fromStdString(program.state.fileName), path("new.dat"));
    QCOMPARE(program.window->windowTitle(), title);
    // Row 1, column 1 showed channel one's frequency before New; now it is empty.
    QCOMPARE(cellText(program, 1, 1), QString());

    // Save now writes the new image to the same file without asking.
    const int dialogs = FileDialogs::shownCount();
    // Because New kept the file name, this Save writes straight to new.dat.
    program.action("MnuFileSave")->trigger();
    QCOMPARE(FileDialogs::shownCount(), dialogs);
    // The file holds exactly the data-file form of a fresh image.
    QVERIFY(fileBytes(path("new.dat")) == r526::buildDataFile(fresh.image));
}

// Save on an untitled image must ask for a name. Cancelling keeps the name "Untitled" and the
// modified state.
void TestFileCommands::saveUntitledAsksForAName() {
    Program program;
    programChannelOne(program.state);

    FileDialogs::setNextCancel();
    program.action("MnuFileSave")->trigger();
    QVERIFY(FileDialogs::lastWasSave());
    // Save proposes the untitled name with ".dat" added, while Save As proposes it bare (see
    // saveAsProposesTheCurrentName).
    QCOMPARE(FileDialogs::lastProposedName(), QString("Untitled.dat"));
    QCOMPARE(program.state.fileName, std::string("Untitled"));
    QVERIFY(r526::imageModified(program.state));

    FileDialogs::setNextPath(path("site1.dat"));
    program.action("MnuFileSave")->trigger();
    // The title shows only the file name, not the folder, after the band of a fresh image.
    QCOMPARE(program.window->windowTitle(), QString("R-526[400 - 470 MHz] [FileName: site1.dat]"));
    QVERIFY(!r526::imageModified(program.state));
    const Bytes written = fileBytes(path("site1.dat"));
    QVERIFY(written == r526::buildDataFile(program.state.image));
    // Unpacking the written file gives back a plain record of exactly PlainRecordSize bytes.
    QCOMPARE(r526::unpackDataFile(written).size(), r526::PlainRecordSize);
}

void TestFileCommands::saveWithAFileNameAsksNothing() {
    // A longer file is in the way: afterwards the file holds only the new bytes.
    writeBytes(path("long.dat"), Bytes(5000, 0x11));
    Program program;
    // Save As here only gives the program the file name; the channel is programmed afterwards, so
    // the following Save has something new to write.
    FileDialogs::setNextPath(path("long.dat"));
    program.action("MnuFileSaveAs")->trigger();
    programChannelOne(program.state);

    // An unchanged dialog count shows that Save asked nothing.
    const int dialogs = FileDialogs::shownCount();
    program.action("MnuFileSave")->trigger();
    QCOMPARE(FileDialogs::shownCount(), dialogs);
    // The 5000 bytes written earlier are gone: the file equals the new data file byte for byte.
    QVERIFY(fileBytes(path("long.dat")) == r526::buildDataFile(program.state.image));
}

void TestFileCommands::saveAsProposesTheCurrentName() {
    Program program;
    FileDialogs::setNextPath(path("plain"));
    program.action("MnuFileSaveAs")->trigger();
    // The first Save As on an untitled image proposes "Untitled".
    QCOMPARE(FileDialogs::lastProposedName(), QString("Untitled"));
    // No extension is added to a name typed without one.
    QVERIFY(QFileInfo::exists(path("plain")));
    QVERIFY(!QFileInfo::exists(path("plain.dat")));
    QCOMPARE(program.window->windowTitle(), QString("R-526[400 - 470 MHz] [FileName: plain]"));

    FileDialogs::setNextCancel();
    program.action("MnuFileSaveAs")->trigger();
    // Once the image has a file, Save As proposes that file's full path.
    QCOMPARE(FileDialogs::lastProposedName(), path("plain"));
}

// Typing 4 into the grid opens the txtChannel editor with that digit in it. The following keys
// make the text 462.5625, which is still only in the editor when Save is triggered.
void TestFileCommands::saveCommitsThePendingCellEdit() {
    Program program;
    auto* grid = program.control<QTableWidget>("ChannelGrid");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_4);
    auto* box = program.control<QLineEdit>("txtChannel");
    QVERIFY(box->isVisible());
    QTest::keyClicks(box, "62.5625");

    FileDialogs::setNextPath(path("pending.dat"));
    program.action("MnuFileSave")->trigger();
    const r526::DataImage stored = r526::parseDataFile(fileBytes(path("pending.dat")));
    // The four bytes hold the digits of 462.56250 two to a byte, last pair first: 0x50, 0x62,
    // 0x25, 0x46.
    QCOMPARE(stored.at(1, 0), std::uint8_t(0x50));
    QCOMPARE(stored.at(1, 1), std::uint8_t(0x62));
    QCOMPARE(stored.at(1, 2), std::uint8_t(0x25));
    QCOMPARE(stored.at(1, 3), std::uint8_t(0x46));
    // After the save the edit is committed, and the cell shows the frequency with five decimals.
    QCOMPARE(cellText(program, 1, 1), QString("462.56250"));
}

void TestFileCommands::saveAndOpenGiveTheSameImage() {
    // The inner block destroys the first program before the second one opens the file, so the
    // second starts from its own state.
    r526::DataImage written;
    {
        Program first;
        programChannelOne(first.state);
        // A 136-174 MHz radio.
        first.state.image[0x3E5] = 0x13;
        first.state.image[0x3E6] = 0x17;
        first.state.image[0x3E7] = 0x64;
        // Copied after the band bytes are set, so the comparison covers them too.
        written = first.state.image;
        FileDialogs::setNextPath(path("trip.dat"));
        first.action("MnuFileSaveAs")->trigger();
    }
    Program second;
    FileDialogs::setNextPath(path("trip.dat"));
    second.action("MnuFileOpen")->trigger();
    // The last file dialog shown was Open, not Save.
    QVERIFY(!FileDialogs::lastWasSave());
    // The second program has no unsaved changes, so Open asks nothing before loading.
    QCOMPARE(MessageBox::shownCount(), 0);
    QVERIFY(second.state.image == written);
    QVERIFY(!r526::imageModified(second.state));
    QCOMPARE(QString::fromStdString(second.state.fileName), path("trip.dat"));
    // bandLowMHz and the title's band both come from the bytes at 0x3E5-0x3E7 in the opened image.
    QCOMPARE(second.state.bandLowMHz, std::int16_t(136));
    QCOMPARE(second.window->windowTitle(), QString("R-526[136 - 174 MHz] [FileName: trip.dat]"));
    QCOMPARE(cellText(second, 1, 1), QString("446.00625"));
    QCOMPARE(cellText(second, 1, 2), QString("446.00625"));
}

void TestFileCommands::openBadFileChangesNothing_data() {
    // Each row gives a file, how the test function creates it, the content to write and the error
    // text expected.
    QTest::addColumn<QString>("name");       // in the test folder, or an absolute path
    QTest::addColumn<QString>("kind");       // "file", "missing", "fifo" or "folder"
    QTest::addColumn<QByteArray>("content"); // of a "file"
    QTest::addColumn<QString>("message");    // the message shown, or its start

    // Wraps the packed form of a plain record in a QByteArray so it can go in a data column.
    const auto packed = [](Bytes plain) {
        const Bytes file = r526::packDataFile(plain);
        return QByteArray(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
    };
    r526::AppState fresh;
    r526::fillNewImage(fresh);
    // Each variant of the fresh plain record changes one thing: the first byte, one byte fewer, or
    // one byte more. All three are then packed like a real file.
    const Bytes record = r526::buildPlainRecord(fresh.image);
    Bytes wrongSignature = record;
    wrongSignature[0] = 'X';
    Bytes shorter = record;
    shorter.pop_back();
    Bytes longer = record;
    longer.push_back(0xFF);
    const QString incorrect = "Incorrect File Type.";

    // For a missing file or a folder, the message ends in the system's own error text, taken from
    // strerror for the expected errno.
    QTest::newRow("missing file") << "missing.dat"
                                  << "missing" << QByteArray()
                                  << "The file %1 cannot be opened: " +
                                         QString::fromLocal8Bit(std::strerror(ENOENT));
    QTest::newRow("folder") << "open-folder.dat"
                            << "folder" << QByteArray()
                            << "The file %1 cannot be opened: " +
                                   QString::fromLocal8Bit(std::strerror(EISDIR));
    QTest::newRow("empty file") << "empty.dat"
                                << "file" << QByteArray() << incorrect;
    QTest::newRow("larger than any data file")
        << "huge.dat"
        << "file" << QByteArray(static_cast<qsizetype>(r526::MaxReadFileSize) + 1, 'x') << incorrect;
    // The FIFO is made with mkfifo in the test function, and nothing ever writes to it.
    QTest::newRow("FIFO") << "fifo.dat"
                          << "fifo" << QByteArray() << incorrect;
    // "/dev/zero" is used as given and nothing is created for it, since its kind is "missing"; the
    // row only finishes if reading it stops.
    QTest::newRow("endless device") << "/dev/zero"
                                    << "missing" << QByteArray() << incorrect;
    QTest::newRow("not packed") << "text.dat"
                                << "file" << QByteArray("just some text\n") << incorrect;
    QTest::newRow("signature not ZIVOZU") << "signature.dat"
                                          << "file" << packed(wrongSignature) << incorrect;
    QTest::newRow("1039 bytes") << "short.dat"
                                << "file" << packed(shorter) << incorrect;
    QTest::newRow("1041 bytes") << "long.dat"
                                << "file" << packed(longer) << incorrect;
}

// Every file that cannot be opened is told about, and nothing of the open image changes.
void TestFileCommands::openBadFileChangesNothing() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    // Names starting with '/' are used as they are; the others are placed in the test folder.
    const QString file = name.startsWith('/') ? name : path(name);
    if (kind == "file")
        writeBytes(file, Bytes(content.begin(), content.end()));
    else if (kind == "fifo")
        QCOMPARE(mkfifo(file.toLocal8Bit().constData(), 0600), 0);
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(file));

    Program program;
    // Saving good.dat first gives the program a file name and a saved image, so the checks below
    // cover more than a blank state.
    FileDialogs::setNextPath(path("good.dat"));
    program.action("MnuFileSave")->trigger();
    const r526::AppState before = program.state;
    const QString title = program.window->windowTitle();

    FileDialogs::setNextPath(file);
    // Queued for the error box that every row expects.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    program.action("MnuFileOpen")->trigger();
    QCOMPARE(MessageBox::shownCount(), 1);
    // "%1" in the expected message stands for the full path the dialog returned.
    QCOMPARE(MessageBox::lastText(), message.contains("%1") ? message.arg(file) : message);
    QCOMPARE(MessageBox::lastTitle(), QString("Error"));
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Critical);
    QCOMPARE(MessageBox::lastButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(program.state.image == before.image);
    // The saved image is compared too, so the modified state cannot change either.
    QVERIFY(program.state.savedImage == before.savedImage);
    QCOMPARE(program.state.fileName, before.fileName);
    QCOMPARE(program.window->windowTitle(), title);

    // Cancelling the dialog ends Open silently.
    FileDialogs::setNextCancel();
    program.action("MnuFileOpen")->trigger();
    // Still one box: the cancelled Open showed no new message.
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(program.state.fileName, before.fileName);
}

void TestFileCommands::openAcceptsAnyBytesAfterTheSignature() {
    r526::AppState source;
    r526::fillNewImage(source);
    programChannelOne(source);
    Bytes record = r526::buildPlainRecord(source.image);
    // Bytes 6 to 15 of the plain record are zeroed before packing.
    std::fill(record.begin() + 6, record.begin() + 16, 0x00);
    writeBytes(path("zeros.dat"), r526::packDataFile(record));

    Program program;
    FileDialogs::setNextPath(path("zeros.dat"));
    program.action("MnuFileOpen")->trigger();
    QCOMPARE(MessageBox::shownCount(), 0);
    // The opened image equals the source, so these ten bytes do not reach the image.
    QVERIFY(program.state.image == source.image);
}

void TestFileCommands::openWithUnsavedChanges_data() {
    QTest::addColumn<int>("answer");
    // answer replies to the save-changes prompt, and opened says whether other.dat ends up loaded.
    QTest::addColumn<QString>("savePath"); // empty: the save dialog is cancelled
    QTest::addColumn<bool>("opened");
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << QString() << false;
    QTest::newRow("No") << int(QMessageBox::No) << QString() << true;
    QTest::newRow("Yes, save cancelled") << int(QMessageBox::Yes) << QString() << false;
    QTest::newRow("Yes, saved") << int(QMessageBox::Yes) << QString("changes.dat") << true;
    // The folder does not exist, so the save fails and the Open stops.
    QTest::newRow("Yes, save failed") << int(QMessageBox::Yes) << QString("no/such/folder.dat") << false;
}

void TestFileCommands::openWithUnsavedChanges() {
    QFETCH(int, answer);
    QFETCH(QString, savePath);
    QFETCH(bool, opened);
    r526::AppState other;
    r526::fillNewImage(other);
    // One byte set apart from a fresh image makes other.dat differ from both a fresh image and the
    // edited one.
    other.image[0x3F0] = 0x04;
    writeBytes(path("other.dat"), r526::buildDataFile(other.image));

    Program program;
    programChannelOne(program.state);
    const r526::DataImage edited = program.state.image;

    // The first box is the prompt about unsaved changes.
    MessageBox::setNextAnswer(static_cast<QMessageBox::StandardButton>(answer));
    if (answer == QMessageBox::Yes) {
        if (savePath.isEmpty())
            FileDialogs::setNextCancel();
        else
            FileDialogs::setNextPath(path(savePath));
    }
    // Answers are queued in the order the dialogs come: any save path first, then the Open path or
    // the Ok for the save error box.
    if (opened)
        FileDialogs::setNextPath(path("other.dat"));
    else if (!savePath.isEmpty())
        MessageBox::setNextAnswer(QMessageBox::Ok); // the save error

    program.action("MnuFileOpen")->trigger();
    // At least one box: the prompt, plus an error box when the save fails.
    QVERIFY(MessageBox::shownCount() >= 1);
    QVERIFY(program.state.image == (opened ? other.image : edited));
    if (answer == QMessageBox::Cancel)
        QCOMPARE(FileDialogs::shownCount(), 0);
    // When the save succeeds, the file holds the edited image, not other.dat's.
    if (answer == QMessageBox::Yes && opened)
        QVERIFY(fileBytes(path(savePath)) == r526::buildDataFile(edited));
    // Nothing queued is left over: every dialog the test expected was asked.
    FileDialogs::setNextCancel();
    // A cancel was just queued. It only comes back as an empty result if no answer the test queued
    // earlier is still waiting ahead of it.
    QCOMPARE(FileDialogs::getOpenPath(nullptr), std::optional<QString>());
}

void TestFileCommands::failingSaveKeepsWhatWasThere_data() {
    QTest::addColumn<QString>("target");
    // A target that is an existing folder, and a target under folders that do not exist.
    QTest::newRow("target is a folder") << QString("folder.dat");
    QTest::newRow("folder missing") << QString("missing/sub/x.dat");
}

void TestFileCommands::failingSaveKeepsWhatWasThere() {
    QFETCH(QString, target);
    // folder.dat is made in every row, with a file inside, so the checks below can show that a
    // failed save left it alone.
    QDir(files_.path()).mkpath("folder.dat");
    writeBytes(path("folder.dat/inside.txt"), Bytes{1, 2, 3});

    Program program;
    programChannelOne(program.state);
    const QString title = program.window->windowTitle();
    MessageBox::setNextAnswer(QMessageBox::Ok);
    FileDialogs::setNextPath(path(target));
    program.action("MnuFileSave")->trigger();

    QCOMPARE(MessageBox::shownCount(), 1);
    // The warning title is checked exactly as given.
    QCOMPARE(MessageBox::lastTitle(), QString("7140"));
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Warning);
    QVERIFY(!MessageBox::lastText().isEmpty());
    QVERIFY(r526::imageModified(program.state));
    // The file name is taken from the dialog even though the save failed, while the title stays as
    // it was.
    QCOMPARE(QString::fromStdString(program.state.fileName), path(target));
    QCOMPARE(program.window->windowTitle(), title);
    QVERIFY(QFileInfo(path("folder.dat")).isDir());
    QVERIFY(fileBytes(path("folder.dat/inside.txt")) == (Bytes{1, 2, 3}));
    // Hidden files are listed too, so no temporary file may remain in the folder.
    QVERIFY(QDir(path("folder.dat")).entryList(QDir::Files | QDir::Hidden) == QStringList{"inside.txt"});
}

void TestFileCommands::failingWriteKeepsTheOldFile() {
    Program program;
    FileDialogs::setNextPath(path("kept.dat"));
    program.action("MnuFileSave")->trigger();
    const Bytes old = fileBytes(path("kept.dat"));
    programChannelOne(program.state);

    // The disk takes no more than 8 bytes per file while the save runs.
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 8;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    program.action("MnuFileSave")->trigger();
    // Both are restored before any QCOMPARE, because a failing check returns at once and would
    // leave the limit and the handler in place for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(MessageBox::lastTitle(), QString("7140"));
    QVERIFY(MessageBox::lastText().contains(QString::fromLocal8Bit(std::strerror(EFBIG))));
    // The old kept.dat is intact and the image still counts as modified.
    QVERIFY(fileBytes(path("kept.dat")) == old);
    QVERIFY(r526::imageModified(program.state));
    // No work or hidden temporary copy of kept.dat is left beside it.
    QCOMPARE(QDir(files_.path()).entryList({"kept*", ".kept*"}, QDir::Files | QDir::Hidden),
             QStringList{"kept.dat"});
}

// Runs one Save and one Open, then looks for a leftover file both in the current directory and in
// the test folder.
void TestFileCommands::noWorkFileIsLeft() {
    Program program;
    FileDialogs::setNextPath(path("work.dat"));
    program.action("MnuFileSave")->trigger();
    FileDialogs::setNextPath(path("work.dat"));
    program.action("MnuFileOpen")->trigger();
    QVERIFY(!QFileInfo::exists("tempqfeo.dat"));
    QVERIFY(!QFileInfo::exists(path("tempqfeo.dat")));
    // Nor a temporary file beside the saved one.
    QCOMPARE(QDir(files_.path()).entryList({"work*"}, QDir::Files | QDir::Hidden), QStringList{"work.dat"});
}

void TestFileCommands::anOpenedBackupIsNeverSavedOver_data() {
    // way picks how the backup is opened, and marker is the title suffix expected in the chosen
    // language.
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("marker");
    const QString english = "[Radio backup: Save asks for a new name]";
    QTest::newRow("File > Open") << "open" << false << english;
    QTest::newRow("recent files") << "recent" << false << english;
    QTest::newRow("command line") << "command line" << false << english;
    QTest::newRow("Radio Backups window, Chinese")
        << "backups window" << true << QString::fromUtf8("[对讲机备份：保存时需另选文件名]");
}

// A file opened from the backup folder, whichever way, says so in the title, and Save asks for a
// new name starting in the documents folder: the backup keeps what the radio held.
void TestFileCommands::anOpenedBackupIsNeverSavedOver() {
    QFETCH(QString, way);
    QFETCH(bool, chinese);
    QFETCH(QString, marker);
    // The backup folder is emptied so that the final listing holds only the backup made here.
    QDir(BackupFolder::defaultPath()).removeRecursively();
    r526::AppState radio;
    r526::fillNewImage(radio);
    const QString backup = QString::fromStdString(
        r526::BackupStore(BackupFolder::defaultPath().toStdString(), {}, "COM1").save(radio.image).string());
    // The bytes of the backup right after it was made, compared after each save below.
    const Bytes held = fileBytes(backup);

    Program program;
    // The language is set before opening, so the title marker appears in that language.
    program.state.language = chinese ? r526::Language::Chinese : r526::Language::English;
    FileCommands& files = program.window->fileCommands();
    // The four branches cover each way of opening a file that the data rows name.
    if (way == "open") {
        FileDialogs::setNextPath(backup);
        program.action("MnuFileOpen")->trigger();
    } else if (way == "recent") {
        files.openRecentFile(backup);
    } else if (way == "command line") {
        QVERIFY(files.openGivenFile(backup));
    } else {
        QVERIFY(files.openFromList(backup));
    }
    QCOMPARE(QString::fromStdString(program.state.fileName), backup);
    QCOMPARE(program.window->windowTitle(),
             "R-526[400 - 470 MHz] [FileName: " + QFileInfo(backup).fileName() + "] " + marker);

    // Makes changes so that Save has something to write.
    programChannelOne(program.state);
    const QString documents = path("documents");
    FileDialogs::setNextCancel();
    program.action("MnuFileSave")->trigger();
    QVERIFY(FileDialogs::lastWasSave());
    // The proposal is the backup's file name in the documents folder set up in initTestCase, not
    // the backup folder.
    QCOMPARE(FileDialogs::lastProposedName(), QDir(documents).filePath(QFileInfo(backup).fileName()));
    QVERIFY(fileBytes(backup) == held);
    QVERIFY(r526::imageModified(program.state));

    FileDialogs::setNextPath(path("mine.dat"));
    program.action("MnuFileSave")->trigger();
    QVERIFY(fileBytes(backup) == held);
    // The changes go to the newly chosen file, and the backup is untouched.
    QVERIFY(fileBytes(path("mine.dat")) == r526::buildDataFile(program.state.image));
    QCOMPARE(program.window->windowTitle(), QString("R-526[400 - 470 MHz] [FileName: mine.dat]"));
    // The file saved is an ordinary one again: Save writes it without asking.
    const int dialogs = FileDialogs::shownCount();
    program.action("MnuFileSave")->trigger();
    QCOMPARE(FileDialogs::shownCount(), dialogs);
    // The backup folder still holds only the one backup.
    QCOMPARE(QDir(BackupFolder::defaultPath()).entryList(QDir::Files),
             QStringList{QFileInfo(backup).fileName()});
}

void TestFileCommands::readAsksAboutUnsavedChanges_data() {
    // read says whether the Clone command handler should run.
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("savePath"); // empty: the save dialog is cancelled
    QTest::addColumn<bool>("read");
    // NoButton means no answer is queued, since an unmodified image should bring no prompt.
    QTest::newRow("unmodified") << false << int(QMessageBox::NoButton) << QString() << true;
    QTest::newRow("Cancel") << true << int(QMessageBox::Cancel) << QString() << false;
    QTest::newRow("No") << true << int(QMessageBox::No) << QString() << true;
    QTest::newRow("Yes, save cancelled") << true << int(QMessageBox::Yes) << QString() << false;
    QTest::newRow("Yes, saved") << true << int(QMessageBox::Yes) << QString("before-read.dat") << true;
}

// Program > Read replaces the image, so unsaved changes are offered for saving first, as Open and
// Exit offer them: Cancel, or a save that does not happen, keeps the image and reads nothing.
void TestFileCommands::readAsksAboutUnsavedChanges() {
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(QString, savePath);
    QFETCH(bool, read);
    Program program;
    int reads = 0;
    // The Clone handler is replaced with a counter, so nothing is really read. It also checks that
    // the direction was set to Read before the handler ran.
    program.window->setCommandHandler(MainWindow::Command::Clone, [&] {
        QCOMPARE(program.state.cloneDirection, r526::CloneDirection::Read);
        ++reads;
    });
    if (modified)
        programChannelOne(program.state);
    const r526::DataImage edited = program.state.image;
    if (answer != QMessageBox::NoButton)
        MessageBox::setNextAnswer(static_cast<QMessageBox::StandardButton>(answer));
    if (answer == QMessageBox::Yes) {
        if (savePath.isEmpty())
            FileDialogs::setNextCancel();
        else
            FileDialogs::setNextPath(path(savePath));
    }

    program.action("MnuProgramRead")->trigger();
    QCOMPARE(reads, read ? 1 : 0);
    QCOMPARE(MessageBox::shownCount(), modified ? 1 : 0);
    if (modified) {
        QCOMPARE(MessageBox::lastText(), QString("File has been modified, save it now?"));
        QCOMPARE(MessageBox::lastButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    // The handler reads nothing, so the image is unchanged in every row.
    QVERIFY(program.state.image == edited);
    // When a save happened, the file holds the edited image.
    if (!savePath.isEmpty())
        QVERIFY(fileBytes(path(savePath)) == r526::buildDataFile(edited));
    // The toolbar's Read asks the same.
    if (modified && answer == QMessageBox::Cancel) {
        MessageBox::setNextAnswer(QMessageBox::Cancel);
        program.window->runTool("miRead");
        QCOMPARE(MessageBox::shownCount(), 2);
        QCOMPARE(reads, 0);
    }
}

// Creates the application object and runs every test slot. The moc include is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
