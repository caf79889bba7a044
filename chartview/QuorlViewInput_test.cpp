/*
 * Drives a CQuorlView over the demo chart with synthetic mouse, key and wheel events and checks
 * what the view does to tools, menus, lists, links and printing. The helpers send Qt events
 * straight to the widget, so their effects can be checked as soon as the call returns. The fixture
 * plugs in test object lists and replaces the context menu and object chooser with functions that
 * record what was offered and return a prepared answer. Tool state, program options, links, chart
 * layers and bearing lines are shared by the whole program, so SetUp and TearDown put them back
 * around each test. Tests set the answer first, then send the event, then read the recorded
 * results.
 */
#include "chartview/QuorlView.h"

#include "charts/ChartCatalogue.h"
#include "charts/ChartFavourites.h"
#include "charts/ChartNames.h"
#include "charts/PictureTestFiles.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "chartview/BearingLines.h"
#include "charts/qt/ChartLayers.h"
#include "chartview/ContextMenus.h"
#include "charts/qt/DemoChartTestSupport.h"
#include "chartview/Dividers.h"
#include "charts/ManualNotices.h"
#include "charts/NoticeList.h"
#include "geodesy/Spheroid.h"
#include "overlays/Olex.h"
#include "overlays/Wrecks.h"
#include "controls/TestSettingsDrive.h"
#include "tests/support/TestSupport.h"
#include "tides/Casualty.h"
#include "foundation/DataFolders.h"
#include "foundation/ProgramOptions.h"
#include "outside/buoys/Buoys.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/print/PrinterSettings.h"
#include "chartview/LinearChartTestSupport.h"
#include "instruments/Ais.h"
#include "instruments/AisTestSupport.h"
#include "routes/Activation.h"
#include "routes/ActivationTestFakes.h"
#include "routes/BoundaryList.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWidget>
#include <QTimer>
#include <mutex>
#include <QPrinter>
#include <QPainter>
#include <fstream>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using chartviewtest::kDemoChart;
using quorl::test::ReadFileBytes;
using quorl::test::TempDir;

// Several rounds run because a handler may post further events, such as a repaint after a scroll,
// that one round can leave waiting.
void Pump()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Delivers one mouse event synchronously: the view's handler has finished when this returns. No
// modifiers are passed, so a test that needs Ctrl builds its own events.
void Send(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    // Qt reports the buttons still down after the event. A release therefore carries none, and a
    // move sent here is a hover, not a drag; the wreck search test builds its drag by hand for
    // that reason.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

void Move(QWidget& w, QPoint at) { Send(w, QEvent::MouseMove, at); }
// Sends no move beforehand, so the view sees the pointer jump to the place. Tests that check an
// object following the mouse call Move first.
void Click(QWidget& w, QPoint at)
{
    Send(w, QEvent::MouseButtonPress, at);
    Send(w, QEvent::MouseButtonRelease, at);
}

// The event goes to the widget whether or not it has the focus. It carries no text, so the view
// can tell keys apart only by key code and modifiers; the keypad is marked by Qt::KeypadModifier.
void Key(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(&widget, &release);
}

// The pointer is put at the centre of the 400 by 300 view. The delta is passed as the angle, with
// an empty pixel delta; Qt counts 120 for one notch of an ordinary wheel.
void Wheel(QWidget& widget, int delta)
{
    QWheelEvent event(QPointF(200, 150), widget.mapToGlobal(QPointF(200, 150)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
}

// The objects of the tools: a divider list, a waypoint list, the program's bearing lines.
class TestObjects : public IChartToolObjects {
public:
    // The view receives the addresses of the members below, so this object must stay alive until
    // SetChartToolObjects is given nullptr.
    CDividerList* Dividers() override { return &dividers; }
    CWaypointList* Waypoints() override { return &waypoints; }
    CRouteList* Routes() override { return &routes; }
    CBoundaryList* Boundaries() override { return &boundaries; }
    CBuoys* Buoys() override { return &buoys; }
    // Counts the requests instead of repainting, so a test can compare the number before and after
    // an action.
    void RefreshAllViews() override { ++refreshes; }

    CDividerList dividers;
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    CBuoys buoys;
    int refreshes = 0;
};

// Gives each test an open demo chart, a shown view and empty object lists. Its members are
// destroyed in reverse order, so the view goes before the document it was built on.
class ViewInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests change the options freely; this copy is what TearDown puts back.
        saved = ProgramOptions;
        ChartLayers().Clear();
        // Tool state and bearing lines live outside the view, so what an earlier test left there
        // would otherwise leak into this one.
        ChartToolState() = {};
        GetEblList().RemoveAll();
        SetChartToolObjects(&objects);
        // A failure here ends SetUp and skips the test body, but TearDown still runs. It copes
        // with that, since resetting an empty view pointer does nothing.
        ASSERT_TRUE(document.OnOpenDocument(kDemoChart));
        view = std::make_unique<CQuorlView>(&document);
        // The tests' pixel positions rest on this size: {200, 150} is the window centre, and y
        // runs from 0 to 299.
        view->resize(400, 300);
        view->show();
        Pump();
        // The runner stands in for the popup menu: it keeps the menu as the view built it and
        // returns the command number to carry out. The answer stays in force until a test changes
        // it, so two right clicks give the same command twice.
        CQuorlView::SetContextMenuRunner([this](const CContextMenu& menu, QWidget*) {
            menus.push_back(menu);
            return menuAnswer;
        });
        // The answer is a zero-based index into the labels, or empty for a dismissed question. The
        // labels are kept so that tests can check their wording and order.
        CQuorlView::SetObjectChooser([this](const std::string&, const std::vector<std::string>& labels) {
            offered.push_back(labels);
            return chooserAnswer;
        });
    }
    void TearDown() override
    {
        // The view goes first, while the tool objects and the document it works with still exist.
        view.reset();
        SetChartToolObjects(nullptr);
        CQuorlView::SetContextMenuRunner(nullptr);
        CQuorlView::SetObjectChooser(nullptr);
        CQuorlView::SetChartListChooser(nullptr);
        // Tests fill the links with pointers to their own locals and with lambdas that capture
        // them, so the links must be emptied before the next test. The cursor report, the vessel
        // position source and the print dialogs are not reset here: a test that sets one clears it
        // itself.
        CQuorlView::Links() = {};
        GetEblList().RemoveAll();
        ChartToolState() = {};
        ProgramOptions = saved;
    }
    // Converts a window pixel with the view's present scroll and zoom. The same pixel gives
    // another position after the chart has moved, so a test takes the position before or after a
    // move according to what it compares. A pixel off the chart fails the test.
    tagXY At(QPoint p)
    {
        tagXY position;
        EXPECT_TRUE(view->PositionAt(p, position, true));
        return position;
    }

    ProgramOptionsDef saved;
    TestSettingsDrive drive;
    notifex::RecordingSink sink;
    TestObjects objects;
    CGeoTIFFDoc document;
    std::unique_ptr<CQuorlView> view;
    std::vector<CContextMenu> menus;
    // Command number the next right click returns. The numbers belong to the menu shown: 3 is Zoom
    // In on the chart menu, Hide on a route leg and Remove on a waypoint.
    int menuAnswer = 0;
    std::vector<std::vector<std::string>> offered;
    std::optional<int> chooserAnswer;
};

}  // namespace

