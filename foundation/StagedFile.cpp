#include "foundation/StagedFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool SyncPath(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool CStagedFile::Begin(const std::string& target, bool copyExisting)
{
    Discard();
    // A fresh name opened exclusively, so the umask gives the file ordinary permissions.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::string name;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".tmp%012llx",
                      static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
        name = target + suffix;
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    }
    if (fd < 0)
        return false;
    ::close(fd);
    temp_ = name;
    target_ = target;
    if (copyExisting) {
        std::error_code ec;
        fs::copy_file(target, temp_, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            Discard();
            return false;
        }
    }
    return true;
}

bool CStagedFile::Commit()
{
    if (temp_.empty())
        return false;
    const bool ok = SyncPath(temp_, O_RDONLY) && std::rename(temp_.c_str(), target_.c_str()) == 0;
    if (!ok) {
        Discard();
        return false;
    }
    temp_.clear();
    const fs::path folder = fs::path(target_).parent_path();
    SyncPath(folder.empty() ? "." : folder.string(), O_RDONLY | O_DIRECTORY);
    return true;
}

void CStagedFile::Discard()
{
    if (!temp_.empty())
        std::remove(temp_.c_str());
    temp_.clear();
}
