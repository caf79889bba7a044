// What the library's imports leave alone: a route file another database names is never written
// over by a second import of the same file, and a list whose write fails after another list of
// the import was written leaves every list, and every object file, as it was.
#include "libs/tessaly/LibraryImport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/DataFolders.h"
#include "libs/tessaly/ImportTestLoads.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "outside/notifex/RecordingSink.h"
#include "overlays/ShapeTestFiles.h"
#include "tests/support/TestSupport.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using namespace tessaly::test;
using quorl::test::ReadFileBytes;

struct ImportsLeaveOtherFilesAlone : ImportTest {
    // A shape file "Alpha" of one polyline, its latitudes moved by `shift` degrees.
    std::string Shape(const std::string& folder, double shift)
    {
        fs::create_directories(source.folder() + folder);
        const std::string base = source.folder() + folder + "/Alpha";
        EXPECT_TRUE(shape_test::WriteMixedShapeFile(
            base, {shape_test::Record{SHPT_ARC, {shape_test::Part{{-1.0, -1.5, -2.0}, {51.0 + shift, 51.5, 51.0}}}}}));
        return base + ".shp";
    }
};

// Every file of a folder by name, with its bytes ("<folder>" for a folder).
std::map<std::string, std::string> FilesOf(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = entry.is_directory() ? "<folder>" : ReadFileBytes(entry.path());
    return files;
}

TEST_F(ImportsLeaveOtherFilesAlone, ASecondImportOfAFileNeverWritesOverTheRouteAnotherDatabaseKeeps)
{
    struct Case {
        const char* what;
        std::function<bool()> first, second;
    };
    const Case cases[] = {
        {"GPX", [&] { return LoadGpx(Source("1/Trip.gpx", Gpx(0, 1, 0))); },
         [&] { return LoadGpx(Source("2/Trip.gpx", Gpx(0, 1, 0.2))); }},
        {"KML", [&] { return LoadKml(Source("1/Coast.kml", Kml(3, 0))); },
         [&] { return LoadKml(Source("2/Coast.kml", Kml(3, 0.2))); }},
        {"shape", [&] { return ImportShape(Shape("1", 0)); }, [&] { return ImportShape(Shape("2", 0.2)); }},
    };
    // The second import kept beside the first's database, and replacing it: the route the
    // user keeps stays either way.
    for (const int answer : {notifex::kNo, notifex::kYes}) {
    const TakenNameAnswers answers(answer);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (answer == notifex::kYes ? ", replaced" : ", kept beside"));
        ASSERT_TRUE(c.first());
        std::string kept;
        {
            const Lists lists;
            ASSERT_EQ(lists.routes.GetSize(), 1);
            kept = lists.routes.GetAt(0)->m_filePath;
        }
        // The user keeps the imported route in a database of their own.
        CRouteList mine;
        mine.m_databaseName = std::string("Mine") + c.what + std::to_string(answer);
        ASSERT_TRUE(mine.AddRoute(kept));
        const std::string keptBytes = ReadFileBytes(kept);
        const double keptLatitude = mine.GetAt(0)->GetAt(0).Latitude;

        ASSERT_TRUE(c.second());
        EXPECT_EQ(ReadFileBytes(kept), keptBytes) << kept;
        const Lists lists;
        ASSERT_EQ(lists.routes.GetSize(), 1);
        EXPECT_NE(lists.routes.GetAt(0)->m_filePath, kept);
        EXPECT_NE(lists.routes.GetAt(0)->GetAt(0).Latitude, keptLatitude);
        mine.RemoveAll();
        mine.ReadDatabase();
        ASSERT_EQ(mine.GetSize(), 1);
        EXPECT_EQ(mine.GetAt(0)->GetAt(0).Latitude, keptLatitude);
    }
    }
}

TEST_F(ImportsLeaveOtherFilesAlone, AListThatFailsAfterAnotherWasWrittenLeavesEveryListAsItWas)
{
    // The waypoint database "Trip" of an earlier load of the file.
    ASSERT_TRUE(LoadGpx(Source("1/Trip.gpx", Gpx(1, 0, 0))));
    const auto waypointsBefore = FilesOf(GetWaypointsFolder());
    ASSERT_EQ(waypointsBefore.size(), 2u);  // the list and its waypoint
    // A folder where the route list goes: the waypoint list is written before the route list
    // is found not to be.
    const std::string routeList = GetRoutesFolder() + "Trip.RFL";
    fs::create_directories(routeList);

    notifex::RecordingSink sink;
    const TakenNameAnswers keepBoth;
    EXPECT_FALSE(LoadGpx(Source("2/Trip.gpx", Gpx(3, 2, 0.2))));
    EXPECT_EQ(FilesOf(GetWaypointsFolder()), waypointsBefore);
    EXPECT_EQ(FilesOf(GetRoutesFolder()), (std::map<std::string, std::string>{{"Trip.RFL", "<folder>"}}));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_NE(sink.boxes[0].text.find(routeList), std::string::npos) << sink.boxes[0].text;
    const Lists lists;
    EXPECT_EQ(lists.waypoints.m_databaseName, "Trip");
    EXPECT_EQ(lists.waypoints.GetSize(), 1);
}

}  // namespace
}  // namespace tessaly
