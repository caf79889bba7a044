/*
 * Paints targets and the own vessel from shapes that the Build functions have already worked out
 * in window pixels. DrawVessel projects the vessel's position once and passes that point to the
 * rings, the symbol and the marks, while the predictors project both their ends themselves. The
 * functions that change pen or brush save and restore the painter around it, so the order of
 * drawing decides only what covers what. The print scale is state shared by all this drawing: it
 * has to be set before printing and reset afterwards.
 */
#include "instruments/qt/TargetDrawing.h"

#include <cmath>
#include <numbers>

#include "charts/qt/HatchFill.h"
#include "charts/qt/LabelDrawing.h"
#include "foundation/DisplayMode.h"
#include "geodesy/Spheroid.h"
#include "instruments/TargetSymbols.h"
#include "instruments/Vessel.h"
#include "instruments/qt/RangeRingsDrawing.h"
#include "outside/buoys/Buoys.h"
#include "charts/qt/PrintScale.h"
#include "platform/qt/Gdi.h"
#include "charts/ChartMapping.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace {

using platform::qt::ToQColor;
using platform::qt::ToQPen;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
// Colours hold red in the lowest byte and blue in the third, so 0x0000FF is red and 0xFF0000 would
// be blue.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kLabelGreen = 0x008000;  // RGB(0,128,0)

QPolygon ToPolygon(const std::vector<POINT>& points)
{
    QPolygon polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const POINT& p : points)
        polygon << QPoint(p.x, p.y);
    return polygon;
}

std::uint32_t ModeColour(std::uint32_t colour) { return GetDisplayModeColour(colour); }

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    // Text of nothing but blanks and tabs ends here, because substr throws when its start is npos.
    // For " AB " the first index is 1 and the last 2, which gives a length of 2.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

void DrawTargetSymbol(QPainter& painter, const CTarget& t, int x, int y, double pixelsPerMetre)
{
    const TargetSymbolShape shape = BuildTargetSymbol(t, x, y, pixelsPerMetre);
    const std::uint32_t fill = ModeColour(t.gpsModeColour);
    painter.save();
    // The outline stands out from the fill: white round a black symbol, else black.
    // The pens at their screen widths, widened on a printed chart by the print line factor.
    const QPen outline =
        PrintLinePen(ToQPen(t.symbolPen.style, t.symbolPen.width, ModeColour(t.gpsModeColour ? kBlack : kWhite)));
    // For the two kinds drawn as bare lines. They have no filled area to show the target's colour,
    // so the pen carries it.
    const QPen thick = PrintLinePen(ToQPen(0, 3, fill));
    painter.setPen(outline);
    painter.setBrush(ToQColor(fill));
    switch (shape.kind) {
    case TargetSymbolShape::kArrow:
        // Winding fill also colours parts where the outline crosses itself, which the default
        // odd-even rule would leave open.
        painter.drawPolygon(ToPolygon(shape.pieces[0]), Qt::WindingFill);
        break;
    case TargetSymbolShape::kCircle:
        painter.drawEllipse(QPoint(shape.centre.x, shape.centre.y), shape.radius, shape.radius);
        break;
    case TargetSymbolShape::kHullFilled:
        // The filled hull replaces the outline pen chosen above, so its edge is black even when
        // the fill is black.
        painter.setPen(PrintLinePen(ToQPen(0, 1, ModeColour(kBlack))));
        painter.drawPolygon(ToPolygon(shape.pieces[0]), Qt::WindingFill);
        break;
    case TargetSymbolShape::kHullOutline:
        painter.setPen(thick);
        // Without a brush the chart stays visible inside the hull.
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(ToPolygon(shape.pieces[0]));
        break;
    case TargetSymbolShape::kOutlineFilled:
        for (const auto& piece : shape.pieces)
            painter.drawPolygon(ToPolygon(piece), Qt::WindingFill);
        break;
    case TargetSymbolShape::kOutlineLines:
        // Each piece is drawn as an open polyline: its last point is not joined to its first, and
        // nothing is filled.
        painter.setPen(thick);
        for (const auto& piece : shape.pieces)
            painter.drawPolyline(ToPolygon(piece));
        break;
    case TargetSymbolShape::kNothing:
        break;
    }
    painter.restore();

    // The label comes after the restore, so it is not affected by the symbol's pen and brush.
    if (t.displayName && t.name != kTargetNoText) {
        const std::string name = Trimmed(t.name);
        DrawTextLabel(painter, x, y, name, 8, kLabelBelow, 80, kLabelGreen, kWhite, true, false);
    }
}

