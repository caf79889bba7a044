/*
 * Tests loading and saving of both option records through real files under a temporary directory.
 * The fixture directs the program's drive C there and resets the shared ProgramOptions before each
 * test. A test either saves a record and inspects the lines or bytes, or writes a file of bare
 * values and checks what loading makes of it. The format is positional, so the checks depend on
 * line numbers: counted from 1 in the files, from 0 in the vectors.
 */
#include "foundation/ProgramOptions.h"

#include "foundation/ConfigFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

class ProgramOptionsTest : public ::testing::Test {
protected:
    // Must stay the first member: the override below takes its path, and as members are destroyed
    // in reverse order, the directory outlives the overrides.
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};

    // The record is a global that outlives each fixture, so without this a test would inherit the
    // values of the one before it.
    void SetUp() override { ProgramOptions = ProgramOptionsDef{}; }

    // Asks CConfigFile for the path instead of building one, so the tests follow its naming rule.
    static std::string PathOf(const char* name) { return CConfigFile().MakeFilePath(name); }

    // A settings file of `values`, one "key = value" line each with a made-up key.
    static void WriteValues(const char* name, const std::vector<std::string>& values)
    {
        std::string text;
        for (std::size_t i = 0; i < values.size(); ++i)
            text += "Line " + std::to_string(i + 1) + " = " + values[i] + "\r\n";
        // A fatal assertion needs a function returning void, and it leaves only this helper: the
        // calling test carries on after a failure.
        ASSERT_TRUE(WriteFileBytes(PathOf(name), text));
    }
    static std::vector<std::string> FileLines(const char* name)
    {
        std::istringstream in(ReadFileBytes(PathOf(name)));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            // getline splits at the line feed and leaves the carriage return, which would spoil
            // the comparisons with plain text.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(ProgramOptionsTest, WithoutAFileTheProgramStartsWithItsDefaults)
{
    // Two fields are moved off their defaults first, so the checks fail if a load without a file
    // leaves the record alone.
    ProgramOptions.ProgramMode = 3;
    ProgramOptions.ShowGridLines = true;
    LoadProgramOptions();
    EXPECT_EQ(ProgramOptions.ProgramMode, kVesselMode);
    EXPECT_TRUE(ProgramOptions.DisplayStatusBar);
    EXPECT_FALSE(ProgramOptions.ShowGridLines);
    EXPECT_TRUE(ProgramOptions.ThickGridLines);
    EXPECT_DOUBLE_EQ(ProgramOptions.CrossTrackTolerance, 0.5);
    EXPECT_FALSE(ProgramOptions.WaypointMoveNoPrompt);
    EXPECT_FALSE(ProgramOptions.CasualtyMoveNoPrompt);
    EXPECT_EQ(ProgramOptions.ArrivalRadiusColour, 255u);
}

TEST_F(ProgramOptionsTest, FileHoldsFortySixLinesInOrderWithTheirForms)
{
    ASSERT_TRUE(SaveProgramOptions());
    const auto lines = FileLines(kProgramOptionsName);
    // The count pins the format: the 44 fields and the two unnamed lines.
    ASSERT_EQ(lines.size(), 46u);
    EXPECT_EQ(lines[0], "Keelora Program Mode = 0");
    EXPECT_EQ(lines[1], "Display Status Bar = 1");
    EXPECT_EQ(lines[8], "Show Grid Lines = 0");
    EXPECT_EQ(lines[18], "Window Tab Mode = 1");
    // The unnamed lines have an empty key, so they start with the space before the equals sign.
    EXPECT_EQ(lines[19], " = 0");
    EXPECT_EQ(lines[20], " = 0");
    EXPECT_EQ(lines[21], "Waypint Arrival Radius Thickness = 1");
    EXPECT_EQ(lines[23], "Waypoint Arrival Radius Colour = 255");
    EXPECT_EQ(lines[25], "Cross Track Tolerance = 0.500");
    EXPECT_EQ(lines[26], "Boundary Alarm Triggered by Predictor = 0");
    EXPECT_EQ(lines[45], "Disable Scroll Chart = 0");
}

TEST_F(ProgramOptionsTest, SavedFileReadsBackToTheSameRecordAndTheSameBytes)
{
    ProgramOptions.ProgramMode = kReplayMode;
    ProgramOptions.ShowGridLines = true;
    // 9 is above the 7 allowed for waypoint labels, but this mode has no range check and must
    // survive.
    ProgramOptions.TidePointLabelMode = 9;  // stored as read
    ProgramOptions.WindowTabMode = 0;
    ProgramOptions.ArrivalRadiusLineStyle = 3;
    ProgramOptions.ArrivalRadiusColour = 0xFF8040u;
    // Needs exactly three decimals, so it comes back unchanged; a fourth would be lost in the
    // file.
    ProgramOptions.CrossTrackTolerance = 0.125;
    ProgramOptions.RblComputeMode = kGreatCircle;
    ProgramOptions.DisableScrollChart = true;
    ASSERT_TRUE(SaveProgramOptions());
    const std::string first = ReadFileBytes(PathOf(kProgramOptionsName));

    // Back to defaults, so the values checked below can only have come from the file.
    ProgramOptions = ProgramOptionsDef{};
    LoadProgramOptions();
    EXPECT_EQ(ProgramOptions.ProgramMode, kReplayMode);
    EXPECT_TRUE(ProgramOptions.ShowGridLines);
    EXPECT_EQ(ProgramOptions.TidePointLabelMode, 9);
    EXPECT_EQ(ProgramOptions.WindowTabMode, 0);
    EXPECT_EQ(ProgramOptions.ArrivalRadiusLineStyle, 3);
    EXPECT_EQ(ProgramOptions.ArrivalRadiusColour, 0xFF8040u);
    EXPECT_DOUBLE_EQ(ProgramOptions.CrossTrackTolerance, 0.125);
    EXPECT_EQ(ProgramOptions.RblComputeMode, kGreatCircle);
    EXPECT_TRUE(ProgramOptions.DisableScrollChart);

    // Saving what was loaded must give identical bytes, which shows that a load and save cycle
    // does not alter the file.
    ASSERT_TRUE(SaveProgramOptions());
    EXPECT_EQ(ReadFileBytes(PathOf(kProgramOptionsName)), first);
}

TEST_F(ProgramOptionsTest, SavingKeepsTheUsersBoundaryAlarmRule)
{
    // Both values are tried, as one alone could pass by matching a fixed value.
    for (const bool byPredictor : {false, true}) {
        ProgramOptions.BoundaryAlarmByPredictor = byPredictor;
        ASSERT_TRUE(SaveProgramOptions());
        EXPECT_EQ(ProgramOptions.BoundaryAlarmByPredictor, byPredictor);
        // Flipped in memory after the save, so the load has to restore it from the file.
        ProgramOptions.BoundaryAlarmByPredictor = !byPredictor;
        LoadProgramOptions();
        EXPECT_EQ(ProgramOptions.BoundaryAlarmByPredictor, byPredictor);
    }
}

TEST_F(ProgramOptionsTest, OutOfRangeValuesAreBroughtBackWhereChecked)
{
    struct Case {
        int line;  // 1-based
        const char* value;
        // Points at int members only, so the int16 line style cannot be a table row and is tested
        // after the loop.
        int ProgramOptionsDef::*field;
        int expected;
    };
    const Case cases[] = {
        {1, "9", &ProgramOptionsDef::ProgramMode, 0},
        {1, "-1", &ProgramOptionsDef::ProgramMode, 0},
        {1, "x", &ProgramOptionsDef::ProgramMode, 0},
        {12, "8", &ProgramOptionsDef::WaypointLabelMode, 1},
        {12, "7", &ProgramOptionsDef::WaypointLabelMode, 7},
        {13, "12", &ProgramOptionsDef::TidePointLabelMode, 12},
        {17, "8", &ProgramOptionsDef::RouteLabelMode, 1},
        {18, "-3", &ProgramOptionsDef::BoundaryLabelMode, 1},
        {19, "5", &ProgramOptionsDef::WindowTabMode, 5},
        {22, "0", &ProgramOptionsDef::ArrivalRadiusThickness, 1},
        {22, "4", &ProgramOptionsDef::ArrivalRadiusThickness, 4},
        {22, "5", &ProgramOptionsDef::ArrivalRadiusThickness, 1},
        {28, "2", &ProgramOptionsDef::VesselToCursorComputeMode, 1},
        {29, "0", &ProgramOptionsDef::ActiveWaypointComputeMode, 0},
        {30, "2", &ProgramOptionsDef::RblComputeMode, 1},
        {31, "-1", &ProgramOptionsDef::DividersRoutesComputeMode, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + " = " + c.value);
        // All 46 lines are present, so no result comes from a missing line. 0 is in range for the
        // checked fields except the thickness, which turns into 1.
        std::vector<std::string> values(46, "0");
        values[c.line - 1] = c.value;
        WriteValues(kProgramOptionsName, values);
        LoadProgramOptions();
        EXPECT_EQ(ProgramOptions.*(c.field), c.expected);
    }
    std::vector<std::string> values(46, "0");
    values[22] = "-1";
    WriteValues(kProgramOptionsName, values);
    LoadProgramOptions();
    EXPECT_EQ(ProgramOptions.ArrivalRadiusLineStyle, 0);
}

TEST_F(ProgramOptionsTest, OlderShorterFileLeavesTheMissingLinesAtTheirMissingValues)
{
    // Eleven lines, as an older version wrote them; everything after reads as missing.
    WriteValues(kProgramOptionsName, {"2", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"});
    LoadProgramOptions();
    EXPECT_EQ(ProgramOptions.ProgramMode, kAisMonitorMode);
    // The eleventh and last value present; the fields after it come from `missing` values.
    EXPECT_TRUE(ProgramOptions.ShowScaleBar);
    // 0 is a valid label mode, so the range check does not bring back the default of 1.
    EXPECT_EQ(ProgramOptions.WaypointLabelMode, 0);
    EXPECT_EQ(ProgramOptions.TidePointLabelMode, 0);
    EXPECT_EQ(ProgramOptions.RouteLabelMode, 0);
    EXPECT_EQ(ProgramOptions.BoundaryLabelMode, 0);
    EXPECT_EQ(ProgramOptions.WindowTabMode, 0);
    // The missing value is 0, raised to 1 by the range check.
    EXPECT_EQ(ProgramOptions.ArrivalRadiusThickness, 1);
    EXPECT_EQ(ProgramOptions.ArrivalRadiusLineStyle, 0);
    EXPECT_EQ(ProgramOptions.ArrivalRadiusColour, 255u);
    EXPECT_FALSE(ProgramOptions.EnableCrossTrackAlarm);
    EXPECT_DOUBLE_EQ(ProgramOptions.CrossTrackTolerance, 0.0);
    // Great circle here, although with no file at all the mode would be rhumb line.
    EXPECT_EQ(ProgramOptions.VesselToCursorComputeMode, kGreatCircle);
    EXPECT_EQ(ProgramOptions.DividersRoutesComputeMode, kGreatCircle);
    EXPECT_FALSE(ProgramOptions.DisplayPlans);
    EXPECT_FALSE(ProgramOptions.IdentifyUsbDevices);
}

TEST_F(ProgramOptionsTest, ValuesAreTakenByPositionWhateverTheKeySays)
{
    // 1 is in range for each checked field, so the checks change nothing and the values show the
    // positions alone.
    std::vector<std::string> values(46, "1");
    WriteValues(kProgramOptionsName, values);
    // Line 9 says "Line 9" but is the grid switch; line 26 the tolerance.
    LoadProgramOptions();
    EXPECT_TRUE(ProgramOptions.ShowGridLines);
    EXPECT_DOUBLE_EQ(ProgramOptions.CrossTrackTolerance, 1.0);
    EXPECT_TRUE(ProgramOptions.DisableScrollChart);
}

TEST_F(ProgramOptionsTest, PrintOptionsRoundTripAndDefaultToNothing)
{
    PrintOptionsDef options;
    options.LabelMode = 1;
    options.Waypoints = true;
    options.Routes = true;
    options.TidalStreams = true;
    options.AisTargets = true;
    ASSERT_TRUE(SavePrintOptions(options));
    const auto lines = FileLines(kPrintOptionsName);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "Label Mode = 1");
    EXPECT_EQ(lines[1], "Waypoint = 1");
    EXPECT_EQ(lines[5], "EBLs = 0");
    EXPECT_EQ(lines[12], "Tide Streams = 1");

    PrintOptionsDef loaded;
    // The file holds 0 for this field, so the load must clear it.
    loaded.Dividers = true;
    LoadPrintOptions(loaded);
    EXPECT_EQ(loaded.LabelMode, 1);
    EXPECT_TRUE(loaded.Waypoints);
    EXPECT_FALSE(loaded.Dividers);
    EXPECT_TRUE(loaded.AisTargets);
    EXPECT_TRUE(loaded.TidalStreams);
}

TEST_F(ProgramOptionsTest, TwelveLinePrintFileLeavesTidalStreamsUnprinted)
{
    WriteValues(kPrintOptionsName, std::vector<std::string>(12, "1"));
    PrintOptionsDef loaded;
    LoadPrintOptions(loaded);
    EXPECT_TRUE(loaded.AisTargets);
    EXPECT_FALSE(loaded.TidalStreams);

    // remove gives true only if the file existed, so the next load is sure to find none.
    ASSERT_TRUE(std::filesystem::remove(PathOf(kPrintOptionsName)));
    // Values that differ from the defaults, to show that a load without a file resets the caller's
    // record.
    loaded.Vessel = true;
    loaded.LabelMode = 2;
    LoadPrintOptions(loaded);
    EXPECT_FALSE(loaded.Vessel);
    EXPECT_EQ(loaded.LabelMode, 0);
}

}  // namespace
