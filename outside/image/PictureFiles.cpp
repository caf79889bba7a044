#include "outside/image/PictureFiles.h"

#include "platform/qt/Text1252.h"

#include <QImageReader>

WholeRead ReadPictureWithin(const std::string& path, QImage& image, bool autoTransform)
{
    image = QImage();
    const WholeRead sized = CheckFileWithin(path, kMostPictureFileBytes, kPictureFile);
    if (sized != WholeRead::Read)
        return sized;
    QImageReader reader(platform::qt::FromFileName(path));  // read-bounded: sized just above
    reader.setAutoTransform(autoTransform);
    // The header's size, before anything is decoded; a format that gives none is held to the
    // picture reader's own allocation limit.
    const QSize size = reader.size();
    if (size.isValid()) {
        const std::uint64_t decoded = std::uint64_t{4} * static_cast<std::uint64_t>(size.width()) *
                                      static_cast<std::uint64_t>(size.height());
        if (!WithinReadLimit(path, decoded, kMostPictureBytes, kPicture))
            return WholeRead::Refused;
    }
    image = reader.read();
    return image.isNull() ? WholeRead::Failed : WholeRead::Read;
}