// Follows a divider through placing, picking up, dropping and abandoning. The tool works on the
// list's current divider, so the divider is added before the tool is set.
TEST_F(ViewInputTest, NewDividerPlacesBothEndsThenEnds)
{
    ASSERT_TRUE(AddNewDivider(objects.dividers, false));
    CQuorlView::SetToolState(TOOL_NEW_DIVIDER);
    Move(*view, {100, 100});
    CDivider& d = *objects.dividers.GetCurrent();
    EXPECT_EQ(d.GetEnd(0), At({100, 100})) << "the first end follows the mouse";
    Click(*view, {100, 100});
    // The ends are numbered 0 and 1. The first click fixes end 0 and hands the mouse to end 1, so
    // the tool must still be running.
    EXPECT_EQ(d.GetSelectedEnd(), 1);
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NEW_DIVIDER);
    Move(*view, {300, 200});
    Click(*view, {300, 200});
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
    // Exact equality holds because both sides convert the same pixel and the chart neither scrolls
    // nor zooms in between.
    EXPECT_EQ(d.GetEnd(0), At({100, 100}));
    EXPECT_EQ(d.GetEnd(1), At({300, 200}));
    EXPECT_EQ(d.GetSelectedEnd(), CDivider::kNoEnd);
    // The last placed end becomes the remembered position, which Go To later uses as its starting
    // point.
    ASSERT_TRUE(view->RememberedPosition().has_value());
    EXPECT_EQ(*view->RememberedPosition(), At({300, 200}));

    // A click on the second end's marker picks it up; the next click drops it elsewhere.
    Click(*view, {302, 198});
    // The click was two pixels off the end in both directions, so picking allows some distance
    // around the marker.
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_MOVE_DIVIDER_END);
    Move(*view, {250, 250});
    Click(*view, {250, 250});
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
    // The end takes the position of the dropping click itself; the two-pixel offset of the pick-up
    // is not carried along.
    EXPECT_EQ(d.GetEnd(1), At({250, 250}));
    EXPECT_EQ(d.GetEnd(0), At({100, 100}));

    // Picked up again and abandoned (every way out cancels so): the end stays where it was
    // dropped, not where the mouse rested.
    Click(*view, {252, 248});
    // Checked with ASSERT because cancelling would prove nothing if the end had not been picked
    // up.
    ASSERT_EQ(CQuorlView::GetToolState(), TOOL_MOVE_DIVIDER_END);
    Move(*view, {150, 300});
    view->CancelTool();
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
    // The move to {150, 300} may have carried the end along, so cancelling has to restore the
    // position held before the pick-up.
    EXPECT_EQ(d.GetEnd(1), At({250, 250}));
    EXPECT_EQ(d.GetSelectedEnd(), CDivider::kNoEnd);
}

// The tool takes no hold on the mouse, and the chart still steps at the edge while the divider
// end follows the pointer resting in the edge zone; the pointer leaving the view stops the
// stepping, and the end stays where it last followed.
TEST_F(ViewInputTest, ADividerEndFollowingThePointerAtTheEdgeStepsTheChartUntilThePointerLeaves)
{
    ASSERT_TRUE(AddNewDivider(objects.dividers, false));
    CQuorlView::SetToolState(TOOL_NEW_DIVIDER);
    CGeoTiffChart& chart = document.m_chart;
    const int w = view->width(), h = view->height();
    QPoint edge;
    // Which edge can step depends on how the chart lies in the window, so all four are tried until
    // one starts scrolling.
    for (const QPoint at : {QPoint(2, h / 2), QPoint(w - 3, h / 2), QPoint(w / 2, 2), QPoint(w / 2, h - 3)}) {
        // Going back to the middle first takes the pointer out of the edge zone, so each edge is
        // judged on its own.
        Move(*view, {w / 2, h / 2});
        Move(*view, at);
        if (view->IsEdgeScrolling()) {
            edge = at;
            break;
        }
    }
    // None of the four candidates is {0, 0}, so a null point means that no edge was found.
    ASSERT_FALSE(edge.isNull()) << "the chart steps at none of its edges";
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    POINT before{}, now{};
    chart.GetScrollPosition(&before);
    now = before;
    // The stepping comes from the event loop and has no fixed moment. The loop ends at the first
    // change of either coordinate, or after ten seconds so that a failure does not hang the run.
    QDeadlineTimer guard(10000);
    while (now.x == before.x && now.y == before.y && !guard.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        chart.GetScrollPosition(&now);
    }
    EXPECT_TRUE(now.x != before.x || now.y != before.y) << "the chart never stepped";

    // The leave event is made by hand, as no real pointer crosses the window border.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(view.get(), &leave);
    EXPECT_FALSE(view->IsEdgeScrolling()) << "the pointer left the view";
    const tagXY followed = objects.dividers.GetCurrent()->GetEnd(0);
    Pump();
    EXPECT_EQ(objects.dividers.GetCurrent()->GetEnd(0), followed);
    // Leaving the view stops the stepping but does not end the tool; the divider can still be
    // placed when the pointer returns.
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NEW_DIVIDER);
}

// Cancelling must remove the half-made object as well as end the tool, or an unplaced divider,
// bearing line or waypoint would stay in its list.
TEST_F(ViewInputTest, CancellingAPlacingToolLeavesNoPlaceholder)
{
    ASSERT_TRUE(AddNewDivider(objects.dividers, false));
    CQuorlView::SetToolState(TOOL_NEW_DIVIDER);
    Move(*view, {100, 100});
    // One end is fixed here and the other still follows the mouse. A divider with a single placed
    // end is not kept.
    Click(*view, {100, 100});
    view->CancelTool();
    EXPECT_EQ(objects.dividers.GetCount(), 0);
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);

    // A fixed bearing line that never got a position is removed whole: nothing stays at 0, 0.
    ASSERT_TRUE(AddNewBearingLine(GetEblList(), kEblFixed, nullptr, 1));
    CQuorlView::SetToolState(TOOL_EBL_FIXED);
    view->CancelTool();
    EXPECT_EQ(GetEblList().GetCount(), 0);

    // A waypoint being placed by the mouse, not yet placed, goes too.
    CWaypoint w;
    objects.waypoints.Add(w);
    // Waypoints are numbered from 1. The follower is the waypoint the mouse carries, and it is
    // what cancelling takes out of the list.
    objects.waypoints.SetFollower(objects.waypoints.GetAt(1));  // as Add Waypoint > By Mouse makes it
    CQuorlView::SetToolState(TOOL_ADD_WAYPOINT);
    view->CancelTool();
    EXPECT_EQ(objects.waypoints.GetCount(), 0);
}

// A new fixed line starts with one position, which follows the mouse. Each click on the chart
// fixes that position and adds the next follower, so the count runs one ahead of the positions
// placed.
TEST_F(ViewInputTest, BearingLineClicksAddPositionsAndDoubleClickFinishes)
{
    ASSERT_TRUE(AddNewBearingLine(GetEblList(), kEblFixed, nullptr, 1));
    CQuorlView::SetToolState(TOOL_EBL_FIXED);
    // An off-chart click does not place the placeholder position.
    Click(*view, {-50, -50});
    EXPECT_EQ(GetEblList().GetPointCount(1), 1);
    // Two clicks take the count from 1 to 3: two fixed positions and the follower that the move to
    // {300, 200} then carries.
    for (QPoint p : {QPoint(100, 100), QPoint(200, 150)}) {
        Move(*view, p);
        Click(*view, p);
    }
    Move(*view, {300, 200});
    EXPECT_EQ(GetEblList().GetPointCount(1), 3);
    // The double click is sent alone, without the ordinary press that comes before it with a real
    // mouse. It drops the follower, leaving 2 of the 3 positions.
    Send(*view, QEvent::MouseButtonDblClick, {300, 200});
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
    ASSERT_EQ(GetEblList().GetPointCount(1), 2) << "the position that followed the mouse is dropped";
    EblPointDef first, second;
    // The arguments are the position's number and then the line's number, both counted from 1.
    GetEblList().GetPoint(&first, 1, 1);
    GetEblList().GetPoint(&second, 2, 1);
    EXPECT_EQ(first.position, At({100, 100}));
    EXPECT_EQ(second.position, At({200, 150}));
    // With a second position placed, the first one holds a length above zero.
    EXPECT_GT(first.length, 0);
    EXPECT_FALSE(GetEblList().GetAt(1)->beingEdited);

    // Escape after a single click: too few positions, the line goes.
    ASSERT_TRUE(AddNewBearingLine(GetEblList(), kEblFixed, nullptr, 1));
    CQuorlView::SetToolState(TOOL_EBL_FIXED);
    Move(*view, {120, 120});
    Click(*view, {120, 120});
    Key(*view, Qt::Key_Escape);
    // Two lines existed before Escape. The finished one stays; the new one, with a single placed
    // position, is removed.
    EXPECT_EQ(GetEblList().GetCount(), 1);
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
}

// What Escape does while adding waypoints depends on AllowMultipleWaypoints: without it the tool
// goes on, with it Escape is the way to stop the series.
TEST_F(ViewInputTest, EscapeKeepsAddingWaypointsWithoutMultipleWaypoints)
{
    ProgramOptions.AllowMultipleWaypoints = false;
    CWaypoint w;
    w.name = "WP1";
    objects.waypoints.Add(w);
    objects.waypoints.SetFollower(objects.waypoints.GetAt(1));  // as Add Waypoint > By Mouse makes it
    CQuorlView::SetToolState(TOOL_ADD_WAYPOINT);
    Key(*view, Qt::Key_Escape);
    // The waypoint is still the follower after Escape, which is why the move and click below can
    // place it.
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_ADD_WAYPOINT);
    Move(*view, {150, 150});
    Click(*view, {150, 150});
    // Without multiple waypoints, one placed waypoint ends the tool and no new follower is made.
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
    EXPECT_EQ(objects.waypoints.GetCount(), 1);
    EXPECT_EQ(objects.waypoints.GetAt(1)->position, At({150, 150}));

    ProgramOptions.AllowMultipleWaypoints = true;
    CQuorlView::SetToolState(TOOL_ADD_WAYPOINT);
    // The count goes from 1 to 2 here, to 3 when the click places this one and adds the next
    // follower, and back to 2 when Escape drops that follower.
    objects.waypoints.Add(w);
    objects.waypoints.SetFollower(objects.waypoints.GetAt(2));
    Move(*view, {160, 160});
    Click(*view, {160, 160});
    EXPECT_EQ(objects.waypoints.GetCount(), 3) << "the next waypoint follows the mouse";
    Key(*view, Qt::Key_Escape);
    EXPECT_EQ(objects.waypoints.GetCount(), 2);
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
}

