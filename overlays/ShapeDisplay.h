#pragma once
// How each shown shape file is drawn: visible, colour, line width, filled. Kept in the settings
// owner "Shape File Display", one group of lines per file keyed by the path as the list of
// shape files stores it; files without a group are drawn as a new shape is.

#include <cstdint>
#include <string>
#include <vector>

class CShape;

struct ShapeDisplayDef {
    std::string path;  // as stored in the list of shape files
    bool visible = true;
    std::uint32_t colour = 0x808080;  // Windows colour value
    int width = 1;                     // pixels, 1 to kMaxShapeLineWidth
    bool filled = false;               // polygons hatched in the colour

    friend bool operator==(const ShapeDisplayDef&, const ShapeDisplayDef&) = default;
};

constexpr int kMaxShapeLineWidth = 10;

// The settings of every file that has them, in the order saved. Values out of range read as
// the nearest allowed.
std::vector<ShapeDisplayDef> ReadShapeDisplaySettings();
// Saves them whole; false when the file could not be saved (the old one is kept).
[[nodiscard]] bool SaveShapeDisplaySettings(const std::vector<ShapeDisplayDef>& settings);

// The settings of `path` among `settings`, or the defaults with that path.
ShapeDisplayDef ShapeDisplayFor(const std::vector<ShapeDisplayDef>& settings, const std::string& path);
// Puts or replaces the settings of def.path.
void SetShapeDisplay(std::vector<ShapeDisplayDef>& settings, const ShapeDisplayDef& def);
// The display members of a loaded shape.
void ApplyShapeDisplay(const ShapeDisplayDef& def, CShape& shape);
