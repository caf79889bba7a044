#include "overlays/qt/OlexDrawing.h"

#include <QPainter>
#include <QPolygon>

#include <string>

#include "chartview/ChartLayers.h"
#include "chartview/LabelDrawing.h"
#include "chartview/PointSymbols.h"
#include "foundation/DisplayMode.h"
#include "overlays/Olex.h"
#include "platform/qt/Gdi.h"
#include "routes/qt/ChartMappingAdapter.h"

namespace {

constexpr int kSymbolSizeIndex = 2;
constexpr std::uint32_t kFishSafeLabelBox = 0xE7FFFF;  // (255, 255, 231)
constexpr std::uint32_t kKisOrcaLabelBox = 0xFFE7E7;   // (231, 231, 255)

}  // namespace

void DrawOlexInfoMarker(QPainter& painter, int cell, int x, int y)
{
    painter.save();
    const QColor fill = platform::qt::ToQColor(GetDisplayModeColour(cell == 1 ? 0x00A5FF : 0xCC6600));
    painter.setPen(QPen(platform::qt::ToQColor(GetDisplayModeColour(0xFFFFFF)), 1));
    painter.setBrush(fill);
    painter.drawEllipse(QRect(x - 7, y - 7, 14, 14));
    painter.fillRect(x - 1, y - 4, 2, 2, painter.pen().color());  // the dot of an "i"
    painter.fillRect(x - 1, y - 1, 2, 6, painter.pen().color());
    painter.restore();
}

int DrawOlex(QPainter& painter, const COlex& overlay, IChartMapping& chart, std::uint32_t labelBackground)
{
    int drawn = 0;
    painter.save();
    for (int i = 0; i < static_cast<int>(overlay.objects.size()); ++i) {
        const OlexDef* object = overlay.GetShownObject(i);
        if (!object || (object->type != OlexDef::kLine && object->type != OlexDef::kArea))
            continue;
        painter.setPen(QPen(platform::qt::ToQColor(GetDisplayModeColour(object->colour)), 2, Qt::SolidLine));
        QPolygon piece;
        const auto flush = [&] {
            if (piece.size() > 1) {
                painter.drawPolyline(piece);
                ++drawn;
            }
            piece.clear();
        };
        for (const OlexDataDef& point : object->points) {
            if (point.texts.empty())
                continue;
            POINT p;
            if (chart.GeoToScreen({point.longitude, point.latitude}, p, true))
                piece << QPoint(p.x, p.y);
            else
                flush();
        }
        flush();
    }
    for (int i = 0; i < static_cast<int>(overlay.objects.size()); ++i) {
        const OlexDef* object = overlay.GetShownObject(i);
        if (!object)
            continue;
        const bool marks = object->type == OlexDef::kMarks;
        if (!marks && !overlay.showInfo)
            continue;
        if (!marks && object->type != OlexDef::kLine && object->type != OlexDef::kArea)
            continue;
        for (const OlexDataDef& point : object->points) {
            if (!marks && point.texts.empty())
                continue;
            POINT p;
            if (!chart.GeoToScreen({point.longitude, point.latitude}, p, true))
                continue;
            if (overlay.showInfo)
                DrawOlexInfoMarker(painter, marks ? 1 : 0, p.x, p.y);
            else
                DrawSizedPointSymbol(painter, point.symbol, p.x, p.y, point.colour, kSymbolSizeIndex);
            ++drawn;
        }
    }
    if (overlay.showInfo) {
        const OlexDef* object = overlay.GetShownObject(overlay.selectedObject);
        if (object && overlay.selectedPoint >= 0 && overlay.selectedPoint < static_cast<int>(object->points.size())) {
            const OlexDataDef& point = object->points[static_cast<std::size_t>(overlay.selectedPoint)];
            POINT p;
            if (chart.GeoToScreen({point.longitude, point.latitude}, p, true)) {
                std::string text;
                for (const std::string& line : point.texts)
                    text += (text.empty() ? "" : "\n") + line;
                if (!text.empty())
                    DrawTextLabel(painter, p.x, p.y, text, 0, kLabelCentred, 80, labelBackground, 0x000000, true,
                                  false);
            }
        }
    }
    painter.restore();
    return drawn;
}

void ConnectFishingPlotterLayer(CChartLayerTable& table, const COlex& fishSafe, const COlex& kisOrca)
{
    const COlex* first = &fishSafe;
    const COlex* second = &kisOrca;
    table.Connect(ChartLayer::FishingPlotter, [first, second](ChartLayerPass& pass) {
        if (!pass.chart || !pass.painter)
            return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        DrawOlex(*pass.painter, *first, chart, kFishSafeLabelBox);
        DrawOlex(*pass.painter, *second, chart, kKisOrcaLabelBox);
        return 1;
    });
}
