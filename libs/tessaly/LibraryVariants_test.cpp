/*
 * Pins down the exact results of the library's unit, text, colour and file-list helpers. Most
 * tests call free functions with literal values and compare the whole output, so a change in
 * rounding, padding or a label shows up at once. Tests that depend on the user's speed unit or on
 * the settings folder first create a TessalyTestDrive and keep it alive to the end of the test.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "foundation/Units.h"
#include "libs/tessaly/LibraryFileList.h"
#include "libs/tessaly/LibraryText.h"
#include "libs/tessaly/LibraryUnits.h"
#include "libs/tessaly/TessalyTestDrive.h"

using quorl::test::ReadFileBytes;

TEST(TessalyUnits, SpeedsConvertWithAFixedNauticalMile)
{
    // 10 knots are 18520 m an hour, and divided by 3600 that is 5.1444 m/s; the tolerance absorbs
    // rounding in the chained factors, while knots to knots is compared exactly.
    EXPECT_NEAR(tessaly::ConvertKnotsToSpeedUnit(0, 10.0), 5.144444444444445, 1e-12);
    EXPECT_EQ(tessaly::ConvertKnotsToSpeedUnit(1, 10.0), 10.0);
    EXPECT_NEAR(tessaly::ConvertKnotsToSpeedUnit(2, 10.0), 18.52, 1e-12);
    EXPECT_NEAR(tessaly::ConvertKnotsToSpeedUnit(3, 10.0), 11.507794480235425, 1e-12);
    EXPECT_NEAR(tessaly::ConvertSpeedUnitToKnots(2, 18.52), 10.0, 1e-12);
    // The unset value and zero share one result in both directions, so an unset speed can't be
    // told from a standstill after converting.
    for (double knots : {DBL_MAX, 0.0}) {
        EXPECT_EQ(tessaly::ConvertKnotsToSpeedUnit(0, knots), 0.0);
        EXPECT_EQ(tessaly::ConvertSpeedUnitToKnots(0, knots), 0.0);
    }
    EXPECT_EQ(tessaly::ConvertKnotsToSpeedUnit(4, 10.0), 0.0);
    EXPECT_EQ(tessaly::ConvertSpeedUnitToKnots(-1, 10.0), 0.0);
    // A round trip through each known unit must return the starting speed, which ties the factors
    // of the two converters together.
    for (int unit = 0; unit < 4; ++unit) {
        for (double knots : {0.1, 7.3, 35.0})
            EXPECT_NEAR(tessaly::ConvertSpeedUnitToKnots(unit, tessaly::ConvertKnotsToSpeedUnit(unit, knots)), knots, 1e-12);
    }
    EXPECT_EQ(tessaly::GetMetresPerNauticalMile(), 1852.0);
}

TEST(TessalyUnits, FormatSpeedUsesTheUsersUnit)
{
    TessalyTestDrive drive;
    EXPECT_EQ(tessaly::FormatSpeed(10.0), "10.0 Kts.");
    EXPECT_EQ(tessaly::FormatSpeed(DBL_MAX), "n/a");
    // An assertion rather than an expectation, since the next comparison means nothing if the unit
    // was not changed.
    ASSERT_TRUE(SetSpeedUnit(0));
    EXPECT_EQ(tessaly::FormatSpeed(10.0), "5.1 m/s");
    ASSERT_TRUE(SetSpeedUnit(2));
    EXPECT_EQ(tessaly::FormatSpeed(10.0), "18.5 kph");
}

TEST(TessalyUnits, FormatDistanceInTheCallersUnit)
{
    // The table covers each known unit, an unknown one (9, which keeps the metres and the blank
    // but has no label), both "n/a" values and a number wider than the padding.
    struct Case {
        double metres;
        bool withUnit;
        int unit;
        const char* text;
    } cases[] = {
        {1852.0, true, 0, "   1.000 Nm"},  {1852.0, false, 0, "   1.000"},   {1609.344, true, 1, "   1.000 Sm"},
        {1500.0, true, 2, "   1.500 Km"},  {1852.4, true, 3, " 1852 m."},    {1852.0, true, 9, "1852.000 "},
        {DBL_MAX, true, 0, "n/a"},         {-1.0, true, 0, "n/a"},          {123456789.0, false, 2, "123456.789"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tessaly::FormatDistance(c.metres, nullptr, c.withUnit, c.unit), c.text) << c.metres << " " << c.unit;
    // A minute of latitude is longer than 1852 m near the poles, so fewer miles.
    const double latitude = 1.5;
    EXPECT_LT(tessaly::ConvertDistanceToUnit(0, &latitude, 1852.0), 1.0);
    EXPECT_EQ(tessaly::ConvertDistanceToUnit(0, nullptr, 1852.0), 1.0);
}

TEST(TessalyUnits, DimColourTakesTheModeFromTheCaller)
{
    EXPECT_EQ(tessaly::DimColour(0xFFFFFF, 0), 0xFFFFFFu);
    EXPECT_EQ(tessaly::DimColour(0xFFFFFF, 1), 0xAAAAAAu);
    EXPECT_EQ(tessaly::DimColour(0xFFFFFF, 2), 0x7F7F7Fu);
    // Odd channels round down: 0x0B gives 0x05, while 0x0C gives 0x06 and 0x0A gives 0x05.
    EXPECT_EQ(tessaly::DimColour(0x0A0B0C, 2), 0x050506u);
    EXPECT_EQ(tessaly::DimColour(0x123456, 3), 0x123456u);
}

TEST(TessalyText, ClockHasNoCompactFormAndShowsNegativeTimes)
{
    EXPECT_EQ(tessaly::FormatClock(-1, 30, 0, 0, 0), "-01:30");
    EXPECT_EQ(tessaly::FormatClock(1, 2, 3, 45, 2), "01:02:03.045");
    EXPECT_EQ(tessaly::FormatClock(1, 2, 3, 45, 1), "01:02:03");
    // A negative millisecond count is written by its size and, unlike the other three parts,
    // brings no sign.
    EXPECT_EQ(tessaly::FormatClock(1, 2, 3, -45, 2), "01:02:03.045");
    // 90061 seconds less one day of 86400 leave 3661, which is 01:01:01.
    EXPECT_EQ(tessaly::FormatTimeOfDay(3600.0 * 25 + 61, 1), "01:01:01");
    // Doubling the largest double gives infinity, for which the text must be empty.
    EXPECT_EQ(tessaly::FormatTimeOfDay(DBL_MAX * 2, 1), "");
    // The text depends on when the test runs, so its length alone is checked.
    EXPECT_EQ(tessaly::FormatLocalTime().size(), 5u);
}

TEST(TessalyText, FileExtension)
{
    EXPECT_EQ(tessaly::GetFileExtension("C:\\MyData\\Routes\\route.rte"), "rte");
    EXPECT_EQ(tessaly::GetFileExtension("/data/noext"), "");
    EXPECT_EQ(tessaly::GetFileExtension("/data/v1.2/noext"), "2/noext");
    EXPECT_EQ(tessaly::GetFileExtension("name."), "");
}

TEST(TessalyText, OlexColours)
{
    EXPECT_EQ(tessaly::ReduceToOlexColour(0x123456), 0x000000u);
    EXPECT_EQ(tessaly::ReduceToOlexColour(0xE7FFFF), 0x008080u);
    EXPECT_EQ(tessaly::ReduceToOlexColour(0x039AC0), 0x00FFFFu);
    // The mapping is not by nearest colour: this light grey becomes white, not the grey 0x808080.
    EXPECT_EQ(tessaly::ReduceToOlexColour(0xC0C0C0), 0xFFFFFFu);
    EXPECT_EQ(tessaly::ReduceToOlexColour(0xFFFFCC), 0xFF0000u);
    EXPECT_EQ(tessaly::ReduceToOlexColour(0xFF99CC), 0xFF00FFu);
    EXPECT_EQ(tessaly::ReduceToOlexColour(0x000000), 0x000000u);
    // Every result is a fixed point.
    for (std::uint32_t c : {0x0000FFu, 0x008080u, 0x00FF00u, 0x0080FFu, 0x00FFFFu, 0xFF0000u, 0xFF00FFu, 0x808080u, 0xFFFFFFu})
        EXPECT_EQ(tessaly::ReduceToOlexColour(c), c);
}

TEST(TessalyFileList, AddPathAndSave)
{
    TessalyTestDrive drive;
    tessaly::CFileList list;
    list.name = "Shape Files";
    EXPECT_EQ(list.AddPath("/charts/a/one.shp"), 0);
    EXPECT_EQ(list.folder, "/charts/a");
    EXPECT_EQ(list.AddPath("/charts/b/two.shp"), 1);
    EXPECT_EQ(list.folder, "/charts/b");
    // A path already listed returns its old index instead of being added again.
    EXPECT_EQ(list.AddPath("/charts/a/one.shp"), 0);
    EXPECT_EQ(list.folder, "/charts/b");  // unchanged for a path already listed
    EXPECT_EQ(list.AddPath("/charts/a/ONE.shp"), 2);  // exact comparison
    // Stops the test here on failure, as the file read next would not have been written.
    ASSERT_EQ(list.Save(), SaveOutcome::kWritten);
    // The blank in the list's name becomes an underscore in the file name but stays in the
    // bracketed heading; paths keep the order they were added in.
    EXPECT_EQ(ReadFileBytes(GetMySettingsFolder() + "Shape_Files.FLS"),
              "[Shape Files]\r\n/charts/a/one.shp\r\n/charts/b/two.shp\r\n/charts/a/ONE.shp\r\n");
    EXPECT_EQ(tessaly::GetMySettingsFolder(), GetMySettingsFolder());
}
