// The files the foundation's readers open for their owners (a gzip file, a zip archive, an
// XML file read a line at a time, a file put into an archive), each at 2 GiB and just under
// its limit: the one at 2 GiB is refused once by its name and kind without being read and is
// left as it was; the one just under is read. And a zip archive is held to one limit as a
// whole, however many entries share it.
#include "app/FileStateForTests.h"
#include "foundation/ArchiveLimits.h"
#include "foundation/FileReadLimit.h"
#include "foundation/GZip.h"
#include "foundation/Unzipper.h"
#include "foundation/XmlFile.h"
#include "foundation/Zipper.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

using quorl::test::ReadFileBytes;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace fs = std::filesystem;

namespace {

std::vector<std::string> gSaid;
void Keep(const std::string& text) { gSaid.push_back(text); }
std::set<std::string> gOpened;
void NoteOpened(const std::string& path) { gOpened.insert(path); }

// What is said and read while a case runs.
class Listening {
public:
    Listening() : sink_(SetReadRefusalSink(&Keep)), observer_(SetReadObserver(&NoteOpened))
    {
        gSaid.clear();
        gOpened.clear();
    }
    ~Listening()
    {
        SetReadRefusalSink(sink_);
        SetReadObserver(observer_);
    }

private:
    ReadRefusalSink sink_;
    ReadObserver observer_;
};

std::string Gzipped(const std::string& text)
{
    z_stream stream{};
    std::string out(text.size() + 64, '\0');
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int done = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return done == Z_STREAM_END ? out : std::string();
}

// The bytes of a zip archive holding the entries given, each deflated.
std::string Zipped(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& entries)
{
    const fs::path path = folder / "made.zip";
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return {};
    for (const auto& [name, content] : entries) {
        zip_fileinfo info{};
        zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    std::string bytes = ReadFileBytes(path);
    fs::remove(path);
    return bytes;
}

// A file of `size` bytes: `head` at its start, `tail` at its end, a hole between them.
void MakeFile(const std::string& path, std::uint64_t size, const std::string& head, const std::string& tail = {})
{
    ASSERT_TRUE(WriteFileBytes(path, head));
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size - tail.size())), 0);
    if (!tail.empty()) {
        std::FILE* file = std::fopen(path.c_str(), "ab");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::fwrite(tail.data(), 1, tail.size(), file), tail.size());
        std::fclose(file);
    }
}

}  // namespace

TEST(ArchiveFilesAtTheirLimits, EachKindAtTwoGiBIsRefusedByNameUnreadAndJustUnderItsLimitIsRead)
{
    TempDir folder;
    const std::uint64_t twoGiB = std::uint64_t{2} << 30;
    const std::uint64_t inflateLimit = ArchiveInflateLimit();
    struct Kind {
        const char* kind;
        std::uint64_t limit;
        std::string head, tail;                     // of the file just under the limit
        std::function<bool(const std::string&)> read;  // the reader's whole work, true when it read the file
    } kinds[] = {
        {"gzip file", inflateLimit + inflateLimit / 8192 + 4096, Gzipped("Plot 1\r\n"), "",
         [](const std::string& path) {
             CGZip zip;
             std::string text;
             return zip.Open(path, GZIP_READ) && zip.ReadAllText(text) && text == "Plot 1\r\n";
         }},
        {"zip archive", inflateLimit + kZipRecordsRoom, "", Zipped(folder.path(), {{"doc.kml", "<kml/>"}}),
         [](const std::string& path) {
             CUnzipper archive;
             std::string bytes;
             return archive.Open(path) && archive.ReadCurrentFile(bytes) && bytes == "<kml/>";
         }},
        {"XML file", std::uint64_t{256} << 20, "\r\n  <gpx>\r\n", "",
         [](const std::string& path) {
             CXML xml;
             std::string line;
             return xml.OpenForRead(path) && xml.ReadNonBlankLine(line) && line == "<gpx>";
         }},
        {"file to archive", std::uint64_t{512} << 20, "BM", "",
         [&folder](const std::string& path) {
             CZipper zipper((folder.path() / "day.zip").string(), false, folder.folder());
             return zipper.AddFileToZip(path, true) && zipper.CloseZip();
         }},
    };
    int n = 0;
    for (const Kind& kind : kinds) {
        for (const std::uint64_t size : {twoGiB, kind.limit - 1}) {
            SCOPED_TRACE(std::string(kind.kind) + " of " + std::to_string(size) + " bytes");
            const std::string path = folder.folder() + "file" + std::to_string(n++);
            if (size > kind.limit)
                MakeSparseFile(path, static_cast<off_t>(size));
            else
                MakeFile(path, size, kind.head, kind.tail);
            const FileState before = FileState::Of(path);
            const WatchedRead watched = WatchRead([&] { return kind.read(path); });
            if (size > kind.limit)
                ExpectRefusedUnread(watched, path, kind.kind, before, "2 GiB");
            else
                ExpectReadThroughTheReader(watched, path);
            fs::remove(path);
        }
    }
}

// A zip bomb spreads its bytes over many entries, each well within the limit: the archive is
// held to the limit as a whole. Its directory's sizes are added up as it opens; the bytes
// inflated are counted against the same limit while it is read, for a directory that lies.
TEST(ArchiveFilesAtTheirLimits, AZipArchiveIsHeldToOneLimitForAllItsEntries)
{
    TempDir folder;
    const std::string path = folder.folder() + "notices.zip";
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < 5; ++i)
        entries.emplace_back("notice" + std::to_string(i) + ".txt", std::string(300 * 1024, ' '));
    ASSERT_TRUE(WriteFileBytes(path, Zipped(folder.path(), entries)));

    {
        Listening listening;
        CUnzipper archive;
        archive.SetInflateLimit(1024 * 1024);
        EXPECT_FALSE(archive.Open(path));
        ASSERT_EQ(gSaid.size(), 1u);
        EXPECT_EQ(gSaid[0].rfind("The zip archive \"" + path + "\" holds ", 0), 0u) << gSaid[0];
    }
    {
        // Opened under a larger limit, then read under the smaller one: three entries fit it.
        CUnzipper archive;
        archive.SetInflateLimit(2 * 1024 * 1024);
        ASSERT_TRUE(archive.Open(path));
        archive.SetInflateLimit(1024 * 1024);
        int read = 0;
        std::string bytes, refusal;
        do {
            if (archive.ReadCurrentFile(bytes))
                ++read;
            else if (refusal.empty())
                refusal = archive.LastError();
        } while (archive.GotoNextFile());
        EXPECT_EQ(read, 3);
        EXPECT_NE(refusal.find("with it the entries of the archive inflate to more than 1 MB"), std::string::npos)
            << refusal;
    }
}
