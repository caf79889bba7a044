#include "foundation/Rle8Bitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "foundation/SystemPalette.h"
#include "foundation/TestTools.h"
#include "tests/support/TestSupport.h"

using quorl::test::HaveTool;
using quorl::test::Quoted;
using quorl::test::ReadFileBytes;
using quorl::test::RunTool;
using quorl::test::TempDir;

namespace {

std::uint32_t Le32(const std::string& b, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

std::uint16_t Le16(const std::string& b, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// A table where every index has its own colour, so decoded colours give back the indexes.
std::array<RgbQuadDef, 256> DistinctColours()
{
    std::array<RgbQuadDef, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = {static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>((i * 7) & 0xFF),
                    static_cast<std::uint8_t>(i), 0};
    return table;
}

// An indexed test image with every kind of stretch: long runs (over 255), pairs, single pixels,
// odd and even literal stretches, an odd width.
std::vector<std::uint8_t> TestImage(int width, int height)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t v;
            if (y % 5 == 0)
                v = 200;                                     // a whole row of one colour
            else if (x < 40)
                v = static_cast<std::uint8_t>(x / 3 + y);    // runs of three
            else if (x < 80)
                v = static_cast<std::uint8_t>(random());     // noise: literal stretches
            else if (x < 90)
                v = static_cast<std::uint8_t>(x % 2 ? 1 : 2);  // alternating pairs
            else
                v = static_cast<std::uint8_t>(y);            // a long run to the end
            pixels[static_cast<std::size_t>(y) * width + x] = v;
        }
    }
    return pixels;
}

TEST(Rle8Bitmap, EncodesRunsAndAbsoluteStretches)
{
    // Two rows of 7, top-down: the bottom row is encoded first.
    const std::vector<std::uint8_t> pixels{
        5, 5, 5, 1, 2, 3, 9,   // top
        4, 6, 6, 6, 6, 6, 6,   // bottom
    };
    const std::vector<std::uint8_t> expected{
        1, 4, 6, 6, 0, 0,              // bottom: a single pixel as a run of one, a run of six
        3, 5, 0, 4, 1, 2, 3, 9, 0, 0,  // top: a run, then four differing pixels absolutely
        0, 1,
    };
    EXPECT_EQ(EncodeRle8(pixels, 7, 2, 7), expected);

    // Odd stretches are padded to an even length; two differing pixels go as runs of one.
    const std::vector<std::uint8_t> odd{1, 2, 3, 7, 8};
    EXPECT_EQ(EncodeRle8(odd, 5, 1, 5), (std::vector<std::uint8_t>{0, 5, 1, 2, 3, 7, 8, 0, 0, 0, 0, 1}));
    EXPECT_EQ(EncodeRle8(std::vector<std::uint8_t>{1, 2}, 2, 1, 2),
              (std::vector<std::uint8_t>{1, 1, 1, 2, 0, 0, 0, 1}));

    // A run longer than 255 splits.
    const std::vector<std::uint8_t> wide(300, 9);
    EXPECT_EQ(EncodeRle8(wide, 300, 1, 300), (std::vector<std::uint8_t>{255, 9, 45, 9, 0, 0, 0, 1}));

    // A stride wider than the row is honoured.
    const std::vector<std::uint8_t> strided{1, 1, 99, 99, 2, 2, 99, 99};
    EXPECT_EQ(EncodeRle8(strided, 2, 2, 4), (std::vector<std::uint8_t>{2, 2, 0, 0, 2, 1, 0, 0, 0, 1}));
    EXPECT_TRUE(EncodeRle8(strided, 2, 3, 4).empty());  // too few pixels for the size
}

TEST(Rle8Bitmap, FileHeaderFields)
{
    TempDir dir;
    const std::vector<std::uint8_t> pixels(100 * 50, 17);
    const DibImageDef image = MakeRle8Bitmap(pixels, 100, 50, 100, SystemPalette());
    const std::string path = dir.folder() + "snap.BMP";
    ASSERT_EQ(WriteBitmapFile(&image, path), BITMAP_WRITTEN);
    const std::string b = ReadFileBytes(path);
    ASSERT_GE(b.size(), 1078u);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(Le32(b, 2), b.size());
    EXPECT_EQ(Le32(b, 2), 1078 + image.bits.size());
    EXPECT_EQ(Le32(b, 6), 0u);
    EXPECT_EQ(Le32(b, 10), 1078u);
    EXPECT_EQ(Le32(b, 14), 40u);
    EXPECT_EQ(Le32(b, 18), 100u);
    EXPECT_EQ(Le32(b, 22), 50u);
    EXPECT_EQ(Le16(b, 26), 1);
    EXPECT_EQ(Le16(b, 28), 8);
    EXPECT_EQ(Le32(b, 30), 1u);
    EXPECT_EQ(Le32(b, 34), image.bits.size());
    EXPECT_EQ(Le32(b, 46), 0u);
    // Colour table entry 17 of the cube: r 0, g 2, b 5 steps, stored blue, green, red, 0.
    EXPECT_EQ(static_cast<unsigned char>(b[54 + 17 * 4]), 255);
    EXPECT_EQ(static_cast<unsigned char>(b[54 + 17 * 4 + 1]), 102);
    EXPECT_EQ(static_cast<unsigned char>(b[54 + 17 * 4 + 2]), 0);
    // Each row: one run of 100.
    EXPECT_EQ(image.bits.size(), 50u * 4 + 2);
}

