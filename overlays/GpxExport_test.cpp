/*
 * Checks successful exports by reading the files back through CGPX, so writer and reader are held
 * to each other. The fixture supplies settings storage, the UTC time zone and three lists, which
 * stay empty until a test calls Fill. The two plain tests at the end write no files: they check
 * the elapsed-time text and the track table built from hand-made points.
 */
#include "overlays/GpxExport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/FileReadLimit.h"
#include "overlays/Gpx.h"
#include "platform/Files.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "controls/TestSettingsDrive.h"
#include "tests/support/TestSupport.h"

using quorl::test::ReadFileBytes;
using quorl::test::ScopedTimeZone;

namespace {

constexpr double kDeg = 0.017453292519943;

// Takes latitude before longitude, while `position` holds longitude first; degrees become radians
// on the way.
CWaypoint Point(const std::string& name, double latDeg, double lonDeg)
{
    CWaypoint w;
    w.name = name;
    w.position = {lonDeg * kDeg, latDeg * kDeg};
    return w;
}

class GpxExportTest : public ::testing::Test, protected TestSettingsDrive {
protected:
    ScopedTimeZone utc{"UTC"};

    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;

    // "Far", at latitude 10 and longitude 170, stretches the bounds from a route the export test
    // leaves unchosen. The two boundaries, of 2 and 4 marks, stand on either side of the
    // three-mark minimum.
    void Fill()
    {
        waypoints.Add(Point("Needles", 50.662, -1.5883));
        CWaypoint described = Point("Nab", 50.6677, -0.9522);
        described.description = "Tower";
        waypoints.Add(described);
        CRoute route;
        route.name = "Solent";
        route.AppendPoint(Point("Start", 50.75, -1.3));
        route.AppendPoint(Point("Finish", 50.78, -1.0));
        routes.Add(route);
        CRoute other;
        other.name = "Unchosen";
        other.AppendPoint(Point("Far", 10, 170));
        routes.Add(other);
        for (int marks : {2, 4}) {
            CBoundary b;
            b.name = "Area " + std::to_string(marks);
            for (int k = 0; k < marks; ++k) {
                BoundaryMarkDef m;
                m.name = "M" + std::to_string(k + 1);
                m.position = {(-1.0 + 0.1 * k) * kDeg, (50.5 + 0.05 * (k % 2)) * kDeg};
                b.AddMark(m);
            }
            boundaries.Add(b);
        }
    }
};

TEST_F(GpxExportTest, ChosenObjectsAreWrittenWithTheirSymbols)
{
    Fill();
    GpxExportChoice choice;
    choice.routes = {true, false};
    // Both boundaries are chosen, so the absence of "Area 2" from the file is down to its two
    // marks and not to the choice.
    choice.boundaries = {true, true};
    choice.waypointSymbol = 5;   // "Pin, Red"
    choice.routeSymbol = 14;     // "Navaid, Black"
    choice.boundarySymbol = 99;  // outside the table: the first
    const std::string path = GpxExportPath("Race/../Marks");
    EXPECT_EQ(path, GetMyOutputFolder() + "Race_.._Marks.GPX");  // one file name, in the output folder
    ASSERT_EQ(ExportToGpx(path, waypoints, routes, boundaries, choice, 1709288430), SaveOutcome::kWritten);

    CGPX gpx;
    ASSERT_TRUE(gpx.Read(path)) << gpx.GetError();
    ASSERT_EQ(gpx.waypoints.size(), 2u);
    EXPECT_EQ(gpx.waypoints[0].symbol, "Pin, Red");
    EXPECT_EQ(gpx.waypoints[1].description, "Tower");
    ASSERT_EQ(gpx.routes.size(), 2u);  // the chosen route and the boundary of four marks
    EXPECT_EQ(gpx.routes[0]->name, "Solent");
    EXPECT_EQ(gpx.routes[0]->points[1].symbol, "Navaid, Black");
    EXPECT_EQ(gpx.routes[1]->name, "Area 4");
    ASSERT_EQ(gpx.routes[1]->points.size(), 5u);  // closed: the first mark again
    EXPECT_EQ(gpx.routes[1]->points[4].name, "M1");
    // Exact equality holds because the same mark is written twice and both texts are read back
    // alike.
    EXPECT_EQ(gpx.routes[1]->points[4].latitude, gpx.routes[1]->points[0].latitude);
    EXPECT_EQ(gpx.routes[1]->points[0].symbol, "Flag, Blue");
    // Bounds over every object, chosen or not.
    EXPECT_NEAR(gpx.bounds[2], 170 * kDeg, 1e-12);
    // Indexes follow the order given to WriteMetadata: 1 is the lowest latitude, 2 the highest
    // longitude. Both values come from "Far".
    EXPECT_NEAR(gpx.bounds[1], 10 * kDeg, 1e-12);
}

// An export whose folder is missing or blocked fails with why, for the box that says it: the
// folder a file stands in the place of is named.
TEST_F(GpxExportTest, AnExportWhoseFolderCannotBeHadSaysWhy)
{
    Fill();
    const std::string file = drive.folder() + "NotAFolder";
    ASSERT_TRUE(quorl::test::WriteFileBytes(file, "x"));
    // The second path goes one folder deeper, and its reason must still name the file in the way
    // rather than "Below". The third has nothing in the way, only a folder that is not there.
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {file + "/Race.GPX", "a file stands where its folder \"" + file + "\" goes"},
        {file + "/Below/Race.GPX", "a file stands where its folder \"" + file + "\" goes"},
        {drive.folder() + "Missing/Race.GPX", "its folder does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Made afresh for each case and before the export, so that it exists when the failure is
        // noted.
        platform::FailedSaveRecord record;
        EXPECT_EQ(ExportToGpx(c.path, waypoints, routes, boundaries, GpxExportChoice{}), SaveOutcome::kFailed);
        EXPECT_EQ(record.TakeReason(c.path), c.reason);
    }
    EXPECT_FALSE(std::filesystem::exists(drive.folder() + "Missing"));
}

// Fill is not called, so the waypoints, chosen by default, bring nothing. With no position added
// the bounds stay inside out, and the file must then hold no bounds text.
TEST_F(GpxExportTest, NothingChosenWritesAnEmptyFile)
{
    const std::string path = GpxExportPath("Empty");
    GpxExportChoice choice;
    ASSERT_EQ(ExportToGpx(path, waypoints, routes, boundaries, choice), SaveOutcome::kWritten);
    CGPX gpx;
    ASSERT_TRUE(gpx.Read(path)) << gpx.GetError();
    EXPECT_FALSE(gpx.HasData());
    EXPECT_EQ(ReadFileBytes(path).find("bounds"), std::string::npos);
}

TEST_F(GpxExportTest, SettingsDefaultsAndRoundTrip)
{
    ExportGpxSettings s;
    s.Read();
    EXPECT_EQ(s.fileName, "ExportGPX");
    EXPECT_EQ(s.routeSymbol, 1);
    EXPECT_EQ(s.boundarySymbol, 2);
    s.fileName = "";
    s.waypointSymbol = 5;
    s.routeSymbol = 14;
    ASSERT_TRUE(s.Write());
    ExportGpxSettings again;
    again.Read();
    EXPECT_EQ(again.fileName, "ExportGPX");
    EXPECT_EQ(again.waypointSymbol, 5);
    EXPECT_EQ(again.routeSymbol, 14);
    // A file without the symbol lines gives 0 for them.
    CConfigFile config;
    ASSERT_TRUE(config.OpenForWrite("ExportGPX"));
    config.WriteText("File Name", "Mine");
    ASSERT_TRUE(config.Close());
    // `again` still holds 14 from the earlier read, so a 0 shows that neither an old value nor the
    // default of 1 is kept.
    again.Read();
    EXPECT_EQ(again.fileName, "Mine");
    EXPECT_EQ(again.routeSymbol, 0);
    EXPECT_EQ(again.boundarySymbol, 0);
}

// 90000 is a day and exactly 3600 seconds, the smallest rest that keeps its hours; 330 falls below
// that and shows minutes and seconds alone.
TEST(GpxTrackTimes, TimeFromStart)
{
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {
        {3720, "01:02:00"}, {90000, "1 Day 01:00:00"}, {330, "05:30"}, {172805, "2 Days 00:05"}, {0, "00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTimeFromStart(c.seconds), c.text) << c.seconds;
}

TEST(GpxTrackTable, TimedAndUntimedLayouts)
{
    ScopedTimeZone utc{"UTC"};
    CGPX gpx;
    auto track = std::make_unique<GpxTrackDef>();
    // Three points 0.01 degree apart on one meridian give a bearing of 000.0. Their time is left
    // unset, which selects the five-column layout.
    for (int k = 0; k < 3; ++k) {
        GpxTrkPtDef p;
        p.latitude = (50 + 0.01 * k) * kDeg;
        p.longitude = -1.3 * kDeg;
        track->points.push_back(p);
    }
    ComputeTrackLegs(*track, gpx.ellipsoid);
    gpx.tracks.push_back(std::move(track));
    GpxTrackTable plain = MakeGpxTrackTable(gpx, 0);
    ASSERT_EQ(plain.columns.size(), 5u);
    ASSERT_EQ(plain.rows.size(), 3u);
    EXPECT_EQ(plain.rows[0][2], "000.0\xB0");
    EXPECT_EQ(plain.rows[0][4], "");    // no distance on the first row
    EXPECT_EQ(plain.rows[2][2], "");    // no leg on the last
    EXPECT_EQ(plain.rows[2][4], "1.201");  // GeodSolve: 2224.585 m
    EXPECT_TRUE(MakeGpxTrackTable(gpx, 1).columns.empty());
    EXPECT_TRUE(MakeGpxTrackTable(gpx, -1).columns.empty());

    // Times become 1000, 4720 and 8440; the first must not be 0, which would read as untimed. 4720
    // seconds after midnight is 01:18:40, and 4720 - 1000 = 3720 is 01:02:00 from the start.
    for (int k = 0; k < 3; ++k)
        gpx.tracks[0]->points[static_cast<std::size_t>(k)].time = 1000 + 3720.0 * k;
    // Computed again because times from the start and speeds depend on the new times; the table
    // only formats what the points already hold.
    ComputeTrackLegs(*gpx.tracks[0], gpx.ellipsoid);
    GpxTrackTable timed = MakeGpxTrackTable(gpx, 0);
    ASSERT_EQ(timed.columns.size(), 10u);
    EXPECT_EQ(timed.rows[1][8], "01:02:00");
    EXPECT_EQ(timed.rows[1][1], "01:18:40");
    EXPECT_TRUE(timed.centred[4]);
    EXPECT_FALSE(timed.centred[3]);
}

}  // namespace
