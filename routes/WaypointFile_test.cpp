/*
 * Checks the waypoint files from both sides: expected binary databases are put together by hand
 * from the byte helpers and compared with what CWaypointFile writes, and hand-made or damaged
 * files are fed to its readers. Most tests share a fixture that gives them a temporary folder,
 * write a file there, and read it back into a second list. The later tests check the CSV line by
 * itself and through GPSBabel, and the settings a list keeps between runs. Result codes are
 * checked along with the list contents, because a failed read can still leave whole records
 * behind.
 */
#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "foundation/DataFolders.h"
#include "foundation/VersionInfo.h"
#include "routes/TextExport.h"
#include "routes/WaypointFile.h"
#include "routes/WaypointList.h"
#include "routes/TestBytes.h"
#include "tests/support/TestSupport.h"

using quorl::test::ReadFileBytes;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

using namespace routes::testbytes;

// The resize pads a short version text with zero bytes and cuts a long one, so the count always
// starts at offset 32.
std::string Header()
{
    std::string h = GetVersionText();
    h.resize(32, '\0');
    return h;
}

// The record of the layout table: three texts and the 72-byte block.
std::string Record(const std::string& name, const std::string& description, const std::string& path, double lon,
                   double lat, int label, int symbol, std::uint32_t flags, bool display, bool arrival, int index,
                   double radius)
{
    // Built in file order, so each piece must have its exact width: 24 reserved zeros, two doubles
    // to 40, three 4-byte values to 52, two flag bytes to 54, two zeros to 56, the index to 60,
    // four zeros to 64 and the radius to 72. A changed field shifts everything after it, which the
    // size check catches only when the total changes.
    std::string block(24, '\0');
    block += F64(lon) + F64(lat) + I32(label) + I32(symbol) + I32(static_cast<std::int32_t>(flags));
    block += static_cast<char>(display ? 1 : 0);
    block += static_cast<char>(arrival ? 1 : 0);
    block += std::string(2, '\0') + I32(index) + std::string(4, '\0') + F64(radius);
    EXPECT_EQ(block.size(), 72u);
    return Text(name) + Text(description) + Text(path) + block;
}

// Takes longitude before latitude, both in radians, because position.x is the longitude. The other
// fields keep the defaults of CWaypoint.
CWaypoint Point(const std::string& name, double lon, double lat)
{
    CWaypoint w;
    w.name = name;
    w.position = {lon, lat};
    return w;
}

class WaypointFileTest : public ::testing::Test {
protected:
    TempDir dir;
    // The file name is joined to the folder without adding a separator, so folder() has to end
    // with one.
    std::string Path(const std::string& file) const { return dir.folder() + file; }
};

