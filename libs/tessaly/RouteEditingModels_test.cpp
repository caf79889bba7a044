// The route sheet's legs page, the route waypoint dialog and the route database dialog,
// without widgets.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "foundation/AngleSettings.h"
#include "foundation/DataFolders.h"
#include "geodesy/Datum.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"
#include "libs/tessaly/GridPositionEditing.h"
#include "libs/tessaly/GridTestDatum.h"
#include "libs/tessaly/RouteDialogsTestRoutes.h"
#include "libs/tessaly/RouteLegsModel.h"
#include "libs/tessaly/RouteListDialogModel.h"
#include "libs/tessaly/RouteWaypointEditing.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/TessalyTestDrive.h"

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

namespace {

// A route read back from its files, as the next read of the database would find it.
tessaly::CRoute Reread(const std::string& path)
{
    tessaly::CRoute route;
    route.Open(path);
    return route;
}

std::vector<std::string> Names(const tessaly::CRoute& route)
{
    std::vector<std::string> names;
    for (int i = 0; i < route.GetSize(); ++i)
        names.push_back(route.GetAt(i).Name);
    return names;
}


}  // namespace

// LegNumber takes a zero-based index and pads the one-based number with zeros to as many digits as
// the count has: index 41 of 120 gives 42, written "042" because 120 has three digits.
TEST(TessalyRouteLegs, LegNumbersAndTableTexts)
{
    EXPECT_EQ(tessaly::RouteLegsModel::LegNumber(0, 9), "1");
    EXPECT_EQ(tessaly::RouteLegsModel::LegNumber(8, 9), "9");
    EXPECT_EQ(tessaly::RouteLegsModel::LegNumber(0, 10), "01");
    EXPECT_EQ(tessaly::RouteLegsModel::LegNumber(9, 10), "10");
    EXPECT_EQ(tessaly::RouteLegsModel::LegNumber(41, 120), "042");

    TessalyTestDrive drive;
    tessaly::CRoute route;
    // The points lie 0.1 degree of latitude apart on one meridian, so a leg is 6 minutes of arc,
    // about 6 nautical miles. Turn radius and cross-track limits are held in metres: 926 is half a
    // mile, and the middle point's 1852 is one mile.
    for (int i = 0; i < 3; ++i) {
        tessaly::RouteDef point;
        tessaly::SetPositionFromDegrees(point.Longitude, point.Latitude, 50.0 + 0.1 * i, -1.0);
        point.Name = std::string(1, static_cast<char>('A' + i));
        point.TurnRadius = 926.0;
        point.PortXTD = i == 1 ? 1852.0 : 0.0;
        route.Add(point);
    }
    route.Recalculate();
    // Set after Recalculate, so that the hand-written bearing is the one the table shows. A
    // one-digit bearing has to come out as "05.0", padded to two digits before the decimal point.
    route.ElementAt(0).LegBearing = 5.0;  // as if the leg ran 005
    tessaly::RouteLegsModel model(&route, nullptr, nullptr, nullptr);
    const auto columns = model.Columns();
    ASSERT_EQ(columns.size(), 9u);  // no grid
    EXPECT_EQ(columns[4], "Range (Nm)");
    // The degree sign is the single byte B0, not a UTF-8 sequence, so the column text has to be
    // compared byte for byte in that encoding.
    EXPECT_EQ(columns[5], "Bearing (\xB0T)");
    const auto rows = model.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][5], "05.0");
    EXPECT_EQ(rows[1][5], "00.0");
    // All three points carry a turn radius of 926 metres, yet the first and last rows stay blank:
    // a turn needs a leg on both sides of the point.
    EXPECT_EQ(rows[0][6], "");  // the first point has no radius
    EXPECT_EQ(rows[1][6], "0.500");
    EXPECT_EQ(rows[2][4], "");  // the last point: no range, bearing or radius
    EXPECT_EQ(rows[2][5], "");
    EXPECT_EQ(rows[2][6], "");
    EXPECT_EQ(rows[1][7], "1.000");
    // A cross-track limit of zero shows as an empty cell, not as "0.000".
    EXPECT_EQ(rows[0][7], "");
    EXPECT_NE(rows[0][4].find("6.0"), std::string::npos);  // 6 NM along the meridian

    GridDatum grid;
    tessaly::RouteLegsModel withGrid(&route, &grid.datum, nullptr, nullptr);
    // A datum with a grid adds two columns, and they go in at index 4, where the range stood
    // without one. Code that addresses columns by number has to allow for this shift.
    EXPECT_EQ(withGrid.Columns().size(), 11u);
    EXPECT_EQ(withGrid.Columns()[4], "Easting");
}

