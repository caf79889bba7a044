/*
 * Turns a picture of range-ring items into painter calls: an item's kind selects line, polyline,
 * circle or text, and its pen selects which style and width of the ring settings apply. The two
 * Draw functions measure the label font on the painter's device first, because the builder needs
 * that distance to place the rose, then hand the finished picture to PaintRangeRings. On a printer
 * the fonts grow by the symbol print scale and the pens go through PrintLinePen.
 */
#include "instruments/qt/RangeRingsDrawing.h"

#include "charts/qt/PrintScale.h"
#include "platform/qt/Gdi.h"
#include "platform/qt/Text1252.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {

// Pixel heights of the rose's degree numbers and cardinal letters.
constexpr int kRoseDegreeHeight = 20;
constexpr int kRoseCardinalHeight = 36;

// Fonts in screen sizes, multiplied by `scale` on a printer's page.
QFont FontOf(RangeRingItem::Font font, double scale)
{
    if (font == RangeRingItem::kRingLabelFont) {
        QFont f = RangeRingLabelFont();
        // This font is sized in points, so it scales as a fraction: 10 points at a scale of 1.5
        // become 15.
        if (scale != 1.0)
            f.setPointSizeF(f.pointSizeF() * scale);
        return f;
    }
    QFont f(QStringLiteral("Tahoma"));
    const int height = font == RangeRingItem::kRoseCardinalFont ? kRoseCardinalHeight : kRoseDegreeHeight;
    // The rose fonts are sized in whole pixels, so 36 at a scale of 2.5 becomes 90. The floor of 1
    // is needed because Qt refuses a pixel size of zero.
    f.setPixelSize(std::max(static_cast<int>(std::lround(height * scale)), 1));
    return f;
}

// The pens in their screen widths and styles, widened by the print line factor on a printed
// chart (a dashed one-pixel line stays dashed).
QPen PenOf(const RangeRingSettings& s, const RangeRingItem& item)
{
    switch (item.pen) {
    case RangeRingItem::kSectorPen:
        return PrintLinePen(platform::qt::ToQPen(s.sectorLineStyle, s.sectorLineWidth, item.colour));
    case RangeRingItem::kLogPen:
        return PrintLinePen(platform::qt::ToQPen(s.logLineStyle, s.logLineWidth, item.colour));
    default:
        return PrintLinePen(platform::qt::ToQPen(s.lineStyle, s.lineWidth, item.colour));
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
    // Measured on the painter's own device, since the same 10 points cover more pixels on a
    // printer than on a screen.
    const QFontMetrics metrics(RangeRingLabelFont(), painter.device());
    return std::max(metrics.height(), metrics.averageCharWidth());
}

void PaintRangeRings(QPainter& painter, const CRangeRings& rings, const RangeRingPicture& picture)
{
    const double scale = IsPrinterDevice(painter.device()) ? SymbolPrintScale() : 1.0;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setBackgroundMode(Qt::TransparentMode);
    for (const RangeRingItem& item : picture) {
        // An item without points has no anchor, and points[0] is read next.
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
            QFont font = FontOf(item.font, scale);
            // Only the ring-label font has a point size to pass on; a font set in pixels, as the
            // rose fonts are, returns -1 from pointSizeF().
            if (item.font == RangeRingItem::kRingLabelFont)
                SetScreenPointSize(font, font.pointSizeF(), painter.device());
            painter.setFont(font);
            painter.setPen(platform::qt::ToQColor(item.colour));
            painter.translate(first);
            // QPainter turns clockwise for positive angles, so the negated angle turns the text
            // counter-clockwise about its anchor, which translate() has made the origin.
            painter.rotate(-item.angle);
            const QString text = platform::qt::FromWindows1252(item.text);
            const QRect box = painter.fontMetrics().boundingRect(text);
            // The rectangle is centred on the origin and twice the text's size, so the middle of
            // the text lands on the anchor with room to spare. A 40 by 12 text gets the rectangle
            // from (-40, -12) to (40, 12).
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
