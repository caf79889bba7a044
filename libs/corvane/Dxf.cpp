/*
 * Turns the records of a lent drawing into what the view draws with: grid points, entity colours
 * and arc bearings. The functions work only from the records passed in, so whoever sets the
 * rotation in CDxf must set its sine and cosine to match.
 */
#include "libs/corvane/Dxf.h"

#include <cmath>
#include <cstdlib>

namespace corvane {

namespace {
constexpr double kDegreesToRadians = 0.017453292519943;
constexpr double kTurn = 2.0 * 3.14159265358979323846;
}  // namespace

const std::array<std::uint32_t, 256>& AciColours()
{
    static const std::array<std::uint32_t, 256> table = {
#include "libs/corvane/AciColours.inc"
    };
    return table;
}

tagXY TransformDxfPoint(const CDxf& dxf, double x, double y)
{
    if (dxf.scale != 0.0 && dxf.scale != 1.0) {
        x *= dxf.scale;
        y *= dxf.scale;
    }
    // The rotation only decides whether to turn; the stored sine and cosine do the turning. At 90
    // degrees (sine 1, cosine 0) the point (0, 1) goes to (1, 0), north to east.
    if (dxf.rotation != 0.0)
        return {x * dxf.cosine + y * dxf.sine + dxf.offset.x, -x * dxf.sine + y * dxf.cosine + dxf.offset.y};
    return {x + dxf.offset.x, y + dxf.offset.y};
}

bool IsInsideDxfExtents(const CDxf& dxf, double x, double y)
{
    return dxf.minX <= x && x <= dxf.maxX && dxf.minY <= y && y <= dxf.maxY;
}

std::uint32_t DxfEntityColour(const CDxf& dxf, const CDxfEntity& entity)
{
    const int c = entity.colour;
    if (c >= 1 && c <= 7)
        return dxf.baseColours[static_cast<std::size_t>(c)];
    if (c >= 8 && c <= 255)
        return dxf.palette[static_cast<std::size_t>(c)];
    if ((c == 0 || c == 256) && entity.layer) {
        // A layer switched off stores its colour negated; the colour is still the layer's.
        const int layer = std::abs(entity.layer->colour);
        // Layer colours 1 to 7 come from the palette too, not from the base colours.
        if (layer >= 0 && layer <= 255)
            return dxf.palette[static_cast<std::size_t>(layer)];
    }
    return dxf.baseColours[1];
}

void DxfArcBearings(const CDxfEntity& entity, double rotation, double& start, double& end)
{
    start = (entity.startAngle + rotation) * kDegreesToRadians;
    end = (entity.endAngle + rotation) * kDegreesToRadians;
    // 350 degrees turned by 20 gives 370, brought back to 10.
    if (start > kTurn)
        start -= kTurn;
    if (end > kTurn)
        end -= kTurn;
}

}  // namespace corvane
