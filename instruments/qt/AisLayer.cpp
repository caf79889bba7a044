#include "instruments/qt/AisLayer.h"

#include "charts/qt/ChartLayers.h"
#include "charts/qt/LabelDrawing.h"
#include "charts/qt/PlainDots.h"
#include "charts/qt/PrintScale.h"
#include "foundation/qt/FlagPictures.h"
#include "instruments/Ais.h"
#include "instruments/AisDrawingStyle.h"
#include "instruments/qt/AisTargetDrawing.h"
#include "instruments/qt/TrailDrawing.h"
#include "platform/qt/PenAndBrushKept.h"
#include "charts/qt/ChartMappingAdapter.h"
#include "routes/qt/RouteDrawing.h"

#include <QImage>
#include <QLine>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint32_t kLabelBackground = 0xE7FFFF;  // (255, 255, 231)
constexpr int kLabelTenthsOfPoint = 80;
constexpr int kScreenDpi = 96;

// The device's pixels a painter without transformation can reach: those of the device, within
// its clip. Empty where that cannot be told (a transformed painter), and everything is drawn.
std::optional<QRect> ReachableArea(QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    if (!device || painter.combinedTransform().type() != QTransform::TxNone)
        return std::nullopt;
    QRect area(0, 0, device->width(), device->height());
    if (painter.hasClipping())
        area &= painter.clipBoundingRect().toAlignedRect();
    return area;
}

// The lines of one predicted track drawn in the painter's pen: the leg from its first to its
// last point, then a tick at each point between, gathered so that the painter is called once
// for all of them. The raster engine draws each line of a call by itself, dashes started
// afresh, so the pixels are those of drawing the lines one by one; on other devices (a
// printer's page) the leg keeps a call of its own, as a stroke of several lines at once may
// join them.
struct PredictorLines {
    void Draw(QPainter& painter, IChartMapping& chart, const CXYArray& points, bool ticks, int dx, int dy)
    {
        lines.clear();
        AppendLegLines(chart, points.front(), points.back(), pieces, lines);
        const bool lineByLine = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
        if (!lineByLine) {
            for (const QLine& line : lines)
                painter.drawLine(line);
            lines.clear();
        }
        if (ticks && points.size() >= 3) {
            for (std::size_t i = 1; i + 1 < points.size(); ++i) {
                POINT p;
                if (chart.GeoToScreen(points[i], p, true))
                    lines.emplace_back(p.x + dx, p.y + dy, p.x - dx, p.y - dy);
            }
        }
        Flush(painter);
    }
    void Flush(QPainter& painter)
    {
        if (!lines.empty())
            painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        lines.clear();
    }
    // Kept from target to target of a pass: no allocation once the longest track was met.
    std::vector<SegmentPart> pieces;
    std::vector<QLine> lines;
};

// The pens and brushes of one pass over the list, made once for all its targets, and the area
// the pass can reach: a zoomed-in chart has most targets beyond the window's edges, and what
// would be drawn wholly outside it is not drawn at all.
struct AisPassTools {
    AisPassTools(QPainter& painter, const CAis& ais, const QPen& outline, const QPen* predictor)
        : symbols(ais, outline), trailPen(PrintLinePen(AisPen(ais.GetDrawingStyle().trailPen))),
          predictorPen(PrintLinePen(predictor ? *predictor : AisPen(ais.GetDrawingStyle().predictorPen))),
          trailDotRadius(PrintLinePixels(kAisTrailDotRadius)),
          trailBrush(AisBrush(ais.GetDrawingStyle().trailBrush)), reachable(ReachableArea(painter))
    {
        const AisDrawingStyle& style = ais.GetDrawingStyle();
        widestPen = std::max({outline.width(), symbols.heading.width(), symbols.dark.width(), symbols.light.width(),
                              trailPen.width(), int(style.predictorPen.width), predictorPen.width(), 1});
    }
    // True when nothing drawn within `distance` pixels of `at` could show.
    bool Beyond(const POINT& at, int distance) const
    {
        const int d = distance + widestPen + 2;
        return reachable && !reachable->intersects(QRect(at.x - d, at.y - d, 2 * d + 1, 2 * d + 1));
    }
    bool Beyond(const QRect& box) const
    {
        const int d = widestPen + 2;
        return reachable && !reachable->intersects(box.adjusted(-d, -d, d, d));
    }
    AisSymbolTools symbols;
    // The trail's and the predictor's pens and the trail's dots at their screen sizes, on a
    // printed chart widened by the print line factor.
    QPen trailPen, predictorPen;
    int trailDotRadius;
    QBrush trailBrush;
    std::optional<QRect> reachable;
    int widestPen = 1;
    PredictorLines predictor;
};

