#include "controls/ListCtrl.h"

#include "controls/BaseEdit.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/ConfigFile.h"
#include "foundation/FileReadLimit.h"
#include "foundation/RegisteredMessages.h"
#include "foundation/AngleText.h"
#include "platform/qt/MessagePosting.h"

#include <QComboBox>
#include <QToolButton>

#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QLineEdit>
#include <QApplication>
#include <QFocusEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// An owner dialog that answers the list's questions.
struct Owner : QWidget {
    Owner()
    {
        auto* map = new platform::qt::MessageMap(this);
        map->On(UM_LIST_START_EDIT, [this](const platform::RegisteredMessage& m) -> std::intptr_t {
            starts.push_back(static_cast<int>(m.wParam));
            *reinterpret_cast<bool*>(m.lParam) = allowEdit;
            return 0;
        });
        map->On(UM_LIST_VALIDATE, [this](const platform::RegisteredMessage& m) -> std::intptr_t {
            const auto* r = reinterpret_cast<const ListEditResult*>(m.lParam);
            validated.push_back(r->text);
            return acceptValue ? 0 : -1;
        });
    }
    bool allowEdit = true;
    bool acceptValue = true;
    std::vector<int> starts;
    std::vector<std::string> validated;
};

void Fill(CMyListCtrl& list)
{
    list.AddColumn("Name");
    list.AddColumn("Latitude", 1);
    list.AddColumn("Depth", 1);
    const char* rows[][3] = {{"Bravo", "50\xB0 40'.000N", "12.5"},
                             {"alpha", "10\xB0 00'.000S", "3"},
                             {"Charlie", "05\xB0 00'.000N", "-1"}};
    for (int i = 0; i < 3; ++i) {
        list.InsertItem(i, rows[i][0]);
        list.SetItemText(i, 1, rows[i][1]);
        list.SetItemText(i, 2, rows[i][2]);
    }
}

std::vector<std::string> Column(const CMyListCtrl& list, int column)
{
    std::vector<std::string> cells;
    for (int i = 0; i < list.GetItemCount(); ++i)
        cells.push_back(list.GetItemText(i, column));
    return cells;
}

}  // namespace

TEST(MyListCtrl, SortsByTextNumberAndLatitude)
{
    CMyListCtrl list;
    Fill(list);
    EXPECT_EQ(list.GetColumnCount(), 3);
    list.RenumberItems();
    list.SetSortColumn(0);  // first click on column 0: ascending
    list.SortByText();
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"Bravo", "Charlie", "alpha"}));
    list.SetSortColumn(2);  // another column: the direction stays
    list.SortByNumber();
    EXPECT_EQ(Column(list, 2), (std::vector<std::string>{"-1", "3", "12.5"}));
    list.SetSortColumn(1);
    list.SetSortColumn(1);  // flips to descending
    list.SortByLatitude();
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"Bravo", "Charlie", "alpha"}));
}

TEST(MyListCtrl, SelectionHelpers)
{
    CMyListCtrl list;
    Fill(list);
    list.SelectItem(2, true);
    list.SelectItem(0, true);
    std::vector<int> selected;
    EXPECT_EQ(list.GetSelectedItems(selected), 2);
    EXPECT_EQ(selected, (std::vector<int>{0, 2}));
    list.SelectItem(2, false);
    list.GetSelectedItems(selected);
    EXPECT_EQ(selected, (std::vector<int>{0}));
    list.SelectItem(-1, true);
    EXPECT_EQ(list.ClearSelection(), 3);
    EXPECT_EQ(list.GetSelectedItems(selected), 0);
}

TEST(MyListCtrl, CellColoursFollowTheScheme)
{
    CMyListCtrl list;
    Fill(list);
    EXPECT_TRUE(list.SetColourScheme(2));
    EXPECT_FALSE(list.SetColourScheme(9));
    EXPECT_EQ(list.colourScheme, 2);
    list.alternateRowColour = 0x0000FF;
    list.UpdateColours();
    const auto back = [&](int row) { return list.Model()->data(list.Model()->index(row, 0), Qt::BackgroundRole).value<QBrush>().color(); };
    EXPECT_EQ(back(1), QColor(255, 0, 0));       // odd row
    EXPECT_EQ(back(0), QColor(0xCC, 0xFF, 0xCC)); // scheme 2's background
}

