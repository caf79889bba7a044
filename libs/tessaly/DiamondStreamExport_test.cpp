// The library's stream export takes its day, year and seconds of day on the tide tables'
// calendar, the universal time they list, whatever the host's zone and season.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/DateTime.h"
#include "libs/tessaly/LibraryText.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/TidalDiamond.h"
#include "tides/TideSetUp.h"
#include "tides/TideTestSupport.h"

namespace {

TEST(TessalyDiamondStream, TheExportReadsItsFieldsOnTheTideTablesCalendar)
{
    tidetest::TideWorld world;
    CNP159 tides;
    CStandardPortList standardPorts;
    CTidalDiamond diamonds;
    ASSERT_TRUE(SetUpProgramTides(tides, standardPorts, diamonds, DiamondSource::BuiltIn, 2027).empty());
    ASSERT_FALSE(diamonds.diamonds.empty());
    TidalDiamondDef& diamond = *diamonds.diamonds.front();

    // Berlin in summer is two hours ahead of the tables' clock; at each listed hour of
    // 1 July 2027 (day 182) the export gives the stream of that hour on the tables, not of the
    // hour two hours earlier that the same figures on Berlin's wall clock would be.
    tidetest::ScopedTimeZone berlin("Europe/Berlin");
    int differs = 0;
    for (int hour = 0; hour < 24; hour += 3) {
        ComputeDiamondStream(LocalStandardTimeT(2027, 7, 1, hour, 0), tides, &diamond);
        const double set = diamond.currentSet;
        const double rate = diamond.currentRate;
        ComputeDiamondStream(LocalStandardTimeT(2027, 7, 1, hour, 0) - 7200, tides, &diamond);
        differs += std::fabs(diamond.currentRate - rate) > 1e-6 || std::fabs(diamond.currentSet - set) > 1e-6;
        tessaly::ComputeDiamondStream(hour * 3600.0, 182, 2027, tides, &diamond);
        EXPECT_DOUBLE_EQ(diamond.currentSet, set) << hour << ":00";
        EXPECT_DOUBLE_EQ(diamond.currentRate, rate) << hour << ":00";
    }
    EXPECT_GE(differs, 6);  // two hours earlier is another stream: the comparison tells them apart
}

}  // namespace
