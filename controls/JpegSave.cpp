/*
 * Encodes a picture as JPEG in memory and then hands the finished bytes to one atomic save, so a
 * failed encoding leaves the file alone. A widget is first grabbed into an image, and the save a
 * user asked for runs the image version inside FileSaveAskedFor.
 */
#include "controls/JpegSave.h"

#include "controls/AskedSaves.h"
#include "platform/Files.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QWidget>

bool SaveDCAsJpeg(const QString& path, const QImage& source, int width, int height)
{
    if (width <= 0 || height <= 0 || source.isNull())
        return false;
    // An area larger than the source is accepted: copy() sets the pixels beyond it to 0.
    const QImage area = source.copy(0, 0, width, height);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!area.save(&buffer, "JPG"))
        return false;
    return platform::SaveFileAtomically(QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(),
                                                                            static_cast<std::size_t>(bytes.size())));
}

bool SaveDCAsJpeg(const QString& path, QWidget* source, int width, int height)
{
    if (!source)
        return false;
    return SaveDCAsJpeg(path, source->grab(QRect(0, 0, width, height)).toImage(), width, height);
}

bool SaveJpegAskedFor(const QString& path, const QImage& picture, QWidget* parent)
{
    return FileSaveAskedFor("picture", [&] { return SaveDCAsJpeg(path, picture, picture.width(), picture.height()); },
                            parent);
}