// A route must keep at least two points. The buttons, the context menu and Remove itself all apply
// that rule, so a caller that ignores the buttons is still refused.
TEST(TessalyRouteLegs, ButtonsAndRemoveKeepTwoPoints)
{
    TessalyTestDrive drive;
    WriteTestRoute("Three", {"A", "B", "C"});
    tessaly::CRoute three = Reread(GetRoutesFolder() + "Three.RTA");
    tessaly::RouteLegsModel model(&three, nullptr, nullptr, nullptr);
    EXPECT_TRUE(model.ButtonsForRoute().remove);
    EXPECT_TRUE(model.ButtonsForSelection({1}).remove);
    EXPECT_FALSE(model.ButtonsForSelection({0, 1}).remove);  // only one would remain
    EXPECT_FALSE(model.ButtonsForSelection({0, 1}).properties);
    // With nothing selected there is no point for the activate button to act on, so it is
    // disabled.
    EXPECT_FALSE(model.ButtonsForSelection({}).activate);
    // The context menu keeps the same rule.
    for (const auto& item : model.ContextMenu({0, 1}))
        EXPECT_NE(item.command, 6);
    // A refused removal changes nothing: taking two of three points would leave one, so all three
    // stay.
    EXPECT_FALSE(model.Remove({0, 1}));
    EXPECT_EQ(three.GetSize(), 3);

    // Three points bear generated names and one, "Mark", a name of its own, which lets the removal
    // below show how the remaining points are renumbered.
    WriteTestRoute("Four", {"Wpt 1", "Mark", "Wpt 3", "Wpt 4"});
    tessaly::CRoute four = Reread(GetRoutesFolder() + "Four.RTA");
    tessaly::RouteLegsModel fourModel(&four, nullptr, nullptr, nullptr);
    EXPECT_TRUE(fourModel.ButtonsForSelection({0, 1}).remove);
    // One selected point is named in the question; several get the general wording.
    EXPECT_EQ(fourModel.RemoveQuestion({1}), "Are you sure you want to remove Mark");
    EXPECT_EQ(fourModel.RemoveQuestion({1, 0}), "Are you sure you want to remove selected waypoints");
    // The active point is "Wpt 3", which is not among those removed. Its index would be stale
    // after the removal, so the model resets it to -1 and does not shift it.
    four.m_activeWaypoint = 2;
    ASSERT_TRUE(fourModel.Remove({1, 0}));
    EXPECT_EQ(four.m_activeWaypoint, -1);
    // Removing indexes 1 and 0, given in falling order, leaves the old "Wpt 3" and "Wpt 4". They
    // are renamed to match their new places, in memory and in the file alike.
    EXPECT_EQ(Names(four), (std::vector<std::string>{"Wpt 1", "Wpt 2"}));
    EXPECT_EQ(Names(Reread(GetRoutesFolder() + "Four.RTA")), (std::vector<std::string>{"Wpt 1", "Wpt 2"}));
    EXPECT_FALSE(fourModel.Remove({0}));  // two points stay
    EXPECT_TRUE(std::filesystem::exists(GetRoutesFolder() + "Four.RTA"));
}

