#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>

#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/qt/LibraryColourControls.h"
#include "libs/tessaly/qt/LibraryEditControls.h"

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
    EXPECT_FALSE(list.EditCell(0, 1));
}
