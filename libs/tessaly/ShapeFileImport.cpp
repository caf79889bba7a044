#include "libs/tessaly/ShapeFileImport.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/FileHelpers.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/LibraryImport.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/Waypoint.h"
#include "platform/Files.h"

namespace tessaly {

namespace {

constexpr const char* kSettingsName = "Import Shape";

std::string Format(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Shape files mark "no measure" with any value below -1e38; the largest double is kept as the
// same mark.
bool HasMeasure(const SHPObject& o, int v)
{
    // Only the Z and M kinds carry measures; shapelib gives the others zeros.
    const int type = o.nSHPType;
    const bool measured = type == SHPT_POINTZ || type == SHPT_ARCZ || type == SHPT_POLYGONZ ||
                          type == SHPT_MULTIPOINTZ || type == SHPT_POINTM || type == SHPT_ARCM ||
                          type == SHPT_POLYGONM || type == SHPT_MULTIPOINTM || type == SHPT_MULTIPATCH;
    return measured && o.padfM && o.padfM[v] > -1e38 && o.padfM[v] < 1e308;
}

template <typename List>
int IndexOfTitle(const List& list, const std::string& title)
{
    for (int i = 0; i < list.GetSize(); ++i) {
        if (list.GetAt(i)->m_fileTitle == title)
            return i;
    }
    return -1;
}

// Point k of the file becomes the waypoint "Wpt<k>" titled "<file title>_Wpt<k>"; importing the
// file again moves that waypoint instead of adding another.
void AddShapeWaypoint(CWaypointList& waypoints, const ImportShapeOptions& options, const std::string& title,
                      int number, double x, double y, std::vector<std::string>& taken)
{
    double lon = 0, lat = 0;
    if (!SetPositionFromDegrees(lon, lat, y, x))
        return;
    const std::string name = "Wpt" + std::to_string(number);
    const std::string fileTitle = platform::SafeFileNameComponent(title + "_" + name);
    const int existing = IndexOfTitle(waypoints, fileTitle);
    CWaypoint* waypoint = existing >= 0 ? waypoints.GetAt(existing) : new CWaypoint();
    if (existing < 0) {
        // A file of the title that another database keeps is never written over.
        waypoint->m_fileTitle = UniqueFileTitle(fileTitle, taken);
        waypoint->m_name = name;
        waypoints.Add(waypoint);
    }
    waypoint->m_longitude = lon;
    waypoint->m_latitude = lat;
    waypoint->m_labelMode = options.displayMode;
    if (options.iconMode >= 0)
        waypoint->m_symbolType = options.iconMode;
}

// Polygon k of the file (its outer ring) becomes the boundary "Boundary<k>" titled
// "<file title>_Boundary<k>", drawn with the dialog's fill choices; again, a second import
// replaces it.
void AddShapeBoundary(CBoundaryList& boundaries, const ImportShapeOptions& options, const std::string& title,
                      int number, const SHPObject& o, std::vector<std::string>& taken)
{
    const int end = o.nParts > 1 ? o.panPartStart[1] : o.nVertices;
    std::vector<WptDef> marks;
    for (int v = 0; v < end && v < o.nVertices; ++v) {
        WptDef mark;
        if (SetPositionFromDegrees(mark.Longitude, mark.Latitude, o.padfY[v], o.padfX[v]))
            marks.push_back(mark);
    }
    // A shape ring ends on its first vertex; a boundary closes itself.
    if (marks.size() > 1 && marks.front().Longitude == marks.back().Longitude &&
        marks.front().Latitude == marks.back().Latitude)
        marks.pop_back();
    if (marks.size() < 3)
        return;
    auto boundary = std::make_unique<CBoundary>();
    boundary->Reset();
    // Marks are named as the boundary list names new ones.
    for (std::size_t i = 0; i < marks.size(); ++i) {
        marks[i].Name = "BM" + std::to_string(i + 1);
        boundary->Add(marks[i]);
    }
    boundary->m_name = "Boundary" + std::to_string(number);
    boundary->m_fileTitle = platform::SafeFileNameComponent(title + "_" + boundary->m_name);
    boundary->m_colour = options.fillColour;
    boundary->m_fill = options.filled;
    boundary->m_fillStyle = static_cast<std::int16_t>(options.fillStyle);
    boundary->RebuildDrawingResources();
    const int existing = IndexOfTitle(boundaries, boundary->m_fileTitle);
    if (existing >= 0)
        boundaries.RemoveAt(existing);
    else
        // A file of the title that another database keeps is never written over.
        boundary->m_fileTitle = UniqueFileTitle(boundary->m_fileTitle, taken);
    boundaries.Add(boundary.release());
}

}  // namespace

void ConvertObjectToDegrees(CShape& shape, ShapeObjectDef& object)
{
    if (shape.geographic || !object.object)
        return;
    SHPObject& o = *object.object;
    for (int i = 0; i < o.nVertices; ++i) {
        const tagXY p = shape.GetPositionDegrees(o.padfX[i], o.padfY[i]);
        o.padfX[i] = std::fabs(p.x) > 180.0 ? 0.0 : p.x;
        o.padfY[i] = std::fabs(p.y) > 90.0 ? 0.0 : p.y;
    }
}

bool ReadShapeFileInDegrees(const std::string& path, CShape& shape)
{
    if (path.empty())
        return false;
    shape.path = path;
    shape.ReadProjection(path);
    if (!shape.HasUsableProjection())
        return false;
    shape.table.SetPath(path);
    shape.table.ReadFieldNames();
    if (!shape.ReadHeader())
        return false;
    SHPHandle handle = OpenShapeFile(path);
    if (!handle)
        return false;
    shape.records.clear();
    for (int i = 0; i < shape.recordCount; ++i) {
        std::unique_ptr<ShapeObjectDef> object = ReadShapeObject(handle, i);
        if (!object)
            continue;
        ConvertObjectToDegrees(shape, *object);
        shape.records.push_back(std::move(object));
    }
    SHPClose(handle);
    return true;
}

void ImportShapeOptions::Read()
{
    *this = ImportShapeOptions();
    CConfigFile file;
    if (!file.OpenForRead(kSettingsName))
        return;
    path = file.ReadText();
    lineWidth = file.ReadInt(0);
    penColour = file.ReadUInt(0);
    displayMode = file.ReadInt(0);
    iconMode = file.ReadInt(0);
    filled = file.ReadInt(0) != 0;
    fillStyle = file.ReadInt(0);
    fillColour = file.ReadUInt(0x0000FF);
}

bool ImportShapeOptions::Write() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName))
        return SaidUnlessWritten(SaveOutcome::kFailed, file.GetFilePath());
    file.WriteText("Path", path);
    file.WriteInt("Line Width", lineWidth);
    file.WriteUInt("Pen Colour", penColour);
    file.WriteInt("Display Mode", displayMode);
    file.WriteInt("Icon Mode", iconMode);
    file.WriteInt("Filled Flag", filled ? 1 : 0);
    file.WriteInt("Fill Style", fillStyle);
    file.WriteUInt("Fill Colour", fillColour);
    return SaidUnlessWritten(file.Save(), file.GetFilePath());
}

