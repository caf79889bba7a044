#pragma once
// For tests of the library's imports: the host's lists as a start reads them, the GPX and KML
// loads and the shape import as their dialogs' OK runs them, and small GPX and KML files.

#include <string>

#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/ExchangeImport.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/ShapeFileImport.h"
#include "libs/tessaly/Waypoint.h"

namespace tessaly::test {

// The host's lists as a start reads them: the databases the settings name.
struct Lists {
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    Lists()
    {
        waypoints.LoadSettings();
        waypoints.ReadDatabase();
        routes.LoadSettings();
        routes.ReadDatabase();
        boundaries.LoadSettings();
        boundaries.ReadDatabase();
    }
    ~Lists() { boundaries.RemoveAll(); }
};

inline bool LoadGpx(const std::string& path)
{
    Lists lists;
    CGPX gpx;
    GpxLoadSession session(&gpx, &lists.waypoints, &lists.routes);
    session.Start();
    return session.Load(path) && session.Ok();
}

inline bool LoadKml(const std::string& path)
{
    Lists lists;
    CKML kml;
    KmlLoadSession session(&kml, &lists.waypoints, &lists.routes, &lists.boundaries);
    session.Start();
    return session.Load(path) && session.Ok();
}

inline bool ImportShape(const std::string& path)
{
    Lists lists;
    ImportShapeOptions options;
    options.path = path;
    bool notWritten = false;
    return !ImportShapeObjects(options, lists.waypoints, lists.routes, lists.boundaries, &notWritten).empty() &&
           !notWritten;
}

// A GPX file of `waypoints` waypoints "Wpt00<n>" and `routes` routes "Leg<n>" of three points,
// every latitude moved by `shift` degrees.
inline std::string Gpx(int waypoints, int routes, double shift)
{
    std::string text = R"(<?xml version="1.0"?><gpx version="1.1" creator="test">)";
    for (int i = 1; i <= waypoints; ++i)
        text += "<wpt lat=\"" + std::to_string(50 + 0.01 * i + shift) + "\" lon=\"-1.5\"><name>Wpt00" +
                std::to_string(i) + "</name></wpt>";
    for (int r = 1; r <= routes; ++r) {
        text += "<rte><name>Leg" + std::to_string(r) + "</name>";
        for (int p = 0; p < 3; ++p)
            text += "<rtept lat=\"" + std::to_string(50.5 + 0.1 * p + shift) + "\" lon=\"-" + std::to_string(r) +
                    "\"><name>P" + std::to_string(p) + "</name></rtept>";
        text += "</rte>";
    }
    return text + "</gpx>";
}

// A KML file of one line string "Line" of `points` points.
inline std::string Kml(int points, double shift)
{
    std::string text = R"(<?xml version="1.0"?><kml xmlns="http://www.opengis.net/kml/2.2"><Document>)"
                       R"(<Placemark><name>Line</name><LineString><coordinates>)";
    for (int p = 0; p < points; ++p)
        text += "-" + std::to_string(1 + 0.1 * p) + "," + std::to_string(50 + 0.05 * p + shift) + " ";
    return text + "</coordinates></LineString></Placemark></Document></kml>";
}


}  // namespace tessaly::test
