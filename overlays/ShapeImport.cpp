/*
 * Turns the records of a shape file into waypoints, routes and boundaries, and lists a file's
 * contents as a preview. An import checks every vertex, asks the user where something would be
 * replaced, builds the new objects, writes whole new databases under staging names and has the
 * journal put them in place together. The open lists change only after that, so every earlier way
 * out leaves them as they were. The preview opens the file by the same steps but changes nothing.
 */
#include "overlays/ShapeImport.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

#include "foundation/ConfigFile.h"
#include "foundation/FileHelpers.h"
#include "foundation/PlaneGeometry.h"
#include "overlays/Shape.h"
#include "overlays/ShapeImportJournal.h"
#include "routes/BoundaryFile.h"
#include "routes/DatabaseLimits.h"
#include "routes/DatabaseSaves.h"
#include "routes/BoundaryList.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"
#include "routes/WaypointFile.h"
#include "routes/WaypointList.h"

namespace {

constexpr const char* kOwner = "Import Shape";
constexpr double kRadToDeg = 57.2957795131;

// Takes radians, x as longitude and y as latitude. The small allowance keeps a pole that rounding
// has pushed just past a quarter turn. Longitude may reach a full turn either way, so files
// counting 0 to 360 degrees pass as well as those counting -180 to 180: 359 degrees is about 6.27,
// below 6.28.
bool IsPosition(const tagXY& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.y) <= M_PI / 2 + 1e-12 &&
           std::fabs(p.x) <= 2 * M_PI;
}

std::string Format(const char* format, double value)
{
    // A value whose text needs more than 63 characters is cut short by snprintf, not written past
    // the end.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A shape prepared the way both the preview and the import read it.
bool PrepareShape(CShape& shape, const std::string& path)
{
    // Only the header decides the result. A projection that cannot be used is left noted in the
    // shape, for the import to refuse and the preview to show.
    shape.path = path;
    shape.ReadProjection(path);
    shape.table.SetPath(path);
    shape.table.ReadFieldNames();
    return shape.ReadHeader();
}

// The converted vertices of one part of a record. Lines and polygons keep their parts separate, as
// each part becomes one route or boundary; points are poured into a single flat list.
struct PartPositions {
    int type = 0;
    std::vector<tagXY> positions;
};

// Writes the list's database under the staging name the journal gives it: the writer's result,
// and the file that could not be written (the database, or the journal).
template <class File, class List>
int WriteStaged(ShapeImportJournal& journal, const List& list, std::string& failedFile)
{
    const std::string place = list.GetDatabasePath();
    // Set before anything can fail, so that each early return already names the database; only a
    // journal failure overwrites it.
    failedFile = place;
    if (place.empty())
        return kFileCannotOpen;
    // A database its next start would refuse is not staged: the refusal names its place.
    if (!File::DatabaseFits(place, list))
        return routes::kFileRefused;
    const std::string staging = journal.Stage(place);
    if (staging.empty()) {
        failedFile = ShapeImportJournal::Path();
        return kFileCannotOpen;
    }
    // The writer is given the staging name alone, so the database at its real place stays
    // untouched until PutInPlace. Callers take 1 as success and anything else as failure.
    File file;
    return file.WriteDatabase(staging, list);
}

}  // namespace

// Goes back to the defaults first, so a missing file does not leave the object's earlier values
// standing. The lines are read by position, without their keys, so the order here must match
// Write: a line added in the middle of only one of them would shift every value after it.
void ImportShapeSettings::Read()
{
    *this = ImportShapeSettings{};
    CConfigFile config;
    if (!config.OpenForRead(kOwner))
        return;
    path = config.ReadText();
    lineWidth = config.ReadInt(1);
    penColour = config.ReadUInt(0xFF0000);
    displayMode = config.ReadInt(0);
    waypointSymbol = config.ReadInt(-1);
    routeSymbol = config.ReadInt(-1);
    filled = config.ReadBool(true);
    fillStyle = config.ReadInt(0);
    fillColour = config.ReadUInt(255);
}

