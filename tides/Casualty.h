#pragma once
// Casualties reported in distress: range and bearing from the reference position (the AIS base
// station) and, for those marked to use the tides, the position they have drifted to with the
// tidal stream, stepped every 5 seconds by the frame's drift timer. The list lives for the run.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/XY.h"
#include "geodesy/Spheroid.h"

class CNP159;
class CTidalDiamond;

struct CasualtyDef {
    // Empty texts and positions, use tides off; the three times become `now` (program clock).
    void Reset(double now);

    std::string name;
    std::int32_t type = 0;  // 0 Default, 1 Ship, 2 Leisure, 3 Person
    double reportedTime = 0.0;
    std::string comment;
    tagXY reportedPosition{};  // x longitude, y latitude, radians
    double range = 0.0;        // metres from the reference position
    double bearing = 0.0;      // degrees from the reference position
    double driftTime = 0.0;    // program clock of the last drift step
    double updateTime = 0.0;
    tagXY predictedPosition{};
    bool useTides = false;
    double streamSet = 0.0;   // degrees
    double streamRate = 0.0;  // m/s
    CXYArray driftTrack;
};

class CCasualty {
public:
    static constexpr const char* kSettingsName = "Casualty";
    static constexpr int kDriftTimerId = 6;
    static constexpr int kDriftIntervalMs = 5000;

    // Display flags from the settings file "Casualty" (defaults: tides, geographic position).
    CCasualty();

    // New reported and predicted position at `now`; range and bearing recomputed; the drift
    // starts again with an empty track. False for an index outside the list.
    bool SetPosition(std::size_t index, const tagXY& position, double now);
    bool SetPosition(std::size_t index, const tagXY& position);
    // Stores the reference position and recomputes every range and bearing.
    void UpdateRangeBearing(const tagXY& reference);
    // One drift pass at program clock `now` (the frame's timer passes GetLocalSeconds), with
    // the stream of the nearest diamond for tide time `tideTime`. Casualties that do not use
    // the tides, or when no diamond is known, only get their update time.
    void UpdateDrift(double now, std::int64_t tideTime);
    bool UpdateDrift();
    [[nodiscard]] bool WriteSettings() const;

    std::vector<CasualtyDef> casualties;
    CNP159* tides = nullptr;
    CTidalDiamond* diamonds = nullptr;
    CSpheroid ellipsoid;
    tagXY referencePosition{};
    bool showTides = true;
    bool showRangeBearing = false;
    bool showGeogPosition = true;
    bool showGridPosition = false;
    bool showComment = false;
    std::int32_t selected = -1;

private:
    void ComputeRangeBearing(CasualtyDef& c) const;
};
