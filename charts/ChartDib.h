#pragma once
// A chart's image in memory, in the form the renderer draws from without converting or
// copying it: rows top-down, each padded to a multiple of 4 bytes, 8-bit palette indices with
// a 256-entry colour table, or 24-bit pixels in R, G, B byte order. That is exactly the layout
// of QImage::Format_Indexed8 and QImage::Format_RGB888 over an outside buffer, and the colour
// table entries are QRgb values (0xAARRGGBB, alpha 0xFF).
//
// Only the two kinds of image the program can draw are read (8-bit palette, 24-bit RGB, one
// plane, in strips). Everything else, and any size whose image would not fit in memory, is
// refused; sizes are computed in 64 bits.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

typedef struct tiff TIFF;

// Releases an image's pixel memory (a private anonymous mapping of `size` bytes).
struct ChartImageMemory {
    size_t size = 0;
    void operator()(uint8_t* bits) const;
};

struct ChartDib {
    int width = 0;
    int height = 0;
    int bitCount = 0;       // 8 (palette) or 24 (RGB)
    int64_t stride = 0;     // bytes from one row to the next, a multiple of 4
    std::array<uint32_t, 256> colours{};  // QRgb 0xAARRGGBB; palette images only
    int coloursUsed = 0;    // entries up to the last one without a zero channel; 0: all
    std::unique_ptr<uint8_t, ChartImageMemory> bits;

    uint8_t* Row(int y) { return bits.get() + stride * y; }
    const uint8_t* Row(int y) const { return bits.get() + stride * y; }
    int64_t SizeInBytes() const { return stride * height; }
};

// The largest image the program will hold, in bytes: 2 GiB, and never more than half the
// machine's physical memory.
int64_t MaxChartImageBytes();

// A zero-filled image of the size and bit count (8 or 24); nullptr for any other bit count, a
// size that is not positive, or an image larger than MaxChartImageBytes or than memory allows.
std::unique_ptr<ChartDib> CreateDIB(int width, int height, int bitCount);

// Reads the whole image of the TIFF's current directory. nullptr, with the reason in `reason`,
// when the image is not one of the two kinds above, too large, or any strip cannot be read
// completely (a chart with missing rows is not shown as if it were whole).
std::unique_ptr<ChartDib> ReadTiffToDib(TIFF* tif, std::string* reason = nullptr);

// 16 when any entry of the three tables is 256 or more (a 16-bit colour map), else 8.
int CheckColourMapDepth(int count, const uint16_t* red, const uint16_t* green, const uint16_t* blue);

// The number of colours of the table: the used count when set, else 256 for a palette image
// and 0 for an RGB image.
int GetDibColourCount(const ChartDib& dib);

// The bytes of the colour table: four per colour.
inline int GetDibColourTableSize(const ChartDib& dib) { return GetDibColourCount(dib) * 4; }

// The first byte of the top row.
inline uint8_t* GetDibBitsPointer(ChartDib& dib) { return dib.bits.get(); }