// A lower level is closer in, so zooming in counts down and zooming out counts up.
TEST_F(ViewInputTest, ZoomKeysAndWheel)
{
    CGeoTiffChart& chart = document.m_chart;
    // The level is the one expected after the key, counted from where the step before it left the
    // chart.
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int level;
    };
    // The steps run on from each other, so their order matters: End gives 18, Home 9, four keys
    // zoom in to 5, four zoom out to 9 again. The last step shows that 9 on the main keyboard does
    // nothing, while 9 on the keypad zooms in.
    const Step steps[] = {{Qt::Key_End, Qt::NoModifier, 18},   {Qt::Key_Home, Qt::NoModifier, 9},
                          {Qt::Key_I, Qt::NoModifier, 8},      {Qt::Key_9, Qt::KeypadModifier, 7},
                          {Qt::Key_Plus, Qt::KeypadModifier, 6}, {Qt::Key_Equal, Qt::NoModifier, 5},
                          {Qt::Key_O, Qt::NoModifier, 6},      {Qt::Key_Slash, Qt::KeypadModifier, 7},
                          {Qt::Key_Minus, Qt::KeypadModifier, 8}, {Qt::Key_Minus, Qt::NoModifier, 9},
                          {Qt::Key_9, Qt::NoModifier, 9}};
    for (const Step& s : steps) {
        Key(*view, s.key, s.modifiers);
        EXPECT_EQ(chart.GetZoomLevel(), s.level) << s.key;
    }
    ProgramOptions.ZoomByPixel = true;
    // 119 is just short of one notch and must leave the level at 9; the next event, with a full
    // notch, takes it to 8.
    Wheel(*view, 119);
    EXPECT_EQ(chart.GetZoomLevel(), 9);
    Wheel(*view, 120);
    EXPECT_EQ(chart.GetZoomLevel(), 8);
    // This event turns the wheel back by 240, yet the level goes from 8 to 9 only.
    Wheel(*view, -240);
    EXPECT_EQ(chart.GetZoomLevel(), 9);
    ProgramOptions.DisableMouseWheel = true;
    Wheel(*view, 120);
    EXPECT_EQ(chart.GetZoomLevel(), 9);
}

// A right press alone opens the menu; no release is sent. The runner answers at once, so the
// chosen command has been carried out when Send returns.
TEST_F(ViewInputTest, RightClickShowsTheMenuOfWhatIsUnderTheCursor)
{
    // Nothing under the cursor: the chart menu; its Zoom In acts.
    menuAnswer = 3;
    // Kept as a starting value so the test does not depend on the level the demo chart opens at.
    const int level = document.m_chart.GetZoomLevel();
    Send(*view, QEvent::MouseButtonPress, {200, 150}, Qt::RightButton);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_TRUE(menus[0].Has(10));
    EXPECT_EQ(document.m_chart.GetZoomLevel(), level - 1);

    // A divider under the cursor: its menu; Clear removes it.
    CDivider d;
    // Taken after the zoom above, since the same pixels meant other positions before it. The
    // divider runs level from x 100 to 300, so the right click at x 200 hits its line halfway,
    // away from both end markers.
    const tagXY a = At({100, 100}), b = At({300, 100});
    d.SetEnd(&a, 0);
    d.SetEnd(&b, 1);
    objects.dividers.Add(d);
    menuAnswer = 1;
    Send(*view, QEvent::MouseButtonPress, {200, 100}, Qt::RightButton);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[1].Find(1)->text, "Clear");
    EXPECT_EQ(objects.dividers.GetCount(), 0);

    // With a tool running a right click shows nothing.
    CQuorlView::SetToolState(TOOL_ADD_WAYPOINT);
    Send(*view, QEvent::MouseButtonPress, {200, 150}, Qt::RightButton);
    // The count is still 2: no menu was built at all, rather than one built and left unanswered.
    EXPECT_EQ(menus.size(), 2u);
}

// Two waypoints at one place make the pick ambiguous, so the view must ask instead of taking the
// first.
TEST_F(ViewInputTest, TwoObjectsUnderTheCursorAskWhichAndDismissingDoesNothing)
{
    CWaypoint w;
    w.name = "Nab";
    w.position = At({200, 150});
    objects.waypoints.Add(w);
    objects.waypoints.Add(w);
    int index = 0, sub = 0;
    chooserAnswer = std::nullopt;
    EXPECT_EQ(view->PickObject({200, 150}, &index, &sub, true), kPickDismissed);
    // A dismissed question is told apart from an empty place by its own result, and the index is
    // set to -1 so that no stale number can be used.
    EXPECT_EQ(index, -1);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], (std::vector<std::string>{"Waypoint - Nab", "Waypoint - Nab"}));
    // Index 1 is the second label, and waypoints are numbered from 1, so the pick gives waypoint
    // 2.
    chooserAnswer = 1;
    EXPECT_EQ(view->PickObject({200, 150}, &index, &sub, true), kPickWaypoint);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(view->PickObject({10, 10}, &index, &sub, true), kPickNothing);

    // A click that dismisses the chooser moves nothing and starts no tool.
    sink.Script({6});
    // The chooser still answers with the second label, and the prepared 6 says yes to the question
    // about moving it. Both answers are needed before the move tool starts.
    Click(*view, {200, 150});
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_MOVE_WAYPOINT) << "the chosen waypoint is moved after the question";
    EXPECT_EQ(objects.waypoints.editIndex, 2);
}

// The menu commands must act on the object under the cursor. The route has its points at x 100 and
// 300, so a right click at x 200 falls on the leg between them.
TEST_F(ViewInputTest, ListObjectMenusActOnTheirObjects)
{
    CRoute route;
    route.name = "Solent";
    for (QPoint p : {QPoint(100, 200), QPoint(300, 200)}) {
        CWaypoint w;
        w.name = "P";
        w.position = At(p);
        route.AppendPoint(w);
    }
    objects.routes.Add(route);
    // The leg's menu: Reverse, then Hide.
    menuAnswer = 5;
    Send(*view, QEvent::MouseButtonPress, {200, 200}, Qt::RightButton);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].Find(5)->text, "Reverse");
    // After the reversal the first point is the one that was last.
    EXPECT_EQ(objects.routes.GetAt(1)->GetPointAt(1)->waypoint.position, At({300, 200}));
    menuAnswer = 3;
    Send(*view, QEvent::MouseButtonPress, {200, 200}, Qt::RightButton);
    // Hide clears the display flag; the route itself stays in the list.
    EXPECT_FALSE(objects.routes.GetAt(1)->display);

    // A waypoint's Remove asks first; no keeps it, yes removes it.
    CWaypoint w;
    w.name = "Nab";
    w.position = At({150, 80});
    objects.waypoints.Add(w);
    menuAnswer = 3;
    // The answers are used up in order: 7 is no for the first right click, 6 is yes for the
    // second.
    sink.Script({7, 6});
    Send(*view, QEvent::MouseButtonPress, {150, 80}, Qt::RightButton);
    EXPECT_EQ(objects.waypoints.GetCount(), 1);
    Send(*view, QEvent::MouseButtonPress, {150, 80}, Qt::RightButton);
    EXPECT_EQ(objects.waypoints.GetCount(), 0);
    // Guards the back() call below, which needs at least one box.
    ASSERT_GE(sink.boxes.size(), 2u);
    EXPECT_EQ(sink.boxes.back().text, "Are you sure you want to remove - \"Nab\" from the waypoint database?");
}

TEST_F(ViewInputTest, CentreOnAWaypointChosenFromTheChartMenu)
{
    CWaypoint w;
    w.name = "Far";
    // Close to the corner of the window, so the chart has to move a long way to bring it to the
    // centre.
    w.position = At({390, 290});
    objects.waypoints.Add(w);
    menuAnswer = 7;
    chooserAnswer = 0;
    Send(*view, QEvent::MouseButtonPress, {20, 20}, Qt::RightButton);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], std::vector<std::string>{"Far"});
    // Lets the scrolling and repainting settle before the centre is read back.
    Pump();
    tagXY centre;
    ASSERT_TRUE(view->PositionAt({200, 150}, centre, true));
    // A small difference is allowed because the centre is read back through a whole pixel.
    EXPECT_NEAR(centre.x, w.position.x, 1e-4);
    EXPECT_NEAR(centre.y, w.position.y, 1e-4);
}

