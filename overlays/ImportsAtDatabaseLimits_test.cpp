// Imports that would take a database past its limit (the most the next start reads back): the
// import is refused before anything is written, said once by the database's name, kind and
// figures, and nothing of it is kept: the open lists and their files stay as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "controls/TestSettingsDrive.h"
#include "overlays/CsvImport.h"
#include "overlays/Gpx.h"
#include "overlays/GpxImport.h"
#include "overlays/ShapeImport.h"
#include "overlays/ShapeTestFiles.h"
#include "routes/ActivationTestFakes.h"
#include "routes/DatabaseLimits.h"
#include "routes/FullDatabasesForTests.h"

using namespace routes::fulldatabases;

namespace {

std::vector<std::string> gSaid;
void Keep(const std::string& text) { gSaid.push_back(text); }

// A file left as it was: the same file (inode), size and time of change.
struct FileState {
    struct stat info {};
    bool exists = false;
    static FileState Of(const std::string& path)
    {
        FileState state;
        state.exists = ::stat(path.c_str(), &state.info) == 0;
        return state;
    }
    bool operator==(const FileState& other) const
    {
        return exists && other.exists && info.st_ino == other.info.st_ino && info.st_size == other.info.st_size &&
               info.st_mtim.tv_sec == other.info.st_mtim.tv_sec && info.st_mtim.tv_nsec == other.info.st_mtim.tv_nsec;
    }
};

struct ImportsAtDatabaseLimits : ::testing::Test, TestSettingsDrive {
    ImportsAtDatabaseLimits() { gSaid.clear(); }
    ~ImportsAtDatabaseLimits() override { SetReadRefusalSink(previous); }

    // The waypoint database "Survey" written by the program just under its limit, open.
    std::string FullWaypoints()
    {
        FillWaypoints(waypoints, routes::kMostWaypointDatabaseBytes, 40);
        waypoints.SetFileName("Survey");
        EXPECT_EQ(waypoints.Write(), 1);
        for (int i = 1; i <= waypoints.GetCount(); ++i)
            names.push_back(waypoints.GetAt(i)->name);
        return waypoints.GetDatabasePath();
    }

    // The open waypoint list is the one written: its count and every name.
    void ExpectWaypointsAsWritten()
    {
        ASSERT_EQ(static_cast<std::size_t>(waypoints.GetCount()), names.size());
        for (int i = 1; i <= waypoints.GetCount(); ++i)
            ASSERT_EQ(waypoints.GetAt(i)->name, names[static_cast<std::size_t>(i - 1)]) << i;
        EXPECT_EQ(waypoints.name, "Survey");
    }

    // One refusal said, of the database at `path` that would have passed its kind's limit.
    static void ExpectOneWriteRefusal(const std::string& kind, const std::string& path)
    {
        ASSERT_EQ(gSaid.size(), 1u);
        EXPECT_EQ(gSaid[0].rfind("The " + kind + " \"" + path + "\" would hold ", 0), 0u) << gSaid[0];
        EXPECT_NE(gSaid[0].find("nothing of it is written"), std::string::npos) << gSaid[0];
    }

