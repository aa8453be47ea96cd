#pragma once

#include "core/text/Language.h"

#include <QString>

namespace r526::gui {

// The texts of printing that the program's string table does not hold: the no-printer offer,
// the PDF save dialog and the failure messages, in both interface languages.
enum class PrintText {
    NoPrinter,     // no printer installed: offer the page as a PDF file
    SavePdfTitle,  // caption of the PDF save dialog
    PdfFilter,     // name filter of the PDF save dialog
    PdfFailed,     // the PDF file could not be written; %1 is the system's reason
    PrinterFailed, // the printer could not take the page; %1 is the printer's name
};

QString printText(PrintText text, Language language);

} // namespace r526::gui
