#pragma once
// Where a new route point or boundary mark starts. Every reader of the library's files drops
// a position of exactly 0, 0, so a point left there would be lost on the next load: a new
// point starts between its neighbours instead, and one without any position is not kept.

#include <functional>
#include <utility>

namespace tessaly {

// Whether a position (radians) is one the files keep: anything but exactly 0, 0.
bool HasPosition(double longitude, double latitude);

// The start position of a new point placed before `index` (`count` or more appends) among
// `count` points whose positions (longitude, latitude in radians) `at` gives: midway between
// the two neighbours; past an end of an open line, the end leg continued by its own length;
// with one neighbour only, its position. A closed ring (a boundary) takes its last and first
// points as the neighbours of a point added at either end. False, and the position left
// alone, when no neighbour has a position.
bool ProposeNewPosition(int index, int count, const std::function<std::pair<double, double>(int)>& at, bool closed,
                        double& longitude, double& latitude);

}  // namespace tessaly
