#include "platform/Files.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

using quorl::test::TempDir;
namespace fs = std::filesystem;

TEST(Files, AtomicSaveKeepsThePermissionsOfTheFileItReplaces)
{
    TempDir t;
    const std::string file = t.folder() + "Private.INI";
    ASSERT_TRUE(platform::SaveFileAtomically(file, std::string_view("a")));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(platform::SaveFileAtomically(file, std::string_view("b")));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(quorl::test::ReadFileBytes(file), "b");
}

TEST(Files, FindIgnoringCaseChoosesTheSameFileEveryTime)
{
    TempDir t;
    quorl::test::WriteFileBytes(t.path() / "chart.gtx", "1");
    quorl::test::WriteFileBytes(t.path() / "Chart.GTX", "2");
    EXPECT_EQ(platform::FindIgnoringCase(t.folder() + "CHART.gtx"), t.folder() + "Chart.GTX");
}
