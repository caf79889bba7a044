#pragma once
// The route, waypoint and boundary mark sheets as the main frame opens them: over the frame's
// vessel, lists, datum, tide and heading objects, with the route's waypoints page first.

class CMainFrame;
class CRoute;

// Hands the route sheet to the route database window and the mark sheet to the boundary sheet.
void ConnectFrameRouteEditors(CMainFrame& frame);
// The route sheet on a route of the route list (1-based `index`; count + 1 for a new route).
int EditFrameRoute(CMainFrame& frame, CRoute& route, int index);
