#include "charts/qt/GeoPolygon.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

#include "charts/ChartMapping.h"
#include "charts/qt/LabelPictures.h"
#include "foundation/NotAvailable.h"
#include "platform/qt/Gdi.h"

using platform::qt::ToQColor;

namespace {

bool IsSet(const tagXY& p) { return p.x != kNoValue && p.y != kNoValue; }

// Qt hands a pattern fill of more than about 96 rows to its thread pool. For an area a few
// hundred rows high with a few corners (a chart of notices has dozens), starting and waiting
// for the pool costs more than the fill itself: such an area is filled in bands of 64 rows
// under a clip, each on this thread, and outlined afterwards. A clip only leaves rows out, so
// the pixels are those of the polygon drawn in one go. Larger areas and shapes of many
// corners, which the pool does fill faster, are drawn in one go.
constexpr int kBandRows = 64;
constexpr int kMostBands = 4;
constexpr int kMostBandedCorners = 64;

// The rows of the target image a pattern fill of `polygon` would cover, when it is to be
// filled in bands; empty otherwise.
QRect BandedRows(QPainter& painter, const QPolygon& polygon, const QBrush& brush)
{
    if (brush.style() <= Qt::SolidPattern || polygon.size() > kMostBandedCorners) return {};
    const QImage* target = LabelPictureTarget(painter);
    if (!target) return {};
    const QRect rows = polygon.boundingRect() & target->rect();
    return rows.height() > kBandRows && rows.height() <= kMostBands * kBandRows ? rows : QRect();
}

}  // namespace

int DrawGeoPolygon(QPainter& painter, const CXYArray& points, std::uint32_t colour, int fill, IChartMapping& chart)
{
    if (points.size() < 2) return 1;
    QPolygon polygon;
    for (const tagXY& p : points) {
        if (!IsSet(p)) continue;
        POINT at;
        if (chart.GeoToScreen(p, at, false)) polygon << QPoint(at.x, at.y);
    }
    if (polygon.size() <= 2) return 1;
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    const QPen pen(ToQColor(colour), 2, Qt::SolidLine);
    const QBrush brush = platform::qt::ToFillBrush(fill, colour);
    const QRect rows = BandedRows(painter, polygon, brush);
    if (!rows.isEmpty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        for (int top = rows.top(); top <= rows.bottom(); top += kBandRows) {
            painter.setClipRect(QRect(rows.left(), top, rows.width(), std::min(kBandRows, rows.bottom() + 1 - top)));
            painter.drawPolygon(polygon, Qt::WindingFill);
        }
        painter.setClipping(false);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(polygon, Qt::WindingFill);
    } else {
        painter.setPen(pen);
        painter.setBrush(brush);
        painter.drawPolygon(polygon, Qt::WindingFill);
    }
    painter.restore();
    return 1;
}
