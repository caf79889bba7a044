/*
 * Runs the real main frame, chart windows, documents and views against small chart files written
 * to a test drive, and checks what they show, save and restore. The fixture gives each test fresh
 * options, four charts and a profile file. A restart is played by destroying one frame at the end
 * of a block and building another on the same profile. Message boxes go to a recording sink, so a
 * test can answer them or prove that none appeared. Events are delivered by hand where a result
 * depends on them, as no event loop runs between the steps of a test.
 */
#include "app/ChartFrameWnd.h"
#include "app/ChartView.h"
#include "app/ChartWndCfg.h"
#include "app/ChartWindowRules.h"
#include "app/ChildFrame.h"
#include "app/CommandRules.h"
#include "app/FrameChartViewLinks.h"
#include "app/MainFrame.h"
#include "app/QuorlDoc.h"
#include "app/QuorlPane.h"
#include "charts/CatalogueTestCharts.h"
#include "charts/qt/ChartLayers.h"
#include "chartview/QuorlView.h"
#include "charts/ChartCatalogue.h"
#include "charts/ChartFavourites.h"
#include "charts/ChartNames.h"
#include "charts/PictureTestFiles.h"
#include "charts/qt/ChartWindows.h"
#include "charts/qt/SelectChartFolio.h"
#include "chartview/QuorlView.h"
#include "controls/ColourListBox.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/AngleText.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "app/FrameMeasuring.h"
#include "instruments/Target.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/tide/CourseToSteerDlg.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Writes a chart file where the catalogue looks for it: 600 x 400 pixels of 10 m at the test
// corner (50 N, 1 W), `column` pixels further east.
void InstallChart(const std::string& number, int scale, double column = 0)
{
    // The folder must exist before the file can be written. ASSERT_TRUE returns from the function
    // it stands in, which is why this helper returns void.
    const std::string path = GetChartGtxPath(number);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string error;
    ASSERT_TRUE(chartfile::WriteChartFile(path, charttest::PlacedChart(number, scale, 600, 400, column, 0), &error))
        << error;
}

// What has to survive a restart for a single chart window. The defaulted comparison takes in each
// field, so two lists are equal only if number, zoom, scroll position and geometry agree window by
// window.
struct WindowFacts {
    std::string number;
    int zoom;
    POINT scroll;
    QRect geometry;
    bool operator==(const WindowFacts&) const = default;
};

std::vector<WindowFacts> Windows(CMainFrame& frame)
{
    std::vector<WindowFacts> facts;
    // Creation order does not change when another window is activated, so lists taken from two
    // frames can be compared entry by entry. Sub-windows that are no chart frames, or have no
    // document, are passed over.
    for (QMdiSubWindow* window : frame.MdiArea()->subWindowList(QMdiArea::CreationOrder)) {
        auto* chart = qobject_cast<CGeoTIFFChildFrm*>(window);
        if (!chart || !chart->GetDocument()) continue;
        POINT scroll{};
        chart->GetDocument()->m_chart.GetRequestedScrollPosition(&scroll);
        facts.push_back({chart->GetDocument()->GetChartNumber(), chart->GetDocument()->GetZoomLevel(), scroll,
                         window->geometry()});
    }
    return facts;
}

// The members depend on their order: the profile file lies on the test drive, so `settings` has to
// be built before `profile` and is destroyed after it.
class ChartWindowsTest : public ::testing::Test {
protected:
    TestSettingsDrive settings;
    QSettings profile{QString::fromStdString((settings.drive.path() / "profile.ini").string()), QSettings::IniFormat};
    notifex::RecordingSink sink;

    void SetUp() override
    {
        // The options are a global that outlives a test, so they are put back to their defaults
        // here and again in TearDown; a test may change them freely.
        ProgramOptions = ProgramOptionsDef{};
        ProgramOptions.WindowTabMode = 0;  // separate windows, so that their places count
        ASSERT_TRUE(SaveProgramOptions());
        // 4444 has the smallest scale, 1:150000, and is therefore the chart that opens when
        // nothing usable is recorded. The last argument shifts a chart east: 100 columns of 10 m
        // put 2222 1000 m from the corner.
        InstallChart("1111", 50000);
        InstallChart("2222", 25000, 100);
        InstallChart("3333", 12500, 200);
        InstallChart("4444", 150000, 300);
    }
    void TearDown() override { ProgramOptions = ProgramOptionsDef{}; }
};

