#pragma once
// A geographic polygon drawn through the chart mapping: shared by the notice layers and the
// overlay layers (shapes, wind farms).
#include <cstdint>

#include "foundation/XY.h"

class IChartMapping;
class QPainter;

// A polygon of positions: a solid pen of width 2 in the colour, a brush by the fill (-2 none,
// -1 solid, otherwise that hatch style in the colour, gaps transparent), the winding rule.
// Nothing is drawn for fewer than two points or when two or fewer points convert; points with
// an unset longitude or latitude are left out. Returns 1.
int DrawGeoPolygon(QPainter& painter, const CXYArray& points, std::uint32_t colour, int fill, IChartMapping& chart);
