/*
 * Checks the console's values without a window: a test sets fields of real instrument objects,
 * calls one updater of the console, and reads captions, texts, colours and visible flags back from
 * the grid. The console holds pointers to the fixture's objects, so a changed field takes effect
 * at the next updater call and not before. Unit, angle style and heading type are program-wide
 * settings, which is why the fixture fixes them before a test and restores the options afterwards.
 * Options are given when the console is built, so a test that changes them builds a new console
 * with an empty grid and must run the updater again.
 */
#include "app/ConsoleValues.h"

#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "foundation/NotAvailable.h"
#include "foundation/ProgramOptions.h"
#include "foundation/Units.h"
#include "geodesy/Datum.h"
#include "geodesy/Spheroid.h"
#include "instruments/AisTarget.h"
#include "instruments/BathyUnit.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/HeadingReference.h"
#include "instruments/Tender.h"
#include "instruments/Vessel.h"
#include "routes/Boundary.h"
#include "routes/BoundaryList.h"
#include "routes/Route.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"
#include "tides/TidalDiamond.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

// Radians in one degree. Positions and the vessel's cog are in radians; the gyro heading, the
// cursor bearing and the tender's heading and bearing are plain degrees and are not multiplied by
// this.
constexpr double kDeg = 0.017453292519943;
// A std::string and not a character, so that "90.0 " + kDegree + "T" joins as text.
const std::string kDegree(1, kDegreeSign);

// The order of the members matters: they are built from top to bottom and destroyed in reverse,
// and several refer to earlier ones.
class ConsoleValuesTest : public testing::Test {
protected:
    // Must stand before c, whose initialiser reads this directory's path.
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    // Copied while the fixture is constructed, before SetUp or a test body runs; TearDown writes
    // it back, so a test may change the compute modes freely.
    ProgramOptionsDef savedOptions = ProgramOptions;
    CVessel vessel;
    CGps gps;
    CGyro gyro;
    CBathyUnit sounder;
    CTender tender;
    CTidalDiamond diamonds;
    CBoundaryList boundaries;
    CWaypointList waypoints;
    CSpheroid spheroid;
    CGrid grid;
    CDatum datum;
    // Last, so that it is destroyed before the instruments, lists and datum whose addresses it
    // holds.
    CConsoleValues console;

    // A failed ASSERT here makes googletest skip the test body, so no test compares texts in the
    // wrong units.
    void SetUp() override
    {
        ASSERT_TRUE(SetGeographicalsPreference(ANGLE_DM));
        ASSERT_TRUE(SetDecimalsForType(ANGLE_LATITUDE, 3));
        ASSERT_TRUE(SetSpeedUnit(SPEED_KNOTS));
        ASSERT_TRUE(SetDistanceUnit(DISTANCE_NAUTICAL_MILES));
        SetHeadingType(kHeadingTrue);
        // The datum points to the grid and the grid to the spheroid, so the chain is joined from
        // the bottom up before a datum is selected.
        grid.SetSpheroid(&spheroid);
        datum.SetGrid(&grid);
        datum.SelectDatum(GeographicalsOnly, 0, 1);  // no grid rows unless a test chooses one
        vessel.name = "Skua";
        Make(ConsoleOptionsDef{});
    }
    void TearDown() override
    {
        // The heading type is set back by its own call, since the gyro test leaves it magnetic.
        ProgramOptions = savedOptions;
        SetHeadingType(kHeadingTrue);
    }

    // Replaces the whole console: the new grid has its rows and visible flags as built, and
    // whatever earlier updaters wrote is gone. The sources are given by position and must follow
    // the order of ConsoleSources; tides, magVar and deviation are null here, and routes, left off
    // the end, takes its default of null.
    void Make(const ConsoleOptionsDef& options)
    {
        console = CConsoleValues(ConsoleSources{&vessel, &gps, &gyro, &sounder, &tender, nullptr, &diamonds,
                                                &boundaries, &waypoints, &datum, nullptr, nullptr},
                                 options);
    }
    const ConsoleRow& Row(int g, int r) const { return console.Grid().Row(g, r); }
    // The row's own flag, whatever its group's flag says. A row can be shown in a hidden group:
    // GPS row 6 is so in a new console, while the GPS group is still hidden.
    bool Shown(int g, int r) const { return Row(g, r).visible; }
    bool GroupShown(int g) const { return console.Grid().Group(g).visible; }
};