TEST(Rle8Bitmap, WriteFailures)
{
    TempDir dir;
    EXPECT_EQ(WriteBitmapFile(nullptr, dir.folder() + "x.BMP"), BITMAP_NO_IMAGE);
    const std::vector<std::uint8_t> pixels(16, 3);
    DibImageDef image = MakeRle8Bitmap(pixels, 4, 4, 4, SystemPalette());
    EXPECT_EQ(WriteBitmapFile(&image, dir.folder() + "missing/x.BMP"), BITMAP_NOT_WRITTEN);
    image.header.sizeImage += 10;  // claims more image than it holds
    EXPECT_EQ(WriteBitmapFile(&image, dir.folder() + "x.BMP"), BITMAP_BAD_BLOCK);
    image.header.sizeImage -= 10;
    image.colours.resize(16);
    EXPECT_EQ(WriteBitmapFile(&image, dir.folder() + "x.BMP"), BITMAP_BAD_BLOCK);

    // An uncompressed image gets its size computed and stored.
    DibImageDef plain;
    plain.header.width = 3;
    plain.header.height = 2;
    plain.header.compression = BITMAP_RGB;
    plain.colours.assign(256, {});
    plain.bits.assign(8, 1);
    ASSERT_EQ(WriteBitmapFile(&plain, dir.folder() + "plain.BMP"), BITMAP_WRITTEN);
    const std::string b = ReadFileBytes(dir.folder() + "plain.BMP");
    EXPECT_EQ(Le32(b, 34), 8u);
    EXPECT_EQ(b.size(), 1078u + 8);
}

TEST(Rle8Bitmap, ImageMagickDecodesTheSamePixels)
{
    if (!HaveTool("convert") || !HaveTool("identify"))
        GTEST_SKIP() << "ImageMagick is not installed";
    TempDir dir;
    const int width = 301, height = 23;
    const std::vector<std::uint8_t> pixels = TestImage(width, height);
    const auto colours = DistinctColours();
    const DibImageDef image = MakeRle8Bitmap(pixels, width, height, width, colours);
    const std::string path = dir.folder() + "known.BMP";
    ASSERT_EQ(WriteBitmapFile(&image, path), BITMAP_WRITTEN);

    const auto id = RunTool("identify -format '%m %w %h %C' " + Quoted(path) + " 2>&1");
    EXPECT_EQ(id.exitCode, 0) << id.output;
    EXPECT_EQ(id.output, "BMP3 301 23 RLE") << id.output;  // BMP3: the 40-byte header

    const auto raw = RunTool("convert " + Quoted(path) + " -depth 8 rgb:- 2>/dev/null");
    ASSERT_EQ(raw.exitCode, 0);
    ASSERT_EQ(raw.output.size(), static_cast<std::size_t>(width) * height * 3);
    int wrong = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const RgbQuadDef& c = colours[pixels[i]];
        const auto* rgb = reinterpret_cast<const unsigned char*>(raw.output.data()) + i * 3;
        if (rgb[0] != c.red || rgb[1] != c.green || rgb[2] != c.blue)
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(SystemPalette, NearestColours)
{
    const auto& table = SystemPalette();
    EXPECT_EQ(NearestSystemColour(0, 0, 0), 0);
    EXPECT_EQ(NearestSystemColour(255, 255, 255), 215);
    EXPECT_EQ(NearestSystemColour(255, 0, 0), 180);
    EXPECT_EQ(NearestSystemColour(0, 0, 255), 5);
    // A user-interface grey lands on the ramp, within 4 levels.
    const std::uint8_t grey = NearestSystemColour(240, 240, 240);
    EXPECT_GE(grey, 216);
    EXPECT_LE(std::abs(table[grey].red - 240), 4);
    // Every colour lies no further from its entry than from the cube colour within 26 levels
    // of it in every channel.
    std::mt19937 random(1);
    for (int i = 0; i < 20000; ++i) {
        const auto r = static_cast<std::uint8_t>(random()), g = static_cast<std::uint8_t>(random()),
                   b = static_cast<std::uint8_t>(random());
        const RgbQuadDef& c = table[NearestSystemColour(r, g, b)];
        const int error = (c.red - r) * (c.red - r) + (c.green - g) * (c.green - g) + (c.blue - b) * (c.blue - b);
        ASSERT_LE(error, 3 * 26 * 26);
    }
    const std::vector<std::uint32_t> row{0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0x00FF0000};
    std::vector<std::uint8_t> indexes(4);
    ReduceToSystemPalette(row, indexes);
    EXPECT_EQ(indexes, (std::vector<std::uint8_t>{0, 215, 215, 180}));
}

}  // namespace
