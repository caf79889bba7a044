// The own vessel's navigation against GeodSolve and RhumbSolve references, route following on
// a synthetic track, the anchor watch and man overboard.
#include "instruments/Vessel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/DateTime.h"
#include "foundation/ProgramOptions.h"
#include "foundation/Units.h"
#include "geodesy/Spheroid.h"
#include "instruments/Gps.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/TargetTestSupport.h"
#include "routes/Route.h"
#include "tides/DiamondTestSupport.h"
#include "tides/NP159.h"
#include "tides/TideTestSupport.h"

namespace {

using targets_test::AngleDifference;
using targets_test::kDeg;

class VesselTest : public ::testing::Test {
protected:
    VesselTest() : savedOptions(ProgramOptions) {}
    ~VesselTest() override { ProgramOptions = savedOptions; }

    static tagXY At(double latDegrees, double lonDegrees) { return {lonDegrees * kDeg, latDegrees * kDeg}; }
    // The position `distance` metres from p on the bearing (degrees), by great circle.
    static tagXY Offset(const tagXY& p, double distance, double bearingDegrees)
    {
        tagXY out;
        GlobalSpheroid().GetGreatCirclePosition(p.y, p.x, distance, bearingDegrees * kDeg, &out.y, &out.x);
        return out;
    }
    static CWaypoint Waypoint(const tagXY& p, double arrivalRadius = 0.0)
    {
        CWaypoint w;
        w.position = p;
        w.arrivalRadius = arrivalRadius;
        return w;
    }

