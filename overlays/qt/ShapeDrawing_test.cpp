/*
 * Checks the shape-file layer by drawing into a 400 by 300 image and reading back its pixels. Most
 * tests write a small shape file to the test drive, load it through CShape and draw it by way of a
 * list. The last test builds its shapes in memory instead and compares DrawShapeFile with a plain
 * reference drawing, pixel for pixel. All of them share one linear chart, so expected pixels can
 * be worked out by hand from the degrees.
 */
#include "overlays/qt/ShapeDrawing.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

#include "charts/qt/ChartLayers.h"
#include "chartview/NoticeLayers.h"
#include "foundation/DisplayMode.h"
#include "platform/qt/Gdi.h"
#include "foundation/ConfigFile.h"
#include "controls/TestSettingsDrive.h"
#include "overlays/Shape.h"
#include "overlays/ShapeTestFiles.h"
#include "charts/ChartMapping.h"
#include "overlays/qt/PlainChartTestSupport.h"

using shape_test::Part;
using shape_test::Record;

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// 100 pixels a degree from 0°E 3°N, the image 400 by 300 pixels.
struct LinearChart : overlays::test::PlainLinearChart {
    // The origin is the top left corner and y grows southwards: 1°E 2.5°N lands at x = 100, y = (3
    // - 2.5) * 100 = 50.
    LinearChart() : PlainLinearChart(0.0, 3.0, 100.0, kDeg) {}
};

// Only exact colour matches count, so a blended or dimmed pixel would be missed.
int Count(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

// The settings drive supplies the folder the shape files are written to, and the fixture's helpers
// load and draw them from there.
struct ShapeDrawing : ::testing::Test, TestSettingsDrive {
    // Writes the records to disk and reads them back, header first and then records, so the tests
    // cover the loading path too. The checks are EXPECT because a function that returns a value
    // cannot use ASSERT.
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

// One record holds two separate lines: the first runs from (50, 50) to (150, 50), the second from
// (250, 250) to (350, 250).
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
    // A stroke wrongly joining the end of the first part (150, 50) to the start of the second
    // (250, 250) would pass through its midpoint, which is this pixel.
    EXPECT_EQ(image.pixelColor(200, 150), QColor(Qt::white));  // no line between the parts

    list.front()->visible = 0;
    EXPECT_EQ(Count(Draw(list), Qt::red), 0);
}

// Two records of one point each. The width left by loading gives squares of 2 by 2, so 4 pixels
// apiece; width 3 gives 6 by 6, so 36.
TEST_F(ShapeDrawing, PointsAreSquaresOfTwiceThePenWidth)
{
    CShapeFileList list;
    list.push_back(Load("points", SHPT_POINT, {Record{SHPT_POINT, {Part{{1.0}, {2.0}}}}, Record{SHPT_POINT, {Part{{2.0}, {1.0}}}}}));
    EXPECT_EQ(Count(Draw(list), Qt::red), 2 * 4);
    list.front()->lineWidth = 3;
    EXPECT_EQ(Count(Draw(list), Qt::red), 2 * 36);
}

// The first ring repeats its starting corner and the second does not, so both ways a file may end
// a ring are drawn; each counts as one.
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
    // The first ring alone encloses about 100 by 100 pixels, so hatching adds far more than this
    // margin over the bare outline.
    EXPECT_GT(hatched, outline + 500);
}

TEST_F(ShapeDrawing, TheLayerIsConnectedAndDrawsNothingWithoutAChart)
{
    CShapeFileList list;
    CChartLayerTable table;
    ConnectShapeFileLayer(table, list);
    ASSERT_TRUE(table.IsConnected(ChartLayer::ShapeFiles));
    // A default pass takes the hook's early return, which must still answer 1 as a drawn pass
    // does.
    ChartLayerPass pass;
    EXPECT_EQ(table.Hook(ChartLayer::ShapeFiles)(pass), 1);
}

}  // namespace

