/*
 * Works out the course a vessel must steer to make good the rhumb line to the active waypoint
 * through the tidal stream, and writes it as text. The setters store the inputs, Compute derives a
 * fresh result from them, and Text lays it out. Positions are in radians with x as longitude and y
 * as latitude, speeds are in knots, and kNoValue marks an unknown number.
 */
#include "outside/tide/CourseToSteer.h"

#include <cmath>

#include "outside/tide/TideText.h"
#include "foundation/AngleText.h"
#include "foundation/NotAvailable.h"
#include "tides/StreamVectors.h"
#include "tides/TidalDiamond.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kKnotsPerMetrePerSecond = 3600.0 / 1852.0;

// Rhumb line on the sphere: course (degrees) and distance (nautical miles, minutes of arc).
void SphericalRhumbLine(const tagXY& from, const tagXY& to, double& course, double& distance)
{
    const double dLat = to.y - from.y;
    double dLon = to.x - from.x;
    // Takes the short way across the 180 degree meridian: from 179 E to 179 W the difference is
    // -358 degrees, which becomes 2.
    if (std::fabs(dLon) > kPi) dLon -= std::copysign(2.0 * kPi, dLon);
    const double dPsi = std::log(std::tan(kPi / 4.0 + to.y / 2.0) / std::tan(kPi / 4.0 + from.y / 2.0));
    // On a due east or west course both differences are zero and the quotient has no value, so the
    // cosine of the latitude replaces it. At 60 degrees, one degree of longitude then gives 30
    // miles.
    const double q = std::fabs(dPsi) > 1e-12 ? dLat / dPsi : std::cos(from.y);
    // atan2 gives -180 to 180; adding 360 and taking the remainder turns -90 into 270.
    course = std::fmod(std::atan2(dLon, dPsi) / kRadiansPerDegree + 360.0, 360.0);
    distance = std::hypot(dLat, q * dLon) / kRadiansPerDegree * 60.0;
}

}  // namespace

// The pointers are kept, not owned, so both objects must outlive their use here. With either one
// null, Compute works without a stream.
void CCourseToSteer::SetTides(CNP159* tides, CTidalDiamond* diamonds)
{
    tides_ = tides;
    diamonds_ = diamonds;
}

void CCourseToSteer::SetVessel(const tagXY& position, double speed)
{
    lost_ = false;
    if (position.x == kNoValue || position.y == kNoValue)
        vessel_.reset();
    else
        vessel_ = position;
    // An unknown or negative speed counts as stopped.
    speed_ = speed == kNoValue || speed < 0.0 ? 0.0 : speed;
}

void CCourseToSteer::SetVesselLost()
{
    // The flag tells a lost source from a position never known: both leave vessel_ empty, but Text
    // words them differently. The next SetVessel clears it.
    lost_ = true;
    vessel_.reset();
    speed_ = 0.0;
}

void CCourseToSteer::SetWaypoint(bool active, const std::string& name, const tagXY& position)
{
    active_ = active;
    name_ = active ? name : std::string();
    waypoint_ = position;
}

std::optional<CourseToSteerResult> CCourseToSteer::Compute() const
{
    if (!active_ || !vessel_) return std::nullopt;
    CourseToSteerResult result;
    SphericalRhumbLine(*vessel_, waypoint_, result.track, result.distance);
    if (tides_ && diamonds_ && diamonds_->HasStreamAt(vessel_->x, vessel_->y)) {
        const auto [set, rate] = diamonds_->GetStreamNow(vessel_->x, vessel_->y, *tides_);
        result.set = set;
        // The rate arrives in metres per second, so 0.5 becomes about 0.97 knots; the unknown mark
        // must not be scaled or it would no longer be recognised.
        result.rate = rate == kNoValue ? kNoValue : rate * kKnotsPerMetrePerSecond;
    } else {
        // No diamond near the vessel: no stream is known, which is shown as such; the course
        // is worked without one.
        result.set = result.rate = kNoValue;
    }
    const bool stream = result.set != kNoValue && result.rate != kNoValue;
    double course = 0.0;
    // An unknown stream goes in as zero, while the result keeps kNoValue for the display. The
    // course stays empty unless the vessel makes headway over the ground. The double remainder
    // brings it into 0 to 360, so -10 becomes 350.
    if (ComputeCourseToSteer(result.track, speed_, stream ? result.set : 0.0, stream ? result.rate : 0.0, &course,
                             &result.speedOverGround) &&
        result.speedOverGround > 0.0)
        result.course = std::fmod(std::fmod(course, 360.0) + 360.0, 360.0);
    return result;
}

std::string CCourseToSteer::Text() const
{
    std::string text;
    if (lost_)
        text += "Vessel: n/a\n";
    else if (vessel_)
        text += "Vessel: " + FormatAngle(vessel_->y, ANGLE_LATITUDE, ANGLE_DM) + "  " +
                FormatAngle(vessel_->x, ANGLE_LONGITUDE, ANGLE_DM) + "  " + TideNumberText("%.1f kn", speed_) + "\n";
    else
        text += "Vessel: no position\n";
    if (!active_) return text + "No Active Waypoint\n";
    text += "Waypoint: " + name_ + "  " + FormatAngle(waypoint_.y, ANGLE_LATITUDE, ANGLE_DM) + "  " +
            FormatAngle(waypoint_.x, ANGLE_LONGITUDE, ANGLE_DM) + "\n";
    // Must come before Compute, which gives no result for a lost vessel and would leave out the
    // "n/a" lines.
    if (lost_) return text + "Track: n/a  Distance: n/a\nCourse to Steer: n/a\n";
    const std::optional<CourseToSteerResult> result = Compute();
    // With an active waypoint and no lost source, an empty result means the vessel has no
    // position, which the first line already says.
    if (!result) return text;
    text += "Track: " + TideNumberText("%05.1f", result->track) + "  Distance: " + TideNumberText("%.2f NM", result->distance) + "\n";
    if (result->set == kNoValue || result->rate == kNoValue)
        text += "Tidal Stream: none (no tidal diamond near the vessel)\n";
    else
        text += "Tidal Stream: " + TideNumberText("%05.1f", result->set) + "  " + TideNumberText("%.1f kn", result->rate) + "\n";
    if (result->course)
        text += "Course to Steer: " + TideNumberText("%05.1f", *result->course) + "  SOG: " +
                TideNumberText("%.1f kn", result->speedOverGround) + "\n";
    else
        text += "Course to Steer: none, the stream is too strong\n";
    return text;
}
