/*
 * Turns indexed pixels into run-length encoded bitmap data and writes bitmaps as BMP files.
 * EncodeRle8 checks the dimensions and passes rows from the bottom up to EncodeRow, which chooses
 * between runs and literal stretches. MakeRle8Bitmap wraps the result with a header and colour
 * table. WriteBitmapFile checks that these three parts agree, builds the whole file in memory and
 * saves it in one call.
 */
#include "foundation/Rle8Bitmap.h"

#include <algorithm>

#include "platform/Files.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
// A run or literal count is stored in one byte.
constexpr std::size_t kMaxRun = 255;

// Equal pixels starting at `from`, at most 255.
std::size_t RunLength(const std::uint8_t* row, std::size_t from, std::size_t width)
{
    // The pixel at `from` counts itself, so the result is at least 1 and `from` must lie inside
    // the row.
    std::size_t n = 1;
    while (from + n < width && n < kMaxRun && row[from + n] == row[from])
        ++n;
    return n;
}

// Appends the codes of one row without its end mark, which EncodeRle8 adds. A pair at the start of
// a stretch becomes a run, while a pair further inside stays literal: 1 2 2 3 gives 0 4 1 2 2 3.
void EncodeRow(const std::uint8_t* row, std::size_t width, std::vector<std::uint8_t>& out)
{
    std::size_t i = 0;
    while (i < width) {
        const std::size_t run = RunLength(row, i, width);
        if (run >= 2) {
            out.push_back(static_cast<std::uint8_t>(run));
            out.push_back(row[i]);
            i += run;
            continue;
        }
        // A stretch of differing pixels, ended by the next run of three or more.
        std::size_t literal = 1;
        // A pair does not end the stretch, since as a run it would take two bytes too and the
        // literal might have to be started again.
        while (i + literal < width && literal < kMaxRun && RunLength(row, i + literal, width) < 3)
            ++literal;
        if (literal < 3) {
            // Absolute mode needs three pixels at least (0 1 and 0 2 are escapes); one or two
            // go as runs of one.
            for (std::size_t k = 0; k < literal; ++k) {
                out.push_back(1);
                out.push_back(row[i + k]);
            }
        } else {
            out.push_back(0);
            out.push_back(static_cast<std::uint8_t>(literal));
            out.insert(out.end(), row + i, row + i + literal);
            // The padding byte is not included in the count: 1 2 3 becomes 0 3 1 2 3 0.
            if (literal % 2)
                out.push_back(0);
        }
        i += literal;
    }
}

void Put16(std::string& out, std::uint16_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

// Shifting puts the low byte first whatever the byte order of the machine: 1078 (0x436) becomes 36
// 04 00 00.
void Put32(std::string& out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((v >> shift) & 0xFF);
}

}  // namespace

std::uint32_t ColourTableEntries(const BitmapInfoHeaderDef& header)
{
    if (header.clrUsed != 0)
        return header.clrUsed;
    switch (header.bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

std::vector<std::uint8_t> EncodeRle8(std::span<const std::uint8_t> pixels, int width, int height,
                                     std::size_t stride)
{
    std::vector<std::uint8_t> out;
    // The last row needs only `width` pixels, not a full stride: width 2, height 3 and stride 4
    // need 4 * 2 + 2 = 10. The tests for positive sizes come first because the casts would turn
    // negative values into huge ones.
    if (width <= 0 || height <= 0 || stride < static_cast<std::size_t>(width) ||
        pixels.size() < stride * static_cast<std::size_t>(height - 1) + static_cast<std::size_t>(width))
        return out;
    for (int y = height - 1; y >= 0; --y) {
        EncodeRow(pixels.data() + static_cast<std::size_t>(y) * stride, static_cast<std::size_t>(width), out);
        out.push_back(0);
        out.push_back(0);
    }
    out.push_back(0);
    out.push_back(1);
    return out;
}

// The header's defaults already say 8 bits and RLE8. clrUsed stays 0, which implies 256 entries
// and so matches the table copied here.
DibImageDef MakeRle8Bitmap(std::span<const std::uint8_t> pixels, int width, int height,
                           std::size_t stride, const std::array<RgbQuadDef, 256>& colours)
{
    DibImageDef image;
    image.header.width = width;
    image.header.height = height;
    image.colours.assign(colours.begin(), colours.end());
    image.bits = EncodeRle8(pixels, width, height, stride);
    image.header.sizeImage = static_cast<std::uint32_t>(image.bits.size());
    return image;
}

int WriteBitmapFile(const DibImageDef* image, const std::string& path)
{
    if (!image)
        return BITMAP_NO_IMAGE;
    // Works on a copy, so a computed image size reaches the file but not the caller's header.
    BitmapInfoHeaderDef header = image->header;
    const std::uint32_t entries = ColourTableEntries(header);
    // A negative height passes, as it marks rows stored top-down; the width must be positive for
    // the unsigned arithmetic below.
    if (header.size != kInfoHeaderSize || image->colours.size() < entries || header.width <= 0 ||
        header.height == 0)
        return BITMAP_BAD_BLOCK;
    const bool encoded = header.compression == BITMAP_RLE8 || header.compression == BITMAP_RLE4;
    if (!encoded) {
        // Rows are padded to 4 bytes: 3 pixels of 8 bits give (24 + 31) / 32 * 4 = 4.
        const std::uint64_t rowBytes = (static_cast<std::uint64_t>(header.bitCount) * header.width + 31) / 32 * 4;
        // Widened before the sign is changed, because the lowest 32-bit value has no positive
        // counterpart in 32 bits.
        const std::uint64_t rows = header.height < 0 ? -static_cast<std::int64_t>(header.height) : header.height;
        if (rowBytes * rows > 0xFFFFFFFFu)
            return BITMAP_BAD_BLOCK;
        header.sizeImage = static_cast<std::uint32_t>(rowBytes * rows);
    }
    // Image bytes beyond sizeImage are allowed and are not written.
    if (image->bits.size() < header.sizeImage)
        return BITMAP_BAD_BLOCK;

    const std::uint32_t offset = static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize + entries * 4);
    std::string bytes;
    bytes.reserve(offset + header.sizeImage);
    bytes += "BM";
    Put32(bytes, offset + header.sizeImage);
    Put16(bytes, 0);
    Put16(bytes, 0);
    Put32(bytes, offset);

    // Fields go out one by one in file order, so struct padding cannot get into the file.
    Put32(bytes, header.size);
    Put32(bytes, static_cast<std::uint32_t>(header.width));
    Put32(bytes, static_cast<std::uint32_t>(header.height));
    Put16(bytes, header.planes);
    Put16(bytes, header.bitCount);
    Put32(bytes, header.compression);
    Put32(bytes, header.sizeImage);
    Put32(bytes, static_cast<std::uint32_t>(header.xPelsPerMeter));
    Put32(bytes, static_cast<std::uint32_t>(header.yPelsPerMeter));
    Put32(bytes, header.clrUsed);
    Put32(bytes, header.clrImportant);

    for (std::uint32_t i = 0; i < entries; ++i) {
        const RgbQuadDef& c = image->colours[i];
        bytes += static_cast<char>(c.blue);
        bytes += static_cast<char>(c.green);
        bytes += static_cast<char>(c.red);
        bytes += static_cast<char>(c.reserved);
    }
    bytes.append(reinterpret_cast<const char*>(image->bits.data()), header.sizeImage);
    return platform::SaveFileAtomically(path, bytes) ? BITMAP_WRITTEN : BITMAP_NOT_WRITTEN;
}
