#pragma once
// What the navigation console shows: one flag per optional group or row, and the size of its
// font. Kept in the settings file "Console Options", read back by position.
#include <cstdint>

struct ConsoleOptionsDef {
    bool FixMode = true;
    bool PDopVDop = true;
    bool TidalDiamond = true;
    bool CourseSpeed = true;
    bool Cursor = true;
    bool WaypointPosition = true;
    bool XteSteer = true;
    bool LegEta = true;
    bool Arrival = true;
    bool ShowActiveTarget = true;
    bool AisPosition = true;
    bool CollisionAvoidance = true;
    bool Destination = true;
    bool GridCoordinates = true;
    std::int16_t FontSize = 16;  // 16, 24 or 32

    friend bool operator==(const ConsoleOptionsDef&, const ConsoleOptionsDef&) = default;
};

inline constexpr const char* kConsoleOptionsSettings = "Console Options";

// Reads "Console Options": a missing flag line reads as true, a missing font size as 0; a file
// that cannot be opened gives every flag true and font size 16. The font size is then brought
// to 16 unless it is 16, 24 or 32.
ConsoleOptionsDef LoadConsoleOptions();
// Writes the fifteen lines; false (the old file intact) when the file could not be saved.
[[nodiscard]] bool SaveConsoleOptions(const ConsoleOptionsDef& options);

// 16, 24 or 32 as they are, anything else 16.
std::int16_t NormaliseConsoleFontSize(int size);
// The weight of the console font at a size: normal (400) for 16, semibold (600) for 24, bold
// (700) otherwise.
int ConsoleFontWeight(int size);
// The choice of the options dialog's font list for a size: 0 "Normal" for 16, 1 "Medium" for
// 24, 2 "Large" for 32, -1 for any other size; and back (anything but 1 or 2 gives 16).
int ConsoleFontChoice(int size);
std::int16_t ConsoleFontSizeOfChoice(int choice);
