/*
 * Checks pane creation, showing, toggling and the docking rule on real Qt widgets. The fixture
 * shows a main window and gives each test its own profile file, so panes start hidden as on a
 * first run. Tests then drive the pane helpers and let Qt process its events before they check
 * layout or geometry.
 */
#include "controls/DockablePane.h"

#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QSettings>
#include <gtest/gtest.h>

using quorl::test::TempDir;

namespace {

class PaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.resize(1200, 800);
        main.setCentralWidget(new QLabel(QStringLiteral("chart")));
        main.show();
    }
    // The pane is handed to the main window by CreatePane, which becomes its parent and deletes
    // it, so tests keep plain pointers.
    CMyDockablePane* MakePane(std::uint32_t id, const QString& title)
    {
        auto* pane = new CMyDockablePane;
        pane->setWidget(new QLabel(title));
        EXPECT_TRUE(pane->CreatePane(&main, id, title, &profile));
        QApplication::processEvents();
        return pane;
    }
    static bool Shown(const QDockWidget* pane) { return pane->isVisible(); }

    // The order matters: the profile's path comes from the folder, so the folder must be built
    // first. Destruction runs in reverse, with the window and its panes going before the profile
    // and the folder.
    TempDir folder;
    QSettings profile{QString::fromStdString((folder.path() / "profile.ini").string()), QSettings::IniFormat};
    QMainWindow main;
};

}  // namespace

TEST_F(PaneTest, FirstRunPanesStartHiddenAndComeBackAsSaved)
{
    CMyDockablePane* console = MakePane(201, QStringLiteral("Console"));
    EXPECT_TRUE(console->isHidden());
    EXPECT_EQ(console->objectName(), "BasePane-201");
    EXPECT_EQ(main.dockWidgetArea(console), Qt::RightDockWidgetArea);
    EXPECT_TRUE(console->features().testFlags(QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetClosable |
                                              QDockWidget::DockWidgetMovable));
    EXPECT_EQ(console->PaneId(), 201u);

    ShowPane(console, true);
    SavePaneStates(&main, &profile);
    EXPECT_EQ(profile.value(CMyDockablePane::StateKey(201)).toInt(), 1);

    // The next start finds a saved layout and leaves the pane to it.
    QMainWindow next;
    // The key for 201 now holds 1 instead of the missing-key default of -1, so CreatePane doesn't
    // hide the pane. The second window is never shown, so isVisible would be false here whatever
    // the profile says; isHidden tells whether the pane itself was hidden.
    auto* again = new CMyDockablePane;
    ASSERT_TRUE(again->CreatePane(&next, 201, QStringLiteral("Console"), &profile));
    EXPECT_FALSE(again->isHidden());
}

TEST_F(PaneTest, ShowPaneFollowsTheStateTable)
{
    CMyDockablePane* pane = MakePane(300, QStringLiteral("AIS"));
    ShowPane(pane, false);  // not visible: hiding does nothing
    EXPECT_TRUE(pane->isHidden());
    ShowPane(pane, true);
    EXPECT_TRUE(Shown(pane));
    ShowPane(pane, true);  // already shown: stays
    EXPECT_TRUE(Shown(pane));
    ShowPane(pane, false);
    EXPECT_FALSE(Shown(pane));
    ShowPaneIfCreated(nullptr, true);  // nothing to do, and no fault
}

TEST_F(PaneTest, ToggleBringsAPaneBehindAnotherTabToTheFront)
{
    CMyDockablePane* first = MakePane(301, QStringLiteral("Targets"));
    CMyDockablePane* second = MakePane(302, QStringLiteral("Tides"));
    first->show();
    second->show();
    main.tabifyDockWidget(first, second);
    second->raise();
    QApplication::processEvents();
    // The visible region is checked because isHidden can't tell a pane behind another tab from the
    // one in front.
    ASSERT_TRUE(first->visibleRegion().isEmpty());  // behind the "Tides" tab

    TogglePane(first);
    QApplication::processEvents();
    EXPECT_FALSE(first->isHidden());  // brought forward, not hidden
    EXPECT_FALSE(first->visibleRegion().isEmpty());

    TogglePane(first);  // now in front: the toggle hides it
    EXPECT_TRUE(first->isHidden());
}

TEST_F(PaneTest, ToggleCentredFloatsAPaneThatComesUpTooSmall)
{
    CMyDockablePane* pane = MakePane(303, QStringLiteral("Small"));
    pane->setFloating(true);
    pane->show();
    // One short side is enough: 80 is under the limit of 100 although 300 is well over it.
    pane->setGeometry(10, 10, 80, 300);
    QApplication::processEvents();
    pane->hide();

    TogglePaneCentred(pane);
    QApplication::processEvents();
    EXPECT_TRUE(pane->isVisible());
    EXPECT_TRUE(pane->isFloating());
    const QRect frame = main.frameGeometry();
    // Quartering and then doubling gives half the smaller side: a frame of 1200 x 800 gives
    // min(300, 200) = 200, so a square of 400 x 400.
    const int side = std::min(frame.width() / 4, frame.height() / 4);
    EXPECT_EQ(pane->geometry().width(), 2 * side);
    EXPECT_EQ(pane->geometry().height(), 2 * side);
    EXPECT_EQ(pane->geometry().center(), frame.center());

    // A visible pane is toggled as any other.
    TogglePaneCentred(pane);
    EXPECT_TRUE(pane->isHidden());
}

TEST_F(PaneTest, ToggleCentredLeavesAPaneOfUsableSizeWhereTheLayoutPutsIt)
{
    CMyDockablePane* pane = MakePane(305, QStringLiteral("Wide"));
    // The size check measures this inner widget, so a minimum of 150 each way keeps it above 100
    // and the toggle returns before it floats the pane.
    pane->widget()->setMinimumSize(150, 150);
    ASSERT_TRUE(pane->isHidden());
    TogglePaneCentred(pane);
    QApplication::processEvents();
    EXPECT_TRUE(pane->isVisible());
    EXPECT_FALSE(pane->isFloating());
    EXPECT_EQ(main.dockWidgetArea(pane), Qt::RightDockWidgetArea);
}

TEST_F(PaneTest, OnlyDockedPanesAcceptOthers)
{
    // This pane is still hidden from its first run, yet it accepts others: the rule looks at
    // floating, not at visibility.
    CMyDockablePane* pane = MakePane(304, QStringLiteral("Log"));
    QDockWidget other;
    QLabel notAPane;
    EXPECT_TRUE(pane->CanAcceptPane(&other));
    EXPECT_FALSE(pane->CanAcceptPane(&notAPane));
    pane->setFloating(true);
    EXPECT_FALSE(pane->CanAcceptPane(&other));
}
