/*
 * Turns the current directory of an open TIFF into a pixel buffer that can be drawn from directly.
 * ReadTiffToDib checks the tags first, then has CreateDIB map the memory, fills the colour table
 * of a palette image and decodes the strips into the rows. Failures leave through Refuse, so a
 * caller gets either a completely read image or nullptr with a reason. The pixel memory belongs to
 * the ChartDib, so an early return also unmaps it.
 */
#include "charts/ChartDib.h"

#include <sys/mman.h>
#include <tiffio.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

int64_t MaxChartImageBytes()
{
    constexpr int64_t kCeiling = int64_t{1} << 31;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a value it cannot tell, and then only the ceiling applies. With 3 GiB
    // of memory the limit is 1.5 GiB; from 4 GiB on it is the ceiling.
    if (pages <= 0 || pageSize <= 0) return kCeiling;
    return std::min(kCeiling, static_cast<int64_t>(pages) * pageSize / 2);
}

void ChartImageMemory::operator()(uint8_t* bits) const
{
    // munmap needs the length as well as the address, so the deleter has to carry the size that
    // was given to mmap.
    if (bits) munmap(bits, size);
}

std::unique_ptr<ChartDib> CreateDIB(int width, int height, int bitCount)
{
    if (width <= 0 || height <= 0 || (bitCount != 8 && bitCount != 24)) return nullptr;
    // Rounds the row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 =
    // 4 words, so 16 bytes hold 15 bytes of pixels.
    const int64_t stride = (static_cast<int64_t>(width) * bitCount + 31) / 32 * 4;
    const int64_t bytes = stride * height;
    if (stride > INT32_MAX || bytes > MaxChartImageBytes()) return nullptr;

    auto dib = std::make_unique<ChartDib>();
    // A fresh anonymous mapping is zero-filled by the kernel, and transparent huge pages make
    // its first touch 512 times fewer page faults: on virtual machines, faulting a chart image
    // in 4 KiB pages took longer than reading the file.
    const size_t size = static_cast<size_t>(bytes);
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    // The result is not checked because the advice affects only speed; the mapping works with
    // ordinary pages too.
    if (size >= (size_t{2} << 20)) madvise(memory, size, MADV_HUGEPAGE);
    dib->bits = std::unique_ptr<uint8_t, ChartImageMemory>(static_cast<uint8_t*>(memory), ChartImageMemory{size});
    dib->width = width;
    dib->height = height;
    dib->bitCount = bitCount;
    dib->stride = stride;
    return dib;
}

int CheckColourMapDepth(int count, const uint16_t* red, const uint16_t* green, const uint16_t* blue)
{
    for (int i = 0; i < count; ++i)
        if (red[i] >= 256 || green[i] >= 256 || blue[i] >= 256) return 16;
    return 8;
}

int GetDibColourCount(const ChartDib& dib)
{
    // A palette in which each entry has a zero channel leaves coloursUsed at 0 and so also reports
    // 256.
    if (dib.coloursUsed != 0) return dib.coloursUsed;
    return dib.bitCount == 8 ? 256 : 0;
}

