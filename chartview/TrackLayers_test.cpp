/*
 * Draws CSV lines and GPX tracks on an image of plain ground and reads single pixels to see where
 * lines and dots went. Points are chosen in window pixels and turned into positions by At(), so
 * the drawing code has to bring them back to the same pixels.
 */
#include "chartview/TrackLayers.h"

#include "charts/qt/DemoChartTestSupport.h"
#include "overlays/Gpx.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using chartviewtest::kGround;

class TrackLayersTest : public chartviewtest::DemoChartTest {
protected:
    // The position under a window point.
    std::pair<double, double> At(int x, int y)
    {
        const POINT p{x, y};
        double position[2];
        chart.ScreenToGeo(&p, position);
        return {position[0], position[1]};
    }
    QRgb Pixel(int x, int y) const { return image.pixel(x, y); }

    QImage image = chartviewtest::Ground();
};

}  // namespace

TEST_F(TrackLayersTest, CsvLabelOneStartsANewLine)
{
    // The points stand at x = 40, 70, 100 and so on to 310; the first and the sixth (x = 190) are
    // labelled "1".
    std::vector<CsvLinePointDef> points;
    for (int i = 0; i < 10; ++i) {
        const auto [lon, lat] = At(40 + 30 * i, 150);
        points.push_back({lon, lat, i % 5 == 0 ? "1" : std::to_string(i + 1)});
    }
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        DrawCsvLines(painter, points, chart);
    }
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_EQ(Pixel(55, 150), red) << "between the first and second point";
    EXPECT_EQ(Pixel(145, 150), red) << "between the fourth and fifth";
    // x = 175 is midway between the fifth point at 160 and the sixth at 190.
    EXPECT_EQ(Pixel(175, 150), kGround) << "the sixth point starts a new line";
    EXPECT_EQ(Pixel(205, 150), red);
    EXPECT_EQ(Pixel(20, 150), kGround) << "nothing before the first point";
}

TEST_F(TrackLayersTest, GpxTracksAreDrawnApartAndOnePointMakesOnlyADot)
{
    CGPX gpx;
    // Red is the low byte of this colour value.
    gpx.trackColour = 0x0000FF;  // red
    gpx.showDots = true;
    auto addTrack = [&](std::vector<std::pair<int, int>> at, bool show) {
        auto track = std::make_unique<GpxTrackDef>();
        track->show = show;
        for (auto [x, y] : at) {
            GpxTrkPtDef point;
            std::tie(point.longitude, point.latitude) = At(x, y);
            track->points.push_back(point);
        }
        gpx.tracks.push_back(std::move(track));
    };
    addTrack({{50, 50}, {150, 50}}, true);
    addTrack({{250, 50}, {350, 50}}, true);  // not joined to the first
    addTrack({{200, 200}}, true);            // one point: a dot, no line
    addTrack({{50, 250}, {350, 250}}, false);
    {
        QPainter painter(&image);
        DrawGpxTracks(painter, gpx, chart);
    }
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_EQ(Pixel(100, 50), red);
    EXPECT_EQ(Pixel(300, 50), red);
    EXPECT_EQ(Pixel(200, 50), kGround) << "tracks are never joined";
    EXPECT_EQ(Pixel(200, 200), red) << "the dot of a one-point track";
    // Ten pixels from the centre is well outside a dot of radius 3.
    EXPECT_EQ(Pixel(210, 200), kGround);
    EXPECT_EQ(Pixel(200, 250), kGround) << "a track not chosen for display";

    // Wiping the image matters, since the dots of the first drawing would otherwise still be
    // there.
    image.fill(kGround);
    gpx.showDots = false;
    {
        QPainter painter(&image);
        DrawGpxTracks(painter, gpx, chart);
    }
    EXPECT_EQ(Pixel(200, 200), kGround) << "no dots without \"Show Dots\"";
    EXPECT_EQ(Pixel(100, 50), red);
}
