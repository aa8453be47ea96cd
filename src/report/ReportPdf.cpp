#include "report/ReportPdf.h"

#include "core/app/ProgramNames.h"
#include "core/app/StringTable.h"
#include "report/ReportPainter.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(PdfResolution);
        writer.setCreator(qtString(ModelName));
        writer.setTitle(qtString(ModelName) + qtString(textOf(TextId::ReportTitle, content.chinese)));
        writer.setPageLayout(ReportPainter::reportLayout(paper));
        if (!ReportPainter::paint(writer, content)) {
            file.cancelWriting();
            return file.errorString();
        }
    }
    if (!file.commit()) {
        return file.errorString();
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
