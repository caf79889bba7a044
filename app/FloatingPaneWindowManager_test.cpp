// A floating pane restored at a restart stays above the maximised main window on a real X
// display with a window manager, also after a click on the main window. The outer test starts
// Xvfb and openbox on a free display and runs the inner test of this program there on Qt's X11
// platform; the stacking order is the window manager's own (_NET_CLIENT_LIST_STACKING).
#include "app/FrameLayout.h"
#include "app/FrameStartTest.h"
#include "app/WindowManagerRunForTests.h"
#include "controls/DockablePane.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMdiArea>

#include <cstdlib>
#include <vector>

namespace {

using window_manager_test::Place;
using window_manager_test::RunTool;
using window_manager_test::Stacking;
using window_manager_test::WaitFor;

constexpr const char* kInnerSwitch = "QUORL_TEST_UNDER_WINDOW_MANAGER";

class ReleaseCounter : public QObject {
public:
    int releases = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            ++releases;
        return false;
    }
};

class FloatingPaneWindowManagerTest : public FrameStartTest {};

}  // namespace

TEST_F(FloatingPaneWindowManagerTest, InnerARestoredFloatingPaneStaysAboveTheMainWindowAfterAClick)
{
    if (!std::getenv(kInnerSwitch) || QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "run by FloatingPaneWindowManager.ARestoredFloatingPaneStaysAboveTheMainWindowAfterAClick";
    using namespace framelayout;
    // The last run closed with the left-right indicator floating.
    CloseWithPaneFloating(kLeftRightPane);
    // The restart.
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Simulation), 1);
    CMyDockablePane* pane = frame->GetPane(kLeftRightPane);
    ASSERT_TRUE(pane->isFloating());
    const WId main = frame->winId();
    const WId tool = pane->winId();
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<WId> stacking = Stacking();
        return Place(stacking, main) >= 0 && Place(stacking, tool) >= 0;
    })) << "the window manager never listed both windows";
    EXPECT_GT(Place(Stacking(), tool), Place(Stacking(), main)) << "restored";

    // A click on the chart area, away from the pane. Once the main window hears it, the window
    // manager has answered it (it raises before it passes the click on).
    QWidget* area = frame->MdiArea()->viewport();
    QPoint at = area->mapToGlobal(QPoint(20, area->height() - 20));
    ASSERT_FALSE(pane->frameGeometry().contains(at));
    ReleaseCounter heard;
    area->installEventFilter(&heard);
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                     QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(WaitFor([&] { return heard.releases > 0; })) << "the click never reached the main window";
    area->removeEventFilter(&heard);
    const std::vector<WId> stacking = Stacking();
    EXPECT_GT(Place(stacking, tool), Place(stacking, main)) << "after a click on the main window";
    frame->StopEverything();
}

TEST(FloatingPaneWindowManager, ARestoredFloatingPaneStaysAboveTheMainWindowAfterAClick)
{
    if (std::getenv(kInnerSwitch))
        GTEST_SKIP() << "the inner run";
    window_manager_test::RunUnderWindowManager(kInnerSwitch, "FloatingPaneWindowManagerTest.Inner*", 1);
}
