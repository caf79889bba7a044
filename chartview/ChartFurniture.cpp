/*
 * Draws the aids laid over a chart: the latitude and longitude grid, the scale bar and the arrows
 * at the window edges. Small functions without a painter decide spacing, bar size, texts and
 * triangles, and the drawing functions turn their results into pixels. ConnectChartFurnitureLayers
 * registers the drawing with the layer table, where the program options decide whether grid and
 * scale bar appear. The arrows' hit test uses the same triangles as their drawing, so what is seen
 * and what can be clicked agree.
 */
#include "chartview/ChartFurniture.h"

#include "foundation/PlaneGeometry.h"
#include "platform/qt/Text1252.h"

#include "charts/GeoTiffChart.h"
#include "charts/qt/ChartLayers.h"
#include "foundation/DisplayMode.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/ProgramOptions.h"
#include "geodesy/Spheroid.h"
#include "platform/qt/Gdi.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kDegreesPerRadian = 57.2957795131;
constexpr double kRadiansPerDegree = 0.017453292519943;
constexpr double kMetresPerMile = 1852.0;

QPoint Screen(CGeoTiffChart& chart, double longitude, double latitude)
{
    const double position[2] = {longitude, latitude};
    POINT p{};
    chart.GeoToScreen(position, &p, 0);
    return QPoint(p.x, p.y);
}

// The painter's current font gives the width and ascent, so it must be set before the call.
void DrawTextAt(QPainter& painter, int x, int y, const QString& text, bool bottom)
{
    // Centred on x; with `bottom` the baseline is at y, otherwise the top of the text.
    const QFontMetrics metrics = painter.fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    const int baseline = bottom ? y : y + metrics.ascent();
    painter.drawText(x - width / 2, baseline, text);
}

}  // namespace

double GridSpacingDegrees(double least, double greatest)
{
    // Charts of a harbour span a few minutes: their own span in minutes decides the one-minute
    // spacing (the whole-degree range below is never under one degree).
    const double span = greatest - least;
    // The cast drops the fraction: a span of 0.26 degrees is 15.6 minutes, counts as 15 and still
    // gets one-minute lines.
    if (span >= 0 && static_cast<long long>(span * 60) <= 15) return 1.0 / 60;
    const double r = std::ceil(greatest) - std::floor(least);
    // Tries spacings from fine to coarse and takes the first that keeps the count of steps within
    // the limit. Latitudes 50.1 to 52.7 widen to 50 and 53, so r is 3: ten-minute lines would need
    // 18 steps, fifteen-minute lines need 12 and are chosen.
    auto fits = [](double value, int limit) { return static_cast<long long>(value) <= limit; };
    if (fits(r * 6, 15)) return 10.0 / 60;
    if (fits(r * 4, 15)) return 15.0 / 60;
    if (fits(r * 3, 15)) return 20.0 / 60;
    if (fits(r * 2, 15)) return 30.0 / 60;
    if (fits(r, 20)) return 1;
    if (fits(r / 5, 20)) return 5;
    if (fits(r / 10, 20)) return 10;
    if (fits(r / 15, 20)) return 15;
    return 30;
}

int DrawGridLines(QPainter& painter, bool show, bool thick, CGeoTiffChart& chart)
{
    // The grid's extent comes from the reference points, so a chart without them gets no grid.
    // That still returns 1, as a finished drawing does.
    if (!show || !chart.IsOpen() || chart.m_referencePoints.empty()) return 1;
    double minLon = DBL_MAX, maxLon = -DBL_MAX, minLat = DBL_MAX, maxLat = -DBL_MAX;
    for (const GeoPixPtDef& p : chart.m_referencePoints) {
        minLon = std::min(minLon, p.longitude);
        maxLon = std::max(maxLon, p.longitude);
        minLat = std::min(minLat, p.latitude);
        maxLat = std::max(maxLat, p.latitude);
    }
    const double leastLat = minLat * kDegreesPerRadian, greatestLat = maxLat * kDegreesPerRadian;
    const double leastLon = minLon * kDegreesPerRadian, greatestLon = maxLon * kDegreesPerRadian;
    // The latitudes alone set the spacing, which then serves the meridians too.
    const double spacing = GridSpacingDegrees(leastLat, greatestLat);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, thick ? 2 : 1));
    // Counted steps rather than a running sum, so no line is lost to rounding.
    auto lines = [spacing](double least, double greatest, auto&& draw) {
        // Starts at the multiple of the spacing at or below the least value. With least 50.13 and
        // ten-minute spacing that is 50.0, which the test against least skips, so the first line
        // drawn is at 50 degrees 10 minutes. The limit is the next whole degree, so lines may lie
        // beyond the greatest value.
        const double first = std::floor(least / spacing) * spacing, limit = std::ceil(greatest);
        for (int i = 0;; ++i) {
            const double value = first + i * spacing;
            // The small margin keeps a last line that rounding puts a hair above the limit.
            if (value > limit + 1e-9) break;
            if (value > least) draw(value * kRadiansPerDegree);
        }
    };
    lines(leastLat, greatestLat,
          [&](double lat) { painter.drawLine(Screen(chart, minLon, lat), Screen(chart, maxLon, lat)); });
    lines(leastLon, greatestLon,
          [&](double lon) { painter.drawLine(Screen(chart, lon, minLat), Screen(chart, lon, maxLat)); });
    painter.restore();
    return 1;
}

