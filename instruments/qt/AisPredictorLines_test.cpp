// The predicted tracks of many targets, crossing each other, each drawn with its ticks by one
// painter call: the image holds the very pixels of drawing every leg and tick by itself, for
// dashed, dotted and solid pens, thin and wide, on plain and antialiased painters,
// untransformed and scaled as on a printer's page.

#include "instruments/qt/AisLayer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <random>

#include "instruments/Ais.h"
#include "instruments/AisTestSupport.h"
#include "instruments/TargetTestSupport.h"
#include "instruments/qt/AisTargetDrawing.h"
#include "tests/support/TestSupport.h"

namespace {

using targets_test::kDeg;

// At 6000 pixels a degree the 320 by 240 window spans about 0.053 degrees of longitude and 0.04 of
// latitude, so the targets' latitudes run from 0.05 at the top row down to 0.01.
constexpr double kPixelsPerDegree = 6000.0;
constexpr double kLon0 = 0.0, kLat0 = 0.05;
constexpr int kWidth = 320, kHeight = 240;

class AisPredictorLines : public ::testing::Test {
protected:
    AisPredictorLines() : ais(temp.folder() + "Dictionary.AIS")
    {
        // Set before the sentences are decoded, because the tests read the predicted points
        // without asking for them to be worked out again.
        ais.settings.predictorLength = 12;
        ais.settings.predictorInterval = 1;
        // A fixed seed repeats the same traffic on each run, so a failing picture can be drawn
        // again.
        std::mt19937 random(6107);
        std::uniform_int_distribution<int> x(0, kWidth), y(0, kHeight), course(0, 359), knots(4, 30);
        for (std::uint32_t i = 0; i < 60; ++i) {
            const double lat = kLat0 - y(random) / kPixelsPerDegree, lon = kLon0 + x(random) / kPixelsPerDegree;
            const int cog = course(random);
            // Each target needs its own MMSI, or later sentences would update an earlier target
            // instead of adding one. The course goes in twice, hence the variable: a second draw
            // would give another value.
            ais.DecodeSentence(ais_test::Sentence(ais_test::Type1(235000000 + i, lat, lon, knots(random), cog, cog)),
                               nullptr);
        }
    }

    struct Drawing {
        tagPen pen;
        bool antialiased;
        qreal scale;
    };

    QImage Blank() const
    {
        // A new QImage holds undefined pixels, so without the fill two equal drawings could
        // compare as different.
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }
    // Shared by both ways of drawing, so that only the grouping of the painter calls can make the
    // images differ.
    void Prepare(QPainter& painter, const Drawing& d) const
    {
        painter.setRenderHint(QPainter::Antialiasing, d.antialiased);
        painter.scale(d.scale, d.scale);
    }

    // As the layer draws them.
    QImage Gathered(const Drawing& d)
    {
        QImage image = Blank();
        QPainter painter(&image);
        Prepare(painter, d);
        for (int i = 0; i < ais.GetCount(); ++i) {
            const CAisTarget& t = *ais.GetTarget(i);
            DrawAisPredictor(painter, chart, t.predictorPoints, d.pen, true, t.labelOffsetX, t.labelOffsetY);
        }
        return image;
    }

    // Every leg and every tick by a call of its own.
    QImage OneByOne(const Drawing& d)
    {
        QImage image = Blank();
        QPainter painter(&image);
        Prepare(painter, d);
        painter.setPen(AisPen(d.pen));
        for (int i = 0; i < ais.GetCount(); ++i) {
            const CAisTarget& t = *ais.GetTarget(i);
            const CXYArray& points = t.predictorPoints;
            POINT a, b;
            // The size is tested first because front() and back() need a point. If either end has
            // no screen position the whole target is skipped, ticks included.
            if (points.size() < 2 || !chart.GeoToScreen(points.front(), a, false) ||
                !chart.GeoToScreen(points.back(), b, false))
                continue;
            // One straight leg from first to last point, not through those between. A call of its
            // own starts the dash pattern afresh, which the gathered lines have to match.
            painter.drawLine(a.x, a.y, b.x, b.y);
            // Only inner points carry ticks: 13 points give k from 1 to 11.
            for (std::size_t k = 1; k + 1 < points.size(); ++k) {
                POINT p;
                // The offset is laid off to both sides: a point at (100, 80) with offset (4, 3)
                // gives a tick from (104, 83) to (96, 77).
                if (chart.GeoToScreen(points[k], p, true))
                    painter.drawLine(p.x + t.labelOffsetX, p.y + t.labelOffsetY, p.x - t.labelOffsetX,
                                     p.y - t.labelOffsetY);
            }
        }
        return image;
    }

    // Members are built in this order, so the drive variable and the temporary folder are in place
    // before the list that is given a path there.
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::TempDir temp;
    CAis ais;
    targets_test::UnclippedChart chart{kLon0, kLat0, kPixelsPerDegree};
};

TEST_F(AisPredictorLines, GatheredLinesShowThePixelsOfEachLineDrawnByItself)
{
    int ticks = 0;
    for (int i = 0; i < ais.GetCount(); ++i)
        ticks += static_cast<int>(ais.GetTarget(i)->predictorPoints.size()) - 2;
    // Guards against an empty comparison: with no tracks both images would be plain white and
    // equal.
    ASSERT_GE(ticks, 60 * 10);
    // Pen styles: 0 solid, 1 dashed, 2 dotted, 3 dash-dot.
    for (const int style : {0, 1, 2, 3})
        for (const int width : {1, 3})
            for (const bool antialiased : {false, true})
                for (const qreal scale : {1.0, 1.5}) {
                    const Drawing d{tagPen{static_cast<std::int16_t>(style), static_cast<std::int16_t>(width),
                                           0x0000FF, -2},
                                    antialiased, scale};
                    EXPECT_EQ(Gathered(d), OneByOne(d)) << "style " << style << ", width " << width
                                                        << (antialiased ? ", antialiased" : "") << ", scale " << scale;
                }
}

}  // namespace
