// File > Print on a machine without a printer: the offer to save the page as a PDF, the PDF file
// itself (read back with pdftotext), the proposed name, the failures, and the painter surface
// that puts the page on devices of any resolution.

#include "MainWindowFixture.h"
#include "PrintFixture.h"
#include "SmallDisk.h"

#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "gui/print/PdfFileDialog.h"
#include "gui/print/PrintPreviewWindow.h"
#include "gui/print/ReportPrinter.h"
#include "gui/print/ShownReport.h"
#include "report/PainterSurface.h"
#include "report/ReportContent.h"
#include "report/ReportPainter.h"
#include "report/ReportPdf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

using namespace r526::gui;
using r526::Text;
using namespace r526::report;

// Most tests call ReportPrinter::printPage with queued answers, Yes to the message box offering a
// PDF and then a path or a cancel for PdfFileDialog, and read the PDF back as text through
// pdfText(); the rest call ReportPdf, ReportPainter, PainterSurface and ReportContent directly.
class TestPrint : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noPrinterOffersPdfOfTheGridAsShown_data();
    void noPrinterOffersPdfOfTheGridAsShown();
    void declinedOrCancelledOfferWritesNothing();
    void proposedPdfName_data();
    void proposedPdfName();
    void unwritablePdfIsReported();
    void pdfReplacesAnExistingFileWhole();
    void pdfOnAFullDiskKeepsTheOldFile();
    void reportPageIsTenBySevenOfThePaper();
    void rulingsStayVisibleAtPrinterResolution();
    void textWidthsAreResolutionIndependent();
    void gridIsWorkedOutWithoutAnEditor();
    void mainWindowPrintCommandsReachThePage();

  private:
    // Every PDF written here lands in this folder, which QTemporaryDir removes when the test
    // object is destroyed.
    QTemporaryDir folder_;
};

void TestPrint::initTestCase() {
    useTemporaryConfigFolder();
}

void TestPrint::init() {
    // With a printer installed the PDF offer cannot be reached, so each test is skipped rather
    // than failed.
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        QSKIP("a printer is installed: the no-printer path is not reachable");
    }
    MessageBox::clearAnswers();
    // Clearing the queued answers keeps an answer left over from an earlier test from being
    // consumed here.
    PdfFileDialog::clearAnswers();
}

void TestPrint::cleanup() {
    MessageBox::clearAnswers();
    PdfFileDialog::clearAnswers();
}

void TestPrint::noPrinterOffersPdfOfTheGridAsShown_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("english") << false
                             << QStringList{"R-526 Programming Information",
                                            "Squelch Level",
                                            "OSC Select",
                                            "13M",
                                            "RX Freq[MHz]",
                                            "401.12500",
                                            "469.99375",
                                            "123.45678"};
    QTest::newRow("chinese") << true
                             << QStringList{"R-526软件编程信息", "静噪电平",  "晶振选择",  "13M",
                                            "接收频率[MHz]",     "401.12500", "469.99375", "123.45678"};
}

void TestPrint::noPrinterOffersPdfOfTheGridAsShown() {
    QFETCH(bool, chinese);
    QFETCH(QStringList, expected);
    ProgramWithGrid program(chinese);
    // The report copies the grid as displayed, not the image.
    program.grid()->item(2, 1)->setText("123.45678");
    // Both frequency cells of row 2 get the new value, which must then be found in the PDF.
    program.grid()->item(2, 2)->setText("123.45678");

    // The bool becomes 0 or 1, giving page-0.pdf and page-1.pdf, so the two rows write separate
    // files.
    const QString pdf = folder_.filePath(QStringLiteral("page-%1.pdf").arg(chinese));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    PdfFileDialog::setNextPath(pdf);
    const int boxes = MessageBox::shownCount();
    ReportPrinter::printPage(program.state, &program.window);

    // Exactly one box is shown, the offer; a save that succeeds adds no further message.
    QCOMPARE(MessageBox::shownCount(), boxes + 1);
    QCOMPARE(MessageBox::lastText(),
             uiText(Text::PrintNoPrinter, (chinese ? r526::Language::Chinese : r526::Language::English)));
    QCOMPARE(MessageBox::lastTitle(), QStringLiteral("R-526"));
    QCOMPARE(MessageBox::lastIcon(), QMessageBox::Question);
    QCOMPARE(MessageBox::lastButtons(), QMessageBox::Yes | QMessageBox::No);
    // Yes is both offered and the default button.
    QCOMPARE(MessageBox::lastDefault(), QMessageBox::Yes);
    const QString text = pdfText(pdf);
    for (const QString& item : expected) {
        QVERIFY2(text.contains(item), qPrintable(item + " missing from:\n" + text));
    }
    QVERIFY(!text.contains("446.00625"));
}

