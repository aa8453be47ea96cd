/*
 * Maps each PrintText to its English and Chinese wording in a five-entry table. printText looks up
 * the entry for the given language and converts it to a QString.
 */
#include "gui/print/PrintTexts.h"

#include "core/text/TwoLanguageText.h"
#include "gui/app/UiText.h"

#include <array>

namespace r526::gui {

namespace {

using Entry = r526::TwoLanguageText<PrintText>;

// The %1 in the failure entries is filled by the caller with the system's reason or the printer's
// name.
constexpr std::array<Entry, 5> Table{{
    {PrintText::NoPrinter, "No printer is installed. Save the page as a PDF file instead?",
     "未安装打印机。是否将此页另存为 PDF 文件？"},
    {PrintText::SavePdfTitle, "Save as PDF", "另存为 PDF"},
    {PrintText::PdfFilter, "PDF Files (*.pdf)", "PDF 文件 (*.pdf)"},
    {PrintText::PdfFailed, "The PDF file could not be written: %1", "无法写入 PDF 文件：%1"},
    {PrintText::PrinterFailed, "The page could not be sent to the printer \"%1\".",
     "无法将此页发送到打印机“%1”。"},
}};

} // namespace

QString printText(PrintText text, Language language) {
    return uiString(r526::lookUpText(Table, text, language));
}

} // namespace r526::gui
