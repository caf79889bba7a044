// AIS target symbols drawn into an image on the offscreen platform, checked pixel by pixel.
#include "instruments/qt/AisTargetDrawing.h"

#include "foundation/DisplayMode.h"
#include "instruments/Ais.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QRgb kWhite = qRgb(255, 255, 255);

class AisTargetDrawing : public ::testing::Test {
protected:
    AisTargetDrawing() : ais(temp.folder() + "Dictionary.AIS") {}

    // A moving class A target (display state 1, slot 2: yellow) with heading and course.
    CAisTarget Target(double heading)
    {
        CAisTarget t;
        t.SetMmsi(235000001);
        t.SetClass('A');
        t.SetSog(10.0, 0.0);
        t.SetCog(heading);
        t.SetHeading(heading);
        ais.RefreshDisplayState(t);
        return t;
    }

    // The symbol at (30, 30) on white, outlines off so that fills are seen alone.
    QImage Draw(const CAisTarget& t, double pixelsPerMetre = 0.5)
    {
        QImage image(80, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        DrawTarget(painter, ais, 30, 30, &t, pixelsPerMetre);
        return image;
    }

    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::TempDir temp;
    CAis ais;
};

TEST_F(AisTargetDrawing, AnArrowInTheSlotColourOfItsStateAndDimmedByTheMode)
{
    const CAisTarget t = Target(0.0);
    ASSERT_EQ(t.displayState, 1);
    struct Case {
        int mode;
        QRgb fill;
    } cases[] = {
        {kDisplayModeDay, qRgb(255, 255, 0)},
        {kDisplayModeDusk, qRgb(153, 153, 0)},
        {kDisplayModeNight, qRgb(77, 77, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ais.SetDisplayMode(c.mode);
        EXPECT_EQ(ais.GetDisplayMode(), c.mode);
        const QImage image = Draw(t);
        // The arrow points north: tip at (30, 21), base from (25, 39) to (35, 39).
        EXPECT_EQ(image.pixel(30, 34), c.fill);
        EXPECT_EQ(image.pixel(30, 23), c.fill);
        EXPECT_EQ(image.pixel(30, 18), kWhite);
        EXPECT_EQ(image.pixel(24, 34), kWhite);
        EXPECT_EQ(image.pixel(30, 42), kWhite);
    }
}

TEST_F(AisTargetDrawing, ATargetWithoutHeadingOrCourseIsACircleOfRadiusFive)
{
    CAisTarget t = Target(0.0);
    t.SetHeading(-1);
    t.SetCog(-1);
    const QImage image = Draw(t);
    EXPECT_EQ(image.pixel(30, 30), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(33, 30), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(30, 26), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(37, 30), kWhite);
    EXPECT_EQ(image.pixel(30, 37), kWhite);
}

TEST_F(AisTargetDrawing, ColouredByShipTypeTheGroupsBrushFillsTheShape)
{
    ais.settings.colourByShipType = true;
    ais.SetDisplayMode(kDisplayModeDay);  // settings changed in place: brushes made again
    CAisTarget t = Target(0.0);
    t.SetShipType(70);  // cargo: the 70s group, RGB(128, 128, 0)
    EXPECT_EQ(Draw(t).pixel(30, 34), qRgb(128, 128, 0));
    t.SetShipType(95);  // 20s and 90s share the last group, RGB(0, 0, 255)
    EXPECT_EQ(Draw(t).pixel(30, 34), qRgb(0, 0, 255));
}

TEST_F(AisTargetDrawing, AHullToScaleCarriesACrossInTheDarkOrLightPen)
{
    ais.settings.hullOutline = true;
    CAisTarget t = Target(0.0);
    t.SetDimensions(50, 50, 10, 10);  // 50 x 10 pixels at 0.5 pixels a metre
    struct Case {
        bool selected;
        int mode;
        QRgb fill, cross;
    } cases[] = {
        {false, kDisplayModeDay, qRgb(255, 255, 0), qRgb(0, 0, 0)},        // light fill: dark pen
        {true, kDisplayModeDay, qRgb(0, 255, 0), qRgb(255, 255, 255)},     // selected: light pen
        {false, kDisplayModeNight, qRgb(77, 77, 0), qRgb(64, 64, 64)},
        {true, kDisplayModeNight, qRgb(0, 77, 0), qRgb(192, 192, 192)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.selected << " " << c.mode);
        t.selected = c.selected;
        ais.RefreshDisplayState(t);
        ais.SetDisplayMode(c.mode);
        const QImage image = Draw(t);
        EXPECT_EQ(image.pixel(30, 30), c.cross);   // the centre of the "+"
        EXPECT_EQ(image.pixel(30, 34), c.cross);   // along the hull
        EXPECT_EQ(image.pixel(27, 30), c.cross);   // across it
        EXPECT_EQ(image.pixel(32, 33), c.fill);
        EXPECT_EQ(image.pixel(30, 50), c.fill);    // the hull reaches 20 pixels aft
        EXPECT_EQ(image.pixel(30, 57), kWhite);
    }
}

TEST_F(AisTargetDrawing, TheHeadingLineRunsEighteenPixelsWithATickToTheSideOfTheTurn)
{
    ais.settings.headingLine = true;
    ais.settings.turnIndicator = true;
    ais.SetDisplayMode(kDisplayModeDay);
    CAisTarget t = Target(90.0);  // heading east: the arrow's tip at (39, 30), the line to (57, 30)
    const QRgb blue = qRgb(0, 0, 255);

    t.SetRateOfTurn(true, 10.0);  // to starboard: the tick goes south
    QImage image = Draw(t);
    EXPECT_EQ(image.pixel(50, 30), blue);
    EXPECT_EQ(image.pixel(62, 30), kWhite);
    EXPECT_EQ(image.pixel(57, 33), blue);
    EXPECT_EQ(image.pixel(57, 26), kWhite);

    t.SetRateOfTurn(true, -10.0);  // to port: north
    image = Draw(t);
    EXPECT_EQ(image.pixel(57, 26), blue);
    EXPECT_EQ(image.pixel(57, 34), kWhite);

    ais.settings.headingLine = false;
    EXPECT_EQ(Draw(t).pixel(50, 30), kWhite);
}

TEST_F(AisTargetDrawing, ThePaintersPenAndBrushAreLeftAsTheyWere)
{
    const CAisTarget t = Target(0.0);
    QImage image(80, 60, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::red, 3));
    painter.setBrush(Qt::cyan);
    DrawTarget(painter, ais, 30, 30, &t, 0.5);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
    EXPECT_EQ(painter.brush().color(), QColor(Qt::cyan));
}

TEST(AisLabelFont, IsTahomaOfEightPoints)
{
    const QFont font = AisLabelFont();
    EXPECT_EQ(font.family(), "Tahoma");
    EXPECT_EQ(font.pointSize(), 8);
}

}  // namespace
