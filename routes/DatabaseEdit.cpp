#include "routes/DatabaseEdit.h"

#include "routes/BoundaryFile.h"
#include "routes/BoundaryList.h"
#include "routes/DatabaseSaves.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"
#include "routes/WaypointFile.h"
#include "routes/WaypointList.h"

namespace {

template <class File, class List>
std::optional<std::string> StoredBytes(const List* list)
{
    if (!list)
        return std::nullopt;
    return File::DatabaseBytes(*list);
}

// Writes the list when what it would store is no longer `noted`; `noted` becomes what it stores.
template <class File, class List>
bool SaveWhenChanged(const List* list, std::optional<std::string>& noted, QWidget* parent)
{
    if (!list || !noted)
        return true;
    std::string now = File::DatabaseBytes(*list);
    if (now == *noted)
        return true;
    noted = std::move(now);
    return SaveChangedDatabase(*list, parent);
}

}  // namespace

DatabaseEdit::DatabaseEdit(const CWaypointList* waypoints, const CRouteList* routes, const CBoundaryList* boundaries)
    : waypoints_(waypoints), routes_(routes), boundaries_(boundaries)
{
}

void DatabaseEdit::Begin()
{
    if (begun_)
        return;
    begun_ = true;
    waypointBytes_ = StoredBytes<CWaypointFile>(waypoints_);
    routeBytes_ = StoredBytes<CRouteFile>(routes_);
    boundaryBytes_ = StoredBytes<CBoundaryFile>(boundaries_);
}

bool DatabaseEdit::SaveChanged(QWidget* parent)
{
    // Each list is written on its own: one that fails does not keep the others from their files.
    const bool waypoints = SaveWhenChanged<CWaypointFile>(waypoints_, waypointBytes_, parent);
    const bool routes = SaveWhenChanged<CRouteFile>(routes_, routeBytes_, parent);
    const bool boundaries = SaveWhenChanged<CBoundaryFile>(boundaries_, boundaryBytes_, parent);
    return waypoints && routes && boundaries;
}
