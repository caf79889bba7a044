/*
 * Checks which departure the dialog preselects and gives back, using made-up streams and a single
 * leg whose still-water time is easy to work out. The sort state outlives a dialog, so tests that
 * depend on it reset it first. Departure 12 is the planned time, and the numbers step by an hour.
 */
#include "routes/qt/BestDepartureTimeDlg.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "controls/ListCtrl.h"
#include "routes/BestDepartureList.h"
#include "routes/Route.h"

namespace {

constexpr double kT = 800'000'000.0;

// One leg of 5 nautical miles, which at 5 knots takes an hour, shown as 01:00. The distance is set
// by hand on the first point once both are in, since the positions, 0.001 radians apart, would
// give only about 3.4 miles.
CRoute TwoPoints()
{
    CRoute route;
    for (int i = 0; i < 2; ++i) {
        CWaypoint w;
        w.position = {0.0, 0.87 + 0.001 * i};
        route.AppendPoint(w);
    }
    route.GetPointAt(1)->legDistance = 5 * kMetresPerNauticalMile;
    route.GetPointAt(1)->bearing = 0.0;
    return route;
}

TEST(BestDepartureDlg, SelectsTheShortestPassageAndGivesBackItsDeparture)
{
    ResetBestDepartureSortStateForTests();
    CRoute route = TwoPoints();
    // Only a departure exactly five hours after the planned one meets a stream, running along the
    // leg's bearing of 0.0, so row 12 + 5 = 17 is the shortest. The exact comparison works because
    // a double holds these whole seconds without rounding.
    const LegStreamSource streams = [](const tagXY&, const tagXY&, double t) {
        return LegStream{true, "A", 0.0, t == kT + 5 * 3600.0 ? 3.0 : 0.0};
    };
    CBestDepartureTimeSelectDlg dialog(route, streams, kT, 5.0);
    EXPECT_EQ(dialog.List()->GetItemCount(), 25);
    EXPECT_EQ(dialog.SelectedDeparture(), 17);
    dialog.OnOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Chosen(), kT + 5 * 3600.0);
}

TEST(BestDepartureDlg, CalmWaterChoosesTheFirstRowAndSortingByDurationIsKept)
{
    ResetBestDepartureSortStateForTests();
    CRoute route = TwoPoints();
    // Slack water known on every leg at every hour.
    const LegStreamSource calm = [](const tagXY&, const tagXY&, double) { return LegStream{true, "C", 0.0, 0.0}; };
    {
        CBestDepartureTimeSelectDlg dialog(route, calm, kT, 5.0);
        EXPECT_EQ(dialog.SelectedDeparture(), 0);
        dialog.OnHeaderClicked(kDurationColumn);
        EXPECT_EQ(dialog.SelectedDeparture(), 0);
        EXPECT_EQ(dialog.List()->GetItemText(0, 4), "01:00");
    }
    // The first dialog is gone by now; the new one takes over the order it left behind.
    CBestDepartureTimeSelectDlg again(route, calm, kT, 5.0);
    EXPECT_EQ(GetBestDepartureSortState(), kDurationColumn + 1);
    EXPECT_EQ(again.SelectedDeparture(), 0);
    // Row 12 is the planned departure itself.
    again.List()->ClearSelection();
    // Finds the row by its stored number, as its place depends on the sort order.
    for (int i = 0; i < again.List()->GetItemCount(); ++i)
        if (again.List()->GetItemData(i) == 12)
            again.List()->SelectItem(i, true);
    again.OnOk();
    EXPECT_EQ(again.Chosen(), kT);
    ResetBestDepartureSortStateForTests();
}

TEST(BestDepartureDlg, OkWithoutASelectionDoesNothing)
{
    CRoute route = TwoPoints();
    CBestDepartureTimeSelectDlg dialog(route, {}, kT, 0.0);  // no speed: nothing to choose
    EXPECT_EQ(dialog.SelectedDeparture(), -1);
    dialog.OnOk();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

// With no stream known on any leg every row is the still-water time: the rows are marked, the
// note says so and the planned departure is offered, not the one twelve hours before it.
TEST(BestDepartureDlg, SaysWhenNoStreamIsKnown)
{
    ResetBestDepartureSortStateForTests();
    CRoute route = TwoPoints();
    const LegStreamSource unknown = [](const tagXY&, const tagXY&, double) { return LegStream{false, "U", 0.0, 0.0}; };
    CBestDepartureTimeSelectDlg dialog(route, unknown, kT, 5.0);
    EXPECT_EQ(dialog.SelectedDeparture(), 12);
    EXPECT_FALSE(dialog.StreamNote()->isHidden());
    EXPECT_EQ(dialog.StreamNote()->text().toStdString(),
              "No tidal stream is known on any leg: every passage is timed in still water.");
    for (int i = 0; i < dialog.List()->GetItemCount(); ++i)
        EXPECT_EQ(dialog.List()->GetItemText(i, kDurationColumn), "01:00 *");

    // Every stream known: no mark, no note.
    const LegStreamSource known = [](const tagXY&, const tagXY&, double) { return LegStream{true, "K", 0.0, 0.0}; };
    CBestDepartureTimeSelectDlg plain(route, known, kT, 5.0);
    EXPECT_TRUE(plain.StreamNote()->isHidden());
    EXPECT_EQ(plain.List()->GetItemText(0, kDurationColumn), "01:00");
}

}  // namespace
