/*
 * Cuts each segment of a chain to the chart, converts the ends of the resulting pieces to window
 * points and hands them to a visitor. The hit test is such a visitor, ending the walk at the first
 * piece near the point.
 */
#include "chartview/ChainGeometry.h"

#include "foundation/PlaneGeometry.h"
#include "charts/ChartMapping.h"

ChainWalkDef ForEachWindowPiece(const CXYArray& chain, IChartMapping& chart,
                                const std::function<bool(const POINT&, const POINT&)>& visit)
{
    ChainWalkDef walk;
    std::vector<SegmentPart> pieces;
    for (std::size_t i = 1; i < chain.size(); ++i) {
        if (!chart.ClipLineToChart(chain[i - 1], chain[i], pieces)) {
            walk.clipFailed = true;
            continue;
        }
        for (const SegmentPart& piece : pieces) {
            POINT a, b;
            // A piece with an end that can't be converted is passed over without setting
            // clipFailed.
            if (!chart.GeoToScreen(piece.first, a, false) || !chart.GeoToScreen(piece.second, b, false)) continue;
            if (visit(a, b)) {
                walk.stopped = true;
                return walk;
            }
        }
    }
    return walk;
}

bool IsPointNearChain(const POINT& point, const CXYArray& chain, IChartMapping& chart, int tolerance)
{
    return ForEachWindowPiece(chain, chart, [&](const POINT& a, const POINT& b) {
               return IsPointNearSegment(point, a, b, tolerance);
           }).stopped;
}
