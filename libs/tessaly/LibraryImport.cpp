#include "libs/tessaly/LibraryImport.h"

#include <string>

#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/Route.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/Waypoint.h"
#include "platform/Files.h"

namespace tessaly {

bool WrittenSaying(const CWaypoint& waypoint)
{
    return SaidUnlessWritten(waypoint.WriteFile(), CWaypoint::GetFilePath(waypoint.m_fileTitle));
}

bool WrittenSaying(const CRoute& route) { return SaidUnlessWritten(route.WriteFile(), route.m_filePath); }

bool WrittenSaying(const CBoundary& boundary)
{
    return SaidUnlessWritten(boundary.WriteFile(), CBoundary::GetMarksPath(boundary.m_fileTitle));
}

bool WrittenSaying(const CWaypointList& list) { return SaidUnlessWritten(list.WriteDatabase(), list.GetDatabasePath()); }

bool WrittenSaying(const CRouteList& list) { return SaidUnlessWritten(list.WriteDatabase(), list.GetDatabasePath()); }

bool WrittenSaying(const CBoundaryList& list) { return SaidUnlessWritten(list.WriteDatabase(), list.GetDatabasePath()); }

bool ImportFits(const ImportedDatabases& databases)
{
    if (const CWaypointList* list = databases.waypoints;
        list && !ListFileFits(list->GetDatabasePath(), list->DatabaseLines()))
        return false;
    if (const CRouteList* list = databases.routes) {
        for (int i = 0; i < list->GetSize(); ++i)
            if (!list->GetAt(i)->FileFits())
                return false;
        if (!ListFileFits(list->GetDatabasePath(), list->DatabaseLines()))
            return false;
    }
    if (const CBoundaryList* list = databases.boundaries) {
        for (int i = 0; i < list->GetSize(); ++i)
            if (!list->GetAt(i)->FileFits())
                return false;
        if (!ListFileFits(list->GetDatabasePath(), list->DatabaseLines()))
            return false;
    }
    return true;
}

SaveOutcome WriteImport(const ImportedDatabases& databases)
{
    if (!ImportFits(databases))
        return SaveOutcome::kRefused;
    if (const CWaypointList* list = databases.waypoints) {
        for (int i = 0; i < list->GetSize(); ++i)
            if (const CWaypoint* waypoint = list->GetAt(i);
                !(databases.newWaypointFilesOnly && platform::FindIgnoringCase(CWaypoint::GetFilePath(waypoint->m_fileTitle))) &&
                !WrittenSaying(*waypoint))
                return SaveOutcome::kFailed;
    }
    if (const CRouteList* list = databases.routes) {
        for (int i = 0; i < list->GetSize(); ++i)
            if (const CRoute* route = list->GetAt(i); !WrittenSaying(*route))
                return SaveOutcome::kFailed;
    }
    if (const CBoundaryList* list = databases.boundaries) {
        for (int i = 0; i < list->GetSize(); ++i)
            if (const CBoundary* boundary = list->GetAt(i);
                !WrittenSaying(*boundary))
                return SaveOutcome::kFailed;
    }
    if (const CWaypointList* list = databases.waypoints; list && !WrittenSaying(*list))
        return SaveOutcome::kFailed;
    if (const CRouteList* list = databases.routes; list && !WrittenSaying(*list))
        return SaveOutcome::kFailed;
    if (const CBoundaryList* list = databases.boundaries;
        list && !WrittenSaying(*list))
        return SaveOutcome::kFailed;
    return SaveOutcome::kWritten;
}

}  // namespace tessaly
