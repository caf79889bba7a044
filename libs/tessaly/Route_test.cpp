/*
 * Tests the library's route and its points in memory, without any route file: position input,
 * defaults, copying, index limits, default point names and clearing the active point. Where a
 * method resets or copies something, the test first sets values unlike the defaults, so that a
 * field left out makes a check differ.
 */
#include "libs/tessaly/Route.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <stdexcept>

using namespace tessaly;

namespace {

// Builds a named point from degrees and expects the position to be accepted, so it cannot be used
// for latitude 0 with longitude 0.
RouteDef Point(const char* name, double latDeg, double lonDeg)
{
    RouteDef p;
    p.Name = name;
    EXPECT_TRUE(SetPositionFromDegrees(p.Longitude, p.Latitude, latDeg, lonDeg));
    return p;
}

}  // namespace

// The limits 90 and 180 themselves are accepted; only the exact pair 0, 0 is refused, as the
// accepted longitude of 1e-300 shows. NaN and infinity are refused as well.
TEST(TessalyPosition, SetPositionFromDegreesAcceptsRangeAndRefusesZeroZero)
{
    struct Case {
        double lat, lon;
        bool accepted;
    } cases[] = {
        {90.0, -180.0, true}, {-90.0, 180.0, true}, {0.0, 0.0, false},  {90.5, 0.0, false},
        {0.0, 180.01, false}, {0.0, 1e-300, true},  {NAN, 1.0, false},  {1.0, INFINITY, false},
        {DBL_MAX, 1.0, false}, {50.5, -1.25, true},
    };
    for (const Case& c : cases) {
        // Both start at 7 so that a refusal is seen to write zeros rather than leave the old
        // values.
        double lon = 7.0, lat = 7.0;
        EXPECT_EQ(SetPositionFromDegrees(lon, lat, c.lat, c.lon), c.accepted) << c.lat << " " << c.lon;
        if (c.accepted) {
            // The library's factor is pi / 180 cut to fifteen decimals. At 90 degrees it differs
            // from the exact factor by about 2.7e-14, more than EXPECT_DOUBLE_EQ allows, so the
            // expected value has to use the same shortened number.
            EXPECT_DOUBLE_EQ(lat, c.lat * 0.017453292519943);
            EXPECT_DOUBLE_EQ(lon, c.lon * 0.017453292519943);
        } else {
            EXPECT_EQ(lon, 0.0);
            EXPECT_EQ(lat, 0.0);
        }
    }
}

// Pins the values a route has before any file or SetDefaultProperties call; -1 as the active
// waypoint means none.
TEST(TessalyRoute, ConstructedRouteHasTheLibraryDefaults)
{
    CRoute route;
    EXPECT_EQ(route.GetSize(), 0);
    EXPECT_EQ(route.m_ellipsoid.GetName(), "WGS 1984");
    EXPECT_EQ(route.m_ellipsoid.m_geodesicMethod, 0);
    EXPECT_EQ(route.m_computeMode, 1);
    EXPECT_EQ(route.m_activeWaypoint, -1);
    EXPECT_EQ(route.m_hostState[0], -2);
    EXPECT_EQ(route.m_hostState[1], -1);
    EXPECT_EQ(route.m_hostState[2], -1);
    EXPECT_EQ(route.m_symbolType, 7);
    EXPECT_EQ(route.m_symbol, 9);
    EXPECT_EQ(route.m_colour, 0x00FFFFu);
}

// SetDefaultProperties resets the descriptive and drawing properties but leaves the points, the
// path and the active waypoint alone, so it can be called on a route already in use.
TEST(TessalyRoute, SetDefaultPropertiesKeepsPointsPathAndActivePoint)
{
    CRoute route;
    route.Add(Point("A", 50, -1));
    route.m_filePath = "/x/A.RTA";
    route.m_activeWaypoint = 0;
    route.m_name = "Old";
    route.m_description = "d";
    route.m_computeMode = 0;
    route.m_displayCorridor = true;
    route.m_corridorColour = 5;
    route.m_portCorridorWidth = 9;
    route.m_corridorFill = -1;
    route.m_labelMode = 4;
    route.m_flags = 3;
    route.SetDefaultProperties();
    EXPECT_EQ(route.GetSize(), 1);
    EXPECT_EQ(route.m_filePath, "/x/A.RTA");
    EXPECT_EQ(route.m_activeWaypoint, 0);
    EXPECT_TRUE(route.m_name.empty());
    EXPECT_TRUE(route.m_description.empty());
    EXPECT_EQ(route.m_computeMode, 1);
    EXPECT_FALSE(route.m_displayCorridor);
    EXPECT_EQ(route.m_corridorColour, 0u);
    EXPECT_EQ(route.m_portCorridorWidth, 0.0);
    EXPECT_EQ(route.m_corridorFill, 0);
    EXPECT_EQ(route.m_labelMode, 0);
    EXPECT_EQ(route.m_flags, 0);
    EXPECT_TRUE(route.m_displayStatus);
    EXPECT_TRUE(route.m_autoAdvanceWaypoint);
    EXPECT_EQ(route.m_startEndSymbolType, 3);
}

