#include "instruments/Vessel.h"

#include <cmath>
#include <numbers>

#include "foundation/ProgramOptions.h"
#include "foundation/Units.h"
#include "geodesy/Spheroid.h"
#include "routes/Route.h"
#include "tides/StreamVectors.h"
#include "tides/TidalDiamond.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kRadiansPerDegree = kPi / 180.0;
constexpr double kKnotsPerMetrePerSecond = 3600.0 / 1852.0;

bool IsKnown(const tagXY& p) { return p.x != kNoValue && p.y != kNoValue; }
bool IsSpeedKnown(double sog) { return sog > 0.0 && sog != kNoValue; }
bool IsDirectionKnown(double angle) { return angle != -1.0 && angle != kNoValue && std::isfinite(angle); }

double WrapHalfTurn(double degrees)
{
    double d = std::fmod(degrees, 360.0);
    if (d <= -180.0)
        d += 360.0;
    else if (d > 180.0)
        d -= 360.0;
    return d;
}

}  // namespace

CVessel::CVessel()
{
    Reset(300);
    active = false;
    headingMissing = true;
    tracking = true;
    mob_.name = kManOverboardName;
    mob_.SetSymbol(kManOverboardSymbol);
    mob_.active = false;
    LoadSettings();
}

void CVessel::Copy(const CVessel& o)
{
    active = o.active;
    recentreVesselOnScreen = o.recentreVesselOnScreen;
    anchorCircleShown_ = o.anchorCircleShown_;
    headingMissing = o.headingMissing;
    tracking = o.tracking;
    crossTrackAlarm_ = o.crossTrackAlarm_;
    predictedCrossTrackAlarm_ = o.predictedCrossTrackAlarm_;
    onRouteLeg_ = o.onRouteLeg_;
    waypointReached_ = o.waypointReached_;
    gpsSymbol = o.gpsSymbol;
    fourthFreeLine = o.fourthFreeLine;
    side_ = o.side_;
    tidalSet_ = o.tidalSet_;
    tidalRate_ = o.tidalRate_;
    courseToSteer_ = o.courseToSteer_;
    vmg_ = o.vmg_;
    timeToGo_ = o.timeToGo_;
    waypointEta_ = o.waypointEta_;
    routeEndEta_ = o.routeEndEta_;
    crossTrackError_ = o.crossTrackError_;
    alongTrack_ = o.alongTrack_;
    predictedCrossTrackError_ = o.predictedCrossTrackError_;
    anchorRadius_ = o.anchorRadius_;
    fixTime = o.fixTime;
    legBearing_ = o.legBearing_;
    anchorPosition_ = o.anchorPosition_;
    legStart_ = o.legStart_;
    mob_ = o.mob_;
    autopilotText_ = o.autopilotText_;
    navigationMode_ = o.navigationMode_;
    // A copy that steers to the copied vessel's man-overboard mark steers to its own.
    activeWaypoint_ = o.activeWaypoint_ == &o.mob_ ? &mob_ : o.activeWaypoint_;
    savedWaypoint_ = o.savedWaypoint_;
    activeRoute_ = o.activeRoute_;
    outline = o.outline;
    outlineLength = o.outlineLength;
}

void CVessel::Update(double time, const CGps* gps, const CGyro* gyro)
{
    if (!active || !tracking)
        return;
    UpdateFromSensors(time, gps, gyro);
    UpdateNavigation(time);
    if (IsDirectionKnown(cog) && sog >= 0.0 && sog != kNoValue) {
        // The water moves the vessel along the stream; through the water it makes good the
        // ground track with the stream taken off.
        const bool stream = tidalSet_ != kNoValue && tidalRate_ != kNoValue;
        const double reversedSet = stream ? std::fmod(tidalSet_ + kPi, kTwoPi) : 0.0;
        ComputeTrackThroughStream(cog, sog, reversedSet, stream ? tidalRate_ : 0.0, courseThroughWater,
                                  speedThroughWater);
    } else {
        courseThroughWater = kNoValue;
        speedThroughWater = kNoValue;
    }
}

void CVessel::ClearSteering()
{
    crossTrackError_ = kNoValue;
    predictedCrossTrackError_ = kNoValue;
    courseToSteer_ = kNoValue;
    alongTrack_ = kNoValue;
    crossTrackAlarm_ = false;
    predictedCrossTrackAlarm_ = false;
    waypointReached_ = false;
    onRouteLeg_ = false;
}

