// The own vessel on a printed chart page: a 600 dpi page has about six printer pixels to the
// screen pixel, and the vessel's lines are widened to match, so they do not print hair-thin.

#include "instruments/qt/VesselLayers.h"

#include "charts/qt/ChartRenderer.h"
#include "charts/qt/DemoChartTestSupport.h"
#include "instruments/Vessel.h"

#include <QImage>
#include <QPainter>

#include <cmath>

#include <gtest/gtest.h>

namespace {

class VesselPrintTest : public chartviewtest::DemoChartTest {};

TEST_F(VesselPrintTest, LinesAreWidenedForThePrintersResolution)
{
    // The vessel in the middle of the window, moving east with its course predictor drawn in red.
    POINT middle{200, 150};
    double where[2] = {0, 0};
    ASSERT_EQ(chart.ScreenToGeo(&middle, where), 1);
    CVessel v;
    v.position = {where[0], where[1]};
    v.rings.settings.drawRings = false;
    v.projectedCourse = true;
    v.cog = M_PI / 2;
    v.sog = 20;
    v.predictorDuration = 6;  // 2 NM
    v.coursePredictorPen = {0, 1, 0x0000FF, -2};
    v.UpdatePredictors();

    // A page at 600 dots to the inch: the window's part of the chart printed across it.
    QImage page(4000, 3000, QImage::Format_RGB32);
    const int dotsPerMetre = static_cast<int>(std::lround(600 / 0.0254));
    page.setDotsPerMeterX(dotsPerMetre);
    page.setDotsPerMeterY(dotsPerMetre);
    page.fill(Qt::white);
    QPainter painter(&page);
    CChartRenderer renderer;
    ASSERT_EQ(renderer.Print(chart, painter, page.rect(), false), 1);
    chart.SetPrinting(true);
    chart.SetPrintRelative(0);
    ASSERT_GT(chart.GetPrintScaleX(), 5.0);
    page.fill(Qt::white);  // only the vessel is looked at
    ASSERT_EQ(DrawVesselOnPage(painter, v, chart, nullptr), 1);
    painter.end();
    chart.SetPrinting(false);

    // Three quarters along the predictor, away from the symbol.
    POINT from, to;
    const double start[2] = {v.position.x, v.position.y};
    const double end[2] = {v.coursePredictorEnd.x, v.coursePredictorEnd.y};
    chart.SetPrinting(true);
    ASSERT_EQ(chart.GeoToScreen(start, &from, 0), 1);
    ASSERT_EQ(chart.GeoToScreen(end, &to, 0), 1);
    chart.SetPrinting(false);
    ASSERT_GT(to.x - from.x, 200);
    const int x = from.x + (to.x - from.x) * 3 / 4;
    int red = 0;
    for (int y = from.y - 40; y <= from.y + 40; ++y)
        if (page.pixel(x, y) == qRgb(255, 0, 0)) ++red;
    EXPECT_GE(red, 5) << "the predictor is " << red << " printer pixels thick";
    // The pen is put back for the screen.
    EXPECT_EQ(v.coursePredictorPen.width, 1);
}

}  // namespace
