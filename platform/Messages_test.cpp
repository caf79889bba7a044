/*
 * Registers one string twice and expects the same nonzero number both times, while an empty string
 * gets 0.
 */
#include "platform/Messages.h"

#include <gtest/gtest.h>

TEST(Messages, RegisteringRefusesOnlyEmptyStrings)
{
    const std::uint32_t a = platform::RegisterWindowMessage("UM_TEST_A-{00000000-0000-0000-0000-000000000001}");
    EXPECT_EQ(platform::RegisterWindowMessage("UM_TEST_A-{00000000-0000-0000-0000-000000000001}"), a);
    EXPECT_NE(a, 0u);
    EXPECT_EQ(platform::RegisterWindowMessage(""), 0u);
}
