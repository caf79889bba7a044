/*
 * Draws route position lists, held as grid points, onto the chart. Every list of two or more
 * points gives three runs of grid points: its centre line, then a port and a starboard corridor
 * line built from its corridor points and turns. All three pass through one routine that converts
 * each point by the datum, clips each segment and counts the pieces drawn. The layer hook supplies
 * painter, chart and datum from its pass.
 */
#include "overlays/qt/RoutePositionListDrawing.h"

#include <QPainter>

#include <cmath>

#include "charts/qt/ChartLayers.h"
#include "foundation/DisplayMode.h"
#include "geodesy/Datum.h"
#include "platform/qt/Gdi.h"
#include "routes/RoutePositionLists.h"
#include "charts/qt/ChartMappingAdapter.h"

namespace {

constexpr int kArcChords = 100;

// The angle runs clockwise from grid north, as the sine goes to the easting and the cosine to the
// northing. With start angle 0, direction 1 and a deflection of a quarter turn, the points run
// from due north of the centre to due east. Both ends are included, so an arc adds 101 points.
void AddArc(std::vector<tagXY>& line, const RPLTurnDef& t, double radius)
{
    // Written as negated comparisons so that a NaN radius or deflection is refused too.
    if (!(radius > 0.0) || !(t.deflection > 0.0))
        return;
    const double sign = t.direction >= 1 ? 1.0 : -1.0;
    for (int k = 0; k <= kArcChords; ++k) {
        const double angle = t.startAngle + sign * t.deflection * k / kArcChords;
        line.push_back({t.centreEasting + radius * std::sin(angle), t.centreNorthing + radius * std::cos(angle)});
    }
}

QPen PenOf(const tagPen& pen)
{
    return QPen(platform::qt::ToQColor(GetDisplayModeColour(pen.colour)), std::max<int>(pen.width, 1), Qt::SolidLine);
}

}  // namespace

void RoutePositionListCorridors(const CRPL& list, std::vector<tagXY>& port, std::vector<tagXY>& starboard)
{
    port.clear();
    starboard.clear();
    if (list.size() < 2)
        return;
    const bool withPort = list.portCorridor > 0.0, withStbd = list.stbdCorridor > 0.0;
    if (withPort)
        port.push_back(list[0].portOut);
    if (withStbd)
        starboard.push_back(list[0].stbdOut);
    // The first point gives only its outgoing corridor point and the last only its incoming one,
    // since neither has a leg on the other side.
    for (std::size_t i = 1; i < list.size(); ++i) {
        const RPLDef& c = list[i];
        if (withPort)
            port.push_back(c.portIn);
        if (withStbd)
            starboard.push_back(c.stbdIn);
        if (i + 1 == list.size() || !(c.turn.radius > 0.0))
            continue;
        const bool clockwise = c.turn.direction >= 1;
        if (withPort) {
            // A clockwise turn has its centre to starboard, so port is the outer side and gets the
            // larger radius. With radius 300 and an inner width of 400 the radius is -100: AddArc
            // adds nothing and the next push joins the two corridor points straight.
            AddArc(port, c.turn, clockwise ? c.turn.radius + list.portCorridor : c.turn.radius - list.portCorridor);
            port.push_back(c.portOut);
        }
        if (withStbd) {
            AddArc(starboard, c.turn, clockwise ? c.turn.radius - list.stbdCorridor : c.turn.radius + list.stbdCorridor);
            starboard.push_back(c.stbdOut);
        }
    }
}

int DrawGridLine(QPainter& painter, const std::vector<tagXY>& gridPoints, CDatum* datum, IChartMapping& chart)
{
    if (!datum || gridPoints.size() < 2)
        return 0;
    int drawn = 0;
    tagXY previous{0, 0};
    bool havePrevious = false;
    for (const tagXY& g : gridPoints) {
        tagXY position{0, 0};
        // A point that fails to convert breaks the line: neither the segment into it nor the one
        // out of it is drawn, and the run resumes with the next good pair.
        const bool ok = datum->GridToGeog(position, g.x, g.y) && std::isfinite(position.x) && std::isfinite(position.y);
        if (ok && havePrevious) {
            std::vector<SegmentPart> pieces;
            if (chart.ClipLineToChart(previous, position, pieces)) {
                for (const SegmentPart& piece : pieces) {
                    POINT a, b;
                    if (chart.GeoToScreen(piece.first, a, false) && chart.GeoToScreen(piece.second, b, false)) {
                        painter.drawLine(a.x, a.y, b.x, b.y);
                        ++drawn;
                    }
                }
            }
        }
        previous = position;
        havePrevious = ok;
    }
    return drawn;
}

int DrawRoutePositionLists(QPainter& painter, const CRPLList& lists, CDatum* datum, IChartMapping& chart)
{
    int drawn = 0;
    painter.save();
    for (const auto& list : lists) {
        if (!list || list->size() < 2)
            continue;
        painter.setPen(PenOf(list->pipelinePen));
        drawn += DrawGridLine(painter, list->CoordinatePoints(), datum, chart);
        std::vector<tagXY> port, starboard;
        RoutePositionListCorridors(*list, port, starboard);
        painter.setPen(PenOf(list->corridorPen));
        drawn += DrawGridLine(painter, port, datum, chart);
        drawn += DrawGridLine(painter, starboard, datum, chart);
    }
    painter.restore();
    return drawn;
}

void ConnectRoutePositionListLayer(CChartLayerTable& table, const CRPLList& lists)
{
    // The hook keeps a pointer, not a copy, so the lists must outlive the connection; changes to
    // them show at the next draw.
    const CRPLList* shown = &lists;
    table.Connect(ChartLayer::RoutePositionLists, [shown](ChartLayerPass& pass) {
        if (!pass.chart || !pass.painter)
            return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        DrawRoutePositionLists(*pass.painter, *shown, pass.datum, chart);
        return 1;
    });
}
