// The chart windows a close leaves are what the next starts show, whole: separate windows tiled
// through the Window menu come back separate, each where it was left; a window maximised or
// minimised by its caption's button comes back so, and returns to its own place; tabs come back
// as tabs, each filling the chart area. The program is started and closed as a skipper does it, on the
// demo, and the layout is worked through the frame's menu.
#include "app/ChartWindowRules.h"
#include "app/DemoFrameTestSupport.h"
#include "app/MainFrame.h"
#include "app/ProgramRunForTests.h"
#include "charts/ChartWindowConfig.h"
#include "foundation/ProgramOptions.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QMenu>
#include <QRect>
#include <QTabBar>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<QMdiSubWindow*> ChartWindows(CMainFrame& frame)
{
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : frame.MdiArea()->subWindowList(QMdiArea::CreationOrder)) windows.push_back(window);
    return windows;
}

std::vector<QRect> Places(CMainFrame& frame)
{
    std::vector<QRect> places;
    for (QMdiSubWindow* window : ChartWindows(frame)) places.push_back(window->geometry());
    return places;
}

bool TabStyleTicked(CMainFrame& frame)
{
    QAction* item = MenuItemOf(frame, kCmdTabStyle);
    if (!item) return false;
    for (auto* menu = qobject_cast<QMenu*>(item->parent()); menu; menu = qobject_cast<QMenu*>(menu->parent()))
        emit menu->aboutToShow();
    return item->isChecked();
}

// Every chart window shown whole: none minimised or hidden, none a sliver; as tabs the one in
// front fills the chart area.
void ExpectWhole(CMainFrame& frame, bool tabbed)
{
    QApplication::processEvents();
    const QRect area = frame.MdiArea()->viewport()->rect();
    for (QMdiSubWindow* window : ChartWindows(frame)) {
        EXPECT_FALSE(window->isMinimized()) << window->windowTitle().toStdString();
        EXPECT_FALSE(window->isShaded()) << window->windowTitle().toStdString();
        if (!tabbed) {
            EXPECT_TRUE(window->isVisible());
            EXPECT_GE(window->width(), area.width() / 3);
            EXPECT_GE(window->height(), area.height() / 2);
        }
    }
    if (tabbed) {
        QMdiSubWindow* front = frame.MdiArea()->currentSubWindow();
        ASSERT_NE(front, nullptr);
        EXPECT_TRUE(front->isVisible());
        EXPECT_TRUE(front->isMaximized());
        EXPECT_EQ(front->geometry(), area);
    }
}

// A press and release of the left button on one of the buttons of a separate window's caption,
// as the sub-window's own title bar takes it.
void ClickCaptionButton(QMdiSubWindow& window, QStyle::SubControl button)
{
    QStyleOptionTitleBar option;
    option.initFrom(&window);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = window.windowFlags();
    option.titleBarState = static_cast<int>(window.windowState());
    option.text = window.windowTitle();
    option.rect = QRect(0, 0, window.width(), window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &window));
    const QRect rect = window.style()->subControlRect(QStyle::CC_TitleBar, &option, button, &window);
    ASSERT_TRUE(rect.isValid()) << "the caption has no such button";
    const QPointF at = QRectF(rect).center();
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const bool move = type == QEvent::MouseMove;
        QMouseEvent event(type, at, window.mapToGlobal(at), move ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }
    QApplication::processEvents();
}

// The runs share the program's options with the tests after them: they are put back.
class ChartWindowLayoutAcrossStarts : public ::testing::Test {
protected:
    void TearDown() override { ProgramOptions = saved; }

    // A run that opens a second window, switches the tabs off and tiles the two side by side
    // through the Window menu; the places it leaves.
    std::vector<QRect> RunLeavingTiledWindows()
    {
        std::vector<QRect> tiled;
        RunDemoProgram(drive, sink, [&](CMainFrame& frame) {
            EXPECT_EQ(ChartWindows(frame).size(), 1u);
            ASSERT_TRUE(ChooseMenuCommand(frame, kCmdNewWindow));
            ASSERT_TRUE(ChooseMenuCommand(frame, kCmdTabStyle));
            ASSERT_TRUE(ChooseMenuCommand(frame, kCmdTileVertical));
            QApplication::processEvents();
            EXPECT_FALSE(TabStyleTicked(frame));
            tiled = Places(frame);
        });
        return tiled;
    }

    // The next start and the one after it, each checked by `check` before its close.
    void AtTheNextTwoStarts(const std::function<void(CMainFrame&)>& check)
    {
        for (const char* start : {"next start", "the start after"}) {
            SCOPED_TRACE(start);
            RunDemoProgram(drive, sink, check);
        }
    }

