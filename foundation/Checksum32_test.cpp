#include "foundation/Checksum32.h"

#include <gtest/gtest.h>

namespace {

TEST(Checksum32, SumsTheCiphersOfTheType1Recurrence)
{
    CChecksum32 c;
    c.AddText("");
    EXPECT_EQ(c.sum, 0u);
    c.AddByte(0);
    EXPECT_EQ(c.sum, 217u);  // 0 XOR (55665 >> 8)
    c.AddByte(0);
    EXPECT_EQ(c.sum, 217u + 214u);

    // Worked out with an independent script of the same recurrence.
    c.Reset();
    c.AddText("Anchorage");
    EXPECT_EQ(c.sum, 832u);
}

TEST(Checksum32, TheKeyCarriesOnBetweenTexts)
{
    CChecksum32 once;
    once.AddText("Anchorage");
    CChecksum32 twice;
    twice.AddText("Anchorage");
    twice.AddText("Anchorage");
    EXPECT_EQ(twice.sum, 1696u);
    EXPECT_NE(twice.sum, 2 * once.sum);

    twice.Reset();
    twice.AddText("Anchorage");
    EXPECT_EQ(twice.sum, once.sum);
    EXPECT_EQ(twice.r, once.r);
}

TEST(Checksum32, NoticesAOneLetterEdit)
{
    CChecksum32 a, b;
    a.AddText("Keep clear of the wreck to the north");
    b.AddText("Keep clear of the wreck to the North");
    EXPECT_NE(a.sum, b.sum);
}

}  // namespace
