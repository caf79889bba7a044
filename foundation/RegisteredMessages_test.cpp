/*
 * Checks the message table against the number functions of platform/Messages.h. One test holds
 * each string to its written form and symbol, one holds the numbers to their range and to being
 * distinct, and the last compares a number obtained in another unit with the constant here.
 */
#include "foundation/RegisteredMessages.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>

std::uint32_t ReceiveDataNumberOfOtherUnit();  // RegisteredMessagesUnit_test.cpp

TEST(RegisteredMessageTable, HoldsEveryStringInItsRegisteredForm)
{
    ASSERT_EQ(std::size(registered::kTable), 44u);
    const std::regex form("([A-Z0-9_]+)-\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}");
    for (const auto& entry : registered::kTable) {
        std::smatch match;
        // The match keeps iterators into this string, so it must be a named object that outlives
        // the reading of match[1].
        const std::string text(entry.registered);
        ASSERT_TRUE(std::regex_match(text, match, form)) << text;
        EXPECT_EQ(match[1].str(), entry.symbol);
    }
    EXPECT_EQ(registered::UM_EDITBOX_FOCUS_DATA_STRING, "UM_EDITBOX_FOCUS_DATA-{67f4b673-533f-4e09-8003-365c753e8457}");
    EXPECT_EQ(registered::UM_EDITBOX_KILL_FOCUS_DATA_STRING,
              "UM_EDITBOX_KILL_FOCUS_DATA-{9db42070-6b61-4e40-861f-c7d57f74ec34}");
    EXPECT_EQ(registered::UM_REFRESHT_CHART_STRING, "UM_REFRESHT_CHART-{BAC53094-B756-4773-A290-FD824674F27B}");
}

TEST(RegisteredMessageTable, EveryStringHasANumberOfItsOwn)
{
    std::set<std::uint32_t> numbers;
    std::set<std::string_view> symbols;
    for (const auto& entry : registered::kTable) {
        // The number obtained at run time must equal the one computed from the same string.
        const auto number = platform::RegisterWindowMessage(entry.registered);
        EXPECT_EQ(number, platform::RegisteredMessageNumber(entry.registered));
        EXPECT_GE(number, platform::kFirstMessageNumber);
        EXPECT_LT(number, platform::kFirstMessageNumber + platform::kMessageNumberSpan);
        numbers.insert(number);
        symbols.insert(entry.symbol);
    }
    // A set drops duplicates, so a shared number would leave it smaller than the table.
    EXPECT_EQ(numbers.size(), std::size(registered::kTable));
    EXPECT_EQ(symbols.size(), std::size(registered::kTable));
}

TEST(RegisteredMessageTable, TwoUnitsHoldTheSameNumber)
{
    EXPECT_EQ(ReceiveDataNumberOfOtherUnit(), UM_RECEIVE_DATA);
    EXPECT_EQ(platform::RegisterWindowMessage("UM_RECEIVE_DATA-{DD9FC8F8-082F-44C1-832B-8D75C832129A}"),
              UM_RECEIVE_DATA);
}