    instruments_test::SettingsDrive drive;
    ProgramOptionsDef savedOptions;
};

// Steering to a waypoint from a leg start, with the vessel off the leg by a known distance:
// distance and bearing to go, cross-track error, side and arrival time against GeographicLib.
TEST_F(VesselTest, WaypointNavigationMatchesGeographicLib)
{
    const auto rows = targets_test::ReadReferenceTable("vessel_navigation.txt");
    ASSERT_EQ(rows.size(), 8u);
    for (int method : {GreatCircle, RhumbLine}) {
        ProgramOptions.ActiveWaypointComputeMode = method;
        ProgramOptions.EnableCrossTrackAlarm = true;
        ProgramOptions.CrossTrackTolerance = 100.0;  // no alarm here
        for (const auto& r : rows) {
            SCOPED_TRACE(testing::Message() << "method " << method << " start " << r[0] << " " << r[1]);
            const double cross = r[5];
            const tagXY start = At(r[0], r[1]);
            const tagXY vessel = At(r[6], r[7]);
            CWaypoint target = Waypoint(At(r[8], r[9]));
            const double distance = method == GreatCircle ? r[10] : r[12];
            const double bearing = (method == GreatCircle ? r[11] : r[13]) * kDeg;

            CVessel v;
            v.position = start;
            v.SetActiveWaypoint(&target);
            v.position = vessel;
            v.sog = 7.5;
            v.cog = std::fmod(bearing + 25.0 * kDeg + 2 * std::numbers::pi, 2 * std::numbers::pi);
            const double now = 5000.0;
            v.UpdateNavigation(now);

            EXPECT_EQ(v.GetNavigationMode(), kNavigateWaypoint);
            EXPECT_NEAR(v.distanceToGo, distance, 0.01);
            EXPECT_NEAR(AngleDifference(v.bearingToGo, bearing), 0.0, 1e-5);
            // The leg is a geodesic from where the steering began.
            if (method == GreatCircle) {
                EXPECT_NEAR(v.GetCrossTrackError(), cross, 0.001);
                EXPECT_EQ(v.GetCrossTrackSide(), cross >= 0 ? 'L' : 'R');
            }
            double mid = (vessel.y + target.position.y) / 2;
            const double vmg = std::cos(25.0 * kDeg) * 7.5;
            // The course is set from the reference bearing, which the program's own differs
            // from by up to 0.1" on the 250 km leg: a relative 1e-6 in the speed made good.
            EXPECT_NEAR(v.GetVmg(), vmg, vmg * 1e-6);
            const double timeToGo = distance / GetLatitudeMinuteLength(&mid) / vmg * 3600.0;
            EXPECT_NEAR(v.GetTimeToGo(), timeToGo, timeToGo * 1e-6);
            EXPECT_NEAR(v.GetEtaToWaypoint(), now + timeToGo, timeToGo * 1e-6);
            EXPECT_EQ(v.GetEtaToRouteEnd(), v.GetEtaToWaypoint());
            EXPECT_FALSE(v.IsCrossTrackAlarm());
        }
    }
}

TEST_F(VesselTest, NothingFollowedGivesNoSteeringAndNoAlarm)
{
    CVessel v;
    v.position = At(50, -1);
    v.sog = 5;
    v.cog = 1.0;
    v.UpdateNavigation(100.0);
    EXPECT_EQ(v.GetNavigationMode(), kNavigateNothing);
    EXPECT_EQ(v.GetCrossTrackError(), kNoValue);
    EXPECT_EQ(v.GetPredictedCrossTrackError(), kNoValue);
    EXPECT_EQ(v.GetCourseToSteer(), kNoValue);
    EXPECT_EQ(v.GetCrossTrackSide(), 'L');
    EXPECT_FALSE(v.IsCrossTrackAlarm());
    EXPECT_FALSE(v.IsPredictedCrossTrackAlarm());
}

TEST_F(VesselTest, NoSpeedGivesNoTimeToGo)
{
    CVessel v;
    CWaypoint w = Waypoint(At(50.1, -1));
    v.position = At(50, -1);
    v.SetActiveWaypoint(&w);
    for (double sog : {0.0, -1.0}) {
        v.sog = sog;
        v.cog = 0.0;
        v.UpdateNavigation(100.0);
        EXPECT_EQ(v.GetVmg(), 0.0);
        EXPECT_EQ(v.GetTimeToGo(), kNoValue);
        EXPECT_EQ(v.GetEtaToWaypoint(), kNoValue);
    }
    // Steaming away from the waypoint makes no good either.
    v.sog = 6.0;
    v.cog = std::numbers::pi;
    v.UpdateNavigation(100.0);
    EXPECT_LT(v.GetVmg(), 0.0);
    EXPECT_EQ(v.GetTimeToGo(), kNoValue);
}

TEST_F(VesselTest, OnTheLegIsLeftSideAndOffItRaisesTheAlarmAtTheTolerance)
{
    ProgramOptions.ActiveWaypointComputeMode = GreatCircle;
    ProgramOptions.EnableCrossTrackAlarm = true;
    ProgramOptions.CrossTrackTolerance = 0.1;  // nautical miles
    const tagXY start = At(50, -1);
    CWaypoint w = Waypoint(Offset(start, 20000, 90));
    CVessel v;
    v.position = start;
    v.SetActiveWaypoint(&w);
    v.sog = 5;
    v.cog = 90 * kDeg;

    // Exactly on the leg: where it begins.
    v.UpdateNavigation(0);
    EXPECT_EQ(v.GetCrossTrackError(), 0.0);
    EXPECT_EQ(v.GetCrossTrackSide(), 'L');
    EXPECT_FALSE(v.IsCrossTrackAlarm());

    double lat = start.y;
    const double limit = 0.1 * GetLatitudeMinuteLength(&lat);
    struct Case {
        double cross;
        bool alarm;
        char side;
    } cases[] = {{limit - 2.0, false, 'L'}, {limit + 2.0, true, 'L'}, {-(limit + 2.0), true, 'R'}};
    for (const Case& c : cases) {
        const tagXY foot = Offset(start, 5000, 90);
        v.position = Offset(foot, std::fabs(c.cross), c.cross > 0 ? 180 : 0);
        v.UpdateNavigation(0);
        EXPECT_EQ(v.IsCrossTrackAlarm(), c.alarm) << c.cross;
        EXPECT_EQ(v.GetCrossTrackSide(), c.side) << c.cross;
    }

    // With the alarm switched off no tolerance applies.
    ProgramOptions.EnableCrossTrackAlarm = false;
    v.UpdateNavigation(0);
    EXPECT_FALSE(v.IsCrossTrackAlarm());
}

TEST_F(VesselTest, PredictedCrossTrackAlarmFromTheCoursePredictor)
{
    ProgramOptions.ActiveWaypointComputeMode = GreatCircle;
    ProgramOptions.EnableCrossTrackAlarm = true;
    ProgramOptions.CrossTrackTolerance = 0.2;
    const tagXY start = At(50, -1);
    CWaypoint w = Waypoint(Offset(start, 20000, 0));
    CVessel v;
    v.position = start;
    v.SetActiveWaypoint(&w);
    v.predictorDuration = 10;
    v.sog = 10.0;        // 1.67 NM in 10 minutes
    v.cog = 30 * kDeg;   // 0.83 NM off the leg at the predictor's end
    v.position = Offset(start, 1000, 0);
    v.UpdateNavigation(0);
    EXPECT_FALSE(v.IsCrossTrackAlarm());
    EXPECT_TRUE(v.IsPredictedCrossTrackAlarm());
    EXPECT_GT(v.GetPredictedCrossTrackError(), 0.2 * 1852);
    v.cog = 0.0;
    v.UpdateNavigation(0);
    EXPECT_FALSE(v.IsPredictedCrossTrackAlarm());
    EXPECT_NEAR(v.GetPredictedCrossTrackError(), 0.0, 0.01);
}

TEST_F(VesselTest, WaypointReachedInsideItsArrivalCircle)
{
    CWaypoint w = Waypoint(At(50.1, -1), 0.25);
    CVessel v;
    v.position = At(50, -1);
    v.SetActiveWaypoint(&w);
    v.position = Offset(w.position, 0.24 * 1853, 180);
    v.UpdateNavigation(0);
    EXPECT_TRUE(v.IsWaypointReached());
    v.position = Offset(w.position, 0.26 * 1853, 180);
    v.UpdateNavigation(0);
    EXPECT_FALSE(v.IsWaypointReached());
}

class VesselRouteTest : public VesselTest {
protected:
    // Four points 10 km apart due north along the meridian 1 W from 50 N.
    VesselRouteTest()
    {
        ProgramOptions.ActiveWaypointComputeMode = GreatCircle;
        for (int i = 0; i < 4; ++i) {
            CWaypoint w = Waypoint(Offset(At(50, -1), i * 10000.0, 0), 0.05);
            w.name = "P" + std::to_string(i + 1);
            route.AppendPoint(w);
        }
        route.crossTrackTolerance = 0.5;
        route.activePoint = 1;
        route.SetActive(true);
        CWaypoint* first = route.GetActivePointWaypoint();
        first->SetActive(true);
        vessel.position = Offset(At(50, -1), 2000, 180);
        vessel.SetActiveRoute(&route);
        vessel.SetActiveWaypoint(first);
        vessel.sog = 8;
        vessel.cog = 0;
    }