namespace {

// Goes through the settings list instead of adding shapes by hand: Reload has to find the file,
// read its records and ask for a redraw.
TEST_F(ShapeDrawing, ListedFilesAreReadAndDrawn)
{
    const std::string base = drive.folder() + "Cable";
    ASSERT_TRUE(shape_test::WriteShapeFile(base, SHPT_ARC, {Record{SHPT_ARC, {Part{{0.5, 1.5}, {2.5, 2.5}}}}}));
    {
        // The inner block finishes and closes the settings file before Reload reads it.
        CConfigFile settings;
        ASSERT_TRUE(settings.OpenForWrite("Shape Files", "FLS"));
        // The second path is never written to disk, so the list must end up with one entry, not
        // two.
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

namespace {

// Wandering lines of pixel-long steps, several running off the image, and rings, as a busy
// cable or contour file draws them: the layer must give exactly the pixels of plain
// per-part drawing on an unclipped painter.
std::unique_ptr<CShape> WanderingShape(int type, int width, bool filled)
{
    // The shape is filled in memory with no file behind it, so the type and the record count,
    // which loading would otherwise supply, are set by hand.
    auto shape = std::make_unique<CShape>();
    shape->shapeType = type;
    shape->colour = 0x336699;
    shape->lineWidth = width;
    shape->filled = filled ? 1 : 0;
    // The fixed seed repeats the same shapes on every run, so a failing case can be reproduced.
    std::mt19937 random(11);
    // The image covers 0 to 4°E and 0 to 3°N; starting up to half a degree outside puts some parts
    // partly or wholly off it.
    std::uniform_real_distribution<double> lon(-0.5, 4.5), lat(-0.5, 3.5), turn(-0.6, 0.6);
    for (int record = 0; record < 12; ++record) {
        std::vector<double> x, y;
        std::vector<int> starts;
        for (int part = 0; part < 3; ++part) {
            starts.push_back(static_cast<int>(x.size()));
            double px = lon(random), py = lat(random), heading = turn(random) * 10;
            const int vertices = IsPolygonShape(type) ? 40 : 150;
            for (int v = 0; v < vertices; ++v) {
                heading += turn(random);
                // A step of 0.012 degrees is 1.2 pixels. On a slant each axis moves only about
                // 0.85, so neighbouring vertices sometimes share a pixel and the dropping of
                // repeats is exercised.
                px += 0.012 * std::cos(heading);
                py += 0.012 * std::sin(heading);
                x.push_back(px);
                y.push_back(py);
            }
        }
        auto object = std::make_unique<ShapeObjectDef>();
        // The library copies the coordinates and part starts, so the local vectors may go out of
        // scope after this call.
        object->object.reset(SHPCreateObject(type, -1, static_cast<int>(starts.size()), starts.data(), nullptr,
                                             static_cast<int>(x.size()), x.data(), y.data(), nullptr, nullptr));
        shape->records.push_back(std::move(object));
    }
    shape->recordCount = static_cast<int>(shape->records.size());
    return shape;
}

// Each part drawn the straightforward way: its own polyline (vertices on the pixel of the one
// before dropped) or ring, no clip on the painter.
void DrawPartsPlainly(QImage& image, CShape& shape)
{
    // This is the reference the layer is measured against, so it has to keep the same pen, colour
    // dimming and vertex rule as DrawShapeFile. It omits the null and finite checks because
    // WanderingShape makes neither kind of gap.
    QPainter painter(&image);
    LinearChart chart;
    const QColor colour = platform::qt::ToQColor(DimColour(shape.colour));
    painter.setPen(QPen(colour, std::max<int>(shape.lineWidth, 1), Qt::SolidLine));
    for (const auto& record : shape.records) {
        const SHPObject& object = *record->object;
        for (int part = 0; part < object.nParts; ++part) {
            int first = 0, end = 0;
            record->PartRange(part, first, end);
            QPolygon line;
            CXYArray ring;
            for (int v = first; v < end; ++v) {
                const tagXY position = shape.GetPositionRadians(object.padfX[v], object.padfY[v]);
                ring.push_back(position);
                POINT p;
                chart.GeoToScreen(position, p, false);
                if (line.isEmpty() || line.back() != QPoint(p.x, p.y))
                    line << QPoint(p.x, p.y);
            }
            if (IsLineShape(shape.shapeType)) {
                painter.drawPolyline(line);
            } else {
                // A wandering ring does not end where it began, so it is closed here just as the
                // layer closes it.
                ring.push_back(ring.front());
                // The fill values 5 and -2 repeat kCrossHatch and kNoFill from the drawing code
                // and must change together with them.
                DrawGeoPolygon(painter, ring, shape.colour, shape.filled ? 5 : -2, chart);
            }
        }
    }
}

TEST_F(ShapeDrawing, BusyFilesGiveThePixelsOfPlainPerPartDrawing)
{
    struct Case {
        int type, width;
        bool filled;
    };
    // Lines are tried at three widths because wider pens overlap themselves where a path turns;
    // rings are tried both open and hatched.
    for (const Case c : {Case{SHPT_ARC, 1, false}, Case{SHPT_ARC, 2, false}, Case{SHPT_ARC, 3, false},
                         Case{SHPT_POLYGON, 1, false}, Case{SHPT_POLYGON, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " width " << c.width << " filled " << c.filled);
        std::unique_ptr<CShape> shape = WanderingShape(c.type, c.width, c.filled);
        QImage expected(400, 300, QImage::Format_RGB32);
        expected.fill(Qt::white);
        DrawPartsPlainly(expected, *shape);
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            LinearChart chart;
            // 12 records of 3 parts make 36; a part lying off the image still counts.
            EXPECT_EQ(DrawShapeFile(painter, *shape, chart), 36);
            EXPECT_FALSE(painter.hasClipping());  // the painter is handed back as it came
        }
        // Guards the comparison below, which two blank images would also pass.
        EXPECT_GT(overlays::test::CountNot(image, image.rect(), Qt::white), 2000);
        EXPECT_TRUE(image == expected);
    }
}

}  // namespace
