/*
 * Checks the rows built for a port that has a position but is shown without a datum.
 */
#include "outside/tide/TidalPortProperties.h"

#include <gtest/gtest.h>

#include "tides/TidalPort.h"

namespace {

TEST(TidalPortProperties, RowsOfAPort)
{
    CTidalPort port;
    port.name = "PORTSMOUTH";
    port.code = "0065";
    port.area = "South Coast";
    // Positions are held in radians: 50.8 degrees become about 0.8866.
    port.latitude = 50.8 * 0.017453292519943;
    port.longitude = -1.1 * 0.017453292519943;
    port.meanLevel = 2.8;
    port.m2Phase = 330.5;
    port.m2Amplitude = 1.405;
    const auto rows = TidalPortRows(port, nullptr);
    // Three identity rows, two position rows, the mean level and four constituents make ten.
    ASSERT_EQ(rows.size(), 10u);  // no grid without a datum
    EXPECT_EQ(rows[0], (PropertyRow{"Name", "PORTSMOUTH"}));
    EXPECT_EQ(rows[3][0], "Latitude");
    EXPECT_EQ(rows[3][1].back(), 'N');
    EXPECT_EQ(rows[4][1].back(), 'W');
    EXPECT_EQ(rows[5], (PropertyRow{"Mean Level", "2.80 m"}));
    EXPECT_EQ(rows[6], (PropertyRow{"M2", "g 330.5  H 1.405 m"}));
}

}  // namespace
