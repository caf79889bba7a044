#include "charts/ChartImageFiles.h"

#include <tiffio.h>
#include <xtiffio.h>
#include <unistd.h>

TIFF* OpenTiffWithin(const std::string& path, std::uint64_t mostBytes, const FileKind& kind)
{
    ReadingFile file = OpenFileWithin(path, mostBytes, kind);
    if (!file)
        return nullptr;
    // libtiff reads the file the one reader opened (nothing of it read yet) and closes it.
    const int fd = ::dup(::fileno(file.get()));
    file.reset();
    if (fd < 0)
        return nullptr;
    TIFF* tiff = XTIFFFdOpen(fd, path.c_str(), "rm");
    if (!tiff)
        ::close(fd);
    return tiff;
}
