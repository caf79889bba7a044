#pragma once
// A waypoint: a named position with its chart symbol, label, optional arrival circle and
// description. The same object is the position part of every route point.
//
// Positions are x longitude, y latitude in radians; both kNoValue when not set. Texts are
// Windows-1252 bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/NotAvailable.h"
#include "foundation/RareText.h"
#include "foundation/WindowPoint.h"
#include "foundation/XY.h"

class IChartMapping;

// Symbol sizes of the symbol set, 0 (smallest) to 4.
using SYMBOL_SIZE = int;

// The plain record through which waypoints and route points are read and written.
struct WptRecordDef {
    std::string name;
    std::string description;
    std::string filePath;
    std::vector<std::string> texts;  // carried, never filled (reserved bytes of the binary record)
    tagXY position{kNoValue, kNoValue};
    std::int32_t labelMode = 3;
    std::int32_t symbol = 8;
    std::uint32_t flags = 0;
    std::uint8_t display = 1;
    std::uint8_t showArrivalCircle = 0;
    std::int32_t index = -1;
    double arrivalRadius = 0.5;
};

// Sets the record defaults (which differ from a new waypoint's: label mode 3, radius 0.5).
void ClearWaypointRecord(WptRecordDef& record);

class CWaypoint {
public:
    // Symbol numbers of the symbol set, and the one stored for a number outside them.
    static constexpr int kNoSymbol = -1;
    static constexpr int kLastSymbol = 31;
    static constexpr int kFallbackSymbol = 6;
    // The longest file path text the program keeps.
    static constexpr std::size_t kMaxFilePath = 259;

    CWaypoint() = default;
    CWaypoint(const CWaypoint& other) { Copy(other); }
    ~CWaypoint() = default;
    // Copies every stored member but the flash state.
    void Copy(const CWaypoint& other);
    CWaypoint& operator=(const CWaypoint& other)
    {
        Copy(other);
        return *this;
    }

    // Takes every record field and clears `active`; `flashOn` keeps its value. The symbol is
    // not limited here.
    void AssignRecord(const WptRecordDef& record);
    void ToRecord(WptRecordDef& record) const;
    // Sets `active` and restarts the flashing from off.
    void SetActive(bool on);
    // Keeps -1..31; any other number stores 6.
    void SetSymbol(int symbol);
    // Bit 0: same name (exact) when asked by bit 0; bit 1: exactly the same position when
    // asked by bit 1. Callers ask with 3 and test for 3.
    int Compare(const CWaypoint& other, int what) const;
    // True when the position is on the chart and the point lies strictly within 8 pixels of
    // its window point on both axes.
    bool HitTest(const POINT& point, IChartMapping& chart) const;
    bool HasPosition() const { return position.x != kNoValue && position.y != kNoValue; }
    // The waypoint's identity for as long as the program runs: every waypoint made (a copy
    // too) gets its own and no later one gets it again, even at the same address; assignment
    // and Copy keep the target's. What must know "the same waypoint as before" compares these.
    std::uint64_t GetSerial() const { return serial_; }

    // Every route point holds a waypoint, and a route may have a million points: the members
    // are ordered to leave no gaps, and the texts few waypoints have take a pointer each until
    // they hold something (104 bytes in all, where the file's record of a point is some 95).
    bool active = false;
    bool display = true;
    bool showArrivalCircle = false;
    bool flashOn = false;
    std::int32_t index = -1;
    std::int32_t labelMode = 1;  // 0 none, 1 name, 2 position, 3 name and position
    std::int32_t symbol = 8;
    std::uint32_t flags = 0;
    double arrivalRadius = 0.0;  // nautical miles
    std::string name;
    RareText description;  // CR LF line breaks
    RareText filePath;
    tagXY position{kNoValue, kNoValue};

private:
    static std::uint64_t NextSerial();
    std::uint64_t serial_ = NextSerial();
};

// The sort order of waypoint names in the waypoint list: WP2 before WP10, names that differ in
// their first two characters by case-insensitive text, names beginning with a digit first.
// -1, 0 or 1.
int CompareWaypointNames(const std::string& a, const std::string& b);
