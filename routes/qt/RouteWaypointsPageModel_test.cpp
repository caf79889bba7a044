/*
 * Exercises the route waypoints page model without widgets, against real route and waypoint lists,
 * a fake vessel and a sink that records message boxes. A test puts points into route 1 of the
 * fixture, opens a page on it, selects rows and runs a command. It then compares the route, the
 * vessel and what the fixture's callbacks captured. Rows in a selection count from 0 while route
 * points count from 1, so Select({1}) means GetPointAt(2).
 */
#include "routes/qt/RouteWaypointsPageModel.h"

#include <gtest/gtest.h>

#include "controls/TestSettingsDrive.h"
#include "foundation/DataFolders.h"
#include "geodesy/Datum.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/ActivationTestFakes.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

using activation_test::At;

namespace {

// The callbacks capture the fixture, so a test can change vesselActive, mob or confirm while a
// page is open and the next command sees the new value.
struct RouteWaypointsPage : ::testing::Test {
    RouteWaypointsPage()
    {
        CRoute r;
        r.name = "Solent";
        routes.Add(r);
        waypoints.Add(At("Buoy", 50.5, -1.5));
        env.vesselActive = [this] { return vesselActive; };
        env.manOverboard = [this] { return mob; };
        env.gpsInputEnabled = [] { return false; };
        env.hasGpsPort = true;
        // The 1 returned here is what ExportToGps must hand back; 0 is kept for the case where
        // nothing was tried.
        env.upload = [this](const RouteUpload& u) {
            uploads.push_back(u);
            return 1;
        };
        env.redraw = [this] { ++redraws; };
    }
    CRoute& Route() { return *routes.GetAt(1); }
    // Point p lies at 50 + p/10 north and 1 + p/10 west, so point 2 is at 50.2, -1.2. Neighbours
    // never coincide, which gives every leg a length, and the CSV test relies on these numbers.
    void Points(int n)
    {
        for (int p = 1; p <= n; ++p)
            Route().AppendPoint(At("Solent.WP" + std::to_string(p), 50.0 + 0.1 * p, -1.0 - 0.1 * p));
    }
    // The datum pointer is taken when the page is opened, so a test that sets it must open a new
    // page afterwards.
    RouteWaypointsPageModel Open()
    {
        return RouteWaypointsPageModel(Route(), context, env, 1, datum, nullptr, nullptr, [this](CWaypoint& w) {
            offered.push_back(w.name);
            if (!confirm)
                return false;
            // This position differs from all that Points hands out, so an edited or inserted point
            // visibly changes its legs.
            w.position = At("", 49.9, -0.9).position;
            return true;
        });
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int p = 1; p <= Route().GetPointCount(); ++p)
            names.push_back(Route().GetPointAt(p)->waypoint.name);
        return names;
    }

    TestSettingsDrive drive;
    notifex::RecordingSink boxes;
    CRouteList routes;
    CWaypointList waypoints;
    activation_test::Vessel vessel;
    ActivationContext context{routes, waypoints, vessel, {}};
    RouteWindowEnvironment env;
    CDatum* datum = nullptr;
    bool vesselActive = true;
    bool mob = false;
    bool confirm = true;
    int redraws = 0;
    std::vector<std::string> offered;
    std::vector<RouteUpload> uploads;
};

// (points, selection) -> (Remove enabled); a route keeps at least 2 points.
TEST_F(RouteWaypointsPage, RemoveKeepsTwoPoints)
{
    struct Case {
        int points;
        std::vector<int> rows;
        bool remove;
        bool properties;
    };
    // What counts is how many points would remain: 3 points with 2 selected leave 1, so Remove is
    // off, while 4 with 2 selected leave 2, so it is on. Properties needs exactly one selected
    // row.
    const Case cases[] = {
        {2, {0}, false, true},     {3, {0}, true, true},     {3, {0, 1}, false, false},
        {4, {0, 1}, true, false},  {5, {}, false, false},
    };
    for (const Case& c : cases) {
        // The cases share one route; without emptying it the second case would start with 2 points
        // and end with 5.
        Route().RemoveAllPoints();
        Points(c.points);
        auto page = Open();
        page.Select(c.rows);
        EXPECT_EQ(page.GetButtons().remove, c.remove) << c.points;
        EXPECT_EQ(page.GetButtons().properties, c.properties);
    }
}

