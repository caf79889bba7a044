// Chart files are outside input: every malformed one is refused with an error and never
// crashes or reads past a buffer. The table below also runs under AddressSanitizer and
// UndefinedBehaviorSanitizer (-DQUORL_SANITIZE=address,undefined).

#include "charts/ChartTestCharts.h"
#include "charts/GeoTiffChart.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <geotiff.h>
#include <geovalues.h>
#include <tiffio.h>
#include <xtiffio.h>

#include <cstring>
#include <functional>

namespace {

using chartfile::PixelKind;

// --- Writing and patching raw TIFF files.

// An image of a kind the chart writer does not make, with the usual geo-reference, so that
// only the kind of image is wrong.
struct RawImage {
    // The defaults describe an 8-bit grey image, already a kind that is refused. 16 by 16 is also
    // the tile size used below, so a tiled image is exactly one tile.
    int width = 16, height = 16;
    int bits = 8, samples = 1;
    int photometric = PHOTOMETRIC_MINISBLACK;
    int planar = PLANARCONFIG_CONTIG;
    int sampleFormat = SAMPLEFORMAT_UINT;
    bool tiled = false;
    bool colourMap = false;
};

// Sets the tags, then the geo-reference, then all-zero pixels. False means the file could not be
// created or a strip or tile was not written.
bool WriteRawTiff(const std::string& path, const RawImage& r)
{
    TIFF* t = XTIFFOpen(path.c_str(), "w");
    if (!t) return false;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, r.width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, r.height);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, r.bits);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, r.samples);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, r.photometric);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, r.planar);
    TIFFSetField(t, TIFFTAG_SAMPLEFORMAT, r.sampleFormat);
    // RGB accounts for three samples; the fourth has to be declared as an extra one, here as
    // alpha.
    if (r.samples == 4) {
        uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    // Red, green and blue runs of 2^bits entries each: with 8 bits, 768 values with the runs
    // starting at 0, 256 and 512.
    std::vector<uint16_t> map(3u << r.bits, 0x8000);
    if (r.colourMap) TIFFSetField(t, TIFFTAG_COLORMAP, map.data(), map.data() + (1 << r.bits), map.data() + (2 << r.bits));
    // Pixel (0, 0) lies at easting 0, northing 6000000, and a pixel is 10 units wide and high.
    const double tie[6] = {0, 0, 0, 0, 6000000, 0}, scale[3] = {10, 10, 0};
    TIFFSetField(t, TIFFTAG_GEOTIEPOINTS, 6, tie);
    TIFFSetField(t, TIFFTAG_GEOPIXELSCALE, 3, scale);
    // GTIFWriteKeys stores the keys as tags of the TIFF, so it must run before the file is closed.
    // 3395 is the EPSG code of WGS 84 / World Mercator.
    if (GTIF* g = GTIFNew(t)) {
        GTIFKeySet(g, GTModelTypeGeoKey, TYPE_SHORT, 1, ModelTypeProjected);
        GTIFKeySet(g, ProjectedCSTypeGeoKey, TYPE_SHORT, 1, 3395);
        GTIFWriteKeys(g);
        GTIFFree(g);
    }
    bool ok = true;
    if (r.tiled) {
        TIFFSetField(t, TIFFTAG_TILEWIDTH, 16);
        TIFFSetField(t, TIFFTAG_TILELENGTH, 16);
        std::vector<uint8_t> tile(static_cast<size_t>(TIFFTileSize(t)));
        for (uint32_t i = 0; i < TIFFNumberOfTiles(t); ++i) ok &= TIFFWriteEncodedTile(t, i, tile.data(), tile.size()) >= 0;
    } else {
        // One strip takes the full height. With separate planes each sample has a strip of its
        // own, so three samples make three strips and the loop is needed.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, r.height);
        std::vector<uint8_t> strip(static_cast<size_t>(TIFFStripSize(t)));
        for (uint32_t i = 0; i < TIFFNumberOfStrips(t); ++i) ok &= TIFFWriteEncodedStrip(t, i, strip.data(), strip.size()) >= 0;
    }
    XTIFFClose(t);
    return ok;
}

