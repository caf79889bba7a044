#include "foundation/Rounding.h"

#include <cmath>

double RoundHalfAwayFromZero(double value)
{
    if (!std::isfinite(value))
        return value;
    // std::round is exact and rounds halves away from zero; adding zero turns the negative
    // zero it gives for small negative values into plain zero, as callers have always had.
    return std::round(value) + 0.0;
}
