/*
 * Paints onto images filled with a known ground colour and reads single pixels back, so a missing,
 * misplaced or wrongly coloured shape shows up as a wrong pixel. The first tests call the drawing
 * functions directly at chosen scales. The last one goes through the layer table, reading the
 * switches and running the hook on a demo chart. In the direct tests the painter lives in an inner
 * block, so painting has ended before the image is examined.
 */
#include "tides/qt/TidalStreamDrawing.h"

#include "charts/qt/ChartLayers.h"
#include "charts/qt/DemoChartTestSupport.h"
#include "tides/TidalDiamond.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

namespace {

using chartviewtest::kGround;
// These repeat the header's colour values instead of using its constants, so changing a colour
// there makes the pixel checks fail.
const QRgb kMagenta = qRgb(255, 0, 255);
const QRgb kFill = qRgb(248, 233, 252);
const QRgb kRed = qRgb(255, 0, 0);

// A stream running east at `rate`, its arrow computed as the thread computes it.
TidalDiamondDef EastGoing(double rate)
{
    // Set and rate must be filled in before ComputeStreamArrow(), which derives the arrow from
    // them. An eastward arrow lies along the row of its origin, so its length can be read from
    // that one row.
    TidalDiamondDef d;
    d.label = "049A";
    d.currentSet = 90.0;
    d.currentRate = rate;
    ComputeStreamArrow(d);
    return d;
}

// The furthest column right of x0 on row y that is not the ground.
int RightmostPainted(const QImage& image, int x0, int y)
{
    // The scan goes on to the image edge, so gaps in a shape do not end it. An untouched row gives
    // -1.
    int last = -1;
    for (int x = x0; x < image.width(); ++x)
        if (image.pixel(x, y) != kGround)
            last = x;
    return last;
}

TEST(TidalStreamDrawing, DiamondSymbolFilledAndOutlinedAtItsModesSize)
{
    struct Case {
        int mode;
        double scale;
        int halfWidth;
    } cases[] = {{CTidalDiamond::ModeDiamonds, 1.0, 15}, {CTidalDiamond::ModeDiamonds, 2.0, 30},
                 {CTidalDiamond::ModeDiamondsWithIndex, 1.0, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.scale);
        CTidalDiamond diamonds;
        diamonds.displayMode = c.mode;
        QImage image = chartviewtest::Ground(200, 200);
        {
            QPainter painter(&image);
            DrawDiamondSymbol(painter, diamonds, 100, 100, c.scale, EastGoing(0.5));
        }
        // Six pixels in from the left tip is past the two-pixel outline. With the index the tip is
        // at 75, so this reads 81, still left of the label area that starts at 84.
        EXPECT_EQ(image.pixel(100 - c.halfWidth + 6, 100), kFill);
        EXPECT_EQ(image.pixel(100 + c.halfWidth, 100), kMagenta);
        EXPECT_EQ(image.pixel(100 + c.halfWidth + 2, 100), kGround);
        // Only the mode with index writes the label, in magenta, inside the symbol.
        bool magentaInside = false;
        // At scale 1 without the index the outline crosses this row at 85 and 115, so magenta
        // between 90 and 110 can only come from a label.
        for (int x = 90; x <= 110; ++x)
            magentaInside = magentaInside || image.pixel(x, 100) == kMagenta;
        EXPECT_EQ(magentaInside, c.mode == CTidalDiamond::ModeDiamondsWithIndex);
    }
}

TEST(TidalStreamDrawing, ArrowGrowsWithZoomAndVanishesWithoutStream)
{
    const TidalDiamondDef d = EastGoing(1.0);
    int reach[2] = {0, 0};
    // These scales give arrow factors of 1 and 2.
    const double scales[2] = {1.0, 5.0};
    for (int i = 0; i < 2; ++i) {
        QImage image = chartviewtest::Ground(300, 200);
        {
            QPainter painter(&image);
            DrawStreamArrow(painter, 100, 100, scales[i], d, kStreamArrowRed);
        }
        EXPECT_EQ(image.pixel(102, 100), kRed);
        reach[i] = RightmostPainted(image, 100, 100) - 100;
    }
    // A minimum length keeps the next comparison from passing on an arrow too short to measure.
    ASSERT_GT(reach[0], 3);
    // The tolerance covers the truncation of the arrow's points to whole pixels.
    EXPECT_NEAR(reach[1], 2 * reach[0], 2);  // at five times zoom the arrow is twice as long

    // A negative rate counts as no stream, just like zero. Whole images are compared, so one stray
    // pixel fails the test.
    for (double rate : {0.0, -0.3}) {
        QImage image = chartviewtest::Ground(200, 200);
        {
            QPainter painter(&image);
            DrawStreamArrow(painter, 100, 100, 1.0, EastGoing(rate), kStreamArrowRed);
        }
        EXPECT_EQ(image, chartviewtest::Ground(200, 200)) << rate;
    }
}

TEST(TidalStreamDrawing, SetAndDriftTextAndBox)
{
    TidalDiamondDef d;
    d.currentSet = 262.4;
    d.currentRate = 0.926;
    EXPECT_EQ(SetAndDriftText(d), QString::fromUtf8("262\u00B0\n1.8knts"));

    QImage image = chartviewtest::Ground(200, 200);
    {
        QPainter painter(&image);
        // Black text cannot be mistaken for the magenta frame.
        painter.setPen(Qt::black);
        DrawSetAndDrift(painter, 100, 100, d);
    }
    // White box framed in magenta about the point, the text in the pen's colour.
    int left = 100;
    // Walks left from the centre to the last painted column, which is the frame because the box is
    // filled without gaps.
    while (left > 0 && image.pixel(left - 1, 100) != kGround)
        --left;
    EXPECT_EQ(image.pixel(left, 100), kMagenta);
    EXPECT_EQ(image.pixel(left + 1, 100), qRgb(255, 255, 255));
    // If no box had been drawn, left would still be 100 and fail here.
    EXPECT_LT(left, 95);

    // Out of range: nothing.
    for (auto [set, rate] : {std::pair{90.0, 20.0}, {90.0, -0.1}, {360.0, 1.0}, {-361.0, 1.0}}) {
        // The pairs cover both excluded upper limits, 20 and 360, and a value below each lower
        // limit.
        TidalDiamondDef bad;
        bad.currentSet = set;
        bad.currentRate = rate;
        QImage blank = chartviewtest::Ground(200, 200);
        {
            QPainter painter(&blank);
            DrawSetAndDrift(painter, 100, 100, bad);
        }
        EXPECT_EQ(blank, chartviewtest::Ground(200, 200)) << set << " " << rate;
    }
}

// Runs the layer as a chart view would: the switches are read afresh for each image, so a change
// to the diamonds between two calls takes effect, and the hook is not called while its layer is
// switched off.
class TidalDiamondLayerTest : public chartviewtest::DemoChartTest {
protected:
    // Runs the diamond layer over the ground with the switches the table reads.
    QImage Paint()
    {
        QImage image = chartviewtest::Ground();
        QPainter painter(&image);
        ChartLayerPass pass;
        pass.painter = &painter;
        pass.chart = &chart;
        pass.client = QRect(0, 0, 400, 300);
        table.ReadSwitches(pass.switches);
        if (IsChartLayerSwitchedOn(ChartLayer::TidalDiamonds, pass.switches)) {
            EXPECT_EQ(table.Hook(ChartLayer::TidalDiamonds)(pass), 1);
        }
        return image;
    }

