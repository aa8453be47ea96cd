/*
 * Sends a report page to a printer or, when the system lists no printer, offers to save it as a
 * PDF file. printPage builds the report from the running program and prints it on a fresh
 * high-resolution printer, while print takes the printer the preview has set up. Failures are
 * shown in a message box; nothing is returned to the caller.
 */
#include "gui/print/ReportPrinter.h"

#include "core/text/ProgramNames.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "gui/print/PdfFileDialog.h"
#include "gui/print/ShownReport.h"
#include "report/ReportPainter.h"
#include "report/ReportPdf.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>

namespace r526::gui {

namespace {} // namespace

void ReportPrinter::printPage(const r526::AppState& state, QWidget* mainWindow) {
    QPrinter printer(QPrinter::HighResolution);
    print(shownReport(state, mainWindow), printer, mainWindow);
}

void ReportPrinter::print(const report::ReportContent& content, QPrinter& printer, QWidget* parent) {
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (printers.isEmpty()) {
        // With no printer, the printer object only lends its page layout to the PDF.
        offerPdf(content, printer, parent);
        return;
    }
    // A printer not yet on a native device, or without a name, is pointed at the system default,
    // or at the first listed printer when there is no default; a printer already chosen in Print
    // Set is kept.
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty()) {
        const QPrinterInfo chosen =
            QPrinterInfo::defaultPrinter().isNull() ? printers.constFirst() : QPrinterInfo::defaultPrinter();
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(chosen.printerName());
    }
    printer.setDocName(uiString(ModelName));
    // A false return means the page did not reach the printer; the message names the printer.
    if (!report::ReportPainter::paint(printer, content)) {
        MessageBox::show(parent, QMessageBox::Critical, uiString(ModelName),
                         uiText(Text::PrintPrinterFailed, content.language).arg(printer.printerName()));
    }
}

void ReportPrinter::offerPdf(const report::ReportContent& content, const QPrinter& printer, QWidget* parent) {
    const auto answer = MessageBox::show(parent, QMessageBox::Question, uiString(ModelName),
                                         uiText(Text::PrintNoPrinter, content.language),
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // Anything but Yes, including closing the box, ends without a file.
    if (answer != QMessageBox::Yes) {
        return;
    }
    // The proposed file is derived from the report's file name in the home folder; cancelling the
    // dialog ends silently.
    const std::optional<QString> path = PdfFileDialog::getSavePath(
        parent, report::ReportPdf::proposedPath(content.fileName, QDir::homePath()), content.language);
    if (!path) {
        return;
    }
    // An empty result means the file was written; otherwise the text is the reason shown in %1.
    const QString error = report::ReportPdf::write(*path, content, printer.pageLayout());
    if (!error.isEmpty()) {
        MessageBox::show(parent, QMessageBox::Critical, uiString(ModelName),
                         uiText(Text::PrintPdfFailed, content.language).arg(error));
    }
}

} // namespace r526::gui
