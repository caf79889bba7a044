/*
 * Checks the three plotter exports against fixed expected text and bytes, mostly on the small
 * shared lists of SmallLists: one waypoint, one route of two points and one boundary of three
 * marks. The OLEX tests compare lines and also read the exported file back with the program's
 * reader. The MaxSea tests walk the binary layout by offset, first with a table that leaves bytes
 * as they are and then with the real one. The Sodena tests compare whole blocks of text. Tests
 * that depend on the time stamp use FixedClock, and those that write files create a
 * TessalyTestDrive first.
 */
#include "libs/tessaly/MaxSeaSodena.h"
#include "libs/tessaly/OlexExport.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/ConfigFile.h"
#include "libs/tessaly/ExchangeTestLists.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "outside/notifex/RecordingSink.h"
#include "overlays/Olex.h"

namespace tessaly {
namespace {

using namespace tessaly::test;
using quorl::test::ReadFileBytes;

// 2024-03-01 12:00:00 in the zone the tests pin.
struct FixedClock {
    // Declared as a member so that TZ is set before the constructor body runs; tzset then picks up
    // UTC and the expected dates do not depend on the machine.
    quorl::test::ScopedEnv tz{"TZ", "UTC0"};
    FixedClock() { tzset(); }
    ~FixedClock() { tzset(); }
    std::time_t now = 1709294400;
};

TEST(OlexColours, WordsAndEntries)
{
    struct Case {
        std::uint32_t colour;
        int entry;
        const char* word;
    } cases[] = {
        {0x0000FF, 0, "r\xF8" "d"}, {0xFF0000, 1, "bl\xE5"}, {0xC0C0C0, 7, "Hvit"}, {0xFFFFFF, 7, "Hvit"},
        {0x123456, 6, "svart"},     {0x808080, 9, "gr\xE5"}, {0x008000, 3, "gr\xF8nn"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindOlexColour(c.colour), c.entry) << std::hex << c.colour;
        EXPECT_EQ(GetOlexColourName(c.colour), c.word) << std::hex << c.colour;
    }
}

TEST(OlexText, LinesOfEachObject)
{
    FixedClock clock;
    SmallLists lists;
    // A route without points and a boundary of two marks are the edge cases: the first is still
    // written, the second is left out.
    AddRoute(lists.routes, "", {});
    AddBoundary(lists.boundaries, "Two", {{"A", 50.0, -1.0}, {"B", 50.1, -1.0}});
    ExportOlexSettings settings;
    settings.waypointSymbol = 0;  // None: the colour word alone
    const std::string text =
        BuildOlexText(&lists.waypoints, &lists.routes, &lists.boundaries, {}, settings, clock.now);
    // The digits after 3030 come from holding 50.5 degrees in radians and converting back; all
    // sixteen decimals are compared, so a change of either conversion factor shows here.
    const std::string expectedStart =
        "'\"Trelvik_01_Mar_2024\"\r\n"
        "Rute  uten navn\r\n"
        "Fikspos\r\n"
        "3030.0000000008835741 -75.0000000000218705 1709294400 lilla\r\n"
        "3030.0000000008835741 -75.0000000000218705 1709294400 sp\xF8rsm\xE5l\r\n"
        "Navn Marker\r\n"
        "MTekst 1:Issue : Trelvik_01_Mar_2024\r\n"
        "MTekst 2:Object : Buoy & Bell\r\n"
        "MTekst 3:Detail : Marker\r\n"
        "MTekst 4:Datum : WGS84\r\n"
        "\r\n"
        "Rute Cable\r\n"
        "Rutetype Linje\r\n"
        "Linjefarge r\xF8" "d\r\n";
    EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart);
    // The default route symbol is 1, so "kryss" must follow the colour word with no blank between
    // them.
    EXPECT_NE(text.find(" r\xF8" "dkryss\r\n"), std::string::npos);
    // The route without points: its heading and a nameless mark at 0, 0.
    EXPECT_NE(text.find("0.0000000000000000 0.0000000000000000 1709294400 sp\xF8rsm\xE5l\r\nNavn Cable\r\n"
                        "MTekst 1:Issue : Trelvik_01_Mar_2024\r\nMTekst 2:Detail : Cable\r\n"),
              std::string::npos);
    // The boundary must use its own colour, green, and not the magenta of the waypoint settings.
    EXPECT_NE(text.find("Rutetype Areal\r\nLinjefarge gr\xF8nn\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Object : Two"), std::string::npos);  // two marks are left out
}

// The program's own fishing-plotter reader reads the file back.
TEST(OlexExport, ReadBackByTheProgramsReader)
{
    FixedClock clock;
    TessalyTestDrive drive;
    // Takes the message boxes in place of the user; it has to exist before the export, which ends
    // with one.
    notifex::RecordingSink sink;
    SmallLists lists;
    ExportOlexSettings settings;
    // No settings file exists yet, so this gives the defaults; ExportOlex then saves them itself.
    settings.Read();
    const ExchangeFileResult result =
        ExportOlex(&lists.waypoints, &lists.routes, &lists.boundaries, {}, settings, clock.now);
    ASSERT_TRUE(result.written);
    EXPECT_TRUE(result.path.ends_with("/OLEX/OlexPlot.TXT.gz"));
    // A single box with the title below means that success was reported and no error was.
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].title, "OLEX File");

    OlexImportResult read;
    ASSERT_TRUE(ReadOlexFile(result.path, read)) << read.error;
    EXPECT_EQ(read.title, "01_Mar_2024");  // the plotter's title is what follows the first '_'
    ASSERT_EQ(read.objects.size(), 3u);
    // Each object's positions, then its mark (a point of the question symbol).
    EXPECT_EQ(read.objects[0].type, OlexDef::kMarks);
    // One position and one mark make two points. By the same count the route has 2 + 1 = 3 and the
    // boundary 3 + 1 = 4.
    ASSERT_EQ(read.objects[0].points.size(), 2u);
    // The comparison is in radians, where 1e-9 is a few millimetres on the ground and leaves room
    // for the trip through decimal minutes.
    EXPECT_NEAR(read.objects[0].points[0].latitude, Rad(50.5), 1e-9);
    EXPECT_NEAR(read.objects[0].points[0].longitude, Rad(-1.25), 1e-9);
    EXPECT_EQ(read.objects[1].type, OlexDef::kLine);
    EXPECT_EQ(read.objects[1].colour, 0x0000FFu);
    EXPECT_EQ(read.objects[1].points.size(), 3u);
    EXPECT_NEAR(read.objects[1].points[1].latitude, Rad(50.8), 1e-9);
    EXPECT_EQ(read.objects[2].type, OlexDef::kArea);
    EXPECT_EQ(read.objects[2].points.size(), 4u);
}

