#pragma once
// The waypoint database exports: the functions through which a host creates, opens, closes,
// saves and deletes waypoint databases, imports the program's binary waypoint files, writes a
// list as CSV and activates a waypoint.
//
// Each runs on the caller's thread on the objects the host lends it, asks its questions
// through Notifex, names through Zadov's name entry and choices through Gridlane's list, with
// no parent window, and keeps nothing between calls. Names typed by the user become one safe
// file-name component before they name a file. Whenever a list is switched to another
// database its active waypoint is forgotten: the old index named a waypoint of the old one.

#include "libs/tessaly/Export.h"
#include "libs/tessaly/RouteEditing.h"
#include "libs/tessaly/Waypoint.h"

namespace tessaly {

// Asks for a database name (proposing WDB<n>); an existing database of the name is deleted
// and the list emptied only after the user said yes. The list is left empty under the new
// name; its file is written by the list's next WriteDatabase.
TESSALY_EXPORT bool NewWaypointDatabase(CWaypointList* list);
// Lets the user choose a database of the waypoints folder and opens it; the open one is refused.
TESSALY_EXPORT bool OpenWaypointDatabase(CWaypointList* list);
// Empties a list that holds waypoints and forgets its database. False (nothing changed) for
// an empty list.
TESSALY_EXPORT bool CloseWaypointDataBase(CWaypointList* list);
// Saves the list under the first free default name (WDB<n>), asking nothing.
TESSALY_EXPORT bool SaveWaypointDatabaseAs(CWaypointList* list);
// Lets the user choose a database file and deletes it after asking; its waypoint files stay.
TESSALY_EXPORT bool DeleteWaypointDatabase();
// Writes the list as CSV to the output folder and says where, or that there was nothing.
TESSALY_EXPORT bool ExportToCSV(CWaypointList* list);
// Lets the user choose one of the program's waypoint files ("WPT") and imports it as a new
// database named after the file. The host's list is not touched.
TESSALY_EXPORT void ReadWaypointWPTFile();
// The "Activate Waypoint" dialog over the waypoint database (qt/ActivationDlgs.h). On OK both
// lists' settings are written. True on OK.
TESSALY_EXPORT bool ActivateWaypoint(CWnd* window, CWaypointList* waypoints, CRouteList* routes);
// The same over the points of the active route; "No Active Route" without one.
TESSALY_EXPORT bool ActivateRouteWaypoint(CWnd* window, CWaypointList* waypoints, CRouteList* routes);
// The "Solent Marks" dialog (qt/SolentMarkDlg.h) on the list; true when it ended with OK.
TESSALY_EXPORT bool LoadSolentMarks(CWaypointList* list);
// The "Extract Waypoints" dialog (qt/ExtractWaypointsDlg.h): route points taken over into the
// list; true when it ended with OK (the database written), false after Cancel (read back).
TESSALY_EXPORT bool ExtractWaypointsFromRoute(CWaypointList* list, CDatum* datum);
// The "Create Route From Waypoint Database" dialog (qt/WptSelectionDlg.h) on a copy of the
// route, copied back on OK. The dialog's end: 1 OK, 2 cancel, -1 without a route.
TESSALY_EXPORT int AddWaypointsToRoute(CRoute* route);
// The "Select Waypoint" dialog (qt/WaypointSelectDlg.h): the chosen waypoint file's waypoint
// appended to the list and the database written. True when one was added.
TESSALY_EXPORT bool SelectWaypoint(CWaypointList* list, CDatum* datum);

// The waypoint sheet (qt/WaypointSheet.h) captioned with its name: "General", and with
// `allPages` "Arrival" and "Description". OK writes the waypoint's file; otherwise the waypoint
// is read back from its file (or, without one, restored as it was). A symbol size picked on
// the page goes to `symbolSize` at once.
TESSALY_EXPORT bool EditWaypoint(CWaypoint* waypoint, bool positionFixed, bool allPages, CDatum* datum,
                                 int* symbolSize);

// The "Waypoint Database" window (qt/WptListDlg.h) on the list until "Exit".
TESSALY_EXPORT void EditWaypointList(CWaypointList* list, CDatum* datum);

// Saves `list` as the database `name`, asking first when a database of that name exists.
// True when the save was attempted.
bool SaveWaypointListAs(const std::string& name, CWaypointList& list);

}  // namespace tessaly