void TestPrint::declinedOrCancelledOfferWritesNothing() {
    ProgramWithGrid program;
    const QString pdf = folder_.filePath("never.pdf");
    const int dialogs = PdfFileDialog::shownCount();

    // Answering No ends printPage before the file dialog, so its count does not change.
    MessageBox::setNextAnswer(QMessageBox::No);
    PdfFileDialog::setNextPath(pdf);
    ReportPrinter::printPage(program.state, &program.window);
    QCOMPARE(PdfFileDialog::shownCount(), dialogs);
    // The unused queued path is dropped so the cancel below is the next answer.
    PdfFileDialog::clearAnswers();

    MessageBox::setNextAnswer(QMessageBox::Yes);
    // Yes then Cancel: the dialog is shown once, yet no file is written.
    PdfFileDialog::setNextCancel();
    ReportPrinter::printPage(program.state, &program.window);
    QCOMPARE(PdfFileDialog::shownCount(), dialogs + 1);
    QVERIFY(!QFile::exists(pdf));
}

void TestPrint::proposedPdfName_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("proposed");
    // An untitled program proposes Untitled.pdf in the home folder; a named file keeps its folder
    // and base name.
    QTest::newRow("untitled") << "Untitled" << QDir::home().filePath("Untitled.pdf");
    QTest::newRow("data file") << "/srv/radios/site 4.dat"
                               << "/srv/radios/site 4.pdf";
    // Only the last suffix is replaced: a.b.dat becomes a.b.pdf, not a.pdf.
    QTest::newRow("dotted name") << "/srv/a.b.dat"
                                 << "/srv/a.b.pdf";
}

void TestPrint::proposedPdfName() {
    QFETCH(QString, fileName);
    QFETCH(QString, proposed);
    ProgramWithGrid program;
    program.state.fileName = fileName.toStdString();
    MessageBox::setNextAnswer(QMessageBox::Yes);
    // Cancelling is enough here, as the proposed path is recorded when the dialog is asked.
    PdfFileDialog::setNextCancel();
    ReportPrinter::printPage(program.state, &program.window);
    QCOMPARE(PdfFileDialog::lastProposedPath(), proposed);
}

void TestPrint::unwritablePdfIsReported() {
    for (bool chinese : {false, true}) {
        ProgramWithGrid program(chinese);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        // Two answers are queued: Yes for the offer, Ok for the error box that follows the failed
        // write.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // missing-folder is never created, so the file cannot be opened for writing.
        PdfFileDialog::setNextPath(folder_.filePath("missing-folder/page.pdf"));
        ReportPrinter::printPage(program.state, &program.window);
        QCOMPARE(MessageBox::lastIcon(), QMessageBox::Critical);
        // Only the text before %1 is fixed; the rest carries the reason, so the message must start
        // with the prefix and be longer than it.
        const QString prefix =
            uiText(Text::PrintPdfFailed, (chinese ? r526::Language::Chinese : r526::Language::English))
                .section("%1", 0, 0);
        QVERIFY2(MessageBox::lastText().startsWith(prefix), qPrintable(MessageBox::lastText()));
        QVERIFY(MessageBox::lastText().size() > prefix.size());
    }
}

