/*
 * Checks the colour picker, the popup menu, the dark list box and the property grid through their
 * public calls. Drawing is judged by single pixels of an image, either a swatch, one menu item
 * painted on its own or a grabbed menu. Lists and grids are judged by their palette and item
 * brushes, so they need not be shown. Colour numbers passed in have red in the low byte, while
 * QColor takes red first.
 */
#include "controls/ColourListBox.h"
#include "controls/ColourPickerComboBox.h"
#include "controls/MyPropertyGridCtrl.h"
#include "controls/PopupMenu.h"

#include <QPainter>
#include <gtest/gtest.h>

TEST(ColourPicker, OffersThePaletteAndSelectsByIndexOrColour)
{
    // A new picker is empty; the first SelectIndex() fills it, which is why the count is checked
    // after that call.
    CColourPickerComboBoxEx picker;
    EXPECT_EQ(picker.SelectIndex(9), 9);
    EXPECT_EQ(picker.count(), 28);
    EXPECT_EQ(picker.currentText(), "White");
    // The entry named "White" is this light grey; 0xFFFFFF is a different entry.
    EXPECT_EQ(picker.GetSelectedColour(), 0xC0C0C0u);

    // Read from the high byte down, 0xFF8080 is blue 255, green 128, red 128.
    EXPECT_EQ(picker.SelectColour(0xFF8080), 22);  // "Light Blue" 128, 128, 255
    EXPECT_EQ(picker.currentText(), "Light Blue");

    // A colour outside the palette selects "Black" and gives 0.
    EXPECT_EQ(picker.SelectColour(0x123456), 0);
    EXPECT_EQ(picker.currentText(), "Black");
    // The last valid index is 27, so 28 is the first one refused.
    EXPECT_EQ(picker.SelectIndex(28), -1);
    picker.setCurrentIndex(-1);
    EXPECT_EQ(picker.GetSelectedColour(), 0u);
    picker.FillColours();  // filling twice keeps one set of entries
    EXPECT_EQ(picker.count(), 28);
}

TEST(ColourPicker, SwatchesAreFramedAndBrightWhiteIsSeeThrough)
{
    const QImage red = CColourPickerComboBoxEx::MakeSwatch(0x0000FF).toImage();
    EXPECT_EQ(red.pixelColor(1, 1), QColor(Qt::black));
    EXPECT_EQ(red.pixelColor(8, 8), QColor(Qt::red));
    // The frame starts one pixel in, so the corner lies outside it and must be transparent.
    EXPECT_EQ(red.pixelColor(0, 0).alpha(), 0);
    const QImage white = CColourPickerComboBoxEx::MakeSwatch(0xFFFFFF).toImage();
    EXPECT_EQ(white.pixelColor(1, 1), QColor(Qt::black));
    EXPECT_EQ(white.pixelColor(8, 8).alpha(), 0);  // the list's background shows through
}

