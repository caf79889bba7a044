/*
 * Draws CSV position lines and GPX tracks onto a painter, converting each position to window
 * pixels through the chart. ConnectTrackLayers hooks both into the layer table, whose passes
 * supply the painter and the chart.
 */
#include "chartview/TrackLayers.h"

#include "charts/GeoTiffChart.h"
#include "charts/qt/ChartLayers.h"
#include "overlays/Gpx.h"
#include "platform/qt/Gdi.h"

#include <QPainter>

#include <cstdlib>

namespace {

// Leading digits decide: "1" and "01" start a line, "10" does not, and an empty label reads as 0
// and continues.
bool StartsNewLine(const std::string& label) { return std::atoi(label.c_str()) == 1; }

}  // namespace

int DrawCsvLines(QPainter& painter, const std::vector<CsvLinePointDef>& points, CGeoTiffChart& chart)
{
    painter.save();
    painter.setPen(QPen(QColor(255, 0, 0), 2));
    bool haveLast = false;
    QPoint last;
    for (const CsvLinePointDef& p : points) {
        const double position[2] = {p.longitude, p.latitude};
        POINT screen{};
        // The last point is left as it was, so the next line runs from the last point that did
        // convert.
        if (!chart.GeoToScreen(position, &screen, 0)) continue;
        const QPoint here(screen.x, screen.y);
        if (haveLast && !StartsNewLine(p.label)) painter.drawLine(last, here);
        last = here;
        haveLast = true;
    }
    painter.restore();
    return 1;
}

int DrawGpxTracks(QPainter& painter, const CGPX& gpx, CGeoTiffChart& chart)
{
    painter.save();
    const QColor colour = platform::qt::ToQColor(gpx.trackColour);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(colour);
    std::vector<SegmentPart> pieces;
    for (const auto& track : gpx.tracks) {
        if (!track || !track->show) continue;
        const auto& points = track->points;
        // Starting at 1 means that a track of no points or one point has no legs.
        for (std::size_t i = 1; i < points.size(); ++i) {
            const double a[2] = {points[i - 1].longitude, points[i - 1].latitude};
            const double b[2] = {points[i].longitude, points[i].latitude};
            int count = 0;
            chart.ClipLineToChart(a, b, pieces, count);
            // Each piece in the vector is drawn, so it must hold this leg's pieces alone after the
            // call.
            for (const SegmentPart& piece : pieces) {
                const double from[2] = {piece.first.x, piece.first.y}, to[2] = {piece.second.x, piece.second.y};
                POINT p1{}, p2{};
                if (chart.GeoToScreen(from, &p1, 0) && chart.GeoToScreen(to, &p2, 0))
                    painter.drawLine(p1.x, p1.y, p2.x, p2.y);
            }
        }
        if (!gpx.showDots) continue;
        for (const GpxTrkPtDef& point : points) {
            const double position[2] = {point.longitude, point.latitude};
            POINT p{};
            // At (200, 200) the circle's box starts at 197, 197 and is 6 wide, which centres it on
            // the point.
            if (chart.GeoToScreen(position, &p, 1)) painter.drawEllipse(QRect(p.x - 3, p.y - 3, 6, 6));
        }
    }
    painter.restore();
    return 1;
}

void ConnectTrackLayers(CChartLayerTable& table, const std::vector<CsvLinePointDef>* csvPoints, const CGPX* gpx)
{
    // The lambdas keep the pointer, not a copy, so later changes to the data show at the next
    // pass. A pass without painter or chart returns 1, as a drawn one does, and is no failure.
    if (csvPoints)
        table.Connect(ChartLayer::CsvLines, [csvPoints](ChartLayerPass& pass) {
            return pass.painter && pass.chart ? DrawCsvLines(*pass.painter, *csvPoints, *pass.chart) : 1;
        });
    if (gpx)
        table.Connect(ChartLayer::GpxTracks, [gpx](ChartLayerPass& pass) {
            return pass.painter && pass.chart ? DrawGpxTracks(*pass.painter, *gpx, *pass.chart) : 1;
        });
}
