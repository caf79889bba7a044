/*
 * Checks CChartCatalogue from lookups to disk effects: finding entries by number and by position,
 * the byte layout of the folio file, the saved last chart number, and the removal of charts by
 * purge or by pack. Lookup tests mostly build entries in memory, while the position test writes
 * chart files and loads them through LoadCatalogueFromFolder. Removal tests share PurgeSetup,
 * which pairs entries with small real files so that both the catalogue and the disk can be
 * examined. Each test that builds a catalogue creates its private folders first, because the
 * catalogue reads saved settings when it is constructed.
 */
#include "charts/ChartCatalogue.h"

#include "charts/CatalogueTestCharts.h"
#include "charts/ChartCatalogueLoader.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/FileReadLimit.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Degrees to radians. Outlines and query positions are in radians, while ImageToGeographic gives
// degrees, so its results are multiplied by this before they are stored or looked up.
constexpr double kDeg = 0.017453292519943;

using PrivateFolders = charttest::PrivateDrive;

// Builds an entry without any file behind it. The code is derived from the number, "P10" giving
// "CP10" and "1234-2" giving "C123", so a lookup of the code can be checked against the number it
// was asked for.
std::unique_ptr<CCatalogueEntry> Entry(const std::string& number, int scale, std::vector<GeoPixPtDef> outline = {})
{
    auto entry = std::make_unique<CCatalogueEntry>();
    entry->m_number = number;
    entry->m_scale = scale;
    entry->m_code = "C" + number.substr(0, 3);
    entry->SetOutline(std::move(outline));
    return entry;
}

std::vector<GeoPixPtDef> Square(double west, double south, double size)
{
    return {{0, 0, west, south}, {0, 0, west, south + size}, {0, 0, west + size, south + size}, {0, 0, west + size, south}};
}

std::vector<std::string> Numbers(const std::vector<CCatalogueEntry*>& entries)
{
    std::vector<std::string> numbers;
    for (const auto* e : entries) numbers.push_back(e->m_number);
    return numbers;
}

}  // namespace

TEST(ChartCatalogue, FindChartsByNameKeepsTheGivenOrderSkipsUnknownsAndRepeats)
{
    PrivateFolders folders;
    CChartCatalogue catalogue;
    catalogue.Add(Entry("A1", 1));
    catalogue.Add(Entry("B2", 2));
    catalogue.Add(Entry("A1", 3));  // a second entry of a number is never found by it
    // Starts with a null element to show that a lookup replaces what the vector held instead of
    // adding to it. In the request below, "a1" finds nothing because numbers are compared with
    // their case, and "B2" comes back twice because it is asked for twice.
    std::vector<CCatalogueEntry*> found{nullptr};
    EXPECT_TRUE(catalogue.FindChartsByName({"B2", "X9", "A1", "B2", "a1"}, found));
    ASSERT_EQ(Numbers(found), (std::vector<std::string>{"B2", "A1", "B2"}));
    EXPECT_EQ(found[1]->m_scale, 1);
    EXPECT_FALSE(catalogue.FindChartsByName({"X9"}, found));
    EXPECT_TRUE(found.empty());
}

TEST(ChartCatalogue, CodeScaleAndSmallestScaleLookups)
{
    PrivateFolders folders;
    CChartCatalogue catalogue;
    // The -5 is a marker that no lookup would produce. With an empty catalogue
    // GetSmallestScaleChart overwrites it with 0, whereas GetChartScale, further down, must leave
    // it alone when the number is unknown.
    int scale = -5;
    EXPECT_EQ(catalogue.GetSmallestScaleChart(scale), "");
    EXPECT_EQ(scale, 0);
    catalogue.Add(Entry("P10", 12500));
    catalogue.Add(Entry("G20", 1500000));
    catalogue.Add(Entry("G21", 1500000));
    EXPECT_EQ(catalogue.GetSmallestScaleChart(scale), "G20");  // the first on a tie
    EXPECT_EQ(scale, 1500000);
    std::string code = "unchanged";
    EXPECT_TRUE(catalogue.GetChartCode("P10", code));
    EXPECT_EQ(code, "CP10");
    code = "unchanged";
    EXPECT_FALSE(catalogue.GetChartCode("p10", code));  // case-sensitive
    EXPECT_EQ(code, "unchanged");
    scale = -5;
    EXPECT_TRUE(catalogue.GetChartScale("G21", scale));
    EXPECT_EQ(scale, 1500000);
    scale = -5;
    EXPECT_FALSE(catalogue.GetChartScale("nope", scale));
    EXPECT_EQ(scale, -5);
}

