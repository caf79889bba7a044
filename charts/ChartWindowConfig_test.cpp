/*
 * Checks both stored forms of the open chart windows: the text line and its way back, and the
 * binary record byte by byte. Further tests go through real files to show that windows load in
 * order, that the start ignores the binary records, and that the window limit and the size limit
 * each take effect. The expected records are assembled by a helper of the test itself, so an error
 * in the formatter cannot hide in both sides.
 */
#include "charts/ChartWindowConfig.h"

#include "charts/CatalogueTestCharts.h"
#include "foundation/FileReadLimit.h"
#include "foundation/VersionInfo.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The rectangle is always 640 wide and 480 high, so right and bottom in the expected values follow
// from left and top; the minimised and maximised positions keep their default of -1.
ChartWindowConfig Window(const std::string& number, int zoom, int x, int y, int left, int top)
{
    ChartWindowConfig c;
    c.number = number;
    c.zoomLevel = zoom;
    c.scrollX = x;
    c.scrollY = y;
    c.length = 44;
    c.flags = 0;
    c.showCommand = 1;
    c.left = left;
    c.top = top;
    c.right = left + 640;
    c.bottom = top + 480;
    return c;
}

TEST(ChartWindowConfig, ALineHoldsTheFieldsWithTheRectangleTopLeftBottomRight)
{
    ChartWindowConfig c = Window("UK0002-0", 7, 1200, -35, 10, 20);
    // The last four numbers are top 20, left 10, bottom 20 + 480 and right 10 + 640. Different
    // values for left and top make a swapped pair visible.
    EXPECT_EQ(FormatChartWindowLine(c), "UK0002-0, 7, 1200, -35, 44, 0, 1, -1, -1, -1, -1, 20, 10, 500, 650\r\n");
    EXPECT_EQ(ParseChartWindowLine(FormatChartWindowLine(c)), c);

    // Commas and line ends in a number do not split the line.
    c.number = "A,B\r\nC";
    EXPECT_EQ(ParseChartWindowLine(FormatChartWindowLine(c)), c);
}

TEST(ChartWindowConfig, EmptyOrMissingFieldsReadAsNotSet)
{
    const ChartWindowConfig c = ParseChartWindowLine("UK1,3,,,,,,,,,,,,,");
    EXPECT_EQ(c.number, "UK1");
    EXPECT_EQ(c.zoomLevel, 3);
    EXPECT_EQ(c.scrollX, INT_MAX);
    EXPECT_EQ(c.scrollY, INT_MAX);
    EXPECT_EQ(c.length, -1);
    EXPECT_EQ(c.flags, -1);
    EXPECT_EQ(c.showCommand, -1);
    for (int v : {c.minimisedX, c.minimisedY, c.maximisedX, c.maximisedY, c.top, c.left, c.bottom, c.right})
        EXPECT_EQ(v, INT_MAX);

    // A line that simply ends reads like one with empty fields: the zoom level becomes INT_MAX,
    // not the struct's default of 9.
    const ChartWindowConfig cut = ParseChartWindowLine("UK2");
    EXPECT_EQ(cut.number, "UK2");
    EXPECT_EQ(cut.zoomLevel, INT_MAX);
    EXPECT_EQ(cut.showCommand, -1);
}

TEST(ChartWindowConfig, SavedWindowsLoadBackInOrderAppendedToWhatIsThere)
{
    charttest::PrivateDrive drive;
    const std::vector<ChartWindowConfig> windows = {Window("A1", 9, 0, 0, 0, 0), Window("B2", 12, 5000, 6000, 30, 40),
                                                    Window("C3", 0, -1, -1, 600, 10)};
    const std::string path = ChartWindowConfigPath();
    ASSERT_TRUE(SaveChartWindowConfigs(path, windows));

    // An entry already in the list shows that loading appends and does not replace.
    std::vector<ChartWindowConfig> loaded = {Window("KEPT", 1, 1, 1, 1, 1)};
    ASSERT_TRUE(LoadChartWindowConfigs(path, loaded));
    ASSERT_EQ(loaded.size(), 4u);
    EXPECT_EQ(loaded[0].number, "KEPT");
    EXPECT_EQ(std::vector<ChartWindowConfig>(loaded.begin() + 1, loaded.end()), windows);

    // No windows: an empty file, which reads as none.
    ASSERT_TRUE(SaveChartWindowConfigs(path, {}));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    loaded.clear();
    // The file exists but holds no window, which gives the same false as the missing file below.
    EXPECT_FALSE(LoadChartWindowConfigs(path, loaded));
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(LoadChartWindowConfigs(path + ".missing", loaded));
}

