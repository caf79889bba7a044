#include "foundation/qt/PictureSize.h"

#include <QByteArray>
#include <QIODevice>
#include <QImageReader>
#include <QSize>

#include <algorithm>

namespace {

std::uint64_t BytesOf(std::uint64_t width, std::uint64_t height)
{
    return std::uint64_t{4} * width * height;
}

std::uint32_t LittleEndian(const QByteArray& bytes, qsizetype at, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint32_t BigEndian32(const QByteArray& bytes, qsizetype at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The largest image of an icon or cursor file as its decoder will decode it. The directory
// gives each image's width and height in a byte (0 for 256), but an image may be a PNG file of
// its own, which the decoder takes at the PNG's size whatever the directory says; an image in
// the older form has its own header too. Read from the device without moving it; 0 when the
// file is too short to tell.
std::uint64_t LargestIconImageBytes(QIODevice& device)
{
    const qint64 start = device.pos();
    const auto peek = [&](qint64 at, qint64 length) {
        return device.seek(start + at) ? device.read(length) : QByteArray();
    };
    std::uint64_t largest = 0;
    const QByteArray header = peek(0, 6);
    if (header.size() == 6) {
        const std::uint32_t count = LittleEndian(header, 4, 2);
        const QByteArray directory = peek(6, qint64{16} * count);
        for (std::uint32_t i = 0; i < count && qsizetype{16} * (i + 1) <= directory.size(); ++i) {
            const qsizetype entry = qsizetype{16} * i;
            const std::uint32_t width = static_cast<unsigned char>(directory[entry]);
            const std::uint32_t height = static_cast<unsigned char>(directory[entry + 1]);
            largest = std::max(largest, BytesOf(width == 0 ? 256 : width, height == 0 ? 256 : height));
            const QByteArray image = peek(LittleEndian(directory, entry + 12, 4), 24);
            if (image.size() < 24)
                continue;
            if (image.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8))) {
                largest = std::max(largest, BytesOf(BigEndian32(image, 16), BigEndian32(image, 20)));
            } else {
                // A bitmap's header: its height counts the picture and its mask.
                const auto w = static_cast<std::int32_t>(LittleEndian(image, 4, 4));
                const auto h = static_cast<std::int32_t>(LittleEndian(image, 8, 4));
                largest = std::max(largest, BytesOf(static_cast<std::uint64_t>(w < 0 ? -std::int64_t{w} : w),
                                                    static_cast<std::uint64_t>(h < 0 ? -std::int64_t{h} : h) / 2));
            }
        }
    }
    device.seek(start);
    return largest;
}

}  // namespace

std::uint64_t DecodedPictureBytes(QImageReader& reader)  // read-bounded: only the header's size is asked
{
    const QByteArray format = reader.format().toLower();
    QIODevice* device = reader.device();
    if ((format == "ico" || format == "cur") && device && !device->isSequential())
        return LargestIconImageBytes(*device);
    const QSize size = reader.size();
    std::uint64_t largest = size.isValid() ? BytesOf(static_cast<std::uint64_t>(size.width()),
                                                     static_cast<std::uint64_t>(size.height()))
                                           : 0;
    // A TIFF of several pages is held to the largest: the one decoded may be any of them.
    const int count = format == "tif" || format == "tiff" ? reader.imageCount() : 0;
    if (count > 1) {
        for (int i = 1; i < count && reader.jumpToImage(i); ++i) {
            const QSize page = reader.size();
            if (page.isValid())
                largest = std::max(largest, BytesOf(static_cast<std::uint64_t>(page.width()),
                                                     static_cast<std::uint64_t>(page.height())));
        }
        reader.jumpToImage(0);
    }
    return largest;
}

bool DecodedPictureWithin(QImageReader& reader, const std::string& path, std::uint64_t mostBytes,  // read-bounded: only the header's size is asked
                          const FileKind& kind)
{
    return WithinReadLimit(path, DecodedPictureBytes(reader), mostBytes, kind);
}
