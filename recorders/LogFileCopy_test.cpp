// Copying the log folders to a removable drive: every file lands at its place, unchanged files
// are not copied twice, and a drive that cannot be written says so file by file.
#include "recorders/LogFileCopy.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

void Put(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, bytes));
}

TEST(LogFileCopy, CopiesTheTreeOnceAndKeepsItsFolders)
{
    quorl::test::TempDir logs, stick;
    Put(logs.folder() + "2026/December/RAW_DATA/13Dec2026@0600.TXT", "$IIHDT,1,T*00\r\n");
    Put(logs.folder() + "2026/December/LogBook/LOG_BOOK.CSV", "row\r\n");
    const std::string destination = stick.folder() + "LOGS/";

    const LogCopyResult first = CopyLogFiles(logs.folder(), destination);
    EXPECT_EQ(first.copied, 2);
    EXPECT_TRUE(first.failed.empty());
    EXPECT_EQ(quorl::test::ReadFileBytes(destination + "2026/December/RAW_DATA/13Dec2026@0600.TXT"),
              "$IIHDT,1,T*00\r\n");
    EXPECT_FALSE(fs::exists(destination + "2026/December/LogBook/LOG_BOOK.CSV.partial"));

    // Only what changed goes again.
    Put(logs.folder() + "2026/December/LogBook/LOG_BOOK.CSV", "row\r\nanother row\r\n");
    const LogCopyResult second = CopyLogFiles(logs.folder(), destination);
    EXPECT_EQ(second.copied, 1);
    EXPECT_EQ(second.unchanged, 1);
    EXPECT_EQ(quorl::test::ReadFileBytes(destination + "2026/December/LogBook/LOG_BOOK.CSV"), "row\r\nanother row\r\n");
    EXPECT_EQ(LogCopyReport(second, destination).substr(0, 8), "1 file c");
}

TEST(LogFileCopy, ADriveThatCannotBeWrittenNamesEachFileNotCopied)
{
    quorl::test::TempDir logs, stick;
    Put(logs.folder() + "2026/December/RAW_DATA/A.TXT", "a");
    // The destination's folder is a regular file: no one, root included, can write below it.
    Put(stick.folder() + "LOGS", "not a folder");
    const LogCopyResult result = CopyLogFiles(logs.folder(), stick.folder() + "LOGS/");
    EXPECT_EQ(result.copied, 0);
    ASSERT_EQ(result.failed.size(), 1u);
    EXPECT_EQ(result.failed[0].rfind("2026/December/RAW_DATA/A.TXT: ", 0), 0u) << result.failed[0];
    EXPECT_NE(LogCopyReport(result, "X").find("Not copied:"), std::string::npos);
}

TEST(LogFileCopy, AMissingLogsFolderIsSaid)
{
    quorl::test::TempDir stick;
    const LogCopyResult result = CopyLogFiles(stick.folder() + "none/", stick.folder() + "LOGS/");
    EXPECT_EQ(result.copied, 0);
    EXPECT_EQ(result.failed.size(), 1u);
}

}  // namespace
