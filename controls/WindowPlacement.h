#pragma once
// The saved placement of a window, in the platform's window-placement form, and its one-line
// text in the settings files: "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d" (flags, show command, minimised
// position x and y, maximised position x and y, normal rectangle left, top, right, bottom).
#include "controls/ScreenGeometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Show commands kept in placements and frames (the platform's numbers, stored in files).
enum ShowCommand : std::uint32_t {
    kShowHide = 0,
    kShowNormal = 1,
    kShowMinimised = 2,
    kShowMaximised = 3,
    kShowNoActivate = 4,
    kShow = 5,
    kShowRestore = 9,
};

struct WindowPlacement {
    std::uint32_t length = 44;  // the record's size in the platform's form, kept for the files
    std::uint32_t flags = 0;
    std::uint32_t showCommand = kShowNormal;
    int minimisedX = 0;
    int minimisedY = 0;
    int maximisedX = 0;
    int maximisedY = 0;
    ScreenRect normal;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The text of a placement in the format above.
std::string FormatWindowPlacement(const WindowPlacement& placement);

// Reads the ten values of the format; nullopt when the text does not hold all ten.
std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text);

// The placement with its normal rectangle brought onto the monitors (BringRectOnScreen).
WindowPlacement BringPlacementOnScreen(WindowPlacement placement,
                                       const std::vector<ScreenRect>& screens);