TEST(MyListCtrl, InPlaceEditNeedsTheOwnersConsent)
{
    Owner owner;
    owner.resize(400, 300);
    auto* list = new CMyListCtrl(&owner);
    list->resize(400, 300);
    Fill(*list);
    list->numericColumns = {2};
    owner.show();

    owner.allowEdit = false;
    EXPECT_FALSE(list->EditCell(0, 2));
    EXPECT_EQ(owner.starts, (std::vector<int>{2}));

    owner.allowEdit = true;
    ASSERT_TRUE(list->EditCell(0, 2));
    CBaseEdit* editor = list->InPlaceEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "7x.5");  // the letter is no number character
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(list->GetItemText(0, 2), "7.5");
    EXPECT_EQ(owner.validated, (std::vector<std::string>{"7.5"}));

    // A value the owner refuses leaves the old text.
    owner.acceptValue = false;
    ASSERT_TRUE(list->EditCell(1, 0));
    editor = list->InPlaceEditor();
    editor->selectAll();
    QTest::keyClicks(editor, "Delta");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(list->GetItemText(1, 0), "alpha");

    // Escape takes nothing; read-only columns never open.
    owner.acceptValue = true;
    ASSERT_TRUE(list->EditCell(2, 0));
    editor = list->InPlaceEditor();
    QTest::keyClicks(editor, "zzz");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(list->GetItemText(2, 0), "Charlie");
    EXPECT_EQ(owner.validated.back(), "Charlie");  // asked with the old text
    list->readOnlyColumns = {0};
    EXPECT_FALSE(list->EditCell(2, 0));
}

TEST(MyListCtrl, LatitudeCellsEditThroughTheAngleMask)
{
    TestSettingsDrive drive;
    Owner owner;
    auto* list = new CMyListCtrl(&owner);
    list->resize(400, 300);
    Fill(*list);
    list->latitudeColumns = {1};
    list->angleFormat = ANGLE_DM;
    owner.show();
    ASSERT_TRUE(list->EditCell(0, 1));
    CBaseEdit* editor = list->InPlaceEditor();
    editor->selectAll();
    QTest::keyClicks(editor, "4512S");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(list->GetItemText(0, 1).substr(0, 9), "45\xB0 12'.0");
    EXPECT_EQ(list->GetItemText(0, 1).back(), 'S');
}

TEST(MyListCtrl, ColumnStateIsWrittenWhenTheListGoes)
{
    TestSettingsDrive drive;
    {
        CMyListCtrl list;
        list.SetControlId(1201);
        for (int k = 0; k < 5; ++k)
            list.AddColumn("C" + std::to_string(k));
    }
    CConfigFile file;
    ASSERT_TRUE(file.OpenForRead("List Control 1201 Column State"));
    int lines = 0;
    std::string line;
    while (file.ReadString(line))
        ++lines;
    EXPECT_EQ(lines, 5);
}

// A folder where a list's column state goes: every list window of that id closes as ever, and
// the failed save is said once per run by the file's name.
TEST(MyListCtrl, AColumnStateThatCannotBeSavedIsSaidOnce)
{
    TestSettingsDrive drive;
    const std::string path = CConfigFile().MakeFilePath("List Control 1202 Column State");
    std::filesystem::create_directories(path);
    ReadRefusalsHere refusals;
    for (int window = 0; window < 2; ++window) {
        CMyListCtrl list;
        list.SetControlId(1202);
        list.AddColumn("C");
    }
    const std::vector<std::string> said = refusals.Take();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("\"" + path + "\""), std::string::npos) << said[0];
}

TEST(MyListCtrl, AListWithoutAControlIdWritesItsColumnStateToo)
{
    TestSettingsDrive drive;
    {
        CMyListCtrl list;
        for (int k = 0; k < 3; ++k)
            list.AddColumn("C" + std::to_string(k));
    }
    CConfigFile file;
    ASSERT_TRUE(file.OpenForRead("List Control 0 Column State"));
    int lines = 0;
    std::string line;
    while (file.ReadString(line))
        ++lines;
    EXPECT_EQ(lines, 3);
}