// Covers assignment to an existing route and, at the end, construction from another one; a new
// field of the route or point has to be carried by both.
TEST(TessalyRoute, CopyTakesEveryPointFieldTextsAndEllipsoid)
{
    CRoute route;
    RouteDef p = Point("First", 50, -1);
    p.TidalDiamond = "A";
    p.Reserved7 = 42.0;
    p.TurnRadius = 500;
    route.Add(p);
    route.m_ellipsoid.SetSpheroid(0);
    route.m_name = "R";
    route.m_description = "desc";
    route.m_hostState[1] = 9;
    route.m_flagBytes[1] = 1;
    route.m_corridorFill = -2;
    CRoute copy;
    copy = route;
    ASSERT_EQ(copy.GetSize(), 1);
    EXPECT_EQ(copy.GetAt(0).Name, "First");
    EXPECT_EQ(copy.GetAt(0).TidalDiamond, "A");
    EXPECT_EQ(copy.GetAt(0).Reserved7, 42.0);
    EXPECT_EQ(copy.GetAt(0).TurnRadius, 500.0);
    EXPECT_EQ(copy.m_ellipsoid.GetName(), route.m_ellipsoid.GetName());
    EXPECT_EQ(copy.m_ellipsoid.m_e2, route.m_ellipsoid.m_e2);
    EXPECT_EQ(copy.m_description, "desc");
    EXPECT_EQ(copy.m_hostState[1], 9);
    EXPECT_EQ(copy.m_flagBytes[1], 1);
    EXPECT_EQ(copy.m_corridorFill, -2);
    const CRoute constructed(route);
    EXPECT_EQ(constructed.m_name, "R");
}

TEST(TessalyRoute, PointIndexOutsideTheArrayThrows)
{
    CRoute route;
    route.Add(Point("A", 50, -1));
    EXPECT_THROW(route.GetAt(1), std::invalid_argument);
    EXPECT_THROW(route.GetAt(-1), std::invalid_argument);
    // With one point, inserting is allowed at 0 and at 1, the latter appending; 3 lies beyond the
    // end and throws.
    EXPECT_THROW(route.InsertAt(3, RouteDef()), std::invalid_argument);
    EXPECT_NO_THROW(route.InsertAt(1, RouteDef()));
    route.RemoveAll();
    EXPECT_EQ(route.GetSize(), 0);
}

// A name is replaced when it is empty or starts with "wpt" in any letter case, and the number is
// the point's place counted from 1: "WPT 7" in second place becomes "Wpt 2". "wp" is too short to
// match, and the leading blank protects " Wpt9".
TEST(TessalyRoute, RenameDefaultPointsNamesEmptyAndWptNames)
{
    CRoute route;
    // The longitude steps one degree west per point, since GetSize grows with each Add.
    for (const char* name : {"", "WPT 7", "Needles", "wp", "wptX", " Wpt9"})
        route.Add(Point(name, 50, -1 - route.GetSize()));
    route.RenameDefaultPoints();
    const char* expected[] = {"Wpt 1", "Wpt 2", "Needles", "wp", "Wpt 5", " Wpt9"};
    for (int i = 0; i < route.GetSize(); ++i)
        EXPECT_EQ(route.GetAt(i).Name, expected[i]) << i;
}

// Clearing resets the index to -1 and the second flag byte to 0; the first byte is set beforehand
// to show that it is left as it was.
TEST(TessalyRoute, ClearingTheActivePointClearsTheSecondFlagByte)
{
    CRoute route;
    route.m_activeWaypoint = 3;
    route.m_flagBytes[0] = 1;
    route.m_flagBytes[1] = 1;
    route.ClearActiveWaypoint();
    EXPECT_EQ(route.m_activeWaypoint, -1);
    EXPECT_EQ(route.m_flagBytes[0], 1);
    EXPECT_EQ(route.m_flagBytes[1], 0);
}