TEST_F(RouteWaypointsPage, WithoutPointsOnlyAddWorks)
{
    auto page = Open();
    const auto b = page.GetButtons();
    EXPECT_FALSE(b.properties || b.activate || b.remove || b.print || b.reverse || b.exportGps);
    const auto menu = page.ContextMenu();
    for (const auto& item : menu)
        EXPECT_EQ(item.enabled, item.id == 5 || item.id == 7) << item.id;
    // The name offered is numbered with the point count plus one, here 0 + 1, and the new row
    // becomes the selection.
    ASSERT_TRUE(page.Add());
    EXPECT_EQ(offered.back(), "Solent.WP1");
    EXPECT_EQ(Route().GetPointCount(), 1);
    EXPECT_EQ(page.Selection(), (std::vector<int>{0}));
}

TEST_F(RouteWaypointsPage, TableRowsAndColumns)
{
    // Numbers are padded to the width of the point count, so the first row reads "1" among 3
    // points but "01" among 12.
    for (int n : {3, 12}) {
        Route().RemoveAllPoints();
        Points(n);
        auto page = Open();
        EXPECT_EQ(page.Rows()[0][0], n < 10 ? "1" : "01");
        EXPECT_EQ(page.Rows().back()[4], "");  // the last row has no leg
        EXPECT_NE(page.Rows()[0][4], "");
    }
    auto page = Open();
    EXPECT_EQ(page.Columns().size(), 7u);
    // Finding the text at position 0 makes this a prefix test, so the unit inside the brackets
    // does not matter.
    EXPECT_EQ(page.Columns()[4].rfind("Range (", 0), 0u);
    CDatum grid;
    datum = &grid;
    // A datum type of -1 means there is no grid. With one the table gains two columns, and Easting
    // takes index 4, where the range stood before.
    const bool hasGrid = grid.GetDatumType() != -1;
    EXPECT_EQ(Open().Columns().size(), hasGrid ? 9u : 7u);
    if (hasGrid) {
        EXPECT_EQ(Open().Columns()[4], "Easting");
    }
}

TEST_F(RouteWaypointsPage, InsertBeforeTheFirstPointRecomputesEveryLeg)
{
    Points(3);
    auto page = Open();
    page.Select({0});
    ASSERT_TRUE(page.InsertBefore());
    ASSERT_EQ(Route().GetPointCount(), 4);
    // The new point is named after the count, not its place: the fourth point is WP4 although it
    // stands first.
    EXPECT_EQ(Route().GetPointAt(1)->waypoint.name, "Solent.WP4");
    EXPECT_GT(Route().GetPointAt(1)->legDistance, 0.0);
    // A leg is stored in metres at the point where it starts, and the kilometre post adds up the
    // legs before a point. Point 2's post is therefore the first leg divided by 1000.
    EXPECT_EQ(Route().GetPointAt(2)->kilometrePost, Route().GetPointAt(1)->legDistance / 1000.0);
    EXPECT_EQ(page.Selection(), (std::vector<int>{0}));

    page.Select({1});
    ASSERT_TRUE(page.InsertAfter());
    EXPECT_EQ(Route().GetPointAt(3)->waypoint.name, "Solent.WP5");
    // Refusing the waypoint sheet must leave the route as it was, so the count stays at 5.
    confirm = false;
    EXPECT_FALSE(page.InsertAfter());
    EXPECT_EQ(Route().GetPointCount(), 5);
}

// Moving point 2 changes the leg that leads to it, kept at point 1, and the leg that leaves it,
// kept at point 2.
TEST_F(RouteWaypointsPage, PropertiesRecomputesBothLegsAtThePoint)
{
    Points(3);
    auto page = Open();
    const double before = Route().GetPointAt(1)->legDistance;
    page.Select({1});
    ASSERT_TRUE(page.Properties());
    EXPECT_NE(Route().GetPointAt(1)->legDistance, before);
    // A copy with all legs recomputed serves as the reference, so whatever Properties updates must
    // agree with a full computation, the total included.
    CRoute fresh(Route());
    fresh.RecomputeLegs();
    EXPECT_DOUBLE_EQ(Route().GetPointAt(2)->legDistance, fresh.GetPointAt(2)->legDistance);
    EXPECT_DOUBLE_EQ(Route().totalDistance, fresh.totalDistance);
}