TEST(OlexSettings, DefaultsAndMissingLines)
{
    TessalyTestDrive drive;
    ExportOlexSettings settings;
    settings.Read();
    EXPECT_EQ(settings.company, "Trelvik");
    EXPECT_EQ(settings.waypointColour, 0xFF00FFu);
    EXPECT_EQ(settings.boundaryType, "Area");
    {
        // Writes a file of one line, so the next Read finds the company and nothing for the other
        // seven fields.
        CConfigFile file;
        ASSERT_TRUE(file.OpenForWrite("ExportOLEX"));
        file.WriteText("Company", "Acme");
        ASSERT_TRUE(file.Close());
    }
    settings.Read();
    EXPECT_EQ(settings.company, "Acme");
    EXPECT_EQ(settings.waypointColour, 0xFF00FFu);
    // Empty and not "Marker": once the file exists, a missing line does not fall back to the
    // struct's default. The symbol below is 0 and not 1 for the same reason.
    EXPECT_EQ(settings.waypointType, "");
    EXPECT_EQ(settings.routeSymbol, 0);
}

TEST(MaxSea, EncodedReals)
{
    // The patterns have the layout of an IEEE 754 single, yet are not always the nearest one: 0.9
    // would round to 0x3F666666 and 3.14159265 to 0x40490FDB. A plain conversion to float
    // therefore cannot stand in for the encoder. A negative value differs in the top bit alone, as
    // 0.3 and -0.3 show.
    struct Case {
        double value;
        std::uint32_t pattern;
    } cases[] = {{0.0, 0},          {0.75, 0x3F400000}, {0.5, 0x3F000000},         {0.3, 0x3E99999A},
                 {0.9, 0x3F666667}, {-0.3, 0xBE99999A}, {3.14159265, 0x40490FDA}, {1.5, 0x3FC00000}};
    for (const Case& c : cases)
        EXPECT_EQ(EncodeMaxSeaReal(c.value), c.pattern) << c.value;
}

