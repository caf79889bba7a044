/*
 * Drives the boundary list model without widgets. The fixture fills a list with four boundaries
 * and opens a model over it, with a scripted function in place of the boundary sheet and a counter
 * in place of the database write. The cases click headers, select rows and run the commands, then
 * compare the rows, the list itself and the number of saves. Rows and columns count from 0 while
 * GetAt counts from 1. Answers to message boxes must be scripted before the call that asks.
 */
#include "routes/qt/BoundaryListDialogModel.h"

#include <gtest/gtest.h>

#include "controls/TestSettingsDrive.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/BoundaryList.h"

namespace {

CBoundary Named(const std::string& name, bool display = true, bool entry = true)
{
    CBoundary b;
    b.name = name;
    b.display = display;
    b.alarmOnEntry = entry;
    return b;
}

// Positions 1 to 4 are Harbour, BNDRY10, BNDRY2 and 12 Mile, which is the exact reverse of
// ascending name order. A sorted view therefore differs from database order in each row, so a
// command that took a row for a position would hit the wrong boundary.
struct BoundaryListWindow : ::testing::Test {
    BoundaryListWindow()
    {
        for (const char* name : {"Harbour", "BNDRY10", "BNDRY2", "12 Mile"})
            list.Add(Named(name));
        list.name = "BDB1";
    }
    BoundaryListDialogModel Open(int sortMode)
    {
        // `edit` is looked up when the sheet is called, so a test can change the answer after the
        // model is open. With none set the answer is 2, a cancel. Both functions point into the
        // fixture, which outlives the model.
        return BoundaryListDialogModel(list, sortMode, [this](CBoundary& b) { return edit ? edit(b) : 2; },
                                       [this] { return ++saves; });
    }
    std::vector<std::string> Column(const BoundaryListDialogModel& m, int c) const
    {
        std::vector<std::string> texts;
        for (int r = 0; r < m.Rows().RowCount(); ++r)
            texts.push_back(m.Rows().Text(r, c));
        return texts;
    }

