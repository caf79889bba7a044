/*
 * Checks the path, date, listing, time and shell helpers, mostly by running tables of inputs
 * against expected results. The tests of path splitting, names and month parsing work on text
 * alone, while the others create real files in a temporary folder that lives as long as the test.
 * The search for overlay data also redirects drive C to such a folder through the environment,
 * which must happen before the helper is called. Output variables are often filled with a marker
 * first, so that a cleared result can be told from an untouched one.
 */
#include "foundation/FileHelpers.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <utime.h>

namespace {

namespace fs = std::filesystem;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

// The point is looked for only behind the last separator, so "Folder.d" lends no extension to
// "NoExtension". A separator at the very start is not a folder and stays in the title, which is
// why "\Chart.tif" gives the title "\Chart".
TEST(FileHelpers, SplitFilePath)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* title;
        const char* extension;
    };
    const Case cases[] = {
        {"\"C:\\Data\\Tide Table.csv\"", "C:\\Data\\", "Tide Table", "csv"},
        {"/home/skipper/MyData/route.rte", "/home/skipper/MyData/", "route", "rte"},
        {"Chart.tif", "", "Chart", "tif"},
        {"\\Chart.tif", "", "\\Chart", "tif"},
        {"C:\\Folder.d\\NoExtension", "C:\\Folder.d\\", "NoExtension", ""},
        {"C:\\a\\archive.tar.gz", "C:\\a\\", "archive.tar", "gz"},
        {"C:\\a\\", "C:\\a\\", "", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path);
        // The "x" shows that all three outputs are overwritten even when the result is empty, as
        // the folder of "Chart.tif" is.
        std::string folder = "x", title = "x", extension = "x";
        SplitFilePath(k.path, folder, title, extension);
        EXPECT_EQ(folder, k.folder);
        EXPECT_EQ(title, k.title);
        EXPECT_EQ(extension, k.extension);
    }
}

TEST(FileHelpers, NamesAndKinds)
{
    // Trimming comes after the extension is cut off, otherwise the blanks before ".tif" would
    // survive.
    EXPECT_EQ(GetFileBaseName("C:\\Charts\\  Solent West  .tif"), "Solent West");
    EXPECT_EQ(GetFileBaseName("/a/b/name"), "name");
    // Quotes are kept here, whereas SplitFilePath removes them.
    EXPECT_EQ(GetFileBaseName("\"quoted\".txt"), "\"quoted\"");

    struct Picture {
        const char* path;
        bool picture;
    };
    // A text without a point is itself taken as the extension, so a bare "BMP" passes. In
    // "a.gif.txt" only the last extension counts.
    for (const Picture& k : {Picture{"photo.jpeg", true}, Picture{"scan.tiff", false},
                             Picture{"C:\\x\\a.PnG", true}, Picture{"BMP", true},
                             Picture{"chart.gtx", false}, Picture{"a.gif.txt", false}}) {
        EXPECT_EQ(IsPictureFile(k.path), k.picture) << k.path;
    }

    // Some kinds share a name (4 and 5, 11 and 12, 16 and 18), so a name cannot be turned back
    // into one kind.
    const std::pair<int, const char*> kinds[] = {
        {-1, ""},          {0, ""},          {1, ""},          {2, "Point"},
        {3, "Divider"},    {4, "Waypoint"},  {5, "Waypoint"},  {6, "Route"},
        {7, "EBL"},        {8, "AIS Target"}, {9, "Vessel"},    {10, "Mark"},
        {11, "Boundary"},  {12, "Boundary"}, {13, "Tidal Port"}, {14, "Tidal Diamond"},
        {15, "Notice To Mariners"}, {16, "Manual NTM"}, {18, "Manual NTM"}, {19, ""},
        {20, ""},          {21, "Wreck"},    {22, "Wind Farm"}, {23, ""},
        {25, ""},          {26, "Casualty"}, {27, "Buoy"},     {28, ""},
    };
    for (const auto& [kind, name] : kinds)
        EXPECT_EQ(GetObjectKindName(kind), name) << kind;
}

