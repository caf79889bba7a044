#pragma once
// The rules of the Program Options sheet's pages that need no window: the decimal-places list
// of a position style, the clock page's place buttons, the Ranges/Bearings page's groups by
// program mode and the label lists' selection.

#include <array>
#include <string>
#include <vector>

namespace optionsrules {

// "No Decimal Places", then "%d Decimal Place" from 1 to the style's largest count of latitude
// decimals (5 for style 0, 7 for style 1, 9 for styles 2 and 4).
std::vector<std::string> DecimalPlaceEntries(int style);

// The eight place buttons of the clock page in keypad order 1, 2, 3, 4, 6, 7, 8, 9.
inline constexpr std::array<int, 8> kClockPlaces = {1, 2, 3, 4, 6, 7, 8, 9};
struct PlaceButton {
    bool enabled = false;
    bool checked = false;
};
// No clock or a hidden clock: every button disabled and clear; else enabled with the corner's
// button checked (corner 5 or any other value checks none).
std::array<PlaceButton, 8> ClockPlaceButtons(bool haveClock, bool shown, int origin);

// The Ranges/Bearings page by the program mode in force when the sheet opened.
struct RangesLayout {
    bool vesselToCursorShown = true;
    std::string vesselToCursorTitle = "Vessel To Cursor";
    bool activeWaypointShown = true;
};
RangesLayout RangesBearingsLayout(int programMode);

// The list index a label mode selects: 0-3 select their entry; any other mode selects none (-1).
int LabelModeIndex(int labelMode);

}  // namespace optionsrules
