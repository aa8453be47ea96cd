#include "gui/print/PrintTexts.h"

#include <array>

namespace r526::gui {

namespace {

struct Texts {
    PrintText id;
    const char* english;
    const char* chinese;
};

constexpr std::array<Texts, 5> Table{{
    {PrintText::NoPrinter, "No printer is installed. Save the page as a PDF file instead?",
     "未安装打印机。是否将此页另存为 PDF 文件？"},
    {PrintText::SavePdfTitle, "Save as PDF", "另存为 PDF"},
    {PrintText::PdfFilter, "PDF Files (*.pdf)", "PDF 文件 (*.pdf)"},
    {PrintText::PdfFailed, "The PDF file could not be written: %1", "无法写入 PDF 文件：%1"},
    {PrintText::PrinterFailed, "The page could not be sent to the printer \"%1\".",
     "无法将此页发送到打印机“%1”。"},
}};

} // namespace

QString printText(PrintText text, bool chinese) {
    for (const Texts& entry : Table) {
        if (entry.id == text) {
            return QString::fromUtf8(chinese ? entry.chinese : entry.english);
        }
    }
    return {};
}

} // namespace r526::gui
