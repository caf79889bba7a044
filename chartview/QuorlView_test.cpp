/*
 * Drives the chart view with direct calls and synthetic mouse events, mostly on a 400 x 300 view
 * of the demo chart, then checks the cursor helper and the opening of waypoint attachments. The
 * fixture connects a layer that counts its passes and fills a small square, so a test can tell
 * from the count whether the chart was redrawn and from one pixel which picture is showing. The
 * layer table, tool state, chart datum and attachment hooks outlive a single test, so they are
 * cleared or put back around their use. Work the view leaves in the event queue takes effect only
 * once Pump() has run.
 */
#include "chartview/QuorlView.h"

#include "charts/CatalogueTestCharts.h"
#include "charts/qt/ChartWindows.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "charts/qt/ChartLayers.h"
#include "charts/qt/DemoChartTestSupport.h"
#include "chartview/WaypointAttachment.h"
#include "controls/TestSettingsDrive.h"
#include "outside/notifex/RecordingSink.h"
#include "geodesy/Datum.h"
#include "routes/Waypoint.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

using chartviewtest::kDemoChart;

void Pump()
{
    // Handling one event may post another, such as an update that becomes a paint, so the queue is
    // run three times.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void Mouse(QWidget& widget, QEvent::Type type, QPoint at)
{
    // The button that changed is the left one in each case, but the buttons still held are none on
    // a release, as Qt itself reports it.
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    // The event is delivered at once, so the view's handler has finished on return; an update() it
    // asked for still waits for Pump().
    QCoreApplication::sendEvent(&widget, &event);
}

// A chart view of the demo chart, 400 x 300, with a layer that counts passes.
class QuorlViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Layers and tool state left by an earlier test must be gone before the view exists and
        // paints.
        ChartLayers().Clear();
        CQuorlView::SetToolState(TOOL_NONE);
        ChartToolState() = {};
        ASSERT_TRUE(document.OnOpenDocument(kDemoChart));
        ASSERT_TRUE(document.IsChartOpen());
        view = std::make_unique<CQuorlView>(&document);
        view->resize(400, 300);
        // The result 1 counts as success. The lambda holds this fixture, so it must not stay in
        // the table after the test.
        ChartLayers().Connect(ChartLayer::Waypoints, [this](ChartLayerPass& pass) {
            ++passes;
            pass.painter->fillRect(200, 150, 20, 20, layerColour);
            return 1;
        });
        view->show();
        Pump();
    }
    void TearDown() override
    {
        // The view goes first because it paints the document through the connected layers;
        // clearing the table then drops the lambda that points at this fixture.
        view.reset();
        ChartLayers().Clear();
        ChartToolState() = {};
    }

    // Members are built in this order and destroyed in reverse, so the settings drive is there
    // before the document and outlasts it.
    TestSettingsDrive drive;
    CGeoTIFFDoc document;
    std::unique_ptr<CQuorlView> view;
    int passes = 0;
    QColor layerColour = Qt::red;
};

}  // namespace

TEST_F(QuorlViewTest, ToolStateMachine)
{
    // Each row gives an event with the tool and cursor expected after it. The state is not reset
    // between rows, so their order matters: the second ZoomCommand expects TOOL_NONE because the
    // first one switched the rectangle on.
    enum Event { ZoomCommand, LeftDown, LeftUp, Cancel, StartAddWaypoint };
    struct Step {
        Event event;
        int state;
        int cursor;
    } steps[] = {
        {ZoomCommand, TOOL_ZOOM_AREA, CURSOR_CROSS}, {ZoomCommand, TOOL_NONE, CURSOR_ARROW},
        {LeftDown, TOOL_PAN, CURSOR_SIZE_ALL},       {LeftUp, TOOL_NONE, CURSOR_ARROW},
        {ZoomCommand, TOOL_ZOOM_AREA, CURSOR_CROSS}, {Cancel, TOOL_NONE, CURSOR_ARROW},
        {StartAddWaypoint, TOOL_ADD_WAYPOINT, CURSOR_ARROW}, {Cancel, TOOL_NONE, CURSOR_ARROW},
    };
    int i = 0;
    for (const Step& step : steps) {
        switch (step.event) {
        case ZoomCommand: ToggleZoomRectangle(view.get()); break;
        case LeftDown: Mouse(*view, QEvent::MouseButtonPress, QPoint(200, 150)); break;
        case LeftUp: Mouse(*view, QEvent::MouseButtonRelease, QPoint(200, 150)); break;
        case Cancel: view->CancelTool(); break;
        // This sets the shared state without going through the view, and the row expects the arrow
        // to stay.
        case StartAddWaypoint: CQuorlView::SetToolState(TOOL_ADD_WAYPOINT); break;
        }
        Pump();
        EXPECT_EQ(CQuorlView::GetToolState(), step.state) << "step " << i;
        EXPECT_EQ(CQuorlView::GetCursorShape(), step.cursor) << "step " << i;
        ++i;
    }
    // Indexed by the CURSOR_ constants, so the entries must stay in the order of their values.
    static constexpr Qt::CursorShape kShown[] = {Qt::ArrowCursor, Qt::OpenHandCursor, Qt::WaitCursor, Qt::CrossCursor,
                                                 Qt::SizeAllCursor};
    ToggleZoomRectangle(view.get());
    Pump();
    EXPECT_EQ(view->cursor().shape(), kShown[CURSOR_CROSS]) << "the program's cursor is shown on the view";
}

