#pragma once
// The demo's own objects: a waypoint, route and boundary database of the waters of a demo
// voyage, so that a first start shows objects the user can open, edit and steer by. Each
// database is written into the program's data folder and made the current one of its kind,
// but only when that folder holds no database of its kind: a user's own files are never
// replaced or hidden.

#include <string>
#include <vector>

struct DemoMark {
    const char* name;
    double latitude, longitude;  // degrees
};

struct DemoDatabasesSet {
    std::string name;                 // the databases' name (file title)
    std::vector<DemoMark> waypoints;  // the waypoint database
    std::string routeName;
    std::vector<DemoMark> route;      // the route's points, in order
    std::string boundaryName;
    std::vector<DemoMark> boundary;   // a closed area that alarms on entry
};

// The Solent demo and the Milford Haven demo.
DemoDatabasesSet SolentDemoDatabases();
DemoDatabasesSet MilfordHavenDemoDatabases();

// What was done for each kind.
struct DemoDatabasesResult {
    bool waypoints = false, routes = false, boundaries = false;  // written and made current
};
// Writes the three databases into the data folders of the running program's settings (its
// drive C: and settings name must be set before), each only when its folder holds no file of
// its kind. An error is reported in `error` and stops the kind it concerns only.
DemoDatabasesResult InstallDemoDatabases(const DemoDatabasesSet& set, std::string* error = nullptr);

// The tide settings ("TidalDiamond") with the real-time tidal streams shown from the start and
// the default distance limit, written only when the program has no such settings yet. True
// when written.
bool ShowTidalStreamsFromTheStart();

// The tide settings ("NP159") with the port of the tide data whose code is given as the
// current port, so that the tide curve opens on it, written only when the program has no such
// settings yet and its tide data (built in and the data folder's files, as the program's
// start sets them up) hold the port. True when written.
bool OpenTideCurveOnPort(const std::string& code);

// Everything a demo prepares in the data folder besides its chart: the databases, and for the
// Milford Haven demo the tidal streams shown from the start and the tide curve on its
// standard port, Milford Haven (496). The lines say what was done.
std::vector<std::string> PrepareDemoData(const std::string& demo, std::string* error = nullptr);