    // Declared first, so it is set up before the list and goes after it. The first sort mode read
    // in a test expects -1, which needs a place without a settings file.
    TestSettingsDrive drive;
    notifex::RecordingSink boxes;
    CBoundaryList list;
    std::function<int(CBoundary&)> edit;
    int saves = 0;
};

TEST(CompareBoundaryNames, OrdersDefaultNamesByNumberAndDigitsFirst)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // BNDRY2 and BNDRY10 agree in their first five characters, so 2 against 10 decides. "12 Mile"
    // comes after "3 Mile" because 12 is greater than 3, though as text it would come first. The
    // empty and the one- and two-letter names cover the branch for names shorter than five
    // characters.
    const Case cases[] = {
        {"BNDRY2", "BNDRY10", -1}, {"BNDRY10", "BNDRY2", 1}, {"harbour", "HARBOUR", 0}, {"Alpha", "beta", -1},
        {"12 Mile", "Alpha", -1},  {"Alpha", "3 Mile", 1},   {"12 Mile", "3 Mile", 1},   {"A", "A", 0},
        {"", "", 0},               {"AB", "ABC", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareBoundaryNames(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST_F(BoundaryListWindow, OpensWithTheStoredSortModeAndTheFirstRowSelected)
{
    EXPECT_EQ(BoundaryListDialogModel::ReadSortMode(), -1);  // no settings file yet
    auto m = Open(2);
    EXPECT_EQ(m.Title(), "Boundary Database - BDB1");
    EXPECT_EQ(Column(m, 1), (std::vector<std::string>{"12 Mile", "BNDRY2", "BNDRY10", "Harbour"}));
    EXPECT_EQ(m.ArrowColumn(), 1);
    EXPECT_TRUE(m.ArrowAscending());
    EXPECT_EQ(m.Rows().Selection(), (std::vector<int>{0}));
    // The number column shows the position in the database and not the row: 12 Mile was added
    // fourth and stands first as 00004.
    EXPECT_EQ(Column(m, 0), (std::vector<std::string>{"00004", "00003", "00002", "00001"}));
}

// (sort mode, header clicks) -> (sort mode, arrow up)
TEST_F(BoundaryListWindow, HeaderClicksSetAndReverseTheSortColumn)
{
    struct Case {
        int stored;
        std::vector<int> clicks;
        int mode;
        bool ascending;
    };
    // A mode is the 0-based column plus one, negative for descending. Clicking column 1 in mode 2
    // gives -2 and a second click 2 again. Another column starts ascending, so -1 with a click on
    // column 1 gives 2. Mode 0 names no column, and the first click sets one.
    const Case cases[] = {
        {2, {1}, -2, false}, {2, {1, 1}, 2, true}, {-1, {1}, 2, true}, {0, {0}, 1, true}, {3, {3}, 4, true},
        {9, {}, 9, true},
    };
    for (const Case& c : cases) {
        auto m = Open(c.stored);
        for (int column : c.clicks)
            m.OnColumnClick(column);
        EXPECT_EQ(m.SortMode(), c.mode);
        EXPECT_EQ(m.ArrowAscending(), c.ascending);
    }
    auto outOfRange = Open(9);
    EXPECT_EQ(outOfRange.ArrowColumn(), -1);
    // Mode 9 matches no column, so there is no arrow and the rows stay in database order.
    EXPECT_EQ(Column(outOfRange, 1), (std::vector<std::string>{"Harbour", "BNDRY10", "BNDRY2", "12 Mile"}));
}

TEST_F(BoundaryListWindow, SortModeSurvivesCloseAndReopen)
{
    auto m = Open(1);
    m.OnColumnClick(1);
    // The first click moves the sort from column 0 to column 1, mode 2, and this one reverses it
    // to -2. Close writes that value and ReadSortMode fetches it back.
    m.OnColumnClick(1);
    m.Close();
    EXPECT_EQ(BoundaryListDialogModel::ReadSortMode(), -2);
}

// (selection) -> (buttons)
TEST_F(BoundaryListWindow, ButtonsFollowTheSelection)
{
    // Under mode 1 the rows follow the positions, so the hidden boundary at position 2 is row 1 in
    // the cases below.
    list.GetAt(2)->display = false;
    auto m = Open(1);
    struct Case {
        std::vector<int> rows;
        bool properties, display, remove;
        const char* displayText;
    };
    // Only Remove works on several rows. With two rows selected the text falls back to "Display",
    // although both of those boundaries are displayed.
    const Case cases[] = {
        {{}, false, false, false, "Display"},
        {{0}, true, true, true, "Hide"},
        {{1}, true, true, true, "Display"},
        {{0, 2}, false, false, true, "Display"},
    };
    for (const Case& c : cases) {
        m.Select(c.rows);
        const auto b = m.GetButtons();
        EXPECT_EQ(b.properties, c.properties);
        EXPECT_EQ(b.display, c.display);
        EXPECT_EQ(b.remove, c.remove);
        EXPECT_EQ(b.displayText, c.displayText);
        const auto menu = m.ContextMenu();
        EXPECT_TRUE(menu[2].enabled);  // Add
        EXPECT_EQ(menu[3].enabled, c.remove);
    }
}

TEST_F(BoundaryListWindow, PropertiesOnASortedRowUpdatesThatBoundaryOnly)
{
    auto m = Open(2);  // 12 Mile, BNDRY2, BNDRY10, Harbour
    // Row 2 of the name order is BNDRY10, position 2 in the list. Renamed to Anchorage it must
    // sort up to row 1, while Harbour at position 1 stays untouched.
    m.Select({2});
    edit = [](CBoundary& b) {
        b.name = "Anchorage";
        b.alarmOnEntry = false;
        return 1;
    };
    EXPECT_TRUE(m.Properties());
    EXPECT_EQ(list.GetAt(2)->name, "Anchorage");
    EXPECT_EQ(list.GetAt(1)->name, "Harbour");
    EXPECT_EQ(Column(m, 1), (std::vector<std::string>{"12 Mile", "Anchorage", "BNDRY2", "Harbour"}));
    EXPECT_EQ(m.Rows().Text(1, 3), "On Exit");
    EXPECT_EQ(saves, 1);

    edit = [](CBoundary&) { return 2; };  // cancelled: the sheet leaves the boundary alone
    EXPECT_FALSE(m.Properties());
    EXPECT_EQ(list.GetAt(2)->name, "Anchorage");
    EXPECT_EQ(saves, 1);
}

TEST_F(BoundaryListWindow, HidingWhileSortedByDisplayMovesTheRow)
{
    // Mode -3 is column 2 descending, which puts "Yes" above "No". All four boundaries start
    // displayed, so the one hidden here drops to the last row, 3.
    auto m = Open(-3);  // "Yes" rows first
    m.Select({0});
    // Taken before the toggle because the row moves. The object index counts from 0, hence the + 1
    // for GetAt.
    const int object = m.Rows().SelectedObjects()[0];
    EXPECT_TRUE(m.ToggleDisplay());
    EXPECT_FALSE(list.GetAt(object + 1)->display);
    EXPECT_EQ(m.Rows().Text(3, 2), "No");
    EXPECT_EQ(m.Rows().ObjectAt(3), object);
    // The text turns to "Display" only if the selection went along with the moved row; the new row
    // 0 is still displayed and would give "Hide".
    EXPECT_EQ(m.GetButtons().displayText, "Display");
    EXPECT_EQ(saves, 1);
}

TEST_F(BoundaryListWindow, AddAppendsWhatTheSheetConfirmed)
{
    auto m = Open(1);
    std::string offered;
    edit = [&](CBoundary& b) {
        offered = b.name;
        return 2;
    };
    EXPECT_FALSE(m.Add());
    EXPECT_EQ(list.GetCount(), 4);
    // With four boundaries in the list the new one is offered the default name for position 5. The
    // cancelled sheet adds nothing and saves nothing, so the count of saves at the end is 1.
    EXPECT_EQ(offered, "BNDRY5");
    edit = [](CBoundary& b) {
        b.marks.resize(3);
        return 1;
    };
    EXPECT_TRUE(m.Add());
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_EQ(m.Rows().Text(4, 1), "BNDRY5");
    EXPECT_EQ(m.Rows().Text(4, 0), "00005");
    EXPECT_EQ(saves, 1);
}

// Removing rows of a sorted list removes the boundaries shown in those rows.
TEST_F(BoundaryListWindow, RemoveTakesTheBoundariesOfTheSelectedRows)
{
    auto m = Open(2);  // 12 Mile, BNDRY2, BNDRY10, Harbour
    // These rows are 12 Mile at position 4 and Harbour at position 1, the two ends of the list.
    // Answering No must leave both and save nothing.
    m.Select({0, 3});
    boxes.Script({notifex::kNo});
    EXPECT_FALSE(m.Remove());
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(boxes.boxes.back().text, "Are you sure you want to remove the selected boundaries?");

    boxes.Script({notifex::kYes});
    EXPECT_TRUE(m.Remove());
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(1)->name, "BNDRY1");  // BNDRY10 renumbered to its new position
    EXPECT_EQ(list.GetAt(2)->name, "BNDRY2");
    // BNDRY10 moved from position 2 to 1 and took the name BNDRY1, while BNDRY2 at its new
    // position 2 keeps its name. The remaining rows keep their order from before the removal, so
    // BNDRY2 still stands first.
    EXPECT_EQ(Column(m, 1), (std::vector<std::string>{"BNDRY2", "BNDRY1"}));
    EXPECT_EQ(Column(m, 0), (std::vector<std::string>{"00002", "00001"}));
    EXPECT_EQ(m.Rows().Selection(), (std::vector<int>{0}));
    EXPECT_EQ(saves, 1);
}

TEST_F(BoundaryListWindow, RemovingTheFirstOfThreeSelectsTheNewFirstRow)
{
    // Takes away 12 Mile, leaving three boundaries. A single selected row is named in the
    // question; several get the general wording.
    list.RemoveAt(4);
    auto m = Open(1);
    m.Select({0});
    boxes.Script({notifex::kYes});
    EXPECT_TRUE(m.Remove());
    EXPECT_EQ(boxes.boxes.back().text, "Are you sure you want to remove the boundary - \"Harbour\"?");
    EXPECT_EQ(Column(m, 0), (std::vector<std::string>{"00001", "00002"}));
    EXPECT_EQ(m.Rows().Selection(), (std::vector<int>{0}));

    // Removing all rows leaves nothing to select, so the buttons must go off.
    m.Select({0, 1});
    boxes.Script({notifex::kYes});
    EXPECT_TRUE(m.Remove());
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(m.GetButtons().properties);
    EXPECT_FALSE(m.GetButtons().remove);
}

}  // namespace
