/*
 * Checks the set-and-drift text for a diamond and for none, then that the window shows the same
 * text.
 */
#include "outside/tide/SetAndDriftDlg.h"

#include <gtest/gtest.h>

#include "tides/TidalDiamond.h"

TEST(SetAndDrift, TextOfADiamondAndOfNone)
{
    CTidalDiamond diamonds;
    auto diamond = std::make_unique<TidalDiamondDef>();
    diamond->label = "049A";
    diamond->currentSet = 85.0;
    // Two knots in metres per second, about 1.029, so that the text converts back to 2.0.
    diamond->currentRate = 2.0 * 1852.0 / 3600.0;
    diamonds.diamonds.push_back(std::move(diamond));
    EXPECT_EQ(SetAndDriftText(&diamonds, 0), "Tidal Diamond 049A\nSet: 085\nDrift: 2.0 kn");
    // One past the single diamond, the first index out of range.
    EXPECT_EQ(SetAndDriftText(&diamonds, 1), "No Tidal Diamond");
    EXPECT_EQ(SetAndDriftText(nullptr, 0), "No Tidal Diamond");

    CSetAndDriftDlg window(&diamonds);
    EXPECT_EQ(window.ShownText(), QStringLiteral("No Tidal Diamond"));
    window.SetTidalDiamond(0);
    EXPECT_TRUE(window.ShownText().startsWith(QStringLiteral("Tidal Diamond 049A")));
}
