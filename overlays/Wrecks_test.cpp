/*
 * Checks the reading of wreck overlay files, the texts made from a record's codes and dates, the
 * searches, and the saving of search settings. Most file tests build a file in memory with Block
 * and AppendWreck, write it to a temporary drive through the WreckFiles fixture and load it into
 * one list, while a second list carries the search criteria and the results. Both lists then refer
 * to the same records, so records must outlive the results that point at them. Positions are in
 * radians throughout the lists, the files and the settings.
 */
#include "overlays/Wrecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "overlays/OverlayFile.h"
#include "overlays/OverlayTestBytes.h"
#include "tests/support/TestSupport.h"

using overlay_test::Bytes;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

constexpr double kRad = 0.017453292519943295;

// Fills only the fields the tests look at. The obstruction category is 2 even for records with a
// wreck category, so a test that counts or names records must tell them apart by the wreck
// category.
WreckDataDef Block(int number, int wreckCategory, double lonDeg, double latDeg, int dateSunk)
{
    WreckDataDef d;
    d.SetNumber(number);
    d.SetWreckCategory(static_cast<std::int16_t>(wreckCategory));
    d.SetObstructionCategory(2);
    d.SetState(7);
    d.SetPosition(lonDeg * kRad, latDeg * kRad);
    d.SetDateSunk(dateSunk);
    d.bytes[66] = 'G';
    d.bytes[67] = 'B';
    return d;
}

// A record as the file stores it: the country code inverted.
void AppendWreck(Bytes& b, const WreckDataDef& d, const std::vector<tagXY>& outline,
                 const std::string& name)
{
    // The inversion is done on a copy, so the caller's block keeps its plain country code and can
    // be compared directly with what the loader returns.
    WreckDataDef stored = d;
    stored.bytes[66] = static_cast<unsigned char>(~stored.bytes[66]);
    stored.bytes[67] = static_cast<unsigned char>(~stored.bytes[67]);
    b.raw(std::string(stored.bytes.begin(), stored.bytes.end()));
    // The point count is a single byte, so an outline passed here must have at most 255 points:
    // 256 would be written as 0 with the points still following.
    b.u8(static_cast<std::uint8_t>(outline.size()));
    for (const tagXY& p : outline)
        b.xy(p);
    b.str(name).str("t2").str("t3").str("").str("t5");
}

class WreckFiles : public ::testing::Test {
protected:
    // Must stay ahead of the environment settings: members are built in the order declared, and
    // the first setting needs the path. They are destroyed in reverse, so the settings end before
    // the directory object does.
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};

    CWreckList wrecks;
    CWreckList search;
    ~WreckFiles() override { wrecks.RemoveAll(); }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const auto path = drive.path() / name;
        // ASSERT_TRUE cannot stand in a function that returns a value, so a failed write is
        // recorded here and the test runs on to its own check of the load.
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path.string();
    }
};

}  // namespace

TEST(WreckDates, FormatsEachLengthOfDate)
{
    struct Case {
        int number;
        const char* text;
        int year;
    };
    // The number of digits decides what is shown. Three digits give no year at all, while the
    // fifth digit of 20190 is ignored. A full date can yield a year without a text: 20191399 has
    // month 13 and day 99, so the text is empty but the year is still 2019.
    const Case cases[] = {{123, "", 0},
                          {2019, "2019", 2019},
                          {20190, "2019", 2019},
                          {201905, "May 2019", 2019},
                          {20190517, "17 May 2019", 2019},
                          {18750312, "", 1875},
                          {1875, "1875", 1875},
                          {20191399, "", 2019}};
    for (const Case& c : cases) {
        // Starts at a value no case expects, so the 0 for 123 proves that the function wrote the
        // year.
        std::int16_t year = -1;
        EXPECT_EQ(FormatWreckDate(c.number, &year), c.text) << c.number;
        EXPECT_EQ(year, c.year) << c.number;
    }
    EXPECT_EQ(FormatWreckDate(2019, nullptr), "2019");
}

