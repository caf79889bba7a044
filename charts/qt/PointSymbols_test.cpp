/*
 * Draws symbols and rings on small images and checks them by single pixels, by counts of a colour
 * or by how far the ink reaches. Symbol puts one symbol on a fresh image for most tests, and the
 * counting helpers take each pixel that differs from the ground colour as ink. The expected
 * positions follow from the integer halves of the sizes, so a change to that geometry in the
 * drawing code shows up here.
 */
#include "charts/qt/PointSymbols.h"

#include "charts/qt/DemoChartTestSupport.h"
#include "foundation/ConfigFile.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kRed = 0x0000FF;      // Windows colour value (255, 0, 0)
constexpr std::uint32_t kCyan = 0xFFFF00;     // (0, 255, 255)
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kSilver = 0xC0C0C0;
using chartviewtest::kGround;

// A Windows value has red in its low byte and a QRgb has it above green and blue, so the
// components are taken apart and put together again: 0x0000FF becomes (255, 0, 0).
QRgb Rgb(std::uint32_t colour)
{
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// A 41 x 41 image of the olive ground with one symbol drawn at its centre (20, 20).
QImage Symbol(int type, std::uint32_t colour, int size)
{
    QImage image = chartviewtest::Ground(41, 41);
    QPainter painter(&image);
    DrawPointSymbol(painter, type, colour, size, 20, 20);
    return image;
}

int Inked(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) != kGround;
    return count;
}

// QRect's bottom() and right() are the last row and column inside it, hence the <= in both loops:
// QRect(10, 10, 21, 21) covers 10 to 30.
int CountColour(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += image.pixel(x, y) == colour;
    return count;
}

// Every inked pixel lies inside the box of half-width `half` about the centre.
bool InkWithin(const QImage& image, int half)
{
    // The centre is fixed at (20, 20), so this fits only images with their symbol there. A half of
    // 6 allows columns and rows 14 to 26.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kGround && (std::abs(x - 20) > half || std::abs(y - 20) > half)) return false;
    return true;
}

}  // namespace

TEST(PointSymbols, ContrastColourHasTheTwoExceptions)
{
    EXPECT_EQ(ContrastColour(kBlack), kWhite);
    EXPECT_EQ(ContrastColour(kWhite), kBlack);
    EXPECT_EQ(ContrastColour(kSilver), kBlack);
    EXPECT_EQ(ContrastColour(kRed), kCyan);
    // Each component is taken from 255 by itself: 0x12 gives 0xED, 0x34 gives 0xCB and 0x56 gives
    // 0xA9.
    EXPECT_EQ(ContrastColour(0x123456), 0xEDCBA9u);
    EXPECT_EQ(ComplementColour(kSilver), 0x3F3F3Fu);
    EXPECT_EQ(ContrastColour(0xFF000000u), kWhite) << "the top byte is not part of the colour";
}

TEST(PointSymbols, SizeIndexAndPenWidth)
{
    EXPECT_EQ(PointSymbolSizeOfIndex(0), 2);
    EXPECT_EQ(PointSymbolSizeOfIndex(6), 14);
    // Indexes outside 0 to 6 take the nearest end: -3 counts as 0 and 99 as 6.
    EXPECT_EQ(PointSymbolSizeOfIndex(-3), 2);
    EXPECT_EQ(PointSymbolSizeOfIndex(99), 14);
    for (int type : {2, 3, 15, 16}) EXPECT_EQ(PointSymbolPenWidth(type), 2) << type;
    for (int type : {13, 14}) EXPECT_EQ(PointSymbolPenWidth(type), 4) << type;
    for (int type : {1, 4, 5, 12, 17, 25}) EXPECT_EQ(PointSymbolPenWidth(type), 1) << type;
}

TEST(PointSymbols, UnknownTypesAndTypeOneDrawNothing)
{
    // 0 and 26 lie just outside the range and are turned away at once; 1 passes that test, but its
    // dot is empty at pen width 1.
    for (int type : {0, 1, 26, -1, 1000}) EXPECT_EQ(Inked(Symbol(type, kRed, 12)), 0) << type;
}

