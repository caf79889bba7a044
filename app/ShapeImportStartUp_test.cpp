// A shape import the program was killed in (a power cut, a crash) and the next start: the
// waypoint, route and boundary databases the start reads are all of that import or all of the
// one before, and nothing the import left beside them stays.
#include "app/FrameStartTest.h"
#include "foundation/DataFolders.h"
#include "overlays/ShapeImport.h"
#include "overlays/ShapeImportJournal.h"
#include "overlays/ShapeTestFiles.h"
#include "routes/ActivationTestFakes.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/KilledAtAStep.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

namespace {

using ShapeImportStartUp = FrameStartTest;

// Each case makes one whole import in this process, repeats the import with another source in a
// child process that is killed part way, then starts a frame over the files left on disk and
// compares what it read.
TEST_F(ShapeImportStartUp, TheStartReadsTheDatabasesOfOneImportAndRemovesWhatAKilledImportLeft)
{
    // The folders are created up front because the directory iterators below throw on a folder
    // that does not exist.
    SetWaypointDatabaseFolder(GetWaypointsFolder());
    SetRouteDatabaseFolder(GetRoutesFolder());
    SetBoundaryFolder(GetBoundariesFolder());
    for (const std::string& folder : {GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder()})
        std::filesystem::create_directories(folder);
    quorl::test::TempDir source;
    const std::string alpha = shape_test::WriteEveryKindShapeFile(source.folder() + "Alpha", 1);
    const std::string bravo = shape_test::WriteEveryKindShapeFile(source.folder() + "Bravo", 2);
    ASSERT_FALSE(alpha.empty() || bravo.empty());
    const std::string bravoWaypoints = GetWaypointsFolder() + "Bravo.WPT";

    struct Case {
        const char* what;
        // The child is killed at the first step at which this holds.
        std::function<bool()> killWhen;
        // One name and one set of counts is expected of all three lists. Every count differs
        // between the two sources (2 against 6, 1 against 2, 1 against 3), so a start that mixed
        // the imports would fail on a count as well as on a name.
        const char* expected;
        int waypoints, routes, boundaries;
    };
    // Both conditions watch the waypoint database. While only Bravo.WPT.importing exists the old
    // import must win; once Bravo.WPT itself exists the new one must win whole, routes and
    // boundaries included.
    const Case cases[] = {
        {"killed while the new databases are written", [&] { return std::filesystem::exists(bravoWaypoints + ".importing"); },
         "Alpha", 2, 1, 1},
        {"killed after the first new database took its place", [&] { return std::filesystem::exists(bravoWaypoints); },
         "Bravo", 6, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A Bravo.WPT left from an earlier case would make killWhen hold too early, so each case
        // begins with empty folders.
        for (const std::string& folder : {GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder()})
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                std::filesystem::remove(entry.path());
        {
            // These lists go out of scope before the frame starts, so what the start reports comes
            // from the files and not from them.
            CWaypointList waypoints;
            CRouteList routes;
            CBoundaryList boundaries;
            activation_test::Vessel vessel;
            activation_test::LetGoOnDeparture(vessel, waypoints, routes, boundaries);
            ASSERT_TRUE(ImportShapeFile(alpha, {}, waypoints, routes, boundaries).imported);
            // A child process takes the kill, so the test lives on; changes the child makes in its
            // memory are lost, and just its files remain for the start to find.
            ASSERT_TRUE(quorl::test::RunInChildKilledWhen(
                SetShapeImportStepHook, [&] { ImportShapeFile(bravo, {}, waypoints, routes, boundaries); }, c.killWhen));
        }

        auto frame = MakeFrame();
        ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
        EXPECT_EQ(frame->GetStartUpReport().waypointRead, 1);
        EXPECT_EQ(frame->GetStartUpReport().routeRead, 1);
        EXPECT_EQ(frame->GetStartUpReport().boundaryRead, 1);
        EXPECT_EQ(GetWaypointList().name, c.expected);
        EXPECT_EQ(GetRouteList().name, c.expected);
        EXPECT_EQ(GetBoundaryList().name, c.expected);
        EXPECT_EQ(GetWaypointList().GetCount(), c.waypoints);
        EXPECT_EQ(GetRouteList().GetCount(), c.routes);
        EXPECT_EQ(GetBoundaryList().GetCount(), c.boundaries);
        // The walk covers the whole drive, not just the three database folders, and looks for each
        // ending anywhere in a name.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(settings.drive.path())) {
            const std::string name = entry.path().filename().string();
            for (const char* leftover : {".importing", ".replaced", ".JNL", ".tmp"})
                EXPECT_EQ(name.find(leftover), std::string::npos) << entry.path();
        }
        // The lists reached through these getters outlive the frame, so they are emptied or the
        // next case would begin with this one's records.
        frame->StopEverything();
        frame.reset();
        GetWaypointList().RemoveAll();
        GetRouteList().RemoveAll();
        GetBoundaryList().RemoveAll();
    }
}

}  // namespace
