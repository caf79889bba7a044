// The tide curve as the tide tool bar opens it on the Milford demo: a readable pane with the
// current port's name, hour and height axes, a dot at each high and low water the program
// predicts for the day with its time and height, and the present moment.
#include "app/CommandRules.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FrameLayout.h"
#include "controls/DockablePane.h"
#include "outside/tide/HighLowWaters.h"
#include "outside/tide/TideCurvePane.h"
#include "tides/Clearance.h"
#include "tides/NP159.h"
#include "tides/TideTestSupport.h"

#include <QApplication>
#include <QImage>

#include <cmath>
#include <ctime>

namespace {

// The axes and labels are drawn in the pane's text colour, whatever the display mode.
QRgb g_ink = 0;
bool IsInk(QRgb pixel) { return pixel == g_ink; }

// The plot's axes on the drawing: the row with the most pixels of the text colour is the hour
// axis (the present moment's line may cross it), and its left end the foot of the height axis.
struct Axes {
    int left = -1, right = -1, bottom = -1;
};

Axes FindAxes(const QImage& image)
{
    Axes axes;
    int most = 0;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0, first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            if (IsInk(image.pixel(x, y))) {
                ++count;
                if (first < 0) first = x;
                last = x;
            }
        if (count > most) {
            most = count;
            axes = {first, last, y};
        }
    }
    return axes;
}

// A solid 3x3 block of the colour centred within `reach` pixels of column x: a mark's dot.
bool DotNear(const QImage& image, QRgb colour, int x, int reach)
{
    for (int cx = std::max(1, x - reach); cx <= std::min(image.width() - 2, x + reach); ++cx)
        for (int cy = 1; cy < image.height() - 1; ++cy) {
            bool solid = true;
            for (int dx = -1; dx <= 1 && solid; ++dx)
                for (int dy = -1; dy <= 1 && solid; ++dy) solid = image.pixel(cx + dx, cy + dy) == colour;
            if (solid) return true;
        }
    return false;
}

bool ColumnOf(const QImage& image, QRgb colour, int x, int reach, int length)
{
    for (int cx = std::max(0, x - reach); cx <= std::min(image.width() - 1, x + reach); ++cx) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) count += image.pixel(cx, y) == colour;
        if (count >= length) return true;
    }
    return false;
}

TEST(TideCurvePane, TheToolBarOpensAReadableCurveWithTheDaysTidesAndNow)
{
    // Today's afternoon on the program's clock: the "now" line stands clear of the axes.
    const std::time_t today = std::time(nullptr);
    const std::time_t afternoon = today - today % 86400 + 13 * 3600 + 1800;
    tidetest::ScopedProgramClock clock(afternoon);
    DemoFrame demo;
    CMainFrame& frame = *demo;
    CNP159& tides = *frame.GetNP159();
    ASSERT_FALSE(tides.ports.empty());
    QAction* button = frame.FindCommand(menurules::kTideCurve);
    ASSERT_NE(button, nullptr);
    button->trigger();
    CMyDockablePane* pane = frame.GetPane(framelayout::kTideCurvePane);
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->isVisible());
    auto* curve = qobject_cast<CTideCurvePane*>(pane->widget());
    ASSERT_NE(curve, nullptr);
    QApplication::processEvents();
    EXPECT_GE(curve->width(), 480);
    EXPECT_GE(curve->height(), 240);

    // The port is the tide data's current port.
    const int port = tides.currentPort;
    EXPECT_EQ(curve->CurrentPortNumber(), port);
    const QImage image = curve->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    g_ink = curve->palette().text().color().rgba();
    const QStringList texts = curve->DrawnTexts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.front().startsWith(QString::fromStdString(tides.ports[static_cast<std::size_t>(port)]->name)));
    for (const char* hour : {"00", "06", "12", "18", "24"}) EXPECT_TRUE(texts.contains(QString::fromLatin1(hour))) << hour;
    EXPECT_TRUE(texts.contains(QStringLiteral("0 m")) || texts.contains(QStringLiteral("0.0 m"))) << texts.join('|').toStdString();

    const Axes axes = FindAxes(image);
    ASSERT_GT(axes.right - axes.left, image.width() / 2);
    // The height axis rises from the left end of the hour axis.
    int rising = 0;
    for (int y = axes.bottom; y >= 0 && IsInk(image.pixel(axes.left, y)); --y) ++rising;
    EXPECT_GT(rising, image.height() / 3);

    const int day = curve->Day();
    const std::vector<HighLowWaterRow> waters = PortHighLowWaters(tides, port, day, 1);
    ASSERT_GE(waters.size(), 3u);
    const double perHour = (axes.right - axes.left) / 24.0;
    for (const HighLowWaterRow& row : waters) {
        const double hours = (row.time - tides.yearStart) / 3600.0 - 24.0 * (day - 1);
        const int x = axes.left + static_cast<int>(std::lround(hours * perHour));
        const QRgb colour = row.highWater ? CTideCurvePane::kHighWaterColour : CTideCurvePane::kLowWaterColour;
        EXPECT_TRUE(DotNear(image, colour, x, 2)) << HighLowWaterText(row);
        EXPECT_TRUE(texts.contains(QString::fromStdString(HighLowWaterText(row)))) << HighLowWaterText(row);
        // Half an hour away there is no dot of that tide.
        EXPECT_FALSE(DotNear(image, colour, x + static_cast<int>(perHour / 2) + 6, 1)) << HighLowWaterText(row);
    }

    // Now, on the tables' clock, while the day shown is today.
    std::tm utc{};
    gmtime_r(&afternoon, &utc);
    EXPECT_EQ(utc.tm_yday + 1, day);
    {
        const double hours = utc.tm_hour + utc.tm_min / 60.0;
        EXPECT_TRUE(ColumnOf(image, CTideCurvePane::kNowColour, axes.left + static_cast<int>(std::lround(hours * perHour)),
                             3, image.height() / 3));
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith("Now "); }));
    }
}

// With the under-keel clearance on, the height of tide it needs is drawn across the curve.
TEST(TideCurvePane, TheClearanceNeededIsDrawnWhenItIsOn)
{
    DemoFrame demo;
    CMainFrame& frame = *demo;
    CClearance& clearance = *frame.GetClearance();
    clearance.use = true;
    clearance.draft = 1.8;
    clearance.depth = 0.5;
    clearance.underKeelClearance = 0.5;
    frame.FindCommand(menurules::kTideCurve)->trigger();
    auto* curve = qobject_cast<CTideCurvePane*>(frame.GetPane(framelayout::kTideCurvePane)->widget());
    ASSERT_NE(curve, nullptr);
    const QImage image = curve->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_TRUE(curve->DrawnTexts().contains(QStringLiteral("Clearance needs 1.8 m")));
    int clearancePixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) clearancePixels += image.pixel(x, y) == CTideCurvePane::kClearanceColour;
    EXPECT_GT(clearancePixels, image.width() / 4);
}

}  // namespace
