// The route sheet driven like a user: the position table's layout controls, the picture, and
// Ok or Cancel checked against the route database.

#include "routes/qt/RouteSheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

#include "controls/ColourPropertySheet.h"
#include "controls/EditNumber.h"
#include "controls/ListCtrl.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/ActivationTestFakes.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSupport.h"

namespace {

using activation_test::At;

// Gives each test its own temporary drive holding the database "RDB1" with one route, "Solent", of
// five waypoints at latitudes 50.1 to 50.5 degrees. The order of the members matters: drive comes
// before the environment variables that point to it, and the lists and the vessel before the
// activation context built from them.
struct RouteSheet : ::testing::Test {
    RouteSheet()
    {
        SetRouteDatabaseFolder(drive.folder());
        routes.name = "RDB1";
        CRoute r;
        r.name = "Solent";
        for (int i = 1; i <= 5; ++i)
            r.AppendPoint(At("Solent.WP" + std::to_string(i), 50.0 + i / 10.0, -1.0));
        routes.Add(r);
        EXPECT_EQ(routes.Write(), 1);
        // The picture is saved in the user's Pictures folder, and HOME points to this drive.
        std::filesystem::create_directories(drive.path() / "Pictures");
    }
    // The database folder is set for the whole process, so it is reset before the temporary drive
    // goes away.
    ~RouteSheet() override { SetRouteDatabaseFolder(""); }
    int FilePoints() const
    {
        // Reads into a fresh list, so the count comes from the file and not from the routes in
        // memory.
        CRouteList read;
        read.name = "RDB1";
        read.Read();
        return read.GetAt(1)->GetPointCount();
    }

    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv home{"HOME", drive.path().c_str()};
    quorl::test::ScopedEnv xdg{"XDG_CONFIG_HOME", drive.path().c_str()};
    CWaypointList waypoints;
    CRouteList routes;
    activation_test::Vessel vessel;
    ActivationContext activation{routes, waypoints, vessel, {}};
    notifex::RecordingSink sink;
};

TEST_F(RouteSheet, PositionPageLaysOutBlocksAndSavesThePicture)
{
    CRoute& route = *routes.GetAt(1);
    CRoutePositionListPP page;
    // Positions are in radians, and the factor is one degree. The limit of 50.35 degrees leaves
    // the points at 50.1, 50.2 and 50.3 inside, hence the count of 3.
    page.SetData(&route, [](const tagXY& p) { return p.y < 50.35 * 0.017453292519943295; }, nullptr);
    EXPECT_EQ(page.OnChartCount(), 3);
    EXPECT_EQ(page.Table()->GetItemCount(), 5);
    // Entry 1 means two blocks of two columns each, and five points then need three rows.
    page.ColumnsCombo()->setCurrentIndex(1);  // two blocks
    EXPECT_EQ(page.Table()->GetColumnCount(), 4);
    EXPECT_EQ(page.Table()->GetItemCount(), 3);
    EXPECT_EQ(page.RowsEdit()->GetValue(), 3);
    // Three points are left for the two blocks, so two rows are enough.
    page.ChartOnlyCheck()->setChecked(true);
    EXPECT_EQ(page.Table()->GetItemCount(), 2);
    // Setting the value does not count as finishing an edit, so the signal is sent by hand. Zero
    // rows is not kept: the three points end up in one block of three rows.
    page.RowsEdit()->SetValue(0);
    emit page.RowsEdit()->editingFinished();
    EXPECT_EQ(page.Table()->GetColumnCount(), 2);
    EXPECT_EQ(page.Table()->GetItemCount(), 3);

    // A second settings object reads back what the handlers wrote. The row count was changed last,
    // so byColumns is false.
    RouteWaypointPositionsSettings saved;
    saved.Read();
    EXPECT_TRUE(saved.onChartOnly);
    EXPECT_FALSE(saved.byColumns);

    const QImage picture = page.MakePicture();
    EXPECT_FALSE(picture.isNull());
    // This pixel lies in the blue bar behind the route name.
    EXPECT_EQ(picture.pixelColor(1, 1), QColor(0, 0, 255));
    const std::string path = page.OnJpeg();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(std::filesystem::exists(path));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, "JPEG Saved to\n" + path);

    // A save that fails for real (the process may write no more than 64 bytes) keeps the
    // picture an earlier press saved and says the file and the reason, once.
    const std::string earlier = quorl::test::ReadFileBytes(path);
    // Drops the box of the successful save, so that the count below covers the failed one alone.
    sink.boxes.clear();
    {
        // The limit holds for this block only and is lifted before the file is read again.
        const quorl::test::FileSizeLimit limit(64);
        EXPECT_EQ(page.OnJpeg(), "");
    }
    const std::string after = quorl::test::ReadFileBytes(path);
    // Compared as a bool, so a failure prints the two sizes instead of the bytes of both pictures.
    EXPECT_TRUE(after == earlier) << after.size() << " bytes where " << earlier.size() << " were";
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, "The picture could not be saved:\n\n\"" + path + "\": the system said \"File too large\".");
}

TEST_F(RouteSheet, OkWritesTheRouteAndCancelLeavesTheDatabase)
{
    RouteSheetContext context{activation, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {}, {}};
    // Cancel goes first: it must leave all five points, while Ok then removes one for good.
    for (const bool ok : {false, true}) {
        // EditRoute blocks in the sheet's own event loop, so the answer is queued beforehand and
        // runs once that loop has started.
        QTimer::singleShot(0, [ok] {
            auto* sheet = qobject_cast<CColourPropertySheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->windowTitle(), "Route Properties - Solent");
            EXPECT_EQ(sheet->GetPageCount(), 2);  // no waypoints page given
            if (ok)
                sheet->accept();
            else
                sheet->reject();
        });
        // The page would do this through its own controls; here the copy is changed directly.
        context.waypointsPage = [](CRoute& working, int) {
            // Runs before the sheet opens. Returning null adds no page, which leaves the plan and
            // the positions as the two pages counted above.
            working.DeletePoint(1, true);
            return nullptr;
        };
        EXPECT_EQ(EditRoute(context, *routes.GetAt(1), 1), ok ? 1 : 2);
        EXPECT_EQ(routes.GetAt(1)->GetPointCount(), ok ? 4 : 5);
        // The file is checked as well as the list, since Ok has to write the database and Cancel
        // must not change it.
        EXPECT_EQ(FilePoints(), ok ? 4 : 5);
    }
}

TEST_F(RouteSheet, RouteOfOneWaypointIsRefused)
{
    RouteSheetContext context{activation, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {}, {}};
    context.waypointsPage = [](CRoute& working, int) {
        // Removes points 2 to 5 of the working copy and leaves one, too few for a route.
        working.DeletePoints(2, working.GetPointCount());
        return nullptr;
    };
    QTimer::singleShot(0, [] { qobject_cast<CColourPropertySheet*>(QApplication::activeModalWidget())->accept(); });
    // The sheet was accepted, yet the result is 2 as for Cancel, and the original route keeps its
    // five points.
    EXPECT_EQ(EditRoute(context, *routes.GetAt(1), 1), 2);
    EXPECT_EQ(routes.GetAt(1)->GetPointCount(), 5);
    // The context has no showError, so the message goes to the Notifex box, which the sink
    // records.
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text,
              "Route - \"Solent\" only consists of 1 waypoint. A route must consist of at least 2 waypoints.\n");
}

}  // namespace
