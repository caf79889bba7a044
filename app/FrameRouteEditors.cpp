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
#include "routes/qt/DialogResults.h"
#include "routes/qt/RouteWindowCommands.h"
#include "routes/qt/RouteWindowServices.h"

#include <QPointer>

int EditFrameRoute(CMainFrame& frame, CRoute& route, int index)
{
    ActivationContext activation{*frame.GetRouteList(), *frame.GetWaypointList(), *frame.GetVessel(), {}};
    QPointer<CMainFrame> guarded(&frame);
    RouteWindowObjects objects{activation, *frame.GetVessel()};
    objects.gps = frame.GetGps();
    objects.gpsPort = FindUploadPort(*frame.GetComArray(), frame.GetGps()->m_portNo);
    objects.lock = &frame.GetSharedMutex();
    objects.datum = frame.GetDatum();
    objects.tides = frame.GetNP159();
    objects.diamonds = frame.GetTidalDiamond();
    objects.magVar = frame.GetMagVar();
    objects.deviation = frame.GetDeviationTable();
    objects.redraw = [guarded] {
        if (guarded) guarded->RefreshAllViews(false);
    };
    // The waypoints of the route are counted on the chart of the active chart window.
    if (CChildFrame* chart = frame.GetActiveChartFrame(); chart && chart->GetDocument()) {
        CGeoTIFFDoc* document = chart->GetDocument();
        objects.insideChart = [document](const tagXY& position) {
            const double p[2] = {position.x, position.y};
            return document->IsInsideChart(p);
        };
    }
    return EditRouteWithPages(objects, route, index, &frame);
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
