/*
 * Builds PLN files byte by byte, writes them to a test drive and checks what ReadFile and
 * MakeRouteDatabase make of them. MakePln spells out the offsets as plain numbers instead of
 * sharing the reader's constants, so a wrong offset on either side shows up as a failed check. The
 * tests go from a complete file through a table of short and damaged ones to a route database that
 * is read back from disk.
 */
#include "libs/tessaly/PlnFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "libs/tessaly/TessalyTestDrive.h"
#include "routes/DatabaseBytes.h"

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

namespace {

// Positions are float degrees, as the record stores them, so a test can also hand over NAN or 95
// degrees.
struct Waypoint {
    std::uint16_t number;
    std::string name;
    float lat, lon;
    std::uint16_t courseType;
};

// The reverse of the reader's FloatAt: the float's bit pattern is stored as a 32-bit integer. The
// string must already reach four bytes past the offset.
void PutFloat(std::string& bytes, std::size_t offset, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    routes::PutUInt32At(bytes.data(), offset, bits);
}

// A PLN file as the planner lays it out.
std::string MakePln(const std::string& title, const std::string& description, std::uint16_t count,
                    const std::vector<Waypoint>& records)
{
    // The zero fill supplies the NUL after a short text and all the unused bytes. The count is a
    // parameter of its own, not records.size(), so a file can promise more or fewer records than
    // it holds.
    std::string bytes(236, '\0');
    std::memcpy(bytes.data(), title.data(), std::min<std::size_t>(title.size(), 80));
    std::memcpy(bytes.data() + 80, description.data(), std::min<std::size_t>(description.size(), 128));
    routes::PutUInt16At(bytes.data(), 208, count);
    // Four different bytes, so a wrong byte order would change the value; the values that follow
    // differ from each other, so a mixed-up offset would show too.
    routes::PutUInt32At(bytes.data(), 210, 0x01020304);
    routes::PutUInt32At(bytes.data(), 214, 7);
    routes::PutUInt16At(bytes.data(), 218, 11);
    routes::PutUInt16At(bytes.data(), 220, 12);
    routes::PutUInt16At(bytes.data(), 222, 13);
    for (const Waypoint& w : records) {
        std::string record(230, '\0');
        routes::PutUInt16At(record.data(), 0, w.number);
        // A name of 30 characters or more fills the field and leaves no NUL.
        std::memcpy(record.data() + 2, w.name.data(), std::min<std::size_t>(w.name.size(), 30));
        PutFloat(record, 32, w.lat);
        PutFloat(record, 36, w.lon);
        routes::PutUInt16At(record.data(), 40, w.courseType);
        bytes += record;
    }
    return bytes;
}

// The second entry has course type 2 and the others 1, which covers both results of
// CourseTypeText; the longitudes lie on both sides of Greenwich.
const std::vector<Waypoint> kThree = {
    {1, "Nab Tower", 50.6677f, -0.9522f, 1}, {2, "Owers", 50.6417f, -0.6833f, 2}, {3, "Beachy Head", 50.7167f, 0.2333f, 1}};

}  // namespace

TEST(TessalyPln, ReadsHeaderAndWaypoints)
{
    TessalyTestDrive drive;
    const std::string path = drive.RoutesFolder() + "Channel.PLN";
    std::string title = "Channel East";
    title.resize(80, ' ');  // padded with blanks to the full field
    ASSERT_TRUE(WriteFileBytes(path, MakePln(title, "  Solent to Dover ", 3, kThree)));
    tessaly::CDolphinMaritime pln;
    ASSERT_TRUE(pln.ReadFile(path));
    EXPECT_EQ(pln.title, "Channel East");
    EXPECT_EQ(pln.description, "Solent to Dover");
    ASSERT_EQ(pln.waypoints.size(), 3u);
    EXPECT_EQ(pln.waypoints[1].number, 2);
    EXPECT_EQ(pln.waypoints[1].name, "Owers");
    // A float near 50 degrees is exact to about 2e-6 degrees, or 3.3e-8 radians, so 1e-7 leaves
    // room for the rounding in the file.
    EXPECT_NEAR(pln.waypoints[1].latitude, 50.6417 * 0.017453292519943, 1e-7);
    EXPECT_NEAR(pln.waypoints[1].longitude, -0.6833 * 0.017453292519943, 1e-7);
    EXPECT_EQ(pln.values32[0], 0x01020304u);
    EXPECT_EQ(pln.values32[1], 7u);
    EXPECT_EQ(pln.values16[2], 13);
    EXPECT_EQ(tessaly::CDolphinMaritime::CourseTypeText(pln.waypoints[0].courseType), "Rhumb Line");
    EXPECT_EQ(tessaly::CDolphinMaritime::CourseTypeText(pln.waypoints[1].courseType), "2");
}

