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

int CFrameToolObjects::BuoyCount()
{
    return frame_.GetBuoys()->GetSize();
}

void CFrameToolObjects::RemoveLastBuoy()
{
    CBuoys& buoys = *frame_.GetBuoys();
    if (buoys.GetSize() > 0)
        buoys.RemoveAt(buoys.GetSize() - 1);
}

void CFrameToolObjects::RefreshAllViews()
{
    frame_.RefreshAllViews(true);
}

int CFrameToolObjects::EditRoute(int route)
{
    CRouteList* routes = frame_.GetRouteList();
    CRoute* edited = routes ? routes->GetAt(route) : nullptr;
    return edited ? EditFrameRoute(frame_, *edited, route) : 2;
}
