/*
 * Puts buoys on the chart through two filters, first the geographic extent and then the screen
 * window, so that points are computed only for buoys that can be seen. The layer hook wraps the
 * pass's chart in a mapping adapter and hands the pass's extent and client rectangle to the
 * drawing loop. The loop asks for the label text buoy by buoy, so the database's switches take
 * effect at the next drawing.
 */
#include "overlays/qt/BuoyDrawing.h"

#include <QPainter>

#include <string>

#include "charts/qt/ChartLayers.h"
#include "charts/qt/LabelDrawing.h"
#include "outside/buoys/Buoys.h"
#include "charts/qt/ChartMappingAdapter.h"

namespace {

constexpr int kPlainSymbol = 0;  // neither a waypoint's nor a route point's form of the symbol
constexpr int kLabelOffset = 10;

}  // namespace

std::string BuoyLabelText(const CBuoys& buoys, const BuoyDef& buoy)
{
    std::string label;
    // The line feed goes in only ahead of a second or later line, so with the name off and the
    // characteristics on the label does not begin with a blank line.
    const auto add = [&label](const std::string& line) {
        if (!label.empty())
            label += '\n';
        label += line;
    };
    if (buoys.m_labelStation)
        label = buoy.name;
    if (buoys.m_labelCharacteristics)
        add(CBuoys::MakeCharacteristics(buoy.character));
    if (buoys.m_labelComment && !buoy.comment.empty())
        add(buoy.comment);
    return label;
}

int DrawBuoys(QPainter& painter, const CBuoys& buoys, const double lowerLeft[2], const double upperRight[2],
              IChartMapping& chart, const QRect& window)
{
    int drawn = 0;
    for (int i = 0; i < buoys.GetSize(); ++i) {
        const BuoyDef buoy = buoys.GetAt(i);
        if (buoy.longitude < lowerLeft[0] || buoy.longitude > upperRight[0] || buoy.latitude < lowerLeft[1] ||
            buoy.latitude > upperRight[1])
            continue;
        POINT p;
        if (!chart.GeoToScreen({buoy.longitude, buoy.latitude}, p, true))
            continue;
        // QRect's right() and bottom() are the last pixel inside, so a window 300 wide from 0
        // accepts x from 1 to 298.
        if (!(p.x > window.left() && p.x < window.right() && p.y > window.top() && p.y < window.bottom()))
            continue;
        buoys.Draw(painter, p, kPlainSymbol, buoy.symbol, buoy.size);
        ++drawn;
        const std::string label = BuoyLabelText(buoys, buoy);
        if (!label.empty())
            DrawTextLabel(painter, p.x, p.y, label, kLabelOffset, kLabelBelow, 80, 0x000000, 0xFFFFFF, true, false);
    }
    return drawn;
}

void ConnectBuoyLayer(CChartLayerTable& table, const CBuoys& buoys)
{
    // The hook keeps a pointer, not a copy: it draws the database as it is at that moment, and the
    // database must outlive the hook.
    const CBuoys* shown = &buoys;
    table.Connect(ChartLayer::Buoys, [shown](ChartLayerPass& pass) {
        if (!pass.chart || !pass.painter)
            return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        DrawBuoys(*pass.painter, *shown, pass.lowerLeft, pass.upperRight, chart, pass.client);
        return 1;
    });
}
