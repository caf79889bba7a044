#include "foundation/qt/PictureSize.h"

#include <QImageReader>
#include <QSize>

std::uint64_t DecodedPictureBytes(QImageReader& reader)  // read-bounded: only the header's size is asked
{
    const QSize size = reader.size();
    if (!size.isValid())
        return 0;
    return std::uint64_t{4} * static_cast<std::uint64_t>(size.width()) * static_cast<std::uint64_t>(size.height());
}

bool DecodedPictureWithin(QImageReader& reader, const std::string& path, std::uint64_t mostBytes,  // read-bounded: only the header's size is asked
                          const FileKind& kind)
{
    return WithinReadLimit(path, DecodedPictureBytes(reader), mostBytes, kind);
}