TEST(FileHelpers, ParseTitleMonthYear)
{
    struct Case {
        const char* title;
        bool valid;
        int month, year;  // expected out values (-1: left unchanged)
    };
    // A month needs a blank or an underscore on both sides: "June" fails because an "e" follows
    // "Jun", and hyphens do not count. An out-of-range year is still written out, and a missing
    // one gives 0. In "Windfarms_Jan_Feb_2020" January is taken, and "Feb" stands where its year
    // should be, hence 0.
    const Case cases[] = {
        {"Wrecks_Mar_2024", true, 3, 2024},
        {"Offshore Structures Nov 2023", true, 11, 2023},
        {"turbines_dec_2100", true, 12, 2100},
        {"Wrecks_Jan_2015", false, 1, 2015},
        {"Wrecks_Feb_2101", false, 2, 2101},
        {"Wrecks Jun ", false, 6, 0},
        {"Wrecks_Jun_", false, 6, 0},
        {"Wrecks_June_2024", false, -1, -1},
        {"Wrecks-Mar-2024", false, -1, -1},
        {"Windfarms_Jan_Feb_2020", false, 1, 0},  // the first month in calendar order wins
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.title);
        // -1 can be told from the 0 that a month without a year leaves behind.
        int month = -1, year = -1;
        EXPECT_EQ(ParseTitleMonthYear(k.title, month, year), k.valid);
        EXPECT_EQ(month, k.month);
        EXPECT_EQ(year, k.year);
    }
}

TEST(FileHelpers, FindNewestDataFileAmongDatedOverlays)
{
    TempDir drive;
    // Only drive C gets a folder, so a D or E set on the machine running the test cannot influence
    // the search.
    ScopedEnv c("QUORL_DRIVE_C", drive.path().c_str());
    ScopedEnv d("QUORL_DRIVE_D", nullptr);
    ScopedEnv e("QUORL_DRIVE_E", nullptr);
    const fs::path overlays = drive.path() / "MyData" / "Overlays";
    fs::create_directories(overlays);
    // Each decoy fails in one way: 2015 is before the accepted years, the .txt has the wrong
    // extension, Turbines the wrong prefix, and "Wrecks Mar " has no year. The two spellings of
    // March 2024 are separate files only where the file system distinguishes letter case.
    for (const char* name : {"Wrecks_Nov_2023.OVL", "Wrecks_Mar_2024.OVL", "Wrecks_Jan_2015.OVL",
                             "Wrecks_Dec_2030.txt", "Turbines_Dec_2030.OVL", "Wrecks Mar .OVL",
                             "wrecks_mar_2024.ovl"})
        ASSERT_TRUE(WriteFileBytes(overlays / name, "x"));

    std::string found = "unchanged";
    // The year is compared before the month, so March 2024 beats November 2023 although 3 is less
    // than 11.
    ASSERT_TRUE(FindNewestDataFile("Wrecks", found));
    // Both spellings of March 2024 carry the same date; the first in listing order wins.
    EXPECT_EQ(found, drive.folder() + "MyData/Overlays/Wrecks_Mar_2024.OVL");

    ASSERT_TRUE(FindNewestDataFile("Turbines", found));
    EXPECT_EQ(found, drive.folder() + "MyData/Overlays/Turbines_Dec_2030.OVL");

    // The marker is set again because the variable still holds the Turbines path.
    found = "unchanged";
    EXPECT_FALSE(FindNewestDataFile("Windfarms", found));
    EXPECT_EQ(found, "unchanged");

    // The folder is passed without a final separator, and the result still has one. An empty
    // prefix admits every title, so December 2030 wins over all the Wrecks files.
    ASSERT_TRUE(FindNewestDatedFile(overlays.string(), "", "OVL", found));
    EXPECT_EQ(found, overlays.string() + "/Turbines_Dec_2030.OVL");
}

TEST(FileHelpers, ListFolderFiles)
{
    TempDir folder;
    for (const char* name : {"b.shp", "A.SHP", "c.kmz", "noext"})
        ASSERT_TRUE(WriteFileBytes(folder.path() / name, "x"));
    fs::create_directory(folder.path() / "sub.shp");

    // The old entry must vanish, because a listing replaces the contents rather than adding to
    // them.
    std::vector<std::string> names{"stale"};
    EXPECT_EQ(ListFolderFiles(folder.folder(), "shp", names), 3);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "b", "sub"}));

    // Seven are the four files, the sub-folder, "." and "..".
    EXPECT_EQ(ListFolderFiles(folder.folder(), "", names), 7);
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "A.SHP", "b.shp", "c.kmz", "noext",
                                               "sub.shp"}));

    // A missing folder counts as empty, and the seven names of the previous call are cleared.
    EXPECT_EQ(ListFolderFiles(folder.folder() + "missing/", "shp", names), 0);
    EXPECT_TRUE(names.empty());
}

