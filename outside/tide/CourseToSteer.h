#pragma once
// What the course-to-steer window shows, without widgets: the vessel (position, speed), the
// waypoint steered for, the tidal stream at the vessel from the nearest tidal diamond, the
// track to the waypoint and the heading that makes it good through the stream.

#include <optional>
#include <string>

#include "foundation/XY.h"

class CNP159;
class CTidalDiamond;

struct CourseToSteerResult {
    double track = 0.0;           // degrees true, rhumb line from the vessel to the waypoint
    double distance = 0.0;        // nautical miles
    double set = 0.0;             // degrees true, towards; kNoValue: no stream known here
    double rate = 0.0;            // knots; kNoValue: no stream known here
    std::optional<double> course;  // degrees true, 0 to 360; none when the stream is too strong
    double speedOverGround = 0.0;  // knots, along the track
};

class CCourseToSteer {
public:
    // Either may be null (no stream then).
    void SetTides(CNP159* tides, CTidalDiamond* diamonds);
    // Position x longitude, y latitude (radians); speed through the water in knots.
    void SetVessel(const tagXY& position, double speed);
    // The vessel's fix is lost: its position, and all that is worked from it, read "n/a" until
    // the next SetVessel.
    void SetVesselLost();
    bool IsVesselLost() const { return lost_; }
    // `active` false: no waypoint (name and position ignored).
    void SetWaypoint(bool active, const std::string& name, const tagXY& position);

    // None without a waypoint or a vessel position.
    std::optional<CourseToSteerResult> Compute() const;
    // The lines shown: vessel, waypoint, track, stream and course to steer; "No Active Waypoint"
    // without a waypoint; "n/a" for the vessel and every value worked from it while its fix is
    // lost.
    std::string Text() const;

private:
    CNP159* tides_ = nullptr;
    CTidalDiamond* diamonds_ = nullptr;
    std::optional<tagXY> vessel_;
    double speed_ = 0.0;
    bool lost_ = false;
    bool active_ = false;
    std::string name_;
    tagXY waypoint_;
};
