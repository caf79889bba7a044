#include "instruments/qt/RangeRingsDrawing.h"

#include "platform/qt/Gdi.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace {

// Pixel heights of the rose's degree numbers and cardinal letters.
constexpr int kRoseDegreeHeight = 20;
constexpr int kRoseCardinalHeight = 36;

QFont FontOf(RangeRingItem::Font font)
{
    if (font == RangeRingItem::kRingLabelFont)
        return RangeRingLabelFont();
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(font == RangeRingItem::kRoseCardinalFont ? kRoseCardinalHeight : kRoseDegreeHeight);
    return f;
}

QPen PenOf(const RangeRingSettings& s, const RangeRingItem& item)
{
    switch (item.pen) {
    case RangeRingItem::kSectorPen:
        return platform::qt::ToQPen(s.sectorLineStyle, s.sectorLineWidth, item.colour);
    case RangeRingItem::kLogPen:
        return platform::qt::ToQPen(s.logLineStyle, s.logLineWidth, item.colour);
    default:
        return platform::qt::ToQPen(s.lineStyle, s.lineWidth, item.colour);
    }
}

}  // namespace

QFont RangeRingLabelFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setWeight(QFont::DemiBold);
    font.setPointSize(10);
    return font;
}

int RangeRingRoseOffset(const QPainter& painter)
{
    const QFontMetrics metrics(RangeRingLabelFont(), painter.device());
    return std::max(metrics.height(), metrics.averageCharWidth());
}

void PaintRangeRings(QPainter& painter, const CRangeRings& rings, const RangeRingPicture& picture)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setBackgroundMode(Qt::TransparentMode);
    for (const RangeRingItem& item : picture) {
        if (item.points.empty())
            continue;
        const QPoint first(item.points[0].x, item.points[0].y);
        switch (item.kind) {
        case RangeRingItem::kLine:
            if (item.points.size() >= 2) {
                painter.setPen(PenOf(rings.settings, item));
                painter.drawLine(first, QPoint(item.points[1].x, item.points[1].y));
            }
            break;
        case RangeRingItem::kPolyline: {
            QPolygon line;
            for (const POINT& p : item.points)
                line << QPoint(p.x, p.y);
            painter.setPen(PenOf(rings.settings, item));
            painter.drawPolyline(line);
            break;
        }
        case RangeRingItem::kCircle:
            painter.setPen(PenOf(rings.settings, item));
            painter.drawEllipse(first, item.radius, item.radius);
            break;
        case RangeRingItem::kText: {
            painter.save();
            painter.setFont(FontOf(item.font));
            painter.setPen(platform::qt::ToQColor(item.colour));
            painter.translate(first);
            painter.rotate(-item.angle);
            const QString text = QString::fromLatin1(item.text.data(), static_cast<int>(item.text.size()));
            const QRect box = painter.fontMetrics().boundingRect(text);
            painter.drawText(QRect(-box.width(), -box.height(), 2 * box.width(), 2 * box.height()), Qt::AlignCenter,
                             text);
            painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

void DrawScreenRangeRings(QPainter& painter, const CRangeRings& rings, int x, int y, double pixelsPerMetre,
                          double rotationDegrees)
{
    PaintRangeRings(painter, rings,
                    rings.BuildScreen(x, y, pixelsPerMetre, rotationDegrees, RangeRingRoseOffset(painter)));
}

void DrawGeographicRangeRings(QPainter& painter, const CRangeRings& rings, const tagXY& centre, IChartMapping& chart,
                              const CSpheroid& spheroid, int sailingMethod)
{
    PaintRangeRings(painter, rings,
                    rings.BuildGeographic(centre, chart, spheroid, sailingMethod, RangeRingRoseOffset(painter)));
}