TEST(WreckTexts, TablesAndOutOfRange)
{
    WreckDataDef d = Block(1, 5, 0, 0, 0);
    EXPECT_EQ(GetWreckCategoryText(d), "Wreck showing any portion of hull or superstructure");
    EXPECT_EQ(GetObstructionCategoryText(d), "Wellhead");
    EXPECT_EQ(GetWreckStateText(d), "Not Fully Surveyed");
    d.SetWreckCategory(6);
    d.SetObstructionCategory(15);
    d.SetState(0);
    EXPECT_EQ(GetWreckCategoryText(d), "");
    EXPECT_EQ(GetObstructionCategoryText(d), "");
    EXPECT_EQ(GetWreckStateText(d), "");
    WreckDef unnamed;
    unnamed.data.SetNumber(4711);
    // A record without a name is shown by its number instead.
    EXPECT_EQ(GetWreckName(unnamed), "WID:4711");
}

TEST_F(WreckFiles, RecordsReadBackEqual)
{
    Bytes bytes;
    const WreckDataDef a = Block(10, 2, 2.5, 53.5, 19420101);
    const WreckDataDef b = Block(11, 0, -0.5, 51.0, 1875);
    AppendWreck(bytes, a, {{0.01, 0.9}, {0.02, 0.91}}, "Hood");
    AppendWreck(bytes, b, {}, "");
    ASSERT_TRUE(wrecks.LoadFrom(Write("Wrecks_JAN_2025.OVL", bytes.str())));
    EXPECT_EQ(wrecks.LoadError(), "");
    EXPECT_EQ(wrecks.title, "Wrecks_JAN_2025");
    ASSERT_EQ(wrecks.size(), 2u);
    EXPECT_EQ(wrecks[0]->data, a);
    EXPECT_EQ(wrecks[0]->data.CountryCode(), "GB");
    EXPECT_EQ(wrecks[0]->outline, (CXYArray{{0.01, 0.9}, {0.02, 0.91}}));
    EXPECT_EQ(wrecks[0]->name, "Hood");
    EXPECT_EQ(wrecks[0]->texts[0], "t2");
    EXPECT_EQ(wrecks[0]->texts[3], "t5");
    EXPECT_EQ(wrecks[0]->year, 1942);
    EXPECT_EQ(wrecks[1]->data, b);
    // Both records have obstruction category 2 from Block. The wreck category alone separates
    // them: 2 counts the first as a wreck, 0 counts the second as an obstruction.
    EXPECT_EQ(wrecks.wreckCount, 1);
    EXPECT_EQ(wrecks.obstructionCount, 1);
    EXPECT_EQ(wrecks.earliestYear, 1875);
}

TEST_F(WreckFiles, TruncatedAndInflatedRecordsAreCutCleanly)
{
    Bytes bytes;
    AppendWreck(bytes, Block(1, 1, 0, 0, 0), {}, "A");
    const WreckDataDef block = Block(2, 1, 0, 0, 0);
    bytes.raw(std::string(block.bytes.begin(), block.bytes.end())).u8(200).xy({1, 1});  // 200 claimed
    bytes.raw(std::string(100, '\0'));                                                // half a block
    // Damage inside a record does not fail the load: 200 points cannot fit in the one point and
    // 100 bytes that follow, so the call still succeeds and the reason is kept in LoadError.
    ASSERT_TRUE(wrecks.LoadFrom(Write("Wrecks_JAN_2025.OVL", bytes.str())));
    ASSERT_EQ(wrecks.size(), 2u);  // a record whose block was read stays
    EXPECT_TRUE(wrecks[1]->outline.empty());
    EXPECT_EQ(wrecks[1]->name, "");
    EXPECT_NE(wrecks.LoadError().find("point count"), std::string::npos);

    wrecks.RemoveAll();
    // 150 bytes end inside the first block, so no record can be kept, yet the load again returns
    // true.
    ASSERT_TRUE(wrecks.LoadFrom(Write("cut.OVL", bytes.str().substr(0, 150))));
    EXPECT_TRUE(wrecks.empty());
}

TEST_F(WreckFiles, RadiusSearchAtTheEdgeOfOneMile)
{
    // GeodSolve places these 1851 m and 1853 m from 53 N 2 E (tools/overlays/wreck_radius_points.sh).
    WreckDef inside, outside;
    inside.data = Block(1, 1, 2.019500513660415, 53.011759541061750, 0);
    outside.data = Block(2, 1, 2.019521589640410, 53.011772245468670, 0);
    // The centre is not set here, so the default of 53 N 2 E applies. A radius of zero finds
    // nothing; one nautical mile is 1852 m, which falls between the two records.
    search.searchRadius = 0.0;
    EXPECT_FALSE(search.AddIfWithinRadius(&inside));
    search.searchRadius = 1.0;
    EXPECT_TRUE(search.AddIfWithinRadius(&inside));
    EXPECT_FALSE(search.AddIfWithinRadius(&outside));
    ASSERT_EQ(search.size(), 1u);
    EXPECT_NEAR(inside.bearing, 225.0, 0.05);  // from the record back to the centre
    // The two records are locals and go before the fixture's list does, so the list must drop its
    // pointers to them here.
    search.ClearResults();
}