    DemoDrive drive;
    notifex::RecordingSink sink;
    ProgramOptionsDef saved = ProgramOptions;
};

// Tabs as the start shows them, then each tab chosen on the tab bar: the window in front fills
// the area every time.
void ExpectWholeTabs(CMainFrame& frame)
{
    ExpectWhole(frame, true);
    auto* tabs = frame.MdiArea()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    for (int tab : {1, 0}) {
        tabs->setCurrentIndex(tab);
        ExpectWhole(frame, true);
    }
}

TEST_F(ChartWindowLayoutAcrossStarts, TiledSeparateWindowsComeBackWhereTheyWereLeftAtEveryStart)
{
    const std::vector<QRect> tiled = RunLeavingTiledWindows();
    ASSERT_EQ(tiled.size(), 2u);
    EXPECT_NE(tiled[0], tiled[1]);
    AtTheNextTwoStarts([&](CMainFrame& frame) {
        EXPECT_EQ(frame.MdiArea()->viewMode(), QMdiArea::SubWindowView);
        EXPECT_FALSE(TabStyleTicked(frame));
        EXPECT_EQ(ProgramOptions.WindowTabMode, 0);
        ExpectWhole(frame, false);
        EXPECT_EQ(Places(frame), tiled);
        // A third window is whole too; closed again, the two are what the close leaves.
        ASSERT_TRUE(ChooseMenuCommand(frame, kCmdNewWindow));
        QApplication::processEvents();
        const std::vector<QMdiSubWindow*> three = ChartWindows(frame);
        ASSERT_EQ(three.size(), 3u);
        const QRect area = frame.MdiArea()->viewport()->rect();
        EXPECT_FALSE(three[2]->isMinimized());
        EXPECT_GE(three[2]->width(), kMinimumChartWindowWidth);
        EXPECT_GE(three[2]->height(), kMinimumChartWindowHeight);
        EXPECT_TRUE(area.contains(three[2]->geometry()));
        EXPECT_EQ(Places(frame)[0], tiled[0]);
        EXPECT_EQ(Places(frame)[1], tiled[1]);
        ASSERT_TRUE(three[2]->close());
        QApplication::processEvents();
        EXPECT_EQ(Places(frame), tiled);
    });
}

TEST_F(ChartWindowLayoutAcrossStarts, TabsComeBackAsTabsEachFillingTheArea)
{
    // Separate and tiled first, then tabs again: the tabs are what the close leaves.
    ASSERT_EQ(RunLeavingTiledWindows().size(), 2u);
    RunDemoProgram(drive, sink, [&](CMainFrame& frame) {
        ASSERT_TRUE(ChooseMenuCommand(frame, kCmdTabStyle));
        QApplication::processEvents();
        EXPECT_TRUE(TabStyleTicked(frame));
        ExpectWhole(frame, true);
    });
    AtTheNextTwoStarts([&](CMainFrame& frame) {
        EXPECT_EQ(frame.MdiArea()->viewMode(), QMdiArea::TabbedView);
        EXPECT_TRUE(TabStyleTicked(frame));
        EXPECT_EQ(ProgramOptions.WindowTabMode, 1);
        ExpectWholeTabs(frame);
    });
}

// A window of two tiled ones, left maximised or minimised by its caption's button.
struct LeftState {
    const char* what;
    std::size_t window;
    QStyle::SubControl button;
    bool maximised;
};

class ChartWindowStatesAcrossStarts : public ChartWindowLayoutAcrossStarts,
                                      public ::testing::WithParamInterface<LeftState> {};

