/*
 * Opens small charts written to temporary folders and checks their colour table as the display
 * mode changes. Each mode must be computed from the colours saved at opening, never from the table
 * already dimmed, so modes can follow in any order and day brings back the exact originals. The
 * tests also cover calls that must change nothing, a mode set before a chart is open, and RGB
 * charts, which have no table.
 */
#include "charts/GeoTiffChart.h"

#include "charts/ChartTestCharts.h"
#include "foundation/DisplayMode.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using chartfile::PixelKind;

namespace {

constexpr double kEasting = -111319.49079327357;
constexpr double kNorthing = 6413524.594163640;

// A palette chart whose colour map is set entry by entry; unset entries are black.
std::string WriteChart(const quorl::test::TempDir& dir, const std::vector<std::array<int, 3>>& colours,
                       PixelKind kind = PixelKind::Palette8)
{
    auto recipe = charttest::MercatorChart(20, 16, kind, kEasting, kNorthing);
    if (kind == PixelKind::Palette8) {
        // The map holds 256 reds, then 256 greens, then 256 blues, so channel c of entry i is at
        // 256 * c + i. Multiplying by 257 spreads 8 bits over 16: 255 becomes 65535.
        recipe.colourMap.assign(3 * 256, 0);
        for (size_t i = 0; i < colours.size(); ++i)
            for (int c = 0; c < 3; ++c) recipe.colourMap[256 * c + i] = static_cast<uint16_t>(colours[i][c] * 257);
    }
    const std::string path = dir.folder() + "1234-2.GTX";
    std::string error;
    EXPECT_TRUE(chartfile::WriteChartFile(path, recipe, &error)) << error;
    return path;
}

// The top byte is 0xFF because ApplyPaletteMode writes it so, and whole entries are compared.
uint32_t Rgb(int r, int g, int b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }

}  // namespace

TEST(ChartPalette, ModesScaleEveryChannelRoundingHalfAwayFromZero)
{
    quorl::test::TempDir dir;
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(WriteChart(dir, {{255, 255, 255}, {1, 1, 1}, {10, 200, 85}})), 1);
    // The small value 1 shows the rounding: it stays 1 at dusk but falls to 0 at night. Day comes
    // last on purpose, since getting 1 back from 0 is possible only from the saved colours.
    struct Case {
        int mode;
        uint32_t white, one, mixed;
    } cases[] = {
        {kDisplayModeDusk, Rgb(153, 153, 153), Rgb(1, 1, 1), Rgb(6, 120, 51)},
        {kDisplayModeNight, Rgb(77, 77, 77), Rgb(0, 0, 0), Rgb(3, 60, 26)},  // 76.5 -> 77, 25.5 -> 26
        {kDisplayModeDay, Rgb(255, 255, 255), Rgb(1, 1, 1), Rgb(10, 200, 85)},
    };
    for (const auto& c : cases) {
        chart.SetPaletteMode(c.mode);
        EXPECT_EQ(chart.Image()->colours[0], c.white) << "mode " << c.mode;
        EXPECT_EQ(chart.Image()->colours[1], c.one) << "mode " << c.mode;
        EXPECT_EQ(chart.Image()->colours[2], c.mixed) << "mode " << c.mode;
        // The palette takes the whole table, not just the three colours set here; asserting the
        // size also keeps the index below in range.
        ASSERT_EQ(chart.GetPalette()->size(), 256u);
        EXPECT_EQ((*chart.GetPalette())[0], c.white);
    }
}

TEST(ChartPalette, NightThenDayRestoresTheChartsOwnColoursExactly)
{
    quorl::test::TempDir dir;
    const auto path = dir.folder() + "1234-2.GTX";
    std::string error;
    ASSERT_TRUE(chartfile::WriteChartFile(path, charttest::MercatorChart(20, 16, PixelKind::Palette8, kEasting, kNorthing), &error));
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(path), 1);
    // Taken as a copy, because the mode changes rewrite this same table in place.
    const auto day = chart.Image()->colours;
    chart.SetPaletteMode(kDisplayModeNight);
    chart.SetPaletteMode(kDisplayModeDusk);
    chart.SetPaletteMode(kDisplayModeNight);
    // Without this check the final comparison would also pass if no mode had any effect.
    EXPECT_NE(chart.Image()->colours, day);
    chart.SetPaletteMode(kDisplayModeDay);
    EXPECT_EQ(chart.Image()->colours, day);
}

