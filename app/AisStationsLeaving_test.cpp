// Stations leaving the AIS list, through the frame's reception and its ageing: past its bound
// the list lets go the stations heard longest ago (never the chosen one or one inside a watched
// boundary) and says so once, and full of stations that stay it takes no new one and says that
// once; stations that time out together leave the targets pane and the
// chart windows in one pass, a pass of them a turn of the event loop.
#include "app/AisTestSentences.h"
#include "app/FrameMonitors.h"
#include "app/FrameStartTest.h"
#include "app/MainFrame.h"
#include "app/QuorlStatusBar.h"
#include "foundation/DelimitedText.h"
#include "instruments/Ais.h"
#include "instruments/AisTarget.h"
#include "instruments/InputMessages.h"
#include "instruments/ReceiveBuffer.h"
#include "instruments/qt/InputQtTestSupport.h"
#include "outside/aislib/AisPanes.h"
#include "platform/qt/MessagePosting.h"
#include "foundation/RegisteredMessages.h"
#include "routes/Boundary.h"
#include "routes/BoundaryList.h"

#include <QAbstractItemModel>

#include <any>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using input_test::PumpUntil;

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr std::uint16_t kNetworkInput = 3;

// The position reports of `count` stations from MMSI `first` on, in the Solent.
std::vector<std::string> Stations(std::uint32_t first, int count)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        lines.push_back(AisPositionSentence(first + static_cast<std::uint32_t>(i), 50.6 + 0.0001 * (i % 1000),
                                            -1.45 + 0.0001 * (i / 1000)));
    return lines;
}

class AisStationsLeaving : public FrameStartTest {
protected:
    void TearDown() override
    {
        GetBoundaryList().RemoveAll();
        FrameStartTest::TearDown();
    }

    // The lines arrive on the network input as a receiver hands them over, a few hundred at a
    // time, and the frame takes them turn by turn.
    static void Receive(CMainFrame& frame, const std::vector<std::string>& lines)
    {
        constexpr std::size_t kLinesABuffer = 400;  // some 20 KB
        for (std::size_t first = 0; first < lines.size(); first += kLinesABuffer) {
            auto buffer = std::make_shared<CReceiveBuffer>(1u << 16);
            for (std::size_t i = first; i < std::min(lines.size(), first + kLinesABuffer); ++i)
                buffer->Write(lines[i]);  // each with its CR LF
            platform::qt::SendRegisteredMessage(&frame, UM_RECEIVE_DATA, kNetworkInput, 0,
                                                std::any(ReceiveBufferPtr(buffer)));
            ASSERT_TRUE(PumpUntil([&] { return buffer->Count() == 0; }, 60000)) << first;
        }
    }
};

