/*
 * Opens or reads a database file under a size limit and turns the outcome into the integer results
 * of the database readers. One function returns the whole content, the other an open file and its
 * size for reading in pieces.
 */
#include "routes/DatabaseLimits.h"

#include "routes/WaypointFile.h"

#include <sys/stat.h>

namespace routes {

int ReadDatabaseBytes(const std::string& path, std::string& bytes, std::uint64_t mostBytes, const FileKind& kind)
{
    switch (ReadWholeFileWithin(path, mostBytes, kind, bytes)) {
    case WholeRead::Read:
        return kFileOk;
    case WholeRead::Refused:
        return kFileRefused;
    case WholeRead::Missing:
    case WholeRead::Failed:
        break;
    }
    return kFileCannotOpen;
}

int OpenDatabaseFile(const std::string& path, std::uint64_t mostBytes, const FileKind& kind, ReadingFile& file,
                     std::size_t& size)
{
    WholeRead opened = WholeRead::Missing;
    file = OpenFileWithin(path, mostBytes, kind, &opened);
    if (!file)
        return opened == WholeRead::Refused ? kFileRefused : kFileCannotOpen;
    // Asking the open file rather than the path gives the size of the very file that will be read.
    struct stat info {};
    // Only a regular file has a size to read to; anything else in its place is no database.
    if (::fstat(::fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
        // Closes the file, so a failure never hands the caller an open one.
        file.reset();
        return kFileCannotOpen;
    }
    size = static_cast<std::size_t>(info.st_size);
    return kFileOk;
}

}  // namespace routes
