/*
 * Draws a divider and a bearing line into a small in-memory image and then reads single pixels to
 * see what was painted. The sample points follow from the chart's scale of 100 pixels per degree,
 * and the dark green background tells untouched pixels from lines, markers and labels.
 */
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "chartview/BearingLineDrawing.h"
#include "chartview/BearingLines.h"
#include "chartview/DividerDrawing.h"
#include "chartview/Dividers.h"
#include "chartview/LinearChartTestSupport.h"

using chartview::test::LinearChart;

namespace {

// 100 pixels per degree over 4 x 3 degrees: window point (x, y) is (lat 53 - y / 100, lon x / 100 - 2).
tagXY At(int x, int y) { return {(x / 100.0 - 2) * chartview::test::kDeg, (53 - y / 100.0) * chartview::test::kDeg}; }

// The background's grey value is exactly 64 (green 128 x 16 / 32), so the strict limit does not
// take it for dark.
bool IsDark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 64; }

}  // namespace

TEST(MeasuringDrawing, DividerLineMarkersAndLabel)
{
    LinearChart chart(-2, 53, 2, 50, 100);
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    CDivider d;
    d.SetSailingMethod(1);
    const tagXY a = At(50, 150), b = At(350, 150);
    d.SetEnd(&a, 0);
    d.SetEnd(&b, 1);
    // With positions off and no datum passed, both end labels are empty.
    d.SetShowPosition(false, 0);
    d.SetShowPosition(false, 1);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        EXPECT_EQ(DrawDivider(painter, d, chart, nullptr, nullptr, nullptr), 1);
    }
    EXPECT_TRUE(IsDark(image, 75, 150)) << "the line";
    // Eight pixels above the end, inside the marker's half height of ten.
    EXPECT_TRUE(IsDark(image, 50, 142)) << "the first end's cross";
    // The first end's numbered circle lies 20 to 40 pixels below it, the second's above.
    EXPECT_EQ(image.pixel(44, 175), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(344, 125), qRgb(255, 255, 255));
    int white = 0;
    // The line runs along this row too, so white pixels here can only come from something painted
    // over it.
    for (int x = 110; x < 290; ++x) white += image.pixel(x, 150) == qRgb(255, 255, 255);
    EXPECT_GT(white, 20) << "the middle label box";
    EXPECT_EQ(image.pixel(200, 250), QColor(Qt::darkGreen).rgb());
}

TEST(MeasuringDrawing, BearingLineCirclesArrowAndLabelSide)
{
    LinearChart chart(-2, 53, 2, 50, 100);
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    CEblList list;
    ASSERT_TRUE(AddNewBearingLine(list, kEblFixed, nullptr, 0));
    EblPointDef p;
    p.position = At(100, 200);
    list.AddPoint(p, 1);
    p.position = At(250, 50);  // north-east: the label goes below the far end
    list.AddPoint(p, 1);
    list.SetSailingMethod(1, 1);
    {
        QPainter painter(&image);
        EXPECT_EQ(DrawBearingLines(painter, list, nullptr, nullptr, chart, nullptr, nullptr), 1);
    }
    EXPECT_TRUE(IsDark(image, 107, 200) || IsDark(image, 106, 200)) << "circle at the first position";
    EXPECT_TRUE(IsDark(image, 175, 125)) << "the leg";
    EXPECT_TRUE(IsDark(image, 245, 56)) << "the arrowhead behind the far end";
    // The background has no blue at all, so it cannot pass as label fill.
    auto labelFill = [&](int x, int y) { return qBlue(image.pixel(x, y)) > 150 && qRed(image.pixel(x, y)) < 50; };
    EXPECT_TRUE(labelFill(302, 70)) << "the label box below";
    EXPECT_FALSE(labelFill(250, 32));
}
