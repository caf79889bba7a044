/*
 * Checks which painters ClipToWholeDevice clips and which it leaves alone, by asking the painter
 * for its clip afterwards.
 */
#include "platform/qt/PainterClip.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <gtest/gtest.h>

using platform::qt::ClipToWholeDevice;

TEST(PainterClip, OnlyAnUnclippedUntransformedPainterIsClippedToItsDevice)
{
    QImage image(40, 30, QImage::Format_RGB32);
    QPainter painter(&image);
    ClipToWholeDevice(painter);
    EXPECT_TRUE(painter.hasClipping());
    EXPECT_EQ(painter.clipBoundingRect().toRect(), QRect(0, 0, 40, 30));

    painter.setClipRect(QRect(5, 5, 10, 10));
    ClipToWholeDevice(painter);
    EXPECT_EQ(painter.clipBoundingRect().toRect(), QRect(5, 5, 10, 10));  // a clip already set stays

    // The clip is switched off first, so that the translation is the only thing left to keep the
    // painter from being clipped.
    painter.setClipping(false);
    painter.translate(3, 0);
    ClipToWholeDevice(painter);
    EXPECT_FALSE(painter.hasClipping());
}

TEST(PainterClip, PicturesAndOtherEnginesAreLeftUnclipped)
{
    QPicture picture;
    QPainter painter(&picture);
    ClipToWholeDevice(painter);
    EXPECT_FALSE(painter.hasClipping());
}