// Two points enclose no area, so even the midpoint of the line, (0.05, 0.05) between (0, 0) and
// (0.1, 0.1), is not on the chart. The second entry covers the case of no outline at all. Contains
// is asked directly as well, so the answer does not hang on the search alone.
TEST(ChartCatalogue, AnOutlineOfTwoPointsIsNeverFoundByPosition)
{
    PrivateFolders folders;
    CChartCatalogue catalogue;
    catalogue.Add(Entry("Line", 1, {{0, 0, 0.0, 0.0}, {0, 0, 0.1, 0.1}}));
    catalogue.Add(Entry("None", 1));
    const double onTheLine[2] = {0.05, 0.05};
    std::vector<CCatalogueEntry*> found;
    EXPECT_FALSE(catalogue.FindChartsAt(onTheLine, found));
    EXPECT_FALSE(catalogue.GetAt(0)->Contains(onTheLine));
}

TEST(ChartCatalogue, FindChartsAtOnFixtureChartsWithOverlappingOutlines)
{
    PrivateFolders folders;
    // Three charts of 200 x 200 pixels: B overlaps A by half its width, C lies inside A, and
    // D, beyond them, has its own outline smaller than its image.
    const std::string charts = GetChartsFolder();
    std::filesystem::create_directories(charts + "SET");
    // Writes a chart of 200 x 200 pixels whose top left corner is at the given column and row of
    // A's grid. Calling it again with the same number replaces the file, which the making of D
    // relies on.
    auto write = [&](const std::string& number, double column, double row,
                     const std::vector<chartfile::ReferencePoint>& points = {}) {
        std::string error;
        ASSERT_TRUE(chartfile::WriteChartFile(charts + "SET/" + number + ".GTX",
                                              charttest::PlacedChart(number, 10000, 200, 200, column, row, points),
                                              &error))
            << error;
    };
    write("A", 0, 0);
    write("B", 100, 0);
    write("C", 50, 50);
    {
        // D's outline: its image's left half only, read from a plain copy of it.
        write("D", 1000, 0);
        // D is written twice because its outline needs geographic positions, and these come from
        // opening the first copy. ImageToGeographic converts in place: lon and lat go in as pixel
        // x and y and come out in degrees. The second write then stores the four points in
        // radians, and the catalogue is loaded only after that.
        CGeoTiffChart plain;
        ASSERT_EQ(plain.Open(charts + "SET/D.GTX"), kChartSuccess);
        std::vector<chartfile::ReferencePoint> points;
        for (auto [x, y] : {std::pair{0, 200}, {0, 0}, {100, 0}, {100, 200}}) {
            double lon = x, lat = y;
            ASSERT_TRUE(plain.ImageToGeographic(lon, lat));
            points.push_back({double(x), double(y), lon * kDeg, lat * kDeg});
        }
        write("D", 1000, 0, points);
    }
    CChartCatalogue catalogue;
    const CatalogueLoadReport report = LoadCatalogueFromFolder(catalogue, charts, {});
    ASSERT_EQ(report.charts, 4);

    // A position given in pixels of chart A's grid (10 m each).
    CGeoTiffChart a;
    ASSERT_EQ(a.Open(charts + "SET/A.GTX"), kChartSuccess);
    // Takes x and y by value, since the conversion overwrites them, and returns longitude then
    // latitude in radians, the order FindChartsAt expects.
    auto at = [&](double x, double y) {
        EXPECT_TRUE(a.ImageToGeographic(x, y));
        return std::array<double, 2>{x * kDeg, y * kDeg};
    };
    // In A's pixels, A spans columns 0 to 200, B 100 to 300 and C 50 to 250, with C also starting
    // 50 rows down. So (120, 20) is on A and B but above C, and (250, 120) is past A, within B and
    // on C's right edge, which counts as on the chart. D's outline ends at column 1100, half way
    // across its image.
    const struct {
        double x, y;
        std::vector<std::string> expected;
    } cases[] = {
        {20, 20, {"A"}},
        {120, 20, {"A", "B"}},
        {120, 120, {"A", "B", "C"}},
        {250, 120, {"B", "C"}},
        {280, 20, {"B"}},
        {350, 20, {}},
        {1050, 100, {"D"}},
        {1150, 100, {}},  // on D's image, outside its outline
        {20, -20, {}},
    };
    for (const auto& c : cases) {
        const auto position = at(c.x, c.y);
        std::vector<CCatalogueEntry*> found;
        // The return value has to agree with the list: true exactly when at least one chart is
        // expected.
        EXPECT_EQ(catalogue.FindChartsAt(position.data(), found), !c.expected.empty()) << c.x << "," << c.y;
        EXPECT_EQ(Numbers(found), c.expected) << c.x << "," << c.y;
    }
}

