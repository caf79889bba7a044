#include "foundation/Utf8Text.h"

#include <gtest/gtest.h>

TEST(Utf8Text, Windows1252RoundTrip)
{
    struct Case {
        std::string cp1252;
        std::string utf8;
    } cases[] = {
        {"", ""},
        {"Needles", "Needles"},
        {"Caf\xE9", "Caf\xC3\xA9"},
        {"\x80 \x9F \xFF", "\xE2\x82\xAC \xC5\xB8 \xC3\xBF"},
        {"\x81\x8D", "\xC2\x81\xC2\x8D"},  // undefined in the set: kept as their code points
        {"50\xB0", "50\xC2\xB0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
    }
}

TEST(Utf8Text, WhatWindows1252CannotHold)
{
    EXPECT_EQ(Utf8ToCp1252("\xE6\x97\xA5 \xF0\x9F\x98\x80"), "? ?");
    // Bytes that are no UTF-8 (a file of an older writer) are taken as Windows-1252.
    EXPECT_EQ(Utf8ToCp1252("Caf\xE9 \xC3"), "Caf\xE9 \xC3");
    EXPECT_EQ(Utf8ToCp1252("\xC0\x80 \xED\xA0\x80"), "\xC0\x80 \xED\xA0\x80");  // overlong, surrogate
}

TEST(Utf8Text, TurnedInPlaceAsIntoACopy)
{
    for (const std::string utf8 : {"", "Needles", "Caf\xC3\xA9", "\xE2\x82\xAC \xC5\xB8 \xC3\xBF", "\xE6\x97\xA5 \xF0\x9F\x98\x80",
                                   "Caf\xE9 \xC3", "\xC0\x80 \xED\xA0\x80"}) {
        std::string text = utf8;
        Utf8ToCp1252InPlace(text);
        EXPECT_EQ(text, Utf8ToCp1252(utf8));
    }
}
