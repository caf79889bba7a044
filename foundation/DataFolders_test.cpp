/*
 * Runs the data folder getters against pretend drives: environment variables point C:, D: and E:
 * at temporary folders, and the tests lay out folders or redirect files there, call a getter and
 * compare the returned path and what is on the disk. Only C: is present at the start of a test;
 * FixedDrives switches the others. Since the getters look at the disk on every call, one test can
 * change the layout between calls. The program name is kept for the whole process, so it outlives
 * the test that sets it.
 */
#include "foundation/DataFolders.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <memory>

namespace {

namespace fs = std::filesystem;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

bool IsFolder(const std::string& path)
{
    return fs::is_directory(path);
}

// Three temporary folders play the drives C:, D: and E:; D: and E: are present only when the
// test switches them on.
class DataFoldersTest : public ::testing::Test {
protected:
    // Declared before the environment settings because envC's initialiser reads c.path(), and
    // members are built in the order of their declaration.
    TempDir c, d, e;
    ScopedEnv envC{"QUORL_DRIVE_C", c.path().c_str()};
    // Held by pointer so that FixedDrives can end a setting in the middle of a test and begin
    // another; a null value means the drive is absent.
    std::unique_ptr<ScopedEnv> envD = std::make_unique<ScopedEnv>("QUORL_DRIVE_D", nullptr);
    std::unique_ptr<ScopedEnv> envE = std::make_unique<ScopedEnv>("QUORL_DRIVE_E", nullptr);

    void FixedDrives(bool withD, bool withE)
    {
        // The old setting must be restored before the new one is made.
        envD.reset();
        envE.reset();
        // Assigning without the resets above would build the new setting first and destroy the old
        // one afterwards, putting the earlier value back over the new.
        envD = std::make_unique<ScopedEnv>("QUORL_DRIVE_D", withD ? d.path().c_str() : nullptr);
        envE = std::make_unique<ScopedEnv>("QUORL_DRIVE_E", withE ? e.path().c_str() : nullptr);
    }