// The state before an updater has run, which the other tests start from.
TEST_F(ConsoleValuesTest, LayoutAsBuilt)
{
    const CConsoleGrid& grid = console.Grid();
    ASSERT_EQ(grid.GroupCount(), 9);
    const char* captions[] = {"GPS", "GYRO", "ECHO SOUNDER", "Tidal Stream", "Cursor", "Active Waypoint", "Tender",
                              "AIS Target", "NO ALARMS"};
    // Of type std::size_t to match rows.size(), so the comparison does not mix signed and
    // unsigned.
    const std::size_t rows[] = {10, 1, 4, 4, 6, 14, 10, 17, 5};
    for (int g = 0; g < 9; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(grid.Group(g).caption, captions[g]);
        EXPECT_EQ(grid.Group(g).rows.size(), rows[g]);
        // The alarm group alone is visible at the start, captioned "NO ALARMS", and its five rows
        // are hidden, as the last loop checks.
        EXPECT_EQ(grid.Group(g).visible, g == kConsoleAlarms);
    }
    EXPECT_FALSE(Shown(kConsoleGps, 7));
    EXPECT_TRUE(Shown(kConsoleGps, 6));
    EXPECT_EQ(Row(kConsoleGps, 7).secondName, "Vdop");
    EXPECT_EQ(Row(kConsoleAis, 9).caption, "Speed (SOG)");
    EXPECT_EQ(Row(kConsoleAlarms, 2).buttonText, "Deactvate Waypoint");
    int g = 0, r = 0;
    // Finds the button by its data value and writes its group and row into g and r. The assertion
    // is fatal because the two checks below mean nothing if no button was found.
    ASSERT_TRUE(grid.FindButton(kDeactivateWaypointData, g, r));
    EXPECT_EQ(g, kConsoleAlarms);
    EXPECT_EQ(r, 2);
    for (int row = 0; row < 5; ++row)
        EXPECT_FALSE(Shown(kConsoleAlarms, row));
}

TEST_F(ConsoleValuesTest, GpsRowsInEachAngleStyle)
{
    // South and west are negative. 33 degrees 51.5 minutes is 33.858 in degrees and 51' 30" with
    // seconds, so one value tells the three styles apart.
    gps.m_latitude = -(33 + 51.5 / 60) * kDeg;
    gps.m_longitude = 151.25 * kDeg;
    gps.m_fixQuality = GPS_FIX_3D;
    gps.m_satellitesUsed = 8;
    gps.m_satellitesInView = 12;
    gps.m_hdop = 1.2;
    struct Case {
        int style;
        const char* latitude;
        const char* longitude;
    } cases[] = {
        {ANGLE_DM, "33\xB0 51'.500S", "151\xB0 15'.000E"},
        {ANGLE_DEGREES, "33\xB0.858S", "151\xB0.250E"},
        {ANGLE_DMS, "33\xB0 51' 30\".000S", "151\xB0 15' 00\".000E"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.style);
        ASSERT_TRUE(SetGeographicalsPreference(k.style));
        // The angle style is read at the time of the update, so the same console rewrites its
        // position rows in the new style without being rebuilt.
        console.UpdateGps();
        EXPECT_EQ(Row(kConsoleGps, 1).text, k.latitude);
        EXPECT_EQ(Row(kConsoleGps, 2).text, k.longitude);
    }
    EXPECT_TRUE(GroupShown(kConsoleGps));
    EXPECT_EQ(console.Grid().Group(kConsoleGps).caption, "GPS - Skua");
    EXPECT_EQ(Row(kConsoleGps, 0).text, "3D Fix");
    EXPECT_EQ(Row(kConsoleGps, 5).text, "8 Used");
    EXPECT_EQ(Row(kConsoleGps, 5).secondText, "12 Available");
    // The dilution values are padded to seven characters with two decimals, hence three blanks
    // before 1.20 and two before 12.25 in the next test.
    EXPECT_EQ(Row(kConsoleGps, 6).text, "   1.20");
    EXPECT_EQ(console.Grid().Group(kConsoleGps).lastSignal, ConsoleSignal::Trigger);
    // Without a datum grid the grid rows stay hidden.
    EXPECT_FALSE(Shown(kConsoleGps, 3));
    EXPECT_FALSE(Shown(kConsoleGps, 4));
}