// More stations than the list holds, all new, after a chosen one, one inside a watched boundary
// and one heard again since: the list stays at its bound, lets go the stations heard longest
// ago in the order first heard, keeps the three, and the status bar says so once.
TEST_F(AisStationsLeaving, PastItsBoundTheListLetsTheStationsHeardLongestAgoGo)
{
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    CBoundary harbour;
    harbour.name = "HARBOUR";
    harbour.SetLogAisTargets(true);
    for (auto [lat, lon] : {std::pair{50.0, -1.0}, {50.2, -1.0}, {50.2, -0.8}, {50.0, -0.8}}) {
        BoundaryMarkDef mark;
        mark.position = {lon * kDegree, lat * kDegree};
        harbour.AddMark(mark);
    }
    GetBoundaryList().Add(harbour);
    CAis& ais = *frame->GetAis();
    CAisTargetsPane& pane = *frame->GetMonitors()->AisTargets();
    CQuorlStatusBar& bar = *frame->GetStatusBar();

    constexpr std::uint32_t kChosen = 244000001, kWatched = 244000002, kHeardAgain = 244000003;
    Receive(*frame, {AisPositionSentence(kChosen, 50.7, -1.3), AisPositionSentence(kWatched, 50.1, -0.9),
                     AisPositionSentence(kHeardAgain, 50.7, -1.2)});
    ASSERT_EQ(ais.GetCount(), 3);
    emit pane.cellDoubleClicked(pane.RowOf(kChosen), 0);
    ASSERT_NE(ais.GetSelectedTarget(), nullptr);
    ASSERT_EQ(ais.GetSelectedTarget()->MMSI, static_cast<std::int32_t>(kChosen));

    // The list filled up to its bound: nothing let go, nothing said.
    constexpr std::uint32_t kFirstNew = 300000000;
    Receive(*frame, Stations(kFirstNew, CAis::kTargetBound - 3));
    ASSERT_EQ(ais.GetCount(), CAis::kTargetBound);
    EXPECT_EQ(bar.PaneText(statusbar::kMessagePane), QString());
    Receive(*frame, {AisPositionSentence(kHeardAgain, 50.7, -1.2)});

    // Past it, for as many new stations again as the list lets go at a time, and one more.
    const int extra = CAis::kTargetsLetGoAtTheBound + 1;
    Receive(*frame, Stations(kFirstNew + CAis::kTargetBound - 3, extra));
    EXPECT_LE(ais.GetCount(), CAis::kTargetBound);
    EXPECT_GT(ais.GetCount(), CAis::kTargetBound - CAis::kTargetsLetGoAtTheBound);
    EXPECT_EQ(pane.rowCount(), ais.GetCount());
    for (std::uint32_t kept : {kChosen, kWatched, kHeardAgain}) {
        EXPECT_TRUE(ais.Holds(static_cast<std::int32_t>(kept))) << kept;
        EXPECT_GE(pane.RowOf(static_cast<std::int32_t>(kept)), 0) << kept;
    }
    EXPECT_EQ(ais.GetSelectedTarget()->MMSI, static_cast<std::int32_t>(kChosen));
    // Let go in the order first heard: the first new stations, none of the last.
    const int letGo = CAis::kTargetBound + extra - ais.GetCount();
    EXPECT_GE(letGo, extra);
    for (int i = 0; i < CAis::kTargetBound - 3 + extra; ++i) {
        const auto mmsi = static_cast<std::int32_t>(kFirstNew + static_cast<std::uint32_t>(i));
        if (ais.Holds(mmsi) != (i >= letGo)) {
            ADD_FAILURE() << "station " << i << " of the new ones " << (ais.Holds(mmsi) ? "kept" : "let go")
                          << "; " << letGo << " let go";
            break;
        }
        if (ais.Holds(mmsi) != (pane.RowOf(mmsi) >= 0)) {
            ADD_FAILURE() << "station " << i << " is in the list and not the pane, or the other way round";
            break;
        }
    }
    EXPECT_EQ(bar.PaneText(statusbar::kMessagePane).toStdString(), CAis::kBoundNotice);

    // Said once: more stations let go say nothing more.
    bar.SetMessage({});
    Receive(*frame, Stations(kFirstNew + CAis::kTargetBound - 3 + static_cast<std::uint32_t>(extra), extra));
    EXPECT_LE(ais.GetCount(), CAis::kTargetBound);
    EXPECT_TRUE(ais.Holds(static_cast<std::int32_t>(kChosen)));
    EXPECT_TRUE(ais.Holds(static_cast<std::int32_t>(kWatched)));
    EXPECT_EQ(bar.PaneText(statusbar::kMessagePane), QString());
}

