// A boundary placed by mouse as a skipper places one: the chart window's "Add Boundary > By
// Mouse", clicks on the chart, the mouse left resting somewhere, then Escape or the program
// closed, and the program started again. The mark that follows the mouse is drawn but never
// saved, and what the boundary database holds after the tool ends is what the list shows.
#include "app/ChartWindowRules.h"
#include "app/ChildFrame.h"
#include "app/DemoFrameTestSupport.h"
#include "app/MouseForTests.h"
#include "app/PlacedChartFrameTest.h"
#include "charts/ChartNames.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "foundation/DataFolders.h"
#include "routes/BoundaryList.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using mouse_test::Click;
using mouse_test::Send;

// The marks of each boundary of the boundary database file of that name.
std::vector<std::vector<tagXY>> StoredBoundaries(const std::string& name)
{
    CBoundaryList stored;
    stored.name = name;
    std::vector<std::vector<tagXY>> boundaries;
    if (stored.Read() == 1)
        for (int i = 1; i <= stored.GetCount(); ++i) {
            boundaries.emplace_back();
            for (const BoundaryMarkDef& mark : stored.GetAt(i)->marks) boundaries.back().push_back(mark.position);
        }
    stored.RemoveAll();
    return boundaries;
}

// The marks of each boundary of the program's list, as the chart shows them.
std::vector<std::vector<tagXY>> ListedBoundaries()
{
    std::vector<std::vector<tagXY>> boundaries;
    for (int i = 1; i <= GetBoundaryList().GetCount(); ++i) {
        boundaries.emplace_back();
        for (const BoundaryMarkDef& mark : GetBoundaryList().GetAt(i)->marks) boundaries.back().push_back(mark.position);
    }
    return boundaries;
}

bool Holds(const std::vector<std::vector<tagXY>>& boundaries, const tagXY& at)
{
    for (const auto& marks : boundaries)
        for (const tagXY& mark : marks)
            if (std::abs(mark.x - at.x) < 1e-9 && std::abs(mark.y - at.y) < 1e-9) return true;
    return false;
}

class BoundariesByMouseTest : public PlacedChartFrameTest {
protected:
    void SetUp() override
    {
        PlacedChartFrameTest::SetUp();
        GetBoundaryList().SetFileName("BDB1");
    }
};

}  // namespace

TEST_F(BoundariesByMouseTest, TheMarkFollowingTheMouseIsNeverSavedAndAnEndedToolLeavesTheFileAsTheListShows)
{
    enum Ending { kEscape, kClose };
    const struct {
        const char* what;
        int marks;  // placed by clicks before the mouse comes to rest
        Ending ending;
        std::size_t boundariesAfter;  // two marks make no area: the boundary goes
    } cases[] = {
        {"three marks, Escape", 3, kEscape, 1},
        {"two marks, Escape", 2, kEscape, 0},
        {"three marks, the program closed", 3, kClose, 1},
        {"two marks, the program closed", 2, kClose, 0},
    };
    const QPoint clicks[] = {{60, 50}, {160, 140}, {60, 200}};
    const QPoint resting(260, 70);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GetBoundaryList().RemoveAll();
        GetBoundaryList().SetFileName("BDB1");
        std::filesystem::remove(GetBoundaryList().GetDatabasePath());
        std::vector<tagXY> placed;
        tagXY rest;
        std::vector<std::vector<tagXY>> shown;
        {
            auto frame = MakeFrame();
            CQuorlView* view = mouse_test::ShowWithStartCharts(*frame);
            ASSERT_NE(view, nullptr);
            ASSERT_TRUE(view->PositionAt(resting, rest, true));

            ASSERT_TRUE(frame->OnWindowCommand(kCmdBoundaryByMouse));
            ASSERT_EQ(CQuorlView::GetToolState(), TOOL_ADD_BOUNDARY);
            for (int i = 0; i < c.marks; ++i) {
                tagXY at;
                ASSERT_TRUE(view->PositionAt(clicks[i], at, true));
                placed.push_back(at);
                Click(*view, clicks[i]);
            }
            Send(*view, QEvent::MouseMove, resting);  // the next mark follows the mouse and rests here
            ASSERT_EQ(GetBoundaryList().GetCount(), 1);
            ASSERT_EQ(GetBoundaryList().GetAt(1)->GetMarkCount(), c.marks + 1) << "the follower is shown";
            const std::vector<std::vector<tagXY>> whilePlacing = StoredBoundaries("BDB1");
            ASSERT_EQ(whilePlacing.size(), 1u);
            EXPECT_EQ(whilePlacing[0].size(), static_cast<std::size_t>(c.marks)) << "saved while the tool runs";
            EXPECT_FALSE(Holds(whilePlacing, rest)) << "saved while the tool runs";

            if (c.ending == kEscape) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(view, &escape);
                EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
                shown = ListedBoundaries();
                EXPECT_EQ(StoredBoundaries("BDB1"), shown) << "after Escape the file holds what the list shows";
            }
            // Closed through the program's own shut-down (the tool still running in the
            // cases without Escape).
            sink.Script({notifex::kYes});
            EXPECT_TRUE(frame->close());
            frame->StopEverything();
        }
        // What the list shows once the tool has ended: the marks placed, or no boundary at all.
        const std::vector<std::vector<tagXY>> expected =
            c.boundariesAfter == 1 ? std::vector<std::vector<tagXY>>{placed} : std::vector<std::vector<tagXY>>{};
        if (c.ending == kEscape) EXPECT_EQ(shown, expected);
        const std::vector<std::vector<tagXY>> stored = StoredBoundaries("BDB1");
        EXPECT_EQ(stored, expected);
        EXPECT_FALSE(Holds(stored, rest));

        // The next start reads that back: no boundary of two marks, no mark where the mouse rested.
        GetBoundaryList().RemoveAll();
        GetBoundaryList().name.clear();
        auto again = MakeFrame();
        ASSERT_EQ(again->StartUp(StartConfiguration::Standard), 1);
        if (c.boundariesAfter == 1) EXPECT_EQ(GetBoundaryList().name, "BDB1");
        EXPECT_EQ(ListedBoundaries(), stored);
        again->StopEverything();
    }
}