TEST(MyListCtrl, ASecondClickOpensAnEditorOnlyWhenTheOwnerAsksForEditing)
{
    Owner owner;
    auto* list = new CMyListCtrl(&owner);
    list->resize(400, 300);
    Fill(*list);
    owner.show();
    const QPoint cell = list->visualRect(list->Model()->index(1, 0)).center();
    // A report: two clicks on the same row open nothing and ask the owner nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    EXPECT_EQ(list->InPlaceEditor(), nullptr);
    EXPECT_TRUE(owner.starts.empty());
    // Turned on by an owner that answers: the second click on the focused row edits.
    list->editLabels = true;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    EXPECT_NE(list->InPlaceEditor(), nullptr);
    EXPECT_EQ(owner.starts, std::vector<int>{1 * 65536});
}

TEST(MyListCtrl, AutoSizeFillsTheClientWidth)
{
    CMyListCtrl list;
    list.resize(600, 200);
    Fill(list);
    list.AutoSizeColumns(true);
    int sum = 0;
    for (int k = 0; k < list.GetColumnCount(); ++k)
        sum += list.columnWidth(k);
    EXPECT_EQ(sum, list.viewport()->width());
}

TEST(MyListCtrl, ComboAndButtonColumns)
{
    Owner owner;
    auto* map = new platform::qt::MessageMap(&owner);
    std::vector<std::pair<int, int>> presses;
    map->On(UM_LIST_SET_ITEMS, [](const platform::RegisteredMessage& m) -> std::intptr_t {
        auto* choices = reinterpret_cast<std::vector<std::string>*>(m.lParam);
        if ((m.wParam & 0xFFFF) == 0)
            *choices = {"Alpha", "Bravo", "Charlie"};
        return 0;
    });
    map->On(UM_LIST_BUTTON_PRESS, [&](const platform::RegisteredMessage& m) -> std::intptr_t {
        presses.emplace_back(static_cast<int>(m.wParam), static_cast<int>(m.lParam));
        return 0;
    });
    auto* list = new CMyListCtrl(&owner);
    list->resize(400, 300);
    Fill(*list);
    list->comboColumns = {0, 2};
    list->buttonColumns = {1};
    owner.show();

    ASSERT_TRUE(list->EditCell(0, 0));
    QComboBox* combo = list->InPlaceCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Bravo"));  // the cell's own entry
    emit combo->activated(2);
    EXPECT_EQ(list->GetItemText(0, 0), "Charlie");
    EXPECT_EQ(owner.validated.back(), "Charlie");

    // Nobody offers choices for column 2: no drop-down.
    EXPECT_FALSE(list->EditCell(0, 2));

    ASSERT_TRUE(list->EditCell(2, 1));
    QToolButton* button = list->InPlaceButton();
    ASSERT_NE(button, nullptr);
    const QRect cell = list->visualRect(list->Model()->index(2, 1));
    EXPECT_EQ(button->geometry().right(), cell.right());
    EXPECT_EQ(button->width(), cell.height());
    button->click();
    EXPECT_EQ(presses, (std::vector<std::pair<int, int>>{{2, 1}}));
}

