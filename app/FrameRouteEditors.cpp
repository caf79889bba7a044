/*
 * Supplies the route, waypoint and boundary mark dialogs with the main frame's objects: lists,
 * vessel, GPS, datum, shared mutex and redraw. Route editing from the route window and through the
 * registered route editor meets in one function, so both get the same pages and data. The waypoint
 * database has its context filled first, then runs its dialog, and is saved and redrawn
 * afterwards. Callbacks that use the frame later hold a guarded pointer to it.
 */
#include "app/FrameRouteEditors.h"
#include "routes/DatabaseSaves.h"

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
#include "routes/qt/WaypointListDlg.h"
#include "routes/qt/WptSelectionDlg.h"

#include <QPointer>

int EditFrameRoute(CMainFrame& frame, CRoute& route, int index)
{
    ActivationContext activation{*frame.GetRouteList(), *frame.GetWaypointList(), *frame.GetVessel(), {}};
    QPointer<CMainFrame> guarded(&frame);
    RouteWindowObjects objects{activation, *frame.GetVessel()};
    objects.gps = frame.GetGps();
    // The port is looked up afresh at each opening from the GPS's current port number, so a
    // changed number counts from the next opening.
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
        // The document is picked once, as the editor opens: making another chart active later does
        // not move the count. Without an active chart window or its document, insideChart stays
        // unset.
        CGeoTIFFDoc* document = chart->GetDocument();
        objects.insideChart = [document](const tagXY& position) {
            const double p[2] = {position.x, position.y};
            return document->IsInsideChart(p);
        };
    }
    return EditRouteWithPages(objects, route, index, &frame);
}

void FillFrameWaypointListContext(CMainFrame& frame, WaypointListContext& context)
{
    CVessel& vessel = *frame.GetVessel();
    CGps& gps = *frame.GetGps();
    // These states are read once, when the context is filled, so fill it just before the dialog
    // opens.
    context.environment.vesselActive = vessel.active;
    context.environment.manOverboard = vessel.IsManOverboard();
    context.environment.gpsEnabled = gps.IsEnabled();
    CComArray* ports = frame.GetComArray();
    // Export To GPS is offered when the GPS has a port to send through.
    if (FindUploadPort(*ports, gps.m_portNo))
        context.upload = [ports, &gps](const std::vector<UploadWaypointItem>& items) {
            return UploadToGps(*ports, gps, items, nullptr);
        };
}

RouteWindowEnvironment MakeFrameRouteWindowEnvironment(CMainFrame& frame)
{
    QPointer<CMainFrame> guarded(&frame);
    RouteWindowEnvironment environment = MakeRouteWindowEnvironment(
        *frame.GetVessel(), frame.GetGps(), FindUploadPort(*frame.GetComArray(), frame.GetGps()->m_portNo),
        &frame.GetSharedMutex(), [guarded] {
            if (guarded) guarded->RefreshAllViews(false);
        });
    // A route edited from the route window thus gets the tides, deviation and chart count that
    // EditFrameRoute gathers, and the port as it is at that moment.
    environment.editRoute = [guarded](CRoute& route, int index) {
        return guarded ? EditFrameRoute(*guarded, route, index) : 0;
    };
    return environment;
}

int OpenFrameWaypointDatabase(CMainFrame& frame)
{
    ActivationContext activation{*frame.GetRouteList(), *frame.GetWaypointList(), *frame.GetVessel(), {}};
    WaypointListContext context{activation, frame.GetDatum(), {}, &frame.GetSharedMutex(), {}};
    FillFrameWaypointListContext(frame, context);
    const int result = EditWaypointList(context, &frame);
    // Saving and redrawing follow whatever the dialog returned, cancel included; the result is
    // kept only for the caller.
    SaveChangedDatabase(*frame.GetWaypointList(), &frame);
    frame.RefreshAllViews(false);
    return result;
}

int CreateFrameRouteFromWaypointDatabase(CMainFrame& frame)
{
    QPointer<CMainFrame> guarded(&frame);
    return CreateRouteFromWaypointDatabase(*frame.GetRouteList(), *frame.GetWaypointList(), frame.GetDatum(),
                                           [guarded] {
                                               if (guarded) guarded->RefreshAllViews(false);
                                           },
                                           &frame);
}

void ConnectFrameRouteEditors(CMainFrame& frame)
{
    QPointer<CMainFrame> guarded(&frame);
    // With the frame gone the editor answers as if the user had cancelled.
    SetRouteEditor([guarded](CRoute& route, int index) {
        return guarded ? EditFrameRoute(*guarded, route, index) : kIdCancel;
    });
    SetBoundaryMarkEditor([guarded](BoundaryMarkDef& mark, const CBoundary& boundary) {
        // The dialog's code becomes a yes or no: only kIdOk gives true, while a cancel or a
        // destroyed frame gives false.
        return guarded && EditBoundaryMark(boundary, mark, guarded->GetDatum(), guarded) == kIdOk;
    });
    // Emptying both editors with the frame leaves none registered that could only refuse. The
    // lambda captures nothing, since the guarded pointers are already null when destroyed is
    // emitted.
    QObject::connect(&frame, &QObject::destroyed, [] {
        SetRouteEditor({});
        SetBoundaryMarkEditor({});
    });
}
