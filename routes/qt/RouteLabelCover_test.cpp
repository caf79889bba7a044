// A chart zoomed out over many routes piles their labels many deep: labels wholly covered by
// the ones drawn after them are neither drawn nor kept as pictures, and the window shows the
// very pixels of drawing every label.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "charts/qt/LabelPictures.h"
#include "foundation/DisplayMode.h"
#include "outside/buoys/Buoys.h"
#include "routes/qt/RouteDrawing.h"
#include "tests/support/StampedChart.h"

namespace {

constexpr double kDeg = 0.017453292519943;

// 100 pixels per degree from 51N 2W, scrolled by a number of pixels; nothing south of 46N or
// west of 5W is on the chart.
class LinearChart : public IChartMapping {
public:
    explicit LinearChart(QPoint scrolled = {}) : scrolled_(scrolled) {}
    bool GeoToScreen(const tagXY& p, POINT& out, bool refuseOutside) override
    {
        if (refuseOutside && !IsInsideChart(p))
            return false;
        out.x = static_cast<int>(std::lround((p.x / kDeg + 2.0) * 100.0)) - scrolled_.x();
        out.y = static_cast<int>(std::lround((51.0 - p.y / kDeg) * 100.0)) - scrolled_.y();
        return true;
    }
    bool IsInsideChart(const tagXY& p) override { return p.y >= 46.0 * kDeg && p.x >= -5.0 * kDeg; }
    bool ClipLineToChart(const tagXY& a, const tagXY& b, std::vector<SegmentPart>& pieces) override
    {
        pieces = {{a, b}};
        return true;
    }
    bool IsPrinting() const override { return false; }
    double GetPrintScaleX() const override { return 1.0; }
    double GetPrintScaleY() const override { return 1.0; }

private:
    QPoint scrolled_;
};

CWaypoint At(double lat, double lon, const std::string& name, int labelMode)
{
    CWaypoint w;
    w.name = name;
    w.position = {lon * kDeg, lat * kDeg};
    w.labelMode = labelMode;
    w.symbol = 0;
    return w;
}

// A rhumb-line route through the points, showing its leg labels.
CRoute LabelledRoute(const std::vector<CWaypoint>& points)
{
    CRoute route;
    route.SetSailingMethod(1);
    route.showLegLabels = true;
    for (const CWaypoint& w : points)
        route.AppendPoint(w);
    return route;
}

// The list drawn as the chart window draws it; with `clipped` on a painter clipped to the
// whole image, on which everything is drawn in full, one thing after another.
QImage Drawn(CRouteList& list, QImage::Format format, bool clipped, QPoint scrolled = {})
{
    QImage image(400, 400, format);
    image.fill(Qt::white);
    LinearChart chart(scrolled);
    QPainter painter(&image);
    if (clipped)
        painter.setClipRect(image.rect());
    EXPECT_EQ(DrawRouteList(painter, list, chart, GetBuoys()), 1);
    painter.end();
    return image;
}

// Twelve routes along the same three points, the names of each route's points as wide as the
// others': only the last route's labels show, and only theirs are kept as pictures.
TEST(RouteLabelCover, CoveredLabelsMakeNoPictures)
{
    CRouteList list;
    for (int r = 0; r < 12; ++r) {
        const std::string tag = std::to_string(10 + r);
        list.Add(LabelledRoute(
            {At(50.0, -1.0, "P" + tag + "1", 1), At(50.0, 0.0, "P" + tag + "2", 1), At(49.5, 0.5, "P" + tag + "3", 1)}));
    }
    ForgetLabelPictures();
    const QImage drawn = Drawn(list, QImage::Format_RGB32, false);
    EXPECT_EQ(KeptLabelPictures(), 3 + 2);  // the last route's names, the two leg labels
    EXPECT_EQ(drawn, Drawn(list, QImage::Format_RGB32, true));
}

// Routes of both sailing methods over and across the window's edges, every kind of point
// label and leg labels, in both image formats the chart window uses: the same pixels as
// drawing every label, on the first frame and on the next, from pictures.
TEST(RouteLabelCover, DenseSceneLooksAsEveryLabelDrawn)
{
    std::mt19937 random(84);
    std::uniform_real_distribution<double> lat(46.6, 51.4), lon(-2.4, 2.4);
    std::uniform_int_distribution<int> mode(0, 3), method(0, 1);
    CRouteList list;
    int labels = 0;
    for (int r = 0; r < 60; ++r) {
        CRoute route;
        route.SetSailingMethod(method(random));
        route.showLegLabels = r % 3 != 0;
        for (int k = 0; k < 12; ++k) {
            const int m = mode(random);
            route.AppendPoint(At(lat(random), lon(random), "R" + std::to_string(r) + "P" + std::to_string(k), m));
            labels += m != 0;
        }
        labels += route.showLegLabels ? 11 : 0;
        list.Add(route);
    }
    ForgetLabelPictures();
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        SCOPED_TRACE(format);
        const QImage every = Drawn(list, format, true);
        EXPECT_EQ(Drawn(list, format, false), every) << "first frame";
        EXPECT_EQ(Drawn(list, format, false), every) << "next frame";
    }
    // The scene is dense: many labels are hidden by those drawn after them.
    ForgetLabelPictures();
    Drawn(list, QImage::Format_RGB32, false);
    EXPECT_LT(KeptLabelPictures(), labels * 2 / 3);
}

