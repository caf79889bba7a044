// The route as placed: what everything that steers by a route reads while a chart tool holds
// one of its points (the floating end of a route being drawn or extended, a point being
// dragged). The tool's drawing reads the points themselves; the vessel, and through it the
// autopilot, the console and its alarms, and the rolling road read these.
#include <algorithm>
#include <memory>
#include <numbers>

#include "routes/Route.h"
#include "routes/RouteSpheroid.h"

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

bool HasBoth(const tagXY& p) { return p.x != kNoValue && p.y != kNoValue; }

}  // namespace

void CRoute::BeginPointMove(int i)
{
    const RoutePointDef* point = GetPointAt(i);
    movedPoint_ = point ? i : -1;
    movedPointStood_ = point ? point->waypoint.position : tagXY{kNoValue, kNoValue};
    Changed();
}

void CRoute::EndPointMove()
{
    if (movedPoint_ < 0)
        return;
    movedPoint_ = -1;
    movedPointStood_ = {kNoValue, kNoValue};
    // The copy handed out stays allocated while the route lives: a reader that kept it reads
    // the point as it stood, never freed memory.
    Changed();
}

tagXY CRoute::PlacedPosition(int i) const
{
    if (!IsPlacedPoint(i))
        return {kNoValue, kNoValue};
    if (i == movedPoint_)
        return movedPointStood_;
    return points[static_cast<std::size_t>(i - 1)]->waypoint.position;
}

CWaypoint* CRoute::PlacedWaypoint(int i) const
{
    if (!IsPlacedPoint(i))
        return nullptr;
    CWaypoint& own = points[static_cast<std::size_t>(i - 1)]->waypoint;
    if (i != movedPoint_)
        return &own;
    if (!movedAsPlaced_)
        movedAsPlaced_ = std::make_unique<CWaypoint>();
    *movedAsPlaced_ = own;
    movedAsPlaced_->position = movedPointStood_;
    return movedAsPlaced_.get();
}

bool CRoute::PlacedLeg(int i, double& distance, double& bearing) const
{
    distance = bearing = 0.0;
    const tagXY from = PlacedPosition(i), to = PlacedPosition(i + 1);
    if (!HasBoth(from) || !HasBoth(to))
        return false;
    double reverse = 0.0;
    if (!RouteSpheroid().GetCourse(from.x, from.y, to.x, to.y, &distance, &bearing, &reverse, sailingMethod))
        return false;
    bearing *= kDegreesPerRadian;
    return true;
}

void CRoute::PlacedLegValues(int i, double& distance, double& bearing) const
{
    distance = bearing = 0.0;
    if (i < FirstPlacedPoint() || i >= LastPlacedPoint())
        return;
    if (movedPoint_ > 0 && (i == movedPoint_ - 1 || i == movedPoint_)) {
        PlacedLeg(i, distance, bearing);
        return;
    }
    const RoutePointDef& from = *points[static_cast<std::size_t>(i - 1)];
    distance = from.legDistance;
    bearing = from.bearing;
}

double CRoute::PlacedLegDistance(int i) const
{
    double distance = 0.0, bearing = 0.0;
    PlacedLegValues(i, distance, bearing);
    return distance;
}

double CRoute::PlacedLegBearing(int i) const
{
    double distance = 0.0, bearing = 0.0;
    PlacedLegValues(i, distance, bearing);
    return bearing;
}

double CRoute::PlacedLegsFrom(int i) const
{
    double sum = 0.0;
    for (int k = std::max(i, FirstPlacedPoint()); k < LastPlacedPoint(); ++k)
        sum += PlacedLegDistance(k);
    return sum;
}

double CRoute::PlacedKilometrePost(int i) const
{
    const int first = FirstPlacedPoint();
    if (!IsPlacedPoint(i) || !IsPlacedPoint(first))
        return 0.0;
    const auto post = [this](int k) { return points[static_cast<std::size_t>(k - 1)]->kilometrePost; };
    double kp = post(i) - post(first);
    // The legs of the dragged point before point i count as they stood.
    for (const int leg : {movedPoint_ - 1, movedPoint_})
        if (movedPoint_ > 0 && leg >= first && leg < i)
            kp -= (points[static_cast<std::size_t>(leg - 1)]->legDistance - PlacedLegDistance(leg)) / 1000.0;
    return kp;
}
