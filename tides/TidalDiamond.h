#pragma once
// Tidal diamonds: tidal-stream stations with hourly directions and rates at springs and neaps,
// tabulated relative to high (or low) water at a standard port.
//
// Rates are metres per second, directions degrees true (towards which the stream runs),
// positions radians, times signed 64-bit seconds made the way the tide tables make them
// (see StandardPorts.h). The diamond list is filled once before the tidal-stream thread
// starts; afterwards only each diamond's computed values (set, rate, arrow) change, and they
// are guarded by the stream mutex (see TidalStreamThread.h).

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/FileReadLimit.h"
#include "foundation/WindowPoint.h"
#include "foundation/XY.h"
#include "geodesy/Spheroid.h"

class CNP159;
class CStandardPort;
class CStandardPortList;

struct TidalStreamEntry {
    double hours = 0.0;       // from the reference, negative before it
    std::int32_t direction = 0;  // whole degrees
    double spring = 0.0;      // m/s
    double neap = 0.0;        // m/s
};

struct TidalDiamondDef {
    static constexpr int kMaxEntries = 25;

    // Room for every hour a record may hold, each empty.
    TidalDiamondDef() = default;
    // Room for `hours` hours (at most kMaxEntries): a diamond read from a file keeps only the
    // hours it has.
    explicit TidalDiamondDef(int hours);

    void Reset();

    std::string label;     // chart number in three digits and one or two letters: "049A"
    std::string portCode;  // the standard port the hours refer to
    std::string portName;  // filled when linked; empty when the port is unknown
    tagXY position{};      // x longitude, y latitude
    char reference = 'H';  // 'H' hours from high water, 'L' from low water
    std::int32_t entryCount = 0;
    // The hours in time order; at least entryCount of them. Held apart from the record so that
    // a diamond of thirteen hours does not carry room for twenty-five: the thousands of a
    // coast's diamonds take a third of the memory they did.
    std::vector<TidalStreamEntry> entries = std::vector<TidalStreamEntry>(kMaxEntries);
    double currentSet = 0.0;   // degrees, at the last computed time
    double currentRate = 0.0;  // m/s
    POINT arrow[8]{};       // screen units about the diamond's screen position
    CStandardPort* standardPort = nullptr;  // not owned
};

// The stream of a time between two tabulated hours.
struct InterpolatedStream {
    double direction = 0.0;
    double spring = 0.0;
    double neap = 0.0;
};

class CTidalDiamond {
public:
    static constexpr const char* kSettingsName = "TidalDiamond";
    static constexpr const char* kFileName = "TidalDiamond";
    static constexpr const char* kFileExtension = "TDD";
    // A diamond takes 32 bytes and 5 for each of its hours, about a hundred with the usual 13:
    // the diamonds printed on every chart of a coast run to some thousands, under half a
    // megabyte. 2 MiB holds four times that. In memory a diamond takes some 250 bytes and 32
    // for each hour (the hours as the stream computations use them, with its computed stream
    // and arrow): about 7 times its bytes with 13 hours, 8 with none, so the limit keeps the
    // diamonds under 17 MB.
    static constexpr std::uint64_t kMostFileBytes = std::uint64_t{2} << 20;
    static constexpr FileKind kFileKind{"tidal diamonds file",
                                        "The program goes on without tidal diamonds and leaves the file as it is."};
    static constexpr const char* kMissingPortsFile = "Missing.txt";

    enum DisplayMode : std::int32_t {
        ModeNone = 0,
        ModeDiamonds = 1,
        ModeDiamondsWithIndex = 2,
        ModeRealTimeStreams = 3,
        ModeSetAndDrift = 4,
    };

    // A diamond farther than this from a position gives no stream there (nautical miles).
    static constexpr double kDefaultMaxDistanceNm = 10.0;

    // Empty list, WGS 1984, display settings from the settings file "TidalDiamond"
    // (mode, on, spare, "Maximum Diamond Distance" in nautical miles; defaults 3, off, 0, 10).
    CTidalDiamond();

    // The diamond file "TidalDiamond.TDD" of the tide folder; true when it could be opened,
    // also when it held no diamond.
    bool ReadDiamondFile();
    // The same for any file path (tools, tests).
    bool ReadDiamondFile(const std::string& path);
    // The diamonds built into the program.
    void LoadBuiltInDiamonds();
    // Links every diamond to its standard port and lists the codes of ports not found, one a
    // line, in "Missing.txt" of the tide folder (a run of diamonds with the same missing port
    // gives one line). A diamond whose port is not found is unlinked: it has no stream.
    // Returns the missing codes, each once, in diamond order.
    std::vector<std::string> WriteMissingPorts(CStandardPortList& ports, const CNP159& tides);
    std::vector<std::string> WriteMissingPorts(CStandardPortList& ports, const CNP159& tides,
                                               const std::string& missingPath);