// A rhumb-line route's points are projected once for their legs and symbols: the symbol of
// each point after the first is placed where its leg ended. Points off the chart (west of 5W)
// keep their legs and lose their symbols and labels, as drawing each thing alone shows them.
TEST(RouteLabelCover, EachPointIsProjectedOnceForItsLegAndItsSymbol)
{
    CRouteList list;
    CRoute route;
    route.SetSailingMethod(1);
    route.showLegLabels = true;
    constexpr int kPoints = 40;
    for (int k = 0; k < kPoints; ++k)
        route.AppendPoint(At(47.0 + 0.08 * k, k % 7 == 3 ? -5.5 : -3.0 + 0.12 * k, "P" + std::to_string(k),
                             k % 3 == 0 ? 1 : 0));
    list.Add(route);
    const QImage every = Drawn(list, QImage::Format_RGB32, true);

    quorl::test::Stamped<LinearChart> chart;
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_EQ(DrawRouteList(painter, list, chart, GetBuoys()), 1);
    painter.end();
    EXPECT_EQ(image, every);
    // Each leg's end and middle (its label), the first leg's start and the first point's symbol.
    EXPECT_EQ(chart.projected, kPoints + (kPoints - 1) + 1);
}

// Routes of every kind the window shows over and across its edges: wide lines, corridors, the
// active route in its own colour with its active point flashing, every symbol (and none),
// point labels of every mode and the override to name and position: the same pixels as
// drawing everything, on the first frame, the next, and with the chart scrolled.
TEST(RouteLabelCover, EveryKindOfRouteLooksAsEverythingDrawn)
{
    std::mt19937 random(1084);
    std::uniform_real_distribution<double> lat(46.6, 51.4), lon(-2.4, 2.4);
    std::uniform_int_distribution<int> mode(0, 3), method(0, 1), symbol(-1, 33), width(1, 4);
    CRouteList list;
    for (int r = 0; r < 40; ++r) {
        CRoute route;
        route.SetSailingMethod(method(random));
        route.showLegLabels = r % 4 != 0;
        route.showCorridor = r % 3 == 0;
        route.SetLineWidth(width(random));
        for (int k = 0; k < 10; ++k) {
            CWaypoint w = At(lat(random), lon(random), "R" + std::to_string(r) + "P" + std::to_string(k), mode(random));
            const int s = symbol(random);
            w.symbol = s < 0 ? CWaypoint::kNoSymbol : s;
            route.AppendPoint(w);
        }
        if (r == 17) {
            route.SetActive(true);
            route.GetPointAt(4)->waypoint.active = true;
            route.GetPointAt(4)->waypoint.flashOn = true;
        }
        list.Add(route);
    }
    ForgetLabelPictures();
    for (const int labelOverride : {0, 2}) {
        SetRoutePointLabelOverride(labelOverride);
        for (const QPoint scrolled : {QPoint(0, 0), QPoint(0, 0), QPoint(-37, 23), QPoint(61, -5)}) {
            SCOPED_TRACE(testing::Message() << "override " << labelOverride << ", scrolled " << scrolled.x() << ","
                                            << scrolled.y());
            EXPECT_EQ(Drawn(list, QImage::Format_RGB32, false, scrolled),
                      Drawn(list, QImage::Format_RGB32, true, scrolled));
        }
    }
    SetRoutePointLabelOverride(0);
}

