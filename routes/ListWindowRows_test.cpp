#include "routes/ListWindowRows.h"

#include <gtest/gtest.h>

namespace {

// Rows over objects named by letters, sorted by name descending.
ListWindowRows SortedDescending(const std::vector<std::string>& names)
{
    ListWindowRows rows;
    rows.Reset(static_cast<int>(names.size()));
    for (int o = 0; o < static_cast<int>(names.size()); ++o)
        rows.SetTexts(o, {FiveDigitNumber(o + 1), names[static_cast<std::size_t>(o)]});
    rows.Sort([&](int a, int b) { return -rows.ObjectText(a, 1).compare(rows.ObjectText(b, 1)); });
    return rows;
}

std::vector<std::string> Shown(const ListWindowRows& rows)
{
    std::vector<std::string> names;
    for (int r = 0; r < rows.RowCount(); ++r)
        names.push_back(rows.Text(r, 1));
    return names;
}

TEST(ListWindowRows, RowsShowTheirObjectsAfterASort)
{
    const ListWindowRows rows = SortedDescending({"B", "D", "A", "C"});
    EXPECT_EQ(Shown(rows), (std::vector<std::string>{"D", "C", "B", "A"}));
    EXPECT_EQ(rows.ObjectAt(0), 1);
    EXPECT_EQ(rows.RowOf(2), 3);
    EXPECT_EQ(rows.ObjectAt(4), -1);
    EXPECT_EQ(rows.Text(9, 0), "");
}

// Removing the objects of selected rows, last object first, removes exactly the objects shown
// in those rows whatever the order of the rows.
TEST(ListWindowRows, RemovingTheObjectsOfSortedRowsRemovesThoseObjects)
{
    struct Case {
        std::vector<int> selectedRows;
        std::vector<std::string> remaining;
    };
    const Case cases[] = {
        {{0}, {"C", "B", "A"}},
        {{0, 1}, {"B", "A"}},
        {{1, 3}, {"D", "B"}},
        {{0, 1, 2, 3}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list{"B", "D", "A", "C"};  // the database, in its own order
        ListWindowRows rows = SortedDescending(list);
        rows.Select(c.selectedRows);
        std::vector<int> objects = rows.SelectedObjects();
        std::sort(objects.rbegin(), objects.rend());
        for (int o : objects) {
            list.erase(list.begin() + o);
            rows.RemoveObject(o);
        }
        EXPECT_EQ(Shown(rows), c.remaining);
        // Every row still names the object it shows.
        for (int r = 0; r < rows.RowCount(); ++r)
            EXPECT_EQ(list[static_cast<std::size_t>(rows.ObjectAt(r))], rows.Text(r, 1));
        EXPECT_TRUE(rows.Selection().empty());
    }
}

TEST(ListWindowRows, SelectionFollowsItsObjectsThroughASort)
{
    ListWindowRows rows;
    rows.Reset(3);
    for (int o = 0; o < 3; ++o)
        rows.SetTexts(o, {std::string(1, static_cast<char>('A' + o))});
    rows.Select({2, 0, 2, 7});
    EXPECT_EQ(rows.Selection(), (std::vector<int>{0, 2}));
    rows.Sort([&](int a, int b) { return b < a ? -1 : (b > a ? 1 : 0); });
    EXPECT_EQ(rows.SelectedObjects().size(), 2u);
    EXPECT_EQ(rows.Selection(), (std::vector<int>{0, 2}));  // C and A now at rows 0 and 2
    rows.AppendObject({"D"});
    EXPECT_EQ(rows.Text(3, 0), "D");
    EXPECT_EQ(FiveDigitNumber(12), "00012");
}

}  // namespace
