#pragma once
// The shapes of a drawn target in window pixels (x right, y down): the arrow, circle, hull and
// outline symbols, the position mark over them, and the ticks along a predictor. They are
// computed here without a painter so that their geometry is tested headless; the Qt side only
// fills and strokes them.
//
// Turning: a symbol is given with y downwards and its bow towards +y, and is turned by
// R = orientation + pi clockwise on the screen, so an orientation of 0 points it north (up)
// and pi/2 east (right). Coordinates are rounded half away from zero.

#include <vector>

#include "foundation/WindowPoint.h"

class CTarget;

// A point of a symbol given in pixels with y downwards, scaled, turned clockwise by `turn`
// (radians) and moved to (x, y).
POINT TurnSymbolPoint(double px, double py, int x, int y, double turn);

// The arrow (0,10), (4,3), (4,-13), (-4,-13), (-4,3) at (x, y), times size + 1 when the size
// step is not 0, times the print scale factors when both differ from 1, turned by `turn`.
std::vector<POINT> BuildArrowSymbol(int x, int y, double turn, int sizeStep, double kx, double ky);

struct TargetSymbolShape {
    enum Kind : int {
        kNothing,        // an unknown symbol kind
        kArrow,          // polygon filled with the winding rule
        kCircle,         // centre and radius
        kHullFilled,     // polygon filled, outlined with a black pen of width 1
        kHullOutline,    // polygon outlined with a pen of width 3 in the symbol colour
        kOutlineFilled,  // each piece a filled polygon
        kOutlineLines,   // each piece a line of width 3 in the symbol colour
    };
    Kind kind = kNothing;
    std::vector<std::vector<POINT>> pieces;  // polygons or lines
    POINT centre;
    int radius = 0;
};

// The symbol of the target at window point (x, y); `pixelsPerMetre` is the chart's scale
// there. Hull and outline fall back to the arrow when shorter than 20 pixels on the chart.
TargetSymbolShape BuildTargetSymbol(const CTarget& target, int x, int y, double pixelsPerMetre);

struct TargetPositionMark {
    enum Kind : int {
        kDot,          // a black dot of `radius`
        kCross,        // two black lines
        kRingedCross,  // a black circle of radius 8 (white inside with Fill, else hollow) and a red cross
    };
    Kind kind = kDot;
    int radius = 0;
    bool whiteInside = false;
    std::vector<POINT> lines;  // pairs of end points
};

// The mark drawn over the symbol at the target's own position; its sizes are screen pixels,
// multiplied by the target print scale (1 on the screen) like the symbol's.
TargetPositionMark BuildPositionMark(const CTarget& target, int x, int y, double pixelsPerMetre);

// Tick marks across a predictor line from `from` (the vessel) to `to`, every length / ratio
// pixels from the vessel while below the line's length; each tick 5 x kx pixels either side,
// as pairs of end points. None for a ratio of 0 or less. Ticks are at least a pixel apart and
// at most kMaxPredictorTicks.
inline constexpr int kMaxPredictorTicks = 4096;
std::vector<POINT> BuildPredictorTicks(const POINT& from, const POINT& to, double ratio, double kx);
