/*
 * Fills a program's data folder with sample objects for one of two demo voyages. PrepareDemoData
 * is the entry point: it picks a set of marks by the demo's name, for the Milford one first writes
 * two tide settings, then hands the set to InstallDemoDatabases. That function points the three
 * list folders at the data folder, and for each kind builds a list in memory, writes it and makes
 * it current. Each step first looks for what is already there and leaves it alone, so a second run
 * after a successful one changes nothing.
 */
#include "tools/demo-databases/DemoDatabases.h"

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "routes/Boundary.h"
#include "routes/BoundaryList.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/Waypoint.h"
#include "routes/WaypointList.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/TidalDiamond.h"
#include "tides/TideSetUp.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// The order turns round here: a DemoMark gives latitude then longitude in degrees, a tagXY takes
// longitude first, in radians. Cowes (50.7700, -1.2950) becomes about (-0.02260, 0.88610).
tagXY At(const DemoMark& mark) { return {mark.longitude * kRadiansPerDegree, mark.latitude * kRadiansPerDegree}; }

CWaypoint WaypointAt(const DemoMark& mark)
{
    CWaypoint w;
    w.name = mark.name;
    w.position = At(mark);
    return w;
}

// True when the folder holds a file with the extension (any letter case).
bool HoldsKind(const std::string& folder, const std::string& extension)
{
    // With the error code, a folder that cannot be opened yields an empty listing instead of an
    // exception. The answer is then false, and the caller goes on to write its database.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string have = entry.path().extension().string();
        // The name's extension is raised to capitals before comparing, so the argument must be in
        // capitals and without its dot: "WPT" matches both "a.wpt" and "a.WPT".
        std::transform(have.begin(), have.end(), have.begin(), [](unsigned char c) { return std::toupper(c); });
        if (have == "." + extension)
            return true;
    }
    return false;
}

void Fail(std::string* error, const std::string& text)
{
    // Messages are appended, one to a line, so failures of several kinds can gather in one string.
    // A caller that passed null gets no text.
    if (error)
        *error += text + "\n";
}

}  // namespace

DemoDatabasesSet SolentDemoDatabases()
{
    DemoDatabasesSet s;
    s.name = "Solent Demo";
    s.waypoints = {{"Hurst Narrows", 50.7040, -1.5445}, {"Yarmouth", 50.7095, -1.4980},
                   {"Lymington", 50.7500, -1.5200},     {"Cowes", 50.7700, -1.2950},
                   {"Spithead", 50.7550, -1.1000}};
    s.routeName = "Solent Passage";
    // The route holds its own copies of its points. Hurst Narrows and Spithead also stand in the
    // waypoints above with the same positions, so move them in both places.
    s.route = {{"Christchurch Bay", 50.6985, -1.5600}, {"Hurst Narrows", 50.7040, -1.5445},
               {"Solent West", 50.7250, -1.4800},      {"Solent Mid", 50.7480, -1.4000},
               {"Cowes Roads", 50.7880, -1.3000},      {"Spithead", 50.7550, -1.1000}};
    s.boundaryName = "Shingles Bank";
    // Four corners in order round the area; the first is not repeated at the end.
    s.boundary = {{"BM1", 50.6950, -1.6100}, {"BM2", 50.7080, -1.5830}, {"BM3", 50.6990, -1.5620},
                  {"BM4", 50.6860, -1.5880}};
    return s;
}

DemoDatabasesSet MilfordHavenDemoDatabases()
{
    DemoDatabasesSet s;
    s.name = "Milford Haven Demo";
    s.waypoints = {{"Strumble Head", 52.0550, -5.1100}, {"St Davids Head", 51.9300, -5.4200},
                   {"South Bishop", 51.8400, -5.4500},  {"St Ann's Head", 51.6700, -5.1850},
                   {"Dale Roads", 51.6950, -5.1500}};
    s.routeName = "Fishguard to Milford Haven";
    s.route = {{"Fishguard Bay", 52.0450, -5.0000}, {"Strumble Head", 52.0550, -5.1100},
               {"Abereiddi", 51.9900, -5.3000},     {"St Davids Head", 51.9300, -5.4200},
               {"South Bishop", 51.8400, -5.4500},  {"Skomer", 51.7600, -5.3600},
               {"Skokholm", 51.6600, -5.3300},      {"Haven Approach", 51.6400, -5.2000},
               {"Haven Entrance", 51.6750, -5.1600}};
    s.boundaryName = "Turbot Bank";
    s.boundary = {{"BM1", 51.6150, -5.1000}, {"BM2", 51.6250, -5.0700}, {"BM3", 51.6120, -5.0500},
                  {"BM4", 51.6020, -5.0800}};
    return s;
}

