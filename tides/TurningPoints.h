#pragma once
// High and low waters of a predicted height curve.
//
// The curve is sampled a minute apart; each local extremum of the samples is refined by the
// parabola through it and its two neighbours, which places it within a few seconds of the
// continuous curve's turning point (the tests find every one again by a golden-section search
// of CNP159::ComputeHeight to within a minute). Extrema closer in height than `minimumRange`
// or closer in time than an hour to their neighbour (a stand, a wiggle of the shallow-water
// terms, the step of a spring-neap mean level) are dropped in pairs so that high and low
// waters alternate.

#include <vector>

#include "tides/TidalPort.h"

struct TideTurningPoint {
    double time = 0.0;    // program-clock seconds
    double height = 0.0;  // metres
    bool highWater = false;
};

std::vector<TideTurningPoint> FindTurningPoints(const std::vector<TideDataDef>& curve,
                                                double minimumRange = 0.05);
