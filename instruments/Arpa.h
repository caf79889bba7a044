#pragma once
// The radar (ARPA) target list. The radar reports its tracked targets as TTM (range and
// bearing from the own ship, speed, course, CPA and TCPA) and TLL (latitude and longitude);
// OSD may carry the own ship's heading, course and speed. Each report becomes a position on
// WGS 84, optionally appended to the target's trail. Targets stay until the list is cleared:
// a radar that loses a target reports it with status L rather than going quiet.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/XY.h"
#include "geodesy/Spheroid.h"
#include "instruments/ArpaTarget.h"
#include "instruments/Trail.h"

// One radar target: the TTM block, then what the list derives from the reports.
struct ArpaTargetRecord : ArpaTargetDef {
    std::string nameText;            // the report's name, or "#T%02d" of the number
    tagXY position;                  // longitude, latitude in radians; (0, 0) = none
    double gridEasting = 0.0;
    double gridNorthing = 0.0;
    CTrail trail;
    tagXY lastTrailPoint;            // trail units
    double lastReport = 0.0;         // local seconds of the last report

    bool HasPosition() const { return position.x != 0.0 || position.y != 0.0; }
};

struct ArpaSettingsDef {
    bool enableZadov = true;          // "Enable Zadov": read the radar's sentences at all
    bool computeChecksums = true;     // "Compute Checksums": sentences must carry a valid one
    bool labelTargets = true;
    bool labelName = true;
    bool labelRangeBearing = false;
    bool labelPosition = false;
    bool labelCpa = false;
    bool labelCourse = false;
    std::int32_t targetTimeout = 300; // seconds; kept for the monitor, no target is aged out
    bool filterData = false;          // the chart layer's range filter
    std::int32_t rangeFilter = 5;
    bool useOsd = false;              // own heading, course and speed from the radar's OSD
    TrailSettingsDef trail;
};

// The colours of the target symbols and labels in one display mode (0x00BBGGRR).
struct ArpaColoursDef {
    std::uint32_t tracking, query, lost;                       // circle and vector pens
    std::uint32_t trackingBox, queryBox, lostBox;              // label boxes
    std::uint32_t trail;
};
ArpaColoursDef GetArpaColours(int displayMode, std::uint32_t trailColour);

class CArpa {
public:
    static constexpr std::string_view kSettingsName = "ARPA Settings";

    CArpa();  // reads the settings; a missing file leaves the defaults
    virtual ~CArpa() = default;
    CArpa(const CArpa&) = delete;
    CArpa& operator=(const CArpa&) = delete;

    bool LoadSettings();
    [[nodiscard]] bool SaveSettings() const;

    // The target number of a TTM or TLL report that was stored, else -1.
    std::int16_t ParseSentence(std::string_view sentence);

    // From the gyro; ignored with "Use OSD". -1 means none.
    void SetOwnHeading(double headingDegrees);
    // From the GPS (knots, degrees); ignored with "Use OSD".
    void SetOwnSpeedCourse(double speed, double course);
    // Radians; (0, 0) = none.
    void SetOwnPosition(double longitude, double latitude) { ownPosition = {longitude, latitude}; }

    ArpaTargetRecord* FindTarget(std::int16_t number);
    int GetCount() const { return static_cast<int>(m_targets.size()); }
    ArpaTargetRecord* GetTarget(int n) { return n >= 0 && n < GetCount() ? m_targets[n].get() : nullptr; }
    const ArpaTargetRecord* GetTarget(int n) const { return n >= 0 && n < GetCount() ? m_targets[n].get() : nullptr; }
    void Clear() { m_targets.clear(); }

    // With "Filter Data" on and a positive "Range Filter" (nautical miles): whether the target's
    // reported range lies beyond it. A range in a unit the radar should not send is kept.
    bool IsBeyondRangeFilter(const ArpaTargetRecord& target) const;

    // The label lines joined by line feeds; empty when no label is shown.
    std::string GetTargetLabel(const ArpaTargetRecord& target) const;
    // The direction (degrees, clockwise from up on the chart before `angle`) of the target's
    // vector; false when its course is unknown or relative with no own heading.
    bool GetVectorDirection(const ArpaTargetRecord& target, double& degrees) const;

    void SetDisplayMode(int mode) { displayMode = mode; }
    ArpaColoursDef GetColours() const { return GetArpaColours(displayMode, settings.trail.colour); }

    void SetClock(std::function<double()> clock) { m_clock = std::move(clock); }

    CSpheroid spheroid;
    tagXY ownPosition;
    OwnShipDataDef ownShip;
    int displayMode = 0;
    ArpaSettingsDef settings;

private:
    ArpaTargetRecord& FindOrCreate(std::int16_t number);
    void StoreTtm(const ArpaTargetDef& report);
    void StoreTll(std::int16_t number, double latitude, double longitude, char status);
    void AppendTrail(ArpaTargetRecord& target);
    double Now() const;

    std::vector<std::unique_ptr<ArpaTargetRecord>> m_targets;
    std::function<double()> m_clock;
};