// The first frame lives in a block of its own, so it is gone before the second is built from what
// it saved. Only `saved` is carried across, to be compared with what the second frame opens.
TEST_F(ChartWindowsTest, ThreeWindowsAndTwoPanesComeBackAfterARestart)
{
    std::vector<WindowFacts> saved;
    {
        CMainFrame frame(nullptr, &profile);
        frame.resize(1200, 900);
        frame.show();
        frame.OpenStartCharts();
        // Nothing recorded yet: the smallest-scale chart, at 1:1.
        auto first = Windows(frame);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].number, "4444");
        EXPECT_EQ(first[0].zoom, 9);
        frame.MdiArea()->closeAllSubWindows();
        // A closed sub-window is deleted through a posted event. Delivering those events now takes
        // the start chart out of the area, so that it is neither counted nor saved with the three
        // windows below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        struct Plan {
            const char* number;
            int zoom;
            POINT scroll;
            QRect geometry;
        } plans[] = {{"2222", 7, {40, 30}, {10, 20, 400, 300}},
                     {"1111", 12, {900, 700}, {300, 50, 500, 350}},
                     {"3333", 9, {123, 45}, {60, 200, 450, 280}}};
        // Each window gets its own zoom, scroll position and geometry, so that a value restored to
        // the wrong window, or left at its default, shows up in the comparison.
        for (const Plan& p : plans) {
            CGeoTIFFChildFrm* window = OpenChartWindow(frame.MdiArea(), frame.GetChartCatalogue(), p.number);
            ASSERT_NE(window, nullptr) << p.number;
            ASSERT_NE(dynamic_cast<CQuorlDoc*>(window->GetDocument()), nullptr);
            window->GetDocument()->SetZoomLevel(p.zoom);
            window->GetDocument()->SetScrollPosition(&p.scroll);
            window->setGeometry(p.geometry);
        }
        frame.GetChartPane(0)->GetChartView()->OpenChart("2222");
        // A pane's chart is recorded by the pane's own view, apart from SaveChartWindows below,
        // which is why each pane is saved here.
        frame.GetChartPane(0)->GetChartView()->SavePaneChart();
        frame.GetChartPane(1)->GetChartView()->OpenChart("3333");
        frame.GetChartPane(1)->GetChartView()->SavePaneChart();
        // The facts are read back from the windows rather than taken from the plans, so the
        // restart is measured against what the windows really held, whatever they made of the
        // requested values.
        saved = Windows(frame);
        ASSERT_EQ(saved.size(), 3u);
        ASSERT_TRUE(frame.SaveChartWindows());
    }

    CMainFrame frame(nullptr, &profile);
    frame.resize(1200, 900);
    frame.show();
    frame.OpenStartCharts();
    // Compares count, order and all facts at once: a window that came back in another place in the
    // list would fail as well.
    EXPECT_EQ(Windows(frame), saved);
    EXPECT_EQ(frame.GetChartPane(0)->GetChartView()->GetChartNumber(), "2222");
    EXPECT_EQ(frame.GetChartPane(1)->GetChartView()->GetChartNumber(), "3333");
    // The text must end with the scale: a pane's caption has no datum, unlike that of a chart
    // window. 1:25000 is the scale of 2222, so the caption follows the restored chart.
    EXPECT_TRUE(frame.GetChartPane(0)->windowTitle().endsWith(" - Approaches to Testhaven    Scale: 1:25000"))
        << frame.GetChartPane(0)->windowTitle().toStdString();
    EXPECT_TRUE(sink.boxes.empty());
}

// The open-charts records a shut-down leaves: 92 bytes a chart window, the chart number first;
// none when no chart window is open.
TEST_F(ChartWindowsTest, ShutDownWritesOneOpenChartRecordPerChartWindowAndDeletesThemWithNone)
{
    // The field is 36 bytes wide and cut at its first zero byte; without one, find gives npos and
    // the whole field is returned. Record 2, for example, begins at byte 184.
    const auto numberAt = [](const std::string& bytes, std::size_t record) {
        const std::string field = bytes.substr(record * kOpenChartRecordSize, 36);
        return field.substr(0, field.find('\0'));
    };
    {
        CMainFrame frame(nullptr, &profile);
        frame.show();
        frame.OpenStartCharts();  // the smallest-scale chart, 4444
        for (const char* number : {"2222", "1111"})
            ASSERT_NE(OpenChartWindow(frame.MdiArea(), frame.GetChartCatalogue(), number), nullptr);
        // The answer is queued before the call, so that a question asked during the shut-down
        // finds its yes waiting.
        sink.Script({notifex::kYes});
        ASSERT_TRUE(frame.ShutDown());
    }
    const std::string bytes = quorl::test::ReadFileBytes(OpenChartRecordsPath());
    // Asserted before the records are taken apart, because substr throws when a record's start
    // lies beyond the end. The records follow the order in which the windows were opened, the
    // start chart first.
    ASSERT_EQ(bytes.size(), 3 * kOpenChartRecordSize);
    EXPECT_EQ(numberAt(bytes, 0), "4444");
    EXPECT_EQ(numberAt(bytes, 1), "2222");
    EXPECT_EQ(numberAt(bytes, 2), "1111");

    // Without the configuration file the records are not read back: the start opens the
    // smallest-scale chart alone, not the three windows they name.
    std::filesystem::remove(ChartWindowConfigPath());
    CMainFrame frame(nullptr, &profile);
    frame.show();
    frame.OpenStartCharts();
    const auto windows = Windows(frame);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].number, "4444");
    // The second half needs a shut-down with no chart window at all. The windows must really be
    // deleted first, hence the posted events, and then the records of the first half have to
    // disappear with them.
    frame.MdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sink.Script({notifex::kYes});
    ASSERT_TRUE(frame.ShutDown());
    EXPECT_FALSE(std::filesystem::exists(OpenChartRecordsPath()));
}