bool ImportShapeSettings::Write() const
{
    CConfigFile config;
    if (!config.OpenForWrite(kOwner))
        return false;
    config.WriteText("Path", path);
    config.WriteInt("Line Width", lineWidth);
    config.WriteUInt("Pen Colour", penColour);
    config.WriteInt("Display Mode", displayMode);
    config.WriteInt("Waypoint Symbol", waypointSymbol);
    config.WriteInt("Route Symbol", routeSymbol);
    config.WriteBool("Filled Flag", filled);
    config.WriteInt("Fill Style", fillStyle);
    config.WriteUInt("Fill Colour", fillColour);
    // The result of Close is the result of the save, so it has to be passed on.
    return config.Close();
}

// A confirmation that is not given counts as a yes. The result is marked imported only at the very
// end; every other return carries an error text, a cancellation or a refusal.
ShapeImportResult ImportShapeFile(const std::string& path, const ImportShapeSettings& options,
                                  CWaypointList& waypoints, CRouteList& routes, CBoundaryList& boundaries,
                                  const std::function<bool()>& confirmRouteReplacement,
                                  const std::function<bool(const std::string& question)>& confirmReplaceDatabase)
{
    ShapeImportResult result;
    // An import a crash stopped is finished or undone before this one reads the databases.
    RecoverShapeImport();
    CShape shape;
    if (!PrepareShape(shape, path) || !shape.LoadRecords()) {
        result.error = path + ": the file cannot be read as a shape file";
        return result;
    }
    if (!shape.HasUsableProjection()) {
        result.error = path + ": " + shape.projectionError;
        return result;
    }
    // First pass: every position, so that a bad vertex refuses the import before any list
    // has changed.
    std::vector<tagXY> points;
    std::vector<PartPositions> lines, polygons;
    for (int i = 0; i < shape.recordCount; ++i) {
        // A record that cannot be had is passed over, not held against the file. It still counts
        // in the record numbers of the messages, which come from i.
        const ShapeObjectDef* record = shape.GetObject(i);
        if (!record || !record->object)
            continue;
        const int type = record->Type();
        if (!IsPointShape(type) && !IsLineShape(type) && !IsPolygonShape(type))
            continue;
        const SHPObject& o = *record->object;
        // A point record is taken as one part holding all its vertices. A line or polygon record
        // that states no parts is still visited once, and PartRange then gives the vertices to
        // read.
        const int parts = IsPointShape(type) ? 1 : std::max(o.nParts, 1);
        for (int part = 0; part < parts; ++part) {
            int first = 0, end = o.nVertices;
            if (!IsPointShape(type))
                record->PartRange(part, first, end);
            PartPositions positions;
            positions.type = type;
            for (int v = first; v < end; ++v) {
                const tagXY p = shape.GetPositionRadians(o.padfX[v], o.padfY[v]);
                if (!IsPosition(p)) {
                    // Both numbers are counted from 1, and the vertex is counted through the whole
                    // record, not the part: in a record of two parts of four vertices, the first
                    // vertex of the second part has v = 4 and is reported as vertex 5.
                    result.error = path + ": vertex " + std::to_string(v + 1) + " of record " + std::to_string(i + 1) +
                                   " is not a position";
                    return result;
                }
                positions.positions.push_back(p);
            }
            // An empty part makes no object and takes no number in the names. A file with nothing
            // but empty parts ends in the "holds no points, lines or polygons" error below.
            if (positions.positions.empty())
                continue;
            if (IsPointShape(type))
                points.insert(points.end(), positions.positions.begin(), positions.positions.end());
            else if (IsLineShape(type))
                lines.push_back(std::move(positions));
            else
                polygons.push_back(std::move(positions));
        }
    }
    if (points.empty() && lines.empty() && polygons.empty()) {
        result.error = path + ": the file holds no points, lines or polygons";
        return result;
    }

    // A file of lines replaces the whole route database: the user agrees first when it holds
    // routes.
    if (!lines.empty() && routes.GetCount() > 0 && confirmRouteReplacement && !confirmRouteReplacement()) {
        result.cancelled = true;
        return result;
    }

    const std::string base = GetFileBaseName(path);
    // Each database takes the file's name: one of that name that another database is on disk is
    // replaced only when the user agrees.
    const auto agrees = [&](const auto& list, bool written) {
        // Answers yes without asking when the import does not write this kind of database, or when
        // no other database holds the name.
        return !written || !confirmReplaceDatabase || !NameTakenByAnotherDatabase(list, base) ||
               confirmReplaceDatabase(DatabaseNameQuestion(list, base));
    };
    // Asked in the order waypoints, routes, boundaries; the first no cancels the import and the
    // remaining questions are not put.
    if (!agrees(waypoints, !points.empty()) || !agrees(routes, !lines.empty()) ||
        !agrees(boundaries, !polygons.empty())) {
        result.cancelled = true;
        return result;
    }
    // Numbers run over parts, not records: from "coast.shp", a single record of two line parts
    // gives the routes "coast 1" and "coast 2", a record of one part just "coast".
    auto nameOf = [&](std::size_t k, std::size_t count) {
        return count == 1 ? base : base + " " + std::to_string(k + 1);
    };
    // One pattern for all waypoints and one for all route points; the loops change only the
    // position. The second is taken before the symbols are set, so the two share the label mode
    // but not the symbol.
    CWaypoint point;
    point.labelMode = options.displayMode;
    CWaypoint routePoint = point;
    point.SetSymbol(options.waypointSymbol);
    routePoint.SetSymbol(options.routeSymbol);
    // Runs twice, on the list to be staged and later on the open list, so that both get the same
    // points and the same renumbering.
    const auto addPoints = [&](CWaypointList& list) {
        for (const tagXY& p : points) {
            point.position = p;
            list.Add(point);
        }
        list.RenumberDefaultNames();
    };
    // The routes are handed over to the database, never copied, so each leg is computed once.
    std::vector<std::unique_ptr<CRoute>> newRoutes;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        auto route = std::make_unique<CRoute>();
        route->name = nameOf(k, lines.size());
        route->SetLineWidth(options.lineWidth);
        route->SetColour(options.penColour, false);
        route->showLegLabels = false;
        for (const tagXY& p : lines[k].positions) {
            routePoint.position = p;
            route->AppendPoint(routePoint);
        }
        newRoutes.push_back(std::move(route));
    }
    // Kept until the end because they are added twice: to the list that is staged and, once the
    // files are in place, to the open one.
    std::vector<CBoundary> newBoundaries;
    for (std::size_t k = 0; k < polygons.size(); ++k) {
        CBoundary boundary;
        boundary.name = nameOf(k, polygons.size());
        boundary.colour = options.fillColour;
        boundary.fillStyle = options.fillStyle;
        boundary.filled = options.filled;
        // Trimmed in place: a square stored as five vertices, the last equal to the first, becomes
        // four marks. The size test spares a ring of one vertex, which is its own first and last
        // and would otherwise be left empty.
        std::vector<tagXY>& ring = polygons[k].positions;
        // A shape-file ring repeats its first vertex at the end; a boundary closes itself.
        if (ring.size() > 1 && ring.front().x == ring.back().x && ring.front().y == ring.back().y)
            ring.pop_back();
        for (const tagXY& p : ring) {
            BoundaryMarkDef mark;
            mark.position = p;
            boundary.AddMark(mark);
        }
        newBoundaries.push_back(std::move(boundary));
    }

    // Every changed database is written, as it will be, before any list in memory changes, and
    // under a staging name beside its place: only when all are written do they take their
    // places, together even across a crash. A database that cannot be written leaves every
    // open database and every file as it was, so that the screen never shows what the files do
    // not hold.
    ShapeImportJournal staged;
    // A refusal returns without an error text, because the user has already been told of it.
    // Otherwise the path tells the two failures apart: the journal's own path gets the journal
    // message, any other the database message.
    const auto failed = [&](const std::string& file, int code) {
        result.refused = code == routes::kFileRefused;
        if (result.refused)
            return result;
        result.error = file == ShapeImportJournal::Path()
                           ? file + ": the shape import journal cannot be written; nothing was imported and the open "
                                    "databases are kept as they were"
                           : file + ": the database cannot be written (code " + std::to_string(code) +
                                 "); the open databases are kept as they were";
        return result;
    };
    std::string failedFile;
    if (!points.empty()) {
        // The staged database holds the open list's waypoints followed by the new ones. Its name
        // is assigned directly; SetFileName is called on the open list only once the files are in
        // place.
        CWaypointList fresh;
        fresh.name = base;
        for (int i = 1; i <= waypoints.GetCount(); ++i)
            fresh.Add(*waypoints.GetAt(i));
        addPoints(fresh);
        if (const int written = WriteStaged<CWaypointFile>(staged, fresh, failedFile); written != 1)
            return failed(failedFile, written);
    }
    // Declared outside the block because these same routes move into the open list after the files
    // are in place. The existing routes are not carried over, since a file of lines replaces them.
    std::unique_ptr<CRouteList> freshRoutes;
    if (!lines.empty()) {
        freshRoutes = std::make_unique<CRouteList>();
        freshRoutes->name = base;
        for (std::unique_ptr<CRoute>& route : newRoutes)
            freshRoutes->Append(std::move(route));
        if (const int written = WriteStaged<CRouteFile>(staged, *freshRoutes, failedFile); written != 1)
            return failed(failedFile, written);
    }
    if (!polygons.empty()) {
        // As with the waypoints, the existing boundaries stay and the new ones follow; GetAt
        // counts from 1.
        CBoundaryList fresh;
        fresh.name = base;
        for (int i = 1; i <= boundaries.GetCount(); ++i)
            fresh.Add(*boundaries.GetAt(i));
        for (const CBoundary& boundary : newBoundaries)
            fresh.Add(boundary);
        if (const int written = WriteStaged<CBoundaryFile>(staged, fresh, failedFile); written != 1)
            return failed(failedFile, written);
    }
    // An empty name marks a kind this import does not change. Names have to agree with what was
    // staged: the journal's check objects to a name without its staged database and to one that
    // differs from it.
    staged.SetNames(points.empty() ? std::string() : base, lines.empty() ? std::string() : base,
                    polygons.empty() ? std::string() : base);
    // The last step that can fail. From here on the files are the new ones and the lists in memory
    // only have to follow.
    if (std::string file; !staged.PutInPlace(file))
        return failed(file, kFileCannotOpen);

    // All written: the lists take what their files now hold.
    if (!points.empty()) {
        waypoints.SetFileName(base);
        addPoints(waypoints);
        result.waypoints = static_cast<int>(points.size());
    }
    if (freshRoutes) {
        routes.ReplaceAll(std::move(*freshRoutes));
        routes.SetFileName(base);
        // Counted from the parts read, as the routes themselves have been moved away by now.
        result.routes = static_cast<int>(lines.size());
    }
    if (!polygons.empty()) {
        boundaries.SetFileName(base);
        for (const CBoundary& boundary : newBoundaries)
            boundaries.Add(boundary);
        result.boundaries = static_cast<int>(polygons.size());
    }
    result.imported = true;
    return result;
}

