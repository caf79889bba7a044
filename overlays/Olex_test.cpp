/*
 * Feeds short plotter texts to the parser and checks the objects, points and counts that come out,
 * then follows such results into COlex and through gzip files and saved settings. The parser tests
 * work on strings alone. Tests that touch files use a fixture with a temporary drive, so settings
 * written by one test can't reach another. Results flow one way: text or file into
 * OlexImportResult, then through Adopt into a COlex, whose category flags decide which objects it
 * hands out.
 */
#include "overlays/Olex.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/ConfigFile.h"
#include "foundation/GZip.h"
#include "tests/support/TestSupport.h"

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

namespace {

// Radians in one minute of arc, the degree's pi/180 divided by 60. The plotter writes positions in
// whole minutes, so 3613.555 is 60 degrees 13.555 minutes, about 1.0511 radians.
constexpr double kMinute = 0.017453292519943 / 60.0;

// Each call starts from a new result, so counts and unknown lines can't carry over from one text
// to the next.
OlexImportResult Parse(const std::string& text)
{
    OlexImportResult result;
    ParseOlexText(text, result);
    return result;
}

// The drive must stay declared above the variables that follow: members are initialised in order
// of declaration, and c takes its value from drive.path().
class OlexSettings : public ::testing::Test {
protected:
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
};

}  // namespace

TEST(OlexWords, ColoursAndSymbols)
{
    struct Case {
        const char* words;
        std::uint32_t colour;
        int symbol;
    };
    // The words are Latin-1 bytes, F8 for o-slash and E5 for a-ring. The first literal is split
    // because d is a hex digit and would otherwise be read as part of the escape. Colours keep red
    // in the low byte, so red is 0x0000FF and blue 0xFF0000. A word that matches nothing, even an
    // empty one, gives red and symbol 11, while the last word of the fourth row has a symbol of
    // its own and colour 0.
    const Case cases[] = {
        {"R\xF8" "d", 0x0000FF, 11},          {"Brunsirkel", 0x008080, 7},
        {"Bl\xE5kryss", 0xFF0000, 2},         {"Lillapyramide", 0xFF00FF, 9},
        {"Gr\xF8nngarnstart", 0x00FF00, 5},   {"Gul", 0x00FFFF, 11},
        {"Svart", 0, 11},                     {"Sp\xF8rsm\xE5l", 0, 4},
        {"Ukjent", 0x0000FF, 11},             {"", 0x0000FF, 11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetOlexColour(c.words), c.colour) << c.words;
        EXPECT_EQ(GetOlexSymbol(c.words), c.symbol) << c.words;
    }
}

TEST(OlexText, PointLinesGivePositionColourAndSymbol)
{
    // The title is what follows the underscore in the first line, with its quotes removed. Navn
    // and MTekst lines belong to the point read just before them, so their order in the text
    // matters.
    const auto r = Parse("Ferdig forenklet_\"FishSAFE \"2024\"\n"
                         "Rute uten navn\n"
                         "3613.555 316.000 1500000000 Brunsirkel\n"
                         "Navn Wind Turbine WTG-01\n"
                         "MTekst 1: \"Owner: \"Orsted\"\n"
                         "-3613.555 -316.000 0 Kryss\n"
                         "Navn Met. Mast M1\n");
    EXPECT_TRUE(r.titleFound);
    EXPECT_EQ(r.title, "FishSAFE 2024");
    ASSERT_EQ(r.objects.size(), 1u);  // no closing empty line: still added, with its last point
    const OlexDef& o = r.objects[0];
    EXPECT_TRUE(o.unnamed);
    // No Rutetype line was given, so the object stays a set of marks.
    EXPECT_EQ(o.type, OlexDef::kMarks);
    EXPECT_EQ(o.category, 15);  // the last point name decides
    // In an unnamed object the points are counted by their own names: the turbine adds one to 13
    // and the mast one to 15, though the object itself carries only 15.
    EXPECT_EQ(r.counts[13], 1);
    EXPECT_EQ(r.counts[15], 1);
    ASSERT_EQ(o.points.size(), 2u);
    // 3613.555 splits into 60 whole degrees (3600 minutes) and 13.555 minutes; 316 into 5 degrees
    // (300 minutes) and 16.
    EXPECT_NEAR(o.points[0].latitude, (60 * 60 + 13.555) * kMinute, 1e-12);
    EXPECT_NEAR(o.points[0].longitude, (5 * 60 + 16.0) * kMinute, 1e-12);
    EXPECT_EQ(o.points[0].colour, 0x008080u);
    EXPECT_EQ(o.points[0].symbol, 7);
    EXPECT_EQ(o.points[0].name, "Wind Turbine WTG-01");
    EXPECT_EQ(o.points[0].texts, (std::vector<std::string>{"Orsted"}));
    EXPECT_LT(o.points[1].latitude, 0.0);
    EXPECT_LT(o.points[1].longitude, 0.0);
}

