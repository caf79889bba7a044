#include "overlays/GpxImport.h"

#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "overlays/Gpx.h"
#include "overlays/ShapeImportJournal.h"
#include "platform/Files.h"
#include "routes/DatabaseLimits.h"
#include "routes/DatabaseSaves.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"
#include "routes/WaypointFile.h"
#include "routes/WaypointList.h"

namespace {

// Whether replacing a database loses something: it holds objects, or the file of the new name
// is another database's and would be overwritten.
template <class List>
bool NeedsQuestion(const List& list, const std::string& newName)
{
    return list.GetCount() > 0 || NameTakenByAnotherDatabase(list, newName);
}

// Writes the list's database under the staging name the journal gives it: the writer's result.
template <class File, class List>
int WriteStaged(ShapeImportJournal& journal, const List& list)
{
    const std::string staging = journal.Stage(list.GetDatabasePath());
    if (staging.empty())
        return kFileCannotOpen;
    return File().WriteDatabase(staging, list);
}

}  // namespace

std::string GpxDatabaseName(const std::string& gpxTitle) { return platform::SafeFileNameComponent(gpxTitle); }

GpxImportResult ImportGpxIntoDatabases(const CGPX& gpx, const std::string& gpxTitle, CWaypointList& waypoints,
                                       CRouteList& routes, const ReplaceQuestion& ask, const WaypointShaper& shapeWaypoint)
{
    GpxImportResult result;
    result.databaseName = GpxDatabaseName(gpxTitle);
    result.redraw = !gpx.waypoints.empty() || !gpx.routes.empty() || !gpx.tracks.empty();
    const auto agree = [&](const std::string& question) { return !ask || ask(question); };
    // An import a crash stopped is finished or undone before this one writes.
    RecoverShapeImport();

    // Every question is asked and every new database made before anything is written.
    std::unique_ptr<CWaypointList> freshWaypoints;
    if (!gpx.waypoints.empty()) {
        const std::string question = "The waypoint database \"" + waypoints.name + "\" (" +
                                     std::to_string(waypoints.GetCount()) + " waypoints) will be replaced by the " +
                                     std::to_string(gpx.waypoints.size()) + " waypoints of \"" + gpxTitle +
                                     "\", saved as \"" + result.databaseName + "\". Continue?";
        if (!NeedsQuestion(waypoints, result.databaseName) ||
            agree(question)) {
            freshWaypoints = std::make_unique<CWaypointList>();
            freshWaypoints->name = result.databaseName;
            for (const GpxWaypointDef& w : gpx.waypoints) {
                CWaypoint waypoint;
                waypoint.name = w.name;
                waypoint.description = w.description;
                waypoint.position = {w.longitude, w.latitude};
                waypoint.flags = 0;
                if (shapeWaypoint)
                    shapeWaypoint(w, waypoint);
                freshWaypoints->Add(waypoint);
            }
        }
    }
    std::unique_ptr<CRouteList> freshRoutes;
    if (!gpx.routes.empty()) {
        const std::string question = "The route database \"" + routes.name + "\" (" +
                                     std::to_string(routes.GetCount()) + " routes) will be replaced by the " +
                                     std::to_string(gpx.routes.size()) + " routes of \"" + gpxTitle +
                                     "\", saved as \"" + result.databaseName + "\". Continue?";
        if (!NeedsQuestion(routes, result.databaseName) ||
            agree(question)) {
            freshRoutes = std::make_unique<CRouteList>();
            freshRoutes->name = result.databaseName;
            for (const auto& r : gpx.routes) {
                if (!r)
                    continue;
                // Each appended point adds its leg; the route is then handed over, not copied,
                // so its legs are computed once.
                auto route = std::make_unique<CRoute>();
                route->name = r->name;
                for (const GpxRtePtDef& p : r->points) {
                    CWaypoint point;
                    point.name = p.name;
                    point.position = {p.longitude, p.latitude};
                    route->AppendPoint(point);
                }
                freshRoutes->Append(std::move(route));
            }
        }
    }

    // All or nothing: every database is measured before the first is written, so that a file
    // whose routes the route database cannot take replaces no waypoints either (the refusal is
    // said by the database's name, kind and figures). Then each is staged and all take their
    // places together (ShapeImportJournal), even across a crash or a failed write.
    if ((freshWaypoints && !CWaypointFile::DatabaseFits(freshWaypoints->GetDatabasePath(), *freshWaypoints)) ||
        (freshRoutes && !CRouteFile::DatabaseFits(freshRoutes->GetDatabasePath(), *freshRoutes))) {
        result.refused = true;
        return result;
    }
    if (!freshWaypoints && !freshRoutes)
        return result;
    ShapeImportJournal staged;
    const auto failed = [&result](int code, const std::string& path, const std::string& kind, std::string reason) {
        result.refused = code == routes::kFileRefused;
        result.written = result.refused;
        if (!result.refused) {
            result.failedPath = path;
            result.failedKind = kind;
            result.failedReason = std::move(reason);
        }
        return result;
    };
    std::string reason;
    if (freshWaypoints)
        if (const int written = WriteNotingReason(
                freshWaypoints->GetDatabasePath(), [&] { return WriteStaged<CWaypointFile>(staged, *freshWaypoints); },
                reason);
            written != 1)
            return failed(written, freshWaypoints->GetDatabasePath(), std::string(DatabaseKindOf(waypoints)), reason);
    if (freshRoutes)
        if (const int written = WriteNotingReason(
                freshRoutes->GetDatabasePath(), [&] { return WriteStaged<CRouteFile>(staged, *freshRoutes); }, reason);
            written != 1)
            return failed(written, freshRoutes->GetDatabasePath(), std::string(DatabaseKindOf(routes)), reason);
    staged.SetNames(freshWaypoints ? result.databaseName : std::string(),
                    freshRoutes ? result.databaseName : std::string(), std::string());
    {
        std::string place;
        platform::FailedSaveRecord record;
        if (!staged.PutInPlace(place)) {
            const std::vector<platform::FailedSave> noted = record.Take();
            const bool routeFile = freshRoutes && place == freshRoutes->GetDatabasePath();
            return failed(kFileCannotOpen, place, routeFile || !freshWaypoints ? "route database" : "waypoint database",
                          noted.empty() ? std::string("it could not take its place") : noted.back().reason);
        }
    }

    // All written: the lists take what their files now hold.
    if (freshWaypoints) {
        waypoints.ReplaceAll(std::move(*freshWaypoints));
        waypoints.SetFileName(result.databaseName);
        result.waypointsReplaced = true;
    }
    if (freshRoutes) {
        routes.ReplaceAll(std::move(*freshRoutes));
        routes.SetFileName(result.databaseName);
        result.routesReplaced = true;
    }
    return result;
}

bool CloseGpxOverlay(CGPX& gpx, const std::string& gpxTitle, CWaypointList& waypoints, CRouteList& routes)
{
    if (!gpx.HasData())
        return false;
    gpx.RemoveOverlay();
    const std::string name = GpxDatabaseName(gpxTitle);
    if (!name.empty() && waypoints.name == name) {
        waypoints.RemoveAll();
        waypoints.name.clear();
    }
    if (!name.empty() && routes.name == name) {
        routes.RemoveAll();
        routes.name.clear();
    }
    return true;
}

int SolentMarkSymbol(const std::string& text)
{
    std::string upper;
    for (char c : text)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const std::pair<const char*, int> symbols[] = {{"R", 13},  {"G", 14},  {"Y", 15},   {"RW", 16},
                                                           {"YB", 17}, {"BY", 18}, {"BYB", 19}, {"YBY", 20}};
    for (const auto& [code, symbol] : symbols)
        if (upper == code)
            return symbol;
    return -1;
}
