/*
 * Maps 24-bit colours to a fixed table of 256 without searching the whole table. The table is
 * built on first use from a colour cube and a grey ramp. A lookup works out the nearest cube entry
 * and a few candidate greys by arithmetic, so its index formulas must stay in step with those that
 * fill the table.
 */
#include "foundation/SystemPalette.h"

#include <algorithm>

namespace {

constexpr int kCubeLevels = 6;
constexpr int kCubeStep = 51;
constexpr int kGreys = 40;
constexpr int kFirstGrey = kCubeLevels * kCubeLevels * kCubeLevels;  // 216

// Grey i (0 to 39) of the ramp: the 41 even steps between black and white, without the ends,
// which the cube holds.
int GreyLevel(int i)
{
    // Adding 20, about half of 41, rounds to the nearest level: grey 0 is 275 / 41 = 6 and grey 39
    // is 10220 / 41 = 249.
    return ((i + 1) * 255 + 20) / 41;
}

std::array<RgbQuadDef, 256> BuildPalette()
{
    std::array<RgbQuadDef, 256> table{};
    for (int r = 0; r < kCubeLevels; ++r)
        for (int g = 0; g < kCubeLevels; ++g)
            for (int b = 0; b < kCubeLevels; ++b)
                table[36 * r + 6 * g + b] = {static_cast<std::uint8_t>(b * kCubeStep),
                                             static_cast<std::uint8_t>(g * kCubeStep),
                                             static_cast<std::uint8_t>(r * kCubeStep), 0};
    for (int i = 0; i < kGreys; ++i) {
        const auto v = static_cast<std::uint8_t>(GreyLevel(i));
        table[kFirstGrey + i] = {v, v, v, 0};
    }
    return table;
}

int Square(int v) { return v * v; }

}  // namespace

const std::array<RgbQuadDef, 256>& SystemPalette()
{
    static const std::array<RgbQuadDef, 256> table = BuildPalette();
    return table;
}

std::uint8_t NearestSystemColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    // Half a step added before the division picks the nearest level: 25 gives 0, 26 gives 1 and
    // 255 gives 5.
    const int r = (red + kCubeStep / 2) / kCubeStep;
    const int g = (green + kCubeStep / 2) / kCubeStep;
    const int b = (blue + kCubeStep / 2) / kCubeStep;
    const int cube = 36 * r + 6 * g + b;
    const int cubeError = Square(red - r * kCubeStep) + Square(green - g * kCubeStep) + Square(blue - b * kCubeStep);

    // The nearest grey of the ramp to the mean, then its neighbours for rounding.
    const int mean = (red + green + blue) / 3;
    // Turns GreyLevel round: a mean of 128 gives 5375 / 255 - 1 = 20, whose level is 131. The
    // clamp keeps means near black (-1) and white (40) on the ramp.
    int grey = std::clamp((mean * 41 + 127) / 255 - 1, 0, kGreys - 1);
    int greyError = 1 << 30;
    // The upper bound follows grey as it changes, so the walk goes on while the error falls and
    // stops once a step brings no gain.
    for (int i = std::max(0, grey - 1); i <= std::min(kGreys - 1, grey + 1); ++i) {
        const int v = GreyLevel(i);
        const int error = Square(red - v) + Square(green - v) + Square(blue - v);
        if (error < greyError) {
            greyError = error;
            grey = i;
        }
    }
    // On equal errors the cube entry wins.
    return static_cast<std::uint8_t>(greyError < cubeError ? kFirstGrey + grey : cube);
}

void ReduceToSystemPalette(std::span<const std::uint32_t> pixels, std::span<std::uint8_t> indexes)
{
    const std::size_t n = std::min(pixels.size(), indexes.size());
    // Screens are mostly runs of one colour: reuse the last answer while the colour repeats.
    std::uint32_t last = 0;
    std::uint8_t lastIndex = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The alpha byte is dropped first, so pixels that differ in alpha alone still count as one
        // run.
        const std::uint32_t p = pixels[i] & 0xFFFFFF;
        if (i == 0 || p != last) {
            last = p;
            lastIndex = NearestSystemColour(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                            static_cast<std::uint8_t>(p));
        }
        indexes[i] = lastIndex;
    }
}
