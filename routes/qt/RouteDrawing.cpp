#include "routes/qt/RouteDrawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <mutex>
#include <optional>
#include <vector>
#include <algorithm>

#include "charts/qt/ChartLayers.h"
#include "charts/qt/LabelDrawing.h"
#include "charts/qt/LabelPictures.h"
#include "foundation/AngleText.h"
#include "foundation/CLocaleText.h"
#include "foundation/DateTime.h"
#include "foundation/DisplayMode.h"
#include "foundation/Units.h"
#include "geodesy/Spheroid.h"
#include "instruments/HeadingReference.h"
#include "outside/buoys/Buoys.h"
#include "platform/qt/Gdi.h"
#include "platform/qt/Text1252.h"
#include "routes/RouteOptions.h"
#include "routes/RouteSpheroid.h"
#include "charts/qt/ChartMappingAdapter.h"

namespace {

struct HeadingSources {
    std::mutex mutex;
    CMagVar* magVar = nullptr;
    const CMagHdgDevnGraph* deviation = nullptr;
};

HeadingSources& Sources()
{
    static HeadingSources sources;
    return sources;
}

// Route label boxes in the shared table of label pictures.
constexpr int kRouteBoxLabel = 1;

QPen ToQPen(const tagPen& pen) { return platform::qt::ToQPen(pen.style, std::max<int>(pen.width, 1), pen.colour); }

// The label font at the current label size, made once per size.
const QFont& LabelFont(int tenthsOfPoint)
{
    thread_local QFont font;
    thread_local int made = -1;
    if (made != tenthsOfPoint) {
        font = QFont(QStringLiteral("Tahoma"));
        font.setPointSizeF(std::max(tenthsOfPoint, 10) / 10.0);
        made = tenthsOfPoint;
    }
    return font;
}

// The box of a text in the routes' label font, frame included, as the device measures it.
QRect MeasuredBox(const QFontMetrics& metrics, const QString& text)
{
    return metrics.boundingRect(QRect(0, 0, 4000, 4000), Qt::AlignLeft | Qt::AlignTop, text).adjusted(-2, -1, 2, 1);
}

// The size of a label's box, kept by label size and text for the device's resolution: a chart
// of many routes shows the same names and leg labels on every repaint, and measuring a text
// lays it out. Emptied when the resolution changes (a print); once it holds a large database's
// worth of texts, further ones are measured each time.
QSize KnownBoxSize(QPainter& painter, int tenthsOfPoint, const QString& text)
{
    struct Sizes {
        int dpiX = 0, dpiY = 0;
        QHash<std::pair<int, QString>, QSize> byText;
    };
    static constexpr qsizetype kMostTexts = 250000;
    thread_local Sizes sizes;
    const QPaintDevice* device = painter.device();
    const int dpiX = device ? device->logicalDpiX() : 0, dpiY = device ? device->logicalDpiY() : 0;
    if (sizes.dpiX != dpiX || sizes.dpiY != dpiY) {
        sizes.byText.clear();
        sizes.dpiX = dpiX;
        sizes.dpiY = dpiY;
    }
    std::pair<int, QString> key(tenthsOfPoint, text);
    const auto known = sizes.byText.constFind(key);
    if (known != sizes.byText.constEnd())
        return *known;
    const QSize size = MeasuredBox(painter.fontMetrics(), text).size();
    if (sizes.byText.size() < kMostTexts)
        sizes.byText.insert(std::move(key), size);
    return size;
}

// True when a label of `characters` letters anchored at `at`, at `offset` pixels from it,
// cannot reach the image: no letter is two ems wide or a line two ems high (an em `em`
// pixels). Such a label is not laid out at all.
bool FarBeyond(const QImage& image, const QPoint& at, qsizetype characters, double em, int offset)
{
    const int margin = static_cast<int>(std::ceil((characters + 4) * 2.0 * std::max(em, 1.0))) + std::abs(offset);
    return !image.rect().adjusted(-margin, -margin, margin, margin).contains(at);
}

// The box of a label centred on a point (or to the upper right of it at an offset), in the
// routes' label font, which the painter is given.
QRect PlacedBox(QPainter& painter, const QPoint& at, const QString& text, int offset, bool centred)
{
    const int tenths = GetRouteLabelSize();
    const QFont& font = LabelFont(tenths);
    if (painter.font() != font)
        painter.setFont(font);
    QRect box(QPoint(0, 0), KnownBoxSize(painter, tenths, text));
    if (centred)
        box.moveCenter(at);
    else
        box.moveBottomLeft(at + QPoint(offset, -offset));
    return box;
}

// How far past a label's box its drawing is looked for on the window: more than any letter
// reaches past the box.
int BoxMargin(const QRect& box)
{
    return box.height() + 8;
}

// A text in a box centred on a point (or to the upper right of it at an offset), filled
// with the box colour and framed in the text colour, in the routes' label font. The
// painter's pen, brush and font are left changed. On the chart window's image a label seen
// before is copied from its finished picture (LabelPictures.h).
void DrawBoxedText(QPainter& painter, const QPoint& at, const QString& text, int offset, bool centred,
                   std::uint32_t boxColour, std::uint32_t textColour)
{
    const int tenths = GetRouteLabelSize();
    const QFont& font = LabelFont(tenths);
    const std::uint32_t fill = DimColour(boxColour), ink = DimColour(textColour);
    QImage* target = LabelPictureTarget(painter);
    if (target && FarBeyond(*target, at, text.size(), font.pointSizeF() * target->logicalDpiY() / 72.0, offset))
        return;
    const QRect box = PlacedBox(painter, at, text, offset, centred);
    const auto paint = [&](QPainter& on, const QRect& rect) {
        DrawFilledPixelFrame(on, QRect(rect.topLeft(), rect.size() + QSize(1, 1)), platform::qt::ToQColor(fill),
                             platform::qt::ToQColor(ink));
        on.setPen(QPen(platform::qt::ToQColor(ink), 1));
        on.setBrush(platform::qt::ToQColor(fill));
        on.drawText(rect, Qt::AlignCenter, text);
    };
    // The frame's pixels run on the box's edges, right and bottom included.
    const QRect covered(box.topLeft(), box.size() + QSize(1, 1));
    const int margin = BoxMargin(box);
    if (target && !target->rect().intersects(covered.adjusted(-margin, -margin, margin, margin)))
        return;  // wholly beyond the window's edges
    if (target && target->rect().contains(covered)) {
        const QImage* picture = FindLabelPicture(
            *target, painter.renderHints(), text, {kRouteBoxLabel, tenths, fill, ink, ink}, covered.size(),
            [&](QPainter& on, const QPoint& origin) {
                on.setFont(font);
                paint(on, QRect(origin, box.size()));
            });
        if (picture) {
            painter.drawImage(covered.topLeft(), *picture);
            return;
        }
    }
    paint(painter, box);
}

// The label lines of a waypoint for its mode: 1 name, 2 position, 3 name and position.
QString PointLabelText(int mode, const CWaypoint& w)
{
    QStringList lines;
    if (mode == 1 || mode == 3)
        lines << platform::qt::FromWindows1252(w.name);
    if (mode == 2 || mode == 3)
        lines << platform::qt::FromWindows1252(FormatAngle(w.position.y, ANGLE_LATITUDE, ANGLE_DM) + " " +
                                               FormatAngle(w.position.x, ANGLE_LONGITUDE, ANGLE_DM));
    return lines.join('\n');
}

// Modes 1 to 3 give a label (an empty name gives an empty box); others none.
bool HasPointLabel(int mode)
{
    return mode >= 1 && mode <= 3;
}

void DrawPointLabel(QPainter& painter, const POINT& p, int offset, int mode, const CWaypoint& w)
{
    if (HasPointLabel(mode))
        DrawBoxedText(painter, QPoint(p.x, p.y), PointLabelText(mode, w), offset, false, 0xFFFFFF, 0x000000);
}

// Route labels are white boxes framed and lettered in black, drawn whole over whatever lies
// under them, and a chart zoomed out over many routes piles them many deep: most are wholly
// covered by labels drawn after them. When labels may be copied from pictures (on the chart
// window's image), a drawing first lists every label it will draw, in drawing order, and marks
// those of which some pixel will still show on the window at the end; the others are neither
// laid out, rasterised nor drawn, and no picture is kept for them. The window's pixels are
// those of drawing every label.
struct PlannedLabel {
    const CRoute* route;
    int point;    // the leg's first point, or the labelled point
    bool leg;
    QPoint at;
    QString text;
    int offset;
    bool shown = true;
};

// Which pixels of the window are covered, row by row: for every pixel the next one at or to
// the right of it not yet covered (a pixel past the row's end when none is), with the paths
// shortened as they are followed, so that marking and asking cost about one step a pixel.
class WindowCover {
public:
    explicit WindowCover(const QRect& window) : width_(window.width() + 1), next_(std::size_t(width_) * window.height())
    {
        for (std::size_t i = 0; i < next_.size(); ++i)
            next_[i] = static_cast<int>(i % std::size_t(width_));
    }
    // True when every pixel of `r` (inside the window) is covered.
    bool Covers(const QRect& r)
    {
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (Next(y, r.left()) <= r.right())
                return false;
        return true;
    }
    void Cover(const QRect& r)
    {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = Next(y, r.left()); x <= r.right(); x = Next(y, x))
                Row(y)[x] = x + 1;
    }

private:
    int* Row(int y) { return next_.data() + std::size_t(y) * width_; }
    int Next(int y, int x)
    {
        int* row = Row(y);
        while (row[x] != x) {
            row[x] = row[row[x]];
            x = row[x];
        }
        return x;
    }
    int width_;
    std::vector<int> next_;
};

