// A log past what a file on the stick may hold (FAT32: 4 GiB less a byte) is not copied: it is
// refused once by its name and kind without being read, the copy says it was not copied, no
// part of it is left on the stick, and the other logs are copied as ever.
#include "recorders/LogFileCopy.h"

#include "app/FileStateForTests.h"
#include "foundation/FileReadLimit.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gSaid;
void Keep(const std::string& text) { gSaid.push_back(text); }

}  // namespace

TEST(LogFileCopyLimits, ALogPastWhatTheStickHoldsIsRefusedByNameUnreadAndTheOthersAreCopied)
{
    quorl::test::TempDir logs, stick;
    const std::string large = logs.folder() + "2026/December/RAW_DATA/13Dec2026@0600.TXT";
    MakeSparseFile(large, off_t{4} << 30);
    std::filesystem::create_directories(logs.folder() + "2026/December/LogBook");
    ASSERT_TRUE(quorl::test::WriteFileBytes(logs.folder() + "2026/December/LogBook/LOG_BOOK.CSV", "row\r\n"));
    const FileState before = FileState::Of(large);
    const std::string destination = stick.folder() + "LOGS/";

    gSaid.clear();
    const ReadRefusalSink sink = SetReadRefusalSink(&Keep);
    const long resident = StatusKb("VmRSS");
    ASSERT_TRUE(ResetPeakResident());
    const LogCopyResult result = CopyLogFiles(logs.folder(), destination);
    const long grownKb = StatusKb("VmHWM") - resident;
    SetReadRefusalSink(sink);

    EXPECT_LT(grownKb, 200L * 1024);
    EXPECT_EQ(result.copied, 1);
    ASSERT_EQ(result.failed.size(), 1u);
    EXPECT_EQ(result.failed[0].rfind("2026/December/RAW_DATA/13Dec2026@0600.TXT: ", 0), 0u) << result.failed[0];
    ASSERT_EQ(gSaid.size(), 1u);
    EXPECT_EQ(gSaid[0].rfind("The log file \"" + large + "\" holds 4 GiB", 0), 0u) << gSaid[0];
    EXPECT_FALSE(std::filesystem::exists(destination + "2026/December/RAW_DATA/13Dec2026@0600.TXT"));
    EXPECT_FALSE(std::filesystem::exists(destination + "2026/December/RAW_DATA/13Dec2026@0600.TXT.partial"));
    EXPECT_EQ(quorl::test::ReadFileBytes(destination + "2026/December/LogBook/LOG_BOOK.CSV"), "row\r\n");
    EXPECT_TRUE(FileState::Of(large) == before);
}