// Routes piled a pixel apart, as on a chart zoomed far out: each label shows a sliver above the
// next route's, and the pictures kept hold the slivers, not the whole labels.
TEST(RouteLabelCover, PartlyCoveredLabelsKeepWhatShows)
{
    CRouteList list;
    for (int r = 10; r < 70; ++r) {
        std::vector<CWaypoint> points;
        for (int k = 0; k < 5; ++k)
            points.push_back(At(50.5 - 0.01 * r, -1.8 + 0.6 * k, "R" + std::to_string(r) + "P" + std::to_string(k), 1));
        list.Add(LabelledRoute(points));
    }
    ForgetLabelPictures();
    const QImage drawn = Drawn(list, QImage::Format_RGB32, false);
    EXPECT_EQ(drawn, Drawn(list, QImage::Format_RGB32, true));
    // Most labels show; every box is at least 40 x 16 pixels, and what is kept of it on
    // average less than a quarter of that.
    EXPECT_GT(KeptLabelPictures(), 60 * 9 / 2);
    EXPECT_LT(KeptLabelPicturePixels(), KeptLabelPictures() * 40 * 16 / 4);
}

// The linear chart of a window whose view stamps its mapping: the drawing keeps its plan.
using StampedChart = quorl::test::Stamped<LinearChart>;

// Fills `list` with a track kept as routes of `perRoute` fixes on a survey grid, rows a pixel apart, a third of
// a pixel between fixes: every fix labelled with its number ("FIX 0000001"), every leg with
// its length and course.
void FillDenseTrack(CRouteList& list, int routes, int perRoute)
{
    int fix = 0;
    for (int r = 0; r < routes; ++r) {
        std::vector<CWaypoint> points;
        for (int k = 0; k < perRoute; ++k, ++fix) {
            char name[16];
            std::snprintf(name, sizeof name, "FIX %07d", fix + 1);
            points.push_back(At(48.5 + 0.01 * (r * 2 + k / 500), -1.6 + 0.0033 * (k % 500), name, 1));
        }
        list.Add(LabelledRoute(points));
    }
}

// The list drawn on the window's image with its view stamped, as the chart window draws it.
QImage DrawnInView(CRouteList& list, StampedChart& chart)
{
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_EQ(DrawRouteList(painter, list, chart, GetBuoys()), 1);
    painter.end();
    return image;
}

// A track of thousands of labelled fixes piled on the window: a drawing lays out only the
// labels that may show past the ones drawn after them, as many for a track four times as
// long over the same water, and the window shows the pixels of drawing every label.
TEST(RouteLabelCover, ADenseTrackLaysOutOnlyTheLabelsThatMayShow)
{
    std::uint64_t laidOut[2] = {};
    int index = 0;
    for (const int routes : {10, 40}) {
        SCOPED_TRACE(routes);
        CRouteList list;
        FillDenseTrack(list, routes, 1000);
        const int labels = routes * (1000 + 999);
        ForgetLabelPictures();
        StampedChart chart;
        const std::uint64_t before = RouteLabelsLaidOut();
        const QImage planned = DrawnInView(list, chart);
        laidOut[index] = RouteLabelsLaidOut() - before;
        EXPECT_LT(laidOut[index], std::uint64_t(labels / 10)) << "of " << labels << " labels";
        EXPECT_EQ(planned, Drawn(list, QImage::Format_RGB32, true));
        ++index;
    }
    EXPECT_LT(laidOut[1], laidOut[0] * 2);
}