class RouteLabelPlan {
public:
    // The leg labels and route point labels `routes` draw, in their order, for a drawing on
    // `target`. The drawing must then run to its end: a route that fails ends the plan there.
    RouteLabelPlan(QPainter& painter, const QImage& target, const std::vector<CRoute*>& routes, IChartMapping& chart,
                   int symbolSize, const CBuoys& buoys, const LegLabelSettings& settings)
    {
        const int labelOverride = GetRoutePointLabelOverride();
        for (CRoute* route : routes) {
            if (!route->display)
                continue;
            if (route->pointCount >= 2) {
                if (route->sailingMethod == 0 &&
                    (route->greatCircleStale || route->greatCircleLegCount != route->pointCount - 1) &&
                    route->BuildGreatCirclePoints() != 1)
                    break;
                if (route->showLegLabels)
                    for (int i = 1; i < route->pointCount; ++i) {
                        const tagXY& a = route->GetPointAt(i)->waypoint.position;
                        const tagXY& b = route->GetPointAt(i + 1)->waypoint.position;
                        POINT middle;
                        if (a == b || !chart.GeoToScreen({(a.x + b.x) * 0.5, (a.y + b.y) * 0.5}, middle, true))
                            continue;
                        labels_.push_back({route, i, true, QPoint(middle.x, middle.y),
                                           platform::qt::FromWindows1252(FormatLegLabel(*route, i, settings)), 0});
                    }
            }
            for (int i = 1; i <= route->pointCount; ++i) {
                const CWaypoint& w = route->GetPointAt(i)->waypoint;
                const int mode = labelOverride == 1 ? 0 : labelOverride == 2 ? 3 : w.labelMode;
                POINT p;
                if (!HasPointLabel(mode) || !w.display || w.symbol == CWaypoint::kNoSymbol || !w.HasPosition() ||
                    !chart.GeoToScreen(w.position, p, true))
                    continue;
                labels_.push_back(
                    {route, i, false, QPoint(p.x, p.y), PointLabelText(mode, w), buoys.AdjustSize(20, symbolSize)});
            }
        }
        MarkShown(painter, target);
    }

