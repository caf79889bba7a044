#pragma once
// Turning a shape file's records into the program's waypoints, routes and boundaries, the
// "Import Shape" settings of the import dialog, and the preview of a file before the import.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CBoundaryList;
class CRouteList;
class CWaypointList;

struct ImportShapeSettings {
    std::string path;
    int lineWidth = 1;                    // 1, 2 or 4
    std::uint32_t penColour = 0xFF0000;  // route colour
    int displayMode = 0;                  // label mode of new waypoints and route points
    int waypointSymbol = -1;
    int routeSymbol = -1;
    bool filled = true;
    int fillStyle = 0;
    std::uint32_t fillColour = 255;  // boundary colour

    // A missing settings file gives the defaults above.
    void Read();
    [[nodiscard]] bool Write() const;
};

struct ShapeImportResult {
    bool imported = false;  // false: nothing changed, `error` says why (empty when cancelled)
    bool cancelled = false; // the user kept the route database
    bool refused = false;   // a database would pass its limit: its refusal has been said
    std::string error;
    int waypoints = 0;
    int routes = 0;
    int boundaries = 0;
};

// Imports every point, line and polygon record of the shape file (other kinds are skipped):
//  - points: one waypoint per vertex, added to the waypoint list;
//  - lines: the route list is emptied (an active route is first deactivated) and one route is
//    made per part, named after the file ("base" for a file of one route, else "base 1",
//    "base 2", ...);
//  - polygons: one boundary per part, added to the boundary list, named the same way.
// Each list that received objects takes the file's base name as its database name and is
// written. Positions come through the file's projection; a file whose ".prj" names a system
// the program cannot convert, or a vertex that is no position, refuses the whole import before
// anything changes. Every changed database is written before any list changes: one that
// cannot be written refuses the import, the lists as they were. When the file holds lines and
// the route list holds routes, `confirmRouteReplacement` (when given) is asked first; false
// cancels the import with nothing changed. So does no to `confirmReplaceDatabase` (when given),
// asked for each database the import writes whose name is another database's on disk.
ShapeImportResult ImportShapeFile(const std::string& path, const ImportShapeSettings& options,
                                  CWaypointList& waypoints, CRouteList& routes, CBoundaryList& boundaries,
                                  const std::function<bool()>& confirmRouteReplacement = {},
                                  const std::function<bool(const std::string& question)>& confirmReplaceDatabase = {});

// The preview list of a file: for a file of one record its vertices with the range and bearing
// of each step; else one row per record (kind, vertex count, first vertex).
struct ShapePreview {
    bool opened = false;  // false: the file cannot be read as a shape file
    std::string projectionError;  // the ".prj" cannot be converted (the import will refuse)
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

ShapePreview MakeShapePreview(const std::string& path);