// Low byte first: 34 12 reads as 0x1234. The casts to uint8_t matter where char is signed, since a
// byte of 0x80 or more would otherwise spread its sign over the high byte.
uint16_t Get16(const std::string& b, size_t at) { return static_cast<uint16_t>(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }
uint32_t Get32(const std::string& b, size_t at) { return Get16(b, at) | uint32_t{Get16(b, at + 2)} << 16; }
void Put16(std::string& b, size_t at, uint16_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string& b, size_t at, uint32_t v)
{
    Put16(b, at, static_cast<uint16_t>(v & 0xFFFF));
    Put16(b, at + 2, static_cast<uint16_t>(v >> 16));
}

// The position of the 12-byte entry of `tag` in the first directory of a little-endian TIFF.
size_t FindEntry(const std::string& b, uint16_t tag)
{
    // 0 can stand for "not found" because the file header fills the first 8 bytes and no entry can
    // begin there.
    if (b.size() < 8 || b.compare(0, 2, "II") != 0) return 0;
    const size_t ifd = Get32(b, 4);
    const uint16_t count = Get16(b, ifd);
    for (size_t i = 0; i < count; ++i) {
        // A directory is a 2-byte count followed by its entries: with the directory at 8, entry 2
        // is at 8 + 2 + 24 = 34.
        const size_t entry = ifd + 2 + 12 * i;
        if (Get16(b, entry) == tag) return entry;
    }
    return 0;
}

// Sets a one-value SHORT or LONG entry.
void PatchValue(std::string& b, uint16_t tag, uint32_t value)
{
    const size_t e = FindEntry(b, tag);
    ASSERT_NE(e, 0u) << tag;
    // Within an entry the type is at byte 2, the count at 4 and the value at 8. A SHORT fills only
    // the first two bytes of the value field.
    if (Get16(b, e + 2) == TIFF_SHORT) Put16(b, e + 8, static_cast<uint16_t>(value));
    else Put32(b, e + 8, value);
}

// Sets the n-th SHORT of an array entry (stored at an offset).
void PatchArrayShort(std::string& b, uint16_t tag, size_t n, uint16_t value)
{
    const size_t e = FindEntry(b, tag);
    ASSERT_NE(e, 0u) << tag;
    // The value field holds the array's file offset here. In the GeoKey directory, SHORT 0 is the
    // version and SHORT 3 the number of keys.
    Put16(b, Get32(b, e + 8) + 2 * n, value);
}

// The file offset of the data of strip `i`.
size_t StripOffset(const std::string& b, size_t i)
{
    const size_t e = FindEntry(b, TIFFTAG_STRIPOFFSETS);
    // A single offset is stored in the entry itself; several are an array of 4-byte offsets
    // elsewhere in the file.
    return Get32(b, e + 4) == 1 ? Get32(b, e + 8) : Get32(b, Get32(b, e + 8) + 4 * i);
}

// --- The table.

struct Malformed {
    const char* name;
    // Makes the file at the path; the base recipe is a good palette chart.
    std::function<void(const std::string& path)> make;
    // What Open must return and also leave in m_status.
    int expected;
};

chartfile::ChartFileRecipe GoodSpec(PixelKind kind = PixelKind::Palette8)
{
    return charttest::MercatorChart(96, 80, kind, -111319.490793274, 6413524.594163640);
}

// Also leaves the good file at the path; callers then overwrite it with the changed bytes.
std::string GoodBytes(const std::string& path, chartfile::ChartFileRecipe recipe = GoodSpec())
{
    EXPECT_TRUE(chartfile::WriteChartFile(path, recipe));
    return quorl::test::ReadFileBytes(path);
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, bytes));
}

// Spoils a finished file byte by byte, for faults the chart writer would not produce. The captures
// are copies because the returned function is called after Table() and its locals are gone.
auto Patched(std::function<void(std::string&)> patch, chartfile::ChartFileRecipe recipe = GoodSpec())
{
    return [patch, recipe](const std::string& path) {
        std::string bytes = GoodBytes(path, recipe);
        patch(bytes);
        WriteBytes(path, bytes);
    };
}

auto Raw(RawImage image)
{
    return [image](const std::string& path) { ASSERT_TRUE(WriteRawTiff(path, image)); };
}

// Changes the recipe before writing, so the TIFF itself is well formed and only its contents are
// unfit for a chart.
auto Recipe(std::function<void(chartfile::ChartFileRecipe&)> change)
{
    return [change](const std::string& path) {
        auto recipe = GoodSpec();
        change(recipe);
        ASSERT_TRUE(chartfile::WriteChartFile(path, recipe));
    };
}

