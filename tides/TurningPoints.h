#pragma once
// High and low waters of a predicted height curve.
//
// The curve is sampled a minute apart; each local extremum of the samples is refined by the
// parabola through it and its two neighbours, which places it within a few seconds of the
// continuous curve's turning point (the tests find every one again by a golden-section search
// of CNP159::ComputeHeight to within a minute). An extremum counts when the tide turns there
// by at least `minimumRange` on both sides (from the most extreme opposite turn before the tide
// comes back beyond it, within 12 hours): a judgement of the turning point itself, so the same
// tide gives the same turning points wherever the samples begin. A high and a low water closer
// than an hour (a stand of the tide, or a step of a spring-neap mean level) go as a pair, the
// pair closest in height first, so that the tide's own turn beside them stays; of two of a kind
// left in a row the more extreme stays, so that high and low waters alternate.

#include <vector>

#include "tides/TidalPort.h"

struct TideTurningPoint {
    double time = 0.0;    // program-clock seconds
    double height = 0.0;  // metres
    bool highWater = false;
};

std::vector<TideTurningPoint> FindTurningPoints(const std::vector<TideDataDef>& curve,
                                                double minimumRange = 0.05);
