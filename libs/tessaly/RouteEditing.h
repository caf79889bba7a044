#pragma once
// The route editing exports: the functions through which a host runs the library's own
// dialogs to edit its route list and one route, merge two routes, load an RTZ file and make a
// route active. Each runs modally on the caller's thread on the objects the host lends (the
// datum, variation, deviation, tide and diamond objects are only passed on to the dialogs) and
// keeps nothing between calls. LoadPLNFile is declared with the database exports.

#include "libs/tessaly/Export.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/Waypoint.h"

class CDatum;
class CMagVar;
class CMagHdgDevnGraph;
class CNP159;
class CTidalDiamond;
class QWidget;

namespace tessaly {

// The host window told of an activation.
using CWnd = QWidget;

// Runs the route database dialog over the list with no route selected; the objects are passed
// on to the route sheet of its "Properties".
TESSALY_EXPORT void EditRouteList(CRouteList* routes, CDatum* datum, CMagVar* magVar, CMagHdgDevnGraph* deviation,
                                  CNP159* tides, CTidalDiamond* diamonds);

// Runs the route sheet (legs, passage planning, best departure time, position list) captioned
// with the route's name. The departure, vessel speed, tide mode and manual set and drift come
// from the settings "Passage Plan" (5 knots, no tides and now without them; never a departure
// before now) and go back there when the sheet closes.
TESSALY_EXPORT void EditRoute(CRoute* route, CDatum* datum, CMagVar* magVar, CMagHdgDevnGraph* deviation, CNP159* tides,
                              CTidalDiamond* diamonds);

// Runs the route activation dialog. An activation posts the chart refresh message
// (UM_REFRESHT_CHART, wParam 0, lParam 0) to `window` when one is given. On OK both lists'
// settings are stored again and the result is true; false on Cancel.
TESSALY_EXPORT bool ActivateRoute(CWnd* window, CRouteList* routes, CWaypointList* waypoints);

// Runs the merge routes dialog over the route files of the routes folder; on a merge the
// list re-reads its database and the result is true.
TESSALY_EXPORT bool MergeRoute(CRouteList* routes);

// Runs the RTZ load dialog on the list; true when it closed with OK.
TESSALY_EXPORT bool LoadRTZFile(CRouteList* routes);

}  // namespace tessaly
