/*
 * Exercises CGZip against real files in temporary folders, partly with the gzip tool as an
 * independent judge of the format. The first tests cover the round trip, the staged replacement of
 * an existing file and the results of calls made in the wrong state. The later ones craft files
 * whose size, trailer or member count disagrees with what they inflate to, and check where the
 * inflate limit stops the reading. Tests that need the tool skip themselves when it is not
 * installed.
 */
#include "foundation/GZip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/ArchiveLimits.h"
#include "foundation/TestTools.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using quorl::test::HaveTool;
using quorl::test::Quoted;
using quorl::test::ReadFileBytes;
using quorl::test::RunTool;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

std::string SampleText(int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += "$GPGLL,5057.970,N,00146.110,E,1422" + std::to_string(i % 60) + ",A*00\r\n";
    return text;
}

TEST(GZip, WrittenFileReadsBackWithGzip)
{
    if (!HaveTool("gzip"))
        GTEST_SKIP() << "gzip is not installed";
    TempDir dir;
    const std::string path = dir.folder() + "export.gz";
    const std::string text = SampleText(2000);
    ASSERT_TRUE(WriteFileBytes(path, "previous"));
    {
        CGZip gz;
        // Needed before Open: Open calls SetParams before it sets the mode itself, so without this
        // the level of 9 would not be applied.
        gz.SetMode(GZIP_WRITE);
        gz.level = 9;
        ASSERT_TRUE(gz.Open(path, GZIP_WRITE));
        EXPECT_TRUE(gz.IsOpen());
        // Refused before the staging is touched, so the writes that follow still go to the first
        // file.
        EXPECT_FALSE(gz.Open(path, GZIP_WRITE));  // already open
        EXPECT_TRUE(gz.WriteText(text.substr(0, 1000)));
        EXPECT_TRUE(gz.Write(text.data() + 1000, text.size() - 1000));
        char buffer[8];
        EXPECT_EQ(gz.Read(buffer, sizeof buffer), 0);  // not open for reading
        EXPECT_EQ(ReadFileBytes(path), "previous") << "the old file stays until the new one is complete";
        EXPECT_TRUE(gz.Close());
        EXPECT_FALSE(gz.Close());
    }
    // Two writes, one of text and one of raw bytes, must come out as a single unbroken stream.
    const auto unpacked = RunTool("gzip -dc " + Quoted(path));
    EXPECT_EQ(unpacked.exitCode, 0);
    EXPECT_EQ(unpacked.output, text);
    EXPECT_EQ(fs::directory_iterator(dir.path()) == fs::directory_iterator(), false);
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1) << "no temporary file is left behind";
}

