/*
 * Builds a style from default settings in each mode and in one invalid mode, then compares scaled
 * colours, the fixed light and dark pens, and pen widths and styles that must not change.
 */
#include "instruments/AisDrawingStyle.h"

#include "foundation/DisplayMode.h"
#include "instruments/Ais.h"

#include <gtest/gtest.h>

TEST(AisDrawingStyle, EveryColourFollowsTheModeAndTheLightAndDarkPensAreFixed)
{
    AisSettingsDef settings;
    struct Case {
        int mode;
        // Full intensity 0xFF (255) is expected as 0x99 (153) at dusk and 0x4D (77) at night,
        // while zero components stay zero.
        std::uint32_t yellow, headingPen, light, dark;
    } cases[] = {
        {kDisplayModeDay, 0x00FFFF, 0xFF0000, 0xFFFFFF, 0x000000},
        {kDisplayModeDusk, 0x009999, 0x990000, 0xC0C0C0, 0x404040},
        {kDisplayModeNight, 0x004D4D, 0x4D0000, 0xC0C0C0, 0x404040},
        {7, 0x00FFFF, 0xFF0000, 0xFFFFFF, 0x000000},  // not a mode: day colours
    };
    for (const Case& c : cases) {
        // Names the mode in a failure message, since the cases share the same checks.
        SCOPED_TRACE(c.mode);
        const AisDrawingStyle style = MakeAisDrawingStyle(settings, c.mode);
        EXPECT_EQ(style.slotBrushes[2], c.yellow);
        EXPECT_EQ(style.headingLinePen.colour, c.headingPen);
        EXPECT_EQ(style.headingLinePen.width, 2);
        EXPECT_EQ(style.predictorPen.style, 1);  // dashed, as set
        EXPECT_EQ(style.lightPen.colour, c.light);
        EXPECT_EQ(style.darkPen.colour, c.dark);
        EXPECT_EQ(style.lightPen.width, 1);
        EXPECT_EQ(style.trailBrush, style.slotBrushes[2]);  // the trail's default yellow
    }
}
