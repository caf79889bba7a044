#pragma once
// The colours of the AIS list's brushes and pens in one display mode (day, dusk, night): what
// the list remakes when the mode changes. The drawing layer (instruments/qt/AisTargetDrawing.h)
// paints with these; nothing here knows how.

#include <cstdint>

#include "foundation/ConfigFile.h"

struct AisSettingsDef;

struct AisDrawingStyle {
    int displayMode = 0;                 // 0 day, 1 dusk, 2 night
    std::uint32_t slotBrushes[10]{};     // solid fills, one per colour slot
    std::uint32_t shipTypeBrushes[8]{};  // solid fills, one per ship-type group
    std::uint32_t trailBrush = 0;
    tagPen trailPen{};                   // the trail's line style, width 1
    tagPen headingLinePen{};
    tagPen predictorPen{};
    tagPen lightPen{};                   // width 1: white by day, RGB(192,192,192) otherwise
    tagPen darkPen{};                    // width 1: black by day, RGB(64,64,64) otherwise
};

// The labels beside the targets: Tahoma, 8 points.
inline constexpr const char* kAisLabelFontFace = "Tahoma";
inline constexpr int kAisLabelFontPoints = 8;

// Every colour of the settings as the mode shows it (ScaleColourForMode); a value that is not
// a mode draws in day colours.
AisDrawingStyle MakeAisDrawingStyle(const AisSettingsDef& settings, int mode);
