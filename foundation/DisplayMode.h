#pragma once
// The display mode of the whole program (day, dusk or night) and the colour rules that follow
// from it. At night on a bridge a bright screen blinds the helmsman, so every pen, brush and
// colour table the program draws with passes through these rules.
//
// Colours are Windows colour values everywhere: 0x00BBGGRR, red in the low byte. They turn
// into Qt colours only where something is painted.
#include <cstdint>
#include <span>
#include <string_view>

enum DisplayModeValue : int { kDisplayModeDay = 0, kDisplayModeDusk = 1, kDisplayModeNight = 2 };

// The current display mode, one for the whole process: 0 day, 1 dusk, 2 night, day at start.
// Only SetDimmedSystemColours and RestoreSystemColours change it; everything else reads it.
inline int CurrentDisplayMode = kDisplayModeDay;

// How much of each colour channel a mode keeps, indexed by the mode.
inline constexpr double DisplayModeFactor[3] = {1.0, 0.6, 0.3};

// The factor of a mode; 1.0 for any value that is not a mode, so a stray value never darkens.
double DisplayModeFactorOf(int mode);

// One colour channel times a factor, rounded half away from zero and kept within 0-255.
std::uint8_t ScaleColourChannel(int channel, double factor);

// A colour as the given mode shows it: unchanged in day mode (top byte kept); otherwise each of
// red, green and blue times the mode's factor, rounded half away from zero, with the top byte
// cleared. White becomes 0x999999 at dusk and 0x4D4D4D at night.
std::uint32_t ScaleColourForMode(std::uint32_t colour, int mode);

// ScaleColourForMode in the current display mode: the colour of every pen and brush that
// follows the mode (routes, targets, the vessel, chart palettes).
std::uint32_t GetDisplayModeColour(std::uint32_t colour);

// Each channel c becomes floor(2c / 3): DimColour's dusk rule, and the dusk colours of the ARPA
// targets (the AIS targets follow ScaleColourForMode).
std::uint32_t TwoThirdsColour(std::uint32_t colour);

// The gentler darkening some callers use instead: unchanged in day mode, two thirds of each
// channel at dusk, half (floor) at night. White becomes 0xAAAAAA at dusk and 0x7F7F7F at night.
std::uint32_t DimColour(std::uint32_t colour);

// The standard palette: the 28 colours that colour pickers offer and colour settings store by
// index. Index 9 is named "White" but is the light grey 192, 192, 192; index 7 is pure white.
inline constexpr int kStandardColourCount = 28;

// The palette colour of an index 0-27; black for any other index.
std::uint32_t GetStandardColour(int index);
// Index of the first palette entry equal to the colour; 0 (black) for a colour not in it.
int GetStandardColourIndex(std::uint32_t colour);
// Display name of a palette index ("Black", "Red", ...); empty for any other index.
std::string_view GetStandardColourName(int index);

// Colour tables of indexed bitmaps that are redrawn in every mode.
//
// The number of entries in use of a table read from a bitmap: scanning down from the last entry
// asked for to entry 1, the first entry that is not black sets the count to its index + 1, so
// trailing black entries are left out. When every entry from the last down to entry 1 is black
// the count stays as the bitmap's header gave it.
int CountColoursInUse(std::span<const std::uint32_t> table, int asked, int headerCount);

// Writes the first `used` entries of `working` for a mode from the day colours: a copy in day
// mode, otherwise each channel scaled as ScaleColourForMode does. Entries past `used`, or past
// the end of either table, are left alone.
void DimColourTable(std::span<const std::uint32_t> day, std::span<std::uint32_t> working, int used,
                    int mode);
