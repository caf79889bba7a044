#pragma once
// What the boundary sheet's "General" page does, without widgets: the state its controls open
// with, the warnings of the name field, and what leaving the page stores in the boundary.

#include <cstdint>
#include <string>

#include "libs/tessaly/Boundary.h"

namespace tessaly {

class BoundaryGeneralPage {
public:
    static constexpr int kTemplateId = 502;

    // What the controls show.
    struct Fields {
        std::string name;
        std::string description;
        bool label = true;
        bool filled = false;
        int pattern = 0;  // the fill style plus 2: none 0, solid 1, hatch n at n + 2
        int colour = 0;   // the palette entry; 0 for a colour outside the palette
        bool colourPicked = false;  // another colour entry was picked since opening
        int displayMode = 1;
        int symbolType = 2;
        bool alarmOnEntry = true;  // only with the alarm options
        bool logAIS = false;       // only with the alarm options
        bool operator==(const Fields&) const = default;
    };

    BoundaryGeneralPage(CBoundary* boundary, bool alarmOptions) : m_boundary(boundary), m_alarmOptions(alarmOptions) {}

    bool AlarmOptionsShown() const { return m_alarmOptions; }
    // The colour of a colour-picker entry: the palette colour, 0 (black) outside 0 to 27.
    static std::uint32_t EntryColour(int entry);
    Fields Open() const;
    // The warning for a name typed in the name field (empty: none): "You must specify a
    // Boundary Name", or "Boundary with this Name already Exists" for a new name (letter case
    // ignored) that a marks file of the boundaries folder already bears; the field then shows
    // the boundary's name again.
    std::string CheckName(const std::string& typed) const;
    // Leaving the page (and OK): everything stored; the alarm fields and the alarm state only
    // with the alarm options. A colour outside the palette (shown as entry 0) stays the
    // boundary's until another entry is picked.
    void KillActive(const Fields& fields);

private:
    CBoundary* m_boundary;
    bool m_alarmOptions;
};

}  // namespace tessaly