// An empty path or an unreadable file gives a preview not opened, without columns or rows. A
// projection that cannot be converted does not stop it: the rows are still made and the error goes
// along with them. The number of records picks one of two layouts with different columns.
ShapePreview MakeShapePreview(const std::string& path)
{
    ShapePreview preview;
    if (path.empty())
        return preview;
    CShape shape;
    if (!PrepareShape(shape, path) || !shape.LoadRecords())
        return preview;
    preview.opened = true;
    preview.projectionError = shape.projectionError;
    // A file without Z or M values has no array for them; the cell then stays blank, so that it
    // does not pass for a measured zero.
    auto cell = [](const double* values, int v, const char* format) {
        return values ? Format(format, values[v]) : std::string();
    };
    if (shape.recordCount == 1) {
        preview.columns = {"X", "Y", "Z", "M", "Range", "Bearing"};
        const ShapeObjectDef* record = shape.GetObject(0);
        if (!record || !record->object)
            return preview;
        const SHPObject& o = *record->object;
        for (int v = 0; v < o.nVertices; ++v) {
            std::vector<std::string> row = {cell(o.padfX, v, "%.6f"), cell(o.padfY, v, "%.6f"),
                                            cell(o.padfZ, v, "%.6f"), "", "", ""};
            if (o.padfM && o.padfM[v] > -1e38)  // below is the format's "no data"
                row[3] = Format("%.6f", o.padfM[v]);
            preview.rows.push_back(std::move(row));
        }
        // The step from vertex v - 1 to v goes into the row of the vertex it starts from: three
        // vertices fill rows 0 and 1, and the last row keeps both cells blank. All rows must exist
        // before this loop, as it writes to them by index.
        for (int v = 1; v < o.nVertices; ++v) {
            double range = 0, bearing = 0;
            // Geographic coordinates are measured along the great circle on the file's ellipsoid.
            // Anything else, including geographic coordinates whose projection cannot be used, is
            // measured as a plane in the file's own numbers.
            if (shape.geographic && shape.HasUsableProjection()) {
                const tagXY a = shape.GetPositionRadians(o.padfX[v - 1], o.padfY[v - 1]);
                const tagXY b = shape.GetPositionRadians(o.padfX[v], o.padfY[v]);
                double reverse = 0;
                // Here a bad vertex only leaves the cells of its steps blank, whereas the import
                // refuses the whole file for it.
                if (!IsPosition(a) || !IsPosition(b) ||
                    !shape.ellipsoid.GetGreatCircleCourse(a.y, a.x, b.y, b.x, &range, &bearing, &reverse))
                    continue;
            } else {
                range = GetBearingAndDistance(o.padfX[v - 1], o.padfY[v - 1], o.padfX[v], o.padfY[v], &bearing);
            }
            preview.rows[static_cast<std::size_t>(v - 1)][4] = Format("%.3f", range);
            preview.rows[static_cast<std::size_t>(v - 1)][5] = Format("%.3f", bearing * kRadToDeg);
        }
        return preview;
    }
    preview.columns = {"Type", "Vertices", "X", "Y", "Z", "M"};
    for (int i = 0; i < shape.recordCount; ++i) {
        // Records that cannot be had get no row, so a row's place in the list may be lower than
        // its record's number in an import message.
        const ShapeObjectDef* record = shape.GetObject(i);
        if (!record || !record->object)
            continue;
        const SHPObject& o = *record->object;
        const int type = o.nSHPType;
        std::string kind = IsPointShape(type)     ? "Points"
                           : IsLineShape(type)    ? "Lines"
                           : IsPolygonShape(type) ? "Polygons"
                           : type == SHPT_MULTIPATCH ? "Multipatch"
                                                     : "None";
        std::vector<std::string> row = {kind, std::to_string(o.nVertices), "", "", "", ""};
        // A record without vertices has no first one to show; it keeps its row, with a count of 0
        // and blank coordinates.
        if (o.nVertices > 0) {
            row[2] = cell(o.padfX, 0, "%.3f");
            row[3] = cell(o.padfY, 0, "%.3f");
            row[4] = cell(o.padfZ, 0, "%.3f");
            row[5] = cell(o.padfM, 0, "%.3f");
        }
        preview.rows.push_back(std::move(row));
    }
    return preview;
}