// A repaint of the unchanged chart (a fix arrived) finds the window under the routes as the
// plan's last drawing left it and puts back the pixels that drawing made: nothing is laid
// out or drawn. Whatever the routes, their colours or what lies under them change, the window
// shows the pixels of drawing everything again.
TEST(RouteLabelCover, ARepaintOfTheUnchangedChartPutsBackWhatTheRoutesMade)
{
    CRouteList list;
    FillDenseTrack(list, 10, 1000);
    ForgetLabelPictures();
    StampedChart chart;
    QImage window(400, 400, QImage::Format_RGB32);
    const auto repaint = [&](QColor under) {
        window.fill(under);
        QPainter painter(&window);
        EXPECT_EQ(DrawRouteList(painter, list, chart, GetBuoys()), 1);
        painter.end();
        return window.copy();
    };
    const auto everything = [&](QColor under) {
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(under);
        LinearChart plain;
        QPainter painter(&image);
        painter.setClipRect(image.rect());
        EXPECT_EQ(DrawRouteList(painter, list, plain, GetBuoys()), 1);
        painter.end();
        return image;
    };
    const QImage first = repaint(Qt::white);
    ASSERT_EQ(first, everything(Qt::white));
    const std::uint64_t reused = RouteLayerPicturesReused(), laidOut = RouteLabelsLaidOut();
    EXPECT_EQ(repaint(Qt::white), first);
    EXPECT_EQ(repaint(Qt::white), first);
    EXPECT_EQ(RouteLayerPicturesReused() - reused, 2u);
    EXPECT_EQ(RouteLabelsLaidOut() - laidOut, 0u);

    const int mode = CurrentDisplayMode;
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"the chart under the routes", [] {}},
        {"a fix renamed", [&] { list.GetAt(10)->GetPointAt(1000)->waypoint.name = "FIX RENAMED"; }},
        {"a fix moved",
         [&] {
             list.GetAt(10)->GetPointAt(990)->waypoint.position.y -= 0.2 * kDeg;
             list.GetAt(10)->RecomputeLegs();
         }},
        {"a route's colour", [&] { list.GetAt(10)->SetColour(0x00FF00, false); }},
        {"the display mode", [&] { CurrentDisplayMode = kDisplayModeNight; }},
    };
    for (const auto& [change, apply] : changes) {
        SCOPED_TRACE(change);
        apply();
        const QColor under = change == changes.front().first ? QColor(Qt::cyan) : QColor(Qt::white);
        const std::uint64_t before = RouteLayerPicturesReused();
        const QImage drawn = repaint(under);
        EXPECT_EQ(RouteLayerPicturesReused(), before) << "the kept pixels put back";
        EXPECT_EQ(drawn, everything(under));
        EXPECT_EQ(repaint(under), drawn) << "the next repaint";
    }
    CurrentDisplayMode = mode;
}

// While a route is followed its active point blinks, the window repainted at each blink: the
// blink changes the symbol drawn, not what shows, and the routes are not worked out again
// (nothing projected); the window shows the symbol as drawing everything shows it.
TEST(RouteLabelCover, TheActivePointBlinksWithoutANewPlan)
{
    CRouteList list;
    FillDenseTrack(list, 10, 1000);
    CRoute& followed = *list.GetAt(10);
    followed.SetActive(true);
    CWaypoint& active = followed.GetPointAt(1000)->waypoint;  // the last fix, its symbol showing
    active.symbol = 0;
    active.active = true;
    StampedChart chart;
    QImage window(400, 400, QImage::Format_RGB32);
    const auto repaint = [&] {
        window.fill(Qt::white);
        QPainter painter(&window);
        EXPECT_EQ(DrawRouteList(painter, list, chart, GetBuoys()), 1);
        painter.end();
        return window.copy();
    };
    repaint();
    const long projected = chart.projected;
    QImage shown[2];
    for (int blink = 0; blink < 4; ++blink) {
        SCOPED_TRACE(blink);
        active.flashOn = !active.flashOn;
        const QImage drawn = repaint();
        EXPECT_EQ(drawn, Drawn(list, QImage::Format_RGB32, true));
        shown[blink % 2] = drawn;
    }
    EXPECT_EQ(chart.projected, projected);
    EXPECT_NE(shown[0], shown[1]);  // the symbol blinks
}