    CRoute route;
    CVessel vessel;
};

TEST_F(VesselRouteTest, TheActivePointAdvancesAlongASyntheticTrackAndStopsAtTheLast)
{
    std::vector<int> points;
    // A track up the route with a small weave, and 5 km beyond its end.
    for (double along = -2000; along <= 35000; along += 500) {
        const tagXY onTrack = Offset(At(50, -1), std::fabs(along), along < 0 ? 180 : 0);
        vessel.position = Offset(onTrack, 150.0 * std::sin(along / 3000.0), 90);
        vessel.UpdateNavigation(0);
        ASSERT_EQ(vessel.GetNavigationMode(), kNavigateRoute);
        points.push_back(route.activePoint);
        ASSERT_GE(route.activePoint, 1);
        ASSERT_LE(route.activePoint, 4);
        ASSERT_EQ(vessel.GetActiveWaypoint(), &route.GetPointAt(route.activePoint)->waypoint);
        for (int p = 1; p <= 4; ++p)
            EXPECT_EQ(route.GetPointAt(p)->waypoint.active, p == route.activePoint);
        EXPECT_NE(vessel.GetCrossTrackError(), kNoValue);
    }
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end()));
    EXPECT_EQ(points.front(), 1);
    EXPECT_EQ(points.back(), 4);
    // Every point was steered to on the way.
    for (int p = 1; p <= 4; ++p)
        EXPECT_NE(std::find(points.begin(), points.end(), p), points.end()) << p;
}