// Builds the expected bytes: the number from offset 0, zeros up to 36, then each value in 4 bytes,
// lowest first. For example -32000 is 0xFFFF8300 and is stored as 00 83 FF FF.
std::string Record(const std::string& number, std::initializer_list<std::int32_t> values)
{
    std::string record(kOpenChartRecordSize, '\0');
    std::copy(number.begin(), number.end(), record.begin());
    std::size_t at = 36;
    for (std::int32_t v : values) {
        for (int i = 0; i < 4; ++i) record[at + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
        at += 4;
    }
    return record;
}

TEST(ChartWindowConfig, AnOpenChartRecordHoldsTheFieldsAtTheirOffsets)
{
    ChartWindowConfig c = Window("UK0002-0", 9, 100, 200, 5, 6);
    c.flags = 2;
    c.showCommand = 3;
    c.minimisedX = -32000;
    c.minimisedY = -32000;
    // The rectangle stands here as left 5, top 6, right 645, bottom 486, with left before top.
    EXPECT_EQ(FormatOpenChartRecord(c),
              Record("UK0002-0", {9, 100, 200, 44, 2, 3, -32000, -32000, -1, -1, 5, 6, 645, 486}));
    // A number too long for its 36 bytes keeps its terminator.
    c.number = std::string(40, 'X');
    const std::string record = FormatOpenChartRecord(c);
    ASSERT_EQ(record.size(), kOpenChartRecordSize);
    EXPECT_EQ(record.substr(0, 36), std::string(35, 'X') + '\0');
}

TEST(ChartWindowConfig, TheStartReadsOnlyTheConfigurationFileNeverTheOpenChartRecords)
{
    charttest::PrivateDrive drive;
    const std::string savedName = VersionInfo.ModuleName;
    // The records file is named after the module, so a fixed name settles its path; the old value
    // is put back at the end because VersionInfo is shared.
    VersionInfo.ModuleName = "quorl";
    // Records that a run left behind, and no configuration file: nothing is reopened.
    ASSERT_EQ(SaveOpenCharts({Window("OLD1", 10, 1, 2, 0, 0)}), 1);
    EXPECT_EQ(std::filesystem::file_size(OpenChartRecordsPath()), kOpenChartRecordSize);
    // The records file is there with one window in it, so an empty result shows that the start did
    // not read it.
    EXPECT_TRUE(LoadStartChartWindows().empty());

    ASSERT_TRUE(SaveChartWindowConfigs(ChartWindowConfigPath(), {Window("NEW1", 9, 0, 0, 0, 0)}));
    const auto windows = LoadStartChartWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].number, "NEW1");

    // No window: the records file goes.
    ASSERT_EQ(SaveOpenCharts({}), 1);
    EXPECT_FALSE(std::filesystem::exists(OpenChartRecordsPath()));
    VersionInfo.ModuleName = savedName;
}

TEST(ChartWindowConfig, AStoreNamingThousandsOfWindowsReopensOnlyTheFirstOnesAndALargerOneIsRefused)
{
    // A damaged or doctored store would otherwise have every start open window after window.
    charttest::PrivateDrive drive;
    {
        // 2000 short lines come to far less than the 1 MiB limit, so it is the window count that
        // stops the load. The block closes the stream, so that everything is written before the
        // file is read.
        std::ofstream out(ChartWindowConfigPath(), std::ios::binary);
        for (int i = 0; i < 2000; ++i)
            out << FormatChartWindowLine(Window("NEW" + std::to_string(i), 9, 0, 0, 0, 0));
    }
    auto windows = LoadStartChartWindows();
    ASSERT_EQ(windows.size(), kMostChartWindows);
    EXPECT_EQ(windows.front().number, "NEW0");
    EXPECT_EQ(windows.back().number, "NEW" + std::to_string(kMostChartWindows - 1));

    // A store beyond its limit (one endless line) is refused unread, said once by name, and
    // not written over.
    static std::vector<std::string> refusals;
    refusals.clear();
    const ReadRefusalSink previous = SetReadRefusalSink([](const std::string& text) { refusals.push_back(text); });
    // Four times the limit in digits without a line break, so the refusal cannot depend on
    // counting lines.
    const std::string big = "BIG" + std::string(kLargestChartWindowStore * 4, '9') + ", 9\r\n";
    {
        std::ofstream out(ChartWindowConfigPath(), std::ios::binary);
        out << big;
    }
    EXPECT_TRUE(LoadStartChartWindows().empty());
    // The second load and the save after it meet the same file, yet only one message may be
    // recorded.
    EXPECT_TRUE(LoadStartChartWindows().empty());
    EXPECT_FALSE(SaveChartWindowConfigs(ChartWindowConfigPath(), {Window("NEW", 9, 0, 0, 0, 0)}));
    // The earlier sink is put back before the assertion below, which would leave the test on
    // failure.
    SetReadRefusalSink(previous);
    ASSERT_EQ(refusals.size(), 1u);
    // rfind with position 0 matches only at the start, so this tests the beginning of the message
    // and leaves its ending open.
    EXPECT_EQ(refusals[0].rfind("The settings file \"" + ChartWindowConfigPath() + "\" holds 4 MiB", 0), 0u)
        << refusals[0];
    EXPECT_EQ(quorl::test::ReadFileBytes(ChartWindowConfigPath()), big);
}

}  // namespace
