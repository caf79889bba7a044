// The blink of the vessel's target against the user's edits of the route it follows. The
// target is a point of that route; the route sheet's OK (a copy assigned over the route) and
// the chart tools' point edits free the route's points on the user-interface thread. The blink
// thread spins here with no pause while this thread edits, and must never reach a point that
// has left: every point that leaves is named to the list's departure handler (which takes the
// frame's lock and makes the vessel let go, as the program's does), and the departure record
// catches any point handed out after it left.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "instruments/InstrumentTestSupport.h"
#include "instruments/Vessel.h"
#include "routes/Activation.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

CWaypoint Point(const std::string& name, double lat, double lon)
{
    CWaypoint w;
    w.name = name;
    w.position = {lon * kDeg, lat * kDeg};
    return w;
}

// What the frame keeps of the points that left its lists: their addresses, recorded under the
// lock as they leave, until the edit that freed them is over.
struct DepartureRecord {
    std::mutex& lock;
    std::set<const CWaypoint*> departed;

    bool Departed(const CWaypoint* w) const { return w && departed.count(w) > 0; }
};

// The vessel as whatever blinks its target reaches it: every target handed out is looked up in
// the departure record (under the lock the record is written under), and a hand-out off the
// thread that made the vessel is counted.
class WatchedVessel : public IActiveTarget {
public:
    WatchedVessel(CVessel& vessel, DepartureRecord& record) : vessel_(vessel), record_(record) {}

    void SetActiveWaypoint(CWaypoint* waypoint) override { vessel_.SetActiveWaypoint(waypoint); }
    void SetActiveRoute(CRoute* route) override { vessel_.SetActiveRoute(route); }
    CWaypoint* GetActiveWaypoint() const override
    {
        CWaypoint* target = vessel_.GetActiveWaypoint();
        if (std::this_thread::get_id() != owner_)
            ++offThread;
        if (std::this_thread::get_id() == owner_) {
            std::lock_guard guard(record_.lock);
            if (record_.Departed(target))
                ++departedHandedOut;
        } else if (record_.Departed(target)) {  // the caller holds the lock
            ++departedHandedOut;
        }
        return target;
    }

    mutable std::atomic<int> offThread{0};
    mutable std::atomic<int> departedHandedOut{0};

private:
    CVessel& vessel_;
    DepartureRecord& record_;
    std::thread::id owner_ = std::this_thread::get_id();
};

TEST(ActiveWaypointBlink, NoPointThatAnEditOfTheFollowedRouteFreesIsReachedByTheBlink)
{
    instruments_test::SettingsDrive drive;
    std::mutex lock;  // the frame's, which its departure handler takes
    DepartureRecord record{lock, {}};
    CVessel vessel;
    vessel.active = true;
    vessel.position = {-1.3 * kDeg, 50.65 * kDeg};
    WatchedVessel watched(vessel, record);

    CRouteList routes;
    CWaypointList waypoints;
    const DepartureHandler handler = [&](const ListDepartures& leaving) {
        std::lock_guard guard(lock);
        vessel.LetGo(leaving);
        for (const CWaypoint* w : leaving.waypoints)
            record.departed.insert(w);
    };
    routes.SetDepartureHandler(handler);
    waypoints.SetDepartureHandler(handler);
    CRoute north;
    north.name = "North";
    for (const auto& [name, lat] : {std::pair{"SOUTH", 50.6}, {"MID", 50.7}, {"NORTH", 50.8}})
        north.AppendPoint(Point(name, lat, -1.3));
    ASSERT_EQ(routes.Add(north), 1);
    ActivationContext activation{routes, waypoints, watched, {}};
    {
        std::lock_guard guard(lock);
        ASSERT_TRUE(ActivateRoute(activation, 1));
        ASSERT_TRUE(ActivateRoutePoint(activation, 2));
    }
    CRoute& followed = *routes.GetAt(1);

    // The blink thread with no pause between its rounds; each round's message is counted here
    // and handled on this thread, as the frame's message map does.
    std::atomic<long> posted{0};
    CActiveWaypointThread blink;
    ASSERT_TRUE(blink.Start([&posted] { ++posted; }, std::chrono::milliseconds(0)));

    long handled = 0;
    int blinks = 0;
    for (int edit = 0; edit < 20000; ++edit) {
        // The route sheet's OK: the edited copy assigned over the followed route, whose old
        // points go; the vessel then steers to the same place of the new points.
        {
            const CRoute working(followed);
            followed = working;
            std::lock_guard guard(lock);
            watched.SetActiveWaypoint(followed.GetActivePointWaypoint());
            watched.SetActiveRoute(&followed);
        }
        // A chart tool: a point inserted before the target and taken out again.
        followed.InsertPoint(Point("EXTRA", 50.62, -1.31), 1);
        followed.DeletePoint(1, true);
        // The processing of a fix moves the route's active point (here it stays on MID).
        vessel.UpdateNavigation(0.0);
        {
            std::lock_guard guard(lock);
            record.departed.clear();  // the edit is over; those addresses may be given again
        }
        // The messages that arrived meanwhile.
        for (const long now = posted.load(); handled < now; ++handled)
            blinks += BlinkActiveWaypoint(watched) ? 1 : 0;
        if (HasFailure() || watched.departedHandedOut > 0 || watched.offThread > 0)
            break;
    }
    // The thread's first message, had none come during the edits.
    while (posted.load() == 0)
        std::this_thread::yield();
    blink.Stop();
    for (const long now = posted.load(); handled < now; ++handled)
        blinks += BlinkActiveWaypoint(watched) ? 1 : 0;
    EXPECT_EQ(watched.departedHandedOut.load(), 0) << "a point was reached after it left the route";
    EXPECT_EQ(watched.offThread.load(), 0) << "the vessel's target was read off the user-interface thread";
    EXPECT_GT(blinks, 0);
    EXPECT_EQ(followed.GetPointAt(followed.activePoint)->waypoint.name, "MID");
}

}  // namespace
