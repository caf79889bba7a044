/*
 * Draws sea areas on the chart in three layers: the flagged edges of every area, then the name
 * labels, then the whole outline of the selected area over them. Edges of both kinds go through
 * one routine that clips them to the chart and counts the pieces; names are not counted. The layer
 * hook calls this with the chart and painter of its pass.
 */
#include "overlays/qt/SeaAreaDrawing.h"

#include <QPainter>
#include <QPen>

#include "charts/qt/ChartLayers.h"
#include "charts/qt/LabelDrawing.h"
#include "foundation/DisplayMode.h"
#include "overlays/SeaAreas.h"
#include "platform/qt/Gdi.h"
#include "charts/qt/ChartMappingAdapter.h"

namespace {

// Area names in 12-point type: read across the chart table, as the forecast is listened to.
constexpr int kNameTenthsOfPoint = 120;

// Draws the area's edges whose flag is set (or all its edges with `every`), each clipped to
// the chart; the number drawn.
int DrawEdges(QPainter& painter, const SeaAreaDef& area, IChartMapping& chart, bool every)
{
    int drawn = 0;
    // The flag of an edge sits on the corner where it ends, so that of corner 0 is not read. Five
    // corners give four edges: the last corner is not joined to the first, and an outline closes
    // only if its corners repeat the start.
    for (int i = 1; i < area.count; ++i) {
        const SeaAreaCorner& from = area.corners[static_cast<std::size_t>(i - 1)];
        const SeaAreaCorner& to = area.corners[static_cast<std::size_t>(i)];
        if (!every && to.edge != 1)
            continue;
        std::vector<SegmentPart> pieces;
        if (!chart.ClipLineToChart(from.position, to.position, pieces))
            continue;
        for (const SegmentPart& piece : pieces) {
            POINT a, b;
            if (chart.GeoToScreen(piece.first, a, false) && chart.GeoToScreen(piece.second, b, false)) {
                painter.drawLine(a.x, a.y, b.x, b.y);
                ++drawn;
            }
        }
    }
    return drawn;
}

}  // namespace

int DrawSeaAreas(QPainter& painter, const CSeaAreas& areas, IChartMapping& chart)
{
    // This switch also hides the names and the selected outline, whatever their own settings.
    if (!areas.showAreas)
        return 0;
    painter.save();
    int drawn = 0;
    painter.setPen(QPen(platform::qt::ToQColor(GetDisplayModeColour(areas.areaColour)), 2, Qt::SolidLine));
    for (const SeaAreaDef& area : areas)
        drawn += DrawEdges(painter, area, chart, false);
    const SeaAreaDef* selected = areas.Selected();
    if (areas.showNames) {
        for (const SeaAreaDef& area : areas) {
            POINT p;
            // Unlike the edges, a label position is refused when it lies off the chart, and that
            // area then goes unnamed.
            if (!chart.GeoToScreen(area.label, p, true))
                continue;
            // Compares addresses, which works because the loop takes each area by reference.
            const std::uint32_t box = &area == selected ? CSeaAreas::kSelectedNameBox : CSeaAreas::kNameBox;
            DrawTextLabel(painter, p.x, p.y, area.name, 0, kLabelCentred, kNameTenthsOfPoint, box, 0x000000, true,
                          false);
        }
    }
    if (selected) {
        // The selected area's whole outline, coast included, so it stands out.
        painter.setPen(QPen(platform::qt::ToQColor(GetDisplayModeColour(areas.highlightColour)), 4, Qt::SolidLine));
        drawn += DrawEdges(painter, *selected, chart, true);
    }
    painter.restore();
    return drawn;
}

void ConnectSeaAreaLayer(CChartLayerTable& table, const CSeaAreas& areas)
{
    // Only the address is kept, so the areas must outlive the connection, and each draw sees their
    // current switches and selection.
    const CSeaAreas* shown = &areas;
    table.Connect(ChartLayer::SeaAreas, [shown](ChartLayerPass& pass) {
        if (!pass.chart || !pass.painter)
            return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        DrawSeaAreas(*pass.painter, *shown, chart);
        return 1;
    });
}
