#include "instruments/qt/AisLayer.h"

#include "chartview/ChartLayers.h"
#include "chartview/LabelDrawing.h"
#include "instruments/Ais.h"
#include "instruments/qt/AisTargetDrawing.h"
#include "instruments/qt/TrailDrawing.h"
#include "platform/qt/PenAndBrushKept.h"
#include "routes/qt/ChartMappingAdapter.h"
#include "routes/qt/RouteDrawing.h"

#include <QLine>
#include <QPainter>
#include <QVarLengthArray>

namespace {

constexpr std::uint32_t kLabelBackground = 0xE7FFFF;  // (255, 255, 231)
constexpr int kLabelTenthsOfPoint = 80;

void DrawTrailDots(QPainter& painter, const CAisTarget& target, IChartMapping& chart, const CAis& ais)
{
    if (target.trail.size() == 0)
        return;
    const platform::qt::PenAndBrushKept kept(painter);
    painter.setBrush(AisBrush(ais.GetDrawingStyle().trailBrush));
    painter.setPen(AisPen(ais.GetDrawingStyle().trailPen));
    for (int i = 0; i < static_cast<int>(target.trail.size()); ++i) {
        POINT p;
        if (chart.GeoToScreen(target.trail.GetPoint(i), p, true))
            DrawDot(painter, p.x, p.y, kAisTrailDotRadius);
    }
}

}  // namespace

void DrawAisPredictor(QPainter& painter, IChartMapping& chart, const CXYArray& points, const tagPen& pen, bool ticks,
                      int dx, int dy)
{
    DrawAisPredictor(painter, chart, points, AisPen(pen), ticks, dx, dy);
}

void DrawAisPredictor(QPainter& painter, IChartMapping& chart, const CXYArray& points, const QPen& pen, bool ticks,
                      int dx, int dy)
{
    if (points.size() < 2)
        return;
    const QPen previous = painter.pen();
    painter.setPen(pen);
    DrawLeg(painter, chart, points.front(), points.back());
    if (ticks && points.size() >= 3) {
        // One call for all ticks: a long predictor has dozens of them.
        QVarLengthArray<QLine, 64> lines;
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            POINT p;
            if (chart.GeoToScreen(points[i], p, true))
                lines.append(QLine(p.x + dx, p.y + dy, p.x - dx, p.y - dy));
        }
        painter.drawLines(lines.constData(), static_cast<int>(lines.size()));
    }
    painter.setPen(previous);
}

bool DrawAisTarget(QPainter& painter, const CAisTarget& target, IChartMapping& chart, const CAis& ais,
                   const PixelsPerMetreAt& pixelsPerMetre, const QPen* predictorPen)
{
    if (!ais.IsTargetTypeShown(&target) || !target.inRange)
        return false;
    const TrailSettingsDef& trail = ais.settings.trail;
    if (trail.enable && trail.show && target.classLetter != 'X')
        DrawTrailDots(painter, target, chart, ais);

    POINT at;
    if (!target.HasPosition() || !chart.GeoToScreen(target.position, at, true))
        return false;
    if (ais.settings.showPredictor)
        DrawAisPredictor(painter, chart, target.predictorPoints,
                         predictorPen ? *predictorPen : AisPen(ais.GetDrawingStyle().predictorPen),
                         ais.settings.predictorTicks, target.labelOffsetX, target.labelOffsetY);
    const bool scaled = pixelsPerMetre && ais.OutlineUsesScale(&target);
    DrawTarget(painter, ais, at.x, at.y, &target, scaled ? pixelsPerMetre(target.position) : 0.0);

    // Country flags need the flag pictures, which this program does not carry; the label box
    // is drawn without one whatever "label country" says.
    const std::string label = ais.GetTargetToolTip(&target);
    if (!label.empty())
        DrawTextLabel(painter, at.x, at.y, label, kAisLabelOffset, kLabelBelow, kLabelTenthsOfPoint, kLabelBackground,
                      0x000000, true, false);
    return true;
}

int DrawAisTargets(QPainter& painter, CAis& ais, IChartMapping& chart, const PixelsPerMetreAt& pixelsPerMetre)
{
    const QPen predictorPen = AisPen(ais.GetDrawingStyle().predictorPen);
    int drawn = 0;
    for (int i = 0; i < ais.GetCount(); ++i)
        if (DrawAisTarget(painter, *ais.GetTarget(i), chart, ais, pixelsPerMetre, &predictorPen))
            ++drawn;
    ais.drawnTargets = drawn;
    return drawn;
}

void ConnectAisLayers(CChartLayerTable& table, CAis& ais)
{
    CAis* list = &ais;
    table.AddSwitchReader([list](ChartLayerSwitches& s) { s.showAisTargets = list->settings.targetsShown; });
    table.Connect(ChartLayer::AisTargets, [list](ChartLayerPass& pass) {
        list->drawnTargets = 0;
        if (!pass.chart)
            return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        CGeoTiffChart* geoTiff = pass.chart;
        DrawAisTargets(*pass.painter, *list, chart, [geoTiff](const tagXY& p) {
            const double position[2] = {p.x, p.y};
            return geoTiff->GetPixelsPerMetre(position);
        });
        return 1;
    });
}
