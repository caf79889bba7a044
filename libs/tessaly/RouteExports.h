#pragma once
// The route database exports: the functions through which a host creates, opens, extends and
// closes route databases, adds route files, removes routes, imports the program's route
// databases and writes a route's positions as CSV.
//
// Each runs on the caller's thread on the objects the host lends it, asks its questions
// through Notifex, names through Zadov's name entry and choices through Gridlane's list, with
// no parent window, and keeps nothing between calls. Names typed by the user become one safe
// file-name component before they name a file.

#include <vector>

#include "libs/tessaly/Export.h"
#include "libs/tessaly/RouteList.h"

namespace tessaly {

// List indexes chosen by the host.
using CUIntArray = std::vector<unsigned int>;

// Asks for a new database name (proposing RDB<n>) and, after asking before replacing an
// existing database file, empties the list and makes it that database. The active route is
// reset. The new file is written by the list's next WriteDatabase.
TESSALY_EXPORT bool NewRouteDatabase(CRouteList* list);
// Asks for a new route file name (proposing RT<n>) and adds a new one-point route of that
// name; an existing file of the name is replaced only when the user says yes.
TESSALY_EXPORT bool NewRouteFile(CRouteList* list);
// Lets the user choose a database of the routes folder and opens it; the open one is refused.
TESSALY_EXPORT bool OpenRoutesDatabase(CRouteList* list);
// Lets the user choose a route file (RTA, then RTZ) of the routes folder and adds it.
TESSALY_EXPORT bool AddRouteDatabase(CRouteList* list);
// Empties the list and forgets its database name. True when it held routes.
TESSALY_EXPORT bool CloseRoutesDatabase(CRouteList* list);
// For each chosen route, highest index first, asks: Yes deletes its files and unlists it, No
// only unlists it, Cancel keeps it. The active index keeps naming the active route (or -1 when
// that one went). The database file is left for the caller to write.
TESSALY_EXPORT void RemoveRoute(CRouteList* list, CUIntArray* indexes);
// Writes the route's positions to the output folder (CRoute::ExportPointsToCSV) and says
// where, or that there was nothing to export.
TESSALY_EXPORT bool ExportToCSV(CRoute* route);
// Lets the user choose one of the program's route databases ("RTE") and imports it as a new
// database of this library.
TESSALY_EXPORT bool LoadRTEFile(CRouteList* list);
// Runs the PLN load dialog (qt/DolphinDlg.h) on the list; true when it closed with OK.
TESSALY_EXPORT bool LoadPLNFile(CRouteList* list);

}  // namespace tessaly
