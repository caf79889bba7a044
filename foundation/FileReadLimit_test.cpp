// The first line of a file, read never past the limit: what is returned, and which files are
// refused.
#include "foundation/FileReadLimit.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

// What stands in a file's place but is no file is refused by every way in, by its name and
// kind, said once, and never waited on: a named pipe that no program writes (whose opening
// would wait for a writer for ever), a device that gives bytes without end, a socket. A
// writer leaves each as it is.
TEST(FileReadLimit, WhatIsNoFileIsRefusedByNameWithoutWaiting)
{
    quorl::test::TempDir folder;
    const std::string pipe = folder.folder() + "pipe", socket = folder.folder() + "socket",
                      device = folder.folder() + "device";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", device.c_str()), 0);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socket.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socket.c_str(), socket.size() + 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const int folderFd = ::open(folder.folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folderFd, 0);

    struct Way {
        const char* name;
        std::function<WholeRead(const std::string&)> read;
    } ways[] = {
        {"read whole",
         [](const std::string& path) {
             std::string bytes;
             return ReadWholeFileWithin(path, 1 << 20, kKind, bytes);
         }},
        {"first line",
         [](const std::string& path) {
             std::string line;
             return ReadFirstLineWithin(path, 1 << 20, kKind, line);
         }},
        {"in pieces",
         [](const std::string& path) {
             WholeRead result = WholeRead::Read;
             EXPECT_FALSE(OpenFileWithin(path, 1 << 20, kKind, &result));
             return result;
         }},
        {"in pieces in a folder held open",
         [folderFd](const std::string& path) {
             WholeRead result = WholeRead::Read;
             const std::string name = std::filesystem::path(path).filename().string();
             EXPECT_FALSE(OpenFileWithinAt(folderFd, name, path, 1 << 20, kKind, &result));
             return result;
         }},
        {"checked for a library", [](const std::string& path) { return CheckFileWithin(path, 1 << 20, kKind); }},
        {"written over",
         [](const std::string& path) { return MayWriteOver(path, 1 << 20, kKind) ? WholeRead::Read : WholeRead::Refused; }},
    };
    struct Thing {
        std::string path;
        const char* what;
    } things[] = {
        {pipe, "a named pipe"},
        {device, "a device"},
        {socket, "a socket"},
    };
    static std::vector<std::string> opened;
    opened.clear();
    const ReadObserver previousObserver = SetReadObserver([](const std::string& path) { opened.push_back(path); });
    const ReadRefusalSink previous = SetReadRefusalSink(&Keep);
    for (const Thing& thing : things) {
        gSaid.clear();
        for (const Way& way : ways) {
            SCOPED_TRACE(thing.path + ", " + way.name);
            EXPECT_EQ(way.read(thing.path), WholeRead::Refused);
        }
        ASSERT_EQ(gSaid.size(), 1u) << thing.path;
        EXPECT_EQ(gSaid[0], "The test file \"" + thing.path + "\" is " + thing.what +
                                ", not a file: it is no test file. The test goes on.");
    }
    EXPECT_TRUE(opened.empty());  // looked at, never opened
    struct stat still {};
    ASSERT_EQ(::stat(pipe.c_str(), &still), 0);
    EXPECT_TRUE(S_ISFIFO(still.st_mode));
    SetReadRefusalSink(previous);
    SetReadObserver(previousObserver);
    ::close(folderFd);
    ::close(listener);
}