void DrawTargetPositionMark(QPainter& painter, const CTarget& t, int x, int y, double pixelsPerMetre)
{
    const TargetPositionMark mark = BuildPositionMark(t, x, y, pixelsPerMetre);
    painter.save();
    const QColor black = ToQColor(ModeColour(kBlack));
    const QPen blackPen = PrintLinePen(QPen(black, 1));
    switch (mark.kind) {
    case TargetPositionMark::kDot:
        painter.setPen(blackPen);
        painter.setBrush(black);
        painter.drawEllipse(QPoint(x, y), mark.radius, mark.radius);
        break;
    case TargetPositionMark::kCross:
    case TargetPositionMark::kRingedCross:
        // The ring goes first, because a white inside painted later would cover the cross. The pen
        // then turns red for the lines, while a cross without a ring stays black.
        if (mark.kind == TargetPositionMark::kRingedCross) {
            painter.setPen(blackPen);
            painter.setBrush(mark.whiteInside ? QBrush(ToQColor(ModeColour(kWhite))) : QBrush(Qt::NoBrush));
            painter.drawEllipse(QPoint(x, y), mark.radius, mark.radius);
            painter.setPen(PrintLinePen(QPen(ToQColor(ModeColour(kRed)), 1)));
        } else {
            painter.setPen(blackPen);
        }
        // Points are taken in pairs, one line per pair. Testing i + 1 copes with an empty list and
        // leaves out an unpaired last point: of five points, 0-1 and 2-3 are drawn.
        for (std::size_t i = 0; i + 1 < mark.lines.size(); i += 2)
            painter.drawLine(QPoint(mark.lines[i].x, mark.lines[i].y), QPoint(mark.lines[i + 1].x, mark.lines[i + 1].y));
        break;
    }
    painter.restore();
}

void DrawTargetPredictor(QPainter& painter, const CTarget& t, IChartMapping& chart, int which, const RECT& clip)
{
    // Any value of `which` other than 0 selects the heading predictor, here and for the end and
    // the pen below.
    const bool on = which == 0 ? t.projectedCourse : t.projectedHeading;
    const tagXY& end = which == 0 ? t.coursePredictorEnd : t.headingPredictorEnd;
    // The negated comparison also turns away a speed that is not a number, which sog <= 0.0 would
    // let through.
    if (!on || !(t.sog > 0.0) || t.sog == kNoValue || end.x == kNoValue || !t.HasPosition())
        return;
    POINT from, to;
    if (!chart.GeoToScreen(t.position, from, false) || !chart.GeoToScreen(end, to, false))
        return;
    const tagPen& pen = which == 0 ? t.coursePredictorPen : t.headingPredictorPen;
    const std::uint32_t colour = ModeColour(pen.colour);
    painter.save();
    painter.setPen(PrintLinePen(ToQPen(pen.style, pen.width, colour)));
    painter.setBrush(ToQColor(colour));
    const double kx = GetTargetPrintScaleX();
    // The head's angle is 0 up the window and grows clockwise; y is negated because window y grows
    // downwards. From (60, 60) to (106, 60) it is atan2(46, 0), a quarter turn to the right. An
    // end exactly on the clip border gets no head.
    if (to.x > clip.left && to.x < clip.right && to.y > clip.top && to.y < clip.bottom)
        DrawArrowHead(painter, std::atan2(to.x - from.x, -(to.y - from.y)), to.x, to.y);
    DrawClippedLine(painter, from.x, from.y, to.x, to.y, clip);
    // The ticks come back as pairs of points, two for each tick, and are clipped like the line
    // itself.
    const std::vector<POINT> ticks = BuildPredictorTicks(from, to, t.tickRatio, kx);
    for (std::size_t i = 0; i + 1 < ticks.size(); i += 2)
        DrawClippedLine(painter, ticks[i].x, ticks[i].y, ticks[i + 1].x, ticks[i + 1].y, clip);
    painter.restore();
}

