#include "overlays/qt/OlexDrawing.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>

#include "charts/qt/ChartLayers.h"
#include "controls/TestSettingsDrive.h"
#include "overlays/Olex.h"
#include "overlays/qt/PlainChartTestSupport.h"
#include "charts/ChartMapping.h"

namespace {

constexpr double kDeg = 0.017453292519943;

// 100 pixels a degree from 0°E 3°N; positions east of 2.5°E lie off the chart.
class LinearChart : public IChartMapping {
public:
    bool GeoToScreen(const tagXY& p, POINT& out, bool refuseOutside) override
    {
        out.x = static_cast<int>(std::lround(p.x / kDeg * 100.0));
        out.y = static_cast<int>(std::lround((3.0 - p.y / kDeg) * 100.0));
        return !(refuseOutside && p.x / kDeg > 2.5);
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

int Count(const QImage& image, QRect area, QColor colour)
{
    int n = 0;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

OlexDataDef Point(double lon, double lat, std::vector<std::string> texts = {"x"})
{
    OlexDataDef p;
    p.longitude = lon * kDeg;
    p.latitude = lat * kDeg;
    p.colour = 0x00FF00;
    p.symbol = 2;  // a cross
    p.texts = std::move(texts);
    return p;
}

struct OlexDrawing : ::testing::Test, TestSettingsDrive {
    OlexDrawing()
    {
        OlexDef line;
        line.type = OlexDef::kLine;
        line.category = 1;
        line.colour = 0x0000FF;  // red
        // Across the off-chart strip: two separate pieces.
        line.points = {Point(0.5, 2.0), Point(1.5, 2.0), Point(2.7, 2.0), Point(2.7, 1.0), Point(1.5, 1.0), Point(0.5, 1.0)};
        overlay.objects.push_back(line);
        OlexDef marks;
        marks.type = OlexDef::kMarks;
        marks.category = 2;
        marks.points = {Point(1.0, 0.5, {"Fastener", "Depth 40"})};
        overlay.objects.push_back(marks);
        overlay.categories[1].shown = true;
        overlay.categories[2].shown = true;
    }

    QImage Draw(int* drawn = nullptr)
    {
        QImage image(300, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        LinearChart chart;
        const int n = DrawOlex(painter, overlay, chart, 0xE7FFFF);
        if (drawn)
            *drawn = n;
        return image;
    }

    COlex overlay;
};

TEST_F(OlexDrawing, LinesBreakOffTheChartAndMarksShowTheirSymbols)
{
    int drawn = 0;
    const QImage image = Draw(&drawn);
    EXPECT_EQ(drawn, 3);  // two pieces of the line, one mark
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(100, 200), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(270, 150), QColor(Qt::white));  // no join across the strip
    const int symbol = 21 * 21 - Count(image, QRect(90, 240, 21, 21), Qt::white);
    EXPECT_GT(symbol, 0);
    EXPECT_LT(symbol, 60);  // a 6-pixel symbol

    overlay.categories[1].shown = false;
    EXPECT_EQ(Count(Draw(), QRect(0, 0, 300, 300), Qt::red), 0);
}

TEST_F(OlexDrawing, InfoMarkersAndTheSelectedText)
{
    overlay.showInfo = true;
    int drawn = 0;
    const QImage markers = Draw(&drawn);
    EXPECT_EQ(drawn, 2 + 4 + 1);  // pieces, the line's points on the chart, the mark
    EXPECT_GT(Count(markers, QRect(90, 240, 21, 21), QColor(255, 165, 0)), 50);  // the mark's marker
    EXPECT_EQ(Count(markers, QRect(90, 240, 21, 21), QColor(0, 255, 0)), 0);     // not its symbol
    EXPECT_GT(Count(markers, QRect(40, 90, 21, 21), QColor(0, 102, 204)), 50);   // a line point's marker

    overlay.selectedObject = 1;
    overlay.selectedPoint = 0;
    const QImage selected = Draw();
    EXPECT_GT(Count(selected, QRect(60, 230, 81, 41), QColor(255, 255, 231)), 50);  // the text box
}

TEST_F(OlexDrawing, TheLayerIsConnectedAndDrawsNothingWithoutAChart)
{
    COlex other;
    CChartLayerTable table;
    ConnectFishingPlotterLayer(table, overlay, other);
    ASSERT_TRUE(table.IsConnected(ChartLayer::FishingPlotter));
    ChartLayerPass pass;
    EXPECT_EQ(table.Hook(ChartLayer::FishingPlotter)(pass), 1);
}

}  // namespace

namespace {

// Thousands of marks of every symbol, crowding over each other and over the image's edges, as
// a seabed data set draws on a zoomed-out chart: the layer's own copying into the image must
// give exactly the pixels of Qt drawing each mark's picture in turn (which it does when the
// painter is clipped).
TEST_F(OlexDrawing, CrowdedMarksGiveThePixelsOfDrawingThemOneByOne)
{
    COlex crowded;
    OlexDef marks;
    marks.type = OlexDef::kMarks;
    marks.category = 1;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> lon(-0.08, 3.08), lat(-0.08, 2.58);
    const std::uint32_t colours[] = {0x0000FF, 0x000000, 0xFFFFFF, 0xC0C0C0, 0x3366CC, 0x00A5FF};
    constexpr int kMarks = 4000;
    for (int i = 0; i < kMarks; ++i) {
        OlexDataDef p;
        p.longitude = lon(random) * kDeg;
        p.latitude = lat(random) * kDeg;
        p.symbol = 1 + i % 25;
        p.colour = colours[(i / 25) % 6];
        marks.points.push_back(p);
    }
    crowded.objects.push_back(std::move(marks));
    crowded.categories[1].shown = true;
    overlays::test::PlainLinearChart chart(0.0, 3.0, 100.0, kDeg);
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        SCOPED_TRACE(format);
        QImage expected(301, 250, format);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            painter.setClipRect(expected.rect());
            EXPECT_EQ(DrawOlex(painter, crowded, chart, 0xE7FFFF), kMarks);
        }
        QImage image(301, 250, format);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            EXPECT_EQ(DrawOlex(painter, crowded, chart, 0xE7FFFF), kMarks);
        }
        EXPECT_LT(Count(image, image.rect(), Qt::white), 301 * 250 * 2 / 3);  // half the image covered
        EXPECT_TRUE(image == expected);
    }
}

}  // namespace
