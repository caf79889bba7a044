// A chart tool follows the pointer over its chart view; Man Overboard ends the tool, and the
// next click, on the window manager's close button of the main window, asks at once whether to
// leave the program. On a real X display under
// openbox (see WindowManagerRunForTests.h), the keys and the pointer driven by xdotool.
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/PlacedChartFrameTest.h"
#include "app/WindowManagerRunForTests.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "instruments/Vessel.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using window_manager_test::Place;
using window_manager_test::Stacking;
using window_manager_test::WaitFor;
using window_manager_test::XDoTool;

constexpr const char* kInnerSwitch = "QUORL_TEST_CLICK_AFTER_TOOL_UNDER_WINDOW_MANAGER";

class ClickAfterToolAndManOverboardTest : public PlacedChartFrameTest {};

QString ScreenPoint(const QPoint& global)
{
    return QString::number(global.x()) + QLatin1Char(' ') + QString::number(global.y());
}

}  // namespace

TEST_F(ClickAfterToolAndManOverboardTest, InnerTheCloseClickedAfterDividersNewAndManOverboardAsksAtTheFirstClick)
{
    if (!std::getenv(kInnerSwitch) || QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "run by ClickAfterToolAndManOverboard.TheCloseClickedAfterDividersNewAndManOverboardAsksAtTheFirstClick";
    auto frame = StartedChartFrame();
    ASSERT_NE(frame->GetActiveChartFrame(), nullptr);
    CQuorlView& view = *frame->GetActiveChartFrame()->GetQuorlView();
    ASSERT_TRUE(frame->GetVessel()->active);
    // Managed, framed by the window manager and holding the keyboard.
    ASSERT_TRUE(WaitFor([&] {
        frame->activateWindow();
        return Place(Stacking(), frame->winId()) >= 0 && frame->frameGeometry().top() < frame->geometry().top() &&
               frame->isActiveWindow() && view.isVisible();
    })) << "the window manager never framed and activated the main window";

    // The pointer over the chart, Dividers > New (F3): the divider follows the pointer.
    const QPoint centre = view.mapToGlobal(view.rect().center());
    XDoTool(QStringLiteral("mousemove ") + ScreenPoint(centre));
    XDoTool(QStringLiteral("key F3"));
    ASSERT_TRUE(WaitFor([] { return CQuorlView::GetToolState() == TOOL_NEW_DIVIDER; }));
    XDoTool(QStringLiteral("mousemove ") + ScreenPoint(centre + QPoint(30, 20)));
    ASSERT_TRUE(WaitFor([&] { return view.mapToGlobal(view.LastMousePoint()) == centre + QPoint(30, 20); }))
        << "the tool never followed the pointer";

    // Man Overboard (F12) ends the tool.
    XDoTool(QStringLiteral("key F12"));
    ASSERT_TRUE(WaitFor([&] { return frame->GetVessel()->IsManOverboard(); }));
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);

    // One click on the close button at the right end of the window manager's title bar.
    const QRect outer = frame->frameGeometry();
    const QRect inner = frame->geometry();
    const QPoint close(outer.right() - (outer.right() - inner.right()) - 10, outer.top() + (inner.top() - outer.top()) / 2);
    const auto asked = [&] {
        return std::count_if(sink.boxes.begin(), sink.boxes.end(), [](const notifex::Box& box) {
            return box.text == "Do you want to exit the program?";
        });
    };
    XDoTool(QStringLiteral("mousemove ") + ScreenPoint(close) + QStringLiteral(" click 1"));
    EXPECT_TRUE(WaitFor([&] { return asked() > 0; }))
        << "the first click asked nothing; the mouse held by " << (QWidget::mouseGrabber() ? "a widget" : "nobody");
    EXPECT_EQ(asked(), 1);
    frame->StopEverything();
}

TEST(ClickAfterToolAndManOverboard, TheCloseClickedAfterDividersNewAndManOverboardAsksAtTheFirstClick)
{
    if (std::getenv(kInnerSwitch))
        GTEST_SKIP() << "the inner run";
    window_manager_test::RunUnderWindowManager(kInnerSwitch, "ClickAfterToolAndManOverboardTest.Inner*", 1);
}