bool ShowTidalStreamsFromTheStart()
{
    CConfigFile file;
    // A successful open is the test for existing settings, whatever they contain.
    if (file.OpenForRead("TidalDiamond"))
        return false;  // the user's own choice stays
    if (!file.OpenForWrite("TidalDiamond"))
        return false;
    // Line by line as the program reads them: display mode 3 (real-time streams), on, the
    // spare setting, the distance limit of the nearest diamond in nautical miles.
    file.WriteShort("Display Mode", 3);
    file.WriteBool("Display On", true);
    file.WriteInt("Spare", 0);
    file.WriteDouble("Maximum Diamond Distance", 10.0, 1);
    // The result of closing decides the answer, so true is not reported before the file is
    // finished.
    return file.Close();
}

bool OpenTideCurveOnPort(const std::string& code)
{
    {
        // The inner block ends this reader's life before WriteSettings is reached below.
        CConfigFile file;
        if (file.OpenForRead("NP159"))
            return false;  // the user's own choice stays
    }
    // The ports as the program's start numbers them.
    CNP159 tides;
    CStandardPortList standardPorts;
    CTidalDiamond diamonds;
    // The setting is an index into the port list, not a code, so the list must be built just as
    // the program builds it; a different order would select another port.
    SetUpProgramTides(tides, standardPorts, diamonds, DiamondSource::BuiltIn);
    for (std::size_t i = 0; i < tides.ports.size(); ++i) {
        // Entries may be null and are passed over. The first port with the code wins, and its
        // zero-based position is stored.
        if (tides.ports[i] && tides.ports[i]->code == code) {
            tides.currentPort = static_cast<std::int32_t>(i);
            return tides.WriteSettings();
        }
    }
    return false;
}

std::vector<std::string> PrepareDemoData(const std::string& demo, std::string* error)
{
    // Any name other than "milford" gets the Solent set.
    const bool milford = demo == "milford";
    const DemoDatabasesSet set = milford ? MilfordHavenDemoDatabases() : SolentDemoDatabases();
    std::vector<std::string> done;
    // The second demo is there to show the tides: its streams show from the first start, and
    // its tide curve opens on the standard port of its waters.
    if (milford && ShowTidalStreamsFromTheStart())
        done.push_back("tidal streams shown from the start");
    if (milford && OpenTideCurveOnPort("496"))
        done.push_back("tide curve on MILFORD HAVEN");
    const DemoDatabasesResult result = InstallDemoDatabases(set, error);
    done.push_back("demo databases \"" + set.name + "\": waypoints " + (result.waypoints ? "installed" : "kept") +
                   ", routes " + (result.routes ? "installed" : "kept") + ", boundaries " +
                   (result.boundaries ? "installed" : "kept"));
    return done;
}

DemoDatabasesResult InstallDemoDatabases(const DemoDatabasesSet& set, std::string* error)
{
    DemoDatabasesResult result;
    // The folders the program's start-up gives its three lists, from the data folder now.
    SetWaypointDatabaseFolder(GetWaypointsFolder());
    SetRouteDatabaseFolder(GetRoutesFolder());
    SetBoundaryFolder(GetBoundariesFolder());

    const std::string waypointFolder = GetWaypointDatabaseFolder();
    if (waypointFolder.empty()) {
        Fail(error, "no waypoints folder");
    } else if (!HoldsKind(waypointFolder, "WPT")) {
        CWaypointList list;
        list.name = set.name;
        for (const DemoMark& mark : set.waypoints)
            list.Add(WaypointAt(mark));
        // Write reports success as 1. The list is made current after that, so a failed write does
        // not select a database that was never stored.
        if (list.Write() == 1) {
            list.SetFileName(set.name);
            result.waypoints = true;
        } else {
            Fail(error, "the waypoint database could not be written");
        }
    }

    const std::string routeFolder = GetRouteDatabaseFolder();
    if (routeFolder.empty()) {
        Fail(error, "no routes folder");
    } else if (!HoldsKind(routeFolder, "RTE")) {
        CRouteList list;
        list.name = set.name;
        CRoute route;
        route.name = set.routeName;
        // Points are appended in the set's order, which is the order of the passage.
        for (const DemoMark& mark : set.route)
            route.AppendPoint(WaypointAt(mark));
        list.Add(route);
        if (list.Write() == 1) {
            list.SetFileName(set.name);
            result.routes = true;
        } else {
            Fail(error, "the route database could not be written");
        }
    }

    const std::string boundaryFolder = GetBoundaryFolder();
    if (boundaryFolder.empty()) {
        Fail(error, "no boundaries folder");
    } else if (!HoldsKind(boundaryFolder, "BDY")) {
        CBoundaryList list;
        list.name = set.name;
        CBoundary boundary;
        boundary.name = set.boundaryName;
        // The alarm belongs to the boundary as a whole, not to its marks.
        boundary.alarmOnEntry = true;
        for (const DemoMark& mark : set.boundary) {
            BoundaryMarkDef m;
            m.name = mark.name;
            m.position = At(mark);
            boundary.AddMark(m);
        }
        list.Add(boundary);
        if (list.Write() == 1) {
            list.SetFileName(set.name);
            result.boundaries = true;
        } else {
            Fail(error, "the boundary database could not be written");
        }
    }
    return result;
}
