// What a route shows on a chart: the intermediate points of its great-circle legs, its
// corridor, and the leg under a window point.
#include <cmath>
#include <new>

#include "foundation/AngleText.h"
#include "foundation/PlaneGeometry.h"
#include "charts/ChartMapping.h"
#include "routes/Route.h"
#include "routes/RouteSpheroid.h"

// Fills one entry per leg, so entry i always belongs to the leg from point i to i + 1, counted
// from 0. Skipped legs keep an empty entry, which lets HitTestLeg turn a position into a leg
// number. Returns 1, or -1 when memory runs out.
int CRoute::BuildGreatCirclePoints()
{
    greatCirclePoints.clear();
    greatCircleLegCount = 0;
    if (pointCount < 2)
        return 1;
    try {
        greatCirclePoints.resize(static_cast<std::size_t>(pointCount - 1));
        for (int i = 0; i < pointCount - 1; ++i) {
            const tagXY& a = points[static_cast<std::size_t>(i)]->waypoint.position;
            const tagXY& b = points[static_cast<std::size_t>(i + 1)]->waypoint.position;
            // A leg whose ends coincide (or are not set) has no points; the legs after it are
            // still built, so one doubled point never hides the rest of the route.
            if (!points[static_cast<std::size_t>(i)]->waypoint.HasPosition() ||
                !points[static_cast<std::size_t>(i + 1)]->waypoint.HasPosition())
                continue;
            CXYArray line;
            const int n = RouteSpheroid().GetGreatCirclePoints(a.x, a.y, b.x, b.y, line);
            if (n < 1)
                continue;
            GreatCircleLeg& leg = greatCirclePoints[static_cast<std::size_t>(i)];
            leg.count = n;
            leg.points.assign(line.begin(), line.end());
        }
    } catch (const std::bad_alloc&) {
        // Legs built so far are dropped. The leg count is still 0 and the stale flag untouched, so
        // the failed build is not taken for a finished one.
        greatCirclePoints.clear();
        return -1;
    }
    // Counts the skipped legs too, matching the size of the array.
    greatCircleLegCount = pointCount - 1;
    greatCircleStale = false;
    return 1;
}

namespace {

// The point `distance` metres from `from` along `bearing` in radians. The spheroid takes latitude
// before longitude, hence y before x.
tagXY Offset(const tagXY& from, double distance, double bearing)
{
    tagXY to = from;
    RouteSpheroid().GetGreatCirclePosition(from.y, from.x, distance, bearing, &to.y, &to.x);
    return to;
}

}  // namespace

// Moves both legs sideways by the corridor width and takes the crossing of the moved lines as the
// corner. Going north and then east, the port lines run west of the first leg and north of the
// second and meet northwest of b; the starboard ones meet southeast. A corner without a crossing
// is left as passed in, so the caller must set it beforehand.
void CRoute::ComputeTurnCorners(const tagXY& a, const tagXY& b, const tagXY& c, tagXY& portCorner,
                                tagXY& starboardCorner) const
{
    double b1 = 0, b2 = 0;
    RouteSpheroid().GetGreatCircleCourse(a.y, a.x, b.y, b.x, nullptr, &b1, nullptr);
    RouteSpheroid().GetGreatCircleCourse(b.y, b.x, c.y, c.x, nullptr, &b2, nullptr);
    const tagXY pa = Offset(a, portWidth, b1 - kHalfPi), pb1 = Offset(b, portWidth, b1 - kHalfPi);
    const tagXY pb2 = Offset(b, portWidth, b2 - kHalfPi), pc = Offset(c, portWidth, b2 - kHalfPi);
    const tagXY sa = Offset(a, starboardWidth, b1 + kHalfPi), sb1 = Offset(b, starboardWidth, b1 + kHalfPi);
    const tagXY sb2 = Offset(b, starboardWidth, b2 + kHalfPi), sc = Offset(c, starboardWidth, b2 + kHalfPi);
    double x = 0, y = 0;
    if (IntersectLines(pa.x, pa.y, pb1.x, pb1.y, pb2.x, pb2.y, pc.x, pc.y, x, y))
        portCorner = {x, y};
    if (IntersectLines(sa.x, sa.y, sb1.x, sb1.y, sb2.x, sb2.y, sc.x, sc.y, x, y))
        starboardCorner = {x, y};
}

