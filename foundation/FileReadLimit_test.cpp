// The first line of a file, read never past the limit: what is returned, and which files are
// refused.
#include "foundation/FileReadLimit.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

std::vector<std::string> gSaid;
void Keep(const std::string& text) { gSaid.push_back(text); }

constexpr FileKind kKind{"test file", "The test goes on."};

}  // namespace

TEST(FileReadLimit, TheFirstLineIsReadToItsEndWithinTheLimit)
{
    struct Case {
        const char* name;
        std::string bytes;
        off_t grownTo;  // the file made this long by a hole after the bytes; 0 for none
        WholeRead result;
        std::string line;
    } cases[] = {
        {"a line with CR LF and more lines", "C:\\Boat\r\nsecond\r\n", 0, WholeRead::Read, "C:\\Boat"},
        {"a line with LF", "/boat\n", 0, WholeRead::Read, "/boat"},
        {"a line without an end", "/boat", 0, WholeRead::Read, "/boat"},
        {"an empty file", "", 0, WholeRead::Read, ""},
        {"a line of the limit's length", std::string(16, 'a') + "\r\n", 0, WholeRead::Read, std::string(16, 'a')},
        {"a line of the limit's length and no end", std::string(16, 'a'), 0, WholeRead::Read, std::string(16, 'a')},
        {"a line one byte past the limit", std::string(17, 'a') + "\n", 0, WholeRead::Refused, ""},
        {"a short line and 2 GiB after it", "/boat\r\n", off_t{2} << 30, WholeRead::Read, "/boat"},
        {"2 GiB without a line end", "", off_t{2} << 30, WholeRead::Refused, ""},
    };
    quorl::test::TempDir folder;
    const ReadRefusalSink previous = SetReadRefusalSink(&Keep);
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gSaid.clear();
        const std::string path = folder.folder() + std::to_string(i++);
        ASSERT_TRUE(quorl::test::WriteFileBytes(path, c.bytes));
        if (c.grownTo)
            ASSERT_EQ(::truncate(path.c_str(), c.grownTo), 0);
        std::string line = "left over";
        EXPECT_EQ(ReadFirstLineWithin(path, 16, kKind, line), c.result);
        EXPECT_EQ(line, c.line);
        if (c.result == WholeRead::Refused) {
            ASSERT_EQ(gSaid.size(), 1u);
            EXPECT_EQ(gSaid[0].rfind("The test file \"" + path + "\" holds more than a test file may hold (16 bytes)", 0),
                      0u)
                << gSaid[0];
            // Said once per file and run, however often it is read.
            EXPECT_EQ(ReadFirstLineWithin(path, 16, kKind, line), WholeRead::Refused);
        }
        EXPECT_EQ(gSaid.size(), c.result == WholeRead::Refused ? 1u : 0u);
    }
    std::string line;
    EXPECT_EQ(ReadFirstLineWithin(folder.folder() + "none", 16, kKind, line), WholeRead::Missing);
    SetReadRefusalSink(previous);
}

// A file opened to be read a piece at a time, or checked for a library that opens it itself:
// looked at before anything is read, refused by size, and recorded as read through the limits.
TEST(FileReadLimit, FilesReadInPiecesAreSizedBeforeTheyOpenAndRecorded)
{
    static std::vector<std::string> opened;
    opened.clear();
    const ReadObserver previousObserver = SetReadObserver([](const std::string& path) { opened.push_back(path); });
    const ReadRefusalSink previous = SetReadRefusalSink(&Keep);
    gSaid.clear();
    quorl::test::TempDir folder;
    const std::string small = folder.folder() + "small", large = folder.folder() + "large",
                      none = folder.folder() + "none";
    ASSERT_TRUE(quorl::test::WriteFileBytes(small, std::string(16, 'a')));
    ASSERT_TRUE(quorl::test::WriteFileBytes(large, ""));
    ASSERT_EQ(::truncate(large.c_str(), off_t{2} << 30), 0);

    WholeRead result = WholeRead::Failed;
    ReadingFile file = OpenFileWithin(small, 16, kKind, &result);
    ASSERT_TRUE(file);
    EXPECT_EQ(result, WholeRead::Read);
    char bytes[32];
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file.get()), 16u);

    EXPECT_FALSE(OpenFileWithin(large, 16, kKind, &result));
    EXPECT_EQ(result, WholeRead::Refused);
    EXPECT_FALSE(OpenFileWithin(none, 16, kKind, &result));
    EXPECT_EQ(result, WholeRead::Missing);

    EXPECT_EQ(CheckFileWithin(small, 16, kKind), WholeRead::Read);
    EXPECT_EQ(CheckFileWithin(large, 16, kKind), WholeRead::Refused);
    EXPECT_EQ(CheckFileWithin(none, 16, kKind), WholeRead::Missing);

    ASSERT_EQ(gSaid.size(), 1u);  // the large file, said once for both refusals
    EXPECT_EQ(gSaid[0].rfind("The test file \"" + large + "\" holds 2 GiB, more than a test file may hold (16 bytes)", 0),
              0u)
        << gSaid[0];
    EXPECT_EQ(opened, (std::vector<std::string>{small, large, small, large}));
    SetReadRefusalSink(previous);
    SetReadObserver(previousObserver);
}
