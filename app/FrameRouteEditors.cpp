#include "app/FrameRouteEditors.h"

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "instruments/UploadPort.h"
#include "instruments/Vessel.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "routes/qt/BoundaryMarkSheet.h"
#include "routes/qt/BoundarySheet.h"
#include "routes/qt/RouteSheet.h"
#include "routes/qt/RouteWaypointsPP.h"
#include "routes/qt/RouteWindowServices.h"
#include "routes/qt/WaypointSheet.h"

#include <QPointer>

int EditFrameRoute(CMainFrame& frame, CRoute& route, int index)
{
    ActivationContext activation{*frame.GetRouteList(), *frame.GetWaypointList(), *frame.GetVessel(), {}};
    RouteSheetContext context{activation,
                              &frame.GetSharedMutex(),
                              frame.GetDatum(),
                              frame.GetNP159(),
                              frame.GetTidalDiamond(),
                              frame.GetMagVar(),
                              frame.GetDeviationTable(),
                              {},
                              {},
                              {}};
    // The waypoints of the route are counted on the chart of the active chart window.
    if (CChildFrame* chart = frame.GetActiveChartFrame(); chart && chart->GetDocument()) {
        CGeoTIFFDoc* document = chart->GetDocument();
        context.insideChart = [document](const tagXY& position) {
            const double p[2] = {position.x, position.y};
            return document->IsInsideChart(p);
        };
    }
    CGps* gps = frame.GetGps();
    ComDef* port = FindUploadPort(*frame.GetComArray(), gps->m_portNo);
    QPointer<CMainFrame> guarded(&frame);
    const RouteWindowEnvironment environment = MakeRouteWindowEnvironment(
        *frame.GetVessel(), gps, port, &frame.GetSharedMutex(), [guarded] {
            if (guarded) guarded->RefreshAllViews(false);
        });
    CDatum* datum = frame.GetDatum();
    context.waypointsPage = [&, environment, datum](CRoute& working, int routeIndex) {
        return MakeRouteWaypointsPage(working, routeIndex, activation, environment, datum, frame.GetMagVar(),
                                      frame.GetDeviationTable(), [datum, &frame](CWaypoint& waypoint) {
                                          return EditWaypoint(waypoint, false, datum, nullptr, &frame) == kIdOk;
                                      });
    };
    return EditRoute(context, route, index, &frame);
}

void ConnectFrameRouteEditors(CMainFrame& frame)
{
    QPointer<CMainFrame> guarded(&frame);
    SetRouteEditor([guarded](CRoute& route, int index) {
        return guarded ? EditFrameRoute(*guarded, route, index) : kIdCancel;
    });
    SetBoundaryMarkEditor([guarded](BoundaryMarkDef& mark, const CBoundary& boundary) {
        return guarded && EditBoundaryMark(boundary, mark, guarded->GetDatum(), guarded) == kIdOk;
    });
    QObject::connect(&frame, &QObject::destroyed, [] {
        SetRouteEditor({});
        SetBoundaryMarkEditor({});
    });
}
