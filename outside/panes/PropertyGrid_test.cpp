/*
 * Drives the grid by index on a fixture with one group and one row of each kind. The tests read
 * back stored text, flags and colours; what the delegate paints is not looked at. Button presses
 * are counted with a signal spy, and the highlight test runs the event loop so that the grid's own
 * timer can fire.
 */
#include "outside/panes/PropertyGrid.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using panes::CPropertyGrid;
using panes::GroupHighlight;
using panes::ItemColour;

class PropertyGridTest : public testing::Test {
protected:
    // Members are initialised in the order declared, so grid must come first and group before the
    // rows that use it. The rows get the indices 0, 1 and 2.
    CPropertyGrid grid;
    int group = grid.AddGroupItem(QStringLiteral("GPS"));
    int text = grid.AddTextItem(group, QStringLiteral("Latitude"));
    int alarm = grid.AddColourItem(group, QStringLiteral("XTE"));
    int button = grid.AddButtonItem(group, QStringLiteral("Waypoint"), QStringLiteral("Deactvate Waypoint"), 2,
                                    0x0000FFFF);
};

TEST_F(PropertyGridTest, GroupsAndRowsByNumber)
{
    EXPECT_EQ(group, 0);
    EXPECT_EQ(grid.AddGroupItem(QStringLiteral("GYRO")), 1);
    EXPECT_EQ(grid.ItemCount(0), 3);
    EXPECT_EQ(text, 0);
    EXPECT_EQ(button, 2);
    grid.SetItemValue(0, text, QStringLiteral("50\u00B030'.000N"));
    grid.SetItemCaption(0, text, QStringLiteral("Lat"));
    grid.SetGroupCaption(0, QStringLiteral("GPS - Skua"));
    EXPECT_EQ(grid.ItemValue(0, text), QStringLiteral("50\u00B030'.000N"));
    EXPECT_EQ(grid.ItemCaption(0, text), QStringLiteral("Lat"));
    EXPECT_EQ(grid.GroupCaption(0), QStringLiteral("GPS - Skua"));
    // Rows and groups that do not exist are ignored.
    grid.SetItemValue(0, 9, QStringLiteral("x"));
    grid.ShowGroup(7, false);
    // A missing group reads as an empty string and refuses new rows with -1.
    EXPECT_EQ(grid.ItemValue(5, 0), QString());
    EXPECT_EQ(grid.AddTextItem(9, QStringLiteral("none")), -1);
    grid.RemoveAll();
    EXPECT_EQ(grid.GroupCount(), 0);
}

TEST_F(PropertyGridTest, HidingAndShowing)
{
    grid.ShowItem(0, text, false);
    EXPECT_FALSE(grid.IsItemShown(0, text));
    // Row and group have separate flags, so each needs its own call to be shown again.
    grid.ShowGroup(0, false);
    EXPECT_FALSE(grid.IsGroupShown(0));
    grid.ShowGroup(0, true);
    grid.ShowItem(0, text, true);
    EXPECT_TRUE(grid.IsGroupShown(0));
    EXPECT_TRUE(grid.IsItemShown(0, text));
}

TEST_F(PropertyGridTest, AlarmColoursSurviveASchemeChange)
{
    grid.SetItemColour(0, alarm, ItemColour::Error);
    // The colour has to outlast both calls because it is held as item data, not in the look they
    // change.
    SetPropertyGridColourScheme(&grid, 1);
    SetPropertyGridNightMode(&grid, true);
    EXPECT_EQ(grid.GetItemColour(0, alarm), ItemColour::Error);
    grid.SetItemColour(0, alarm, ItemColour::Warning);
    EXPECT_EQ(grid.GetItemColour(0, alarm), ItemColour::Warning);
}

TEST_F(PropertyGridTest, ValuesCannotBeEdited)
{
    // The triggers belong to the view as a whole, so one check covers the rows of every kind.
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(PropertyGridTest, ButtonPressReportsItsData)
{
    // The spy must exist before the first press, as it records only signals emitted after it is
    // connected.
    QSignalSpy pressed(&grid, &CPropertyGrid::ButtonPressed);
    // The button is an item widget in column 1, so it is fetched from the tree by item and column.
    auto* widget = qobject_cast<QPushButton*>(grid.itemWidget(grid.topLevelItem(0)->child(button), 1));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->text(), QStringLiteral("Deactvate Waypoint"));
    widget->click();
    grid.PressButton(0, button);
    grid.PressButton(0, text);  // not a button: nothing
    // One from the click and one from PressButton; the text row adds none.
    ASSERT_EQ(pressed.count(), 2);
    EXPECT_EQ(pressed.at(0).at(0).toInt(), 2);
}

TEST_F(PropertyGridTest, HighlightIsBrief)
{
    grid.Trigger(0);
    EXPECT_EQ(grid.GetGroupHighlight(0), GroupHighlight::Trigger);
    // Starts a second timer, normally while the first is still pending, and only this one carries
    // the current serial. The wait below allows 5000 ms for a period of 400.
    grid.Warning(0);
    EXPECT_EQ(grid.GetGroupHighlight(0), GroupHighlight::Warning);
    // Cleared by the grid itself, once, after the last highlight's period.
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.GetGroupHighlight(0) == GroupHighlight::None; }, 5000));
}

}  // namespace