TEST(OlexText, NamedObjectsAndKeywords)
{
    // Three objects, each closed by an empty line. The first has a name that fits more than one
    // category, and a Fikspos line after its second point; the other two have no points and must
    // still be kept.
    const auto r = Parse("title\n"
                         "Rute Cable In Use boundary\n"
                         "Rutetype Linje\n"
                         "Linjefarge R\xF8" "d\n"
                         "100 200 0 Gul\n"
                         "MTekst 1: \"Dangerous Pipeline Span\": yes\n"
                         "101 201 0 Gul\n"
                         "Fikspos\n"
                         "\n"
                         "Rute TELECOMMS link\n"
                         "Rutetype Areal\n"
                         "\n"
                         "Rute Something\n"
                         "Rutetype Sirkel\n"
                         "\n");
    // The first line has no underscore, so it is used up as the title line without yielding a
    // title.
    EXPECT_FALSE(r.titleFound);
    ASSERT_EQ(r.objects.size(), 3u);
    EXPECT_EQ(r.objects[0].category, 8);  // "boundary" is tested first
    EXPECT_EQ(r.objects[0].type, OlexDef::kLine);
    EXPECT_EQ(r.objects[0].colour, 0x0000FFu);
    ASSERT_EQ(r.objects[0].points.size(), 1u);  // the second point was dropped
    // The quotes go and the text is split at the colon, which gives two entries for the one MTekst
    // line.
    EXPECT_EQ(r.objects[0].points[0].texts,
              (std::vector<std::string>{"Dangerous Pipeline Span", "yes"}));
    EXPECT_EQ(r.objects[1].category, 11);
    EXPECT_EQ(r.objects[1].type, OlexDef::kArea);
    EXPECT_EQ(r.objects[2].category, 0);
    EXPECT_EQ(r.objects[2].type, OlexDef::kOther);
    // A named object counts once under its own category however many point lines it has: the first
    // has two and still adds only one to category 8.
    EXPECT_EQ(r.counts[8], 1);
    EXPECT_EQ(r.counts[11], 1);
    EXPECT_EQ(r.counts[0], 1);
}

// Keyword lines this reader does not know, and lines whose numbers are no position, are
// counted as unknown lines; no point is ever made of them.
TEST(OlexText, UnknownKeywordLinesAreNoPoints)
{
    // Six lines must be refused: three unknown keywords, two positions one minute outside the
    // limits and one longitude that is no number. The limits are 5400 minutes (90 degrees) of
    // latitude and 10800 (180 degrees) of longitude, and both are inclusive.
    const auto r = Parse("Ferdig forenklet\n"
                         "Rute A\n"
                         "Plottsett 8\n"
                         "3613.555 316.000 1500000000 Brunsirkel\n"
                         "Ikon Brunsirkel 2\n"
                         "Fiskeplott 3 4\n"
                         "5401 316.000 0 Gul\n"        // beyond the pole
                         "3613.555 10801 0 Gul\n"      // beyond the date line
                         "3613.555 abc 0 Gul\n"
                         "-5400 -10800 0 Gul\n"        // on the limits: a position
                         "\n");
    EXPECT_EQ(r.unknownLineCount, 6);
    ASSERT_GE(r.unknownLines.size(), 3u);
    EXPECT_EQ(r.unknownLines[0], "Plottsett 8");
    EXPECT_EQ(r.unknownLines[1], "Ikon Brunsirkel 2");
    ASSERT_EQ(r.objects.size(), 1u);
    ASSERT_EQ(r.objects[0].points.size(), 2u);
    // The bounds are pi/2 and pi rounded up in their last digit, so a point lying exactly on a
    // limit still passes.
    for (const OlexDataDef& p : r.objects[0].points) {
        EXPECT_LE(std::fabs(p.latitude), 1.5707963267949);
        EXPECT_LE(std::fabs(p.longitude), 3.1415926535898);
    }
    EXPECT_NEAR(r.objects[0].points[0].latitude, 3613.555 * kMinute, 1e-12);
    EXPECT_NEAR(r.objects[0].points[1].longitude, -10800 * kMinute, 1e-12);
}