std::vector<Malformed> Table()
{
    auto deflated = GoodSpec();
    deflated.compression = COMPRESSION_ADOBE_DEFLATE;
    // All 80 rows in one strip, so corrupting strip 0 affects the whole picture.
    deflated.rowsPerStrip = 80;

    // The codes differ by how far opening gets: kChartTiffNotOpened when the file does not open as
    // a TIFF, kChartImageFailure for nearly all the rest. The unknown key directory version
    // appears twice because the palette chart gives kChartImageFailure and the RGB chart
    // kChartNoColourTable.
    return {
        {"empty file", [](const std::string& p) { WriteBytes(p, ""); }, kChartTiffNotOpened},
        {"not a TIFF", [](const std::string& p) { WriteBytes(p, "GTX chart, honest\r\n"); }, kChartTiffNotOpened},
        {"TIFF header only", [](const std::string& p) { WriteBytes(p, GoodBytes(p).substr(0, 8)); }, kChartTiffNotOpened},
        {"cut in half", [](const std::string& p) { const auto b = GoodBytes(p); WriteBytes(p, b.substr(0, b.size() / 2)); },
         kChartTiffNotOpened},
        {"last image strip beyond the end of the file",
         Patched([](std::string& b) {
             const size_t e = FindEntry(b, TIFFTAG_STRIPOFFSETS);
             // Moves the last offset 100 bytes past the end of the file. The offsets must be
             // stored as an array for this, so the base chart needs more than one strip.
             Put32(b, Get32(b, e + 8) + 4 * (Get32(b, e + 4) - 1), static_cast<uint32_t>(b.size() + 100));
         }),
         kChartImageFailure},
        {"compressed strip corrupt",
         Patched(
             [](std::string& b) {
                 // Skips the 2-byte zlib header, so that decompression starts normally and fails
                 // in the data itself.
                 const size_t at = StripOffset(b, 0);
                 for (size_t i = at + 2; i < at + 40; ++i) b[i] = static_cast<char>(0xA5 ^ i);
             },
             deflated),
         kChartImageFailure},
        {"8-bit grey", Raw({}), kChartImageFailure},
        {"16-bit grey", Raw({.bits = 16}), kChartImageFailure},
        {"1-bit bilevel", Raw({.bits = 1}), kChartImageFailure},
        {"4-bit palette", Raw({.bits = 4, .photometric = PHOTOMETRIC_PALETTE, .colourMap = true}), kChartImageFailure},
        {"16-bit palette", Raw({.bits = 16, .photometric = PHOTOMETRIC_PALETTE, .colourMap = true}), kChartImageFailure},
        {"RGBA", Raw({.samples = 4, .photometric = PHOTOMETRIC_RGB}), kChartImageFailure},
        {"48-bit RGB", Raw({.bits = 16, .samples = 3, .photometric = PHOTOMETRIC_RGB}), kChartImageFailure},
        {"RGB in separate planes", Raw({.samples = 3, .photometric = PHOTOMETRIC_RGB, .planar = PLANARCONFIG_SEPARATE}),
         kChartImageFailure},
        {"tiled RGB", Raw({.samples = 3, .photometric = PHOTOMETRIC_RGB, .tiled = true}), kChartImageFailure},
        {"signed palette samples",
         Raw({.photometric = PHOTOMETRIC_PALETTE, .sampleFormat = SAMPLEFORMAT_INT, .colourMap = true}), kChartImageFailure},
        {"bits per sample patched to 16", Patched([](std::string& b) { PatchValue(b, TIFFTAG_BITSPERSAMPLE, 16); }),
         kChartImageFailure},
        {"width of 2^31 - 1", Patched([](std::string& b) { PatchValue(b, TIFFTAG_IMAGEWIDTH, 0x7FFFFFFF); }),
         kChartImageFailure},
        {"200000 x 200000 RGB",
         Patched(
             [](std::string& b) {
                 // At 3 bytes a pixel this is 120,000,000,000 bytes, far more than 32-bit size
                 // arithmetic can hold.
                 PatchValue(b, TIFFTAG_IMAGEWIDTH, 200000);
                 PatchValue(b, TIFFTAG_IMAGELENGTH, 200000);
             },
             GoodSpec(PixelKind::Rgb24)),
         kChartImageFailure},
        {"height 0", Patched([](std::string& b) { PatchValue(b, TIFFTAG_IMAGELENGTH, 0); }), kChartTiffNotOpened},
        {"no GeoKey directory", Recipe([](chartfile::ChartFileRecipe& s) { s.keys.clear(); }), kChartImageFailure},
        {"GeoKey directory of an unknown version",
         Patched([](std::string& b) { PatchArrayShort(b, TIFFTAG_GEOKEYDIRECTORY, 0, 9); }), kChartImageFailure},
        {"GeoKey directory of an unknown version, RGB",
         Patched([](std::string& b) { PatchArrayShort(b, TIFFTAG_GEOKEYDIRECTORY, 0, 9); }, GoodSpec(PixelKind::Rgb24)),
         kChartNoColourTable},
        {"GeoKey directory claiming 4000 keys",
         Patched([](std::string& b) { PatchArrayShort(b, TIFFTAG_GEOKEYDIRECTORY, 3, 4000); }), kChartImageFailure},
        {"no raster-to-model tags",
         Recipe([](chartfile::ChartFileRecipe& s) {
             s.tiePoints.clear();
             s.pixelScale.clear();
         }),
         kChartImageFailure},
        {"pixel scale of one value", Recipe([](chartfile::ChartFileRecipe& s) { s.pixelScale = {10}; }), kChartImageFailure},
        {"tie point of three values", Recipe([](chartfile::ChartFileRecipe& s) { s.tiePoints = {0, 0, 0}; }),
         kChartImageFailure},
        {"zero pixel scale", Recipe([](chartfile::ChartFileRecipe& s) { s.pixelScale = {0, 0, 0}; }), kChartImageFailure},
        {"model transformation of 12 values and no other tags",
         Recipe([](chartfile::ChartFileRecipe& s) {
             s.tiePoints.clear();
             s.pixelScale.clear();
             // Only three of the four matrix rows. GeoTiffHandle drops a transformation that does
             // not have 16 values, and without the other two tags nothing is left to place the
             // image.
             s.transformation = {10, 0, 0, 0, 0, -10, 0, 6e6, 0, 0, 0, 0};
         }),
         kChartImageFailure},
        {"singular model transformation",
         Recipe([](chartfile::ChartFileRecipe& s) {
             s.tiePoints.clear();
             s.pixelScale.clear();
             // The second row is twice the first: 1 * 4 - 2 * 2 = 0, so the matrix has no inverse
             // and model positions cannot be turned back into pixels.
             s.transformation = {1, 2, 0, 0, 2, 4, 0, 6e6, 0, 0, 0, 0, 0, 0, 0, 1};
         }),
         kChartImageFailure},
        {"tie point at the pole",
         Recipe([](chartfile::ChartFileRecipe& s) { s.tiePoints = {0, 0, 0, 0, 1e300, 0}; }), kChartImageFailure},
    };
}

}  // namespace

