#pragma once
// The one dark look of the program's dialogs, property pages, sheets and lists: dark grey with
// white text by day, black with light grey text with the night flag, and both darkened further
// by the display mode so that nothing on the screen stays bright at dusk or night.
// Colours are Windows colour values 0x00BBGGRR.
#include "foundation/DisplayMode.h"

#include <cstdint>

inline constexpr std::uint32_t kWindowBackground = 0x555555;
inline constexpr std::uint32_t kWindowText = 0xFFFFFF;
inline constexpr std::uint32_t kNightWindowBackground = 0x000000;
inline constexpr std::uint32_t kNightWindowText = 0xC0C0C0;

struct WindowColours {
    std::uint32_t background;
    std::uint32_t text;
    friend bool operator==(const WindowColours&, const WindowColours&) = default;
};

// The background and text of a colour-aware window with the given night flag, in a mode.
inline WindowColours ColourWindowColours(bool night, int mode)
{
    return {ScaleColourForMode(night ? kNightWindowBackground : kWindowBackground, mode),
            ScaleColourForMode(night ? kNightWindowText : kWindowText, mode)};
}
