/*
 * Pins how a chart number becomes a folder, path, key, display number and title, using literal
 * inputs and expected outputs. Tests of pure text use a plain "/charts/" prefix; those that look
 * up the charts folder or match an existing file work in temporary folders on disk.
 */
#include "charts/ChartNames.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ChartNames, ChartSetFolderName)
{
    const struct {
        const char* number;
        const char* set;
    } cases[] = {
        {"A-B-C", "A"}, {"A-B", "A"}, {"A+B-C", "A"}, {"A_B", "A"}, {"AB", "AB"},
        {"A-B-C-D", "A-B"}, {"1234-2", "1234"}, {"A_B_C", "A_B"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GetChartSetFolderName(c.number), c.set) << c.number;
}

TEST(ChartNames, GtxPathUpperCasesOnlyTheSetFolder)
{
    EXPECT_EQ(GetChartGtxPath("/charts/", "ab.c-1"), "/charts/AB+C/ab.c-1.GTX");
    EXPECT_EQ(GetChartGtxPath("/charts/", "my chart_2"), "/charts/MY_CHART/my chart_2.GTX");
}

TEST(ChartNames, NumberFromAFileNeverLeavesTheChartsFolder)
{
    // A chart number comes from file headers, the catalogue and settings.
    for (const char* number : {"../../etc/passwd", "..", "a/b-1", "..-1", "x\\..\\y"}) {
        const std::string path = GetChartGtxPath("/charts/", number);
        const std::string rest = path.substr(std::string("/charts/").size());
        EXPECT_EQ(rest.find(".." "/"), std::string::npos) << path;
        // The one "/" allowed separates the set folder from the file; a second would mean that
        // "a/b-1" had added a level of its own.
        EXPECT_EQ(std::count(rest.begin(), rest.end(), '/'), 1) << path;
        EXPECT_NE(rest.substr(0, rest.find('/')), "..") << path;
    }
}

TEST(ChartNames, GtxPathUsesTheChartsFolder)
{
    quorl::test::TempDir root;
    quorl::test::ScopedEnv drive("QUORL_DRIVE_C", root.path().c_str());
    const std::string path = GetChartGtxPath("0012-3");
    EXPECT_EQ(path.substr(path.size() - std::string("/0012/0012-3.GTX").size()), "/0012/0012-3.GTX");
    EXPECT_EQ(path.find(root.path().string()), 0u);
}

TEST(ChartNames, LocatesAChartFileWhoseLetterCaseDiffers)
{
    quorl::test::TempDir charts;
    // The computed path is "AB/ab-1.GTX", so the folder and the extension both differ in case and
    // each level has to be matched.
    std::filesystem::create_directories(charts.path() / "Ab");
    ASSERT_TRUE(quorl::test::WriteFileBytes(charts.path() / "Ab" / "ab-1.gtx", "x"));
    EXPECT_EQ(LocateChartGtxFile(charts.folder(), "ab-1"), (charts.path() / "Ab" / "ab-1.gtx").string());
    EXPECT_EQ(LocateChartGtxFile(charts.folder(), "cd-1"), charts.folder() + "CD/cd-1.GTX");
}

TEST(ChartNames, ChartSetKey)
{
    // The blank must be replaced last: done before the underscore step, it would turn into "_" and
    // then "-", giving "A+B-C-D".
    EXPECT_EQ(MakeChartSetKey("a.b_c d"), "A+B-C_D");
    EXPECT_EQ(MakeChartSetKey(""), "");
}

TEST(ChartNames, SplitChartName)
{
    // A suffix of 0 is dropped, and after "_" a digit stays a digit. With code letter "I" a hyphen
    // does not split the number, but "_" still does.
    const struct {
        char letter;
        const char* number;
        const char* display;
        const char* suffix;
    } cases[] = {
        {'A', "1234-2", "ZQ1234", "B"},
        {'A', "1234-9", "ZQ1234", "I"},
        {'A', "1234-0", "ZQ1234", ""},
        {'A', "X12-AB", "X12", "AB"},
        {'A', "X12-Q", "X12", "Q"},
        {'A', "X12_3", "X12", "3"},
        {'I', "1234_5", "1234", "5"},
        {'I', "1234-5", "1234-5", ""},
        {'A', "X12", "X12", ""},
        {'A', "", "", ""},
        {'\0', "12", "ZQ12", ""},
    };
    for (const auto& c : cases) {
        // The old text shows that rows without a suffix really empty the string.
        std::string suffix = "stale";
        EXPECT_EQ(SplitChartName(c.letter, c.number, suffix), c.display) << c.number;
        EXPECT_EQ(suffix, c.suffix) << c.number;
    }
}

TEST(ChartNames, PathTitle)
{
    EXPECT_EQ(GetPathTitle(".hidden"), ".hidden");
    EXPECT_EQ(GetPathTitle("C:\\a\\b.c.GTX"), "b.c");
    EXPECT_EQ(GetPathTitle("/home/x/0012-3.GTX"), "0012-3");
    EXPECT_EQ(GetPathTitle("noext"), "noext");
    EXPECT_EQ(GetPathTitle(""), "");
}

TEST(ChartNames, PictureChartKeyDropsLeadingZeros)
{
    EXPECT_EQ(MakePictureChartKey("0012-3"), "12");
    EXPECT_EQ(MakePictureChartKey("2345"), "2345");
    EXPECT_EQ(MakePictureChartKey("000"), "");
}
