// Every load and import of the library with the file's title naming another database the user
// keeps ("Trip", holding a route, a waypoint and a boundary; "Harbour" open): run through the
// functions their dialogs' OK and their exports call, each leaves every file of "Trip", and
// every object file of "Harbour", byte for byte as it was, and makes what it imports somewhere
// else (a database of its own, "Trip(2)", where the user asked about "Trip" keeps both, or the
// open one), or asks first and, answered no, changes nothing.
#include "libs/tessaly/LibraryImport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "geodesy/Datum.h"
#include "libs/tessaly/BoundaryExports.h"
#include "libs/tessaly/ExchangeExport.h"
#include "libs/tessaly/ExchangeTestLists.h"
#include "libs/tessaly/ImportTestLoads.h"
#include "libs/tessaly/ProgramDatabaseTestFiles.h"
#include "libs/tessaly/RouteExports.h"
#include "libs/tessaly/RtzLoading.h"
#include "libs/tessaly/SolentMarks.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/WaypointExports.h"
#include "libs/tessaly/WaypointExtraction.h"
#include "outside/notifex/Notifex.h"
#include "overlays/ShapeTestFiles.h"
#include "tests/support/TestSupport.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using namespace tessaly::test;
using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

// The database `name` of each kind: a route, a waypoint and a boundary of the given names,
// each in files of its own name.
void MakeDatabases(const std::string& name, const std::string& route, const std::string& waypoint,
                   const std::string& boundary, double shift)
{
    CRouteList routes;
    routes.m_databaseName = name;
    AddRoute(routes, route, {{"A", 50.0 + shift, -1.0}, {"B", 50.2 + shift, -1.2}})->SetFileName(route);
    routes.GetAt(0)->Recalculate();
    CWaypointList waypoints;
    waypoints.m_databaseName = name;
    AddWaypoint(waypoints, waypoint, 50.3 + shift, -1.3);
    CBoundaryList boundaries;
    boundaries.m_databaseName = name;
    AddBoundary(boundaries, boundary, {{"BM1", 50.0 + shift, -1.0}, {"BM2", 50.1 + shift, -1.0}, {"BM3", 50.1, -0.9}})
        ->m_fileTitle = boundary;
    ASSERT_EQ(WriteImport({.waypoints = &waypoints, .routes = &routes, .boundaries = &boundaries}),
              SaveOutcome::kWritten);
    routes.RemoveAll();
    boundaries.RemoveAll();
}

// A KMZ archive of one line string, as the library's KML export packs one.
std::string KmzBytes()
{
    SmallLists lists;
    ExportGpxSettings settings;
    settings.fileName = "Packed";
    EXPECT_TRUE(ExportKml(&lists.routes, &lists.boundaries, {}, settings).written);
    return ReadFileBytes(GetOutputSubFolder("KML") + "Packed.TXT.KMZ");
}

// The CSV import of `kind` into the database `open` (none when empty) of the host's lists.
bool ImportCsvInto(CsvImportKind kind, const std::string& path, const std::string& open)
{
    const CsvImportOutcome outcome = ImportCsvOutcome(kind, path, open);
    EXPECT_TRUE(outcome.error.empty()) << outcome.error;
    return outcome.done;
}

struct Case {
    const char* what;
    // Runs the load or import of a file titled "Trip" (made by `source`) on the host's lists
    // with "Harbour" open; whether it reported itself done.
    std::function<bool(const std::function<std::string(const std::string&, const std::string&)>& source)> run;
    // The database the import wrote, by name ("Harbour" for the open one), and the kinds it
    // holds there; empty when it was answered no and imports nothing.
    std::string into;
    std::vector<const char*> extensions;
};