// Fixes the folio layout byte for byte. A record has 328 characters: number 32, two titles of 128,
// three dates of 8, two single digits, scale 8 and code 6. Text is padded on the right and cut at
// its field's width, while the scale is padded on the left.
TEST(ChartCatalogue, FolioCatalogueBytesOnDisk)
{
    PrivateFolders folders;
    CChartCatalogue catalogue;
    auto first = Entry("1234-2", 25000);
    first->m_title = "Approaches to Testhaven";
    first->m_secondTitle = "Outer Roads";
    first->m_firstDate = "15 Mar 2024";
    first->m_secondDate = "01/01/2020";
    first->m_thirdDate = "n/a";
    first->m_datumFlag = 1;
    first->m_oneDigit = 1;
    first->m_code = "A12345";
    catalogue.Add(std::move(first));
    auto second = Entry("99", 1500000);
    second->m_title = std::string(140, 'T');  // longer than its field
    // No such day exists, so the date is written as eight zeros, just like "n/a" and the dates
    // left unset. Valid dates become day, month and year in digits: "15 Mar 2024" gives 15032024.
    second->m_firstDate = "32 Jan 2024";
    second->m_datumFlag = 0;
    second->m_oneDigit = 3;
    second->m_code = "B";
    catalogue.Add(std::move(second));
    catalogue.m_folioName = "East Coast";
    catalogue.m_folioNumber = 7;

    quorl::test::TempDir out;
    ASSERT_TRUE(catalogue.WriteFolio(out.folder()));
    const std::string bytes = quorl::test::ReadFileBytes(out.path() / "Folio.CAT");

    // The folio number is padded to four digits, 7 giving 0007. Header and records alike end in
    // two carriage returns and a line feed, three bytes that count in every offset computed from
    // this file.
    const std::string header = "FOLIO:East Coast,0007\r\r\n";
    std::string line1 = "1234-2" + std::string(26, ' ') + "Approaches to Testhaven" + std::string(105, ' ') +
                        "Outer Roads" + std::string(117, ' ') + "15032024" + "01012020" + "00000000" + "1" +
                        "1" + "   25000" + "A12345";
    std::string line2 = "99" + std::string(30, ' ') + std::string(128, 'T') + std::string(128, ' ') + "00000000" +
                        "00000000" + "00000000" + "0" + "3" + " 1500000" + "B     ";
    ASSERT_EQ(line1.size(), 328u);
    ASSERT_EQ(line2.size(), 328u);
    EXPECT_EQ(bytes, header + line1 + "\r\r\n" + line2 + "\r\r\n");

    // Without a folio name there is no header; a folio number of 0 is not written.
    catalogue.m_folioNumber = 0;
    EXPECT_EQ(catalogue.FolioBytes().substr(0, 19), "FOLIO:East Coast\r\r\n");
    catalogue.m_folioName.clear();
    EXPECT_EQ(catalogue.FolioBytes().substr(0, 6), "1234-2");

    // By default into the charts folder; an empty catalogue writes nothing.
    EXPECT_TRUE(catalogue.WriteFolio());
    EXPECT_TRUE(std::filesystem::exists(GetChartsFolder() + "Folio.CAT"));
    CChartCatalogue empty;
    // Returns false before touching the disk: not even the target folder is created.
    EXPECT_FALSE(empty.WriteFolio(out.folder() + "empty/"));
    EXPECT_FALSE(std::filesystem::exists(out.path() / "empty"));
}

