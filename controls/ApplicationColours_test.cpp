/*
 * Checks that the application palette and all that follows it scale from the saved day colours, by
 * 0.6 at dusk and 0.3 at night, and come back exactly. The mode and the palette are global to the
 * process, so the fixture installs and saves known colours before each test and undoes both
 * afterwards. The tests then switch modes directly and read back the palette, a dialog's own
 * palette or a bitmap's colour table.
 */
#include "controls/ApplicationColours.h"
#include "controls/ColourDialogEx.h"
#include "controls/DimmableBitmap.h"
#include "foundation/DisplayMode.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

// Starts and ends every test in day mode with the application's own palette.
class ApplicationColoursTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        original_ = QApplication::palette();
        QPalette day = original_;
        // 200, 100 and 255 make the factors visible and the rounding too: 255 gives 153 at dusk,
        // and 76.5, rounded to 77, at night.
        day.setColor(QPalette::Window, QColor(200, 100, 255));
        day.setColor(QPalette::WindowText, QColor(1, 255, 0));
        QApplication::setPalette(day);
        // Must follow setPalette: the scaling works from the palette saved here, not from the one
        // in force.
        SaveSystemColours();
    }
    void TearDown() override
    {
        // The order matters: restoring puts the test's day palette back, so the original has to be
        // set after it and then saved, or the next dimming would start from the test's colours.
        RestoreSystemColours();
        QApplication::setPalette(original_);
        SaveSystemColours();
    }
    QPalette original_;
};

}  // namespace

TEST_F(ApplicationColoursTest, DuskAndNightScaleTheSavedDayColours)
{
    SetDimmedSystemColours(kDisplayModeDusk);
    EXPECT_EQ(CurrentDisplayMode, kDisplayModeDusk);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(120, 60, 153));
    EXPECT_EQ(QApplication::palette().color(QPalette::WindowText), QColor(1, 153, 0));

    // Night straight from dusk: scaled from the day colours, never from the dusk ones.
    SetDimmedSystemColours(kDisplayModeNight);
    EXPECT_EQ(CurrentDisplayMode, kDisplayModeNight);
    // 200 x 0.3 = 60; scaling the dusk value 120 would have given 36.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(60, 30, 77));
    EXPECT_EQ(QApplication::palette().color(QPalette::WindowText), QColor(0, 77, 0));

    RestoreSystemColours();
    EXPECT_EQ(CurrentDisplayMode, kDisplayModeDay);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(200, 100, 255));
}

TEST_F(ApplicationColoursTest, AModeOtherThanDuskOrNightChangesNothing)
{
    // Starting from dusk shows that a refused value does not fall back to day on the way. Even 0
    // is refused here, since day is reached through RestoreSystemColours.
    SetDimmedSystemColours(kDisplayModeDusk);
    const QColor dusk = QApplication::palette().color(QPalette::Window);
    for (int mode : {0, 3, -1}) {
        SetDimmedSystemColours(mode);
        EXPECT_EQ(CurrentDisplayMode, kDisplayModeDusk);
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), dusk);
    }
}

TEST_F(ApplicationColoursTest, ColourAwareWindowsFollowTheMode)
{
    CColourDialogEx dialog;
    // Reads the palette afresh at each call. No event loop runs between a switch and its check, so
    // the dialog has to take its colours during the switch itself.
    const auto windowColour = [&] { return dialog.palette().color(QPalette::Window); };
    EXPECT_EQ(windowColour(), QColor(0x55, 0x55, 0x55));
    SetDimmedSystemColours(kDisplayModeNight);
    // 0x55 is 85, and 85 x 0.3 = 25.5 rounds up to 26, which is 0x1A.
    EXPECT_EQ(windowColour(), QColor(0x1A, 0x1A, 0x1A));
    EXPECT_EQ(dialog.palette().color(QPalette::WindowText), QColor(0x4D, 0x4D, 0x4D));
    // The dialog's own night setting is separate from the display mode and combines with it: its
    // text 0xC0 (192) is still scaled, 57.6 giving 58 or 0x3A. After the return to day the setting
    // stays on, so the text is the full 0xC0.
    dialog.SetNightMode(true);
    EXPECT_EQ(windowColour(), QColor(0, 0, 0));
    EXPECT_EQ(dialog.palette().color(QPalette::WindowText), QColor(0x3A, 0x3A, 0x3A));
    RestoreSystemColours();
    EXPECT_EQ(dialog.palette().color(QPalette::WindowText), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(ApplicationColoursTest, DimmableBitmapsDimOnlyTheColoursInUse)
{
    // A 4-bit picture: 16 entries, the last five black.
    QImage image(4, 4, QImage::Format_Indexed8);
    QList<QRgb> table(16, qRgb(0, 0, 0));
    // Only the blue part differs, from 255 in entry 0 down to 245 in entry 10, so each used entry
    // can be told apart.
    for (int i = 0; i < 11; ++i)
        table[i] = qRgb(255, 255, 255 - i);
    image.setColorTable(table);
    image.fill(0);

    DimmableBitmap bitmap;
    ASSERT_TRUE(LoadDimmableBitmap(bitmap, image));
    EXPECT_EQ(bitmap.coloursInUse, 11);

    SetDimmedSystemColours(kDisplayModeNight);
    EXPECT_EQ(DimBitmapForDisplayMode(bitmap), 1);
    EXPECT_EQ(bitmap.image.color(0), qRgb(77, 77, 77));
    EXPECT_EQ(bitmap.image.color(10), qRgb(77, 77, 74));  // 245 x 0.3 = 73.5, the half goes up
    EXPECT_EQ(bitmap.image.color(15), qRgb(0, 0, 0));
    RestoreSystemColours();
    EXPECT_EQ(DimBitmapForDisplayMode(bitmap), 1);
    // The whole table must match, which needs the original colours kept: 74 / 0.3 is about 247, so
    // the 245 of entry 10 could not be worked back from its night value.
    EXPECT_EQ(bitmap.image.colorTable(), table);

    DimmableBitmap rgb;
    // An RGB32 picture has no colour table to scale, so loading refuses it and dimming reports -1
    // instead of 1.
    EXPECT_FALSE(LoadDimmableBitmap(rgb, QImage(4, 4, QImage::Format_RGB32)));
    EXPECT_EQ(DimBitmapForDisplayMode(rgb), -1);
    EXPECT_FALSE(LoadBitmapResource(rgb, 999999));
}
