/*
 * Paints the records of a wreck list over the chart, then the circle of a radius search on top of
 * them. ConnectWreckLayer puts a callback into the layer table; on a pass it wraps the pass's
 * chart in a mapping and calls DrawWrecks, which projects each shown record and hands the point to
 * DrawWreckMarker. The list is read afresh on every pass, so changed flags or results show at the
 * next drawing.
 */
#include "overlays/qt/WreckDrawing.h"

#include <QPainter>

#include <cmath>

#include "charts/qt/ChartLayers.h"
#include "charts/qt/LabelDrawing.h"
#include "charts/GeoTiffChart.h"
#include "foundation/DisplayMode.h"
#include "overlays/Wrecks.h"
#include "platform/qt/Gdi.h"
#include "charts/qt/ChartMappingAdapter.h"

namespace {

constexpr double kSmallMarkerScale = 100000.0;
constexpr double kLabelScale = 25000.0;
constexpr int kLargeMarker = 16;
constexpr int kSmallMarker = 8;
constexpr std::uint32_t kLabelBox = 0xE7FFFF;  // (255, 255, 231)
constexpr std::uint32_t kWreckColour = 0x800080;  // magenta, as the chart's own wrecks
constexpr std::uint32_t kSearchCircle = 0x0000FF;  // red

}  // namespace

void DrawWreckMarker(QPainter& painter, const WreckDef& record, int x, int y, int size)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(platform::qt::ToQColor(GetDisplayModeColour(kWreckColour)), size >= kLargeMarker ? 2 : 1));
    painter.setBrush(Qt::NoBrush);
    // At size 16 half is 8: the line runs from x - 8 to x + 8, with masts at x - 4, x and x + 4
    // reaching 4 pixels up and down. At size 8 the masts reach 2, the least allowed.
    const int half = size / 2;
    if (record.data.WreckCategory() != 0) {
        painter.drawLine(x - half, y, x + half, y);
        const int mast = std::max(half / 2, 2);
        for (int dx : {-half / 2, 0, half / 2})
            painter.drawLine(x + dx, y - mast, x + dx, y + mast);
    } else {
        painter.drawEllipse(QPoint(x, y), half, half);
    }
    painter.restore();
}

int DrawWrecks(QPainter& painter, const CWreckList& list, double chartScale, IChartMapping& chart, const QRect& window,
               bool draggingSearch)
{
    if (list.empty() || (!list.showWrecks && !list.showObstructions))
        return 0;
    int drawn = 0;
    // Both limits matter at equality: exactly 100000 gives the small marker, while exactly 25000
    // still gets names.
    const int size = chartScale < kSmallMarkerScale ? kLargeMarker : kSmallMarker;
    const bool labels = list.label && chartScale <= kLabelScale;
    for (const WreckDef* record : list) {
        if (!record || !list.IsShown(*record))
            continue;
        POINT p;
        // The projection has to come first, as p holds nothing until it succeeds.
        if (!chart.GeoToScreen({record->data.Longitude(), record->data.Latitude()}, p, true) ||
            !window.contains(p.x, p.y))
            continue;
        DrawWreckMarker(painter, *record, p.x, p.y, size);
        ++drawn;
        if (labels)
            DrawTextLabel(painter, p.x, p.y, GetWreckName(*record), 0, kLabelBelow, 80, kLabelBox, 0x000000, true,
                          false);
    }
    if (!draggingSearch && list.showSearchRadius && list.searchMethod == CWreckList::kRadius) {
        double northLat = 0, northLon = 0;
        POINT centre, north;
        // The radius in pixels is measured, not computed from the scale: a point searchRadius
        // nautical miles (1852 m each) due north is projected, and its vertical distance from the
        // centre is taken.
        if (list.ellipsoid.GetGreatCirclePosition(list.centreLatitude, list.centreLongitude, list.searchRadius * 1852.0,
                                                  0.0, &northLat, &northLon) &&
            chart.GeoToScreen({list.centreLongitude, list.centreLatitude}, centre, false) &&
            chart.GeoToScreen({northLon, northLat}, north, false)) {
            const int radius = std::abs(north.y - centre.y);
            painter.save();
            painter.setPen(QPen(platform::qt::ToQColor(GetDisplayModeColour(kSearchCircle)), 2, Qt::SolidLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QPoint(centre.x, centre.y), radius, radius);
            painter.restore();
        }
    }
    return drawn;
}

void ConnectWreckLayer(CChartLayerTable& table, const CWreckList& list, std::function<bool()> draggingSearch)
{
    // The callback keeps only this pointer, so the list must outlive the connection.
    const CWreckList* shown = &list;
    table.Connect(ChartLayer::Wrecks, [shown, draggingSearch](ChartLayerPass& pass) {
        if (!pass.chart || !pass.painter)
            return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        DrawWrecks(*pass.painter, *shown, pass.chart->m_scale, chart, pass.client,
                   draggingSearch && draggingSearch());
        return 1;
    });
}
