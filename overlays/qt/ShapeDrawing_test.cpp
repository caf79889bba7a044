#include "overlays/qt/ShapeDrawing.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

#include "chartview/ChartLayers.h"
#include "foundation/ConfigFile.h"
#include "controls/TestSettingsDrive.h"
#include "overlays/Shape.h"
#include "overlays/ShapeTestFiles.h"
#include "routes/ChartMapping.h"
#include "overlays/qt/PlainChartTestSupport.h"

using shape_test::Part;
using shape_test::Record;

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// 100 pixels a degree from 0°E 3°N, the image 400 by 300 pixels.
struct LinearChart : overlays::test::PlainLinearChart {
    LinearChart() : PlainLinearChart(0.0, 3.0, 100.0, kDeg) {}
};

int Count(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

struct ShapeDrawing : ::testing::Test, TestSettingsDrive {
    std::unique_ptr<CShape> Load(const std::string& name, int type, const std::vector<Record>& records)
    {
        const std::string base = drive.folder() + name;
        EXPECT_TRUE(shape_test::WriteShapeFile(base, type, records));
        auto shape = std::make_unique<CShape>();
        shape->path = base + ".shp";
        EXPECT_TRUE(shape->ReadHeader());
        EXPECT_TRUE(shape->LoadRecords());
        shape->colour = 0x0000FF;  // red
        return shape;
    }

    QImage Draw(CShapeFileList& list, int* drawn = nullptr)
    {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        LinearChart chart;
        const int n = DrawShapeFiles(painter, list, chart);
        if (drawn)
            *drawn = n;
        return image;
    }
};

TEST_F(ShapeDrawing, PartsOfLinesAndPolygonsStaySeparate)
{
    CShapeFileList list;
    list.push_back(Load("lines", SHPT_ARC, {Record{SHPT_ARC, {Part{{0.5, 1.5}, {2.5, 2.5}}, Part{{2.5, 3.5}, {0.5, 0.5}}}}}));
    list.redraw = true;
    int drawn = 0;
    const QImage image = Draw(list, &drawn);
    EXPECT_EQ(drawn, 2);
    EXPECT_FALSE(list.redraw);
    EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::red));   // first part, 1°E 2.5°N
    EXPECT_EQ(image.pixelColor(300, 250), QColor(Qt::red));  // second part
    EXPECT_EQ(image.pixelColor(200, 150), QColor(Qt::white));  // no line between the parts

    list.front()->visible = 0;
    EXPECT_EQ(Count(Draw(list), Qt::red), 0);
}

TEST_F(ShapeDrawing, PointsAreSquaresOfTwiceThePenWidth)
{
    CShapeFileList list;
    list.push_back(Load("points", SHPT_POINT, {Record{SHPT_POINT, {Part{{1.0}, {2.0}}}}, Record{SHPT_POINT, {Part{{2.0}, {1.0}}}}}));
    EXPECT_EQ(Count(Draw(list), Qt::red), 2 * 4);
    list.front()->lineWidth = 3;
    EXPECT_EQ(Count(Draw(list), Qt::red), 2 * 36);
}

TEST_F(ShapeDrawing, PolygonRingsHatchedWhenFilled)
{
    CShapeFileList list;
    list.push_back(Load("areas", SHPT_POLYGON,
                        {Record{SHPT_POLYGON, {Part{{0.5, 1.5, 1.5, 0.5, 0.5}, {2.5, 2.5, 1.5, 1.5, 2.5}},
                                               Part{{2.5, 3.5, 3.5}, {1.0, 1.0, 0.2}}}}}));
    int drawn = 0;
    const int outline = Count(Draw(list, &drawn), Qt::red);
    EXPECT_EQ(drawn, 2);
    list.front()->filled = 1;
    const int hatched = Count(Draw(list), Qt::red);
    EXPECT_GT(hatched, outline + 500);
}

TEST_F(ShapeDrawing, TheLayerIsConnectedAndDrawsNothingWithoutAChart)
{
    CShapeFileList list;
    CChartLayerTable table;
    ConnectShapeFileLayer(table, list);
    ASSERT_TRUE(table.IsConnected(ChartLayer::ShapeFiles));
    ChartLayerPass pass;
    EXPECT_EQ(table.Hook(ChartLayer::ShapeFiles)(pass), 1);
}

}  // namespace

namespace {

TEST_F(ShapeDrawing, ListedFilesAreReadAndDrawn)
{
    const std::string base = drive.folder() + "Cable";
    ASSERT_TRUE(shape_test::WriteShapeFile(base, SHPT_ARC, {Record{SHPT_ARC, {Part{{0.5, 1.5}, {2.5, 2.5}}}}}));
    {
        CConfigFile settings;
        ASSERT_TRUE(settings.OpenForWrite("Shape Files", "FLS"));
        settings.WriteSection("Shape Files", {base + ".shp", drive.folder() + "gone.shp"});
        ASSERT_TRUE(settings.Close());
    }
    CShapeFileList list;
    ASSERT_TRUE(list.Reload());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front()->records.size(), 1u);
    EXPECT_TRUE(list.redraw);
    int drawn = 0;
    Draw(list, &drawn);
    EXPECT_EQ(drawn, 1);
}

}  // namespace
