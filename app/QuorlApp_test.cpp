// The application object in this process: what its start sets up for the rest of the run.
#include "app/AppTestSupport.h"
#include "app/QuorlApp.h"
#include "charts/qt/ChartLayers.h"
#include "chartview/ChartPrinting.h"
#include "chartview/QuorlView.h"
#include "foundation/DateTime.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

TEST(QuorlApp, AWaitInTheRunningProgramKeepsTheUserInterfaceAlive)
{
    TempDir runtime, drive;
    ScopedEnv c("QUORL_DRIVE_C", drive.path().c_str());
    ASSERT_TRUE(UseLoopbackUdpPort());
    ASSERT_TRUE(ConfirmDataFolders());
    bool timerFired = false;
    {
        CQuorlApp quorl(QString::fromStdString(runtime.path().string()));
        ASSERT_TRUE(quorl.InitInstance());
        ASSERT_NE(quorl.MainFrame(), nullptr);
        // The objects the frame owns draw on the chart from the first paint.
        for (ChartLayer layer : {ChartLayer::Vessel, ChartLayer::Boundaries, ChartLayer::Waypoints, ChartLayer::Routes,
                                  ChartLayer::TidalDiamonds, ChartLayer::AisTargets, ChartLayer::ArpaTargets,
                                  ChartLayer::TidePorts, ChartLayer::Dividers, ChartLayer::BearingLines,
                                  ChartLayer::SeaAreas, ChartLayer::CsvLines, ChartLayer::Kml, ChartLayer::GpxTracks})
            EXPECT_TRUE(ChartLayers().IsConnected(layer)) << static_cast<int>(layer);
        // What the chart windows reach of the frame: notes and casualties drawn, Go To, favourites,
        // and every family printed over a chart.
        for (ChartLayer layer : {ChartLayer::ChartNotices, ChartLayer::ManualNotices, ChartLayer::Casualties})
            EXPECT_TRUE(ChartLayers().IsConnected(layer)) << static_cast<int>(layer);
        const ChartViewLinksDef& links = CQuorlView::Links();
        EXPECT_EQ(links.manualNotices, quorl.MainFrame()->GetManualNtmList());
        EXPECT_EQ(links.casualties, quorl.MainFrame()->GetCasualty());
        EXPECT_NE(links.favourites, nullptr);
        EXPECT_TRUE(links.positionEntry && links.editCasualty && links.magneticVariation && links.updateAisPanes &&
                    links.wreckProperties);
        for (const PrintLayerHook& hook : ChartPrintLayers()) EXPECT_TRUE(hook);

        QTimer::singleShot(0, quorl.MainFrame(), [&] { timerFired = true; });
        WaitWithMessages(0.2);
        EXPECT_TRUE(timerFired) << "the wait blocked the event loop";
    }
    // Once the application object is gone a wait no longer runs the event loop.
    bool afterwards = false;
    QMetaObject::invokeMethod(qApp, [&] { afterwards = true; }, Qt::QueuedConnection);
    WaitWithMessages(0);
    EXPECT_FALSE(afterwards);
    QCoreApplication::processEvents();
    EXPECT_TRUE(afterwards);
}
