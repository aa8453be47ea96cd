// The print preview window driven by its controls: zoom list, scroll bars, Print Set, Print and
// Close, on the offscreen platform.

#include "PrintFixture.h"

#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "gui/print/PdfFileDialog.h"
#include "gui/print/PreviewPage.h"
#include "gui/print/PrintPreviewWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace r526::gui;
using r526::Text;

// Each test builds its own ProgramWithGrid and opens the preview through open(); cleanup() deletes
// whatever preview is still current, so every test starts with none, which oneAtATime() and the
// QTRY checks on current() depend on.
class TestPreview : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void opensAtHundredPercentNonModal_data();
    void opensAtHundredPercentNonModal();
    void oneAtATime();
    void zoomSizesThePage_data();
    void zoomSizesThePage();
    void twoHundredPercentScrollsInASmallWindow();
    void fiftyPercentFitsALargeWindow();
    void scrollBarsMoveThePage();
    void notRedrawnWhenTheImageChanges();
    void closeDoesNotPrint();
    void escapeCloses();
    void printSavesThePdfThenCloses();
    void printSetOpensThePageSetUp();

  private:
    PrintPreviewWindow* open(ProgramWithGrid& program);
    // Looks a child up by object name; a missing child stops the whole run with qFatal instead of
    // failing one check, since every later step would use the pointer.
    template <typename T> static T* child(PrintPreviewWindow* preview, const char* name) {
        T* widget = preview->findChild<T*>(name);
        if (widget == nullptr) {
            qFatal("no child %s", name);
        }
        return widget;
    }

    // Holds the PDF written by printSavesThePdfThenCloses; QTemporaryDir removes the folder and
    // its files when the test object is destroyed.
    QTemporaryDir folder_;
};

void TestPreview::init() {
    // The message box and PDF dialog answers are queued statics; clearing them first keeps an
    // answer left over from an earlier test from being consumed here.
    MessageBox::clearAnswers();
    PdfFileDialog::clearAnswers();
}

void TestPreview::cleanup() {
    if (PrintPreviewWindow* preview = PrintPreviewWindow::current()) {
        // Deleting rather than closing removes the preview at once, so current() is already null
        // when the next test opens one.
        delete preview;
    }
    MessageBox::clearAnswers();
    PdfFileDialog::clearAnswers();
}

PrintPreviewWindow* TestPreview::open(ProgramWithGrid& program) {
    PrintPreviewWindow* preview = PrintPreviewWindow::showPreview(program.state, &program.window);
    // A window that never gets exposed only logs a warning; the checks that follow still run on
    // the returned pointer.
    if (!QTest::qWaitForWindowExposed(preview)) {
        qWarning("preview not exposed");
    }
    return preview;
}

void TestPreview::opensAtHundredPercentNonModal_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QStringList>("captions"); // window title, then buttons 0-2 with their access keys
    // The & before a letter marks the access key, so the expected button texts include it.
    QTest::newRow("english") << false << QStringList{"Print Preview", "Print &Set", "&Print", "&Close"};
    QTest::newRow("chinese") << true << QStringList{"打印预览", "打印设置(&S)", "打印(&P)", "关闭(&C)"};
}