TEST(ChartPalette, TheSameModeAgainDoesNothingAndAskedNoRender)
{
    quorl::test::TempDir dir;
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(WriteChart(dir, {{255, 255, 255}})), 1);
    chart.SetPaletteMode(kDisplayModeDusk);
    // The change to dusk has just set the flag; clearing it lets a second request show.
    chart.m_reRender = 0;
    const_cast<ChartDib*>(chart.Image())->colours[0] = Rgb(1, 2, 3);  // marks the table
    // Applying dusk again would rewrite entry 0 from the saved white and wipe out the mark.
    chart.SetPaletteMode(kDisplayModeDusk);
    EXPECT_EQ(chart.Image()->colours[0], Rgb(1, 2, 3));
    EXPECT_EQ(chart.m_reRender, 0);
    chart.SetPaletteMode(7);  // not a mode
    EXPECT_EQ(chart.GetPaletteMode(), kDisplayModeDusk);
    chart.SetPaletteMode(kDisplayModeNight);
    EXPECT_EQ(chart.m_reRender, 1);
}

// Entries after the last one with three non-zero channels are outside the header's used count,
// yet pixels use them: a pure red or magenta at the table's end must not stay bright at night.
TEST(ChartPalette, PurePrimariesAtTheEndOfTheTableAreDimmedToo)
{
    quorl::test::TempDir dir;
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(WriteChart(dir, {{200, 200, 200}, {255, 0, 0}, {255, 0, 255}})), 1);
    // Only entry 0 has three non-zero channels, so the used count stops at 1 although entries 1
    // and 2 carry colour.
    EXPECT_EQ(chart.Image()->coloursUsed, 1);
    chart.SetPaletteMode(kDisplayModeNight);
    EXPECT_EQ(chart.Image()->colours[1], Rgb(77, 0, 0));
    EXPECT_EQ(chart.Image()->colours[2], Rgb(77, 0, 77));
    chart.SetPaletteMode(kDisplayModeDay);
    EXPECT_EQ(chart.Image()->colours[2], Rgb(255, 0, 255));
}

TEST(ChartPalette, AChartOpenedAtNightOpensDimmedAndKeepsItsDayColours)
{
    quorl::test::TempDir dir;
    const auto path = WriteChart(dir, {{255, 255, 255}});
    CGeoTiffChart chart;
    chart.SetPaletteMode(kDisplayModeNight);  // no chart yet: the mode is only stored
    ASSERT_EQ(chart.Open(path), 1);
    EXPECT_EQ(chart.Image()->colours[0], Rgb(77, 77, 77));
    // The saved table must hold the undimmed colours, or a later change to day could not restore
    // them.
    EXPECT_EQ(chart.m_savedColours[0], Rgb(255, 255, 255));
    // Had the dimmed table been saved as the original, 77 would be scaled again to about 23.
    ASSERT_EQ(chart.Open(path), 1);  // reopening does not compound the dimming
    EXPECT_EQ(chart.Image()->colours[0], Rgb(77, 77, 77));
}

TEST(ChartPalette, AnRgbChartHasNoColourTable)
{
    quorl::test::TempDir dir;
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(WriteChart(dir, {}, PixelKind::Rgb24)), 1);
    EXPECT_EQ(chart.SaveColourTable(), kChartNoColourTable);
    EXPECT_EQ(chart.CreateChartPalette(), 0);
    chart.SetPaletteMode(kDisplayModeNight);  // nothing to rewrite, nothing breaks
    EXPECT_EQ(chart.GetPaletteMode(), kDisplayModeNight);
}

TEST(ChartPalette, AnRgbChartOpenedAfterAPaletteChartReportsNoColours)
{
    // WriteChart uses one fixed file name, so two charts need two folders.
    quorl::test::TempDir paletteDir, rgbDir;
    const std::string palette = WriteChart(paletteDir, {{10, 20, 30}, {200, 100, 50}});
    const std::string rgb = WriteChart(rgbDir, {}, PixelKind::Rgb24);
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(palette), 1);
    ASSERT_FALSE(chart.GetPalette()->empty());
    ASSERT_EQ(chart.Open(rgb), 1);
    // CreateChartPalette returns before touching m_palette when there is no colour table, so the
    // earlier chart's palette has to be emptied elsewhere during the second open.
    EXPECT_TRUE(chart.GetPalette()->empty());
    EXPECT_EQ(chart.CreateChartPalette(), 0);
}
