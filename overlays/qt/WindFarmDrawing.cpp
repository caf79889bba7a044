/*
 * Draws the wind-farm overlay in layers: turbine symbols with their names, then farm boundaries,
 * then farm names, so that later items lie over earlier ones. The layer hook wraps the pass's
 * chart in a mapping and hands DrawTurbines the chart's scale and client rectangle. Either list
 * may be null, which skips its part.
 */
#include "overlays/qt/WindFarmDrawing.h"

#include <QPainter>

#include "charts/qt/ChartLayers.h"
#include "charts/qt/LabelDrawing.h"
#include "charts/qt/GeoPolygon.h"
#include "charts/GeoTiffChart.h"
#include "overlays/WindFarms.h"
#include "overlays/qt/TurbineSymbol.h"
#include "charts/qt/ChartMappingAdapter.h"

namespace {

constexpr double kLargeSymbolScale = 250000.0;
constexpr double kTurbineLabelScale = 100000.0;
constexpr int kLargeSymbol = 25;
constexpr int kSmallSymbol = 4;
constexpr std::uint32_t kTurbineLabelBox = 0xE7FFFF;  // (255, 255, 231)
constexpr std::uint32_t kFarmLabelBox = 0xCCFFCC;     // (204, 255, 204)
constexpr int kCrossHatch = 5;

// The window test runs only after the mapping succeeds, so a point from a failed conversion is
// never used.
bool InWindow(const tagXY& position, IChartMapping& chart, const QRect& window, POINT& point)
{
    return chart.GeoToScreen(position, point, true) && window.contains(point.x, point.y);
}

}  // namespace

int DrawTurbines(QPainter& painter, const CTurbineList* turbines, const CWindFarmBoundaryList* farms,
                 double chartScale, IChartMapping& chart, const QRect& window)
{
    int drawn = 0;
    painter.save();
    if (turbines && turbines->showTurbines) {
        // Both limits include their own value: 250000 still gives the 25 pixel symbol, 250001 the
        // 4 pixel one.
        const int size = chartScale <= kLargeSymbolScale ? kLargeSymbol : kSmallSymbol;
        // This limit is the tighter one, so names appear only beside large symbols.
        const bool labels = turbines->showLabels && chartScale <= kTurbineLabelScale;
        for (const auto& group : *turbines) {
            if (!group)
                continue;
            for (const auto& turbine : *group) {
                POINT p;
                if (!turbine || !InWindow(turbine->position, chart, window, p))
                    continue;
                DrawTurbineSymbol(painter, turbine->type, p.x, p.y, turbines->colour, size);
                ++drawn;
                if (labels)
                    DrawTextLabel(painter, p.x, p.y, turbine->name, 2, kLabelBelow, 80, kTurbineLabelBox, 0x000000,
                                  true, false);
            }
        }
    }
    // Boundaries are not tested against the window, since a farm can reach into it while its label
    // lies outside.
    if (farms && farms->showBoundaries)
        for (const auto& farm : *farms)
            if (farm && !farm->empty())
                DrawGeoPolygon(painter, *farm, farms->colour, kCrossHatch, chart);
    if (farms && farms->showLabels) {
        for (const auto& farm : *farms) {
            POINT p;
            if (!farm || farm->empty() || !InWindow(farm->labelPosition, chart, window, p))
                continue;
            DrawTextLabel(painter, p.x, p.y, farm->name, 0, kLabelCentred, 120, kFarmLabelBox, 0x000000, true, false);
        }
    }
    painter.restore();
    // Only turbine symbols are counted; boundaries and names leave the result unchanged.
    return drawn;
}

void ConnectWindFarmLayer(CChartLayerTable& table, const CTurbineList& turbines, const CWindFarmBoundaryList& farms)
{
    // The hook holds pointers to both lists, so they must outlive it, and changed settings take
    // effect at the next pass.
    const CTurbineList* shownTurbines = &turbines;
    const CWindFarmBoundaryList* shownFarms = &farms;
    table.Connect(ChartLayer::Turbines, [shownTurbines, shownFarms](ChartLayerPass& pass) {
        if (!pass.chart || !pass.painter)
            return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        DrawTurbines(*pass.painter, shownTurbines, shownFarms, pass.chart->m_scale, chart, pass.client);
        return 1;
    });
}
