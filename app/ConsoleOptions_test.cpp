/*
 * Tests the options file through a temporary settings drive: defaults without a file, the exact
 * lines written, and short or odd files. The font conversions are plain functions and are tested
 * without the fixture.
 */
#include "app/ConsoleOptions.h"

#include "foundation/ConfigFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

// The directory has to be declared before the variable that takes its path, since members are
// built in that order.
class ConsoleOptionsTest : public testing::Test {
protected:
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};

    // Writes lines as given, which allows files that SaveConsoleOptions would not produce.
    void WriteLines(const std::vector<std::string>& lines)
    {
        CConfigFile file;
        ASSERT_TRUE(file.OpenForWrite(kConsoleOptionsSettings));
        for (const std::string& line : lines)
            file.WriteString(line + "\n");
        ASSERT_TRUE(file.Close());
    }
};

TEST_F(ConsoleOptionsTest, WithoutAFileEverythingIsShownInTheNormalFont)
{
    const ConsoleOptionsDef options = LoadConsoleOptions();
    // The defaulted comparison covers every field, including ones added later.
    EXPECT_EQ(options, ConsoleOptionsDef{});
    EXPECT_TRUE(options.Cursor && options.GridCoordinates && options.Destination);
    EXPECT_EQ(options.FontSize, 16);
}

TEST_F(ConsoleOptionsTest, SavedLinesComeBackInTheirOrder)
{
    ConsoleOptionsDef options;
    options.Cursor = false;
    options.LegEta = false;
    options.Destination = false;
    options.FontSize = 24;
    ASSERT_TRUE(SaveConsoleOptions(options));
    CConfigFile file;
    ASSERT_TRUE(file.OpenForRead(kConsoleOptionsSettings));
    std::string line;
    std::vector<std::string> lines;
    while (file.ReadString(line))
        lines.push_back(line);
    // The raw lines are compared as well, because a round trip alone would also pass if saving and
    // loading shared a wrong order.
    const std::vector<std::string> expected{
        "Cursor = 0",         "Fix Mode = 1",           "PDop VDop = 1",        "Tidal Diamond = 1",
        "Course Speed = 1",   "Waypoint Position = 1",  "XTE Steer = 1",        "Leg ETA = 0",
        "Arrival = 1",        "Show Active Target = 1", "AIS Position = 1",     "Collision Avoidance = 1",
        "Destination = 0",    "Grid Coordinates = 1",   "Font Size = 24"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(LoadConsoleOptions(), options);
}

TEST_F(ConsoleOptionsTest, ShortFilesAndOddFontSizes)
{
    // Flags missing from a short file read as shown; a missing font size as 0, which is not a
    // size the console has, so the normal font.
    WriteLines({"Cursor = 0", "Fix Mode = 0"});
    ConsoleOptionsDef options = LoadConsoleOptions();
    EXPECT_FALSE(options.Cursor);
    EXPECT_FALSE(options.FixMode);
    EXPECT_TRUE(options.PDopVDop);
    EXPECT_TRUE(options.GridCoordinates);
    EXPECT_EQ(options.FontSize, 16);

    std::vector<std::string> lines(14, "x = 1");
    lines.push_back("Font Size = 20");
    WriteLines(lines);
    EXPECT_EQ(LoadConsoleOptions().FontSize, 16);
    lines.back() = "Font Size = 32";
    WriteLines(lines);
    EXPECT_EQ(LoadConsoleOptions().FontSize, 32);
}

// Sizes 20 and 0 normalise to 16 but have weight 700 and choice -1, which shows that the other two
// functions do not normalise their argument.
TEST(ConsoleFont, SizesWeightsAndTheDialogsChoices)
{
    struct Case {
        int size, normalised, weight, choice;
    } cases[] = {{16, 16, 400, 0}, {24, 24, 600, 1}, {32, 32, 700, 2}, {20, 16, 700, -1}, {0, 16, 700, -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.size);
        EXPECT_EQ(NormaliseConsoleFontSize(k.size), k.normalised);
        EXPECT_EQ(ConsoleFontWeight(k.size), k.weight);
        EXPECT_EQ(ConsoleFontChoice(k.size), k.choice);
    }
    EXPECT_EQ(ConsoleFontSizeOfChoice(2), 32);
    EXPECT_EQ(ConsoleFontSizeOfChoice(1), 24);
    EXPECT_EQ(ConsoleFontSizeOfChoice(0), 16);
    // -1 is the index of a list without a selection.
    EXPECT_EQ(ConsoleFontSizeOfChoice(-1), 16);
}

}  // namespace
