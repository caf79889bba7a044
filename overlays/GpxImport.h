#pragma once
// Taking a GPX overlay's waypoints and routes into the program's databases, and closing the
// overlay again, as the Overlays menu does. A database that holds objects, or whose file
// would be overwritten, is replaced only when the caller's question is answered yes; the
// database takes the GPX file's title, made one safe file-name component.

#include <functional>
#include <string>

class CGPX;
class CRouteList;
class CWaypointList;

// Asked before a database is replaced; true to go on.
using ReplaceQuestion = std::function<bool(const std::string& question)>;

struct GpxImportResult {
    bool waypointsReplaced = false;
    bool routesReplaced = false;
    bool redraw = false;        // the overlay holds waypoints, routes or tracks
    bool written = true;        // every database to be replaced was saved or refused
    bool refused = false;       // one would pass its limit: kept as it was, the refusal said
    std::string databaseName;   // the name the replaced databases took
    // Not written (and not refused): the database that failed, its kind and why, for the
    // caller's one box (SayDatabaseNotWritten).
    std::string failedPath, failedKind, failedReason;
};

// Gives a waypoint made from a GPX waypoint what an import of its own kind adds (a Solent
// mark's symbol), before anything is written.
struct GpxWaypointDef;
class CWaypoint;
using WaypointShaper = std::function<void(const GpxWaypointDef& from, CWaypoint& waypoint)>;

// The database name a GPX file's title gives.
std::string GpxDatabaseName(const std::string& gpxTitle);

// After `gpx` was read from the file of `gpxTitle`: its waypoints replace the waypoint
// database and its routes the route database, each only when the overlay holds some and `ask`
// agrees. The import is whole or nothing: every question is asked and every new database
// measured against its limit before anything is written, and the new databases are written
// first and take their places together (ShapeImportJournal); only then do the lists take
// them. One refused (`refused`, said by its name, kind and figures) or not written (`written`
// false) leaves every list and every file as it was. The objects leaving are announced by the
// lists (ListDepartures.h), so whatever steers to them lets go first.
GpxImportResult ImportGpxIntoDatabases(const CGPX& gpx, const std::string& gpxTitle, CWaypointList& waypoints,
                                       CRouteList& routes, const ReplaceQuestion& ask,
                                       const WaypointShaper& shapeWaypoint = {});

// Closes the overlay: it is emptied, and a waypoint or route database that the import of this
// file made (its name is the file's) is emptied and loses its name; other databases stay.
// True when something was closed (the views are then redrawn).
bool CloseGpxOverlay(CGPX& gpx, const std::string& gpxTitle, CWaypointList& waypoints, CRouteList& routes);

// The waypoint symbol of a Solent mark's symbol text (ignoring case): "R" 13, "G" 14, "Y" 15,
// "RW" 16, "YB" 17, "BY" 18, "BYB" 19, "YBY" 20; -1 for any other text (the default stays).
int SolentMarkSymbol(const std::string& text);
