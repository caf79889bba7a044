/*
 * Runs CRoute's save and open against real files, in the routes folder of the TessalyTestDrive
 * that each test makes before its route, since SetFileName and Open ask for that folder. The usual
 * path is to build a route from Point values, call WriteFile, then open the result in a second
 * CRoute, so that what is compared has come through the disk and not from memory. Other tests
 * write the file's text by hand to reach forms that WriteFile doesn't produce. The last test also
 * collects the refusal messages in a namespace variable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "foundation/FileReadLimit.h"
#include "libs/tessaly/Route.h"
#include "libs/tessaly/TessalyTestDrive.h"

using namespace tessaly;
using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

namespace {

// Gives the raw bytes of an expected file kept in the source tree, so a comparison with it covers
// line endings and the number of decimals as well as the values.
std::string Golden(const char* name)
{
    return ReadFileBytes(std::filesystem::path(QUORL_SOURCE_DIR) / "libs/tessaly/testdata" / name);
}

// Takes degrees, latitude first, while SetPositionFromDegrees fills longitude first and stores
// radians. Its result is ignored here, so callers must pass a position it accepts. TurnRadius
// keeps its initial value, which leaves the point on the route's default radius.
RouteDef Point(const char* name, double latDeg, double lonDeg)
{
    RouteDef p;
    p.Name = name;
    SetPositionFromDegrees(p.Longitude, p.Latitude, latDeg, lonDeg);
    return p;
}

// Counts line feeds, so a last line without an ending would not be counted.
int CountLines(const std::string& text)
{
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

}  // namespace

TEST(TessalyRouteFile, WrittenFilesMatchTheGoldenTexts)
{
    TessalyTestDrive drive;
    CRoute route;
    route.SetDefaultProperties();
    route.SetFileName("Solent");
    // SetFileName takes the title as the route's name only while the name is empty, which it still
    // is after SetDefaultProperties.
    EXPECT_EQ(route.m_name, "Solent");
    EXPECT_EQ(route.m_filePath, drive.RoutesFolder() + "Solent.RTA");
    route.Add(Point("A", 50.5, -1.25));
    // A comma inside a name must not split the line into a further field, or the reader would take
    // the wrong fields as coordinates.
    route.Add(Point("B, east", 50.6, -1.0));
    route.Add(Point("", -33.5, 151.125));
    // The properties are read back by position, so a line break in the description must not start
    // a new line in the file. The line count below would rise above 27 if it did.
    route.m_description = "Two lines\r\nof text";
    route.m_defaultRadius = 250.0;
    route.m_portCorridorWidth = 1852.0;
    route.m_corridorFill = -2;
    route.m_activeWaypoint = 1;
    EXPECT_EQ(route.WriteFile(), SaveOutcome::kWritten);
    EXPECT_EQ(ReadFileBytes(route.m_filePath), Golden("Solent.RTA"));
    const std::string ini = ReadFileBytes(route.GetPropertiesPath());
    EXPECT_EQ(ini, Golden("Solent.INI"));
    // The 27 lines are 9 of the route's own, 6 for the symbol, 5 from the start and end symbol to
    // the start KP, 5 for the corridor, then flags and description.
    EXPECT_EQ(CountLines(ini), 27);
}

// Sets properties away from what SetDefaultProperties gives, for example display status false and
// compute mode 0 where the defaults are true and 1. If Open fell back on the defaults, those
// checks would fail.
TEST(TessalyRouteFile, RoundTripKeepsPointsAndEveryProperty)
{
    TessalyTestDrive drive;
    CRoute route;
    route.SetDefaultProperties();
    route.SetFileName("Trip");
    route.Add(Point("A", 50.5, -1.25));
    route.Add(Point("B", 50.6, -1.0));
    RouteDef c = Point("C", 50.7, -0.9);
    // 926 metres is half a nautical mile, so C's line gets a fourth field of 0.5 and reading
    // multiplies it by 1852 again.
    c.TurnRadius = 926.0;
    route.Add(c);
    route.m_name = "Round, trip";
    route.m_description = "line 1\nline 2";
    route.m_activeWaypoint = 2;
    route.m_displayStatus = false;
    route.m_displayLegDistanceAndBearing = true;
    route.m_autoAdvanceWaypoint = false;
    route.m_computeMode = 0;
    route.m_normalColour = 0x123456;
    // Needs all 32 bits, so the colour has to be written and read as an unsigned number.
    route.m_activeColour = 0xFFFFFFFF;
    route.m_lineWidth = 4;
    route.m_symbolType = 12;
    route.m_symbol = 31;
    route.m_colour = 0x00FF00;
    route.m_size = 3;
    // 7 and, on the next line, 5 are the highest label mode and label position that ReadSettings
    // accepts; anything above is read as 0.
    route.m_labelMode = 7;
    route.m_labelPosition = 5;
    route.m_startEndSymbolType = 2;
    route.m_useRadius = true;
    // The lengths are written with 3 decimals. This value and the other doubles set here fit in
    // that and are exact in binary, which is why they can be compared with EXPECT_EQ below.
    route.m_defaultRadius = 500.0;
    route.m_deviationTolerance = 0.25;
    route.m_startKP = 12.5;
    route.m_displayCorridor = true;
    route.m_portCorridorWidth = 100.5;
    route.m_starboardCorridorWidth = 200.25;
    route.m_corridorColour = 0xABCDEF;
    route.m_corridorFill = 3;
    // The largest value 16 bits can hold; it is written as an int and cast back on reading.
    route.m_flags = 65535;
    EXPECT_EQ(route.WriteFile(), SaveOutcome::kWritten);

    CRoute back;
    ASSERT_TRUE(back.Open(route.m_filePath));
    ASSERT_EQ(back.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.GetAt(i).Name, route.GetAt(i).Name);
        // Positions pass from radians to degrees and back, so they match only to within rounding.
        EXPECT_NEAR(back.GetAt(i).Latitude, route.GetAt(i).Latitude, 1e-12);
        EXPECT_NEAR(back.GetAt(i).Longitude, route.GetAt(i).Longitude, 1e-12);
    }
    // A point's own radius survives; the others keep none and turn on the route's default.
    EXPECT_NEAR(back.GetAt(2).TurnRadius, 926.0, 1e-9);
    EXPECT_EQ(back.GetAt(1).TurnRadius, 0.0);
    EXPECT_EQ(back.m_name, "Round, trip");
    EXPECT_EQ(back.m_description, "line 1\nline 2");
    EXPECT_EQ(back.m_activeWaypoint, 2);
    EXPECT_FALSE(back.m_displayStatus);
    EXPECT_TRUE(back.m_displayLegDistanceAndBearing);
    EXPECT_FALSE(back.m_autoAdvanceWaypoint);
    EXPECT_EQ(back.m_computeMode, 0);
    EXPECT_EQ(back.m_normalColour, 0x123456u);
    EXPECT_EQ(back.m_activeColour, 0xFFFFFFFFu);
    EXPECT_EQ(back.m_lineWidth, 4);
    EXPECT_EQ(back.m_symbolType, 12);
    EXPECT_EQ(back.m_symbol, 31);
    EXPECT_EQ(back.m_colour, 0x00FF00u);
    EXPECT_EQ(back.m_size, 3);
    EXPECT_EQ(back.m_labelMode, 7);
    EXPECT_EQ(back.m_labelPosition, 5);
    EXPECT_EQ(back.m_startEndSymbolType, 2);
    EXPECT_TRUE(back.m_useRadius);
    EXPECT_EQ(back.m_defaultRadius, 500.0);
    EXPECT_EQ(back.m_deviationTolerance, 0.25);
    EXPECT_EQ(back.m_startKP, 12.5);
    EXPECT_TRUE(back.m_displayCorridor);
    EXPECT_EQ(back.m_portCorridorWidth, 100.5);
    EXPECT_EQ(back.m_starboardCorridorWidth, 200.25);
    EXPECT_EQ(back.m_corridorColour, 0xABCDEFu);
    EXPECT_EQ(back.m_corridorFill, 3);
    EXPECT_EQ(back.m_flags, 65535);
    // The length is not stored in either file: it shows that Open ran Recalculate after reading.
    EXPECT_GT(back.m_totalLength, 0.0);
    EXPECT_EQ(back.m_hostState[0], -2);
}

TEST(TessalyRouteFile, PointLineForms)
{
    TessalyTestDrive drive;
    const std::string folder = drive.RoutesFolder();
    // One file's text with the names and radii expected from it, in step by index. In the first
    // case the second line repeats the position before it and is dropped, and the next point is
    // still "Wpt 2" because the number comes from the points kept, not from the lines. With five
    // fields the 0.1 is ignored, since a radius is read only from a line of exactly four. A "?" as
    // radius leaves 0, but a "?" or nothing as latitude drops the whole line.
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> names;
        std::vector<double> radii;
    } cases[] = {
        {"two fields, repeated position skipped", "50.5, -1.25\r\n50.5, -1.25\r\n50.6, -1.25\r\n", {"Wpt 1", "Wpt 2"}, {0, 0}},
        {"three and five fields", "A, 50.5, -1.25\r\nB, 50.6, -1.25, 0.1, x\r\n", {"A", "B"}, {0, 0}},
        {"radius in nautical miles", "A, 50.5, -1.25, 0.5\r\nB, 50.6, -1.25, ?\r\n", {"A", "B"}, {926.0, 0}},
        {"zero position and out of range skipped", "Z, 0, 0\r\nN, 90.5, 0\r\nA, 50.5, -1.25\r\n", {"A"}, {0}},
        {"empty and ? numbers skipped, LF only", "A, , -1.25\nB, ?, 1\nC, 1, 2\n", {"C"}, {0}},
        {"number with blanks, quoted name", "\"Q, R\",  50.5 , -1.25\r\n", {"Q, R"}, {0}},
    };
    for (const Case& c : cases) {
        const std::string path = folder + "forms.RTA";
        ASSERT_TRUE(WriteFileBytes(path, c.text));
        CRoute route;
        ASSERT_TRUE(route.Open(path)) << c.what;
        // Must stop the test on a mismatch, because the loop below indexes the expected lists by
        // the route's size.
        ASSERT_EQ(route.GetSize(), static_cast<int>(c.names.size())) << c.what;
        for (int i = 0; i < route.GetSize(); ++i) {
            EXPECT_EQ(route.GetAt(i).Name, c.names[i]) << c.what;
            EXPECT_NEAR(route.GetAt(i).TurnRadius, c.radii[i], 1e-9) << c.what;
        }
    }
}

// Both lines are dropped, one for lying at 0, 0 and one for a latitude above 90. ReadPointFile
// then returns false before it looks for properties.
TEST(TessalyRouteFile, FileWithoutValidPointsDoesNotOpen)
{
    TessalyTestDrive drive;
    const std::string path = drive.RoutesFolder() + "Empty.RTA";
    ASSERT_TRUE(WriteFileBytes(path, "A, 0, 0\r\nB, 91, 0\r\n"));
    CRoute route;
    route.m_name = "Kept";
    EXPECT_FALSE(route.Open(path));
    EXPECT_EQ(route.GetSize(), 0);
    EXPECT_FALSE(route.Open(drive.RoutesFolder() + "Missing.RTA"));
    // This extension matches neither the RTA nor the RTZ branch of Open, so no reader runs.
    EXPECT_FALSE(route.Open(drive.RoutesFolder() + "Other.GPX"));
}

// With no properties file, ReadProperties uses SetDefaultProperties, then puts back the file title
// as the name and clears the active waypoint. These defaults are not those for a line missing from
// an existing file: symbol type is 7 here and 0 there.
TEST(TessalyRouteFile, MissingPropertiesGiveTheNoFileDefaults)
{
    TessalyTestDrive drive;
    const std::string path = drive.RoutesFolder() + "Plain.RTA";
    ASSERT_TRUE(WriteFileBytes(path, "A, 50.5, -1.25\r\nB, 50.6, -1.25\r\n"));
    CRoute route;
    ASSERT_TRUE(route.Open(path));
    EXPECT_EQ(route.m_name, "Plain");
    EXPECT_EQ(route.m_activeWaypoint, -1);
    EXPECT_TRUE(route.m_displayStatus);
    EXPECT_TRUE(route.m_autoAdvanceWaypoint);
    EXPECT_EQ(route.m_computeMode, 1);
    EXPECT_EQ(route.m_lineWidth, 2);
    EXPECT_EQ(route.m_symbolType, 7);
    EXPECT_EQ(route.m_corridorColour, 0u);
    EXPECT_EQ(route.m_corridorFill, 0);
}

// Nine lines are read as written. The tenth has no "=" and the rest are absent, so each of those
// settings takes the fallback passed to its own read call, such as 0xFFFF00 for the corridor
// colour, where a missing file gives 0.
TEST(TessalyRouteFile, TruncatedPropertiesKeepTheLineAbsentDefaults)
{
    TessalyTestDrive drive;
    const std::string folder = drive.RoutesFolder();
    ASSERT_TRUE(WriteFileBytes(folder + "Cut.RTA", "A, 50.5, -1.25\r\nB, 50.6, -1.25\r\n"));
    // Ten lines, the tenth without "=", then nothing.
    ASSERT_TRUE(WriteFileBytes(folder + "Cut.INI",
                               "Name = Cut short\r\nActive Waypoint = 1\r\nDisplay Status = 1\r\n"
                               "Display Leg Distance And Bearing = 1\r\nAuto Advance Waypoint = 1\r\n"
                               "Compute Mode = 0\r\nNormal Colour = 255\r\nActive Colour = 65280\r\n"
                               "Line Width = 3\r\nSymbol Type 9\r\n"));
    CRoute route;
    ASSERT_TRUE(route.Open(folder + "Cut.RTA"));
    EXPECT_EQ(route.m_name, "Cut short");
    EXPECT_EQ(route.m_activeWaypoint, 1);
    EXPECT_EQ(route.m_lineWidth, 3);
    EXPECT_EQ(route.m_symbolType, 0);
    EXPECT_EQ(route.m_symbol, 0);
    EXPECT_EQ(route.m_colour, 0x00FFFFu);
    EXPECT_EQ(route.m_size, 0);
    EXPECT_EQ(route.m_startEndSymbolType, 0);
    EXPECT_FALSE(route.m_useRadius);
    EXPECT_EQ(route.m_corridorColour, 0xFFFF00u);
    EXPECT_EQ(route.m_corridorFill, 4);
    EXPECT_TRUE(route.m_description.empty());
}

// WriteFile stores 8 and -1 as they are; the check is made on reading. A value out of range
// becomes 0, not the nearest limit, so 8 does not turn into 7.
TEST(TessalyRouteFile, LabelModeAndPositionOutOfRangeReadAsZero)
{
    TessalyTestDrive drive;
    CRoute route;
    route.SetDefaultProperties();
    route.SetFileName("Clamp");
    route.Add(Point("A", 50.5, -1.25));
    route.m_labelMode = 8;
    route.m_labelPosition = -1;
    EXPECT_EQ(route.WriteFile(), SaveOutcome::kWritten);
    CRoute back;
    ASSERT_TRUE(back.Open(route.m_filePath));
    EXPECT_EQ(back.m_labelMode, 0);
    EXPECT_EQ(back.m_labelPosition, 0);
}

// For an empty route WriteFile removes the point file and returns before WriteProperties, so the
// properties file stays as the first save left it. The removal is still reported as kWritten.
TEST(TessalyRouteFile, EmptyRouteDeletesItsPointFileAndKeepsItsProperties)
{
    TessalyTestDrive drive;
    CRoute route;
    route.SetDefaultProperties();
    route.SetFileName("Gone");
    route.Add(Point("A", 50.5, -1.25));
    EXPECT_EQ(route.WriteFile(), SaveOutcome::kWritten);
    ASSERT_TRUE(std::filesystem::exists(route.m_filePath));
    route.RemoveAll();
    EXPECT_EQ(route.WriteFile(), SaveOutcome::kWritten);
    EXPECT_FALSE(std::filesystem::exists(route.m_filePath));
    EXPECT_TRUE(std::filesystem::exists(route.GetPropertiesPath()));
}

TEST(TessalyRouteFile, RtzRouteIsNeverWrittenNorDeleted)
{
    TessalyTestDrive drive;
    const std::string path = drive.RoutesFolder() + "Exchange.rtz";
    const std::string rtz =
        "<route><waypoints><waypoint id=\"1\"><position lat=\"50.5\" lon=\"-1.25\"/></waypoint>"
        "</waypoints></route>\n";
    ASSERT_TRUE(WriteFileBytes(path, rtz));
    CRoute route;
    ASSERT_TRUE(route.Open(path));
    EXPECT_TRUE(route.IsRtzRoute());
    // With points in the route, WriteFile passes its empty-route branch and stops at the extension
    // check, so neither the points nor a properties file is written. The later RemoveAll tries the
    // other branch, which deletes only an RTA file.
    route.Add(Point("B", 50.6, -1.0));
    EXPECT_EQ(route.WriteFile(), SaveOutcome::kWritten);
    EXPECT_EQ(ReadFileBytes(path), rtz);
    EXPECT_FALSE(std::filesystem::exists(route.GetPropertiesPath()));
    route.RemoveAll();
    EXPECT_EQ(route.WriteFile(), SaveOutcome::kWritten);
    EXPECT_EQ(ReadFileBytes(path), rtz);
}

// The new number is the point's place in the route, so " wpt 4 " at the front becomes "Wpt1" and
// the blank third name "Wpt3". A name such as "Fort" is kept and still takes up its number.
// Opening the file again shows that the new names were saved.
TEST(TessalyRouteFile, RenameDefaultPointsAndSaveWritesTrimmedNames)
{
    TessalyTestDrive drive;
    CRoute route;
    route.SetDefaultProperties();
    route.SetFileName("Renamed");
    route.Add(Point(" wpt 4 ", 50.5, -1.25));
    route.Add(Point("Fort", 50.6, -1.0));
    route.Add(Point("  ", 50.7, -1.0));
    route.RenameDefaultPointsAndSave();
    EXPECT_EQ(route.GetAt(0).Name, "Wpt1");
    EXPECT_EQ(route.GetAt(1).Name, "Fort");
    EXPECT_EQ(route.GetAt(2).Name, "Wpt3");
    CRoute back;
    ASSERT_TRUE(back.Open(route.m_filePath));
    EXPECT_EQ(back.GetAt(2).Name, "Wpt3");
}

TEST(TessalyRouteFile, TitleFromOutsideTextStaysInTheRoutesFolder)
{
    TessalyTestDrive drive;
    CRoute route;
    route.SetFileName("../../etc/passwd");
    EXPECT_EQ(route.m_folder, drive.RoutesFolder());
    EXPECT_EQ(route.m_filePath.find("/../"), std::string::npos);
    // Only the file title is altered to suit a file name; the route's name keeps the text as
    // given.
    EXPECT_EQ(route.m_name, "../../etc/passwd");
}

// A radius of 0 means that the point follows the default. Were the default copied into the points
// on a save or a recalculation, B would keep 926 after the default became 1852.
TEST(TessalyRouteFile, ChangedDefaultRadiusReachesEveryPointWithoutItsOwn)
{
    TessalyTestDrive drive;
    CRoute route;
    route.SetDefaultProperties();
    route.SetFileName("Turns");
    route.Add(Point("A", 50.0, -1.0));
    route.Add(Point("B", 50.1, -1.0));
    RouteDef c = Point("C", 50.1, -0.8);
    c.TurnRadius = 463.0;  // the user's own radius for C
    route.Add(c);
    route.Add(Point("D", 50.2, -0.8));
    route.m_useRadius = true;
    route.m_defaultRadius = 926.0;
    EXPECT_EQ(route.WriteFile(), SaveOutcome::kWritten);

    // The user opens the route, changes the default radius and the route is saved again.
    CRoute opened;
    ASSERT_TRUE(opened.Open(route.m_filePath));
    opened.m_defaultRadius = 1852.0;
    opened.WriteProperties();
    // Refreshes the arcs with the new default before the save, which must still find no own radius
    // on A, B and D.
    opened.Recalculate();
    EXPECT_EQ(opened.WriteFile(), SaveOutcome::kWritten);

    // Only C's line carries a radius.
    const std::string points = ReadFileBytes(route.m_filePath);
    // Starts with one count and adds another after each line feed, so four lines give five counts
    // and the last is 0. The names hold no commas: 2 means three fields, and 3 means a radius
    // follows.
    std::vector<int> commas(1, 0);
    for (char ch : points) {
        if (ch == ',')
            ++commas.back();
        else if (ch == '\n')
            commas.push_back(0);
    }
    EXPECT_EQ(commas, (std::vector<int>{2, 2, 3, 2, 0})) << points;
    CRoute back;
    ASSERT_TRUE(back.Open(route.m_filePath));
    ASSERT_EQ(back.GetSize(), 4);
    EXPECT_EQ(back.GetAt(1).TurnRadius, 0.0);  // no radius of its own: it follows the default
    EXPECT_NEAR(back.GetAt(2).TurnRadius, 463.0, 1e-9);
    // An arc's length is radius times turn angle in radians. The route turns by about a right
    // angle at B, so 1852 metres gives roughly 2900.
    EXPECT_NEAR(back.GetAt(1).TurnArcLength, 1852.0 * back.GetAt(1).TurnAngle, 1e-6);
    EXPECT_NEAR(back.GetAt(2).TurnArcLength, 463.0 * back.GetAt(2).TurnAngle, 1e-6);
}

namespace {
// Keep is handed over as a plain function and can't capture anything, so the messages gather here.
// The list outlives a test and has to be cleared before use.
std::vector<std::string> gSaid;
void Keep(const std::string& text) { gSaid.push_back(text); }
}  // namespace

// A route whose point file would pass what the reader takes is not written: the refusal is
// said by the file's name and kind, and the file keeps the route it held.
TEST(TessalyRouteFile, APointFilePastItsLimitIsNotWrittenAndTheFileKeepsItsRoute)
{
    TessalyTestDrive drive;
    gSaid.clear();
    const ReadRefusalSink previous = SetReadRefusalSink(&Keep);
    CRoute route;
    route.SetDefaultProperties();
    route.SetFileName("Survey");
    route.Add(Point("A", 50.5, -1.25));
    route.Add(Point("B", 50.6, -1.0));
    EXPECT_EQ(route.WriteFile(), SaveOutcome::kWritten);
    const std::string before = ReadFileBytes(route.m_filePath);
    ASSERT_FALSE(before.empty());
    // A line takes about 50 bytes, with a name of 8 characters and two numbers of 16 decimals, so
    // 400000 points come to some 20 million bytes.
    for (int i = 0; i < 400000; ++i)
        route.Add(Point(("P" + std::to_string(1000000 + i)).c_str(), 50.0 + i * 1e-6, -1.0 - i * 1e-6));
    EXPECT_EQ(route.WriteFile(), SaveOutcome::kRefused);
    SetReadRefusalSink(previous);
    EXPECT_TRUE(ReadFileBytes(route.m_filePath) == before);
    ASSERT_EQ(gSaid.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the message and leaves the sizes after it unchecked.
    EXPECT_EQ(gSaid[0].rfind("The route point file \"" + route.m_filePath + "\" would hold ", 0), 0u) << gSaid[0];
}
