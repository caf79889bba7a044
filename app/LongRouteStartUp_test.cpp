// A route database holding one long route (50,000 points, a passage logged point by point) as
// the program starts: it is read whole, and every leg, kilometre post and the route's length
// are those a computation of the whole route gives.
#include "app/FrameStartTest.h"
#include "foundation/DataFolders.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

constexpr double kDeg = 0.017453292519943;
constexpr int kPoints = 50000;

// The route made point by point and its legs then computed once more, over the whole route.
std::unique_ptr<CRoute> LongRoute(int method)
{
    auto route = std::make_unique<CRoute>();
    route->name = method == 0 ? "Great circle" : "Rhumb line";
    route->SetSailingMethod(method);
    for (int k = 0; k < kPoints; ++k) {
        CWaypoint waypoint;
        waypoint.name = "WP" + std::to_string(k + 1);
        waypoint.position = {(-5.0 + 0.0001 * k) * kDeg, (50.0 + 0.002 * (k % 50)) * kDeg};
        route->AppendPoint(waypoint);
    }
    route->RecomputeLegs();
    return route;
}

using LongRouteStartUp = FrameStartTest;

TEST_F(LongRouteStartUp, AFiftyThousandPointRouteIsReadWithEveryLegOfTheWholeRoute)
{
    notifex::RecordingSink sink;

    CRouteList expected;
    expected.Append(LongRoute(0));
    expected.Append(LongRoute(1));
    SetRouteDatabaseFolder(GetRoutesFolder());
    std::filesystem::create_directories(GetRoutesFolder());
    ASSERT_EQ(CRouteFile().WriteDatabase(GetRoutesFolder() + "Passage.RTE", expected), 1);
    {
        CRouteList named;
        named.SetFileName("Passage");
    }
    GetRouteList().RemoveAll();

    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    EXPECT_EQ(frame->GetStartUpReport().routeRead, 1);
    const CRouteList& read = GetRouteList();
    ASSERT_EQ(read.GetCount(), 2);
    for (int r = 1; r <= 2; ++r) {
        const CRoute& want = *expected.GetAt(r);
        const CRoute& got = *read.GetAt(r);
        ASSERT_EQ(got.GetPointCount(), kPoints);
        EXPECT_EQ(got.sailingMethod, want.sailingMethod);
        EXPECT_EQ(got.totalDistance, want.totalDistance) << r;
        EXPECT_GT(got.totalDistance, 300000.0);
        int different = 0;
        for (int k = 1; k <= kPoints; ++k) {
            const RoutePointDef& a = *got.GetPointAt(k);
            const RoutePointDef& b = *want.GetPointAt(k);
            different += a.legDistance != b.legDistance || a.bearing != b.bearing ||
                         a.reverseBearing != b.reverseBearing || a.kilometrePost != b.kilometrePost ||
                         a.waypoint.index != k;
        }
        EXPECT_EQ(different, 0) << r;
    }
    frame->StopEverything();
    GetRouteList().RemoveAll();
}

}  // namespace