// The scale field is eight characters wide, so the nine digits of 123456789 do not fit, and a
// negative scale is treated the same way. Writing zero keeps the record at its fixed length, so
// the fields after it stay in place.
TEST(ChartCatalogue, AScaleThatDoesNotFitItsFieldIsWrittenAsZero)
{
    PrivateFolders folders;
    CChartCatalogue catalogue;
    catalogue.Add(Entry("N", -5));
    catalogue.Add(Entry("M", 123456789));
    const std::string bytes = catalogue.FolioBytes();
    // The scale starts at 32 + 2 * 128 + 3 * 8 + 2 = 314. The second record starts at 331, which
    // is 328 characters and the three bytes of the line end; no folio name is set, so no header
    // shifts these offsets.
    EXPECT_EQ(bytes.substr(314, 8), "       0");
    EXPECT_EQ(bytes.substr(331 + 314, 8), "       0");
}

TEST(ChartCatalogue, LastChartNumberSurvivesARestart)
{
    PrivateFolders folders;
    {
        CChartCatalogue catalogue;
        EXPECT_EQ(catalogue.GetLastChartNumber(), "");
        catalogue.SetLastChartNumber("1234-2");
    }
    // The first catalogue is gone by now, so its number can reach this one only through the
    // settings file, which is read during construction.
    CChartCatalogue again;
    EXPECT_EQ(again.m_lastChartNumber, "1234-2");
    const std::string file = quorl::test::ReadFileBytes(GetMySettingsFolder() + "Last_Chart_Number.INI");
    EXPECT_EQ(file, "Last Chart Number = 1234-2\r\n");
}

// A folder where the settings file goes: the number is kept for the run, and the failed save
// is said once by the file's name however often the number changes.
TEST(ChartCatalogue, ALastChartNumberThatCannotBeSavedIsSaidOnce)
{
    PrivateFolders folders;
    const std::string path = GetMySettingsFolder() + "Last_Chart_Number.INI";
    // A directory under the file's own name makes the save fail without depending on permissions.
    std::filesystem::create_directories(path);
    CChartCatalogue catalogue;
    ReadRefusalsHere refusals;
    catalogue.SetLastChartNumber("1234-2");
    catalogue.SetLastChartNumber("99");
    const std::vector<std::string> said = refusals.Take();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(path), std::string::npos);
    EXPECT_EQ(catalogue.GetLastChartNumber(), "99");
}

