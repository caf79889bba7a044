// The navigation console at the size it first opens with, on the demo with a fix and a route
// followed: no row's name or value is cut short.
#include "app/ConsolePane.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FrameLayout.h"
#include "instruments/Gps.h"
#include "instruments/Vessel.h"
#include "outside/panes/PropertyGrid.h"
#include "routes/Route.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidgetItemIterator>

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

TEST(ConsoleFirstSize, NoRowIsCutShortWithAFixAndARouteFollowed)
{
    DemoFrame demo;
    CMainFrame& frame = *demo;
    auto* console = qobject_cast<CConsolePane*>(frame.GetPane(framelayout::kConsolePane));
    ASSERT_NE(console, nullptr);
    console->show();

    // A route across Fishguard Bay towards Strumble Head, followed from its first leg.
    CRoute route;
    const double points[][2] = {{52.02, -4.95}, {52.05, -5.02}, {52.03, -5.08}};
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
    for (const char* time : {"120000.00", "120001.00"}) {
        ReceiveSentences(frame, {std::string("$GPGGA,") + time + ",5200.000,N,00454.000,W,1,09,0.9,5.0,M,47.0,M,,",
                                 std::string("$GPRMC,") + time + ",A,5200.000,N,00454.000,W,6.0,315.0,151226,,,A"});
    }
    QApplication::processEvents();

    panes::CPropertyGrid& grid = *console->Grid();
    ASSERT_TRUE(grid.IsGroupShown(kConsoleGps));
    ASSERT_TRUE(grid.IsGroupShown(kConsoleWaypoint));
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
    EXPECT_GE(rowsChecked, 8);
    // Latitude, longitude, the waypoint's ETA and the route's arrival among them.
    EXPECT_TRUE(grid.IsItemShown(kConsoleGps, 1));
    EXPECT_TRUE(grid.IsItemShown(kConsoleGps, 2));
    EXPECT_TRUE(grid.IsItemShown(kConsoleWaypoint, 9)) << "ETA";
    EXPECT_TRUE(grid.IsItemShown(kConsoleWaypoint, 12)) << "arrival";

    vessel.SetActiveWaypoint(nullptr);
    vessel.SetActiveRoute(nullptr);
}

}  // namespace
