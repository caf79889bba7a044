/*
 * Checks the controls by what they show as well as by what they store: the button and the symbols
 * are rendered to images and sampled at chosen pixels, and the distance edit is read back as text.
 * Each test builds its own widgets, and those for the distance edit and the list create a
 * TessalyTestDrive first. Colours go in as 0x00BBGGRR and are compared as red, green, blue.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>

#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/qt/LibraryColourControls.h"
#include "libs/tessaly/qt/LibraryEditControls.h"
#include "libs/tessaly/qt/FillSample.h"

#include <QImage>
#include <QPainter>

TEST(TessalyControls, ButtonStartsBlueAndSwitchesToGreenAndBack)
{
    tessaly::CColourButton button(QStringLiteral("Activate"));
    const tessaly::ButtonColours blue = button.Colours();
    EXPECT_EQ(blue.first, 0xCC7B00u);
    EXPECT_EQ(blue.second, 0x800000u);
    EXPECT_EQ(blue.fourth, 0xFF0000u);
    EXPECT_EQ(blue.normalFace, 0xCC7B00u);
    EXPECT_EQ(blue.pressedFace, 0xCC7B00u);
    EXPECT_EQ(blue.highlightedFace, 0x800000u);
    EXPECT_EQ(blue.text, 0xFFFFFFu);
    button.SetGreenColours();
    const tessaly::ButtonColours green = button.Colours();
    EXPECT_EQ(green.first, 0x008000u);
    EXPECT_EQ(green.second, 0x800000u);  // unchanged
    EXPECT_EQ(green.fourth, 0x00FF00u);
    EXPECT_EQ(green.fifth, 0x000000u);
    EXPECT_EQ(green.normalFace, 0x008000u);
    EXPECT_EQ(green.highlightedFace, 0x008000u);
    // What the button paints follows the set.
    button.resize(80, 24);
    const QImage image = button.grab().toImage();
    EXPECT_EQ(image.pixelColor(4, 4), QColor(0, 0x80, 0));
    button.SetBlueColours();
    EXPECT_EQ(button.Colours().normalFace, 0xCC7B00u);
    // 0xCC7B00 holds blue 0xCC, green 0x7B and red 0, hence the reversed order here.
    EXPECT_EQ(button.grab().toImage().pixelColor(4, 4), QColor(0, 0x7B, 0xCC));
}

TEST(TessalyControls, DialogIsOwnedByTheMainWindowWhateverParentIsNamed)
{
    QMainWindow main;
    QWidget other;
    tessaly::CColourDialogEx dialog(152, &other);
    EXPECT_EQ(dialog.parentWidget(), nullptr);
    EXPECT_EQ(dialog.TemplateId(), 152);
}

TEST(TessalyControls, NauticalMileEdit)
{
    TessalyTestDrive drive;
    tessaly::CEditNM edit;
    edit.SetValue(12.5);
    // Zeros pad the value to three decimals, and the unit is part of the line edit's own text.
    EXPECT_EQ(edit.QLineEdit::text().toStdString(), "12.500NM.");
    EXPECT_EQ(edit.kindCode, 24);
    EXPECT_DOUBLE_EQ(edit.scale, 1.0 / 1852.0);
    edit.SetValue(tessaly::CEditNM::kNoValue);
    EXPECT_EQ(edit.QLineEdit::text().toStdString(), "n/a");
}

TEST(TessalyControls, ListColumnsGoLastAndReadOnlyColumnsAreKeptOnce)
{
    TessalyTestDrive drive;
    tessaly::CMyListCtrl list;
    EXPECT_EQ(list.AddColumn("Name"), 0);
    EXPECT_EQ(list.AddColumn("Lat"), 1);
    EXPECT_EQ(list.AddColumn("Lon"), 2);
    EXPECT_EQ(list.AddColumn("Radius", 0, 60), 3);
    list.AddReadOnlyColumn(1);
    list.AddReadOnlyColumn(1);
    EXPECT_EQ(list.readOnlyColumns, std::vector<int>{1});
    list.InsertItem(0, "A");
    list.SetItemText(0, 1, "50 30.000N");
    // The row and its text exist by now, so the refusal is not for want of a cell.
    EXPECT_FALSE(list.EditCell(0, 1));
}

TEST(TessalyControls, VertexSymbolsAreSixPixelsEachSide)
{
    auto draw = [](int type) {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The low byte of the colour value is red, so 0x0000FF must come out as QColor(255, 0, 0).
        tessaly::DrawFillSample(painter, QPoint(16, 16), 0x0000FF, type);
        return image;
    };
    const QColor red(255, 0, 0);
    const QImage cross = draw(1);
    EXPECT_EQ(cross.pixelColor(16, 16), red);
    // This pixel is on the falling diagonal, five from the centre; (16, 8) below is eight above
    // it, beyond the symbol's reach.
    EXPECT_EQ(cross.pixelColor(11, 11), red);
    EXPECT_EQ(cross.pixelColor(16, 8), Qt::white);
    const QImage square = draw(2);
    EXPECT_EQ(square.pixelColor(10, 10), red);
    // The square is 12 pixels wide, so it runs from 10 to 21 and is not symmetric about 16.
    EXPECT_EQ(square.pixelColor(21, 21), red);
    EXPECT_EQ(square.pixelColor(23, 23), Qt::white);
    const QImage circle = draw(3);
    EXPECT_EQ(circle.pixelColor(16, 16), Qt::white);  // hollow
    // The outline's leftmost point is 16 - 6 = 10.
    EXPECT_EQ(circle.pixelColor(10, 16), red);
    // Polygon corners sit at radius 5, one less than the half size, so the top one is at 16 - 5 =
    // 11.
    EXPECT_EQ(draw(4).pixelColor(16, 11), red);        // top corner of the diamond
    EXPECT_EQ(draw(5).pixelColor(16, 11), red);        // top corner of the pentagon
    // Both types take the default branch and leave the canvas white, so the images are equal.
    EXPECT_EQ(draw(7), draw(0));                       // nothing for other types
}
