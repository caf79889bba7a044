#include "app/FrameToolObjects.h"

#include "app/MainFrame.h"
#include "app/ChildFrame.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "instruments/Vessel.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "routes/qt/RouteSheet.h"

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
    if (!edited)
        return 2;
    ActivationContext activation{*routes, *frame_.GetWaypointList(), *frame_.GetVessel(), {}};
    RouteSheetContext context{activation,
                              &frame_.GetSharedMutex(),
                              frame_.GetDatum(),
                              frame_.GetNP159(),
                              frame_.GetTidalDiamond(),
                              frame_.GetMagVar(),
                              frame_.GetDeviationTable(),
                              {},
                              {},
                              {}};
    // The waypoints of the route are counted on the chart of the active chart window.
    if (CChildFrame* chart = frame_.GetActiveChartFrame(); chart && chart->GetDocument()) {
        CGeoTIFFDoc* document = chart->GetDocument();
        context.insideChart = [document](const tagXY& position) {
            const double p[2] = {position.x, position.y};
            return document->IsInsideChart(p);
        };
    }
    return ::EditRoute(context, *edited, route, &frame_);
}
