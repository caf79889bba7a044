/*
 * Checks the clearance settings through a real settings file: its exact text, the values a second
 * object reads back, and the defaults used when the file is incomplete.
 */
#include "tides/Clearance.h"

#include <gtest/gtest.h>

#include "foundation/ConfigFile.h"
#include "tides/TideTestSupport.h"

namespace {

std::string SettingsText()
{
    return quorl::test::ReadFileBytes(CConfigFile().MakeFilePath("Clearance"));
}

TEST(Clearance, WritesThreeDecimalsAndReadsThemBack)
{
    tidetest::TideWorld world;
    CClearance clearance;
    EXPECT_FALSE(clearance.use);
    EXPECT_EQ(clearance.draft, 0.0);
    clearance.use = true;
    clearance.draft = 1.23456;
    clearance.depth = 12.5;
    clearance.underKeelClearance = 0.3;
    ASSERT_TRUE(clearance.WriteSettings());
    // Saving rounds to three decimals, so 1.23456 becomes 1.235 and that is what returns. The
    // order of lines matters too.
    EXPECT_EQ(SettingsText(), "Use = 1\r\nDraft = 1.235\r\nDepth = 12.500\r\nUnder Keel Clearance = 0.300\r\n");
    CClearance again;
    EXPECT_TRUE(again.use);
    EXPECT_EQ(again.draft, 1.235);
    EXPECT_EQ(again.depth, 12.5);
    EXPECT_EQ(again.underKeelClearance, 0.3);
}

TEST(Clearance, ShortFileKeepsTheDefaults)
{
    tidetest::TideWorld world;
    CConfigFile file;
    ASSERT_TRUE(file.OpenForWrite("Clearance"));
    // Only the first value is written, so the three read after it must fall back to 0.
    file.WriteBool("Use", true);
    ASSERT_TRUE(file.Close());
    CClearance clearance;
    EXPECT_TRUE(clearance.use);
    EXPECT_EQ(clearance.draft, 0.0);
    EXPECT_EQ(clearance.depth, 0.0);
    EXPECT_EQ(clearance.underKeelClearance, 0.0);
}

}  // namespace