ShapeFileTable MakeShapeFileTable(const std::string& path)
{
    ShapeFileTable table;
    CShape shape;
    if (!ReadShapeFileInDegrees(path, shape))
        return table;
    table.readable = true;
    if (shape.records.size() == 1) {
        table.columns = {"X", "Y", "Z", "M", "Range", "Bearing"};
        const SHPObject& o = *shape.records[0]->object;
        for (int v = 0; v < o.nVertices; ++v) {
            std::vector<std::string> row = {Format("%.6lf", o.padfX[v]), Format("%.6lf", o.padfY[v]),
                                            Format("%.6lf", o.padfZ ? o.padfZ[v] : 0.0), "", "", ""};
            if (HasMeasure(o, v))
                row[3] = Format("%.6lf", o.padfM[v]);
            if (v > 0) {
                constexpr double kRad = 0.017453292519943;
                double range = 0, bearing = 0, reverse = 0;
                if (shape.ellipsoid.GetGreatCircleCourse(o.padfY[v - 1] * kRad, o.padfX[v - 1] * kRad,
                                                         o.padfY[v] * kRad, o.padfX[v] * kRad, &range, &bearing,
                                                         &reverse)) {
                    row[4] = Format("%.0lf", range);
                    row[5] = Format("%.0lf", bearing * 57.2957795131);
                }
            }
            table.rows.push_back(std::move(row));
        }
        return table;
    }
    table.columns = {"Type", "Vertices", "X", "Y", "Z", "M"};
    for (const auto& record : shape.records) {
        const SHPObject& o = *record->object;
        const int type = o.nSHPType;
        const char* kind = IsPointShape(type)     ? "Points"
                           : IsLineShape(type)    ? "Lines"
                           : IsPolygonShape(type) ? "Polygons"
                           : type == SHPT_MULTIPATCH ? "Multipatch"
                                                     : "None";
        std::vector<std::string> row = {kind, std::to_string(o.nVertices), "", "", "", ""};
        if (o.nVertices > 0) {
            row[2] = Format("%.3lf", o.padfX[0]);
            row[3] = Format("%.3lf", o.padfY[0]);
            row[4] = Format("%.3lf", o.padfZ ? o.padfZ[0] : 0.0);
            if (HasMeasure(o, 0))
                row[5] = Format("%.3lf", o.padfM[0]);
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::string ImportShapeObjects(const ImportShapeOptions& options, CWaypointList& waypoints, CRouteList& routes,
                               CBoundaryList& boundaries, bool* notWritten)
{
    const SaveFailuresSaidTogether action;  // what fails is said once, as the import ends
    CShape shape;
    const bool readable = ReadShapeFileInDegrees(options.path, shape);
    const std::string title = GetFileBaseName(options.path);
    bool hasLines = false, hasPoints = false, hasPolygons = false;
    if (readable) {
        for (const auto& record : shape.records) {
            hasLines = hasLines || IsLineShape(record->Type());
            hasPoints = hasPoints || IsPointShape(record->Type());
            hasPolygons = hasPolygons || IsPolygonShape(record->Type());
        }
    }
    // What the lists name before, for a refused or failed import to put them back.
    const std::string waypointsBefore = waypoints.m_databaseName;
    const int activeWaypointBefore = waypoints.m_activeWaypoint;
    const std::string routesBefore = routes.m_databaseName;
    const int activeRouteBefore = routes.m_activeRoute;
    const std::string boundariesBefore = boundaries.m_databaseName;
    // The route list is replaced only by a file that holds polylines: a file of points or
    // polygons leaves the open route database as it was.
    // Each kind the file holds becomes a database named after the file; one of that name on
    // disk is replaced or kept beside, as the user answers (NameAfterFile), each asked before
    // any list changes: a cancelled question imports nothing.
    CRouteList namedRoutes;
    CWaypointList namedWaypoints;
    CBoundaryList namedBoundaries;
    if ((hasLines && !NameAfterFile(namedRoutes, title)) || (hasPoints && !NameAfterFile(namedWaypoints, title)) ||
        (hasPolygons && !NameAfterFile(namedBoundaries, title))) {
        if (notWritten)
            *notWritten = true;
        return {};
    }
    if (hasLines) {
        routes.RemoveAll();
        routes.m_activeRoute = -1;
        routes.m_databaseName = namedRoutes.m_databaseName;
    }
    if (hasPoints) {
        // The old active index named a waypoint of the old database.
        waypoints.RemoveAll();
        waypoints.m_activeWaypoint = -1;
        waypoints.m_databaseName = namedWaypoints.m_databaseName;
    }
    if (hasPolygons) {
        boundaries.RemoveAll();
        boundaries.m_databaseName = namedBoundaries.m_databaseName;
    }
    int pointNumber = 0;
    int polygonNumber = 0;
    std::vector<std::string> routeTitles = RouteFileTitlesInUse();
    std::vector<std::string> waypointTitles = WaypointTitlesInUse(waypoints);
    std::vector<std::string> boundaryTitles = BoundaryFileTitlesInUse();
    for (const auto& record : shape.records) {
        const SHPObject& o = *record->object;
        if (IsPointShape(record->Type())) {
            for (int v = 0; v < o.nVertices; ++v)
                AddShapeWaypoint(waypoints, options, title, ++pointNumber, o.padfX[v], o.padfY[v], waypointTitles);
            continue;
        }
        if (IsPolygonShape(record->Type())) {
            AddShapeBoundary(boundaries, options, title, ++polygonNumber, o, boundaryTitles);
            continue;
        }
        if (!IsLineShape(record->Type()))
            continue;
        auto route = std::make_unique<CRoute>();
        route->SetDefaultProperties();
        route->m_labelMode = options.displayMode;
        route->m_symbolType = options.iconMode;
        route->m_normalColour = options.penColour;
        route->m_lineWidth = static_cast<std::uint16_t>(options.lineWidth);
        route->m_name = "Route" + std::to_string(routes.GetSize() + 1);
        for (int v = 0; v < o.nVertices; ++v) {
            RouteDef point;
            // Named as a route's unnamed points are named when it is saved.
            point.Name = "Wpt" + std::to_string(route->GetSize() + 1);
            if (SetPositionFromDegrees(point.Longitude, point.Latitude, o.padfY[v], o.padfX[v]))
                route->Add(point);
        }
        if (route->GetSize() < 2)
            continue;
        // Never another route's files, an earlier import's of this file included.
        route->SetFileName(UniqueFileTitle(title + "_" + route->m_name, routeTitles));
        route->Recalculate();
        routes.Add(route.release());
    }
    // All or nothing: every file the import makes is measured before the first is written.
    // Each list was named after the file: one replacing the database of its name takes that
    // database's objects with it.
    ImportedDatabases databases{.replacesTheDatabaseOfItsName = true};
    if (hasPoints)
        databases.waypoints = &waypoints;
    if (hasLines)
        databases.routes = &routes;
    if (hasPolygons)
        databases.boundaries = &boundaries;
    if (WriteImport(databases) != SaveOutcome::kWritten) {
        // Said already; every list is read back from the database it named before.
        waypoints.m_databaseName = waypointsBefore;
        waypoints.m_activeWaypoint = activeWaypointBefore;
        routes.m_databaseName = routesBefore;
        routes.m_activeRoute = activeRouteBefore;
        boundaries.m_databaseName = boundariesBefore;
        if (hasPoints)
            waypoints.ReadDatabase();
        if (hasLines)
            routes.ReadDatabase();
        if (hasPolygons)
            boundaries.ReadDatabase();
        if (notWritten)
            *notWritten = true;
        return {};
    }
    if (hasPoints)
        waypoints.SaveSettings();
    if (hasLines)
        routes.SaveSettings();

    std::string report;
    if (waypoints.GetSize() > 0)
        report += "Waypoints " + std::to_string(waypoints.GetSize()) + "\n";
    if (routes.GetSize() > 0)
        report += "Routes " + std::to_string(routes.GetSize()) + "\n";
    if (boundaries.GetSize() > 0)
        report += "Boundaries " + std::to_string(boundaries.GetSize()) + "\n";
    return report;
}

}  // namespace tessaly
