#include "instruments/qt/TrailDrawing.h"

#include "instruments/Trail.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Draws one trail dot on white and reports which pixels along its row turned the brush colour.
QImage DotImage(int radius)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 0));
    CSingleTrail trail;
    trail.settings.dotSize = static_cast<std::int16_t>(radius);
    DrawTrailDot(painter, trail, 20, 20);
    return image;
}

TEST(TrailDrawing, DotIsAFilledCircleOfTheTrailsDotSize)
{
    for (int radius : {2, 3, 5}) {
        SCOPED_TRACE(radius);
        const QImage image = DotImage(radius);
        const QRgb yellow = qRgb(255, 255, 0);
        EXPECT_EQ(image.pixel(20, 20), yellow);               // filled, not a ring
        EXPECT_EQ(image.pixel(20 + radius - 1, 20), yellow);  // reaches its radius
        EXPECT_EQ(image.pixel(20 + radius + 1, 20), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(20, 20 - radius - 1), qRgb(255, 255, 255));
    }
}

}  // namespace
