/*
 * Checks the reading of GPX files into waypoints, routes and tracks, the step by step writing of
 * exports, and the settings kept for an overlay. Most tests put a GPX text in a private drive, or
 * take a reference file from the source tree, read it into a CGPX and compare its public members.
 * Positions are held in radians and texts in Windows-1252, while the files hold degrees and, in an
 * export, UTF-8, so many checks are about those conversions. An export is written in a fixed
 * order, header, metadata, waypoints, routes, footer, with each step given the same path.
 */
#include "overlays/Gpx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "foundation/DateTime.h"
#include "controls/TestSettingsDrive.h"
#include "tests/support/TestSupport.h"

using quorl::test::ReadFileBytes;
using quorl::test::ScopedTimeZone;
using quorl::test::WriteFileBytes;
using namespace std::string_literals;

namespace {

// Radians in a degree, rounded to 15 decimals. At 180 degrees the rounding amounts to about 5e-14
// radians, well inside the 1e-12 allowed by the near comparisons. The exact ones, such as 90 *
// kDeg, hold only while the reader scales by the same rounded value.
constexpr double kDeg = 0.017453292519943;

// The source folder is fixed when the tests are built, so the reference files are found whatever
// the working directory is.
std::string Reference(const std::string& name)
{
    return std::string(QUORL_SOURCE_DIR) + "/tools/gpx_references/" + name;
}

// Settings land in a private drive, never in the user's.
class GpxTest : public ::testing::Test, protected TestSettingsDrive {
protected:
    // GPX times are taken to local time, so the zone is held at UTC to make a "Z" time equal to
    // its own calendar figures on every machine.
    ScopedTimeZone utc{"UTC"};

    // Puts the bytes down as they are, in whatever encoding, and returns the full path, which the
    // reader's messages must name. A second call with the same name replaces the file.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = drive.folder() + name;
        WriteFileBytes(path, bytes);
        return path;
    }
};

// Gives expected times on the same scale as the reader's, from calendar figures without a zone.
double SecondsOf(int year, int month, int day, int h, int m, int s)
{
    return DateTimeDef::FromCalendar(year, month, day, h, m, s).secondsSinceEpoch;
}

// The GPX files GPSBabel writes, in both versions, give the same points, names and times.
TEST_F(GpxTest, ReadsGpsbabelFilesOfBothVersions)
{
    for (const char* file : {"gpsbabel_11.gpx", "gpsbabel_10.gpx"}) {
        SCOPED_TRACE(file);
        CGPX gpx;
        ASSERT_TRUE(gpx.Read(Reference(file))) << gpx.GetError();
        ASSERT_EQ(gpx.waypoints.size(), 4u);
        const GpxWaypointDef& needles = gpx.waypoints[0];
        EXPECT_EQ(needles.name, "Needles");  // letter case kept
        EXPECT_EQ(needles.description, "Lighthouse & rocks");
        EXPECT_EQ(needles.symbol, "Flag");
        EXPECT_DOUBLE_EQ(needles.elevation, 12.5);
        EXPECT_NEAR(needles.latitude, 50.662 * kDeg, 1e-12);
        EXPECT_NEAR(needles.longitude, -1.5883 * kDeg, 1e-12);
        EXPECT_NEAR(gpx.waypoints[2].longitude, 179.999 * kDeg, 1e-12);
        EXPECT_NEAR(gpx.waypoints[3].latitude, -90 * kDeg, 1e-12);
        EXPECT_TRUE(gpx.showWaypoints);

        ASSERT_EQ(gpx.routes.size(), 1u);
        ASSERT_EQ(gpx.routes[0]->points.size(), 3u);
        EXPECT_EQ(gpx.routes[0]->points[1].name, "Mark A");
        EXPECT_NEAR(gpx.routes[0]->points[2].latitude, 50.78 * kDeg, 1e-12);

        // GPSBabel adds an empty track after the timed one; it is kept, empty.
        ASSERT_GE(gpx.tracks.size(), 1u);
        for (std::size_t t = 1; t < gpx.tracks.size(); ++t)
            EXPECT_TRUE(gpx.tracks[t]->points.empty());
        const auto& points = gpx.tracks[0]->points;
        ASSERT_EQ(points.size(), 4u);
        EXPECT_DOUBLE_EQ(points[0].time, SecondsOf(2024, 3, 1, 10, 20, 30));
        EXPECT_DOUBLE_EQ(points[3].time, SecondsOf(2024, 3, 1, 10, 41, 30));
        // A leg is held by the point it leaves, so the first point has the 600 seconds to the
        // second. Totals are held by the point they reach: from 10:20:30 to 10:41:30 is 21
        // minutes, hence 1260 at the last point.
        EXPECT_DOUBLE_EQ(points[0].legTime, 600);
        // With no time between the points a division would give infinity or no number at all, so
        // the speed is 0.
        EXPECT_DOUBLE_EQ(points[2].legSpeed, 0);  // two points at one time
        EXPECT_DOUBLE_EQ(points[3].timeFromStart, 1260);
        // No leg leaves the last point, so its distance stays 0.
        EXPECT_DOUBLE_EQ(points[3].legDistance, 0);
        // The bounds are ordered least longitude, least latitude, greatest longitude, greatest
        // latitude, the order WriteMetadata takes them in. Index 1 is therefore the southern limit
        // and index 2 the eastern one.
        EXPECT_NEAR(gpx.bounds[1], -90 * kDeg, 1e-12);
        EXPECT_NEAR(gpx.bounds[2], 179.999 * kDeg, 1e-12);
    }
}

