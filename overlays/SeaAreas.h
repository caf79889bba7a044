#pragma once
// The 31 sea areas of the shipping forecast for the waters round the British Isles, with their
// boundaries built in, and the display settings of the sea-area overlay ("Sea Areas", written
// by the overlay's set-up dialog). Edges that follow a coastline are not drawn.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/XY.h"

struct SeaAreaCorner {
    tagXY position{0, 0};  // x longitude, y latitude, radians
    std::uint8_t edge = 0; // 1: the edge from the previous corner to this one is drawn
};

struct SeaAreaDef {
    SeaAreaDef() = default;
    explicit SeaAreaDef(std::string areaName) : name(std::move(areaName)) {}

    std::string name;
    tagXY label{0, 0};  // centre of the corners' bounding box
    std::array<SeaAreaCorner, 10> corners{};
    std::int16_t count = 0;  // corners used, 5 to 10; the last repeats the first
};

class CSeaAreas : public std::vector<SeaAreaDef> {
public:
    static constexpr int kAreaCount = 31;
    static constexpr std::uint32_t kSelectedNameBox = 0xCCFFCC;  // light green
    static constexpr std::uint32_t kNameBox = 0xCC99FF;          // pink

    // Reads the settings, builds the 31 areas in forecast order and their label positions.
    CSeaAreas();

    int Add(const SeaAreaDef& area);
    // Reads "Sea Areas" by position; the defaults (nothing shown, none selected, red areas,
    // green highlight) for a missing file or line.
    void ReadSettings();
    // Writes "Sea Areas" in the order ReadSettings reads it; false when it could not be saved.
    [[nodiscard]] bool WriteSettings() const;
    // The selected area, or null when the index names none.
    const SeaAreaDef* Selected() const;

    bool showAreas = false;
    bool showNames = false;
    bool thirdFlag = false;                  // kept for the set-up dialog; unused here
    std::uint32_t areaColour = 255;          // red
    std::uint32_t highlightColour = 65280;   // green
    std::int16_t selectedArea = -1;
};

// The program's one set of sea areas, made (and its settings read) on first use.
CSeaAreas& GetSeaAreas();
