// The demo's databases: written once into an empty data folder and made current, never over
// a user's own.
#include "tools/demo-databases/DemoDatabases.h"

#include "foundation/DataFolders.h"
#include "routes/Boundary.h"
#include "routes/BoundaryList.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/TidalDiamond.h"
#include "tides/TideSetUp.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct DemoDrive {
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    DemoDrive() { SetProgramPathForSettings("/opt/quorl/quorl"); }
};

TEST(DemoDatabases, AnEmptyDataFolderGetsTheDemoObjectsAsItsCurrentDatabases)
{
    DemoDrive drive;
    for (const DemoDatabasesSet& set : {SolentDemoDatabases(), MilfordHavenDemoDatabases()}) {
        SCOPED_TRACE(set.name);
        std::filesystem::remove_all(drive.drive.path());
        std::filesystem::create_directories(drive.drive.path());
        std::string error;
        const DemoDatabasesResult result = InstallDemoDatabases(set, &error);
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_TRUE(result.waypoints && result.routes && result.boundaries);

        // As the program finds them at its start: the settings name them, the files hold them.
        CWaypointList waypoints;
        ASSERT_TRUE(waypoints.ReadSettings());
        EXPECT_EQ(waypoints.name, set.name);
        EXPECT_EQ(waypoints.Read(), 1);
        EXPECT_EQ(waypoints.GetCount(), static_cast<int>(set.waypoints.size()));
        CRouteList routes;
        ASSERT_TRUE(routes.ReadSettings());
        EXPECT_EQ(routes.name, set.name);
        EXPECT_EQ(routes.Read(), 1);
        ASSERT_EQ(routes.GetCount(), 1);
        EXPECT_EQ(routes.GetAt(1)->name, set.routeName);
        EXPECT_EQ(routes.GetAt(1)->GetPointCount(), static_cast<int>(set.route.size()));
        CBoundaryList boundaries;
        ASSERT_TRUE(boundaries.ReadFileName());
        EXPECT_EQ(boundaries.name, set.name);
        EXPECT_EQ(boundaries.Read(), 1);
        ASSERT_EQ(boundaries.GetCount(), 1);
        EXPECT_EQ(boundaries.GetAt(1)->GetMarkCount(), static_cast<int>(set.boundary.size()));
    }
}

TEST(DemoDatabases, TheTidalStreamsShowFromTheStartUnlessTheUserChoseOtherwise)
{
    DemoDrive drive;
    ASSERT_TRUE(ShowTidalStreamsFromTheStart());
    CTidalDiamond diamonds;
    EXPECT_TRUE(diamonds.displayOn);
    EXPECT_EQ(diamonds.displayMode, CTidalDiamond::ModeRealTimeStreams);
    EXPECT_EQ(diamonds.maxDistanceNm, 10.0);
    EXPECT_FALSE(ShowTidalStreamsFromTheStart());  // written once only
}

// The code of the port the tide curve opens on at the program's next start.
std::string TideCurvePortAtStart()
{
    CNP159 tides;  // reads the tide settings, as the main frame's does
    CStandardPortList standardPorts;
    CTidalDiamond diamonds;
    SetUpProgramTides(tides, standardPorts, diamonds, DiamondSource::BuiltIn);
    if (tides.currentPort < 0 || tides.currentPort >= static_cast<int>(tides.ports.size())) return {};
    return tides.ports[static_cast<std::size_t>(tides.currentPort)]->code;
}

TEST(DemoDatabases, EachDemoOpensTheTideCurveOnTheStandardPortOfItsWaters)
{
    DemoDrive drive;
    struct Case {
        const char* demo;
        const char* port;  // the code the tide curve opens on
    } cases[] = {
        {"milford", "496"},  // Milford Haven
        {"solent", "489"},   // the built-in data hold no port of the Solent: the first one stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.demo);
        std::filesystem::remove_all(drive.drive.path());
        std::filesystem::create_directories(drive.drive.path());
        std::string error;
        PrepareDemoData(c.demo, &error);
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_EQ(TideCurvePortAtStart(), c.port);
    }
    // A port the user chose since stays at the next preparation.
    CNP159 tides;
    tides.currentPort = 0;
    ASSERT_TRUE(tides.WriteSettings());
    PrepareDemoData("milford");
    EXPECT_EQ(TideCurvePortAtStart(), "489");
}

TEST(DemoDatabases, AUsersOwnDatabasesAreNeverReplacedOrHidden)
{
    DemoDrive drive;
    ASSERT_TRUE(InstallDemoDatabases(SolentDemoDatabases()).routes);
    // The user's route database of another name, made current.
    CRouteList own;
    own.name = "My Passages";
    CRoute route;
    route.name = "Home";
    CWaypoint a, b;
    a.name = "A";
    a.position = {-0.02, 0.88};
    b.name = "B";
    b.position = {-0.021, 0.881};
    route.AppendPoint(a);
    route.AppendPoint(b);
    own.Add(route);
    ASSERT_EQ(own.Write(), 1);
    own.SetFileName(own.name);
    // Installing again (the other demo too) changes nothing.
    const DemoDatabasesResult again = InstallDemoDatabases(MilfordHavenDemoDatabases());
    EXPECT_FALSE(again.routes || again.waypoints || again.boundaries);
    CRouteList current;
    ASSERT_TRUE(current.ReadSettings());
    EXPECT_EQ(current.name, "My Passages");
}

}  // namespace