// GeodSolve -i -p 6 of 50.70 -1.30 50.71 -1.29: 1317.770672 m, azimuth 32.41270932410.
TEST_F(GpxTest, TrackLegsAgreeWithGeodSolve)
{
    CGPX gpx;
    ASSERT_TRUE(gpx.Read(Reference("gpsbabel_11.gpx"))) << gpx.GetError();
    const auto& p = gpx.tracks[0]->points;
    EXPECT_NEAR(p[0].legDistance, 1317.770672, 1e-5);
    EXPECT_NEAR(p[0].legBearing, 32.41270932410, 1e-8);
    // Metres over seconds: 1317.770672 / 600 is about 2.196 metres a second.
    EXPECT_NEAR(p[0].legSpeed, 1317.770672 / 600, 1e-4);
    // The distance from the start at the second point is exactly the first leg, and the first
    // point begins at 0.
    EXPECT_NEAR(p[1].distanceFromStart, 1317.770672, 1e-5);
    EXPECT_DOUBLE_EQ(p[0].distanceFromStart, 0);
    // The average covers the whole way to this point, including the time spent standing still, so
    // it is the total distance over all 1260 seconds and not a mean of the leg speeds.
    EXPECT_NEAR(p[3].averageSpeed, p[3].distanceFromStart / 1260, 1e-9);
}

// A text beside markup: all its pieces of text and CDATA read as one text, trimmed, wherever a
// CDATA section or comment stands; tags inside a text ("<b>x</b>", "<br/>") are text, as
// earlier versions wrote them; entities are replaced and line ends kept as one line feed.
TEST_F(GpxTest, TextsBesideMarkupReadWhole)
{
    const std::string path = Write("markup.gpx",
        "<gpx version='1.1'>"
        "<wpt lat='1' lon='2'><name>A<![CDATA[B]]></name><desc><b>x</b> tail </desc><sym>  Flag  </sym></wpt>"
        "<wpt lat='1' lon='2'><name><![CDATA[C]]>D</name><desc>head<br/>tail</desc><sym/></wpt>"
        "<wpt lat='1' lon='2'><name>R &amp; D</name><desc>one\r\ntwo</desc><sym><!-- none -->Anchor</sym></wpt>"
        "</gpx>");
    CGPX gpx;
    ASSERT_TRUE(gpx.Read(path)) << gpx.GetError();
    ASSERT_EQ(gpx.waypoints.size(), 3u);
    // The pieces are joined with nothing between them: "A" and the CDATA "B" give "AB".
    EXPECT_EQ(gpx.waypoints[0].name, "AB");
    // Trimming works on the ends of the whole text only. The space after "tail" goes, while the
    // tags and the space before "tail" stay.
    EXPECT_EQ(gpx.waypoints[0].description, "<b>x</b> tail");
    EXPECT_EQ(gpx.waypoints[0].symbol, "Flag");
    EXPECT_EQ(gpx.waypoints[1].name, "CD");
    EXPECT_EQ(gpx.waypoints[1].description, "head<br/>tail");
    EXPECT_EQ(gpx.waypoints[1].symbol, "");
    EXPECT_EQ(gpx.waypoints[2].name, "R & D");
    EXPECT_EQ(gpx.waypoints[2].description, "one\ntwo");
    // The comment before the text adds nothing to it, not even its own words.
    EXPECT_EQ(gpx.waypoints[2].symbol, "Anchor");
}

// A text is told by its name in any case and with any prefix: tags inside it are text there
// too, and every other element of the file is read as ever.
TEST_F(GpxTest, TextsNamedInAnyCaseOrWithAPrefixHoldTheirTagsAsText)
{
    const std::string path = Write("cases.gpx",
        "<gpx version='1.1' xmlns:g='http://www.topografix.com/GPX/1/1'>"
        "<wpt lat='1' lon='2'><NAME>Buoy <b>R</b></NAME><g:Desc>Wreck <i>danger</i> ahead</g:Desc><SYM>Flag</SYM></wpt>"
        "<wpt lat='3' lon='4'><g:name>Pier</g:name><Ele>12.5</Ele></wpt>"
        "<trk><g:trkseg><TRKPT lat='1' lon='2'><g:time>2024-03-01T10:00:00Z</g:time></TRKPT></g:trkseg></trk>"
        "</gpx>");
    CGPX gpx;
    ASSERT_TRUE(gpx.Read(path)) << gpx.GetError();
    ASSERT_EQ(gpx.waypoints.size(), 2u);
    EXPECT_EQ(gpx.waypoints[0].name, "Buoy <b>R</b>");
    EXPECT_EQ(gpx.waypoints[0].description, "Wreck <i>danger</i> ahead");
    EXPECT_EQ(gpx.waypoints[0].symbol, "Flag");
    EXPECT_EQ(gpx.waypoints[1].name, "Pier");
    EXPECT_DOUBLE_EQ(gpx.waypoints[1].elevation, 12.5);
    // An upper case point inside a prefixed segment must still land in its track, together with
    // its prefixed time.
    ASSERT_EQ(gpx.tracks.size(), 1u);
    ASSERT_EQ(gpx.tracks[0]->points.size(), 1u);
    EXPECT_DOUBLE_EQ(gpx.tracks[0]->points[0].time, SecondsOf(2024, 3, 1, 10, 0, 0));
}

