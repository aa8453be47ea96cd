/*
 * Reduces a job report to one of four outcome kinds, then turns a kind into a colour and a drawn
 * icon. of() is the only function that looks at the report; colour() and icon() depend on the kind
 * alone, and icon() takes its circle's colour from colour().
 */
#include "gui/link/FleetOutcomeMark.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace r526::gui {

FleetOutcomeMark::Kind FleetOutcomeMark::of(const r526::JobReport& report) {
    using Outcome = r526::JobOutcome;
    // A successful read counts as Written, so reads and writes share the tick and the same colour.
    if (report.outcome == Outcome::WrittenAndVerified || report.outcome == Outcome::Written ||
        report.outcome == Outcome::Read)
        return Kind::Written;
    if (report.outcome == Outcome::AlreadyEqual)
        return Kind::AlreadyHeld;
    // A radio the run gave up on after its retries ends cancelled too, but with the reason.
    if (report.outcome == Outcome::Cancelled && report.failure.empty() && report.mismatch.empty())
        return Kind::Cancelled;
    return Kind::Failed;
}

QColor FleetOutcomeMark::colour(Kind kind) {
    switch (kind) {
    case Kind::Written:
        return QColor(0x2E, 0x7D, 0x32); // green
    case Kind::AlreadyHeld:
        return QColor(0x00, 0x79, 0x6B); // teal
    case Kind::Cancelled:
        return QColor(0xE6, 0x8A, 0x00); // amber
    case Kind::Failed:
        // Failed breaks out so that the return below also covers any value outside the enum.
        break;
    }
    return QColor(0xC6, 0x28, 0x28); // red
}

QPixmap FleetOutcomeMark::icon(Kind kind, int size) {
    QPixmap pixmap(size, size);
    // A transparent fill leaves the corners outside the circle see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour(kind));
    // The half-pixel inset keeps the antialiased edge inside the pixmap: at size 16 the circle
    // spans 0.5 to 15.5.
    painter.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
    const double s = size;
    // The stroke scales with the icon: 2 pixels wide at size 16.
    QPen sign(Qt::white, s / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(sign);
    painter.setBrush(Qt::NoBrush);
    switch (kind) {
    case Kind::Written: {
        QPainterPath tick;
        // Points are fractions of the size, so at size 16 the tick runs from (4.32, 8.32) through
        // (6.88, 10.88) to (11.68, 5.44).
        tick.moveTo(s * 0.27, s * 0.52);
        tick.lineTo(s * 0.43, s * 0.68);
        tick.lineTo(s * 0.73, s * 0.34);
        painter.drawPath(tick);
        break;
    }
    case Kind::AlreadyHeld:
        painter.drawLine(QPointF(s * 0.3, s * 0.4), QPointF(s * 0.7, s * 0.4));
        painter.drawLine(QPointF(s * 0.3, s * 0.6), QPointF(s * 0.7, s * 0.6));
        break;
    case Kind::Cancelled:
        // The square is filled, not stroked, so the pen is dropped and the brush turned white.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(s * 0.33, s * 0.33, s * 0.34, s * 0.34));
        break;
    case Kind::Failed:
        painter.drawLine(QPointF(s * 0.32, s * 0.32), QPointF(s * 0.68, s * 0.68));
        painter.drawLine(QPointF(s * 0.68, s * 0.32), QPointF(s * 0.32, s * 0.68));
        break;
    }
    return pixmap;
}

} // namespace r526::gui
