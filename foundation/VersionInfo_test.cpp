/*
 * Tests the build-date texts with fixed dates and with this build's own, and the loading of
 * VersionInfo with made-up modules and with the test program itself. Block makes a version block
 * and the fixture's Module wraps it in a reader that counts its calls, which shows whether a load
 * really read the block or returned early. The made-up paths need no files, because the loader
 * only takes them apart as text.
 */
#include "foundation/VersionInfo.h"

#include <gtest/gtest.h>

namespace {

// VersionInfo is global, so it is emptied around each test. The loader's memory of the last path
// outlives a test, but an empty module name is enough to make the next load read again.
struct VersionInfoTest : ::testing::Test {
    void SetUp() override { VersionInfo = {}; }
    void TearDown() override { VersionInfo = {}; }

    // A module whose block is given by the test; counts how often the block is read.
    VersionModule Module(std::string path, std::optional<VersionBlock> block)
    {
        // The reader holds a pointer to the fixture for its counter, so a module must not outlive
        // its test.
        return {std::move(path), [this, block] {
                    ++reads;
                    return block;
                }};
    }
    int reads = 0;
};

VersionBlock Block(std::array<std::uint16_t, 4> version, std::uint32_t flags,
                   std::map<std::uint16_t, std::string> productNames)
{
    VersionBlock block;
    block.productVersion = version;
    block.fileFlags = flags;
    for (auto& [language, name] : productNames)
        block.strings[language] = {{"ProductName", name}, {"LegalCopyright", "(C) Someone 2031"}};
    return block;
}

}  // namespace

TEST(BuildDate, VersionTextIsMajorThenYearMonthAndDayOfTheBuild)
{
    EXPECT_EQ(FormatVersionText(1, "Sep 30 2026"), "1.26.9.30");
    EXPECT_EQ(FormatVersionText(1, "Jan  1 2027"), "1.27.1.1");
    EXPECT_EQ(FormatVersionText(0, "Dec 14 2026"), "0.26.12.14");
    // The edition follows the day with no separator, and the blank comes after it.
    EXPECT_EQ(FormatVersionText(3, "Mar  5 2030", "SE"), "3.30.3.5SE ");

    int day = 0, month = 0, year = 0;
    ASSERT_TRUE(ParseBuildDateText("Jan  1 2027", day, month, year));
    EXPECT_EQ((std::array{day, month, year}), (std::array{1, 1, 2027}));
    // An unknown month name still parses: the result is true and the month is 0.
    ASSERT_TRUE(ParseBuildDateText("Xyz 9 2026", day, month, year));
    EXPECT_EQ(month, 0);
    EXPECT_FALSE(ParseBuildDateText("", day, month, year));
    // Fails because no blank ends the month name.
    EXPECT_FALSE(ParseBuildDateText("Jan", day, month, year));
}

TEST(BuildDate, ThisBuildsDateParses)
{
    int day = 0, month = 0, year = 0;
    ASSERT_TRUE(ParseBuildDate(day, month, year)) << BuildDateText();
    // The parser would report an unknown month name as 0, so this shows that the compiler's
    // spelling is in its table.
    EXPECT_GE(month, 1);
    EXPECT_LE(month, 12);
    EXPECT_GE(day, 1);
    EXPECT_GE(year, 2024);
    EXPECT_EQ(GetVersionText(), FormatVersionText((*BuildVersionBlock().productVersion)[0], BuildDateText()));
}

TEST_F(VersionInfoTest, APreReleaseVersionIsMarkedBeta)
{
    // With names under 0x0409 only, the load has to pass over the three earlier languages.
    const auto module = Module("/opt/quorl/Quorl.bin", Block({12, 1, 0, 7}, 2, {{0x0409, "Quorl"}}));
    LoadVersionInfo(&module);
    EXPECT_EQ(VersionInfo.VersionText, "12.1.0.7 (BETA)");
    EXPECT_EQ(VersionInfo.ModuleName, "Quorl");
    EXPECT_EQ(VersionInfo.ModuleFolder, "/opt/quorl/");
    EXPECT_EQ(VersionInfo.CopyrightYear, "2031");
}

TEST_F(VersionInfoTest, TheSameModuleIsReadOnceAndAnotherOneAgain)
{
    const auto first = Module("/opt/quorl/first", Block({1, 0, 0, 0}, 0, {{0x0409, "First"}}));
    const auto second = Module("/opt/quorl/second", Block({2, 0, 0, 0}, 0, {{0x0409, "Second"}}));
    LoadVersionInfo(&first);
    // Name and product name are both known by now, so this call returns before the reader runs.
    LoadVersionInfo(&first);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(VersionInfo.VersionText, "1.0.0.0");
    LoadVersionInfo(&second);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(VersionInfo.ProductName, "Second");
    EXPECT_EQ(VersionInfo.ModuleName, "second");
}

TEST_F(VersionInfoTest, StringsKeptOnlyUnderBritishEnglishAreFoundBeforeAmerican)
{
    // The map sorts 0x0409 before 0x0809, so finding "British" shows that the loader's own
    // language order decides.
    const auto module = Module("/x/uk", Block({1, 2, 3, 4}, 0, {{0x0809, "British"}, {0x0409, "American"}}));
    LoadVersionInfo(&module);
    EXPECT_EQ(VersionInfo.ProductName, "British");
    EXPECT_EQ(VersionInfo.VersionText, "1.2.3.4");
}

TEST_F(VersionInfoTest, AModuleWithoutABlockKeepsTheStringsAndIsTriedAgain)
{
    const auto bare = Module("/x/bare", std::nullopt);
    LoadVersionInfo(&bare);
    // VersionInfo started out empty and no block filled ProductName, so the second call gets past
    // the early return and reads again.
    LoadVersionInfo(&bare);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(VersionInfo.ModuleName, "bare");
    EXPECT_EQ(VersionInfo.VersionText, "");
    EXPECT_EQ(VersionInfo.ProductName, "");
}

TEST_F(VersionInfoTest, TheProgramNamesItselfFromItsOwnFileAndItsBuild)
{
    // No module means the running program, which here is the test executable, so the expected name
    // is that of its file.
    LoadVersionInfo();
    EXPECT_EQ(VersionInfo.ModuleName, "foundation_tests");
    EXPECT_EQ(VersionInfo.ModuleFolder, std::string(QUORL_TEST_BINARY_DIR) + "/");
    EXPECT_EQ(VersionInfo.ProductName, "Quorl");
    EXPECT_EQ(VersionInfo.CompanyName, "Calvento Mapvine Limited");
    EXPECT_EQ(VersionInfo.CopyrightYear.size(), 4u);
    EXPECT_FALSE(VersionInfo.VersionText.empty());
}

TEST(ProgramFolder, IsTheExecutablesFolderWhateverTheCommandLine)
{
    EXPECT_EQ(GetProgramFolder(), std::string(QUORL_TEST_BINARY_DIR) + "/");
    // The function is linked into the test executable, so looking up its address must lead to the
    // same file.
    EXPECT_EQ(ModuleFilePathOf(reinterpret_cast<const void*>(&GetProgramFolder)),
              std::string(QUORL_TEST_BINARY_DIR) + "/foundation_tests");
}
