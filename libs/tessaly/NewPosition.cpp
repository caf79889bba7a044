/*
 * Works out a start position from the points beside the insertion index, treating longitude and
 * latitude in radians as plain plane coordinates. ProposeNewPosition reads the neighbours through
 * `at`, takes one at exactly 0, 0 as missing, and has Along either interpolate or run on past the
 * second point. The two output values are written on the success path alone.
 */
#include "libs/tessaly/NewPosition.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace tessaly {

namespace {

using Position = std::pair<double, double>;  // longitude, latitude

constexpr double kPi = std::numbers::pi;

double WrapLongitude(double longitude)
{
    return std::remainder(longitude, 2.0 * kPi);
}

// `from` moved by `fraction` of the way to `to`, the short way round in longitude.
Position Along(const Position& from, const Position& to, double fraction)
{
    // From 179 to -179 degrees the plain difference is -358; the remainder makes it 2, so the
    // midpoint is at 180 and not at 0.
    const double dLon = std::remainder(to.first - from.first, 2.0 * kPi);
    return {WrapLongitude(from.first + fraction * dLon), from.second + fraction * (to.second - from.second)};
}

}  // namespace

bool HasPosition(double longitude, double latitude)
{
    return !(longitude == 0.0 && latitude == 0.0);
}

bool ProposeNewPosition(int index, int count, const std::function<std::pair<double, double>(int)>& at, bool closed,
                        double& longitude, double& latitude)
{
    if (count <= 0)
        return false;
    if (index < 0 || index > count)
        index = count;
    const auto placed = [&](int i) -> std::optional<Position> {
        // The range check lets the code below ask for `index - 2` or `index + 1` without testing
        // the ends first.
        if (i < 0 || i >= count)
            return std::nullopt;
        const Position p = at(i);
        return HasPosition(p.first, p.second) ? std::optional<Position>(p) : std::nullopt;
    };
    std::optional<Position> before = placed(index - 1);
    std::optional<Position> after = placed(index);
    if (closed && count >= 2) {
        if (index == 0 || index == count) {
            before = placed(count - 1);
            after = placed(0);
        }
    }
    std::optional<Position> result;
    // On an open line a missing neighbour can also be an inner point without a position; the leg
    // on the other side is then continued just as at an end.
    if (before && after) {
        result = Along(*before, *after, 0.5);
    } else if (!closed && before && placed(index - 2)) {
        // A fraction of 2 goes as far beyond the second point as the first lies before it:
        // latitudes 10 and 12 give 14.
        result = Along(*placed(index - 2), *before, 2.0);  // past the last point
    } else if (!closed && after && placed(index + 1)) {
        result = Along(*placed(index + 1), *after, 2.0);  // before the first point
    } else if (before || after) {
        result = before ? before : after;
    }
    if (!result)
        return false;
    // A line continued past a pole ends at the neighbour instead.
    if (std::fabs(result->second) >= kPi / 2.0)
        result = before ? before : after;
    longitude = result->first;
    latitude = result->second;
    return true;
}

}  // namespace tessaly