// Both halves share the `usable` check. The first leaves a window in the worst state, tiny, far
// below the area and minimised; the second must open it still minimised, yet with a sound place to
// return to.
TEST_F(ChartWindowsTest, AChartWindowLeftMinimisedOrOffTheAreaComesBackUsable)
{
    // Usable once it is back from its icon: whole, inside the area, at least the minimum size.
    const auto usable = [](CMainFrame& frame) {
        // A sub-window's geometry is given in the coordinates of the area's viewport, so this
        // rectangle, starting at 0,0, can be compared with it directly.
        const QRect area = frame.MdiArea()->viewport()->rect();
        const auto windows = frame.MdiArea()->subWindowList();
        EXPECT_EQ(windows.size(), 1);
        for (QMdiSubWindow* window : windows) {
            // While minimised, a window reports the geometry of its icon, so it is taken back to
            // normal before being measured.
            if (window->isMinimized()) window->showNormal();
            EXPECT_FALSE(window->isMinimized());
            // In an area smaller than the minimum a window can only be as large as the area, so
            // the lower of the two is the bound.
            EXPECT_GE(window->width(), std::min(kMinimumChartWindowWidth, area.width()));
            EXPECT_GE(window->height(), std::min(kMinimumChartWindowHeight, area.height()));
            EXPECT_TRUE(area.contains(window->geometry())) << window->geometry().x() << "," << window->geometry().y();
        }
    };
    {
        CMainFrame frame(nullptr, &profile);
        frame.resize(1200, 900);
        frame.show();
        frame.OpenStartCharts();
        ASSERT_EQ(frame.MdiArea()->subWindowList().size(), 1);
        QMdiSubWindow* window = frame.MdiArea()->subWindowList().front();
        // The window commands of a first hour never leave it minimised or a sliver.
        for (int command : {33465, 33466, 33455, 33455, 33465, 33466}) {
            // The commands are the two pane toggles and the tab style, each given twice, so panes
            // and tabs end as they began. Events are processed after each one so that the new
            // layout takes effect before the window is looked at.
            frame.OnWindowCommand(command);
            QCoreApplication::processEvents();
            EXPECT_FALSE(window->isMinimized());
        }
        usable(frame);
        // Left as a tiny bar far down and minimised: so it is saved.
        window->setGeometry(10, 5000, 160, 24);
        // Minimised only after the bar's geometry is set, so the place it would return to is the
        // unusable one: 160 x 24 at top 5000 in a frame 900 high.
        window->showMinimized();
        ASSERT_TRUE(frame.SaveChartWindows());
    }
    CMainFrame frame(nullptr, &profile);
    frame.resize(1200, 900);
    frame.show();
    frame.OpenStartCharts();
    // Minimised as it was left, and usable when taken back.
    ASSERT_EQ(frame.MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(frame.MdiArea()->subWindowList().front()->isMinimized());
    usable(frame);
    // A window command leaves one minimised since as it is; it comes back usable.
    frame.MdiArea()->subWindowList().front()->showMinimized();
    // The pane toggle changes the room left for the chart windows. It must not raise a minimised
    // window, but the place that window returns to still has to fit the area.
    frame.OnWindowCommand(33465);
    EXPECT_TRUE(frame.MdiArea()->subWindowList().front()->isMinimized());
    usable(frame);
}

TEST_F(ChartWindowsTest, TheMainWindowSavedOffEveryScreenComesBackOnOne)
{
    {
        CMainFrame frame(nullptr, &profile);
        frame.show();
        // A place far beyond an ordinary screen, as when a monitor has been taken away since. The
        // workspace is saved from this geometry, and the block then destroys the frame.
        frame.setGeometry(20000, 15000, 900, 700);
        frame.SaveWorkspace();
    }
    CMainFrame frame(nullptr, &profile);
    frame.RestoreWorkspace();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Touching the screen is enough here; the window need not lie wholly inside it.
    EXPECT_TRUE(screen.intersects(frame.geometry())) << frame.geometry().x() << "," << frame.geometry().y();
    EXPECT_FALSE(frame.isMinimized());
}

TEST_F(ChartWindowsTest, AWindowWhoseChartIsGoneIsSkippedWithoutTheSmallestScaleChart)
{
    ChartWindowConfig a, gone, c;
    a.number = "1111";
    gone.number = "GONE";
    c.number = "3333";
    // The unknown chart stands between two good ones, so the test shows that skipping it neither
    // ends the opening of the rest nor changes their order.
    ASSERT_TRUE(SaveChartWindowConfigs(ChartWindowConfigPath(), {a, gone, c}));
    CMainFrame frame(nullptr, &profile);
    frame.show();
    frame.OpenStartCharts();
    const auto windows = Windows(frame);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].number, "1111");
    EXPECT_EQ(windows[1].number, "3333");
    // A recorded chart that has gone is passed over without a message to the user.
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(ChartWindowsTest, WhenNoRecordedChartOpensTheSmallestScaleChartOpensAtOneToOne)
{
    ChartWindowConfig gone;
    gone.number = "GONE";
    // A level other than 9, to show that the chart opened instead does not take over the zoom of
    // the record that failed.
    gone.zoomLevel = 3;
    ASSERT_TRUE(SaveChartWindowConfigs(ChartWindowConfigPath(), {gone}));
    CMainFrame frame(nullptr, &profile);
    frame.show();
    frame.OpenStartCharts();
    const auto windows = Windows(frame);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].number, "4444");
    EXPECT_EQ(windows[0].zoom, 9);

    // With no window open at shut-down the file is written empty.
    frame.MdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(frame.SaveChartWindows());
    // file_size throws when the file does not exist, so this also proves that the file is kept.
    // The open-charts records differ: they are deleted when no window is open.
    EXPECT_EQ(std::filesystem::file_size(ChartWindowConfigPath()), 0u);
}

