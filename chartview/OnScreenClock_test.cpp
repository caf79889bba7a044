/*
 * Checks where the clock puts its box, what it keeps in its settings file and which pixels it
 * paints. The round trip goes through the real file: one clock saves and another, built
 * afterwards, reads. The drawing tests paint onto a dark green image, so an untouched pixel is (0,
 * 128, 0). Where a clock is built, the TestSettingsDrive comes first, because the clock's
 * constructor already reads the settings.
 */
#include "chartview/OnScreenClock.h"

#include "controls/TestSettingsDrive.h"
#include "foundation/ConfigFile.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::string SettingsText()
{
    CConfigFile file;
    // Opened as binary so that the \r\n line ends reach the comparison unchanged.
    std::ifstream in(file.MakeFilePath(COnScreenClock::kSettingsName), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteSettings(const std::string& text)
{
    CConfigFile file;
    ASSERT_TRUE(file.OpenForWrite(COnScreenClock::kSettingsName));
    file.WriteString(text);
    ASSERT_TRUE(file.Close());
}

}  // namespace

TEST(OnScreenClock, PlacesItsBoxByOrigin)
{
    // Client 0, 0 to 800, 600; date 100 x 20: w/2 50, cx 400, cy 300.
    const RECT client{0, 0, 800, 600};
    // Origin 2 by hand: left 400 - 50 - 5 = 345, right 345 + 110 = 455, bottom 2 * 20 + 20 = 60.
    // The right column is not uniform: 3 and 6 end 5 pixels from the edge, 9 ends 10 from it.
    struct Case {
        int origin;
        RECT box;
    } cases[] = {
        {1, {5, 5, 115, 60}},       {2, {345, 5, 455, 60}},     {3, {690, 5, 795, 60}},
        {4, {5, 273, 115, 327}},    {5, {345, 273, 455, 327}},  {6, {690, 273, 795, 327}},
        {7, {5, 540, 115, 595}},    {8, {345, 540, 455, 595}},  {9, {680, 540, 790, 595}},
        {0, {0, 0, 0, 0}},          {10, {0, 0, 0, 0}},         {-1, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(COnScreenClock::PlaceBox(c.origin, client, 100, 20), c.box) << c.origin;
    // An odd width: w / 2 is truncated.
    EXPECT_EQ(COnScreenClock::PlaceBox(2, client, 101, 20).left, 345);
}

TEST(OnScreenClock, WithoutASettingsFileItShowsAtTheTopLeft)
{
    TestSettingsDrive drive;
    COnScreenClock clock;
    EXPECT_TRUE(clock.m_show);
    EXPECT_EQ(clock.m_origin, 1);
}

TEST(OnScreenClock, SettingsRoundTripAndMissingLines)
{
    TestSettingsDrive drive;
    {
        COnScreenClock clock;
        // Setting the field saves nothing by itself; SetOrigin then writes both values, even with
        // no window set.
        clock.m_show = false;
        clock.SetOrigin(9);  // saves at once
    }
    EXPECT_EQ(SettingsText(), "Show = 0\r\nOrigin = 9\r\n");
    {
        COnScreenClock clock;
        EXPECT_FALSE(clock.m_show);
        EXPECT_EQ(clock.m_origin, 9);
    }
    WriteSettings("Show = 1\n");
    {
        COnScreenClock clock;
        EXPECT_TRUE(clock.m_show);
        EXPECT_EQ(clock.m_origin, 0) << "a missing line takes its reader's default";
    }
    // An empty file is not the same as no file: it opens, and both values take their reader's
    // default, so the clock is hidden instead of shown at origin 1.
    WriteSettings("");
    {
        COnScreenClock clock;
        EXPECT_FALSE(clock.m_show);
        EXPECT_EQ(clock.m_origin, 0);
    }
}

TEST(OnScreenClock, DrawsABlueBoxWhereItsOriginSaysAndNothingWhenHidden)
{
    TestSettingsDrive drive;
    COnScreenClock clock;
    const QRect client(0, 0, 400, 300);
    const QFontMetrics metrics(clock.Font());
    const QRect date = metrics.boundingRect(QRect(), 0, QStringLiteral("14 Dec 2026"));
    for (int origin : {1, 5, 9}) {
        clock.m_origin = origin;
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        {
            QPainter painter(&image);
            clock.Draw(painter, client, "14 Dec 2026", "09:05:03");
        }
        const RECT box = COnScreenClock::PlaceBox(origin, RECT{0, 0, 400, 300}, date.width(), date.height());
        // The texts start 5 pixels inside the box, so points 1 or 2 pixels in are plain blue; the
        // frame reaches 3 pixels out, so 5 out is still the ground.
        EXPECT_EQ(image.pixel(box.left + 1, box.top + 1), qRgb(0, 0, 255)) << origin;
        EXPECT_EQ(image.pixel(box.right - 2, box.bottom - 2), qRgb(0, 0, 255)) << origin;
        EXPECT_EQ(image.pixel(box.left - 5, box.top - 5), qRgb(0, 128, 0)) << origin << " outside the frame";
        bool white = false;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) white |= image.pixel(x, y) == qRgb(255, 255, 255);
        EXPECT_TRUE(white) << origin << ": the texts are drawn";
    }
    clock.m_show = false;
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    {
        QPainter painter(&image);
        clock.Draw(painter, client, "14 Dec 2026", "09:05:03");
    }
    QImage ground(400, 300, QImage::Format_RGB32);
    ground.fill(Qt::darkGreen);
    EXPECT_EQ(image, ground);
}

TEST(OnScreenClock, OriginZeroDrawsOnlyTheFrameAndTheTexts)
{
    TestSettingsDrive drive;
    COnScreenClock clock;
    clock.m_origin = 0;
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    {
        QPainter painter(&image);
        clock.Draw(painter, QRect(0, 0, 400, 300), "14 Dec 2026", "09:05:03");
    }
    // The box is empty at (0, 0), so its frame runs from -3 to 2 and (2, 0) lies on its right-hand
    // line, while the texts still start at (5, 5).
    EXPECT_NE(image.pixel(2, 0), qRgb(0, 128, 0)) << "the frame about (-3, -3) to (3, 3)";
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 128, 0)) << "inside the frame";
    EXPECT_EQ(image.pixel(4, 4), qRgb(0, 128, 0)) << "no filled box";
    bool blue = false;
    for (int y = 5; y < 60; ++y)
        for (int x = 5; x < 150; ++x) blue |= image.pixel(x, y) == qRgb(0, 0, 255);
    EXPECT_TRUE(blue) << "the texts on their blue background";
}