// Labels are kept between repaints: after each edit of a route, of the list or of the label
// size the window shows the labels as drawn anew.
TEST(RouteLabelCover, EditedRoutesShowTheirNewLabels)
{
    CRouteList list;
    for (int r = 0; r < 6; ++r)
        list.Add(LabelledRoute({At(50.6 - 0.7 * r, -1.7, "A" + std::to_string(r), 1),
                                At(50.6 - 0.7 * r, -0.4, "B" + std::to_string(r), 1),
                                At(50.3 - 0.7 * r, 0.9, "C" + std::to_string(r), 1)}));
    ForgetLabelPictures();
    const auto looksDrawnAnew = [&list] {
        return Drawn(list, QImage::Format_RGB32, false) == Drawn(list, QImage::Format_RGB32, true);
    };
    ASSERT_TRUE(looksDrawnAnew());
    const std::vector<std::pair<const char*, std::function<void()>>> edits{
        {"point renamed", [&] { list.GetAt(1)->GetPointAt(2)->waypoint.name = "Renamed"; }},
        {"point moved",
         [&] {
             list.GetAt(2)->GetPointAt(3)->waypoint.position.x += 0.3 * kDeg;
             list.GetAt(2)->RecomputeLegs();
         }},
        {"sailing method", [&] { list.GetAt(3)->SetSailingMethod(0); }},
        {"label mode", [&] { list.GetAt(4)->GetPointAt(1)->waypoint.labelMode = 3; }},
        {"route replaced",
         [&] {
             list.RemoveAt(5);
             list.Add(LabelledRoute({At(47.2, -1.5, "New1", 1), At(47.0, 0.5, "New2", 1)}));
         }},
        {"label size", [&] { SetRouteLabelSize(100); }},
    };
    for (const auto& [edit, apply] : edits) {
        apply();
        EXPECT_TRUE(looksDrawnAnew()) << edit;
    }
    SetRouteLabelSize(80);
}

}  // namespace

// A position label reaching in across the window's left edge, drawn after a leg label that
// its box's corner lands on, row by row: the label is painted where it lies, and the leg label
// keeps every pixel the later label leaves unpainted.
TEST(RouteLabelCover, ALabelAcrossTheLeftEdgeHidesOnlyWhatItPaints)
{
    for (int row = 0; row < 24; ++row) {
        SCOPED_TRACE(row);
        CRouteList list;
        list.Add(LabelledRoute({At(50.0, -1.5, "", 0), At(50.0, 0.5, "", 0)}));
        CRoute across;
        across.showLegLabels = false;
        across.AppendPoint(At(50.0 - row / 100.0, -2.3, "Across", 2));
        list.Add(across);
        EXPECT_EQ(Drawn(list, QImage::Format_RGB32, false), Drawn(list, QImage::Format_RGB32, true));
    }
}

