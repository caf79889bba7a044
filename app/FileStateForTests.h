#pragma once
// For tests with damaged files on the disk: sparse files of any size (no disk space, but every
// byte of them would be read), whether a file was left exactly as it was, what memory the
// process took meanwhile, and what a read through the one reader said and opened.
#include "foundation/FileReadLimit.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

inline void MakeSparseFile(const std::string& path, off_t size)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, ""));
    ASSERT_EQ(::truncate(path.c_str(), size), 0) << path;
}

struct FileState {
    off_t size = -1;
    struct timespec modified {};
    ino_t inode = 0;
    blkcnt_t blocks = -1;

    static FileState Of(const std::string& path)
    {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0)
            return {};
        return {info.st_size, info.st_mtim, info.st_ino, info.st_blocks};
    }

    bool operator==(const FileState& other) const
    {
        return size == other.size && inode == other.inode && blocks == other.blocks &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

// A memory figure of the process in kB: "VmRSS" now, "VmHWM" the peak since the last reset.
inline long StatusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

// Starts the peak ("VmHWM") again from what the process holds now.
inline bool ResetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// One read watched: whether it read, the refusals it said, the files the one reader opened for
// it, and how far the peak memory grew meanwhile.
struct WatchedRead {
    bool read = false;
    std::vector<std::string> said;
    std::set<std::string> opened;
    long grownKb = 0;
};

namespace watched_read {
inline std::vector<std::string> said;
inline std::set<std::string> opened;
inline void Keep(const std::string& text) { said.push_back(text); }
inline void Note(const std::string& path) { opened.insert(path); }
}  // namespace watched_read

inline WatchedRead WatchRead(const std::function<bool()>& read)
{
    watched_read::said.clear();
    watched_read::opened.clear();
    const ReadRefusalSink sink = SetReadRefusalSink(&watched_read::Keep);
    const ReadObserver observer = SetReadObserver(&watched_read::Note);
    WatchedRead watched;
    const long resident = StatusKb("VmRSS");
    EXPECT_TRUE(ResetPeakResident());
    watched.read = read();
    watched.grownKb = StatusKb("VmHWM") - resident;
    SetReadRefusalSink(sink);
    SetReadObserver(observer);
    watched.said = std::move(watched_read::said);
    watched.opened = std::move(watched_read::opened);
    return watched;
}

// A file past its kind's limit: refused unread, said once by its name and kind (the said text
// starts "The <kind> "<path>" holds <held>"), memory well under 200 MB, the file as it was.
inline void ExpectRefusedUnread(const WatchedRead& watched, const std::string& path, std::string_view kind,
                                const FileState& before, std::string_view held = "")
{
    EXPECT_FALSE(watched.read);
    EXPECT_LT(watched.grownKb, 200L * 1024);
    ASSERT_EQ(watched.said.size(), 1u);
    const std::string start = "The " + std::string(kind) + " \"" + path + "\" holds " + std::string(held);
    EXPECT_EQ(watched.said[0].rfind(start, 0), 0u) << watched.said[0];
    EXPECT_TRUE(FileState::Of(path) == before);
}

// A file within its limit: read through the one reader, nothing said.
inline void ExpectReadThroughTheReader(const WatchedRead& watched, const std::string& path)
{
    EXPECT_TRUE(watched.read);
    EXPECT_TRUE(watched.said.empty()) << watched.said.front();
    EXPECT_TRUE(watched.opened.contains(path));
}