TEST(ImportsBesideANamesakeDatabase, NoLoadOrImportChangesAnotherDatabaseOfTheFilesName)
{
    const Case cases[] = {
        {"GPX load", [](auto source) { return LoadGpx(source("Trip.gpx", Gpx(2, 1, 0.5))); }, "Trip(2)",
         {"WPL", "RFL"}},
        {"KML load", [](auto source) { return LoadKml(source("Trip.kml", Kml(3, 0.5))); }, "Trip(2)", {"RFL"}},
        {"KMZ load", [](auto source) { return LoadKml(source("Trip.kmz", KmzBytes())); }, "Trip(2)", {"RFL"}},
        {"shape import",
         [](auto source) {
             const std::string shp = source("Trip.shp", "");
             return ImportShape(shape_test::WriteEveryKindShapeFile(shp.substr(0, shp.size() - 4), 2));
         },
         "Trip(2)",
         {"WPL", "RFL", "BDL"}},
        {"CSV routes into the open database",
         [](auto source) { return ImportCsvInto(CsvImportKind::Route, source("Trip.csv", Csv(3, 0.5)), "Harbour"); },
         "Harbour",
         {"RFL"}},
        {"CSV waypoints into the open database",
         [](auto source) {
             return ImportCsvInto(CsvImportKind::Waypoints, source("Trip.csv", Csv(3, 0.5)), "Harbour");
         },
         "Harbour",
         {"WPL"}},
        {"CSV waypoints with no database open",
         [](auto source) { return ImportCsvInto(CsvImportKind::Waypoints, source("Trip.csv", Csv(3, 0.5)), ""); },
         "Trip(2)",
         {"WPL"}},
        {"CSV boundary into the open database",
         [](auto source) {
             return ImportCsvInto(CsvImportKind::Boundary, source("Trip.csv", Csv(3, 0.5)), "Harbour");
         },
         "Harbour",
         {"BDL"}},
        {"CSV boundary with no database open",
         [](auto source) { return ImportCsvInto(CsvImportKind::Boundary, source("Trip.csv", Csv(3, 0.5)), ""); },
         "Trip(2)",
         {"BDL"}},
        {"Extract Waypoints from the other database's route",
         [](auto) {
             Lists lists;
             CDatum datum;
             WaypointExtraction extraction(&lists.waypoints, &datum);
             extraction.Open();
             for (int i = 0; i < static_cast<int>(extraction.Databases().size()); ++i)
                 if (extraction.Databases()[static_cast<std::size_t>(i)] == "Trip")
                     extraction.SelectDatabase(i);
             extraction.Add({0, 1});
             return extraction.Ok();
         },
         "Harbour",
         {"WPL"}},
        {"Import Database of routes",
         [](auto source) {
             Lists lists;
             TessalyScripted user;
             user.files = {source("Trip.rte", ProgramRouteFile())};
             user.boxes.Script({notifex::kNo});  // both kept
             return LoadRTEFile(&lists.routes);
         },
         "Trip(2)",
         {"RFL"}},
        {"Import Database of waypoints, answered no",
         [](auto source) {
             TessalyScripted user;
             user.files = {source("Trip.wpt", ProgramWaypointFile())};
             user.boxes.Script({notifex::kNo});
             ReadWaypointWPTFile();
             return user.boxes.boxes.size() == 1;
         },
         "",
         {}},
        {"Import Database of boundaries, answered no",
         [](auto source) {
             TessalyScripted user;
             user.files = {source("Trip.bdy", ProgramBoundaryFile())};
             user.boxes.Script({notifex::kNo});
             ReadDatabaseBDYFile();
             return user.boxes.boxes.size() == 1;
         },
         "",
         {}},
        {"RTZ load into the open database",
         [](auto source) {
             Lists lists;
             const std::string path = source(
                 "Trip.rtz", ReadFileBytes(fs::path(QUORL_SOURCE_DIR) / "libs/tessaly/testdata/Solent.rtz"));
             RtzLoading loading(&lists.routes);
             loading.Load(path);
             return loading.Ok();
         },
         "Harbour",
         {"RFL"}},
        {"Solent marks load",
         [](auto source) {
             Lists lists;
             SolentMarks marks(&lists.waypoints);
             marks.Start();
             return marks.Load(source("Trip.gpx", Gpx(2, 0, 0.5))) && marks.Ok();
         },
         "Trip(2)",
         {"WPL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TessalyTestDrive drive;
        quorl::test::TempDir sources;
        for (const std::string& folder : {GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder()})
            fs::create_directories(folder);
        MakeDatabases("Trip", "Passage", "Beacon", "Zone", 0.0);
        MakeDatabases("Harbour", "Quay", "Pier", "Basin", 0.1);
        {
            Lists lists;
            OpenDatabase(lists.waypoints, "Harbour");
            OpenDatabase(lists.routes, "Harbour");
            OpenDatabase(lists.boundaries, "Harbour");
            lists.waypoints.SaveSettings();
            lists.routes.SaveSettings();
            lists.boundaries.SaveSettings();
        }
        const std::map<std::string, std::string> before = FilesOfFolders();
        notifex::RecordingSink sink;
        // Asked about the database of the file's name, the user keeps both.
        const TakenNameAnswers keepBoth;
        const bool done = c.run([&sources](const std::string& name, const std::string& bytes) {
            const std::string path = sources.folder() + name;
            EXPECT_TRUE(WriteFileBytes(path, bytes));
            return path;
        });
        EXPECT_EQ(done, !c.into.empty() || c.extensions.empty());

        // Every file of "Trip" and every object file of "Harbour" as it was; only the lists of
        // the database the import wrote into changed.
        const std::map<std::string, std::string> after = FilesOfFolders();
        for (const auto& [path, bytes] : before) {
            const fs::path file(path);
            bool written = false;
            for (const char* extension : c.extensions)
                written = written || file.filename().string() == c.into + "." + extension;
            if (written)
                continue;
            if (!after.count(path))
                ADD_FAILURE() << path << " is gone";
            else
                EXPECT_EQ(after.at(path), bytes) << path;
        }
        // What it imported is where it says.
        for (const char* extension : c.extensions) {
            const std::string folder = std::string(extension) == "WPL"   ? GetWaypointsFolder()
                                       : std::string(extension) == "RFL" ? GetRoutesFolder()
                                                                         : GetBoundariesFolder();
            const std::string list = folder + c.into + "." + extension;
            if (!after.count(list))
                ADD_FAILURE() << list << " not made";
            else if (before.count(list))
                EXPECT_NE(after.at(list), before.at(list)) << list;
        }
        if (c.into.empty())
            EXPECT_EQ(after, before);
    }
}

// A planner's file as such programs write one: 86 waypoints, then a route through some of them.
std::string PlannerGpx()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\" creator=\"Planner\">\n";
    const auto point = [](const char* element, int i) {
        return std::string("  <") + element + " lat=\"" + std::to_string(50.55 + 0.002 * i) + "\" lon=\"" +
               std::to_string(-1.45 + 0.003 * i) + "\">\n    <name>WP" + std::to_string(i) +
               "</name>\n    <sym>Waypoint</sym>\n  </" + element + ">\n";
    };
    for (int i = 1; i <= 86; ++i)
        text += point("wpt", i);
    text += "  <rte>\n    <name>Round the Island</name>\n";
    for (int i = 1; i <= 86; i += 17)
        text += point("rtept", i);
    return text + "  </rte>\n</gpx>\n";
}

struct ImportsBesideANamesake : ImportTest {};

// The planner's file loaded, a CSV route imported into the database it made, the same file
// loaded again later: the database and the CSV route keep every file as it was, and the file's
// waypoints are not listed a second time in it.
TEST_F(ImportsBesideANamesake, ThePlannersFileLoadedAgainLeavesTheDatabaseItMadeAsItIs)
{
    const std::string planner = Source("expertgps.gpx", PlannerGpx());
    ASSERT_TRUE(LoadGpx(planner));
    ASSERT_TRUE(ImportCsv(CsvImportKind::Route, Source("Passage.csv", Csv(4, 0.3)), "expertgps"));
    const std::map<std::string, std::string> kept = DatabaseFiles("expertgps");
    ASSERT_TRUE(kept.count(GetRoutesFolder() + "Passage.RTA"));
    ASSERT_TRUE(kept.count(GetRoutesFolder() + "Passage.INI"));
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadListFile(GetWaypointsFolder() + "expertgps.WPL", lines));
    ASSERT_EQ(lines.size(), 86u);

    notifex::RecordingSink sink;
    const TakenNameAnswers keepBoth;
    ASSERT_TRUE(LoadGpx(planner));
    EXPECT_EQ(keepBoth.asked.size(), 2u);  // the waypoint database, then the route database
    EXPECT_EQ(DatabaseFiles("expertgps"), kept);
    const Lists lists;
    EXPECT_EQ(lists.waypoints.m_databaseName, "expertgps(2)");
    EXPECT_EQ(lists.waypoints.GetSize(), 86);
    EXPECT_EQ(lists.routes.m_databaseName, "expertgps(2)");
    ASSERT_EQ(lists.routes.GetSize(), 1);
    EXPECT_EQ(lists.routes.GetAt(0)->m_name, "Round the Island");
    EXPECT_TRUE(sink.boxes.empty());
}

}  // namespace
}  // namespace tessaly
