/*
 * Checks the buoy layer by painting on a small white image and counting the pixels that are no
 * longer white. The fixture holds the database, and its drawing helper makes a fresh image and a
 * linear chart at each call, so two drawings differ only by what the test changed in the database
 * between them. The label text is also compared directly, and the hook is run with a pass that was
 * given neither chart nor painter.
 */
#include "overlays/qt/BuoyDrawing.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

#include "charts/qt/ChartLayers.h"
#include "controls/TestSettingsDrive.h"
#include "outside/buoys/Buoys.h"
#include "charts/ChartMapping.h"
#include "overlays/qt/PlainChartTestSupport.h"

namespace {

// Radians in a degree: the buoys, the extent and the chart all work in radians.
constexpr double kDeg = 0.017453292519943;

// 1000 pixels a degree from 1°W 51°N, the image 300 by 300 pixels.
struct LinearChart : overlays::test::PlainLinearChart {
    LinearChart() : PlainLinearChart(-1.0, 51.0, 1000.0, kDeg) {}
};

using overlays::test::CountNot;

struct BuoyDrawing : ::testing::Test, TestSettingsDrive {
    BuoyDef Buoy(double lon, double lat, const std::string& name)
    {
        BuoyDef b;
        b.longitude = lon * kDeg;
        b.latitude = lat * kDeg;
        b.name = name;
        b.symbol = 3;
        b.character.rhythm = BuoyCharacter::kFlashing;
        b.character.group = 2;
        b.character.colour = "R";
        b.character.period = 10;
        return b;
    }

    QImage Draw(int* drawn = nullptr)
    {
        QImage image(300, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        LinearChart chart;
        // The extent ends at 0.75°W, which is x = 250, short of the image's right edge.
        const double lowerLeft[2] = {-1.0 * kDeg, 50.7 * kDeg};
        const double upperRight[2] = {-0.75 * kDeg, 51.0 * kDeg};
        const int n = DrawBuoys(painter, buoys, lowerLeft, upperRight, chart, QRect(0, 0, 300, 300));
        if (drawn)
            *drawn = n;
        return image;
    }

    CBuoys buoys;
};

TEST_F(BuoyDrawing, SymbolsInsideTheWindowWithTheirLabels)
{
    // Here x = (-0.9 + 1.0) * 1000 and y = (51.0 - 50.9) * 1000. The second buoy comes to (0,
    // 200), and x = 0 fails the strict window test.
    buoys.Add(Buoy(-0.9, 50.9, "Bell"));    // (100, 100)
    buoys.Add(Buoy(-1.0, 50.8, "Edge"));    // on the window's left edge
    buoys.Add(Buoy(-0.7, 50.9, "Beyond"));  // outside the visible extent
    int drawn = 0;
    const QImage image = Draw(&drawn);
    EXPECT_EQ(drawn, 1);
    EXPECT_GT(CountNot(image, QRect(90, 90, 21, 21), Qt::white), 10);
    // The label box below: black, with white text.
    EXPECT_GT(CountNot(image, QRect(80, 112, 41, 20), Qt::white), 100);
    EXPECT_EQ(CountNot(image, QRect(0, 190, 10, 20), Qt::white), 0);

    // With the name off nothing is left, which also shows that the characteristics are off until
    // switched on.
    buoys.m_labelStation = false;
    EXPECT_EQ(BuoyLabelText(buoys, buoys.GetAt(0)), "");
    EXPECT_EQ(CountNot(Draw(), QRect(80, 115, 41, 20), Qt::white), 0);
    buoys.m_labelStation = true;
    buoys.m_labelCharacteristics = true;
    buoys.m_labelComment = true;
    // The comment switch is on as well, but this buoy's comment is empty and adds no third line.
    EXPECT_EQ(BuoyLabelText(buoys, buoys.GetAt(0)), "Bell\nFl(2) R 10s");
    BuoyDef commented = buoys.GetAt(0);
    commented.comment = "Racon";
    EXPECT_EQ(BuoyLabelText(buoys, commented), "Bell\nFl(2) R 10s\nRacon");
}

TEST_F(BuoyDrawing, TheLayerIsConnectedAndDrawsNothingWithoutAChart)
{
    CChartLayerTable table;
    ConnectBuoyLayer(table, buoys);
    ASSERT_TRUE(table.IsConnected(ChartLayer::Buoys));
    ChartLayerPass pass;
    EXPECT_EQ(table.Hook(ChartLayer::Buoys)(pass), 1);
}

}  // namespace