// Files that are not well-formed XML yet have always been read: bytes of Windows-1252 where
// UTF-8 is declared (a program that did not convert), a bare "&" or "<", a declared entity
// (never expanded). The rest of the file is read as any other.
TEST_F(GpxTest, FilesOfLenientWritersAreReadAsBefore)
{
    // Two cases pad a comment so that the critical character falls at the end of the first 65536
    // bytes. In the split reference, 14 bytes, 65486 of padding and 34 more put "&" at offset
    // 65534, so the block ends after "&a" and "mp;" opens the next. In the raw "<" case, 9 bytes,
    // 65493 of padding and 33 more put "<" at offset 65535, the last byte of the block. A change
    // to the text before the name moves these offsets, and the padding must change with it.
    struct Case {
        const char* what;
        std::string bytes;
        const char* name;
    } cases[] = {
        {"Windows-1252 bytes",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx><wpt lat=\"50\" lon=\"-1\"><name>Caf\xE9</name></wpt>"
         "<trk><trkseg><trkpt lat=\"50\" lon=\"-1\"/><trkpt lat=\"50.1\" lon=\"-1\"/></trkseg></trk></gpx>\n",
         "Caf\xE9"},
        // A file declaring ISO 8859-1 is read as the Windows-1252 its writer meant, strictly or
        // leniently alike.
        {"Windows-1252's signs under an ISO 8859-1 declaration",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<gpx><wpt lat=\"50\" lon=\"-1\"><name>\x80 \x92 \xB0</name></wpt>"
         "<trk><trkseg><trkpt lat=\"50\" lon=\"-1\"/><trkpt lat=\"50.1\" lon=\"-1\"/></trkseg></trk></gpx>\n",
         "\x80 \x92 \xB0"},
        {"the same beside a bare ampersand",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<gpx><wpt lat=\"50\" lon=\"-1\"><name>\x80 \x92 \xB0</name><desc>R & D</desc></wpt>"
         "<trk><trkseg><trkpt lat=\"50\" lon=\"-1\"/><trkpt lat=\"50.1\" lon=\"-1\"/></trkseg></trk></gpx>\n",
         "\x80 \x92 \xB0"},
        {"a bare ampersand",
         "<gpx><wpt lat=\"50\" lon=\"-1\"><name>R & D</name></wpt>"
         "<trk><trkseg><trkpt lat=\"50\" lon=\"-1\"/><trkpt lat=\"50.1\" lon=\"-1\"/></trkseg></trk></gpx>\n",
         "R & D"},
        {"a declared entity",
         "<!DOCTYPE gpx [<!ENTITY x \"expanded\">]>\n<gpx><wpt lat=\"50\" lon=\"-1\"><name>&x;</name></wpt>"
         "<trk><trkseg><trkpt lat=\"50\" lon=\"-1\"/><trkpt lat=\"50.1\" lon=\"-1\"/></trkseg></trk></gpx>\n",
         "&x;"},
        {"references, a CDATA section and a comment beside a bare ampersand",
         "<gpx><!-- R & D --><wpt lat=\"50\" lon=\"-1\"><desc>R & D</desc><name><![CDATA[A &amp; B]]> &lt;&#38;&#x26;</name></wpt>"
         "<trk><trkseg><trkpt lat=\"50\" lon=\"-1\"/><trkpt lat=\"50.1\" lon=\"-1\"/></trkseg></trk></gpx>\n",
         "A &amp; B <&&"},
        {"a reference across the end of a block read",
         "<gpx>R & D<!--" + std::string(65536 - 50, 'x') + " --><wpt lat=\"50\" lon=\"-1\"><name>A&amp;B</name></wpt>"
         "<trk><trkseg><trkpt lat=\"50\" lon=\"-1\"/><trkpt lat=\"50.1\" lon=\"-1\"/></trkseg></trk></gpx>\n",
         "A&B"},
        {"a raw \"<\" in a text, as earlier versions wrote it",
         "<gpx><wpt lat=\"50\" lon=\"-1\"><name>Dries <0.5m</name><desc>< 2 m at LW, depth<=3</desc></wpt>"
         "<trk><trkseg><trkpt lat=\"50\" lon=\"-1\"/><trkpt lat=\"50.1\" lon=\"-1\"/></trkseg></trk></gpx>\n",
         "Dries <0.5m"},
        {"a raw \"<\" at the end of a block read",
         "<gpx><!--" + std::string(65536 - 43, 'x') + "--><wpt lat=\"50\" lon=\"-1\"><name>A<1</name></wpt>"
         "<trk><trkseg><trkpt lat=\"50\" lon=\"-1\"/><trkpt lat=\"50.1\" lon=\"-1\"/></trkseg></trk></gpx>\n",
         "A<1"},
    };
    // Each case has a track of two points after its waypoint. Finding both shows that the reader
    // went on past the odd text and did not swallow the elements behind it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGPX gpx;
        ASSERT_TRUE(gpx.Read(Write("lenient.gpx", c.bytes))) << gpx.GetError();
        ASSERT_EQ(gpx.waypoints.size(), 1u);
        // The expected names are Windows-1252 bytes. A byte that is not valid UTF-8, such as 0xE9,
        // comes through as it stood in the file.
        EXPECT_EQ(gpx.waypoints[0].name, c.name);
        ASSERT_EQ(gpx.tracks.size(), 1u);
        EXPECT_EQ(gpx.tracks[0]->points.size(), 2u);
    }
}

// Elements on one line, single quotes, prefixes: all read, nothing swallowed after them.
TEST_F(GpxTest, OneLineElementsAreRead)
{
    const std::string path = Write("oneline.gpx",
        "<gpx version='1.1'><metadata><bounds minlat='1' minlon='2' maxlat='3' maxlon='4'/></metadata>"
        "<wpt lat='50.5' lon='-1.25'/><wpt lat=\"-33.9\" lon=\"18.4\"><name>Cape</name></wpt>"
        "<trk><name>Out</name><extensions><gpxx:TrackExtension><gpxx:DisplayColor>DarkRed</gpxx:DisplayColor>"
        "</gpxx:TrackExtension></extensions><trkseg><trkpt lat='1' lon='2'><time>2024-03-01T10:20:30Z</time></trkpt>"
        "</trkseg><trkseg><trkpt lat='1.001' lon='2'/></trkseg></trk>"
        "<trk><extensions><gpxx:DisplayColor>DarkGreen</gpxx:DisplayColor></extensions></trk></gpx>");
    CGPX gpx;
    ASSERT_TRUE(gpx.Read(path)) << gpx.GetError();
    // The file gives the latitude first, but index 0 is the least longitude, here minlon 2, and
    // index 3 the greatest latitude, here maxlat 3.
    EXPECT_DOUBLE_EQ(gpx.bounds[0], 2 * kDeg);
    EXPECT_DOUBLE_EQ(gpx.bounds[3], 3 * kDeg);
    ASSERT_EQ(gpx.waypoints.size(), 2u);
    EXPECT_DOUBLE_EQ(gpx.waypoints[0].latitude, 50.5 * kDeg);
    EXPECT_DOUBLE_EQ(gpx.waypoints[0].longitude, -1.25 * kDeg);
    EXPECT_EQ(gpx.waypoints[1].name, "Cape");
    ASSERT_EQ(gpx.tracks.size(), 2u);
    // A colour has red in its lowest byte: DarkRed is 0x000080 and pure green 0x00FF00.
    EXPECT_EQ(gpx.tracks[0]->colour, 0x000080u);
    EXPECT_EQ(gpx.tracks[0]->points.size(), 2u);  // both segments
    EXPECT_EQ(gpx.tracks[1]->colour, 0x00FF00u);  // DarkGreen is not a known name
}

