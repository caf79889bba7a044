#include "controls/FrameWindow.h"
#include "controls/MonitorHelpers.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/ConfigFile.h"
#include "foundation/RegisteredMessages.h"
#include "platform/qt/MessagePosting.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

class FrameTest : public ::testing::Test {
protected:
    TestSettingsDrive settings;

    static ScreenRect WorkArea() { return GetMonitorWorkArea(0); }
    static void SaveText(const std::string& group, const std::string& line)
    {
        CConfigFile file;
        ASSERT_TRUE(file.OpenForWrite(group));
        file.WriteString(line + "\n");
        ASSERT_TRUE(file.Close());
    }
};

}  // namespace

TEST_F(FrameTest, ReopensWhereItWasSaved)
{
    WindowPlacement saved;
    saved.showCommand = kShowNormal;
    saved.normal = {40, 60, 440, 360};
    ASSERT_TRUE(WriteWindowPlacement(saved, "Remote Chart Window"));

    WindowPlacement read;
    ASSERT_TRUE(ReadWindowPlacement(read, "Remote Chart Window"));
    EXPECT_EQ(read, saved);

    CMyFrameWnd frame;
    frame.SetShowCommand(kShowNormal);
    ASSERT_TRUE(frame.CreateFrame(nullptr, 0, "Remote Chart Window", QStringLiteral("Chart")));
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(ToScreenRect(frame.geometry()), saved.normal);
    EXPECT_EQ(frame.windowTitle(), "Chart");
    EXPECT_EQ(frame.SettingsName(), "Remote Chart Window");
    EXPECT_TRUE(frame.SavePlacement());
    ASSERT_TRUE(ReadWindowPlacement(read, "Remote Chart Window"));
    EXPECT_EQ(read.normal, saved.normal);
}

TEST_F(FrameTest, APlacementOffTheScreensComesBackOntoThem)
{
    const ScreenRect area = WorkArea();
    // Past the right edge: right edge on it, width kept.
    SaveText("Frame Position", "Window Placement = 0,1,-1,-1,-1,-1," + std::to_string(area.right - 100) +
                                   ",10," + std::to_string(area.right + 300) + ",210");
    WindowPlacement read;
    ASSERT_TRUE(ReadWindowPlacement(read, "Frame"));
    EXPECT_EQ(read.normal.right, area.right);
    EXPECT_EQ(read.normal.Width(), 400);

    // Left of and above the primary, where no monitor is now: onto the primary.
    SaveText("Frame Position", "Window Placement = 0,1,-1,-1,-1,-1,-1500,-900,-1100,-600");
    ASSERT_TRUE(ReadWindowPlacement(read, "Frame"));
    EXPECT_EQ(read.normal, (ScreenRect{area.left, area.top, area.left + 400, area.top + 300}));

    SaveText("Frame Position", "Window Placement = 0,1,-1,-1,-1");
    EXPECT_FALSE(ReadWindowPlacement(read, "Frame"));
    EXPECT_FALSE(ReadWindowPlacement(read, "Never Saved"));
}

TEST_F(FrameTest, WithoutASavedPlacementItOpensAsItsShowCommandSays)
{
    CMyFrameWnd hidden;
    ASSERT_TRUE(hidden.CreateFrame(nullptr));
    EXPECT_FALSE(hidden.isVisible());  // the default show command keeps it hidden
    EXPECT_EQ(hidden.SettingsName(), "Frame");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(hidden.width(), screen.width() / 3);
    EXPECT_EQ(hidden.height(), screen.height() / 2);
}

TEST_F(FrameTest, ClosingHidesUnlessCloseDestroys)
{
    CMyFrameWnd frame;
    frame.SetShowCommand(kShowNormal);
    frame.CreateFrame(nullptr);
    ASSERT_TRUE(frame.isVisible());
    EXPECT_FALSE(frame.close());  // refused: only hidden
    EXPECT_FALSE(frame.isVisible());
    frame.show();
    EXPECT_TRUE(frame.isVisible());  // its owner shows it again

    CMyFrameWnd closing;
    closing.SetCloseDestroys(true);
    closing.SetShowCommand(kShowNormal);
    closing.CreateFrame(nullptr);
    EXPECT_TRUE(closing.close());
}

TEST_F(FrameTest, TheCaptionFlagComesFromTheSettingsGroup)
{
    SaveText("Second Chart", "Caption = 0");
    CMyFrameWnd frame;
    frame.SetTrackLimits({0, 0, 100, 0});
    frame.CreateFrame(nullptr, 0, "Second Chart");
    EXPECT_FALSE(frame.IsCaptionShown());
    EXPECT_TRUE(frame.windowFlags() & Qt::FramelessWindowHint);
    // Without a caption the window may be as low as the limit less the caption and frame.
    EXPECT_EQ(frame.minimumHeight(), 100 - (2 * kSizingFrameHeight + kCaptionHeight + 1));

    frame.SetCaptionShown(true);
    frame.ApplyCaptionStyle();
    EXPECT_FALSE(frame.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(FrameTest, KeepsItsChildViewInsideTheMarginsAndRepaintsOnRequest)
{
    CMyFrameWnd frame;
    auto* view = new QWidget;
    frame.SetChildView(view);
    frame.SetMargins(5, 6, 7, 8);
    frame.show();
    frame.resize(300, 200);
    EXPECT_EQ(view->geometry(), QRect(7, 5, 300 - 8 - 7, 200 - 6 - 5));
    EXPECT_EQ(platform::qt::SendRegisteredMessage(&frame, UM_PAINT_WINDOW), 0);
}

TEST(MonitorHelpers, OneMonitorMovesNothing)
{
    ASSERT_GE(GetMonitorCount(), 1);
    EXPECT_FALSE(GetMonitorWorkArea(0).IsEmpty());
    EXPECT_TRUE(GetMonitorWorkArea(GetMonitorCount()).IsEmpty());
    EXPECT_TRUE(GetMonitorWorkArea(-1).IsEmpty());
    QWidget window;
    window.setGeometry(50, 60, 200, 100);
    EXPECT_EQ(GetWindowMonitorIndex(&window), 0);
    MoveWindowToMonitor(0, &window);
    MoveWindowToMonitor(1, &window);
    EXPECT_EQ(window.geometry(), QRect(50, 60, 200, 100));
}