namespace {

std::unique_ptr<ChartDib> Refuse(std::string* reason, const std::string& why)
{
    if (reason) *reason = why;
    return nullptr;
}

void FillColourTable(ChartDib& dib, const uint16_t* red, const uint16_t* green, const uint16_t* blue)
{
    const bool wide = CheckColourMapDepth(256, red, green, blue) == 16;
    // The depth is decided once for the whole map. Scaling a map that holds 8-bit values would
    // turn it black: 200 * 255 / 65535 is 0. In a 16-bit map 32896 becomes 128 and 65535 becomes
    // 255.
    auto channel = [wide](uint16_t v) -> uint32_t { return wide ? v * 255u / 65535u : (v & 0xFFu); };
    dib.coloursUsed = 0;
    // Going down from 255, the first entry with three nonzero channels is the last such entry of
    // the table, and its index plus 1 becomes the count. Pure red at index 200 does not raise the
    // count, but its colour is still stored.
    for (int i = 255; i >= 0; --i) {
        const uint32_t r = channel(red[i]), g = channel(green[i]), b = channel(blue[i]);
        dib.colours[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
        if (dib.coloursUsed == 0 && r != 0 && g != 0 && b != 0) dib.coloursUsed = i + 1;
    }
}

}  // namespace

std::unique_ptr<ChartDib> ReadTiffToDib(TIFF* tif, std::string* reason)
{
    if (!tif) return Refuse(reason, "no TIFF file");

    uint32_t width = 0, height = 0;
    uint16_t bitsPerSample = 0, samplesPerPixel = 0, photometric = 0, planar = 0, sampleFormat = 0;
    uint32_t rowsPerStrip = 0;
    if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height))
        return Refuse(reason, "no image size");
    // These tags have defaults in the TIFF standard and may be absent; the image size and the
    // photometric interpretation have none, so their absence is a refusal.
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &sampleFormat);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric)) return Refuse(reason, "no photometric interpretation");

    const bool palette = photometric == PHOTOMETRIC_PALETTE && samplesPerPixel == 1;
    const bool rgb = photometric == PHOTOMETRIC_RGB && samplesPerPixel == 3;
    if (bitsPerSample != 8 || sampleFormat != SAMPLEFORMAT_UINT || !(palette || rgb))
        return Refuse(reason, "not an 8-bit palette or 24-bit RGB image");
    if (rgb && planar != PLANARCONFIG_CONTIG) return Refuse(reason, "RGB planes stored apart");
    if (TIFFIsTiled(tif)) return Refuse(reason, "tiled image");
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) return Refuse(reason, "bad image size");

    const int64_t scanline = static_cast<int64_t>(width) * samplesPerPixel;
    if (TIFFScanlineSize64(tif) != static_cast<uint64_t>(scanline)) return Refuse(reason, "unexpected scan-line size");
    // A missing tag reads as the largest 32-bit value, meaning one strip for the whole image.
    // Limiting it to the height keeps the buffer small and stops `top` from wrapping in the loop
    // below; a 0 would divide by zero.
    rowsPerStrip = std::min(rowsPerStrip == 0 ? height : rowsPerStrip, height);
    // Rounds up: 1000 rows in strips of 64 make 16 strips, the last with 40 rows.
    const uint64_t strips = (static_cast<uint64_t>(height) + rowsPerStrip - 1) / rowsPerStrip;
    if (TIFFNumberOfStrips(tif) != strips) return Refuse(reason, "strip count does not match the image");

    auto dib = CreateDIB(static_cast<int>(width), static_cast<int>(height), palette ? 8 : 24);
    if (!dib) return Refuse(reason, "image too large for memory");

    if (palette) {
        // libtiff owns these tables. At 8 bits per sample each has 256 entries, as many as
        // FillColourTable reads.
        uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
        if (!TIFFGetField(tif, TIFFTAG_COLORMAP, &red, &green, &blue) || !red || !green || !blue)
            return Refuse(reason, "palette image without a colour map");
        FillColourTable(*dib, red, green, blue);
    }

    // Strips decode straight into the image when its rows need no padding; otherwise through
    // one strip buffer.
    const bool direct = dib->stride == scanline;
    // A palette row of 100 pixels has a stride of 100 and decodes directly; one of 101 has a
    // stride of 104 and needs the buffer, since decoded strips carry no padding.
    std::vector<uint8_t> buffer;
    if (!direct) buffer.resize(static_cast<size_t>(scanline) * rowsPerStrip);
    for (uint32_t top = 0; top < height; top += rowsPerStrip) {
        const uint32_t rows = std::min(rowsPerStrip, height - top);
        const tmsize_t want = static_cast<tmsize_t>(scanline * rows);
        uint8_t* target = direct ? dib->Row(static_cast<int>(top)) : buffer.data();
        const tmsize_t got = TIFFReadEncodedStrip(tif, TIFFComputeStrip(tif, top, 0), target, want);
        if (got != want) return Refuse(reason, "image strip at row " + std::to_string(top) + " cannot be read");
        if (!direct)
            for (uint32_t r = 0; r < rows; ++r)
                std::memcpy(dib->Row(static_cast<int>(top + r)), buffer.data() + scanline * r,
                            static_cast<size_t>(scanline));
    }
    return dib;
}
