#pragma once

#include "core/app/AppState.h"
#include "report/ReportContent.h"

class QPrinter;
class QWidget;

namespace r526::gui {

// Printing the report page. The page goes to the default printer at scale 1.0 and the job is
// ended at once. When no printer is installed the user is told so and offered to save the page
// as a PDF file instead, so that a print request is never silently lost.
class ReportPrinter {
  public:
    // File > Print and the "miPrint" tool: the report of the current image and channel grid (read
    // from the channel editor inside `mainWindow`), no printer dialog.
    static void printPage(const r526::AppState& state, QWidget* mainWindow);

    // Prints a report on a set-up printer (the preview's), or offers the PDF when there is no
    // printer; the PDF page then takes the printer set-up's paper width and margins.
    static void print(const report::ReportContent& content, QPrinter& printer, QWidget* parent);

  private:
    static void offerPdf(const report::ReportContent& content, const QPrinter& printer, QWidget* parent);
};

} // namespace r526::gui