void CVessel::StopFollowingEmptyRoute()
{
    activeRoute_->SetActive(false);
    activeRoute_->activePoint = -1;
    activeRoute_ = nullptr;
    // Man Overboard keeps its mark; the point it put aside was one of the route's.
    if (activeWaypoint_ != &mob_)
        SetActiveWaypoint(nullptr);
    savedWaypoint_ = nullptr;
    distanceToGo = kNoValue;
    bearingToGo = kNoValue;
    vmg_ = kNoValue;
    timeToGo_ = kNoValue;
    waypointEta_ = kNoValue;
    routeEndEta_ = kNoValue;
    ClearSteering();
}

double CVessel::CrossTrackLimit() const
{
    if (navigationMode_ == kNavigateRoute)
        return activeRoute_ ? activeRoute_->crossTrackTolerance : 0.0;
    return ProgramOptions.EnableCrossTrackAlarm ? ProgramOptions.CrossTrackTolerance : 0.0;
}

void CVessel::AdvanceOnRoute(int sailingMethod)
{
    CRoute& route = *activeRoute_;
    double kp = 0.0, along = 0.0, cross = 0.0, toGo = 0.0;
    const int leg = route.LocateOnRoute(position, kp, along, cross, toGo);
    if (leg < 0)
        return;
    alongTrack_ = along;
    crossTrackError_ = cross;
    // Before the first leg the vessel still steers to the route's first point. The location
    // knows only the points placed, so the vessel never moves on to a point a tool holds.
    const int next = route.locateState == kLocateBefore ? leg + 1 : leg + 2;
    if (next == route.activePoint || !route.IsPlacedPoint(next))
        return;
    if (CWaypoint* old = route.GetActivePointWaypoint())
        old->SetActive(false);
    route.activePoint = next;
    route.GetPointAt(next)->waypoint.SetActive(true);
    legStart_ = position;
    const tagXY point = route.PlacedPosition(next);
    double bearing = 0.0;
    if (GlobalSpheroid().GetCourse(position.x, position.y, point.x, point.y, nullptr, &bearing, nullptr,
                                   sailingMethod))
        legBearing_ = bearing / kRadiansPerDegree;
}

double CVessel::RemainingRouteLegs() const
{
    return activeRoute_->PlacedLegsFrom(activeRoute_->activePoint);
}

