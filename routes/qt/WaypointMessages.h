#pragma once
// The message boxes of the waypoint and route databases.

#include <string>

class CWaypointList;
class QWidget;

// The Waypoints menu's CSV export: writes the file and reports where it went, or that it
// could not be written. The result of CWaypointList::ExportToCSV.
int ExportWaypointsToCSV(const CWaypointList& list);

// Reports a database that could not be read or saved (a negative file result), naming the
// file; nothing for a success or for no database (0).
void ReportDatabaseResult(int result, const std::string& path, QWidget* parent = nullptr);