TEST(MaxSea, TimeStampAndColourCodes)
{
    // Day 31 + 29 + 1 = 61 is 1 March in a leap year, at noon. The result is FixedClock's time
    // plus 2082844800, the seconds from the start of 1904 to the start of 1970; it needs the full
    // unsigned 32 bits.
    EXPECT_EQ(MaxSeaTimeStamp(2024, 31 + 29 + 1, 12 * 3600.0), 3792139200u);
    EXPECT_EQ(GetMaxSeaColourCode(0x0000FF), 35);
    EXPECT_EQ(GetMaxSeaColourCode(0xFFFF00), 144);
    EXPECT_EQ(GetMaxSeaColourCode(0x123456), 255);
}

TEST(MaxSea, TableIsAPermutation)
{
    const MaxSeaByteTable& table = GetMaxSeaByteTable();
    // With one table entry for a byte value, reaching all 256 values means that no two bytes share
    // a code, so the substitution can be undone.
    std::array<bool, 256> seen{};
    for (std::uint8_t b : table)
        seen[b] = true;
    for (bool s : seen)
        EXPECT_TRUE(s);
}

// Reads four bytes, highest first; `at + 3` must lie inside the string. Each char goes through
// uint8_t because a signed char such as 0xFB would otherwise fill the upper bits with ones.
std::uint32_t Be32(const std::string& bytes, std::size_t at)
{
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
}

TEST(MaxSea, FileLayoutWithTheIdentityTable)
{
    FixedClock clock;
    SmallLists lists;
    // Fifteen characters, to show that the record keeps eight of them.
    lists.waypoints.GetAt(0)->m_name = "LongerThanEight";
    AddRoute(lists.routes, "Empty", {});
    // The identity table leaves the bytes after the head readable, so the offsets and values can
    // be checked directly.
    const MaxSeaByteTable identity = IdentityMaxSeaByteTable();
    const std::string file = BuildMaxSeaFile(&lists.waypoints, &lists.routes, &lists.boundaries, 0x00FF00,
                                             "Trelvik_01_Mar_2024", clock.now, identity);
    ASSERT_GE(file.size(), 512u);
    EXPECT_EQ(file.substr(0, 4), "800L");
    // The length byte counts the title without its ".ptf": 7 characters of "Trelvik" and 12 of the
    // date part make 19.
    EXPECT_EQ(std::uint8_t(file[4]), 19);
    // Built from a pointer, the string stops at the first zero byte, so this also checks that the
    // name ends with one.
    EXPECT_EQ(std::string(file.data() + 5), "Trelvik_01_Mar_2024.ptf");
    // Waypoint group: head (6) + bounds (26), then record head (6) + record (38).
    std::size_t at = 512;
    // The expected strings are given with their length because they contain zero bytes, at which a
    // plain literal would end. The length field is 26 * (points + 1), here 26 * 2 = 52.
    EXPECT_EQ(file.substr(at, 6), std::string("\0\x0a\0\0\0\x34", 6));  // type 10, length 52
    EXPECT_EQ(Be32(file, at + 6), EncodeMaxSeaReal(Rad(50.5)));
    // The count is at offset 22 of the group, here 1; six '[' fillers complete its 32 bytes.
    EXPECT_EQ(file.substr(at + 22, 10), std::string("\0\x01\0\x1a[[[[[[", 10));
    at += 32;
    EXPECT_EQ(file.substr(at, 6), std::string("\0\0\0\0\0\x26", 6));  // type 0, length 38
    at += 6;
    EXPECT_EQ(file.substr(at, 12), std::string("\0\0\xfb\xbf\x01\xbf\0\x67[[[[", 12));
    EXPECT_EQ(Be32(file, at + 12), EncodeMaxSeaReal(Rad(50.5)));
    EXPECT_EQ(Be32(file, at + 16), EncodeMaxSeaReal(Rad(-1.25)));
    // The same stamp as in the time test above: the file takes FixedClock's noon of 1 March 2024.
    EXPECT_EQ(Be32(file, at + 20), 3792139200u);
    // The name field is eight characters wide: a longer name is cut to "LongerTh", and two fillers
    // end the record.
    EXPECT_EQ(file.substr(at + 24, 14), std::string("\0\0\0\0LongerTh[[", 14));
    at += 38;
    // Route group of two points, the empty route's group, the boundary's group of three.
    EXPECT_EQ(file.substr(at, 6), std::string("\0\x0a\0\0\0\x4e", 6));  // 26 * 3
    // Steps over the group's 32 bytes and two points of 26 bytes, which have no record head of
    // their own.
    at += 32 + 2 * 26;
    // A route without points still has its group, with the length at its least value of 26.
    EXPECT_EQ(file.substr(at, 6), std::string("\0\x0a\0\0\0\x1a", 6));  // 26 * 1, count 0
    EXPECT_EQ(file.substr(at + 22, 2), std::string("\0\0", 2));
    at += 32;
    EXPECT_EQ(file.substr(at, 6), std::string("\0\x0a\0\0\0\x68", 6));  // 26 * 4
    at += 32 + 3 * 26;
    // Ending exactly at the file's size proves that nothing follows the boundary and that the
    // steps above missed no bytes.
    EXPECT_EQ(at, file.size());
}

