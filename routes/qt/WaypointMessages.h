#pragma once
// The message boxes of the waypoint, route and boundary databases.

#include <string>

class CBoundaryList;
class CWaypointList;
class QWidget;

// The Waypoints menu's CSV export: writes the file and reports where it went, or that it
// could not be written. The result of CWaypointList::ExportToCSV.
int ExportWaypointsToCSV(const CWaypointList& list);

// The boundary database's CSV export: one file per boundary, then one report of where they
// went; a file that could not be written is reported as such rather than passed over. The
// number of files written; 0 for an empty list (nothing shown).
int ExportBoundariesToCSV(const CBoundaryList& list);

// Reports a database that could not be read or saved (a negative file result), naming the
// file; nothing for a success or for no database (0).
void ReportDatabaseResult(int result, const std::string& path, QWidget* parent = nullptr);
