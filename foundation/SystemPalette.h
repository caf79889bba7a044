#pragma once
// The fixed 256-colour table that screen snapshots are reduced to, standing in for the
// display's system palette: a 6 x 6 x 6 colour cube (levels 0, 51, ..., 255; index
// 36 r + 6 g + b) followed by 40 greys between black and white. Every colour of the display
// has a cube entry within 26 levels in each channel, and greys (most of a user interface) a
// ramp entry within 4 levels.

#include <array>
#include <cstdint>
#include <span>

#include "foundation/Rle8Bitmap.h"

const std::array<RgbQuadDef, 256>& SystemPalette();

// The index of the table entry nearest (in squared distance) to a colour, choosing between the
// nearest cube colour and the nearest grey.
std::uint8_t NearestSystemColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// Reduces a row of 0xAARRGGBB pixels to table indexes.
void ReduceToSystemPalette(std::span<const std::uint32_t> pixels, std::span<std::uint8_t> indexes);
