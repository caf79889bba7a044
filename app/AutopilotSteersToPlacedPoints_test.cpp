// The autopilot is steered to placed route points only. While the vessel follows a route, fixed
// by a feed over UDP on 127.0.0.1 on the real clock, with the autopilot on a pseudo-terminal,
// the chart's tools take hold of the route: its next point picked and dragged, a point appended
// and a point prepended by mouse. Every RMB and APB the autopilot reads names a point a click
// has placed, where it was placed: never the point following the mouse, never a dragged point
// where the mouse is. After the click, the point placed.
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/MouseForTests.h"
#include "app/NmeaTestSentences.h"
#include "app/PlacedChartFrameTest.h"
#include "app/PlacesForTests.h"
#include "instruments/qt/UdpReader.h"
#include "chartview/ChartTools.h"
#include "chartview/ContextMenus.h"
#include "chartview/QuorlView.h"
#include "foundation/DelimitedText.h"
#include "foundation/ProgramOptions.h"
#include "instruments/ComArray.h"
#include "instruments/InputTestSupport.h"
#include "instruments/Vessel.h"
#include "instruments/qt/InputQtTestSupport.h"
#include "outside/helmsby/AutoPilot.h"
#include "routes/Activation.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "routes/qt/RouteWaypointsPP.h"
#include "tests/support/EventWait.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QHostAddress>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QUdpSocket>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using mouse_test::Click;
using mouse_test::Send;

constexpr std::uint16_t kPilotPort = 5;
constexpr int kAddByMouse = 6;  // the route-point menu's "Add to Route" > "By Mouse"

// One round of what the autopilot was sent about the waypoint: the RMB's destination and its
// position, and the APB's destination.
struct Round {
    std::string rmbName;
    tagXY rmbAt{kNoValue, kNoValue};
    std::string apbName;
};

// What a placed waypoint the rounds should name: its name and where it was placed.
struct Steered {
    std::string name;
    tagXY at;
};

// The far end of the autopilot's line: the lines the program wrote, as rounds.
class PilotEnd {
public:
    explicit PilotEnd(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {}
    ~PilotEnd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool IsOpen() const { return fd_ >= 0; }

    // The rounds read so far and not yet taken.
    std::vector<Round> Take()
    {
        Read();
        std::vector<Round> taken;
        taken.swap(rounds_);
        return taken;
    }

private:
    void Read()
    {
        char bytes[1024];
        for (;;) {
            const ssize_t n = ::read(fd_, bytes, sizeof bytes);
            if (n <= 0)
                break;
            text_.append(bytes, static_cast<std::size_t>(n));
        }
        for (std::size_t end; (end = text_.find('\n')) != std::string::npos; text_.erase(0, end + 1)) {
            const std::string line = text_.substr(0, end);
            auto sentences = NmeaSentencesByAddress(line);
            if (auto rmb = sentences.find("GPRMB"); rmb != sentences.end() && rmb->second.size() > 9) {
                rounds_.push_back({rmb->second[5], NmeaFieldsPosition(rmb->second, 6), {}});
            } else if (auto apb = sentences.find("GPAPB"); apb != sentences.end() && apb->second.size() > 10) {
                if (!rounds_.empty() && rounds_.back().apbName.empty())
                    rounds_.back().apbName = apb->second[10];
            }
        }
    }

    int fd_ = -1;
    std::string text_;
    std::vector<Round> rounds_;
};

class AutopilotSteersToPlacedPointsTest : public PlacedChartFrameTest {
protected:
    void SetUp() override
    {
        PlacedChartFrameTest::SetUp();
        ProgramOptions.RouteMoveNoPrompt = true;
        ASSERT_TRUE(SaveProgramOptions());
        GetRouteList().SetFileName("RDB1");
        GetWaypointList().SetFileName("WDB1");
        CQuorlView::SetContextMenuRunner([this](const CContextMenu& menu, QWidget*) {
            const int chosen = menuAnswer;
            menuAnswer = 0;
            return menu.Has(chosen) ? chosen : 0;
        });
    }
    void TearDown() override
    {
        CQuorlView::SetContextMenuRunner(nullptr);
        PlacedChartFrameTest::TearDown();
    }

    // The frame started with the autopilot's port on the program's end of a pseudo-terminal
    // pair, shown with the chart's window; the GPS and the autopilot switched on.
    bool Start()
    {
        cable = std::make_unique<input_test::SocatPair>(ptys.folder() + "program", ptys.folder() + "pilot");
        if (!cable->Running())
            return false;
        input_test::WritePortFile(kPilotPort, ptys.folder() + "program", 4800, true);
        frame = StartedFrame(&ptySystem);
        frame->SwitchGpsModeOn();
        CComArray& ports = *frame->GetComArray();
        if (!ProcessEventsUntil([&ports] { return ports.FindOpenPort(kPilotPort) != nullptr; }))
            return false;
        frame->GetAutoPilot()->settings.active = true;
        frame->GetAutoPilot()->settings.portNo = kPilotPort;
        pilot = std::make_unique<PilotEnd>(ptys.folder() + "pilot");
        return pilot->IsOpen() && frame->GetActiveChartFrame() != nullptr;
    }
    void Stop()
    {
        feed.stop();
        if (frame)
            frame->StopEverything();
    }