void TestPrint::pdfReplacesAnExistingFileWhole() {
    const QString pdf = folder_.filePath("old.pdf");
    QFile old(pdf);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    ProgramWithGrid program;
    // An empty string from write means success; the file must then begin with the PDF header, with
    // none of the old twelve bytes left at its start.
    QCOMPARE(ReportPdf::write(pdf, shownReport(program.state, &program.window)), QString());
    QFile written(pdf);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().startsWith("%PDF"));
    QVERIFY(pdfText(pdf).contains("R-526 Programming Information"));
}

// A disk without room for the page: the old PDF stays byte for byte, no temporary file is left,
// and the system's reason is shown in the interface language.
void TestPrint::pdfOnAFullDiskKeepsTheOldFile() {
    const SmallDisk disk(folder_.filePath("disk").toStdString(), "256k");
    if (!disk.mounted())
        QSKIP(disk.skipReason().c_str());
    const QString pdf = QString::fromStdString((disk.folder() / "old.pdf").string());
    // 3000 bytes of 'o', so any partial overwrite would show in the byte comparison below.
    const QByteArray old(3000, 'o');
    {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // Only 8192 bytes are left free, and the test expects the new PDF to fail with ENOSPC.
    disk.fillLeaving(8192);
    for (bool chinese : {false, true}) {
        ProgramWithGrid program(chinese);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        PdfFileDialog::setNextPath(pdf);
        ReportPrinter::printPage(program.state, &program.window);
        QCOMPARE(MessageBox::lastIcon(), QMessageBox::Critical);
        // The whole text must match: the template with %1 filled by strerror(ENOSPC), decoded from
        // the local 8-bit encoding.
        QCOMPARE(MessageBox::lastText(),
                 uiText(Text::PrintPdfFailed, (chinese ? r526::Language::Chinese : r526::Language::English))
                     .arg(QString::fromLocal8Bit(std::strerror(ENOSPC))));
    }
    QFile kept(pdf);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), old);
    // Listing hidden files too would catch a leftover temporary file; only the filler and the old
    // PDF may remain.
    QCOMPARE(QDir(QString::fromStdString(disk.folder().string())).entryList(QDir::Files | QDir::Hidden),
             QStringList({"filler", "old.pdf"}));
}

void TestPrint::reportPageIsTenBySevenOfThePaper() {
    const QPageLayout layout = ReportPainter::reportLayout(ReportPdf::defaultPaper());
    const QRectF page = layout.fullRect(QPageLayout::Inch);
    // The width is the full A4 width, about 8.27 inches.
    QCOMPARE(page.width(), QPageSize(QPageSize::A4).size(QPageSize::Inch).width());
    // The height in twips is the width × 10 / 7 within one twip: 8.27 × 1440 ≈ 11906, and 11906 ×
    // 10 / 7 ≈ 17009.
    QVERIFY(qAbs(page.height() * 1440 - qRound(page.width() * 1440 / 7 * 10)) < 1.0);
    QCOMPARE(layout.margins(QPageLayout::Point), QMarginsF(10, 10, 10, 10));
}

// A ruling drawn on a 1200 dpi device is 1/96 inch thick (12.5 dots), not one invisible dot.
void TestPrint::rulingsStayVisibleAtPrinterResolution() {
    QImage page(600, 300, QImage::Format_RGB32);
    // 47244 dots per metre is 1200 / 0.0254, that is, 1200 dpi.
    page.setDotsPerMeterX(47244); // 1200 dpi
    page.setDotsPerMeterY(47244);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        // At 1200 dpi the 600 x 300 image is half an inch by a quarter, 720 x 360 twips, the size
        // given to the surface.
        PainterSurface surface(painter, QSizeF(720, 360));
        surface.line(0, 180, 600, 0);
    }
    int darkRows = 0;
    for (int y = 0; y < page.height(); ++y) {
        // Column 100 is scanned top to bottom, and a pixel darker than gray 128 counts as dark.
        darkRows += qGray(page.pixel(100, y)) < 128 ? 1 : 0;
    }
    // 12.5 dots, with partly covered rows at the edges, gives 12 to 14 dark rows.
    QVERIFY2(darkRows >= 12 && darkRows <= 14, qPrintable(QString::number(darkRows)));
}

