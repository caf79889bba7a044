/*
 * Exercises the catalogue load, the header read, the file-set check and two text helpers against
 * small data sets written to a temporary folder. A set is written first, then single files in it
 * are dated, removed, renamed, cut or overwritten, and the load or header read runs on the result.
 * Several tests reuse one set or folder from step to step, so their statements depend on the files
 * left by the ones before. Expected values follow from the literals given to the writer, such as
 * corner coordinates, dates and record offsets.
 */
#include "libs/duzoduzoz/ArcsCatalogue.h"
#include "libs/duzoduzoz/ArcsTestSet.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <filesystem>

namespace {

using namespace duzoduzoz;
using namespace duzoduzoz::testset;
using quorl::test::WriteFileBytes;
namespace fs = std::filesystem;

// A set in a private folder.
struct ArcsSet : ArcsSetWriter {
    // The base part is constructed before this member, so `root` can be filled only in the
    // constructor body, once the folder exists.
    quorl::test::TempDir dir;
    ArcsSet() { root = dir.folder(); }
};

// Corners as latitude, longitude. The bounds expected from them are latitude 50.5 to 50.75 and
// longitude -1.25 to -1.0.
const std::vector<std::pair<double, double>> kSquare = {{50.5, -1.25}, {50.75, -1.25}, {50.75, -1.0}, {50.5, -1.0}};

TEST(ArcsCatalogue, LoadsWhatTheSetHolds)
{
    ArcsSet set;
    // The three charts differ in outline and files: a four-corner outline with its files, two
    // vertices without the file set, and an outline crossing the date line without a header.
    set.Write({{"  1234  ", "01022020", "Approaches to Solent", kSquare, 1},
               {"56", "15062021", "Two vertices", {{1, 2}, {3, 4}}, 0, true, false},
               {"789", "31122019", "Date line", {{-10, 179.5}, {-10, 180}, {-11, -179.5}, {-11, -180}, {-11, 179.5}}, 0, false}});
    // The first chart's CHR file gives its date.
    ARCS_CatListDef first{};
    // Eight characters and the NUL fill the nine-byte field exactly. The folder drops the outer
    // blanks and takes 1234 / 100 = 12 as "012".
    std::strcpy(first.ChartNumber, "  1234  ");
    EXPECT_EQ(GetArcsChartFolder(set.root, first), set.root + "RASCHTS/012/1234/");
    const std::string chr = set.root + "RASCHTS/012/1234/1234.CHR";
    ASSERT_TRUE(WriteFileBytes(chr, "x"));
    // Months count from 0, so 2 is March, and -1 leaves daylight saving to mktime. Noon local time
    // keeps the day well clear of midnight.
    std::tm when{};
    when.tm_year = 2023 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 7;
    when.tm_hour = 12;
    when.tm_isdst = -1;
    const std::time_t t = std::mktime(&when);
    fs::last_write_time(chr, fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(t)));
    for (const char* c : {"56", "789"}) {
        ARCS_CatListDef e{};
        std::strcpy(e.ChartNumber, c);
        WriteFileBytes(GetArcsChartFolder(set.root, e) + c + ".CHR", "x");
        fs::last_write_time(GetArcsChartFolder(set.root, e) + c + ".CHR",
                            fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(t)));
    }
    // 56 / 100 is 0, hence the folder "000".
    fs::remove(set.root + "RASCHTS/000/56/56.CHR");  // falls back to the catalogue's date

    ArcsCatalogueArray catalogue;
    std::vector<std::string> problems;
    std::vector<std::pair<int, int>> steps;
    ASSERT_EQ(LoadArcsCatalogue(set.root, catalogue, problems, [&](int c, int t) { steps.emplace_back(c, t); }), 1);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    ASSERT_EQ(catalogue.size(), 3u);
    const ARCS_CatListDef& a = *catalogue[0];
    EXPECT_STREQ(a.ChartNumber, "  1234  ");
    EXPECT_STREQ(a.Prefix, "UK");
    EXPECT_STREQ(a.Text100, "Approaches to Solent");
    // This field keeps its trailing blanks, filling all nine columns, while the two texts after it
    // come back without padding.
    EXPECT_STREQ(a.Text9, "TEXT9    ");
    EXPECT_STREQ(a.Text10, "TEXT10");
    EXPECT_STREQ(a.Text8, "TEXT8");
    EXPECT_EQ(a.Count2, 7);
    // 7 March 2023 from the CHR file wins over the 01022020 in the chart's record.
    EXPECT_STREQ(a.ChartDate, "07032023");
    EXPECT_EQ(a.NoOutline, 0);
    EXPECT_NEAR(a.MinLatitude, 50.5, 1e-9);
    EXPECT_NEAR(a.MaxLatitude, 50.75, 1e-9);
    EXPECT_NEAR(a.MinLongitude, -1.25, 1e-9);
    EXPECT_NEAR(a.MaxLongitude, -1.0, 1e-9);
    EXPECT_EQ(a.FileSetComplete, 1);

    const ARCS_CatListDef& b = *catalogue[1];
    EXPECT_STREQ(b.ChartDate, "15062021");
    EXPECT_EQ(b.NoOutline, 1);
    EXPECT_EQ(b.FileSetComplete, 0);  // no file set

    const ARCS_CatListDef& c = *catalogue[2];
    EXPECT_EQ(c.NoOutline, 0);
    // -179.5 becomes 180.5 and -180 becomes 180, so the range is one degree wide. Unshifted, the
    // same vertices would span -180 to 180.
    EXPECT_NEAR(c.MinLongitude, 179.5, 1e-9);
    EXPECT_NEAR(c.MaxLongitude, 180.5, 1e-9);  // past the date line: plus 360
    EXPECT_EQ(c.FileSetComplete, 0);           // no header
}

