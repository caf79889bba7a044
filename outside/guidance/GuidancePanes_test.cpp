// The steering panes on the offscreen platform: scale, caption and where the vessel's mark is.
#include "outside/guidance/GuidancePanes.h"

#include "controls/ApplicationColours.h"
#include "foundation/DisplayMode.h"

#include <QImage>

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(GuidanceFullScale, SmallestStepAtOrAboveTheValue)
{
    const std::pair<double, double> cases[] = {{0.0, 0.1}, {0.05, 0.1}, {-0.15, 0.2}, {0.3, 0.5},
                                               {0.5, 0.5}, {0.9, 1.0},  {-3.0, 5.0},  {12.0, 20.0}};
    for (const auto& [value, scale] : cases)
        EXPECT_NEAR(GuidanceFullScale(value), scale, 1e-9) << value;
}

// The mean column of the pixels of a row in the mark's colour, the centre line left out.
double MarkColumn(const QImage& image, int row, QRgb mark)
{
    double sum = 0;
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        if (std::abs(x - image.width() / 2) > 2 && image.pixel(x, row) == mark) {
            sum += x;
            ++count;
        }
    return count ? sum / count : -1.0;
}

TEST(LeftRightIndicatorView, CaptionAndMarkFollowTheCrossTrackError)
{
    CLeftRightIndicatorView view;
    view.resize(200, 60);
    view.Update("WP1", -0.12, "NM");
    EXPECT_EQ(view.Caption(), QStringLiteral("WP1  0.12 NM L"));
    const QImage left = view.grab().toImage();
    view.Update("WP1", 0.12, "NM");
    EXPECT_EQ(view.Caption(), QStringLiteral("WP1  0.12 NM R"));
    const QImage right = view.grab().toImage();
    // The mark's tip sits on the bar's top edge: to port of the centre, then to starboard.
    const int row = 30 + 6;
    const QRgb mark = view.palette().windowText().color().rgb();
    EXPECT_GT(MarkColumn(left, row, mark), 0.0);
    EXPECT_LT(MarkColumn(left, row, mark), 97.0);
    EXPECT_GT(MarkColumn(right, row, mark), 103.0);

    view.Update({}, 0.5, "NM");  // cleared
    EXPECT_TRUE(view.Caption().isEmpty());
    EXPECT_EQ(view.CrossTrack(), 0.0);
}

TEST(RollingRoadPane, LegsAndTheVesselOnTheRoad)
{
    CRollingRoadPane pane;
    pane.resize(160, 200);
    pane.LoadLeg("START", 0.0, 0.0);
    pane.LoadLeg("HURST", 18520.0, 245.0);
    ASSERT_EQ(pane.Legs().size(), 2u);
    EXPECT_EQ(pane.Legs()[1].name, "HURST");
    EXPECT_DOUBLE_EQ(pane.Legs()[1].bearing, 245.0);
    const QImage before = pane.grab().toImage();
    pane.Update(926.0, -50.0, 244.0);
    EXPECT_DOUBLE_EQ(pane.Direction(), 244.0);
    EXPECT_DOUBLE_EQ(pane.CrossTrack(), -50.0);
    const QImage after = pane.grab().toImage();
    EXPECT_NE(before, after);  // the vessel is drawn once it has a direction
    pane.ResetLegs();
    EXPECT_TRUE(pane.Legs().empty());
}

// Port and starboard keep red and green, dimmed by the display mode like every other colour.
TEST(LeftRightIndicatorView, BarColoursFollowTheDisplayMode)
{
    CLeftRightIndicatorView view;
    view.resize(200, 60);
    const int saved = CurrentDisplayMode;
    const QRgb day = view.grab().toImage().pixel(10, 33);
    CurrentDisplayMode = kDisplayModeNight;
    const QRgb night = view.grab().toImage().pixel(10, 33);
    const QRgb nightRed = DisplayModeQColor(0x0000FF).rgb();
    CurrentDisplayMode = saved;
    EXPECT_EQ(day, qRgb(255, 0, 0));
    EXPECT_EQ(night, nightRed);
    EXPECT_LT(qRed(night), qRed(day));
}

}  // namespace
