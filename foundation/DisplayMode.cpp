/*
 * Turns stored day colours into the ones drawn in the current display mode, and looks up the
 * standard palette. GetDisplayModeColour passes the process-wide mode to ScaleColourForMode, which
 * reads each channel from a table filled once through ScaleColourChannel; DimColourTable runs a
 * bitmap's colours through the same path for a mode its caller gives. DimColour reads the
 * process-wide mode itself and uses integer arithmetic instead of the factors. The palette lookups
 * do not depend on the mode.
 */
#include "foundation/DisplayMode.h"

#include "foundation/Rounding.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    // Each argument must already be 0-255: nothing is masked here, so a larger value would spill
    // into the next channel. Rgb(255, 128, 0) gives 0x000080FF.
    return r | (g << 8) | (b << 16);
}
constexpr int RedOf(std::uint32_t c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }

struct StandardColour {
    std::string_view name;
    std::uint32_t colour;
};

// The order is the stored index of every colour setting: never reorder.
constexpr std::array<StandardColour, kStandardColourCount> kStandardPalette{{
    {"Black", Rgb(0, 0, 0)},
    {"Red", Rgb(255, 0, 0)},
    {"Yellow", Rgb(255, 255, 0)},
    {"Green", Rgb(0, 255, 0)},
    {"Cyan", Rgb(0, 255, 255)},
    {"Blue", Rgb(0, 0, 255)},
    {"Magenta", Rgb(255, 0, 255)},
    {"Bright White", Rgb(255, 255, 255)},
    {"Grey", Rgb(128, 128, 128)},
    {"White", Rgb(192, 192, 192)},
    {"Pink", Rgb(255, 128, 128)},
    {"Dark Red", Rgb(128, 0, 0)},
    {"Orange", Rgb(255, 128, 0)},
    {"Light Yellow", Rgb(255, 255, 128)},
    {"Brown", Rgb(128, 128, 0)},
    {"Lime Green", Rgb(128, 255, 0)},
    {"Light Green", Rgb(128, 255, 128)},
    {"Dark Green", Rgb(0, 128, 0)},
    {"Emerald Green", Rgb(0, 255, 128)},
    {"Light Cyan", Rgb(128, 255, 255)},
    {"Dark Cyan", Rgb(0, 128, 128)},
    {"Turquoise", Rgb(0, 128, 255)},
    {"Light Blue", Rgb(128, 128, 255)},
    {"Dark Blue", Rgb(0, 0, 128)},
    {"Purple", Rgb(128, 0, 255)},
    {"Light Magenta", Rgb(255, 128, 255)},
    {"Dark Magenta", Rgb(128, 0, 128)},
    {"Crimson", Rgb(255, 0, 128)},
}};

// Every channel value in each mode, worked out once: a chart redraw scales thousands of pens
// and brushes, and the rounding is by far the dearest part of it.
using ChannelTable = std::array<std::array<std::uint8_t, 256>, 3>;

// Indexed by mode, then by channel value. The static local is filled on the first call, and the
// language makes that initialisation happen once even when threads race to it.
const ChannelTable& ScaledChannels()
{
    static const ChannelTable table = [] {
        ChannelTable t{};
        for (int mode = 0; mode < 3; ++mode)
            for (int c = 0; c < 256; ++c)
                t[static_cast<std::size_t>(mode)][static_cast<std::size_t>(c)] =
                    ScaleColourChannel(c, DisplayModeFactor[mode]);
        return t;
    }();
    return table;
}

}  // namespace

double DisplayModeFactorOf(int mode)
{
    if (mode < kDisplayModeDay || mode > kDisplayModeNight)
        return 1.0;
    return DisplayModeFactor[mode];
}

std::uint8_t ScaleColourChannel(int channel, double factor)
{
    const double scaled = RoundHalfAwayFromZero(channel * factor);
    // The clamp comes before the cast because converting a double outside the range of a byte is
    // undefined.
    return static_cast<std::uint8_t>(std::clamp(scaled, 0.0, 255.0));
}

std::uint32_t ScaleColourForMode(std::uint32_t colour, int mode)
{
    // This return guards the table index below: a stray mode such as 7 has the factor 1.0 and
    // leaves here, so it never indexes past the three rows.
    if (mode == kDisplayModeDay || DisplayModeFactorOf(mode) >= 1.0)
        return colour;
    const auto& channel = ScaledChannels()[static_cast<std::size_t>(mode)];
    return Rgb(channel[static_cast<std::size_t>(RedOf(colour))], channel[static_cast<std::size_t>(GreenOf(colour))],
               channel[static_cast<std::size_t>(BlueOf(colour))]);
}

std::uint32_t GetDisplayModeColour(std::uint32_t colour)
{
    return ScaleColourForMode(colour, CurrentDisplayMode);
}

std::uint32_t TwoThirdsColour(std::uint32_t colour)
{
    // Multiplying before dividing keeps the fraction: 128 gives 256 / 3 = 85, while 128 / 3 * 2
    // would give 84.
    auto twoThirds = [](int c) { return static_cast<std::uint32_t>(2 * c / 3); };
    return Rgb(twoThirds(RedOf(colour)), twoThirds(GreenOf(colour)), twoThirds(BlueOf(colour)));
}

std::uint32_t DimColour(std::uint32_t colour)
{
    switch (CurrentDisplayMode) {
    case kDisplayModeDusk:
        return TwoThirdsColour(colour);
    case kDisplayModeNight:
        // Channels are halved one by one, since shifting the whole colour would push the low bit
        // of one channel into the top of its neighbour.
        return Rgb(static_cast<std::uint32_t>(RedOf(colour) >> 1),
                   static_cast<std::uint32_t>(GreenOf(colour) >> 1),
                   static_cast<std::uint32_t>(BlueOf(colour) >> 1));
    default:
        return colour;
    }
}

std::uint32_t GetStandardColour(int index)
{
    if (index < 0 || index >= kStandardColourCount)
        return 0;
    return kStandardPalette[static_cast<std::size_t>(index)].colour;
}

int GetStandardColourIndex(std::uint32_t colour)
{
    // All 32 bits are compared, so a palette colour with a non-zero top byte is not found and
    // gives 0.
    for (int i = 0; i < kStandardColourCount; ++i)
        if (kStandardPalette[static_cast<std::size_t>(i)].colour == colour)
            return i;
    return 0;
}

std::string_view GetStandardColourName(int index)
{
    if (index < 0 || index >= kStandardColourCount)
        return {};
    return kStandardPalette[static_cast<std::size_t>(index)].name;
}

int CountColoursInUse(std::span<const std::uint32_t> table, int asked, int headerCount)
{
    // With an empty table, or one entry or fewer asked for, this is 0 or less, the loop does not
    // run and the header's count is returned.
    const int last = std::min(asked, static_cast<int>(table.size())) - 1;
    for (int i = last; i >= 1; --i)
        if ((table[static_cast<std::size_t>(i)] & 0x00FFFFFF) != 0)
            return i + 1;
    return headerCount;
}

void DimColourTable(std::span<const std::uint32_t> day, std::span<std::uint32_t> working, int used,
                    int mode)
{
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    const auto count =
        std::min({static_cast<std::size_t>(std::max(used, 0)), day.size(), working.size()});
    for (std::size_t i = 0; i < count; ++i)
        working[i] = ScaleColourForMode(day[i], mode);
}
