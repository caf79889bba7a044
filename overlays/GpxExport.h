#pragma once
// The GPX export of the program's waypoints, chosen routes and chosen boundaries, its
// "ExportGPX" settings, and the table of a GPX track's points the track list shows.

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "foundation/FileReadLimit.h"

class CBoundaryList;
class CGPX;
class CRouteList;
class CWaypointList;
struct GpxTrackDef;

// The symbols a GPX export may give its waypoints, route points and boundary marks.
extern const std::array<const char*, 17> kGpxSymbolNames;
// The name of symbol `index`; the first for an index outside the table.
const char* GpxSymbolName(int index);

struct ExportGpxSettings {
    std::string fileName = "ExportGPX";
    int waypointSymbol = 0;
    int routeSymbol = 1;
    int boundarySymbol = 2;

    // Missing file: the defaults above; an existing file without a symbol line gives 0 for
    // it; an empty name is "ExportGPX".
    void Read();
    [[nodiscard]] bool Write() const;
};

struct GpxExportChoice {
    bool waypoints = true;
    std::vector<bool> routes;      // by position in the route list; missing entries: not chosen
    std::vector<bool> boundaries;  // by position in the boundary list
    int waypointSymbol = 0;
    int routeSymbol = 1;
    int boundarySymbol = 2;
};

// "<output folder><file name>.GPX", the name made one safe file-name component.
std::string GpxExportPath(const std::string& fileName);

// Writes the GPX file: metadata bounds over every waypoint, route point and boundary mark with
// a position (chosen or not), then the waypoints (when chosen), the chosen routes, and the
// chosen boundaries of three marks or more as closed routes. Objects without a position are
// left out. A file past the most the program's GPX reader takes is refused before anything is
// written (said by its name and figures); one that could not be written fails unsaid. Either
// way the previous file is untouched.
SaveOutcome ExportToGpx(const std::string& path, const CWaypointList& waypoints, const CRouteList& routes,
                 const CBoundaryList& boundaries, const GpxExportChoice& choice,
                 std::optional<std::time_t> fixedTime = std::nullopt);

// The point table of one track (Windows-1252 texts; the degree sign is the byte 0xB0).
struct GpxTrackTable {
    std::vector<std::string> columns;
    std::vector<bool> centred;  // per column: centred, else left-aligned
    std::vector<std::vector<std::string>> rows;
};

// Empty (no columns) for a track index outside the tracks or a track without points.
GpxTrackTable MakeGpxTrackTable(const CGPX& gpx, int trackIndex);

// Time since a track's first point: "01:02:00", "05:30" under an hour, "1 Day 01:00:00",
// "2 Days 00:05" (the hours are dropped from any rest under an hour).
std::string FormatTimeFromStart(double seconds);
