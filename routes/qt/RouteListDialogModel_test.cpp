/*
 * Tests the route list model against real route and waypoint lists, with a fake vessel and
 * recorded message boxes. The fixture fills the lists and supplies callbacks that read its own
 * fields, so a test sets a condition, opens a model, selects rows and calls a command. The results
 * are then read from several sides: the row texts, the route list, the vessel and the number of
 * saves. Many checks turn on the difference between a row on screen and a route's place in the
 * list.
 */
#include "routes/qt/RouteListDialogModel.h"

#include <gtest/gtest.h>

#include "controls/TestSettingsDrive.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/ActivationTestFakes.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

using activation_test::At;

namespace {

// Point p lies at latitude 50 + 0.1p and longitude -1 - 0.1p, in degrees, and is named after the
// route: "Approach.WP1" is at 50.1, -1.1.
CRoute MakeRoute(const std::string& name, int points)
{
    CRoute r;
    r.name = name;
    for (int p = 1; p <= points; ++p)
        r.AppendPoint(At(name + ".WP" + std::to_string(p), 50.0 + 0.1 * p, -1.0 - 0.1 * p));
    return r;
}

struct RouteListWindow : ::testing::Test {
    RouteListWindow()
    {
        // The list order is Solent 1, Approach 2, Needles 3. It is not alphabetical, so sorting by
        // number and by name give different rows.
        for (const char* name : {"Solent", "Approach", "Needles"})
            routes.Add(MakeRoute(name, 3));
        waypoints.Add(At("Buoy", 50.5, -1.5));
        // The callbacks capture the fixture and read its fields when called, so a changed field
        // also reaches a model that is already open.
        env.vesselActive = [this] { return vesselActive; };
        env.manOverboard = [this] { return mob; };
        env.gpsInputEnabled = [this] { return gpsInput; };
        env.hasGpsPort = true;
        env.save = [this] { return ++saves; };
        // Without an edit function the sheet returns 2, which the model takes as not confirmed.
        // The index is recorded either way.
        env.editRoute = [this](CRoute& r, int index) {
            editedIndex = index;
            return edit ? edit(r) : 2;
        };
        env.upload = [this](const RouteUpload& u) {
            uploads.push_back(u);
            return uploadResult;
        };
        env.lock = &lock;
    }
    // Each model gets its own copy of env but shares the context, so two models opened in one test
    // work on the same routes.
    RouteListDialogModel Open(int sortMode = 0) { return RouteListDialogModel(context, env, sortMode); }
    std::vector<std::string> Names(const RouteListDialogModel& m) const
    {
        std::vector<std::string> names;
        for (int r = 0; r < m.Rows().RowCount(); ++r)
            names.push_back(m.Rows().Text(r, 1));
        return names;
    }
    // Counts the flags on the routes themselves, apart from activeIndex, so a flag left behind on
    // a route that is no longer active would show.
    int ActiveFlags() const
    {
        int n = 0;
        for (int i = 1; i <= routes.GetCount(); ++i)
            n += routes.GetAt(i)->active ? 1 : 0;
        return n;
    }