// Points without a readable position and optional fields that cannot be read are left out;
// the rest of the file is read, and one warning counts them with the first line of each.
TEST_F(GpxTest, UnreadablePointsAndFieldsAreLeftOutAndCountedInOneWarning)
{
    const std::string huge(900'000, '9');  // a tag within the bound of markup
    const std::string path = Write("mixed.gpx",
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE gpx [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>\n"
        "<gpx>\n"
        "<wpt lat=\"50.5\" lon=\"-1.25\"><name>Kept</name><ele></ele></wpt>\n"
        "<wpt lat=\"abc\" lon=\"2\"><name>NoLatitude</name></wpt>\n"
        "<wpt lat=\"91\" lon=\"2\"/>\n"
        "<wpt lat=\"" + huge + "\" lon=\"2\"/>\n"
        "<wpt lat=\"&b;\" lon=\"2\"><name>&b;</name></wpt>\n"
        "<wpt lat=\"50.6\" lon=\"-1.3\"><name>High</name><ele>high</ele></wpt>\n"
        "<rte><name>R</name><rtept lat=\"50\" lon=\"-1\"/><rtept lat=\"1\"/><rtept lat=\"51\" lon=\"-1\"/></rte>\n"
        "<trk><name>T</name><trkseg>\n"
        "<trkpt lat=\"50\" lon=\"-1\"><time>2024-03-01T10:20Z</time></trkpt>\n"
        "<trkpt lat=\"50.1\" lon=\"-1\"><ele>3</ele><time>2024-03-01T10:30:00Z</time></trkpt>\n"
        "<trkpt lat=\"50.2\" lon=\"-1\"><time>2024-03</time></trkpt>\n"
        "</trkseg></trk>\n"
        "</gpx>\n");
    CGPX gpx;
    ASSERT_TRUE(gpx.Read(path)) << gpx.GetError();
    // Leaving out single points and fields is not a failure: the read succeeds, the error stays
    // empty and only the warning tells of the loss.
    EXPECT_TRUE(gpx.GetError().empty());
    ASSERT_EQ(gpx.waypoints.size(), 2u);
    EXPECT_EQ(gpx.waypoints[0].name, "Kept");
    // An elevation that is empty, or is a word such as "high", leaves the field at 0 and keeps the
    // waypoint, since only the position is essential.
    EXPECT_DOUBLE_EQ(gpx.waypoints[0].elevation, 0.0);
    EXPECT_NEAR(gpx.waypoints[0].latitude, 50.5 * kDeg, 1e-12);
    EXPECT_EQ(gpx.waypoints[1].name, "High");
    EXPECT_DOUBLE_EQ(gpx.waypoints[1].elevation, 0.0);
    ASSERT_EQ(gpx.routes.size(), 1u);
    EXPECT_EQ(gpx.routes[0]->points.size(), 2u);
    ASSERT_EQ(gpx.tracks.size(), 1u);
    ASSERT_EQ(gpx.tracks[0]->points.size(), 3u);
    EXPECT_EQ(gpx.tracks[0]->points[0].time, 0.0);  // a time without seconds is dropped
    EXPECT_EQ(gpx.tracks[0]->points[1].time, SecondsOf(2024, 3, 1, 10, 30, 0));
    EXPECT_EQ(gpx.tracks[0]->points[2].time, 0.0);
    // The first point lost its time but not its position, so the distance of its leg is still
    // worked out.
    EXPECT_GT(gpx.tracks[0]->points[0].legDistance, 0.0);

    const std::string& warning = gpx.GetWarning();
    EXPECT_EQ(warning.find(path + ": "), 0u) << warning;
    EXPECT_NE(warning.find("5 points without a readable position left out (first at line 5"), std::string::npos)
        << warning;
    EXPECT_NE(warning.find("4 fields that could not be read left out (first at line 4"), std::string::npos)
        << warning;
    EXPECT_LT(warning.size(), 600u);  // the huge value is not repeated

    // A clean file reads without a warning, and a new read forgets the old one.
    ASSERT_TRUE(gpx.Read(Reference("gpsbabel_11.gpx"))) << gpx.GetError();
    EXPECT_TRUE(gpx.GetWarning().empty());
}

// GPSBabel's GPX of points on +-180 and +-90 degrees, and what this writer makes of such
// points, read back whole; a writer's rounding just beyond the limit is read as the limit.
TEST_F(GpxTest, PositionsOnTheLimitsAreWrittenAndReadBack)
{
    CGPX babel;
    ASSERT_TRUE(babel.Read(std::string(QUORL_SOURCE_DIR) + "/tools/exchange_references/gpsbabel_edges.gpx"))
        << babel.GetError();
    EXPECT_TRUE(babel.GetWarning().empty()) << babel.GetWarning();
    ASSERT_EQ(babel.waypoints.size(), 10u);
    EXPECT_NEAR(babel.waypoints[3].longitude, 180 * kDeg, 1e-12);
    EXPECT_NEAR(babel.waypoints[4].longitude, -180 * kDeg, 1e-12);
    EXPECT_NEAR(babel.waypoints[5].latitude, 90 * kDeg, 1e-12);
    EXPECT_NEAR(babel.waypoints[6].latitude, -90 * kDeg, 1e-12);
    // The name comes back in Windows-1252, where 0xC5 is the capital A with a ring.
    EXPECT_EQ(babel.waypoints[7].name, "\xC5rhus Bugt");

    // Full precision on purpose. It differs from 180 * kDeg by about 5e-14, so dividing by the
    // rounded factor gives slightly more than 180 degrees, and the writer must still put down
    // exactly 180.
    const double pi = 3.14159265358979323846;
    const std::string path = drive.folder() + "Limits.GPX";
    {
        // The writer lives in a block of its own, so it is gone before the file is read back.
        CGPX writer;
        ASSERT_TRUE(writer.WriteHeader(path));
        // The writer's calls take the longitude before the latitude, in radians, the reverse of
        // the order in which GPX shows them.
        EXPECT_TRUE(writer.WriteMetadata(path, -pi, -pi / 2, pi, pi / 2));
        EXPECT_TRUE(writer.WriteWaypoint(path, "East", pi, 0.2, std::nullopt, "", ""));
        EXPECT_TRUE(writer.WriteWaypoint(path, "West", -pi, -0.2, std::nullopt, "", ""));
        EXPECT_TRUE(writer.WriteWaypoint(path, "North", 0.5, pi / 2, std::nullopt, "", ""));
        EXPECT_TRUE(writer.WriteWaypoint(path, "South", -0.5, -pi / 2, std::nullopt, "", ""));
        EXPECT_TRUE(writer.WriteWaypoint(path, "Ordinary", -1.25 * kDeg, 50.5 * kDeg, std::nullopt, "", ""));
        EXPECT_TRUE(writer.WriteRouteStart(path, "Dateline"));
        EXPECT_TRUE(writer.WriteRoutePoint(path, "A", pi, pi / 2, ""));
        EXPECT_TRUE(writer.WriteRoutePoint(path, "B", -pi, -pi / 2, ""));
        EXPECT_TRUE(writer.WriteRouteEnd(path));
        EXPECT_TRUE(writer.WriteFooter(path));
    }
    const std::string bytes = ReadFileBytes(path);
    // Nine decimals drop the excess that comes from the rounded factor, so the limit is written as
    // the limit and not as a position beyond it.
    EXPECT_NE(bytes.find("lon=\"180.000000000\""), std::string::npos);
    EXPECT_NE(bytes.find("lat=\"-90.000000000\""), std::string::npos);
    EXPECT_NE(bytes.find("maxlat=\"90.000000000\""), std::string::npos);
    EXPECT_EQ(bytes.find("180.00000000000"s + "05"), std::string::npos);
    CGPX gpx;
    ASSERT_TRUE(gpx.Read(path)) << gpx.GetError();
    EXPECT_TRUE(gpx.GetWarning().empty()) << gpx.GetWarning();
    ASSERT_EQ(gpx.waypoints.size(), 5u);
    EXPECT_NEAR(gpx.waypoints[0].longitude, pi, 1e-12);
    EXPECT_NEAR(gpx.waypoints[1].longitude, -pi, 1e-12);
    EXPECT_NEAR(gpx.waypoints[2].latitude, pi / 2, 1e-12);
    EXPECT_NEAR(gpx.waypoints[3].latitude, -pi / 2, 1e-12);
    EXPECT_NEAR(gpx.waypoints[4].latitude, 50.5 * kDeg, 1e-12);
    ASSERT_EQ(gpx.routes.size(), 1u);
    EXPECT_EQ(gpx.routes[0]->points.size(), 2u);
    EXPECT_NEAR(gpx.bounds[0], -pi, 1e-12);

    // Another writer's 1e-10 beyond the limit is the limit; a millionth beyond is no position.
    const std::string other = Write("other.gpx",
        "<gpx>\n<wpt lat=\"90.0000000001\" lon=\"-180.0000000001\"/>\n<wpt lat=\"90.000001\" lon=\"0\"/>\n"
        "<wpt lat=\"1\" lon=\"180.000001\"/>\n</gpx>\n");
    // The same object is read into again, and the five waypoints of the earlier file must not
    // remain beside the new one.
    ASSERT_TRUE(gpx.Read(other)) << gpx.GetError();
    ASSERT_EQ(gpx.waypoints.size(), 1u);
    // The excess of 1e-10 is cut off and not kept, so no stored position lies beyond a pole or the
    // 180th meridian.
    EXPECT_DOUBLE_EQ(gpx.waypoints[0].latitude, 90 * kDeg);
    EXPECT_DOUBLE_EQ(gpx.waypoints[0].longitude, -180 * kDeg);
    // One point is lost for its latitude and one for its longitude, both a millionth of a degree
    // too far.
    EXPECT_NE(gpx.GetWarning().find("2 points"), std::string::npos) << gpx.GetWarning();
}

// Malformed or hostile files: refused with the file and the line named, nothing loaded.
TEST_F(GpxTest, MalformedFilesAreRefusedWithFileAndLine)
{
    const std::string huge(2'000'000, '9');
    struct Case {
        const char* what;
        std::string bytes;
        const char* line;  // "line N" expected in the message, or "" when no line applies
    } cases[] = {
        {"unclosed element", "<gpx>\n<wpt lat=\"1\" lon=\"2\">\n<name>A</name>\n</gpx>\n", "line 4"},
        {"huge attribute, cut", "<gpx>\n<wpt lat=\"" + huge + "\" lon=\"2\"/>", "line 2"},
        {"not GPX", "<kml><Placemark/></kml>", ""},
        {"empty file", "", ""},
        {"text, not XML", "lat,lon\n1,2\n", "line "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("bad.gpx", c.bytes);
        CGPX gpx;
        EXPECT_FALSE(gpx.Read(path));
        EXPECT_NE(gpx.GetError().find(path), std::string::npos) << gpx.GetError();
        EXPECT_NE(gpx.GetError().find(c.line), std::string::npos) << gpx.GetError();
        // The first case has a complete position and name before its fault, so empty lists show
        // that what was read up to there was dropped again.
        EXPECT_TRUE(gpx.waypoints.empty());
        EXPECT_TRUE(gpx.routes.empty());
        EXPECT_TRUE(gpx.tracks.empty());
        EXPECT_FALSE(gpx.HasData());
    }
    // A file that cannot be opened is reported by name in the same way as one that cannot be
    // understood.
    CGPX gpx;
    EXPECT_FALSE(gpx.Read(drive.folder() + "missing.gpx"));
    EXPECT_NE(gpx.GetError().find("missing.gpx"), std::string::npos);
}

TEST_F(GpxTest, HasDataLooksAtTracksOnlyWithoutRoutes)
{
    CGPX gpx;
    // Built by hand and not read from a file, so that the rule is tested on the bare lists.
    gpx.tracks.push_back(std::make_unique<GpxTrackDef>());
    gpx.tracks[0]->points.resize(2);
    EXPECT_TRUE(gpx.HasData());
    gpx.routes.push_back(std::make_unique<GpxRouteDef>());
    // One route, even without points, is enough to turn the eye from the tracks, so the answer
    // falls back to false although the track still has its two points.
    EXPECT_FALSE(gpx.HasData());
    gpx.waypoints.resize(1);
    // A waypoint counts by itself, whatever the routes hold.
    EXPECT_TRUE(gpx.HasData());
}

TEST_F(GpxTest, TimesAreTakenToLocalTime)
{
    // An offset is taken away to reach universal time: 12:20:30+02:00 and 05:20:30-0500 are both
    // 10:20:30. A fraction of a second is kept. A month or day out of range becomes 1, so
    // 2024-13-40 reads as the first of January. Missing seconds, an unknown zone letter or a cut
    // offset make the whole time unreadable.
    struct Case {
        const char* zone;
        const char* text;
        bool ok;
        double expected;
    } cases[] = {
        {"UTC", "2024-03-01T10:20:30Z", true, SecondsOf(2024, 3, 1, 10, 20, 30)},
        {"UTC", "2024-03-01T10:20:30.250Z", true, SecondsOf(2024, 3, 1, 10, 20, 30) + 0.25},
        {"UTC", "2024-03-01T12:20:30+02:00", true, SecondsOf(2024, 3, 1, 10, 20, 30)},
        {"UTC", "2024-03-01T05:20:30-0500", true, SecondsOf(2024, 3, 1, 10, 20, 30)},
        {"UTC", "2024-02-29T23:59:59", true, SecondsOf(2024, 2, 29, 23, 59, 59)},
        {"UTC", "2024-13-40T01:00:00", true, SecondsOf(2024, 1, 1, 1, 0, 0)},
        {"UTC", "2024-03-01", false, 0},
        {"UTC", "2024-03-01T10:20Z", false, 0},
        {"UTC", "2024-03-01T10:20:30Q", false, 0},
        {"UTC", "", false, 0},
        {"UTC", "2024-03-01T10:20:30+0", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A start value that none of the expected times has, so the check after a refusal shows
        // that the output was left untouched.
        double seconds = -1;
        EXPECT_EQ(ParseGpxTime(c.text, seconds), c.ok);
        if (c.ok)
            EXPECT_DOUBLE_EQ(seconds, c.expected);
        else
            EXPECT_EQ(seconds, -1);
    }
    // Universal time in a British summer is an hour behind the wall clock.
    ScopedTimeZone london{"Europe/London"};
    double seconds = 0;
    ASSERT_TRUE(ParseGpxTime("2024-07-01T10:00:00Z", seconds));
    EXPECT_DOUBLE_EQ(seconds, SecondsOf(2024, 7, 1, 11, 0, 0));
    // Without a zone the text is already local time, so the summer hour is not added and 10:00
    // stays 10:00.
    ASSERT_TRUE(ParseGpxTime("2024-07-01T10:00:00", seconds));
    EXPECT_DOUBLE_EQ(seconds, SecondsOf(2024, 7, 1, 10, 0, 0));
}

// Positions read from a file and written again keep their text: nine decimals, on the 180th
// meridian and at the poles too.
TEST_F(GpxTest, PositionsReadAndWrittenKeepTheirText)
{
    // The sets cover the limits, the last decimal on either side of them and values close to zero,
    // where a lost digit or sign would show. A double holds radians much finer than a billionth of
    // a degree, so the way there and back must not change a digit.
    const std::vector<std::pair<std::string, std::string>> positions = {
        {"50.000000000", "-1.250000000"}, {"90.000000000", "180.000000000"}, {"-90.000000000", "-180.000000000"},
        {"-33.912345678", "179.999999999"}, {"0.000000001", "-0.100000000"}, {"89.999999999", "12.345678901"}};
    std::string file = "<gpx version=\"1.1\">\n";
    for (const auto& [lat, lon] : positions)
        file += "<wpt lat=\"" + lat + "\" lon=\"" + lon + "\"/>\n";
    file += "<rte><rtept lat=\"50.000000000\" lon=\"180.000000000\"/></rte>\n</gpx>\n";
    CGPX read;
    ASSERT_TRUE(read.Read(Write("positions.gpx", file))) << read.GetError();
    // Positions exactly on the limits count as readable, so none of the six may be left out.
    ASSERT_EQ(read.waypoints.size(), positions.size());

    const std::string path = drive.folder() + "Again.GPX";
    {
        CGPX writer;
        ASSERT_TRUE(writer.WriteHeader(path));
        EXPECT_TRUE(writer.WriteMetadata(path, read.bounds[0], read.bounds[1], read.bounds[2], read.bounds[3]));
        for (const GpxWaypointDef& w : read.waypoints)
            EXPECT_TRUE(writer.WriteWaypoint(path, "W", w.longitude, w.latitude, std::nullopt, "", ""));
        EXPECT_TRUE(writer.WriteRouteStart(path, "R"));
        const GpxRtePtDef& p = read.routes.at(0)->points.at(0);
        EXPECT_TRUE(writer.WriteRoutePoint(path, "P", p.longitude, p.latitude, ""));
        EXPECT_TRUE(writer.WriteRouteEnd(path));
        EXPECT_TRUE(writer.WriteFooter(path));
    }
    const std::string bytes = ReadFileBytes(path);
    // The comparison is on the written text and not on numbers, since a value that is merely close
    // could still end in another ninth decimal.
    for (const auto& [lat, lon] : positions)
        EXPECT_NE(bytes.find("<wpt lat=\"" + lat + "\" lon=\"" + lon + "\">"), std::string::npos) << lat << " " << lon;
    EXPECT_NE(bytes.find("<rtept lat=\"50.000000000\" lon=\"180.000000000\">"), std::string::npos) << bytes;
}

// The export the writer makes, byte for byte (GPSBabel's reading of it is checked below).
void WriteSampleExport(CGPX& gpx, const std::string& path)
{
    // Takes the place of the clock, so that the export is the same on every run and can be
    // compared with a stored file.
    gpx.fixedTimeForTests = 1709288430;  // 2024-03-01T10:20:30Z
    // A failure here leaves only this helper. The calling test goes on and then fails at its own
    // checks of the file.
    ASSERT_TRUE(gpx.WriteHeader(path));
    EXPECT_TRUE(gpx.WriteMetadata(path, -1.5883 * kDeg, 50.662 * kDeg, -0.9522 * kDeg, 50.78 * kDeg));
    EXPECT_TRUE(gpx.WriteWaypoint(path, "Needles", -1.5883 * kDeg, 50.662 * kDeg, std::nullopt, "Pin, Red",
                                  "Rocks & <light>"));
    // The bytes 0xE9 and 0x80 are an accented e and the euro sign in Windows-1252. The export must
    // turn them into the UTF-8 bytes C3 A9 and E2 82 AC that the GPSBabel test expects.
    EXPECT_TRUE(gpx.WriteWaypoint(path, "Caf\xE9 \x80", -0.9522 * kDeg, 50.6677 * kDeg, 3.25, "Pin, Red", ""));
    EXPECT_TRUE(gpx.WriteRouteStart(path, "Solent \"East\""));
    EXPECT_TRUE(gpx.WriteRoutePoint(path, "Start", -1.3 * kDeg, 50.75 * kDeg, "Navaid, Black"));
    EXPECT_TRUE(gpx.WriteRoutePoint(path, "Finish", -1.0 * kDeg, 50.78 * kDeg, "Navaid, Black"));
    EXPECT_TRUE(gpx.WriteRouteEnd(path));
    EXPECT_TRUE(gpx.WriteFooter(path));
}

TEST_F(GpxTest, ExportIsWrittenByteForByte)
{
    const std::string path = drive.folder() + "Export.GPX";
    CGPX gpx;
    WriteSampleExport(gpx, path);
    // Any change to the writer's output, even in spacing or line ends, fails here. The stored
    // export must then be made anew, and GPSBabel's reading of it with it.
    EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(Reference("export.gpx")));
}

// tools/gpx_references/export_by_gpsbabel.csv: GPSBabel's reading of export.gpx.
TEST_F(GpxTest, GpsbabelReadsTheExportToTheSameData)
{
    std::ifstream in(Reference("export_by_gpsbabel.csv"));
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::stringstream s(line);
        // The fields are parted by a bar because symbols such as "Pin, Red" have commas of their
        // own.
        for (std::string f; std::getline(s, f, '|');)
            fields.push_back(f);
        // Reading up to a separator yields no last field when the line ends in one, so a row with
        // an empty description has six. Filling it up to seven makes the index 6 below valid.
        fields.resize(7);
        rows.push_back(fields);
    }
    // This also stops the test when the reference file could not be opened, as no rows are read
    // then.
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::vector<std::string>> expected = {
        {"W", "", "Needles", "50.662", "-1.5883", "Pin, Red", "Rocks & <light>"},
        // GPSBabel gives a waypoint without a description its name as one.
        {"W", "", "Caf\xC3\xA9 \xE2\x82\xAC", "50.6677", "-0.9522", "Pin, Red", "Caf\xC3\xA9 \xE2\x82\xAC"},
        {"R", "Solent \"East\"", "Start", "50.75", "-1.3", "Navaid, Black", ""},
        {"R", "Solent \"East\"", "Finish", "50.78", "-1", "Navaid, Black", ""},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // Columns 3 and 4 are latitude and longitude and are compared as numbers below, so that a
        // different number of decimals does not matter. The rest must match as text.
        for (int k : {0, 1, 2, 5, 6})
            EXPECT_EQ(rows[i][k], expected[i][k]);
        EXPECT_NEAR(std::stod(rows[i][3]), std::stod(expected[i][3]), 1e-9);
        EXPECT_NEAR(std::stod(rows[i][4]), std::stod(expected[i][4]), 1e-9);
    }
}

TEST_F(GpxTest, ExportReadsBackWithItsTexts)
{
    const std::string path = drive.folder() + "Export.GPX";
    {
        CGPX writer;
        WriteSampleExport(writer, path);
    }
    CGPX gpx;
    ASSERT_TRUE(gpx.Read(path)) << gpx.GetError();
    ASSERT_EQ(gpx.waypoints.size(), 2u);
    EXPECT_EQ(gpx.waypoints[0].description, "Rocks & <light>");
    EXPECT_EQ(gpx.waypoints[1].name, "Caf\xE9 \x80");  // back in Windows-1252
    EXPECT_DOUBLE_EQ(gpx.waypoints[1].elevation, 3.25);
    EXPECT_NEAR(gpx.waypoints[1].latitude, 50.6677 * kDeg, 1e-12);
    ASSERT_EQ(gpx.routes.size(), 1u);
    EXPECT_EQ(gpx.routes[0]->name, "Solent \"East\"");
    EXPECT_EQ(gpx.routes[0]->points[1].symbol, "Navaid, Black");
    // Index 3 is the greatest latitude, the last of the four values given to WriteMetadata.
    EXPECT_NEAR(gpx.bounds[3], 50.78 * kDeg, 1e-12);
}

TEST_F(GpxTest, ExportWithoutPositionsLeavesOutTheBounds)
{
    const std::string path = drive.folder() + "Empty.GPX";
    CGPX gpx;
    ASSERT_TRUE(gpx.WriteHeader(path));
    // The largest double, as a search for least and greatest values has it before its first
    // position: the least at +big and the greatest at -big. Turned into degrees it would overflow
    // to infinity, so the bounds must be left out altogether.
    const double big = 1.7976931348623157e308;
    EXPECT_TRUE(gpx.WriteMetadata(path, big, big, -big, -big));
    EXPECT_TRUE(gpx.WriteFooter(path));
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(bytes.find("bounds"), std::string::npos);
    EXPECT_EQ(bytes.find("inf"), std::string::npos);
    CGPX reader;
    // A header, metadata and a footer alone still make a readable GPX file, only one without
    // anything to show.
    EXPECT_TRUE(reader.Read(path)) << reader.GetError();
    EXPECT_FALSE(reader.HasData());
}

TEST_F(GpxTest, WriterRefusesAFolderThatDoesNotExistAndStepsOnAnotherPath)
{
    CGPX gpx;
    EXPECT_FALSE(gpx.WriteHeader(drive.folder() + "no/such/folder/x.gpx"));
    // The same object can begin another file after a header that failed.
    const std::string path = drive.folder() + "x.gpx";
    ASSERT_TRUE(gpx.WriteHeader(path));
    // A step must name the path its header was written to; with another path it is refused.
    EXPECT_FALSE(gpx.WriteRouteStart(drive.folder() + "other.gpx", "R"));
}

TEST_F(GpxTest, DisplaySettingsFollowRoutesAndTracksByPosition)
{
    const std::string path = Write("Race.gpx",
        "<gpx><rte><name>A=1</name></rte><rte><name>B</name></rte><rte><name>C</name></rte>"
        "<trk><name>T</name><trkseg><trkpt lat='1' lon='1'/></trkseg></trk></gpx>");
    CGPX gpx;
    ASSERT_TRUE(gpx.Read(path)) << gpx.GetError();
    // Hides the middle route, so that a setting applied to the wrong position would show up.
    gpx.routes[1]->show = false;
    ASSERT_TRUE(gpx.SaveDisplaySettings(path));
    const std::string ini = ReadFileBytes(drive.folder() + "Race.INI");
    // The settings go into a file beside the GPX file with the same base name. The waypoints come
    // first, then the routes and tracks in file order, 1 for shown and 0 for hidden. The "=" in
    // the name "A=1" becomes a space, since the sign parts name and value.
    EXPECT_EQ(ini, "Waypoints = 0\r\nA 1 = 1\r\nB = 0\r\nC = 1\r\nT = 1\r\n");

    CGPX again;
    ASSERT_TRUE(again.Read(path));
    EXPECT_TRUE(again.routes[0]->show);
    EXPECT_FALSE(again.routes[1]->show);
    EXPECT_TRUE(again.tracks[0]->show);
    // The last line gone: the track is hidden.
    WriteFileBytes(drive.folder() + "Race.INI", "Waypoints = 1\r\nA = 1\r\nB = 1\r\nC = 1\r\n");
    ASSERT_TRUE(again.Read(path));
    // Lines are matched by their position and not by name: the first route is written as "A" this
    // time, and the track at the fifth place finds no line.
    EXPECT_FALSE(again.tracks[0]->show);
    EXPECT_TRUE(again.routes[1]->show);

    // Another program's INI of the same name is neither read nor replaced.
    WriteFileBytes(drive.folder() + "Race.INI", "[Other]\r\nkey=0\r\n");
    ASSERT_TRUE(again.Read(path));
    // With a foreign file the display settings fall back to everything shown, as if there were
    // none.
    EXPECT_TRUE(again.routes[0]->show);
    // Saving reports failure and leaves the foreign file as it was, byte for byte.
    EXPECT_FALSE(again.SaveDisplaySettings(path));
    EXPECT_EQ(ReadFileBytes(drive.folder() + "Race.INI"), "[Other]\r\nkey=0\r\n");
}

TEST_F(GpxTest, SettingsKeepPathColourAndDots)
{
    {
        CGPX gpx;
        // These are the values before anything was saved, which hold because the test starts with
        // a private drive of its own. With red in the lowest byte, 0xFF0000 is blue.
        EXPECT_EQ(gpx.trackColour, 0xFF0000u);
        EXPECT_TRUE(gpx.showDots);
        ASSERT_TRUE(gpx.Read(Reference("gpsbabel_11.gpx")));
        gpx.trackColour = 0x123456;
        gpx.showDots = false;
        ASSERT_TRUE(gpx.SaveSettings());
    }
    // Nothing is read here: a new object takes up the saved path, colour and dots when it is made.
    CGPX gpx;
    EXPECT_EQ(gpx.path, Reference("gpsbabel_11.gpx"));
    EXPECT_EQ(gpx.trackColour, 0x123456u);
    EXPECT_FALSE(gpx.showDots);
    // Removing the overlay also clears what was saved, so the next object starts without a path
    // and with the dots shown again.
    gpx.RemoveOverlay();
    CGPX fresh;
    EXPECT_EQ(fresh.path, "");
    EXPECT_TRUE(fresh.showDots);
}

TEST(GarminColour, NamesInAnyCase)
{
    // An arbitrary start value that no colour below has, so a match must really have set it.
    std::uint32_t colour = 7;
    EXPECT_TRUE(ParseGarminColour("DarkRed", colour));
    EXPECT_EQ(colour, 0x000080u);
    EXPECT_TRUE(ParseGarminColour("RED", colour));
    EXPECT_EQ(colour, 0x0000FFu);
    EXPECT_FALSE(ParseGarminColour("Transparent", colour));
    EXPECT_FALSE(ParseGarminColour("DarkGreen", colour));
    // The two unknown names leave the last colour found, red, untouched, so a caller can set its
    // default before the call.
    EXPECT_EQ(colour, 0x0000FFu);
}

}  // namespace