    // Draws the next planned label when it is the one asked for and shows; false when the
    // plan holds no such label (the caller then draws it itself).
    bool Draw(QPainter& painter, const CRoute& route, int point, bool leg)
    {
        if (next_ >= labels_.size())
            return false;
        const PlannedLabel& label = labels_[next_];
        if (label.route != &route || label.point != point || label.leg != leg)
            return false;
        ++next_;
        if (label.shown)
            DrawBoxedText(painter, label.at, label.text, label.offset, leg, 0xFFFFFF, 0x000000);
        return true;
    }

    std::size_t Shown() const
    {
        return static_cast<std::size_t>(std::count_if(labels_.begin(), labels_.end(), [](const PlannedLabel& l) {
            return l.shown;
        }));
    }

private:
    // From the last label back: a label shows when some pixel of its box on the window is not
    // covered by the boxes of the labels after it. A label that draws nothing on the window
    // (beyond its edges) covers nothing; one that lies beyond the edges yet within reach of a
    // stray letter is drawn as before.
    void MarkShown(QPainter& painter, const QImage& target)
    {
        const QRect window = target.rect();
        WindowCover cover(window);
        const double em = LabelFont(GetRouteLabelSize()).pointSizeF() * target.logicalDpiY() / 72.0;
        for (auto label = labels_.rbegin(); label != labels_.rend(); ++label) {
            if (FarBeyond(target, label->at, label->text.size(), em, label->offset)) {
                label->shown = false;
                continue;
            }
            const QRect box = PlacedBox(painter, label->at, label->text, label->offset, label->leg);
            const QRect covered(box.topLeft(), box.size() + QSize(1, 1));
            const int margin = BoxMargin(box);
            if (!window.intersects(covered.adjusted(-margin, -margin, margin, margin))) {
                label->shown = false;
                continue;
            }
            const QRect seen = covered & window;
            if (seen.isEmpty())
                continue;
            label->shown = !cover.Covers(seen);
            if (label->shown)
                cover.Cover(seen);
        }
    }