TEST_F(ConsoleValuesTest, GpsWithoutSatellitesOrFix)
{
    gps.m_latitude = 50 * kDeg;
    gps.m_longitude = -1 * kDeg;
    // With no satellites used, both the satellite row and the HDOP row are hidden, yet the
    // position is still written, and the missing fix shows as the text "No Fix" and a Warning
    // signal in place of Trigger.
    gps.m_satellitesUsed = 0;
    gps.m_fixQuality = GPS_NO_FIX;
    console.UpdateGps();
    EXPECT_FALSE(Shown(kConsoleGps, 5));
    EXPECT_FALSE(Shown(kConsoleGps, 6));
    EXPECT_EQ(Row(kConsoleGps, 1).text, "50\xB0 00'.000N");
    EXPECT_EQ(Row(kConsoleGps, 0).text, "No Fix");
    EXPECT_EQ(console.Grid().Group(kConsoleGps).lastSignal, ConsoleSignal::Warning);

    ConsoleOptionsDef options;
    options.FixMode = false;
    options.PDopVDop = false;
    Make(options);
    // Set so that the DOP row cannot be hidden for want of this flag; the option must be what
    // hides it.
    gps.m_gsaReceived = true;
    console.UpdateGps();
    console.UpdateGpsDop();
    EXPECT_FALSE(Shown(kConsoleGps, 0));
    EXPECT_FALSE(Shown(kConsoleGps, 7));
    // The DOP row starts hidden in the new grid, so finding it shown below proves that
    // UpdateGpsDop turned it on.
    Make(ConsoleOptionsDef{});
    gps.m_pdop = 2.5;
    gps.m_vdop = 12.25;
    console.UpdateGpsDop();
    EXPECT_TRUE(Shown(kConsoleGps, 7));
    EXPECT_EQ(Row(kConsoleGps, 7).text, "   2.50");
    EXPECT_EQ(Row(kConsoleGps, 7).secondText, "  12.25");
    // The row follows the flag in both directions: clearing it hides the row again although both
    // values are still set.
    gps.m_gsaReceived = false;
    console.UpdateGpsDop();
    EXPECT_FALSE(Shown(kConsoleGps, 7));
}

