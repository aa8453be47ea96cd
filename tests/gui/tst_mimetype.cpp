// The data-file MIME type as a desktop sees it: the shared-mime-info definition installed into a
// scratch data folder, compiled by update-mime-database and asked through Qt's MIME database.

#include "core/app/ImageOps.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {

// The type name that the installed definition must give to the program's files; typeOfFile
// compares each file's detected type with it.
const QString DataType = "application/x-r526-data";

void writeBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
    // Goes through the program's own atomic file writer, so the bytes land on disk as a save would
    // put them.
    r526::writeFileAtomically(path.toStdString(), bytes);
}

// A data file as the program saves it, after the channel rows and the free area were filled.
std::vector<std::uint8_t> ProgrammedDataFile() {
    // Starts from a new image, then fills 0x010–0x10F and 0x200–0x2FF with varied bytes, so the
    // file holds more than a new image's contents.
    r526::AppState state;
    r526::fillNewImage(state);
    for (std::size_t address = 0x010; address < 0x110; ++address)
        state.image[address] = static_cast<std::uint8_t>((address * 37) & 0xFF);
    for (std::size_t address = 0x200; address < 0x300; ++address)
        state.image[address] = static_cast<std::uint8_t>(address ^ 0x5A);
    return r526::buildDataFile(state.image);
}

} // namespace

class TestMimeType : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void typeOfFile_data();
    void typeOfFile();

  private:
    QTemporaryDir data_;
    QTemporaryDir files_;
};

void TestMimeType::initTestCase() {
    QVERIFY(data_.isValid());
    QVERIFY(files_.isValid());
    const QString packages = data_.filePath("mime/packages");
    QVERIFY(QDir().mkpath(packages));
    const QString definition = qEnvironmentVariable("R526_DIST") + "/org.r526.R526.xml";
    // The definition is copied from the folder named by R526_DIST into mime/packages of the
    // scratch data folder. The failure message shows the path that was tried.
    QVERIFY2(QFile::copy(definition, packages + "/org.r526.R526.xml"), qPrintable(definition));
    // Another program that also names its files *.dat, at the usual weight.
    QFile other(packages + "/other-dat.xml");
    QVERIFY(other.open(QIODevice::WriteOnly));
    // A rival type that claims *.dat by its file name alone and has no contents rule. The
    // program's own .dat files must still resolve to DataType while notes.dat falls to this one.
    other.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                "  <mime-type type=\"application/x-other-dat\"><comment>Other data</comment>"
                "<glob pattern=\"*.dat\"/></mime-type>\n"
                "</mime-info>\n");
    other.close();
    // update-mime-database compiles the package files into the lookup files of that folder. An
    // exit code of 0 is required.
    QCOMPARE(QProcess::execute("update-mime-database", {data_.filePath("mime")}), 0);
    // Read before the first look-up: the user's data folder now holds the compiled definition.
    qputenv("XDG_DATA_HOME", data_.path().toUtf8());

    QCOMPARE(QProcess::execute(qEnvironmentVariable("R526_CLI"), {"new", files_.filePath("new.dat")}), 0);
    // A file with no extension and band 136-174, so its type can only be found from its contents.
    QCOMPARE(QProcess::execute(qEnvironmentVariable("R526_CLI"),
                               {"new", files_.filePath("vhf"), "--band", "136-174"}),
             0);
    writeBytes(files_.filePath("programmed.dat"), ProgrammedDataFile());
    // The same bytes under a second extension, which no glob claims.
    writeBytes(files_.filePath("programmed.image"), ProgrammedDataFile());
    QFile text(files_.filePath("notes.dat"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    // Plain text behind a .dat name.
    text.write("Channel plan for the club net, 446.00625 MHz\n");
    text.close();
    writeBytes(files_.filePath("image.png"),
               {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
}

void TestMimeType::typeOfFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ours");
    QTest::newRow("new file from r526-cli") << "new.dat" << true;
    QTest::newRow("new file without extension") << "vhf" << true;
    QTest::newRow("programmed image") << "programmed.dat" << true;
    QTest::newRow("programmed image, other extension") << "programmed.image" << true;
    QTest::newRow("text named .dat, claimed by another program") << "notes.dat" << false;
    QTest::newRow("PNG image") << "image.png" << false;
}

void TestMimeType::typeOfFile() {
    QFETCH(QString, name);
    QFETCH(bool, ours);
    // mimeTypeForFile matches on both the file name and the contents by default.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(files_.filePath(name));
    // The failure message names the type that was found instead.
    QVERIFY2((type.name() == DataType) == ours, qPrintable(type.name()));
    if (ours)
        QCOMPARE(type.comment(), QString("R-526 data file"));
}

QTEST_MAIN(TestMimeType)
#include "tst_mimetype.moc"