    std::vector<PlannedLabel> labels_;
    std::size_t next_ = 0;
};

void DrawArrivalCircle(QPainter& painter, const CWaypoint& w, const POINT& p, IChartMapping& chart)
{
    const RouteOptions& options = GetRouteOptions();
    const double radius = w.arrivalRadius * GetLatitudeMinuteLengthCached(&w.position.y);
    tagXY north = w.position;
    if (!RouteSpheroid().GetGreatCirclePosition(w.position.y, w.position.x, radius, 0.0, &north.y, &north.x))
        return;
    POINT q;
    if (!chart.GeoToScreen(north, q, false))
        return;
    const int r = std::abs(p.y - q.y);
    QPen pen(platform::qt::ToQColor(GetDisplayModeColour(options.arrivalRadiusColour)));
    pen.setWidth(std::max(options.arrivalRadiusThickness, 1));
    if (options.arrivalRadiusThickness == 1)
        pen.setStyle(platform::qt::ToQtPenStyle(options.arrivalRadiusLineStyle));
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPoint(p.x, p.y), r, r);
    painter.restore();
}

}  // namespace

void SetLegLabelHeadingSources(CMagVar* magVar, const CMagHdgDevnGraph* deviation)
{
    std::lock_guard lock(Sources().mutex);
    Sources().magVar = magVar;
    Sources().deviation = deviation;
}

LegLabelSettings::LegLabelSettings()
    : distanceUnit(GetDistanceUnit()), headingReference(GetHeadingType()),
      referenceText(GetHeadingReferenceText(headingReference, true))
{
    dayOfYear = GetLocalDayOfYear(&year);
    std::lock_guard lock(Sources().mutex);
    magVar = Sources().magVar;
    deviation = Sources().deviation;
}

