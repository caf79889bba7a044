/*
 * Checks the rows of a wreck with a name and one note, then those of an obstruction given just a
 * number. Both run without a datum, so no grid rows come between Longitude and Depth.
 */
#include "outside/overlays/WreckProperties.h"

#include <gtest/gtest.h>

#include "overlays/Wrecks.h"

namespace {

TEST(WreckProperties, RowsOfAWreckAndAnObstruction)
{
    WreckDef wreck;
    wreck.data.SetWreckCategory(1);
    wreck.data.SetPosition(-1.25 * 0.017453292519943, 50.5 * 0.017453292519943);
    wreck.name = "Mary Rose";
    // Index 0 stays empty, so the Note row also shows that empty texts are skipped.
    wreck.texts[1] = "Protected site";
    const auto rows = WreckPropertyRows(wreck, nullptr);
    // Ten fixed rows plus one note make 11; the assert ends the test before a missing row could be
    // indexed.
    ASSERT_GE(rows.size(), 11u);
    EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"Name", "Mary Rose"}));
    EXPECT_EQ(rows[1].second, "Wreck");
    EXPECT_EQ(rows[2].second.back(), 'N');
    EXPECT_EQ(rows[3].second.back(), 'W');
    EXPECT_EQ(rows.back(), (std::pair<std::string, std::string>{"Note", "Protected site"}));

    WreckDef obstruction;
    obstruction.data.SetNumber(42);
    const auto other = WreckPropertyRows(obstruction, nullptr);
    // With no name set, the first row falls back to the record number.
    EXPECT_EQ(other[0].second, "WID:42");
    EXPECT_EQ(other[1].second, "Obstruction");
    EXPECT_EQ(other.back().first, "Country");  // no notes
}

}  // namespace
