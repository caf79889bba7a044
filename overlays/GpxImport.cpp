#include "overlays/GpxImport.h"

#include <memory>

#include <cctype>
#include <filesystem>

#include "overlays/Gpx.h"
#include "platform/Files.h"
#include "routes/DatabaseLimits.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {

bool FileExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && (std::filesystem::exists(path, error) || platform::FindIgnoringCase(path).has_value());
}

// Whether replacing a database loses something: it holds objects, or the file of the new name
// exists (another database) and would be overwritten.
bool NeedsQuestion(int count, const std::string& currentName, const std::string& newName, const std::string& newPath)
{
    return count > 0 || (currentName != newName && FileExists(newPath));
}

// The new database is written first and takes the list's place only once its file holds it,
// so that the screen never shows a database the disk does not have. False when it cannot be
// written or would pass its limit (`result` says which): the list stays as it was.
template <class List>
bool WriteThenReplace(List& fresh, List& list, const std::string& name, GpxImportResult& result)
{
    if (const int written = fresh.Write(); written < 0) {
        if (written == routes::kFileRefused)
            result.refused = true;
        else
            result.written = false;
        return false;
    }
    list.ReplaceAll(std::move(fresh));
    list.SetFileName(name);
    return true;
}

}  // namespace

std::string GpxDatabaseName(const std::string& gpxTitle) { return platform::SafeFileNameComponent(gpxTitle); }

GpxImportResult ImportGpxIntoDatabases(const CGPX& gpx, const std::string& gpxTitle, CWaypointList& waypoints,
                                       CRouteList& routes, const ReplaceQuestion& ask)
{
    GpxImportResult result;
    result.databaseName = GpxDatabaseName(gpxTitle);
    result.redraw = !gpx.waypoints.empty() || !gpx.routes.empty() || !gpx.tracks.empty();
    const auto agree = [&](const std::string& question) { return !ask || ask(question); };

    if (!gpx.waypoints.empty()) {
        CWaypointList probe;
        probe.name = result.databaseName;
        const std::string question = "The waypoint database \"" + waypoints.name + "\" (" +
                                     std::to_string(waypoints.GetCount()) + " waypoints) will be replaced by the " +
                                     std::to_string(gpx.waypoints.size()) + " waypoints of \"" + gpxTitle +
                                     "\", saved as \"" + result.databaseName + "\". Continue?";
        if (!NeedsQuestion(waypoints.GetCount(), waypoints.name, result.databaseName, probe.GetDatabasePath()) ||
            agree(question)) {
            CWaypointList fresh;
            fresh.name = result.databaseName;
            for (const GpxWaypointDef& w : gpx.waypoints) {
                CWaypoint waypoint;
                waypoint.name = w.name;
                waypoint.description = w.description;
                waypoint.position = {w.longitude, w.latitude};
                waypoint.flags = 0;
                fresh.Add(waypoint);
            }
            result.waypointsReplaced = WriteThenReplace(fresh, waypoints, result.databaseName, result);
        }
    }
    if (!gpx.routes.empty()) {
        CRouteList probe;
        probe.name = result.databaseName;
        const std::string question = "The route database \"" + routes.name + "\" (" +
                                     std::to_string(routes.GetCount()) + " routes) will be replaced by the " +
                                     std::to_string(gpx.routes.size()) + " routes of \"" + gpxTitle +
                                     "\", saved as \"" + result.databaseName + "\". Continue?";
        if (!NeedsQuestion(routes.GetCount(), routes.name, result.databaseName, probe.GetDatabasePath()) ||
            agree(question)) {
            CRouteList fresh;
            fresh.name = result.databaseName;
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
                fresh.Append(std::move(route));
            }
            result.routesReplaced = WriteThenReplace(fresh, routes, result.databaseName, result);
        }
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
