#include "controls/ListCtrl.h"

#include "controls/BaseEdit.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/ConfigFile.h"
#include "foundation/RegisteredMessages.h"
#include "foundation/AngleText.h"
#include "platform/qt/MessagePosting.h"

#include <QComboBox>
#include <QToolButton>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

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

TEST(MyListCtrl, HeaderIsAsTallAsTheLongestTitle)
{
    CMyListCtrl list;
    list.AddColumn("Name");
    const int oneLine = list.horizontalHeader()->height();
    list.AddColumn("Speed\nover\nground", 1);
    EXPECT_EQ(list.horizontalHeader()->height() - 8, 3 * (oneLine - 8));
}
