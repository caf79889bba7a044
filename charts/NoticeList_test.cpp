#include "charts/NoticeList.h"

#include "charts/CatalogueTestCharts.h"
#include "charts/NoticePages.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The digits matter: pi/180 in full precision differs by about 3e-16, which at 50.25 degrees makes
// about 1.5e-14, more than the 1e-15 the position checks allow. NoticeText.cpp converts with the
// same shortened value.
constexpr double kDeg = 0.017453292519943;

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

// One note as written to disk: the three strings become table fields in this order, and each pair
// holds the longitude first.
struct NoteRecord {
    std::string name, text, chart;
    std::vector<std::pair<double, double>> lonLat;  // degrees
};

// A notes shape file written with shapelib: points or polygons, with `fields` attribute fields.
void WriteNotes(const std::string& base, int shapeType, const std::vector<NoteRecord>& records, int fields = 3)
{
    SHPHandle shape = SHPCreate(base.c_str(), shapeType);
    DBFHandle table = DBFCreate(base.c_str());
    ASSERT_TRUE(shape && table);
    const char* names[] = {"NAME", "TEXT", "CHART"};
    for (int f = 0; f < fields; ++f) DBFAddField(table, names[f], FTString, 200, 0);
    // Shape and table row are written in the same pass, so record r of one file belongs to record
    // r of the other; the readers' pairing by number depends on it.
    for (std::size_t r = 0; r < records.size(); ++r) {
        std::vector<double> x, y;
        for (const auto& [lon, lat] : records[r].lonLat) {
            x.push_back(lon);
            y.push_back(lat);
        }
        SHPObject* object = SHPCreateSimpleObject(shapeType, static_cast<int>(x.size()), x.data(), y.data(), nullptr);
        // An index of -1 makes shapelib append the shape as a new record.
        SHPWriteObject(shape, -1, object);
        SHPDestroyObject(object);
        const std::string values[] = {records[r].name, records[r].text, records[r].chart};
        for (int f = 0; f < fields; ++f) DBFWriteStringAttribute(table, static_cast<int>(r), f, values[f].c_str());
    }
    // Closing completes the files, so it has to happen before a list reads them.
    SHPClose(shape);
    DBFClose(table);
}

// The index is stored in lower case to show that its name is matched ignoring case. The chart's
// line names two files, of which only NM1.TXT exists, so one notice loads and one message is left.
TEST(NoticeIndex, LoadsTheChartsNoticesAndNamesAMissingFile)
{
    charttest::PrivateDrive drive;
    const std::string folder = GetNtmFolder();
    ASSERT_TRUE(WriteFileBytes(folder + "ntm.idx", "12,2024\r\n1,NM9\r\n2,NM1,NM2\r\n\r\n0002,NM9\r\n"));
    ASSERT_TRUE(WriteFileBytes(folder + "NM1.TXT", "1/2024 ENGLAND - Thames - Buoy.\r\n"));
    ASSERT_TRUE(WriteFileBytes(folder + "NM9.TXT", "9/2024 ENGLAND - Tees - Wreck.\r\n"));

    CNtmList list;
    EXPECT_EQ(list.m_week, 12);
    EXPECT_EQ(list.m_year, 2024);
    ASSERT_EQ(list.m_indexLines.size(), 3u);
    EXPECT_TRUE(list.TakeProblems().empty());

    // UK0002 loses its prefix and its zeros; the first matching line wins.
    list.m_active = 5;
    // The stale active index 5 set above must be back at 0 after loading.
    ASSERT_TRUE(list.LoadForChart("UK0002"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->m_number, "1");
    EXPECT_EQ(list[0]->m_category, 1);
    EXPECT_EQ(list.m_active, 0);
    const auto problems = list.TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("ntm.idx, line 3: the notice file \"NM2.TXT\" cannot be read"), std::string::npos)
        << problems[0];

    EXPECT_FALSE(list.LoadForChart("uk0002"));  // the prefix is tested with its case: "uk0002" stays
    EXPECT_TRUE(list.empty());
    // "AR1" loses its prefix and becomes "1", the first chart line, whose NM9.TXT exists.
    EXPECT_TRUE(list.LoadForChart("AR1"));
    EXPECT_EQ(list.size(), 1u);
}

