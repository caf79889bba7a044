#include "overlays/qt/TurbineSymbol.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// Draws one symbol (foot at 50, 90, 40 pixels high, red) on white and counts the red pixels.
QImage Draw(int type)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QPen before(Qt::green, 7);
    painter.setPen(before);
    DrawTurbineSymbol(painter, type, 50, 90, 0x0000FF, 40);
    EXPECT_EQ(painter.pen(), before);
    painter.end();
    return image;
}

int Inked(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

}  // namespace

TEST(TurbineSymbol, UnknownTypesDrawNothing)
{
    for (int type : {0, 3, 6, 7})
        EXPECT_EQ(Inked(Draw(type)), 0) << type;
}

TEST(TurbineSymbol, TurbineHasTowerAndBlades)
{
    const QImage image = Draw(1);
    EXPECT_EQ(image.pixel(50, 80), qRgb(255, 0, 0));   // tower
    EXPECT_EQ(image.pixel(40, 60), qRgb(255, 0, 0));   // the blade pointing left from the hub at y 60
    EXPECT_EQ(image.pixel(70, 90), qRgb(255, 255, 255));
    EXPECT_EQ(Inked(Draw(2)), Inked(image));
}

TEST(TurbineSymbol, BoxFillsItsUpperPart)
{
    const QImage image = Draw(5);
    // left 40, right 60, top 50, hub 60: the rectangle between is filled.
    EXPECT_EQ(image.pixel(50, 55), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(45, 75), qRgb(255, 255, 255));  // below the hub only the cross lines
    EXPECT_GT(Inked(Draw(4)), 0);
}