    ReadRefusalSink previous = SetReadRefusalSink(&Keep);
    shape_test::ScopedDatabaseFolders folders{drive.folder()};
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    activation_test::Vessel vessel;
    bool lettingGo = (activation_test::LetGoOnDeparture(vessel, waypoints, routes, boundaries), true);
    std::vector<std::string> names;
};

// The marks of a survey sent as GPX: more than a waypoint database holds.
TEST_F(ImportsAtDatabaseLimits, AGpxFileOfMoreWaypointsThanADatabaseHoldsReplacesNothing)
{
    waypoints.Add(SurveyMark(0));
    waypoints.SetFileName("Marks");
    ASSERT_EQ(waypoints.Write(), 1);
    const std::string previous = waypoints.GetDatabasePath();
    const FileState before = FileState::Of(previous);
    CGPX gpx;
    for (std::size_t i = 0; i < 400000; ++i) {
        GpxWaypointDef w;
        w.name = SurveyMark(i).name;
        w.longitude = SurveyMark(i).position.x;
        w.latitude = SurveyMark(i).position.y;
        w.description = "Sounding";
        gpx.waypoints.push_back(w);
    }
    const GpxImportResult r =
        ImportGpxIntoDatabases(gpx, "Survey", waypoints, routes, [](const std::string&) { return true; });
    EXPECT_FALSE(r.waypointsReplaced);
    EXPECT_TRUE(r.refused);
    EXPECT_TRUE(r.written);  // no "could not all be saved" box after the refusal
    ASSERT_EQ(waypoints.GetCount(), 1);
    EXPECT_EQ(waypoints.name, "Marks");
    EXPECT_TRUE(FileState::Of(previous) == before);
    CWaypointList probe;
    probe.name = "Survey";
    EXPECT_FALSE(std::filesystem::exists(probe.GetDatabasePath()));
    ExpectOneWriteRefusal("waypoint database", probe.GetDatabasePath());
}

// A GPX file of both waypoints and routes is imported whole or not at all: its waypoints'
// refusal leaves the route database as it was too, though its routes alone would fit.
TEST_F(ImportsAtDatabaseLimits, AGpxFileWhoseWaypointsARouteDatabaseCouldTakeReplacesNeitherDatabase)
{
    waypoints.Add(SurveyMark(0));
    waypoints.SetFileName("Marks");
    ASSERT_EQ(waypoints.Write(), 1);
    CRoute passage;
    passage.name = "Needles";
    passage.AppendPoint(SurveyMark(1));
    passage.AppendPoint(SurveyMark(2));
    routes.Add(passage);
    routes.SetFileName("Passage");
    ASSERT_EQ(routes.Write(), 1);
    const FileState waypointsBefore = FileState::Of(waypoints.GetDatabasePath());
    const FileState routesBefore = FileState::Of(routes.GetDatabasePath());
    CGPX gpx;
    for (std::size_t i = 0; i < 400000; ++i) {
        GpxWaypointDef w;
        w.name = SurveyMark(i).name;
        w.longitude = SurveyMark(i).position.x;
        w.latitude = SurveyMark(i).position.y;
        gpx.waypoints.push_back(w);
    }
    auto approach = std::make_unique<GpxRouteDef>();
    approach->name = "Approach";
    approach->points.resize(2);
    gpx.routes.push_back(std::move(approach));
    int asked = 0;
    const GpxImportResult r = ImportGpxIntoDatabases(gpx, "Survey", waypoints, routes, [&](const std::string&) {
        ++asked;
        return true;
    });
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(r.refused);
    EXPECT_TRUE(r.written);  // no "could not all be saved" box after the refusal
    EXPECT_FALSE(r.waypointsReplaced);
    EXPECT_FALSE(r.routesReplaced);
    EXPECT_EQ(waypoints.name, "Marks");
    EXPECT_EQ(waypoints.GetCount(), 1);
    EXPECT_EQ(routes.name, "Passage");
    ASSERT_EQ(routes.GetCount(), 1);
    EXPECT_EQ(routes.GetAt(1)->name, "Needles");
    EXPECT_TRUE(FileState::Of(waypoints.GetDatabasePath()) == waypointsBefore);
    EXPECT_TRUE(FileState::Of(routes.GetDatabasePath()) == routesBefore);
    CWaypointList waypointProbe;
    waypointProbe.name = "Survey";
    CRouteList routeProbe;
    routeProbe.name = "Survey";
    EXPECT_FALSE(std::filesystem::exists(waypointProbe.GetDatabasePath()));
    EXPECT_FALSE(std::filesystem::exists(routeProbe.GetDatabasePath()));
    ExpectOneWriteRefusal("waypoint database", waypointProbe.GetDatabasePath());
}

TEST_F(ImportsAtDatabaseLimits, AShapeFileOfPointsIntoAFullWaypointDatabaseAddsNothing)
{
    const std::string previous = FullWaypoints();
    const FileState before = FileState::Of(previous);
    const std::string base = drive.folder() + "Buoys";
    ASSERT_TRUE(shape_test::WriteShapeFile(
        base, SHPT_MULTIPOINT, {shape_test::Record{SHPT_MULTIPOINT, {shape_test::Part{{-1.2, -1.3}, {50.6, 50.7}}}}}));
    ImportShapeSettings options;
    const ShapeImportResult r = ImportShapeFile(base + ".shp", options, waypoints, routes, boundaries);
    EXPECT_FALSE(r.imported);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.error, "");  // no second box
    ExpectWaypointsAsWritten();
    EXPECT_TRUE(FileState::Of(previous) == before);
    CWaypointList probe;
    probe.name = "Buoys";
    EXPECT_FALSE(std::filesystem::exists(probe.GetDatabasePath()));
    ExpectOneWriteRefusal("waypoint database", probe.GetDatabasePath());
    // Nothing is left staged beside the databases.
    for (const auto& entry : std::filesystem::directory_iterator(drive.folder()))
        EXPECT_EQ(entry.path().string().find(".importing"), std::string::npos) << entry.path();
}

TEST_F(ImportsAtDatabaseLimits, ACsvFileOfPositionsIntoAFullWaypointDatabaseAddsNothing)
{
    const std::string previous = FullWaypoints();
    const FileState before = FileState::Of(previous);
    const std::string csv = drive.folder() + "Buoys.csv";
    ASSERT_TRUE(quorl::test::WriteFileBytes(csv, "Name,Latitude,Longitude\nNab,50 40.0 N,000 57.0 W\n"
                                                 "WPT,50 41.0 N,000 58.0 W\n"));
    CsvImportGrid grid(CsvImportTarget::kWaypoints);
    grid.headerIsFirstLine = true;
    ASSERT_TRUE(grid.Load(csv));
    grid.AssignAutomatically();
    const CsvImportReport report = ImportCsvRows(grid, nullptr, nullptr, &waypoints);
    EXPECT_TRUE(report.refused);
    EXPECT_EQ(report.imported, 0);
    ExpectWaypointsAsWritten();
    EXPECT_TRUE(FileState::Of(previous) == before);
    ExpectOneWriteRefusal("waypoint database", previous);
}

}  // namespace
