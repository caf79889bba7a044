#pragma once
// Closest point of approach of two points moving at constant speed and course in the plane.

// A moving point: position (x east, y north), speed, and course as a grid bearing in radians.
struct MovingPointDef {
    double x = 0.0;
    double y = 0.0;
    double speed = 0.0;
    double course = 0.0;
};

// Time from now at which the two points are closest, and their distance then, in the units of
// the inputs (distance units and distance per time unit). The time is negative when the
// approach lies in the past. When the relative speed is negligible (its square below 1e-8)
// the time is 0, the distance is the present one and the result false.
bool GetClosestApproach(const MovingPointDef& first, const MovingPointDef& second, double& time,
                        double& distance);
