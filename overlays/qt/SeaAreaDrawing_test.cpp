#include "overlays/qt/SeaAreaDrawing.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

#include "charts/qt/ChartLayers.h"
#include "charts/qt/LabelDrawing.h"
#include "controls/TestSettingsDrive.h"
#include "overlays/SeaAreas.h"
#include "charts/ChartMapping.h"
#include "overlays/qt/PlainChartTestSupport.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// 30 pixels a degree, 6°W to 8°E and 62°N to 53°N.
struct LinearChart : overlays::test::PlainLinearChart {
    LinearChart() : PlainLinearChart(-6.0, 62.0, 30.0, kDeg) {}
};

QColor At(const QImage& image, double lat, double lon)
{
    LinearChart chart;
    POINT p;
    chart.GeoToScreen({lon * kDeg, lat * kDeg}, p, false);
    return image.pixelColor(p.x, p.y);
}

// Pixels of a colour within 25 pixels of a position.
int CountNear(const QImage& image, double lat, double lon, QColor colour)
{
    LinearChart chart;
    POINT p;
    chart.GeoToScreen({lon * kDeg, lat * kDeg}, p, false);
    int count = 0;
    for (int y = p.y - 25; y <= p.y + 25; ++y)
        for (int x = p.x - 25; x <= p.x + 25; ++x)
            count += image.valid(x, y) && image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

struct SeaAreaDrawing : ::testing::Test, TestSettingsDrive {
    QImage Draw(const CSeaAreas& areas, int* edges = nullptr)
    {
        QImage image(420, 270, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        LinearChart chart;
        const int drawn = DrawSeaAreas(painter, areas, chart);
        if (edges)
            *edges = drawn;
        return image;
    }
};

TEST_F(SeaAreaDrawing, BoundariesNamesAndTheSelectedOutline)
{
    CSeaAreas areas;
    int edges = -1;
    QImage hidden = Draw(areas, &edges);
    EXPECT_EQ(edges, 0);  // not shown by default
    EXPECT_EQ(hidden.pixelColor(210, 30), QColor(Qt::white));

    areas.showAreas = true;
    QImage shown = Draw(areas, &edges);
    EXPECT_GT(edges, 50);
    EXPECT_EQ(At(shown, 61.0, 2.0), QColor(255, 0, 0));  // Viking's northern edge, red
    const double coastLat = (58.5 + 57.0 + 31.0 / 60.0) / 2, coastLon = (-3.0 - 4.0 - 34.0 / 60.0) / 2;
    EXPECT_EQ(At(shown, coastLat, coastLon), QColor(Qt::white));  // Cromarty's coast is not drawn
    EXPECT_EQ(CountNear(shown, 59.75, 2.0, QColor(0xFF, 0x99, 0xCC)), 0);  // no names yet

    areas.showNames = true;
    areas.selectedArea = 4;  // Cromarty
    QImage selected = Draw(areas);
    EXPECT_EQ(At(selected, coastLat, coastLon), QColor(0, 255, 0));  // the whole outline, highlighted
    EXPECT_GT(CountNear(selected, 59.75, 2.0, QColor(0xFF, 0x99, 0xCC)), 20);  // Viking: pink box
    const SeaAreaDef& cromarty = areas[4];
    EXPECT_GT(CountNear(selected, cromarty.label.y / kDeg, cromarty.label.x / kDeg, QColor(0xCC, 0xFF, 0xCC)), 20);

    areas.selectedArea = 31;  // none: every box pink, nothing highlighted
    QImage none = Draw(areas);
    EXPECT_NE(At(none, coastLat, coastLon), QColor(0, 255, 0));
    EXPECT_EQ(CountNear(none, cromarty.label.y / kDeg, cromarty.label.x / kDeg, QColor(0xCC, 0xFF, 0xCC)), 0);
}

// Bounds of the pixels of a colour within a rectangle.
QRect BoxOf(const QImage& image, QColor colour, QRect within)
{
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (image.valid(x, y) && image.pixelColor(x, y) == colour) box |= QRect(x, y, 1, 1);
    return box;
}

// Sea-area names are read across the chart table: their boxes are those of 12-point labels.
TEST_F(SeaAreaDrawing, NamesAreDrawnInTwelvePointType)
{
    CSeaAreas areas;
    areas.showAreas = true;
    areas.showNames = true;
    areas.resize(1);  // Viking alone, so no neighbour's name box comes into the count
    const SeaAreaDef& viking = areas[0];
    ASSERT_EQ(viking.name, "Viking");
    QImage drawn = Draw(areas);
    LinearChart chart;
    POINT p;
    ASSERT_TRUE(chart.GeoToScreen(viking.label, p, true));
    const QRect near(p.x - 80, p.y - 40, 161, 81);
    const QRect box = BoxOf(drawn, QColor(0xFF, 0x99, 0xCC), near);

    QImage alone(drawn.size(), QImage::Format_RGB32);
    alone.fill(Qt::white);
    QPainter painter(&alone);
    DrawTextLabel(painter, p.x, p.y, viking.name, 0, kLabelCentred, 120, CSeaAreas::kNameBox, 0x000000, true, false);
    painter.end();
    const QRect twelvePoint = BoxOf(alone, QColor(0xFF, 0x99, 0xCC), near);
    ASSERT_FALSE(twelvePoint.isEmpty());
    EXPECT_EQ(box, twelvePoint);
}

TEST_F(SeaAreaDrawing, TheLayerIsConnectedAndDrawsNothingWithoutAChart)
{
    CSeaAreas areas;
    CChartLayerTable table;
    ConnectSeaAreaLayer(table, areas);
    ASSERT_TRUE(table.IsConnected(ChartLayer::SeaAreas));
    ChartLayerPass pass;
    EXPECT_EQ(table.Hook(ChartLayer::SeaAreas)(pass), 1);
}

}  // namespace