TEST_F(VesselRouteTest, RouteEndArrivalCountsEachRemainingMetreOnce)
{
    vessel.position = Offset(At(50, -1), 3000, 0);
    vessel.UpdateNavigation(1000.0);
    ASSERT_EQ(route.activePoint, 2);
    // Straight along a meridian the remaining route is the distance to the last point.
    double distance = 0;
    const tagXY last = route.GetPointAt(4)->waypoint.position;
    GlobalSpheroid().GetCourse(vessel.position.x, vessel.position.y, last.x, last.y, &distance, nullptr, nullptr,
                               GreatCircle);
    double mid = (vessel.position.y + route.GetPointAt(2)->waypoint.position.y) / 2;
    const double expected = 1000.0 + distance / GetLatitudeMinuteLength(&mid) / 8.0 * 3600.0;
    EXPECT_NEAR(vessel.GetEtaToRouteEnd(), expected, 1.0);
    EXPECT_GT(vessel.GetEtaToRouteEnd(), vessel.GetEtaToWaypoint());
}

// A followed route whose points all go has nothing to steer to: it is followed no longer, and
// the distance, bearing, time and arrival measured to its last target are none, not kept.
TEST_F(VesselRouteTest, ARouteLeftWithNoPointsIsNoLongerFollowed)
{
    vessel.position = Offset(At(50, -1), 3000, 0);
    vessel.UpdateNavigation(1000.0);
    ASSERT_NE(vessel.distanceToGo, kNoValue);
    ASSERT_NE(vessel.GetTimeToGo(), kNoValue);
    ASSERT_EQ(route.DeletePoints(1, route.GetPointCount()), 1);
    vessel.UpdateNavigation(1001.0);
    EXPECT_EQ(vessel.GetActiveRoute(), nullptr);
    EXPECT_EQ(vessel.GetActiveWaypoint(), nullptr);
    EXPECT_EQ(vessel.GetNavigationMode(), kNavigateNothing);
    EXPECT_FALSE(route.active);
    for (const double value : {vessel.distanceToGo, vessel.bearingToGo, vessel.GetTimeToGo(), vessel.GetVmg(),
                               vessel.GetEtaToWaypoint(), vessel.GetEtaToRouteEnd(), vessel.GetCrossTrackError()})
        EXPECT_EQ(value, kNoValue);
    EXPECT_FALSE(vessel.IsWaypointReached());
}

TEST_F(VesselRouteTest, CrossTrackAlarmUsesTheRouteTolerance)
{
    vessel.position = Offset(Offset(At(50, -1), 5000, 0), 0.6 * 1853, 270);
    vessel.UpdateNavigation(0);
    EXPECT_LT(vessel.GetCrossTrackError(), 0.0);
    EXPECT_EQ(vessel.GetCrossTrackSide(), 'R');
    EXPECT_TRUE(vessel.IsCrossTrackAlarm());
    route.crossTrackTolerance = 0.0;  // no alarm on this route
    vessel.UpdateNavigation(0);
    EXPECT_FALSE(vessel.IsCrossTrackAlarm());
}

TEST_F(VesselRouteTest, ManOverboardSetsTheRouteAsideAndRestoresIt)
{
    vessel.UpdateNavigation(0);
    CWaypoint* steered = vessel.GetActiveWaypoint();
    ASSERT_NE(steered, nullptr);
    const tagXY mark = vessel.position;

    vessel.ToggleManOverboard(true);
    EXPECT_TRUE(vessel.IsManOverboard());
    EXPECT_FALSE(route.active);
    EXPECT_FALSE(steered->active);
    EXPECT_EQ(*vessel.GetMobPosition(), mark);
    EXPECT_EQ(vessel.GetActiveWaypoint()->name, "MOB");
    // Asking again keeps the waypoint that was set aside.
    vessel.ToggleManOverboard(true);

    vessel.position = Offset(mark, 400, 0);
    vessel.UpdateNavigation(0);
    EXPECT_EQ(vessel.GetNavigationMode(), kNavigateManOverboard);
    EXPECT_NEAR(vessel.distanceToGo, 400, 0.01);
    EXPECT_NEAR(AngleDifference(vessel.bearingToGo, std::numbers::pi), 0.0, 1e-6);
    EXPECT_FALSE(vessel.IsWaypointReached());

    vessel.ToggleManOverboard(false);
    EXPECT_FALSE(vessel.IsManOverboard());
    EXPECT_EQ(vessel.GetMobPosition()->x, kNoValue);
    EXPECT_EQ(vessel.GetActiveWaypoint(), steered);
    EXPECT_TRUE(steered->active);
    EXPECT_TRUE(route.active);
    vessel.UpdateNavigation(0);
    EXPECT_EQ(vessel.GetNavigationMode(), kNavigateRoute);
}

