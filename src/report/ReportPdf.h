#pragma once

#include "report/ReportContent.h"

#include <QPageLayout>
#include <QString>

namespace r526::report {

// The report page as a one-page PDF file, for machines without a printer and for the command
// line. The file is written whole or not at all: an existing file is replaced only once the new
// one is complete.
class ReportPdf {
  public:
    // The paper the PDF page is cut from when nothing else is set up: A4 with 10-point margins,
    // like a fresh printer set-up.
    static QPageLayout defaultPaper();

    // Writes the page; returns an empty text on success, else the system's reason.
    static QString write(const QString& path, const ReportContent& content,
                         const QPageLayout& paper = defaultPaper());

    // The PDF name proposed for a data file: "x.pdf" beside "x.dat", or "Untitled.pdf" in the
    // given folder when there is no file.
    static QString proposedPath(const QString& dataFileName, const QString& folderForUntitled);
};

} // namespace r526::report
