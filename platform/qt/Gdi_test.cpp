#include "platform/qt/Gdi.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace platform::qt;

TEST(Gdi, ColourValuesKeepRedInTheLowByte)
{
    EXPECT_EQ(ToQColor(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(0x0000FF00), QColor(0, 255, 0));
    EXPECT_EQ(ToQColor(0x00FF0000), QColor(0, 0, 255));
    EXPECT_EQ(ToQColor(0x02123456), QColor(0x56, 0x34, 0x12));  // top byte ignored
    EXPECT_EQ(ToColorRef(QColor(0x56, 0x34, 0x12)), 0x00123456u);
    EXPECT_EQ(MakeColorRef(1, 2, 3), 0x00030201u);
}

TEST(Gdi, PenStylesMapByTheirWindowsNumbers)
{
    const std::pair<int, Qt::PenStyle> cases[] = {
        {0, Qt::SolidLine},      {1, Qt::DashLine}, {2, Qt::DotLine},   {3, Qt::DashDotLine},
        {4, Qt::DashDotDotLine}, {5, Qt::NoPen},    {6, Qt::SolidLine}, {99, Qt::SolidLine},
    };
    for (auto [windows, qt] : cases)
        EXPECT_EQ(ToQtPenStyle(windows), qt) << windows;
    // Wide pens draw solid, as they do on Windows; an invisible pen stays invisible.
    EXPECT_EQ(ToQPen(kPenDash, 3, 0).style(), Qt::SolidLine);
    EXPECT_EQ(ToQPen(kPenNull, 3, 0).style(), Qt::NoPen);
    EXPECT_EQ(ToQPen(kPenDash, 0, 0).width(), 1);
}

namespace {

// Paints a hatch brush and tells which way its diagonal lines run: +1 when a set pixel is
// followed one row down by a set pixel one column right ("\"), -1 when one column left ("/").
int DiagonalDirection(int windowsHatch)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.fillRect(image.rect(), ToHatchBrush(windowsHatch, MakeColorRef(0, 0, 0)));
    }
    auto set = [&](int x, int y) { return qRed(image.pixel(x, y)) < 128; };
    for (int x = 8; x < 24; ++x) {
        if (!set(x, 10))
            continue;
        if (set(x + 1, 11) && !set(x - 1, 11))
            return +1;
        if (set(x - 1, 11) && !set(x + 1, 11))
            return -1;
    }
    return 0;
}

}  // namespace

TEST(Gdi, DiagonalHatchesLeanTheWayWindowsDrawsThem)
{
    EXPECT_EQ(DiagonalDirection(kHatchFDiagonal), +1);  // downward, left to right
    EXPECT_EQ(DiagonalDirection(kHatchBDiagonal), -1);  // upward, left to right
    EXPECT_EQ(ToQtHatchStyle(kHatchHorizontal), Qt::HorPattern);
    EXPECT_EQ(ToQtHatchStyle(kHatchVertical), Qt::VerPattern);
    EXPECT_EQ(ToQtHatchStyle(kHatchCross), Qt::CrossPattern);
    EXPECT_EQ(ToQtHatchStyle(kHatchDiagCross), Qt::DiagCrossPattern);
}
