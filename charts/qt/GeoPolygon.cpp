#include "charts/qt/GeoPolygon.h"

#include <QPainter>
#include <QPolygon>

#include "charts/ChartMapping.h"
#include "foundation/NotAvailable.h"
#include "platform/qt/Gdi.h"

using platform::qt::ToQColor;

namespace {

bool IsSet(const tagXY& p) { return p.x != kNoValue && p.y != kNoValue; }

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
    painter.setPen(QPen(ToQColor(colour), 2, Qt::SolidLine));
    painter.setBrush(platform::qt::ToFillBrush(fill, colour));
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawPolygon(polygon, Qt::WindingFill);
    painter.restore();
    return 1;
}
