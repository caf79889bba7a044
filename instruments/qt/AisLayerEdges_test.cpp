// The AIS layer on a window with targets across and beyond its edges: what lies wholly
// outside the window is not drawn, and the window shows the very pixels of drawing every
// target.

#include "instruments/qt/AisLayer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <random>

#include "instruments/Ais.h"
#include "instruments/AisTestSupport.h"
#include "instruments/TargetTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using targets_test::kDeg;

constexpr double kPixelsPerDegree = 6000.0;
constexpr double kLon0 = 0.0, kLat0 = 0.05;
constexpr int kWidth = 320, kHeight = 240;

// The linear test chart with no edge of its own, its window points moved `shift` pixels right
// and down (whole pixels, so that every point moves alike), which counts the positions it
// converts.
class OpenChart : public targets_test::UnclippedChart {
public:
    explicit OpenChart(int shift = 0) : UnclippedChart(kLon0, kLat0, kPixelsPerDegree), shift_(shift) {}
    bool GeoToScreen(const tagXY& p, POINT& out, bool refuseOutside) override
    {
        ++conversions;
        const bool on = UnclippedChart::GeoToScreen(p, out, refuseOutside);
        out.x += shift_;
        out.y += shift_;
        return on;
    }
    int conversions = 0;

private:
    int shift_;
};

class AisLayerEdges : public ::testing::Test {
protected:
    AisLayerEdges() : ais(temp.folder() + "Dictionary.AIS")
    {
        ais.settings.labels = true;
        ais.settings.labelName = true;
        ais.settings.showPredictor = true;
        ais.settings.predictorTicks = true;
        ais.settings.predictorLength = 12;
        ais.settings.predictorInterval = 1;
        ais.settings.hullOutline = true;
        ais.settings.trail.enable = ais.settings.trail.show = true;
        // Solid: a dashed line cut by an image's edge starts its dashes at the edge, so the
        // window's dashes would differ from the larger image's whatever is drawn.
        ais.settings.predictorPen = {0, 1, 0x0000FF, -2};
        ais.SetDisplayMode(0);
    }
    // A target at window point (x, y) of the window's chart, on `course`, with a trail astern,
    // its points `spacing` degrees apart.
    CAisTarget& Heard(std::uint32_t mmsi, double x, double y, int course, double knots = 12.0, double spacing = 0.0004)
    {
        const double lat = kLat0 - y / kPixelsPerDegree, lon = kLon0 + x / kPixelsPerDegree;
        ais.DecodeSentence(ais_test::Sentence(ais_test::Type1(mmsi, lat, lon, knots, course, course)), nullptr);
        CAisTarget* t = nullptr;
        EXPECT_TRUE(ais.FindTarget(static_cast<std::int32_t>(mmsi), &t));
        for (int k = 1; k <= 8; ++k)
            t->trail.AddPoint((lon - spacing * k * std::sin(course * kDeg)) * kDeg,
                              (lat - spacing * k * std::cos(course * kDeg)) * kDeg, 100, t->lastTrailPoint);
        return *t;
    }
    // The targets drawn on an image of `width` x `height` over `chart`, through a painter moved
    // `moved` pixels right and down.
    QImage Drawn(OpenChart& chart, int width, int height, int moved = 0)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(moved, moved);
        DrawAisTargets(painter, ais, chart, [](const tagXY& p) { return 0.05 + 0.02 * std::cos(p.y); });
        return image;
    }
    QImage Window()
    {
        OpenChart chart;
        return Drawn(chart, kWidth, kHeight);
    }
    // The same window through a moved painter, which cannot tell what lies beyond the
    // window: every target is drawn.
    QImage EveryTargetDrawn()
    {
        OpenChart chart(-1);
        return Drawn(chart, kWidth, kHeight, 1);
    }

    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::TempDir temp;
    CAis ais;
};

TEST_F(AisLayerEdges, TargetsAcrossTheEdgesLookAsEveryTargetDrawn)
{
    std::mt19937 random(6107);
    std::uniform_int_distribution<int> x(-250, kWidth + 250), y(-250, kHeight + 250), course(0, 359);
    for (std::uint32_t i = 0; i < 400; ++i) {
        CAisTarget& t = Heard(235000000 + i, x(random), y(random), course(random));
        if (i % 4 == 0)
            t.SetDimensions(150, 150, 20, 20);  // hulls to scale, up to 60 pixels long
    }
    // Targets well beyond the edges whose long trails, 30 pixels a point, reach into the window
    // or pass by it.
    for (std::uint32_t i = 0; i < 60; ++i) {
        const int side = static_cast<int>(i % 4);
        const int along = static_cast<int>(i * 37 % 300);
        const double x = side == 0 ? -150 : side == 1 ? kWidth + 150 : along;
        const double y = side == 2 ? -150 : side == 3 ? kHeight + 150 : along;
        Heard(235001000 + i, x, y, course(random), 12.0, 0.005);
    }
    for (const bool labels : {true, false}) {
        ais.settings.labels = labels;
        const QImage window = Window(), every = EveryTargetDrawn();
        int differing = 0;
        QRect where;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (window.pixel(x, y) != every.pixel(x, y)) {
                    ++differing;
                    where |= QRect(x, y, 1, 1);
                }
        EXPECT_EQ(differing, 0) << (labels ? "with" : "without") << " labels, within " << where.x() << ","
                                << where.y() << " " << where.width() << "x" << where.height();
    }
}

// A target far beyond the window costs its position, its predictor's ends and the corners of
// its trail's box, not the predictor's every tick nor each of its trail's positions.
TEST_F(AisLayerEdges, TargetsFarBeyondTheWindowAreNotDrawn)
{
    const CAisTarget& far = Heard(235000001, kWidth + 2000, kHeight / 2, 90);
    OpenChart chart;
    const QImage image = Drawn(chart, kWidth, kHeight);
    EXPECT_EQ(image, [] {
        QImage white(kWidth, kHeight, QImage::Format_RGB32);
        white.fill(Qt::white);
        return white;
    }());
    ASSERT_GE(far.predictorPoints.size(), 10u);
    ASSERT_GT(far.trail.size(), 4u);
    EXPECT_EQ(chart.conversions, 1 + 2 + 4);  // position, predictor ends, the trail box's corners
}

}  // namespace