TEST(TessalyPln, ShortAndDamagedFiles)
{
    TessalyTestDrive drive;
    const std::string path = drive.RoutesFolder() + "Short.PLN";
    // The two expectations are independent: a short file gives false but keeps its whole records,
    // while a bad position gives true with one waypoint fewer. The record cut short ends at 236 +
    // 460 + 100 = 796 bytes, so two records are whole and the third lacks 130 bytes.
    struct Case {
        const char* what;
        std::string bytes;
        bool complete;
        std::size_t waypoints;
    } cases[] = {
        {"two of three records", MakePln("T", "", 3, {kThree[0], kThree[1]}), false, 2},
        {"count reached before the end", MakePln("T", "", 2, kThree), true, 2},
        {"count zero", MakePln("T", "", 0, kThree), true, 0},
        {"record cut short", MakePln("T", "", 3, kThree).substr(0, 236 + 2 * 230 + 100), false, 2},
        {"header cut short", MakePln("T", "", 3, kThree).substr(0, 200), false, 0},
        {"position not a number", MakePln("T", "", 2, {{1, "A", NAN, 1.0f, 1}, kThree[2]}), true, 1},
        {"latitude out of range", MakePln("T", "", 2, {{1, "A", 95.0f, 1.0f, 1}, kThree[2]}), true, 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        // A new holder for each case, so nothing read from the previous file can count towards
        // this one.
        tessaly::CDolphinMaritime pln;
        EXPECT_EQ(pln.ReadFile(path), c.complete) << c.what;
        EXPECT_EQ(pln.waypoints.size(), c.waypoints) << c.what;
    }
    tessaly::CDolphinMaritime missing;
    EXPECT_FALSE(missing.ReadFile(drive.RoutesFolder() + "None.PLN"));
}

TEST(TessalyPln, BecomesARouteDatabaseNamedAfterTheFile)
{
    TessalyTestDrive drive;
    std::vector<Waypoint> five = kThree;
    five.push_back({4, "Dover", 51.1f, 1.35f, 1});
    five.push_back({5, "South Foreland", 51.14f, 1.38f, 1});
    const std::string path = drive.RoutesFolder() + "Passage.PLN";
    ASSERT_TRUE(WriteFileBytes(path, MakePln("Up Channel", "Five marks", 5, five)));
    tessaly::CDolphinMaritime pln;
    ASSERT_TRUE(pln.ReadFile(path));
    tessaly::CRouteList list;
    // Both start with values other than the expected ones, so the checks below prove that the call
    // replaced them.
    list.m_databaseName = "Routes";
    list.m_activeRoute = 0;
    ASSERT_TRUE(tessaly::MakeRouteDatabase(pln, "Passage", list));
    EXPECT_EQ(list.m_databaseName, "Passage");
    EXPECT_EQ(list.m_activeRoute, -1);
    ASSERT_EQ(list.GetSize(), 1);
    const tessaly::CRoute& route = *list.GetAt(0);
    EXPECT_EQ(route.m_name, "Up Channel");
    EXPECT_EQ(route.m_description, "Five marks");
    EXPECT_TRUE(route.m_displayLegDistanceAndBearing);
    ASSERT_EQ(route.GetSize(), 5);
    EXPECT_EQ(route.GetAt(4).Name, "South Foreland");
    EXPECT_GT(route.GetAt(0).LegDistance, 0.0);
    EXPECT_GT(route.m_totalLength, 0.0);

    // The database finds the route again.
    tessaly::CRouteList back;
    // This list is given nothing but the name, so the route it finds must come from the files
    // MakeRouteDatabase wrote.
    back.m_databaseName = "Passage";
    ASSERT_TRUE(back.ReadDatabase());
    ASSERT_EQ(back.GetSize(), 1);
    EXPECT_EQ(back.GetAt(0)->GetSize(), 5);
    EXPECT_EQ(back.GetAt(0)->m_name, "Up Channel");
    back.RemoveAll();

    // A holder without waypoints is refused before the list is touched, so the name stays
    // "Passage" and not "Other".
    tessaly::CDolphinMaritime empty;
    EXPECT_FALSE(tessaly::MakeRouteDatabase(empty, "Other", list));
    EXPECT_EQ(list.m_databaseName, "Passage");
    list.RemoveAll();
}
