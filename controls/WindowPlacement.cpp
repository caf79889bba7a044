/*
 * Writes a window placement as one line of ten numbers and reads it back. Both directions use the
 * same format string, so their argument lists must keep the same order. The length field is not
 * part of the text and keeps its default after reading.
 */
#include "controls/WindowPlacement.h"

#include "foundation/ProgramGlobals.h"

#include <cstdio>

std::string FormatWindowPlacement(const WindowPlacement& p)
{
    // Ten 32-bit numbers of at most 11 characters, nine commas and the terminator stay below 120.
    char text[160];
    std::snprintf(text, sizeof text, kWindowPlacementFormat, p.flags, p.showCommand, p.minimisedX,
                  p.minimisedY, p.maximisedX, p.maximisedY, p.normal.left, p.normal.top,
                  p.normal.right, p.normal.bottom);
    return text;
}

std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text)
{
    // sscanf needs a terminated string; the integer conversions do not depend on the locale.
    const std::string copy(text);
    WindowPlacement p;
    unsigned flags = 0, show = 0;
    const int read = std::sscanf(copy.c_str(), kWindowPlacementFormat, &flags, &show, &p.minimisedX,
                                 &p.minimisedY, &p.maximisedX, &p.maximisedY, &p.normal.left,
                                 &p.normal.top, &p.normal.right, &p.normal.bottom);
    // An empty text makes sscanf return EOF, which is refused here as well.
    if (read != 10)
        return std::nullopt;
    p.flags = flags;
    p.showCommand = show;
    return p;
}

WindowPlacement BringPlacementOnScreen(WindowPlacement placement,
                                       const std::vector<ScreenRect>& screens)
{
    placement.normal = BringRectOnScreen(placement.normal, screens);
    return placement;
}
