/*
 * Fills the chart printing table with one drawing function for each object family and takes the
 * data from the main frame while it exists. Waypoints, routes, boundaries and the vessel go
 * straight to their page drawing functions, with the print chart as the mapping. Dividers, bearing
 * lines and AIS targets reuse the hooks of the screen's layer table, run with the page as their
 * client area. The order in a family is the same throughout: set the print scale, draw, reset the
 * scale, then hand back the drawing's result.
 */
#include "app/FramePrintLayers.h"

#include <QPainter>
#include <QPointer>

#include "app/MainFrame.h"
#include "charts/GeoTiffChart.h"
#include "chartview/BearingLineDrawing.h"
#include "charts/qt/ChartLayers.h"
#include "chartview/ChartPrinting.h"
#include "chartview/DividerDrawing.h"
#include "foundation/ProgramOptions.h"
#include "instruments/Ais.h"
#include "instruments/Target.h"
#include "instruments/Vessel.h"
#include "instruments/qt/TargetDrawing.h"
#include "instruments/qt/VesselLayers.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "routes/qt/BoundaryDrawing.h"
#include "charts/qt/ChartMappingAdapter.h"
#include "routes/qt/RouteDrawing.h"

namespace {

// A layer of the screen's table drawn on the page: the chart is in its print mapping, so the
// layer's positions land on the printed chart.
int DrawScreenLayerOnPage(ChartLayer layer, PrintLayerPassDef& pass, CDatum* datum)
{
    // A screen layer that has no hook draws nothing and gives 1, the same value the print hooks
    // give once the frame is gone.
    const ChartLayerHook& hook = ChartLayers().Hook(layer);
    if (!hook) return 1;
    ChartLayerPass screen;
    screen.painter = pass.painter;
    screen.chart = pass.chart;
    const ChartRect* page = pass.chart->GetPrintRect();
    // QRect made from two points includes both corners, while the page's right and bottom lie one
    // past the end: left 10 and right 110 give the columns 10 to 109, a width of 100.
    screen.client = QRect(QPoint(page->left, page->top), QPoint(page->right - 1, page->bottom - 1));
    screen.datum = datum;
    return hook(screen);
}

}  // namespace

void ConnectFramePrintLayers(CMainFrame& frame)
{
    // The hooks stay in the table after this function returns, so each holds a guarded pointer,
    // which turns null when the frame is destroyed, and tests it before touching the frame's
    // objects.
    QPointer<CMainFrame> guarded(&frame);
    auto& hooks = ChartPrintLayers();
    hooks[static_cast<int>(PrintLayer::Waypoints)] = [guarded](PrintLayerPassDef& pass) {
        if (!guarded) return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        SetWaypointPrintScale(chart);
        // The result is held so that the reset comes before the return; returning the call
        // directly would leave the page's scale set for later drawing.
        const int result = DrawWaypointListForPrint(*pass.painter, ::GetWaypointList(), chart, pass.labelOverride,
                                                    *guarded->GetBuoys());
        ResetWaypointPrintScale();
        return result;
    };
    hooks[static_cast<int>(PrintLayer::Routes)] = [guarded](PrintLayerPassDef& pass) {
        if (!guarded) return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        SetWaypointPrintScale(chart);
        const int result =
            DrawRouteListForPrint(*pass.painter, ::GetRouteList(), chart, pass.labelOverride, *guarded->GetBuoys());
        ResetWaypointPrintScale();
        return result;
    };
    hooks[static_cast<int>(PrintLayer::Boundaries)] = [guarded](PrintLayerPassDef& pass) {
        if (!guarded) return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        // The label override goes in with the scale here, not with the drawing call as for
        // waypoints and routes.
        SetBoundaryPrintScale(chart, pass.labelOverride);
        const int result = DrawBoundaryList(*pass.painter, ::GetBoundaryList(), chart, guarded->GetDatum());
        ResetBoundaryPrintScale();
        return result;
    };
    hooks[static_cast<int>(PrintLayer::Dividers)] = [guarded](PrintLayerPassDef& pass) {
        if (!guarded) return 1;
        SetDividerPrintScale(pass.chart->GetPrintScaleX(), pass.chart->GetPrintScaleY());
        const int result = DrawScreenLayerOnPage(ChartLayer::Dividers, pass, guarded->GetDatum());
        ResetDividerPrintScale();
        return result;
    };
    hooks[static_cast<int>(PrintLayer::BearingLines)] = [guarded](PrintLayerPassDef& pass) {
        if (!guarded) return 1;
        SetEblPrintScale(pass.chart->GetPrintScaleX(), pass.chart->GetPrintScaleY());
        const int result = DrawScreenLayerOnPage(ChartLayer::BearingLines, pass, guarded->GetDatum());
        ResetEblPrintScale();
        return result;
    };
    // The vessel's anchor watch, man-overboard mark and range rings as the print options say,
    // put back as they were after the page.
    hooks[static_cast<int>(PrintLayer::Vessel)] = [guarded](PrintLayerPassDef& pass) {
        if (!guarded) return 1;
        CVessel& vessel = *guarded->GetVessel();
        // All three are read before the first is changed. With the mark raised and its print
        // option off, the flag is true here, false while the page is drawn and true again
        // afterwards. An early return added in between would leave the print options' values on
        // the live vessel.
        const bool anchor = vessel.IsAnchorWatchOn(), mob = vessel.GetMobFlag(), rings = vessel.rings.settings.drawRings;
        vessel.SetAnchorWatch(pass.options->AnchorAlarms);
        vessel.SetMobFlag(pass.options->ManOverboard);
        vessel.rings.settings.drawRings = pass.options->VesselRangeRings;
        const CGeoTiffChartMapping chart(*pass.chart);
        SetWaypointPrintScale(chart);
        const int result = DrawVesselOnPage(*pass.painter, vessel, *pass.chart, guarded->GetBuoys());
        ResetWaypointPrintScale();
        vessel.SetAnchorWatch(anchor);
        vessel.SetMobFlag(mob);
        vessel.rings.settings.drawRings = rings;
        return result;
    };
    // The page's count of targets is kept apart from the screen's, which the AIS panes show.
    hooks[static_cast<int>(PrintLayer::AisTargets)] = [guarded](PrintLayerPassDef& pass) {
        if (!guarded) return 1;
        CAis& ais = *guarded->GetAis();
        const int onScreen = ais.drawnTargets;
        SetPrintScale(pass.chart->GetPrintScaleX(), pass.chart->GetPrintScaleY());
        const int result = DrawScreenLayerOnPage(ChartLayer::AisTargets, pass, guarded->GetDatum());
        ResetPrintScale();
        // The page's count must be taken before the screen's goes back: with 12 on the screen and
        // 5 drawn on the page, printedTargets becomes 5 and drawnTargets 12 again.
        ais.printedTargets = ais.drawnTargets;
        ais.drawnTargets = onScreen;
        return result;
    };
}