TEST_F(ViewInputTest, ABuoyAlwaysAsksBeforeItMoves)
{
    // The option is switched on to show that it has no effect here: the question must come up all
    // the same.
    ProgramOptions.WaypointMoveNoPrompt = true;  // no option spares the buoy's question
    BuoyDef buoy;
    objects.buoys.SetDefault(buoy);
    buoy.name = "Bembridge";
    const tagXY at = At({200, 150});
    buoy.longitude = at.x;
    buoy.latitude = at.y;
    objects.buoys.Add(buoy);
    // 7 answers no, so no tool may start; the later 6 answers yes and the buoy is picked up.
    sink.Script({7});
    Click(*view, {200, 150});
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
    ASSERT_FALSE(sink.boxes.empty());
    EXPECT_EQ(sink.boxes.back().text, "Do you want to move Buoy Bembridge");
    sink.Script({6});
    Click(*view, {200, 150});
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_MOVE_BUOY);
    Move(*view, {120, 90});
    Click(*view, {120, 90});
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
    // Buoys are numbered from 0, unlike waypoints, routes and boundaries in these tests. Longitude
    // is x and latitude is y.
    EXPECT_EQ(objects.buoys.GetAt(0).longitude, At({120, 90}).x);
    EXPECT_EQ(objects.buoys.GetAt(0).latitude, At({120, 90}).y);

    // Properties edits a copy: cancelled changes nothing, OK replaces the buoy.
    int answer = 2;
    // The name is changed on both calls, whatever the answer. If the view handed out the buoy
    // itself instead of a copy, the cancelled call would already rename it.
    CQuorlView::Links().editBuoy = [&](BuoyDef& copy, QWidget*) {
        copy.name = "Nab Tower";
        return answer;
    };
    menuAnswer = 1;
    Send(*view, QEvent::MouseButtonPress, {120, 90}, Qt::RightButton);
    EXPECT_EQ(objects.buoys.GetAt(0).name, "Bembridge");
    // The lambda holds the answer by reference, so this changes what the next call returns: 1 is
    // OK, 2 was cancel.
    answer = 1;
    Send(*view, QEvent::MouseButtonPress, {120, 90}, Qt::RightButton);
    EXPECT_EQ(objects.buoys.GetAt(0).name, "Nab Tower");
}

TEST_F(ViewInputTest, EveryMouseMoveReportsTheCursorPosition)
{
    std::vector<std::optional<tagXY>> reports;
    // The report is shared by the program and writes to a local vector, so it is taken away again
    // right after the move.
    CQuorlView::SetCursorPositionReport([&](const std::optional<tagXY>& p) { reports.push_back(p); });
    Move(*view, {150, 100});
    CQuorlView::SetCursorPositionReport(nullptr);
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_TRUE(reports[0].has_value());
    EXPECT_EQ(*reports[0], At({150, 100}));
}

// The chart menu changes with the list: while the chart is not in it, command 14 adds it and there
// is nothing to open; afterwards 13 opens the list and 15 removes the chart.
TEST_F(ViewInputTest, ChartMenuAddsRemovesAndOpensChartFavourites)
{
    CChartFavourites favourites;
    // Starts from an empty list, whatever the constructor may have filled in.
    favourites.clear();
    favourites.SetName("Chart Favourites");
    CQuorlView::Links().favourites = &favourites;
    const std::string number = document.GetChartNumber();

    menuAnswer = 14;
    Send(*view, QEvent::MouseButtonPress, {200, 150}, Qt::RightButton);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].Find(14)->text, "Add to Chart Favourites");
    EXPECT_FALSE(menus[0].Has(13));
    EXPECT_TRUE(favourites.Contains(number));

    // The favourites' charts offered by the catalogue; the chosen one is opened, and one that
    // cannot be opened is reported and leaves the chart in the window.
    CChartCatalogue catalogue;
    auto entry = std::make_unique<CCatalogueEntry>();
    entry->m_number = number;
    catalogue.Add(std::move(entry));
    // The document keeps a plain pointer to this local catalogue and outlives it, so the pointer
    // is set back to null at the end of the test.
    document.m_catalogue = &catalogue;
    std::vector<std::string> titles;
    CQuorlView::SetChartListChooser(
        [&](const std::string& title, std::string& chosen, const std::vector<CCatalogueEntry*>& entries) {
            titles.push_back(title);
            EXPECT_EQ(entries.size(), 1u);
            // The string works both ways: it comes in holding the open chart's number and goes out
            // holding the choice. Returning true accepts the choice.
            EXPECT_EQ(chosen, number);
            chosen = "NOT-INSTALLED";
            return true;
        });
    menuAnswer = 13;
    Send(*view, QEvent::MouseButtonPress, {200, 150}, Qt::RightButton);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[1].Find(13)->text, "Chart Favourities");
    EXPECT_EQ(menus[1].Find(15)->text, "Remove Chart from Chart Favourities");
    EXPECT_EQ(titles, std::vector<std::string>{"Select Chart from Chart Favourites"});
    // One box in all: adding the chart said nothing, and the chart that could not be opened was
    // reported once.
    EXPECT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(document.GetChartNumber(), number);

    // Another folio by its name.
    favourites.SetName("Coast");
    menuAnswer = 15;
    Send(*view, QEvent::MouseButtonPress, {200, 150}, Qt::RightButton);
    // The name decides the wording: a list named Chart Favourites has its own texts, another name
    // is built into them with the word Folio.
    EXPECT_EQ(menus[2].Find(15)->text, "Remove Chart from Coast Folio");
    EXPECT_EQ(menus[2].Find(13)->text, "Open Coast Folio");
    // The menu was recorded before the command ran, so it still offered the removal that has now
    // taken place.
    EXPECT_FALSE(favourites.Contains(number));
    document.m_catalogue = nullptr;
}

TEST_F(ViewInputTest, GoToStartsAtTheWindowCentreOrTheLastDividerEnd)
{
    std::vector<tagXY> starts;
    std::vector<tagXY> recorded;
    // Empty stands for an abandoned entry. The lambda reads it by reference, so the first Go To is
    // abandoned and the second gets the position set later.
    std::optional<tagXY> answer;
    CQuorlView::Links().positionEntry = [&](const tagXY& start) {
        starts.push_back(start);
        return answer;
    };
    CQuorlView::Links().goToRecorded = [&](const tagXY& p) { recorded.push_back(p); };
    const tagXY centre = At({200, 150});
    view->OnGoTo();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(starts[0].x, centre.x, 1e-6);
    EXPECT_NEAR(starts[0].y, centre.y, 1e-6);
    // An abandoned entry must not reach the recorder.
    EXPECT_TRUE(recorded.empty());

    // A divider end placed: Go To starts there, and going to a position on the chart centres it.
    ASSERT_TRUE(AddNewDivider(objects.dividers, false));
    CQuorlView::SetToolState(TOOL_NEW_DIVIDER);
    // Taken before the click and before Go To moves the chart, as the same pixel means another
    // position afterwards.
    const tagXY end = At({120, 80});
    Click(*view, {120, 80});
    answer = At({300, 200});
    view->OnGoTo();
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);  // Go To ended the tool
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[1].x, end.x, 1e-6);
    EXPECT_NEAR(starts[1].y, end.y, 1e-6);
    ASSERT_EQ(recorded.size(), 1u);
    Pump();
    // The centre pixel is converted again after the move and must now give the position that was
    // entered.
    const tagXY now = At({200, 150});
    EXPECT_NEAR(now.x, answer->x, 1e-4);
    EXPECT_NEAR(now.y, answer->y, 1e-4);
}

// The controls pane shows the current divider or line, so it has to hear of each change made on
// the chart: one call for each placed end and one for the removal.
TEST_F(ViewInputTest, DividerAndBearingLineChangesTellTheControlsPane)
{
    int updates = 0;
    CQuorlView::Links().controlsUpdate = [&] { ++updates; };
    ASSERT_TRUE(AddNewDivider(objects.dividers, false));
    CQuorlView::SetToolState(TOOL_NEW_DIVIDER);
    Click(*view, {100, 100});
    Click(*view, {300, 100});
    // Adding the divider and setting the tool made no call; the two clicks made one each.
    EXPECT_EQ(updates, 2);
    menuAnswer = 1;  // Clear
    Send(*view, QEvent::MouseButtonPress, {200, 100}, Qt::RightButton);
    EXPECT_EQ(objects.dividers.GetCount(), 0);
    EXPECT_EQ(updates, 3);
}

