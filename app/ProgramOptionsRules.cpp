/*
 * Pure functions that turn a style, a clock state or a mode into what a page of the options sheet
 * shows; they touch no widget, so values outside the expected range are settled here.
 */
#include "app/ProgramOptionsRules.h"

#include "foundation/AngleText.h"

#include <algorithm>
#include <cstdio>

namespace optionsrules {

std::vector<std::string> DecimalPlaceEntries(int style)
{
    std::vector<std::string> entries{"No Decimal Places"};
    // The entry's index is its count of decimals, which lets the sheet store the index as it is. A
    // largest count of 2 gives three entries; zero or less leaves "No Decimal Places" alone.
    const int largest = std::max(0, GetDefaultDecimals(ANGLE_LATITUDE, style));
    for (int n = 1; n <= largest; ++n) {
        char text[32];
        std::snprintf(text, sizeof text, "%d Decimal Place", n);
        entries.emplace_back(text);
    }
    return entries;
}

std::array<PlaceButton, 8> ClockPlaceButtons(bool haveClock, bool shown, int origin)
{
    std::array<PlaceButton, 8> buttons{};
    if (!haveClock || !shown) return buttons;
    for (std::size_t i = 0; i < kClockPlaces.size(); ++i) {
        buttons[i].enabled = true;
        // The index follows kClockPlaces, not the place number: origin 6 checks buttons[4], as 5
        // is skipped.
        buttons[i].checked = kClockPlaces[i] == origin;
    }
    return buttons;
}

RangesLayout RangesBearingsLayout(int programMode)
{
    RangesLayout layout;
    if (programMode == 3) layout.vesselToCursorShown = false;
    if (programMode == 2) layout.vesselToCursorTitle = "Base Station to Cursor";
    if (programMode == 2 || programMode == 3) layout.activeWaypointShown = false;
    return layout;
}

int LabelModeIndex(int labelMode)
{
    return labelMode >= 0 && labelMode <= 3 ? labelMode : -1;
}

}  // namespace optionsrules
