/*
 * Folds each value into sums held in the caller's record, so mean, spread and range are up to date
 * after every call without the values being kept.
 */
#include "foundation/RunningStats.h"

#include <algorithm>
#include <cmath>

int UpdateRunningStats(double value, RunningStatsDef& stats)
{
    if (!stats.started || stats.count == 0) {
        stats.sum = 0.0;
        stats.sumOfSquares = 0.0;
        // Starting from the value, not 0, keeps an all-positive series from reporting a minimum of
        // 0.
        stats.minimum = value;
        stats.maximum = value;
        stats.count = 0;
        stats.started = 1;
    }
    ++stats.count;
    stats.sum += value;
    stats.mean = stats.sum / stats.count;
    stats.sumOfSquares += value * value;
    if (stats.count > 1) {
        const double radicand =
            (stats.sumOfSquares - stats.count * stats.mean * stats.mean) / (stats.count - 1);
        stats.spread = std::sqrt(std::max(0.0, radicand));
    }
    stats.minimum = std::min(stats.minimum, value);
    stats.maximum = std::max(stats.maximum, value);
    return stats.count;
}
