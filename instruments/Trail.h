#pragma once
// Trails: the past positions of a moving object, kept in a bounded list and drawn as dots.
// CTrail is the point list of every AIS and ARPA target; CSingleTrail adds the display
// settings and is the own vessel's trail. Points are (longitude, latitude) in trail units of
// 1/1296000 degree (degrees x 1296000, about 0.09 m of latitude), oldest first.

#include <cstdint>

#include "foundation/XY.h"

class CConfigFile;

// Display settings of a trail or of all the trails of a target list.
struct TrailSettingsDef {
    bool enable = false;                // "Enable Trail": collect and draw
    bool show = false;                  // "Show Trail": draw
    std::uint32_t colour = 0x00FFFF;    // "Trail Colour": RGB(255,255,0), red in the low byte
    std::int32_t maxSize = 32768;       // "Max Trail Size": most points kept, 60..32768
    std::int16_t dotSize = 3;           // "Dot Size": dot radius in pixels, 2..5
    bool join = false;                  // "Join Together": dots joined by lines
    std::int32_t lineStyle = 0;         // "Line Style": pen style of the joining lines
};

inline constexpr double kTrailUnitsPerDegree = 1296000.0;
inline constexpr std::int32_t kMinTrailSize = 60;
inline constexpr std::int32_t kMaxTrailSize = 32768;

// The seven lines, in order, after the owner's own lines. A missing "Show Trail" line reads
// as true; sizes out of range are clamped as documented above (Max below 60 becomes 60,
// above 32768 becomes 32768; Dot Size outside 2..5 becomes 3).
void LoadTrailSettings(CConfigFile& file, TrailSettingsDef& settings);
void SaveTrailSettings(CConfigFile& file, const TrailSettingsDef& settings);

class CTrail : public CXYArray {
public:
    virtual ~CTrail() = default;

    // Converts the position (radians) to trail units; when it lies more than one unit from
    // `last` in longitude or latitude, cuts the trail to make room (Trim), appends the point
    // and remembers it in `last`. Returns whether the point was appended.
    bool AddPoint(double longitude, double latitude, int maxSize, tagXY& last);
    // Leaves at most maxSize - 1 points (the newest), so one more point keeps the trail
    // within maxSize. Sizes below 1 are taken as 1.
    void Trim(int maxSize);
    // The point in radians; (0, 0) at or beyond the end.
    tagXY GetPoint(int index) const;
};

class CSingleTrail : public CTrail {
public:
    ~CSingleTrail() override = default;

    // The own vessel's append, with its own settings' size.
    bool AddPoint(double longitude, double latitude) { return CTrail::AddPoint(longitude, latitude, settings.maxSize, last); }

    tagXY last;  // the last appended point, in trail units
    TrailSettingsDef settings;
};