void CVessel::UpdateNavigation(double now)
{
    const int method = ProgramOptions.ActiveWaypointComputeMode;
    const CSpheroid& spheroid = GlobalSpheroid();
    UpdatePredictors();

    // A followed route left with no points has nothing to steer to: it is followed no
    // longer, and nothing measured to the point it steered to before stands.
    if (activeRoute_ && activeRoute_->GetPointCount() == 0)
        StopFollowingEmptyRoute();

    // 1. What to steer to.
    tagXY target{kNoValue, kNoValue};
    if (IsManOverboard()) {
        navigationMode_ = kNavigateManOverboard;
        target = mob_.position;
    } else if (activeRoute_) {
        navigationMode_ = kNavigateRoute;
        // The route is located first, so that the values of this fix are those of the point
        // it steers to from now on (and a route activated without a current point aims at
        // the point its location gives, never at 0 N 0 E).
        alongTrack_ = kNoValue;
        crossTrackError_ = kNoValue;
        if (HasPosition())
            AdvanceOnRoute(method);
        // The route as placed: a point a chart tool holds (the end following the mouse, a
        // point being dragged) is steered to, and the leg started from, where it was placed.
        const int i = activeRoute_->activePoint;
        if (activeRoute_->IsPlacedPoint(i)) {
            target = activeRoute_->PlacedPosition(i);
            if (activeRoute_->IsPlacedPoint(i - 1))
                legStart_ = activeRoute_->PlacedPosition(i - 1);
        }
    } else if (activeWaypoint_) {
        navigationMode_ = kNavigateWaypoint;
        target = activeWaypoint_->position;
    } else {
        navigationMode_ = kNavigateNothing;
    }

    if (navigationMode_ == kNavigateNothing || !IsKnown(target) || !HasPosition()) {
        ClearSteering();
    } else {
        // 2. Distance and bearing to go.
        double distance = 0.0, bearing = 0.0;
        if (spheroid.GetCourse(position.x, position.y, target.x, target.y, &distance, &bearing, nullptr, method)) {
            distanceToGo = distance;
            bearingToGo = bearing;
        }
        double mid = (position.y + target.y) / 2.0;
        const double mile = GetLatitudeMinuteLength(&mid);

        // 3. The stream at the nearest diamond, now.
        if (diamonds_ && tides_ && diamonds_->HasStreamAt(position.x, position.y)) {
            const auto [set, rate] = diamonds_->GetStreamNow(position.x, position.y, *tides_);
            tidalSet_ = set == kNoValue ? kNoValue : set * kRadiansPerDegree;
            tidalRate_ = rate == kNoValue ? kNoValue : rate * kKnotsPerMetrePerSecond;
        } else if (diamonds_ && !diamonds_->diamonds.empty()) {
            // Diamonds, but none near: no stream is known here (not a stream of 0).
            tidalSet_ = tidalRate_ = kNoValue;
        }
        const bool stream = tidalSet_ != kNoValue && tidalRate_ != kNoValue;

        // 4. Course to steer to make good the bearing to go through the stream.
        if (IsSpeedKnown(sog)) {
            const double b = bearingToGo / kRadiansPerDegree;
            double course = 0.0, speed = 0.0;
            courseToSteer_ = kNoValue;
            if (ComputeCourseToSteer(b, sog, stream ? tidalSet_ / kRadiansPerDegree : 0.0, stream ? tidalRate_ : 0.0,
                                     &course, &speed) &&
                speed > 0.0)
                courseToSteer_ = (b + WrapHalfTurn(course - b)) * kRadiansPerDegree;
        }

        // 5. Velocity made good and the time to go.
        vmg_ = IsSpeedKnown(sog) && IsDirectionKnown(cog) ? std::cos(std::fmod(bearingToGo - cog + kTwoPi, kTwoPi)) * sog
                                                          : 0.0;
        if (vmg_ > 0.0) {
            timeToGo_ = distanceToGo / mile / vmg_ * 3600.0;
            waypointEta_ = now + timeToGo_;
        } else {
            timeToGo_ = kNoValue;
            waypointEta_ = kNoValue;
        }

        // 6. The cross-track error of the leg (of a route, found by its location above).
        if (navigationMode_ != kNavigateRoute) {
            alongTrack_ = kNoValue;
            crossTrackError_ = kNoValue;
        }
        if (navigationMode_ != kNavigateRoute && IsKnown(legStart_) && legStart_ != target) {
            // A waypoint or the man-overboard mark is steered to along the leg from where
            // the steering began, so its tolerance can raise the cross-track alarm too.
            double along = 0.0, cross = 0.0, toGo = 0.0;
            spheroid.GetCrossTrack(position.x, position.y, legStart_.x, legStart_.y, target.x, target.y, 1, &along,
                                   &cross, &toGo, method);
            crossTrackError_ = cross;
        }

        // 7. Arrival, route leg and cross-track alarms.
        if (IsManOverboard()) {
            waypointReached_ = false;
            onRouteLeg_ = false;
        } else {
            const CWaypoint* steered = GetActiveWaypoint();
            waypointReached_ = steered && steered->arrivalRadius > distanceToGo / mile;
            onRouteLeg_ = activeRoute_ && !waypointReached_ && activeRoute_->locateState == 1;
        }
        const double limit = CrossTrackLimit() * mile;
        crossTrackAlarm_ = limit > 0.0 && crossTrackError_ != kNoValue && std::fabs(crossTrackError_) >= limit;
        predictedCrossTrackAlarm_ = false;
        predictedCrossTrackError_ = kNoValue;
        if (predictorDuration > 0 && IsKnown(coursePredictorEnd) && IsKnown(legStart_) && legStart_ != target) {
            double along = 0.0, cross = 0.0, toGo = 0.0;
            spheroid.GetCrossTrack(coursePredictorEnd.x, coursePredictorEnd.y, legStart_.x, legStart_.y, target.x,
                                   target.y, 1, &along, &cross, &toGo, method);
            predictedCrossTrackError_ = cross;
            predictedCrossTrackAlarm_ = limit > 0.0 && std::fabs(cross) >= limit;
        }

        // 8. Arrival at the end of the route: at the active point, then along the remaining
        // legs at the present speed.
        routeEndEta_ = waypointEta_;
        if (navigationMode_ == kNavigateRoute && activeRoute_->StoredPointCount() > 1) {
            routeEndEta_ = waypointEta_ == kNoValue || !IsSpeedKnown(sog)
                               ? kNoValue
                               : waypointEta_ + RemainingRouteLegs() / mile / sog * 3600.0;
        }
    }

    // 9. The side of the track the vessel lies on.
    side_ = crossTrackError_ == kNoValue || crossTrackError_ >= 0.0 ? 'L' : 'R';
}

