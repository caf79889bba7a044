// A notice boundary and buoys placed by mouse as a skipper places them (NtMs > Create Notice to
// Mariner Boundary on Chart, Buoys > Add Buoy > By Mouse), the mouse left resting somewhere, a
// save while the tool runs, then Escape: the point or buoy that follows the mouse is drawn but
// never saved, and after Escape the file holds what the list shows.
#include "app/CommandRules.h"
#include "app/ChildFrame.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FrameChartViewLinks.h"
#include "app/MouseForTests.h"
#include "app/PlacedChartFrameTest.h"
#include "charts/ChartNames.h"
#include "charts/ManualNotices.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "outside/buoys/Buoys.h"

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

class NoticesAndBuoysByMouseTest : public PlacedChartFrameTest {
};

// The positions a file holds: each point of each notice, or each buoy.
std::vector<tagXY> StoredNoticePoints(const std::string& path)
{
    CManualNtmList stored(path);
    stored.Read();
    std::vector<tagXY> at;
    for (const auto& notice : stored)
        for (const tagXY& p : notice->m_points) at.push_back(p);
    return at;
}

std::vector<tagXY> ListedNoticePoints(const CManualNtmList& list)
{
    std::vector<tagXY> at;
    for (const auto& notice : list)
        for (const tagXY& p : notice->m_points) at.push_back(p);
    return at;
}

std::vector<tagXY> StoredBuoys(const std::string& title)
{
    CBuoys stored;
    std::vector<tagXY> at;
    if (stored.ReadDatabase(title))
        for (int i = 0; i < stored.GetSize(); ++i) at.push_back({stored.GetAt(i).longitude, stored.GetAt(i).latitude});
    return at;
}

std::vector<tagXY> ListedBuoys(const CBuoys& buoys)
{
    std::vector<tagXY> at;
    for (int i = 0; i < buoys.GetSize(); ++i) at.push_back({buoys.GetAt(i).longitude, buoys.GetAt(i).latitude});
    return at;
}

// The same positions, as the files' text keeps them (to some 1e-12 radians).
bool Same(const std::vector<tagXY>& a, const std::vector<tagXY>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i].x - b[i].x) > 1e-9 || std::abs(a[i].y - b[i].y) > 1e-9) return false;
    return true;
}

}  // namespace

TEST_F(NoticesAndBuoysByMouseTest, WhatFollowsTheMouseIsNeverSavedAndEscapeLeavesTheFileAsTheListShows)
{
    enum Kind { kNotice, kBuoys };
    const struct {
        const char* what;
        Kind kind;
        int clicks;
        std::size_t storedAfter;  // positions in the file after Escape
    } cases[] = {
        {"a notice boundary of three points", kNotice, 3, 3},
        {"a notice boundary of two points (no area: the notice goes)", kNotice, 2, 0},
        {"two buoys", kBuoys, 2, 2},
    };
    const QPoint clicks[] = {{60, 50}, {160, 140}, {60, 200}};
    const QPoint resting(260, 70);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto frame = MakeFrame();
        ConnectFrameChartViewLinks(*frame);  // as the application connects its frame's views
        CQuorlView* view = mouse_test::ShowWithStartCharts(*frame);
        ASSERT_NE(view, nullptr);
        tagXY rest;
        ASSERT_TRUE(view->PositionAt(resting, rest, true));
        CManualNtmList& notices = *frame->GetManualNtmList();
        CBuoys& buoys = *frame->GetBuoys();
        notices.clear();
        EXPECT_TRUE(notices.Save());
        buoys.CloseDatabase();
        std::filesystem::remove(GetBuoysFolder() + "HARBOUR.BOY");
        ASSERT_TRUE(buoys.ReadDatabase("HARBOUR"));
        const auto stored = [&] {
            return c.kind == kNotice ? StoredNoticePoints(notices.GetFilePath()) : StoredBuoys("HARBOUR");
        };
        const auto listed = [&] { return c.kind == kNotice ? ListedNoticePoints(notices) : ListedBuoys(buoys); };

        ASSERT_TRUE(ChooseMenuCommand(*frame, c.kind == kNotice ? menurules::kNoticeBoundary : 33366));
        ASSERT_EQ(CQuorlView::GetToolState(), c.kind == kNotice ? TOOL_ADD_NTM_BOUNDARY : TOOL_ADD_BUOY);
        std::vector<tagXY> placed;
        for (int i = 0; i < c.clicks; ++i) {
            tagXY at;
            ASSERT_TRUE(view->PositionAt(clicks[i], at, true));
            placed.push_back(at);
            Click(*view, clicks[i]);
        }
        Send(*view, QEvent::MouseMove, resting);  // the next one follows the mouse and rests here
        ASSERT_EQ(listed().size(), placed.size() + 1) << "the follower is shown";
        if (c.kind == kBuoys) ASSERT_TRUE(ChooseMenuCommand(*frame, 33359));  // Buoys > Save Database
        EXPECT_TRUE(Same(stored(), placed)) << "saved while the tool runs: " << stored().size();

        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &escape);
        EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
        EXPECT_TRUE(Same(stored(), listed())) << "after Escape the file holds what the list shows";
        EXPECT_EQ(stored().size(), c.storedAfter);

        notices.clear();
        EXPECT_TRUE(notices.Save());
        buoys.CloseDatabase();
        frame->StopEverything();
    }
}