// The numbers are those of WindowArrangementCommand. Tab style and captions are linked: turning
// tabs on hides the captions, and turning them off does not bring them back.
TEST_F(ChartWindowsTest, WindowMenuWithOneMonitorTabsAndCaptions)
{
    CMainFrame frame(nullptr, &profile);
    frame.show();
    frame.OpenStartCharts();
    // The expectations below hold only with a single screen; on a machine with a second one the
    // test stops here.
    ASSERT_EQ(frame.GetRemoteChartWindow(), nullptr);
    const auto monitor = frame.WindowCommandState(33241);
    EXPECT_FALSE(monitor.enabled);
    EXPECT_EQ(monitor.text, "No Secondary Display Available");

    EXPECT_FALSE(frame.WindowCommandState(33455).checked);
    EXPECT_TRUE(frame.WindowCommandState(33462).enabled);
    ASSERT_TRUE(frame.OnWindowCommand(33455));  // tabs on
    EXPECT_TRUE(frame.WindowCommandState(33455).checked);
    // Tabbed windows fill the area, so the caption command and both tile commands have nothing to
    // act on and are disabled.
    for (int disabled : {33462, 57651, 57652}) EXPECT_FALSE(frame.WindowCommandState(disabled).enabled) << disabled;
    CChildFrame* chart = frame.GetActiveChartFrame();
    ASSERT_NE(chart, nullptr);
    EXPECT_FALSE(chart->IsCaptionShown());
    ASSERT_TRUE(frame.OnWindowCommand(33455));  // tabs off: still without caption until "Caption"
    EXPECT_FALSE(chart->IsCaptionShown());
    EXPECT_FALSE(frame.WindowCommandState(33462).checked);
    ASSERT_TRUE(frame.OnWindowCommand(33462));
    EXPECT_TRUE(chart->IsCaptionShown());
    EXPECT_TRUE(frame.WindowCommandState(33462).checked);

    // The pane toggles tick while the pane shows.
    frame.GetChartPane(0)->hide();
    // The pane was hidden first so that the toggle has a known start: unticked while hidden,
    // ticked once the command has shown it.
    EXPECT_FALSE(frame.WindowCommandState(33465).checked);
    ASSERT_TRUE(frame.OnWindowCommand(33465));
    EXPECT_TRUE(frame.WindowCommandState(33465).checked);
}

TEST_F(ChartWindowsTest, TheChildFrameCaptionAndZoomCommands)
{
    CMainFrame frame(nullptr, &profile);
    frame.show();
    frame.OpenStartCharts();
    CChildFrame* chart = frame.GetActiveChartFrame();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->windowTitle().contains(" - Approaches to Testhaven    Scale: 1:150000    Datum: "))
        << chart->windowTitle().toStdString();
    CGeoTIFFDoc* doc = chart->GetDocument();
    // The window opens at level 9, which is 1:1, so there is nothing to go back to yet. Zooming in
    // lowers the level: one step gives 8.
    EXPECT_FALSE(chart->UpdateCommand(kCmdZoomOneToOne).enabled);
    ASSERT_TRUE(frame.OnWindowCommand(kCmdZoomIn));
    EXPECT_EQ(doc->GetZoomLevel(), 8);
    ASSERT_TRUE(frame.OnWindowCommand(kCmdZoomOneToOne));
    EXPECT_EQ(doc->GetZoomLevel(), 9);
    doc->SetZoomLevel(0);
    // At level 0 zooming in is not offered, and the frame reports this by returning false; the
    // level must not drop below 0.
    EXPECT_FALSE(frame.OnWindowCommand(kCmdZoomIn));
    EXPECT_EQ(doc->GetZoomLevel(), 0);
    // A chart the view opens through the chart document names itself in the caption too.
    CGeoTIFFDoc* base = chart->GetDocument();
    // Opened on the document itself and not by a frame command, so the caption can be right only
    // if the window learns of the new chart from its document. A result of 1 means that the chart
    // is open.
    ASSERT_EQ(base->OpenChart("3333"), 1);
    EXPECT_TRUE(chart->windowTitle().contains("Scale: 1:12500")) << chart->windowTitle().toStdString();
    ASSERT_TRUE(frame.OnWindowCommand(kCmdNewWindow));
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 2);
}

