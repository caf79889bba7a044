/*
 * Draws the lines and polygon rings of the loaded KML files onto the chart. DrawKml looks up each
 * style and leaves the drawing to DrawPieces; ConnectKmlLayer makes the chart's KML layer call it.
 */
#include "overlays/qt/KmlDrawing.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>

#include "charts/qt/ChartLayers.h"
#include "foundation/DisplayMode.h"
#include "overlays/Kml.h"
#include "platform/qt/Gdi.h"
#include "charts/qt/ChartMappingAdapter.h"

namespace {

// Points on, on, off, on, on give two pieces. A lone point between gaps is neither drawn nor
// counted.
int DrawPieces(QPainter& painter, const KMLLineDef& line, std::uint32_t colour, int width, IChartMapping& chart)
{
    // A width of 0 or less is drawn as 1.
    painter.setPen(QPen(platform::qt::ToQColor(GetDisplayModeColour(colour)), std::max(width, 1), Qt::SolidLine));
    int pieces = 0;
    QPolygon piece;
    auto flush = [&] {
        if (piece.size() > 1) {
            painter.drawPolyline(piece);
            ++pieces;
        }
        piece.clear();
    };
    for (const tagXY& position : line.points) {
        POINT p;
        if (chart.GeoToScreen(position, p, true))
            piece << QPoint(p.x, p.y);
        else
            flush();
    }
    // Draws the piece still open at the last point.
    flush();
    return pieces;
}

}  // namespace

int DrawKml(QPainter& painter, const CKMLFileList& list, IChartMapping& chart)
{
    painter.save();
    int drawn = 0;
    for (const auto& kml : list) {
        for (const KMLLineDef& line : kml->lines) {
            const KMLStyleDef style = kml->GetStyle(line.styleUrl);
            drawn += DrawPieces(painter, line, style.lineColour, style.lineWidth, chart);
        }
        for (const KMLPolygonDef& ring : kml->polygons) {
            const KMLStyleDef style = kml->GetStyle(ring.styleUrl);
            drawn += DrawPieces(painter, ring, style.polygonColour, style.lineWidth, chart);
        }
    }
    painter.restore();
    return drawn;
}

void ConnectKmlLayer(CChartLayerTable& table, const CKMLFileList& list)
{
    // Captured by address: the list must outlive the connection, and later changes to it show at
    // the next pass.
    const CKMLFileList* shown = &list;
    table.Connect(ChartLayer::Kml, [shown](ChartLayerPass& pass) {
        if (!pass.chart || !pass.painter)
            return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        DrawKml(*pass.painter, *shown, chart);
        return 1;
    });
}