// Two points give two positions on each side. With more there are n + 1: the first leg's two ends,
// a corner for each of the n - 2 inner points and the end of the last leg. Any sailing method but
// rhumb line leaves both sides empty.
void CRoute::ComputeCorridor(std::vector<tagXY>& port, std::vector<tagXY>& starboard) const
{
    port.clear();
    starboard.clear();
    if (sailingMethod != 1 || pointCount < 2)
        return;
    auto at = [&](int k) -> const tagXY& { return points[static_cast<std::size_t>(k - 1)]->waypoint.position; };
    // A point's bearing is that of the leg leaving it, in degrees, so the last leg's is stored at
    // the point before the last.
    auto bearingOf = [&](int k) { return points[static_cast<std::size_t>(k - 1)]->bearing * kRadiansPerDegree; };
    const double leg1 = bearingOf(1);
    port = {Offset(at(1), portWidth, leg1 - kHalfPi), Offset(at(2), portWidth, leg1 - kHalfPi)};
    starboard = {Offset(at(1), starboardWidth, leg1 + kHalfPi), Offset(at(2), starboardWidth, leg1 + kHalfPi)};
    if (pointCount == 2)
        return;
    for (int k = 3; k <= pointCount; ++k) {
        // A corner whose offset lines are parallel (legs in line) stays at the previous end.
        tagXY portCorner = port.back(), starboardCorner = starboard.back();
        ComputeTurnCorners(at(k - 2), at(k - 1), at(k), portCorner, starboardCorner);
        port.push_back(portCorner);
        starboard.push_back(starboardCorner);
    }
    const double last = bearingOf(pointCount - 1);
    port.push_back(Offset(at(pointCount), portWidth, last - kHalfPi));
    starboard.push_back(Offset(at(pointCount), starboardWidth, last + kHalfPi));
}

namespace {

constexpr int kLegHitTolerance = 16;

// -1 when clipping fails, 1 when a piece of a-b lies within the tolerance of the point, else 0.
int HitSegment(const POINT& point, const tagXY& a, const tagXY& b, IChartMapping& chart)
{
    // One line may come back as several pieces after clipping, and each is tested by itself.
    std::vector<SegmentPart> pieces;
    if (!chart.ClipLineToChart(a, b, pieces))
        return -1;
    for (const SegmentPart& piece : pieces) {
        POINT p1, p2;
        // A piece with an end that has no window position is passed over and does not count as a
        // failure.
        if (!chart.GeoToScreen(piece.first, p1, false) || !chart.GeoToScreen(piece.second, p2, false))
            continue;
        if (IsPointNearSegment(point, p1, p2, kLegHitTolerance))
            return 1;
    }
    return 0;
}

}  // namespace

// Returns the number of the first leg near the point, counted from 1, or -1 when there is none. A
// clipping failure also gives -1 and ends the search. Great-circle legs are found only after
// BuildGreatCirclePoints has filled their points.
int CRoute::HitTestLeg(const POINT& point, IChartMapping& chart) const
{
    if (sailingMethod == 1) {
        for (int i = 1; i < pointCount; ++i) {
            const int hit = HitSegment(point, points[static_cast<std::size_t>(i - 1)]->waypoint.position,
                                       points[static_cast<std::size_t>(i)]->waypoint.position, chart);
            if (hit < 0)
                return -1;
            if (hit > 0)
                return i;
        }
        return -1;
    }
    if (sailingMethod != 0)
        return -1;
    // The intermediate points as the last drawing built them.
    for (std::size_t leg = 0; leg < greatCirclePoints.size(); ++leg) {
        const std::vector<tagXY>& line = greatCirclePoints[leg].points;
        // Starting at 1 pairs each position with the one before it, and a leg with an empty entry
        // is passed over without upsetting the numbering: a hit in entry 2 is leg 3.
        for (std::size_t k = 1; k < line.size(); ++k) {
            const int hit = HitSegment(point, line[k - 1], line[k], chart);
            if (hit < 0)
                return -1;
            if (hit > 0)
                return static_cast<int>(leg) + 1;
        }
    }
    return -1;
}
