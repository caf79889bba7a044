#include "foundation/GpxCoordinates.h"

#include <algorithm>
#include <cmath>

#include "foundation/NumberText.h"

namespace {

constexpr int kDecimals = 9;
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// Degrees rounded to the decimals written, so that a value a rounding error beyond a limit is
// compared as the text will show it.
double Rounded(double degrees)
{
    return std::round(degrees * 1e9) / 1e9;
}

}  // namespace

std::string FormatGpxLatitude(double radians)
{
    double degrees = radians * kDegreesPerRadian;
    if (std::isfinite(degrees))
        degrees = std::clamp(Rounded(degrees), -90.0, 90.0);
    return FormatFixedDecimals(degrees, kDecimals);
}

std::string FormatGpxLongitude(double radians)
{
    double degrees = radians * kDegreesPerRadian;
    if (std::isfinite(degrees)) {
        degrees = Rounded(degrees);
        if (degrees > 180.0 || degrees < -180.0)
            degrees = Rounded(std::remainder(degrees, 360.0));
    }
    return FormatFixedDecimals(degrees, kDecimals);
}
