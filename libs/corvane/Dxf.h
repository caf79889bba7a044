#pragma once
// A DXF drawing as a host lends it to the geographic view: the host reads the file into these
// records (the reader is the host's) and the view places the entities in grid coordinates by
// the drawing's scale, rotation and offset, and draws them with its own primitives.
//
// Drawing units times the scale are metres. Arc angles are bearings in degrees (clockwise from
// the drawing's north); a reader of DXF files turns DXF's counter-clockwise-from-east angles a
// into bearings 90 - a. Colours are AutoCAD Colour Index numbers: 0 by block, 256 by layer,
// 1 to 255 a colour of the tables.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/XY.h"
#include "libs/corvane/Export.h"

namespace corvane {

enum DXF_ENTITY_KIND : int {
    DXF_LINE = 2,
    DXF_CIRCLE = 4,
    DXF_ARC = 8,
    DXF_POLYLINE = 17,
    DXF_LWPOLYLINE = 20,
    DXF_SOLID = 24,
    DXF_TEXT = 32,
};

struct CDxfLayer {
    std::string name;
    int colour = 7;  // negative while the layer is switched off
};

struct CDxfEntity {
    int kind = 0;
    int colour = 256;
    const CDxfLayer* layer = nullptr;
    tagXY start, end;  // line
    tagXY centre;      // circle and arc
    double radius = 0.0;
    double startAngle = 0.0, endAngle = 0.0;  // arc, bearings in degrees
    int flags = 0;                            // polyline: bit 0 closed
    std::vector<tagXYZ> vertices;             // polyline
    std::array<tagXYZ, 4> corners{};          // solid, in outline order
    std::string text;                         // text, Windows-1252
    tagXY insertion;
    double height = 0.0, width = 0.0;
    double rotation = 0.0;  // degrees
    int justification = 0;
};

struct CDxfBlock {
    std::string name;
    std::vector<CDxfEntity> entities;
};

struct CDxf {
    std::uint8_t valid = 0;  // 1: may be drawn
    std::uint8_t text = 1;   // 1: texts are drawn
    double scale = 1.0;      // drawing units to metres; 0 and 1 both leave points unscaled
    tagXY offset;            // grid position of the drawing's origin (set by DrawDxf)
    double rotation = 0.0;   // degrees, clockwise (set by DrawDxf)
    double sine = 0.0, cosine = 1.0;
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;  // extents, drawing units
    std::vector<CDxfEntity> entities;
    std::vector<CDxfBlock> blocks;
    std::array<std::uint32_t, 256> palette{};  // Windows colour values
    std::array<std::uint32_t, 8> baseColours{};
};

// The grid point of a drawing point: scaled, turned clockwise by the rotation, offset.
CORVANE_EXPORT tagXY TransformDxfPoint(const CDxf& dxf, double x, double y);
// True when the drawing point lies inside the drawing's extents (edges included).
bool IsInsideDxfExtents(const CDxf& dxf, double x, double y);
// The colour of an entity from the drawing's tables, before the view's colour rules: 1 to 7
// a base colour, 8 to 255 that palette entry, by block or layer the layer's palette entry
// (a switched-off layer keeps its colour), anything else base colour 1.
std::uint32_t DxfEntityColour(const CDxf& dxf, const CDxfEntity& entity);
// An arc's bearings in radians with the drawing's rotation added, each reduced by a turn once
// when above a full turn.
void DxfArcBearings(const CDxfEntity& entity, double rotation, double& start, double& end);

// The AutoCAD Colour Index as Windows colour values, ACI 0 to 255.
const std::array<std::uint32_t, 256>& AciColours();

}  // namespace corvane
