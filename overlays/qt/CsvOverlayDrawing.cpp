/*
 * Draws the overlay as separate line segments, each joining a position to the one before it, and
 * hooks that drawing to the chart's CSV layer. Each segment is first clipped to the chart, which
 * can leave several pieces or none. The count returned is of pieces drawn, so it can differ from
 * the number of position pairs.
 */
#include "overlays/qt/CsvOverlayDrawing.h"

#include <QPainter>
#include <QPen>

#include "charts/qt/ChartLayers.h"
#include "foundation/DisplayMode.h"
#include "overlays/CsvLatLon.h"
#include "platform/qt/Gdi.h"
#include "charts/qt/ChartMappingAdapter.h"

int DrawCsvOverlay(QPainter& painter, const CCsvLatLon& overlay, IChartMapping& chart)
{
    if (overlay.empty())
        return 0;
    painter.save();
    painter.setPen(QPen(platform::qt::ToQColor(GetDisplayModeColour(0x0000FF)), 2, Qt::SolidLine));
    int drawn = 0;
    // Starts at 1 because a segment needs a predecessor. With five positions and a new leg at
    // index 3, the pairs are 0-1, 1-2 and 3-4.
    for (std::size_t i = 1; i < overlay.size(); ++i) {
        if (overlay.StartsLeg(i))
            continue;
        std::vector<SegmentPart> pieces;
        const tagXY from{overlay[i - 1].x, overlay[i - 1].y};
        const tagXY to{overlay[i].x, overlay[i].y};
        if (!chart.ClipLineToChart(from, to, pieces))
            continue;
        for (const SegmentPart& piece : pieces) {
            POINT a, b;
            if (chart.GeoToScreen(piece.first, a, false) && chart.GeoToScreen(piece.second, b, false)) {
                painter.drawLine(a.x, a.y, b.x, b.y);
                ++drawn;
            }
        }
    }
    painter.restore();
    return drawn;
}

void ConnectCsvOverlayLayer(CChartLayerTable& table, const CCsvLatLon& overlay)
{
    // Held by pointer, so the overlay must outlive the hook.
    const CCsvLatLon* shown = &overlay;
    table.Connect(ChartLayer::CsvLines, [shown](ChartLayerPass& pass) {
        if (!pass.chart || !pass.painter)
            return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        DrawCsvOverlay(*pass.painter, *shown, chart);
        return 1;
    });
}
