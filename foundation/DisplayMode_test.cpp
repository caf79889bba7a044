#include "foundation/DisplayMode.h"

#include "foundation/Rounding.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Every test leaves the process-wide mode as it found it.
class DisplayModeTest : public ::testing::Test {
protected:
    void TearDown() override { CurrentDisplayMode = saved_; }
    int saved_ = CurrentDisplayMode;
};

}  // namespace

TEST_F(DisplayModeTest, DisplayModeColourScalesEachChannelByTheModeFactor)
{
    struct Case {
        int mode;
        std::uint32_t colour, expected;
    };
    const Case cases[] = {
        {kDisplayModeDay, 0x00FFFFFF, 0x00FFFFFF},
        {kDisplayModeDusk, 0x00FFFFFF, 0x00999999},  // 255 x 0.6 = 153
        {kDisplayModeNight, 0x00FFFFFF, 0x004D4D4D}, // 255 x 0.3 = 76.5, the half goes up
        {kDisplayModeDusk, 0x00010101, 0x00010101},  // 0.6 rounds to 1
        {kDisplayModeNight, 0x00010101, 0x00000000}, // 0.3 rounds to 0
        {kDisplayModeDusk, 0x000000FF, 0x00000099},  // red stays in the low byte
        {kDisplayModeNight, 0x00804020, 0x0026130A}, // 32 -> 9.6 -> 10, 64 -> 19.2, 128 -> 38.4
        // The top byte survives in day mode only.
        {kDisplayModeDay, 0xFF123456, 0xFF123456},
        {kDisplayModeDusk, 0xFF000000, 0x00000000},
        // A value that is not a mode never darkens anything.
        {7, 0x00FFFFFF, 0x00FFFFFF},
        {-1, 0x00FFFFFF, 0x00FFFFFF},
    };
    for (const auto& c : cases) {
        CurrentDisplayMode = c.mode;
        EXPECT_EQ(GetDisplayModeColour(c.colour), c.expected)
            << "mode " << c.mode << " colour " << std::hex << c.colour;
        EXPECT_EQ(ScaleColourForMode(c.colour, c.mode), c.expected);
    }
}

TEST_F(DisplayModeTest, DimColourTakesTwoThirdsAtDuskAndHalfAtNight)
{
    struct Case {
        int mode;
        std::uint32_t colour, expected;
    };
    const Case cases[] = {
        {kDisplayModeDay, 0x00FFFFFF, 0x00FFFFFF}, {kDisplayModeDusk, 0x00FFFFFF, 0x00AAAAAA},
        {kDisplayModeNight, 0x00FFFFFF, 0x007F7F7F}, {kDisplayModeDusk, 0x00010101, 0x00000000},
        {kDisplayModeNight, 0x00010101, 0x00000000}, {kDisplayModeDusk, 0x00020304, 0x00010202},
        {kDisplayModeDay, 0xAB000001, 0xAB000001},
    };
    for (const auto& c : cases) {
        CurrentDisplayMode = c.mode;
        EXPECT_EQ(DimColour(c.colour), c.expected) << "mode " << c.mode << std::hex << c.colour;
    }
    EXPECT_EQ(TwoThirdsColour(0x00FF8001), 0x00AA5500u);
}

TEST(StandardPalette, LooksUpColoursAndIndexes)
{
    EXPECT_EQ(GetStandardColour(0), 0x000000u);
    EXPECT_EQ(GetStandardColour(1), 0x0000FFu);  // red in the low byte
    EXPECT_EQ(GetStandardColour(7), 0xFFFFFFu);
    EXPECT_EQ(GetStandardColour(9), 0xC0C0C0u);
    EXPECT_EQ(GetStandardColour(27), 0x8000FFu);  // crimson 255, 0, 128
    EXPECT_EQ(GetStandardColour(28), 0u);
    EXPECT_EQ(GetStandardColour(-1), 0u);

    EXPECT_EQ(GetStandardColourIndex(0xC0C0C0), 9);  // the light grey called "White"
    EXPECT_EQ(GetStandardColourIndex(0xFFFFFF), 7);
    EXPECT_EQ(GetStandardColourIndex(0x123456), 0);  // outside the palette: the same as black
    EXPECT_EQ(GetStandardColourIndex(0x000000), 0);

    EXPECT_EQ(GetStandardColourName(9), "White");
    EXPECT_EQ(GetStandardColourName(7), "Bright White");
    EXPECT_EQ(GetStandardColourName(14), "Brown");
    EXPECT_EQ(GetStandardColourName(28), "");
    for (int i = 0; i < kStandardColourCount; ++i) {
        EXPECT_FALSE(GetStandardColourName(i).empty());
        EXPECT_EQ(GetStandardColourIndex(GetStandardColour(i)), i) << "palette entries are unique";
    }
}

TEST(ColourTables, TrailingBlackEntriesAreNotInUse)
{
    // A 4-bit bitmap whose last five entries are black uses eleven.
    std::vector<std::uint32_t> table(16, 0);
    for (int i = 0; i < 11; ++i)
        table[static_cast<std::size_t>(i)] = 0x00102030u + static_cast<std::uint32_t>(i);
    EXPECT_EQ(CountColoursInUse(table, 16, 16), 11);
    // Entry 0 alone never sets the count: an all-black table keeps the header's count.
    std::vector<std::uint32_t> black(16, 0);
    black[0] = 0xFFFFFF;
    EXPECT_EQ(CountColoursInUse(black, 16, 16), 16);
    EXPECT_EQ(CountColoursInUse(black, 16, 0), 0);
    // Asking for more entries than the table holds reads only what is there.
    EXPECT_EQ(CountColoursInUse(table, 256, 0), 11);
}

TEST(ColourTables, DimmingTouchesOnlyTheEntriesInUseAndStartsFromTheDayColours)
{
    const std::vector<std::uint32_t> day{0xFFFFFF, 0x0000FF, 0x010101, 0xFFFFFF};
    std::vector<std::uint32_t> working(day);
    DimColourTable(day, working, 3, kDisplayModeDusk);
    EXPECT_EQ(working, (std::vector<std::uint32_t>{0x999999, 0x000099, 0x010101, 0xFFFFFF}));
    // Night is computed from the day colours, never from the dusk ones.
    DimColourTable(day, working, 3, kDisplayModeNight);
    EXPECT_EQ(working, (std::vector<std::uint32_t>{0x4D4D4D, 0x00004D, 0x000000, 0xFFFFFF}));
    DimColourTable(day, working, 3, kDisplayModeDay);
    EXPECT_EQ(working, day);
    DimColourTable(day, working, 99, kDisplayModeNight);  // a count past the table is cut
    EXPECT_EQ(working[3], 0x4D4D4Du);
}

TEST(DisplayModeColour, EveryChannelValueIsTheRoundedProductInEachMode)
{
    for (int mode : {kDisplayModeDusk, kDisplayModeNight})
        for (std::uint32_t c = 0; c < 256; ++c) {
            const auto expected = static_cast<std::uint32_t>(RoundHalfAwayFromZero(c * DisplayModeFactor[mode]));
            EXPECT_EQ(ScaleColourForMode(c | (c << 8) | (c << 16), mode), expected | (expected << 8) | (expected << 16))
                << "mode " << mode << " channel " << c;
        }
}
