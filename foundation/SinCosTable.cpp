/*
 * Fills two 360-entry tables with sines and cosines and folds a whole number of degrees into 0 to
 * 359, so a lookup costs one array read.
 */
#include "foundation/SinCosTable.h"

#include <cmath>

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943;
}

void CSinCosTable::Build()
{
    for (int i = 0; i < 360; ++i) {
        sines[i] = std::sin(i * kRadiansPerDegree);
        cosines[i] = std::cos(i * kRadiansPerDegree);
    }
}

int CSinCosTable::Index(long long degrees)
{
    // A negative angle counts back from 359: -1 is 359, -90 is 270, -360 is 0.
    if (degrees < 0)
        degrees = 359 - ((359 - degrees) % 360);
    return static_cast<int>(degrees % 360);
}