TEST_F(WreckFiles, NameYearAndAreaPredicates)
{
    WreckDef named, unnamed;
    named.name = "HMS Royal Oak";
    named.year = 1939;
    named.data = Block(1, 1, 2.0, 53.0, 0);
    search.searchMethod = CWreckList::kName;
    // An empty search name accepts every record that has a name, and none without one.
    search.searchName = "";
    EXPECT_TRUE(search.Matches(named));
    EXPECT_FALSE(search.Matches(unnamed));
    search.searchName = "royal";
    EXPECT_TRUE(search.Matches(named));

    search.searchMethod = CWreckList::kYear;
    search.firstYear = 1939;
    search.lastYear = 1945;
    // The block's date is 0, so the match comes from the year field, which equals the first year
    // of the range.
    EXPECT_TRUE(search.Matches(named));
    EXPECT_FALSE(search.Matches(unnamed));

    search.searchMethod = CWreckList::kArea;
    search.west = 1.0 * kRad;
    search.east = 2.0 * kRad;
    search.south = 52.0 * kRad;
    search.north = 53.0 * kRad;
    // The record lies exactly on the north and east bounds; Block multiplies by the same kRad, so
    // the products agree to the last bit.
    EXPECT_TRUE(search.Matches(named));  // bounds included
    search.north = search.south;
    EXPECT_FALSE(search.Matches(named));
}

TEST_F(WreckFiles, SettingsRoundTripInRadians)
{
    search.searchMethod = CWreckList::kName;
    // The comma checks that a name holding a separator comes back whole.
    search.searchName = "Oak, Royal";
    search.showObstructions = false;
    search.SaveSettings();
    CWreckList again;
    again.ReadSettings();
    EXPECT_EQ(again.searchMethod, CWreckList::kName);
    // The centre was never set, so these are the defaults, 53 and 2 degrees, in radians.
    EXPECT_DOUBLE_EQ(again.centreLatitude, 0.9250245035569791);
    EXPECT_DOUBLE_EQ(again.centreLongitude, 0.034906585039886);
    EXPECT_EQ(again.searchName, "Oak, Royal");
    EXPECT_FALSE(again.showObstructions);
    EXPECT_TRUE(again.showWrecks);
    EXPECT_TRUE(again.label);
    EXPECT_FALSE(again.showSearchRadius);
}

TEST_F(WreckFiles, SettingsOfEarlierVersionsWithThreeDecimalsStillRead)
{
    {
        CConfigFile config;
        ASSERT_TRUE(config.OpenForWrite("WreckList"));
        config.WriteShort("Search Method", 1);
        config.WriteDouble("Latitude", 0.886, 3);
        config.WriteDouble("Longitude", -0.023, 3);
        config.WriteDouble("Search Radius", 2.5, 3);
        ASSERT_TRUE(config.Close());
    }
    search.ReadSettings();
    EXPECT_EQ(search.searchMethod, CWreckList::kRadius);
    EXPECT_DOUBLE_EQ(search.centreLatitude, 0.886);
    EXPECT_DOUBLE_EQ(search.centreLongitude, -0.023);
    EXPECT_DOUBLE_EQ(search.searchRadius, 2.5);
}