TEST(PointSymbols, EveryTypeInksNearItsPointAndNoFurther)
{
    // The anchor (20) reaches down to y + size and the arrows and roofs up to y - size; the open
    // box of 23 to x - size; the rest stays within half the size plus the pen.
    for (int type = 2; type <= 25; ++type) {
        const QImage image = Symbol(type, kRed, 12);
        EXPECT_GT(Inked(image), 0) << "type " << type;
        // The widest box allowed covers pixels 6 to 34, well inside the image, so ink going too
        // far is seen and not cut off by the edge.
        EXPECT_TRUE(InkWithin(image, 12 + 2)) << "type " << type;
        const bool reachesFar = type == 20 || type == 22 || type == 23 || type == 24 || type == 25;
        // Half of 12 is 6, and 2 more leave room for half of the widest pen, the 4 pixels of types
        // 13 and 14.
        if (!reachesFar) EXPECT_TRUE(InkWithin(image, 6 + 2)) << "type " << type;
    }
}

TEST(PointSymbols, FilledSquareOfBlackHasWhiteOutlineAndCross)
{
    // At size 12 the left edge is at x = 14 and the centre cross keeps within 18 to 22, so (16,
    // 16) lies between the two and shows the filling.
    const QImage image = Symbol(5, kBlack, 12);
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 255, 255)) << "centre cross";
    EXPECT_EQ(image.pixel(14, 17), qRgb(255, 255, 255)) << "outline on the left edge";
    EXPECT_EQ(image.pixel(16, 16), qRgb(0, 0, 0)) << "filling";
}

TEST(PointSymbols, OutlineSquareOfBlackStaysBlackWithWhiteCross)
{
    // The same three points as for the filled square: here the contrast goes to the cross alone,
    // and the inside keeps the ground.
    const QImage image = Symbol(6, kBlack, 12);
    EXPECT_EQ(image.pixel(14, 17), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(16, 16), kGround) << "not filled";
}

TEST(PointSymbols, OutlineCircleDetailColours)
{
    // Red is the case that keeps its own colour; the other three are those DetailColour replaces
    // by their contrast.
    struct Case {
        std::uint32_t colour;
        QRgb expected;
    } cases[] = {{kBlack, qRgb(255, 255, 255)}, {kWhite, qRgb(0, 0, 0)}, {kSilver, qRgb(0, 0, 0)}, {kRed, Rgb(kRed)}};
    for (const auto& c : cases) {
        const QImage image = Symbol(8, c.colour, 12);
        // The top of the rim lies half the size above the centre: 20 - 6 = 14.
        EXPECT_EQ(image.pixel(20, 14), c.expected) << std::hex << c.colour << " rim";
        EXPECT_EQ(image.pixel(20, 20), c.expected) << std::hex << c.colour << " cross";
    }
}

TEST(PointSymbols, FilledShapesOfRedHaveCyanDetails)
{
    for (int type : {5, 7, 9, 11}) {
        const QImage image = Symbol(type, kRed, 14);
        EXPECT_EQ(image.pixel(20, 20), Rgb(kCyan)) << "type " << type;
        // The arms of the cross are 2 pixels long, so y = 23 is just below it and still inside all
        // four shapes, which reach 7 down at size 14.
        EXPECT_EQ(image.pixel(20, 23), Rgb(kRed)) << "type " << type << " filling below the cross";
    }
}

TEST(PointSymbols, BarsSetTheirCentrePixelToTheComplement)
{
    for (int type : {13, 14}) {
        EXPECT_EQ(Symbol(type, kBlack, 12).pixel(20, 20), qRgb(255, 255, 255)) << type;
        EXPECT_EQ(Symbol(type, kWhite, 12).pixel(20, 20), qRgb(0, 0, 0)) << type;
        EXPECT_EQ(Symbol(type, kSilver, 12).pixel(20, 20), qRgb(63, 63, 63)) << type << ": no silver exception";
    }
    const QImage vertical = Symbol(13, kRed, 12);
    // The vertical bar runs from 14 to 26 and is 4 pixels wide: (20, 16) is on it, while (15, 20)
    // is too far to the left.
    EXPECT_EQ(vertical.pixel(20, 16), Rgb(kRed));
    EXPECT_EQ(vertical.pixel(15, 20), kGround);
}