TEST_F(ChartWindowsTest, AVesselFixedWindowHasNoScrollBarsAndCannotBeDragged)
{
    CMainFrame frame(nullptr, &profile);
    frame.show();
    frame.OpenStartCharts();
    CChildFrame* chart = frame.GetActiveChartFrame();
    ASSERT_NE(chart, nullptr);
    CGeoTIFFDoc* doc = chart->GetDocument();
    CGeoTIFFView* view = chart->GetActiveView();
    ASSERT_NE(view, nullptr);
    // Events are processed first because showing or hiding the bars can wait for a layout pass.
    // Any one of the three pieces being visible counts as bars shown.
    const auto barsShown = [&] {
        QCoreApplication::processEvents();
        return chart->HorizontalBar()->IsShown() || chart->VerticalBar()->IsShown() ||
               chart->GetChartScrollBar(8)->isVisible();
    };
    // Zoomed in far enough, a chart-fixed window has its bars.
    ASSERT_TRUE(frame.OnWindowCommand(kCmdZoomIn));
    ASSERT_TRUE(frame.OnWindowCommand(kCmdZoomIn));
    ASSERT_TRUE(frame.OnWindowCommand(kCmdZoomIn));
    // Shows that the check can succeed: three steps in, from 9 to 6, the chart outgrows its
    // window. Without this the later expectation of no bars would prove little.
    ASSERT_TRUE(barsShown());

    ASSERT_TRUE(frame.OnWindowCommand(kCmdVesselFixed));
    // Three more steps, from 6 to 3, make the chart larger still, so missing bars can only come
    // from the vessel-fixed mode and not from a chart that fits.
    ASSERT_TRUE(frame.OnWindowCommand(kCmdZoomIn));
    ASSERT_TRUE(frame.OnWindowCommand(kCmdZoomIn));
    ASSERT_TRUE(frame.OnWindowCommand(kCmdZoomIn));
    EXPECT_FALSE(barsShown());

    // A drag on the chart does not move it.
    POINT before{}, after{};
    doc->m_chart.GetRequestedScrollPosition(&before);
    const QPoint from = view->rect().center(), to = from + QPoint(60, 40);
    // Press, move and release are sent straight to the view, 60 pixels right and 40 down. As in
    // Qt's own events, the move names no button of its own but the left one as held, and the
    // release has none held.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), view->mapToGlobal(QPointF(from)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), view->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(view, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), view->mapToGlobal(QPointF(to)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &release);
    doc->m_chart.GetRequestedScrollPosition(&after);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);

    // Back to chart-fixed: the bars come back.
    ASSERT_TRUE(frame.OnWindowCommand(kCmdChartFixed));
    // The zoom has not changed since, so the mode alone brings the bars back.
    EXPECT_TRUE(barsShown());
}

// A catalogue whose outlines are given in degrees, over charts written where they are looked for.
std::unique_ptr<CCatalogueEntry> Entry(const std::string& number, int scale, double west, double south, double size)
{
    // Makes a square outline from its south-west corner and a side in degrees, stored in radians
    // and listed south-west, north-west, north-east, south-east. Entry("3333", 12500, -1.1, 49.9,
    // 0.2) covers 1.1 W to 0.9 W and 49.9 N to 50.1 N.
    auto entry = std::make_unique<CCatalogueEntry>();
    entry->m_number = number;
    entry->m_scale = scale;
    const double d = kRadiansPerDegree;
    entry->SetOutline({{0, 0, west * d, south * d},
                       {0, 0, west * d, (south + size) * d},
                       {0, 0, (west + size) * d, (south + size) * d},
                       {0, 0, (west + size) * d, south * d}});
    return entry;
}

