#include "routes/Route.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <new>

#include "foundation/AngleText.h"
#include "foundation/DisplayMode.h"
#include "charts/ChartMapping.h"
#include "routes/RouteOptions.h"
#include "routes/RouteSpheroid.h"

namespace {

std::atomic<int> g_labelSize{80};
std::atomic<int> g_labelOverride{0};
std::atomic<std::uint64_t> g_lastRevision{0};

}  // namespace

RouteOptions& GetRouteOptions()
{
    static RouteOptions options;
    return options;
}

int GetRouteLabelSize() { return g_labelSize.load(); }
void SetRouteLabelSize(int tenths) { g_labelSize = tenths; }
int GetRoutePointLabelOverride() { return g_labelOverride.load(); }
void SetRoutePointLabelOverride(int mode) { g_labelOverride = mode; }

const CSpheroid& RouteSpheroid() { return GlobalSpheroid(); }

// What a point costs is what a route of a million points costs: keep the records as small as
// the layout comments say.
static_assert(sizeof(void*) != 8 || sizeof(CWaypoint) <= 104);
static_assert(sizeof(void*) != 8 || sizeof(RoutePointDef) <= 152);

RoutePointDef& RoutePointDef::operator=(const RoutePointDef& other)
{
    if (&other == this)
        return *this;
    bearing = other.bearing;
    reverseBearing = other.reverseBearing;
    legDistance = other.legDistance;
    kilometrePost = other.kilometrePost;
    flags = other.flags;
    waypoint = other.waypoint;
    if (other.plan_)
        MakePlan() = *other.plan_;
    else
        plan_.reset();
    return *this;
}

PassagePlanLeg& RoutePointDef::MakePlan()
{
    if (!plan_)
        plan_ = std::make_unique<PassagePlanLeg>();
    return *plan_;
}

const PassagePlanLeg& RoutePointDef::Plan() const
{
    static const PassagePlanLeg none;
    return plan_ ? *plan_ : none;
}

void RoutePointDef::CopyFrom(const RoutePointDef& other)
{
    flags = other.flags;
    bearing = other.bearing;
    legDistance = other.legDistance;
    reverseBearing = other.reverseBearing;
    kilometrePost = other.kilometrePost;
    if (other.plan_ || plan_) {
        PassagePlanLeg& plan = MakePlan();
        const PassagePlanLeg& from = other.Plan();
        plan.value1 = from.value1;
        plan.value2 = from.value2;
        plan.comment = from.comment;
        plan.value3 = from.value3;
        plan.value4 = from.value4;
        plan.value5 = from.value5;
    }
    waypoint = other.waypoint;
}

void CRoute::Changed() { revision_ = ++g_lastRevision; }

CRoute::CRoute()
{
    Changed();
    const RouteOptions& options = GetRouteOptions();
    sailingMethod = options.dividersRoutesComputeMode;
    crossTrackTolerance = options.enableCrossTrackAlarm ? options.crossTrackTolerance : 0.0;
    penWidth = lineWidth;
    RebuildPens();
}

CRoute::CRoute(const CRoute& other) : CRoute() { Copy(other); }

CRoute::~CRoute() = default;

int CRoute::Copy(const CRoute& other)
{
    if (&other == this)
        return 1;
    display = other.display;
    active = other.active;
    showLegLabels = other.showLegLabels;
    activePoint = other.activePoint;
    editPoint = other.editPoint;
    locateState = other.locateState;
    showCorridor = other.showCorridor;
    std::copy(std::begin(other.corridorSpare), std::end(other.corridorSpare), corridorSpare);
    corridorColour = other.corridorColour;
    portWidth = other.portWidth;
    starboardWidth = other.starboardWidth;
    neighbourLeg = other.neighbourLeg;
    sailingMethod = other.sailingMethod;
    if (sailingMethod == 0)
        greatCircleStale = true;
    normalColour = other.normalColour;
    activeColour = other.activeColour;
    lineWidth = other.lineWidth;
    penWidth = lineWidth;
    RebuildPens();
    spare = other.spare;
    crossTrackTolerance = other.crossTrackTolerance;
    name = other.name;
    description = other.description;
    RemoveAllPoints();
    try {
        points.reserve(other.points.size());
        for (const auto& p : other.points) {
            auto copy = std::make_unique<RoutePointDef>();
            copy->CopyFrom(*p);
            points.push_back(std::move(copy));
        }
    } catch (const std::bad_alloc&) {
        RemoveAllPoints();
        return -1;
    }
    pointCount = static_cast<int>(points.size());
    // Kept as earlier versions set it; a value that is no leg makes the next location search
    // all legs.
    currentLeg = other.activePoint;
    RecomputeLegs();
    return 1;
}