TEST_F(QuorlViewTest, EveryViewSharesTheToolStateAndCursor)
{
    CQuorlView other(&document);
    view->SetMouseMode(TOOL_ADD_ROUTE);
    EXPECT_EQ(other.MouseMode(), TOOL_ADD_ROUTE);
    other.SetCursorShape(CURSOR_HAND);
    EXPECT_EQ(view->CursorShape(), CURSOR_HAND);
    // The result is the shape to go back to, not simply the one replaced. After the hand, both the
    // first wait and the second, set through the other view, return the hand, so nested waits can
    // each restore it.
    EXPECT_EQ(view->SetCursorShape(CURSOR_WAIT), CURSOR_HAND);
    EXPECT_EQ(other.SetCursorShape(CURSOR_WAIT), CURSOR_HAND) << "wait twice still returns the shape before it";
}

// A tool follows the pointer over the view alone, and takes no hold on the mouse for it, so that
// a press anywhere else is never the tool's; with no tool (or the zoom rectangle) nothing follows.
TEST_F(QuorlViewTest, AToolFollowsThePointerOverTheViewAndHoldsNoMouse)
{
    for (const int tool : {TOOL_NEW_DIVIDER, TOOL_ADD_WAYPOINT, TOOL_ADD_BOUNDARY, TOOL_MOVE_ROUTE_POINT, TOOL_ADD_BUOY,
                           TOOL_ANCHOR_RADIUS}) {
        SCOPED_TRACE(tool);
        CQuorlView::SetToolState(tool);
        EXPECT_TRUE(view->FollowsPointerAt(QPoint(100, 100)));
        EXPECT_TRUE(view->FollowsPointerAt(QPoint(120, 100))) << "still inside";
        // The point is in the view's own coordinates, so x = -5 is just past its left edge.
        EXPECT_FALSE(view->FollowsPointerAt(QPoint(-5, 100))) << "left the view";
        EXPECT_TRUE(view->FollowsPointerAt(QPoint(100, 100))) << "back inside";
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        view->CancelTool();
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
    for (const int state : {TOOL_NONE, TOOL_ZOOM_AREA}) {
        CQuorlView::SetToolState(state);
        // True here means only that no following was stopped, which holds even for a point
        // outside.
        EXPECT_TRUE(view->FollowsPointerAt(QPoint(-5, 100))) << "nothing to follow, nothing stopped";
    }
    CQuorlView::SetToolState(TOOL_NONE);
}

TEST_F(QuorlViewTest, APaintDrawsTheLayersIntoThePictureShown)
{
    const int before = passes;
    view->repaint();
    // repaint() paints before it returns, so one pass is due without Pump(). The count is checked
    // ahead of grab(), which renders the widget again.
    EXPECT_EQ(passes, before + 1);
    const QImage shown = view->grab().toImage();
    // Pixel (205, 155) lies inside the layer's square, which covers 200 to 219 across and 150 to
    // 169 down.
    EXPECT_EQ(view->LastPicture().pixel(205, 155), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(205, 155), qRgb(255, 0, 0));
}

TEST_F(QuorlViewTest, AFailedPassLeavesTheLastPictureShowing)
{
    view->repaint();
    // The negative result fails the pass. The square turns blue at the same time, so a blue pixel
    // would show that the failed picture had replaced the red one.
    ChartLayers().Connect(ChartLayer::Dividers, [](ChartLayerPass&) { return -2; });
    layerColour = Qt::blue;
    view->repaint();
    EXPECT_EQ(view->LastPicture().pixel(205, 155), qRgb(255, 0, 0)) << "the picture of the failed pass is not shown";
    EXPECT_EQ(view->grab().toImage().pixel(205, 155), qRgb(255, 0, 0));
}

TEST_F(QuorlViewTest, APaintInsideAPaintDrawsNothing)
{
    int inner = 0;
    // This layer runs in the middle of a pass and tries to start another paint; any growth of the
    // count meanwhile is a nested pass.
    ChartLayers().Connect(ChartLayer::Routes, [&](ChartLayerPass&) {
        const int before = passes;
        view->update();
        QCoreApplication::processEvents();  // as a message box shown while drawing would
        inner += passes - before;
        return 1;
    });
    view->repaint();
    EXPECT_EQ(inner, 0);
}

TEST_F(QuorlViewTest, RefreshIsHeldBackWhileAZoomRectangleIsDragged)
{
    ToggleZoomRectangle(view.get());
    Mouse(*view, QEvent::MouseButtonPress, QPoint(50, 50));
    // Without a rectangle under way the rest would prove nothing, so the test stops here if the
    // press did not start one.
    ASSERT_TRUE(view->IsZoomRectangleInProgress());
    // Paints already queued by the press are let through before counting starts.
    Pump();
    const int before = passes;
    view->Refresh(true, true);
    view->OnUpdate(2);
    Pump();
    EXPECT_EQ(passes, before);
    Mouse(*view, QEvent::MouseButtonRelease, QPoint(52, 52));  // too small to zoom
    EXPECT_FALSE(view->IsZoomRectangleInProgress());
    // No Pump() follows, so the redraw must have happened by the time this call returns.
    view->Refresh(false, true);
    EXPECT_GT(passes, before);
}

TEST_F(QuorlViewTest, TheClocksSecondDoesNotRedrawTheChart)
{
    view->GetClock().m_show = true;
    view->GetClock().m_origin = 1;
    view->repaint();
    // Paints still waiting are used up first, so that only the clock's own update can raise the
    // count.
    Pump();
    const int before = passes;
    view->GetClock().Update();
    Pump();
    EXPECT_EQ(passes, before);
    const QImage shown = view->grab().toImage();
    EXPECT_EQ(shown.pixel(7, 7), qRgb(0, 0, 255)) << "the clock box at the top left";
    EXPECT_EQ(view->LastPicture().pixel(7, 7) == qRgb(0, 0, 255), false) << "and never in the chart picture";
}

TEST_F(QuorlViewTest, EdgeFlagsOfThePassAreKeptByTheView)
{
    const POINT corner{0, 0};
    document.m_chart.SetScrollPosition(&corner);
    view->Refresh(true, true);
    Pump();
    EXPECT_EQ(view->GetEdgeFlags(), document.m_chart.GetEdgeFlags());
    // Equal flags could both be zero; at scroll position 0, 0 the two lowest bits must also be
    // set.
    EXPECT_EQ(view->GetEdgeFlags() & 3, 3);
}

TEST_F(QuorlViewTest, LayersGetTheProgramsDatumAndTheRemoteWindowTheChartsPlace)
{
    CDatum datum;
    CDatum* seen = nullptr;
    std::vector<int> remote;
    CQuorlView::SetChartDatum(&datum);
    CQuorlView::SetRemoteChartHook([&](int x, int y, int level) { remote = {x, y, level}; });
    ChartLayers().Connect(ChartLayer::Boundaries, [&](ChartLayerPass& pass) {
        seen = pass.datum;
        return 1;
    });
    view->repaint();
    // The datum and the hook are shared by all views and refer to locals of this test, so both are
    // taken back before it ends.
    CQuorlView::SetChartDatum(nullptr);
    CQuorlView::SetRemoteChartHook({});
    EXPECT_EQ(seen, &datum);
    POINT scroll{};
    document.GetScrollPosition(&scroll);
    EXPECT_EQ(remote, (std::vector<int>{scroll.x, scroll.y, document.GetZoomLevel()}));
}

TEST_F(QuorlViewTest, PrintingNeedsAnOpenChart)
{
    EXPECT_TRUE(view->CanPrint());
    CGeoTIFFDoc failed;
    // The result is ignored on purpose: the failed open leaves a document without a chart, which
    // is the case wanted.
    failed.OnOpenDocument("/nonexistent/chart.gtx");
    CQuorlView other(&failed);
    EXPECT_FALSE(other.CanPrint());
}

TEST(ChartViewCursor, KindsBeyondSizeAllChangeNothing)
{
    QWidget widget;
    widget.setCursor(Qt::CrossCursor);
    EXPECT_EQ(ApplyCursorShape(&widget, 7), 0);
    EXPECT_EQ(widget.cursor().shape(), Qt::CrossCursor);
    // Shape 0 does set the arrow although the result is 0, the same as for the refused 7, so a
    // result of 0 does not by itself mean that nothing changed.
    EXPECT_EQ(ApplyCursorShape(&widget, 0), 0);
    EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(ApplyCursorShape(&widget, 4), 1);
    EXPECT_EQ(widget.cursor().shape(), Qt::SizeAllCursor);
}

namespace {

// The hooks are plain function pointers and cannot capture, so what they record lives here and the
// test clears it before use.
std::vector<std::string> previews, opens;
bool openResult = true;
bool RecordPreview(const std::string& title, const std::string& path)
{
    previews.push_back(title + "|" + path);
    return true;
}
bool RecordOpen(const std::string& path)
{
    // The call is recorded even when openResult makes it fail, as on a desktop with no program for
    // the file.
    opens.push_back(path);
    return openResult;
}

}  // namespace

TEST(WaypointAttachment, PicturesPreviewDocumentsAndVideosOpenWithTheDesktopProgramsAndFilesAreRefused)
{
    notifex::RecordingSink sink;
    quorl::test::TempDir dir;
    const auto file = [&](const char* name) {
        const std::string path = (dir.path() / name).string();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is used.
        std::ofstream(path) << "content";
        return path;
    };
    SetAttachmentHooksForTests(RecordPreview, RecordOpen);
    previews.clear();
    opens.clear();
    openResult = true;
    CWaypoint waypoint;
    waypoint.name = "Needles";
    // This file need not exist, since the preview hook stands in for reading it. The mixed-case
    // ending must still count as a picture.
    waypoint.filePath = "/data/pics/Needles.JpG";
    EXPECT_TRUE(OpenWaypointAttachment(waypoint));
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0], "Attachment For Waypoint - \"Needles\"|/data/pics/Needles.JpG");
    EXPECT_TRUE(opens.empty());

    // A pilotage PDF and a video go to the desktop's program for them.
    const std::string pdf = file("pilotage.pdf"), video = file("Approach.avi");
    waypoint.filePath = pdf;
    EXPECT_TRUE(OpenWaypointAttachment(waypoint));
    waypoint.filePath = video;
    EXPECT_TRUE(OpenWaypointAttachment(waypoint));
    EXPECT_EQ(opens, (std::vector<std::string>{pdf, video}));
    EXPECT_TRUE(sink.boxes.empty());

    // Programs, scripts, launchers, files without a type and missing files are refused and told.
    for (const std::string& other : {file("run.sh"), file("x.desktop"), file("noextension"), file("tool.exe"),
                                     (dir.path() / "missing.pdf").string()}) {
        waypoint.filePath = other;
        EXPECT_FALSE(OpenWaypointAttachment(waypoint)) << other;
    }
    // Still the two from before: none of the five refused files reached the open hook, and each
    // gave one message box.
    EXPECT_EQ(opens.size(), 2u);
    EXPECT_EQ(sink.boxes.size(), 5u);
    sink.boxes.clear();

    // The desktop has no program for it: told by the file's name only.
    openResult = false;
    // An existing video passes the checks, so here it is the hook's false result that leads to the
    // message.
    waypoint.filePath = file("notes.mp4");
    EXPECT_FALSE(OpenWaypointAttachment(waypoint));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_NE(sink.boxes[0].text.find("notes.mp4"), std::string::npos);
    EXPECT_EQ(sink.boxes[0].text.find(dir.path().filename().string()), std::string::npos) << "the folder is not named";
    SetAttachmentHooksForTests(nullptr, nullptr);
    // Either separator ends a folder, and the last one of either kind counts.
    EXPECT_EQ(AttachmentFileName("a/b\\c.txt"), "c.txt");
    EXPECT_EQ(AttachmentFileName("plain.txt"), "plain.txt");
}
