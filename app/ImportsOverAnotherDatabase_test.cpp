// Every import of the program that names the database it writes after its file, run through a
// real start, its menu command and its own dialogs while the open databases are "Harbour" and
// databases "Trip" are on disk: a file titled Trip asks before "Trip" is replaced, and no keeps
// every other database byte for byte. The waypoint CSV import writes the open database only.
#include "app/BoxesAtInputs.h"
#include "app/CsvImportByMenuForTests.h"
#include "app/DemoFrameTestSupport.h"
#include "app/ModalWindowForTests.h"
#include "app/OverlayRules.h"
#include "app/ProgramRunForTests.h"
#include "app/StartDriveForTests.h"
#include "foundation/DataFolders.h"
#include "outside/notifex/Notifex.h"
#include "overlays/ShapeTestFiles.h"
#include "overlays/qt/ImportShapeFileDialog.h"
#include "platform/qt/Text1252.h"
#include "routes/Boundary.h"
#include "routes/BoundaryFile.h"
#include "routes/BoundaryList.h"
#include "routes/Route.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"
#include "routes/Waypoint.h"
#include "routes/WaypointFile.h"
#include "routes/WaypointList.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
// Degrees to radians. The lists hold positions in radians, so every position built here is
// multiplied by it: 50.6 degrees becomes about 0.883.
constexpr double kRadians = 0.017453292519943295;

// The position takes the longitude first, then the latitude. The longitude stays at -1.3 degrees,
// so points made here differ by name and latitude alone.
CWaypoint Point(const std::string& name, double latitude)
{
    CWaypoint point;
    point.name = name;
    point.position = {-1.3 * kRadians, latitude * kRadians};
    return point;
}

// The databases `name` of each kind, their objects named `names`, written by the program's
// writers and named in the settings as the Open command leaves them.
void WriteDatabases(const std::string& name, const std::vector<std::string>& names)
{
    // The file writers below need their folders. create_directories accepts a folder that is
    // already there, so this can run again for every database.
    for (const std::string& folder : {GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder()})
        fs::create_directories(folder);
    CWaypointList w;
    CRouteList r;
    CBoundaryList b;
    // Raised by 0.01 before each object, so no two objects of one database coincide: for {"Trip",
    // "Return"} the waypoints lie at 50.61 and 50.62.
    double latitude = 50.6;
    for (const std::string& object : names) {
        latitude += 0.01;
        w.Add(Point(object, latitude));
        CRoute route;
        route.name = object;
        route.AppendPoint(Point("S", latitude));
        route.AppendPoint(Point("N", latitude + 0.2));
        r.Add(route);
        CBoundary boundary;
        boundary.name = object;
        // Three marks on one meridian, 0.1 degrees apart: 50.61, 50.71 and 50.81 for the first
        // object.
        for (const double mark : {latitude, latitude + 0.1, latitude + 0.2}) {
            BoundaryMarkDef def;
            def.position = {-1.3 * kRadians, mark * kRadians};
            boundary.AddMark(def);
        }
        b.Add(boundary);
    }
    // Naming the lists also records `name` in the settings, so the database written last is the
    // one the next start opens. The order in which callers write databases therefore matters.
    w.SetFileName(name);
    r.SetFileName(name);
    b.SetFileName(name);
    // A failed ASSERT returns from this function only, which has to be void for that; the failure
    // is still recorded for the test.
    ASSERT_EQ(CWaypointFile().WriteDatabase(GetWaypointsFolder() + name + ".WPT", w), 1);
    ASSERT_EQ(CRouteFile().WriteDatabase(GetRoutesFolder() + name + ".RTE", r), 1);
    ASSERT_EQ(CBoundaryFile().WriteDatabase(GetBoundariesFolder() + name + ".BDY", b), 1);
}

// The files of the databases `name`, by path, with their bytes.
std::map<std::string, std::string> DatabaseFiles(const std::string& name)
{
    std::map<std::string, std::string> files;
    for (const std::string& path : {GetWaypointsFolder() + name + ".WPT", GetRoutesFolder() + name + ".RTE",
                                    GetBoundariesFolder() + name + ".BDY"})
        files[path] = fs::exists(path) ? quorl::test::ReadFileBytes(path) : "<none>";
    return files;
}

