/*
 * Pins down the flag name table and the two lookups into it, by name and by country code. One test
 * takes known entries and then leads each flag name back to its index; the other walks the
 * two-letter codes and compares them with a list of those that must give a flag. In both lookups 0
 * stands for no flag.
 */
#include "foundation/CountryFlags.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(CountryFlags, NamesAndIndexes)
{
    EXPECT_STREQ(GetFlagCountryName(0), "Unknown");
    EXPECT_STREQ(GetFlagCountryName(60), "Saudia Arabia");
    EXPECT_STREQ(GetFlagCountryName(84), "Swizerland");
    EXPECT_STREQ(GetFlagCountryName(96), "Genoa");
    EXPECT_EQ(GetFlagCountryName(97), nullptr);
    EXPECT_EQ(GetFlagCountryName(-1), nullptr);
    EXPECT_EQ(GetCountryIndex("united kingdom"), 1);
    EXPECT_EQ(GetCountryIndex("St Vincent & Grenada"), 90);
    EXPECT_EQ(GetCountryIndex("Unknown"), 0);
    EXPECT_EQ(GetCountryIndex(""), 0);
    EXPECT_EQ(GetCountryIndex("Atlantis"), 0);
    // Starts at 1 because 0 is also the answer for a name that is not found. The lookup returns
    // the first match, so a name listed twice, even in other letter case, would give the lower
    // index and fail here.
    for (int i = 1; i < kFlagCountryCount; ++i)
        EXPECT_EQ(GetCountryIndex(GetFlagCountryName(i)), i) << i;
}

TEST(CountryFlags, CodesLeadToFlagsWhereTheNamesAgree)
{
    EXPECT_EQ(GetCountryIndexFromCode("gb"), 1);
    EXPECT_EQ(GetCountryIndexFromCode("GBR"), 1);
    EXPECT_EQ(GetCountryIndexFromCode("G"), 0);
    EXPECT_EQ(GetCountryIndexFromCode(""), 0);
    EXPECT_EQ(GetCountryIndexFromCode("RU"), 0);

    const std::map<std::string, int> flagged = {
        {"AR", 45}, {"AU", 80}, {"AT", 85}, {"BS", 76}, {"BH", 54}, {"BB", 89}, {"BE", 17},
        {"BR", 83}, {"BG", 32}, {"CA", 41}, {"CL", 46}, {"CN", 61}, {"HR", 27}, {"CY", 33},
        {"DK", 14}, {"EC", 92}, {"EG", 36}, {"EE", 31}, {"FO", 10}, {"FI", 25}, {"FR", 18},
        {"DE", 15}, {"GR", 24}, {"HN", 75}, {"IS", 11}, {"IN", 52}, {"ID", 63}, {"IR", 55},
        {"IQ", 56}, {"IE", 6},  {"IM", 9},  {"IL", 37}, {"IT", 23}, {"JP", 64}, {"LV", 77},
        {"LR", 78}, {"LT", 87}, {"MY", 65}, {"MT", 30}, {"MU", 53}, {"MA", 35}, {"NA", 50},
        {"NL", 16}, {"NZ", 82}, {"NO", 12}, {"OM", 57}, {"PK", 58}, {"PA", 79}, {"PE", 49},
        {"PL", 29}, {"PT", 21}, {"QA", 59}, {"RO", 88}, {"SG", 66}, {"SO", 93}, {"ES", 20},
        {"SE", 26}, {"TH", 69}, {"TR", 28}, {"GB", 1},  {"UA", 34}, {"UY", 47}, {"US", 43},
        {"VE", 48}, {"VN", 70},
    };
    // Every two-letter code: exactly those above lead to a flag.
    for (char a = 'A'; a <= 'Z'; ++a) {
        for (char b = 'A'; b <= 'Z'; ++b) {
            // The braces make a string of the two characters; parentheses would take the first as
            // a count, 65 copies for 'A'.
            const std::string code{a, b};
            const auto it = flagged.find(code);
            EXPECT_EQ(GetCountryIndexFromCode(code), it == flagged.end() ? 0 : it->second) << code;
        }
    }
}

}  // namespace
