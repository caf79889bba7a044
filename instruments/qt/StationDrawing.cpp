/*
 * Paints a base station and a tender, each as a symbol with an optional name label below it. The
 * station starts from its geographic position, which is projected here and also handed on
 * unprojected for its range rings. The tender starts from a window point and an angle that the
 * caller has worked out, and follows the targets' current print scale.
 */
#include "instruments/qt/StationDrawing.h"

#include <cmath>

#include "charts/qt/LabelDrawing.h"
#include "charts/qt/PointSymbols.h"
#include "foundation/Rounding.h"
#include "instruments/BaseStation.h"
#include "instruments/Target.h"
#include "instruments/TargetSymbols.h"
#include "instruments/Tender.h"
#include "instruments/qt/RangeRingsDrawing.h"
#include "platform/qt/Gdi.h"
#include "charts/ChartMapping.h"

#include <QPainter>
#include <QPolygon>

namespace {

constexpr std::uint32_t kStationLabelBackground = 0xCCFFCC;  // RGB(204,255,204)
constexpr int kStationLabelOffset = 15;

}  // namespace

void DrawBaseStation(QPainter& painter, const CBaseStation& s, IChartMapping& chart, const CSpheroid& spheroid,
                     int sailingMethod)
{
    POINT at;
    if (!s.active || !chart.GeoToScreen(s.position, at, true))
        return;
    DrawSizedPointSymbol(painter, s.symbol, at.x, at.y, s.colour, s.sizeStep);
    DrawGeographicRangeRings(painter, s.rings, s.position, chart, spheroid, sailingMethod);
    if (s.showLabel)
        DrawTextLabel(painter, at.x, at.y, s.name, kStationLabelOffset, kLabelBelow, 80, kStationLabelBackground,
                      0x000000, true, false);
}

void DrawTender(QPainter& painter, const CTender& t, const POINT& point, double angle)
{
    const double kx = GetTargetPrintScaleX();
    const double ky = GetTargetPrintScaleY();
    // A black tender gets a white outline, because a black one would merge with its fill.
    const QColor penColour = t.colour == 0 ? QColor(Qt::white) : QColor(Qt::black);
    painter.save();
    painter.setPen(QPen(penColour, 1));
    painter.setBrush(platform::qt::ToQColor(t.colour));
    const double size = t.size != 0 ? t.size + 1 : 1;
    // Starts at 0, so arrow corners above the point, whose difference is negative, never pull the
    // label upwards.
    int reach = 0;  // how far the symbol reaches below the point, for the label
    if (t.symbol == 1) {
        // Size 0 at print scale 1 gives (0 + 1) * 1 * 10, a radius of 10 pixels, and the label
        // then starts 12 below the point.
        const int r = static_cast<int>(RoundHalfAwayFromZero((t.size + 1) * ky * 10.0));
        painter.drawEllipse(QPoint(point.x, point.y), r, r);
        painter.drawPoint(point.x, point.y);
        reach = r;
    } else {
        QPolygon arrow;
        for (const POINT& p : BuildArrowSymbol(point.x, point.y, angle, t.size, kx, ky)) {
            arrow << QPoint(p.x, p.y);
            reach = std::max(reach, p.y - point.y);
        }
        painter.drawPolygon(arrow, Qt::WindingFill);
        // The cross is scaled only when both factors differ from 1. At size 0 on the screen each
        // arm is 1 pixel long.
        const bool printing = kx != 1.0 && ky != 1.0;
        const double sx = size * (printing ? kx : 1.0);
        const double sy = size * (printing ? ky : 1.0);
        const POINT a = TurnSymbolPoint(0, sy, point.x, point.y, angle), b = TurnSymbolPoint(0, -sy, point.x, point.y, angle);
        const POINT c = TurnSymbolPoint(-sx, 0, point.x, point.y, angle), d = TurnSymbolPoint(sx, 0, point.x, point.y, angle);
        painter.drawLine(QPoint(a.x, a.y), QPoint(b.x, b.y));
        painter.drawLine(QPoint(c.x, c.y), QPoint(d.x, d.y));
    }
    // The label is drawn after the restore, so it does not inherit the tender's pen and brush.
    painter.restore();
    if (t.showLabel && t.name != kTargetNoText)
        DrawTextLabel(painter, point.x, point.y, t.name, reach + 2, kLabelBelow, 80, 0xFFFFFF, 0x000000, false, true);
}
