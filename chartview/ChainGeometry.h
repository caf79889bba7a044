#pragma once
// A chain of positions on a chart window: the window points of its pieces inside the chart,
// and whether a window point lies beside one of them (the line hit tests of dividers and
// bearing lines).

#include <functional>

#include "foundation/WindowPoint.h"
#include "foundation/XY.h"

class IChartMapping;

// Calls `visit` with the window ends of every piece of the chain inside the chart, in order,
// until it returns true. False when a segment could not be cut to the chart (its pieces are
// skipped, the rest visited) or the visit never stopped; true when it stopped.
struct ChainWalkDef {
    bool stopped = false;
    bool clipFailed = false;
};
ChainWalkDef ForEachWindowPiece(const CXYArray& chain, IChartMapping& chart,
                                const std::function<bool(const POINT&, const POINT&)>& visit);

// True when the point lies within `tolerance` pixels beside a piece of the chain.
bool IsPointNearChain(const POINT& point, const CXYArray& chain, IChartMapping& chart, int tolerance);
