// Every save dialog of the program refuses a chosen path that exists and is no regular file (a FIFO,
// a folder, a device): it is told in the interface language and left as it was, never replaced
// nor written into.

#include "MainWindowFixture.h"
#include "PrintFixture.h"
#include "gui/app/UiText.h"
#include "gui/print/PdfFileDialog.h"
#include "gui/print/ReportPrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Checks, row by row, that Save As, channel-list export and printing to PDF each report a special
// file with the same reason fragment and leave it as it was. initTestCase makes one FIFO and one
// empty subfolder in a temporary folder that lasts for the whole run, and /dev/null serves as the
// device. init and cleanup clear the queued dialog answers around each row, so no row inherits
// another's answers. After the dialog runs, the target's kind and size are compared with a
// snapshot taken before, and the temporary folder must still hold exactly the FIFO and the empty
// folder.
class TestSpecialOutputs : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void specialFilesAreRefusedInEverySaveDialog_data();
    void specialFilesAreRefusedInEverySaveDialog();

  private:
    QTemporaryDir folder_;
};

void TestSpecialOutputs::initTestCase() {
    useTemporaryConfigFolder();
    QVERIFY(folder_.isValid());
    // mkfifo returns 0 on success, and mode 0600 gives the owner alone read and write access. The
    // one FIFO is reused by every row, so a row that replaced or filled it would also spoil the
    // rows after it.
    QCOMPARE(mkfifo(QFile::encodeName(folder_.filePath("fifo")).constData(), 0600), 0);
    QVERIFY(QDir(folder_.path()).mkdir("folder"));
}

void TestSpecialOutputs::init() {
    resetDialogAnswers();
    PdfFileDialog::clearAnswers();
}

void TestSpecialOutputs::cleanup() {
    resetDialogAnswers();
    PdfFileDialog::clearAnswers();
}

// Builds 18 rows: three dialogs, each with three targets in two languages. The expected reason is
// only the fragment that each dialog puts into its own message.
void TestSpecialOutputs::specialFilesAreRefusedInEverySaveDialog_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("reason");
    const QString fifo =
        QStringLiteral("not a regular file but a FIFO; it is neither replaced nor written into");
    const QString fifoZh = QString::fromUtf8("不是普通文件，而是命名管道（FIFO）；不会替换它，也不会写入它");
    const QString folder =
        QStringLiteral("not a regular file but a folder; it is neither replaced nor written into");
    const QString folderZh = QString::fromUtf8("不是普通文件，而是文件夹；不会替换它，也不会写入它");
    const QString device =
        QStringLiteral("not a regular file but a device; it is neither replaced nor written into");
    const QString deviceZh = QString::fromUtf8("不是普通文件，而是设备；不会替换它，也不会写入它");
    for (const char* dialog : {"save", "export", "pdf"}) {
        QTest::addRow("%s, FIFO", dialog) << dialog << "fifo" << false << fifo;
        QTest::addRow("%s, FIFO, Chinese", dialog) << dialog << "fifo" << true << fifoZh;
        QTest::addRow("%s, folder", dialog) << dialog << "folder" << false << folder;
        QTest::addRow("%s, folder, Chinese", dialog) << dialog << "folder" << true << folderZh;
        // /dev/null stays absolute; only the relative targets are moved into the temporary folder.
        QTest::addRow("%s, device", dialog) << dialog << "/dev/null" << false << device;
        QTest::addRow("%s, device, Chinese", dialog) << dialog << "/dev/null" << true << deviceZh;
    }
}

void TestSpecialOutputs::specialFilesAreRefusedInEverySaveDialog() {
    QFETCH(QString, dialog);
    QFETCH(QString, target);
    QFETCH(bool, chinese);
    QFETCH(QString, reason);
    // A target that starts with '/' is used as it stands, so the device rows point outside the
    // temporary folder, while "fifo" becomes <tempdir>/fifo.
    const QString path = target.startsWith('/') ? target : folder_.filePath(target);
    // Snapshot of the target before any dialog runs, compared at the end to show that its kind and
    // size did not change.
    const QFileInfo before(path);

    Program program;
    program.state.language = chinese ? r526::Language::Chinese : r526::Language::English;
    // The language is set on the state directly, so refreshViews has to bring the window's texts
    // into that language before the dialog runs.
    program.window->refreshViews();
    // Baseline, so that the check at the end counts only the boxes this row shows.
    const int shown = MessageBox::shownCount();
    if (dialog == "save") {
        FileDialogs::setNextPath(path);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        program.action("MnuFileSaveAs")->trigger();
        // Save As shows the plain path, a colon and the reason, with no template, e.g.
        // "<tempdir>/fifo: not a regular file but a FIFO; ...".
        QCOMPARE(MessageBox::lastText(), path + ": " + reason);
    } else if (dialog == "export") {
        FileDialogs::setNextPath(path);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        program.action("MnuFileExportChannels")->trigger();
        // Export uses the language's ChannelListExportFailed template, with the path in native
        // separators as the first argument and the reason as the second.
        QCOMPARE(MessageBox::lastText(), uiText(r526::Text::ChannelListExportFailed,
                                                chinese ? r526::Language::Chinese : r526::Language::English)
                                             .arg(QDir::toNativeSeparators(path), reason));
    } else {
        // With a printer present the PDF offer is not shown, so the row is skipped instead of
        // failed.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed: the PDF offer is not reachable");
        // Two answers are queued in order: Yes for the offer and Ok for the failure message, which
        // is why the pdf rows expect two boxes below.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        PdfFileDialog::setNextPath(path);
        ReportPrinter::printPage(program.state, program.window.get());
        // The PDF template takes only the reason and no path.
        QCOMPARE(MessageBox::lastText(), uiText(r526::Text::PrintPdfFailed,
                                                chinese ? r526::Language::Chinese : r526::Language::English)
                                             .arg(reason));
    }
    // One box per dialog and two on the PDF path, so an extra warning or a second attempt fails
    // the row.
    QCOMPARE(MessageBox::shownCount() - shown, dialog == "pdf" ? 2 : 1);
    const QFileInfo after(path);
    // The path must still not be a regular file, and its kind and size must match the snapshot, so
    // a file put in its place fails here.
    QVERIFY(!after.isFile());
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.size(), before.size());
    // Hidden and system entries are listed too, so a stray temporary or backup file left beside
    // fifo and folder would show up.
    QCOMPARE(
        QDir(folder_.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({"fifo", "folder"}));
    // Nothing may have been written inside the folder either, such as a file saved under it.
    QVERIFY(QDir(folder_.filePath("folder")).isEmpty());
}

QTEST_MAIN(TestSpecialOutputs)
#include "tst_specialoutputs.moc"
