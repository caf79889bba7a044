/*
 * Runs AppendToFile on real files in a temporary folder and checks its result, the length it
 * reports and the bytes on disk, including a locked file and paths that are no regular file.
 */
#include "platform/AppendFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TestSupport.h"

namespace {

std::string HeaderWhenEmpty(std::int64_t length) { return length == 0 ? "H\r\n" : ""; }

TEST(AppendFile, CreatesWithHeaderOnceAndNeverTruncates)
{
    quorl::test::TempDir dir;
    const std::string path = dir.folder() + "log.csv";
    std::int64_t length = -1;
    ASSERT_TRUE(platform::AppendToFile(path, "a\r\n", HeaderWhenEmpty, &length));
    // Three header bytes and three of the record make 6; the next append sees a length of 6, gets
    // no header and ends at 9.
    EXPECT_EQ(length, 6);
    ASSERT_TRUE(platform::AppendToFile(path, "b\r\n", HeaderWhenEmpty, &length));
    EXPECT_EQ(length, 9);
    EXPECT_EQ(quorl::test::ReadFileBytes(path), "H\r\na\r\nb\r\n");
}

TEST(AppendFile, RefusedWhileAnotherWriterHoldsTheFile)
{
    quorl::test::TempDir dir;
    const std::string path = dir.folder() + "held.log";
    ASSERT_TRUE(platform::AppendToFile(path, "first\n"));
    // flock belongs to the open file description, so a second open in this process conflicts just
    // as another process would.
    const int other = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(platform::AppendToFile(path, "second\n"));
    ::close(other);
    EXPECT_TRUE(platform::AppendToFile(path, "third\n"));
    EXPECT_EQ(quorl::test::ReadFileBytes(path), "first\nthird\n");
}

// A named pipe in the file's place that no program reads fails at once too: the writer never
// waits for a reader.
TEST(AppendFile, MissingFolderOrFolderOrPipeInPlaceIsAFailure)
{
    quorl::test::TempDir dir;
    EXPECT_FALSE(platform::AppendToFile(dir.folder() + "no/such/folder/x.log", "x"));
    EXPECT_FALSE(platform::AppendToFile(dir.path().string(), "x"));
    const std::string pipe = dir.folder() + "pipe.log";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(platform::AppendToFile(pipe, "x"));
    // Ending cut lines opens for reading and writing, which on Linux succeeds on a pipe without a
    // reader, so here the regular file check refuses it.
    EXPECT_FALSE(platform::AppendToFile(pipe, "x", nullptr, nullptr, true));
}

}  // namespace
