/*
 * Turns instrument objects into drawing callbacks for a layer table, and draws the vessel for
 * print. Connecting draws nothing: it stores lambdas holding raw object pointers, so a pass reads
 * the objects' state at that moment. Each drawing callback wraps the pass's chart in a temporary
 * mapping that turns geographic positions into screen points; without a chart it returns 1 and
 * draws nothing. The print path uses the same mapping type but takes its clip and scales from the
 * chart's print state.
 */
#include "instruments/qt/VesselLayers.h"

#include <cmath>

#include "charts/GeoTiffChart.h"
#include "charts/qt/ChartLayers.h"
#include "geodesy/Spheroid.h"
#include "instruments/BaseStation.h"
#include "instruments/Tender.h"
#include "instruments/Vessel.h"
#include "instruments/qt/StationDrawing.h"
#include "instruments/qt/TargetDrawing.h"
#include "instruments/qt/TrailDrawing.h"
#include "platform/qt/Gdi.h"
#include "charts/qt/ChartMappingAdapter.h"

#include <QPainter>

void DrawVesselTrail(QPainter& painter, const CSingleTrail& trail, IChartMapping& chart)
{
    const double spacing = 4.0 * trail.settings.dotSize;
    painter.save();
    painter.setBrush(platform::qt::ToQColor(trail.settings.colour));
    bool first = true;
    POINT last;
    for (int i = 0; i < static_cast<int>(trail.size()); ++i) {
        POINT p;
        if (!chart.GeoToScreen(trail.GetPoint(i), p, true))
            continue;
        if (first) {
            DrawTrailDot(painter, trail, p.x, p.y);
            last = p;
            first = false;
            continue;
        }
        // Distance is measured from the last drawn dot, not the previous point, so slow movement
        // adds up until it passes the spacing. With a dot size of 3 the spacing is 12 pixels: a
        // point 12 away is skipped, one 13 away is drawn.
        if (std::hypot(p.x - last.x, p.y - last.y) <= spacing)
            continue;
        if (trail.settings.join) {
            painter.drawLine(QPoint(last.x, last.y), QPoint(p.x, p.y));
            // The new line runs to the centre of the last dot, so that dot is drawn again on top
            // of it.
            DrawTrailDot(painter, trail, last.x, last.y);
        }
        DrawTrailDot(painter, trail, p.x, p.y);
        last = p;
    }
    painter.restore();
}

int DrawVesselOnPage(QPainter& painter, CVessel& vessel, CGeoTiffChart& chart, const CBuoys* buoys)
{
    if (!vessel.HasPosition())
        return 1;
    CGeoTiffChartMapping mapping(chart);
    const double position[2] = {vessel.position.x, vessel.position.y};
    const ChartRect* page = chart.GetPrintRect();
    const RECT clip{page->left, page->top, page->right, page->bottom};
    return DrawVesselForPrint(painter, vessel, mapping, chart.GetPixelsPerMetre(position), buoys, clip,
                              chart.GetPrintScaleX(), chart.GetPrintScaleY());
}

void ConnectVesselLayers(CChartLayerTable& table, const VesselLayerObjects& o)
{
    // The capture copies the struct of pointers, so the caller's struct need not outlive this
    // call. A switch whose object is null keeps its incoming value.
    table.AddSwitchReader([o](ChartLayerSwitches& s) {
        if (o.vessel)
            s.showTrail = o.vessel->trail.settings.enable && o.vessel->trail.settings.show;
        if (o.tender)
            s.tenderHasSource = o.tender->HasSource();
    });
    if (o.vessel) {
        CVessel* vessel = o.vessel;
        const CBuoys* buoys = o.buoys;
        table.Connect(ChartLayer::VesselTrail, [vessel](ChartLayerPass& pass) {
            if (!pass.chart)
                return 1;
            CGeoTiffChartMapping chart(*pass.chart);
            DrawVesselTrail(*pass.painter, vessel->trail, chart);
            return 1;
        });
        table.Connect(ChartLayer::Vessel, [vessel, buoys](ChartLayerPass& pass) {
            if (!pass.chart || !vessel->HasPosition())
                return 1;
            CGeoTiffChartMapping chart(*pass.chart);
            const double position[2] = {vessel->position.x, vessel->position.y};
            // QRect's right() and bottom() are the last pixels inside, hence the 1 added for an
            // exclusive edge: 100 pixels from 0 give right() 99 and 100 here.
            const RECT clip{pass.client.left(), pass.client.top(), pass.client.right() + 1, pass.client.bottom() + 1};
            return DrawVessel(*pass.painter, *vessel, chart, pass.chart->GetPixelsPerMetre(position), buoys, clip);
        });
    }
    if (o.tender) {
        CTender* tender = o.tender;
        table.Connect(ChartLayer::Tender, [tender](ChartLayerPass& pass) {
            POINT at;
            if (!pass.chart)
                return 1;
            CGeoTiffChartMapping chart(*pass.chart);
            if (tender->HasSource() && tender->HasPosition() && chart.GeoToScreen(tender->position, at, true))
                DrawTender(*pass.painter, *tender, at, tender->GetDrawingAngle());
            return 1;
        });
    }
    if (o.baseStation) {
        CBaseStation* station = o.baseStation;
        table.Connect(ChartLayer::BaseStation, [station](ChartLayerPass& pass) {
            if (!pass.chart)
                return 1;
            CGeoTiffChartMapping chart(*pass.chart);
            DrawBaseStation(*pass.painter, *station, chart, GlobalSpheroid(), GreatCircle);
            return 1;
        });
    }
}