// A knot is converted by the length of a minute of latitude where the vessel is, not by a fixed
// mile. That length grows towards the poles: 10 knots gives 18.4 kph at the equator and 18.6 at 60
// degrees, where a fixed 1852 m would give 18.5 at both.
TEST_F(ConsoleValuesTest, VesselSpeedInEachUnitAtItsLatitude)
{
    vessel.sog = 10.0;
    vessel.cog = 90 * kDeg;
    struct Case {
        int unit;
        double latitude;
        const char* text;
    } cases[] = {
        {SPEED_KNOTS, 0, "10.0 Kts."},   {SPEED_METRES_PER_SECOND, 0, "5.1 m/s"},
        {SPEED_KPH, 0, "18.4 kph"},      {SPEED_KPH, 60, "18.6 kph"},
        {SPEED_MPH, 0, "11.5 mph"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        ASSERT_TRUE(SetSpeedUnit(k.unit));
        // Must be set before the update, which takes the latitude for the conversion from the
        // vessel.
        vessel.position = {0, k.latitude * kDeg};
        console.UpdateVesselSogCog();
        EXPECT_TRUE(Shown(kConsoleGps, 8));
        EXPECT_EQ(Row(kConsoleGps, 8).text, k.text);
    }
    EXPECT_EQ(Row(kConsoleGps, 9).text, "90.0 " + kDegree + "T");
    // A negative speed and a course of kNoValue both count as not known, and their rows are hidden
    // instead of showing a number.
    vessel.sog = -1.0;
    vessel.cog = kNoValue;
    console.UpdateVesselSogCog();
    EXPECT_FALSE(Shown(kConsoleGps, 8));
    EXPECT_FALSE(Shown(kConsoleGps, 9));
}

TEST_F(ConsoleValuesTest, GyroIsAlwaysTrue)
{
    // Set to magnetic to show that the gyro row ignores the user's heading type and keeps its T
    // mark.
    SetHeadingType(kHeadingMagnetic);
    struct Case {
        double heading;
        // The number is padded to six characters with two decimals. A heading of 0.0 is a valid
        // north and is shown; a negative one, tested below, means no heading and hides the group.
        const char* text;
    } cases[] = {{123.456, "123.46\xB0T"}, {5.0, "  5.00\xB0T"}, {0.0, "  0.00\xB0T"}};
    for (const Case& k : cases) {
        gyro.m_trueHeading = k.heading;
        console.UpdateGyro();
        EXPECT_TRUE(GroupShown(kConsoleGyro));
        EXPECT_EQ(Row(kConsoleGyro, 0).text, k.text);
    }
    gyro.m_trueHeading = -1.0;
    console.UpdateGyro();
    EXPECT_FALSE(GroupShown(kConsoleGyro));
}

TEST_F(ConsoleValuesTest, EchoSounderDepthAndCorrections)
{
    console.UpdateEchoSounder();
    EXPECT_FALSE(GroupShown(kConsoleEchoSounder));  // no depth yet

    // The group needs this flag as well as an active sounder; the end of the test clears m_active
    // and the group goes, though a depth has been received.
    sounder.m_depthReceived = true;
    sounder.m_depth = 12.345;
    console.UpdateEchoSounder();
    EXPECT_TRUE(GroupShown(kConsoleEchoSounder));
    EXPECT_EQ(Row(kConsoleEchoSounder, 0).caption, "Depth");
    EXPECT_EQ(Row(kConsoleEchoSounder, 0).text, "12.35m");
    EXPECT_FALSE(Shown(kConsoleEchoSounder, 3));

    // Once corrections exist, the first row's caption changes from "Depth" to "Raw" and the
    // corrected depth appears in row 3. The reduced depth is entered by hand: 12.345 + 0.5 + 1.75
    // = 14.595, given as 14.6.
    sounder.m_transducerOffset = 0.5;
    sounder.m_addDptOffset = true;
    sounder.m_dptOffset = 1.75;
    sounder.m_reducedDepth = 14.6;
    console.UpdateEchoSounder();
    EXPECT_EQ(Row(kConsoleEchoSounder, 0).caption, "Raw");
    EXPECT_EQ(Row(kConsoleEchoSounder, 1).text, "0.50m");
    EXPECT_EQ(Row(kConsoleEchoSounder, 2).text, "1.75m");
    EXPECT_EQ(Row(kConsoleEchoSounder, 3).text, "14.60m");
    for (int r = 0; r < 4; ++r)
        EXPECT_TRUE(Shown(kConsoleEchoSounder, r));

    sounder.m_active = false;
    console.UpdateEchoSounder();
    EXPECT_FALSE(GroupShown(kConsoleEchoSounder));
}

// Seconds are rounded to whole minutes before they are split, so a carry reaches the hours and
// days: 86399 s is 1439.98 minutes, becomes 1440 and reads "1d 0h 0m", not "23h 60m". 29 s rounds
// down to 0 minutes and 30 s up to 1.
TEST(ConsoleTexts, TimeToGo)
{
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {{3725, "1h 2m"}, {90000, "1d 1h 0m"}, {0, "0h 0m"}, {29, "0h 0m"}, {30, "0h 1m"},
                 {86399, "1d 0h 0m"}, {3 * 86400 + 59 * 60, "3d 0h 59m"}};
    for (const Case& k : cases)
        EXPECT_EQ(FormatTimeToGo(k.seconds), k.text) << k.seconds;
}

// Rounding comes before the wrap into 0..359: 359.6 becomes 360 and then 000. Wrapping first would
// leave "360". Negative sets wrap too, -10 to 350.
TEST(ConsoleTexts, TidalSet)
{
    struct Case {
        double degrees;
        const char* text;
    } cases[] = {{359.6, "000 \xB0T"}, {0.4, "000 \xB0T"}, {45.5, "046 \xB0T"}, {-10, "350 \xB0T"},
                 {7, "007 \xB0T"}, {180.49, "180 \xB0T"}};
    for (const Case& k : cases)
        EXPECT_EQ(FormatTidalSet(k.degrees), k.text) << k.degrees;
}

TEST_F(ConsoleValuesTest, TidalStreamOfTheVesselWithoutDiamonds)
{
    // No diamond gives the vessel a stream: its set and drift are not known (not a stream
    // of 0), with a fix and without one.
    for (const tagXY& position : {tagXY{0, 50 * kDeg}, tagXY{kNoValue, kNoValue}}) {
        vessel.position = position;
        console.UpdateTidalStream();
        EXPECT_TRUE(GroupShown(kConsoleTidalStream));
        EXPECT_EQ(console.Grid().Group(kConsoleTidalStream).caption, "Tidal Stream");
        for (int r : {0, 1}) {
            EXPECT_TRUE(Shown(kConsoleTidalStream, r));
            EXPECT_EQ(Row(kConsoleTidalStream, r).text, "n/a");
            // The error colour sets an unknown stream apart from a measured one; the rows stay
            // visible so that the user sees the value is missing.
            EXPECT_EQ(Row(kConsoleTidalStream, r).colour, ConsoleColour::Error);
        }
    }
    vessel.position = {0, 50 * kDeg};
    // The two water rows are judged separately: an unknown course hides row 2 while the speed in
    // row 3 stays.
    vessel.courseThroughWater = kNoValue;
    // Exactly halfway between 4.2 and 4.3 in binary; the expected text takes the even digit, 4.2,
    // unlike the set and the time to go, which round half away from zero.
    vessel.speedThroughWater = 4.25;
    console.UpdateTidalStream();
    EXPECT_FALSE(Shown(kConsoleTidalStream, 2));
    EXPECT_TRUE(Shown(kConsoleTidalStream, 3));
    EXPECT_EQ(Row(kConsoleTidalStream, 3).text, "4.2 Kts.");

    ConsoleOptionsDef options;
    options.CourseSpeed = false;
    Make(options);
    console.UpdateTidalStream();
    EXPECT_FALSE(Shown(kConsoleTidalStream, 3));
    // CourseSpeed is still off from above; this second option takes away the whole group, not just
    // its rows.
    options.TidalDiamond = false;
    Make(options);
    console.UpdateTidalStream();
    EXPECT_FALSE(GroupShown(kConsoleTidalStream));
}

TEST_F(ConsoleValuesTest, CursorRangeAndBearingBySailingMethod)
{
    // Longitude comes first, then latitude, both in radians; the range is in metres, two nautical
    // miles here, and the bearing in degrees.
    ConsoleCursorDef cursor{-4.5 * kDeg, 50.25 * kDeg, 1852.0 * 2, 45.0};
    ProgramOptions.VesselToCursorComputeMode = kGreatCircle;
    console.UpdateCursor(&cursor);
    EXPECT_TRUE(GroupShown(kConsoleCursor));
    EXPECT_EQ(Row(kConsoleCursor, 0).text, "50\xB0 15'.000N");
    EXPECT_EQ(Row(kConsoleCursor, 1).text, "004\xB0 30'.000W");
    // Distances are formatted for a latitude, here the cursor's and not the vessel's. The expected
    // text is built with the same function, so the check is on the range, the latitude and the
    // sailing suffix passed on, not on the distance format.
    const double lat = cursor.latitude;
    EXPECT_EQ(Row(kConsoleCursor, 4).text, FormatDistance(3704.0, &lat, true) + " GC");
    EXPECT_EQ(Row(kConsoleCursor, 5).text, "45.0 " + kDegree + "T");
    ProgramOptions.VesselToCursorComputeMode = kRhumbLine;
    console.UpdateCursor(&cursor);
    EXPECT_EQ(Row(kConsoleCursor, 4).text.substr(Row(kConsoleCursor, 4).text.size() - 3), " RL");

    // Range and bearing are shown together or not at all: the range is still 3704 m, but without a
    // bearing both rows go. A missing latitude, next, hides the whole group.
    cursor.bearing = kNoValue;
    console.UpdateCursor(&cursor);
    EXPECT_FALSE(Shown(kConsoleCursor, 4));
    EXPECT_FALSE(Shown(kConsoleCursor, 5));
    cursor.latitude = kNoValue;
    console.UpdateCursor(&cursor);
    EXPECT_FALSE(GroupShown(kConsoleCursor));
    console.UpdateCursor(nullptr);
    EXPECT_FALSE(GroupShown(kConsoleCursor));
}

// Adds a waypoint a few miles east-north-east of a vessel that is moving, so that distances and
// times to go exist.
class ConsoleWaypointTest : public ConsoleValuesTest {
protected:
    CWaypoint target;
    CRoute route;

    void SetUp() override
    {
        // googletest calls just the most derived SetUp, so the base one must be called here, and
        // first, or the units and the console would not be prepared.
        ConsoleValuesTest::SetUp();
        target.name = "Nab";
        target.position = {-0.95 * kDeg, 50.67 * kDeg};
        vessel.position = {-1.1 * kDeg, 50.6 * kDeg};
        vessel.sog = 6.0;
        vessel.cog = 60 * kDeg;
    }
};

TEST_F(ConsoleWaypointTest, AWaypointWithoutARouteHidesTheRouteRows)
{
    vessel.SetActiveWaypoint(&target);
    // Run before the console's update, which reads the vessel's navigation values.
    vessel.UpdateNavigation(1e9);
    console.UpdateActiveWaypoint();
    ASSERT_TRUE(GroupShown(kConsoleWaypoint));
    EXPECT_EQ(Row(kConsoleWaypoint, 0).text, "Nab");
    EXPECT_EQ(Row(kConsoleWaypoint, 1).text, "50\xB0 40'.200N");
    EXPECT_TRUE(Shown(kConsoleWaypoint, 5));
    EXPECT_NE(Row(kConsoleWaypoint, 5).text.find(" Rhumbline"), std::string::npos);
    // Rows 10 to 13 depend on a followed route and stay hidden for a lone waypoint.
    for (int r : {10, 11, 12, 13})
        EXPECT_FALSE(Shown(kConsoleWaypoint, r)) << r;

    ProgramOptions.ActiveWaypointComputeMode = kGreatCircle;
    console.UpdateActiveWaypoint();
    EXPECT_NE(Row(kConsoleWaypoint, 5).text.find(" Great Circle"), std::string::npos);

    ConsoleOptionsDef options;
    options.WaypointPosition = false;
    options.LegEta = false;
    Make(options);
    console.UpdateActiveWaypoint();
    for (int r : {1, 2, 3, 4, 7, 8, 9})
        EXPECT_FALSE(Shown(kConsoleWaypoint, r)) << r;

    vessel.SetActiveWaypoint(nullptr);
    console.UpdateActiveWaypoint();
    EXPECT_FALSE(GroupShown(kConsoleWaypoint));
}

TEST_F(ConsoleWaypointTest, DistanceToTheRouteEndFromTheActivePoint)
{
    CWaypoint second = target;
    second.name = "Owers";
    second.position = {-0.6 * kDeg, 50.62 * kDeg};
    CWaypoint third = second;
    third.name = "Selsey";
    third.position = {-0.4 * kDeg, 50.7 * kDeg};
    route.AppendPoint(target);
    route.AppendPoint(second);
    route.AppendPoint(third);
    // Route points count from 1, so this is the first point, and the distance to the end is the
    // whole route plus what the vessel still has to go to that point.
    route.activePoint = 1;
    vessel.SetActiveRoute(&route);
    vessel.SetActiveWaypoint(route.GetActivePointWaypoint());
    // Written directly, without UpdateNavigation, so that the expected sum has a known 5000 m in
    // it.
    vessel.distanceToGo = 5000.0;
    ConsoleOptionsDef options;
    Make(options);
    console.UpdateActiveWaypoint();
    const double lat = route.GetPointAt(1)->waypoint.position.y;
    ASSERT_TRUE(Shown(kConsoleWaypoint, 13));
    EXPECT_EQ(Row(kConsoleWaypoint, 13).text, FormatDistance(route.totalDistance + 5000.0, &lat, true) + " Rhumbline");

    // From the second point on only the last leg remains; the followed route keeps its points.
    route.activePoint = 2;
    // The length from the second point to the third, taken from a separate route so that the
    // followed one is not touched by the test itself. The point count checked below then shows
    // that the console did not shorten it either.
    const double lastLeg = [&] {
        CRoute tail;
        tail.AppendPoint(second);
        tail.AppendPoint(third);
        return tail.totalDistance;
    }();
    console.UpdateActiveWaypoint();
    EXPECT_EQ(Row(kConsoleWaypoint, 13).text, FormatDistance(lastLeg + 5000.0, &lat, true) + " Rhumbline");
    EXPECT_EQ(route.GetPointCount(), 3);

    // "Arrival" waits for the vessel to move.
    vessel.sog = 0.0;
    console.UpdateActiveWaypoint();
    EXPECT_FALSE(Shown(kConsoleWaypoint, 12));
}

TEST_F(ConsoleValuesTest, AnchorWatchAndTheAlarmCaption)
{
    vessel.position = {0, 50 * kDeg};
    // The vessel's position is set first, because the results need the watch circle to be centred
    // where the vessel is at this call. The later move of 0.01 degrees, about 1.1 km, is then far
    // outside the 100 m radius.
    vessel.SetAnchorWatchRadius(100.0);
    console.UpdateAlarms();
    // The caption no longer reads "NO ALARMS" although the vessel is inside the circle and row 4
    // is hidden.
    EXPECT_EQ(console.Grid().Group(kConsoleAlarms).caption, "ALARMS");
    EXPECT_FALSE(Shown(kConsoleAlarms, 4));
    vessel.position = {0, 50.01 * kDeg};  // about 1.1 km north
    console.UpdateAlarms();
    EXPECT_TRUE(Shown(kConsoleAlarms, 4));
    EXPECT_EQ(Row(kConsoleAlarms, 4).text, "Outside Area");
    EXPECT_EQ(Row(kConsoleAlarms, 4).colour, ConsoleColour::Error);
    // kNoValue ends the watch, so the row goes although the vessel is still 1.1 km from where the
    // watch was set.
    vessel.SetAnchorWatchRadius(kNoValue);
    console.UpdateAlarms();
    EXPECT_FALSE(Shown(kConsoleAlarms, 4));
}

TEST_F(ConsoleValuesTest, BoundaryRowFollowsTheWatch)
{
    CBoundary area;
    area.name = "Range";
    // The corners of a one-degree square from 0 to 1 east and 50 to 51 north. The first entry
    // alone names std::pair; the type of the list is deduced from it.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}) {
        BoundaryMarkDef mark;
        mark.position = {x * kDeg, (50 + y) * kDeg};
        area.AddMark(mark);
    }
    boundaries.Add(area);
    vessel.position = {0.5 * kDeg, 50.5 * kDeg};
    console.UpdateAlarms();
    EXPECT_TRUE(Shown(kConsoleAlarms, 3));
    EXPECT_EQ(Row(kConsoleAlarms, 3).caption, "Entered Boundary");
    EXPECT_EQ(Row(kConsoleAlarms, 3).text, "Range");
    EXPECT_EQ(Row(kConsoleAlarms, 3).colour, ConsoleColour::Error);
    // One degree east of the square, so the row is hidden again.
    vessel.position = {2 * kDeg, 50.5 * kDeg};
    console.UpdateAlarms();
    EXPECT_FALSE(Shown(kConsoleAlarms, 3));
}