void TestPreview::opensAtHundredPercentNonModal() {
    QFETCH(bool, chinese);
    QFETCH(QStringList, captions);
    ProgramWithGrid program(chinese);
    PrintPreviewWindow* preview = open(program);

    auto* zoom = child<QComboBox>(preview, "CboPr");
    // The five steps come in this order, so an index given to setCurrentIndex elsewhere maps 0 to
    // 50% through 4 to 200%.
    QCOMPARE(zoom->count(), 5);
    const QStringList zooms{"50%", "75%", "100%", "150%", "200%"};
    for (int i = 0; i < zooms.size(); ++i) {
        QCOMPARE(zoom->itemText(i), zooms[i]);
    }
    QCOMPARE(zoom->currentText(), QStringLiteral("100%"));
    QCOMPARE(preview->zoom(), 1.0);
    QCOMPARE(preview->windowTitle(), captions[0]);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(child<QPushButton>(preview, qPrintable(QString("CmdPr_%1").arg(i)))->text(),
                 captions[i + 1]);
    }
    // At 100% the page is 8100 / 15 = 540 pixels wide and 540 × 10 / 7 ≈ 771 high, the sizes
    // tabulated in zoomSizesThePage_data().
    QCOMPARE(child<PreviewPage>(preview, "Picture3")->size(), QSize(540, 771));
    QVERIFY(preview->isWindow());
    // Non-modal with the main window still enabled: the rest of the program stays usable while the
    // preview is open.
    QCOMPARE(preview->windowModality(), Qt::NonModal);
    QVERIFY(program.window.isEnabled());

    // 90 % of the screen in both directions.
    const QSize screen = preview->screen()->geometry().size();
    // The cast truncates: a 1366-pixel-wide screen gives 1229.4, so 1229 is expected.
    QCOMPARE(preview->width(), static_cast<int>(screen.width() * 0.9));
    QCOMPARE(preview->height(), static_cast<int>(screen.height() * 0.9));
    auto* strip = child<QFrame>(preview, "Picture2");
    // The strip starts at the window's top-left corner and spans its full width.
    QCOMPARE(strip->geometry(), QRect(0, 0, preview->width(), strip->height()));
}

void TestPreview::oneAtATime() {
    ProgramWithGrid program;
    PrintPreviewWindow* first = open(program);
    // A second request while one is open returns the same window instead of opening another.
    QCOMPARE(PrintPreviewWindow::showPreview(program.state, &program.window), first);
    QCOMPARE(PrintPreviewWindow::current(), first);
    first->close();
    // The preview may be removed only after close() returns, so current() is polled until it turns
    // null before a new one is opened.
    QTRY_VERIFY(PrintPreviewWindow::current() == nullptr);
    PrintPreviewWindow* second = open(program);
    QVERIFY(second != nullptr);
    // The new window opens at the default 100%.
    QCOMPARE(child<QComboBox>(second, "CboPr")->currentText(), QStringLiteral("100%"));
}

void TestPreview::zoomSizesThePage_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("pixels"); // 8100 x zoom twips by 10:7 of that, 15 twips a pixel
    QTest::newRow("50%") << 0 << 0.5 << QSize(270, 386);
    QTest::newRow("75%") << 1 << 0.75 << QSize(405, 579);
    QTest::newRow("100%") << 2 << 1.0 << QSize(540, 771);
    // At 150% the page is 8100 × 1.5 = 12150 twips, 810 pixels, and 810 × 10 / 7 = 1157.1 becomes
    // 1157; at 200% 1542.86 becomes 1543, so heights are rounded, not truncated.
    QTest::newRow("150%") << 3 << 1.5 << QSize(810, 1157);
    QTest::newRow("200%") << 4 << 2.0 << QSize(1080, 1543);
}

void TestPreview::zoomSizesThePage() {
    QFETCH(int, index);
    QFETCH(double, zoom);
    QFETCH(QSize, pixels);
    ProgramWithGrid program;
    PrintPreviewWindow* preview = open(program);
    child<QComboBox>(preview, "CboPr")->setCurrentIndex(index);
    QCOMPARE(preview->zoom(), zoom);
    auto* page = child<PreviewPage>(preview, "Picture3");
    QCOMPARE(page->size(), pixels);
    // The image itself has the zoomed size, so the picture is drawn at each zoom rather than one
    // size being stretched.
    QCOMPARE(page->picture().size(), pixels);
}

