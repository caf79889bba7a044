/*
 * Checks the text helpers on small literals, including absent, empty and null input. Plain
 * literals reach the pointer overload and explicit string_views the offset one.
 */
#include "foundation/TextHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(FindNoCase, Cases)
{
    const char* text = "12JAN2024";
    EXPECT_EQ(FindNoCase(text, "jan"), text + 2);
    EXPECT_EQ(FindNoCase(text, ""), text);
    EXPECT_EQ(FindNoCase(text, "feb"), nullptr);
    EXPECT_EQ(FindNoCase(text, "2024x"), nullptr);
    EXPECT_EQ(FindNoCase(static_cast<const char*>(nullptr), "a"), nullptr);
    // The byte C9 is no ASCII letter, so it matches only itself while the C before it is folded.
    EXPECT_EQ(FindNoCase(std::string_view("Caf\xC9"), std::string_view("caf\xC9")), 0u);
    EXPECT_EQ(FindNoCase(std::string_view("xx"), std::string_view("X")), 0u);
}

TEST(CountLines, Cases)
{
    EXPECT_EQ(CountLines(""), 0);
    EXPECT_EQ(CountLines("Depth"), 1);
    EXPECT_EQ(CountLines("Depth\n(m)"), 2);
    EXPECT_EQ(CountLines("Depth\n(m)\n"), 2);
    EXPECT_EQ(CountLines("\n"), 1);
    EXPECT_EQ(CountLines("\n\n"), 2);
}

}  // namespace