TEST_F(ConsoleValuesTest, ProgramModesHideTheirGroups)
{
    // Show everything first, as data would.
    auto showAll = [&] {
        // The console gives out its grid as const; casting that away is well defined because the
        // console object itself is not const.
        for (int g = 0; g < kConsoleGroupCount; ++g)
            const_cast<CConsoleGrid&>(console.Grid()).ShowGroup(g, true);
        const_cast<CConsoleGrid&>(console.Grid()).ShowRows(kConsoleCursor, 4, 5, true);
    };
    struct Case {
        int mode;
        // Group indices in the order of the layout test. Monitor and offline modes leave just the
        // echo sounder (2) and the cursor (4).
        std::vector<int> hidden;
    } cases[] = {
        {kVesselMode, {kConsoleTender}},
        {kVesselTenderMode, {}},
        {kAisMonitorMode, {0, 1, 3, 5, 6, 7, 8}},
        {kOfflineMode, {0, 1, 3, 5, 6, 7, 8}},
        {kReplayMode, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        // Repeated for each mode, or groups hidden by the case before could pass for hidden by
        // this one.
        showAll();
        console.SetProgramMode(k.mode);
        for (int g = 0; g < kConsoleGroupCount; ++g)
            EXPECT_EQ(GroupShown(g), std::find(k.hidden.begin(), k.hidden.end(), g) == k.hidden.end()) << g;
        // Range and bearing to the cursor are hidden in all five modes, even where the cursor
        // group stays; a later UpdateCursor brings them back.
        EXPECT_FALSE(Shown(kConsoleCursor, 4));
        EXPECT_FALSE(Shown(kConsoleCursor, 5));
    }
}

TEST_F(ConsoleValuesTest, OptionsOnlyHide)
{
    struct Case {
        // A pointer to a member, so that one loop can switch off a different option in each case
        // while the others keep their defaults.
        bool ConsoleOptionsDef::*field;
        int group;
        std::vector<int> rows;  // empty: the whole group
    } cases[] = {
        {&ConsoleOptionsDef::Cursor, kConsoleCursor, {}},
        {&ConsoleOptionsDef::FixMode, kConsoleGps, {0}},
        {&ConsoleOptionsDef::PDopVDop, kConsoleGps, {7}},
        {&ConsoleOptionsDef::TidalDiamond, kConsoleTidalStream, {}},
        {&ConsoleOptionsDef::CourseSpeed, kConsoleTidalStream, {2, 3}},
        {&ConsoleOptionsDef::WaypointPosition, kConsoleWaypoint, {1, 2, 3, 4}},
        {&ConsoleOptionsDef::XteSteer, kConsoleWaypoint, {10, 11}},
        {&ConsoleOptionsDef::LegEta, kConsoleWaypoint, {7, 8, 9}},
        {&ConsoleOptionsDef::Arrival, kConsoleWaypoint, {12, 13}},
        {&ConsoleOptionsDef::ShowActiveTarget, kConsoleAis, {}},
        {&ConsoleOptionsDef::AisPosition, kConsoleAis, {5, 6, 7, 8}},
        {&ConsoleOptionsDef::CollisionAvoidance, kConsoleAis, {13, 14}},
        {&ConsoleOptionsDef::Destination, kConsoleAis, {15, 16}},
    };
    for (const Case& k : cases) {
        ConsoleOptionsDef options;
        options.*k.field = false;
        Make(options);
        auto& grid = const_cast<CConsoleGrid&>(console.Grid());
        grid.ShowGroup(k.group, true);
        const int count = static_cast<int>(grid.Group(k.group).rows.size());
        // The last row index is inclusive. With everything shown beforehand, a row found hidden
        // after ApplyOptions was hidden by the option, and the loop below also catches a row
        // hidden by mistake.
        grid.ShowRows(k.group, 0, count - 1, true);
        console.ApplyOptions();
        if (k.rows.empty()) {
            EXPECT_FALSE(GroupShown(k.group));
            continue;
        }
        EXPECT_TRUE(GroupShown(k.group));
        for (int r = 0; r < count; ++r)
            EXPECT_EQ(Shown(k.group, r), std::find(k.rows.begin(), k.rows.end(), r) == k.rows.end())
                << "group " << k.group << " row " << r;
    }
    // With the whole AIS group off the row options do not matter.
    ConsoleOptionsDef options;
    options.ShowActiveTarget = false;
    options.AisPosition = false;
    Make(options);
    console.ApplyOptions();
    // This reads the row's own flag: the hidden group already covers it, so the position option
    // leaves the flag as built.
    EXPECT_TRUE(Shown(kConsoleAis, 5));
}

TEST_F(ConsoleValuesTest, AisTargetRows)
{
    CAisTarget target;
    target.mmsiText = "235012345";
    target.country = "United Kingdom";
    target.callSign = "MABC1";
    target.SOG = 12.34;
    target.position = {-1.5 * kDeg, 50.75 * kDeg};
    target.cpaText = "0.52";
    target.destination = "COWES";
    console.UpdateAisTarget(&target);
    ASSERT_TRUE(GroupShown(kConsoleAis));
    EXPECT_EQ(Row(kConsoleAis, 0).text, "235012345");
    EXPECT_EQ(Row(kConsoleAis, 1).text, "United Kingdom");
    // The AIS speed has no full stop after "Kts", unlike the vessel's "Kts." rows.
    EXPECT_EQ(Row(kConsoleAis, 9).text, "12.3 Kts");
    EXPECT_EQ(Row(kConsoleAis, 13).text, "0.52");
    EXPECT_EQ(Row(kConsoleAis, 15).text, "COWES");
    // The AIS position takes the style's own decimals, not the user's.
    EXPECT_EQ(Row(kConsoleAis, 5).text, FormatAngle(target.position.y, ANGLE_LATITUDE, ANGLE_DM));
    EXPECT_EQ(console.Grid().Group(kConsoleAis).lastSignal, ConsoleSignal::Trigger);

    console.UpdateAisTarget(nullptr);
    EXPECT_FALSE(GroupShown(kConsoleAis));
    // The updater looks at the program mode itself, so a valid target cannot bring back the group
    // that offline mode hides.
    console.SetProgramMode(kOfflineMode);
    console.UpdateAisTarget(&target);
    EXPECT_FALSE(GroupShown(kConsoleAis));
}

TEST_F(ConsoleValuesTest, TenderRowsHideWhatIsNotKnown)
{
    tender.name = "Rib";
    tender.position = {-1 * kDeg, 50 * kDeg};
    tender.heading = 7.5;
    // In nautical miles, unlike the cursor's range in metres: 0.5 becomes the 926 m expected
    // below.
    tender.range = 0.5;
    tender.bearing = 270;
    console.UpdateTender();
    EXPECT_TRUE(GroupShown(kConsoleTender));
    EXPECT_EQ(console.Grid().Group(kConsoleTender).caption, "Tender - Rib");
    EXPECT_FALSE(Shown(kConsoleTender, 4));  // no HDOP
    EXPECT_FALSE(Shown(kConsoleTender, 5));
    EXPECT_FALSE(Shown(kConsoleTender, 6));
    EXPECT_EQ(Row(kConsoleTender, 7).text, "  7.50\xB0T");
    const double lat = 50 * kDeg;
    EXPECT_EQ(Row(kConsoleTender, 8).text, FormatDistance(926.0, &lat, true) + " Rhumbline");
    EXPECT_EQ(Row(kConsoleTender, 9).text, "270.0 " + kDegree + "T");
}

TEST_F(ConsoleValuesTest, DeactivateButtonStopsSteering)
{
    CWaypoint w;
    w.name = "WP1";
    waypoints.Add(w);
    waypoints.SetActiveWaypoint(1);  // the list counts from 1
    // The waypoint is active in two places, the list and the vessel, which is given the list's own
    // entry; the button has to clear both.
    vessel.SetActiveWaypoint(waypoints.GetAt(1));
    // A data value that is not the button's returns false and leaves the guidance alone. The route
    // list is null in this fixture, so the button must also work without one.
    EXPECT_FALSE(console.OnButton(3));
    EXPECT_NE(vessel.GetActiveWaypoint(), nullptr);
    EXPECT_TRUE(console.OnButton(kDeactivateWaypointData));
    EXPECT_EQ(vessel.GetActiveWaypoint(), nullptr);
    EXPECT_EQ(waypoints.GetActiveWaypoint(), nullptr);
}

}  // namespace
