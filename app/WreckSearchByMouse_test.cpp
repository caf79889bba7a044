// Overlays > Wrecks > Start Search Area with Mouse over a chart window: the circle dragged on
// the chart starts the frame's wreck thread, which reads the wreck file and finds the wrecks
// inside the circle.
#include "app/AppTestSupport.h"
#include "app/MainFrame.h"
#include "app/OverlayRules.h"
#include "charts/CatalogueTestCharts.h"
#include "charts/ChartNames.h"
#include "charts/qt/ChartWindows.h"
#include "charts/qt/GeoTIFFChildFrm.h"
#include "chartview/QuorlView.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/DataFolders.h"
#include "foundation/ProgramOptions.h"
#include "outside/notifex/RecordingSink.h"
#include "overlays/OverlayTestBytes.h"
#include "overlays/Wrecks.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

void Mouse(QWidget* view, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

// Runs the event loop until the condition holds, for at most ten seconds.
bool ProcessEventsUntil(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// A wreck file of the overlays folder holding one wreck at each position (radians).
void WriteWreckFile(const std::vector<tagXY>& positions)
{
    overlay_test::Bytes bytes;
    int number = 0;
    for (const tagXY& at : positions) {
        WreckDataDef wreck;
        wreck.SetNumber(++number);
        wreck.SetWreckCategory(1);
        wreck.SetPosition(at.x, at.y);
        bytes.raw(std::string(wreck.bytes.begin(), wreck.bytes.end())).u8(0);
        bytes.str("Wreck " + std::to_string(number)).str("").str("").str("").str("");
    }
    ASSERT_TRUE(quorl::test::WriteFileBytes(GetOverlaysFolder() + "/Wrecks_JAN_2025.OVL", bytes.str()));
}

class WreckSearchByMouseTest : public ::testing::Test {
protected:
    TestSettingsDrive settings;
    notifex::RecordingSink sink;
    ProgramOptionsDef saved = ProgramOptions;

    void SetUp() override
    {
        CQuorlView::UseForChartWindows();
        UseLoopbackUdpPort();
        const std::string path = GetChartGtxPath("1111");
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::string error;
        ASSERT_TRUE(chartfile::WriteChartFile(path, charttest::PlacedChart("1111", 50000, 600, 400, 0, 0), &error))
            << error;
    }
    void TearDown() override
    {
        SetChartViewFactory(nullptr);
        ProgramOptions = saved;
    }
};

}  // namespace

TEST_F(WreckSearchByMouseTest, TheDraggedCircleRunsTheWreckThreadAndFindsTheWrecksInside)
{
    CMainFrame frame;
    frame.resize(1000, 800);
    frame.show();
    CGeoTIFFChildFrm* window = OpenChartWindow(frame.MdiArea(), frame.GetChartCatalogue(), "1111");
    ASSERT_NE(window, nullptr);
    frame.MdiArea()->setActiveSubWindow(window);
    auto* view = qobject_cast<CQuorlView*>(window->GetActiveView());
    ASSERT_NE(view, nullptr);
    const QPoint centre(view->width() / 2, view->height() / 2);
    tagXY inside, outside;
    ASSERT_TRUE(view->PositionAt(centre, inside, false));
    outside = {inside.x + 0.01, inside.y + 0.01};  // some 60 km away
    WriteWreckFile({inside, outside});

    QAction* start = frame.FindCommand(menurules::kWreckSearchAreaByMouse);
    ASSERT_NE(start, nullptr);
    start->trigger();
    ASSERT_EQ(CQuorlView::GetToolState(), TOOL_WRECK_SEARCH_START);
    Mouse(view, QEvent::MouseMove, centre, Qt::NoButton, Qt::NoButton);
    Mouse(view, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    const QPoint rim = centre + QPoint(60, 0);
    Mouse(view, QEvent::MouseMove, rim, Qt::NoButton, Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, rim, Qt::LeftButton, Qt::NoButton);

    CWreckList& found = *frame.GetWreckSearchList();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !found.empty(); })) << "no search result reached the frame";
    ASSERT_EQ(found.size(), 1u);
    ASSERT_NE(found[0], nullptr);
    EXPECT_EQ(found[0]->name, "Wreck 1");
    EXPECT_NEAR(found[0]->data.Longitude(), inside.x, 1e-12);
    EXPECT_EQ(found.searchMethod, CWreckList::kRadius);
    EXPECT_EQ(frame.GetWreckList()->size(), 2u);  // the thread read the whole file
    frame.StopEverything();
}