TEST_F(RouteWaypointsPage, ActivationOfAPointKeepsTheThreePlacesTogether)
{
    Points(3);
    // A waypoint of the separate list starts out active; activating a route point has to clear it,
    // which leaves that list's index at -1.
    waypoints.SetActiveWaypoint(1);
    auto page = Open();
    page.Select({1});
    ASSERT_TRUE(page.ToggleActivation());
    EXPECT_EQ(vessel.waypoint, &Route().GetPointAt(2)->waypoint);
    EXPECT_EQ(vessel.route, &Route());
    EXPECT_EQ(Route().activePoint, 2);
    EXPECT_TRUE(Route().active);
    EXPECT_EQ(routes.activeIndex, 1);
    EXPECT_EQ(waypoints.activeIndex, -1);
    EXPECT_EQ(page.GetButtons().activateText, "De-activate");

    page.Select({0});
    // The selected point is not the active one, so the toggle moves the activation to it instead
    // of switching it off. The next call finds it active and does switch it off.
    ASSERT_TRUE(page.ToggleActivation());  // another point of the same route
    EXPECT_FALSE(Route().GetPointAt(2)->waypoint.active);
    EXPECT_EQ(Route().activePoint, 1);

    ASSERT_TRUE(page.ToggleActivation());
    EXPECT_EQ(vessel.waypoint, nullptr);
    EXPECT_EQ(vessel.route, nullptr);
    EXPECT_FALSE(Route().active);
    EXPECT_EQ(routes.activeIndex, -1);

    // With man overboard the command itself refuses, not just the button.
    mob = true;
    EXPECT_FALSE(page.GetButtons().activate);
    EXPECT_FALSE(page.ToggleActivation());
}

TEST_F(RouteWaypointsPage, RemovingTheActivePointFreesTheVessel)
{
    Points(4);
    auto page = Open();
    page.Select({2});
    ASSERT_TRUE(page.ToggleActivation());
    // Row 2 is the active point. The vessel holds a pointer to that point's waypoint, so removal
    // has to clear it or it would refer to a removed point.
    page.Select({0, 2});
    boxes.Script({notifex::kYes});
    ASSERT_TRUE(page.Remove());
    EXPECT_EQ(boxes.boxes.back().text, "Are you sure you want to remove the selected waypoints?");
    EXPECT_EQ(vessel.waypoint, nullptr);
    EXPECT_FALSE(Route().active);
    EXPECT_EQ(redraws, 1);
    // Old points 2 and 4 remain and take the numbers 1 and 2.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Solent.WP1", "Solent.WP2"}));  // renumbered
    EXPECT_EQ(page.Selection(), (std::vector<int>{0}));
}

TEST_F(RouteWaypointsPage, RemovingBeforeTheActivePointKeepsItsNumberRight)
{
    Points(4);
    auto page = Open();
    page.Select({3});
    ASSERT_TRUE(page.ToggleActivation());
    page.Select({0});
    boxes.Script({notifex::kYes});
    ASSERT_TRUE(page.Remove());
    // Removing point 1 shifts active point 4 to number 3, and the vessel must still point at the
    // very waypoint the route reports as active.
    EXPECT_EQ(Route().activePoint, 3);
    EXPECT_EQ(Route().GetActivePointWaypoint(), vessel.waypoint);
}

TEST_F(RouteWaypointsPage, ReverseKeepsTheSelectedPointsSelected)
{
    Points(4);
    auto page = Open();
    page.Select({0, 1});
    ASSERT_TRUE(page.Reverse());
    EXPECT_EQ(Route().GetPointAt(4)->waypoint.name, "Solent.WP1");
    // With n points, row r moves to n - 1 - r: rows 0 and 1 of 4 become 3 and 2, reported in
    // ascending order. The points keep their names.
    EXPECT_EQ(page.Selection(), (std::vector<int>{2, 3}));
}

