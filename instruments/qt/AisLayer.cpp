#include "instruments/qt/AisLayer.h"

#include "charts/qt/ChartLayers.h"
#include "charts/qt/LabelDrawing.h"
#include "charts/qt/PlainDots.h"
#include "foundation/qt/FlagPictures.h"
#include "instruments/Ais.h"
#include "instruments/qt/AisTargetDrawing.h"
#include "instruments/qt/TrailDrawing.h"
#include "platform/qt/PenAndBrushKept.h"
#include "charts/qt/ChartMappingAdapter.h"
#include "routes/qt/RouteDrawing.h"

#include <QImage>
#include <QLine>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>

namespace {

constexpr std::uint32_t kLabelBackground = 0xE7FFFF;  // (255, 255, 231)
constexpr int kLabelTenthsOfPoint = 80;
constexpr int kScreenDpi = 96;

// The pens and brushes of one pass over the list, made once for all its targets.
struct AisPassTools {
    AisPassTools(const CAis& ais, const QPen& outline, const QPen* predictor)
        : symbols(ais, outline), trailPen(AisPen(ais.GetDrawingStyle().trailPen)),
          predictorPen(predictor ? *predictor : AisPen(ais.GetDrawingStyle().predictorPen)),
          trailBrush(AisBrush(ais.GetDrawingStyle().trailBrush))
    {
    }
    AisSymbolTools symbols;
    QPen trailPen, predictorPen;
    QBrush trailBrush;
};

void DrawTrailDots(QPainter& painter, const CAisTarget& target, IChartMapping& chart, const AisPassTools& tools)
{
    if (target.trail.size() == 0)
        return;
    painter.setBrush(tools.trailBrush);
    painter.setPen(tools.trailPen);
    PlainDots dots(painter, kAisTrailDotRadius);
    for (int i = 0; i < static_cast<int>(target.trail.size()); ++i) {
        POINT p;
        if (chart.GeoToScreen(target.trail.GetPoint(i), p, true))
            dots.Draw(p);
    }
}

// The predicted track in the painter's pen.
void DrawPredictorLines(QPainter& painter, IChartMapping& chart, const CXYArray& points, bool ticks, int dx, int dy)
{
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
}

// The flag state's flag left of the label's frame, level with its top; on a printer's page it
// grows with the resolution as the label's type does. Nothing without a picture.
void DrawFlagBesideLabel(QPainter& painter, const RECT& box, const QImage* flag)
{
    if (!flag)
        return;
    const QPaintDevice* device = painter.device();
    const int scale = device ? std::max(1, (device->logicalDpiY() + kScreenDpi / 2) / kScreenDpi) : 1;
    const QSize size = flag->size() * scale;
    const QRect target(box.left - 1 - kAisFlagGap - size.width(), box.top - 1, size.width(), size.height());
    painter.drawImage(target, *flag);
}

// One target inside a pass: the pen and brush are left as the drawing set them.
bool DrawListedTarget(QPainter& painter, const CAisTarget& target, IChartMapping& chart, const CAis& ais,
                      const PixelsPerMetreAt& pixelsPerMetre, AisPassTools& tools)
{
    if (!ais.IsTargetTypeShown(&target) || !target.inRange)
        return false;
    const TrailSettingsDef& trail = ais.settings.trail;
    if (trail.enable && trail.show && target.classLetter != 'X')
        DrawTrailDots(painter, target, chart, tools);

    POINT at;
    if (!target.HasPosition() || !chart.GeoToScreen(target.position, at, true))
        return false;
    if (ais.settings.showPredictor && target.predictorPoints.size() >= 2) {
        painter.setPen(tools.predictorPen);
        DrawPredictorLines(painter, chart, target.predictorPoints, ais.settings.predictorTicks, target.labelOffsetX,
                           target.labelOffsetY);
    }
    const bool scaled = pixelsPerMetre && ais.OutlineUsesScale(&target);
    DrawTargetInPass(painter, ais, at.x, at.y, &target, scaled ? pixelsPerMetre(target.position) : 0.0,
                     tools.symbols);

    const std::string label = ais.GetTargetToolTip(&target);
    if (!label.empty()) {
        const RECT box = DrawTextLabel(painter, at.x, at.y, label, kAisLabelOffset, kLabelBelow, kLabelTenthsOfPoint,
                                       kLabelBackground, 0x000000, true, false);
        if (ais.settings.labelCountry && !target.countryCode.empty() && box.right > box.left)
            DrawFlagBesideLabel(painter, box, SharedFlagPictures().Find(target.countryCode));
    }
    return true;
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
    DrawPredictorLines(painter, chart, points, ticks, dx, dy);
    painter.setPen(previous);
}

bool DrawAisTarget(QPainter& painter, const CAisTarget& target, IChartMapping& chart, const CAis& ais,
                   const PixelsPerMetreAt& pixelsPerMetre, const QPen* predictorPen)
{
    const platform::qt::PenAndBrushKept kept(painter);
    AisPassTools tools(ais, painter.pen(), predictorPen);
    return DrawListedTarget(painter, target, chart, ais, pixelsPerMetre, tools);
}

int DrawAisTargets(QPainter& painter, CAis& ais, IChartMapping& chart, const PixelsPerMetreAt& pixelsPerMetre)
{
    // The pen and brush are put back once, after the last target.
    const platform::qt::PenAndBrushKept kept(painter);
    AisPassTools tools(ais, painter.pen(), nullptr);
    int drawn = 0;
    for (int i = 0; i < ais.GetCount(); ++i)
        if (DrawListedTarget(painter, *ais.GetTarget(i), chart, ais, pixelsPerMetre, tools))
            ++drawn;
    ais.drawnTargets = drawn;
    return drawn;
}

void ConnectAisLayers(CChartLayerTable& table, CAis& ais)
{
    CAis* list = &ais;
    // Every screen pass reads the switches before it draws: the count starts there, so a pass
    // that skips the layer (targets hidden) leaves 0, not the count of an earlier pass.
    table.AddSwitchReader([list](ChartLayerSwitches& s) {
        list->drawnTargets = 0;
        s.showAisTargets = list->settings.targetsShown;
    });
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
