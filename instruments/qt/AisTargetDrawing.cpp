#include "instruments/qt/AisTargetDrawing.h"

#include "instruments/Ais.h"
#include "platform/qt/Gdi.h"
#include "platform/qt/PenAndBrushKept.h"

#include <QPainter>
#include <QVarLengthArray>

#include <vector>

namespace {

constexpr int kCircleRadius = 5;
constexpr int kHullPoints = 5;  // fewer points: the arrow, which carries no cross

QPoint ToQPoint(const POINT& p)
{
    return QPoint(p.x, p.y);
}

}  // namespace

QPen AisPen(const tagPen& pen)
{
    return platform::qt::ToQPen(pen.style, pen.width, pen.colour);
}

QBrush AisBrush(std::uint32_t colour)
{
    return QBrush(platform::qt::ToQColor(colour));
}

QFont AisLabelFont()
{
    QFont font(QString::fromLatin1(kAisLabelFontFace));
    font.setPointSize(kAisLabelFontPoints);
    return font;
}

void DrawTarget(QPainter& painter, const CAis& ais, int x, int y, const CAisTarget* target, double pixelsPerMetre)
{
    if (!target)
        return;
    const platform::qt::PenAndBrushKept kept(painter);
    painter.setBrush(AisBrush(ais.GetTargetBrushColour(target)));
    const std::vector<POINT> outline = ais.BuildTargetOutline(x, y, target, pixelsPerMetre);
    if (outline.empty()) {
        painter.drawEllipse(QPoint(x, y), kCircleRadius, kCircleRadius);
        return;
    }

    QVarLengthArray<QPoint, 32> polygon;
    for (const POINT& p : outline)
        polygon.append(ToQPoint(p));
    painter.drawPolygon(polygon.constData(), static_cast<int>(polygon.size()), Qt::WindingFill);

    const AisDrawingStyle& style = ais.GetDrawingStyle();
    POINT cross[4];
    if (outline.size() >= kHullPoints && ais.BuildHullCross(x, y, target, cross)) {
        painter.setPen(AisPen(ais.HullCrossIsDark(target) ? style.darkPen : style.lightPen));
        painter.drawLine(ToQPoint(cross[0]), ToQPoint(cross[1]));
        painter.drawLine(ToQPoint(cross[2]), ToQPoint(cross[3]));
    }

    POINT start{}, end{}, tickEnd{};
    if (ais.BuildHeadingLine(outline, target, start, end, tickEnd)) {
        painter.setPen(AisPen(style.headingLinePen));
        painter.drawLine(ToQPoint(start), ToQPoint(end));
        if (tickEnd.x != end.x || tickEnd.y != end.y)
            painter.drawLine(ToQPoint(end), ToQPoint(tickEnd));
    }
}