// One row of the test's table: how to run an import, what to answer it, and which databases may
// differ afterwards.
struct Import {
    const char* name;
    std::vector<int> answers;  // to the questions it asks, in order
    std::string question;      // one of them; empty: none is asked
    bool writesHarbour;        // the open database takes the import
    std::function<void(CMainFrame&)> run;
    bool replacesTrip = false;  // the user agreed: "Trip" holds the open routes and the import
};

}  // namespace

// Each import starts from freshly written databases, whose bytes are compared with those found
// while the program still runs and, for "Trip", again after it has closed.
TEST(ImportsOverAnotherDatabase, AFileOfAnotherDatabasesNameIsAskedAboutAndNoKeepsEveryOtherDatabase)
{
    StartDrive start;
    ASSERT_TRUE(start.Prepare());
    const quorl::test::TempDir home;
    const quorl::test::ScopedEnv homeEnv{"HOME", home.path().c_str()};
    const std::string folder = start.drive.folder() + "Imports/";
    fs::create_directories(folder);
    // Four lines of name, latitude, longitude, from "P0,50.100000,-1.100000" to
    // "P3,50.130000,-1.130000". The column names given to ImportCsv follow this order.
    std::string rows;
    for (int i = 0; i < 4; ++i)
        rows += "P" + std::to_string(i) + "," + std::to_string(50.1 + 0.01 * i) + "," + std::to_string(-1.1 - 0.01 * i) +
                "\n";
    ASSERT_TRUE(quorl::test::WriteFileBytes(folder + "Trip.csv", rows));
    // Exactly one waypoint and one route: the question expected of the GPX load quotes the count
    // of waypoints.
    std::string gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"tests\">\n"
                      "<wpt lat=\"50.2\" lon=\"-1.2\"><name>G1</name></wpt>\n"
                      "<rte><name>Out</name><rtept lat=\"50.2\" lon=\"-1.2\"/><rtept lat=\"50.3\" lon=\"-1.3\"/></rte>\n"
                      "</gpx>\n";
    ASSERT_TRUE(quorl::test::WriteFileBytes(folder + "Trip.gpx", gpx));
    const std::string shape = shape_test::WriteEveryKindShapeFile(folder + "Trip", 1);
    ASSERT_FALSE(shape.empty());

    // The closures hold `folder` and `shape` by reference, so both must outlive this table.
    const std::vector<Import> imports = {
        {"Routes: Import From CSV",
         {notifex::kNo},
         "A route database with the name - \"Trip\" already exists.\nDo you want to replace the existing route database?",
         false,
         [&](CMainFrame& frame) {
             ImportCsv(frame, 33052, QStringLiteral("Import\nRoutes"), folder + "Trip.csv",
                       {"Waypoint", "Lat DMS", "Lon DMS"});
         }},
        {"Routes: Import From CSV, replacing Trip",
         {notifex::kYes},
         "A route database with the name - \"Trip\" already exists.\nDo you want to replace the existing route database?",
         false,
         [&](CMainFrame& frame) {
             ImportCsv(frame, 33052, QStringLiteral("Import\nRoutes"), folder + "Trip.csv",
                       {"Waypoint", "Lat DMS", "Lon DMS"});
         },
         true},
        {"Boundaries: Import From CSV",
         {notifex::kNo},
         "A boundary database with the name - \"Trip\" already exists.\nDo you want to replace the existing boundary "
         "database?",
         false,
         [&](CMainFrame& frame) {
             ImportCsv(frame, 33068, QStringLiteral("Import Boundaries"), folder + "Trip.csv",
                       {"Waypoint", "Lat DMS", "Lon DMS"});
         }},
        {"Waypoints: Import From CSV", {}, "", true,
         [&](CMainFrame& frame) {
             // No answer is scripted, as no question is expected; the bytes of "Harbour" are not
             // compared for this row.
             ImportCsv(frame, 33051, QStringLiteral("Import Waypoints"), folder + "Trip.csv",
                       {"Waypoint", "Lat DMS", "Lon DMS"});
         }},
        {"Overlays: Shape File Import",
         // Yes to the open routes giving way, no to the database "Trip" of the file's name.
         {notifex::kYes, notifex::kNo},
         "A waypoint database with the name - \"Trip\" already exists.\nDo you want to replace the existing waypoint "
         "database?",
         false,
         [&](CMainFrame& frame) {
             EXPECT_TRUE(modal_test::WhileOpen<CImportShapeFileDlg>(
                 [&] { return ChooseMenuCommand(frame, menurules::kShapeImport); },
                 [&](CImportShapeFileDlg& dialog) {
                     // The path goes straight to the dialog, without a file dialog. The second
                     // scripted answer is no, so nothing may be imported, and reject then closes
                     // the dialog so that WhileOpen can return.
                     dialog.ChooseFile(shape);
                     EXPECT_FALSE(dialog.Import().imported);
                     dialog.reject();
                 }));
         }},
        {"Overlays: GPX Load and Display",
         {notifex::kNo, notifex::kNo},
         "The waypoint database \"Harbour\" (1 waypoints) will be replaced by the 1 waypoints of \"Trip\", saved as "
         "\"Trip\". Continue?",
         false,
         [&](CMainFrame& frame) {
             // Must exist before the command is chosen, because the command itself opens the file
             // dialog; Chose tells afterwards whether that dialog took the file.
             const quorl::test::FileChooser answer(platform::qt::FromFileName(folder + "Trip.gpx"));
             EXPECT_TRUE(ChooseMenuCommand(frame, menurules::kGpxLoad));
             EXPECT_TRUE(answer.Chose());
         }},
    };

    for (const Import& import : imports) {
        SCOPED_TRACE(import.name);
        // "Trip" first and "Harbour" second, so that the settings name "Harbour" when the program
        // starts. Writing both anew also undoes what the previous import changed.
        WriteDatabases("Trip", {"Trip", "Return"});
        WriteDatabases("Harbour", {"Quay"});
        // Taken before the program starts, so a change made by the start itself would show too.
        const auto trip = DatabaseFiles("Trip");
        const auto harbour = DatabaseFiles("Harbour");
        BoxesAtInputs sink;
        RunProgram(start, sink, [&](CMainFrame& frame) {
            // Without "Harbour" open the checks below would prove nothing, so the run ends here if
            // the start opened something else.
            ASSERT_EQ(::GetRouteList().name, "Harbour");
            // Drops the boxes of the start, leaving only those of the import to be searched.
            sink.boxes.clear();
            sink.Script(std::initializer_list<int>{});
            // Handed over one at a time in the order of the questions: for the shape file, yes and
            // then no.
            for (const int answer : import.answers)
                sink.Script({answer});
            import.run(frame);
            // True from the outset when no question is expected. Otherwise one box must carry the
            // whole text, not just part of it.
            bool asked = import.question.empty();
            for (const notifex::Box& box : sink.boxes)
                asked = asked || box.text == import.question;
            EXPECT_TRUE(asked) << sink.All();
            // A yes changes the files of "Trip" and makes it the open route database, while
            // "Harbour" keeps its bytes. The return leaves only this lambda, so the clean-up after
            // the run still happens.
            if (import.replacesTrip) {
                EXPECT_NE(DatabaseFiles("Trip"), trip);
                EXPECT_EQ(::GetRouteList().name, "Trip");
                EXPECT_EQ(::GetRouteList().GetCount(), 2);  // Quay and the import
                EXPECT_EQ(DatabaseFiles("Harbour"), harbour);
                return;
            }
            EXPECT_EQ(DatabaseFiles("Trip"), trip);
            if (!import.writesHarbour)
                EXPECT_EQ(DatabaseFiles("Harbour"), harbour);
            // After a no, or an import into the open database, all three lists must still go by
            // the name they were opened under.
            EXPECT_EQ(::GetWaypointList().name, "Harbour");
            EXPECT_EQ(::GetRouteList().name, "Harbour");
            EXPECT_EQ(::GetBoundaryList().name, "Harbour");
        });
        // The next start reads "Harbour" and "Trip" as they were.
        if (!import.replacesTrip)
            EXPECT_EQ(DatabaseFiles("Trip"), trip);
        // Removes the open database's files before the next round writes them again; fs::remove
        // just returns false for a path that does not exist.
        for (const auto& [path, bytes] : DatabaseFiles("Harbour"))
            fs::remove(path);
    }
}
