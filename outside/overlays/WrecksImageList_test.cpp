/*
 * Checks the index arithmetic against a table of values and the country icons against the size of
 * the list. The first test needs no list object, since both methods are static. The second depends
 * on the order of its calls, because a country's index follows from the codes asked for before it.
 */
#include "outside/overlays/WrecksImageList.h"

#include <gtest/gtest.h>

namespace {

WreckDataDef WithCountry(const char* code)
{
    WreckDataDef data;
    // Writes at most two characters, at bytes 66 and 67, where the test expects CountryCode to
    // find them; a shorter code leaves the rest as constructed.
    for (std::size_t i = 0; code[i] != 0 && i < 2; ++i)
        data.bytes[66 + i] = static_cast<unsigned char>(code[i]);
    return data;
}

TEST(WrecksImageList, StateAndCategoryIndicesCoverTheKnownValuesOnly)
{
    struct Case {
        int value;
        int status;
        int caution;
    };
    // Each value is set both as state and as category. 5 is the last category and 9 the last
    // state, so 6 still has a status, 7, but no caution.
    const Case cases[] = {{0, -1, -1}, {1, 2, 11}, {5, 6, 15}, {6, 7, -1}, {9, 10, -1}, {10, -1, -1}, {-3, -1, -1}};
    for (const Case& c : cases) {
        WreckDataDef data;
        data.SetState(static_cast<std::int16_t>(c.value));
        data.SetWreckCategory(static_cast<std::int16_t>(c.value));
        EXPECT_EQ(CWrecksImageList::GetStatus(data), c.status) << c.value;
        EXPECT_EQ(CWrecksImageList::GetCaution(data), c.caution) << c.value;
    }
}

TEST(WrecksImageList, CountriesGetOneDrawnIconEach)
{
    CWrecksImageList list;
    ASSERT_EQ(list.Images().size(), static_cast<std::size_t>(CWrecksImageList::kFirstCountry));
    for (const QIcon& icon : list.Images())
        EXPECT_FALSE(icon.isNull());
    const int gb = list.GetCountryCode(WithCountry("GB"));
    EXPECT_EQ(gb, CWrecksImageList::kFirstCountry);
    EXPECT_EQ(list.GetCountryCode(WithCountry("fr")), gb + 1);
    EXPECT_EQ(list.GetCountryCode(WithCountry("FR")), gb + 1);
    EXPECT_EQ(list.GetCountryCode(WithCountry("GB")), gb);
    // The hex escape ends before Z, so the last code is a control character followed by a letter.
    for (const char* bad : {"", "G", "G1", "\x01Z"})
        EXPECT_EQ(list.GetCountryCode(WithCountry(bad)), -1) << bad;
    // 16 fixed icons and two countries make 18: neither the repeated nor the rejected codes added
    // one.
    ASSERT_EQ(list.Images().size(), static_cast<std::size_t>(gb + 2));
    EXPECT_FALSE(list.Images().back().pixmap(16, 16).isNull());
}

}  // namespace
