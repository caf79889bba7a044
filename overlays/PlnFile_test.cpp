/*
 * Builds PLN files byte by byte, reads them back and checks the waypoints, the row texts and the
 * route database made from them. MakePln lays out the header and records by literal offsets,
 * independently of the reader's constants, so a shifted offset in either one shows up as a
 * failure. The fixture supplies a temporary folder for both the PLN files and the route databases.
 * The last test depends on its order, since the name check after the load expects the database
 * written before it.
 */
#include "overlays/PlnFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "controls/TestSettingsDrive.h"
#include "overlays/ShapeTestFiles.h"
#include "foundation/DataFolders.h"
#include "platform/Files.h"
#include "routes/RouteList.h"

using quorl::test::WriteFileBytes;

namespace {

// EXPECT_DOUBLE_EQ allows only 4 units in the last place, so this factor has to agree with the
// reader's kRadiansPerDegree to nearly the last bit; a longer value of pi/180 would fail.
constexpr double kDeg = 0.017453292519943;

struct PlnPoint {
    std::int16_t number;
    std::string name;
    float lat, lon;
    std::int16_t course;
};

// Low byte first, whatever the host's byte order: -1 is stored as FF FF and 4 as 04 00.
void Put16(std::string& b, std::size_t at, std::int16_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void PutFloat(std::string& b, std::size_t at, float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Texts longer than their field are clipped, and one that fills it exactly leaves no NUL, which
// exercises the unterminated case. The buffer starts as zeros, so shorter header texts are NUL
// padded.
std::string MakePln(const std::string& title, const std::string& description, std::int16_t count,
                    const std::vector<PlnPoint>& points)
{
    std::string b(236, '\0');
    std::memcpy(b.data(), title.data(), std::min<std::size_t>(title.size(), 80));
    std::memcpy(b.data() + 80, description.data(), std::min<std::size_t>(description.size(), 128));
    Put16(b, 208, count);
    // A marker in the first of the three kept 16-bit values, checked later through header16[0].
    Put16(b, 218, 7);
    for (const PlnPoint& p : points) {
        // Unused record bytes are filled with a non-zero pattern, so a read from a wrong offset
        // does not pass as an innocent zero. The name field is zeroed again below to get its
        // padding.
        std::string r(230, '\xEE');
        Put16(r, 0, p.number);
        std::memset(r.data() + 2, 0, 30);
        std::memcpy(r.data() + 2, p.name.data(), std::min<std::size_t>(p.name.size(), 30));
        PutFloat(r, 32, p.lat);
        PutFloat(r, 36, p.lon);
        Put16(r, 40, p.course);
        b += r;
    }
    return b;
}

// Point i + 1 lies at latitude 50 + i and longitude -1 - i, so the fourth is WP4 at 53 north, 4
// west. Whole degrees are exact in a float.
std::vector<PlnPoint> Points(int n)
{
    std::vector<PlnPoint> points;
    for (int i = 0; i < n; ++i)
        points.push_back({static_cast<std::int16_t>(i + 1), "WP" + std::to_string(i + 1), 50.0f + i, -1.0f - i, 1});
    return points;
}

struct PlnFile : ::testing::Test, TestSettingsDrive {
    // Initialised from drive, which belongs to a base class and so is constructed before this
    // member.
    shape_test::ScopedDatabaseFolders folders{drive.folder()};
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = drive.folder() + name;
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }
};

TEST_F(PlnFile, ReadsUpToTheCountOrTheEnd)
{
    struct Case {
        const char* what;
        std::int16_t count;
        int records;
        bool cutLast;  // the last record ends 10 bytes early
        bool ok;
        std::size_t expected;
    } const cases[] = {
        {"count 3 of five records", 3, 5, false, true, 3},
        {"count equal to the records", 4, 4, false, true, 4},
        {"count 0 reads to the end", 0, 2, false, false, 2},
        {"negative count reads to the end", -1, 2, false, false, 2},
        {"count beyond the records", 6, 4, false, false, 4},
        {"record cut short is not taken", 3, 3, true, false, 2},
        {"no records", 2, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        std::string bytes = MakePln("Solent", "Passage", c.count, Points(c.records));
        // Three records make 236 + 690 = 926 bytes. Cutting 10 leaves 220 of the last record's
        // 230, so two waypoints remain and the count of 3 is not reached.
        if (c.cutLast)
            bytes.resize(bytes.size() - 10);
        CDolphinMaritime pln;
        EXPECT_EQ(pln.ReadFile(Write("case.pln", bytes)), c.ok) << c.what;
        // Checked for the false results too: the waypoints read before the end of the file stay in
        // the object.
        EXPECT_EQ(pln.size(), c.expected) << c.what;
        EXPECT_EQ(pln.title, "Solent") << c.what;
    }
}

TEST_F(PlnFile, TextsAreCutAndTrimmedAndPositionsConverted)
{
    const std::string title(80, 'T');
    CDolphinMaritime pln;
    ASSERT_TRUE(pln.ReadFile(Write("a.pln", MakePln(title, "  Round the island \t", 2,
                                                    {{1, " Needles  ", 50.5f, -1.25f, 1}, {2, std::string(30, 'N'), 0, 0, 0}}))));
    EXPECT_EQ(pln.title, title);
    EXPECT_EQ(pln.description, "Round the island");
    EXPECT_EQ(pln.header16[0], 7);
    ASSERT_EQ(pln.size(), 2u);
    EXPECT_EQ(pln[0].name, "Needles");
    EXPECT_EQ(pln[1].name, std::string(30, 'N'));
    // 50.5 and -1.25 are exact in binary, so passing through a float loses nothing and the strict
    // comparison holds.
    EXPECT_DOUBLE_EQ(pln[0].latitude, 50.5 * kDeg);
    EXPECT_DOUBLE_EQ(pln[0].longitude, -1.25 * kDeg);

    const auto first = DolphinRowTexts(pln[0]);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[0], "1");
    // Half a degree is 30 minutes and a quarter is 15; the sign of the longitude becomes the
    // letter W.
    EXPECT_NE(first[2].find("30'.000"), std::string::npos) << first[2];
    EXPECT_EQ(first[2].back(), 'N');
    EXPECT_NE(first[3].find("15'.000"), std::string::npos) << first[3];
    EXPECT_EQ(first[3].back(), 'W');
    EXPECT_EQ(first[4], "Rhumb Line");
    EXPECT_EQ(DolphinRowTexts(pln[1])[4], "0");
}

TEST_F(PlnFile, DamagedPositionsAndMissingFilesGiveNothing)
{
    CDolphinMaritime pln;
    EXPECT_FALSE(pln.ReadFile(drive.folder() + "none.pln"));
    EXPECT_TRUE(pln.empty());
    // 100 bytes are fewer than the 236-byte header, so reading stops before any field is taken.
    EXPECT_FALSE(pln.ReadFile(Write("short.pln", std::string(100, 'x'))));
    const float nan = std::nanf("");
    // A is not a number and B lies beyond the pole, yet the result is true because all three
    // records were counted.
    ASSERT_TRUE(pln.ReadFile(Write("bad.pln", MakePln("T", "", 3, {{1, "A", nan, 1, 0}, {2, "B", 95, 1, 0}, {3, "C", 10, 1, 0}}))));
    ASSERT_EQ(pln.size(), 1u);
    EXPECT_EQ(pln[0].name, "C");
}

TEST_F(PlnFile, OkMakesADatabaseNamedAfterTheFileWithoutOverwritingOthers)
{
    CDolphinMaritime pln;
    ASSERT_TRUE(pln.ReadFile(Write("Crossing.pln", MakePln("Crossing", "To Cherbourg", 4, Points(4)))));
    CRouteList list;
    CRoute old;
    old.name = "Old";
    list.Add(old);

    EXPECT_EQ(MakePlnDatabaseName("Crossing"), "Crossing");
    ASSERT_TRUE(MakeRouteDatabaseFromPln(pln, MakePlnDatabaseName("Crossing"), list));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.name, "Crossing");
    // Routes and points are numbered from 1, so GetAt(1) is the first route and GetPointAt(4) the
    // last of four points.
    const CRoute& route = *list.GetAt(1);
    EXPECT_EQ(route.name, "Crossing");
    EXPECT_EQ(route.description, "To Cherbourg");
    EXPECT_TRUE(route.showLegLabels);
    ASSERT_EQ(route.GetPointCount(), 4);
    EXPECT_EQ(route.GetPointAt(4)->waypoint.name, "WP4");
    EXPECT_DOUBLE_EQ(route.GetPointAt(4)->waypoint.position.y, double(53.0f) * kDeg);

    // Reading into a separate list proves that the file on disk holds the route, not just the list
    // in memory.
    CRouteList reread;
    reread.name = "Crossing";
    EXPECT_GE(reread.Read(), 0);
    ASSERT_EQ(reread.GetCount(), 1);
    EXPECT_EQ(reread.GetAt(1)->GetPointCount(), 4);

    // A second load of the same file goes to a database of its own.
    EXPECT_EQ(MakePlnDatabaseName("Crossing"), "Crossing 2");
    EXPECT_EQ(MakePlnDatabaseName("../x"), platform::SafeFileNameComponent("../x"));

    CDolphinMaritime empty;
    // An object without waypoints gives 0, and the list keeps the database loaded above.
    EXPECT_FALSE(MakeRouteDatabaseFromPln(empty, "Other", list));
    EXPECT_EQ(list.name, "Crossing");
    EXPECT_EQ(list.GetCount(), 1);
}

}  // namespace