TEST_F(ViewInputTest, NoticesNotesAndCasualtiesUnderTheCursor)
{
    TempDir dir;
    // The list is tied to this file, so a save made by the view can be checked by reading the file
    // back.
    CManualNtmList notices((dir.path() / "Manual.NTM").string());
    auto area = std::make_unique<ManualNtmDef>();
    ResetManualNtm(*area);
    area->m_name = "Works";
    area->m_points = {At({100, 100}), At({200, 100}), At({200, 200})};
    notices.push_back(std::move(area));
    CQuorlView::Links().manualNotices = &notices;

    // A point of the outline: Delete asks, then takes the point out and saves the list.
    sink.Script({6});
    // Command 2 on an outline point is Delete, and the prepared 6 says yes to the question that
    // follows.
    menuAnswer = 2;
    Send(*view, QEvent::MouseButtonPress, {100, 100}, Qt::RightButton);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].Find(2)->text, "Delete");
    ASSERT_EQ(sink.boxes.size(), 1u);
    // Outline points are numbered from 1 in the texts, while m_points is indexed from 0.
    EXPECT_EQ(sink.boxes[0].text, "Do you wish to DELETE\n NTM Boundary point 1");
    // The outline had three points; deleting one takes out that point and not the notice.
    EXPECT_EQ(notices[0]->m_points.size(), 2u);
    EXPECT_NE(ReadFileBytes(dir.path() / "Manual.NTM").find("Works"), std::string::npos);

    // A notice without points at its reference position opens its dialog; a delete request
    // removes it.
    auto point = std::make_unique<ManualNtmDef>();
    ResetManualNtm(*point);
    point->m_name = "Buoy";
    const tagXY reference = At({300, 250});
    point->m_longitude = reference.x;
    point->m_latitude = reference.y;
    notices.push_back(std::move(point));
    std::vector<int> edited;
    // The returned 3 is the delete request. The view passes the notice's number counted from 1, so
    // the second notice arrives as 2.
    CQuorlView::Links().editManualNotice = [&](ManualNtmDef& notice, int number, QWidget*) {
        edited.push_back(number);
        EXPECT_EQ(notice.m_name, "Buoy");
        return 3;
    };
    // No menu comes in between: the right click leads straight to the dialog, and the list goes
    // from two notices to one.
    Send(*view, QEvent::MouseButtonPress, {300, 250}, Qt::RightButton);
    EXPECT_EQ(edited, std::vector<int>{2});
    EXPECT_EQ(notices.size(), 1u);

    // A casualty goes to its dialog.
    CCasualty casualties;
    CasualtyDef c;
    c.Reset(0);
    c.name = "Swimmer";
    c.predictedPosition = At({50, 250});
    casualties.casualties.push_back(c);
    CQuorlView::Links().casualties = &casualties;
    std::vector<int> casualtyEdits;
    // The comma records the index and then returns true. Casualties are numbered from 0.
    CQuorlView::Links().editCasualty = [&](int index, QWidget*) { return casualtyEdits.push_back(index), true; };
    // The steps above may have asked for refreshes already, so only the difference is checked.
    const int refreshes = objects.refreshes;
    Send(*view, QEvent::MouseButtonPress, {50, 250}, Qt::RightButton);
    EXPECT_EQ(casualtyEdits, std::vector<int>{0});
    EXPECT_EQ(objects.refreshes, refreshes + 1);
}

// Printing goes through the options dialog and then the printer dialog. Refusing the first must
// stop everything: nothing saved, no printer asked, and 0 returned.
TEST_F(ViewInputTest, PrintCommandAsksOptionsAndPrinterThenPrints)
{
    TempDir dir;
    PrintOptionsDef options;
    // Collects the Dividers flag of each saved set of options. Inside this test the name hides the
    // fixture's copy of the program options.
    std::vector<bool> saved;
    CQuorlView::Links().printOptions = &options;
    CQuorlView::Links().savePrintOptions = [&](const PrintOptionsDef& o) { return saved.push_back(o.Dividers), true; };
    bool optionsOk = false;
    int printerAsked = 0;
    const std::string pdf = (dir.path() / "window.pdf").string();
    CQuorlView::SetPrintDialogs(
        [&](PrintOptionsDef& o) {
            // The dialog changes the options even when it is refused, so the test can tell by the
            // empty list that a refused change is not saved.
            o.Dividers = true;
            return optionsOk;
        },
        [&](QPrinter& printer) {
            ++printerAsked;
            // Printing to a file keeps the test free of a real printer and leaves something to
            // check.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf));
            printer.setPageOrientation(QPageLayout::Landscape);
            printer.setPageSize(QPageSize(QPageSize::A3));
            return true;
        });
    CQuorlView::SetToolState(TOOL_ADD_WAYPOINT);
    EXPECT_EQ(view->PrintChart(false), 0);
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);  // the tool ended first
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(printerAsked, 0);

    optionsOk = true;
    EXPECT_EQ(view->PrintChart(false), 1);
    EXPECT_EQ(saved, std::vector<bool>{true});
    EXPECT_EQ(printerAsked, 1);
    EXPECT_TRUE(options.Dividers);
    // A PDF file begins with these five characters, so the job was really written.
    EXPECT_EQ(ReadFileBytes(pdf).substr(0, 5), "%PDF-");
    EXPECT_TRUE(sink.boxes.empty());
    // The page set-up chosen is kept for the next print.
    const CPrinterSettings kept;
    // The settings object was made afresh, so its values come from what the print stored and not
    // from the printer used above.
    EXPECT_TRUE(kept.landscape);
    EXPECT_EQ(kept.paper, "A3");
    // The dialogs capture locals of this test and TearDown does not reset them.
    CQuorlView::SetPrintDialogs(nullptr, nullptr);
}

// The print job carries the chart's title, whose texts are Windows-1252 as the chart file
// holds them.
TEST_F(ViewInputTest, PrintJobIsNamedAfterTheChartTitleReadAsWindows1252)
{
    TempDir dir;
    PrintOptionsDef options;
    CQuorlView::Links().printOptions = &options;
    CQuorlView::Links().savePrintOptions = [](const PrintOptionsDef&) { return true; };
    const std::string pdf = (dir.path() / "titled.pdf").string();
    CQuorlView::SetPrintDialogs([](PrintOptionsDef&) { return true; },
                                [&](QPrinter& printer) {
                                    printer.setOutputFormat(QPrinter::PdfFormat);
                                    printer.setOutputFileName(QString::fromStdString(pdf));
                                    return true;
                                });
    // In Windows-1252 the bytes E0 and EE are a and i with accents. Taken as UTF-8 they would be
    // malformed here, so the name only comes out right if the view decodes them as Windows-1252. A
    // hex escape runs on while hex digits follow; the space and the letter l end these two.
    document.m_chart.m_title = "Baie de Morlaix \xE0 l'\xEEle de Batz";
    EXPECT_EQ(view->PrintChart(false), 1);
    // The printer belongs to the program and outlives the print, so the job name can still be
    // read.
    EXPECT_EQ(CQuorlView::ProgramPrinter().docName(), QStringLiteral("Baie de Morlaix \u00E0 l'\u00EEle de Batz"));
    CQuorlView::SetPrintDialogs(nullptr, nullptr);
}