// The bar is ten steps long, and the thresholds keep that within the distance across the window:
// above 50 miles the step is 5 and the bar 50 miles, while at exactly 50 the step is 1 and the bar
// 10.
double ScaleBarStep(int miles)
{
    if (miles > 1000) return 100;
    if (miles > 500) return 50;
    if (miles > 100) return 10;
    if (miles > 50) return 5;
    if (miles > 10) return 1;
    if (miles > 5) return 0.5;
    if (miles >= 1) return 0.1;
    return 0.01;
}

std::string ScaleBarTotalText(double step)
{
    // A step of 0.01 gives "0.1", which would print as "0" without the decimal. The larger steps
    // give whole totals, such as "5" for 0.5.
    char text[32];
    std::snprintf(text, sizeof text, step < 0.1 ? "%.1lf" : "%.0lf", 10 * step);
    return text;
}

std::string ScaleBarUnitText(double step) { return 10 * step <= 1 ? "Nautical Mile" : "Nautical Miles"; }

ScaleBarLayoutDef ScaleBarLayout(const double* left, const double* right, int width)
{
    ScaleBarLayoutDef layout;
    // DBL_MAX is the value DrawScaleBar puts in both positions before asking the chart, so a
    // position never filled in is caught here.
    if (!left || !right || width <= 0 || left[0] == DBL_MAX || right[0] == DBL_MAX) return layout;
    double d = 0;
    // Written as !(d > 0) so that a distance that is not a number is refused along with zero,
    // before the division by d below.
    if (!GlobalSpheroid().GetCourse(left[0], left[1], right[0], right[1], &d, nullptr, nullptr, 0) || !(d > 0))
        return layout;
    layout.valid = true;
    layout.metresAcross = d;
    layout.miles = static_cast<int>(d / kMetresPerMile);
    layout.step = ScaleBarStep(layout.miles);
    // Width over d is pixels per metre, and half the bar is five steps. For 1000 pixels across 20
    // miles the step is 1 and the half length about 250 pixels, so the ten-mile bar fills about
    // half the window.
    layout.halfLength = static_cast<int>(width / d * 5 * layout.step * kMetresPerMile);
    return layout;
}