TEST(ArcsCatalogue, DamagedSetsLoadNothingAndSayWhatIsWrong)
{
    ArcsSet set;
    // The second list replaces the record offsets: 0 is valid, -1 means no record and 999999 is
    // past the end of the file. The sound first chart is still dropped from the array, because one
    // failure empties it.
    set.Write({{"1", "01012020", "One", kSquare}, {"2", "01012020", "Two", kSquare}, {"3", "01012020", "Three", kSquare}},
              {0, -1, 999999});
    ArcsCatalogueArray catalogue;
    std::vector<std::string> problems;
    EXPECT_EQ(LoadArcsCatalogue(set.root, catalogue, problems), kArcsNoRecord);
    EXPECT_TRUE(catalogue.empty());
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("CHART.PTR, line 2: the chart has no catalogue record"), std::string::npos);
    EXPECT_NE(problems[1].find("CHART.PTR, line 3: its record offset 999999 lies outside"), std::string::npos);

    // A record cut short, a pointer file of a broken length, missing files.
    std::string bytes = quorl::test::ReadFileBytes(set.root + kArcsCatalogueFile);
    // The first chart's record starts at offset 0, so 100 bytes leave it short of the 195
    // characters a record needs.
    WriteFileBytes(set.root + kArcsCatalogueFile, bytes.substr(0, 100));
    problems.clear();
    EXPECT_EQ(LoadArcsCatalogue(set.root, catalogue, problems), kArcsShortRecord);
    EXPECT_NE(problems[0].find("shorter than 195"), std::string::npos);
    EXPECT_TRUE(catalogue.empty());
    // 19 bytes is not a multiple of the 18-byte line, so the pointer file is refused as a whole.
    WriteFileBytes(set.root + kArcsPointerFile, std::string(19, ' '));
    EXPECT_EQ(LoadArcsCatalogue(set.root, catalogue, problems), kArcsNoPointerFile);
    EXPECT_TRUE(catalogue.empty());
    // An empty pointer file is valid, so the load goes on to the catalogue file and reports that
    // one missing, even with no charts to read.
    WriteFileBytes(set.root + kArcsPointerFile, "");
    fs::remove(set.root + kArcsCatalogueFile);
    EXPECT_EQ(LoadArcsCatalogue(set.root, catalogue, problems), kArcsNoCatalogueFile);
    // With both files gone the pointer file's status is returned, which shows that it is checked
    // first.
    fs::remove(set.root + kArcsPointerFile);
    EXPECT_EQ(LoadArcsCatalogue(set.root, catalogue, problems), kArcsNoPointerFile);
}

TEST(ArcsCatalogue, ChartFilesInAnotherLetterCaseAndLongHeadersCount)
{
    // Sets copied from Windows media may hold the chart files in any letter case, and a header's
    // free-text line may be long.
    ArcsSet set;
    set.Write({{"1234", "01022020", "Lower case", kSquare, 1, true, true, true},
               {"5678", "01022020", "Long header", kSquare, 0, true, true, true}});
    const std::string lower = set.root + "RASCHTS/012/1234/";
    for (const auto& file : fs::directory_iterator(lower)) {
        std::string name = file.path().filename().string();
        // tolower is defined only for unsigned char values and EOF, so a plain char that may be
        // negative is cast first.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        fs::rename(file.path(), lower + name);
    }
    const std::string header = set.root + "RASCHTS/056/5678/5678.HDR";
    std::string bytes = quorl::test::ReadFileBytes(header);
    const std::size_t line3 = bytes.find("Free text");
    ASSERT_NE(line3, std::string::npos);
    bytes.insert(line3, std::string(10000, 'x'));
    ASSERT_TRUE(WriteFileBytes(header, bytes + std::string(100000, 'z')));

    ArcsCatalogueArray catalogue;
    std::vector<std::string> problems;
    ASSERT_EQ(LoadArcsCatalogue(set.root, catalogue, problems), 1);
    ASSERT_EQ(catalogue.size(), 2u);
    EXPECT_EQ(catalogue[0]->FileSetComplete, 1);
    EXPECT_STREQ(catalogue[0]->ChartDate, "01022020");  // from the "1234.chr" file
    EXPECT_EQ(catalogue[1]->FileSetComplete, 1);
}

