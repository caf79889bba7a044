#include "foundation/Zipper.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fnmatch.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/DosTime.h"
#include "foundation/FileReadLimit.h"
#include "foundation/FolderTree.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kReadChunk = 2048;
constexpr unsigned kArchiveAttribute = 0x20;   // what Windows gives a file that was written
constexpr unsigned kReadOnlyAttribute = 0x01;

bool HasParentPart(const std::string& path)
{
    for (const auto& part : fs::path(path))
        if (part == "..")
            return true;
    return false;
}

// A file put into an archive is read whole first, so that one that cannot be read is never
// added half. What the program archives are the screen snapshots of a day (a bitmap of a
// 7680 by 4320 screen at 32 bits is 127 MiB) and its exports (far smaller); four times the
// largest snapshot.
constexpr std::uint64_t kMaxArchivedFileBytes = std::uint64_t{512} << 20;
constexpr FileKind kFileToArchive{"file to archive", "It is not put into the archive and is left as it is."};

}  // namespace

CZipper::CZipper(const std::string& archivePath, bool append, const std::string& rootFolder)
{
    if (!archivePath.empty())
        OpenZip(archivePath, append, rootFolder);
}

CZipper::~CZipper()
{
    CloseZip();
}

bool CZipper::OpenZip(const std::string& archivePath, bool append, const std::string& rootFolder)
{
    CloseZip();
    if (archivePath.empty())
        return false;
    std::error_code ec;
    const fs::path full = fs::absolute(archivePath, ec);
    if (ec)
        return false;
    append = append && fs::is_regular_file(full, ec);
    if (!staged_.Begin(full.string(), append))
        return false;
    archive_ = zipOpen(staged_.TempPath().c_str(), append ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE);
    if (!archive_) {
        staged_.Discard();
        return false;
    }
    rootFolder_ = rootFolder.empty() ? WithTrailingSlash(full.parent_path().string()) : WithTrailingSlash(rootFolder);
    return true;
}

bool CZipper::CloseZip()
{
    rootFolder_.clear();
    added_.clear();
    if (!archive_)
        return true;
    const bool closed = zipClose(archive_, nullptr) == ZIP_OK;
    archive_ = nullptr;
    if (!closed) {
        staged_.Discard();
        return false;
    }
    return staged_.Commit();
}

bool CZipper::AddFileToZip(const std::string& path, bool ignorePath)
{
    if (!archive_ || path.empty())
        return false;
    if (!ignorePath && HasParentPart(path))
        return false;

    const bool absolute = path.front() == '/';
    const std::string source = absolute ? path : rootFolder_ + path;
    std::string name;
    if (ignorePath) {
        name = fs::path(path).filename().string();
    } else if (!absolute) {
        name = path.starts_with("./") ? path.substr(2) : path;
    } else {
        if (!path.starts_with(rootFolder_))
            return false;
        name = path.substr(rootFolder_.size());
    }
    // A NUL byte would cut the entry's name short in the archive.
    if (name.empty() || path.find('\0') != std::string::npos)
        return false;
    // Only a regular file itself (never a link to one, which could lead out of the folder or
    // bring a file in twice), reached without leaving the root folder unless the caller named
    // it by its own absolute path for its name alone.
    if (!(ignorePath && absolute) && !ResolvesInsideFolder(rootFolder_, source))
        return false;
    // Only a regular file itself (never a link, a pipe or a device), and not one added already;
    // still the same file under that name once it was read.
    struct stat status {}, after {};
    if (::lstat(source.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        added_.contains({status.st_dev, status.st_ino}))
        return false;
    std::string bytes;
    if (ReadWholeFileWithin(source, kMaxArchivedFileBytes, kFileToArchive, bytes) != WholeRead::Read ||
        ::lstat(source.c_str(), &after) != 0 || after.st_dev != status.st_dev || after.st_ino != status.st_ino)
        return false;

    zip_fileinfo entry{};
    entry.dosDate = TimeToDosDateTime(status.st_mtime);
    entry.internal_fa = 0;
    entry.external_fa = kArchiveAttribute | ((status.st_mode & S_IWUSR) ? 0 : kReadOnlyAttribute);
    if (zipOpenNewFileInZip(archive_, name.c_str(), &entry, nullptr, 0, nullptr, 0, nullptr,
                            Z_DEFLATED, Z_DEFAULT_COMPRESSION) != ZIP_OK)
        return false;
    bool ok = true;
    for (std::size_t offset = 0; ok && offset < bytes.size(); offset += kReadChunk) {
        const auto length = static_cast<unsigned>(std::min(kReadChunk, bytes.size() - offset));
        ok = zipWriteInFileInZip(archive_, bytes.data() + offset, length) == ZIP_OK;
    }
    ok = zipCloseFileInZip(archive_) == ZIP_OK && ok;
    if (ok)
        added_.insert({status.st_dev, status.st_ino});
    return ok;
}

bool ZipMatchingFiles(const std::string& folder, const std::string& archiveName,
                      const std::string& pattern, bool deleteAdded)
{
    const std::string archiveFile = archiveName + ".zip";
    std::vector<std::string> matches;
    std::error_code ec;
    const std::string absoluteFolder = WithTrailingSlash(fs::absolute(folder, ec).string());
    if (ec || folder.empty())
        return false;
    for (const auto& entry : fs::directory_iterator(absoluteFolder, ec)) {
        const std::string name = entry.path().filename().string();
        // Regular files only, not links to them (AddFileToZip refuses those too).
        if (name == archiveFile || !entry.is_regular_file(ec) || entry.is_symlink(ec))
            continue;
        if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0)
            matches.push_back(name);
    }
    if (matches.empty())
        return false;
    std::sort(matches.begin(), matches.end());

    const std::string archivePath = absoluteFolder + archiveFile;
    CZipper zipper;
    if (!zipper.OpenZip(archivePath, fs::exists(archivePath, ec), {}))
        return false;
    std::vector<std::string> added;
    for (const std::string& name : matches) {
        const std::string path = absoluteFolder + name;
        if (zipper.AddFileToZip(path, false))
            added.push_back(path);
    }
    // A source is deleted only once the archive holding it is safely in place.
    if (!zipper.CloseZip())
        return false;
    if (deleteAdded)
        for (const std::string& path : added)
            fs::remove(path, ec);
    return true;
}
