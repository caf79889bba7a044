#pragma once
// Test charts made at test time with the chart file writer: small images in the chart format
// with a header, reference points and a projection, so that tests never depend on stored
// binaries. Only the tests include this header.

#include "charts/ChartFileFormat.h"
#include "charts/ChartFileWriter.h"

#include <string>

namespace charttest {

// The header of the test charts.
inline chartfile::HeaderTexts TestHeader()
{
    chartfile::HeaderTexts h;
    h.number = "1234-2";
    h.title = "Approaches to Testhaven";
    h.secondTitle = "Outer Roads";
    h.firstDate = "15032024";
    h.secondDate = "01012020";
    h.thirdDate = "31132020";  // month 13: not a date
    h.datumFlag = "1";
    h.oneDigit = " ";
    h.scale = "25000";
    h.code = "A12345";
    return h;
}

// Palette index of a pixel of the test pattern: a diagonal ramp, so that every pixel's place
// can be told from its value.
inline uint8_t PatternIndex(int x, int y) { return static_cast<uint8_t>((x + 3 * y) & 0xFF); }

// A colour map whose entry i is (i, 255 - i, i / 2) scaled to 16 bits.
inline std::vector<uint16_t> PatternColourMap()
{
    std::vector<uint16_t> map(3 * 256);
    for (int i = 0; i < 256; ++i) {
        map[i] = static_cast<uint16_t>(i * 257);
        map[256 + i] = static_cast<uint16_t>((255 - i) * 257);
        map[512 + i] = static_cast<uint16_t>((i / 2) * 257);
    }
    return map;
}

// A Mercator chart of `width` x `height` pixels of 10 m with its top-left corner at model
// (easting, northing); palette or RGB.
inline chartfile::ChartFileRecipe MercatorChart(int width, int height, chartfile::PixelKind kind, double easting,
                                              double northing)
{
    chartfile::ChartFileRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.kind = kind;
    recipe.rowsPerStrip = 7;  // strips that do not divide the image
    if (kind == chartfile::PixelKind::Palette8) {
        recipe.colourMap = PatternColourMap();
        recipe.fillRow = [width](int row, uint8_t* bytes) {
            for (int x = 0; x < width; ++x) bytes[x] = PatternIndex(x, row);
        };
    } else {
        recipe.fillRow = [width](int row, uint8_t* bytes) {
            for (int x = 0; x < width; ++x) {
                bytes[3 * x] = static_cast<uint8_t>(x);
                bytes[3 * x + 1] = static_cast<uint8_t>(row);
                bytes[3 * x + 2] = static_cast<uint8_t>(x ^ row);
            }
        };
    }
    recipe.tiePoints = {0, 0, 0, easting, northing, 0};
    recipe.pixelScale = {10, 10, 0};
    chartfile::ProjectionParameters p;
    recipe.keys = chartfile::UserMercatorKeys(p);
    recipe.keys.push_back(chartfile::HeaderKey(chartfile::ComposeHeader(TestHeader())));
    return recipe;
}

}  // namespace charttest