TEST_F(WaypointFileTest, BinaryDatabaseMatchesTheLayoutByteForByteAndReadsBackEqual)
{
    CWaypointList list;
    CWaypoint a = Point("Needles", -0.0275, 0.8846);
    a.description = "Fairway\r\nkeep clear";
    a.filePath = "C:\\Pictures\\needles.jpg";
    a.labelMode = 3;
    a.symbol = 12;
    a.flags = 0xA5A5;
    a.showArrivalCircle = true;
    a.arrivalRadius = 0.25;
    list.Add(a);
    CWaypoint b = Point("", 3.1415, -1.5707);  // empty texts write no bytes
    b.display = false;
    b.symbol = -1;
    list.Add(b);

    // The indices 1 and 2 are not set on a or b; CWaypointList::Add numbers its copies, and those
    // numbers are what reach the file. The label mode 1 in the second record is likewise the
    // default of an untouched waypoint.
    const std::string expected = Header() + I32(2) +
                                 Record("Needles", "Fairway\r\nkeep clear", "C:\\Pictures\\needles.jpg", -0.0275,
                                        0.8846, 3, 12, 0xA5A5, true, true, 1, 0.25) +
                                 Record("", "", "", 3.1415, -1.5707, 1, -1, 0, false, false, 2, 0.0);
    ASSERT_EQ(list.Write(nullptr), 0);  // no name: nothing written
    const std::string path = Path("Test.WPT");
    ASSERT_EQ(CWaypointFile().WriteDatabase(path, list), kFileOk);
    EXPECT_EQ(ReadFileBytes(path), expected);

    CWaypointList back;
    ASSERT_EQ(CWaypointFile().ReadDatabase(path, back), kFileOk);
    ASSERT_EQ(back.GetCount(), 2);
    for (int i = 1; i <= 2; ++i) {
        const CWaypoint& x = *list.GetAt(i);
        const CWaypoint& y = *back.GetAt(i);
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.description, y.description);
        EXPECT_EQ(x.filePath, y.filePath);
        EXPECT_EQ(x.position, y.position);
        EXPECT_EQ(x.labelMode, y.labelMode);
        EXPECT_EQ(x.symbol, y.symbol);
        EXPECT_EQ(x.flags, y.flags);
        EXPECT_EQ(x.display, y.display);
        EXPECT_EQ(x.showArrivalCircle, y.showArrivalCircle);
        EXPECT_EQ(x.arrivalRadius, y.arrivalRadius);
        EXPECT_EQ(y.index, i);
    }
}

TEST_F(WaypointFileTest, ReadingAppendsAndLimitsTheSymbol)
{
    const std::string path = Path("Sym.WPT");
    // Symbol 40 and index 7 are both values that must not survive the read: the first is beyond
    // 31, and the second is replaced by the position in a list that already holds one waypoint.
    ASSERT_TRUE(WriteFileBytes(path, Header() + I32(1) +
                                         Record("A", "", "", 0.1, 0.2, 1, 40, 0, true, false, 7, 0.0)));
    CWaypointList list;
    list.Add(Point("Existing", 0, 0));
    ASSERT_EQ(CWaypointFile().ReadDatabase(path, list), kFileOk);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(2)->symbol, 6);
    EXPECT_EQ(list.GetAt(2)->index, 2);  // the list numbers what it adds
}

TEST_F(WaypointFileTest, MalformedFilesGiveAClearResultAndKeepWhatWasWhole)
{
    const std::string good = Record("A", "d", "", 0.1, 0.2, 1, 8, 0, true, false, 1, 0.0);
    std::string hugeLength = I32(0x7FFFFFF0) + "xyz";
    // The 100 bytes that follow exceed the 84 of the smallest record, so the read has to fail on
    // the sign of the length and not for want of bytes.
    std::string negativeLength = I32(-5) + std::string(100, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        int result;
        int kept;
    };
    // The last figure is how many whole records stand before the damage. With a count of 3 and one
    // record present, that record is kept and the result is still kFileShort. A record "A", "d",
    // "" takes 5 + 5 + 4 + 72 = 86 bytes, so cutting 5 leaves its texts whole and breaks only the
    // block.
    const Case cases[] = {
        {"empty file", "", kFileShort, 0},
        {"header only", Header(), kFileShort, 0},
        {"negative count", Header() + I32(-1), kFileShort, 0},
        {"count promises more", Header() + I32(3) + good, kFileShort, 1},
        {"huge count", Header() + I32(0x7FFFFFFF) + good + good, kFileShort, 2},
        {"record cut in its block", Header() + I32(2) + good + good.substr(0, good.size() - 5), kFileShort, 1},
        {"huge name length", Header() + I32(1) + hugeLength, kFileShort, 0},
        {"negative name length", Header() + I32(1) + negativeLength, kFileShort, 0},
        {"description beyond the end", Header() + I32(1) + Text("A") + I32(500) + "short", kFileShort, 0},
    };
    for (const Case& c : cases) {
        const std::string path = Path("Bad.WPT");
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        // A fresh list for each case, since reading appends and earlier records would be counted
        // again.
        CWaypointList list;
        EXPECT_EQ(CWaypointFile().ReadDatabase(path, list), c.result) << c.what;
        EXPECT_EQ(list.GetCount(), c.kept) << c.what;
    }
    CWaypointList list;
    EXPECT_EQ(CWaypointFile().ReadDatabase(Path("missing.WPT"), list), kFileCannotOpen);
}