TEST_F(VesselTest, ManOverboardOffWithNothingSavedLeavesNoWaypoint)
{
    CVessel v;
    v.position = At(50, -1);
    v.ToggleManOverboard(true);
    v.UpdateNavigation(0);
    EXPECT_EQ(v.GetNavigationMode(), kNavigateManOverboard);
    v.ToggleManOverboard(false);
    EXPECT_EQ(v.GetActiveWaypoint(), nullptr);
    v.UpdateNavigation(0);
    EXPECT_EQ(v.GetNavigationMode(), kNavigateNothing);
}

TEST_F(VesselTest, AnchorWatchAlarmsWhenTheRadiusIsCrossed)
{
    CVessel v;
    const tagXY anchor = At(-41.3, 174.8);
    v.position = anchor;
    v.SetAnchorWatchRadius(100.0);
    EXPECT_EQ(v.GetAnchorPosition(), anchor);
    for (double bearing : {0.0, 135.0, 270.0}) {
        v.position = Offset(anchor, 99.9, bearing);
        EXPECT_TRUE(v.CheckAnchorWatch()) << bearing;
        v.position = Offset(anchor, 100.1, bearing);
        EXPECT_FALSE(v.CheckAnchorWatch()) << bearing;
    }
    // The radius to a clicked position is the distance to it.
    v.position = anchor;
    EXPECT_NEAR(v.GetAnchorRadiusTo(Offset(anchor, 250.0, 60)), 250.0, 1e-6);
    // A lost position cannot confirm the vessel is inside.
    v.position = {kNoValue, kNoValue};
    EXPECT_FALSE(v.CheckAnchorWatch());
    EXPECT_EQ(v.GetAnchorRadiusTo(anchor), kNoValue);

    v.SetAnchorWatchRadius(kNoValue);
    EXPECT_EQ(v.GetAnchorWatchRadius(), kNoValue);
}

TEST_F(VesselTest, AnchorWatchSetWithoutAPositionReportsOutside)
{
    CVessel v;
    v.SetAnchorWatchRadius(50.0);
    EXPECT_EQ(v.GetAnchorPosition().x, kNoValue);
    v.position = At(50, -1);
    EXPECT_FALSE(v.CheckAnchorWatch());
}

TEST_F(VesselTest, CopyKeepsItsOwnManOverboardMark)
{
    CVessel a;
    a.position = At(50, -1);
    a.ToggleManOverboard(true);
    CVessel b;
    b.Copy(a);
    EXPECT_TRUE(b.IsManOverboard());
    EXPECT_EQ(b.GetActiveWaypoint(), &b.GetMobWaypoint());
    EXPECT_EQ(*b.GetMobPosition(), a.position);
}

TEST_F(VesselTest, SlackWaterCourseToSteerAndWaterTrackAreTheGroundOnes)
{
    CGps gps;
    gps.m_positionSource = kSentenceGGA;
    gps.m_latitude = 50 * kDeg;
    gps.m_longitude = -1 * kDeg;
    gps.m_cog = 75;
    gps.m_sog = 6;
    CWaypoint w = Waypoint(Offset(At(50, -1), 10000, 80));
    CVessel v;
    v.active = true;
    v.position = At(50, -1);
    v.SetActiveWaypoint(&w);
    v.Update(100.0, &gps, nullptr);
    EXPECT_NEAR(v.courseThroughWater, 75 * kDeg, 1e-9);
    EXPECT_NEAR(v.speedThroughWater, 6.0, 1e-9);
    EXPECT_NEAR(AngleDifference(v.GetCourseToSteer(), v.bearingToGo), 0.0, 1e-9);
    // An inactive vessel takes nothing.
    v.active = false;
    gps.m_latitude = 51 * kDeg;
    v.Update(101.0, &gps, nullptr);
    EXPECT_NEAR(v.position.y, 50 * kDeg, 1e-12);
}

