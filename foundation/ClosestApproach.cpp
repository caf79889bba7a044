/*
 * Takes the first point's motion relative to the second, so that one point moves past the origin,
 * and minimises its distance there in closed form.
 */
#include "foundation/ClosestApproach.h"

#include <cmath>

bool GetClosestApproach(const MovingPointDef& first, const MovingPointDef& second, double& time,
                        double& distance)
{
    const double ux = std::sin(first.course) * first.speed;
    const double uy = std::cos(first.course) * first.speed;
    const double wx = std::sin(second.course) * second.speed;
    const double wy = std::cos(second.course) * second.speed;
    const double rx = ux - wx;
    const double ry = uy - wy;
    const double px = first.x - second.x;
    const double py = first.y - second.y;

    const double rr = rx * rx + ry * ry;
    const bool moving = rr >= 1e-8;
    // Zero of the squared distance's derivative: p = (0, -10), r = (0, 10) gives 100 / 100 = 1.
    time = moving ? -(px * rx + py * ry) / rr : 0.0;

    const double dx = px + time * rx;
    const double dy = py + time * ry;
    distance = std::sqrt(dx * dx + dy * dy);
    return moving;
}