// The empty first field reads as the largest int, which is no valid week. Week and year share one
// message, and the chart line after the header is still kept.
TEST(NoticeIndex, AMalformedHeaderIsReportedAndTheChartLinesStillLoad)
{
    charttest::PrivateDrive drive;
    ASSERT_TRUE(WriteFileBytes(GetNtmFolder() + "NTM.IDX", ",twenty\r\n7,A\r\n"));
    CNtmList list;
    EXPECT_EQ(list.m_week, INT_MAX);
    ASSERT_EQ(list.m_indexLines.size(), 1u);
    const auto problems = list.TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("NTM.IDX, line 1: the week and year"), std::string::npos);
}

// An index that cannot be opened leaves week and year at 0, unlike an empty field, which gives
// INT_MAX. It also leaves no message, since a missing index is not reported as a problem.
TEST(NoticeIndex, WithoutAnIndexNothingIsFound)
{
    charttest::PrivateDrive drive;
    CNtmList list;
    EXPECT_EQ(list.m_week, 0);
    EXPECT_EQ(list.m_year, 0);
    EXPECT_FALSE(list.ReadIndex());
    EXPECT_FALSE(list.LoadForChart("1234"));
    EXPECT_TRUE(list.TakeProblems().empty());
}

// Covers the settings without a file, the refusal of an index outside the list, and the values
// after a save and a fresh read.
TEST(NoticeSettings, DefaultsRoundTripAndActiveOutsideTheListWritesNothing)
{
    charttest::PrivateDrive drive;
    {
        CNtmList list;
        EXPECT_EQ(list.m_show, 0);
        EXPECT_EQ(list.m_symbols, 1);
        EXPECT_EQ(list.m_annotate, 0);
        EXPECT_EQ(list.m_active, 0);
        list.push_back(std::make_unique<CNTM>());
        // With one notice only index 0 is valid, so neither call may change or save anything; the
        // failed open below shows that no file was created.
        list.SetActive(1);
        list.SetActive(-1);
        CConfigFile probe;
        EXPECT_FALSE(probe.OpenForRead("NTMs"));
        list.push_back(std::make_unique<CNTM>());
        list.m_show = 1;
        list.m_symbols = 0;
        // A second notice makes index 1 valid, and this call saves the changed display flags along
        // with it.
        list.SetActive(1);
    }
    // The whole text is compared because the settings are read back by position: a changed order
    // would load values into the wrong fields.
    EXPECT_EQ(ReadFileBytes(GetMySettingsFolder() + "NTMs.INI"),
              "Show = 1\r\nSymbols = 0\r\nAnnotate = 0\r\nActive = 1\r\n");
    CNtmList back;
    EXPECT_EQ(back.m_show, 1);
    EXPECT_EQ(back.m_symbols, 0);
    // The stored index is taken over although the new list is still empty.
    EXPECT_EQ(back.m_active, 1);
}

// The first record covers the text clean-up: asterisks and backslashes are dropped, CR starts a
// new line and a following LF stays in the text. Its chart "1234-A" still counts as "1234", while
// the record for "9999" is left out.
TEST(ShapeNotes, ReadsTheChartsNotesWithTheirLinesPointsAndDates)
{
    charttest::PrivateDrive drive;
    const std::string folder = GetMyChartsFolder("Notes");
    WriteNotes(folder + "PointNotes", SHPT_POINT,
               {{"*Rock* awash", "Drying ROCK\rreported\\ 2019\r\nmore", "1234-A", {{-1.5, 50.25}}},
                {"Other chart", "Buoy", "9999", {{0, 0}}},
                {"Second", "Cable", "1234", {{-1.25, 50.5}}}});
    WriteNotes(folder + "AreaNotes", SHPT_POLYGON,
               {{"Area", "Spoil ground", "1234", {{-1, 50}, {-1, 51}, {0, 51}, {-1, 50}}}});

    CNtmList list;
    ASSERT_TRUE(list.LoadNotes("1234", "15 Mar 2023", "Approaches to Hamble"));
    ASSERT_EQ(list.size(), 3u);
    const CNTM& rock = *list[0];
    EXPECT_EQ(rock.m_number, "P1");
    EXPECT_EQ(rock.m_place, "Rock awash");
    EXPECT_EQ(rock.m_year, "2023");
    EXPECT_EQ(rock.m_title1, "Ostrel");
    EXPECT_EQ(rock.m_title2, "Approaches to Hamble");
    EXPECT_EQ(rock.m_subject, "PointNotes");
    EXPECT_EQ(rock.m_source, "Ostrel");
    EXPECT_EQ(rock.m_category, 33);
    EXPECT_EQ(rock.m_area, 0);
    EXPECT_EQ(rock.m_lines, (std::vector<std::string>{"Line 1", "Line 2", "Drying ROCK", "reported 2019", "\nmore"}));
    ASSERT_EQ(rock.m_points.size(), 1u);
    EXPECT_NEAR(rock.m_points[0].x, -1.5 * kDeg, 1e-15);
    EXPECT_NEAR(rock.m_points[0].y, 50.25 * kDeg, 1e-15);
    // Numbers follow the record's place in the file and not the count of matches: the skipped
    // second record leaves a gap between P1 and P3.
    EXPECT_EQ(list[1]->m_number, "P3");
    EXPECT_EQ(list[2]->m_number, "A1");
    EXPECT_EQ(list[2]->m_area, 1);
    EXPECT_EQ(list[2]->m_category, 9);
    EXPECT_EQ(list[2]->m_points.size(), 4u);
    // 15 March 2023 is day 74; 31 December 2022 was a Saturday.
    EXPECT_EQ(list.m_year, 2023);
    // 31 + 28 + 15 is day 74, and 80 / 7 in whole numbers gives week 11.
    EXPECT_EQ(list.m_week, (74 + 6) / 7);

    // A date that does not parse: week 1 and the year from its last four characters.
    ASSERT_TRUE(list.LoadNotes("1234", "edition 2021", "T"));
    EXPECT_EQ(list.m_week, 1);
    EXPECT_EQ(list.m_year, 2021);
    // Both files are readable and merely hold nothing for this chart, so the result is false
    // without a message.
    EXPECT_FALSE(list.LoadNotes("4321", "15 Mar 2023", "T"));
    EXPECT_TRUE(list.TakeProblems().empty());
}

