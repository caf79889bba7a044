/*
 * Checks the RTZ reader from its smallest part to its largest caller: single attributes, whole
 * texts, fixture files, and a CRoute opened from such a file. Expected values are in the units a
 * route holds, radians and metres, worked out from degrees and nautical miles. Good files go
 * through Read; the refusal cases call the reader themselves because they compare the error text.
 */
#include "libs/tessaly/RtzFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "libs/tessaly/TessalyTestDrive.h"

using namespace tessaly;

namespace {

const std::filesystem::path kData = std::filesystem::path(QUORL_SOURCE_DIR) / "libs/tessaly/testdata";

// A wrong outcome is recorded without ending the test, so the route may come back empty; callers
// assert the number of points before they index them.
RtzRoute Read(const char* file, bool expected = true)
{
    RtzRoute route;
    std::string error;
    EXPECT_EQ(ReadRtzFile((kData / file).string(), route, error), expected) << file << ": " << error;
    return route;
}

// The factor has to match the reader's to the last digit: with a fuller pi/180 there, 151.30 would
// come back about 2.6e-12 too large, past the 1e-12 the tests allow.
double Deg(double radians) { return radians / 0.017453292519943; }

}  // namespace

// The fixtures are XML a validating reader accepts, so the scanner is tested on real layouts.
TEST(TessalyRtz, FixturesAreWellFormedXml)
{
    // Any status but 0 skips the test, so a machine without the tool reports no failure.
    if (std::system("xmllint --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    for (const char* file : {"Solent.rtz", "Tight.rtz", "Outside.rtz", "NoPosition.rtz", "NoWaypoints.rtz"}) {
        const std::string command = "xmllint --noout '" + (kData / file).string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << file;
    }
}

TEST(TessalyRtz, ReadsNamesPositionsRadiiAndCrossTrackLimits)
{
    const RtzRoute route = Read("Solent.rtz");
    EXPECT_EQ(route.name, "Solent");  // the name keeps its first word only
    ASSERT_EQ(route.points.size(), 3u);
    EXPECT_EQ(route.points[0].Name, "Hurst Narrows");
    EXPECT_EQ(route.points[1].Name, "Yarmouth Road");  // name wins over id in either order
    EXPECT_EQ(route.points[2].Name, "3");
    EXPECT_NEAR(Deg(route.points[0].Latitude), 50.7066, 1e-12);
    EXPECT_NEAR(Deg(route.points[0].Longitude), -1.55, 1e-12);
    // 0.5 nautical miles of 1852 m.
    EXPECT_DOUBLE_EQ(route.points[0].TurnRadius, 926.0);
    EXPECT_DOUBLE_EQ(route.points[1].PortXTD, 0.1 * 1852);
    EXPECT_DOUBLE_EQ(route.points[1].StarboardXTD, 0.2 * 1852);
    EXPECT_EQ(route.points[2].PortXTD, 0.0);
    EXPECT_DOUBLE_EQ(route.points[2].StarboardXTD, 0.25 * 1852);
    EXPECT_EQ(route.points[2].LegDistance, 0.0);
}

TEST(TessalyRtz, TightLayoutsDefaultsAndEntities)
{
    const RtzRoute route = Read("Tight.rtz");
    EXPECT_EQ(route.name, "Tight");  // "/>" straight after the attribute
    ASSERT_EQ(route.points.size(), 2u);
    EXPECT_DOUBLE_EQ(route.points[0].TurnRadius, 0.3 * 1852);  // from defaultWaypoint
    EXPECT_DOUBLE_EQ(route.points[0].PortXTD, 0.05 * 1852);
    EXPECT_DOUBLE_EQ(route.points[0].StarboardXTD, 0.06 * 1852);
    EXPECT_EQ(route.points[1].Name, "Bass & Flinders");
    EXPECT_DOUBLE_EQ(route.points[1].TurnRadius, 0.1 * 1852);
    EXPECT_DOUBLE_EQ(route.points[1].PortXTD, 0.5 * 1852);
    // The port limit is the point's own, 926 m, while starboard keeps the default 0.06 nautical
    // miles (111.12 m): each side falls back by itself.
    EXPECT_DOUBLE_EQ(route.points[1].StarboardXTD, 0.06 * 1852);
    // Attributes on the lines after the tag's own.
    EXPECT_NEAR(Deg(route.points[1].Latitude), -33.80, 1e-12);
    EXPECT_NEAR(Deg(route.points[1].Longitude), 151.30, 1e-12);
}

TEST(TessalyRtz, WaypointsOutsideTheRouteAreIgnored)
{
    const RtzRoute route = Read("Outside.rtz");
    EXPECT_EQ(route.name, "Inside");
    ASSERT_EQ(route.points.size(), 1u);
    EXPECT_NEAR(Deg(route.points[0].Latitude), 11.0, 1e-12);
}

TEST(TessalyRtz, MalformedFilesAreRefusedWithAReason)
{
    // A null text means the case reads a fixture, picked below by `what`: "no waypoints" has its
    // own file and every other such case gets NoPosition.rtz, so a new file case needs a branch
    // there.
    struct Case {
        const char* what;
        const char* text;
        const char* reason;
    } cases[] = {
        {"position out of range", nullptr, "Waypoint 2 of the RTZ file has no valid position."},
        {"no waypoints", nullptr, "The RTZ file holds no waypoints."},
        {"not RTZ", "<gpx><wpt lat=\"1\" lon=\"2\"/></gpx>", "The file is not an RTZ route file (no route element)."},
        {"waypoint without position", "<route><waypoints><waypoint id=\"1\"></waypoint></waypoints></route>",
         "Waypoint 1 of the RTZ file has no valid position."},
        {"unreadable number", "<route><waypoints><waypoint><position lat=\"5O.1\" lon=\"1\"/></waypoint></waypoints></route>",
         "Waypoint 1 of the RTZ file has no valid position."},
        {"cut short", "<route><waypoints><waypoint id=\"1\"><position lat=\"50\" lo", "The RTZ file holds no waypoints."},
        {"empty", "", "The file is not an RTZ route file (no route element)."},
    };
    // "5O.1" holds a capital letter O; a conversion that stopped there would pass it as 5 degrees,
    // so the whole value must be a number. The text cut short ends inside its position tag, so no
    // waypoint is completed and the missing waypoints are the reason given.
    for (const Case& c : cases) {
        RtzRoute route;
        std::string error;
        bool ok = false;
        if (c.text) {
            ok = ReadRtzText(c.text, route, error);
        } else {
            const char* file = std::string(c.what) == "no waypoints" ? "NoWaypoints.rtz" : "NoPosition.rtz";
            ok = ReadRtzFile((kData / file).string(), route, error);
        }
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(error, c.reason) << c.what;
        // Also when an earlier waypoint was good: a refusal at waypoint 2 does not hand out
        // waypoint 1.
        EXPECT_TRUE(route.points.empty()) << c.what;
    }
    RtzRoute route;
    std::string error;
    EXPECT_FALSE(ReadRtzFile("/nonexistent/x.rtz", route, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST(TessalyRtz, ParseAttribute)
{
    struct Case {
        std::string text;
        const char* key;
        bool taken;
        const char* value;
        const char* rest;
    } cases[] = {
        {"  lat=\"50.5\" lon=\"1\"", "lat", true, "50.5", " lon=\"1\""},
        {"LAT = \"50.5\"", "lat", true, "50.5", ""},
        {"lon=\"1\" x", "", true, "1", " x"},
        {"lon=\"1", "lon", true, "1", ""},
        {"noequals", "lat", false, "", ""},
        {"lon=\"1\" lat=\"2\"", "lat", false, "", " lat=\"2\""},
        {"name=\"A B\"/", "name", true, "A B", "/"},
    };
    // An attribute of another key is still consumed: asking lon="1" lat="2" for lat fails, but
    // leaves lat="2" for the next call. Without an "=" the text is emptied, so a loop over a tag
    // comes to an end.
    for (Case& c : cases) {
        // Starts non-empty to show that a failed call clears the value.
        std::string value = "old";
        std::string text = c.text;
        EXPECT_EQ(ParseAttribute(text, c.key, value), c.taken) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(TessalyRtz, OpenedRtzRouteIsRecalculatedWithDefaultProperties)
{
    TessalyTestDrive drive;
    CRoute route;
    ASSERT_TRUE(route.Open((kData / "Solent.rtz").string()));
    EXPECT_EQ(route.m_name, "Solent");
    EXPECT_EQ(route.GetSize(), 3);
    // Leg distances are not in the RTZ file; opening the route has to work them out.
    EXPECT_GT(route.GetAt(0).LegDistance, 0.0);
    EXPECT_GT(route.m_totalLength, 0.0);
    EXPECT_EQ(route.m_normalColour, 0xFF0000u);
    EXPECT_EQ(route.m_lineWidth, 2);
    EXPECT_TRUE(route.m_displayStatus);
    EXPECT_EQ(route.m_activeWaypoint, -1);
    CRoute broken;
    EXPECT_FALSE(broken.Open((kData / "NoPosition.rtz").string()));
    EXPECT_EQ(broken.GetSize(), 0);
}