// The list at its bound with every station inside a watched boundary: none may go, so the
// thousands of new stations that follow are not taken (the list stays at its ceiling, the
// stations it holds are still followed), the status bar says so once, and the list is not
// searched again for each new station (a full search per new station held the program for a
// second or two per thousand, and the list grew past its bound).
TEST_F(AisStationsLeaving, AtItsBoundWithEveryStationWatchedNewStationsAreNotTakenAndThatIsSaidOnce)
{
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    CBoundary harbour;
    harbour.name = "HARBOUR";
    harbour.SetLogAisTargets(true);
    for (auto [lat, lon] : {std::pair{50.5, -1.5}, {50.8, -1.5}, {50.8, -1.2}, {50.5, -1.2}}) {
        BoundaryMarkDef mark;
        mark.position = {lon * kDegree, lat * kDegree};
        harbour.AddMark(mark);
    }
    GetBoundaryList().Add(harbour);
    CAis& ais = *frame->GetAis();
    CAisTargetsPane& pane = *frame->GetMonitors()->AisTargets();
    CQuorlStatusBar& bar = *frame->GetStatusBar();

    constexpr std::uint32_t kFirst = 300000000;
    Receive(*frame, Stations(kFirst, CAis::kTargetBound));
    ASSERT_EQ(ais.GetCount(), CAis::kTargetBound);
    for (int n : {0, CAis::kTargetBound / 2, CAis::kTargetBound - 1})
        ASSERT_EQ(ais.GetTarget(n)->insideBoundaries.size(), 1u) << n;
    EXPECT_EQ(bar.PaneText(statusbar::kMessagePane), QString());

    constexpr int kNew = 5000;
    const std::uint64_t examined = ais.StationsExaminedAtTheBound();
    Receive(*frame, Stations(kFirst + CAis::kTargetBound, kNew));
    EXPECT_EQ(ais.GetCount(), CAis::kTargetBound);
    EXPECT_EQ(pane.rowCount(), CAis::kTargetBound);
    EXPECT_EQ(ais.StationsNotTaken(), static_cast<std::uint64_t>(kNew));
    EXPECT_FALSE(ais.Holds(static_cast<std::int32_t>(kFirst + CAis::kTargetBound)));
    EXPECT_TRUE(ais.Holds(static_cast<std::int32_t>(kFirst)));
    // A pass over the list for each hundredth of the bound of new stations, at most.
    const double perNewStation = static_cast<double>(ais.StationsExaminedAtTheBound() - examined) / kNew;
    EXPECT_LE(perNewStation, 2.0 * CAis::kTargetBound / CAis::kTargetsLetGoAtTheBound);
    EXPECT_EQ(bar.PaneText(statusbar::kMessagePane).toStdString(), CAis::kNotTakenNotice);

    // A station the list holds is still followed.
    Receive(*frame, {AisPositionSentence(kFirst, 50.55, -1.25)});
    CAisTarget* first = nullptr;
    ASSERT_TRUE(ais.FindTarget(static_cast<std::int32_t>(kFirst), &first));
    EXPECT_NEAR(first->position.y, 50.55 * kDegree, 1e-6);

    // Said once: more stations not taken say nothing more.
    bar.SetMessage({});
    Receive(*frame, Stations(kFirst + CAis::kTargetBound + kNew, kNew));
    EXPECT_EQ(ais.GetCount(), CAis::kTargetBound);
    EXPECT_EQ(bar.PaneText(statusbar::kMessagePane), QString());

    // Stations that leave the watched boundary may go again: the next new stations are taken.
    std::vector<std::string> leaving;
    for (int i = 0; i < CAis::kTargetsLetGoAtTheBound; ++i)
        leaving.push_back(AisPositionSentence(kFirst + static_cast<std::uint32_t>(i), 51.0, -1.0));
    Receive(*frame, leaving);
    const std::uint32_t kLast = kFirst + CAis::kTargetBound + 2 * kNew;
    Receive(*frame, Stations(kLast, CAis::kTargetsLetGoAtTheBound));
    EXPECT_EQ(ais.GetCount(), CAis::kTargetBound);
    EXPECT_EQ(pane.rowCount(), CAis::kTargetBound);
    EXPECT_TRUE(ais.Holds(static_cast<std::int32_t>(kLast + CAis::kTargetsLetGoAtTheBound - 1)));
    EXPECT_FALSE(ais.Holds(static_cast<std::int32_t>(kFirst)));
    EXPECT_TRUE(ais.Holds(static_cast<std::int32_t>(kFirst + CAis::kTargetsLetGoAtTheBound)));
}

// A pass of stations heard in one go time out together: at the next ageing they leave the
// targets pane in one block removal, and the chart windows are redrawn once.
TEST_F(AisStationsLeaving, StationsTimingOutTogetherLeaveThePaneAndTheChartsInOnePass)
{
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    CAis& ais = *frame->GetAis();
    double clock = 1.0e6;
    ais.SetClock([&clock] { return clock; });
    constexpr int kStations = CAis::kTargetsLeavingAPass;
    constexpr std::uint32_t kStaying = 244000009;
    Receive(*frame, Stations(300000000, kStations));
    clock += 100.0;
    Receive(*frame, {AisPositionSentence(kStaying, 50.7, -1.3)});
    ASSERT_EQ(ais.GetCount(), kStations + 1);
    CAisTargetsPane& pane = *frame->GetMonitors()->AisTargets();
    ASSERT_EQ(pane.rowCount(), kStations + 1);

    int removals = 0, rowsRemoved = 0;
    QObject::connect(pane.model(), &QAbstractItemModel::rowsRemoved, &pane, [&](const QModelIndex&, int first, int last) {
        ++removals;
        rowsRemoved += last - first + 1;
    });
    const std::uint64_t refreshes = frame->ViewRefreshes();
    clock += ais.settings.timeOut;  // the 10,000 are now past the time-out, the last not
    frame->OnTimer(CMainFrame::kAisAgeingTimer);
    EXPECT_EQ(ais.GetCount(), 1);
    EXPECT_EQ(pane.rowCount(), 1);
    EXPECT_EQ(pane.RowOf(kStaying), 0);
    EXPECT_EQ(rowsRemoved, kStations);
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(frame->ViewRefreshes() - refreshes, 1u);

    // The next ageing has nothing to do.
    frame->OnTimer(CMainFrame::kAisAgeingTimer);
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(frame->ViewRefreshes() - refreshes, 1u);
}