// Each fault must cost only the layer or record it affects, and its message must name the file.
TEST(ShapeNotes, MalformedFilesAreReportedByNameAndTheOtherLayerStillLoads)
{
    charttest::PrivateDrive drive;
    const std::string folder = GetMyChartsFolder("Notes");
    // With two fields the table has no chart column, so no record can be matched to a chart.
    WriteNotes(folder + "PointNotes", SHPT_POINT, {{"Two fields", "Buoy", "1234", {{0, 50}}}}, 2);
    WriteNotes(folder + "AreaNotes", SHPT_POLYGON, {{"Area", "Cable", "1234", {{-1, 50}, {-1, 51}, {0, 51}}}});
    CNtmList list;
    ASSERT_TRUE(list.LoadNotes("1234", "15 Mar 2023", "T"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->m_subject, "AreaNotes");
    auto problems = list.TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("PointNotes.dbf: the notes table needs three fields"), std::string::npos);

    // A table without its shapes, and a shape file whose records stop short of the table's.
    std::filesystem::remove(folder + "AreaNotes.shp");
    WriteNotes(folder + "PointNotes", SHPT_POINT, {{"One", "Buoy", "1234", {{0, 50}}}});
    DBFHandle table = DBFOpen((folder + "PointNotes.dbf").c_str(), "r+b");
    ASSERT_TRUE(table);
    // Row 1, counted from 0, gets no shape. It carries the chart's key so that the reader selects
    // it and then needs the shape; the message counts from 1 and says record 2.
    for (int f = 0; f < 3; ++f) DBFWriteStringAttribute(table, 1, f, f == 2 ? "1234" : "Extra");
    DBFClose(table);
    ASSERT_TRUE(list.LoadNotes("1234", "15 Mar 2023", "T"));
    ASSERT_EQ(list.size(), 1u);
    problems = list.TakeProblems();
    // The messages keep the order of reading, points before areas.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("PointNotes.shp, record 2: the note's shape cannot be read"), std::string::npos);
    EXPECT_NE(problems[1].find("AreaNotes.shp: the notes file is missing"), std::string::npos);
}

// A record count taken from a damaged header must not decide how far reading goes: both real notes
// load, and a message gives the claimed and the actual number.
TEST(ShapeNotes, ATableClaimingMoreRecordsThanItHoldsLoadsWhatIsThereAndSaysSo)
{
    charttest::PrivateDrive drive;
    const std::string folder = GetMyChartsFolder("Notes");
    WriteNotes(folder + "PointNotes", SHPT_POINT,
               {{"Rock", "Drying", "1234", {{-1.5, 50.25}}}, {"Buoy", "Lit", "1234", {{-1.25, 50.5}}}});
    // The header's record count (bytes 4 to 7, little-endian) says two thousand million.
    std::string bytes = ReadFileBytes(folder + "PointNotes.dbf");
    ASSERT_GT(bytes.size(), 8u);
    // The explicit length 4 is needed because the text begins with zero bytes. Read with the
    // lowest byte first it is 0x78000000, the 2013265920 in the message.
    bytes.replace(4, 4, std::string("\x00\x00\x00\x78", 4));
    ASSERT_TRUE(WriteFileBytes(folder + "PointNotes.dbf", bytes));
    CNtmList list;
    ASSERT_TRUE(list.LoadNotes("1234", "15 Mar 2023", "T"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->m_place, "Buoy");
    const auto problems = list.TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("PointNotes.dbf: the notes table ends after 2 of its 2013265920 records"),
              std::string::npos);
}

