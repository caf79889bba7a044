#pragma once
// The own vessel: a drawn target that the main frame updates once per processed fix from the
// GPS and the gyro, and that follows the active route or waypoint: distance and bearing to
// go, velocity made good, time to go and arrival times, cross-track error and its alarms,
// automatic advance along the route, the course to steer against the tidal stream, and the
// course and speed through the water. It also holds the anchor watch and the man-overboard
// state.
//
// Angles radians unless stated, distances metres, speeds knots, times seconds of the program
// clock; kNoValue marks a value that is not known. Updated on the user-interface thread only.

#include <cstdint>
#include <string>

#include "instruments/Target.h"
#include "routes/Activation.h"
#include "routes/ListDepartures.h"
#include "routes/Waypoint.h"

class CNP159;
class CRoute;
class CTidalDiamond;

// What the vessel is steering to.
enum NavigationMode : std::int32_t {
    kNavigateNothing = 0,
    kNavigateManOverboard = 1,
    kNavigateWaypoint = 2,
    kNavigateRoute = 3,
};

inline constexpr const char* kManOverboardName = "MOB";
inline constexpr int kManOverboardSymbol = 3;

class CVessel : public CTarget, public IActiveTarget {
public:
    // Reset, inactive, then the settings file "Vessel".
    CVessel();
    ~CVessel() override = default;

    // Copies the navigation state, the anchor watch, man overboard, the followed route and
    // waypoint and the outline; the display settings stay (CTarget::Copy copies those).
    void Copy(const CVessel& other);
    using CTarget::Copy;

    // The main frame's tidal diamonds and tide data; either may be null (no stream).
    void SetTides(CTidalDiamond* diamonds, CNP159* tides)
    {
        diamonds_ = diamonds;
        tides_ = tides;
    }

    // One processed fix: when Active and tracking, takes the sensors, recomputes the
    // navigation and the course and speed through the water.
    void Update(double time, const CGps* gps, const CGyro* gyro);
    // Recomputes everything that follows from the position and the route or waypoint.
    void UpdateNavigation(double now);

    // ---- Route and waypoint ----
    // The waypoint to steer to. While Man Overboard is raised the vessel goes on steering to
    // its mark whatever it is set to: the waypoint (none after a Deactivate) is then kept aside
    // as what is steered to once Man Overboard is cleared. Every activation control comes
    // through here, so none can take the vessel off the mark.
    //
    // The same fact decides how the choice is shown: the waypoint and route kept aside are
    // flagged not active (the flag the chart's colours and symbols, the lists and the dialogs
    // read), as Man Overboard flags the ones it sets aside, so that the mark is the one target
    // on the screen; clearing Man Overboard flags them active. The activation controls set the
    // flags of what they choose first and then tell the vessel.
    void SetActiveWaypoint(CWaypoint* waypoint) override;
    void SetActiveRoute(CRoute* route) override;
    // The waypoint steered to: the man-overboard mark while Man Overboard is raised; while a
    // route is followed, the point at the route's active place as placed, read from the route
    // itself so that no edit, advance or removal of its points can leave the two apart, and so
    // that a point a chart tool drags is steered to where it stood until a click places it
    // (CRoute::PlacedWaypoint: then a copy of the point, not the point itself); otherwise the
    // database waypoint set. None while nothing is steered to, and none while the route's
    // active place holds a point no click has placed.
    CWaypoint* GetActiveWaypoint() const override;
    CRoute* GetActiveRoute() const { return activeRoute_; }
    // What is left to go to the end of what is steered along (metres): the distance to go, plus
    // the legs of a followed route from the point steered to on. Under Man Overboard the mark is
    // the end: the route set aside adds nothing until it is followed again. kNoValue while the
    // distance to go is unknown.
    double GetDistanceToEnd() const;
    NavigationMode GetNavigationMode() const { return navigationMode_; }
    // Lets go of every object of `leaving`: the waypoint steered to, the route followed and
    // the waypoint Man Overboard put aside, so that clearing Man Overboard steers to nothing
    // rather than to a freed waypoint. Man Overboard itself stays raised.
    void LetGo(const ListDepartures& leaving);
    // The waypoint Man Overboard put aside, or an activation chose while it was raised, to be
    // steered to when it is cleared.
    const CWaypoint* GetSavedWaypoint() const { return savedWaypoint_; }

    // The position comes from a GPS that has sent nothing for longer than its interval; the
    // main frame sets it and the symbol shows the position as old until the next fix. Nothing
    // computed from the fix (the predictors, the steering panes) is shown meanwhile.
    bool positionStale = false;
    // The same for the heading, from a gyro silent for longer than its interval: the heading
    // predictor is not drawn and the rolling road steers by the course over the ground.
    bool headingStale = false;

