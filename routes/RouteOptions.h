#pragma once
// The program options that routes and waypoints read: the sailing method and cross-track
// tolerance of new routes, the arrival-circle pen and the automatic renaming of default
// names. The shell loads them with the other program options at start and may change them;
// the values here are the defaults of a fresh installation.

#include <cstdint>

struct RouteOptions {
    int dividersRoutesComputeMode = 1;        // sailing method of new routes: 0 great circle, 1 rhumb
    bool enableCrossTrackAlarm = true;
    double crossTrackTolerance = 0.5;         // nautical miles
    std::uint32_t arrivalRadiusColour = 255;  // Windows colour value
    int arrivalRadiusThickness = 1;           // 1, 2 or 4
    int arrivalRadiusLineStyle = 0;           // Windows pen style 0..4, used at width 1 only
    bool autoResequenceWaypointNames = true;
    bool autoResequenceRouteWaypointNames = true;
};

// The program's options (user-interface thread).
RouteOptions& GetRouteOptions();