TEST(MaxSea, SubstitutionSparesTheHeadAndFillers)
{
    FixedClock clock;
    SmallLists lists;
    // Null lists leave the waypoint group alone in the file, so the fixed offsets below hold and
    // the last two bytes are the waypoint's fillers.
    const std::string plain = BuildMaxSeaFile(&lists.waypoints, nullptr, nullptr, 0, "T", clock.now,
                                              IdentityMaxSeaByteTable());
    const std::string coded =
        BuildMaxSeaFile(&lists.waypoints, nullptr, nullptr, 0, "T", clock.now, GetMaxSeaByteTable());
    ASSERT_EQ(plain.size(), coded.size());
    // The first 512 bytes are the head and stay readable whatever table is used.
    EXPECT_EQ(plain.substr(0, 512), coded.substr(0, 512));
    for (std::size_t i = 512; i < plain.size(); ++i) {
        // Fillers are told by place, since a data byte could also happen to be '['. They end the
        // group at 512, lie 14 bytes into the waypoint's record at 544, and close the file.
        const bool filler = (i >= 512 + 26 && i < 512 + 32) || (i >= 544 + 14 && i < 544 + 18) || i >= plain.size() - 2;
        if (filler)
            EXPECT_EQ(coded[i], '[') << i;
        else
            EXPECT_EQ(std::uint8_t(coded[i]), GetMaxSeaByteTable()[std::uint8_t(plain[i])]) << i;
    }
}

TEST(Sodena, PositionsAndColours)
{
    // Degrees from radians with the file's factor: 50.5 degrees read in comes out a hair over.
    EXPECT_EQ(FormatSodenaPosition(Rad(-1.25), Rad(50.5)), "Lat   50\xB0" "30.000000001N Lon   1\xB0" "15.000000000W");
    // Dividing by kRadiansToDegrees cancels the conversion back to degrees, so the minutes come
    // out whole. The sign shows in the letter, S or W, and not in the number.
    EXPECT_EQ(FormatSodenaPosition(-1.25 / kRadiansToDegrees, -50.5 / kRadiansToDegrees),
              "Lat   50\xB0" "30.000000000S Lon   1\xB0" "15.000000000W");
    EXPECT_EQ(FormatSodenaPosition(0, 0), "Lat    0\xB0" "0.000000000N Lon   0\xB0" "0.000000000E");
    // Within a hair of a whole degree the minutes carry instead of showing 60.
    EXPECT_EQ(FormatSodenaPosition(Rad(10.0) - 1e-13, 0), "Lat    0\xB0" "0.000000000N Lon  10\xB0" "0.000000000E");
    // This format has a name of its own for 0x008000, which the OLEX table merges with its green.
    EXPECT_EQ(GetSodenaColour(0x008000), "Color=DARK GREEN");
    EXPECT_EQ(GetSodenaColour(0x123456), "Color=YELLOW");
}

