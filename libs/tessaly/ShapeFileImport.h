#pragma once
// Shape files in the library: the conversion of a record's vertices to degrees, the table the
// "Import Shape File" dialog shows of a file, its "Import Shape" settings, and the import that
// turns the file's polylines into routes of a route database named after the file.
//
// The file, its index, attribute table and ".prj" are read with the program's shape reader
// (overlays/Shape.h). A ".prj" naming a coordinate system that reader cannot convert makes the
// file unreadable here: its coordinates are not positions.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "libs/tessaly/Export.h"
#include "overlays/Shape.h"

namespace tessaly {

class CBoundaryList;
class CRouteList;
class CWaypointList;

// Turns the vertices of a record of a projected file into longitude (X) and latitude (Y) in
// degrees on the file's own datum; a geographic file's records are left as they are. A
// latitude beyond 90 degrees becomes 0, a longitude beyond 180 degrees becomes 0. Only X and
// Y change: convert each record once.
void ConvertObjectToDegrees(CShape& shape, ShapeObjectDef& object);

// Reads the file's projection, field names, header and every record (in degrees). False when
// the file cannot be read or its projection cannot be converted.
bool ReadShapeFileInDegrees(const std::string& path, CShape& shape);

// "Import Shape", read by position.
struct ImportShapeOptions {
    std::string path;
    int lineWidth = 1;
    std::uint32_t penColour = 0xFF0000;
    int displayMode = 0;
    int iconMode = -1;
    bool filled = true;
    int fillStyle = 0;
    std::uint32_t fillColour = 0x0000FF;

    void Read();
    // Saves the settings; a failure is said by the file's name. True when written.
    [[nodiscard]] bool Write() const;
};

struct ShapeFileTable {
    bool readable = false;  // false: the table is empty and nothing can be imported
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

// One record: its vertices with the range (metres) and bearing (degrees) from the previous
// one; several records: one row each (kind, vertex count, first vertex).
ShapeFileTable MakeShapeFileTable(const std::string& path);

// The import: each polyline of two or more valid vertices becomes a route "Route<n>" (files
// "<file title>_Route<n>", numbered on while a route file has that title, so that a second
// import never writes over a route another database keeps) of a new route database named after
// the file, which replaces the route list's content. A file with points or polygons makes a new
// waypoint or boundary database named after it holding a waypoint "Wpt<k>" per point and a
// boundary "Boundary<k>" per polygon of three marks or more (its outer ring), titled after the
// file and numbered in file order. A database of the file's name on disk is replaced or kept
// beside, the new one then "<title>(2)", ..., as the user answers (NameAfterFile); a cancelled
// question changes nothing, sets `notWritten` (when given) and returns an empty report. Only
// the lists of the kinds the file holds are changed and written. Returns the report ("Waypoints
// %d\n" ... for the lists that hold objects). Every file is measured before the first is
// written: a refused or failed import, said already, writes nothing, puts every list back, sets
// `notWritten` (when given) and returns an empty report.
std::string ImportShapeObjects(const ImportShapeOptions& options, CWaypointList& waypoints, CRouteList& routes,
                               CBoundaryList& boundaries,
                               bool* notWritten = nullptr);

}  // namespace tessaly