void DrawStalePositionMark(QPainter& painter, int x, int y)
{
    // A red ring crossed through: the symbol stands where the vessel was, not where it is.
    const int radius = PrintLinePixels(14);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(ToQColor(ModeColour(kRed)));
    pen.setWidth(3);
    painter.setPen(PrintLinePen(pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPoint(x, y), radius, radius);
    // 0.7071 is the cosine of 45 degrees, so the strokes end at the ring. A radius of 14 gives
    // 9.9, cut to 9, which keeps them just inside it.
    const int d = static_cast<int>(radius * 0.7071);
    painter.drawLine(x - d, y - d, x + d, y + d);
    painter.drawLine(x - d, y + d, x + d, y - d);
    painter.restore();
}

int DrawVessel(QPainter& painter, const CVessel& v, IChartMapping& chart, double pixelsPerMetre, const CBuoys* buoys,
               const RECT& clip)
{
    POINT at;
    // Leaving here skips everything below, the man-overboard mark included, even if that mark's
    // own position is on the chart.
    if (!v.visible || !v.HasPosition() || !chart.GeoToScreen(v.position, at, true))
        return 1;

    // 1. The man-overboard mark, flashing with the mark's waypoint.
    if (v.IsManOverboard() && buoys) {
        const CWaypoint& mob = v.GetMobWaypoint();
        POINT mark;
        if (mob.HasPosition() && chart.GeoToScreen(mob.position, mark, true))
            buoys->Draw(painter, mark, BUOYS_MAN_OVERBOARD, mob.flashOn ? 1 : 0, buoys->m_symbolSize,
                        IsPrinterDevice(painter.device()) ? SymbolPrintScale() : 1.0);
    }

    // 2. The anchor-watch circle, its radius measured due north on the chart.
    const double radius = v.GetAnchorWatchRadius();
    const tagXY& anchor = v.GetAnchorPosition();
    POINT centre;
    if (v.IsAnchorWatchOn() && radius != kNoValue && radius > 0.0 && anchor.x != kNoValue &&
        chart.GeoToScreen(anchor, centre, true)) {
        tagXY north;
        POINT edge;
        // The chart gives no radius in pixels, so a point `radius` metres due north of the anchor
        // is projected and its distance from the centre measured. At 6000 pixels a degree, 1000
        // metres come to about 54 pixels. If either step fails the circle is left out.
        if (GlobalSpheroid().GetGreatCirclePosition(anchor.y, anchor.x, radius, 0.0, &north.y, &north.x) &&
            chart.GeoToScreen(north, edge, false)) {
            const int r = static_cast<int>(std::hypot(edge.x - centre.x, edge.y - centre.y));
            const std::uint32_t colour = ModeColour(kBlack);
            painter.save();
            painter.setPen(PrintLinePen(ToQPen(0, 1, colour)));
            // Only the hatch lines are painted; the chart shows through between them.
            painter.setBackgroundMode(Qt::TransparentMode);
            // The circle is given twice: as a path for the area to hatch, and as a callback that
            // draws its edge.
            QPainterPath area;
            area.addEllipse(QPointF(centre.x, centre.y), r, r);
            DrawWithFill(painter, platform::qt::ToHatchBrush(platform::qt::kHatchCross, colour), area,
                         [&] { painter.drawEllipse(QPoint(centre.x, centre.y), r, r); });
            painter.restore();
        }
    }

    // 3 and 4. Range rings (true north up on the chart), symbol, predictors, position mark.
    DrawScreenRangeRings(painter, v.rings, at.x, at.y, pixelsPerMetre, 0.0);
    DrawTargetSymbol(painter, v, at.x, at.y, pixelsPerMetre);
    // A predictor drawn from an old fix or heading would point where the vessel is not going.
    if (v.sog > 0.0 && v.sog != kNoValue && !v.positionStale) {
        DrawTargetPredictor(painter, v, chart, 0, clip);
        if (!v.headingStale)
            DrawTargetPredictor(painter, v, chart, 1, clip);
    }
    // Drawn after the predictors, so that their lines, which start at the same point, do not cover
    // the mark.
    DrawTargetPositionMark(painter, v, at.x, at.y, pixelsPerMetre);
    if (v.positionStale)
        DrawStalePositionMark(painter, at.x, at.y);
    return 1;
}

void SetPrintScale(double kx, double ky)
{
    // Both scales must change together, or the symbols would be printed at one size and their
    // labels, arrow heads and pens at another.
    SetTargetPrintScale(kx, ky);
    SetSymbolPrintScale(kx, ky);
}

void ResetPrintScale()
{
    // This goes back to 1 and not to an earlier scale, so a set and reset pair must not be nested
    // inside another.
    ResetTargetPrintScale();
    ResetSymbolPrintScale();
}

int DrawVesselForPrint(QPainter& painter, CVessel& v, IChartMapping& chart, double pixelsPerMetre, const CBuoys* buoys,
                       const RECT& clip, double kx, double ky)
{
    // The print scale also sets the print line factor, which widens every pen the vessel draws.
    SetPrintScale(kx, ky);
    // The result is held so that the scale is reset before returning, also when DrawVessel leaves
    // early without drawing.
    const int result = DrawVessel(painter, v, chart, pixelsPerMetre, buoys, clip);
    ResetPrintScale();
    return result;
}
