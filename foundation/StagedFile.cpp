#include "foundation/StagedFile.h"

#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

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
    // A link is saved through: the file it names is replaced and the link stays.
    const std::string resolved = platform::ResolveSaveTarget(target);
    platform::RemoveStaleTemporaries(resolved);
    std::string name;
    const int fd = platform::CreateLockedTemporary(resolved, name);
    if (fd < 0)
        return false;
    lockFd_ = fd;
    temp_ = name;
    target_ = resolved;
    std::error_code ec;
    if (copyExisting)
        fs::copy_file(resolved, temp_, fs::copy_options::overwrite_existing, ec);  // read-bounded: the program's own archive, copied by the kernel a piece at a time and never held
    // The new file keeps the permissions of the one it replaces (a private file stays private).
    struct stat old {};
    if (!ec && ::stat(resolved.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0)
        ec = std::error_code(errno, std::generic_category());
    if (ec) {
        Discard();
        return false;
    }
    return true;
}

bool CStagedFile::Commit()
{
    if (temp_.empty())
        return false;
    // Renamed while the temporary file is still locked, so no cleaner takes it for a leftover.
    const bool ok = ::fsync(lockFd_) == 0 && std::rename(temp_.c_str(), target_.c_str()) == 0;
    if (!ok) {
        Discard();
        return false;
    }
    temp_.clear();
    ReleaseLock();
    const fs::path folder = fs::path(target_).parent_path();
    SyncPath(folder.empty() ? "." : folder.string(), O_RDONLY | O_DIRECTORY);
    return true;
}

void CStagedFile::Discard()
{
    if (!temp_.empty())
        std::remove(temp_.c_str());
    temp_.clear();
    ReleaseLock();
}

void CStagedFile::ReleaseLock()
{
    if (lockFd_ >= 0)
        ::close(lockFd_);
    lockFd_ = -1;
}
