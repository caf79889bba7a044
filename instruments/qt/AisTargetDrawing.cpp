/*
 * Draws the symbol of one AIS target with geometry and colours supplied by the target list. A
 * single call wraps the in-pass drawing, making its own tools and keeping the painter's pen and
 * brush, while a pass over many targets shares one set of tools. The in-pass step settles the
 * print scale, then the shape step paints the filled outline or circle, the hull cross and the
 * heading line in that order, so that later parts lie on top.
 */
#include "instruments/qt/AisTargetDrawing.h"

#include "charts/qt/PrintScale.h"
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

// The pens are copied from the drawing style as it is now, so a change of display mode needs new
// tools.
AisSymbolTools::AisSymbolTools(const CAis& ais, const QPen& outlinePen)
    : outline(outlinePen), heading(AisPen(ais.GetDrawingStyle().headingLinePen)),
      dark(AisPen(ais.GetDrawingStyle().darkPen)), light(AisPen(ais.GetDrawingStyle().lightPen))
{
}

// Looks the colour up and adds a brush at its first use. The reference holds only until another
// new colour is added, since the vector may then move its elements.
const QBrush& AisSymbolTools::Fill(std::uint32_t colour)
{
    for (const auto& [known, brush] : fills_)
        if (known == colour)
            return brush;
    fills_.emplace_back(colour, AisBrush(colour));
    return fills_.back().second;
}

void DrawTarget(QPainter& painter, const CAis& ais, int x, int y, const CAisTarget* target, double pixelsPerMetre)
{
    if (!target)
        return;
    // Must come before the drawing, which changes both pen and brush.
    const platform::qt::PenAndBrushKept kept(painter);
    AisSymbolTools tools(ais, painter.pen());
    DrawTargetInPass(painter, ais, x, y, target, pixelsPerMetre, tools);
}

namespace {

// The symbol at (x, y) in the painter's pixels.
void DrawTargetShape(QPainter& painter, const CAis& ais, int x, int y, const CAisTarget* target, double pixelsPerMetre,
                     AisSymbolTools& tools)
{
    // Set for each target, because the one before may have left the cross or heading pen on the
    // painter.
    painter.setPen(tools.outline);
    painter.setBrush(tools.Fill(ais.GetTargetBrushColour(target)));
    const std::vector<POINT> outline = ais.BuildTargetOutline(x, y, target, pixelsPerMetre);
    // No outline means a plain circle, and the early return leaves out cross and heading line too.
    if (outline.empty()) {
        painter.drawEllipse(QPoint(x, y), kCircleRadius, kCircleRadius);
        return;
    }

    QVarLengthArray<QPoint, 32> polygon;
    for (const POINT& p : outline)
        polygon.append(ToQPoint(p));
    painter.drawPolygon(polygon.constData(), static_cast<int>(polygon.size()), Qt::WindingFill);

    POINT cross[4];
    if (outline.size() >= kHullPoints && ais.BuildHullCross(x, y, target, cross)) {
        painter.setPen(ais.HullCrossIsDark(target) ? tools.dark : tools.light);
        painter.drawLine(ToQPoint(cross[0]), ToQPoint(cross[1]));
        painter.drawLine(ToQPoint(cross[2]), ToQPoint(cross[3]));
    }

    POINT start{}, end{}, tickEnd{};
    if (ais.BuildHeadingLine(outline, target, start, end, tickEnd)) {
        painter.setPen(tools.heading);
        painter.drawLine(ToQPoint(start), ToQPoint(end));
        // A tick end equal to the line's end means no tick: with both at (57, 30) only the line is
        // drawn.
        if (tickEnd.x != end.x || tickEnd.y != end.y)
            painter.drawLine(ToQPoint(end), ToQPoint(tickEnd));
    }
}

}  // namespace

void DrawTargetInPass(QPainter& painter, const CAis& ais, int x, int y, const CAisTarget* target,
                      double pixelsPerMetre, AisSymbolTools& tools)
{
    if (!target)
        return;
    // On a printer's page the symbol is built in screen pixels about the point and drawn
    // scaled by the symbols' print scale; a hull to scale keeps its size on the chart.
    const double scale = IsPrinterDevice(painter.device()) ? SymbolPrintScale() : 1.0;
    // At scale 1 nothing is saved or restored, so the pen and brush stay set for the next target.
    if (scale == 1.0) {
        DrawTargetShape(painter, ais, x, y, target, pixelsPerMetre, tools);
        return;
    }
    painter.save();
    // Translating first keeps the point itself unscaled; the shape is then built about (0, 0).
    painter.translate(x, y);
    painter.scale(scale, scale);
    // Dividing cancels the painter's scaling for a true-size hull: at scale 4 and 2 pixels a
    // metre, 100 metres become 50 units, painted as 200 pixels.
    DrawTargetShape(painter, ais, 0, 0, target, pixelsPerMetre / scale, tools);
    painter.restore();
}
