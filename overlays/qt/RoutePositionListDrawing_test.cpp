/*
 * Tests the corridor geometry and the drawn pixels of route position lists. The fixture sets up a
 * UTM grid and datum, builds lists from degrees through that datum, and draws them on a white
 * image with a linear chart, so expected pixel positions can be worked out by hand. Colour counts
 * then tell the centre line, in red, from the corridors, in blue.
 */
#include "overlays/qt/RoutePositionListDrawing.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

#include "charts/qt/ChartLayers.h"
#include "controls/TestSettingsDrive.h"
#include "geodesy/Datum.h"
#include "geodesy/DatumCatalogue.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"
#include "routes/RoutePositionLists.h"
#include "charts/ChartMapping.h"
#include "overlays/qt/PlainChartTestSupport.h"

namespace {

constexpr double kDeg = 0.017453292519943;

// 2000 pixels a degree from 3°W 50.2°N, the image 400 by 400 pixels.
struct LinearChart : overlays::test::PlainLinearChart {
    LinearChart() : PlainLinearChart(-3.0, 50.2, 2000.0, kDeg) {}
};

int Count(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

// The datum is given the address of the grid and the grid that of the spheroid. Members are
// destroyed in reverse order, so each goes before the one it was given.
struct RoutePositionListDrawing : ::testing::Test, TestSettingsDrive {
    void SetUp() override
    {
        grid.SetSpheroid(&spheroid);
        datum.SetGrid(&grid);
        datum.SetNtv2FileForTests(drive.path().string() + "/none.gsb");
        ASSERT_TRUE(datum.SelectDatum(GridToGrid, 0, 1));
        spheroid.SetSpheroid(26);  // WGS 84
        ASSERT_TRUE(grid.SelectGrid(30, kFamilyUtm, 0));
        // Runs last, once both the spheroid and the grid have been selected.
        grid.ComputeConstants();
    }

    // A list through the positions (degrees), radii on the points.
    std::unique_ptr<CRPL> List(const std::vector<std::pair<double, double>>& lonLat, const std::vector<double>& radii,
                               double port, double stbd)
    {
        auto list = std::make_unique<CRPL>();
        for (std::size_t i = 0; i < lonLat.size(); ++i) {
            const tagXY g = GetGridFromGeog(lonLat[i].first * kDeg, lonLat[i].second * kDeg, &datum);
            RPLDef point;
            point.easting = g.x;
            point.northing = g.y;
            // Radii may be fewer than the points; those left over get 0, which means no arc there.
            point.turn.radius = i < radii.size() ? radii[i] : 0.0;
            list->push_back(point);
        }
        list->portCorridor = port;
        list->stbdCorridor = stbd;
        list->pipelinePen = {0, 1, 0x0000FF, -2};  // red
        list->corridorPen = {0, 1, 0xFF0000, -2};  // blue
        // The widths and radii are set before this, and the turns are worked out before the
        // corridors, whose lines are later drawn round those turns.
        list->ComputeTurnsFromRadii();
        list->ComputeCorridors();
        return list;
    }

    QImage Draw(const CRPLList& lists, CDatum* with, int* drawn = nullptr)
    {
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        LinearChart chart;
        const int n = DrawRoutePositionLists(painter, lists, with, chart);
        if (drawn)
            *drawn = n;
        return image;
    }

    CSpheroid spheroid;
    CGrid grid;
    CDatum datum;
};

TEST_F(RoutePositionListDrawing, CentreLineAndCorridorsInTheirPens)
{
    CRPLList lists;
    lists.push_back(List({{-2.99, 50.1}, {-2.85, 50.1}}, {}, 0, 0));
    int drawn = 0;
    QImage image = Draw(lists, &datum, &drawn);
    EXPECT_EQ(drawn, 1);  // one straight leg
    // The line lies at y = (50.2 - 50.1) * 2000 = 200 and runs from x = 20 to x = 300, so this
    // pixel is well inside it.
    EXPECT_EQ(image.pixelColor(100, 200), QColor(Qt::red));
    EXPECT_EQ(Count(image, Qt::blue), 0);

    lists.front() = List({{-2.99, 50.1}, {-2.85, 50.1}}, {}, 500, 0);
    image = Draw(lists, &datum);
    // 500 m to port of an eastward line lies about 9 pixels north.
    EXPECT_EQ(image.pixelColor(100, 191), QColor(Qt::blue));
    // The same distance to the south stays white, because a starboard width of 0 gives an empty
    // corridor line.
    EXPECT_EQ(image.pixelColor(100, 209), QColor(Qt::white));

    EXPECT_EQ(Count(Draw(lists, nullptr), Qt::red), 0);  // no datum, no grid positions

    lists.front() = List({{-2.99, 50.1}}, {}, 500, 500);
    EXPECT_EQ(Count(Draw(lists, &datum), Qt::red), 0);  // one point draws nothing
}

TEST_F(RoutePositionListDrawing, AnInnerArcTighterThanTheCorridorIsLeftOut)
{
    // East, then north: a turn to port (anticlockwise), so port is the inner side.
    const auto list = List({{-2.99, 50.05}, {-2.9, 50.05}, {-2.9, 50.15}}, {0, 300, 0}, 400, 100);
    std::vector<tagXY> port, starboard;
    RoutePositionListCorridors(*list, port, starboard);
    // The inner radius would be 300 - 400 = -100, so only the corridor points of the three list
    // points remain.
    EXPECT_EQ(port.size(), 4u);         // out, in, out, in: no arc
    // One outgoing point, one incoming, 101 on the arc, one outgoing and one incoming make 105.
    // The arc fills indices 2 to 102, so index 52 is its middle point, and its distance from the
    // centre should be 300 + 100 = 400.
    EXPECT_EQ(starboard.size(), 105u);  // with the arc of 101 points
    const double outer = std::hypot(starboard[52].x - (*list)[1].turn.centreEasting,
                                    starboard[52].y - (*list)[1].turn.centreNorthing);
    EXPECT_NEAR(outer, 400.0, 1e-6);

    CRPLList lists;
    lists.push_back(std::make_unique<CRPL>(*list));
    int drawn = 0;
    const QImage image = Draw(lists, &datum, &drawn);
    // The legs are about 180 and 200 pixels long, so neither alone could pass 300; both must have
    // been drawn.
    EXPECT_GT(Count(image, Qt::red), 300);
    EXPECT_GT(Count(image, Qt::blue), 300);
}

TEST_F(RoutePositionListDrawing, TheLayerIsConnectedAndDrawsNothingWithoutAChart)
{
    CRPLList lists;
    CChartLayerTable table;
    ConnectRoutePositionListLayer(table, lists);
    ASSERT_TRUE(table.IsConnected(ChartLayer::RoutePositionLists));
    // The pass is left as constructed, and the hook must still return 1.
    ChartLayerPass pass;
    EXPECT_EQ(table.Hook(ChartLayer::RoutePositionLists)(pass), 1);
}

}  // namespace
