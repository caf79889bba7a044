#include "tides/TurningPoints.h"

#include <cmath>
#include <limits>

namespace {
// Real high and low waters are hours apart; extrema closer than this are a step or a wiggle
// (a spring-neap mean-level table changes the level by a few centimetres at a day boundary).
constexpr double kShortestInterval = 3600.0;
// How far either side of an extremum its rise or fall is measured: past the tides before and
// after it, and well inside the day of samples every search takes either side of its days.
constexpr double kReach = 12.0 * 3600.0;

// Every extremum of the samples, refined by the parabola through it and its neighbours; they
// alternate high and low by construction.
std::vector<TideTurningPoint> SampleExtrema(const std::vector<TideDataDef>& curve)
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
        if (high || low) {
            // Vertex of the parabola through the three samples (a step apart).
            const double step = curve[i].time - curve[i - 1].time;
            const double denominator = a - 2.0 * b + c;
            double offset = 0.0;
            double height = b;
            if (j == i + 1 && denominator != 0.0) {
                offset = 0.5 * (a - c) / denominator;  // in steps, within (-0.5, 0.5)
                height = b - 0.25 * (a - c) * offset;
            }
            found.push_back({curve[i].time + offset * step, height, high});
        }
        i = j - 1;
    }
    return found;
}

// The level the tide turns from on one side of extremum k (direction -1 or +1): the lowest low
// water (highest high water for a low water) before the tide comes back beyond the extremum,
// within the reach. NaN when that side holds none.
double TurnedFrom(const std::vector<TideTurningPoint>& extrema, std::size_t k, int direction)
{
    const TideTurningPoint& e = extrema[k];
    double base = std::numeric_limits<double>::quiet_NaN();
    for (std::ptrdiff_t j = static_cast<std::ptrdiff_t>(k) + direction;
         j >= 0 && j < static_cast<std::ptrdiff_t>(extrema.size()); j += direction) {
        const TideTurningPoint& o = extrema[static_cast<std::size_t>(j)];
        if (std::fabs(o.time - e.time) > kReach)
            break;
        if (o.highWater == e.highWater) {
            if (e.highWater ? o.height > e.height : o.height < e.height)
                break;
            continue;
        }
        if (std::isnan(base) || (e.highWater ? o.height < base : o.height > base))
            base = o.height;
    }
    return base;
}

}  // namespace

std::vector<TideTurningPoint> FindTurningPoints(const std::vector<TideDataDef>& curve,
                                                double minimumRange)
{
    const std::vector<TideTurningPoint> extrema = SampleExtrema(curve);
    // Each extremum is judged on its own: the tide must turn by the range on both sides of it
    // (within the reach). The judgement reads only the tide about it, so it is the same
    // wherever the samples begin or end, and a small wiggle never decides about the next.
    std::vector<TideTurningPoint> kept;
    for (std::size_t k = 0; k < extrema.size(); ++k) {
        const double before = TurnedFrom(extrema, k, -1);
        const double after = TurnedFrom(extrema, k, +1);
        const double h = extrema[k].height;
        const auto turn = [&](double from) {
            return std::isnan(from) ? std::numeric_limits<double>::infinity()
                                    : (extrema[k].highWater ? h - from : from - h);
        };
        if (std::fmin(turn(before), turn(after)) >= minimumRange)
            kept.push_back(extrema[k]);
    }
    // A high and a low water closer than an hour are not two tides but one turn at a stand (a
    // double low or high water) or a step of the level: they go as a pair, the closest in height
    // first, so that the extreme turn beside them stays (at a stand of low water, low, high, low
    // within the hour, the deeper low water is the tide's). Each pair is judged by the extrema
    // about it only, so the same tide gives the same pairs wherever the samples begin.
    std::vector<TideTurningPoint> spaced = kept;
    for (;;) {
        std::size_t pair = spaced.size();
        double least = std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k + 1 < spaced.size(); ++k) {
            if (spaced[k].highWater == spaced[k + 1].highWater ||
                spaced[k + 1].time - spaced[k].time >= kShortestInterval)
                continue;
            const double difference = std::fabs(spaced[k + 1].height - spaced[k].height);
            if (difference < least) {
                least = difference;
                pair = k;
            }
        }
        if (pair == spaced.size())
            break;
        spaced.erase(spaced.begin() + static_cast<std::ptrdiff_t>(pair),
                     spaced.begin() + static_cast<std::ptrdiff_t>(pair) + 2);
    }
    // High and low waters alternate: of two of a kind in a row the more extreme stays.
    std::vector<TideTurningPoint> found;
    for (const TideTurningPoint& point : spaced) {
        if (!found.empty() && found.back().highWater == point.highWater) {
            if (point.highWater ? point.height > found.back().height : point.height < found.back().height)
                found.back() = point;
            continue;
        }
        found.push_back(point);
    }
    return found;
}
