/*
 * Checks the route database and the text export by comparing files with bytes put together by
 * hand, so that a mistake made alike in writer and reader cannot cancel itself out. Small helpers
 * build a header, a point record or a sample route; a test then writes or reads a file in its
 * fixture's temporary folder and compares raw bytes, route fields or result codes. Damaged files
 * check both the result and how many routes are kept. The last two tests kill a process in the
 * middle of saving and carry a million points through a save and a load.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/VersionInfo.h"
#include "routes/FullDatabasesForTests.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"
#include "routes/TextExport.h"
#include "routes/TestBytes.h"
#include "tests/support/TestSupport.h"

using quorl::test::ReadFileBytes;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

constexpr double kDeg = 0.017453292519943;

using namespace routes::testbytes;
// With the default 0 the version text stays as it is, which is what the writer puts out. Passing
// '2' or '3' overwrites only the first character, the one the reader takes the format from.
std::string Header(char format = 0)
{
    std::string h = GetVersionText();
    h.resize(32, '\0');
    if (format)
        h[0] = format;
    return h;
}
// A point record of the waypoint layout with only name, position and index set.
std::string Point(const std::string& name, double lon, double lat, int index)
{
    // After the three texts comes a fixed part of 72 bytes: 24 zeros, two doubles, three int32,
    // four single bytes, the index at offset 56, four zeros and the radius. The label mode 1,
    // symbol 8, display 1 and radius 0 must equal what a CWaypoint holds when only its name and
    // position are set, or the byte comparison fails.
    return Text(name) + Text("") + Text("") + std::string(24, '\0') + F64(lon) + F64(lat) + I32(1) + I32(8) + I32(0) +
           std::string(1, '\1') + std::string(3, '\0') + I32(index) + std::string(4, '\0') + F64(0.0);
}

// Takes degrees with latitude first, whereas Point takes radians with longitude first. The
// position keeps longitude in x and latitude in y, so swapping the arguments would still compile
// and give another place.
CWaypoint At(const std::string& name, double latDeg, double lonDeg)
{
    CWaypoint w;
    w.name = name;
    w.position = {lonDeg * kDeg, latDeg * kDeg};
    return w;
}

// The values differ from field to field, so two fields exchanged in the file show up in the
// comparison. The middle spare corridor byte is left unset and is expected as 0 between 1 and 9.
// Several tests build on this route, and the expected bytes and text lines below repeat its
// values.
CRoute Sample()
{
    CRoute r;
    r.name = "Solent";
    r.description = "Cowes to\r\nLymington";
    r.display = true;
    r.showLegLabels = false;
    r.SetSailingMethod(1);
    r.crossTrackTolerance = 0.25;
    r.SetColour(0x00FF00, false);
    r.SetColour(0x0000FF, true);
    r.SetLineWidth(3);
    r.spare = 77;
    r.showCorridor = true;
    r.corridorSpare[0] = 1;
    r.corridorSpare[2] = 9;
    r.corridorColour = 0x123456;
    r.portWidth = 250.0;
    r.starboardWidth = 500.0;
    r.AppendPoint(At("A", 50.76, -1.30));
    r.AppendPoint(At("B", 50.74, -1.45));
    return r;
}

class RouteFileTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string Path(const std::string& f) const { return dir.folder() + f; }
};

TEST_F(RouteFileTest, DatabaseMatchesTheLayoutByteForByteAndReadsBackEqual)
{
    CRouteList list;
    const CRoute sample = Sample();
    list.Add(sample);
    std::string block;
    block += '\1';                         // display
    block += '\0';                         // leg labels
    block += std::string(2, '\0');         // reserved
    // Together with the four bytes before it this makes 4 + 4 + 8 + 4 + 4 + 2 + 2 + 4 = 32 bytes.
    // Each value lands at its rteblock offset, for example the tolerance at 8 and the line width
    // at 24.
    block += I32(1) + F64(0.25) + I32(0x00FF00) + I32(0x0000FF) + U16(3) + U16(77) + std::string(4, '\0');
    ASSERT_EQ(block.size(), 32u);
    // The length 3 is given because the literal holds a zero byte, at which a plain C string would
    // end.
    std::string corridor = std::string(1, '\1') + std::string("\1\0\x09", 3) + I32(0x123456) + F64(250.0) + F64(500.0);
    ASSERT_EQ(corridor.size(), 24u);
    // The degrees are multiplied by the same constant as in At, so the doubles agree to the last
    // bit and whole files can be compared. The indices 1 and 2 come from the order in which Sample
    // appends its points.
    const std::string expected = Header() + I32(1) + Text("Solent") + Text("Cowes to\r\nLymington") + block + I32(2) +
                                 Point("A", -1.30 * kDeg, 50.76 * kDeg, 1) + Point("B", -1.45 * kDeg, 50.74 * kDeg, 2) +
                                 I32(1) + corridor;
    const std::string path = Path("Test.RTE");
    ASSERT_EQ(CRouteFile().WriteDatabase(path, list), kFileOk);
    EXPECT_EQ(ReadFileBytes(path), expected);

    CRouteList back;
    ASSERT_EQ(CRouteFile().ReadDatabase(path, back), kFileOk);
    ASSERT_EQ(back.GetCount(), 1);
    const CRoute& r = *back.GetAt(1);
    EXPECT_EQ(r.name, sample.name);
    EXPECT_EQ(r.description, sample.description);
    EXPECT_EQ(r.showLegLabels, false);
    EXPECT_EQ(r.sailingMethod, 1);
    EXPECT_EQ(r.crossTrackTolerance, 0.25);
    EXPECT_EQ(r.normalColour, 0x00FF00u);
    EXPECT_EQ(r.activeColour, 0x0000FFu);
    EXPECT_EQ(r.lineWidth, 3);
    EXPECT_EQ(r.spare, 77);
    EXPECT_TRUE(r.showCorridor);
    EXPECT_EQ(r.corridorSpare[2], 9);
    EXPECT_EQ(r.corridorColour, 0x123456u);
    EXPECT_EQ(r.portWidth, 250.0);
    EXPECT_EQ(r.starboardWidth, 500.0);
    ASSERT_EQ(r.GetPointCount(), 2);
    EXPECT_EQ(r.GetPointAt(2)->waypoint.name, "B");
    EXPECT_EQ(r.GetPointAt(2)->waypoint.index, 2);
    // The distance is not in the file. It matches only if the reader appends the points in order
    // with the sailing method in place, so that the legs are worked out as they were in the
    // sample.
    EXPECT_DOUBLE_EQ(r.totalDistance, sample.totalDistance);
}

// A point record as earlier versions write it, every field given.
std::string FullPoint(const std::string& name, const std::string& description, const std::string& path, double lon,
                      double lat, std::int32_t label, std::int32_t symbol, std::uint32_t flags, char display,
                      char arrival, std::int32_t index, double radius)
{
    // The same 72-byte fixed part as in Point, but with the arrival byte after the display byte
    // open to the caller. Both are passed as the numbers 0 or 1, not as the digits '0' or '1'.
    return Text(name) + Text(description) + Text(path) + std::string(24, '\0') + F64(lon) + F64(lat) + I32(label) +
           I32(symbol) + I32(static_cast<std::int32_t>(flags)) + std::string(1, display) + std::string(1, arrival) +
           std::string(2, '\0') + I32(index) + std::string(4, '\0') + F64(radius);
}

// Route points with every field of their record set, the texts few points have among them
// (short and long descriptions, a picture's path) and numbers at the ends of what the record
// holds: read, each value is the file's, and written again, the bytes are the file's.
TEST_F(RouteFileTest, PointsWithEveryFieldSetReadExactlyAndWriteTheSameBytes)
{
    const std::string longDescription = "Leave the Brambles cardinal\r\nto starboard, then the Bourne Gap";
    const std::string picture = "C:\\Pictures\\Solent\\Hill Head approach.jpg";
    // The third and fourth points carry the largest and smallest int32 in several fields, and the
    // second has flags with just the top bit set, so a narrowing or sign change on the way would
    // show. The smallest value is spelled -0x7FFFFFFF - 1 because its magnitude does not fit an
    // int32.
    const std::string points =
        FullPoint("Hill Head", longDescription, picture, -1.2345 * kDeg, 50.8123 * kDeg, 3, 31, 0xFFFFFFFFu, 1, 1, 1,
                  0.75) +
        FullPoint("Short", "Anchor", "", -1.3 * kDeg, 50.78 * kDeg, 0, -1, 0x80000000u, 0, 0, 2, 0.0) +
        FullPoint("", "", "a.jpg", 3.14159, -1.5707, 0x7FFFFFFF, -0x7FFFFFFF - 1, 1, 1, 0, 0x7FFFFFFF, -2.5) +
        FullPoint(std::string(40, 'N'), std::string(300, 'd'), std::string(259, 'p'), 0.0, 0.0, -7, 0, 0, 1, 1,
                  -0x7FFFFFFF - 1, 1e300);
    // Here both flag bytes are 1 and the spare is 0xFFFF, so a reader that took the spare as
    // signed or dropped it would write other bytes.
    std::string block = std::string("\1\1", 2) + std::string(2, '\0') + I32(1) + F64(0.5) + I32(0x010203) +
                        I32(0x040506) + U16(4) + U16(0xFFFF) + std::string(4, '\0');
    const std::string corridor =
        std::string(1, '\1') + std::string("\xFF\0\x7F", 3) + I32(0x0A0B0C) + F64(125.0) + F64(750.0);
    const std::string bytes = Header() + I32(1) + Text("Solent marks") + Text("") + block + I32(4) + points + I32(1) +
                              corridor;
    const std::string path = Path("Marks.RTE");
    ASSERT_TRUE(WriteFileBytes(path, bytes));

    CRouteList list;
    ASSERT_EQ(CRouteFile().ReadDatabase(path, list), kFileOk);
    ASSERT_EQ(list.GetCount(), 1);
    const CRoute& route = *list.GetAt(1);
    ASSERT_EQ(route.GetPointCount(), 4);
    const CWaypoint& first = route.GetPointAt(1)->waypoint;
    EXPECT_EQ(first.name, "Hill Head");
    EXPECT_EQ(first.description, longDescription);
    EXPECT_EQ(first.filePath, picture);
    EXPECT_EQ(first.position.x, -1.2345 * kDeg);
    EXPECT_EQ(first.position.y, 50.8123 * kDeg);
    EXPECT_EQ(first.labelMode, 3);
    EXPECT_EQ(first.symbol, 31);
    EXPECT_EQ(first.flags, 0xFFFFFFFFu);
    EXPECT_TRUE(first.display);
    EXPECT_TRUE(first.showArrivalCircle);
    EXPECT_EQ(first.arrivalRadius, 0.75);
    const CWaypoint& second = route.GetPointAt(2)->waypoint;
    EXPECT_EQ(second.description, "Anchor");
    EXPECT_TRUE(second.filePath.empty());
    EXPECT_EQ(second.symbol, -1);
    EXPECT_FALSE(second.display);
    const CWaypoint& third = route.GetPointAt(3)->waypoint;
    EXPECT_TRUE(third.description.empty());
    EXPECT_EQ(third.filePath, "a.jpg");
    EXPECT_EQ(third.labelMode, 0x7FFFFFFF);
    EXPECT_EQ(third.symbol, -0x7FFFFFFF - 1);
    EXPECT_EQ(third.arrivalRadius, -2.5);
    const CWaypoint& fourth = route.GetPointAt(4)->waypoint;
    EXPECT_EQ(fourth.description, std::string(300, 'd'));
    EXPECT_EQ(fourth.filePath, std::string(259, 'p'));
    EXPECT_EQ(fourth.labelMode, -7);
    EXPECT_EQ(fourth.arrivalRadius, 1e300);

    // The reader numbers the points 1..n (as the earlier versions' writer did) and writes them
    // so; the file above holds other indices, which are the only bytes that change.
    std::string renumbered = bytes;
    // Overwrites the index of the 1-based `point` in place. The start offset is 36 + 16 + 4 + 32 +
    // 4 = 92, where the first point record begins.
    const auto setIndex = [&](std::size_t point, std::int32_t index) {
        // After the header, the count, the route's name and description, its block and count.
        std::size_t at = 36 + Text("Solent marks").size() + Text("").size() + 32 + 4;
        // Records vary in length, so the earlier ones have to be walked through. The second point,
        // for example, takes 9 + 10 + 4 bytes of texts and 72 fixed bytes, 95 in all.
        for (std::size_t k = 0; k < point; ++k) {
            for (int t = 0; t < 3; ++t) {
                std::int32_t length = 0;
                // The length is copied out because it may lie at an unaligned address; the copy
                // takes the machine's byte order to be the file's, little-endian.
                std::memcpy(&length, renumbered.data() + at, 4);
                at += 4 + static_cast<std::size_t>(length);
            }
            // `at` now stands behind the three texts, at the start of the fixed part, where the
            // index lies 56 bytes further on.
            if (k + 1 == point)
                std::memcpy(renumbered.data() + at + 56, &index, 4);
            at += 72;
        }
    };
    // The first two points already hold 1 and 2, so bytes change only in the third and fourth.
    for (std::int32_t k = 1; k <= 4; ++k)
        setIndex(static_cast<std::size_t>(k), k);
    const std::string again = Path("Again.RTE");
    ASSERT_EQ(CRouteFile().WriteDatabase(again, list), kFileOk);
    EXPECT_EQ(ReadFileBytes(again), renumbered);
}

TEST_F(RouteFileTest, MissingCorridorSectionGivesTheReaderDefaults)
{
    CRouteList list;
    list.Add(Sample());
    std::string bytes = CRouteFile::DatabaseBytes(list);
    // The file now ends right after the last route record. That counts as a complete file, not as
    // a short one, hence the kFileOk below.
    bytes.resize(bytes.size() - 28);  // the second count and the corridor block
    ASSERT_TRUE(WriteFileBytes(Path("NoCor.RTE"), bytes));
    CRouteList back;
    ASSERT_EQ(CRouteFile().ReadDatabase(Path("NoCor.RTE"), back), kFileOk);
    // The sample was saved with its corridor shown, 250 and 500 metres wide, so these values can
    // only be the reader's own.
    const CRoute& r = *back.GetAt(1);
    EXPECT_FALSE(r.showCorridor);
    EXPECT_EQ(r.corridorColour, 0x0000FFu);
    EXPECT_EQ(r.portWidth, 1000.0);
    EXPECT_EQ(r.starboardWidth, 1000.0);
}

TEST_F(RouteFileTest, MalformedFilesGiveAClearResult)
{
    CRouteList two;
    two.Add(Sample());
    two.Add(Sample());
    const std::string good = CRouteFile::DatabaseBytes(two);
    // Takes off the header and first count (36), the second count (4) and two corridor blocks
    // (48), then halves the rest, since both routes are the same. With this sample that is (566 -
    // 88) / 2 = 239 bytes.
    const std::string oneRecord = good.substr(36, (good.size() - 36 - 4 - 48) / 2);
    struct Case {
        const char* what;
        std::string bytes;
        int result;
        int kept;
    };
    // A route counts as kept only when its record was read to the end, so a cut among its points
    // drops it while the routes before it stay. Counts and lengths near 2^31 must end in
    // kFileShort as the bytes run out. The last case stops 20 bytes into the second route, inside
    // its description.
    const Case cases[] = {
        {"empty", "", kFileShort, 0},
        {"format 2", Header('2') + I32(0), kFileCannotOpen, 0},
        {"no count", Header(), kFileShort, 0},
        {"negative count", Header() + I32(-3), kFileShort, 0},
        {"count promises more", Header() + I32(5) + oneRecord, kFileShort, 1},
        {"huge count", Header() + I32(0x7FFFFFFF) + oneRecord, kFileShort, 1},
        {"huge point count", Header() + I32(1) + Text("R") + Text("") + std::string(32, '\0') + I32(0x7FFFFFFF) +
                                 Point("A", 0.1, 0.2, 1), kFileShort, 0},
        {"huge name length", Header() + I32(1) + I32(0x7FFFFFFF) + "R", kFileShort, 0},
        {"cut inside the second route", good.substr(0, 36 + oneRecord.size() + 20), kFileShort, 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileBytes(Path("Bad.RTE"), c.bytes));
        CRouteList list;
        list.Add(Sample());  // emptied first, whatever the file holds
        EXPECT_EQ(CRouteFile().ReadDatabase(Path("Bad.RTE"), list), c.result) << c.what;
        EXPECT_EQ(list.GetCount(), c.kept) << c.what;
    }
}

TEST_F(RouteFileTest, Format3IsOneRouteNamedAfterTheFile)
{
    // 32 + 68 = 100 bytes come before the first point record.
    std::string bytes = Header('3') + std::string(68, 'x');
    auto record = [](const std::string& name, double lon, double lat, bool terminated) {
        std::string r(336, '\0');
        std::memcpy(r.data() + 17, name.data(), name.size());
        // Fills the name field right up to the longitude at 280 with no zero in it, 280 - 17 = 263
        // characters. A reader looking for a terminator without a bound would run on into the
        // coordinates.
        if (!terminated)
            std::memset(r.data() + 17, 'N', 280 - 17);
        std::memcpy(r.data() + 280, &lon, 8);
        std::memcpy(r.data() + 288, &lat, 8);
        return r;
    };
    // The last 100 bytes are fewer than the 336 of a record and must neither add a point nor turn
    // the result into an error.
    bytes += record("Start", -0.02, 0.88, true) + record("", -0.03, 0.881, false) + std::string(100, '\0');
    ASSERT_TRUE(WriteFileBytes(Path("OLD.RTE"), bytes));
    CRouteList list;
    ASSERT_EQ(CRouteFile().ReadDatabase(Path("OLD.RTE"), list), kFileOk);
    ASSERT_EQ(list.GetCount(), 1);
    const CRoute& r = *list.GetAt(1);
    EXPECT_EQ(r.name, "OLD");
    EXPECT_EQ(r.sailingMethod, 1);
    EXPECT_FALSE(r.showLegLabels);
    EXPECT_EQ(r.lineWidth, 2);
    EXPECT_EQ(r.normalColour, 0xFF0000u);
    ASSERT_EQ(r.GetPointCount(), 2);  // the trailing partial record is ignored
    EXPECT_EQ(r.GetPointAt(1)->waypoint.name, "Start");
    EXPECT_EQ(r.GetPointAt(2)->waypoint.name, std::string(263, 'N'));  // bounded by the record
    EXPECT_EQ(r.GetPointAt(2)->waypoint.position.x, -0.03);
}

TEST_F(RouteFileTest, TextExportRoundTripAndAllOrNothingImport)
{
    CRouteList list;
    list.Add(Sample());
    CRoute gc = Sample();
    gc.name = "Ocean";
    gc.SetSailingMethod(0);
    list.Add(gc);
    const std::string path = Path("routes.txt");
    ASSERT_EQ(list.Write(path.c_str()), kFileOk);
    const std::string bytes = ReadFileBytes(path);
    // Quotation marks are the Windows-1252 guillemets and the line break in the description
    // becomes one pilcrow, which keeps the route on one line. Colours are decimal, 0x00FF00 giving
    // 00065280, and the last field is the number of point lines. The literal is split after \xAB
    // because the C of "Cowes" would be taken as another hex digit.
    EXPECT_NE(bytes.find("\r\n2\r\n\xABSolent\xBB,\xAB" "Cowes to\xB6Lymington\xBB,1,1,0,1,0.250,00065280,00000255,3,00000077,2\r\n"),
              std::string::npos);
    CRouteList back;
    ASSERT_EQ(back.Read(path.c_str()), kFileOk);
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.GetAt(1)->description, "Cowes to\r\nLymington");
    EXPECT_EQ(back.GetAt(2)->sailingMethod, 0);
    EXPECT_EQ(back.GetAt(2)->GetPointCount(), 2);
    EXPECT_EQ(back.GetAt(1)->portWidth, 10000.0);  // the text carries no corridor

    // A route line that promises more points than follow: nothing is imported.
    std::string cut = bytes.substr(0, bytes.rfind("\xAB" "B\xBB"));
    // The cut falls before the last point of the second route. The first route is still whole, and
    // `back` holds two routes from the import above, so the 0 below shows both that the list was
    // emptied and that no part was taken over.
    ASSERT_TRUE(WriteFileBytes(path, cut));
    EXPECT_EQ(back.Read(path.c_str()), kFileShort);
    EXPECT_EQ(back.GetCount(), 0);
    // Here the file ends before any count line, which is a short file; the loop below has a count
    // line with an unusable value, which gives another result.
    ASSERT_TRUE(WriteFileBytes(path, routes::ExportBanner() + "\"1.26.1.1\"\n"));
    EXPECT_EQ(back.Read(path.c_str()), kFileShort);
    // A count that is not a positive number is a damaged file, never an empty database.
    for (const char* count : {"0", "-2", "two", ""}) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(WriteFileBytes(path, routes::ExportBanner() + "\"1.26.1.1\"\n" + count + "\n"));
        EXPECT_EQ(back.Read(path.c_str()), kFileBadBanner);
        EXPECT_EQ(back.GetCount(), 0);
    }
}

TEST_F(RouteFileTest, AnEmptyListDeletesTheDatabase)
{
    // The old content need not be a readable database for the deletion to succeed.
    ASSERT_TRUE(WriteFileBytes(Path("E.RTE"), "old"));
    CRouteList list;
    EXPECT_EQ(CRouteFile().WriteDatabase(Path("E.RTE"), list), kFileOk);
    EXPECT_FALSE(std::filesystem::exists(Path("E.RTE")));
}

// A writer killed at any moment of a save leaves the old database or the new one, whole.
TEST_F(RouteFileTest, KillingTheWriterMidSaveLeavesAWholeDatabase)
{
    CRouteList oldList, newList;
    oldList.Add(Sample());
    // 200 routes of 52 points make the new file far larger than the old one, so a mixture of the
    // two or a partly written file would match neither.
    for (int i = 0; i < 200; ++i) {
        CRoute r = Sample();
        for (int k = 0; k < 50; ++k)
            r.AppendPoint(At("P" + std::to_string(k), 50 + k * 0.01, -1 - i * 0.001));
        newList.Add(r);
    }
    const std::string path = Path("Kill.RTE");
    ASSERT_EQ(CRouteFile().WriteDatabase(path, oldList), kFileOk);
    const std::string oldBytes = ReadFileBytes(path);
    const std::string newBytes = CRouteFile::DatabaseBytes(newList);
    // Even rounds save the old list and odd rounds the new one, so the file changes between the
    // two states as the rounds go on.
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot return into the test framework and
            // run the remaining tests a second time.
            for (;;)
                // Killed while it writes: the result is never looked at.
                static_cast<void>(CRouteFile().WriteDatabase(path, (round % 2) ? newList : oldList));
        }
        // The delay grows from 2 ms to 18.5 ms over the rounds, so that the kill falls at
        // different moments of a save.
        usleep(static_cast<useconds_t>(2000 + round * 1500));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child's end makes sure that nothing is still writing when the file is
        // read.
        waitpid(child, &status, 0);
        const std::string now = ReadFileBytes(path);
        EXPECT_TRUE(now == oldBytes || now == newBytes) << "round " << round << ": " << now.size() << " bytes";
    }
}

}  // namespace

// A year's track kept as a route database, a fix every half minute at sea: a million points,
// some 92 MB. The program writes it and reads it back whole.
TEST_F(RouteFileTest, AYearsTrackOfAMillionPointsIsWrittenAndReadBackWhole)
{
    constexpr std::size_t kPoints = 1000000;
    std::string path = Path("Year.RTE");
    {
        // This scope frees the written list before the file is read, so the two sets of a million
        // points are never in memory together.
        CRouteList list;
        std::size_t fix = 0;
        // One route a day with 24 * 120 = 2880 fixes gives 347 full days, or 999,360 points, and a
        // 348th route with the remaining 640.
        for (int day = 1; fix < kPoints; ++day) {
            auto route = std::make_unique<CRoute>();
            route->name = routes::fulldatabases::Numbered("DAY ", static_cast<std::size_t>(day));
            route->SetSailingMethod(1);
            for (int k = 0; k < 2880 && fix < kPoints; ++k)
                route->AppendPoint(routes::fulldatabases::TrackFix(fix++));
            // The list takes over the route, so `route` is empty afterwards and a new one is made
            // for the next day.
            list.Append(std::move(route));
        }
        ASSERT_EQ(CRouteFile().WriteDatabase(path, list), 1);
    }
    // A point needs at least 84 bytes, three lengths and the fixed part, before its texts; a
    // smaller file would mean missing points.
    EXPECT_GT(std::filesystem::file_size(path), 90'000'000u);
    CRouteList read;
    ASSERT_EQ(CRouteFile().ReadDatabase(path, read), 1);
    std::size_t points = 0;
    for (int i = 1; i <= read.GetCount(); ++i)
        points += static_cast<std::size_t>(read.GetAt(i)->GetPointCount());
    EXPECT_EQ(points, kPoints);
    const CRoute& last = *read.GetAt(read.GetCount());
    // Besides the total, the name of the very last fix shows that the order held to the end.
    EXPECT_EQ(last.GetPointAt(last.GetPointCount())->waypoint.name, routes::fulldatabases::TrackFix(kPoints - 1).name);
}
