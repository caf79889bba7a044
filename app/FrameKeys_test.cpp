// The frame's keys as a skipper presses them: Man Overboard's F12 and the Chart Manager's
// Ctrl+M reach their commands with the Vessel bar hidden, whether hidden by the View menu or by
// the layout of the last run, and every button with a key names it in its tip.

#include "app/CommandRules.h"
#include "app/FrameLayout.h"
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "instruments/Vessel.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

constexpr int kManOverboard = 32847;

class FrameKeys : public FrameTestFixture {
protected:
    // The frame on screen and in front, where the keyboard reaches it.
    static void ShowActive(CMainFrame& frame)
    {
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }

    static bool VesselBarShown(const CMainFrame& frame) { return !frame.GetToolBar(framelayout::kVessel)->isHidden(); }

    // Presses F12 with a vessel at sea: true when the alarm went up.
    static bool F12RaisesManOverboard(CMainFrame& frame)
    {
        CVessel& vessel = *frame.GetVessel();
        vessel.active = true;
        vessel.position = {-0.0226893, 0.885757};
        frame.OnTimer(CMainFrame::kClockTimer);  // the button follows the vessel
        EXPECT_FALSE(vessel.IsManOverboard());
        QTest::keyClick(&frame, Qt::Key_F12);
        return vessel.IsManOverboard();
    }

    // Presses Ctrl+M: true when the Charts menu's Chart Manager ran (its window, when the
    // catalogue has charts to offer, is closed again).
    static bool CtrlMRunsTheChartManager(CMainFrame& frame)
    {
        QAction* manager = frame.FindMenuCommand(menurules::kChartManager);
        EXPECT_NE(manager, nullptr);
        if (!manager) return false;
        int runs = 0;
        const auto counted = QObject::connect(manager, &QAction::triggered, [&runs] { ++runs; });
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
        });
        poll.start(10);
        QTest::keyClick(&frame, Qt::Key_M, Qt::ControlModifier);
        QObject::disconnect(counted);
        return runs == 1;
    }

    // With the Vessel bar hidden, both keys reach their commands.
    static void ExpectTheKeysWork(CMainFrame& frame)
    {
        ShowActive(frame);
        ASSERT_FALSE(VesselBarShown(frame));
        EXPECT_TRUE(F12RaisesManOverboard(frame));
        EXPECT_TRUE(CtrlMRunsTheChartManager(frame));
        frame.StopEverything();
    }
};

TEST_F(FrameKeys, TheKeysWorkWithTheVesselBarHiddenFromTheViewMenu)
{
    CMainFrame frame(nullptr, &profile);
    QAction* hideBar = frame.FindMenuCommand(menurules::kVesselToolbar);
    ASSERT_NE(hideBar, nullptr);
    if (!VesselBarShown(frame)) hideBar->trigger();
    ASSERT_TRUE(VesselBarShown(frame));
    hideBar->trigger();
    ExpectTheKeysWork(frame);
}

TEST_F(FrameKeys, TheKeysWorkWithTheVesselBarHiddenAtTheLastClose)
{
    {
        CMainFrame first(nullptr, &profile);
        first.GetToolBar(framelayout::kVessel)->hide();
        ASSERT_TRUE(first.SaveToolBarLayout());
        first.StopEverything();
    }
    CMainFrame frame(nullptr, &profile);
    ASSERT_FALSE(VesselBarShown(frame));  // the layout of the last run
    ExpectTheKeysWork(frame);
}

TEST_F(FrameKeys, EveryButtonWithAKeyNamesItInItsTip)
{
    CMainFrame frame(nullptr, &profile);
    QAction* mob = frame.FindCommand(kManOverboard);
    ASSERT_NE(mob, nullptr);
    auto* button = qobject_cast<QToolButton*>(frame.GetToolBar(framelayout::kVessel)->widgetForAction(mob));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Man Overboard (F12)"));

    int withKeys = 0;
    for (int bar = 0; bar < framelayout::kToolBarCount; ++bar)
        for (QAction* action : frame.GetToolBar(bar)->actions()) {
            if (action->shortcut().isEmpty()) continue;
            ++withKeys;
            const QString key = action->shortcut().toString(QKeySequence::NativeText);
            EXPECT_TRUE(action->toolTip().endsWith(QStringLiteral(" (%1)").arg(key))) << action->toolTip().toStdString();
            EXPECT_TRUE(frame.actions().contains(action)) << action->text().toStdString();
        }
    EXPECT_GE(withKeys, 4);  // Man Overboard and the three new-object buttons
    frame.StopEverything();
}

}  // namespace
