/*
 * Runs the CSV overlay against small files written to a test folder and checks the positions, legs
 * and stored columns that come back. The reading tests set the path and columns by hand and call
 * ReadCsvFile, while the settings test goes through WriteColumnSettings, a fresh overlay and Load.
 */
#include "overlays/CsvLatLon.h"

#include <gtest/gtest.h>

#include "controls/TestSettingsDrive.h"
#include "foundation/ConfigFile.h"

using quorl::test::WriteFileBytes;

namespace {

// Radians per degree, cut to 15 decimals: even at 180 degrees the error is about 5e-14, well
// inside the 1e-12 the tests allow.
constexpr double kDeg = 0.017453292519943;

struct CsvOverlay : ::testing::Test, TestSettingsDrive {
    std::string File(const std::string& name, const std::string& bytes)
    {
        const std::string path = drive.folder() + name;
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }
};

TEST_F(CsvOverlay, LinesGivePositionsAndHeadersGiveNone)
{
    // In the damaged-lines case the quoted comma stays within the label, X has no coordinates, Y
    // has an empty latitude, 95 is past the pole and "abc" is no number, so one position is left
    // of five lines.
    struct Case {
        const char* what;
        std::string bytes;
        int lat, lon, label;
        std::vector<std::tuple<double, double, std::string>> expected;  // lat, lon, label
    } const cases[] = {
        {"header skipped", "Name,Latitude,Longitude\r\nA,50.5,-1.25\r\n", 2, 3, 1, {{50.5, -1.25, "A"}}},
        {"label after the coordinates", "7,50.5,-1.25,Buoy\n8,50.6,-1.5,Mark\n", 2, 3, 4,
         {{50.5, -1.25, "Buoy"}, {50.6, -1.5, "Mark"}}},
        {"no label column", "50,1\n51,2", 1, 2, 0, {{50, 1, ""}, {51, 2, ""}}},
        {"quoted label, short and damaged lines", "\"Buoy, red\",50,1\nX\n\"Y\",,2\nZ,95,1\nW,50,abc\n", 2, 3, 1,
         {{50, 1, "Buoy, red"}}},
        {"the date line and the poles", "S,-90,180\nN,90,-180\n", 2, 3, 1, {{-90, 180, "S"}, {90, -180, "N"}}},
        {"columns not chosen", "A,50,1\n", 0, 3, 1, {}},
    };
    for (const Case& c : cases) {
        CCsvLatLon overlay;
        // Load is not used here: it would read the file's stored columns over the ones set below.
        overlay.path = File("track.csv", c.bytes);
        overlay.latColumn = c.lat;
        overlay.lonColumn = c.lon;
        overlay.labelColumn = c.label;
        EXPECT_EQ(overlay.ReadCsvFile(), !c.expected.empty()) << c.what;
        // Stops the test on a wrong count, since the loop indexes the expected list by the
        // overlay's size.
        ASSERT_EQ(overlay.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < overlay.size(); ++i) {
            EXPECT_NEAR(overlay[i].y, std::get<0>(c.expected[i]) * kDeg, 1e-12) << c.what;
            EXPECT_NEAR(overlay[i].x, std::get<1>(c.expected[i]) * kDeg, 1e-12) << c.what;
            EXPECT_EQ(overlay[i].label, std::get<2>(c.expected[i])) << c.what;
        }
    }
}

TEST_F(CsvOverlay, ALabelOfOneStartsALeg)
{
    CCsvLatLon overlay;
    overlay.path = File("legs.csv", "1,50,1\n0,50,2\n2,50,3\n1,51,1\n5,51,2\n");
    overlay.latColumn = 2;
    overlay.lonColumn = 3;
    overlay.labelColumn = 1;
    ASSERT_TRUE(overlay.ReadCsvFile());
    const std::vector<bool> starts = {true, false, false, true, false};
    for (std::size_t i = 0; i < starts.size(); ++i)
        EXPECT_EQ(overlay.StartsLeg(i), starts[i]) << i;
}

TEST_F(CsvOverlay, ColumnsAreRememberedPerFileAndTheLastFileForNextTime)
{
    const std::string path = File("Survey Line 4.csv", "A,50.5,-1.25\n");
    {
        // The scope ends this overlay before another is made, so what comes back later can come
        // only from the settings files.
        CCsvLatLon overlay;  // nothing stored yet
        EXPECT_EQ(overlay.path, "");
        EXPECT_FALSE(overlay.ReadColumnSettings(path));
        EXPECT_EQ(overlay.title, "Survey Line 4");
        overlay.path = path;
        overlay.latColumn = 2;
        overlay.lonColumn = 3;
        overlay.labelColumn = 1;
        ASSERT_TRUE(overlay.WriteColumnSettings());
    }
    CConfigFile columns;
    ASSERT_TRUE(columns.OpenForRead("Survey Line 4", "CVS"));
    std::string line;
    std::vector<std::string> lines;
    while (columns.ReadString(line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"Lat Col = 2", "Lon Col = 3", "Label Col = 1"}));

    CCsvLatLon again;  // the last file and its columns come back
    EXPECT_EQ(again.path, path);
    EXPECT_EQ(again.latColumn, 2);
    ASSERT_TRUE(again.Load(path));
    EXPECT_EQ(again.size(), 1u);
    // A missing file clears the position loaded just before, unlike a file past the size limit,
    // which leaves the positions kept.
    EXPECT_FALSE(again.Load(drive.folder() + "missing.csv"));
    EXPECT_TRUE(again.empty());
}

// The letters have no zero digit: 26 single letters and 26 * 26 pairs make 702 headings, so 701 is
// the last pair and 702 the first of three letters.
TEST(CsvColumnLetters, RunPastZ)
{
    EXPECT_EQ(CsvColumnLetter(0), "A");
    EXPECT_EQ(CsvColumnLetter(25), "Z");
    EXPECT_EQ(CsvColumnLetter(26), "AA");
    EXPECT_EQ(CsvColumnLetter(27), "AB");
    EXPECT_EQ(CsvColumnLetter(701), "ZZ");
    EXPECT_EQ(CsvColumnLetter(702), "AAA");
}

}  // namespace