TEST(FileHelpers, GetFileLastWriteTime)
{
    TempDir folder;
    const fs::path file = folder.path() / "dated.bin";
    ASSERT_TRUE(WriteFileBytes(file, "x"));
    // 2024-03-01 00:30:15 UTC.
    const utimbuf times{1709253015, 1709253015};
    ASSERT_EQ(::utime(file.c_str(), &times), 0);

    SystemTimeRecord utc;
    ASSERT_TRUE(GetFileLastWriteTime(file.string(), utc, false));
    EXPECT_EQ(utc.wYear, 2024);
    EXPECT_EQ(utc.wMonth, 3);
    EXPECT_EQ(utc.wDay, 1);
    EXPECT_EQ(utc.wDayOfWeek, 5);  // a Friday
    EXPECT_EQ(utc.wHour, 0);
    EXPECT_EQ(utc.wMinute, 30);
    EXPECT_EQ(utc.wSecond, 15);

    // Local time in zones with an offset, one of them across midnight into the day before.
    struct Zone {
        // In this notation the offset is what must be added to local time to reach universal time,
        // so a minus sign means east. "IST-5:30" turns 00:30 into 06:00, and "NST3:30" goes back
        // to 21:00 on 29 February, 2024 being a leap year.
        const char* tz;
        int day, hour, minute;
    } zones[] = {{"IST-5:30", 1, 6, 0}, {"NST3:30", 29, 21, 0}, {"UTC0", 1, 0, 30}};
    for (const Zone& z : zones) {
        quorl::test::ScopedTimeZone zone(z.tz);
        SystemTimeRecord local;
        ASSERT_TRUE(GetFileLastWriteTime(file.string(), local, true)) << z.tz;
        EXPECT_EQ(local.wDay, z.day) << z.tz;
        EXPECT_EQ(local.wHour, z.hour) << z.tz;
        EXPECT_EQ(local.wMinute, z.minute) << z.tz;
        EXPECT_EQ(local.wSecond, 15) << z.tz;
    }

    SystemTimeRecord missing;
    // A non-zero year beforehand shows that failure clears the record instead of leaving it as it
    // was.
    missing.wYear = 99;
    EXPECT_FALSE(GetFileLastWriteTime((folder.path() / "none").string(), missing, false));
    EXPECT_EQ(missing.wYear, 0);
    EXPECT_EQ(missing.wDay, 0);
}

TEST(FileHelpers, ShellOpensOnlyWebAddressesDocumentsAndPictures)
{
    TempDir folder;
    for (const char* name : {"notice.pdf", "photo.JPG", "run.sh", "app.desktop", "tool.exe",
                             "page.html", "noext"})
        ASSERT_TRUE(WriteFileBytes(folder.path() / name, "x"));
    // A folder with a document's extension must be refused, so the extension alone is not enough.
    fs::create_directory(folder.path() / "dir.pdf");

    struct Case {
        std::string target;
        bool allowed;
    };
    // The scheme is matched in any letter case, but a line break inside the address refuses it
    // even after "https". A local target must exist as a file, so "absent.pdf" fails despite its
    // extension.
    const Case cases[] = {
        {"https://www.admiralty.co.uk/notices", true},
        {"HTTP://example.org/a", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://x\n--evil", false},
        {folder.folder() + "notice.pdf", true},
        {folder.folder() + "photo.JPG", true},
        {folder.folder() + "page.html", true},
        {folder.folder() + "run.sh", false},
        {folder.folder() + "app.desktop", false},
        {folder.folder() + "tool.exe", false},
        {folder.folder() + "noext", false},
        {folder.folder() + "dir.pdf", false},
        {folder.folder() + "absent.pdf", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.target);
        EXPECT_EQ(IsSafeToOpenWithShell(k.target), k.allowed);
        // OpenWithShell is called only for refused targets, since an allowed one would start a
        // desktop program during the test run.
        if (!k.allowed) {
            EXPECT_FALSE(OpenWithShell(k.target));
        }
    }
}

}  // namespace