RoutePointDef* CRoute::GetPointAt(int index) const
{
    if (index < 1 || index > pointCount)
        return nullptr;
    return points[static_cast<std::size_t>(index - 1)].get();
}

int CRoute::GetPoint(RoutePointDef& out, int index) const
{
    const RoutePointDef* p = GetPointAt(index);
    if (!p)
        return 0;
    out.CopyFrom(*p);
    return 1;
}

int CRoute::SetPoint(const RoutePointDef& point, int index)
{
    RoutePointDef* p = GetPointAt(index);
    if (!p)
        return 0;
    p->CopyFrom(point);
    p->waypoint.index = index;
    RecomputeLegsFrom(std::max(index - 1, 1), pointCount);
    RecomputeTotalDistance();
    if (sailingMethod == 0)
        greatCircleStale = true;
    return 1;
}

bool CRoute::ReservePoints(int count)
{
    try {
        points.reserve(static_cast<std::size_t>(std::max(count, 0)));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

int CRoute::InsertPoint(const CWaypoint& waypoint, int a)
{
    if (a < 1 || a > pointCount + 1)
        return 0;
    try {
        auto point = std::make_unique<RoutePointDef>();
        point->waypoint = waypoint;
        point->waypoint.index = a;
        points.insert(points.begin() + (a - 1), std::move(point));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    ++pointCount;
    Changed();
    // The active point stays on its point, which a point inserted at or before it pushes on.
    if (activePoint >= a)
        ++activePoint;
    if (movedPoint_ >= a)
        ++movedPoint_;  // the drag stays on its point
    FollowLegsMoved(a - 1, 1);
    if (pointCount >= 2) {
        RecomputeLegsFrom(std::max(a - 1, 1), pointCount);
        // An appended point adds one leg to the legs before it, so the readers that append a
        // route point by point stay linear in its points; the sum is the same, in the same
        // order, as a whole recomputation gives.
        if (a == pointCount)
            totalDistance += points[static_cast<std::size_t>(a - 2)]->legDistance;
        else
            RecomputeTotalDistance();
    }
    if (sailingMethod == 0)
        greatCircleStale = true;
    return 1;
}

int CRoute::DeletePoint(int index, bool recompute)
{
    if (index < 1 || index > pointCount)
        return 0;
    if ((floating_ == kFirstPointFloats && index == 1) || (floating_ == kLastPointFloats && index == pointCount))
        floating_ = kNoFloatingEnd;  // the floating point is gone
    if (index == movedPoint_)
        EndPointMove();  // the dragged point is gone
    else if (index < movedPoint_)
        --movedPoint_;
    // The point taking the active place is flagged as the point steered to was.
    const bool flagged = index == activePoint && points[static_cast<std::size_t>(index - 1)]->waypoint.active;
    if (pointCount == 1) {
        RemoveAllPoints();
    } else {
        ReleasePoints(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(index));
    }
    // The active point stays on its point; the active point removed gives way to the point
    // after it (to the last, when it was the last), and with no point left there is none.
    if (activePoint > index)
        --activePoint;
    if (activePoint > pointCount)
        activePoint = pointCount;
    if (activePoint == 0)
        activePoint = -1;
    if (flagged)
        if (CWaypoint* next = GetActivePointWaypoint())
            next->SetActive(true);
    FollowLegsMoved(index - 1, -1);
    if (recompute)
        RecomputeLegs();
    if (sailingMethod == 0)
        greatCircleStale = true;
    return 1;
}

int CRoute::DeletePoints(int first, int last)
{
    int result = 1;
    for (int n = 0; n < last - first + 1; ++n) {
        result = DeletePoint(first, false);
        if (result != 1)
            break;
    }
    RecomputeLegs();
    return result;
}

void CRoute::FollowLegsMoved(int changed, int by)
{
    // Leg i runs from point i + 1: the legs starting after the changed place move with their
    // points; the legs meeting at it are no longer the legs they were, so the next location
    // searches all legs.
    if (currentLeg < 0)
        return;
    if (currentLeg >= changed + (by > 0 ? 0 : 1))
        currentLeg += by;
    else if (currentLeg >= changed - 1)
        ResetLocation();
    // Before the first leg and beyond the last say where the route starts and ends: once
    // another leg is first or last (a route extended past its end after the vessel arrived),
    // the next location searches all legs, so the vessel moves on to the new point.
    if ((locateState == kLocateBefore && currentLeg != 0) ||
        (locateState == kLocateBeyond && currentLeg != pointCount - 2))
        ResetLocation();
}

void CRoute::RemoveAllPoints()
{
    floating_ = kNoFloatingEnd;
    movedPoint_ = -1;
    greatCirclePoints.clear();
    greatCircleLegCount = 0;
    ReleasePoints(0, points.size());
    totalDistance = 0.0;
}

void CRoute::ReleasePoints(std::size_t first, std::size_t end)
{
    end = std::min(end, points.size());
    if (first >= end)
        return;
    if (departures_ && *departures_) {
        ListDepartures leaving;
        for (std::size_t i = first; i < end; ++i)
            leaving.waypoints.push_back(&points[i]->waypoint);
        (*departures_)(leaving);
    }
    Changed();
    const auto begin = points.begin();
    points.erase(begin + static_cast<std::ptrdiff_t>(first), begin + static_cast<std::ptrdiff_t>(end));
    pointCount = static_cast<int>(points.size());
}

void CRoute::Reverse()
{
    if (pointCount < 2)
        return;
    std::reverse(points.begin(), points.end());
    for (int i = 1; i <= pointCount; ++i)
        points[static_cast<std::size_t>(i - 1)]->waypoint.index = i;
    // The active point stays on its waypoint, now at the mirrored place, so that the vessel
    // keeps steering to the point it was steering to.
    if (activePoint >= 1 && activePoint <= pointCount)
        activePoint = pointCount + 1 - activePoint;
    if (movedPoint_ >= 1)
        movedPoint_ = pointCount + 1 - movedPoint_;
    RecomputeLegs();
    if (sailingMethod == 0)
        greatCircleStale = true;
}

void CRoute::ComputeLeg(int p)
{
    RoutePointDef& from = *points[static_cast<std::size_t>(p - 1)];
    const RoutePointDef& to = *points[static_cast<std::size_t>(p)];
    double distance = 0, bearing = 0, reverse = 0;
    // A point without a position (never set) makes a leg of no length rather than a number
    // computed from the largest double.
    if (!from.waypoint.HasPosition() || !to.waypoint.HasPosition()) {
        from.legDistance = from.bearing = from.reverseBearing = 0.0;
        return;
    }
    if (RouteSpheroid().GetCourse(from.waypoint.position.x, from.waypoint.position.y, to.waypoint.position.x,
                                  to.waypoint.position.y, &distance, &bearing, &reverse, sailingMethod)) {
        from.legDistance = distance;
        from.bearing = bearing * kDegreesPerRadian;
        from.reverseBearing = reverse * kDegreesPerRadian;
    }
}

bool CRoute::RecomputeLegs()
{
    Changed();
    if (pointCount < 2) {
        if (pointCount == 1)
            points[0]->kilometrePost = 0.0;
        totalDistance = 0.0;
        return false;
    }
    RecomputeLegsFrom(1, pointCount);
    RecomputeTotalDistance();
    return true;
}

void CRoute::RecomputeLegsFrom(int p, int count)
{
    Changed();
    count = std::min(count, pointCount);
    if (count < 1)
        return;
    p = std::max(p, 1);
    points[0]->kilometrePost = 0.0;
    for (int i = p; i < count; ++i) {
        ComputeLeg(i);
        const RoutePointDef& from = *points[static_cast<std::size_t>(i - 1)];
        points[static_cast<std::size_t>(i)]->kilometrePost = from.kilometrePost + from.legDistance / 1000.0;
    }
}

void CRoute::RecomputeTotalDistance()
{
    totalDistance = 0.0;
    for (int i = 1; i < pointCount; ++i)
        totalDistance += points[static_cast<std::size_t>(i - 1)]->legDistance;
}

void CRoute::AdvanceActivePoint()
{
    if (activePoint < pointCount)
        ++activePoint;
}

CWaypoint* CRoute::GetActivePointWaypoint() const
{
    RoutePointDef* p = GetPointAt(activePoint);
    return p ? &p->waypoint : nullptr;
}

void CRoute::MakeDefaultPointName(std::string& out) const
{
    if (pointCount == 0) {
        out = name + ".WP1";
        return;
    }
    for (int n = pointCount + 1;; ++n) {
        std::string candidate = name + ".WP" + std::to_string(n);
        const bool taken = std::any_of(points.begin(), points.end(),
                                       [&](const auto& p) { return p->waypoint.name == candidate; });
        if (!taken) {
            out = std::move(candidate);
            return;
        }
    }
}

void CRoute::RenumberDefaultPointNames()
{
    Changed();
    for (int p = 1; p <= pointCount; ++p) {
        std::string& pointName = points[static_cast<std::size_t>(p - 1)]->waypoint.name;
        const std::size_t at = pointName.find("WP");
        if (at != std::string::npos && at + 2 < pointName.size() && pointName[at + 2] >= '0' &&
            pointName[at + 2] <= '9')
            pointName = name + ".WP" + std::to_string(p);
    }
}

void CRoute::SetActive(bool on)
{
    active = on;
    RebuildPens();
}

void CRoute::SetSailingMethod(int method)
{
    sailingMethod = method;
    RecomputeLegs();
    if (sailingMethod == 0) {
        greatCircleStale = true;
    } else {
        greatCirclePoints.clear();
        greatCircleLegCount = 0;
        greatCircleStale = false;
    }
}

void CRoute::SetColour(std::uint32_t colour, bool activeColourToo)
{
    if (activeColourToo)
        activeColour = colour;
    else
        normalColour = colour;
    RebuildPens();
}

void CRoute::SetLineWidth(int width)
{
    lineWidth = static_cast<std::uint16_t>(std::clamp(width, 0, 0xFFFF));
    penWidth = lineWidth;
    RebuildPens();
}

void CRoute::RebuildPens()
{
    const auto width = static_cast<std::int16_t>(std::clamp(penWidth, 0, 0x7FFF));
    routePen = tagPen{0, width, GetDisplayModeColour(active ? activeColour : normalColour), -1};
    corridorPen = tagPen{0, width, GetDisplayModeColour(corridorColour), -1};
}

void CRoute::SetPrintScale(const IChartMapping& chart)
{
    const int s = static_cast<int>((chart.GetPrintScaleX() + chart.GetPrintScaleY()) * 0.5);
    SetRouteLabelSize(s * 80);
    penWidth = s * lineWidth;
    RebuildPens();
}

void CRoute::ResetScreenScale()
{
    SetRouteLabelSize(80);
    penWidth = lineWidth;
    RebuildPens();
}

void CRoute::ResetLocation()
{
    currentLeg = -1;
    neighbourLeg = -1;
    locateState = kLocateNone;
}
