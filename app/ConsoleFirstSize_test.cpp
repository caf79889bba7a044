// The navigation console on the demo with a fix and a route followed, at the size it first
// opens with and after an alarm has widened its name column: no row's name or value is cut
// short.
#include "app/ConsolePane.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FrameLayout.h"
#include "instruments/Gps.h"
#include "instruments/Vessel.h"
#include "outside/panes/PropertyGrid.h"
#include "routes/Boundary.h"
#include "routes/BoundaryList.h"
#include "routes/Route.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidgetItemIterator>

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// Every shown row's name and value fit the part of their cell the grid shows; returns the
// number of rows checked.
int CheckNoRowIsCut(panes::CPropertyGrid& grid)
{
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const QFontMetrics metrics(grid.font());
    int rowsChecked = 0;
    for (QTreeWidgetItemIterator it(&grid); *it; ++it) {
        QTreeWidgetItem* item = *it;
        if (!item->parent() || item->isHidden() || item->parent()->isHidden()) continue;
        for (int column = 0; column < 2; ++column) {
            const QString text = item->text(column);
            if (text.isEmpty()) continue;
            QRect cell = grid.visualRect(grid.indexFromItem(item, column));
            cell.setRight(std::min(cell.right(), grid.viewport()->width() - 1));
            EXPECT_LE(metrics.horizontalAdvance(text) + 2 * margin, cell.width())
                << item->text(0).toStdString() << ": " << text.toStdString();
        }
        ++rowsChecked;
    }
    return rowsChecked;
}

TEST(ConsoleFirstSize, NoRowIsCutShortWithAFixARouteFollowedAndABoundaryAlarm)
{
    struct Case {
        const char* name;
        bool boundaryEntered;  // the fixes lie inside a boundary that alarms on entry
    } cases[] = {{"first size", false}, {"boundary alarm", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DemoFrame demo;
        CMainFrame& frame = *demo;
        auto* console = qobject_cast<CConsolePane*>(frame.GetPane(framelayout::kConsolePane));
        ASSERT_NE(console, nullptr);
        console->show();
        // The window layout as every start after the first brings it back: the panes at the
        // widths they had, not at the widths they would ask for.
        QApplication::processEvents();
        frame.restoreState(frame.saveState());

        // A passage from Fishguard Bay north through the Irish Sea, followed from its first
        // leg: the ranges take three digits before the decimal point.
        CRoute route;
        const double points[][2] = {{52.02, -4.95}, {54.20, -5.40}, {55.40, -6.00}};
        for (const auto& p : points) {
            CWaypoint waypoint;
            waypoint.name = "MARK";
            waypoint.position = {p[1] * kDeg, p[0] * kDeg};
            route.AppendPoint(waypoint);
        }
        route.activePoint = 1;
        CVessel& vessel = *frame.GetVessel();
        vessel.SetActiveRoute(&route);
        vessel.SetActiveWaypoint(route.GetActivePointWaypoint());

        // A box around the fixes.
        CBoundaryList& boundaries = ::GetBoundaryList();
        boundaries.RemoveAll();
        if (c.boundaryEntered) {
            CBoundary boundary;
            boundary.name = "Turbot Bank";
            boundary.alarmOnEntry = true;
            const double corners[][2] = {{51.995, -4.91}, {51.995, -4.89}, {52.02, -4.89}, {52.02, -4.91}};
            for (const auto& corner : corners) {
                BoundaryMarkDef mark;
                mark.name = "B";
                mark.position = {corner[1] * kDeg, corner[0] * kDeg};
                boundary.AddMark(mark);
            }
            boundaries.Add(boundary);
        }
        const char* fixes[][2] = {{"120000.00", "5200.000"}, {"120001.00", "5200.600"}};
        for (const auto& fix : fixes) {
            const std::string time = fix[0], latitude = fix[1];
            ReceiveSentences(frame, {"$GPGGA," + time + "," + latitude + ",N,00454.000,W,1,09,0.9,5.0,M,47.0,M,,",
                                     "$GPRMC," + time + ",A," + latitude + ",N,00454.000,W,6.0,315.0,151226,,,A"});
        }
        QApplication::processEvents();

        panes::CPropertyGrid& grid = *console->Grid();
        ASSERT_TRUE(grid.IsGroupShown(kConsoleGps));
        ASSERT_TRUE(grid.IsGroupShown(kConsoleWaypoint));
        EXPECT_EQ(grid.IsItemShown(kConsoleAlarms, 3), c.boundaryEntered) << "boundary alarm";
        EXPECT_GE(CheckNoRowIsCut(grid), 8);
        // Latitude, longitude, the waypoint's range, ETA and the route's arrival among them.
        EXPECT_TRUE(grid.IsItemShown(kConsoleGps, 1));
        EXPECT_TRUE(grid.IsItemShown(kConsoleGps, 2));
        EXPECT_TRUE(grid.IsItemShown(kConsoleWaypoint, 5)) << "range";
        EXPECT_TRUE(grid.IsItemShown(kConsoleWaypoint, 9)) << "ETA";
        EXPECT_TRUE(grid.IsItemShown(kConsoleWaypoint, 12)) << "arrival";

        boundaries.RemoveAll();
        vessel.SetActiveWaypoint(nullptr);
        vessel.SetActiveRoute(nullptr);
    }
}

}  // namespace