// A waypoint database piled as densely, drawn by the same plan: symbols of every kind (and
// none), labels of every mode, arrival circles, an active waypoint flashing, over and across
// the window's edges: the same pixels as drawing everything, on the first frame, the next, and
// with the chart scrolled; most of the labels, wholly covered, make no picture.
TEST(RouteLabelCover, WaypointListsLookAsEverythingDrawn)
{
    std::mt19937 random(2084);
    std::uniform_real_distribution<double> lat(46.6, 51.4), lon(-2.4, 2.4);
    std::uniform_int_distribution<int> mode(0, 3), symbol(-1, 33), circle(0, 9);
    CWaypointList list;
    int labels = 0;
    for (int k = 0; k < 3000; ++k) {
        CWaypoint w = At(lat(random), lon(random), "W" + std::to_string(k), mode(random));
        const int s = symbol(random);
        w.symbol = s < 0 ? CWaypoint::kNoSymbol : s;
        w.showArrivalCircle = circle(random) == 0;
        w.arrivalRadius = 0.5 + k % 5;
        if (k == 1234) {
            w.active = true;
            w.flashOn = true;
        }
        labels += w.labelMode != 0;
        list.Add(w);
    }
    const auto drawn = [&list](bool clipped, QPoint scrolled) {
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        LinearChart chart(scrolled);
        QPainter painter(&image);
        if (clipped)
            painter.setClipRect(image.rect());
        EXPECT_EQ(DrawWaypointList(painter, list, chart, GetBuoys()), 1);
        painter.end();
        return image;
    };
    ForgetLabelPictures();
    for (const QPoint scrolled : {QPoint(0, 0), QPoint(0, 0), QPoint(-37, 23), QPoint(61, -5)}) {
        SCOPED_TRACE(testing::Message() << "scrolled " << scrolled.x() << "," << scrolled.y());
        EXPECT_EQ(drawn(false, scrolled), drawn(true, scrolled));
    }
    ForgetLabelPictures();
    drawn(false, {});
    EXPECT_LT(KeptLabelPictures(), labels / 2);
}

// The waypoint database drawn on a window whose view is stamped, arrival circles and an active
// waypoint among its marks: the first drawing, the repaints that put back its pixels, and the
// active waypoint blinking (no new plan) show what drawing everything shows.
TEST(RouteLabelCover, AWaypointListKeptForItsWindowLooksAsEverythingDrawn)
{
    std::mt19937 random(3084);
    std::uniform_real_distribution<double> lat(46.6, 51.4), lon(-2.4, 2.4);
    std::uniform_int_distribution<int> mode(0, 3), symbol(0, 33), circle(0, 9);
    CWaypointList list;
    for (int k = 0; k < 20000; ++k) {
        CWaypoint w = At(lat(random), lon(random), "W" + std::to_string(k), mode(random));
        w.symbol = symbol(random);
        w.showArrivalCircle = circle(random) == 0;
        w.arrivalRadius = 0.5 + k % 5;
        list.Add(w);
    }
    // The last mark, drawn over the others, is followed.
    CWaypoint& active = *list.GetAt(list.GetCount());
    active.active = true;
    active.showArrivalCircle = true;
    const auto draw = [&list](IChartMapping& chart, QImage& window, bool clipped) {
        window.fill(Qt::white);
        QPainter painter(&window);
        if (clipped)
            painter.setClipRect(window.rect());
        EXPECT_EQ(DrawWaypointList(painter, list, chart, GetBuoys()), 1);
        painter.end();
        return window.copy();
    };
    const auto everything = [&] {
        QImage image(400, 400, QImage::Format_RGB32);
        LinearChart plain;
        return draw(plain, image, true);
    };
    StampedChart chart;
    QImage window(400, 400, QImage::Format_RGB32);
    EXPECT_EQ(draw(chart, window, false), everything());
    const long projected = chart.projected;
    const std::uint64_t reused = RouteLayerPicturesReused();
    EXPECT_EQ(draw(chart, window, false), everything());
    EXPECT_EQ(RouteLayerPicturesReused() - reused, 1u);
    for (int blink = 0; blink < 3; ++blink) {
        SCOPED_TRACE(blink);
        active.flashOn = !active.flashOn;
        EXPECT_EQ(draw(chart, window, false), everything());
    }
    // No mark is listed again: only the circles drawn project their northern edge.
    EXPECT_LT(chart.projected - projected, list.GetCount() / 10);
}
