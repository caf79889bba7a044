#include "outside/gridlane/NoYesImageList.h"

#include <gtest/gtest.h>

#include <QImage>

TEST(NoYesImageList, NoIsZeroAndYesIsOne)
{
    CNoYesImageList images;
    EXPECT_EQ(images.GetImageCount(), 2);
    const QImage no = images.GetIcon(0).pixmap(16, 16).toImage();
    const QImage yes = images.GetIcon(1).pixmap(16, 16).toImage();
    EXPECT_FALSE(no.isNull());
    EXPECT_FALSE(yes.isNull());
    EXPECT_NE(no, yes);
    // The cross is red, the tick green, at the centre of each.
    EXPECT_GT(no.pixelColor(8, 8).red(), no.pixelColor(8, 8).green());
    EXPECT_TRUE(images.GetIcon(2).isNull());
}