TEST(Sodena, Blocks)
{
    // Positions whose degrees come out whole in the file.
    auto exact = [](double degrees) { return degrees / kRadiansToDegrees; };
    SmallLists lists;
    lists.waypoints.GetAt(0)->m_latitude = exact(50.5);
    lists.waypoints.GetAt(0)->m_longitude = exact(-1.25);
    for (CRouteArray* points : {static_cast<CRouteArray*>(lists.routes.GetAt(0))}) {
        for (int i = 0; i < points->GetSize(); ++i) {
            // A reference into the list, so the new values are what BuildSodenaText reads later.
            RouteDef& p = points->ElementAt(i);
            // The division gives back the degrees the list was made from, and `exact` turns them
            // into radians that convert back cleanly. Without it the expected minutes would carry
            // stray last digits.
            p.Latitude = exact(p.Latitude / kDegreesToRadians);
            p.Longitude = exact(p.Longitude / kDegreesToRadians);
        }
    }
    CBoundary& boundary = *lists.boundaries.GetAt(0);
    for (int i = 0; i < boundary.GetSize(); ++i) {
        WptDef& m = boundary.ElementAt(i);
        m.Latitude = exact(m.Latitude / kDegreesToRadians);
        m.Longitude = exact(m.Longitude / kDegreesToRadians);
    }
    const std::string text = BuildSodenaText(&lists.waypoints, &lists.routes, &lists.boundaries, 0xFF00FF);
    // The decimals become minutes: -1.3 gives 1 degree 18 W, and -0.9 gives 0 degrees 54 W, where
    // the letter alone tells the side. The literals break after \xB0 because a following digit
    // would be read as part of the escape.
    const std::string expected =
        "Object=Text\nColor=MAGENTA\nLat   50\xB0" "30.000000000N Lon   1\xB0" "15.000000000W\nText=Buoy & Bell\n\n"
        "Object=Line\nColor=RED\nStyle SOLID\n"
        "Point0001 Lat   50\xB0" "45.000000000N Lon   1\xB0" "18.000000000W\n"
        "Point0002 Lat   50\xB0" "48.000000000N Lon   1\xB0" "6.000000000W\n\n"
        "Object=Line\nColor=GREEN\nStyle FILLED\n"
        "Point0001 Lat   50\xB0" "0.000000000N Lon   1\xB0" "0.000000000W\n"
        "Point0002 Lat   50\xB0" "6.000000000N Lon   1\xB0" "0.000000000W\n"
        "Point0003 Lat   50\xB0" "6.000000000N Lon   0\xB0" "54.000000000W\n\n";
    EXPECT_EQ(text, expected);
}

TEST(SodenaExport, NamedAfterTheCompany)
{
    TessalyTestDrive drive;
    notifex::RecordingSink sink;
    SmallLists lists;
    ExportOlexSettings settings;
    // The slash must become '_', so that the company stays part of a file name inside
    // result.folder.
    settings.company = "../Acme";
    const ExchangeFileResult result = ExportSodena(&lists.waypoints, &lists.routes, &lists.boundaries, settings);
    ASSERT_TRUE(result.written);
    EXPECT_EQ(result.path, result.folder + ".._Acme.TXT");
    // Compares the bytes on disk, so a change of line ends while writing would also fail.
    EXPECT_EQ(ReadFileBytes(result.path),
              BuildSodenaText(&lists.waypoints, &lists.routes, &lists.boundaries, settings.waypointColour));
}

}  // namespace
}  // namespace tessaly
