#include "report/ReportPdf.h"

#include "core/files/FileIO.h"
#include "core/text/ProgramNames.h"
#include "core/text/StringTable.h"
#include "report/ReportPainter.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>

#include <cstdint>
#include <vector>

namespace r526::report {

namespace {

constexpr int PdfResolution = 1200;

QString qtString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
constexpr double PaperMarginPoints = 10; // as a printer set-up starts with

} // namespace

QPageLayout ReportPdf::defaultPaper() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(PaperMarginPoints, PaperMarginPoints, PaperMarginPoints, PaperMarginPoints),
                       QPageLayout::Point);
}

QString ReportPdf::write(const QString& path, const ReportContent& content, const QPageLayout& paper) {
    // The whole page is made in memory first; the file is then written the way data files are,
    // every write checked, so a full disk or a symbolic link never costs the old file.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(PdfResolution);
        writer.setCreator(qtString(ModelName));
        writer.setTitle(qtString(ModelName) + qtString(text(TextId::ReportTitle, content.language)));
        writer.setPageLayout(ReportPainter::reportLayout(paper));
        if (!ReportPainter::paint(writer, content)) {
            return QStringLiteral("the page could not be drawn");
        }
    }
    try {
        r526::writeFileAtomically(path.toStdString(), std::vector<std::uint8_t>(pdf.cbegin(), pdf.cend()));
    } catch (const r526::FileError& error) {
        return QString::fromStdString(error.reasonIn(content.language));
    }
    return {};
}

QString ReportPdf::proposedPath(const QString& dataFileName, const QString& folderForUntitled) {
    if (dataFileName.isEmpty() || dataFileName == qtString(UntitledFileName)) {
        return QDir(folderForUntitled).filePath(qtString(UntitledFileName) + QStringLiteral(".pdf"));
    }
    const QFileInfo info(dataFileName);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
}

} // namespace r526::report