// Each edit is checked by reading the route again from disk, because the model is expected to save
// reversals, replacements and insertions itself, without a separate save by the caller.
TEST(TessalyRouteLegs, EditsInsertsAndReversesReachTheFile)
{
    TessalyTestDrive drive;
    const std::string path = WriteTestRoute("Legs", {"A", "B", "C"});
    tessaly::CRoute route = Reread(path);
    // A leg's distance is stored on the point where the leg starts, so index 0 holds A to B and
    // index 1 holds B to C. After the reversal the two values must change places, since index 0
    // then holds C to B.
    const double ab = route.GetAt(0).LegDistance;
    const double bc = route.GetAt(1).LegDistance;
    tessaly::RouteLegsModel model(&route, nullptr, nullptr, nullptr);

    ASSERT_TRUE(model.Reverse());
    EXPECT_EQ(Names(route), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_NEAR(route.GetAt(0).LegDistance, bc, 1e-6);
    EXPECT_NEAR(route.GetAt(1).LegDistance, ab, 1e-6);
    EXPECT_EQ(Names(Reread(path)), (std::vector<std::string>{"C", "B", "A"}));

    // The point is edited as a copy and handed back through ReplacePoint; changing the copy alone
    // reaches neither the route nor the file.
    tessaly::RouteDef edited = route.GetAt(1);
    edited.Name = "Bravo";
    ASSERT_TRUE(model.ReplacePoint(1, edited));
    EXPECT_EQ(Reread(path).GetAt(1).Name, "Bravo");

    tessaly::RouteDef added = model.NewPoint();
    // The proposed name is the point count plus one: with three points in the route it is "Wpt 4".
    // NewPoint only proposes, and the route grows when InsertPoint is called.
    EXPECT_EQ(added.Name, "Wpt 4");
    EXPECT_NE(added.Latitude, 0.0);  // placed past the last point, never at 0, 0
    tessaly::SetPositionFromDegrees(added.Longitude, added.Latitude, 50.3, -1.0);
    model.InsertPoint(3, added);  // "After  " on the last row appends
    EXPECT_EQ(Names(Reread(path)), (std::vector<std::string>{"C", "Bravo", "A", "Wpt 4"}));
    added.Name = "First";
    // Inserting at the front creates a leg that did not exist before. A distance above zero shows
    // that the legs were worked out again after the insertion.
    model.InsertPoint(0, added);
    EXPECT_EQ(route.GetAt(0).Name, "First");
    EXPECT_GT(route.GetAt(0).LegDistance, 0.0);

    // The same call switches a point on and off: the first makes index 2 active, the second finds
    // it active already and resets the index to -1.
    model.ToggleActive(2);
    EXPECT_EQ(route.m_activeWaypoint, 2);
    EXPECT_EQ(model.ButtonsForSelection({2}).activateText, "Deactivate");
    model.ToggleActive(2);
    EXPECT_EQ(route.m_activeWaypoint, -1);

    // AcceptName takes its argument both ways. An empty name is refused and replaced by the last
    // accepted one, here "Legs", so the edit field can be restored from the same variable.
    std::string name;
    EXPECT_FALSE(model.AcceptName(name));
    EXPECT_EQ(name, "Legs");
    name = "Renamed";
    EXPECT_TRUE(model.AcceptName(name));
    EXPECT_EQ(model.LastName(), "Renamed");
}

TEST(TessalyRouteWaypoint, UnitsAndGridFields)
{
    tessaly::RouteDef point;
    point.Name = "Wpt 5";
    // The record holds metres and the dialog field nautical miles: 1852 metres reads as 1.0, and
    // 0.5 typed into the field is stored by Ok as 926.
    point.TurnRadius = 1852.0;
    tessaly::RouteWaypointEditing geographic(&point, nullptr);
    EXPECT_FALSE(geographic.GridShown());
    EXPECT_DOUBLE_EQ(geographic.radiusNm, 1.0);
    geographic.radiusNm = 0.5;
    geographic.name = "";
    geographic.Ok();
    EXPECT_DOUBLE_EQ(point.TurnRadius, 926.0);
    EXPECT_EQ(point.Name, "");  // an empty name is accepted

    GridDatum grid;
    tessaly::RouteWaypointEditing editing(&point, &grid.datum);
    ASSERT_TRUE(editing.GridShown());
    EXPECT_EQ(editing.GridLabel(), grid.grid.m_GridLabel);
    EXPECT_FALSE(editing.SpheroidName().empty());
    // Easting and northing follow as the two coordinates are set in turn. 3 degrees east is the
    // central meridian of UTM zone 31, where the easting is 500000 metres, so the bounds are loose
    // checks of the right zone and hemisphere.
    editing.LatitudeChanged(50.0 * tessaly::kDegreesToRadians);
    editing.LongitudeChanged(3.0 * tessaly::kDegreesToRadians);
    EXPECT_GT(editing.easting, 400000.0);
    EXPECT_GT(editing.northing, 5500000.0);
    const double east = editing.easting + 1000.0;
    // A grid edit works the other way round: it is converted to latitude and longitude, written to
    // the point, and the dialog's own fields are brought into line with the point.
    ASSERT_TRUE(editing.GridChanged(east, editing.northing));
    EXPECT_GT(point.Longitude, 3.0 * tessaly::kDegreesToRadians);
    EXPECT_DOUBLE_EQ(editing.longitude, point.Longitude);
    // A second dialog model built on the same point must derive the typed easting from the stored
    // position. This shows that converting to geographic and back loses less than a millimetre.
    tessaly::RouteWaypointEditing again(&point, &grid.datum);
    EXPECT_NEAR(again.easting, east, 1e-3);

    // The grid of the datum against PROJ: cs2cs EPSG:4326 EPSG:32631 of "50.25 3.5" gives
    // 535647.2949 5566547.0353.
    tessaly::RouteDef utm;
    tessaly::SetPositionFromDegrees(utm.Longitude, utm.Latitude, 50.25, 3.5);
    tessaly::RouteWaypointEditing check(&utm, &grid.datum);
    EXPECT_NEAR(check.easting, 535647.2949, 0.01);
    EXPECT_NEAR(check.northing, 5566547.0353, 0.01);
}

TEST(TessalyGridPosition, FieldsFollowTheRecordBothWays)
{
    double latitude = 0.0;
    double longitude = 0.0;
    tessaly::SetPositionFromDegrees(longitude, latitude, 50.25, 3.5);

    // Without a datum, or with a geographic-only one, nothing of the grid shows or moves.
    CDatum geographic;
    // A datum type of -1 stands for a datum without a grid, and it must behave just like a null
    // pointer.
    geographic.m_DatumType = -1;
    for (CDatum* datum : {static_cast<CDatum*>(nullptr), &geographic}) {
        tessaly::GridPositionEditing none(latitude, longitude, datum);
        EXPECT_FALSE(none.GridShown());
        EXPECT_EQ(none.SpheroidName(), "");
        EXPECT_EQ(none.GridLabel(), "");
        EXPECT_FALSE(none.GridChanged(1.0, 2.0));
    }

    GridDatum grid;
    // The object works on the caller's two variables and not on copies, which is why the checks
    // below read latitude and longitude directly after each change.
    tessaly::GridPositionEditing editing(latitude, longitude, &grid.datum);
    ASSERT_TRUE(editing.GridShown());
    EXPECT_NEAR(editing.easting, 535647.2949, 0.01);  // cs2cs EPSG:4326 EPSG:32631
    EXPECT_NEAR(editing.northing, 5566547.0353, 0.01);
    // The easting alone changed: the northing as shown still applies, the record moves east.
    const double before = latitude;
    ASSERT_TRUE(editing.GridChanged(editing.easting + 2000.0, editing.northing));
    EXPECT_GT(longitude, 3.5 * tessaly::kDegreesToRadians);
    // Grid east is not exactly true east away from the central meridian, so moving 2000 metres
    // along the easting shifts the latitude slightly. The tolerance of 1e-5 radians is about 64
    // metres on the ground.
    EXPECT_NEAR(latitude, before, 1e-5);
    editing.LatitudeChanged(51.0 * tessaly::kDegreesToRadians);
    EXPECT_DOUBLE_EQ(latitude, 51.0 * tessaly::kDegreesToRadians);
    // The step from 50.25 to 51 degrees is about 83 kilometres north, which lifts the northing
    // from 5.57 to roughly 5.65 million metres.
    EXPECT_GT(editing.northing, 5600000.0);
}

TEST(TessalyRouteListDialog, RowsColoursAndCommands)
{
    TessalyTestDrive drive;
    TessalyScripted user;
    tessaly::CRouteList list;
    list.m_databaseName = "Coast";
    list.AddRoute(WriteTestRoute("One", {"A", "B"}));
    list.AddRoute(WriteTestRoute("Two", {"C", "D", "E"}));
    // The second route is hidden and the first one active, so the two rows differ in both of their
    // Yes/No columns.
    list.GetAt(1)->m_displayStatus = false;
    list.m_activeRoute = 0;
    tessaly::RouteListDialogModel model(&list);
    EXPECT_EQ(model.Title(), "Coast Route Database");
    EXPECT_EQ(model.Selection(), 0);
    const auto rows = model.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (std::array<std::string, 5>{"Two", "RTA", "3", "No", "No"}));
    EXPECT_EQ(rows[0][3], "Yes");
    EXPECT_TRUE(model.ActivateIsGreen());
    EXPECT_TRUE(model.DisplayIsGreen());

    // Display inverts each selected route on its own.
    model.ToggleDisplay({0, 1});
    EXPECT_FALSE(list.GetAt(0)->m_displayStatus);
    EXPECT_TRUE(list.GetAt(1)->m_displayStatus);

    model.Activate({0});  // the active route stops being active
    EXPECT_EQ(list.m_activeRoute, -1);
    model.Activate({1});
    EXPECT_EQ(list.m_activeRoute, 1);
    // Activation is written to the settings file at once, without waiting for Exit.
    EXPECT_NE(ReadFileBytes(GetMySettingsFolder() + "Route_List.INI").find("Active Route = 1"), std::string::npos);
    // An empty selection leaves the active route as it was; it does not deactivate it.
    model.Activate({});
    EXPECT_EQ(list.m_activeRoute, 1);

    // Copy to USB: the point file under its own name; a failed copy says so.
    const std::string usb = drive.drive.path().string() + "/usb/";
    std::filesystem::create_directories(usb);
    model.CopyToUsb({1}, usb, "STICK");
    EXPECT_EQ(ReadFileBytes(usb + "Two.RTA"), ReadFileBytes(GetRoutesFolder() + "Two.RTA"));
    ASSERT_EQ(user.boxes.boxes.size(), 1u);
    EXPECT_EQ(user.boxes.boxes[0].title, "Copy to USB Stick");
    EXPECT_EQ(user.boxes.boxes[0].text, "Two copied to STICK (" + usb + ")");
    // The target folder does not exist, so the copy fails. The user still gets a box, now with the
    // failure text.
    model.CopyToUsb({0}, usb + "gone/", "STICK");
    ASSERT_EQ(user.boxes.boxes.size(), 2u);
    EXPECT_NE(user.boxes.boxes[1].text.find("could not be copied"), std::string::npos);

    // Exit writes the database; "Remove" asks through the export and leaves no current row.
    model.Exit();
    EXPECT_FALSE(ReadFileBytes(GetRoutesFolder() + "Coast.RFL").empty());
    // No unlists the route without deleting its files. The selection then becomes -1, so later
    // commands cannot act on a row that has moved up.
    user.boxes.Script({notifex::kNo});
    model.Remove({0});
    EXPECT_EQ(list.GetSize(), 1);
    EXPECT_EQ(model.Selection(), -1);
    list.RemoveAll();
}