    CQuorlView& View() { return PlacedChartFrameTest::View(*frame); }
    tagXY At(QPoint point) { return PlacedChartFrameTest::At(*frame, point); }

    // The route R of points at these window points, followed from its first point.
    CRoute& FollowRoute(const std::vector<QPoint>& points)
    {
        CRoute route;
        route.name = "R";
        for (std::size_t i = 0; i < points.size(); ++i) {
            CWaypoint w;
            w.name = "R" + std::string(1, static_cast<char>('a' + i));
            w.position = At(points[i]);
            route.AppendPoint(w);
        }
        EXPECT_EQ(GetRouteList().Add(route), 1);
        ActivationContext activation{GetRouteList(), GetWaypointList(), *frame->GetVessel(), {}};
        EXPECT_TRUE(ActivateRoute(activation, 1));
        return *GetRouteList().GetAt(1);
    }

    // The vessel fixed at a window point by a receiver on the UDP input, every quarter of a
    // second on the real clock, until the test ends.
    void Feed(QPoint vessel)
    {
        const std::string position = NmeaPosition(At(vessel));
        const quint16 port = frame->GetUdpReader(0)->BoundPort();
        ASSERT_NE(port, 0);
        QObject::disconnect(&feed, nullptr, nullptr, nullptr);
        QObject::connect(&feed, &QTimer::timeout, [this, position, port] {
            const std::time_t now = std::time(nullptr);
            std::tm utc{};
            gmtime_r(&now, &utc);
            char time[16], date[16];
            std::strftime(time, sizeof time, "%H%M%S.00", &utc);
            std::strftime(date, sizeof date, "%d%m%y", &utc);
            std::string rmc = std::string("$GPRMC,") + time + ",A," + position + ",5.0,090.0," + date + ",,,A";
            AppendNmeaChecksum(rmc);
            rmc += "\r\n";
            sender.writeDatagram(QByteArray::fromStdString(rmc), QHostAddress::LocalHost, port);
        });
        feed.start(250);
    }

    // The point the route steers to as placed now: its name and position.
    static Steered Placed(const CRoute& route, int point)
    {
        const CWaypoint* w = route.PlacedWaypoint(point);
        EXPECT_NE(w, nullptr) << point;
        return w ? Steered{w->name, w->position} : Steered{};
    }

    // Rounds read until `count` have named `to` after `what` was done; every round read names a
    // point placed: `from` (sent before the change reached the autopilot) until the first that
    // names `to`, `to` from then on.
    void ExpectRounds(const char* what, const Steered& from, const Steered& to, int count = 2)
    {
        SCOPED_TRACE(what);
        static_cast<void>(pilot->Take());  // sent before `what`
        int named = 0, read = 0;
        bool switched = false;
        const auto matches = [](const Round& round, const Steered& steered) {
            return round.rmbName == steered.name && round.apbName == steered.name &&
                   std::fabs(round.rmbAt.x - steered.at.x) < 1e-6 && std::fabs(round.rmbAt.y - steered.at.y) < 1e-6;
        };
        const bool done = ProcessEventsUntil(
            [&] {
                for (const Round& round : pilot->Take()) {
                    ++read;
                    switched = switched || matches(round, to);
                    const Steered& expected = switched ? to : from;
                    EXPECT_TRUE(matches(round, expected))
                        << "round " << read << ": " << round.rmbName << " at " << round.rmbAt.y << ", "
                        << round.rmbAt.x << " (APB " << round.apbName << "); placed: " << expected.name << " at "
                        << expected.at.y << ", " << expected.at.x;
                    named += switched ? 1 : 0;
                }
                return named >= count || read > count + 4;
            },
            30000);
        EXPECT_TRUE(done && named >= count) << read << " rounds read, " << named << " naming " << to.name;
    }
    void ExpectRounds(const char* what, const Steered& placed) { ExpectRounds(what, placed, placed); }

    // Escape ends the tool; the route sheet it opens is answered with OK.
    void EscapeToTheRouteSheet()
    {
        bool answered = false;
        QTimer sheet;
        QObject::connect(&sheet, &QTimer::timeout, [&answered] {
            auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!window || !window->findChild<CRouteWaypointsPP*>())
                return;
            answered = true;
            window->accept();
        });
        sheet.start(5);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&View(), &escape);
        EXPECT_TRUE(answered);
        EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
    }

    void RightClick(QPoint at)
    {
        menuAnswer = kAddByMouse;
        Send(View(), QEvent::MouseMove, at);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), View().mapToGlobal(QPointF(at)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&View(), &press);
        EXPECT_EQ(menuAnswer, 0) << "no menu offered Add to Route";
    }

    quorl::test::TempDir ptys;
    input_test::PtyOnlySerialSystem ptySystem;
    std::unique_ptr<input_test::SocatPair> cable;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<PilotEnd> pilot;
    QUdpSocket sender;
    QTimer feed;
    int menuAnswer = 0;
};

}  // namespace