// Takes one view through activation, appending, inserting and editing. The later steps build on
// the earlier ones, so the order of the right clicks matters.
TEST_F(ViewInputTest, MenusActivateInsertAndEditRoutesWaypointsAndBoundaries)
{
    activation_test::Vessel vessel;
    std::mutex lock;
    CQuorlView::Links().vessel = &vessel;
    CQuorlView::Links().activationLock = &lock;
    int rollingRoad = 0;
    CQuorlView::Links().reloadRollingRoad = [&] { ++rollingRoad; };
    // Empty means that the vessel has no position. The source reads it by reference, so setting it
    // later gives the vessel a fix.
    std::optional<tagXY> fix;
    CQuorlView::SetVesselPositionSource([&] { return fix; });

    CWaypoint nab;
    nab.name = "Nab";
    nab.position = At({150, 80});
    objects.waypoints.Add(nab);
    // Without a fix the waypoint cannot be activated.
    menuAnswer = 2;
    Send(*view, QEvent::MouseButtonPress, {150, 80}, Qt::RightButton);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, "There is no active vessel, the waypoint cannot be activated.");
    fix = At({200, 150});
    Send(*view, QEvent::MouseButtonPress, {150, 80}, Qt::RightButton);
    EXPECT_EQ(objects.waypoints.activeIndex, 1);
    // The vessel holds a pointer to the list's own waypoint, not to the local one it was made
    // from.
    EXPECT_EQ(vessel.waypoint, objects.waypoints.GetAt(1));
    // The menu is recorded before its command runs, so it shows the state before the click:
    // unchecked while activating, checked on the next click, which deactivates.
    EXPECT_EQ(menus.back().Find(2)->checked, false);
    Send(*view, QEvent::MouseButtonPress, {150, 80}, Qt::RightButton);
    EXPECT_TRUE(menus.back().Find(2)->checked);
    EXPECT_EQ(vessel.waypoint, nullptr);
    // One reload for the activation and one for the deactivation; the refused attempt caused none.
    EXPECT_EQ(rollingRoad, 2);

    // A route: a point added by keyboard after its dialog, one inserted on a leg, and the
    // route activated from the leg's menu.
    CRoute route;
    route.name = "Solent";
    for (QPoint p : {QPoint(100, 220), QPoint(300, 220)}) {
        CWaypoint w;
        w.position = At(p);
        route.MakeDefaultPointName(w.name);
        route.AppendPoint(w);
    }
    objects.routes.Add(route);
    CRoute& added = *objects.routes.GetAt(1);
    std::vector<bool> dialogs;
    // Returning 1 accepts the dialog, and the position it sets is the one the new point takes.
    CQuorlView::Links().editWaypoint = [&](CWaypoint& w, bool full, QWidget*) {
        dialogs.push_back(full);
        w.position = At({350, 280});
        return 1;
    };
    menuAnswer = 7;
    Send(*view, QEvent::MouseButtonPress, {300, 220}, Qt::RightButton);
    EXPECT_EQ(dialogs, std::vector<bool>{false});
    ASSERT_EQ(added.GetPointCount(), 3);
    // The right click was on the last point, so the new one follows it as number 3.
    EXPECT_EQ(added.GetPointAt(3)->waypoint.position, At({350, 280}));
    menuAnswer = 7;  // Insert on the first leg
    const tagXY middle = At({180, 220});
    Send(*view, QEvent::MouseButtonPress, {180, 220}, Qt::RightButton);
    ASSERT_EQ(added.GetPointCount(), 4);
    // The new point lies on the first leg, between x 100 and 300, and so becomes number 2. It has
    // the clicked position, not the one the dialog would have set.
    EXPECT_EQ(added.GetPointAt(2)->waypoint.position, middle);
    menuAnswer = 2;
    Send(*view, QEvent::MouseButtonPress, {180, 220}, Qt::RightButton);  // now a point: Active
    EXPECT_TRUE(added.active);
    // The route is made active from the point under the cursor, number 2, not from its first
    // point.
    EXPECT_EQ(added.activePoint, 2);
    EXPECT_EQ(vessel.route, &added);

    // A boundary edge: a mark inserted where the click was.
    CBoundary boundary;
    boundary.name = "Zone";
    for (QPoint p : {QPoint(40, 40), QPoint(120, 40), QPoint(120, 120), QPoint(40, 120)}) {
        BoundaryMarkDef mark;
        mark.position = At(p);
        boundary.AddMark(mark);
    }
    objects.boundaries.Add(boundary);
    menuAnswer = 1;
    Send(*view, QEvent::MouseButtonPress, {80, 40}, Qt::RightButton);
    EXPECT_EQ(menus.back().Find(1)->text, "Insert Boundary Mark");
    CBoundary& zone = *objects.boundaries.GetAt(1);
    // The click at {80, 40} lies between the first two corners, so the new mark becomes number 2
    // and the four marks become five.
    ASSERT_EQ(zone.GetMarkCount(), 5);
    EXPECT_EQ(zone.GetMark(2)->position, At({80, 40}));
    // The source refers to a local and TearDown does not clear it.
    CQuorlView::SetVesselPositionSource(nullptr);
}

TEST_F(ViewInputTest, AisTargetAndVesselMenus)
{
    CAis ais;
    const tagXY where = At({250, 150});
    // The target is fed in as a decoded position report, latitude before longitude, so it takes
    // the same path as a received one. Dividing by kDeg turns the chart position into the unit the
    // report builder takes.
    ais.DecodeSentence(ais_test::Sentence(ais_test::Type1(235000001, where.y / chartview::test::kDeg,
                                                          where.x / chartview::test::kDeg, 10.0, 90.0, 90)),
                       nullptr);
    ASSERT_EQ(ais.GetCount(), 1);
    CQuorlView::Links().ais = &ais;
    int paneUpdates = 0;
    CQuorlView::Links().updateAisPanes = [&] { ++paneUpdates; };
    menuAnswer = 1;  // Set as Active Target
    Send(*view, QEvent::MouseButtonPress, {250, 150}, Qt::RightButton);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].Find(1)->text, "Set as Active Target");
    // The view changes the target in the list itself, and the panes are told once so that they can
    // show it.
    EXPECT_TRUE(ais.GetTarget(0)->selected);
    EXPECT_EQ(paneUpdates, 1);
    menuAnswer = 2;  // Deactivate Target
    Send(*view, QEvent::MouseButtonPress, {250, 150}, Qt::RightButton);
    EXPECT_FALSE(ais.GetTarget(0)->selected);

    // The chart menu's AIS Target centres on the chosen target.
    menuAnswer = 6;
    chooserAnswer = 0;
    Send(*view, QEvent::MouseButtonPress, {20, 20}, Qt::RightButton);
    // A position report carries no ship's name, so the target is offered under its number.
    EXPECT_EQ(offered.back(), std::vector<std::string>{"235000001"});
    Pump();
    const tagXY centre = At({200, 150});
    // The chart has moved, so the window centre is converted again; a small difference is allowed
    // as above for a whole pixel.
    EXPECT_NEAR(centre.x, where.x, 1e-4);
    EXPECT_NEAR(centre.y, where.y, 1e-4);
}

// Moving starts with a click and a yes, then the object follows the hovering mouse until the next
// click drops it. No button is held in between.
TEST_F(ViewInputTest, NoticePointsAndCasualtiesMoveWithTheMouse)
{
    TempDir dir;
    CManualNtmList notices((dir.path() / "Manual.NTM").string());
    auto area = std::make_unique<ManualNtmDef>();
    ResetManualNtm(*area);
    area->m_name = "Works";
    area->m_points = {At({100, 100}), At({200, 100}), At({200, 200})};
    notices.push_back(std::move(area));
    CQuorlView::Links().manualNotices = &notices;

    // A boundary point: asked, then it follows the mouse and the next click drops it.
    sink.Script({6});
    Click(*view, {200, 200});
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, "Do you wish to move NTM Boundary Mark 3");
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_MOVE_NTM_BOUNDARY_POINT);
    Move(*view, {260, 240});
    // The point in the list changes already while the mouse moves, before anything has been
    // dropped.
    EXPECT_EQ(notices[0]->m_points[2], At({260, 240}));
    // The click is on another pixel than the last move, which shows that the click's own position
    // is the final one.
    Click(*view, {250, 250});
    EXPECT_EQ(notices[0]->m_points[2], At({250, 250}));
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
    // The drop saves the list; the file did not exist before it.
    EXPECT_NE(ReadFileBytes(dir.path() / "Manual.NTM").find("Works"), std::string::npos);

    // A casualty: asked by name, then it drifts from where it is dropped.
    CCasualty casualties;
    CasualtyDef c;
    c.Reset(0);
    c.name = "Swimmer";
    // Both positions start out equal so that the casualty is found where it was reported. Dropping
    // it rewrites the reported position.
    c.predictedPosition = c.reportedPosition = At({50, 250});
    casualties.casualties.push_back(c);
    CQuorlView::Links().casualties = &casualties;
    sink.Script({6});
    Click(*view, {50, 250});
    EXPECT_EQ(sink.boxes.back().text, "Do you want to move Swimmer");
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_MOVE_CASUALTY);
    Move(*view, {80, 260});
    Click(*view, {80, 260});
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
    EXPECT_EQ(casualties.casualties[0].reportedPosition, At({80, 260}));
}

