/*
 * Draws symbols on small white images and compares how many pixels change, so the checks hold
 * without stored reference pictures. The label measures are checked against one another in the
 * same way, by order more than by exact value. The remaining tests set and read the symbol
 * controls by symbol number, then pick a symbol on a button and wait for its parent window to get
 * the message.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "foundation/RegisteredMessages.h"
#include "outside/buoys/Buoys.h"
#include "platform/qt/MessagePosting.h"

namespace {

// Counts the pixels that differ from white after one symbol is drawn at the middle of the image.
// White parts of a symbol are not counted, so the results serve for comparing, not as an exact
// area.
int PaintedPixels(int kind, int symbol, int size, QColor* centre = nullptr)
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        GetBuoys().Draw(painter, POINT{32, 32}, kind, symbol, size);
    }
    if (centre)
        *centre = image.pixelColor(32, 32);
    int painted = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            painted += image.pixelColor(x, y) != QColor(Qt::white);
    return painted;
}

TEST(Buoys, EverySymbolDrawsAndNumbersOutsideTheSetDrawNothing)
{
    for (int s = 0; s < CBuoys::kSymbolCount; ++s) {
        EXPECT_GT(PaintedPixels(BUOYS_WAYPOINT, s, 2), 0) << s;
        EXPECT_FALSE(CBuoys::SymbolName(s).empty()) << s;
    }
    EXPECT_EQ(PaintedPixels(BUOYS_WAYPOINT, -1, 2), 0);
    // The numbers run from 0 to 31, so 32 is the first one past the end.
    EXPECT_EQ(PaintedPixels(BUOYS_WAYPOINT, 32, 2), 0);
    // Larger sizes cover more; sizes outside 0-4 draw at the nearest size.
    EXPECT_LT(PaintedPixels(BUOYS_WAYPOINT, 1, 0), PaintedPixels(BUOYS_WAYPOINT, 1, 4));
    EXPECT_EQ(PaintedPixels(BUOYS_WAYPOINT, 1, 9), PaintedPixels(BUOYS_WAYPOINT, 1, 4));
    // Route points are smaller than waypoints; the flash state is drawn differently.
    EXPECT_LT(PaintedPixels(BUOYS_ROUTE_POINT, 1, 2), PaintedPixels(BUOYS_WAYPOINT, 1, 2));
    // Only the middle pixel is compared, so the two states must differ in colour there.
    QColor normal, flash;
    PaintedPixels(BUOYS_WAYPOINT, 1, 2, &normal);
    PaintedPixels(BUOYS_WAYPOINT_FLASH, 1, 2, &flash);
    EXPECT_NE(normal, flash);
}

TEST(Buoys, LabelOffsetsAndSizes)
{
    const CBuoys& b = GetBuoys();
    // Size 2 leaves the value as it is; smaller sizes shrink it and larger ones grow it.
    EXPECT_EQ(b.AdjustSize(20, 2), 20);
    EXPECT_LT(b.AdjustSize(20, 0), 20);
    EXPECT_GT(b.AdjustSize(20, 4), 20);
    EXPECT_GT(b.WaypointLabelOffset(8, 4), b.WaypointLabelOffset(8, 0));
    EXPECT_GE(b.WaypointLabelOffset(8, 2), b.HalfSize(2));
}

TEST(SymbolControls, PickersSelectBySymbolNumber)
{
    CWaypointComboBoxEx waypoints;
    CRouteWaypointComboBoxEx routePoints;
    EXPECT_EQ(waypoints.count(), 32);
    waypoints.SetCurSel(17);
    EXPECT_EQ(waypoints.GetCurSel(), 17);
    // -1 clears the choice and is also what is read back when nothing is chosen.
    waypoints.SetCurSel(-1);
    EXPECT_EQ(waypoints.GetCurSel(), -1);
    routePoints.SetCurSel(31);
    EXPECT_EQ(routePoints.GetCurSel(), 31);

    CWaypointSymbolLabel label;
    label.Set(16);
    EXPECT_EQ(label.text().toStdString(), CBuoys::SymbolName(16));
    EXPECT_NE(label.CtlColor().style(), Qt::NoBrush);
}

TEST(SymbolControls, PickingASymbolTellsTheParent)
{
    QWidget page;
    auto* button = new CWaypointSymbolButton(&page);
    button->SetImage(3);
    EXPECT_EQ(button->GetImage(), 3);
    // No symbol has the number 999, so it marks that no message has come yet.
    std::uintptr_t received = 999;
    (new platform::qt::MessageMap(&page))->On(UM_CLICKED, [&](const platform::RegisteredMessage& m) {
        received = m.wParam;
        return 0;
    });
    button->Pick(12);
    // The message may come through the event queue, so events are run until it arrives, for at
    // most 20 rounds.
    for (int i = 0; i < 20 && received == 999; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(received, 12u);
    EXPECT_EQ(button->GetImage(), 12);
}

}  // namespace