TEST(OlexText, MalformedLinesAreCountedNotFatal)
{
    // Twenty bad lines exceed the number of examples the result keeps, which shows that the count
    // and the kept lines are limited separately.
    std::string text = "t\nRute A\n";
    for (int i = 0; i < 20; ++i)
        text += "GARBAGE" + std::to_string(i) + "\n";
    text += "Navn orphan\n"      // before any point: ignored
            "1 2 3 Gul\n"        // a point of object A
            "MTekst x\n";        // shorter than its prefix: nothing appended
    const auto r = Parse(text);
    // Exactly 20: the orphan Navn and the short MTekst have known keywords, so they have no effect
    // but are not counted as unknown.
    EXPECT_EQ(r.unknownLineCount, 20);
    EXPECT_EQ(r.unknownLines.size(), 5u);
    EXPECT_EQ(r.unknownLines[0], "GARBAGE0");
    ASSERT_EQ(r.objects.size(), 1u);
    EXPECT_EQ(r.objects[0].points.size(), 1u);
    EXPECT_TRUE(r.objects[0].points[0].texts.empty());
    EXPECT_TRUE(Parse("").objects.empty());
    // With an empty first line nothing after it becomes an object, although the rest would parse
    // by itself.
    EXPECT_TRUE(Parse("\nRute A\n1 2 3 x\n").objects.empty());  // empty first line
}