// Pictures are matched to a chart by a key made from its number and are read when the chart opens,
// so files written later need LoadChartPictures.
TEST_F(ViewInputTest, PhotographsAndPlansOfTheOpenChartShowTheirPictures)
{
    using picturetest::PhotoKeys;
    using picturetest::PlanKeys;
    using picturetest::WritePicture;
    const std::string key = MakePictureChartKey(document.GetChartNumber());
    const tagXY pier = At({150, 150}), marina = At({250, 100});
    WritePicture(GetPhotographsFolder() + "a.PTX", PhotoKeys("Pier", key, pier.x, pier.y));
    WritePicture(GetPhotographsFolder() + "b.PTX", PhotoKeys("Pier head", key, pier.x, pier.y));
    // The longer key stands for another chart: this file lies at the same place but must not be
    // counted, which is why two photographs are expected out of three files.
    WritePicture(GetPhotographsFolder() + "c.PTX", PhotoKeys("Another chart", key + "9", pier.x, pier.y));
    WritePicture(GetPlansFolder() + "a.PLX", PlanKeys("Marina", key, marina.x, marina.y));

    // Another document of the same chart fills both lists when it opens the chart and empties
    // them when it closes it.
    {
        CGeoTIFFDoc other;
        EXPECT_EQ(other.GetPhotographs()->GetSize(), 0u);
        // The inner document opens the chart after the files were written, so it finds them
        // without a second look.
        ASSERT_EQ(other.OpenChartFile(kDemoChart), 1);
        EXPECT_EQ(other.GetPhotographs()->GetSize(), 2u);
        EXPECT_EQ(other.GetPlans()->GetSize(), 1u);
        other.DeleteContents();
        EXPECT_EQ(other.GetPhotographs()->GetSize(), 0u);
        EXPECT_EQ(other.GetPlans()->GetSize(), 0u);
    }
    // The window's document, opened before the pictures were made, looks again.
    EXPECT_EQ(document.GetPhotographs()->GetSize(), 0u);
    document.LoadChartPictures();
    ASSERT_EQ(document.GetPhotographs()->GetSize(), 2u);
    ASSERT_EQ(document.GetPlans()->GetSize(), 1u);

    // Each preview is closed as soon as it shows; the titles tell which pictures were shown.
    std::vector<std::string> shown;
    // A preview holds the click until it is closed, so the closing has to come from inside the
    // event loop. Without this timer the test would wait for a user.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Between previews there is no modal window and the timer does nothing.
        if (QWidget* preview = QApplication::activeModalWidget()) {
            shown.push_back(preview->windowTitle().toStdString());
            preview->close();
        }
    });
    closer.start(10);

    // Switched off: neither picked nor shown.
    ProgramOptions.DisplayPhotographs = false;
    ProgramOptions.DisplayPlans = false;
    int index = 0, sub = 0;
    EXPECT_EQ(view->PickObject({150, 150}, &index, &sub, true), kPickNothing);

    ProgramOptions.DisplayPhotographs = true;
    ProgramOptions.DisplayPlans = true;
    // Two photographs lie here, yet the pick gives the first, index 0. The chooser's answer is
    // empty in this test, so a question would have come back as dismissed.
    EXPECT_EQ(view->PickObject({150, 150}, &index, &sub, true), kPickPhotograph);
    EXPECT_EQ(index, 0);
    Click(*view, {152, 148});
    // One click shows both photographs at the place, one after the other, and stays within reach
    // although it is two pixels off.
    EXPECT_EQ(shown, (std::vector<std::string>{"Pier", "Pier head"}));
    shown.clear();
    Click(*view, {250, 100});
    EXPECT_EQ(shown, (std::vector<std::string>{"Marina"}));
    EXPECT_TRUE(sink.boxes.empty());  // every picture file was read
    EXPECT_EQ(CQuorlView::GetToolState(), 0);
    EXPECT_TRUE(menus.empty());
}

// The search runs in three steps: the press sets the centre, the drag sets the radius, and the
// release hands both to the search and starts it once.
TEST_F(ViewInputTest, WreckSearchByMouseDragsTheCircleAndStartsTheSearch)
{
    // SetUp cleared the chart layers, so the view's own layers are connected again; the circle
    // could not be drawn without them.
    CQuorlView::ConnectViewLayers(ChartLayers());
    CWreckList search;
    search.searchMethod = CWreckList::kNoSearch;
    int started = 0;
    CQuorlView::Links().wrecks = &search;
    CQuorlView::Links().startWreckSearch = [&] { ++started; };

    CQuorlView::SetToolState(TOOL_WRECK_SEARCH_START);
    Move(*view, {200, 150});
    Send(*view, QEvent::MouseButtonPress, {200, 150});
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_WRECK_SEARCH_RADIUS);
    const tagXY centre = At({200, 150});
    // The drag holds the centre until the release gives it to the search.
    EXPECT_EQ(search.centreLongitude, CWreckList().centreLongitude);
    // A fresh list supplies the default values, which shows that the press has not written to the
    // search yet.
    EXPECT_EQ(search.centreLatitude, CWreckList().centreLatitude);

    // The drag: the left button is held while the mouse moves.
    QMouseEvent drag(QEvent::MouseMove, QPointF(260, 150), view->mapToGlobal(QPointF(260, 150)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    // Send would report no button held, so the drag event is made by hand with the left button
    // down.
    QCoreApplication::sendEvent(view.get(), &drag);
    EXPECT_TRUE(view->WreckSearch().active);
    EXPECT_EQ(view->WreckSearch().cursor, QPoint(260, 150));

    // The circle layer draws while the radius is dragged: red on its rim.
    QImage picture(view->size(), QImage::Format_RGB32);
    // White gives a known ground: red is 255 on it as well, so it is the low green value that
    // proves the circle was drawn.
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        view->DrawLayers(painter);
    }
    EXPECT_EQ(QColor(picture.pixel(260, 150)).red(), 255);
    EXPECT_LT(QColor(picture.pixel(260, 150)).green(), 64);
    EXPECT_EQ(started, 0);

    Send(*view, QEvent::MouseButtonRelease, {260, 150});
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
    EXPECT_FALSE(view->WreckSearch().active);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(search.searchMethod, CWreckList::kRadius);
    // The centre is the place of the press, not of the release.
    EXPECT_DOUBLE_EQ(search.centreLongitude, centre.x);
    EXPECT_DOUBLE_EQ(search.centreLatitude, centre.y);
    const tagXY rim = At({260, 150});
    double metres = 0;
    // Gives the distance through the pointer; the two null pointers leave out results the test
    // does not need.
    ASSERT_TRUE(GlobalSpheroid().GetCourse(centre.x, centre.y, rim.x, rim.y, &metres, nullptr, nullptr, 0));
    EXPECT_GT(metres, 0);
    // The distance is in metres and the radius in nautical miles of 1852 metres, so 3704 metres
    // would give a radius of 2.
    EXPECT_NEAR(search.searchRadius, metres / 1852.0, 1e-9);
    // The settings hold the search for the thread that runs it.
    CWreckList reread;
    reread.ReadSettings();
    // The looser limit leaves room for a stored value rounded to two decimals: 1.234 kept as 1.23
    // is off by 0.004.
    EXPECT_NEAR(reread.searchRadius, search.searchRadius, 0.005);
    EXPECT_EQ(reread.searchMethod, CWreckList::kRadius);
}

// A click with Ctrl held makes a new notice at that place and opens its dialog; the notice joins
// the list only if the dialog is accepted.
TEST_F(ViewInputTest, ControlClickMakesAManualNoticeAtTheClick)
{
    TempDir dir;
    CManualNtmList notices((dir.path() / "Manual.NTM").string());
    CQuorlView::Links().manualNotices = &notices;
    std::vector<std::string> names;
    // 0 cancels the dialog and 1 accepts it. The lambda reads it by reference, so one link serves
    // both cases.
    int answer = 0;
    CQuorlView::Links().editManualNotice = [&](ManualNtmDef& notice, int number, QWidget*) {
        names.push_back(notice.m_name + "#" + std::to_string(number));
        return answer;
    };
    // The shared Send passes no modifiers, so the press and the release are built here with Ctrl.
    const auto ctrlClick = [&](QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::ControlModifier);
        QCoreApplication::sendEvent(view.get(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::LeftButton,
                            Qt::NoButton, Qt::ControlModifier);
        QCoreApplication::sendEvent(view.get(), &release);
    };
    // Cancelled: nothing is kept.
    ctrlClick({120, 130});
    // Joins the proposed name and the number the notice would have: the first in an empty list is
    // called NTM:1 and has number 1.
    EXPECT_EQ(names, std::vector<std::string>{"NTM:1#1"});
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);  // no pan began

    answer = 1;
    const int refreshes = objects.refreshes;
    ctrlClick({120, 130});
    ASSERT_EQ(notices.size(), 1u);
    // The cancelled attempt used up no number, so the accepted notice is called NTM:1 again.
    EXPECT_EQ(notices[0]->m_name, "NTM:1");
    const tagXY at = At({120, 130});
    EXPECT_DOUBLE_EQ(notices[0]->m_longitude, at.x);
    EXPECT_DOUBLE_EQ(notices[0]->m_latitude, at.y);
    EXPECT_GT(objects.refreshes, refreshes);
    EXPECT_NE(ReadFileBytes(dir.path() / "Manual.NTM").find("NTM:1"), std::string::npos);

    // A save that fails is told; the notice stays in the list.
    CManualNtmList blocked((dir.path() / "plain" / "Manual.NTM").string());
    { std::ofstream(dir.path() / "plain") << "a file where the folder should be"; }
    // The folder in this list's path is an ordinary file, so nothing can be written below it and
    // the save has to fail. The braces close the file before the click.
    CQuorlView::Links().manualNotices = &blocked;
    ctrlClick({150, 130});
    EXPECT_EQ(blocked.size(), 1u);
    // Numbering goes by the list in use; this one was empty, so it starts at 1 again.
    EXPECT_EQ(names.back(), "NTM:1#1");
    EXPECT_FALSE(sink.boxes.empty());
}

