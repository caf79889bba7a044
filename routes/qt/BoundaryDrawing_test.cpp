#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>

#include "charts/qt/ChartLayers.h"
#include "foundation/DisplayMode.h"
#include "routes/Boundary.h"
#include "routes/BoundaryList.h"
#include "routes/qt/BoundaryDrawing.h"
#include "tests/support/StampedChart.h"

namespace {

constexpr double kDeg = 0.017453292519943;
constexpr QRgb kWhite = 0xFFFFFFFF;

// 100 pixels per degree from 51N 2W; positions west of 4W are off the chart.
class LinearChart : public IChartMapping {
public:
    bool GeoToScreen(const tagXY& p, POINT& out, bool refuseOutside) override
    {
        if (refuseOutside && p.x < -4.0 * kDeg)
            return false;
        out.x = static_cast<int>(std::lround((p.x / kDeg + 2.0) * 100.0));
        out.y = static_cast<int>(std::lround((51.0 - p.y / kDeg) * 100.0));
        return true;
    }
    bool ClipLineToChart(const tagXY&, const tagXY&, std::vector<SegmentPart>&) override { return true; }
    bool IsPrinting() const override { return printing; }
    double GetPrintScaleX() const override { return 3.7; }
    double GetPrintScaleY() const override { return 4.4; }
    bool printing = false;
};

BoundaryMarkDef Mark(double lonDeg, double latDeg, int symbol = 0)
{
    BoundaryMarkDef m;
    m.position = {lonDeg * kDeg, latDeg * kDeg};
    m.symbol = symbol;
    return m;
}

// A red square from (100, 100) to (300, 300) on the image.
CBoundary Square(int fillStyle)
{
    CBoundary b;
    b.name = "Anchorage";
    b.colour = 0x000000FF;
    b.fillStyle = fillStyle;
    for (auto [lon, lat] : {std::pair{-1.0, 50.0}, {1.0, 50.0}, {1.0, 48.0}, {-1.0, 48.0}})
        b.AddMark(Mark(lon, lat));
    return b;
}

QImage Blank()
{
    QImage image(400, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

int Draw(QImage& image, const CBoundary& b, LinearChart& chart)
{
    QPainter painter(&image);
    return DrawBoundary(painter, b, chart, nullptr);
}

}  // namespace

TEST(BoundaryDrawing, SolidFillPaintsInsideOnlyAndOutlinesTheRing)
{
    LinearChart chart;
    QImage image = Blank();
    EXPECT_EQ(Draw(image, Square(CBoundary::kSolidFill), chart), 1);
    EXPECT_EQ(image.pixel(200, 250), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(50, 50), kWhite);
    EXPECT_EQ(image.pixel(350, 350), kWhite);
    EXPECT_EQ(image.pixel(200, 100), qRgb(255, 0, 0));  // the top edge
}

TEST(BoundaryDrawing, HollowWhenNotFilledOrNoFillStyle)
{
    LinearChart chart;
    for (bool filled : {true, false}) {
        CBoundary b = Square(filled ? CBoundary::kNoFill : CBoundary::kSolidFill);
        b.filled = filled;
        QImage image = Blank();
        Draw(image, b, chart);
        EXPECT_EQ(image.pixel(200, 250), kWhite) << filled;
        EXPECT_EQ(image.pixel(100, 200), qRgb(255, 0, 0)) << filled;  // the left edge
    }
}

TEST(BoundaryDrawing, HatchLeavesGapsAndPaintsSomeInside)
{
    LinearChart chart;
    QImage image = Blank();
    Draw(image, Square(0), chart);  // horizontal hatch
    int red = 0, white = 0;
    for (int y = 150; y < 250; ++y)
        (image.pixel(200, y) == kWhite ? white : red)++;
    EXPECT_GT(red, 0);
    EXPECT_GT(white, red);
}

TEST(BoundaryDrawing, HiddenBoundaryDrawsNothing)
{
    LinearChart chart;
    CBoundary b = Square(CBoundary::kSolidFill);
    b.display = false;
    QImage image = Blank();
    EXPECT_EQ(Draw(image, b, chart), 1);
    EXPECT_EQ(image, Blank());
}

TEST(BoundaryDrawing, TwoSetMarksGiveSymbolsButNoOutline)
{
    LinearChart chart;
    CBoundary b;
    b.colour = 0x00FF0000;
    b.fillStyle = CBoundary::kSolidFill;
    b.AddMark(Mark(-1, 50, 2));
    b.AddMark(Mark(1, 48, 2));
    BoundaryMarkDef unset = Mark(0, 49, 2);
    unset.position.y = kNoValue;
    b.AddMark(unset);
    QImage image = Blank();
    EXPECT_EQ(Draw(image, b, chart), 1);
    EXPECT_EQ(image.pixel(100, 100), qRgb(0, 0, 255));  // square symbols at both marks
    EXPECT_EQ(image.pixel(300, 300), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(200, 200), kWhite);           // no line between them
}

TEST(BoundaryDrawing, MarksOffTheChartShapeTheOutlineWithoutSymbols)
{
    LinearChart chart;
    CBoundary b = Square(CBoundary::kSolidFill);
    for (auto& m : b.marks)
        m.symbol = 2;
    b.marks[0].position.x = -5.0 * kDeg;  // off the chart, 300 px left of the image
    QImage image = Blank();
    EXPECT_EQ(Draw(image, b, chart), 1);
    EXPECT_EQ(image.pixel(20, 130), qRgb(255, 0, 0));  // inside the widened outline
}

TEST(BoundaryDrawing, NameLabelAtTheCentreOnlyWhenAskedFor)
{
    LinearChart chart;
    CBoundary b = Square(CBoundary::kNoFill);
    QImage without = Blank();
    Draw(without, b, chart);
    b.SetShowLabel(true);
    QImage with = Blank();
    Draw(with, b, chart);
    EXPECT_EQ(without.pixel(200, 200), kWhite);
    EXPECT_NE(with.pixel(200, 200), kWhite);
    EXPECT_EQ(with.pixel(200, 350), kWhite);
}

TEST(BoundaryDrawing, PrintScaleEnlargesSymbolsAndResets)
{
    LinearChart chart;
    CBoundary b;
    b.AddMark(Mark(0, 49, 2));
    auto width = [&](const QImage& image) {
        int n = 0;
        for (int x = 0; x < 400; ++x)
            n += image.pixel(x, 200) != kWhite;
        return n;
    };
    QImage screen = Blank();
    Draw(screen, b, chart);
    SetBoundaryPrintScale(chart, 1);
    chart.printing = true;
    QImage printed = Blank();
    Draw(printed, b, chart);
    ResetBoundaryPrintScale();
    chart.printing = false;
    QImage again = Blank();
    Draw(again, b, chart);
    EXPECT_EQ(width(screen), 10);
    EXPECT_EQ(width(printed), 33);  // 10 x 3 pixels across, 4-pixel outline
    EXPECT_EQ(again, screen);
}

TEST(BoundaryDrawing, LayerDrawsTheListInTheBoundariesSlot)
{
    CBoundaryList list;
    CChartLayerTable table;
    ConnectBoundaryLayer(table, list);
    EXPECT_TRUE(table.IsConnected(ChartLayer::Boundaries));
    ChartLayerPass pass;  // no chart open: nothing to draw
    EXPECT_EQ(table.Hook(ChartLayer::Boundaries)(pass), 1);
}

TEST(BoundaryDrawing, ListDrawsEveryBoundary)
{
    LinearChart chart;
    CBoundaryList list;
    CBoundary left = Square(CBoundary::kSolidFill);
    list.Add(left);
    CBoundary right = Square(CBoundary::kSolidFill);
    right.colour = 0x0000FF00;
    for (auto& m : right.marks)
        m.position.y -= 0.5 * kDeg;
    list.Add(right);
    QImage image = Blank();
    QPainter painter(&image);
    EXPECT_EQ(DrawBoundaryList(painter, list, chart, nullptr), 1);
    painter.end();
    EXPECT_EQ(image.pixel(200, 120), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(200, 320), qRgb(0, 255, 0));
}

namespace {

// The linear chart of a window whose view stamps its mapping, counting the positions it projects.
using StampedChart = quorl::test::Stamped<LinearChart>;

// The list drawn on the window's image, blank before; a copy of what it shows.
QImage DrawList(QImage& window, const CBoundaryList& list, IChartMapping& chart)
{
    window.fill(Qt::white);
    QPainter painter(&window);
    EXPECT_EQ(DrawBoundaryList(painter, list, chart, nullptr), 1);
    painter.end();
    return window.copy();
}

// A green hatched square of circles right of Square's, with five marks of other symbols on one
// pixel after its corners.
CBoundary HatchedWithMarksOnOnePixel()
{
    CBoundary hatched = Square(2);
    hatched.colour = 0x00008000;
    for (auto& m : hatched.marks) {
        m.position.x += 0.3 * kDeg;
        m.symbol = 3;
    }
    for (int symbol : {4, 5, 1, 4, 4})
        hatched.AddMark(Mark(0.501, 49.5, symbol));
    return hatched;
}

}  // namespace

// A few boundaries of every kind, marks on one pixel among them: the list drawn with the
// window's plan, first and again, is the list drawn mark by mark.
TEST(BoundaryDrawing, TheListDrawnWithItsPlanIsTheListDrawnMarkByMark)
{
    CBoundaryList list;
    CBoundary square = Square(CBoundary::kSolidFill);
    square.SetShowLabel(true);
    for (auto& m : square.marks)
        m.symbol = 2;
    square.marks[1].labelMode = 1;
    square.marks[1].name = "NE corner";
    list.Add(square);
    CBoundary hatched = HatchedWithMarksOnOnePixel();
    // Between them one beside them that their symbols overlap.
    hatched.AddMark(Mark(0.52, 49.52, 2));
    hatched.AddMark(Mark(0.5, 49.5, 4));
    hatched.AddMark(Mark(-5.0, 49.5, 2));  // off the chart: shapes the outline, no symbol
    list.Add(hatched);
    CBoundary hollow = Square(CBoundary::kNoFill);
    hollow.colour = 0x00FF0000;
    for (auto& m : hollow.marks) {
        m.position.y -= 0.7 * kDeg;
        m.symbol = 5;
    }
    list.Add(hollow);
    CBoundary hidden = Square(CBoundary::kSolidFill);
    hidden.display = false;
    list.Add(hidden);

    QImage window = Blank();
    LinearChart plain;
    const QImage markByMark = DrawList(window, list, plain);
    StampedChart stamped;
    EXPECT_EQ(DrawList(window, list, stamped), markByMark);
    EXPECT_EQ(DrawList(window, list, stamped), markByMark);
    // Once, by the plan: each mark's outline corner and symbol, and the square's label.
    EXPECT_EQ(stamped.projected, 2 * (4 + 12 + 4) + 1);
}

// A coast of many marks in view: a repaint draws a symbol for each pixel the marks fall on at
// most, and projects nothing until the marks or the view change.
TEST(BoundaryDrawing, ARepaintOfManyMarksDrawsWhatTheWindowShows)
{
    CBoundaryList list;
    CBoundary coast;
    coast.colour = 0x00000080;
    coast.fillStyle = CBoundary::kNoFill;
    constexpr int kMarks = 100000;
    // Along a line across 100 pixels of the window.
    for (int i = 0; i < kMarks; ++i)
        coast.AddMark(Mark(-1.0 + 1.0 * i / kMarks, 49.0 + 0.3 * std::sin(i * 0.001), 2));
    list.Add(coast);
    StampedChart chart;
    QImage window = Blank();
    const std::uint64_t before = BoundaryMarkSymbolsDrawn();
    const QImage first = DrawList(window, list, chart);
    const std::uint64_t firstSymbols = BoundaryMarkSymbolsDrawn() - before;
    EXPECT_LE(firstSymbols, 100u * 61u);  // the pixels the marks fall on
    EXPECT_EQ(chart.projected, 2 * kMarks);

    // The repaint lays the layer's picture over the window: nothing projected or drawn.
    chart.projected = 0;
    const std::uint64_t again = BoundaryMarkSymbolsDrawn();
    EXPECT_EQ(DrawList(window, list, chart), first);
    EXPECT_EQ(chart.projected, 0);
    EXPECT_EQ(BoundaryMarkSymbolsDrawn() - again, 0u);

    // A mark moved, or the view moved: the plan is made again.
    list.GetAt(1)->marks[5].position.y += 0.5 * kDeg;
    DrawList(window, list, chart);
    EXPECT_EQ(chart.projected, 2 * kMarks);
    chart.projected = 0;
    chart.stamp = 2;
    DrawList(window, list, chart);
    EXPECT_EQ(chart.projected, 2 * kMarks);
}

// Unlabelled boundaries of every fill, marks on one pixel among them: the window's first drawing
// with its plan keeps the layer's picture and the repaints lay it over the window. Each is the
// list drawn mark by mark, over any chart, after any edit of what the picture shows.
TEST(BoundaryDrawing, TheLayersPictureIsTheListDrawnMarkByMarkAfterEveryEdit)
{
    CBoundaryList list;
    CBoundary solid = Square(CBoundary::kSolidFill);
    for (auto& m : solid.marks)
        m.symbol = 2;
    list.Add(solid);
    list.Add(HatchedWithMarksOnOnePixel());

    // Each edit, and what the window shows after it; the chart under the layer differs each time.
    struct Edit {
        const char* what;
        std::function<void()> make;
    };
    const Edit edits[] = {
        {"nothing", [] {}},
        {"a colour", [&] { list.GetAt(1)->colour = 0x00FF00FF; }},
        {"a fill", [&] { list.GetAt(2)->fillStyle = CBoundary::kSolidFill; }},
        {"filled off", [&] { list.GetAt(1)->filled = false; }},
        {"a symbol", [&] { list.GetAt(2)->marks[0].symbol = 5; }},
        {"a mark moved", [&] { list.GetAt(2)->marks[4].position.y -= 0.2 * kDeg; }},
        {"the display mode", [] { CurrentDisplayMode = kDisplayModeNight; }},
        {"a boundary hidden", [&] { list.GetAt(1)->display = false; }},
    };
    StampedChart stamped;
    QImage window = Blank();
    int shade = 0;
    const auto drawOn = [&](IChartMapping& chart) {
        window.fill(QColor(255, 255 - shade, 255 - 2 * shade));
        QPainter painter(&window);
        EXPECT_EQ(DrawBoundaryList(painter, list, chart, nullptr), 1);
        painter.end();
        return window.copy();
    };
    for (const Edit& edit : edits) {
        edit.make();
        for (int repaint = 0; repaint < 3; ++repaint, shade += 7) {
            LinearChart plain;
            const QImage markByMark = drawOn(plain);
            const std::uint64_t before = BoundaryMarkSymbolsDrawn();
            EXPECT_EQ(drawOn(stamped), markByMark) << "after " << edit.what << ", repaint " << repaint;
            if (repaint > 0)
                EXPECT_EQ(BoundaryMarkSymbolsDrawn(), before) << "after " << edit.what;
        }
    }
    CurrentDisplayMode = kDisplayModeDay;
}

// A labelled mark is drawn with the layer each time: its text follows settings the plan does
// not see.
TEST(BoundaryDrawing, ALabelledMarkIsDrawnAtEveryRepaint)
{
    CBoundaryList list;
    CBoundary square = Square(CBoundary::kNoFill);
    for (auto& m : square.marks)
        m.symbol = 2;
    square.marks[1].labelMode = 1;
    square.marks[1].name = "NE corner";
    list.Add(square);
    StampedChart chart;
    QImage window = Blank();
    const QImage first = DrawList(window, list, chart);
    const std::uint64_t before = BoundaryMarkSymbolsDrawn();
    EXPECT_EQ(DrawList(window, list, chart), first);
    EXPECT_EQ(BoundaryMarkSymbolsDrawn() - before, 4u);
}
