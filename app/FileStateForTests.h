#pragma once
// For tests with damaged files on the disk: sparse files of any size (no disk space, but every
// byte of them would be read) and whether a file was left exactly as it was.
#include "tests/support/TestSupport.h"

#include <filesystem>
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