std::string FormatLegLabel(const CRoute& route, int pointIndex)
{
    return FormatLegLabel(route, pointIndex, LegLabelSettings());
}

std::string FormatLegLabel(const CRoute& route, int pointIndex, const LegLabelSettings& settings)
{
    const RoutePointDef& start = *route.GetPointAt(pointIndex);
    const double heading = ConvertTrueHeadingOn(settings.headingReference, settings.dayOfYear, settings.year,
                                                &start.waypoint.position, settings.magVar, start.bearing,
                                                settings.deviation);
    return FormatDistanceIn(settings.distanceUnit, start.legDistance, &start.waypoint.position.y, true, -1) + " " +
           FormatConvertedHeadingWith(heading, true, settings.referenceText) + " " +
           GetSailingMethodName(route.sailingMethod);
}

int DrawWaypoint(QPainter& painter, const CWaypoint& w, IChartMapping& chart, int symbolSize, const CBuoys& buoys)
{
    POINT p;
    if (!w.display || !w.HasPosition() || !chart.GeoToScreen(w.position, p, true))
        return 1;
    const int kind = (w.active && w.flashOn && !chart.IsPrinting()) ? BUOYS_WAYPOINT_FLASH : BUOYS_WAYPOINT;
    buoys.Draw(painter, p, kind, w.symbol, symbolSize);
    if (w.labelMode != 0)
        DrawPointLabel(painter, p, buoys.WaypointLabelOffset(w.symbol, symbolSize), w.labelMode, w);
    if (w.showArrivalCircle && w.arrivalRadius > 0)
        DrawArrivalCircle(painter, w, p, chart);
    return 1;
}

int DrawWaypointAsRoutePoint(QPainter& painter, const CWaypoint& w, IChartMapping& chart, int symbolSize,
                             const CBuoys& buoys)
{
    POINT p;
    if (!w.display || w.symbol == CWaypoint::kNoSymbol || !w.HasPosition() || !chart.GeoToScreen(w.position, p, true))
        return 1;
    const int kind = (w.active && w.flashOn && !chart.IsPrinting()) ? BUOYS_ROUTE_POINT_FLASH : BUOYS_ROUTE_POINT;
    buoys.Draw(painter, p, kind, w.symbol, symbolSize);
    if (w.labelMode != 0)
        DrawPointLabel(painter, p, buoys.AdjustSize(20, symbolSize), w.labelMode, w);
    return 1;
}

int DrawWaypointList(QPainter& painter, const CWaypointList& list, IChartMapping& chart, const CBuoys& buoys)
{
    if (!list.display || list.GetCount() == 0)
        return 1;
    painter.save();
    int result = 1;
    for (int i = 1; result == 1 && i <= list.GetCount(); ++i)
        result = DrawWaypoint(painter, *list.GetAt(i), chart, list.symbolSize, buoys);
    painter.restore();
    return result;
}

int DrawWaypointListForPrint(QPainter& painter, CWaypointList& list, IChartMapping& chart, int labelOverride,
                             const CBuoys& buoys)
{
    if (!list.display || list.GetCount() == 0)
        return 1;
    for (int i = 1; i <= list.GetCount(); ++i) {
        CWaypoint& w = *list.GetAt(i);
        const int own = w.labelMode;
        if (labelOverride == 1)
            w.labelMode = 0;
        else if (labelOverride == 2)
            w.labelMode = 3;
        const int result = DrawWaypoint(painter, w, chart, list.symbolSize, buoys);
        w.labelMode = own;
        if (result != 1)
            return result;
    }
    return 1;
}

bool AppendLegLines(IChartMapping& chart, const tagXY& a, const tagXY& b, std::vector<SegmentPart>& pieces,
                    std::vector<QLine>& lines)
{
    pieces.clear();
    if (!chart.ClipLineToChart(a, b, pieces))
        return false;
    for (const SegmentPart& piece : pieces) {
        POINT p1, p2;
        if (chart.GeoToScreen(piece.first, p1, false) && chart.GeoToScreen(piece.second, p2, false))
            lines.emplace_back(p1.x, p1.y, p2.x, p2.y);
    }
    return true;
}

