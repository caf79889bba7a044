/*
 * Checks ChartFolder against real files in temporary folders: finding names in any letter case,
 * opening relative to a descriptor, and reading up to a wanted line feed. The tests write their
 * files before constructing the ChartFolder, since Find answers from a listing made once, and a
 * file added later calls for a new object. Reads go through ReadLines with a shared size limit and
 * file kind.
 */
#include "libs/duzoduzoz/ChartFolder.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>

namespace {

using duzoduzoz::ChartFolder;
using quorl::test::WriteFileBytes;
namespace fs = std::filesystem;

// 1 MiB, well above the largest file written here (about 214 KB), so no read in these tests is
// refused for its size.
constexpr std::uint64_t kMost = std::uint64_t{1} << 20;
constexpr FileKind kKind{"chart header", "It is not read."};

TEST(ChartFolder, FindsNamesAsWrittenOrInAnotherLetterCase)
{
    quorl::test::TempDir dir;
    for (const char* name : {"42.HDR", "42.chr", "42.Pal"}) ASSERT_TRUE(WriteFileBytes(dir.path() / name, "x"));
    fs::create_directory(dir.path() / "sub");
    // This file sits one level down, so the bare name "42.LOI" must not be found in the outer
    // folder, while the path "sub/42.LOI" must be.
    ASSERT_TRUE(WriteFileBytes(dir.path() / "sub" / "42.LOI", "x"));
    const ChartFolder files(AT_FDCWD, dir.folder());
    struct Case {
        const char* wanted;
        const char* found;
    };
    const Case cases[] = {
        {"42.HDR", "42.HDR"}, {"42.hdr", "42.HDR"}, {"42.CHR", "42.chr"}, {"42.PAL", "42.Pal"},
        {"42.LOI", ""},       {"sub/42.LOI", "sub/42.LOI"},  // a name with a folder part is a path
        {"43.HDR", ""},       {"sub", "sub"},
    };
    for (const Case& c : cases) EXPECT_EQ(files.Find(c.wanted), c.found) << c.wanted;

    // Among names that differ only in letter case, one that the folder holds is given.
    ASSERT_TRUE(WriteFileBytes(dir.path() / "42.Chr", "x"));
    // A second object is needed because the first one was listed before "42.Chr" was written.
    const ChartFolder again(AT_FDCWD, dir.folder());
    EXPECT_EQ(again.Find("42.chr"), "42.chr");
    // "42.CHR" matches neither spelling exactly, and which of the two is listed first depends on
    // the file system, so either is accepted.
    EXPECT_TRUE((std::set<std::string>{"42.chr", "42.Chr"}).count(again.Find("42.CHR")));
}

TEST(ChartFolder, OpensRelativeToAnOpenFolder)
{
    quorl::test::TempDir dir;
    fs::create_directories(dir.path() / "RASCHTS" / "012" / "1234");
    ASSERT_TRUE(WriteFileBytes(dir.path() / "RASCHTS" / "012" / "1234" / "1234.HDR", "one\ntwo\n"));
    // An O_PATH descriptor cannot be read or listed itself; it serves only as the starting point
    // for relative opens, which is all ChartFolder needs of its base.
    const int base = ::open((dir.folder() + "RASCHTS").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(base, 0);
    {
        const ChartFolder files(base, "012/1234/");
        EXPECT_EQ(files.Find("1234.hdr"), "1234.HDR");
        std::string bytes;
        EXPECT_EQ(files.ReadLines("1234.HDR", 4, kMost, kKind, bytes), WholeRead::Read);
        EXPECT_EQ(bytes, "one\ntwo\n");  // a shorter file is read whole
        std::time_t when = 0;
        EXPECT_TRUE(files.LastWrite("1234.HDR", when));
        EXPECT_GT(when, 0);
    }
    ::close(base);

    // A folder that is not there holds nothing.
    const ChartFolder none(AT_FDCWD, dir.folder() + "RASCHTS/999/nothing/");
    // Starts non-empty to show that a Missing read clears the caller's text instead of leaving old
    // content in it.
    std::string bytes = "old";
    std::time_t when = 0;
    EXPECT_EQ(none.Find("1234.HDR"), "");
    EXPECT_EQ(none.ReadLines("1234.HDR", 4, kMost, kKind, bytes), WholeRead::Missing);
    EXPECT_EQ(bytes, "");
    EXPECT_FALSE(none.LastWrite("1234.HDR", when));
}

TEST(ChartFolder, ReadsUpToTheWantedLineFeedAcrossReads)
{
    quorl::test::TempDir dir;
    // Lines longer than one read, then a long tail that the reader need not take.
    const std::string head = std::string(5000, 'a') + "\r\nb\r\n" + std::string(9000, 'c') + "\r\nd\r\n";
    const std::string tail = std::string(200000, 'e') + "\n";
    ASSERT_TRUE(WriteFileBytes(dir.path() / "1.HDR", head + tail));
    const ChartFolder files(AT_FDCWD, dir.folder());
    std::string bytes;
    ASSERT_EQ(files.ReadLines("1.HDR", 4, kMost, kKind, bytes), WholeRead::Read);
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    // Bytes after the fourth line feed are allowed, but getting all of them would mean that the
    // read did not stop early.
    EXPECT_LT(bytes.size(), head.size() + tail.size());
    // The file has five line feeds, four in the head and one in the tail, so asking for nine runs
    // to its end. The string still holds the earlier read, so the comparison below also shows that
    // it is replaced, not appended to.
    ASSERT_EQ(files.ReadLines("1.HDR", 9, kMost, kKind, bytes), WholeRead::Read);  // fewer lines than wanted: the whole file
    EXPECT_EQ(bytes, head + tail);
}

}  // namespace