TEST_F(ChartWindowsTest, TheDocumentOpensByNumberKeepsItsChartOnFailureAndFollowsTheVessel)
{
    CChartCatalogue catalogue;
    // The outlines are nested: 4444 holds 1111, which holds 3333. A position inside all three
    // therefore leaves the choice to scale, and moving outwards drops the larger scales one by
    // one.
    catalogue.Add(Entry("4444", 150000, -2, 49, 2));
    catalogue.Add(Entry("1111", 50000, -1.5, 49.5, 1));
    catalogue.Add(Entry("3333", 12500, -1.1, 49.9, 0.2));
    catalogue.Add(Entry("MISSING", 5000, -1.9, 49.1, 0.2));  // in the catalogue, without a file

    CQuorlDoc doc;
    ASSERT_EQ(doc.OpenChartFromCatalogue(&catalogue, "4444", true, true), 1);
    // Level 11 marks the chart that is open. It must still be there after the same number is asked
    // for again, and after a failed attempt at another.
    doc.SetZoomLevel(11);
    EXPECT_EQ(doc.OpenChart("4444", true, true), 1);
    EXPECT_EQ(doc.GetZoomLevel(), 11) << "the open chart is not opened again";

    // A chart that does not open leaves the document's chart showing; quiet says nothing.
    EXPECT_NE(doc.OpenChart("MISSING", true, true), 1);
    EXPECT_EQ(doc.GetChartNumber(), "4444");
    EXPECT_EQ(doc.GetZoomLevel(), 11);
    EXPECT_TRUE(sink.boxes.empty());
    // A number the catalogue does not know gives -109. The last argument is now false, so this
    // failure does put up a box, the first of the test.
    EXPECT_EQ(doc.OpenChart("NOWHERE", true, false), -109);
    EXPECT_EQ(sink.boxes.size(), 1u);

    CTarget vessel;
    vessel.position = {-1.0 * kRadiansPerDegree, 50.0 * kRadiansPerDegree};
    // Vessel and predictor end, at 0.95 W 50.05 N, both lie in 3333, whose edges are 0.9 W and
    // 50.1 N, so the largest scale wins.
    vessel.coursePredictorEnd = {-0.95 * kRadiansPerDegree, 50.05 * kRadiansPerDegree};
    vessel.cog = 45 * kRadiansPerDegree;
    EXPECT_EQ(doc.SelectChartForVessel(vessel), 0) << "chart-fixed: no choice";
    doc.SetVesselFixed(1);
    EXPECT_EQ(doc.SelectChartForVessel(vessel), 1);
    EXPECT_EQ(doc.GetChartNumber(), "3333");
    // Heading out of the harbour plan: the coastal chart holds both ends.
    vessel.coursePredictorEnd = {-0.7 * kRadiansPerDegree, 50.2 * kRadiansPerDegree};
    // The predictor end at 0.7 W 50.2 N is beyond 3333 but within 1111, which reaches 0.5 W and
    // 50.5 N. The vessel itself has not moved.
    EXPECT_EQ(doc.SelectChartForVessel(vessel), 1);
    EXPECT_EQ(doc.GetChartNumber(), "1111");

    doc.UpdateHeadingSectorView(vessel);
    EXPECT_EQ(doc.GetHeadingSector(), 4);  // 45 degrees from no sector: north
    // A sector is held a little past its border so that the view does not flip to and fro on a
    // wavering course: 50 degrees still counts as north, 60 moves on to sector 1.
    vessel.cog = 50 * kRadiansPerDegree;
    doc.UpdateHeadingSectorView(vessel);
    EXPECT_EQ(doc.GetHeadingSector(), 4);
    vessel.cog = 60 * kRadiansPerDegree;
    doc.UpdateHeadingSectorView(vessel);
    EXPECT_EQ(doc.GetHeadingSector(), 1);
    // Choosing vessel-fixed again forgets the sector, so the next course is judged without a
    // previous one to hold on to.
    doc.SetVesselFixed(1);
    EXPECT_EQ(doc.GetHeadingSector(), 0);
}

TEST_F(ChartWindowsTest, AChartViewZoomsOneStepPerWheelMessageAndKeepsALongPaneName)
{
    QWidget host;
    host.resize(300, 200);
    CChartView view;
    ASSERT_TRUE(view.Create(&host, nullptr, nullptr, nullptr));
    const std::string name(79, 'P');
    // Nothing has been recorded under this name yet, so the default chart is returned. The name of
    // 79 characters must later come back uncut.
    EXPECT_EQ(view.GetPaneChart(name), CChartView::kDefaultChart);
    view.OpenChart("1111");
    ASSERT_TRUE(view.IsChartOpen());
    view.SavePaneChart();
    EXPECT_EQ(view.PaneName(), name);
    // A second view that has opened nothing finds the chart by the pane's name, so it must come
    // from the stored record and not from the first view.
    CChartView other;
    EXPECT_EQ(other.GetPaneChart(name), "1111");

    // Sends one wheel message; Qt gives the distance in eighths of a degree, 120 for a usual
    // notch.
    auto wheel = [&view](int distance) {
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, distance), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&view, &event);
    };
    const int level = view.Chart().GetZoomLevel();
    wheel(60);
    EXPECT_EQ(view.Chart().GetZoomLevel(), level);
    // Two notches in a single message still make one step. Before that, half a notch, 60, made
    // none.
    wheel(240);
    EXPECT_EQ(view.Chart().GetZoomLevel(), level - 1);
    wheel(-120);
    EXPECT_EQ(view.Chart().GetZoomLevel(), level);
    // Starts from the closest zoom, so that a further notch inwards has nowhere to go and the
    // level stays at 0.
    view.SetView(0, 0, 0);
    wheel(120);
    EXPECT_EQ(view.Chart().GetZoomLevel(), 0);
}

TEST_F(ChartWindowsTest, AChartPaneReportsTheCursorThroughTheFrame)
{
    CMainFrame frame(nullptr, &profile);
    // Installs the frame's cursor report for the chart views. The view below sits in a plain
    // widget, so the report is what has to carry its cursor position to the frame.
    ConnectFrameMeasuringLayers(frame);
    QWidget host;
    host.resize(300, 200);
    CChartView view;
    ASSERT_TRUE(view.Create(&host, frame.GetStatusBar(), nullptr, nullptr));
    view.OpenChart("1111");
    ASSERT_TRUE(view.IsChartOpen());
    host.show();
    // Emptied first, so that a position found afterwards must come from the one mouse move sent
    // below.
    frame.CursorPosition().reset();
    const QPointF at(view.width() / 2.0, view.height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &move);
    EXPECT_TRUE(frame.CursorPosition().has_value()) << "the frame's report (range, bearing, console) was not used";
    // The frame's layers and reports go with it.
    CChartView::SetCursorReport(nullptr);
    // These reports are static and shared by the views, so if left set they would outlive this
    // frame and be called in later tests.
    CQuorlView::SetCursorPositionReport(nullptr);
    ChartLayers().Clear();
}

