// The wreck search dragged with the mouse in the running program: the red circle lives only as
// long as the drag, however the drag ends, and a search dragged while the wreck thread is busy
// runs once that thread is done, with the switches the skipper changed meanwhile kept.

#include "app/ChildFrame.h"
#include "app/FrameChartViewLinks.h"
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "app/OverlayRules.h"
#include "charts/CatalogueTestCharts.h"
#include "charts/ChartNames.h"
#include "charts/qt/ChartWindows.h"
#include "chartview/QuorlView.h"
#include "foundation/FileReadLimit.h"
#include "overlays/OverlayTestBytes.h"
#include "overlays/Wrecks.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using menurules::kWreckLabels;
using menurules::kWreckSearchArea;
using menurules::kWreckSearchAreaByMouse;

void Mouse(QWidget& view, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), view.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

// "Start Search Area with Mouse", a press on the centre and the drag to the rim, the button
// still held.
void PressAndDrag(CMainFrame& frame, QWidget& view, QPoint centre, QPoint rim)
{
    frame.OnOverlayCommand(kWreckSearchAreaByMouse);
    Mouse(view, QEvent::MouseMove, centre, Qt::NoButton);
    Mouse(view, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    Mouse(view, QEvent::MouseMove, rim, Qt::LeftButton);
}

void DragSearch(CMainFrame& frame, QWidget& view, QPoint centre, QPoint rim)
{
    PressAndDrag(frame, view, centre, rim);
    Mouse(view, QEvent::MouseButtonRelease, rim, Qt::NoButton);
}

// Whether the drag's red circle is drawn through the point.
bool CircleThrough(CQuorlView& view, QPoint at)
{
    QImage picture(view.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        view.DrawLayers(painter);
    }
    const QColor pixel(picture.pixel(at));
    return pixel.red() == 255 && pixel.green() < 64 && pixel.blue() < 64;
}

bool ProcessEventsUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    QCoreApplication::processEvents();
    return done();
}

// A wreck file: one named wreck at each position.
std::string WreckFile(const std::vector<std::pair<std::string, tagXY>>& wrecks)
{
    overlay_test::Bytes bytes;
    int number = 0;
    for (const auto& [name, at] : wrecks) {
        WreckDataDef d;
        d.SetNumber(++number);
        d.SetWreckCategory(2);
        d.SetState(3);
        d.SetPosition(at.x, at.y);
        bytes.raw(std::string(d.bytes.begin(), d.bytes.end())).u8(0);
        bytes.str(name).str("").str("").str("").str("");
    }
    return bytes.str();
}

// The wreck file held where the loader opens it: having opened it through the one reader, the
// loader waits there until the test lets it go, so the wreck thread is surely busy meanwhile.
// Whatever happens, the loader is let go at the end.
class WreckFileHeld {
public:
    explicit WreckFileHeld(std::string name)
    {
        State& state = Held();
        std::lock_guard<std::mutex> lock(state.lock);
        state.name = std::move(name);
        state.released = false;
        previous_ = SetReadObserver(&Hold);
    }
    ~WreckFileHeld()
    {
        Release();
        SetReadObserver(previous_);
    }
    WreckFileHeld(const WreckFileHeld&) = delete;
    WreckFileHeld& operator=(const WreckFileHeld&) = delete;
    void Release()
    {
        State& state = Held();
        std::lock_guard<std::mutex> lock(state.lock);
        state.released = true;
        state.changed.notify_all();
    }

private:
    struct State {
        std::mutex lock;
        std::condition_variable changed;
        std::string name;
        bool released = true;
    };
    static State& Held()
    {
        static State state;
        return state;
    }
    static void Hold(const std::string& path)
    {
        State& state = Held();
        std::unique_lock<std::mutex> lock(state.lock);
        if (fs::path(path).filename() == state.name)
            state.changed.wait(lock, [&state] { return state.released; });
    }
    ReadObserver previous_ = nullptr;
};

class WreckSearchByMouse : public FrameTestFixture {
protected:
    std::string overlays = settings.drive.folder() + "MyData/Overlays/";

    void SetUp() override
    {
        FrameTestFixture::SetUp();
        ASSERT_TRUE(SaveProgramOptions());
        CQuorlView::UseForChartWindows();
        fs::create_directories(overlays);
        std::string error;
        ASSERT_TRUE(charttest::InstallPlacedChart("1111", 50000, 600, 400, &error)) << error;
    }
    void TearDown() override
    {
        SetChartViewFactory(nullptr);
        CQuorlView::Links() = {};
        FrameTestFixture::TearDown();
    }

    // The program's frame with its chart window open; the chart view, or none.
    static CQuorlView* OpenChart(CMainFrame& frame)
    {
        ConnectFrameChartViewLinks(frame);
        frame.resize(1000, 800);
        frame.show();
        frame.OpenStartCharts();
        CChildFrame* chart = frame.GetActiveChartFrame();
        if (!chart) return nullptr;
        QCoreApplication::processEvents();
        return chart->GetQuorlView();
    }

    static tagXY At(CQuorlView& view, QPoint point)
    {
        tagXY here{};
        EXPECT_TRUE(view.PositionAt(point, here, true)) << point.x() << "," << point.y();
        return here;
    }

    static std::vector<std::string> Found(const CWreckList& search)
    {
        std::vector<std::string> names;
        for (const WreckDef* record : search) names.push_back(record->name);
        return names;
    }
};

const QPoint kCentreA(80, 60), kRimA(110, 60), kCentreB(220, 130), kRimB(250, 130);

}  // namespace