void TestPrint::textWidthsAreResolutionIndependent() {
    const std::string text = "R-526 Programming Information";
    double widths[2] = {};
    // 3780 ≈ 96 / 0.0254 and 47244 ≈ 1200 / 0.0254.
    const int dotsPerMetre[2] = {3780, 47244}; // 96 and 1200 dpi
    for (int i = 0; i < 2; ++i) {
        QImage page(100, 100, QImage::Format_RGB32);
        page.setDotsPerMeterX(dotsPerMetre[i]);
        page.setDotsPerMeterY(dotsPerMetre[i]);
        QPainter painter(&page);
        // Both passes map a 1440 x 1440 surface onto a 100-pixel image, so the widths come back in
        // the surface's units and can be compared.
        PainterSurface surface(painter, QSizeF(1440, 1440));
        surface.setFontSize(24);
        widths[i] = surface.textWidth(text);
    }
    // About 14 twips a character at 24 points, whatever the resolution.
    QVERIFY2(widths[1] > 3000 && widths[1] < 9000, qPrintable(QString::number(widths[1])));
    // The two widths may differ by less than 5% of the 1200 dpi width.
    QVERIFY2(qAbs(widths[0] - widths[1]) < widths[1] * 0.05,
             qPrintable(QString("%1 %2").arg(widths[0]).arg(widths[1])));
}

void TestPrint::gridIsWorkedOutWithoutAnEditor() {
    ProgramWithGrid program;
    const r526::DataImage before = program.state.image;
    // fromState builds the grid from the state alone, with no channel editor involved.
    const ReportContent content = ReportContent::fromState(program.state);
    // grid is indexed [row][column]: row 0 holds headings, such as TX Power in column 5, and
    // column 0 holds channel numbers, so row 16 reads 16.
    QCOMPARE(QString::fromStdString(content.grid[3][1]), QStringLiteral("469.99375"));
    QCOMPARE(QString::fromStdString(content.grid[0][5]), QStringLiteral("TX Power"));
    QCOMPARE(QString::fromStdString(content.grid[16][0]), QStringLiteral("16"));
    // Working out the grid leaves the image untouched.
    QVERIFY(program.state.image == before);
}

// The main window wired as the program wires it: File > Print, the "miPrint" tool and File >
// Print Preview reach the report of the channel editor's grid.
void TestPrint::mainWindowPrintCommandsReachThePage() {
    Program program;
    MainWindow& window = *program.window;
    r526::AppState& state = program.state;
    // Only these two commands get handlers; the rest of the menu is not wired here.
    window.setCommandHandler(MainWindow::Command::Print, [&] { ReportPrinter::printPage(state, &window); });
    window.setCommandHandler(MainWindow::Command::PrintPreview,
                             [&] { PrintPreviewWindow::showPreview(state, &window); });
    // The value is typed into the grid only, so finding it in the PDF shows printing reads the
    // channel editor's grid.
    window.findChild<QTableWidget*>("ChannelGrid")->item(7, 1)->setText("455.55555");

    const QString menuPdf = folder_.filePath("menu.pdf");
    MessageBox::setNextAnswer(QMessageBox::Yes);
    PdfFileDialog::setNextPath(menuPdf);
    program.action("MnuFilePrint")->trigger();
    QVERIFY(pdfText(menuPdf).contains("455.55555"));

    const QString toolPdf = folder_.filePath("tool.pdf");
    MessageBox::setNextAnswer(QMessageBox::Yes);
    PdfFileDialog::setNextPath(toolPdf);
    // The tool runs the same print, with its own queued answers.
    window.runTool("miPrint");
    QVERIFY(pdfText(toolPdf).contains("R-526 Programming Information"));

    program.action("MnuFilePreview")->trigger();
    PrintPreviewWindow* preview = PrintPreviewWindow::current();
    QVERIFY(preview != nullptr);
    // The preview has the main window as parent, yet leaves it enabled.
    QCOMPARE(preview->parentWidget(), static_cast<QWidget*>(&window));
    QVERIFY(window.isEnabled());
    // The preview is deleted here so it does not outlive the program.
    delete preview;
}

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