TEST(ArcsCatalogue, AnEmptyPointerFileLoadsNothingAndSucceeds)
{
    ArcsSet set;
    set.Write({});
    ArcsCatalogueArray catalogue;
    std::vector<std::string> problems;
    // Starts at -1 so that a missing first report differs from a reported total of 0.
    int range = -1;
    EXPECT_EQ(LoadArcsCatalogue(set.root, catalogue, problems, [&](int c, int t) { if (c == 0) range = t; }), 1);
    EXPECT_EQ(range, 0);
    EXPECT_TRUE(catalogue.empty());
}

TEST(ArcsHeader, ChecksTagVersionLengthsAndPanels)
{
    quorl::test::TempDir dir;
    const std::string folder = dir.folder();
    ARCS_CatListDef entry{};
    std::strcpy(entry.ChartNumber, " 42 ");
    ArcsHeaderDef header{};
    // The number is trimmed and `Reserved` set to -1 even when the header cannot be opened.
    EXPECT_EQ(ReadChartHeader(folder, entry, header), kArcsNoHeader);
    EXPECT_STREQ(header.Number, "42");
    EXPECT_EQ(header.Reserved, -1);
    // Counting from 0, columns 29-30 hold the panel count "02" and columns 36-37 the version "03".
    const std::string l1 = Pad("HDR01AAAAAAAABBBBBBBBCCCCCCCC02FIVE503", 47);
    const std::string rest = "\r\n" + Pad("L2", 152) + "\r\n\n" + Pad("YNY", 19) + "\r\n";
    struct Case {
        std::string bytes;
        int result;
    };
    // After the valid header, each case breaks one thing: tag in lower case, version 02, a first
    // line of 46 characters with nothing after it, a short second line, a short fourth line.
    const Case cases[] = {
        {l1 + rest, 1},
        {"hdr" + l1.substr(3) + rest, kArcsBadHeader},
        {l1.substr(0, 36) + "02" + l1.substr(38) + rest, kArcsBadHeader},
        {l1.substr(0, 46), kArcsBadHeader},
        {l1 + "\r\nshort\r\n\r\n" + Pad("Y", 19), kArcsBadHeader},
        {l1 + "\r\n" + Pad("L2", 152) + "\r\nx\r\nshort", kArcsBadHeader},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileBytes(folder + "42.HDR", c.bytes));
        EXPECT_EQ(ReadChartHeader(folder, entry, header), c.result) << c.bytes;
    }
    // The last case left a malformed header, so the valid one is written back before its fields
    // are checked. It also serves as the HDR file of the set below.
    ASSERT_TRUE(WriteFileBytes(folder + "42.HDR", l1 + rest));
    ASSERT_EQ(ReadChartHeader(folder, entry, header), 1);
    EXPECT_EQ(header.PanelCount, 2);
    EXPECT_EQ(header.Version, 3);
    EXPECT_STREQ(header.Line3Text, "");  // a line of one character (LF only) gives nothing
    EXPECT_STREQ(header.Line4Flags[2], "Y");

    for (const char* ext : {"LOI", "LOR", "CHI", "CHR", "PAL", "N00", "P00", "N01", "P01", "N02"})
        WriteFileBytes(folder + "42." + ext, "x");
    // Panels run from 0 to the count inclusive: 1 needs N00, P00, N01 and P01, while 2 also needs
    // N02 and P02.
    EXPECT_FALSE(CheckChartFileSet(folder, "42", 2));  // P02 missing
    EXPECT_TRUE(CheckChartFileSet(folder, "42", 1));
    EXPECT_TRUE(CheckChartFileSet(folder, "42", -1));
}

TEST(ArcsText, TrimAndLastCharNotIn)
{
    EXPECT_EQ(TrimBlanksCopy("  12 34  "), "12 34");
    EXPECT_EQ(TrimBlanksCopy("    "), "");
    // A result of 0 is ambiguous, since a text whose only character outside the set comes first
    // gives it too. Only -1 tells that nothing was found.
    EXPECT_EQ(LastCharNotIn("", " "), 0);
    EXPECT_EQ(LastCharNotIn("   ", " "), -1);
    EXPECT_EQ(LastCharNotIn("ab  ", " "), 1);
}

}  // namespace
