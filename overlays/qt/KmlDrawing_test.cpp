#include "overlays/qt/KmlDrawing.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

#include "charts/qt/ChartLayers.h"
#include "controls/TestSettingsDrive.h"
#include "overlays/Kml.h"
#include "charts/ChartMapping.h"

namespace {

constexpr double kDeg = 0.017453292519943;

// 50 pixels a degree from 3°W, 52°N; the chart covers longitudes east of 2.5°W only.
class LinearChart : public IChartMapping {
public:
    bool GeoToScreen(const tagXY& p, POINT& out, bool refuseOutside) override
    {
        if (refuseOutside && p.x < -2.5 * kDeg)
            return false;
        out.x = static_cast<int>(std::lround((p.x / kDeg + 3.0) * 50.0));
        out.y = static_cast<int>(std::lround((52.0 - p.y / kDeg) * 50.0));
        return true;
    }
    bool ClipLineToChart(const tagXY& a, const tagXY& b, std::vector<SegmentPart>& pieces) override
    {
        pieces = {{a, b}};
        return true;
    }
    bool IsPrinting() const override { return false; }
    double GetPrintScaleX() const override { return 1.0; }
    double GetPrintScaleY() const override { return 1.0; }
};

struct KmlDrawing : ::testing::Test, TestSettingsDrive {};

TEST_F(KmlDrawing, LinesInTheirStyleBrokenWhereTheyLeaveTheChart)
{
    CKMLFileList list;
    auto kml = std::make_unique<CKML>();
    kml->styles.push_back({"cable", 3, 0x00FF00, 0x0000FF});
    // East, west off the chart, and east again: two pieces.
    kml->lines.push_back({"cable", "#cable", {{-2.0 * kDeg, 51.0 * kDeg}, {-1.0 * kDeg, 51.0 * kDeg},
                                              {-2.8 * kDeg, 50.5 * kDeg}, {-2.0 * kDeg, 50.0 * kDeg},
                                              {-1.0 * kDeg, 50.0 * kDeg}}});
    // A ring without a style of its own: the default width 3 in red.
    kml->polygons.push_back({"zone", "#none", {{-1.0 * kDeg, 51.5 * kDeg}, {-0.5 * kDeg, 51.5 * kDeg},
                                               {-0.5 * kDeg, 51.2 * kDeg}, {-1.0 * kDeg, 51.5 * kDeg}}});
    list.push_back(std::move(kml));

    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    LinearChart chart;
    EXPECT_EQ(DrawKml(painter, list, chart), 3);
    painter.end();
    EXPECT_EQ(image.pixelColor(75, 50), QColor(0, 255, 0));    // first piece, 51N 1.5W
    EXPECT_EQ(image.pixelColor(75, 100), QColor(0, 255, 0));   // second piece, 50N 1.5W
    EXPECT_EQ(image.pixelColor(60, 75), QColor(Qt::white));    // nothing drawn across the break
    EXPECT_EQ(image.pixelColor(112, 25), QColor(255, 0, 0));   // the ring's top edge, unfilled
    EXPECT_EQ(image.pixelColor(120, 32), QColor(Qt::white));
}

TEST_F(KmlDrawing, TheLayerIsConnected)
{
    CKMLFileList list;
    CChartLayerTable table;
    ConnectKmlLayer(table, list);
    ASSERT_TRUE(table.IsConnected(ChartLayer::Kml));
    ChartLayerPass pass;
    EXPECT_EQ(table.Hook(ChartLayer::Kml)(pass), 1);
}

}  // namespace