    CChartLayerTable table;
    CTidalDiamond diamonds;
};

TEST_F(TidalDiamondLayerTest, DrawsDiamondsInViewInTheSelectedMode)
{
    chart.FixScrollPosition();
    double centre[2];
    ASSERT_EQ(chart.GetCentrePosition(centre), 1);
    POINT at;
    ASSERT_EQ(chart.GeoToScreen(centre, &at, 1), 1);
    auto inView = std::make_unique<TidalDiamondDef>(EastGoing(1.0));
    inView->position = {centre[0], centre[1]};
    auto offChart = std::make_unique<TidalDiamondDef>(EastGoing(1.0));
    // Differs from the first diamond only in its position, so the layer has one to draw and one to
    // pass over.
    offChart->position = {centre[0] + 1.0, centre[1]};
    diamonds.diamonds.push_back(std::move(inView));
    diamonds.diamonds.push_back(std::move(offChart));
    ConnectTidalDiamondLayer(table, diamonds);
    ASSERT_TRUE(table.IsConnected(ChartLayer::TidalDiamonds));

    diamonds.displayOn = false;
    EXPECT_EQ(Paint(), chartviewtest::Ground());

    // The display was just switched off, so the pixels expected below also require that selecting
    // a mode turns it on again.
    diamonds.SelectDisplayMode(CTidalDiamond::ModeDiamonds);
    QImage image = Paint();
    EXPECT_EQ(image.pixel(at.x - 8, at.y), kFill);
    // A tip exactly 15 pixels from the centre means the chart is shown at 1:1.
    EXPECT_EQ(image.pixel(at.x + 15, at.y), kMagenta);

    diamonds.SelectDisplayMode(CTidalDiamond::ModeRealTimeStreams);
    image = Paint();
    EXPECT_EQ(image.pixel(at.x + 2, at.y), kRed);
    int symbolPixels = 0;  // the symbols are gone: arrows only
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            symbolPixels += image.pixel(x, y) == kFill;
    EXPECT_EQ(symbolPixels, 0);
}

}  // namespace
