#include "charts/qt/GeoPolygon.h"

#include <QPainter>
#include <QPolygon>

#include "charts/ChartMapping.h"
#include "charts/qt/LabelPictures.h"
#include "foundation/NotAvailable.h"
#include "platform/qt/Gdi.h"

using platform::qt::ToQColor;

namespace {

bool IsSet(const tagXY& p) { return p.x != kNoValue && p.y != kNoValue; }

constexpr int kBandRows = 64;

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
    const QRect bounds = polygon.boundingRect();
    if (brush.style() > Qt::SolidPattern && bounds.height() > kBandRows && LabelPictureTarget(painter)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        for (int top = bounds.top(); top <= bounds.bottom(); top += kBandRows) {
            painter.setClipRect(QRect(bounds.left() - 1, top, bounds.width() + 2, kBandRows));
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
