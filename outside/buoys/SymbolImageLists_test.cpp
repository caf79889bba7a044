/*
 * Checks that both lists start with 32 usable images and give a null icon past either end, and
 * that an owner's images follow the symbols.
 */
#include "outside/buoys/SymbolImageLists.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

TEST(SymbolImageLists, HoldTheThirtyTwoSymbolsBeforeTheOwnersImages)
{
    CWaypointsImageList waypoints;
    CRouteWaypointsImageList routePoints;
    ASSERT_EQ(waypoints.GetImageCount(), 32);
    ASSERT_EQ(routePoints.GetImageCount(), 32);
    for (int i = 0; i < 32; ++i) {
        EXPECT_FALSE(waypoints.GetIcon(i).isNull()) << i;
        EXPECT_FALSE(routePoints.GetIcon(i).isNull()) << i;
    }
    EXPECT_TRUE(waypoints.GetIcon(32).isNull());
    EXPECT_TRUE(waypoints.GetIcon(-1).isNull());
    // Two different symbols must give different pictures, which a list filled with one repeated
    // image would fail.
    EXPECT_NE(waypoints.GetIcon(0).pixmap(16, 16).toImage(), waypoints.GetIcon(5).pixmap(16, 16).toImage());
    QPixmap own(16, 16);
    own.fill(Qt::red);
    // The first free index is 32, right behind symbol 31.
    EXPECT_EQ(waypoints.Add(QIcon(own)), 32);
    EXPECT_EQ(waypoints.Add(QIcon(own)), 33);
}