    // Nearest by a local flat metric from the ellipsoid's radii; null for an empty list and
    // when the nearest lies farther than the distance limit (its stream says nothing of the
    // water here). The first of equally near diamonds wins.
    TidalDiamondDef* FindNearest(double lon, double lat) const;
    // The diamond nearest to a leg: the least distance from the diamond to the leg's nearest
    // point (an end or a point between); the first of equally near diamonds wins. Null for an
    // empty list and when that diamond lies farther than the distance limit from the leg.
    TidalDiamondDef* FindNearestToLeg(double lon1, double lat1, double lon2, double lat2) const;
    // Distance in metres from a diamond to the nearest point of a leg, in a plane about the
    // diamond by the ellipsoid's radii at its latitude.
    double DistanceToLeg(const TidalDiamondDef& diamond, double lon1, double lat1, double lon2, double lat2) const;
    // Distance in metres from a position to a diamond by the same flat metric.
    double DistanceTo(const TidalDiamondDef& diamond, double lon, double lat) const;

    // True when the nearest diamond has a stream: it is linked to its standard port. Without
    // one there is no stream at the position (not a slack one).
    bool HasStreamAt(double lon, double lat) const;

    // The nearest diamond's stream computed for time `t` (set degrees, rate m/s), under the
    // stream mutex. Both kNoValue when no diamond lies within the distance limit or the nearest
    // has no standard port: no stream is known there, which is not a stream of 0.
    std::pair<double, double> GetStreamAt(double lon, double lat, std::int64_t t, const CNP159& tides);
    // The same for the current time (GetSystemTimeAsTimeT).
    std::pair<double, double> GetStreamNow(double lon, double lat, const CNP159& tides);

    std::mutex& StreamMutex() { return m_streamMutex; }

    // ---- Display mode (the mode commands of the main frame) ----
    // Selecting the mode already on switches the display off; another mode is selected and
    // switched on; 0 switches off. True when the tidal-stream thread is needed afterwards.
    bool SelectDisplayMode(std::int32_t mode);
    bool IsModeOn(std::int32_t mode) const { return displayOn && displayMode == mode; }
    // Modes 3 and 4 show computed streams and keep the thread running.
    bool NeedsStreams() const { return displayMode == ModeRealTimeStreams || displayMode == ModeSetAndDrift; }

    std::vector<std::unique_ptr<TidalDiamondDef>> diamonds;
    bool spareFlag = false;
    CSpheroid ellipsoid;
    double spareValue = -1.0;
    std::int32_t displayMode = ModeRealTimeStreams;
    bool displayOn = false;
    std::int32_t spareSetting = 0;
    // The distance limit of FindNearest and FindNearestToLeg, nautical miles; not above 0:
    // the default.
    double maxDistanceNm = kDefaultMaxDistanceNm;

private:
    double FlatDistance(const TidalDiamondDef& d, double lon, double lat, double m, double n, double cosLat) const;
    double LimitMetres() const;
    void Radii(double lat, double& m, double& n) const;

    std::mutex m_streamMutex;
};

// Direction, spring and neap rate `seconds` from the reference, from `count` hourly entries in
// ascending time.
InterpolatedStream InterpolateTidalStream(double seconds, int count, const TidalStreamEntry* entries);
// The same for a diamond's hours; hours past those held count as empty ones.
InterpolatedStream InterpolateTidalStream(double seconds, int count, const std::vector<TidalStreamEntry>& entries);
// Set, rate and arrow of the diamond for time `t`; nothing for a null diamond or one without a
// standard port.
void ComputeDiamondStream(std::int64_t t, const CNP159& tides, TidalDiamondDef* diamond);
void ComputeDiamondStreamNow(const CNP159& tides, TidalDiamondDef* diamond);
// The same for a day of year, year and seconds of day of the program clock (the local wall
// clock): the stream of that instant, as the live display shows it then.
void ComputeDiamondStreamAt(int dayOfYear, int year, double secondsOfDay, const CNP159& tides,
                            TidalDiamondDef* diamond);
// The arrow polygon from the current set and rate: all (0, 0) when the rate is not above 0.
void ComputeStreamArrow(TidalDiamondDef& diamond);

// One hourly value of the built-in table, DDDSSNN (direction, spring and neap in tenths of a
// knot), as an entry at `hours`.
TidalStreamEntry DecodeBuiltInHourlyValue(long value, double hours);
