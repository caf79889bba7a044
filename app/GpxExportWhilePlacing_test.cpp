// Overlays > GPX > Export Waypoint, Routes and Boundaries to GPX chosen while a chart tool is
// placing waypoints, a boundary or a route: the export ends the tool first, and the file holds
// what was placed and nothing of the object that follows the mouse.
#include "app/ChartWindowRules.h"
#include "app/ChildFrame.h"
#include "app/DemoFrameTestSupport.h"
#include "app/ModalWindowForTests.h"
#include "app/MouseForTests.h"
#include "app/ObjectCommands.h"
#include "app/OverlayRules.h"
#include "app/PlacedChartFrameTest.h"
#include "charts/ChartNames.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "foundation/DataFolders.h"
#include "overlays/GpxExport.h"
#include "overlays/qt/GpxDialogs.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using mouse_test::Click;
using mouse_test::Send;

// The search resumes one character past each hit, so overlapping occurrences count too: "aa" is
// found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class GpxExportWhilePlacingTest : public PlacedChartFrameTest {
protected:
    void SetUp() override
    {
        PlacedChartFrameTest::SetUp();
        GetWaypointList().SetFileName("WDB1");
        GetRouteList().SetFileName("RDB1");
        GetBoundaryList().SetFileName("BDB1");
    }
};

}  // namespace

TEST_F(GpxExportWhilePlacingTest, TheExportCarriesOnlyWhatWasPlaced)
{
    // The first case places two waypoints after choosing the command once, so it relies on this
    // option being on.
    ASSERT_TRUE(ProgramOptions.AllowMultipleWaypoints);
    enum Tool { kWaypoints, kBoundary, kRoute };
    const struct {
        const char* what;
        Tool tool;
        std::size_t waypoints, routePoints;  // in the file: <wpt> and <rtept> elements
    } cases[] = {
        {"two waypoints placed", kWaypoints, 2, 0},
        {"a boundary of three marks placed (its route closes on the first)", kBoundary, 0, 4},
        {"a route of two points placed", kRoute, 0, 2},
    };
    const QPoint clicks[] = {{60, 50}, {160, 140}, {60, 200}};
    const QPoint resting(260, 70);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The object lists are global and outlive each case's frame. Uncleared, the two waypoints
        // of the first case would still be there for the boundary case, which expects none.
        EmptyLists();
        auto frame = MakeFrame();
        CQuorlView* view = mouse_test::ShowWithStartCharts(*frame);
        ASSERT_NE(view, nullptr);

        switch (c.tool) {
        case kWaypoints: ASSERT_TRUE(ChooseMenuCommand(*frame, objcommands::kAddWaypointByMouse)); break;
        case kBoundary: ASSERT_TRUE(frame->OnWindowCommand(kCmdBoundaryByMouse)); break;
        case kRoute: ASSERT_TRUE(frame->OnWindowCommand(kCmdRouteByMouse)); break;
        }
        // The boundary takes all three clicks; the other tools take the first two, so the third
        // position is used by the boundary alone.
        const int placing = c.tool == kBoundary ? 3 : 2;
        for (int i = 0; i < placing; ++i) Click(*view, clicks[i]);
        // The resting position differs from every clicked one. If the export took in the object
        // under the mouse, the first case would count three waypoints instead of two.
        Send(*view, QEvent::MouseMove, resting);  // the next one follows the mouse and rests here
        // The tool must still be running here, or the closing check for TOOL_NONE would prove
        // nothing about the export.
        ASSERT_NE(CQuorlView::GetToolState(), TOOL_NONE);

        const std::string path = GpxExportPath("ExportGPX");
        // A file left at this path earlier could pass for this export's output. Removing one that
        // does not exist is no error.
        std::filesystem::remove(path);
        EXPECT_TRUE(modal_test::WhileOpen<CExportToGPX>(
            [&] { return ChooseMenuCommand(*frame, menurules::kGpxExport); },
            [](CExportToGPX& dialog) {
                dialog.Export();
                dialog.accept();
            }));
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file.good()) << path;
        const std::string gpx{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        // The trailing space matches opening tags that carry attributes; closing tags such as
        // "</wpt>" are not counted.
        EXPECT_EQ(Count(gpx, "<wpt "), c.waypoints) << gpx;
        EXPECT_EQ(Count(gpx, "<rtept "), c.routePoints) << gpx;
        EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE) << "the export ends the tool first, keeping what was placed";

        frame->StopEverything();
    }
}