// The choice is stored with each toggle. The first window ends shown after its third toggle, and
// the second must pick that up in Create, without a toggle of its own.
TEST_F(ChartWindowsTest, TheSecondMonitorWindowTogglesAndRemembersItsChoice)
{
    QWidget owner;
    {
        CChartFrameWnd window;
        ASSERT_TRUE(window.Create(&owner, "Remote", nullptr, nullptr, nullptr));
        EXPECT_FALSE(window.isVisible()) << "not wanted before";
        window.ToggleShow();
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(CChartFrameWnd::ReadShown());
        window.ToggleShow();
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(CChartFrameWnd::ReadShown());
        window.ToggleShow();
    }
    CChartFrameWnd again;
    ASSERT_TRUE(again.Create(&owner, "Remote", nullptr, nullptr, nullptr));
    EXPECT_TRUE(again.isVisible()) << "shown at the last close";
}

}  // namespace

TEST_F(ChartWindowsTest, CourseToSteerFromTheChartMenuOnceTheVesselIsActive)
{
    CMainFrame frame(nullptr, &profile);
    frame.show();
    ConnectFrameChartViewLinks(frame);
    frame.OpenStartCharts();
    ASSERT_NE(frame.GetActiveChartFrame(), nullptr);
    QAction* item = nullptr;
    // More than one action can carry the same object name, a toolbar button among them; only one
    // whose parent is a menu will do here.
    for (QAction* action : frame.findChildren<QAction*>(QStringLiteral("ID_%1").arg(kCmdCourseToSteer)))
        if (qobject_cast<QMenu*>(action->parent())) item = action;
    ASSERT_NE(item, nullptr);
    // The menu is never really opened, so its aboutToShow signal is sent by hand to bring the item
    // up to date. The order matters: trigger does nothing on a disabled action.
    auto choose = [&] {
        emit qobject_cast<QMenu*>(item->parent())->aboutToShow();
        item->trigger();
    };
    frame.GetVessel()->active = false;
    choose();
    EXPECT_FALSE(item->isEnabled());
    // No dialog was even created, so the refused command left nothing behind that the second
    // attempt could find.
    EXPECT_EQ(frame.findChild<CCourseToSteerDlg*>(), nullptr);
    frame.GetVessel()->active = true;
    choose();
    EXPECT_TRUE(item->isEnabled());
    auto* window = frame.findChild<CCourseToSteerDlg*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ChartWindowsTest, PlanButtonShowsOnlyForAChartWithPlans)
{
    const double d = kRadiansPerDegree;
    // The plan is written before the frame is built and the chart opened, so it is there when the
    // plans of 4444 are looked up.
    picturetest::WritePicture(GetPlansFolder() + "a.PLX",
                              picturetest::PlanKeys("Marina", MakePictureChartKey("4444"), -0.999 * d, 50.001 * d));
    CMainFrame frame(nullptr, &profile);
    frame.show();
    QToolBar* standard = frame.GetToolBar(framelayout::kStandard);
    const auto button = [&](int id) { return standard->findChild<QAction*>(QStringLiteral("ID_%1").arg(id)); };
    for (int id : {int(menurules::kPlans), int(menurules::kPhotographs), int(menurules::kTemporaryNoticesButton)}) {
        ASSERT_NE(button(id), nullptr) << id;
        EXPECT_FALSE(button(id)->isVisible()) << id;  // no chart yet
    }
    frame.OpenStartCharts();  // 4444, the smallest scale
    // The toolbar catches up with a newly active chart through events, so they are processed
    // before the buttons are read, here and after the next window opens.
    QCoreApplication::processEvents();
    ASSERT_EQ(frame.GetActiveChartFrame()->GetDocument()->GetPlans()->GetSize(), 1u);
    EXPECT_TRUE(button(menurules::kPlans)->isVisible());
    EXPECT_FALSE(button(menurules::kPhotographs)->isVisible());
    EXPECT_FALSE(button(menurules::kTemporaryNoticesButton)->isVisible());

    // Compared with the value found, so that the test does not depend on the option's default.
    // Option and button must change together.
    const bool on = ProgramOptions.DisplayPlans;
    button(menurules::kPlans)->trigger();
    EXPECT_EQ(ProgramOptions.DisplayPlans, !on);
    EXPECT_EQ(button(menurules::kPlans)->isChecked(), !on);

    // A window on a chart without plans hides the button again.
    ASSERT_NE(OpenChartWindow(frame.MdiArea(), frame.GetChartCatalogue(), "2222"), nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(button(menurules::kPlans)->isVisible());
}

TEST_F(ChartWindowsTest, ChartBoundariesCommandDrawsTheOutlinesInTheChartWindow)
{
    // Must come before the frame opens its first chart window; GetQuorlView below relies on the
    // view having been made as a CQuorlView.
    CQuorlView::UseForChartWindows();  // the program's chart views, as the running program makes them
    {
        CMainFrame frame(nullptr, &profile);
        frame.resize(1200, 900);
        frame.show();
        ConnectFrameChartViewLinks(frame);
        EXPECT_EQ(CQuorlView::ChartDatum(), frame.GetDatum());
        frame.OpenStartCharts();  // 4444, which holds the larger-scale charts
        CChildFrame* chart = frame.GetActiveChartFrame();
        ASSERT_NE(chart, nullptr);
        CQuorlView* view = chart->GetQuorlView();
        ASSERT_NE(view, nullptr);
        chart->resize(700, 500);
        QCoreApplication::processEvents();
        ASSERT_GT(view->width(), 100);
        // Switched off directly so that the first picture is without outlines whatever was set
        // before; the command then has to switch them on.
        frame.GetChartBoundary()->m_showRaster = 0;
        const QImage without = view->grab().toImage();
        frame.FindCommand(menurules::kChartBoundaries)->trigger();
        ASSERT_TRUE(frame.GetChartBoundary()->m_showRaster);
        // grab paints the view at the time of the call, so no repaint has to be awaited. Size and
        // scroll are the same for both pictures, which leaves the outlines as the difference.
        const QImage with = view->grab().toImage();
        EXPECT_NE(with, without);
    }
    // The frame is gone: the views keep nothing of it.
    EXPECT_EQ(CQuorlView::ChartOutlineSettings(), nullptr);
    EXPECT_EQ(CQuorlView::ChartDatum(), nullptr);
}

// The folio command works on the frame's one favourites object, the one the chart views and
// their context menus use: a folio chosen there is what the views list and edit, and one
// deleted there is not written back by the next chart added.
TEST_F(ChartWindowsTest, ChartFolioCommandChangesTheFavouritesTheChartViewsUse)
{
    std::filesystem::create_directories(GetFoliosFolder());
    // A folio is a text file with one chart number per line, named after the folio. Solent is
    // never chosen and must still be unchanged at the end.
    ASSERT_TRUE(quorl::test::WriteFileBytes(ChartFolioPath("Solent"), "1111\n"));
    ASSERT_TRUE(quorl::test::WriteFileBytes(ChartFolioPath("Channel"), "2222\n3333\n"));
    CMainFrame frame(nullptr, &profile);
    ConnectFrameChartViewLinks(frame);
    CChartFavourites* favourites = frame.GetChartFavourites();
    ASSERT_EQ(CQuorlView::Links().favourites, favourites);
    QAction* folio = frame.FindMenuCommand(menurules::kChartFolio);
    ASSERT_NE(folio, nullptr);
    // Runs the folio dialog with `act` done on it once it shows.
    const auto runDialog = [&](const std::function<void(CSelectChartFolio&)>& act) {
        bool seen = false;
        // Queued before the command is triggered, because trigger returns only when the modal
        // dialog has closed. The timer fires inside the dialog's own event loop, and `act` has to
        // close the dialog.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CSelectChartFolio*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            act(*dialog);
        });
        folio->trigger();
        EXPECT_TRUE(seen);
    };
    const auto selectRow = [](CSelectChartFolio& dialog, const char* name) {
        const auto found = dialog.FolioList()->findItems(QString::fromLatin1(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        dialog.FolioList()->setCurrentItem(found.front());
    };

    runDialog([&](CSelectChartFolio& dialog) {
        selectRow(dialog, "Channel");
        dialog.accept();
    });
    // The pointer is unchanged: the chosen folio is loaded into the object the views already hold,
    // so they need not be connected again.
    EXPECT_EQ(CQuorlView::Links().favourites, favourites);
    EXPECT_EQ(favourites->GetName(), "Channel");
    EXPECT_EQ(*favourites, (std::vector<std::string>{"2222", "3333"}));
    EXPECT_EQ(CChartFavourites().GetName(), "Channel");  // the next start's folio

    // The current folio deleted, the dialog cancelled: a chart added from the chart's menu
    // starts the folio anew rather than writing the deleted charts back.
    runDialog([&](CSelectChartFolio& dialog) {
        selectRow(dialog, "Channel");
        // Deleting takes effect at once, and leaving the dialog with cancel does not undo it.
        dialog.OnDelete();
        dialog.reject();
    });
    EXPECT_FALSE(std::filesystem::exists(ChartFolioPath("Channel")));
    EXPECT_TRUE(favourites->empty());
    // Adding writes the folio's file straight away. It holds 4444 alone, so 2222 and 3333 were
    // dropped from memory as well as from the disk.
    CQuorlView::Links().favourites->Add("4444");
    EXPECT_EQ(quorl::test::ReadFileBytes(ChartFolioPath("Channel")), "4444\n");
    EXPECT_EQ(quorl::test::ReadFileBytes(ChartFolioPath("Solent")), "1111\n");
}