// The next two starts show the windows as left: the maximised one in front filling the area and
// the other at its own place behind it, or the minimised one an icon and the other at its place.
// A third start takes the window back from the area or the icon to its own place.
TEST_P(ChartWindowStatesAcrossStarts, ComeBackAsLeftEachWithItsOwnPlace)
{
    const LeftState& c = GetParam();
    const std::vector<QRect> tiled = RunLeavingTiledWindows();
    ASSERT_EQ(tiled.size(), 2u);
    const std::size_t other = 1 - c.window;
    RunDemoProgram(drive, sink, [&](CMainFrame& frame) {
        ASSERT_EQ(ChartWindows(frame).size(), 2u);
        ClickCaptionButton(*ChartWindows(frame)[c.window], c.button);
        ASSERT_EQ(ChartWindows(frame)[c.window]->isMaximized(), c.maximised);
        ASSERT_EQ(ChartWindows(frame)[c.window]->isMinimized(), !c.maximised);
    });
    AtTheNextTwoStarts([&](CMainFrame& frame) {
        QApplication::processEvents();
        const std::vector<QMdiSubWindow*> windows = ChartWindows(frame);
        ASSERT_EQ(windows.size(), 2u);
        EXPECT_EQ(frame.MdiArea()->viewMode(), QMdiArea::SubWindowView);
        EXPECT_EQ(windows[c.window]->isMaximized(), c.maximised);
        EXPECT_EQ(windows[c.window]->isMinimized(), !c.maximised);
        EXPECT_FALSE(windows[other]->isMaximized());
        EXPECT_FALSE(windows[other]->isMinimized());
        EXPECT_TRUE(windows[other]->isVisible());
        EXPECT_EQ(windows[other]->geometry(), tiled[other]);
        if (c.maximised) {
            EXPECT_EQ(frame.MdiArea()->activeSubWindow(), windows[c.window]);
            EXPECT_EQ(windows[c.window]->geometry(), frame.MdiArea()->viewport()->rect());
        }
    });
    RunDemoProgram(drive, sink, [&](CMainFrame& frame) {
        const std::vector<QMdiSubWindow*> windows = ChartWindows(frame);
        ASSERT_EQ(windows.size(), 2u);
        // A maximised sub-window's buttons stand in the main window's menu bar; a minimised
        // one's on its icon.
        if (c.maximised)
            windows[c.window]->showNormal();
        else
            ClickCaptionButton(*windows[c.window], QStyle::SC_TitleBarNormalButton);
        QApplication::processEvents();
        EXPECT_FALSE(windows[c.window]->isMaximized());
        EXPECT_FALSE(windows[c.window]->isMinimized());
        EXPECT_EQ(Places(frame), tiled);
    });
}

INSTANTIATE_TEST_SUITE_P(
    LeftByTheCaption, ChartWindowStatesAcrossStarts,
    ::testing::Values(LeftState{"FirstMaximised", 0, QStyle::SC_TitleBarMaxButton, true},
                      LeftState{"SecondMaximised", 1, QStyle::SC_TitleBarMaxButton, true},
                      LeftState{"FirstMinimised", 0, QStyle::SC_TitleBarMinButton, false},
                      LeftState{"SecondMinimised", 1, QStyle::SC_TitleBarMinButton, false}),
    [](const ::testing::TestParamInfo<LeftState>& info) { return std::string(info.param.what); });

// A new window beside separate windows opens large enough to work in, wholly in the area.
TEST_F(ChartWindowLayoutAcrossStarts, ANewSeparateWindowOpensAtAUsableSize)
{
    ASSERT_EQ(RunLeavingTiledWindows().size(), 2u);
    RunDemoProgram(drive, sink, [&](CMainFrame& frame) {
        ASSERT_TRUE(ChooseMenuCommand(frame, kCmdNewWindow));
        QApplication::processEvents();
        const std::vector<QMdiSubWindow*> windows = ChartWindows(frame);
        ASSERT_EQ(windows.size(), 3u);
        const QRect area = frame.MdiArea()->viewport()->rect();
        EXPECT_FALSE(windows[2]->isMaximized());
        EXPECT_GE(windows[2]->width(), area.width() / 2);
        EXPECT_GE(windows[2]->height(), area.height() / 2);
        EXPECT_TRUE(area.contains(windows[2]->geometry()));
    });
}

// What the earlier versions left after the same steps: the tiled rectangles in the layout
// file and "Window Tab Mode = 1" in the options. The start shows tabs, each whole, and keeps
// them so.
TEST_F(ChartWindowLayoutAcrossStarts, TiledRectanglesWithTabsOnFromEarlierVersionsStartAsWholeTabs)
{
    ASSERT_EQ(RunLeavingTiledWindows().size(), 2u);
    // As the earlier versions wrote the options: tabs on whatever the menu left.
    LoadProgramOptions();
    ProgramOptions.WindowTabMode = 1;
    ASSERT_TRUE(SaveProgramOptions());
    AtTheNextTwoStarts([&](CMainFrame& frame) {
        EXPECT_EQ(frame.MdiArea()->viewMode(), QMdiArea::TabbedView);
        EXPECT_TRUE(TabStyleTicked(frame));
        ExpectWholeTabs(frame);
        // Separate windows from here are whole too, and tabs again.
        ASSERT_TRUE(ChooseMenuCommand(frame, kCmdTabStyle));
        ExpectWhole(frame, false);
        ASSERT_TRUE(ChooseMenuCommand(frame, kCmdTabStyle));
        ExpectWhole(frame, true);
    });
}

}  // namespace