double CVessel::GetDistanceToEnd() const
{
    if (distanceToGo == kNoValue)
        return kNoValue;
    if (!activeRoute_ || IsManOverboard())
        return distanceToGo;
    // The legs placed from the active point on.
    return activeRoute_->PlacedLegsFrom(activeRoute_->activePoint) + distanceToGo;
}

CWaypoint* CVessel::GetActiveWaypoint() const
{
    if (activeRoute_ && activeWaypoint_ != &mob_)
        return activeRoute_->PlacedWaypoint(activeRoute_->activePoint);
    return activeWaypoint_;
}

void CVessel::SetActiveWaypoint(CWaypoint* waypoint)
{
    // Man Overboard keeps the vessel on its mark whatever control changes the activation
    // meanwhile (a route or waypoint activated or deactivated by menu, dialog, console button
    // or any later command, all of which come through here): the choice is kept aside as what
    // is steered to once Man Overboard is cleared, none when it was deactivated. The mark
    // stays the target the autopilot, the console and the panes are given.
    if (IsManOverboard()) {
        savedWaypoint_ = waypoint;
        if (waypoint)
            waypoint->SetActive(false);  // what follows the mark, not what is followed
        return;
    }
    activeWaypoint_ = waypoint;
    if (waypoint) {
        legStart_ = position;
        double bearing = 0.0;
        legBearing_ = kNoValue;
        if (HasPosition() && waypoint->HasPosition() &&
            GlobalSpheroid().GetCourse(position.x, position.y, waypoint->position.x, waypoint->position.y, nullptr,
                                       &bearing, nullptr, ProgramOptions.ActiveWaypointComputeMode))
            legBearing_ = bearing / kRadiansPerDegree;
    } else {
        legBearing_ = kNoValue;
        legStart_ = {kNoValue, kNoValue};
    }
}

void CVessel::SetActiveRoute(CRoute* route)
{
    activeRoute_ = route;
    // Set aside under Man Overboard like the route it set aside: drawn and listed as followed
    // only once Man Overboard is cleared.
    if (route && IsManOverboard())
        route->SetActive(false);
}

void CVessel::SetAnchorWatchRadius(double radius)
{
    anchorRadius_ = radius;
    if (radius != kNoValue)
        anchorPosition_ = position;
}

double CVessel::GetAnchorRadiusTo(const tagXY& edge) const
{
    double distance = 0.0;
    if (!HasPosition() || !IsKnown(edge) ||
        !GlobalSpheroid().GetCourse(position.x, position.y, edge.x, edge.y, &distance, nullptr, nullptr, GreatCircle))
        return kNoValue;
    return distance;
}

bool CVessel::CheckAnchorWatch() const
{
    if (!IsKnown(anchorPosition_) || !HasPosition())
        return false;
    double distance = 0.0;
    if (!GlobalSpheroid().GetCourse(position.x, position.y, anchorPosition_.x, anchorPosition_.y, &distance, nullptr,
                                    nullptr, GreatCircle))
        return false;
    return anchorRadius_ > distance;
}

void CVessel::LetGo(const ListDepartures& leaving)
{
    if (leaving.Includes(savedWaypoint_))
        savedWaypoint_ = nullptr;
    if (leaving.Includes(activeRoute_))
        activeRoute_ = nullptr;
    if (activeWaypoint_ != &mob_ && leaving.Includes(activeWaypoint_))
        SetActiveWaypoint(nullptr);
}

void CVessel::ToggleManOverboard(bool on)
{
    if (on == mob_.active)
        return;
    mob_.name = kManOverboardName;
    mob_.active = on;
    mob_.display = on;
    if (on) {
        mob_.position = position;
        legStart_ = position;
        if (activeRoute_)
            activeRoute_->SetActive(false);
        // The waypoint itself, not the copy of a dragged point as placed.
        CWaypoint* steered = activeRoute_ && activeWaypoint_ != &mob_ ? activeRoute_->GetActivePointWaypoint()
                                                                      : activeWaypoint_;
        if (steered) {
            steered->SetActive(false);
            savedWaypoint_ = steered;
        }
        activeWaypoint_ = &mob_;
    } else {
        mob_.position = {kNoValue, kNoValue};
        activeWaypoint_ = savedWaypoint_;
        // A followed route steers to the point at its active place, whatever happened to the
        // point put aside meanwhile (the route's points made anew by its property sheet, or
        // the point removed).
        if (activeRoute_)
            activeWaypoint_ = activeRoute_->GetActivePointWaypoint();
        if (activeWaypoint_)
            activeWaypoint_->SetActive(true);
        savedWaypoint_ = nullptr;
        if (activeRoute_)
            activeRoute_->SetActive(true);
    }
}
