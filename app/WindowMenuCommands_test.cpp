// The Window menu on the Milford demo leaves usable windows: tabs switched off share the whole
// chart area among the chart windows, and a chart pane whose kept chart the catalogue lacks
// says so inside it and offers the chart chooser, whose choice the pane then shows and keeps.
#include "app/ChartView.h"
#include "app/ChartWindowRules.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FrameLayout.h"
#include "app/QuorlPane.h"
#include "foundation/ConfigFile.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kChartPaneOneCommand = 33465;
constexpr int kTabStyleCommand = 33455;

// The area is brought to tabs first, whatever mode the demo starts in, so that the switch under
// test is the one from tabs to separate windows.
TEST(WindowMenuCommands, TabStyleOffSharesTheWholeAreaAmongTheChartWindows)
{
    DemoFrame demo;
    CMainFrame& frame = *demo;
    auto* area = frame.findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    // The command toggles, so choosing it when tabs are already on would turn them off.
    if (area->viewMode() != QMdiArea::TabbedView) ASSERT_TRUE(ChooseMenuCommand(frame, kTabStyleCommand));
    ASSERT_EQ(area->viewMode(), QMdiArea::TabbedView);
    // With a single window the overlap check below would have nothing to compare.
    ASSERT_TRUE(ChooseMenuCommand(frame, kCmdNewWindow));
    QApplication::processEvents();
    ASSERT_GE(area->subWindowList().size(), 2);

    // Leaving tabs tiles the windows in columns: an area 1000 wide gives three windows widths of
    // 333, 333 and 334, so rounding leaves no gap.
    ASSERT_TRUE(ChooseMenuCommand(frame, kTabStyleCommand));
    QApplication::processEvents();
    ASSERT_EQ(area->viewMode(), QMdiArea::SubWindowView);
    const QRect whole = area->viewport()->rect();
    long covered = 0;
    const QList<QMdiSubWindow*> windows = area->subWindowList();
    for (QMdiSubWindow* window : windows) {
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(whole.contains(window->geometry())) << window->geometry().x() << "," << window->geometry().y();
        // The sum of the areas measures coverage only because the checks around it rule out
        // overlap and windows reaching outside the area.
        covered += static_cast<long>(window->width()) * window->height();
        for (QMdiSubWindow* other : windows)
            if (other != window) EXPECT_FALSE(window->geometry().intersects(other->geometry()));
    }
    // Multiplying before dividing keeps the integer arithmetic exact enough: a whole of 800 by 600
    // asks for at least 456000.
    EXPECT_GE(covered, static_cast<long>(whole.width()) * whole.height() * 95 / 100);
}

TEST(WindowMenuCommands, AChartPaneWithoutItsChartSaysSoAndOffersTheChooser)
{
    DemoFrame demo;
    CMainFrame& frame = *demo;
    auto* pane = qobject_cast<CQuorlPane*>(frame.GetPane(framelayout::kChartPaneOne));
    ASSERT_NE(pane, nullptr);
    // The pane command toggles too: a pane already showing is hidden first, so that the next
    // choice opens it in either case.
    if (pane->isVisible()) ASSERT_TRUE(ChooseMenuCommand(frame, kChartPaneOneCommand));
    ASSERT_TRUE(ChooseMenuCommand(frame, kChartPaneOneCommand));
    QApplication::processEvents();
    ASSERT_TRUE(pane->isVisible());
    ASSERT_FALSE(pane->GetChartView()->IsChartOpen());
    QWidget* notice = pane->GetMissingChartNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    auto* text = notice->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Chart %1 is not in the chart catalogue.").arg(CChartView::kDefaultChart));
    // A notice can count as visible and still be squeezed too narrow to read.
    EXPECT_GT(notice->width(), 100);

    // The button opens the chooser; its first chart is the demo's.
    auto* choose = notice->findChild<QPushButton*>(QStringLiteral("ChooseChart"));
    ASSERT_NE(choose, nullptr);
    bool chooserSeen = false;
    // The click does not return while the modal chooser is open, so its acceptance is queued
    // beforehand and runs in the dialog's own event loop. If no dialog is up by then, chooserSeen
    // stays false.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            chooserSeen = true;
            dialog->accept();
        }
    });
    choose->click();
    EXPECT_TRUE(chooserSeen);
    EXPECT_TRUE(pane->GetChartView()->IsChartOpen());
    EXPECT_EQ(pane->GetChartView()->GetChartNumber(), "MILFORD-0");
    EXPECT_FALSE(notice->isVisible());
    // A separate view is asked, so the answer cannot come from the chart open in the pane's own
    // view.
    CChartView stored;
    EXPECT_EQ(stored.GetPaneChart("ONE"), "MILFORD-0");
}

}  // namespace
