#include "libs/tessaly/LibraryImport.h"

#include <cstdio>
#include <string>
#include <vector>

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
    // The object files this import made where none was: a failure takes them away again, so
    // that no file stays that no database names.
    std::vector<std::string> made;
    const auto written = [&made](bool saved, const std::string& path, bool existed) {
        if (saved && !existed)
            made.push_back(path);
        return saved;
    };
    const auto there = [](const std::string& path) { return platform::FindIgnoringCase(path).has_value(); };
    const auto failed = [&made] {
        for (const std::string& path : made)
            std::remove(path.c_str());
        return SaveOutcome::kFailed;
    };
    if (const CWaypointList* list = databases.waypoints) {
        for (int i = 0; i < list->GetSize(); ++i) {
            const CWaypoint& waypoint = *list->GetAt(i);
            const std::string path = CWaypoint::GetFilePath(waypoint.m_fileTitle);
            const bool existed = there(path);
            if (databases.newWaypointFilesOnly && existed)
                continue;
            if (!written(WrittenSaying(waypoint), path, existed))
                return failed();
        }
    }
    if (const CRouteList* list = databases.routes) {
        for (int i = 0; i < list->GetSize(); ++i) {
            const CRoute& route = *list->GetAt(i);
            if (!written(WrittenSaying(route), route.m_filePath, there(route.m_filePath)))
                return failed();
        }
    }
    if (const CBoundaryList* list = databases.boundaries) {
        for (int i = 0; i < list->GetSize(); ++i) {
            const CBoundary& boundary = *list->GetAt(i);
            const std::string path = CBoundary::GetMarksPath(boundary.m_fileTitle);
            if (!written(WrittenSaying(boundary), path, there(path)))
                return failed();
        }
    }
    if (const CWaypointList* list = databases.waypoints; list && !WrittenSaying(*list))
        return failed();
    if (const CRouteList* list = databases.routes; list && !WrittenSaying(*list))
        return failed();
    if (const CBoundaryList* list = databases.boundaries; list && !WrittenSaying(*list))
        return failed();
    return SaveOutcome::kWritten;
}

}  // namespace tessaly