namespace {
// Paints one menu item into a 200 by 20 image. The magenta ground matches none of the expected
// colours, so a pixel the item leaves unpainted fails its check.
QImage DrawItem(int id, bool selected, bool checked, const QString& text = QStringLiteral("Item"))
{
    QImage image(200, 20, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    MenuItemDrawInfo item;
    item.rect = QRect(0, 0, 200, 20);
    item.id = id;
    item.text = text;
    item.selected = selected;
    item.checked = checked;
    DrawPopupMenuItem(painter, item);
    return image;
}
}  // namespace

TEST(PopupMenu, ItemsAreDrawnByTheirNumber)
{
    // An ordinary item: dark grey, or the light-blue highlight when selected; the tick in the
    // square at the left end.
    EXPECT_EQ(DrawItem(1, false, false).pixelColor(190, 2), QColor(0x55, 0x55, 0x55));
    EXPECT_EQ(DrawItem(1, true, false).pixelColor(190, 2), QColor(51, 153, 255));
    const QImage ticked = DrawItem(1, false, true);
    bool tickSeen = false;
    // The whole 20 by 20 square is searched for pure white, so the test does not fix the exact
    // shape of the tick.
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            tickSeen |= ticked.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_TRUE(tickSeen);

    // The title row is navy, selected or not.
    EXPECT_EQ(DrawItem(kMenuTitleId, true, false).pixelColor(190, 2), QColor(0, 0, 0x80));

    // A pen-style item: the white sample line lies in the rightmost 2h (40) pixels, mid-height.
    const QImage solid = DrawItem(kPenStyleFirstId, false, false);
    // The sample area spans x 160 to 199, so x 180 is in its middle, and row 9 is at half the
    // height of 20.
    EXPECT_EQ(solid.pixelColor(180, 9), QColor(Qt::white));
    // Five rows higher the plain background must show, which proves a thin line and not a filled
    // block.
    EXPECT_EQ(solid.pixelColor(180, 4), QColor(0x55, 0x55, 0x55));
    EXPECT_EQ(PenStyleName(4), "Dash Dot Dot");
}

TEST(PopupMenu, BuildsItemsWithTheirNumbersAndMeasuresBelow30000)
{
    CPopupMenu menu;
    QAction* title = menu.AppendTitle(QStringLiteral("Route 3"));
    QAction* item = menu.AppendCheckItem(33, QStringLiteral("Labels"), true);
    EXPECT_EQ(CPopupMenu::ItemId(title), kMenuTitleId);
    EXPECT_FALSE(title->isEnabled());
    EXPECT_FALSE(title->isCheckable());  // a title is never ticked
    EXPECT_EQ(CPopupMenu::ItemId(item), 33);
    EXPECT_TRUE(item->isChecked());

    // The item must be wider than its bare text, because the tick square and margins need room as
    // well.
    const QSize measured = menu.MeasureItem(33, QStringLiteral("Labels"));
    EXPECT_TRUE(measured.isValid());
    EXPECT_GT(measured.width(), QFontMetrics(menu.font()).horizontalAdvance("Labels"));
    // From this number on an item gets no size, which shows as an invalid QSize.
    EXPECT_FALSE(menu.MeasureItem(kFirstUnmeasuredId, QStringLiteral("Labels")).isValid());
    // The text passed is empty, so the extra width must come from the item's number alone.
    EXPECT_GT(menu.MeasureItem(kPenStyleFirstId, {}).width(),
              menu.MeasureItem(1, QStringLiteral("Solid")).width());

    // The whole menu draws on its dark background.
    const QImage shown = menu.grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() - 2, shown.height() - 2), QColor(0x55, 0x55, 0x55));
}

TEST(ColourListBox, IsDarkGreyWithWhiteText)
{
    // The constructor has already applied the look, so the palette can be read without showing the
    // list.
    CColourListBox list;
    EXPECT_EQ(list.palette().color(QPalette::Base), QColor(0x55, 0x55, 0x55));
    EXPECT_EQ(list.palette().color(QPalette::Text), QColor(Qt::white));
}

TEST(PropertyGrid, SchemesAndTheNightFlag)
{
    CMyMFCPropertyGridCtrl grid;
    QTreeWidgetItem* group = grid.AddGroup(QStringLiteral("Position"));
    grid.AddProperty(group, QStringLiteral("Latitude"), QStringLiteral("50 45.300 N"));
    SetPropertyGridColourScheme(&grid, 1);
    EXPECT_EQ(grid.colourScheme, 1);
    EXPECT_EQ(grid.palette().color(QPalette::Base), QColor(0xD6, 0xD6, 0xD6));
    EXPECT_EQ(group->background(0).color(), QColor(0x55, 0x55, 0x55));
    // Night colours replace those of the scheme, but the scheme number stays stored, as the check
    // after the refused scheme 8 shows.
    SetPropertyGridNightMode(&grid, true);
    EXPECT_TRUE(grid.night);
    EXPECT_EQ(grid.palette().color(QPalette::Base), QColor(0, 0, 0));
    // Column 1 holds the property's value; child 0 is the "Latitude" row added above.
    EXPECT_EQ(group->child(0)->foreground(1).color(), QColor(0xC0, 0xC0, 0xC0));
    SetPropertyGridColourScheme(&grid, 8);  // not a scheme: nothing changes
    EXPECT_EQ(grid.colourScheme, 1);
    EXPECT_EQ(grid.palette().color(QPalette::Base), QColor(0, 0, 0));
}
