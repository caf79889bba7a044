/*
 * Builds a diamond by hand and checks its heading, its hourly rows and the window that shows them,
 * including the cases of too large a count and no diamond.
 */
#include "outside/tide/TidalDiamondDisplay.h"

#include <QTableWidget>
#include <gtest/gtest.h>

#include "tides/TidalDiamond.h"

namespace {

TEST(TidalDiamondDisplay, HeadingAndHourlyRows)
{
    TidalDiamondDef diamond;
    diamond.label = "049A";
    diamond.portCode = "0065";
    diamond.portName = "PORTSMOUTH";
    // Degrees times pi / 180: the position is held in radians, longitude first, here 1.1 degrees
    // west and 50.75 north.
    diamond.position = {-1.1 * 0.017453292519943, 50.75 * 0.017453292519943};
    diamond.reference = 'H';
    diamond.entryCount = 2;
    // Rates go in as metres per second, so 1852 / 3600 is one knot and comes out below as "1.0".
    diamond.entries[0] = {-6.0, 85, 1852.0 / 3600.0, 0.5 * 1852.0 / 3600.0};
    diamond.entries[1] = {0.0, 265, 2.0 * 1852.0 / 3600.0, 1852.0 / 3600.0};
    diamond.currentSet = 265.0;
    diamond.currentRate = 1.5 * 1852.0 / 3600.0;

    const std::string heading = TidalDiamondHeading(diamond);
    EXPECT_NE(heading.find("Tidal Diamond 049A"), std::string::npos);
    EXPECT_NE(heading.find("Hours from High Water at PORTSMOUTH"), std::string::npos);
    EXPECT_NE(heading.find("Now: 265  1.5 kn"), std::string::npos) << heading;

    const auto rows = TidalDiamondRows(diamond);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"-6", "085", "1.0", "0.5"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"+0", "265", "2.0", "1.0"}));

    // A count past the table is held to it.
    diamond.entryCount = 99;
    EXPECT_EQ(TidalDiamondRows(diamond).size(), static_cast<std::size_t>(TidalDiamondDef::kMaxEntries));

    CTidalDiamondDisplay window;
    diamond.entryCount = 2;
    window.Update(&diamond);
    EXPECT_EQ(window.Table()->rowCount(), 2);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tidal Diamond 049A"));
    // Null after a shown diamond must clear both the old rows and the heading.
    window.Update(nullptr);
    EXPECT_EQ(window.Table()->rowCount(), 0);
    EXPECT_TRUE(window.HeadingText().isEmpty());
}

}  // namespace