int DrawLeg(QPainter& painter, IChartMapping& chart, const tagXY& a, const tagXY& b)
{
    std::vector<SegmentPart> pieces;
    std::vector<QLine> lines;
    if (!AppendLegLines(chart, a, b, pieces, lines))
        return 0;
    for (const QLine& line : lines)
        painter.drawLine(line);
    return 1;
}

namespace {

int DrawPolyline(QPainter& painter, IChartMapping& chart, const std::vector<tagXY>& line)
{
    for (std::size_t k = 1; k < line.size(); ++k) {
        const int result = DrawLeg(painter, chart, line[k - 1], line[k]);
        if (result != 1)
            return result;
    }
    return 1;
}

void DrawLegLabels(QPainter& painter, const CRoute& route, IChartMapping& chart, const LegLabelSettings& settings,
                   RouteLabelPlan* plan)
{
    painter.save();
    for (int i = 1; i < route.pointCount; ++i) {
        if (plan && plan->Draw(painter, route, i, true))
            continue;
        const tagXY& a = route.GetPointAt(i)->waypoint.position;
        const tagXY& b = route.GetPointAt(i + 1)->waypoint.position;
        if (a == b)
            continue;
        POINT middle;
        if (!chart.GeoToScreen({(a.x + b.x) * 0.5, (a.y + b.y) * 0.5}, middle, true))
            continue;
        DrawBoxedText(painter, QPoint(middle.x, middle.y), platform::qt::FromWindows1252(FormatLegLabel(route, i, settings)), 0,
                      true, 0xFFFFFF, 0x000000);
    }
    painter.restore();
}

int DrawRouteWith(QPainter& painter, CRoute& route, IChartMapping& chart, int symbolSize, const CBuoys& buoys,
                  const LegLabelSettings& legLabels, RouteLabelPlan* plan)
{
    if (!route.display)
        return 1;
    painter.save();
    painter.setPen(ToQPen(route.routePen));
    painter.setBrush(Qt::NoBrush);
    int result = 1;
    if (route.pointCount >= 2) {
        if (route.sailingMethod == 0) {
            if (route.greatCircleStale || route.greatCircleLegCount != route.pointCount - 1)
                result = route.BuildGreatCirclePoints();
            for (std::size_t leg = 0; result == 1 && leg < route.greatCirclePoints.size(); ++leg)
                result = DrawPolyline(painter, chart, route.greatCirclePoints[leg].points);
        } else {
            for (int i = 1; result == 1 && i < route.pointCount; ++i)
                result = DrawLeg(painter, chart, route.GetPointAt(i)->waypoint.position,
                                 route.GetPointAt(i + 1)->waypoint.position);
            if (result == 1 && route.showCorridor) {
                std::vector<tagXY> port, starboard;
                route.ComputeCorridor(port, starboard);
                painter.setPen(ToQPen(route.corridorPen));
                result = DrawPolyline(painter, chart, port);
                if (result == 1)
                    result = DrawPolyline(painter, chart, starboard);
                painter.setPen(ToQPen(route.routePen));
            }
        }
        if (result == 1 && route.showLegLabels)
            DrawLegLabels(painter, route, chart, legLabels, plan);
    }
    painter.restore();
    if (result != 1)
        return result;
    const int labelOverride = GetRoutePointLabelOverride();
    painter.save();
    for (int i = 1; result == 1 && i <= route.pointCount; ++i) {
        CWaypoint& w = route.GetPointAt(i)->waypoint;
        const int own = w.labelMode;
        if (labelOverride == 1)
            w.labelMode = 0;
        else if (labelOverride == 2)
            w.labelMode = 3;
        if (plan && w.labelMode != 0) {
            // The symbol, then the planned label in its place.
            const int mode = w.labelMode;
            w.labelMode = 0;
            result = DrawWaypointAsRoutePoint(painter, w, chart, symbolSize, buoys);
            w.labelMode = mode;
            if (!plan->Draw(painter, route, i, false)) {
                POINT p;
                if (w.display && w.symbol != CWaypoint::kNoSymbol && w.HasPosition() &&
                    chart.GeoToScreen(w.position, p, true))
                    DrawPointLabel(painter, p, buoys.AdjustSize(20, symbolSize), mode, w);
            }
        } else {
            result = DrawWaypointAsRoutePoint(painter, w, chart, symbolSize, buoys);
        }
        w.labelMode = own;
    }
    painter.restore();
    return result;
}

// The routes with their labels planned when the painter's image takes label pictures.
int DrawRoutes(QPainter& painter, const std::vector<CRoute*>& routes, IChartMapping& chart, int symbolSize,
               const CBuoys& buoys, const LegLabelSettings& legLabels)
{
    std::optional<RouteLabelPlan> plan;
    if (const QImage* target = LabelPictureTarget(painter)) {
        painter.save();
        plan.emplace(painter, *target, routes, chart, symbolSize, buoys, legLabels);
        painter.restore();
    }
    for (CRoute* route : routes) {
        const int result = DrawRouteWith(painter, *route, chart, symbolSize, buoys, legLabels, plan ? &*plan : nullptr);
        if (result != 1)
            return result;
    }
    return 1;
}

}  // namespace