TEST(PointSymbols, SmallSizesCollapseToThePoint)
{
    // With h = 0 the lines have no length; the test asks only that nothing lands further than a
    // pixel away, not that something is drawn.
    const QImage one = Symbol(2, kRed, 1);  // h = 0
    EXPECT_TRUE(InkWithin(one, 1));
    const QImage two = Symbol(4, kRed, 2);  // h = 1
    EXPECT_TRUE(InkWithin(two, 1));
    EXPECT_GT(Inked(two), 0);
}

TEST(PointSymbols, SizedSymbolUsesTheIndexTable)
{
    QImage image(41, 41, QImage::Format_RGB32);
    image.fill(kGround);
    {
        QPainter painter(&image);
        DrawSizedPointSymbol(painter, 2, 20, 20, kRed, 6);  // 14 pixels
    }
    // Size 14 gives arms of 7 pixels, from 13 to 27: x = 14 is on the arm and x = 11 is past its
    // end.
    EXPECT_EQ(image.pixel(14, 20), Rgb(kRed));
    EXPECT_EQ(image.pixel(20, 14), Rgb(kRed));
    EXPECT_EQ(image.pixel(11, 20), kGround);
}

TEST(PointSymbols, PainterIsLeftAsFound)
{
    QImage image(41, 41, QImage::Format_RGB32);
    QPainter painter(&image);
    // Pen, brush and background mode are all set to values the symbols do not use, so a state that
    // is not restored would show.
    painter.setPen(QPen(Qt::green, 3));
    painter.setBrush(Qt::blue);
    painter.setBackgroundMode(Qt::OpaqueMode);
    // Covers every type and the first value on either side of the range, on one painter, so that
    // leftovers of any call would remain for the checks.
    for (int type = 0; type <= 26; ++type) DrawPointSymbol(painter, type, kRed, 10, 20, 20);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    EXPECT_EQ(painter.pen().width(), 3);
    EXPECT_EQ(painter.brush().color(), QColor(Qt::blue));
    EXPECT_EQ(painter.backgroundMode(), Qt::OpaqueMode);
}

TEST(PointSymbols, RingFills)
{
    auto ring = [](std::int16_t fill) {
        QImage image(41, 41, QImage::Format_RGB32);
        image.fill(kGround);
        QPainter painter(&image);
        tagPen pen;
        pen.style = 2;  // dotted: not used, the ring is solid
        pen.width = 1;
        pen.colour = kRed;
        pen.fill = fill;
        DrawRing(painter, 20, 20, 15, pen);
        return image;
    };
    const QImage hollow = ring(-2);
    // With radius 15 the top of the rim is at y = 5; the strip takes in rows 4 to 6 about it.
    EXPECT_GE(CountColour(hollow, QRect(15, 4, 11, 3), Rgb(kRed)), 5) << "solid rim at the top, whatever the pen style";
    // The corners of this square are about 14.1 pixels from the centre, just inside the rim of
    // radius 15, so red found here could only be filling.
    EXPECT_EQ(CountColour(hollow, QRect(10, 10, 21, 21), Rgb(kRed)), 0) << "inside untouched";

    const QImage solid = ring(-1);
    EXPECT_EQ(solid.pixel(20, 20), Rgb(kRed));
    EXPECT_EQ(solid.pixel(3, 3), kGround);

    const QImage hatched = ring(4);  // cross-hatched: lines in red, gaps transparent
    const QRect inside(12, 12, 16, 16);
    const int red = CountColour(hatched, inside, Rgb(kRed)), ground = CountColour(hatched, inside, kGround);
    // Every pixel must be either red or ground; a third colour would mean the gaps of the hatch
    // had been painted.
    EXPECT_EQ(red + ground, 16 * 16);
    EXPECT_GT(red, 0);
    EXPECT_GT(ground, red) << "most of a cross hatch is gap";
}