// Ra, Rb, NORTH (Rc) and Rd; the vessel south of the leg Ra-Rb, steering to Rb. NORTH is picked
// and dragged to where, were it placed there, the vessel would lie on the leg to it.
TEST_F(AutopilotSteersToPlacedPointsTest, TheNextPointDraggedIsSteeredToWhereItStoodUntilTheClickPlacesIt)
{
    ASSERT_TRUE(Start()) << "socat is not available or the autopilot's port did not open";
    CRoute& route = FollowRoute({{100, 300}, {300, 300}, {300, 100}, {450, 100}});
    route.GetPointAt(3)->waypoint.name = "NORTH";
    const Steered rb = Placed(route, 2);
    Feed({250, 320});
    ExpectRounds("the route followed", Placed(route, 1), rb);

    Click(View(), {300, 100});
    ASSERT_EQ(CQuorlView::GetToolState(), TOOL_MOVE_ROUTE_POINT);
    ExpectRounds("NORTH picked", rb);
    Send(View(), QEvent::MouseMove, {220, 380});
    ExpectRounds("NORTH dragged", rb);
    Send(View(), QEvent::MouseMove, {200, 340});  // the leg Rb-NORTH would pass over the vessel
    ExpectRounds("NORTH dragged across the vessel", rb);

    Click(View(), {200, 340});
    ASSERT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
    const Steered north = Placed(route, 3);
    EXPECT_EQ(north.name, "NORTH");
    EXPECT_LT(std::fabs(north.at.x - At({200, 340}).x), 1e-9);
    ExpectRounds("NORTH placed across the vessel", rb, north);
    // The route database holds NORTH where the click placed it, and a next start steers there.
    const std::vector<tagXY> stored = places_test::Stored<CRouteList>("RDB1");
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_NEAR(stored[2].x, north.at.x, 1e-9) << "the route database";
    EXPECT_NEAR(stored[2].y, north.at.y, 1e-9) << "the route database";
    Stop();
    frame.reset();
    EmptyLists();
    auto again = MakeFrame();
    ASSERT_EQ(again->StartUp(StartConfiguration::Standard), 1);
    ASSERT_EQ(GetRouteList().GetCount(), 1);
    ASSERT_NE(GetRouteList().GetAt(1)->GetPointAt(3), nullptr);
    const tagXY started = GetRouteList().GetAt(1)->GetPointAt(3)->waypoint.position;
    EXPECT_NEAR(started.x, north.at.x, 1e-9) << "the next start";
    EXPECT_NEAR(started.y, north.at.y, 1e-9) << "the next start";
    again->StopEverything();
}

// A point added by mouse at either end of the followed route Ra, Rb, Rc: the point following
// the mouse rests where, were it a point of the route, the vessel would steer to it.
TEST_F(AutopilotSteersToPlacedPointsTest, APointAddedByMouseIsSteeredToOnceAClickPlacesIt)
{
    struct Case {
        const char* what;
        std::vector<QPoint> route;
        QPoint vessel;
        int steered;  // the point of the route steered to before
        int end;      // the point whose menu adds
        int tool;
        QPoint placed;  // where the mouse rests, then places the point
        int added;      // the point placed, once placed
        QPoint next;    // where the mouse takes the next point
    };
    const Case cases[] = {
        {"appended, the vessel beyond the last point", {{100, 300}, {300, 300}, {400, 300}}, {450, 300}, 3, 3,
         TOOL_APPEND_ROUTE_POINTS, {500, 300}, 4, {550, 200}},
        {"prepended, the vessel before the first point", {{200, 300}, {400, 300}, {500, 300}}, {100, 300}, 1, 1,
         TOOL_PREPEND_ROUTE_POINTS, {150, 300}, 2, {120, 250}},
    };
    ASSERT_TRUE(Start()) << "socat is not available or the autopilot's port did not open";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GetRouteList().RemoveAll();
        CRoute& route = FollowRoute(c.route);
        const Steered before = Placed(route, c.steered);
        Feed(c.vessel);
        ExpectRounds("the route followed", Placed(route, 1), before);

        RightClick(c.route[static_cast<std::size_t>(c.end - 1)]);
        ASSERT_EQ(CQuorlView::GetToolState(), c.tool);
        Send(View(), QEvent::MouseMove, c.placed);
        ExpectRounds("a point following the mouse", before);

        Click(View(), c.placed);
        ASSERT_EQ(route.GetPointCount(), 5);
        const Steered added = Placed(route, c.added);
        EXPECT_LT(std::fabs(added.at.x - At(c.placed).x), 1e-9);
        ExpectRounds("the point placed", before, added);
        Send(View(), QEvent::MouseMove, c.next);
        ExpectRounds("the next point following the mouse", added);

        EscapeToTheRouteSheet();
        ExpectRounds("the tool ended", Placed(route, route.activePoint));
        EXPECT_EQ(route.PlacedWaypoint(route.activePoint)->position, added.at);
    }
    Stop();
}
