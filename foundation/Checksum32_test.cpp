/*
 * Pins the checksum to known sums, then checks that the running key makes it depend on earlier
 * text, that Reset restores the start state, and that the key wraps at 16 bits.
 */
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
    // The first byte moved the key to (217 + 55665) * 52845 + 22719 mod 65536 = 54849, whose high
    // byte is 214.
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
    // The second pass starts from the key the first one left, so it adds 864, not 832.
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
    // The changed letter also alters the key used for the next one.
    EXPECT_NE(a.sum, b.sum);
}

TEST(Checksum32, KeysWhoseProductPassesTheIntRangeWrapModulo65536)
{
    // (0xFF + 0xFFFF) * 52845 + 22719 passes INT_MAX; the key keeps its low 16 bits.
    CChecksum32 c;
    c.r = 0xFFFF;
    c.AddByte(0x00);
    EXPECT_EQ(c.sum, 0xFFu);
    const std::uint64_t expected = ((0xFFull + 0xFFFFull) * 52845ull + 22719ull) % 65536ull;
    EXPECT_EQ(c.r, expected);
}

}  // namespace