TEST(MyListCtrl, ComboAndButtonEndWithEscapeReturnAndFocusLoss)
{
    Owner owner;
    auto* map = new platform::qt::MessageMap(&owner);
    map->On(UM_LIST_SET_ITEMS, [](const platform::RegisteredMessage& m) -> std::intptr_t {
        *reinterpret_cast<std::vector<std::string>*>(m.lParam) = {"Alpha", "Bravo", "Charlie"};
        return 0;
    });
    auto* list = new CMyListCtrl(&owner);
    auto* elsewhere = new QLineEdit(&owner);
    list->resize(400, 250);
    elsewhere->setGeometry(0, 260, 100, 20);
    Fill(*list);
    list->comboColumns = {0};
    list->buttonColumns = {1};
    owner.show();
    owner.activateWindow();
    const auto settle = [] {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };

    // Escape: the cell keeps its text, the owner is asked with it, the combo goes.
    ASSERT_TRUE(list->EditCell(0, 0));
    QComboBox* combo = list->InPlaceCombo();
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(2);
    QTest::keyClick(combo, Qt::Key_Escape);
    settle();
    EXPECT_EQ(list->InPlaceCombo(), nullptr);
    EXPECT_EQ(list->GetItemText(0, 0), "Bravo");
    EXPECT_EQ(owner.validated, std::vector<std::string>{"Bravo"});
    EXPECT_FALSE(list->editing);

    // Return takes the entry shown.
    ASSERT_TRUE(list->EditCell(1, 0));
    combo = list->InPlaceCombo();
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(2);
    QTest::keyClick(combo, Qt::Key_Return);
    settle();
    EXPECT_EQ(list->InPlaceCombo(), nullptr);
    EXPECT_EQ(list->GetItemText(1, 0), "Charlie");
    EXPECT_EQ(owner.validated.back(), "Charlie");

    // A click elsewhere (the focus leaves): closed without a change.
    ASSERT_TRUE(list->EditCell(2, 0));
    combo = list->InPlaceCombo();
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(0);
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(combo, &out);
    settle();
    EXPECT_EQ(list->InPlaceCombo(), nullptr);
    EXPECT_EQ(list->GetItemText(2, 0), "Charlie");
    EXPECT_EQ(owner.validated.size(), 2u);
    EXPECT_FALSE(list->editing);

    // The "..." button goes when the focus leaves it, and with Escape.
    ASSERT_TRUE(list->EditCell(0, 1));
    QToolButton* button = list->InPlaceButton();
    ASSERT_NE(button, nullptr);
    QFocusEvent away(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(button, &away);
    settle();
    EXPECT_EQ(list->InPlaceButton(), nullptr);
    ASSERT_TRUE(list->EditCell(0, 1));
    ASSERT_NE(list->InPlaceButton(), nullptr);
    QTest::keyClick(list->InPlaceButton(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(list->InPlaceButton(), nullptr);
}

TEST(MyListCtrl, HeaderIsAsTallAsTheLongestTitle)
{
    CMyListCtrl list;
    list.AddColumn("Name");
    const int oneLine = list.horizontalHeader()->height();
    list.AddColumn("Speed\nover\nground", 1);
    EXPECT_EQ(list.horizontalHeader()->height() - 8, 3 * (oneLine - 8));
}

TEST(MyListCtrl, HeaderDrawsTitlesInTheSchemeColours)
{
    CMyListCtrl list;
    list.resize(300, 200);
    list.AddColumn("Name", 0, 150);
    list.AddColumn("Depth", 1, 150);
    ASSERT_TRUE(list.SetColourScheme(2));  // header 008000 on 80FF80 text (BBGGRR)
    EXPECT_EQ(list.Header()->backgroundColour, 0x008000u);
    EXPECT_EQ(list.Header()->textColour, 0x80FF80u);
    list.show();
    const QImage image = list.Header()->grab().toImage();
    const QColor background(0x00, 0x80, 0x00);
    const QColor text(0x80, 0xFF, 0x80);
    // The section's inside is the background; the title is drawn in the text colour somewhere
    // near the middle of each section.
    EXPECT_EQ(image.pixelColor(10, image.height() / 2), background);
    for (int section = 0; section < 2; ++section) {
        int textPixels = 0;
        for (int x = section * 150 + 40; x < section * 150 + 110; ++x)
            for (int y = 2; y < image.height() - 2; ++y) {
                const QColor c = image.pixelColor(x, y);
                textPixels += c.green() > 0xC0 && c.red() > 0x40 ? 1 : 0;
            }
        EXPECT_GT(textPixels, 5) << section;
    }
    // Night variant of the same scheme changes the header colours too.
    list.night = true;
    list.SetColourScheme(2);
    EXPECT_EQ(list.Header()->backgroundColour, 0x004000u);
}

TEST(MyListCtrl, CheckBoxesFollowTheirRows)
{
    Owner owner;
    auto* list = new CMyListCtrl(&owner);
    list->resize(400, 300);
    Fill(*list);
    EXPECT_FALSE(list->SetCheck(0, true));  // no check boxes yet
    list->SetCheckBoxes(true);
    EXPECT_TRUE(list->SetCheck(0, true));   // Bravo
    EXPECT_FALSE(list->SetCheck(3, true));
    EXPECT_FALSE(list->GetCheck(-1));
    list->RenumberItems();
    list->SetSortColumn(0);
    list->SortByText();  // Bravo, Charlie, alpha
    EXPECT_TRUE(list->GetCheck(0));
    EXPECT_FALSE(list->GetCheck(2));

    // A click on the box of the focused row ticks it and opens no editor (in a list whose
    // owner asks for editing).
    list->editLabels = true;
    owner.show();
    list->SelectItem(2, true);
    const QRect cell = list->visualRect(list->Model()->index(2, 0));
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = cell;
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_TRUE(list->GetCheck(2));
    EXPECT_EQ(list->InPlaceEditor(), nullptr);
    EXPECT_TRUE(owner.starts.empty());
    // A click on the text of the same row edits it as usual.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 5, cell.center().y()));
    EXPECT_NE(list->InPlaceEditor(), nullptr);
}

TEST(MyListCtrl, ComboChoicesShowTheOwnersImages)
{
    Owner owner;
    auto* map = new platform::qt::MessageMap(&owner);
    ListImageList images;
    for (const QColor c : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        QPixmap p(8, 8);
        p.fill(c);
        images.emplace_back(p);
    }
    int imageAsks = 0;
    map->On(UM_LIST_SET_ITEMS, [](const platform::RegisteredMessage& m) -> std::intptr_t {
        *reinterpret_cast<std::vector<std::string>*>(m.lParam) = {"Red", "Green", "Blue"};
        return 0;
    });
    map->On(UM_LIST_IMAGE_LIST, [&](const platform::RegisteredMessage& m) -> std::intptr_t {
        ++imageAsks;
        if ((m.wParam & 0xFFFF) == 0)
            *reinterpret_cast<const ListImageList**>(m.lParam) = &images;
        return 0;
    });
    std::vector<int> chosenImages;
    map->On(UM_LIST_VALIDATE, [&](const platform::RegisteredMessage& m) -> std::intptr_t {
        chosenImages.push_back(reinterpret_cast<const ListEditResult*>(m.lParam)->image);
        return 0;
    });
    auto* list = new CMyListCtrl(&owner);
    list->resize(400, 300);
    Fill(*list);
    list->comboColumns = {0, 2};
    owner.show();

    ASSERT_TRUE(list->EditCell(1, 0));
    QComboBox* combo = list->InPlaceCombo();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemIcon(1).pixmap(8, 8).toImage().pixelColor(4, 4), QColor(Qt::green));
    emit combo->activated(2);
    EXPECT_EQ(list->GetItemText(1, 0), "Blue");

    // Without images the combo has plain entries and reports no image.
    ASSERT_TRUE(list->EditCell(1, 2));
    combo = list->InPlaceCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->itemIcon(0).isNull());
    emit combo->activated(0);
    EXPECT_EQ(chosenImages, (std::vector<int>{2, -1}));
    EXPECT_EQ(imageAsks, 2);
}

TEST(MyListCtrl, EmptyAreaCarriesTheRowStripesAndColumnColours)
{
    CMyListCtrl list;
    list.resize(300, 300);
    list.AddColumn("A", 0, 100);
    list.AddColumn("B", 0, 100);
    list.InsertItem(0, "x");
    list.InsertItem(1, "y");
    list.SetColourScheme(0);  // white background
    list.alternateRowColour = 0x0000FF;  // red
    list.UpdateColours();
    list.show();
    const int rowHeight = list.rowHeight(0);
    const QImage image = list.viewport()->grab().toImage();
    // Row 3 (odd, below the last row) is red across the whole width; row 2 stays white, and
    // the real odd row 1 is red beside the last column too.
    EXPECT_EQ(image.pixelColor(50, 3 * rowHeight + rowHeight / 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(250, 3 * rowHeight + rowHeight / 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(50, 2 * rowHeight + rowHeight / 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(250, rowHeight + rowHeight / 2), QColor(Qt::red));

    // Column colours: the first column's colour runs to the bottom of the client area.
    list.SetColumnColour(0, 0x00FF00);
    const QImage coloured = list.viewport()->grab().toImage();
    EXPECT_EQ(coloured.pixelColor(50, 250), QColor(Qt::green));
    EXPECT_EQ(coloured.pixelColor(150, 250), QColor(Qt::white));
}