// Stations time out each at its own time, from all over the list: of 10,000 heard, every
// other one is heard again later, and the others leave at the next ageing. The targets pane
// lets them go in one removal (each removal costs the whole table, and one a run of
// neighbouring rows cost it 5,000 times), its rows stay in the list's order, and the row the
// user selected stays selected on its station.
TEST_F(AisStationsLeaving, StationsTimingOutFromAllOverTheListLeaveThePaneInOnePass)
{
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    CAis& ais = *frame->GetAis();
    double clock = 1.0e6;
    ais.SetClock([&clock] { return clock; });
    constexpr int kStations = 10000;
    constexpr std::uint32_t kFirst = 300000000;
    const std::vector<std::string> all = Stations(kFirst, kStations);
    Receive(*frame, all);
    clock += 100.0;
    std::vector<std::string> again;
    for (int i = 1; i < kStations; i += 2)
        again.push_back(all[static_cast<std::size_t>(i)]);
    Receive(*frame, again);
    CAisTargetsPane& pane = *frame->GetMonitors()->AisTargets();
    ASSERT_EQ(pane.rowCount(), kStations);
    constexpr std::int32_t kSelected = kFirst + 7777;
    pane.selectRow(pane.RowOf(kSelected));

    int removals = 0, rowsRemoved = 0;
    QObject::connect(pane.model(), &QAbstractItemModel::rowsRemoved, &pane, [&](const QModelIndex&, int first, int last) {
        ++removals;
        rowsRemoved += last - first + 1;
    });
    const std::uint64_t refreshes = frame->ViewRefreshes();
    clock += ais.settings.timeOut;  // those heard once are now past the time-out, the others not
    frame->OnTimer(CMainFrame::kAisAgeingTimer);
    ASSERT_EQ(ais.GetCount(), kStations / 2);
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(rowsRemoved, kStations / 2);
    EXPECT_EQ(frame->ViewRefreshes() - refreshes, 1u);
    ASSERT_EQ(pane.rowCount(), ais.GetCount());
    int misplaced = 0;
    for (int n = 0; n < ais.GetCount(); ++n) {
        const std::int32_t mmsi = ais.GetTarget(n)->MMSI;
        misplaced += pane.RowOf(mmsi) != n || pane.KeyAt(n) != mmsi ||
                     pane.CellText(n, CAisTargetsPane::kMmsi) != QString::number(mmsi);
    }
    EXPECT_EQ(misplaced, 0);
    const QModelIndexList selected = pane.selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), pane.RowOf(kSelected));
    EXPECT_EQ(pane.currentIndex().row(), pane.RowOf(kSelected));
}

// More stations than a pass time out together: the ageing lets a pass of them go, and the
// rest leave a pass at a time at the next turns of the event loop, each pass one removal
// from the pane and one redraw. All of them at once held the program for half a second and
// more with a full list.
TEST_F(AisStationsLeaving, StationsBeyondAPassTimeOutAPassATurn)
{
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    CAis& ais = *frame->GetAis();
    double clock = 1.0e6;
    ais.SetClock([&clock] { return clock; });
    constexpr int kStations = 3 * CAis::kTargetsLeavingAPass + 1;
    Receive(*frame, Stations(300000000, kStations));
    CAisTargetsPane& pane = *frame->GetMonitors()->AisTargets();
    ASSERT_EQ(pane.rowCount(), kStations);

    std::vector<int> removals;
    QObject::connect(pane.model(), &QAbstractItemModel::rowsRemoved, &pane,
                     [&](const QModelIndex&, int first, int last) { removals.push_back(last - first + 1); });
    const std::uint64_t refreshes = frame->ViewRefreshes();
    clock += ais.settings.timeOut + 1.0;
    frame->OnTimer(CMainFrame::kAisAgeingTimer);
    EXPECT_EQ(ais.GetCount(), kStations - CAis::kTargetsLeavingAPass);
    EXPECT_EQ(pane.rowCount(), ais.GetCount());
    ASSERT_TRUE(PumpUntil([&] { return ais.GetCount() == 0; }, 60000)) << ais.GetCount();
    EXPECT_EQ(pane.rowCount(), 0);
    EXPECT_EQ(removals, (std::vector<int>{CAis::kTargetsLeavingAPass, CAis::kTargetsLeavingAPass,
                                          CAis::kTargetsLeavingAPass, 1}));
    EXPECT_EQ(frame->ViewRefreshes() - refreshes, 4u);
}

}  // namespace
