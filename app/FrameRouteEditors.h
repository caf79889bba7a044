#pragma once
// The route, waypoint and boundary mark sheets as the main frame opens them: over the frame's
// vessel, lists, datum, tide and heading objects, with the route's waypoints page first.

class CMainFrame;
class CRoute;
struct RouteWindowEnvironment;
struct WaypointListContext;

// Hands the route sheet to the route database window and the mark sheet to the boundary sheet.
void ConnectFrameRouteEditors(CMainFrame& frame);
// The route sheet on a route of the route list (1-based `index`; count + 1 for a new route).
int EditFrameRoute(CMainFrame& frame, CRoute& route, int index);
// The vessel's switches, the GPS's input state and the upload through the GPS's port, for the
// waypoint database window and the route windows.
void FillFrameWaypointListContext(CMainFrame& frame, WaypointListContext& context);
RouteWindowEnvironment MakeFrameRouteWindowEnvironment(CMainFrame& frame);
// The Waypoints menu's "View Database": the waypoint database window over the frame's objects;
// afterwards the database is written and the charts redrawn. The window's result.
int OpenFrameWaypointDatabase(CMainFrame& frame);
// "Create Route From Waypoint Database": the new route goes to the route database. The
// dialog's result.
int CreateFrameRouteFromWaypointDatabase(CMainFrame& frame);