TEST(GZip, ReadsWholeContentInChunksOfTheCompressedSize)
{
    if (!HaveTool("gzip"))
        GTEST_SKIP() << "gzip is not installed";
    TempDir dir;
    // About 100 KB of text that packs into about 1 KB.
    std::string text;
    for (int i = 0; i < 2500; ++i)
        text += "KIS-ORCA 0000000000000000000000\r\n";
    const std::string plain = dir.folder() + "cables.txt";
    ASSERT_TRUE(WriteFileBytes(plain, text));
    // The tool replaces cables.txt with cables.txt.gz, so only the packed file remains to be
    // opened.
    ASSERT_EQ(RunTool("gzip -9 " + Quoted(plain)).exitCode, 0);
    const std::string path = plain + ".gz";
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);  // read-only opens

    CGZip gz;
    ASSERT_TRUE(gz.Open(path, GZIP_READ));
    // FileLength is the packed size on disk, not the size of the text.
    EXPECT_LT(gz.FileLength(), 2000);
    std::string read;
    ASSERT_TRUE(gz.ReadAllText(read));
    EXPECT_EQ(read, text);
    EXPECT_EQ(read.c_str()[read.size()], '\0');
    EXPECT_FALSE(gz.Write("x", 1));  // not open for writing
    EXPECT_TRUE(gz.Close());

    // The vector and the string go through the same template; a fresh reader starts at the
    // beginning of the file again.
    CGZip again;
    ASSERT_TRUE(again.Open(path, GZIP_READ));
    std::vector<char> bytes;
    ASSERT_TRUE(again.ReadAll(bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
}

TEST(GZip, FailuresAreReported)
{
    TempDir dir;
    CGZip gz;
    EXPECT_FALSE(gz.Open(dir.folder() + "missing.gz", GZIP_READ));
    EXPECT_FALSE(gz.IsOpen());
    EXPECT_EQ(gz.mode, GZIP_NONE);
    // A mode that is neither reading nor writing takes no branch of Open, so no file is opened and
    // the mode ends as GZIP_NONE.
    EXPECT_FALSE(gz.Open(dir.folder() + "x.gz", 3));
    EXPECT_FALSE(gz.SetParams());  // nothing open
    std::string text = "unchanged";
    // The buffer is cleared before the check for an open file, so a caller never keeps old content
    // after a failure.
    EXPECT_FALSE(gz.ReadAllText(text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(gz.Open(dir.folder() + "no/such/folder/x.gz", GZIP_WRITE));

    // A truncated gzip file is a read error, not a shorter content.
    const std::string path = dir.folder() + "cut.gz";
    {
        CGZip writer;
        ASSERT_TRUE(writer.Open(path, GZIP_WRITE));
        ASSERT_TRUE(writer.WriteText(SampleText(3000)));
        ASSERT_TRUE(writer.Close());
    }
    std::string bytes = ReadFileBytes(path);
    // Half the file keeps the gzip magic, so it opens; its last four bytes are now data from the
    // middle of the stream, and the declared size means nothing.
    ASSERT_TRUE(WriteFileBytes(path, bytes.substr(0, bytes.size() / 2)));
    CGZip reader;
    ASSERT_TRUE(reader.Open(path, GZIP_READ));
    EXPECT_FALSE(reader.ReadAllText(text));
    EXPECT_TRUE(text.empty());

    // An empty file opens but holds nothing.
    ASSERT_TRUE(WriteFileBytes(dir.folder() + "empty.gz", ""));
    CGZip empty;
    // Without the gzip magic the declared size is the file's length, 0; ReadAllText then fails on
    // that length before asking zlib for anything.
    ASSERT_TRUE(empty.Open(dir.folder() + "empty.gz", GZIP_READ));
    EXPECT_FALSE(empty.ReadAllText(text));
}

}  // namespace

TEST(GZip, ContentPastTheInflateLimitIsAnError)
{
    TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    TempDir dir;
    const std::string path = dir.folder() + "bomb.gz";
    {
        // No Close here: the destructor closes the file and puts it in place at the end of the
        // block, which the size check below relies on.
        CGZip out;
        ASSERT_TRUE(out.Open(path, GZIP_WRITE));
        ASSERT_TRUE(out.Write(std::string(3 * 1024 * 1024, '\0').data(), 3 * 1024 * 1024));
    }
    ASSERT_LT(fs::file_size(path), 20000u);  // a few KB inflating to 3 MB

    // From the settings: 2 MB is too little, the default is plenty.
    ASSERT_TRUE(SaveArchiveInflateLimit(2));
    CGZip in;
    ASSERT_TRUE(in.Open(path, GZIP_READ));
    std::vector<char> content;
    // The trailer declares 3145728 bytes, over the 2 MB limit, so this is refused before anything
    // is inflated.
    EXPECT_FALSE(in.ReadAll(content));
    EXPECT_TRUE(content.empty());
    EXPECT_NE(in.LastError().find("more than 2 MB"), std::string::npos) << in.LastError();
    EXPECT_NE(in.LastError().find("Max Inflated MB"), std::string::npos);
    in.Close();
    ASSERT_TRUE(SaveArchiveInflateLimit(0));
    // The limit is taken at Open, so the file has to be opened again for the changed setting to
    // count; Open also clears LastError.
    ASSERT_TRUE(in.Open(path, GZIP_READ));
    EXPECT_TRUE(in.ReadAll(content));
    EXPECT_EQ(content.size(), 3u * 1024 * 1024);
    EXPECT_TRUE(in.LastError().empty());
    in.Close();

    // Read in pieces stops at the limit too.
    in.SetInflateLimit(100000);
    ASSERT_TRUE(in.Open(path, GZIP_READ));
    // Read does not look at the declared size, it counts what it has given: the first 65536 bytes
    // pass, the second piece brings the count to 131072, past 100000, and gives -1. The total
    // therefore stays at 65536.
    char buffer[65536];
    int got = 0;
    std::size_t total = 0;
    while ((got = in.Read(buffer, sizeof buffer)) > 0) total += static_cast<std::size_t>(got);
    EXPECT_EQ(got, -1);
    EXPECT_LE(total, 100000u);
    EXPECT_FALSE(in.LastError().empty());
}

TEST(GZip, AFileDeclaringMoreThanTheLimitIsRefusedBeforeInflating)
{
    TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    TempDir dir;
    const std::string path = dir.folder() + "liar.gz";
    {
        CGZip out;
        ASSERT_TRUE(out.Open(path, GZIP_WRITE));
        ASSERT_TRUE(out.WriteText("small"));
        ASSERT_TRUE(out.Close());
    }
    std::string bytes = ReadFileBytes(path);
    // The trailer's size is little-endian: 00 00 00 40 reads as 0x40000000. The explicit length of
    // 4 keeps the zero bytes, at which the literal would otherwise end.
    bytes.replace(bytes.size() - 4, 4, std::string("\x00\x00\x00\x40", 4));  // declares 1 GiB
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    CGZip in;
    in.SetContentLimit(64u << 20);
    // Open succeeds because it compares only the size on disk with the limit; the declaration is
    // judged when the whole content is asked for.
    ASSERT_TRUE(in.Open(path, GZIP_READ));
    std::string text;
    EXPECT_FALSE(in.ReadAllText(text));
    // The wording is the one for a reader's own limit, since the 64 MB came from SetContentLimit
    // and not from the settings.
    EXPECT_EQ(in.LastError(), "The gzip file inflates to more than 64 MB, more than such a file holds; it was not read.");
}

TEST(GZip, ContentPastADeclarationThatIsTooSmallIsStillReadWhole)
{
    TempDir dir;
    const std::string path = dir.folder() + "members.gz";
    {
        CGZip out;
        ASSERT_TRUE(out.Open(path, GZIP_WRITE));
        ASSERT_TRUE(out.WriteText(std::string(3 * 1024 * 1024, 'a')));
        ASSERT_TRUE(out.Close());
    }
    // A second member: the file's last four bytes declare its 3 bytes only.
    const std::string second = dir.folder() + "second.gz";
    {
        CGZip out;
        ASSERT_TRUE(out.Open(second, GZIP_WRITE));
        ASSERT_TRUE(out.WriteText("end"));
        ASSERT_TRUE(out.Close());
    }
    // Gzip members may simply follow one another, and zlib reads them as one content. The declared
    // 3 bytes set only the first reservation; ReadAllText must then grow its buffer to reach the
    // 3145731 bytes.
    ASSERT_TRUE(WriteFileBytes(path, ReadFileBytes(path) + ReadFileBytes(second)));
    CGZip in;
    ASSERT_TRUE(in.Open(path, GZIP_READ));
    std::string text;
    ASSERT_TRUE(in.ReadAllText(text));
    EXPECT_EQ(text.size(), 3u * 1024 * 1024 + 3);
    // The last 'a' directly before "end" shows that nothing is lost or added where the two members
    // meet.
    EXPECT_TRUE(text.ends_with("aend"));
}