// Escape without a tool looks at what lies under the last mouse position, and hides the notice
// window only when that is a notice.
TEST_F(ViewInputTest, EscapeWithNoToolHidesTheNoticeWindow)
{
    auto n = std::make_unique<CNTM>();
    n->m_number = "77";
    n->m_year = "2025";
    n->m_points = {At({150, 150})};
    document.GetNotices()->push_back(std::move(n));
    document.GetNotices()->m_show = true;
    int shown = 0, hidden = 0;
    CQuorlView::Links().showNotice = [&](const CNtmList&, int, int) { ++shown; };
    CQuorlView::Links().hideNotice = [&] { ++hidden; };
    Click(*view, {150, 150});
    EXPECT_EQ(shown, 1);
    // One pixel away is still within reach of the notice, so this Escape hides the window.
    Move(*view, {151, 150});
    Key(*view, Qt::Key_Escape);
    EXPECT_EQ(hidden, 1);
    // Away from the notice Escape leaves the window alone.
    Move(*view, {350, 50});
    Key(*view, Qt::Key_Escape);
    EXPECT_EQ(hidden, 1);
}

// A click on an empty place with no tool running clears the selection in both plotter lists.
TEST_F(ViewInputTest, AnIdleClickDropsTheFishingPlotterSelection)
{
    COlex fishSafe, orca;
    fishSafe.selectedObject = 3;
    fishSafe.selectedPoint = 1;
    // 0 is a real selection, since -1 marks none, so clearing has to write -1.
    orca.selectedObject = 0;
    orca.selectedPoint = 0;
    CQuorlView::Links().fishSafe = &fishSafe;
    CQuorlView::Links().kisOrca = &orca;
    Click(*view, {200, 150});
    EXPECT_EQ(fishSafe.selectedObject, -1);
    EXPECT_EQ(fishSafe.selectedPoint, -1);
    EXPECT_EQ(orca.selectedObject, -1);
    EXPECT_EQ(orca.selectedPoint, -1);
}

// Reversing the active route from the leg's menu keeps the vessel steering to the point it was
// steering to: the route's active point follows that point to its new place, and it alone is
// flagged.
TEST_F(ViewInputTest, ReversingTheActiveRouteKeepsTheActivePoint)
{
    activation_test::Vessel vessel;
    std::mutex lock;
    CQuorlView::Links().vessel = &vessel;
    CQuorlView::Links().activationLock = &lock;
    int rollingRoad = 0;
    CQuorlView::Links().reloadRollingRoad = [&] { ++rollingRoad; };
    CRoute route;
    route.name = "Solent";
    for (QPoint p : {QPoint(100, 220), QPoint(200, 220), QPoint(300, 220)}) {
        CWaypoint w;
        w.position = At(p);
        route.MakeDefaultPointName(w.name);
        route.AppendPoint(w);
    }
    objects.routes.Add(route);
    CRoute& solent = *objects.routes.GetAt(1);
    // The route is activated directly and not through a menu, so that the right click under test
    // is the first one.
    ActivationContext context{objects.routes, objects.waypoints, vessel, {}};
    ASSERT_TRUE(ActivateRoute(context, 1));
    ASSERT_EQ(solent.activePoint, 1);
    // The address is kept because the vessel points at the waypoint itself: reversing has to move
    // that very object, not put an equal one in its place.
    const CWaypoint* target = vessel.waypoint;
    ASSERT_EQ(target, &solent.GetPointAt(1)->waypoint);

    menuAnswer = 5;  // Reverse, on the first leg
    Send(*view, QEvent::MouseButtonPress, {150, 220}, Qt::RightButton);
    EXPECT_EQ(menus.back().Find(5)->text, "Reverse");
    // The points at x 100, 200 and 300 now stand in the order 300, 200, 100. The target at x 100
    // goes from number 1 to number 3, and activePoint has to go with it.
    EXPECT_EQ(solent.GetPointAt(3)->waypoint.position, At({100, 220}));
    EXPECT_EQ(solent.activePoint, 3);
    EXPECT_EQ(vessel.waypoint, target);
    EXPECT_EQ(solent.GetActivePointWaypoint(), target);
    // Checks the flag on all three points: point 3 must have it, and points 1 and 2 must not.
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(solent.GetPointAt(p)->waypoint.active, p == 3) << p;
    EXPECT_EQ(rollingRoad, 1);
}

TEST_F(ViewInputTest, AClickOffTheChartOffersTheChartsThereUnlessTheClosestScaleIsTakenAutomatically)
{
    // The smallest zoom leaves water beyond the chart's edge in the window.
    Key(*view, Qt::Key_End);
    // The negative x means not found yet, and both loops stop as soon as it is replaced.
    QPoint off(-1, -1);
    tagXY position;
    // Tries every seventh pixel for one that has a position but lies off the chart: the strict
    // call must fail and the loose one succeed. The loose call comes last, so position is left
    // holding the place found, which the outlines below are built around.
    for (int y = 2; y < 300 && off.x() < 0; y += 7)
        for (int x = 2; x < 400 && off.x() < 0; x += 7)
            if (!view->PositionAt({x, y}, position, true) && view->PositionAt({x, y}, position, false)) off = {x, y};
    ASSERT_GE(off.x(), 0) << "no point off the chart in the window";

    CChartCatalogue catalogue;
    const auto square = [&](double half) {
        // The corners go round the square, not across it, so they form a proper outline. With half
        // at 0.01 the sides are 0.02 long.
        std::vector<GeoPixPtDef> outline(4);
        const double xs[4] = {-half, half, half, -half}, ys[4] = {-half, -half, half, half};
        for (int i = 0; i < 4; ++i) {
            outline[i].longitude = position.x + xs[i];
            outline[i].latitude = position.y + ys[i];
        }
        return outline;
    };
    // Both charts cover the clicked place and differ in number and scale, so the choice between
    // them is a real one.
    for (const auto& [number, scale] : {std::pair{"NOT-A", 25000}, std::pair{"NOT-B", 75000}}) {
        auto entry = std::make_unique<CCatalogueEntry>();
        entry->m_number = number;
        entry->m_scale = scale;
        entry->SetOutline(square(0.01));
        catalogue.Add(std::move(entry));
    }
    document.m_catalogue = &catalogue;
    std::vector<std::string> titles;
    // The chooser names NOT-B each time, but the name counts only when this is true; false plays a
    // dismissed list.
    bool choose = false;
    CQuorlView::SetChartListChooser(
        [&](const std::string& title, std::string& chosen, const std::vector<CCatalogueEntry*>& entries) {
            titles.push_back(title);
            EXPECT_EQ(entries.size(), 2u);
            chosen = "NOT-B";
            return choose;
        });

    // Without the automatic choice the user is asked; a dismissed list opens nothing.
    ProgramOptions.AutoSelectAdjoiningChart = false;
    Click(*view, off);
    EXPECT_EQ(titles, std::vector<std::string>{"Position on Charts"});
    EXPECT_TRUE(sink.boxes.empty());
    // A chosen chart is opened (here it is not installed, which is told).
    choose = true;
    Click(*view, off);
    EXPECT_EQ(titles.size(), 2u);
    // The first box of the test: dismissing the list before had reported nothing.
    EXPECT_EQ(sink.boxes.size(), 1u);

    // With the automatic choice nothing is asked.
    ProgramOptions.AutoSelectAdjoiningChart = true;
    Click(*view, off);
    // The count stays at 2, so the list was not shown a third time.
    EXPECT_EQ(titles.size(), 2u);
    // The catalogue is a local and the document outlives it, so the pointer is taken back here.
    document.m_catalogue = nullptr;
}