int DrawScaleBar(QPainter& painter, CGeoTiffChart& chart, const QRect& client)
{
    if (client.width() <= 0) return 1;
    const int midY = client.top() + client.height() / 2;
    // Left plus width is used because QRect::right() gives one less. The distance is measured
    // along the middle row, so the bar holds for the scale there.
    const POINT left{client.left(), midY}, right{client.left() + client.width(), midY};
    double a[2] = {DBL_MAX, DBL_MAX}, b[2] = {DBL_MAX, DBL_MAX};
    if (!chart.ScreenToGeo(&left, a) || !chart.ScreenToGeo(&right, b)) return 1;
    const ScaleBarLayoutDef layout = ScaleBarLayout(a, b, client.width());
    if (!layout.valid) return 1;
    const double step = layout.step;
    const int half = layout.halfLength;
    const int centre = client.left() + client.width() / 2;
    const int x0 = centre - half, x1 = centre + half;
    const int bottom = client.top() + client.height();
    const int lower = bottom - 50, upper = bottom - 55;
    // Rounds each tenth from the bar's full length, so errors don't add up and the last boundary
    // falls exactly on x1.
    auto boundary = [&](int i) { return x0 + static_cast<int>(std::lround((x1 - x0) * i / 10.0)); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A QRect made from two points includes both, hence the 1 taken off at the right and bottom.
    // The whole bar is filled first, then alternate tenths are painted black over it.
    painter.fillRect(QRect(QPoint(x0, upper), QPoint(x1 - 1, lower - 1)), platform::qt::ToQColor(DimColour(0x00FFFF)));
    for (int i = 0; i < 10; i += 2)
        painter.fillRect(QRect(QPoint(boundary(i), upper), QPoint(boundary(i + 1) - 1, lower - 1)), Qt::black);
    painter.setPen(QPen(Qt::black, 2));
    // Eleven marks bound the ten parts. They rise 10 pixels from the lower edge, 5 above the bar,
    // and the numbers stand on their tops.
    for (int i = 0; i <= 10; ++i) painter.drawLine(boundary(i), lower, boundary(i), lower - 10);
    painter.drawLine(x0, lower, x1, lower);
    painter.drawLine(x0, upper, x1, upper);

    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(16);
    font.setWeight(QFont::DemiBold);
    font.setStyleHint(QFont::SansSerif);
    painter.setFont(font);
    DrawTextAt(painter, x0, lower - 10, QStringLiteral("0"), true);
    DrawTextAt(painter, x1, lower - 10, platform::qt::FromWindows1252(ScaleBarTotalText(step)), true);
    DrawTextAt(painter, centre, lower, platform::qt::FromWindows1252(ScaleBarUnitText(step)), false);
    painter.restore();
    return 1;
}

// Takes a single edge bit: 1 left, 4 right, 2 top, 8 bottom. A combination of bits falls to the
// default and gives an empty polygon, so callers must split the flags first.
QPolygon EdgeArrowTriangle(int edge, const QRect& client)
{
    const int left = client.left(), top = client.top();
    const int right = client.left() + client.width(), bottom = client.top() + client.height();
    const int midX = left + client.width() / 2, midY = top + client.height() / 2;
    switch (edge) {
    case 1: return QPolygon({{left + 5, midY}, {left + 25, midY - 20}, {left + 25, midY + 20}});
    case 4: return QPolygon({{right - 5, midY}, {right - 25, midY - 20}, {right - 25, midY + 20}});
    case 2: return QPolygon({{midX, top + 5}, {midX - 20, top + 25}, {midX + 20, top + 25}});
    case 8: return QPolygon({{midX, bottom - 5}, {midX - 20, bottom - 25}, {midX + 20, bottom - 25}});
    default: return {};
    }
}

std::vector<int> EdgeArrowsAt(const QPoint& point, int edgeFlags, const QRect& client)
{
    std::vector<int> hits;
    for (int edge : {1, 4, 2, 8}) {
        if (!(edgeFlags & edge)) continue;
        const QPolygon triangle = EdgeArrowTriangle(edge, client);
        // Reading three corners is valid because the loop passes only the four bits that yield a
        // triangle.
        const POINT corners[3] = {{triangle[0].x(), triangle[0].y()},
                                  {triangle[1].x(), triangle[1].y()},
                                  {triangle[2].x(), triangle[2].y()}};
        if (IsPointInPolygonInt(point.x(), point.y(), corners)) hits.push_back(edge);
    }
    return hits;
}

int DrawEdgeMarkers(QPainter& painter, int edgeFlags, const QRect& client)
{
    if (!edgeFlags) return 1;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(QColor(0, 255, 0));
    for (int edge : {1, 4, 2, 8})
        if (edgeFlags & edge) painter.drawPolygon(EdgeArrowTriangle(edge, client));
    painter.restore();
    return 1;
}

// The functions capture nothing and read ProgramOptions at each pass, so a changed option takes
// effect at the next drawing without connecting again. A pass lacking the painter or chart a layer
// needs draws nothing and returns 1.
void ConnectChartFurnitureLayers(CChartLayerTable& table)
{
    table.Connect(ChartLayer::GridLines, [](ChartLayerPass& pass) {
        return pass.painter && pass.chart
                   ? DrawGridLines(*pass.painter, ProgramOptions.ShowGridLines, ProgramOptions.ThickGridLines, *pass.chart)
                   : 1;
    });
    table.Connect(ChartLayer::ScaleBar, [](ChartLayerPass& pass) {
        return pass.painter && pass.chart && ProgramOptions.ShowScaleBar
                   ? DrawScaleBar(*pass.painter, *pass.chart, pass.client)
                   : 1;
    });
    table.Connect(ChartLayer::EdgeMarkers, [](ChartLayerPass& pass) {
        return pass.painter ? DrawEdgeMarkers(*pass.painter, pass.edgeFlags, pass.client) : 1;
    });
}