// A number is purged if it begins with "WC" in either case or holds at least two hyphens. "AWC1"
// stays because the letters are not at its start, and "1234-2" because one hyphen is not enough.
TEST(ChartCatalogue, PurgeRulesTable)
{
    const struct {
        const char* number;
        bool purged;
    } cases[] = {{"WC123", true}, {"wc1", true}, {"Wc", true}, {"W", false}, {"AWC1", false},
                 {"1234-2", false}, {"1-2-3", true}, {"--", true}, {"12-3-", true}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(CChartCatalogue::IsPurgedNumber(c.number), c.purged) << c.number;
}

namespace {

// A catalogue of real files for the purge: inside the charts folder or not, chart or not.
struct PurgeSetup {
    // Must stay the first member: members are built in order, and both the charts path and the
    // catalogue's constructor depend on the private folders being in place.
    PrivateFolders folders;
    quorl::test::TempDir elsewhere;
    std::string charts = GetChartsFolder();
    CChartCatalogue catalogue;

    // Creates the file with its parent folders and hands the path back, ready for Add. One byte is
    // enough content, because a purge judges a file by its name and place and does not open it as
    // a chart.
    std::string File(const std::string& path)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(quorl::test::WriteFileBytes(path, "x"));
        return path;
    }
    // Touches no file, so an entry may also name a path where nothing exists.
    void Add(const std::string& number, const std::string& path)
    {
        auto entry = Entry(number, 1);
        entry->m_filePath = path;
        catalogue.Add(std::move(entry));
    }
};

}  // namespace

TEST(ChartCatalogue, PurgeWithoutMatchingChartsChangesNothingAndWritesNoFile)
{
    PurgeSetup s;
    s.Add("1234-2", s.File(s.charts + "1234/1234-2.GTX"));
    bool asked = false;
    // The callback notes that it was called and would agree, so a needless question would show up
    // in asked.
    EXPECT_EQ(s.catalogue.PurgeCharts([&](const auto&) { return asked = true; }), 0);
    EXPECT_FALSE(asked);
    EXPECT_EQ(s.catalogue.GetSize(), 1);
    EXPECT_FALSE(std::filesystem::exists(s.charts + "Folio.CAT"));
}

TEST(ChartCatalogue, PurgeAsksFirstAndARefusalKeepsEverything)
{
    PurgeSetup s;
    const std::string wc = s.File(s.charts + "WC/WC1.GTX");
    s.Add("WC1", wc);
    s.Add("1234-2", s.File(s.charts + "1234/1234-2.GTX"));
    std::vector<std::string> shown;
    EXPECT_EQ(s.catalogue.PurgeCharts([&](const auto& numbers) {
        shown = numbers;
        return false;
    }),
              0);
    EXPECT_EQ(shown, std::vector<std::string>{"WC1"});
    EXPECT_EQ(s.catalogue.GetSize(), 2);
    EXPECT_TRUE(std::filesystem::exists(wc));
    EXPECT_FALSE(std::filesystem::exists(s.charts + "Folio.CAT"));
    EXPECT_EQ(s.catalogue.PurgeCharts(nullptr), 0);  // nobody to ask: nothing goes
    EXPECT_TRUE(std::filesystem::exists(wc));
}

TEST(ChartCatalogue, PurgeDeletesOnlyChartFilesInsideTheChartsFolder)
{
    PurgeSetup s;
    const std::string inside = s.File(s.charts + "WC/WC1.GTX");
    const std::string insideLower = s.File(s.charts + "WC/wc2.gtx");
    const std::string notAChart = s.File(s.charts + "WC/WC3.TXT");
    const std::string outside = s.File(s.elsewhere.folder() + "WC4.GTX");
    // The text begins with the charts folder but leads two levels above it, so comparing the start
    // of the path as text would wrongly take it as inside.
    const std::string climbing = s.charts + "WC/../../../" + std::filesystem::path(outside).filename().string();
    const std::string kept = s.File(s.charts + "1234/1234-2.GTX");
    std::filesystem::create_symlink(outside, s.charts + "WC/WC6.GTX");
    s.Add("WC1", inside);
    s.Add("1234-2", kept);
    s.Add("wc2", insideLower);
    s.Add("WC3", notAChart);
    s.Add("A-B-C", outside);
    s.Add("WC5", s.charts + "WC/../../MyCharts/../" + "x.GTX");
    s.Add("WC6", s.charts + "WC/WC6.GTX");
    s.Add("WC7", climbing);

    // Seven of the eight entries leave the catalogue, although only two files are deleted. What
    // happens to an entry depends on its number; what happens to its file depends on where the
    // path really leads and on its extension, which may be in either case.
    EXPECT_EQ(s.catalogue.PurgeCharts([](const auto&) { return true; }), 7);
    ASSERT_EQ(s.catalogue.GetSize(), 1);
    EXPECT_EQ(s.catalogue.GetAt(0)->m_number, "1234-2");
    EXPECT_FALSE(std::filesystem::exists(inside));
    EXPECT_FALSE(std::filesystem::exists(insideLower));
    EXPECT_TRUE(std::filesystem::exists(notAChart));
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_TRUE(std::filesystem::is_symlink(s.charts + "WC/WC6.GTX"));  // leads out of the folder
    // The folio is rewritten without the purged charts.
    const std::string folio = quorl::test::ReadFileBytes(s.charts + "Folio.CAT");
    // One record of 328 characters and its three-byte line end, without a header.
    EXPECT_EQ(folio.size(), 331u);
    EXPECT_EQ(folio.substr(0, 6), "1234-2");
}