int DrawRoute(QPainter& painter, CRoute& route, IChartMapping& chart, int symbolSize, const CBuoys& buoys)
{
    if (!route.display)
        return 1;
    return DrawRoute(painter, route, chart, symbolSize, buoys, LegLabelSettings());
}

int DrawRoute(QPainter& painter, CRoute& route, IChartMapping& chart, int symbolSize, const CBuoys& buoys,
              const LegLabelSettings& legLabels)
{
    if (!route.display)
        return 1;
    return DrawRoutes(painter, {&route}, chart, symbolSize, buoys, legLabels);
}

int DrawRouteList(QPainter& painter, CRouteList& list, IChartMapping& chart, const CBuoys& buoys)
{
    if (!list.display || list.GetCount() == 0)
        return 1;
    std::vector<CRoute*> routes;
    routes.reserve(static_cast<std::size_t>(list.GetCount()));
    for (int i = 1; i <= list.GetCount(); ++i)
        routes.push_back(list.GetAt(i));
    return DrawRoutes(painter, routes, chart, list.symbolSize, buoys, LegLabelSettings());
}

int DrawRouteListForPrint(QPainter& painter, CRouteList& list, IChartMapping& chart, int labelOverride,
                          const CBuoys& buoys)
{
    if (!list.display)
        return 1;
    SetRoutePointLabelOverride(labelOverride);
    const LegLabelSettings legLabels;
    int result = 1;
    for (int i = 1; result == 1 && i <= list.GetCount(); ++i) {
        CRoute& route = *list.GetAt(i);
        route.SetPrintScale(chart);
        result = DrawRouteWith(painter, route, chart, list.symbolSize, buoys, legLabels, nullptr);
        route.ResetScreenScale();
    }
    SetRoutePointLabelOverride(0);
    return result;
}

void ConnectRouteLayers(CChartLayerTable& table, CRouteList& routes, const CWaypointList& waypoints,
                        const CBuoys& buoys)
{
    table.Connect(ChartLayer::Waypoints, [&waypoints, &buoys](ChartLayerPass& pass) {
        if (!pass.chart || !pass.painter)
            return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        return DrawWaypointList(*pass.painter, waypoints, chart, buoys);
    });
    table.Connect(ChartLayer::Routes, [&routes, &buoys](ChartLayerPass& pass) {
        if (!pass.chart || !pass.painter)
            return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        return DrawRouteList(*pass.painter, routes, chart, buoys);
    });
}
