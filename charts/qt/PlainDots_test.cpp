#include "charts/qt/PlainDots.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr QRgb kGround = 0xFF808000;

struct Ink {
    QPen pen;
    QBrush brush;
};

// The dots drawn through PlainDots and one by one with drawEllipse on the same painter
// setup; the two images.
std::pair<QImage, QImage> BothWays(const Ink& ink, int radius, const std::vector<POINT>& points, bool antialiased,
                                   QImage::Format format = QImage::Format_RGB32, double pixelRatio = 1.0)
{
    std::pair<QImage, QImage> images{QImage(120, 90, format), QImage(120, 90, format)};
    for (QImage* image : {&images.first, &images.second}) {
        image->fill(kGround);
        image->setDevicePixelRatio(pixelRatio);
    }
    {
        QPainter painter(&images.first);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        painter.setPen(ink.pen);
        painter.setBrush(ink.brush);
        PlainDots dots(painter, radius);
        for (const POINT& p : points) dots.Draw(p);
    }
    {
        QPainter painter(&images.second);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        painter.setPen(ink.pen);
        painter.setBrush(ink.brush);
        for (const POINT& p : points) painter.drawEllipse(QPoint(p.x, p.y), radius, radius);
    }
    return images;
}

}  // namespace

// Copied or drawn, left out on the pixel before or not, the dots give the pixels of one
// circle each: for the pens and brushes of tracks and trails and others, radii 0 to 5, dots on
// the same pixel, dots across every edge of the image, plain and antialiased painters.
TEST(PlainDots, GiveThePixelsOfOneCircleEach)
{
    std::vector<POINT> points;
    for (int i = 0; i < 300; ++i) points.push_back({-6 + i * 2 / 5, -6 + (i * 7 % 103)});
    for (int i = 0; i < 40; ++i) points.push_back({60, 45});
    for (const POINT edge : {POINT{0, 10}, POINT{119, 50}, POINT{70, 0}, POINT{30, 89}, POINT{121, 91}, POINT{-3, -3}})
        points.push_back(edge);
    const Ink inks[] = {
        {QPen(QColor(0, 128, 0), 1), QBrush(QColor(0, 128, 0))},
        {QPen(QColor(255, 0, 0), 1), QBrush(QColor(255, 255, 255))},
        {QPen(QColor(0, 0, 255), 1), Qt::NoBrush},
        {QPen(QColor(0, 0, 255), 0), QBrush(QColor(255, 200, 0))},
        {QPen(QColor(0, 0, 0), 2), QBrush(QColor(255, 200, 0))},                 // drawn: wider pen
        {QPen(QColor(0, 0, 0), 1, Qt::DashLine), QBrush(QColor(255, 200, 0))},  // drawn: dashed
        {QPen(QColor(0, 0, 0, 128), 1), QBrush(QColor(255, 200, 0))},           // drawn: see-through
        {QPen(QColor(0, 0, 0), 1), QBrush(QColor(255, 200, 0), Qt::Dense4Pattern)},
    };
    for (const Ink& ink : inks)
        for (int radius = 0; radius <= 5; ++radius)
            for (const bool antialiased : {false, true}) {
                const auto [dotted, drawn] = BothWays(ink, radius, points, antialiased);
                EXPECT_EQ(dotted, drawn) << "ink " << (&ink - inks) << " radius " << radius << " antialiased "
                                         << antialiased;
            }
    const auto [dotted, drawn] = BothWays(inks[0], 2, points, false, QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(dotted, drawn);
    EXPECT_NE(dotted.pixel(60, 45), kGround);
}

// On an image of a higher pixel ratio (a screen scaled up) the painter's points are not the
// image's pixels: the dots are drawn, never written into the pixels at the painter's points.
TEST(PlainDots, KeepTheirPlaceOnAnImageOfAHigherPixelRatio)
{
    const std::vector<POINT> points{{10, 10}, {30, 20}, {50, 40}};
    const auto [dotted, drawn] =
        BothWays({QPen(QColor(0, 128, 0), 1), QBrush(QColor(0, 128, 0))}, 2, points, false, QImage::Format_RGB32, 2.0);
    EXPECT_EQ(dotted, drawn);
    EXPECT_NE(drawn.pixel(100, 80), kGround);
}