// A diamond whose standard port has high waters 12 hours apart around the present moment, so
// that the stream the vessel takes "now" is a real one.
TEST_F(VesselTest, TheStreamAtTheNearestDiamondSetsCourseToSteerAndWaterTrack)
{
    tidetest::TideWorld world;
    CStandardPort port;
    port.code = "496";
    auto day = std::make_unique<CTurningPoint>();
    const std::int64_t now = GetSystemTimeAsTimeT();
    for (int i = -4; i <= 4; ++i) {
        auto p = std::make_unique<TurningPointDef>();
        p->time = now - 7200 + i * 6 * 3600;
        p->highWater = (i % 2) == 0;
        day->points.push_back(std::move(p));
    }
    port.days.push_back(std::move(day));
    CNP159 tides;
    CTidalDiamond diamonds;
    auto diamond = std::make_unique<TidalDiamondDef>(tidetest::Diamond049A());
    diamond->standardPort = &port;
    diamond->position = At(50.05, -1.05);
    TidalDiamondDef* d = diamond.get();
    diamonds.diamonds.push_back(std::move(diamond));

    CWaypoint w = Waypoint(Offset(At(50, -1), 12000, 40));
    CVessel v;
    v.SetTides(&diamonds, &tides);
    v.active = true;
    v.position = At(50, -1);
    v.SetActiveWaypoint(&w);
    CGps gps;
    gps.m_positionSource = kSentenceGGA;
    gps.m_latitude = 50 * kDeg;
    gps.m_longitude = -1 * kDeg;
    gps.m_cog = 55;
    gps.m_sog = 6;
    v.Update(100.0, &gps, nullptr);

    double set = 0, rate = 0;
    v.GetTideSetDrift(set, rate);
    ASSERT_GT(d->currentRate, 0.0);
    EXPECT_NEAR(set, d->currentSet * kDeg, 1e-12);
    EXPECT_NEAR(rate, d->currentRate * 3600.0 / 1852.0, 1e-12);

    // Steering the course to steer at the speed through the water, the stream carries the
    // vessel along the bearing to go.
    const double cts = v.GetCourseToSteer();
    ASSERT_NE(cts, kNoValue);
    const double east = 6 * std::sin(cts) + rate * std::sin(set);
    const double north = 6 * std::cos(cts) + rate * std::cos(set);
    EXPECT_NEAR(AngleDifference(std::atan2(east, north), v.bearingToGo), 0.0, 1e-9);

    // The water track plus the stream is the ground track.
    const double ctw = v.courseThroughWater, stw = v.speedThroughWater;
    EXPECT_NEAR(stw * std::sin(ctw) + rate * std::sin(set), 6 * std::sin(55 * kDeg), 1e-9);
    EXPECT_NEAR(stw * std::cos(ctw) + rate * std::cos(set), 6 * std::cos(55 * kDeg), 1e-9);

    // The diamond 60 miles off: no stream is known here (none, not 0); the course to steer is
    // the bearing to go and the water track the ground track.
    d->position = At(51.0, -1.05);
    v.Update(101.0, &gps, nullptr);
    v.GetTideSetDrift(set, rate);
    EXPECT_EQ(set, kNoValue);
    EXPECT_EQ(rate, kNoValue);
    ASSERT_NE(v.GetCourseToSteer(), kNoValue);
    EXPECT_NEAR(AngleDifference(v.GetCourseToSteer(), v.bearingToGo), 0.0, 1e-9);
    EXPECT_NEAR(v.courseThroughWater, 55 * kDeg, 1e-9);
    EXPECT_NEAR(v.speedThroughWater, 6.0, 1e-9);
}

}  // namespace