// The window box a trail's dots can reach: that of the window points of the corners of the
// box of its positions, with the margin a predictor's reach takes for lines that are not
// quite straight on the chart's projection, and the dots' radius. Empty where a corner cannot
// be placed, and the trail is drawn dot by dot.
std::optional<QRect> TrailReach(IChartMapping& chart, const CTrail& trail)
{
    tagXY low = trail.GetPoint(0), high = low;
    for (int i = 1; i < static_cast<int>(trail.size()); ++i) {
        const tagXY p = trail.GetPoint(i);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    QRect box;
    for (const tagXY& corner : {low, high, tagXY{low.x, high.y}, tagXY{high.x, low.y}}) {
        POINT p;
        if (!chart.GeoToScreen(corner, p, false))
            return std::nullopt;
        box |= QRect(p.x, p.y, 1, 1);
    }
    const int margin = (box.width() + box.height()) / 4 + kAisTrailDotRadius + 8;
    return box.adjusted(-margin, -margin, margin, margin);
}

// The trail's dots that can show. A target beyond the window's edges (or off the chart) has its
// trail's reach looked at first: a trail wholly beyond them costs the corners of its box, not
// each of its positions.
void DrawTrailDots(QPainter& painter, const CAisTarget& target, const POINT* at, IChartMapping& chart,
                   const AisPassTools& tools)
{
    constexpr int kCorners = 4;
    if (target.trail.size() == 0)
        return;
    if (tools.reachable && target.trail.size() > kCorners && (!at || tools.Beyond(*at, 0))) {
        const std::optional<QRect> reach = TrailReach(chart, target.trail);
        if (reach && tools.Beyond(*reach))
            return;
    }
    painter.setBrush(tools.trailBrush);
    painter.setPen(tools.trailPen);
    PlainDots dots(painter, tools.trailDotRadius);
    for (int i = 0; i < static_cast<int>(target.trail.size()); ++i) {
        POINT p;
        if (chart.GeoToScreen(target.trail.GetPoint(i), p, true) && !tools.Beyond(p, tools.trailDotRadius))
            dots.Draw(p);
    }
}

// How far from its position a target's symbol can reach: the outline (to scale, or the
// largest symbol), the hull cross and the heading line with its turn tick from the bow.
int SymbolReach(const CAisTarget& target, double pixelsPerMetre)
{
    constexpr int kLargestSymbol = 21;  // the large arrow's corners: 2 x (5, 9)
    constexpr int kHeadingLine = 18 + 5;
    const double hull = (double(target.A) + target.B + target.C + target.D) * std::max(pixelsPerMetre, 0.0);
    return static_cast<int>(std::ceil(std::min(std::max<double>(kLargestSymbol, hull), 1e6))) + kHeadingLine;
}

// The window box a predictor can reach: its ends, the ticks about the points between, and a
// margin for a track that is not quite straight on the chart's projection.
std::optional<QRect> PredictorReach(IChartMapping& chart, const CXYArray& points, int dx, int dy)
{
    POINT a, b;
    if (!chart.GeoToScreen(points.front(), a, false) || !chart.GeoToScreen(points.back(), b, false))
        return std::nullopt;
    const QRect ends = QRect(QPoint(a.x, a.y), QPoint(b.x, b.y)).normalized();
    const int margin = std::max(std::abs(dx), std::abs(dy)) + 8 + (ends.width() + ends.height()) / 4;
    return ends.adjusted(-margin, -margin, margin, margin);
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

// How far from its target a label of `text` and its flag can reach, with the margin the label
// drawing itself keeps before it lays out a text beyond the device's edges.
int LabelReach(QPainter& painter, std::string_view text)
{
    const QPaintDevice* device = painter.device();
    const double em = kLabelTenthsOfPoint / 10.0 * (device ? device->logicalDpiY() : kScreenDpi) / 72.0;
    std::size_t lines = 1, longest = 0, line = 0;
    for (const char c : text) {
        if (c == '\n') {
            ++lines;
            line = 0;
        } else {
            line += c == '&' ? 5 : 1;  // shown as " and "
            longest = std::max(longest, line);
        }
    }
    const double width = (longest + 4) * 2.0 * std::max(em, 1.0), height = (lines + 1) * 2.0 * std::max(em, 1.0);
    return static_cast<int>(std::ceil(width + 2 * height)) + kAisLabelOffset + 16;
}

// One target inside a pass: the pen and brush are left as the drawing set them.
bool DrawListedTarget(QPainter& painter, const CAisTarget& target, IChartMapping& chart, const CAis& ais,
                      const PixelsPerMetreAt& pixelsPerMetre, AisPassTools& tools)
{
    if (!ais.IsTargetTypeShown(&target) || !ais.IsTargetInRange(&target))
        return false;
    POINT at;
    const bool placed = target.HasPosition() && chart.GeoToScreen(target.position, at, true);
    const TrailSettingsDef& trail = ais.settings.trail;
    if (trail.enable && trail.show && target.classLetter != 'X')
        DrawTrailDots(painter, target, placed ? &at : nullptr, chart, tools);
    if (!placed)
        return false;
    if (ais.settings.showPredictor && target.predictorPoints.size() >= 2) {
        // The ticks' half-lengths in screen pixels, on a printed chart by the print line factor.
        const int dx = PrintLinePixels(target.labelOffsetX), dy = PrintLinePixels(target.labelOffsetY);
        const std::optional<QRect> reach = PredictorReach(chart, target.predictorPoints, dx, dy);
        if (!reach || !tools.Beyond(*reach)) {
            painter.setPen(tools.predictorPen);
            tools.predictor.Draw(painter, chart, target.predictorPoints, ais.settings.predictorTicks, dx, dy);
        }
    }
    const bool scaled = pixelsPerMetre && ais.OutlineUsesScale(&target);
    const double scale = scaled ? pixelsPerMetre(target.position) : 0.0;
    if (!tools.Beyond(at, SymbolReach(target, scale)))
        DrawTargetInPass(painter, ais, at.x, at.y, &target, scale, tools.symbols);

    // A label hangs below its target, no wider than two ems a letter and two a line, with its
    // flag beside it; drawing one beyond the window's edges draws nothing.
    const std::string label = ais.GetTargetToolTip(&target);
    if (!label.empty() && !tools.Beyond(at, LabelReach(painter, label))) {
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
    PredictorLines().Draw(painter, chart, points, ticks, dx, dy);
    painter.setPen(previous);
}

bool DrawAisTarget(QPainter& painter, const CAisTarget& target, IChartMapping& chart, const CAis& ais,
                   const PixelsPerMetreAt& pixelsPerMetre, const QPen* predictorPen)
{
    const platform::qt::PenAndBrushKept kept(painter);
    AisPassTools tools(painter, ais, painter.pen(), predictorPen);
    return DrawListedTarget(painter, target, chart, ais, pixelsPerMetre, tools);
}

int DrawAisTargets(QPainter& painter, CAis& ais, IChartMapping& chart, const PixelsPerMetreAt& pixelsPerMetre)
{
    // The pen and brush are put back once, after the last target.
    const platform::qt::PenAndBrushKept kept(painter);
    AisPassTools tools(painter, ais, painter.pen(), nullptr);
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