// A chart belongs to the pack named by the first folder below the charts folder, however deep its
// file lies, so PackA/1000/1000-1.GTX is in PackA. A file directly in the charts folder, or
// outside it, is in no pack.
TEST(ChartCatalogue, AChartPackIsTheFolderBelowTheChartsFolderAndGoesWhole)
{
    PurgeSetup s;
    const std::string a1 = s.File(s.charts + "PackA/1000/1000-1.GTX");
    const std::string a2 = s.File(s.charts + "PackA/2000-1.GTX");
    const std::string b1 = s.File(s.charts + "PackB/3000-1.GTX");
    const std::string loose = s.File(s.charts + "4000-1.GTX");
    const std::string outside = s.File(s.elsewhere.folder() + "5000-1.GTX");
    s.Add("1000-1", a1);
    s.Add("3000-1", b1);
    s.Add("2000-1", a2);
    s.Add("4000-1", loose);
    s.Add("5000-1", outside);
    // Filled by hand, since no load has run, to show that removing a pack also takes its numbers
    // out of this list.
    s.catalogue.m_chartNames = {"1000-1", "3000-1", "2000-1", "4000-1", "5000-1"};
    EXPECT_EQ(s.catalogue.GetChartPacks(), (std::vector<std::string>{"PackA", "PackB"}));

    EXPECT_EQ(s.catalogue.RemoveChartPack("PackA", [](const auto&) { return false; }), 0);
    EXPECT_EQ(s.catalogue.GetSize(), 5);
    std::vector<std::string> shown;
    EXPECT_EQ(s.catalogue.RemoveChartPack("PackA", [&](const auto& numbers) {
        shown = numbers;
        return true;
    }),
              2);
    EXPECT_EQ(shown, (std::vector<std::string>{"1000-1", "2000-1"}));
    EXPECT_EQ(s.catalogue.GetSize(), 3);
    EXPECT_EQ(s.catalogue.m_chartNames, (std::vector<std::string>{"3000-1", "4000-1", "5000-1"}));
    EXPECT_FALSE(std::filesystem::exists(a1));
    EXPECT_FALSE(std::filesystem::exists(a2));
    EXPECT_TRUE(std::filesystem::exists(b1));
    EXPECT_TRUE(std::filesystem::exists(loose));
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_EQ(s.catalogue.GetChartPacks(), (std::vector<std::string>{"PackB"}));
    EXPECT_EQ(s.catalogue.RemoveChartPack("", [](const auto&) { return true; }), 0);
    // The callback agrees here, so it is the name itself that is turned down: neither a loose
    // chart nor anything above the charts folder can be removed as a pack.
    EXPECT_EQ(s.catalogue.RemoveChartPack("..", [](const auto&) { return true; }), 0);
}
