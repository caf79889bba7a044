#pragma once
// A route database: the host's list of routes, the database file "<name>.RFL" in the routes
// folder that lists the route files (one full path a line, LF ended), and the settings
// "Route List" that remember the open database and the active route.
//
// The host constructs the list and owns it; the routes in it are heap objects owned by the
// list, and whoever removes one from the list deletes it. The destructor frees only the
// pointer storage, so the host calls RemoveAll first.

#include <cstdint>
#include <string>
#include <vector>

#include "libs/tessaly/Export.h"
#include "libs/tessaly/Route.h"

namespace tessaly {

class TESSALY_EXPORT CRouteList {
public:
    CRouteList();
    virtual ~CRouteList();
    CRouteList(const CRouteList&) = delete;
    CRouteList& operator=(const CRouteList&) = delete;

    int GetSize() const { return static_cast<int>(m_routes.size()); }
    // Null for an index outside the list.
    CRoute* GetAt(int index) const
    {
        return index < 0 || index >= GetSize() ? nullptr : m_routes[static_cast<std::size_t>(index)];
    }
    // Takes ownership of the route; returns its index.
    int Add(CRoute* route);
    // Takes the route out of the list without deleting it (the caller now owns it); null for
    // an index outside the list.
    CRoute* Detach(int index);

    // Deletes every route and the pointer storage.
    void RemoveAll();

    // "Name" and "Active Route". Without the file: database "Routes", no active route, false.
    bool LoadSettings();
    void SaveSettings() const;

    // "<routes folder><name>.RFL".
    std::string GetDatabasePath() const;
    // Empties the list and opens every route file the database lists; lines whose file is
    // missing or holds no valid point are dropped. True when the list holds a route.
    bool ReadDatabase();
    // Saves the settings, then the database file (the whole file or, on failure, the old one).
    // A route the file names whose file is refused for its size stays named in it.
    SaveOutcome WriteDatabase() const;
    // The lines WriteDatabase writes: each route's path.
    std::vector<std::string> DatabaseLines() const;
    // Adds the route file at a path and writes the database. A path already listed (any case)
    // adds nothing. A file that does not open gives a new route with that path and one point
    // at 0, 0, with the default properties. True when a route was appended.
    bool AddRoute(const std::string& path);
    // True when the active route exists and its path equals `path` (any case).
    bool IsActiveRouteFile(const std::string& path) const;
    // "RDB<n>": with no database file in the routes folder "RDB1", else the first of
    // RDB<count + 1>, RDB<count + 2>, ... that no database file is named.
    std::string MakeNewDatabaseName() const;

    // Imports the program's binary route database ("RTE", format 1) as a new database of this
    // library named after the file ("<title>(2)", ... while a database of that name is on disk,
    // NameAfterFile): each route gets its own files "<database>-<route>" in the
    // routes folder. The list is emptied first (the files of its routes stay). True when at
    // least one route was imported. Nothing is written unless every file keeps to its limit:
    // a refused or failed write, said already, gives the list back its database, and false.
    bool ReadLegacyFile(const std::string& path);

protected:
    // Order is an interface (the geographic view reads the list): the routes, then the name
    // and the active index.
    std::vector<CRoute*> m_routes;

public:
    std::string m_databaseName;
    std::int32_t m_activeRoute = -1;
};

}  // namespace tessaly
