#include <gtest/gtest.h>

#include "routes/ActivationTestFakes.h"

#include <chrono>
#include <condition_variable>

#include "routes/Activation.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {

using activation_test::At;
using activation_test::Vessel;

struct Activation : ::testing::Test {
    Activation()
    {
        for (const char* name : {"R1", "R2", "Empty"}) {
            CRoute r;
            r.name = name;
            if (std::string(name) != "Empty") {
                r.AppendPoint(At("A", 50.0, -1.0));
                r.AppendPoint(At("B", 50.5, -1.5));
                r.AppendPoint(At("C", 50.5, -2.5));
            }
            routes.Add(r);
        }
        waypoints.Add(At("W1", 49, -3));
        waypoints.Add(At("W2", 49.5, -3));
    }

    // Exactly one thing is active, and the vessel, the lists and the flags agree on it.
    void ExpectConsistent()
    {
        int activeRoutes = 0, activeFlags = 0;
        for (int i = 1; i <= routes.GetCount(); ++i) {
            CRoute* r = routes.GetAt(i);
            activeRoutes += r->active ? 1 : 0;
            for (int p = 1; p <= r->GetPointCount(); ++p)
                activeFlags += r->GetPointAt(p)->waypoint.active ? 1 : 0;
        }
        for (int i = 1; i <= waypoints.GetCount(); ++i)
            activeFlags += waypoints.GetAt(i)->active ? 1 : 0;
        EXPECT_LE(activeRoutes, 1);
        if (!vessel.waypoint) {
            EXPECT_EQ(activeFlags, 0);
            EXPECT_EQ(routes.activeIndex, -1);
            EXPECT_EQ(waypoints.activeIndex, -1);
            return;
        }
        EXPECT_EQ(activeFlags, 1);
        EXPECT_TRUE(vessel.waypoint->active);
        if (CRoute* r = routes.GetAt(routes.activeIndex)) {
            EXPECT_TRUE(r->active);
            EXPECT_EQ(vessel.route, r);
            EXPECT_EQ(&r->GetPointAt(r->activePoint)->waypoint, vessel.waypoint);
            EXPECT_EQ(waypoints.activeIndex, -1);
        } else {
            EXPECT_EQ(activeRoutes, 0);
            EXPECT_EQ(vessel.route, nullptr);
            EXPECT_EQ(waypoints.GetActiveWaypoint(), vessel.waypoint);
        }
    }

    CRouteList routes;
    CWaypointList waypoints;
    Vessel vessel;
    int resets = 0;
    ActivationContext c{routes, waypoints, vessel, [this] { ++resets; }};
};

TEST_F(Activation, EverySequenceOfActivationsKeepsOneTarget)
{
    // Each step, then the state checked after it.
    const std::function<bool()> steps[] = {
        [&] { return ActivateRoute(c, 1); },
        [&] { return ActivateRoute(c, 2); },
        [&] { return ActivateRoutePoint(c, 3); },
        [&] { return ActivateDatabaseWaypoint(c, 2); },
        [&] { return ActivateRoutePoint(c, 1); },  // no route active: refused
        [&] { return ActivateRoute(c, 3); },       // no points: refused
        [&] { return ActivateRoute(c, 1); },
        [&] { return ActivateRoutePoint(c, 2); },
        [&] { DeactivateWaypoint(c); return true; },
        [&] { DeactivateWaypoint(c); return true; },
        [&] { return ActivateDatabaseWaypoint(c, 1); },
        [&] { DeactivateRoute(c); return true; },
        [&] { DeactivateWaypoint(c); return true; },
    };
    const bool expected[] = {true, true, true, true, false, false, true, true, true, true, true, true, true};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(steps[i](), expected[i]) << i;
        ExpectConsistent();
        if (HasFailure())
            FAIL() << "after step " << i;
    }
    EXPECT_EQ(vessel.waypoint, nullptr);
}

TEST_F(Activation, RouteActivationAndPointChanges)
{
    ASSERT_TRUE(ActivateRoute(c, 1));
    ASSERT_TRUE(ActivateRoute(c, 2));
    EXPECT_FALSE(routes.GetAt(1)->active);
    EXPECT_EQ(routes.GetAt(1)->activePoint, -1);
    EXPECT_EQ(routes.GetAt(2)->activePoint, 1);
    resets = 0;
    ASSERT_TRUE(ActivateRoutePoint(c, 3));
    EXPECT_EQ(routes.GetAt(2)->activePoint, 3);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(vessel.waypoint->name, "C");
    EXPECT_FALSE(ActivateRoutePoint(c, 4));
    EXPECT_EQ(routes.GetAt(2)->activePoint, 3);

    DeactivateRoute(c);
    ExpectConsistent();
    EXPECT_EQ(vessel.waypoint, nullptr);
    resets = 0;
    DeactivateRoute(c);  // nothing active: nothing happens
    EXPECT_EQ(resets, 0);
}

// The thread only asks, once a period; the blink itself is the owner's step, taken on the
// owner's thread, and there is nothing to blink without a target.
TEST(ActiveWaypointThread, AsksOnceAPeriodAndEndsOnStop)
{
    std::mutex seen;
    std::condition_variable arrived;
    int posts = 0;

    CActiveWaypointThread thread;
    EXPECT_FALSE(thread.Start({}));  // nothing to post
    ASSERT_TRUE(thread.Start(
        [&] {
            std::lock_guard g(seen);
            ++posts;
            arrived.notify_all();
        },
        std::chrono::milliseconds(5)));
    EXPECT_FALSE(thread.Start([] {}));  // already running
    {
        std::unique_lock g(seen);
        ASSERT_TRUE(arrived.wait_for(g, std::chrono::seconds(10), [&] { return posts >= 4; }));
    }
    thread.Stop();
    EXPECT_FALSE(thread.IsRunning());
    const int after = posts;
    EXPECT_GE(after, 4);
    thread.Stop();  // a second stop is harmless
    EXPECT_EQ(posts, after);
}

TEST(ActiveWaypointThread, TheBlinkTogglesTheTargetAndNothingWithoutOne)
{
    Vessel vessel;
    EXPECT_FALSE(BlinkActiveWaypoint(vessel));
    CWaypoint w = At("W", 0, 0);
    w.SetActive(true);
    vessel.SetActiveWaypoint(&w);
    EXPECT_FALSE(w.flashOn);
    EXPECT_TRUE(BlinkActiveWaypoint(vessel));
    EXPECT_TRUE(w.flashOn);
    EXPECT_TRUE(BlinkActiveWaypoint(vessel));
    EXPECT_FALSE(w.flashOn);
}

TEST(ActiveWaypointThread, StopEndsALongWaitPromptly)
{
    CActiveWaypointThread thread;
    ASSERT_TRUE(thread.Start([] {}, std::chrono::hours(1)));
    thread.Stop();  // would hang for an hour if the wait did not end on the stop request
    EXPECT_FALSE(thread.IsRunning());
}

}  // namespace
