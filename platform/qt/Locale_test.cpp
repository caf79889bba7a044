/*
 * Puts the process under a German locale, then checks that pinning brings the decimal point back
 * for both printing and parsing.
 */
#include "platform/qt/Locale.h"

#include "tests/support/TestSupport.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string Printed(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Restores the locale the test main chose.
struct LocaleGuard {
    // Kept as a string copy, since a later setlocale call may overwrite the text its pointer
    // refers to.
    std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    std::string time = std::setlocale(LC_TIME, nullptr);
    ~LocaleGuard()
    {
        std::setlocale(LC_NUMERIC, numeric.c_str());
        std::setlocale(LC_TIME, time.c_str());
    }
};

}  // namespace

TEST(Locale, NumbersKeepTheirPointUnderAGermanUser)
{
    LocaleGuard guard;
    // LC_ALL and LC_NUMERIC outrank LANG when the locale is taken from the environment.
    quorl::test::ScopedEnv all("LC_ALL", nullptr);
    quorl::test::ScopedEnv numeric("LC_NUMERIC", nullptr);
    quorl::test::ScopedEnv lang("LANG", "de_DE.UTF-8");
    // What QApplication does at start: take the user's locale from the environment.
    if (!std::setlocale(LC_ALL, ""))
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (tools/setup.sh --tests makes it)";
    // Without a comma here first, the checks below would pass even if pinning did nothing.
    ASSERT_EQ(Printed(1852.25), "1852,25") << "the German locale did not take effect";

    platform::qt::PinNumberAndTimeLocale();
    EXPECT_EQ(Printed(1852.25), "1852.25");
    EXPECT_DOUBLE_EQ(std::strtod("57.2957795131", nullptr), 57.2957795131);
}
