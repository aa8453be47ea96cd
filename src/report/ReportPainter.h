#pragma once

#include "report/ReportContent.h"

#include <QPageLayout>

class QPagedPaintDevice;

namespace r526::report {

// Paints the report page at scale 1.0 on a paged device (a printer or a PDF writer), inside the
// device's printable area, and ends the page.
class ReportPainter {
  public:
    // False when the device cannot be painted on (e.g. the printer refused the job).
    static bool paint(QPagedPaintDevice& device, const ReportContent& content);

    // The layout of a report page made from a given paper layout: same width and margins, height
    // made 10:7 of the width.
    static QPageLayout reportLayout(const QPageLayout& paper);
};

} // namespace r526::report