TEST_F(WreckSearchByMouse, TheCircleEndsWithTheDragHoweverTheDragEnds)
{
    CMainFrame frame(nullptr, &profile);
    CQuorlView* view = OpenChart(frame);
    ASSERT_NE(view, nullptr);

    PressAndDrag(frame, *view, kCentreA, kRimA);
    ASSERT_EQ(CQuorlView::GetToolState(), TOOL_WRECK_SEARCH_RADIUS);
    ASSERT_TRUE(CircleThrough(*view, kRimA));
    // A command of the frame that starts another tool cancels this one first.
    ASSERT_NE(frame.FindMenuCommand(32775), nullptr);
    frame.FindMenuCommand(32775)->trigger();  // Dividers > New
    EXPECT_NE(CQuorlView::GetToolState(), TOOL_WRECK_SEARCH_RADIUS);
    EXPECT_FALSE(CircleThrough(*view, kRimA));
    frame.CancelActiveViewTool();

    // The release went elsewhere (another window took the mouse): the next press ends the drag.
    PressAndDrag(frame, *view, kCentreB, kRimB);
    ASSERT_TRUE(CircleThrough(*view, kRimB));
    Mouse(*view, QEvent::MouseButtonPress, kCentreA, Qt::LeftButton);
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
    EXPECT_FALSE(CircleThrough(*view, kRimB));

    // And a drag ended by its release leaves no circle of its own either.
    DragSearch(frame, *view, kCentreA, kRimA);
    EXPECT_FALSE(CircleThrough(*view, kRimA));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !frame.GetWreckList()->loading; }));
    frame.StopEverything();
}

// The first search reads the wreck file: a second one dragged meanwhile is not lost, and the
// end of the first does not put its centre and radius back.
TEST_F(WreckSearchByMouse, ASearchDraggedWhileTheThreadIsBusyRunsWhenItEnds)
{
    CMainFrame frame(nullptr, &profile);
    CQuorlView* view = OpenChart(frame);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(quorl::test::WriteFileBytes(overlays + "Wrecks_JAN_2025.OVL",
                                            WreckFile({{"NEAR A", At(*view, kCentreA)}, {"NEAR B", At(*view, kCentreB)}})));
    WreckFileHeld held("Wrecks_JAN_2025.OVL");

    DragSearch(frame, *view, kCentreA, kRimA);
    ASSERT_TRUE(frame.GetWreckList()->loading);  // the thread is held at the file
    DragSearch(frame, *view, kCentreB, kRimB);
    const CWreckList& search = *frame.GetWreckSearchList();
    const double latitude = search.centreLatitude, longitude = search.centreLongitude, radius = search.searchRadius;
    EXPECT_DOUBLE_EQ(latitude, At(*view, kCentreB).y);

    held.Release();
    EXPECT_TRUE(ProcessEventsUntil([&] { return Found(search) == std::vector<std::string>{"NEAR B"}; }))
        << (search.empty() ? std::string("nothing found") : search[0]->name);
    EXPECT_EQ(frame.GetWreckList()->size(), 2u);
    EXPECT_DOUBLE_EQ(search.centreLatitude, latitude);
    EXPECT_DOUBLE_EQ(search.centreLongitude, longitude);
    EXPECT_DOUBLE_EQ(search.searchRadius, radius);
    frame.StopEverything();
}

// With the wrecks loaded, the Label and Search Area switches of the Wrecks menu, used while a
// search runs, stay as the skipper set them when it ends.
TEST_F(WreckSearchByMouse, SwitchesChangedWhileASearchRunsAreKept)
{
    CMainFrame frame(nullptr, &profile);
    CQuorlView* view = OpenChart(frame);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(quorl::test::WriteFileBytes(overlays + "Wrecks_JAN_2025.OVL",
                                            WreckFile({{"NEAR A", At(*view, kCentreA)}, {"NEAR B", At(*view, kCentreB)}})));
    const CWreckList& search = *frame.GetWreckSearchList();
    DragSearch(frame, *view, kCentreA, kRimA);
    ASSERT_TRUE(ProcessEventsUntil([&] { return Found(search) == std::vector<std::string>{"NEAR A"}; }));

    QAction* label = frame.FindMenuCommand(kWreckLabels);
    QAction* area = frame.FindMenuCommand(kWreckSearchArea);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(area, nullptr);
    // The Overlays menu, whose opening sets the state of its Wrecks items.
    auto* wrecksMenu = qobject_cast<QMenu*>(label->parent());
    ASSERT_NE(wrecksMenu, nullptr);
    auto* menu = qobject_cast<QMenu*>(wrecksMenu->parent());
    ASSERT_NE(menu, nullptr);
    const bool labelBefore = search.label, areaBefore = search.showSearchRadius;

    DragSearch(frame, *view, kCentreB, kRimB);
    // Straight after the release, before the search's end can be heard.
    emit menu->aboutToShow();
    ASSERT_TRUE(label->isEnabled());
    label->trigger();
    area->trigger();
    ASSERT_NE(search.label, labelBefore);
    ASSERT_NE(search.showSearchRadius, areaBefore);

    EXPECT_TRUE(ProcessEventsUntil([&] { return Found(search) == std::vector<std::string>{"NEAR B"}; }));
    EXPECT_NE(search.label, labelBefore);
    EXPECT_NE(search.showSearchRadius, areaBefore);
    EXPECT_DOUBLE_EQ(search.centreLatitude, At(*view, kCentreB).y);
    frame.StopEverything();
}
