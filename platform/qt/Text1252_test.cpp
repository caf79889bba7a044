/*
 * Checks the conversion between Windows-1252 bytes and QString in both directions, including bytes
 * with no character of their own and characters with no byte.
 */
#include "platform/qt/Text1252.h"

#include <gtest/gtest.h>

using platform::qt::FromWindows1252;
using platform::qt::ToWindows1252;

TEST(Windows1252, EveryByteRoundTripsThroughQString)
{
    // Holds byte 0 too, so the round trip also shows that neither direction stops at a zero.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const QString text = FromWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToWindows1252(text), all);
}

TEST(Windows1252, BytesThatDifferFromLatin1MapToTheirCharacters)
{
    struct Case {
        unsigned char byte;
        char16_t character;
    };
    const Case cases[] = {
        {0x80, u'\u20AC'}, {0x85, u'\u2026'}, {0x8A, u'\u0160'}, {0x92, u'\u2019'},
        {0x96, u'\u2013'}, {0x99, u'\u2122'}, {0x9F, u'\u0178'}, {0xB0, u'\u00B0'},
        {0xAB, u'\u00AB'}, {0xBB, u'\u00BB'}, {0xE9, u'\u00E9'}, {0x81, u'\u0081'},
    };
    for (const auto& k : cases) {
        const QString text = FromWindows1252(std::string(1, static_cast<char>(k.byte)));
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text.at(0).unicode(), k.character) << std::hex << int(k.byte);
    }
}

TEST(Windows1252, CharactersWithoutAByteBecomeOneQuestionMarkEach)
{
    // A check mark, a C1 control that Windows-1252 gives a glyph byte to, and a character
    // outside the basic plane (a surrogate pair).
    const QString text = QString::fromUtf8("52\u00B0N \u2713\u0080\U0001F6A2\u20AC");
    // U+0080 gives '?' because byte 0x80 belongs to the euro sign, which ends the text and does
    // come back as 0x80.
    EXPECT_EQ(ToWindows1252(text), "52\xB0N ???\x80");
}