    // ---- Results ----
    double GetLegDistance() const { return alongTrack_; }
    double GetEtaToWaypoint() const { return waypointEta_; }
    double GetEtaToRouteEnd() const { return routeEndEta_; }
    const tagXY& GetLegStart() const { return legStart_; }
    double GetLegBearing() const { return legBearing_; }
    const std::string& GetAutopilotText() const { return autopilotText_; }
    // Set (radians) and rate (knots) of the stream at the vessel.
    void GetTideSetDrift(double& set, double& rate) const
    {
        set = tidalSet_;
        rate = tidalRate_;
    }
    char GetCrossTrackSide() const { return side_; }
    double GetTimeToGo() const { return timeToGo_; }
    double GetVmg() const { return vmg_; }
    double GetCourseToSteer() const { return courseToSteer_; }
    double GetCrossTrackError() const { return crossTrackError_; }
    double GetPredictedCrossTrackError() const { return predictedCrossTrackError_; }
    bool IsWaypointReached() const { return waypointReached_; }
    bool IsOnRouteLeg() const { return onRouteLeg_; }
    bool IsCrossTrackAlarm() const { return crossTrackAlarm_; }
    bool IsPredictedCrossTrackAlarm() const { return predictedCrossTrackAlarm_; }

    // ---- Anchor watch ----
    // Radius in metres; kNoValue ends the watch. Any other radius anchors the watch at the
    // vessel's present position (none while the vessel has no position).
    void SetAnchorWatchRadius(double radius);
    double GetAnchorWatchRadius() const { return anchorRadius_; }
    // The radius that puts the watch circle's edge at a chosen position: the great-circle
    // distance from the vessel to it; kNoValue while either position is unknown.
    double GetAnchorRadiusTo(const tagXY& edge) const;
    // True while the vessel lies inside the circle. False when no anchor position is set or
    // the vessel's position is unknown, so the console reports "Outside Area".
    bool CheckAnchorWatch() const;
    const tagXY& GetAnchorPosition() const { return anchorPosition_; }
    // Whether the circle is drawn (printing switches it by its print option).
    bool IsAnchorWatchOn() const { return anchorCircleShown_; }
    void SetAnchorWatch(bool on) { anchorCircleShown_ = on; }

    // ---- Man overboard ----
    // On: marks the present position as the waypoint "MOB", sets the route and waypoint being
    // followed aside and steers to the mark. Off: clears the mark and restores them, or what an
    // activation chose meanwhile (SetActiveWaypoint, SetActiveRoute); a followed route steers
    // on to the point at its active place (whether or not the point set aside is still there,
    // LetGo). Asking for the state already held changes nothing.
    void ToggleManOverboard(bool on);
    bool IsManOverboard() const { return mob_.active; }
    tagXY* GetMobPosition() { return &mob_.position; }
    const CWaypoint& GetMobWaypoint() const { return mob_; }
    // The copy of the condition that only printing saves and restores.
    void SetMobFlag(bool on) { mob_.display = on; }
    bool GetMobFlag() const { return mob_.display; }

private:
    // The cross-track limit in nautical miles of the present mode; 0 means no alarm.
    double CrossTrackLimit() const;
    // Moves the route's active point to follow the position; sets the along-track value and
    // the cross-track error.
    void AdvanceOnRoute(int sailingMethod);
    // The sum of the leg lengths (metres) from the route's active point to its last point.
    double RemainingRouteLegs() const;
    void ClearSteering();
    // The followed route has no points left: it is no longer followed (nor flagged active),
    // and the distance, bearing, time and arrival to go are none.
    void StopFollowingEmptyRoute();

    NavigationMode navigationMode_ = kNavigateNothing;
    bool anchorCircleShown_ = true;
    double anchorRadius_ = kNoValue;
    bool crossTrackAlarm_ = false;
    bool predictedCrossTrackAlarm_ = false;
    bool onRouteLeg_ = false;
    bool waypointReached_ = false;
    char side_ = 'S';
    double courseToSteer_ = kNoValue;
    double vmg_ = kNoValue;
    double timeToGo_ = kNoValue;
    double waypointEta_ = kNoValue;
    double routeEndEta_ = kNoValue;
    double crossTrackError_ = kNoValue;
    double alongTrack_ = kNoValue;
    double predictedCrossTrackError_ = kNoValue;
    double legBearing_ = kNoValue;  // degrees
    // The stream at the vessel; none until a diamond gives one (not a stream of 0).
    double tidalSet_ = kNoValue;
    double tidalRate_ = kNoValue;
    tagXY anchorPosition_{kNoValue, kNoValue};
    tagXY legStart_{kNoValue, kNoValue};
    std::string autopilotText_;
    CWaypoint mob_;
    CWaypoint* activeWaypoint_ = nullptr;
    CWaypoint* savedWaypoint_ = nullptr;
    CRoute* activeRoute_ = nullptr;
    CTidalDiamond* diamonds_ = nullptr;
    CNP159* tides_ = nullptr;
};