    // Writes the redirect file for a folder name on C:, replacing an earlier one. The bytes go in
    // as given, so a test chooses the blanks and line ends itself. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void Redirect(const std::string& name, const std::string& bytes)
    {
        fs::create_directories(c.path() / "MyDrives");
        ASSERT_TRUE(WriteFileBytes(c.path() / "MyDrives" / (name + ".INI"), bytes));
    }
};

TEST_F(DataFoldersTest, DriveCasesOfTheDataFolders)
{
    struct Case {
        const char* what;
        bool withD, withE;
        const char* existsOn;  // drive holding "MyData" before the call, or nullptr
        char expectedDrive;
    };
    const Case cases[] = {
        {"on C:", true, true, "C", 'C'},
        {"nowhere, D: fixed: created on D:", true, false, nullptr, 'D'},
        {"nowhere, D: and E: fixed: created on D:", true, true, nullptr, 'D'},
        {"nowhere, only E: fixed: created on E:", false, true, nullptr, 'E'},
        {"nowhere, no fixed drive but C:", false, false, nullptr, 'C'},
        {"only on E: is found there, not made again on D:", true, true, "E", 'E'},
        {"only on D:", true, true, "D", 'D'},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // A folder left by the case before would be found first and decide this one, so all three
        // drives are emptied.
        for (auto* drive : {&c, &d, &e})
            fs::remove_all(drive->path() / "MyData");
        FixedDrives(k.withD, k.withE);
        const std::map<char, const TempDir*> drives{{'C', &c}, {'D', &d}, {'E', &e}};
        if (k.existsOn)
            fs::create_directory(drives.at(k.existsOn[0])->path() / "MyData");

        // A getter with a sub-folder goes through the search, the creation and the added level in
        // one call.
        const std::string expected = drives.at(k.expectedDrive)->folder() + "MyData/Routes/";
        EXPECT_EQ(GetRoutesFolder(), expected);
        EXPECT_TRUE(IsFolder(expected));
        // The drives not chosen must stay untouched: with "MyData" only on E:, a new one on D:
        // would be found before it at the next call.
        for (const auto& [letter, drive] : drives) {
            if (letter != k.expectedDrive) {
                EXPECT_FALSE(fs::exists(drive->path() / "MyData")) << letter;
            }
        }
        EXPECT_TRUE(DataFolderExists("MyData"));
    }
}

TEST_F(DataFoldersTest, DataFolderExistsCreatesNothing)
{
    FixedDrives(true, true);
    EXPECT_FALSE(DataFolderExists("MyOutput"));
    for (auto* drive : {&c, &d, &e}) {
        EXPECT_FALSE(fs::exists(drive->path() / "MyOutput"));
        // Looking for a redirect file only puts its path together; it must not make the "MyDrives"
        // folder.
        EXPECT_FALSE(fs::exists(drive->path() / "MyDrives"));
    }
    // E: is the last drive searched, so finding the folder here shows that the search runs through
    // to the end.
    fs::create_directory(e.path() / "MyOutput");
    EXPECT_TRUE(DataFolderExists("MyOutput"));
}

TEST_F(DataFoldersTest, RedirectFileMovesAFolder)
{
    TempDir elsewhere;
    const std::string stored = elsewhere.path().string();  // no trailing slash
    Redirect("MyCharts", stored + "  \r\nsecond line is ignored\r\n");
    // This getter and GetMyChartsFolder below reach the redirect by different helpers, so both are
    // checked. The stored path has no final slash; one is added before the sub-folder, giving
    // "<stored>/Charts/".
    EXPECT_EQ(GetChartsFolder(), stored + "/Charts/");
    EXPECT_TRUE(IsFolder(stored + "/Charts/"));
    EXPECT_EQ(GetMyChartsFolder("Plans"), stored + "/Plans/");
    EXPECT_FALSE(fs::exists(c.path() / "MyCharts"));
    EXPECT_TRUE(DataFolderExists("MyCharts"));
}

TEST_F(DataFoldersTest, RedirectFileWithAWindowsDrivePath)
{
    // The redirect names D:, which must be present for the stored path to be translated into a
    // folder of this machine.
    FixedDrives(true, false);
    Redirect("MyData", "D:\\Boat Data\\Store\n");
    EXPECT_EQ(GetWaypointsFolder(), d.folder() + "Boat Data/Store/Waypoints/");
    EXPECT_TRUE(IsFolder(d.folder() + "Boat Data/Store/Waypoints/"));
}

TEST_F(DataFoldersTest, UnusableRedirectFallsBackToTheDrives)
{
    // The blank lines hold no path, the relative and network paths are refused by
    // CreateFolderPath, and E: has no folder to translate to. Each time the drive search takes
    // over, and with D: and E: absent it ends on C:.
    for (const char* stored : {"", "   \r\n", "relative\\folder", "\\\\server\\share\\MyData",
                               "E:\\MyData (E: is not a drive here)"}) {
        SCOPED_TRACE(stored);
        Redirect("MyData", stored);
        EXPECT_EQ(GetBuoysFolder(), c.folder() + "MyData/Buoys/");
    }
}

TEST_F(DataFoldersTest, SettingsAreNeverRedirectedAndUseTheProgramName)
{
    TempDir elsewhere;
    Redirect("MySettings", elsewhere.path().string());
    SetProgramPathForSettings("/opt/quorl/bin/Quorl");
    // The settings getter goes straight to the drive search and does not ask for a redirect, so
    // the file written above changes nothing.
    EXPECT_EQ(GetMySettingsFolder(), c.folder() + "MySettings/Quorl/");
    EXPECT_EQ(GetMySettingsFolder("COM_Ports"), c.folder() + "MySettings/Quorl/COM_Ports/");
    EXPECT_TRUE(IsFolder(c.folder() + "MySettings/Quorl/COM_Ports/"));

    // Only the executable's own name counts (a quoted Windows-style path too).
    SetProgramPathForSettings("\"C:\\Program Files\\Quorl\\QuorlTrainer.exe\"");
    EXPECT_EQ(GetProgramNameForSettings(), "QuorlTrainer");
    EXPECT_EQ(GetMySettingsFolder(), c.folder() + "MySettings/QuorlTrainer/");
    // Also puts the usual name back, since the name would otherwise carry over into later tests in
    // the same process.
    SetProgramPathForSettings("Quorl");
    EXPECT_EQ(GetProgramNameForSettings(), "Quorl");
}

TEST_F(DataFoldersTest, SettingsKeptOnEAreFoundThere)
{
    FixedDrives(true, true);
    fs::create_directory(e.path() / "MySettings");
    // Asks for the program name instead of spelling it out, because it depends on what ran earlier
    // in the process.
    EXPECT_EQ(GetMySettingsFolder(), e.folder() + "MySettings/" + GetProgramNameForSettings() + "/");
    EXPECT_FALSE(fs::exists(d.path() / "MySettings"));
}

TEST_F(DataFoldersTest, LogsFolders)
{
    const std::string yearMonth = GetYearMonthFolderName();
    // An empty year and month would make the expected paths below meaningless, so the test stops
    // here.
    ASSERT_EQ(yearMonth.size() >= 8, true) << yearMonth;
    EXPECT_EQ(GetLogsFolder(), c.folder() + "LOGS/");
    EXPECT_EQ(GetLogsFolder(""), c.folder() + "LOGS/" + yearMonth);
    EXPECT_TRUE(IsFolder(c.folder() + "LOGS/" + yearMonth));
    EXPECT_EQ(GetLogsFolder("SNAP_SHOT"), c.folder() + "LOGS/" + yearMonth + "SNAP_SHOT/");
    EXPECT_TRUE(IsFolder(c.folder() + "LOGS/" + yearMonth + "SNAP_SHOT/"));
    // A name is one level, whatever it holds.
    EXPECT_EQ(GetLogsFolder("../RAW"), c.folder() + "LOGS/" + yearMonth + ".._RAW/");
}

// Where no logs folder can be found or made (a file stands in its place) the logs are still
// given the place they go, so that their writes fail with the reason and say it; once the
// folder can be made it is.
TEST_F(DataFoldersTest, LogsFolderThatCannotBeMadeIsStillWhereTheLogsGo)
{
    const std::string yearMonth = GetYearMonthFolderName();
    // With a plain file called "LOGS" on C: and no other drive, creation fails but still leaves
    // the C: path in its result. The form without a name then returns empty, while the named form
    // builds on that path.
    ASSERT_TRUE(WriteFileBytes(c.path() / "LOGS", "not a folder"));
    EXPECT_EQ(GetLogsFolder(), "");
    EXPECT_EQ(GetLogsFolder("RAW_DATA"), c.folder() + "LOGS/" + yearMonth + "RAW_DATA/");
    EXPECT_TRUE(fs::is_regular_file(c.path() / "LOGS"));

    fs::remove(c.path() / "LOGS");
    EXPECT_EQ(GetLogsFolder("RAW_DATA"), c.folder() + "LOGS/" + yearMonth + "RAW_DATA/");
    EXPECT_TRUE(IsFolder(c.folder() + "LOGS/" + yearMonth + "RAW_DATA/"));
}

TEST_F(DataFoldersTest, YearAndMonthAreInUniversalTime)
{
    // 00:30 on 1 March 2024 in Tokyo is still February in universal time.
    quorl::test::ScopedTimeZone tokyo("Asia/Tokyo");
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 1;
    local.tm_hour = 0;
    local.tm_min = 30;
    // A negative value lets mktime work out for itself whether daylight saving applies.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    // Tokyo is nine hours ahead, so the moment is 15:30 on 29 February in universal time; nine
    // hours more make it 00:30 on 1 March.
    EXPECT_EQ(GetYearMonthFolderName(when), "2024/February/");
    EXPECT_EQ(GetYearMonthFolderName(when + 9 * 3600), "2024/March/");
    EXPECT_EQ(GetYearMonthFolderName(std::time_t{0}), "1970/January/");
}

TEST_F(DataFoldersTest, CreateFolderPath)
{
    struct Case {
        std::string path;
        bool created;
    };
    // "C:\" has three characters and falls under the four-character minimum, although the drive
    // exists. The second path builds on folders the first one made, so levels already there must
    // not count as a failure.
    const Case cases[] = {
        {"C:\\A\\B", true},
        {"C:\\A\\B\\C\\", true},
        {"C:/Mixed\\Slashes/Here", true},
        {c.folder() + "Posix/Path", true},
        {"C:\\", false},
        {"C:", false},
        {"relative\\path", false},
        {"\\\\server\\share\\x", false},
        {"E:\\NoSuchDrive", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path);
        EXPECT_EQ(CreateFolderPath(k.path), k.created);
    }
    EXPECT_TRUE(IsFolder(c.folder() + "A/"));
    EXPECT_TRUE(IsFolder(c.folder() + "A/B/C/"));
    EXPECT_TRUE(IsFolder(c.folder() + "Mixed/Slashes/Here/"));
    EXPECT_TRUE(IsFolder(c.folder() + "Posix/Path/"));
}

TEST_F(DataFoldersTest, StandardSubFolders)
{
    struct Case {
        // A plain pointer to a function without parameters. GetMyOutputFolder takes a sub-folder,
        // and a default argument is not part of a function's type, so it is checked after the
        // loop.
        std::string (*get)();
        const char* tail;
    };
    const Case cases[] = {
        {GetGlobalDataFolder, "MyData/Global/"},
        {GetWaypointsFolder, "MyData/Waypoints/"},
        {GetBuoysFolder, "MyData/Buoys/"},
        {GetRoutesFolder, "MyData/Routes/"},
        {GetBoundariesFolder, "MyData/Boundaries/"},
        {GetChartsFolder, "MyCharts/Charts/"},
        {GetFoliosFolder, "MyCharts/Folios/"},
        {GetSketchPlansFolder, "MyCharts/SketchPlans/"},
        {GetNtmFolder, "MyCharts/NTM/"},
        {GetNoticesToMarinersFolder, "MyCharts/Notice To Mariners/"},
        {GetPhotographsFolder, "MyCharts/Photographs/"},
        {GetPlansFolder, "MyCharts/Plans/"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.tail);
        EXPECT_EQ(k.get(), c.folder() + k.tail);
        EXPECT_TRUE(IsFolder(c.folder() + k.tail));
    }
    EXPECT_EQ(GetMyOutputFolder(), c.folder() + "MyOutput/");
    EXPECT_EQ(GetMyDrivesFolder(), c.folder() + "MyDrives/");
}

TEST_F(DataFoldersTest, DocumentsAndPicturesFolders)
{
    TempDir home;
    ScopedEnv h("HOME", home.path().c_str());
    // Cleared so that the user's folder settings are looked for under the temporary home, not in
    // the configuration of whoever runs the test.
    ScopedEnv x("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(GetDocumentsFolder(), home.folder() + "Documents/");
    fs::create_directories(home.path() / ".config");
    ASSERT_TRUE(WriteFileBytes(home.path() / ".config/user-dirs.dirs",
                               "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n"));
    // The configured name replaces the default one, with $HOME filled in, and the named level is
    // created inside it.
    EXPECT_EQ(GetPicturesFolder("Snaps"), home.folder() + "Bilder/Snaps/");
    EXPECT_TRUE(IsFolder(home.folder() + "Bilder/Snaps/"));
}

}  // namespace
