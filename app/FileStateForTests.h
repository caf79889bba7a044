#pragma once
// For tests with damaged files on the disk: sparse files of any size (no disk space, but every
// byte of them would be read), whether a file was left exactly as it was, and what memory the
// process took meanwhile.
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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
