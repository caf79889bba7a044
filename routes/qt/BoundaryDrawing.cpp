#include "routes/qt/BoundaryDrawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <vector>

#include "charts/qt/ChartLayers.h"
#include "charts/qt/HatchFill.h"
#include "charts/qt/LabelDrawing.h"
#include "charts/qt/PrintScale.h"
#include "foundation/DisplayMode.h"
#include "platform/qt/Gdi.h"
#include "routes/Boundary.h"
#include "routes/BoundaryList.h"
#include "charts/qt/ChartMappingAdapter.h"

namespace {

constexpr int kScreenSymbolSize = 10;
constexpr int kNameLabelSize = 80;  // tenths of a point
constexpr std::uint32_t kNameLabelBackground = 0x0099FFFF;

struct BoundaryPrintState {
    int labelOption = 0;
    int symbolSize = kScreenSymbolSize;
    int penWidth = 1;
};
BoundaryPrintState printState;

int PrintedLabelMode(const BoundaryMarkDef& mark, bool printing)
{
    if (!printing)
        return mark.labelMode;
    switch (printState.labelOption) {
    case 1:
        return 0;
    case 2:
        return 3;
    default:
        return mark.labelMode;
    }
}

QBrush BoundaryBrush(const CBoundary& boundary, platform::qt::ColorRef colour)
{
    if (!boundary.filled || boundary.fillStyle == CBoundary::kNoFill)
        return Qt::NoBrush;
    if (boundary.fillStyle == CBoundary::kSolidFill)
        return QBrush(platform::qt::ToQColor(colour));
    return platform::qt::ToHatchBrush(boundary.fillStyle, colour);
}

}  // namespace

void DrawBoundaryMarkSymbol(QPainter& painter, int x, int y, std::uint32_t colour, int symbol, int size, int penWidth)
{
    if (symbol < 1 || symbol > 5 || size <= 0)
        return;
    const QColor c = platform::qt::ToQColor(colour);
    const int h = size / 2;
    painter.save();
    painter.setPen(QPen(c, std::max(penWidth, 1), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    switch (symbol) {
    case 1:
        painter.drawLine(x - h, y - h, x + h, y + h);
        painter.drawLine(x - h, y + h, x + h, y - h);
        break;
    case 2:
        painter.setBrush(c);
        painter.drawRect(x - h, y - h, 2 * h - 1, 2 * h - 1);
        break;
    case 3:
        painter.drawEllipse(QPoint(x, y), h, h);
        break;
    case 4:
        painter.drawPolygon(QPolygon({QPoint(x, y - h), QPoint(x + h, y + h), QPoint(x - h, y + h)}));
        break;
    case 5:
        painter.drawPolygon(QPolygon({QPoint(x, y - h), QPoint(x + h, y), QPoint(x, y + h), QPoint(x - h, y)}));
        break;
    }
    painter.restore();
}

int DrawBoundary(QPainter& painter, const CBoundary& boundary, IChartMapping& chart, CDatum* datum)
{
    if (!boundary.display)
        return 1;
    const platform::qt::ColorRef colour = GetDisplayModeColour(boundary.colour);

    if (boundary.GetMarkCount() > 1) {
        // Marks off the chart still shape the outline; marks without a position are left out.
        QPolygon outline;
        for (const BoundaryMarkDef& mark : boundary.marks) {
            POINT p;
            if (mark.HasPosition() && chart.GeoToScreen(mark.position, p, false))
                outline << QPoint(p.x, p.y);
        }
        if (outline.size() > 2) {
            painter.save();
            painter.setPen(PrintLinePen(QPen(platform::qt::ToQColor(colour), 1)));
            painter.setBackgroundMode(Qt::TransparentMode);
            const auto area = [&outline] {
                QPainterPath path;
                path.addPolygon(QPolygonF(outline));
                path.setFillRule(Qt::WindingFill);
                return path;
            };
            DrawWithFill(painter, BoundaryBrush(boundary, colour), area,
                         [&] { painter.drawPolygon(outline, Qt::WindingFill); });
            painter.restore();
        }
    }

    const bool printing = chart.IsPrinting();
    double sumX = 0.0, sumY = 0.0;
    int counted = 0;
    for (const BoundaryMarkDef& mark : boundary.marks) {
        POINT p;
        if (!mark.HasPosition() || !chart.GeoToScreen(mark.position, p, true))
            continue;
        DrawBoundaryMarkSymbol(painter, p.x, p.y, colour, mark.symbol, printState.symbolSize, printState.penWidth);
        DrawBoundaryMarkLabel(painter, p, PrintedLabelMode(mark, printing), mark.name, mark.position.x,
                              mark.position.y, datum);
        sumX += mark.position.x;
        sumY += mark.position.y;
        ++counted;
    }
    if (counted > 0 && boundary.IsLabelShown()) {
        const tagXY centre{sumX / counted, sumY / counted};
        POINT p;
        if (chart.GeoToScreen(centre, p, true))
            DrawTextLabel(painter, p.x, p.y, boundary.name, 0, kLabelCentred, kNameLabelSize, kNameLabelBackground, 0,
                          true, false);
    }
    return 1;
}

int DrawBoundaryList(QPainter& painter, const CBoundaryList& list, IChartMapping& chart, CDatum* datum)
{
    for (int i = 1; i <= list.GetCount(); ++i) {
        const CBoundary* boundary = list.GetAt(i);
        if (!boundary)
            continue;
        const int result = DrawBoundary(painter, *boundary, chart, datum);
        if (result != 1)
            return result;
    }
    return 1;
}

void SetBoundaryPrintScale(const IChartMapping& chart, int labelOption)
{
    printState.labelOption = labelOption;
    printState.symbolSize = kScreenSymbolSize * static_cast<int>(chart.GetPrintScaleX());
    printState.penWidth = static_cast<int>((chart.GetPrintScaleX() + chart.GetPrintScaleY()) / 2.0);
    SetSymbolPrintScale(chart.GetPrintScaleX(), chart.GetPrintScaleY());
}

void ResetBoundaryPrintScale()
{
    printState = BoundaryPrintState{};
    ResetSymbolPrintScale();
}

void ConnectBoundaryLayer(CChartLayerTable& table, const CBoundaryList& list)
{
    const CBoundaryList* boundaries = &list;
    table.Connect(ChartLayer::Boundaries, [boundaries](ChartLayerPass& pass) {
        if (!pass.chart || !pass.painter)
            return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        return DrawBoundaryList(*pass.painter, *boundaries, chart, pass.datum);
    });
}
