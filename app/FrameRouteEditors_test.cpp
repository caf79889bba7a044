// The frame's route sheet: the route's waypoints page first, then the passage plan and the
// position table; Cancel leaves the route database as it was. The route database window and the
// boundary sheet reach the sheets through the editors the frame hands them.

#include "app/FrameRouteEditors.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "controls/ColourPropertySheet.h"
#include "controls/TestSettingsDrive.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/ActivationTestFakes.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include <QDialog>
#include "routes/qt/BoundarySheet.h"
#include "routes/qt/RouteWindowServices.h"
#include "tests/support/TestSupport.h"

namespace {

using activation_test::At;

TEST(FrameRouteEditors, RouteSheetOpensOnTheFramesObjectsAndCancelChangesNothing)
{
    TestSettingsDrive settings;
    QSettings profile{QString::fromStdString((settings.drive.path() / "profile.ini").string()), QSettings::IniFormat};
    notifex::RecordingSink sink;
    // The frame is given a pointer to `profile`, so `profile` must outlive it; declared after the
    // settings drive, the profile and the sink, the frame is destroyed first.
    CMainFrame frame(nullptr, &profile);
    // Fills the two global editors checked below; the route sheet is later opened through
    // GetRouteEditor() rather than by calling EditFrameRoute directly.
    ConnectFrameRouteEditors(frame);
    ASSERT_TRUE(static_cast<bool>(GetRouteEditor()));
    ASSERT_TRUE(static_cast<bool>(GetBoundaryMarkEditor()));

    CRoute route;
    route.name = "Solent";
    route.AppendPoint(At("Solent.WP1", 50.7, -1.1));
    route.AppendPoint(At("Solent.WP2", 50.6, -1.3));
    int pages = 0;
    // Queued before the sheet opens because the modal call blocks: the timer fires inside the
    // sheet's own event loop, reads the page count and cancels, which lets the call return.
    QTimer::singleShot(0, [&pages] {
        auto* sheet = qobject_cast<CColourPropertySheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        pages = sheet->GetPageCount();
        sheet->reject();
    });
    // The route list is empty, so index 1 is count + 1, a new route; 2 is the result of the
    // cancelled sheet.
    EXPECT_EQ(GetRouteEditor()(route, 1), 2);
    // `pages` starts at 0, so this also fails if the timer never reached the sheet.
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(route.GetPointCount(), 2);
    EXPECT_EQ(frame.GetRouteList()->GetCount(), 0);
}

}  // namespace

namespace {

TEST(FrameRouteEditors, WaypointDatabaseAndRouteFromDatabaseOpenOverTheFramesLists)
{
    TestSettingsDrive settings;
    QSettings profile{QString::fromStdString((settings.drive.path() / "profile.ini").string()), QSettings::IniFormat};
    notifex::RecordingSink sink;
    CMainFrame frame(nullptr, &profile);
    CWaypointList& waypoints = *frame.GetWaypointList();
    // Later checks are relative to this count, so the list need not start empty.
    const int before = waypoints.GetCount();
    waypoints.Add(At("Nab", 50.667, -0.950));
    QString title;
    QTimer::singleShot(0, [&title] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        title = window->windowTitle();
        window->close();
    });
    OpenFrameWaypointDatabase(frame);
    EXPECT_EQ(title, "Waypoint Database");
    EXPECT_EQ(waypoints.GetCount(), before + 1);

    const int routes = frame.GetRouteList()->GetCount();
    QTimer::singleShot(0, [&title] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        title = window->windowTitle();
        // activeModalWidget() returns a plain QWidget, and reject() belongs to QDialog.
        static_cast<QDialog*>(window)->reject();
    });
    EXPECT_EQ(CreateFrameRouteFromWaypointDatabase(frame), 2);
    // `title` still held the first window's text, so a match shows that the second timer ran.
    EXPECT_EQ(title, "Create Route From Waypoint Database");
    EXPECT_EQ(frame.GetRouteList()->GetCount(), routes);
    // Positions count from 1, so the count itself is the last entry: with `before` at 4, this
    // removes entry 5.
    waypoints.RemoveAt(waypoints.GetCount());
}

}  // namespace
