#pragma once
// Windows bitmap files of 8 bits per pixel, run-length encoded (BI_RLE8), as the snapshot
// recorder stores its screen pictures: small on disk and readable by any image program.
//
// File layout, little-endian:
//   0     2  "BM"
//   2     4  file size: 14 + 40 + colour table + image size
//   6     4  two reserved zeros
//   10    4  offset of the image: 14 + 40 + colour table (1078 for 256 colours)
//   14    40 information header (below)
//   54    colour table: blue, green, red, 0 per entry
//   ...   the image: rows from the bottom up

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum BITMAP_COMPRESSION : std::uint32_t { BITMAP_RGB = 0, BITMAP_RLE8 = 1, BITMAP_RLE4 = 2 };

// The 40-byte bitmap information header.
struct BitmapInfoHeaderDef {
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;  // positive: rows stored bottom-up
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 8;
    std::uint32_t compression = BITMAP_RLE8;
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;
};

// One colour table entry.
struct RgbQuadDef {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;

    friend bool operator==(const RgbQuadDef&, const RgbQuadDef&) = default;
};

// A device-independent bitmap: header, colour table and image bytes.
struct DibImageDef {
    BitmapInfoHeaderDef header;
    std::vector<RgbQuadDef> colours;
    std::vector<std::uint8_t> bits;
};

// The number of colour table entries a header implies: clrUsed when set, else 2, 16 or 256
// for 1, 4 and 8 bits per pixel, else none.
std::uint32_t ColourTableEntries(const BitmapInfoHeaderDef& header);

// Encodes 8-bit indexed pixels (rows top-down, `stride` bytes apart) as BMP RLE8, rows from the
// bottom up: runs of equal pixels as (count, index), stretches of differing pixels in absolute
// mode (0, count, indexes, padded to an even length), 0 0 after every row and 0 1 at the end.
std::vector<std::uint8_t> EncodeRle8(std::span<const std::uint8_t> pixels, int width, int height,
                                     std::size_t stride);

// An RLE8 bitmap of indexed pixels (rows top-down) with a 256-entry colour table.
DibImageDef MakeRle8Bitmap(std::span<const std::uint8_t> pixels, int width, int height,
                           std::size_t stride, const std::array<RgbQuadDef, 256>& colours);

// Result of WriteBitmapFile.
enum BITMAP_WRITE_RESULT : int {
    BITMAP_WRITTEN = 0,
    BITMAP_BAD_BLOCK = 3,    // the header, table and image do not agree
    BITMAP_NOT_WRITTEN = 4,  // the file could not be created or written whole
    BITMAP_NO_IMAGE = 20,
};

// Writes the bitmap as a BMP file, whole or not at all (a previous file stays until the new one
// is complete). For uncompressed images the image size is computed and stored in the header.
[[nodiscard]] int WriteBitmapFile(const DibImageDef* image, const std::string& path);
