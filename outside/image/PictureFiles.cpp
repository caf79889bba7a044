#include "outside/image/PictureFiles.h"

#include "foundation/qt/PictureSize.h"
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
    if (!DecodedPictureWithin(reader, path, kMostPictureBytes, kPicture))
        return WholeRead::Refused;
    image = reader.read();
    return image.isNull() ? WholeRead::Failed : WholeRead::Read;
}
