/*
 * Turns the AIS settings into the colours and pens of one display mode. The mode is settled first,
 * then the configured colours are scaled for it, while the light and dark pens are chosen directly
 * by day or not.
 */
#include "instruments/AisDrawingStyle.h"

#include "foundation/DisplayMode.h"
#include "instruments/Ais.h"

namespace {

tagPen ModePen(tagPen pen, int mode)
{
    pen.colour = ScaleColourForMode(pen.colour, mode);
    return pen;
}

tagPen SolidPen(std::uint32_t colour)
{
    return tagPen{0, 1, colour, -2};
}

}  // namespace

AisDrawingStyle MakeAisDrawingStyle(const AisSettingsDef& settings, int mode)
{
    // Mode 7, for example, becomes day here, so displayMode and the scaling below agree.
    if (mode != kDisplayModeDusk && mode != kDisplayModeNight)
        mode = kDisplayModeDay;
    AisDrawingStyle style;
    style.displayMode = mode;
    for (int i = 0; i < 10; ++i)
        style.slotBrushes[i] = ScaleColourForMode(settings.slotColours[i], mode);
    for (int i = 0; i < 8; ++i)
        style.shipTypeBrushes[i] = ScaleColourForMode(settings.shipTypeColours[i], mode);
    style.trailBrush = ScaleColourForMode(settings.trail.colour, mode);
    // Reuses the brush colour, already scaled; scaling it again would dim it twice.
    style.trailPen = tagPen{static_cast<std::int16_t>(settings.trail.lineStyle), 1, style.trailBrush, -2};
    style.headingLinePen = ModePen(settings.headingLinePen, mode);
    style.predictorPen = ModePen(settings.predictorPen, mode);
    const bool day = mode == kDisplayModeDay;
    style.lightPen = SolidPen(day ? 0xFFFFFF : 0xC0C0C0);
    style.darkPen = SolidPen(day ? 0x000000 : 0x404040);
    return style;
}