    TestSettingsDrive drive;
    notifex::RecordingSink boxes;
    CRouteList routes;
    CWaypointList waypoints;
    activation_test::Vessel vessel;
    ActivationContext context{routes, waypoints, vessel, {}};
    RouteWindowEnvironment env;
    std::mutex lock;
    bool vesselActive = true;
    bool mob = false;
    bool gpsInput = false;
    int saves = 0;
    int editedIndex = 0;
    std::function<int(CRoute&)> edit;
    std::vector<RouteUpload> uploads;
    int uploadResult = 1;
};

TEST_F(RouteListWindow, SortModesOrderTheRows)
{
    struct Case {
        int mode;
        std::vector<int> clicks;
        std::vector<std::string> names;
        int resultMode;
    };
    // Each case gives the starting mode, the columns clicked, the names from top to bottom and the
    // final mode. Mode -1 shows routes 3, 2, 1, and a click on column 0 turns it to 1. Mode 2 with
    // a click on column 1 becomes -2. Mode 7 matches no column, so the list order and the mode
    // both stay.
    const Case cases[] = {
        {0, {}, {"Solent", "Approach", "Needles"}, 0},
        {2, {}, {"Approach", "Needles", "Solent"}, 2},
        {-1, {}, {"Needles", "Approach", "Solent"}, -1},
        {-1, {0}, {"Solent", "Approach", "Needles"}, 1},
        {1, {1}, {"Approach", "Needles", "Solent"}, 2},
        {2, {1}, {"Solent", "Needles", "Approach"}, -2},
        {7, {}, {"Solent", "Approach", "Needles"}, 7},
    };
    for (const Case& c : cases) {
        auto m = Open(c.mode);
        for (int column : c.clicks)
            m.OnColumnClick(column);
        EXPECT_EQ(Names(m), c.names) << c.mode;
        EXPECT_EQ(m.SortMode(), c.resultMode);
    }
    auto m = Open(-1);
    m.Close();
    EXPECT_EQ(RouteListDialogModel::ReadSortMode(), -1);
    // Moves from mode -1 to 2, a value that differs from the -1 read when there are no settings,
    // so the second check depends on what Close wrote.
    m.OnColumnClick(1);
    m.Close();
    EXPECT_EQ(RouteListDialogModel::ReadSortMode(), 2);
}

// (state, selection) -> (buttons)
TEST_F(RouteListWindow, ButtonsFollowSelectionVesselAndGps)
{
    struct Case {
        std::vector<int> rows;
        bool vesselActive, mob, gpsInput;
        bool properties, display, activate, remove, exportGps;
    };
    // After the rows come the three conditions, then the expected buttons. An inactive vessel or a
    // man overboard turns off activation alone, GPS input turns off the export alone, and two rows
    // leave just the removal.
    const Case cases[] = {
        {{}, true, false, false, false, false, false, false, false},
        {{0}, true, false, false, true, true, true, true, true},
        {{0}, false, false, false, true, true, false, true, true},
        {{0}, true, true, false, true, true, false, true, true},
        {{0}, true, false, true, true, true, true, true, false},
        {{0, 2}, true, false, false, false, false, false, true, false},
    };
    auto m = Open();
    for (const Case& c : cases) {
        vesselActive = c.vesselActive;
        mob = c.mob;
        gpsInput = c.gpsInput;
        m.Select(c.rows);
        const auto b = m.GetButtons();
        EXPECT_EQ(b.properties, c.properties);
        EXPECT_EQ(b.display, c.display);
        EXPECT_EQ(b.activate, c.activate);
        EXPECT_EQ(b.remove, c.remove);
        EXPECT_EQ(b.exportGps, c.exportGps);
        const auto menu = m.ContextMenu();
        // The vector index is one less than the menu id, so menu[3] is the item with id 4.
        EXPECT_TRUE(menu[3].enabled);  // Add
        EXPECT_EQ(menu[2].enabled, c.activate);
        EXPECT_EQ(menu[4].enabled, c.remove);
    }
    // hasGpsPort is a plain value copied into the model, unlike the callbacks, so a new model is
    // opened to see the change.
    env.hasGpsPort = false;
    EXPECT_FALSE(Open().GetButtons().exportGpsVisible);
}

TEST_F(RouteListWindow, EmptyDatabaseOffersOnlyAdd)
{
    routes.RemoveAll();
    auto m = Open();
    const auto b = m.GetButtons();
    EXPECT_FALSE(b.properties || b.display || b.activate || b.remove || b.exportGps);
    // The edit leaves the name alone, so the "R1" expected below is the default name the model put
    // in before the sheet opened.
    edit = [](CRoute& r) {
        r.AppendPoint(At("A", 50, -1));
        r.AppendPoint(At("B", 50.1, -1));
        return 1;
    };
    EXPECT_TRUE(m.Add());
    // A new route is announced to the sheet as count + 1, here 0 + 1.
    EXPECT_EQ(editedIndex, 1);
    ASSERT_EQ(routes.GetCount(), 1);
    EXPECT_EQ(routes.GetAt(1)->name, "R1");
    m.Select({0});
    EXPECT_TRUE(m.GetButtons().properties);
    EXPECT_TRUE(m.GetButtons().remove);
    EXPECT_EQ(saves, 1);
}

TEST_F(RouteListWindow, ActivationKeepsVesselListAndRouteTogether)
{
    auto m = Open(2);  // Approach, Needles, Solent
    // Row 1 in name order is Needles, which is route 3 in the list. Using the row number as the
    // route number would activate the wrong route.
    m.Select({1});
    EXPECT_TRUE(m.ToggleActivation());
    CRoute* needles = routes.GetAt(3);
    EXPECT_TRUE(needles->active);
    EXPECT_EQ(routes.activeIndex, 3);
    EXPECT_EQ(vessel.route, needles);
    EXPECT_EQ(vessel.waypoint, &needles->GetPointAt(1)->waypoint);
    EXPECT_EQ(m.Rows().Text(1, 2), "Yes");
    EXPECT_EQ(m.GetButtons().activateText, "De-activate");

    // Row 0 is Approach, route 2. Needles ends without being selected, so its "Yes" turns to "No"
    // only because the model rebuilds the texts of the other rows too.
    m.Select({0});
    EXPECT_TRUE(m.ToggleActivation());  // another route: the first one ends
    EXPECT_EQ(ActiveFlags(), 1);
    EXPECT_EQ(routes.activeIndex, 2);
    EXPECT_EQ(m.Rows().Text(1, 2), "No");

    EXPECT_TRUE(m.ToggleActivation());  // the same again: de-activated
    EXPECT_EQ(ActiveFlags(), 0);
    EXPECT_EQ(vessel.route, nullptr);
    EXPECT_EQ(vessel.waypoint, nullptr);
    EXPECT_EQ(routes.activeIndex, -1);
    // Three successful toggles, three saves.
    EXPECT_EQ(saves, 3);

    // No route is active now, so the toggle would have to start one, which an inactive vessel
    // forbids.
    vesselActive = false;
    EXPECT_FALSE(m.ToggleActivation());
    EXPECT_EQ(ActiveFlags(), 0);
}

TEST_F(RouteListWindow, CopyAddsAnInactiveCopy)
{
    auto m = Open();
    m.Select({0});
    // The source is active when it is copied, so the checks show that the flags of the copy and
    // its first point were cleared while the original kept its own.
    ASSERT_TRUE(m.ToggleActivation());
    EXPECT_TRUE(m.Copy());
    ASSERT_EQ(routes.GetCount(), 4);
    const CRoute* copy = routes.GetAt(4);
    EXPECT_EQ(copy->name, "Solent - Copy");
    EXPECT_EQ(copy->GetPointCount(), 3);
    EXPECT_FALSE(copy->active);
    EXPECT_FALSE(copy->GetPointAt(1)->waypoint.active);
    EXPECT_EQ(ActiveFlags(), 1);
    EXPECT_EQ(m.Rows().Text(3, 1), "Solent - Copy");
    // A click beside the rows hides the Copy button and a click on one of the four rows brings it
    // back.
    m.OnClick(-1);
    EXPECT_FALSE(m.CopyVisible());
    m.OnClick(2);
    EXPECT_TRUE(m.CopyVisible());
}

TEST_F(RouteListWindow, DisplayTogglesAndResortsByTheDisplayColumn)
{
    // Mode -4 sorts the display column descending, so "Yes" stands above "No". Hiding the top
    // route therefore moves it to the last row, 2. The object number is taken first because the
    // row changes.
    auto m = Open(-4);
    m.Select({0});
    const int object = m.Rows().SelectedObjects()[0];
    EXPECT_TRUE(m.ToggleDisplay());
    EXPECT_FALSE(routes.GetAt(object + 1)->display);
    EXPECT_EQ(m.Rows().RowOf(object), 2);
    EXPECT_EQ(saves, 1);
}

// Removing rows of a sorted list removes the routes shown in those rows.
TEST_F(RouteListWindow, RemoveTakesTheRoutesOfTheSelectedRows)
{
    auto m = Open(2);  // Approach, Needles, Solent
    // Rows 0 and 2 are Approach and Solent, routes 2 and 1. Taking the rows for list positions
    // would remove Solent and Needles instead.
    m.Select({0, 2});
    boxes.Script({notifex::kYes});
    EXPECT_TRUE(m.Remove());
    EXPECT_EQ(boxes.boxes.back().text, "Are you sure you want to remove the selected routes?");
    ASSERT_EQ(routes.GetCount(), 1);
    EXPECT_EQ(routes.GetAt(1)->name, "Needles");
    EXPECT_EQ(Names(m), (std::vector<std::string>{"Needles"}));
    // Needles was number 3 and is now the only route, so its number cell must have been rebuilt.
    EXPECT_EQ(m.Rows().Text(0, 0), "00001");
    EXPECT_EQ(m.Rows().Selection(), (std::vector<int>{0}));
}

TEST_F(RouteListWindow, RemovingTheActiveRouteAsksAndLeavesTheVesselFree)
{
    auto m = Open();
    m.Select({1});
    ASSERT_TRUE(m.ToggleActivation());
    // The answer no must leave both the list and the activation untouched, so the vessel still has
    // its route.
    boxes.Script({notifex::kNo});
    EXPECT_FALSE(m.Remove());
    EXPECT_EQ(boxes.boxes.back().text,
              "Approach is the active route.\nAre you sure you want to remove the active route?");
    EXPECT_EQ(routes.GetCount(), 3);
    EXPECT_NE(vessel.route, nullptr);

    // The list is unsorted, so rows 0 and 1 are Solent and Approach. With more than one row the
    // question names the active route within the selection, and Needles is left at the end.
    m.Select({0, 1});
    boxes.Script({notifex::kYes});
    EXPECT_TRUE(m.Remove());
    EXPECT_EQ(boxes.boxes.back().text, "The selected routes contains the active route - \"Approach\".\nAre you "
                                       "sure you want to remove the selected routes?");
    EXPECT_EQ(routes.GetCount(), 1);
    EXPECT_EQ(vessel.route, nullptr);
    EXPECT_EQ(vessel.waypoint, nullptr);
    EXPECT_EQ(routes.activeIndex, -1);
}

TEST_F(RouteListWindow, ExportToGpsSendsEveryPointThenTheRoute)
{
    routes.GetAt(2)->description = "Into harbour";
    auto m = Open();
    m.Select({1});
    EXPECT_EQ(m.ExportToGps(), 1);
    ASSERT_EQ(uploads.size(), 1u);
    const RouteUpload& u = uploads[0];
    ASSERT_EQ(u.points.size(), 3u);
    EXPECT_EQ(u.points[0].name, "Approach.WP1");
    // The tolerance allows for rounding, as the latitude goes from degrees to radians and back.
    EXPECT_NEAR(u.points[0].latitude, 50.1, 1e-9);
    EXPECT_EQ(u.points[2].number, 3);
    // Approach is the second route, so its points carry route number 2, while their own numbers
    // run from 1 to 3.
    EXPECT_EQ(u.points[2].routeNumber, 2);
    EXPECT_TRUE(u.withRoute);
    EXPECT_EQ(u.routeName, "Approach");
    EXPECT_EQ(u.routeDescription, "Into harbour");
    EXPECT_EQ(u.pointNames.size(), 3u);
    EXPECT_TRUE(boxes.boxes.empty());

    struct Case {
        int result;
        const char* message;
    };
    // The model returns the upload's code unchanged and shows the text that belongs to it. Codes
    // -9 and -6 share one message; 247 stands for a code without its own text.
    const Case cases[] = {
        {-9, "There is a communications problem with the GPS.\nPlease check your interface cable and port settings, "
             "before trying again."},
        {-6, "There is a communications problem with the GPS.\nPlease check your interface cable and port settings, "
             "before trying again."},
        {247, "Failed to export route - \"Approach\" to GPS."},
    };
    for (const Case& c : cases) {
        uploadResult = c.result;
        EXPECT_EQ(m.ExportToGps(), c.result);
        EXPECT_EQ(boxes.boxes.back().text, c.message);
    }
}

TEST_F(RouteListWindow, ARouteWithoutPointsIsNotUploaded)
{
    routes.GetAt(1)->RemoveAllPoints();
    auto m = Open();
    m.Select({0});
    // Returns 0 before the upload callback is reached, with one error box to tell the user why.
    EXPECT_EQ(m.ExportToGps(), 0);
    EXPECT_TRUE(uploads.empty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].style, notifex::kErrorStyle);
}

TEST_F(RouteListWindow, PropertiesKeepsOnlyAConfirmedEdit)
{
    auto m = Open(2);
    m.Select({2});  // Solent
    // Returning 2 means not confirmed, so Properties gives false and nothing is saved.
    edit = [](CRoute& r) {
        r.name = "Zulu";
        return 2;
    };
    EXPECT_FALSE(m.Properties());
    EXPECT_EQ(saves, 0);
    edit = [](CRoute& r) {
        r.name = "Alpha";
        return 1;
    };
    EXPECT_TRUE(m.Properties());
    // Solent is in row 2 by name but is route 1 in the list, and the sheet is given the list
    // number.
    EXPECT_EQ(editedIndex, 1);
    EXPECT_EQ(routes.GetAt(1)->name, "Alpha");
    // The new name sorts first, so the edited route moves from the last row to the top while
    // staying route 1.
    EXPECT_EQ(Names(m), (std::vector<std::string>{"Alpha", "Approach", "Needles"}));
    EXPECT_EQ(saves, 1);
}

}  // namespace
