/*
 * Passes the chart tools' requests on to the main frame, asking it afresh on each call, so no list
 * pointer is kept here and the frame must outlive this object.
 */
#include "app/FrameToolObjects.h"

#include "app/FrameRouteEditors.h"
#include "app/MainFrame.h"
#include "routes/RouteList.h"

CBoundaryList* CFrameToolObjects::Boundaries()
{
    return frame_.GetBoundaryList();
}

CWaypointList* CFrameToolObjects::Waypoints()
{
    return frame_.GetWaypointList();
}

CRouteList* CFrameToolObjects::Routes()
{
    return frame_.GetRouteList();
}

CDividerList* CFrameToolObjects::Dividers()
{
    return frame_.GetDividerList();
}

CBuoys* CFrameToolObjects::Buoys()
{
    return frame_.GetBuoys();
}

CManualNtmList* CFrameToolObjects::ManualNotices()
{
    return frame_.GetManualNtmList();
}

void CFrameToolObjects::RefreshAllViews()
{
    frame_.RefreshAllViews(true);
}

int CFrameToolObjects::EditRoute(int route)
{
    CRouteList* routes = frame_.GetRouteList();
    // With no route list, or a null from GetAt, no editor opens and the caller gets 2.
    CRoute* edited = routes ? routes->GetAt(route) : nullptr;
    return edited ? EditFrameRoute(frame_, *edited, route) : 2;
}
