/*
 * Tests packing and unpacking of zip archives, with the DOS date conversion, folder creation and
 * gzip saving that go with them. The file-based tests work in temporary folders and cross-check
 * CZipper against CUnzipper, and both against the Info-ZIP tools where those are installed.
 * WriteRawArchive bypasses CZipper to produce entries that CZipper would refuse, and byte edits
 * then damage them further. Refusals are judged by the return value and also by what is left on
 * disk.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/DosTime.h"
#include "foundation/FolderTree.h"
#include "foundation/GZip.h"
#include "foundation/TestTools.h"
#include "foundation/Unzipper.h"
#include "foundation/Zipper.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using quorl::test::HaveTool;
using quorl::test::Quoted;
using quorl::test::ReadFileBytes;
using quorl::test::RunTool;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

// 5 March 2026, 14:07:22 local, as a DOS date and time.
constexpr std::uint32_t kDosDate = ((2026u - 1980u) << 9 | 3u << 5 | 5u) << 16 | (14u << 11 | 7u << 5 | 11u);

// One entry to write as it is. Method 0 stores the content uncompressed, so its bytes can be found
// and altered in the archive afterwards.
struct RawEntry {
    std::string name;
    std::string content;
    int method = Z_DEFLATED;
};

// Writes an archive with exactly the entry names given, as a hostile archive would carry them.
void WriteRawArchive(const fs::path& path, const std::vector<RawEntry>& entries)
{
    // An ASSERT in this helper returns from the helper only; the calling test carries on and fails
    // on what it finds.
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const RawEntry& e : entries) {
        // Zeroed apart from the date, so the entry carries no file attributes.
        zip_fileinfo info{};
        info.dosDate = kDosDate;
        ASSERT_EQ(zipOpenNewFileInZip(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                      e.method, e.method == 0 ? 0 : Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        // The content goes in with one call whose length is unsigned, which bounds an entry to
        // what that type can hold.
        ASSERT_EQ(zipWriteInFileInZip(zip, e.content.data(), static_cast<unsigned>(e.content.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// Asks unzip for the bare entry names, one per line, in archive order. A name is added when its
// newline arrives, so text after the last newline is not returned.
std::vector<std::string> ListedNames(const fs::path& archive)
{
    std::vector<std::string> names;
    const auto listing = RunTool("unzip -Z1 " + Quoted(archive.string()));
    std::string line;
    for (char c : listing.output) {
        if (c == '\n') {
            names.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return names;
}

TEST(DosTime, RoundTripAndFields)
{
    // The conversion works in local time, so the fields are read back with localtime_r and the
    // test holds in whatever time zone it runs.
    const std::time_t t = DosDateTimeToTime(kDosDate);
    std::tm fields{};
    localtime_r(&t, &fields);
    // tm counts years from 1900 and months from 0, so 2026 is 126 and March is 2.
    EXPECT_EQ(fields.tm_year, 126);
    EXPECT_EQ(fields.tm_mon, 2);
    EXPECT_EQ(fields.tm_mday, 5);
    EXPECT_EQ(fields.tm_hour, 14);
    EXPECT_EQ(fields.tm_min, 7);
    // DOS seconds are kept in units of two: the 11 in kDosDate is 22 seconds. An odd second could
    // not make the round trip.
    EXPECT_EQ(fields.tm_sec, 22);
    EXPECT_EQ(TimeToDosDateTime(t), kDosDate);
    EXPECT_EQ(DosDateTimeToTime(0), -1);  // month 0 is no date
    // A time before 1980 cannot be expressed, so the date half becomes year 0, month 1, day 1,
    // that is 1 January 1980: 1 << 5 | 1 is 33.
    EXPECT_EQ(TimeToDosDateTime(0) >> 16, 1u << 5 | 1u);
}

TEST(FolderTree, CreatesParentsAndRefusesFiles)
{
    TempDir dir;
    EXPECT_TRUE(CreateFolderTree(dir.folder() + "a/b/c"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "a/b/c"));
    // A folder that already exists counts as success, and a trailing slash makes no difference.
    EXPECT_TRUE(CreateFolderTree(dir.folder() + "a/b/c/"));
    ASSERT_TRUE(WriteFileBytes(dir.path() / "file", "x"));
    // A regular file in the way is a failure both as the last part of the path and as a parent of
    // it.
    EXPECT_FALSE(CreateFolderTree(dir.folder() + "file"));
    EXPECT_FALSE(CreateFolderTree(dir.folder() + "file/below"));
    EXPECT_FALSE(CreateFolderTree(""));
    // Only the folders above the last part are made; z.txt itself is not.
    EXPECT_TRUE(CreateParentFolder(dir.folder() + "x/y/z.txt"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "x/y"));
    // A bare name has no parent part, so there is nothing to create and the result is false.
    EXPECT_FALSE(CreateParentFolder("plain.txt"));
}

TEST(Zipper, ArchiveAcceptedByInfoZipAndReadBack)
{
    if (!HaveTool("unzip"))
        GTEST_SKIP() << "Info-ZIP unzip is not installed";
    TempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.path() / "one.txt", "first file\r\n"));
    ASSERT_TRUE(CreateFolderTree(dir.folder() + "sub"));
    std::string big;
    // Enough repetitive text to span many buffers when it is deflated and inflated again.
    for (int i = 0; i < 5000; ++i)
        big += "line " + std::to_string(i) + "\r\n";
    ASSERT_TRUE(WriteFileBytes(dir.path() / "sub/two.log", big));
    const std::time_t stamp = DosDateTimeToTime(kDosDate);
    // The epoch of file_time_type's clock is not fixed by the standard, so the stamp is set as an
    // age counted back from that clock's own now.
    fs::last_write_time(dir.path() / "one.txt",
                        fs::file_time_type::clock::now() -
                            std::chrono::seconds(std::time(nullptr) - stamp));

    const fs::path archive = dir.path() / "out.zip";
    {
        // The folder of the archive serves as the root for the relative names added below.
        CZipper zipper(archive.string());
        ASSERT_TRUE(zipper.IsOpen());
        EXPECT_FALSE(fs::exists(archive)) << "the archive takes its place only when closed";
        EXPECT_TRUE(zipper.AddFileToZip("one.txt"));
        // The leading "./" must not reach the archive: the listing further down expects
        // "sub/two.log".
        EXPECT_TRUE(zipper.AddFileToZip("./sub/two.log"));
        // The same file again under its name alone is refused: each file goes in once.
        EXPECT_FALSE(zipper.AddFileToZip((dir.path() / "sub/two.log").string(), true));
        EXPECT_FALSE(zipper.AddFileToZip("../escape.txt"));
        EXPECT_FALSE(zipper.AddFileToZip("/etc/hostname"));  // outside the root folder
        EXPECT_FALSE(zipper.AddFileToZip("missing.txt"));
        EXPECT_FALSE(zipper.AddFileToZip("sub"));  // a folder is not a file
        EXPECT_TRUE(zipper.CloseZip());
    }
    const auto test = RunTool("unzip -t " + Quoted(archive.string()) + " 2>&1");
    EXPECT_EQ(test.exitCode, 0) << test.output;
    // The exact list shows three things: names are relative to the root, order follows the calls,
    // and none of the refused additions left an entry.
    EXPECT_EQ(ListedNames(archive), (std::vector<std::string>{"one.txt", "sub/two.log"}));

    CUnzipper unzipper(archive.string());
    ASSERT_TRUE(unzipper.IsOpen());
    // With no destination set, the output folder is the archive's path without its extension.
    EXPECT_EQ(unzipper.OutputFolder(), dir.folder() + "out/");
    EXPECT_EQ(unzipper.GetFileCount(), 2);
    UnzipEntryInfo info;
    ASSERT_TRUE(unzipper.GetFileInfo(info));
    EXPECT_EQ(info.fileName, "one.txt");
    // The file's modification time set above has to arrive in the entry unchanged.
    EXPECT_EQ(info.dosDate, kDosDate);
    // 8 is the zip number for deflate.
    EXPECT_EQ(info.compressionMethod, 8u);
    // Ten characters and CR LF make 12 bytes.
    EXPECT_EQ(info.uncompressedSize, 12u);
    EXPECT_FALSE(info.isFolder);
    ASSERT_TRUE(unzipper.ExtractCurrentFile());
    EXPECT_EQ(ReadFileBytes(dir.path() / "out/one.txt"), "first file\r\n");
    ASSERT_TRUE(unzipper.GotoNextFile());
    ASSERT_TRUE(unzipper.ExtractCurrentFile());
    EXPECT_EQ(ReadFileBytes(dir.path() / "out/sub/two.log"), big);
    EXPECT_TRUE(unzipper.Close());
    // Closing also forgets the output folder, so a later archive does not inherit it.
    EXPECT_EQ(unzipper.OutputFolder(), "");
}

TEST(Zipper, OnlyRegularFilesInsideTheFolderEachOnce)
{
    TempDir outside, dir;
    ASSERT_TRUE(WriteFileBytes(outside.path() / "secret.txt", "private"));
    ASSERT_TRUE(WriteFileBytes(dir.path() / "a.bmp", "A"));
    ASSERT_TRUE(WriteFileBytes(dir.path() / "b.bmp", "B"));
    // Three symbolic links: a file outside, a folder outside, and a second name for a file inside.
    // The last one leads nowhere forbidden and is refused all the same.
    fs::create_symlink(outside.path() / "secret.txt", dir.path() / "leak.bmp");
    fs::create_symlink(outside.path(), dir.path() / "away");
    fs::create_symlink(dir.path() / "a.bmp", dir.path() / "alias.bmp");
    // A hard link is a regular file inside the folder, so nothing in its path shows that it is
    // b.bmp again; the identity of the file has to be compared.
    fs::create_hard_link(dir.path() / "b.bmp", dir.path() / "hard.bmp");

    CZipper zipper(dir.folder() + "pack.zip");
    EXPECT_TRUE(zipper.AddFileToZip("a.bmp"));
    EXPECT_FALSE(zipper.AddFileToZip("leak.bmp"));           // a link leading out
    EXPECT_FALSE(zipper.AddFileToZip("away/secret.txt"));    // a folder leading out
    EXPECT_FALSE(zipper.AddFileToZip("alias.bmp"));          // a second name through a link
    EXPECT_TRUE(zipper.AddFileToZip("b.bmp"));
    EXPECT_FALSE(zipper.AddFileToZip("hard.bmp"));           // a second name of the same file
    // The length is given because a string built from the literal alone would stop at the NUL.
    // Passed on as a C string, the name would read as plain "a.bmp".
    EXPECT_FALSE(zipper.AddFileToZip(std::string("a.bmp\0b", 7)));  // a NUL byte in the name
    EXPECT_FALSE(zipper.AddFileToZip(std::string("c.bmp\0", 6)));
    EXPECT_TRUE(zipper.CloseZip());

    CUnzipper unzipper(dir.folder() + "pack.zip");
    ASSERT_TRUE(unzipper.IsOpen());
    // Only a.bmp and b.bmp went in.
    EXPECT_EQ(unzipper.GetFileCount(), 2);
}

TEST(ZipMatchingFiles, LinksInTheFolderAreNotPacked)
{
    TempDir outside, dir;
    ASSERT_TRUE(WriteFileBytes(outside.path() / "secret.bmp", "private"));
    ASSERT_TRUE(WriteFileBytes(dir.path() / "a.bmp", "A"));
    fs::create_symlink(outside.path() / "secret.bmp", dir.path() / "leak.bmp");
    fs::create_symlink(dir.path() / "a.bmp", dir.path() / "alias.bmp");
    // The last argument asks for the packed files to be deleted, which makes a followed link
    // doubly harmful: its target would be copied and might then be removed.
    ASSERT_TRUE(ZipMatchingFiles(dir.folder(), "day", "*.bmp", true));
    CUnzipper unzipper(dir.folder() + "day.zip");
    ASSERT_TRUE(unzipper.IsOpen());
    // Both links match the pattern, yet neither counts, so a.bmp appears once.
    EXPECT_EQ(unzipper.GetFileCount(), 1);
    UnzipEntryInfo info;
    ASSERT_TRUE(unzipper.GetFileInfo(info));
    EXPECT_EQ(info.fileName, "a.bmp");
    EXPECT_EQ(ReadFileBytes(outside.path() / "secret.bmp"), "private");  // never deleted
}

TEST(StagedSaves, KeepTheTargetsModeAndSaveThroughALink)
{
    TempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.path() / "a.bmp", "A"));
    const fs::path zip = dir.path() / "real.zip", gz = dir.path() / "real.gz";
    {
        // No CloseZip here: leaving the scope has to put the archive in place.
        CZipper zipper(zip.string());
        ASSERT_TRUE(zipper.AddFileToZip("a.bmp"));
    }
    {
        CGZip out;
        ASSERT_TRUE(out.Open(gz.string(), GZIP_WRITE));
        ASSERT_TRUE(out.WriteText("first"));
    }
    const auto privateMode = fs::perms::owner_read | fs::perms::owner_write;
    // Permissions narrowed to the owner, which a newly created file would not normally have, so a
    // replacement that ignores the old mode shows up below.
    fs::permissions(zip, privateMode);
    fs::permissions(gz, privateMode);
    // The link texts are relative and resolve against the folder the links are in.
    fs::create_symlink("real.zip", dir.path() / "link.zip");
    fs::create_symlink("real.gz", dir.path() / "link.gz");

    {
        CZipper zipper((dir.path() / "link.zip").string(), true);
        // The same file is accepted again because each-file-once applies to what one CZipper adds,
        // not to entries already in the archive. That is why two entries are expected below.
        ASSERT_TRUE(zipper.AddFileToZip("a.bmp", true));
        ASSERT_TRUE(zipper.CloseZip());
    }
    {
        CGZip out;
        ASSERT_TRUE(out.Open((dir.path() / "link.gz").string(), GZIP_WRITE));
        ASSERT_TRUE(out.WriteText("second"));
        ASSERT_TRUE(out.Close());
    }
    // Renaming a finished file onto the link's own path would replace the link by a regular file;
    // the save has to go to the link's target.
    for (const fs::path& link : {dir.path() / "link.zip", dir.path() / "link.gz"})
        EXPECT_TRUE(fs::is_symlink(link)) << link;
    EXPECT_EQ(fs::status(zip).permissions() & fs::perms::all, privateMode);
    EXPECT_EQ(fs::status(gz).permissions() & fs::perms::all, privateMode);
    // Opened by its real name, to prove that the appended entry reached the file behind the link.
    EXPECT_EQ(CUnzipper(zip.string()).GetFileCount(), 2);
    CGZip in;
    ASSERT_TRUE(in.Open(gz.string(), GZIP_READ));
    std::string text;
    ASSERT_TRUE(in.ReadAllText(text));
    // Unlike the appended archive, the gzip file is rewritten: "first" is gone.
    EXPECT_EQ(text, "second");
}

TEST(Zipper, AppendKeepsEarlierEntries)
{
    TempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.path() / "a.txt", "A"));
    ASSERT_TRUE(WriteFileBytes(dir.path() / "b.txt", "B"));
    const std::string archive = dir.folder() + "day.zip";
    {
        CZipper zipper(archive, true);  // appending to a missing archive creates it
        EXPECT_TRUE(zipper.AddFileToZip("a.txt"));
    }
    {
        CZipper zipper(archive, true);
        EXPECT_TRUE(zipper.AddFileToZip("b.txt"));
    }
    CUnzipper unzipper(archive);
    // One entry from each of the two scopes above; the second zipper kept what the first had
    // saved.
    EXPECT_EQ(unzipper.GetFileCount(), 2);
    {
        CZipper zipper(archive, false);  // without append the archive starts again
        EXPECT_TRUE(zipper.AddFileToZip("b.txt"));
    }
    // A new reader is opened because the archive was written again after the first one had read
    // it.
    CUnzipper again(archive);
    EXPECT_EQ(again.GetFileCount(), 1);
}

TEST(Unzipper, ArchiveMadeByInfoZip)
{
    if (!HaveTool("zip"))
        GTEST_SKIP() << "Info-ZIP zip is not installed";
    TempDir dir;
    const fs::path src = dir.path() / "src";
    ASSERT_TRUE(CreateFolderTree((src / "doc").string()));
    ASSERT_TRUE(WriteFileBytes(src / "doc/a.kml", "<kml/>"));
    ASSERT_TRUE(WriteFileBytes(src / "doc/b.png", "png"));
    ASSERT_TRUE(WriteFileBytes(src / "c.KML", "<kml>c</kml>"));
    // The folder entry first, then its files, then another file.
    const auto made = RunTool("cd " + Quoted(src.string()) +
                              " && TZ=UTC0 zip -q -X ../in.kmz doc/ doc/a.kml doc/b.png c.KML 2>&1");
    // The -X option leaves out extra fields such as extended timestamps, so the DOS date is the
    // only date the entries carry.
    ASSERT_EQ(made.exitCode, 0) << made.output;

    CUnzipper unzipper;
    ASSERT_TRUE(unzipper.Open((dir.path() / "in.kmz").string()));
    // The folder entry counts too: doc/, doc/a.kml, doc/b.png and c.KML.
    ASSERT_EQ(unzipper.GetFileCount(), 4);
    const std::string out = dir.folder() + "Temp";
    ASSERT_TRUE(unzipper.SetDestination(out));
    // Extract, move, extract: the folder entry, then the file inside it.
    UnzipEntryInfo info;
    ASSERT_TRUE(unzipper.GetFileInfo(info));
    EXPECT_TRUE(info.isFolder);
    // Extracting a folder entry creates the folder and writes no file.
    ASSERT_TRUE(unzipper.ExtractCurrentFile());
    EXPECT_TRUE(fs::is_directory(out + "/doc"));
    ASSERT_TRUE(unzipper.GotoNextFile());
    ASSERT_TRUE(unzipper.GetFileInfo(info));
    ASSERT_TRUE(unzipper.ExtractCurrentFile());
    EXPECT_EQ(ReadFileBytes(out + "/doc/a.kml"), "<kml/>");
    // The file carries the entry's date.
    struct stat st {};
    ASSERT_EQ(::stat((out + "/doc/a.kml").c_str(), &st), 0);
    // The entry's date is read as local time here, as in the extraction, so the comparison does
    // not depend on the zone in which the archive was made.
    EXPECT_EQ(st.st_mtime, DosDateTimeToTime(info.dosDate));

    // With the path ignored the file lands in the folder itself.
    ASSERT_TRUE(unzipper.ExtractCurrentFile(dir.folder() + "flat", true));
    // The current entry is still doc/a.kml: extracting does not move on, so one entry can be
    // extracted several times.
    EXPECT_EQ(ReadFileBytes(dir.path() / "flat/a.kml"), "<kml/>");

    // Searching by extension skips the picture and finds the upper-case KML.
    ASSERT_TRUE(unzipper.GotoNextFile("kml"));
    ASSERT_TRUE(unzipper.GetFileInfo(info));
    EXPECT_EQ(info.fileName, "c.KML");
    // The search starts after the current entry and does not wrap round to doc/a.kml.
    EXPECT_FALSE(unzipper.GotoNextFile("kml"));

    // Finding by name: the file name or the whole path, any letter case, after the current entry.
    CUnzipper finder((dir.path() / "in.kmz").string());
    // The bare file name matches although the entry lies in doc/, and GetFileInfo still gives the
    // full path.
    ASSERT_TRUE(finder.FindFile("B.PNG"));
    ASSERT_TRUE(finder.GetFileInfo(info));
    EXPECT_EQ(info.fileName, "doc/b.png");
    EXPECT_FALSE(finder.FindFile("doc/a.kml"));  // lies before the current entry
    CUnzipper again((dir.path() / "in.kmz").string());
    EXPECT_TRUE(again.FindFile("DOC/A.KML"));
    // Without a name each call takes the next entry: doc/b.png, then c.KML, then nothing.
    EXPECT_TRUE(again.FindFile());
    EXPECT_TRUE(again.FindFile());
    EXPECT_FALSE(again.FindFile());

    // A folder entry extracted to a given folder lands in that folder.
    CUnzipper fresh((dir.path() / "in.kmz").string());
    ASSERT_TRUE(fresh.ExtractCurrentFile(dir.folder() + "elsewhere"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "elsewhere/doc"));
    // The archive's default folder "in" must stay untouched when a folder is given with the call.
    EXPECT_FALSE(fs::exists(dir.path() / "in/doc"));
}

TEST(Unzipper, RefusesEntriesThatLeaveTheTargetFolder)
{
    TempDir dir;
    const fs::path archive = dir.path() / "evil.zip";
    const std::string victim = dir.folder() + "victim.txt";
    // Covers parent steps at the start and in the middle, absolute paths, a drive letter,
    // backslashes as separators, a path through a link and a folder entry. Only the last entry
    // stays inside the target.
    WriteRawArchive(archive, {{"../victim.txt", "overwritten"},
                              {victim, "overwritten"},
                              {"C:\\victim.txt", "overwritten"},
                              {"..\\victim.txt", "overwritten"},
                              {"doc/../../victim.txt", "overwritten"},
                              {"\\abs.txt", "x"},
                              {"link/victim.txt", "overwritten"},
                              {"../up/", ""},
                              {"fine/ok.txt", "ok"}});
    // Several of the entry names lead to this file, so a single one followed would change its
    // content.
    ASSERT_TRUE(WriteFileBytes(victim, "safe"));
    const std::string target = dir.folder() + "target/";
    ASSERT_TRUE(CreateFolderTree(target));
    // The link sits inside the target but leads to the folder above it, so "link/victim.txt" has
    // no suspicious part in its text and only a look at the disk reveals where it goes.
    ASSERT_EQ(::symlink(dir.path().c_str(), (target + "link").c_str()), 0);

    CUnzipper unzipper(archive.string());
    ASSERT_EQ(unzipper.GetFileCount(), 9);
    std::vector<std::string> refused;
    for (int i = 0; i < unzipper.GetFileCount(); ++i) {
        UnzipEntryInfo info;
        ASSERT_TRUE(unzipper.GetFileInfo(info));
        if (!unzipper.ExtractCurrentFile(target))
            refused.push_back(info.fileName);
        // The result is ignored: the loop counts entries, and the move after the last one fails as
        // expected.
        unzipper.GotoNextFile();
    }
    // Nine entries less the one that stays inside; a refusal must not stop the entries after it
    // from being extracted.
    EXPECT_EQ(refused.size(), 8u);
    EXPECT_EQ(ReadFileBytes(victim), "safe");
    EXPECT_FALSE(fs::exists(dir.path() / "up"));
    EXPECT_FALSE(fs::exists("/abs.txt"));
    EXPECT_EQ(ReadFileBytes(target + "fine/ok.txt"), "ok");
}

TEST(Unzipper, CorruptEntryLeavesThePreviousFileWhole)
{
    TempDir dir;
    const fs::path archive = dir.path() / "bad.zip";
    const std::string payload = "PAYLOAD-PAYLOAD-PAYLOAD";
    // Stored without compression, so that the payload can be searched for in the archive's bytes.
    WriteRawArchive(archive, {{"data.txt", payload, 0}});
    std::string bytes = ReadFileBytes(archive);
    const auto at = bytes.find(payload);
    ASSERT_NE(at, std::string::npos);
    // Changes "PAYLOAD" to "PAYXOAD" and keeps the length, so only the checksum can reveal the
    // damage.
    bytes[at + 3] = 'X';  // stored data no longer matches its CRC
    ASSERT_TRUE(WriteFileBytes(archive, bytes));
    const std::string out = dir.folder() + "out/";
    ASSERT_TRUE(CreateFolderTree(out));
    ASSERT_TRUE(WriteFileBytes(out + "data.txt", "previous"));

    CUnzipper unzipper(archive.string());
    EXPECT_FALSE(unzipper.ExtractCurrentFile(out));
    // The mismatch is known only after the whole entry was read, so the old file must not be
    // overwritten before that.
    EXPECT_EQ(ReadFileBytes(out + "data.txt"), "previous");
}

TEST(Unzipper, AnEntryPastTheInflateLimitIsRefusedAndNothingKept)
{
    TempDir dir;
    const fs::path archive = dir.path() / "bomb.kmz";
    // Four megabytes of blanks deflate to a tiny part of their size.
    WriteRawArchive(archive, {{"small.kml", "<kml/>"}, {"doc.kml", std::string(4 * 1024 * 1024, ' ')}});
    // Confirms that the archive's own size gives no hint of what it inflates to.
    ASSERT_LT(fs::file_size(archive), 40000u);
    CUnzipper unzipper(archive.string());
    ASSERT_TRUE(unzipper.IsOpen());
    unzipper.SetInflateLimit(1024 * 1024);
    const std::string out = dir.folder() + "out";
    EXPECT_TRUE(unzipper.ExtractCurrentFile(out));
    // The limit alone is no error: the small entry extracts under it and leaves no message.
    EXPECT_TRUE(unzipper.LastError().empty());
    ASSERT_TRUE(unzipper.GotoNextFile());
    EXPECT_FALSE(unzipper.ExtractCurrentFile(out));
    EXPECT_NE(unzipper.LastError().find("\"doc.kml\" inflates to more than 1 MB"), std::string::npos)
        << unzipper.LastError();
    // No partial file may remain from the part inflated before the refusal.
    EXPECT_FALSE(fs::exists(out + "/doc.kml"));
    unzipper.SetInflateLimit(8 * 1024 * 1024);
    // A refused entry stays current, so raising the limit and calling again extracts it.
    EXPECT_TRUE(unzipper.ExtractCurrentFile(out));
    EXPECT_EQ(fs::file_size(out + "/doc.kml"), 4u * 1024 * 1024);
}

TEST(Unzipper, ReadingInMemoryRefusesTheSameEntriesAndChecksTheCrc)
{
    TempDir dir;
    const fs::path archive = dir.path() / "mixed.kmz";
    WriteRawArchive(archive, {{"doc.kml", "<kml/>"},
                              {"../up.kml", "x"},
                              {"/abs.kml", "x"},
                              {"files/", ""},
                              {"big.kml", std::string(2 * 1024 * 1024, ' ')},
                              {"stored.kml", "STORED-PAYLOAD", 0}});
    std::string bytes = ReadFileBytes(archive);
    const auto at = bytes.find("STORED-PAYLOAD");
    ASSERT_NE(at, std::string::npos);
    // Alters the first stored byte, so the last entry fails on its CRC when read.
    bytes[at] = 'X';
    ASSERT_TRUE(WriteFileBytes(archive, bytes));

    CUnzipper unzipper(archive.string());
    unzipper.SetInflateLimit(1024 * 1024);
    std::vector<std::pair<bool, std::string>> read;
    // A do loop, since an opened archive already stands on its first entry.
    do {
        std::string content;
        const bool ok = unzipper.ReadCurrentFile(content);
        read.emplace_back(ok, content);
    } while (unzipper.GotoNextFile());
    // In order: a good entry, a parent step, an absolute path, a folder, 2 MB against a limit of 1
    // MB, and a wrong CRC. The empty strings matter as well: a failed read hands over no partial
    // content.
    const std::vector<std::pair<bool, std::string>> expected = {
        {true, "<kml/>"}, {false, ""}, {false, ""}, {false, ""}, {false, ""}, {false, ""}};
    EXPECT_EQ(read, expected);
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "up.kml"));
}

// Sets the uncompressed size that the local header and the central record of every entry
// declare.
void DeclareSize(const fs::path& archive, std::uint32_t size)
{
    std::string bytes = ReadFileBytes(archive);
    const auto put = [&](std::size_t at) {
        // Zip numbers are little-endian, so the low byte goes first: 100 is written as 64 00 00 00
        // in hexadecimal.
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(size >> (8 * i));
    };
    // In a local header the uncompressed size stands 22 bytes after the start of the signature.
    // The signature is found by a plain byte search, so the entry data must not contain it.
    for (std::size_t at = bytes.find("PK\x03\x04"); at != std::string::npos; at = bytes.find("PK\x03\x04", at + 4))
        put(at + 22);
    // The central record has an additional two-byte version field near its start, which moves the
    // size to 24.
    for (std::size_t at = bytes.find("PK\x01\x02"); at != std::string::npos; at = bytes.find("PK\x01\x02", at + 4))
        put(at + 24);
    ASSERT_TRUE(WriteFileBytes(archive, bytes));
}

TEST(Unzipper, AnEntryThatLiesAboutItsSizeIsRefusedWithAReason)
{
    TempDir dir;
    // The entry really holds 2 MB. Declaring 100 bytes tests data that runs on past the record,
    // and 3 MB tests data that ends too early.
    for (const std::uint32_t declared : {100u, 3u * 1024 * 1024}) {  // less, and more, than it holds
        const fs::path archive = dir.path() / ("liar" + std::to_string(declared) + ".kmz");
        WriteRawArchive(archive, {{"doc.kml", std::string(2 * 1024 * 1024, ' ')}});
        DeclareSize(archive, declared);
        CUnzipper unzipper(archive.string());
        ASSERT_TRUE(unzipper.IsOpen());
        // Filled beforehand, so that the check for empty shows a failed read clears the caller's
        // string.
        std::string content = "unchanged";
        EXPECT_FALSE(unzipper.ReadCurrentFile(content)) << declared;
        EXPECT_TRUE(content.empty());
        EXPECT_EQ(unzipper.LastError(),
                  "The entry \"doc.kml\" is damaged: it does not inflate to the size and CRC its record gives");
        // Reading into memory and extracting to disk must refuse with the same message, and the
        // second must leave no file.
        EXPECT_FALSE(unzipper.ExtractCurrentFile(dir.folder() + "out"));
        EXPECT_EQ(unzipper.LastError(),
                  "The entry \"doc.kml\" is damaged: it does not inflate to the size and CRC its record gives");
        EXPECT_FALSE(fs::exists(dir.folder() + "out/doc.kml"));
    }
}

TEST(Unzipper, AReadersOwnLimitRefusesWithItsOwnMessage)
{
    TempDir dir;
    const fs::path archive = dir.path() / "big.kmz";
    WriteRawArchive(archive, {{"doc.kml", std::string(3 * 1024 * 1024, ' ')}});
    CUnzipper unzipper(archive.string());
    // The entry's 3 MB lie within this limit but above the 2 MB set next, so the refusal can come
    // only from the content limit, whose figure the message names.
    unzipper.SetInflateLimit(8 * 1024 * 1024);
    unzipper.SetContentLimit(2 * 1024 * 1024);
    std::string content;
    EXPECT_FALSE(unzipper.ReadCurrentFile(content));
    EXPECT_EQ(unzipper.LastError(), "The entry \"doc.kml\" inflates to more than 2 MB, more than such a file holds; it was not read.");
    unzipper.SetContentLimit(16 * 1024 * 1024);  // above the inflate limit: that one applies
    // The earlier refusal does not stick: with both limits above 3 MB the same entry reads in
    // full.
    EXPECT_TRUE(unzipper.ReadCurrentFile(content));
    EXPECT_EQ(content.size(), 3u * 1024 * 1024);
}

TEST(Unzipper, AnExistingLinkAtAnEntrysNameDoesNotLeadOutside)
{
    TempDir dir, outside;
    const fs::path archive = dir.path() / "in.kmz";
    WriteRawArchive(archive, {{"doc.kml", "<kml/>"}});
    const std::string out = dir.folder() + "out";
    ASSERT_TRUE(CreateFolderTree(out));
    // The target of the link does not exist, so writing through it would create a new file
    // outside.
    fs::create_symlink(outside.path() / "planted.kml", out + "/doc.kml");
    CUnzipper unzipper(archive.string());
    // The entry name itself is harmless; the refusal depends on what already stands at that place
    // in the folder.
    EXPECT_FALSE(unzipper.ExtractCurrentFile(out));
    EXPECT_FALSE(fs::exists(outside.path() / "planted.kml"));
}

TEST(Unzipper, NotAnArchive)
{
    TempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.path() / "plain.kml", "<kml/>"));
    CUnzipper unzipper;
    // The file exists and is readable but holds no zip structure, so opening has to fail on the
    // content.
    EXPECT_FALSE(unzipper.Open((dir.path() / "plain.kml").string()));
    EXPECT_FALSE(unzipper.Open(""));
    EXPECT_FALSE(unzipper.IsOpen());
    // On an unopened object the calls below report zero or false, so callers need not ask IsOpen
    // first.
    EXPECT_EQ(unzipper.GetFileCount(), 0);
    UnzipEntryInfo info;
    EXPECT_FALSE(unzipper.GetFileInfo(info));
    EXPECT_FALSE(unzipper.GotoNextFile("kml"));
    EXPECT_FALSE(unzipper.ExtractCurrentFile(dir.folder()));
    // The destination names a regular file, which cannot serve as a folder.
    EXPECT_FALSE(unzipper.SetDestination((dir.path() / "plain.kml").string()));
}

TEST(ZipMatchingFiles, PacksTheDaysSnapshotsAndAppends)
{
    TempDir dir;
    const std::string folder = dir.folder();
    // No file matches yet: the result is false, and no empty archive may be left behind.
    EXPECT_FALSE(ZipMatchingFiles(folder, "5Mar2026", "*.bmp", true));
    EXPECT_FALSE(fs::exists(dir.path() / "5Mar2026.zip"));

    // One extension in upper case and one in lower case, as the pattern has to match both.
    ASSERT_TRUE(WriteFileBytes(dir.path() / "snap@120000.BMP", "one"));
    ASSERT_TRUE(WriteFileBytes(dir.path() / "snap@120100.bmp", "two"));
    ASSERT_TRUE(WriteFileBytes(dir.path() / "notes.txt", "keep"));
    ASSERT_TRUE(ZipMatchingFiles(folder, "5Mar2026", "*.bmp", true));
    // The last argument was true, so the packed files are gone, while the file outside the pattern
    // stays.
    EXPECT_FALSE(fs::exists(dir.path() / "snap@120000.BMP"));
    EXPECT_FALSE(fs::exists(dir.path() / "snap@120100.bmp"));
    EXPECT_TRUE(fs::exists(dir.path() / "notes.txt"));

    ASSERT_TRUE(WriteFileBytes(dir.path() / "snap@130000.BMP", "three"));
    // The archive exists by now, so this call appends to it; false as the last argument keeps the
    // source.
    ASSERT_TRUE(ZipMatchingFiles(folder, "5Mar2026", "*.bmp", false));
    EXPECT_TRUE(fs::exists(dir.path() / "snap@130000.BMP"));

    CUnzipper unzipper(folder + "5Mar2026.zip");
    ASSERT_EQ(unzipper.GetFileCount(), 3);
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        UnzipEntryInfo info;
        ASSERT_TRUE(unzipper.GetFileInfo(info));
        names.push_back(info.fileName);
        unzipper.GotoNextFile();
    }
    // A directory listing has no guaranteed order, so this exact comparison also requires the
    // first two files to be packed in name order.
    EXPECT_EQ(names, (std::vector<std::string>{"snap@120000.BMP", "snap@120100.bmp", "snap@130000.BMP"}));
    // Only this extra check depends on the tool; the rest of the test has already run without it.
    if (HaveTool("unzip")) {
        const auto test = RunTool("unzip -t " + Quoted(folder + "5Mar2026.zip") + " 2>&1");
        EXPECT_EQ(test.exitCode, 0) << test.output;
    }
}

TEST(ZipMatchingFiles, UnreadableSourceIsNotDeleted)
{
    // A source the archive will not read (one past the largest file it takes; sparse, so it
    // costs no disk) stays where it is, whoever runs the program.
    TempDir dir;
    ASSERT_TRUE(WriteFileBytes(dir.path() / "a.bmp", "readable"));
    ASSERT_TRUE(WriteFileBytes(dir.path() / "b.bmp", "too large"));
    // 512 MiB and one byte, so the file is past the limit by the smallest possible amount.
    fs::resize_file(dir.path() / "b.bmp", (std::uintmax_t{512} << 20) + 1);
    // One file left out does not make the call fail, so the result alone does not say that every
    // match was packed.
    EXPECT_TRUE(ZipMatchingFiles(dir.folder(), "day", "*.bmp", true));
    EXPECT_FALSE(fs::exists(dir.path() / "a.bmp"));
    // Deletion goes by what was really packed, not by what matched the pattern; otherwise the only
    // copy of b.bmp would be lost.
    EXPECT_TRUE(fs::exists(dir.path() / "b.bmp"));
}

}  // namespace
