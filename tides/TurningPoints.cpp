#include "tides/TurningPoints.h"

#include <cmath>

namespace {
// Real high and low waters are hours apart; extrema closer than this are a step or a wiggle
// (a spring-neap mean-level table changes the level by a few centimetres at a day boundary).
constexpr double kShortestInterval = 3600.0;
}  // namespace

std::vector<TideTurningPoint> FindTurningPoints(const std::vector<TideDataDef>& curve,
                                                double minimumRange)
{
    std::vector<TideTurningPoint> found;
    for (std::size_t i = 1; i + 1 < curve.size(); ++i) {
        const double a = curve[i - 1].height;
        const double b = curve[i].height;
        // A flat top of equal samples counts once, at its first sample.
        std::size_t j = i + 1;
        while (j + 1 < curve.size() && curve[j].height == b)
            ++j;
        const double c = curve[j].height;
        const bool high = b > a && b > c;
        const bool low = b < a && b < c;
        if (!high && !low)
            continue;
        // Vertex of the parabola through the three samples (a minute apart).
        const double step = curve[i].time - curve[i - 1].time;
        const double denominator = a - 2.0 * b + c;
        double offset = 0.0;
        double height = b;
        if (j == i + 1 && denominator != 0.0) {
            offset = 0.5 * (a - c) / denominator;  // in steps, within (-0.5, 0.5)
            height = b - 0.25 * (a - c) * offset;
        }
        const TideTurningPoint point{curve[i].time + offset * step, height, high};
        if (!found.empty() && found.back().highWater == point.highWater) {
            // Two of a kind in a row: keep the more extreme.
            if ((high && point.height > found.back().height) || (low && point.height < found.back().height))
                found.back() = point;
        } else if (!found.empty() && (std::fabs(found.back().height - point.height) < minimumRange ||
                                       point.time - found.back().time < kShortestInterval)) {
            // A small wiggle (a stand, a double high water): drop it with the extremum it
            // turned from, and keep the more extreme of the two of this kind.
            found.pop_back();
            if (!found.empty() && found.back().highWater == point.highWater &&
                ((high && point.height > found.back().height) || (low && point.height < found.back().height)))
                found.back() = point;
        } else {
            found.push_back(point);
        }
        i = j - 1;
    }
    return found;
}