// Writes each case over the same file and opens it with a new chart, whose destruction at the end
// of the round comes before the next write.
TEST(MalformedChart, EachIsRefusedWithAnErrorAndNothingStaysOpen)
{
    quorl::test::TempDir dir;
    for (const auto& m : Table()) {
        SCOPED_TRACE(m.name);
        const std::string path = dir.folder() + "bad.GTX";
        m.make(path);
        // A failed ASSERT inside a helper leaves only that helper, so it has to be looked for
        // here. It ends the whole table, not just this case.
        if (HasFatalFailure()) return;
        CGeoTiffChart chart;
        EXPECT_EQ(chart.Open(path), m.expected);
        EXPECT_EQ(chart.m_status, m.expected);
        EXPECT_FALSE(chart.IsOpen());
        EXPECT_EQ(chart.Image(), nullptr);
        EXPECT_EQ(chart.GeoTiff(), nullptr);
        double x = 1, y = 1;
        EXPECT_EQ(chart.ImageToGeographic(x, y), 0);
    }
}

// Uses one object throughout: the failed Open must also drop the good chart that was open before
// it, and must leave nothing behind that hinders the next one.
TEST(MalformedChart, AGoodChartOpensAfterABadOne)
{
    quorl::test::TempDir dir;
    const std::string bad = dir.folder() + "bad.GTX", good = dir.folder() + "good.GTX";
    WriteBytes(bad, "not a chart");
    ASSERT_TRUE(chartfile::WriteChartFile(good, GoodSpec()));
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(good), kChartSuccess);
    EXPECT_EQ(chart.Open(bad), kChartTiffNotOpened);
    EXPECT_FALSE(chart.IsOpen());
    EXPECT_EQ(chart.Open(good), kChartSuccess);
    EXPECT_TRUE(chart.IsOpen());
}
