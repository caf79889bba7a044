// The casualty commands of program mode 2 over a chart window: the middle button adds a
// casualty at the cursor, kept with OK and removed again with Cancel; the casualty button's
// first casualty; the chart switches of a chart without plans or notices.
#include "app/AppTestSupport.h"
#include "app/CommandRules.h"
#include "app/MainFrame.h"
#include "charts/CatalogueTestCharts.h"
#include "charts/ChartNames.h"
#include "charts/qt/ChartWindows.h"
#include "charts/qt/GeoTIFFChildFrm.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "chartview/QuorlView.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/ProgramOptions.h"
#include "outside/notifex/RecordingSink.h"
#include "tides/qt/CasualtyDialogs.h"

#include <QApplication>
#include <QCursor>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Every test gets a freshly written chart "1111" at the path the chart names give for it, and may
// change ProgramOptions freely, as TearDown puts the options back.
class CasualtyCommandsTest : public ::testing::Test {
protected:
    TestSettingsDrive settings;
    notifex::RecordingSink sink;
    // Copied while the fixture is constructed, before SetUp and the test body, so it holds the
    // options as they stood before the test touched them.
    ProgramOptionsDef saved = ProgramOptions;

    void SetUp() override
    {
        // Chart windows with the program's chart views, as the running program makes them.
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
        // The test's frame is a local of the test body and is already gone here. The factory and
        // ProgramOptions outlive the fixture, so without this they would carry over into the next
        // test.
        SetChartViewFactory(nullptr);
        ProgramOptions = saved;
    }

    // Answers the next casualty dialog with OK or Cancel once it shows.
    static void Answer(bool ok)
    {
        // Called before the click that opens the dialog: a modal dialog holds its caller until it
        // closes, so the answer has to come from a timer that fires in the dialog's own event
        // loop.
        QTimer::singleShot(50, [ok] {
            if (auto* dialog = dynamic_cast<CCasualtyDlg*>(QApplication::activeModalWidget())) {
                if (ok)
                    dialog->accept();
                else
                    dialog->reject();
            } else if (QWidget* other = QApplication::activeModalWidget()) {
                // Some other modal window is closed as well, so that the test goes on to its
                // checks instead of waiting for a user.
                other->close();
            }
        });
    }
};

// The press is delivered synchronously: when this returns, a modal dialog it opened has already
// been closed.
void MiddleClick(QWidget* view, QPoint at)
{
    // The cursor itself is moved too, not only the event's position, since the casualty is
    // expected at the cursor.
    QCursor::setPos(view->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(view->mapToGlobal(at)), Qt::MiddleButton,
                      Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
}

}  // namespace

TEST_F(CasualtyCommandsTest, MiddleButtonAddsACasualtyAtTheCursorOnlyInAisMonitorMode)
{
    CMainFrame frame;
    frame.resize(1000, 800);
    frame.show();
    frame.OpenStartCharts();
    CGeoTIFFChildFrm* window = OpenChartWindow(frame.MdiArea(), frame.GetChartCatalogue(), "1111");
    ASSERT_NE(window, nullptr);
    frame.MdiArea()->setActiveSubWindow(window);
    auto* view = qobject_cast<CQuorlView*>(window->GetActiveView());
    ASSERT_NE(view, nullptr);
    const QPoint at(view->width() / 2, view->height() / 2);
    // The comma operator moves the cursor first and then compares. Some platforms, Wayland among
    // them, ignore setPos, and the position checks below would then mean nothing.
    if (QCursor::setPos(view->mapToGlobal(at)), QCursor::pos() != view->mapToGlobal(at))
        GTEST_SKIP() << "the platform does not move the cursor";
    auto& list = frame.GetCasualty()->casualties;

    // No answer is queued for this click, as no dialog is expected in this mode.
    ProgramOptions.ProgramMode = kVesselMode;
    MiddleClick(view, at);
    EXPECT_TRUE(list.empty());

    ProgramOptions.ProgramMode = kAisMonitorMode;
    Answer(false);
    MiddleClick(view, at);
    EXPECT_TRUE(list.empty());  // cancelled: removed again

    Answer(true);
    MiddleClick(view, at);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "Casualty 1");
    tagXY expected;
    // The expected position is asked of the view for the same pixel, so the check holds at
    // whatever scale and scroll the chart opened.
    ASSERT_TRUE(view->PositionAt(at, expected, false));
    EXPECT_NEAR(list[0].reportedPosition.x, expected.x, 1e-9);
    EXPECT_NEAR(list[0].reportedPosition.y, expected.y, 1e-9);

    // With a casualty the button opens the list instead of adding one.
    QTimer::singleShot(50, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    frame.FindCommand(33304)->trigger();
    EXPECT_EQ(list.size(), 1u);
    frame.StopEverything();
}

TEST_F(CasualtyCommandsTest, PlansAndNoticesOfAChartWithoutThemNeitherTickNorChange)
{
    CMainFrame frame;
    frame.show();
    CGeoTIFFChildFrm* window = OpenChartWindow(frame.MdiArea(), frame.GetChartCatalogue(), "1111");
    if (!window) {
        frame.OpenStartCharts();
        window = qobject_cast<CGeoTIFFChildFrm*>(frame.MdiArea()->activeSubWindow());
    }
    ASSERT_NE(window, nullptr);
    frame.MdiArea()->setActiveSubWindow(window);
    ProgramOptions.DisplayPlans = false;
    const menurules::ChartState state = frame.ChartMenuState();
    EXPECT_TRUE(state.chartOpen);
    EXPECT_FALSE(state.hasPlans);
    EXPECT_EQ(menurules::ChartItem(menurules::kPlans, state), (menurules::ItemState{false, false, {}}));
    frame.FindCommand(menurules::kTemporaryNoticesButton)->trigger();
    // The notices switch is a flag of the document, not a program option, so it is read from this
    // window's document.
    EXPECT_FALSE(window->GetDocument()->m_showTemporaryNotices);
    frame.StopEverything();
}