TEST_F(OlexSettings, SettingsWrite47LinesAndReadBack)
{
    COlex olex;
    // Loading comes first even though the drive holds no settings yet: it is the only place the
    // set's name is given, and SaveSettings, which takes no name, writes under it.
    olex.LoadSettings("FishSAFE");
    EXPECT_FALSE(olex.categories[1].shown);
    // The comma and the space in the path must come back as part of the value.
    olex.filePath = "/charts/FishSAFE, 2024.gz";
    olex.showInfo = true;
    olex.categories[1].shown = true;
    olex.categories[44].shown = true;
    olex.SaveSettings();

    CConfigFile file;
    ASSERT_TRUE(file.OpenForRead("FishSAFE"));
    std::vector<std::string> lines;
    for (std::string line; file.ReadString(line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 47u);
    EXPECT_EQ(lines[2], " = 0");
    EXPECT_EQ(lines[14], " = 0");
    EXPECT_EQ(lines[3], "Pipeline = 1");

    COlex again;
    again.LoadSettings("FishSAFE");
    EXPECT_EQ(again.filePath, olex.filePath);
    EXPECT_TRUE(again.showInfo);
    EXPECT_TRUE(again.categories[1].shown);
    EXPECT_TRUE(again.categories[44].shown);
    EXPECT_FALSE(again.categories[2].shown);
}

TEST_F(OlexSettings, AdoptAddsAndShownObjectsFollowCategories)
{
    COlex olex;
    // The first text carries a title and one object of category 1; the second has no title and one
    // object of category 4.
    olex.Adopt(Parse("a_First\nRute Pipeline P1\n1 1 0 x\n\n"));
    olex.Adopt(Parse("b\nRute Power P2\n1 1 0 x\n\n"));
    ASSERT_EQ(olex.objects.size(), 2u);  // a second import adds
    EXPECT_EQ(olex.title, "First");      // a file without a title keeps the old one
    EXPECT_EQ(olex.categories[1].count, 0);  // counts are the last import's
    EXPECT_EQ(olex.categories[4].count, 1);
    // The index is valid, but category 1 is not shown yet, so the object is withheld. Once the
    // flag is set the same index gives the object, and indexes outside the list give null.
    EXPECT_EQ(olex.GetShownObject(0), nullptr);
    olex.categories[1].shown = true;
    EXPECT_EQ(olex.GetShownObject(0), &olex.objects[0]);
    EXPECT_EQ(olex.GetShownObject(-1), nullptr);
    EXPECT_EQ(olex.GetShownObject(2), nullptr);
    olex.RemoveAll();
    EXPECT_TRUE(olex.objects.empty());
    // Removing the objects leaves the user's choice of categories alone.
    EXPECT_TRUE(olex.categories[1].shown);
}

TEST_F(OlexSettings, GzipFilesReadAndBadOnesReportWhy)
{
    const std::string path = (drive.path() / "plot.gz").string();
    {
        CGZip zip;
        ASSERT_TRUE(zip.Open(path, GZIP_WRITE));
        ASSERT_TRUE(zip.WriteText("x_T\nRute Pipeline\n1 2 0 Gul\n"));
        // The file has to be closed before it is read, since closing writes out the end of the
        // gzip stream.
        ASSERT_TRUE(zip.Close());
    }
    OlexImportResult ok;
    EXPECT_TRUE(ReadOlexFile(path, ok));
    EXPECT_EQ(ok.objects.size(), 1u);

    const std::string whole = quorl::test::ReadFileBytes(path);
    // A gzip file ends in an 8-byte checksum and length, so cutting 12 bytes also takes the last 4
    // of the compressed data. The read must then fail with a reason and without a partial list of
    // objects.
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, whole.substr(0, whole.size() - 12)));
    OlexImportResult cut;
    EXPECT_FALSE(ReadOlexFile(path, cut));
    EXPECT_FALSE(cut.error.empty());
    EXPECT_TRUE(cut.objects.empty());

    OlexImportResult missing;
    EXPECT_FALSE(ReadOlexFile((drive.path() / "none.gz").string(), missing));
    EXPECT_FALSE(missing.error.empty());
}

TEST_F(OlexSettings, APlotterFilePastWhatSuchAFileHoldsIsRefused)
{
    const std::string path = (drive.path() / "bomb.gz").string();
    {
        CGZip zip;
        ASSERT_TRUE(zip.Open(path, GZIP_WRITE));
        ASSERT_TRUE(zip.WriteText("x_T\nRute Pipeline\n1 2 0 Gul\n"));
        // 65 MiB of line ends passes the 64 MiB limit once inflated but compresses to a small
        // file, so the size on disk can't cause the refusal. The valid object written ahead of it
        // must not appear in the result.
        ASSERT_TRUE(zip.WriteText(std::string(65u << 20, '\n')));
        ASSERT_TRUE(zip.Close());
    }
    OlexImportResult result;
    EXPECT_FALSE(ReadOlexFile(path, result));
    EXPECT_EQ(result.error, "The gzip file inflates to more than 64 MB, more than such a file holds; it was not read.");
    EXPECT_TRUE(result.objects.empty());
}

TEST(OlexLists, RowsFillListsInOrderAndStopAfterTheLast)
{
    COlex olex;
    for (int c = 0; c < kOlexCategories; ++c)
        olex.categories[c].count = c % 2;  // the odd categories: 22 in use
    // Four lists of three rows have room for 12 of the 22 categories in use. With ten rows the
    // same 22 fall as 10, 10, 2 and 0.
    const auto kis = OlexCategoryRows(olex, 3);
    ASSERT_EQ(kis.size(), 4u);
    EXPECT_EQ(kis[0], (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(kis[3], (std::vector<int>{19, 21, 23}));  // 12 listed, the rest left out
    const auto fish = OlexCategoryRows(olex, 10);
    EXPECT_EQ(fish[2].size(), 2u);
    EXPECT_TRUE(fish[3].empty());
}