// Set at 50.7712 N 1.2985 W with a radius of 1 NM, the search (and the circle drawn from the
// search list) must stay at that centre, not at the centre as the settings file once held it
// (50.7641 N 1.3178 W, over a mile away).
TEST_F(WreckFiles, RadiusSearchRunsAtTheCentreTheUserSet)
{
    std::filesystem::create_directories(drive.path() / "MyData" / "Overlays");
    Bytes bytes;
    AppendWreck(bytes, Block(1, 1, -1.2985, 50.7862, 0), {}, "North");  // 0.9 NM north of the centre
    AppendWreck(bytes, Block(2, 1, -1.3292, 50.7600, 0), {}, "Away");   // 1.35 NM south-west
    Write("MyData/Overlays/Wrecks_JAN_2025.OVL", bytes.str());

    search.searchMethod = CWreckList::kRadius;
    search.searchRadius = 1.0;
    // This centre is about 0.886125 and -0.022663 radians. Rounded to three decimals it becomes
    // 0.886 and -0.023, the displaced centre described above, since 0.001 radian of latitude is
    // about 3.4 NM.
    search.centreLatitude = 50.7712 * kRad;
    search.centreLongitude = -1.2985 * kRad;
    search.SaveSettings();
    const double lat = search.centreLatitude, lon = search.centreLongitude;

    ASSERT_TRUE(RunWreckSearch(wrecks, search));
    ASSERT_EQ(wrecks.size(), 2u);
    // The two records tell the centres apart: from the displaced centre, North would be about 1.5
    // NM away and Away only about 0.5 NM, so the result would be the other record.
    ASSERT_EQ(search.size(), 1u);
    EXPECT_EQ(search[0]->name, "North");
    EXPECT_NEAR(search[0]->bearing, 180.0, 0.01);
    EXPECT_DOUBLE_EQ(search.centreLatitude, lat);
    EXPECT_DOUBLE_EQ(search.centreLongitude, lon);

    CWreckList again;
    again.ReadSettings();
    // The tolerance is only a few units in the last place of a double, so the settings must be
    // written with nearly full precision.
    EXPECT_NEAR(again.centreLatitude, lat, 1e-15);
    EXPECT_NEAR(again.centreLongitude, lon, 1e-15);
}

// The start-up load that asks for no search reads the file and finds nothing, whatever search
// the settings file holds, and leaves the user's search settings as they were.
TEST_F(WreckFiles, LoadWithoutSearchRunsNoSearch)
{
    std::filesystem::create_directories(drive.path() / "MyData" / "Overlays");
    Bytes bytes;
    AppendWreck(bytes, Block(1, 1, 2.0, 53.0, 19390101), {}, "Royal Oak");
    Write("MyData/Overlays/Wrecks_JAN_2025.OVL", bytes.str());
    search.searchMethod = CWreckList::kName;
    search.searchName = "oak";
    search.SaveSettings();

    // Only this copy is switched to no search. The list keeps its name search for "oak", which
    // would match the record, so an empty result shows that the criteria passed in decide and not
    // the saved ones.
    WreckSearchCriteria criteria = search;
    criteria.searchMethod = CWreckList::kNoSearch;
    WreckSearchResult result = SearchWrecks({}, criteria);
    EXPECT_TRUE(result.loaded);
    EXPECT_EQ(result.records.size(), 1u);
    EXPECT_TRUE(result.found.empty());
    // The result is moved from here, so its fields are checked beforehand.
    ASSERT_TRUE(AdoptWreckSearch(wrecks, search, std::move(result)));
    EXPECT_EQ(wrecks.size(), 1u);
    EXPECT_TRUE(search.empty());
    EXPECT_EQ(search.searchMethod, CWreckList::kName);
    EXPECT_EQ(search.searchName, "oak");
}

TEST_F(WreckFiles, RunLoadsOnceAndSearches)
{
    EXPECT_FALSE(RunWreckSearch(wrecks, search));  // no file yet
    // A failed run must also clear the loading flag.
    EXPECT_FALSE(wrecks.loading);

    std::filesystem::create_directories(drive.path() / "MyData" / "Overlays");
    Bytes bytes;
    AppendWreck(bytes, Block(1, 1, 2.0, 53.0, 19390101), {}, "Royal Oak");
    AppendWreck(bytes, Block(2, 0, 3.0, 54.0, 0), {}, "");
    Write("MyData/Overlays/Wrecks_JAN_2025.OVL", bytes.str());
    search.searchMethod = CWreckList::kName;
    search.searchName = "oak";
    search.SaveSettings();
    ASSERT_TRUE(RunWreckSearch(wrecks, search));
    EXPECT_EQ(wrecks.size(), 2u);
    ASSERT_EQ(search.size(), 1u);
    // Compares pointers: the result is the loaded record itself, not a copy.
    EXPECT_EQ(search[0], wrecks[0]);
    // A second run searches the records already held.
    ASSERT_TRUE(RunWreckSearch(wrecks, search));
    EXPECT_EQ(wrecks.size(), 2u);
    // Still one, so a new run replaces the earlier results instead of adding to them.
    EXPECT_EQ(search.size(), 1u);
}