TEST_F(RouteWaypointsPage, SettingsGoIntoTheRouteWhenThePageIsLeft)
{
    Points(2);
    auto page = Open();
    EXPECT_EQ(page.OnNameLeft(""), "Solent");
    EXPECT_EQ(boxes.boxes.back().text, "You must specify a route name.");
    EXPECT_EQ(boxes.boxes.back().style, notifex::kWarningStyle);
    // This is a reference into the page, so the assignments below change the page's fields and
    // reach the route only with Apply.
    auto& f = page.GetFields();
    f.name = "Western Solent";
    f.lineWidthChoice = 2;
    f.sailingMethod = 0;
    f.crossTrackTolerance = 0.25;
    f.showLegLabels = false;
    f.description = "Night passage";
    EXPECT_EQ(Route().lineWidth, 1);  // nothing before the page is left
    page.Apply();
    EXPECT_EQ(Route().name, "Western Solent");
    EXPECT_EQ(Route().lineWidth, 4);
    EXPECT_EQ(Route().GetPenWidth(), 4);
    EXPECT_EQ(Route().sailingMethod, 0);
    EXPECT_DOUBLE_EQ(Route().crossTrackTolerance, 0.25);
    EXPECT_FALSE(Route().showLegLabels);
    EXPECT_EQ(Route().description, "Night passage");

    // Symbol and label mode skip the fields and go to each point at once, without another Apply.
    page.SetSymbol(12);
    page.SetLabelMode(3);
    for (int p = 1; p <= 2; ++p) {
        EXPECT_EQ(Route().GetPointAt(p)->waypoint.symbol, 12);
        EXPECT_EQ(Route().GetPointAt(p)->waypoint.labelMode, 3);
    }
}

TEST_F(RouteWaypointsPage, CsvExportWritesLatitudeAndLongitudeUnderACleanName)
{
    Points(2);
    Route().name = "../Solent/East";
    auto page = Open();
    const std::string path = page.CsvPath();
    EXPECT_EQ(path.rfind(GetMyOutputFolder(), 0), 0u);
    // The search starts behind the output folder, whose own separators are allowed; the slashes in
    // the route name must not survive as folders.
    EXPECT_EQ(path.find('/', GetMyOutputFolder().size()), std::string::npos);
    ASSERT_TRUE(page.ExportCsv());
    EXPECT_EQ(quorl::test::ReadFileBytes(path), "50.100000,-1.100000\r\n50.200000,-1.200000\r\n");
    EXPECT_EQ(boxes.boxes.back().title, "Export to CSV");

    Route().RemoveAllPoints();
    EXPECT_FALSE(Open().ExportCsv());
    EXPECT_EQ(boxes.boxes.back().text, "No Data to Export");
}

TEST_F(RouteWaypointsPage, ExportToGpsSendsTheSelectedPointsAsWaypoints)
{
    Points(4);
    auto page = Open();
    page.Select({1, 3});
    EXPECT_EQ(page.ExportToGps(), 1);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_FALSE(uploads[0].withRoute);
    ASSERT_EQ(uploads[0].points.size(), 2u);
    EXPECT_EQ(uploads[0].points[1].name, "Solent.WP4");
    // The number is the point's place in the route, 4, not its place in the upload, and the route
    // number is 0 because no route goes along.
    EXPECT_EQ(uploads[0].points[1].number, 4);
    EXPECT_EQ(uploads[0].points[1].routeNumber, 0);
}

TEST_F(RouteWaypointsPage, PrintLines)
{
    Points(2);
    Route().description = "Night passage";
    auto page = Open();
    const std::string title = page.PrintTitle("Quorl", "12-Jun-2026", "10:15:00");
    EXPECT_EQ(title, "Quorl Route 12-Jun-2026  10:15:00");
    EXPECT_EQ(page.PrintHeaderLines(title),
              (std::vector<std::string>{title, "", "Name: Solent", "", "Description: Night passage"}));
}

}  // namespace