TEST_F(WaypointFileTest, AnEmptyListDeletesTheDatabase)
{
    const std::string path = Path("Gone.WPT");
    CWaypointList list;
    EXPECT_EQ(CWaypointFile().WriteDatabase(path, list), kFileOk);  // no file: still fine
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    EXPECT_EQ(CWaypointFile().WriteDatabase(path, list), kFileOk);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(WaypointFileTest, AFailedSaveLeavesTheOldDatabase)
{
    const std::string path = Path("Keep.WPT");
    CWaypointList list;
    list.Add(Point("A", 0.1, 0.2));
    ASSERT_EQ(CWaypointFile().WriteDatabase(path, list), kFileOk);
    const std::string before = ReadFileBytes(path);
    list.Add(Point("B", 0.3, 0.4));
    // A file size limit below the new file's size makes its write fail part way, for root too.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the size limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error instead, and WriteDatabase can report it.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // One waypoint with a one-letter name makes a file of 36 + 85 = 121 bytes and two make 206, so
    // 64 stops the new file early. Only the soft limit is lowered, so it can be raised again
    // without privileges.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = CWaypointFile().WriteDatabase(path, list);
    // Both settings are put back before anything is checked, as they hold for the whole process.
    // The limit goes first, so the signal never has its default effect while the small limit is in
    // force.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, kFileCannotOpen);
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST_F(WaypointFileTest, TextExportLayoutAndRoundTrip)
{
    CWaypointList list;
    // 1°17.5' west and 50°45.25' north, turned into radians; west is negative.
    CWaypoint a = Point("WP1", -(1 + 17.5 / 60) * 0.017453292519943, (50 + 45.25 / 60) * 0.017453292519943);
    a.description = "two\r\nlines";
    a.labelMode = 2;
    a.symbol = 40;  // text lines keep any symbol
    a.flags = 12;
    a.showArrivalCircle = true;
    a.arrivalRadius = 0.5;
    list.Add(a);
    const std::string path = Path("export.txt");
    ASSERT_EQ(CWaypointFile().ExportText(path, list), kFileOk);
    const std::string bytes = ReadFileBytes(path);
    const std::string banner = routes::ToFileLineEnds(routes::ExportBanner());
    // 211 is the length before the line ends are converted for the file, so the banner is compared
    // and skipped by its converted size.
    ASSERT_EQ(routes::ExportBanner().size(), 211u);
    ASSERT_EQ(bytes.substr(0, banner.size()), banner);
    const std::string rest = bytes.substr(banner.size());
    // The 4 extra characters are the two quotes, the carriage return and the line feed.
    EXPECT_EQ(rest.substr(0, GetVersionText().size() + 4), "\"" + GetVersionText() + "\"\r\n");
    // In Windows-1252 the bytes AB and BB are the angle quotes around each text, and B6 is the
    // paragraph sign that stands for a CR LF inside a description, so one waypoint stays on one
    // line.
    EXPECT_NE(rest.find("\xABWP1\xBB,\xABtwo\xB6lines\xBB,\xAB\xBB,\xAB"), std::string::npos);
    // The flags are written in decimal, padded to eight digits: 12 gives 00000012, where
    // hexadecimal would give 0000000C.
    EXPECT_NE(rest.find(",2,40,00000012,1,0.500\r\n"), std::string::npos) << rest;

    CWaypointList back;
    ASSERT_EQ(CWaypointFile().ImportText(path, back), kFileOk);
    ASSERT_EQ(back.GetCount(), 1);
    const CWaypoint& b = *back.GetAt(1);
    EXPECT_EQ(b.name, "WP1");
    EXPECT_EQ(b.description, "two\r\nlines");
    EXPECT_EQ(b.symbol, 40);
    EXPECT_EQ(b.labelMode, 2);
    EXPECT_EQ(b.flags, 12u);
    EXPECT_TRUE(b.showArrivalCircle);
    // The text holds rounded minutes, so the position does not come back bit for bit; 1e-8 radians
    // is about 6 cm on the ground.
    EXPECT_NEAR(b.position.x, a.position.x, 1e-8);
    EXPECT_NEAR(b.position.y, a.position.y, 1e-8);
}

TEST_F(WaypointFileTest, ImportMergesAndSkipsKnownWaypoints)
{
    CWaypointList list;
    list.Add(Point("A", 0.01, 0.02));
    const std::string path = Path("merge.txt");
    ASSERT_EQ(CWaypointFile().ExportText(path, list), kFileOk);
    CWaypointList target;
    ASSERT_EQ(CWaypointFile().ImportText(path, target), kFileOk);
    ASSERT_EQ(CWaypointFile().ImportText(path, target), kFileOk);
    EXPECT_EQ(target.GetCount(), 1);  // same name, same position: added once
    // 0.001 radians is about 3.4 minutes of latitude, far more than the rounding of the text, so
    // the file's waypoint no longer matches the one in the list.
    target.GetAt(1)->position.y += 0.001;
    ASSERT_EQ(CWaypointFile().ImportText(path, target), kFileOk);
    EXPECT_EQ(target.GetCount(), 2);  // same name elsewhere: added
}

TEST_F(WaypointFileTest, ImportCutsOverlongTextsAndRefusesAShortBanner)
{
    const std::string longName(400, 'N');
    // The literals are split after \xAB where the text goes on with d, 5 or 1, because a hex
    // escape takes in every hex digit that follows it.
    const std::string line = "\xAB" + longName + "\xBB,\xAB" + "d\xBB,\xAB\xBB,\xAB" + "50 deg\xBB,\xAB" + "1 deg\xBB,1,8,00000000,0,0.000\n";
    const std::string path = Path("long.txt");
    // The banner and lines end in bare line feeds here, unlike an export, and the import takes
    // them. The last line holds no waypoint and must not change the result.
    ASSERT_TRUE(WriteFileBytes(path, routes::ExportBanner() + "\"1.26.12.1\"\n" + line + "garbage line\n"));
    CWaypointList list;
    ASSERT_EQ(CWaypointFile().ImportText(path, list), kFileOk);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(1)->name, std::string(256, 'N'));

    ASSERT_TRUE(WriteFileBytes(path, routes::ExportBanner().substr(0, 100)));
    EXPECT_EQ(CWaypointFile().ImportText(path, list), kFileBadBanner);
    // The banner is whole this time, so it is the version line that gets the file refused.
    ASSERT_TRUE(WriteFileBytes(path, routes::ExportBanner() + "\"1.2\"\n"));
    EXPECT_EQ(CWaypointFile().ImportText(path, list), kFileBadBanner);
}

TEST(WaypointCsv, LinesAndHemispheres)
{
    struct Case {
        double latDeg, lonDeg;
        const char* expected;
    };
    const double r = 0.017453292519943;
    // The third case is about rounding: 59.9999999 minutes becomes 60.0000 at four decimals and
    // has to carry into the degrees, giving 51,00.0000. Zero counts as north and east.
    for (const Case& c : {Case{0.0, 0.0, "P,00,00.0000,N,000,00.0000,E\r\n"},
                          Case{-(33 + 51.5 / 60), 151 + 12.25 / 60, "P,33,51.5000,S,151,12.2500,E\r\n"},
                          Case{50 + 59.9999999 / 60, -(1 + 0.5 / 60), "P,51,00.0000,N,001,00.5000,W\r\n"}}) {
        CWaypoint w = Point("P", c.lonDeg * r, c.latDeg * r);
        EXPECT_EQ(FormatWaypointCsvLine(w), c.expected);
    }
}

// The CSV export read by GPSBabel's universal CSV reader gives the same positions.
TEST_F(WaypointFileTest, CsvExportReadByGpsBabelHoldsTheSamePositions)
{
    if (std::system("command -v gpsbabel >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "gpsbabel is not installed";
    const double r = 0.017453292519943;
    CWaypointList list;
    const double positions[][2] = {{50.7636, -1.2972}, {-33.8568, 151.2153}, {0.0, 0.0}, {64.1466, -21.9426}};
    for (int i = 0; i < 4; ++i)
        list.Add(Point("WP" + std::to_string(i + 1), positions[i][1] * r, positions[i][0] * r));
    // A CSV with a header naming the columns, as GPSBabel's unicsv reads it: degrees and
    // decimal minutes become decimal degrees.
    std::string csv = "name,lat,lon\n";
    for (int i = 1; i <= 4; ++i) {
        const std::string line = FormatWaypointCsvLine(*list.GetAt(i));
        char name[32], ns, ew;
        int latD, lonD;
        double latM, lonM;
        // All 7 conversions must succeed, or the variables used below would be unset. The width 31
        // leaves room for the terminator in name.
        ASSERT_EQ(std::sscanf(line.c_str(), "%31[^,],%d,%lf,%c,%d,%lf,%c", name, &latD, &latM, &ns, &lonD, &lonM, &ew), 7);
        csv += std::string(name) + "," + (ns == 'S' ? "S" : "N") + std::to_string(latD) + " " + std::to_string(latM) +
               "," + (ew == 'W' ? "W" : "E") + std::to_string(lonD) + " " + std::to_string(lonM) + "\n";
    }
    const std::string in = Path("in.csv"), out = Path("out.gpx");
    ASSERT_TRUE(WriteFileBytes(in, csv));
    ASSERT_EQ(std::system(("gpsbabel -i unicsv -f " + in + " -o gpx -F " + out + " 2>/dev/null").c_str()), 0);
    const std::string gpx = ReadFileBytes(out);
    for (int i = 0; i < 4; ++i) {
        const std::string tag = "<name>WP" + std::to_string(i + 1) + "</name>";
        const std::size_t nameAt = gpx.find(tag);
        ASSERT_NE(nameAt, std::string::npos) << gpx;
        // The coordinates are attributes of the element that encloses the name, so the search runs
        // backwards from the name to the nearest opening tag.
        const std::size_t wpt = gpx.rfind("<wpt lat=\"", nameAt);
        double lat = 0, lon = 0;
        ASSERT_EQ(std::sscanf(gpx.c_str() + wpt, "<wpt lat=\"%lf\" lon=\"%lf\"", &lat, &lon), 2);
        // Four decimals of minutes: within 0.00005' = 0.0000009 degrees.
        EXPECT_NEAR(lat, positions[i][0], 1e-6) << i;
        EXPECT_NEAR(lon, positions[i][1], 1e-6) << i;
    }
}

TEST(WaypointSettings, SymbolSizeIsKeptInRange)
{
    TempDir drive;
    // Points the drive folder at a temporary one, so the test starts without saved settings.
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    CWaypointList list;
    EXPECT_FALSE(list.ReadSettings());
    EXPECT_EQ(list.symbolSize, 2);
    // The size must be set before SetFileName, which saves the name and size together. 7 is
    // outside 0..4, so reading gives 2 while the name comes back as saved.
    list.symbolSize = 7;
    list.SetFileName("WDB1");
    CWaypointList back;
    EXPECT_TRUE(back.ReadSettings());
    EXPECT_EQ(back.name, "WDB1");
    EXPECT_EQ(back.symbolSize, 2);
}

}  // namespace
