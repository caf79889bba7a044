#pragma once
// The route windows as the program opens them: the route database window whose Properties and
// Add open the route sheet, the route sheet whose first page is the route waypoints page, and
// the waypoint sheet on the page's points; the boundary sheet's marks go to the boundary mark
// sheet unless a mark editor is set.

#include <functional>
#include <mutex>

#include "foundation/XY.h"
#include "routes/Activation.h"

class CDatum;
class CGps;
class CMagHdgDevnGraph;
class CMagVar;
class CNP159;
class CRoute;
class CTidalDiamond;
class CVessel;
class QWidget;
struct ComDef;

// The program's objects the route windows work with; none owned.
struct RouteWindowObjects {
    ActivationContext& activation;
    CVessel& vessel;
    CGps* gps = nullptr;
    ComDef* gpsPort = nullptr;   // the GPS's output port, null for none
    std::mutex* lock = nullptr;  // the frame's activation lock
    CDatum* datum = nullptr;
    CNP159* tides = nullptr;
    CTidalDiamond* diamonds = nullptr;
    CMagVar* magVar = nullptr;
    CMagHdgDevnGraph* deviation = nullptr;
    std::function<bool(const tagXY&)> insideChart;  // may be empty
    std::function<void()> redraw;                   // every chart view; may be empty
};

// The route sheet on route `index` (1-based; count + 1 for a new route): 1 when confirmed.
int EditRouteWithPages(RouteWindowObjects& objects, CRoute& route, int index, QWidget* parent = nullptr);

// The Routes menu's "View Database": the route database window, run modally. The caller
// writes the route database and redraws the views afterwards.
int OpenRouteDatabase(RouteWindowObjects& objects, QWidget* parent = nullptr);