// Reads files from a writer other than the helper above, so that the two do not merely agree with
// each other.
TEST(ShapeNotes, ReadsNotesThatGdalWrote)
{
    charttest::PrivateDrive drive;
    const std::string folder = GetMyChartsFolder("Notes");
    // In the raw string \r stays as two characters, which the JSON reader turns into the CR that
    // separates the note's lines.
    ASSERT_TRUE(WriteFileBytes(folder + "notes.geojson", R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"NAME":"*Rock*","TEXT":"Drying rock\rreported","CHART":"1234-A"},
 "geometry":{"type":"Point","coordinates":[-1.5,50.25]}},
{"type":"Feature","properties":{"NAME":"Other","TEXT":"Buoy","CHART":"9999"},
 "geometry":{"type":"Point","coordinates":[179.5,-89.5]}}]})"));
    const std::string command = "ogr2ogr -f \"ESRI Shapefile\" \"" + folder + "pointnotes.shp\" \"" + folder +
                                "notes.geojson\" 2>/dev/null";
    // A failing command skips the test instead of failing it, and its error output is discarded
    // above.
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "ogr2ogr (gdal-bin) is not installed";
    CNtmList list;
    // The files are named in lower case, as a Windows disk may hold them.
    ASSERT_TRUE(list.LoadNotes("1234", "15 Mar 2023", "T"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->m_place, "Rock");
    EXPECT_EQ(list[0]->m_lines, (std::vector<std::string>{"Line 1", "Line 2", "Drying rock", "reported"}));
    ASSERT_EQ(list[0]->m_points.size(), 1u);
    EXPECT_NEAR(list[0]->m_points[0].x, -1.5 * kDeg, 1e-15);
    ASSERT_TRUE(list.LoadNotes("9999", "15 Mar 2023", "T"));
    EXPECT_NEAR(list[0]->m_points[0].y, -89.5 * kDeg, 1e-15);
    EXPECT_TRUE(list.TakeProblems().empty());
}

// These two live outside the test because the hooks are plain function pointers, and a lambda that
// captures local variables does not convert to one.
bool g_online = false;
std::vector<std::string> g_opened;

TEST(NoticePages, OpenOnlyWithAConnectionAndOnlyWebAddresses)
{
    const auto oldCheck = noticepages::InstallInternetCheck([] { return g_online; });
    const auto oldOpener = noticepages::InstallPageOpener([](std::string_view address) {
        g_opened.emplace_back(address);
        return true;
    });
    g_online = false;
    // Offline, each command reports false and the opener is not reached.
    EXPECT_FALSE(OpenWeeklyNotices());
    EXPECT_FALSE(OpenDailyNotices());
    EXPECT_FALSE(OpenFileShareService());
    EXPECT_TRUE(g_opened.empty());
    g_online = true;
    EXPECT_TRUE(OpenWeeklyNotices());
    EXPECT_TRUE(OpenDailyNotices());
    EXPECT_TRUE(OpenFileShareService());
    EXPECT_EQ(g_opened, (std::vector<std::string>{kWeeklyNoticesPage, kDailyNoticesPage, kFileShareServicePage}));
    // The earlier hooks go back in, because they are shared by the whole process and would
    // otherwise stay in force for later tests.
    noticepages::InstallInternetCheck(oldCheck);
    noticepages::InstallPageOpener(oldOpener);

    // The scheme is matched ignoring case; other schemes, bare paths and an embedded line break
    // are refused.
    EXPECT_TRUE(noticepages::IsWebAddress("HTTPS://example.org/a"));
    EXPECT_TRUE(noticepages::IsWebAddress("http://example.org"));
    EXPECT_FALSE(noticepages::IsWebAddress("file:///etc/passwd"));
    EXPECT_FALSE(noticepages::IsWebAddress("/usr/bin/xterm"));
    EXPECT_FALSE(noticepages::IsWebAddress("https://a\nb"));
}

}  // namespace
