#include "foundation/RareText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

namespace {

std::size_t LengthOf(const std::string& text) { return text.size(); }
std::size_t ViewLengthOf(std::string_view text) { return text.size(); }

}  // namespace

// One pointer, whatever it holds; an empty text holds no allocation and reads as an empty
// std::string; every change gives the text assigned, and a copy is a text of its own.
TEST(RareText, ReadsAsTheTextItHoldsAndCopiesAreTheirOwn)
{
    static_assert(sizeof(RareText) == sizeof(void*));
    RareText text;
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.str(), "");
    EXPECT_EQ(text.c_str()[0], '\0');
    text = std::string("Fairway\r\nkeep clear of the shoal to the east");
    EXPECT_EQ(LengthOf(text), 44u);
    EXPECT_EQ(ViewLengthOf(text), 44u);
    EXPECT_EQ(text.find("shoal"), 27u);
    EXPECT_EQ(text.substr(0, 7), "Fairway");
    text += "!";
    EXPECT_EQ(text, "Fairway\r\nkeep clear of the shoal to the east!");

    RareText copy = text;
    copy.assign(3, 'x');
    EXPECT_EQ(copy, "xxx");
    EXPECT_EQ(text.size(), 45u);
    copy = text;
    EXPECT_TRUE(copy == text);
    text = "";
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(copy.size(), 45u);
    copy.clear();
    EXPECT_TRUE(copy.empty());

    std::ostringstream out;
    out << RareText("a.jpg");
    EXPECT_EQ(out.str(), "a.jpg");
}