void TestPreview::twoHundredPercentScrollsInASmallWindow() {
    ProgramWithGrid program;
    PrintPreviewWindow* preview = open(program);
    // A 500 x 400 window is smaller than the 1080 x 1543 page at 200%, so both bars get a range.
    preview->resize(500, 400);
    auto* page = child<PreviewPage>(preview, "Picture3");
    const QSize hundred = page->size();
    child<QComboBox>(preview, "CboPr")->setCurrentIndex(4);
    QCOMPARE(page->width(), 2 * hundred.width());
    // Each height is rounded on its own: 1543 at 200% against 2 × 771 = 1542, hence the one-pixel
    // tolerance.
    QVERIFY(qAbs(page->height() - 2 * hundred.height()) <= 1);

    auto* vbar = child<QScrollBar>(preview, "VBar");
    auto* hbar = child<QScrollBar>(preview, "HBar");
    QVERIFY(vbar->maximum() > 0);
    QVERIFY(hbar->maximum() > 0);
    // A maximum is how far the page overhangs its bar: a 1543-pixel page beside a vertical bar of
    // height h scrolls up to 1543 − h.
    QCOMPARE(vbar->maximum(), page->height() - vbar->height());
    QCOMPARE(hbar->maximum(), page->width() - hbar->width());

    // Layout: the bars fill the right and bottom edges below the strip.
    const int strip = child<QFrame>(preview, "Picture2")->height();
    QCOMPARE(vbar->geometry(),
             QRect(500 - vbar->width(), strip, vbar->width(), 400 - strip - hbar->height()));
    QCOMPARE(hbar->geometry(), QRect(0, 400 - hbar->height(), 500 - vbar->width(), hbar->height()));

    // A resize repeats the layout and the maxima.
    preview->resize(700, 600);
    // After the resize the maxima are worked out again from the new bar sizes.
    QCOMPARE(vbar->maximum(), page->height() - vbar->height());
    QCOMPARE(hbar->maximum(), page->width() - hbar->width());
    QCOMPARE(hbar->width(), 700 - vbar->width());
}

void TestPreview::fiftyPercentFitsALargeWindow() {
    ProgramWithGrid program;
    PrintPreviewWindow* preview = open(program);
    preview->resize(1600, 1200);
    child<QComboBox>(preview, "CboPr")->setCurrentIndex(0);
    // At 50% the 270 x 386 page fits in 1600 x 1200, so neither bar has a range and the page rests
    // at the left edge just below the strip.
    QCOMPARE(child<QScrollBar>(preview, "VBar")->maximum(), 0);
    QCOMPARE(child<QScrollBar>(preview, "HBar")->maximum(), 0);
    const int strip = child<QFrame>(preview, "Picture2")->height();
    QCOMPARE(child<PreviewPage>(preview, "Picture3")->pos(), QPoint(0, strip));
}

void TestPreview::scrollBarsMoveThePage() {
    ProgramWithGrid program;
    PrintPreviewWindow* preview = open(program);
    preview->resize(400, 300);
    // Index 3 is 150%, an 810 x 1157 page, larger than the 400 x 300 window both ways.
    child<QComboBox>(preview, "CboPr")->setCurrentIndex(3);
    auto* page = child<PreviewPage>(preview, "Picture3");
    const int strip = child<QFrame>(preview, "Picture2")->height();
    child<QScrollBar>(preview, "VBar")->setValue(120);
    child<QScrollBar>(preview, "HBar")->setValue(70);
    // The page moves opposite to each bar: 70 across gives x = −70, and 120 down gives y = strip −
    // 120.
    QCOMPARE(page->pos(), QPoint(-70, strip - 120));

    // The page slides under the strip: the strip stays on top.
    QCOMPARE(preview->childAt(5, strip / 2), static_cast<QWidget*>(child<QFrame>(preview, "Picture2")));

    // Growing the window lowers the maxima; the page follows the clamped values.
    preview->resize(1600, 1400);
    // At 1600 x 1400 the vertical maximum drops, the value is clamped to it, and the page is
    // placed again from the clamped values, back at (0, strip).
    QCOMPARE(child<QScrollBar>(preview, "VBar")->value(), 0);
    QCOMPARE(page->pos(), QPoint(0, strip));
}

void TestPreview::notRedrawnWhenTheImageChanges() {
    ProgramWithGrid program;
    PrintPreviewWindow* preview = open(program);
    const QImage before = child<PreviewPage>(preview, "Picture3")->picture();
    // Two grid cells and one image byte change while the preview is open; the picture shown must
    // stay the one drawn when it opened.
    program.grid()->item(1, 1)->setText("");
    program.grid()->item(2, 1)->setText("");
    program.state.image[0x3F4] = 0x00;
    QCOMPARE(child<PreviewPage>(preview, "Picture3")->picture(), before);

    // Choosing a zoom draws the page anew from the grid and image.
    child<QComboBox>(preview, "CboPr")->setCurrentIndex(1);
    // Selecting index 2 while 100% is already current would not change the selection, so the list
    // moves to 75% and back to force a redraw at the original size.
    child<QComboBox>(preview, "CboPr")->setCurrentIndex(2);
    QVERIFY(child<PreviewPage>(preview, "Picture3")->picture() != before);
}