TEST(TessalyRouteListDialog, ContextMenuBySelection)
{
    TessalyTestDrive drive;
    tessaly::CRouteList list;
    // Each menu entry is flattened to its command number and text, with " *" added when it is
    // checked, so one comparison covers order, wording and check marks.
    auto texts = [](const std::vector<tessaly::RouteListMenuItem>& items) {
        std::vector<std::string> out;
        for (const auto& item : items)
            out.push_back(std::to_string(item.command) + " " + item.text + (item.checked ? " *" : ""));
        return out;
    };
    {
        tessaly::RouteListDialogModel empty(&list);
        EXPECT_EQ(empty.Selection(), -1);
        // An empty list offers just the entries that can bring in a first route.
        EXPECT_EQ(texts(empty.ContextMenu({})), (std::vector<std::string>{"4 New Route", "7 Import"}));
    }
    list.AddRoute(WriteTestRoute("One", {"A", "B"}));
    list.AddRoute(WriteTestRoute("Two", {"C", "D"}));
    list.m_activeRoute = 1;
    tessaly::RouteListDialogModel model(&list);
    // A single selection gives the full menu. Route 1 is the active one, so entry 3 offers to
    // deactivate it, and the remove entry names the route.
    EXPECT_EQ(texts(model.ContextMenu({1})),
              (std::vector<std::string>{"1 Properties", "2 Display *", "3 Dectivate", "4 New Route", "5 Add",
                                        "6 Remove Two", "7 Import", "8 Export to CSV"}));
    EXPECT_EQ(texts(model.ContextMenu({0}))[2], "3 Activate");
    // With several routes selected, the entries that act on one route disappear and the remove
    // entry changes its wording. With no selection, removal goes as well.
    EXPECT_EQ(texts(model.ContextMenu({0, 1})),
              (std::vector<std::string>{"4 New Route", "5 Add", "6 Remove ALL", "7 Import"}));
    EXPECT_EQ(texts(model.ContextMenu({})), (std::vector<std::string>{"4 New Route", "5 Add", "7 Import"}));
    list.RemoveAll();
}
