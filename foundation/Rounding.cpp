#include "foundation/Rounding.h"

#include <cmath>

double RoundHalfAwayFromZero(double value)
{
    if (!std::isfinite(value))
        return value;
    // Split into the whole part i and the fraction f (with the sign of the value); only a
    // fraction of at least one half in magnitude moves i, and always away from zero.
    const double fraction = std::fmod(value, 1.0);
    const double whole = value - fraction;
    if (whole >= 0.0 && fraction >= 0.5)
        return whole + 1.0;
    if (whole <= 0.0 && fraction <= -0.5)
        return whole - 1.0;
    return whole;
}