void TestPreview::closeDoesNotPrint() {
    ProgramWithGrid program;
    PrintPreviewWindow* preview = open(program);
    const int boxes = MessageBox::shownCount();
    const int dialogs = PdfFileDialog::shownCount();
    // CmdPr_2 is the Close button, third in the caption order checked at opening.
    QTest::mouseClick(child<QPushButton>(preview, "CmdPr_2"), Qt::LeftButton);
    QTRY_VERIFY(PrintPreviewWindow::current() == nullptr);
    // No message box or PDF dialog appeared after the counts were taken, so Close starts no
    // printing.
    QCOMPARE(MessageBox::shownCount(), boxes);
    QCOMPARE(PdfFileDialog::shownCount(), dialogs);
}

// Escape closes the preview as Close does, also with the focus in the zoom list.
void TestPreview::escapeCloses() {
    ProgramWithGrid program;
    PrintPreviewWindow* preview = open(program);
    const int boxes = MessageBox::shownCount();
    // The key goes to the zoom list itself, so the combo box must pass Escape on to the window.
    QTest::keyClick(child<QComboBox>(preview, "CboPr"), Qt::Key_Escape);
    QTRY_VERIFY(PrintPreviewWindow::current() == nullptr);
    QCOMPARE(MessageBox::shownCount(), boxes);
}

void TestPreview::printSavesThePdfThenCloses() {
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        QSKIP("a printer is installed: the no-printer path is not reachable");
    }
    ProgramWithGrid program;
    PrintPreviewWindow* preview = open(program);
    // 50% is chosen before printing to show the printed page does not take the preview's zoom.
    child<QComboBox>(preview, "CboPr")->setCurrentIndex(0);
    // The page printed is the one shown, drawn afresh at full size.
    program.grid()->item(1, 1)->setText("");
    const QString pdf = folder_.filePath("preview.pdf");
    // Two answers are queued: Yes accepts the offer to save a PDF, and the file dialog then
    // returns this path without asking.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    PdfFileDialog::setNextPath(pdf);
    QTest::mouseClick(child<QPushButton>(preview, "CmdPr_1"), Qt::LeftButton);
    // ProgramWithGrid is built here without the chinese argument, and the offer is expected in
    // English.
    QCOMPARE(MessageBox::lastText(), uiText(Text::PrintNoPrinter, r526::Language::English));
    QTRY_VERIFY(PrintPreviewWindow::current() == nullptr);
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains("R-526 Programming Information"), qPrintable(text));
    QVERIFY2(text.contains("401.12500"), qPrintable(text));
}

void TestPreview::printSetOpensThePageSetUp() {
    ProgramWithGrid program;
    PrintPreviewWindow* preview = open(program);
    QString shown;
    // A zero-delay timer fires from the event loop the dialog runs, so the dialog is the active
    // modal widget; closing it lets mouseClick return.
    QTimer::singleShot(0, this, [&shown] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr) {
            shown = modal->objectName();
            if (qobject_cast<QPageSetupDialog*>(modal) == nullptr) {
                shown += " (not a page set-up dialog)";
            }
            modal->close();
        }
    });
    const int boxes = MessageBox::shownCount();
    QTest::mouseClick(child<QPushButton>(preview, "CmdPr_0"), Qt::LeftButton);
    // If the dialog is not a QPageSetupDialog, the note appended to its name makes this comparison
    // fail.
    QCOMPARE(shown, QStringLiteral("dlgPrint"));
    // The preview stays open after Print Set, unlike after Print or Close.
    QCOMPARE(PrintPreviewWindow::current(), preview);
    QCOMPARE(MessageBox::shownCount(), boxes);
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
