/*
 * Draws a list of one wreck and one obstruction into a white 300 by 300 image and checks the
 * result by counting painted pixels in small rectangles. The fixture sets up the records and the
 * search list; a test changes the list's flags and calls Draw with a scale. A simple linear chart
 * makes the expected pixel positions easy to work out by hand.
 */
#include "overlays/qt/WreckDrawing.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

#include "charts/qt/ChartLayers.h"
#include "controls/TestSettingsDrive.h"
#include "overlays/Wrecks.h"
#include "charts/ChartMapping.h"
#include "overlays/qt/PlainChartTestSupport.h"

namespace {

constexpr double kDeg = 0.017453292519943;

// 1000 pixels a degree of latitude from 0°E 50.2°N (longitude the same, near enough here).
struct LinearChart : overlays::test::PlainLinearChart {
    LinearChart() : PlainLinearChart(0.0, 50.2, 1000.0, kDeg) {}
};

using overlays::test::CountNot;

struct WreckDrawing : ::testing::Test, TestSettingsDrive {
    WreckDrawing()
    {
        // x is 0.1 degrees times 1000, and y is (50.2 - 50.1) times 1000, counted down from the
        // top.
        wreck.data.SetPosition(0.1 * kDeg, 50.1 * kDeg);  // (100, 100)
        wreck.data.SetWreckCategory(2);
        wreck.name = "Mary";
        obstruction.data.SetPosition(0.2 * kDeg, 50.1 * kDeg);  // (200, 100)
        search.AddResult(&wreck);
        search.AddResult(&obstruction);
    }
    // The list points at records that belong to the fixture, so they are taken out before the
    // members are destroyed.
    ~WreckDrawing() override { search.ClearResults(); }

    QImage Draw(double scale, bool dragging = false, int* drawn = nullptr)
    {
        QImage image(300, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        LinearChart chart;
        const int n = DrawWrecks(painter, search, scale, chart, QRect(0, 0, 300, 300), dragging);
        if (drawn)
            *drawn = n;
        return image;
    }

    WreckDef wreck, obstruction;
    CWreckList search;
};

TEST_F(WreckDrawing, MarkersAndLabelsByScaleAndShowFlags)
{
    search.showSearchRadius = false;
    int drawn = 0;
    QImage image = Draw(20000, false, &drawn);
    EXPECT_EQ(drawn, 2);
    // The 21 pixel square is centred on the wreck and leaves room around the large marker, which
    // reaches 8 pixels to each side.
    const int large = CountNot(image, QRect(90, 90, 21, 21), Qt::white);
    EXPECT_GT(large, 10);
    EXPECT_GT(CountNot(image, QRect(80, 112, 41, 16), Qt::white), 30);  // the name below

    // Exactly 100000 is the first scale with the small marker, so this checks the limit itself.
    image = Draw(100000);
    const int small = CountNot(image, QRect(90, 90, 21, 21), Qt::white);
    EXPECT_GT(small, 0);
    EXPECT_LT(small, large);
    EXPECT_EQ(CountNot(image, QRect(80, 112, 41, 16), Qt::white), 0);  // no names beyond 1:25 000

    // With wrecks hidden the obstruction at (200, 100) must still be drawn and counted.
    search.showWrecks = false;
    image = Draw(20000, false, &drawn);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(CountNot(image, QRect(90, 90, 21, 21), Qt::white), 0);
    EXPECT_GT(CountNot(image, QRect(190, 90, 21, 21), Qt::white), 10);
}

TEST_F(WreckDrawing, SearchCircleOfTheRadiusSearch)
{
    search.showSearchRadius = true;
    search.searchMethod = CWreckList::kRadius;
    search.centreLongitude = 0.15 * kDeg;
    search.centreLatitude = 50.1 * kDeg;
    // 0.9 minutes of latitude is 0.015 degrees, or 15 pixels, so the top of the circle lies near y
    // = 85. The scan from 80 to 90 allows for the ellipsoid and the pen width.
    search.searchRadius = 54.0 / 60.0 / 1.0;  // 0.9 NM: about 15 pixels north
    const QImage image = Draw(50000);
    const QColor red(255, 0, 0);
    // A red pixel about 15 pixels north of the centre, none at the centre.
    int redAbove = 0;
    for (int y = 80; y <= 90; ++y)
        redAbove += image.pixelColor(150, y) == red ? 1 : 0;
    EXPECT_GT(redAbove, 0);
    EXPECT_NE(image.pixelColor(150, 100), red);
    // Not while a new circle is being dragged, nor for another search method.
    const QImage dragging = Draw(50000, true);
    // The strip spans x 130 to 170, between the markers at 100 and 200, and 50000 is too small a
    // scale for names, so only the circle could paint here.
    EXPECT_EQ(CountNot(dragging, QRect(130, 80, 41, 8), Qt::white), 0);
    search.searchMethod = CWreckList::kName;
    EXPECT_EQ(CountNot(Draw(50000), QRect(130, 80, 41, 8), Qt::white), 0);
}

TEST_F(WreckDrawing, TheLayerIsConnectedAndDrawsNothingWithoutAChart)
{
    CChartLayerTable table;
    ConnectWreckLayer(table, search);
    ASSERT_TRUE(table.IsConnected(ChartLayer::Wrecks));
    // The pass is left at its defaults; the hook must return 1 before it touches a chart or
    // painter.
    ChartLayerPass pass;
    EXPECT_EQ(table.Hook(ChartLayer::Wrecks)(pass), 1);
}

}  // namespace
