/*
 * Solves the triangle of water, stream and ground velocities from either end. One function works
 * in degrees with the sine rule to find the heading that holds a wanted track; the other works in
 * radians with north and east components to find the track a heading leads to. Both first answer a
 * vessel without way and a stream exactly along or against her by plain sums, then use the general
 * formula. No state is kept between calls.
 */
#include "tides/StreamVectors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kDegreesPerRadian = 57.2957795131;
// Compared with both speed and rate, in the caller's unit. It also keeps the division by speed
// below away from zero.
constexpr double kNoWay = 0.0001;
}  // namespace

bool ComputeCourseToSteer(double track, double speed, double set, double rate, double* course,
                          double* speedOverGround)
{
    auto give = [&](double c, double s) {
        if (course) *course = c;
        if (speedOverGround) *speedOverGround = s;
    };
    if (speed <= kNoWay) {
        give(set, rate);  // with no way on the vessel goes where the stream takes it
        return true;
    }
    if (rate <= kNoWay) {
        give(track, speed);
        return true;
    }
    if (track == set) {
        give(track, speed + rate);
        return true;
    }
    // Opposed directions leave only the difference: 5 against 2 gives the track at 3, 2 against 5
    // gives the set at 3, and equal speeds give the set at 0.
    if (track == set + 180 || track + 180 == set) {
        give(speed - rate > 0 ? track : set, std::fabs(speed - rate));
        return true;
    }
    double d = track - set;
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    // Sine rule: the correction angle's sine is to the rate as the sine of the angle between track
    // and set is to the speed. Track 0, speed 5, set 90, rate 1 gives d = -90 and ratio -0.2, so
    // the course is -11.54.
    const double ratio = std::sin(d / kDegreesPerRadian) * rate / speed;
    if (ratio > 1 || ratio < -1) {
        give(0, 0);
        return false;
    }
    const double e = std::asin(ratio) * kDegreesPerRadian;
    if (course) *course = track + e;
    if (!speedOverGround) return true;
    if (ratio == 0) {
        *speedOverGround = 0;
        return false;
    }
    // The triangle's third angle, opposite the ground speed. In the same example it is 78.46
    // degrees, and its sine times 1 / 0.2 gives 4.90.
    const double g = std::clamp(180 - std::fabs(e) - std::fabs(d), 0.0, 180.0);
    *speedOverGround = std::sin(g / kDegreesPerRadian) * rate / std::fabs(ratio);
    return true;
}

void ComputeTrackThroughStream(double heading, double speed, double set, double rate, double& track,
                               double& speedOverGround)
{
    constexpr double pi = std::numbers::pi;
    if (speed == 0) {
        track = set;
        speedOverGround = rate;
        return;
    }
    if (set == heading) {
        track = heading;
        speedOverGround = speed + rate;
        return;
    }
    if (std::fabs(set - heading) == pi) {
        if (speed > rate) {
            track = heading;
            speedOverGround = speed - rate;
        } else {
            track = set;
            speedOverGround = rate - speed;
        }
        return;
    }
    const double n = speed * std::cos(heading) + rate * std::cos(set);
    const double e = speed * std::sin(heading) + rate * std::sin(set);
    speedOverGround = std::sqrt(n * n + e * e);
    if (speedOverGround == 0) {
        // The stream cancels the vessel exactly: she stays put, heading unchanged.
        track = std::fmod(heading + 2 * pi, 2 * pi);
        return;
    }
    // The angle between heading and track, from its cosine and sine together: an arccosine
    // alone loses half the digits when the track lies close to the heading or its reverse.
    const double along = std::sin(heading) * e + std::cos(heading) * n;
    const double across = std::cos(heading) * e - std::sin(heading) * n;
    const double a = std::atan2(std::fabs(across), along);
    // The cosine and sine give only the size of the angle; the side the stream sets towards gives
    // its sign. Heading 0, speed 3, rate 4 yields 0.927 for a set of pi/2, and 2 pi - 0.927 for 3
    // pi/2.
    if (std::fmod(set - heading + 2 * pi, 2 * pi) < pi)
        track = std::fmod(heading + a + 2 * pi, 2 * pi);
    else
        track = std::fmod(heading - a + 2 * pi, 2 * pi);
}
