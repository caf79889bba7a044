// The questions the program asks and waits for, on a real X display under openbox (see
// WindowManagerRunForTests.h), the pointer and the keys driven by xdotool: a question asked from
// the chart's own windows (so with a parent window) stands in front of a box the program raised
// on its own, whether the box came before the question or after it, and Return, pressed by a
// skipper who sees the question in front, answers the question; nothing the question guards is
// done while a box covers it.
#include "app/BoxesInWindowsForTests.h"
#include "app/MainFrame.h"
#include "app/MouseForTests.h"
#include "app/PlacedChartFrameTest.h"
#include "app/PlacesForTests.h"
#include "app/WindowManagerRunForTests.h"
#include "chartview/ChartTools.h"
#include "chartview/ContextMenus.h"
#include "chartview/QuorlView.h"
#include "foundation/ProgramOptions.h"
#include "instruments/Vessel.h"
#include "outside/notifex/Notifex.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using boxes_in_windows_test::BoxesInWindows;
using boxes_in_windows_test::PointerTo;
using boxes_in_windows_test::ScreenPoint;
using boxes_in_windows_test::StandingBox;
using window_manager_test::Place;
using window_manager_test::Stacking;
using window_manager_test::WaitFor;
using window_manager_test::XDoTool;

constexpr const char* kInnerSwitch = "QUORL_TEST_QUESTIONS_IN_FRONT_UNDER_WINDOW_MANAGER";
constexpr int kRemoveRoutePoint = 3;  // the route-point menu's "Remove"

// The question on screen that asks `text`, once the window manager has it; null while none does.
QMessageBox* Asked(const QString& text)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* asked = qobject_cast<QMessageBox*>(window);
            asked && asked->isVisible() && asked->text() == text && asked->isModal() && asked->windowHandle() &&
            Place(Stacking(), asked->windowHandle()->winId()) >= 0)
            return asked;
    return nullptr;
}

// Whether `front` stands in front of `behind` in the window manager's stacking.
bool InFront(const QWidget* front, const QWidget* behind)
{
    const std::vector<WId> now = Stacking();
    return front && behind && Place(now, front->windowHandle()->winId()) > Place(now, behind->windowHandle()->winId());
}

// Which came first: the box raised on its own or the question.
enum class First { Box, Question };

class QuestionsInFrontTest : public PlacedChartFrameTest {
protected:
    void SetUp() override
    {
        PlacedChartFrameTest::SetUp();
        if (!std::getenv(kInnerSwitch) || QGuiApplication::platformName() != QStringLiteral("xcb")) return;
        // A waypoint's move asks first, as the program's options have it by default.
        ProgramOptions.WaypointMoveNoPrompt = false;
        ASSERT_TRUE(SaveProgramOptions());
    }
};

// A question the program asks from the chart's own windows: how the skipper makes it come, and
// whether what it guards has been done.
struct QuestionRow {
    const char* name;
    QString text;
    std::function<void()> ask;
    std::function<bool()> done;
    bool alarmFirst = false;  // Man Overboard raised with its key before the question
};

}  // namespace

// For each question asked with the chart's windows for parent (a route point's Remove on the
// chart's menu, a waypoint's move, the clear of Man Overboard), and a box raised on its own
// before it or while it waits: the question stands in front of the box and has the keys, and
// Return answers it; the route file, the waypoint and Man Overboard change only then.
TEST_F(QuestionsInFrontTest, InnerAQuestionWithAParentStandsInFrontOfEveryBoxAndOnlyThenTakesReturn)
{
    if (!std::getenv(kInnerSwitch) || QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "run by QuestionsInFront.UnderAWindowManager";
    // The user's own objects (a route of three points, so that one may be removed), where the
    // vessel stands, and where the box stands until the question comes.
    const places_test::OwnObjects own{
        {200, 40}, {{240, 120}, {300, 160}, {240, 200}}, {{120, 230}, {180, 230}, {150, 270}}, {100, 120}};
    const QPoint vesselAt(150, 150), boxAside(520, 330);

    BoxesInWindows boxes(sink);
    int raised = 0;
    for (const First first : {First::Question, First::Box}) {
        CMainFrame* shown = nullptr;
        CQuorlView* chart = nullptr;
        const auto screen = [&chart](QPoint point) { return chart->mapToGlobal(point); };
        const QuestionRow rows[] = {
            {"a route point removed from the chart's menu",
             QStringLiteral("Are you sure you want to remove - \"P\" from this route?"),
             [&] {
                 CQuorlView::SetContextMenuRunner([](const CContextMenu& menu, QWidget*) {
                     return menu.Has(kRemoveRoutePoint) ? kRemoveRoutePoint : 0;
                 });
                 XDoTool(QStringLiteral("mousemove --sync ") + ScreenPoint(screen(own.route[1])) +
                         QStringLiteral(" click 3"));
             },
             [] { return places_test::Stored<CRouteList>("RDB1").size() == 2; }},
            {"a waypoint moved", QStringLiteral("Do you want to move this waypoint?"),
             [&] { XDoTool(QStringLiteral("mousemove --sync ") + ScreenPoint(screen(own.waypoint)) +
                           QStringLiteral(" click 1")); },
             [] { return CQuorlView::GetToolState() == TOOL_MOVE_WAYPOINT; }},
            {"Man Overboard cleared", QStringLiteral("Are you sure you want to clear the Man Overboard condition?"),
             [] { XDoTool(QStringLiteral("key F12")); },
             [&] { return !shown->GetVessel()->IsManOverboard(); }, true},
        };
        for (const QuestionRow& row : rows) {
            // A box left standing by a failed row would stand over the next one's chart.
            if (HasFailure()) break;
            SCOPED_TRACE(std::string(row.name) + (first == First::Box ? ", the box first" : ", the question first"));
            EmptyLists();
            auto frame = MakeFrame();
            shown = frame.get();
            chart = mouse_test::ShowWithStartCharts(*frame);
            ASSERT_NE(chart, nullptr);
            CQuorlView& view = *chart;
            ASSERT_TRUE(WaitFor([&] {
                frame->activateWindow();
                return Place(Stacking(), frame->winId()) >= 0 && frame->isActiveWindow();
            })) << "the window manager never framed and activated the main window";
            const auto at = [&view](QPoint point) {
                tagXY position{0, 0};
                EXPECT_TRUE(view.PositionAt(point, position, true)) << point.x() << "," << point.y();
                return position;
            };
            GetWaypointList().SetFileName("WDB1");
            GetRouteList().SetFileName("RDB1");
            GetBoundaryList().SetFileName("BDB1");
            ASSERT_TRUE(places_test::SaveOwnObjects(own, at, *frame->GetBuoys()));
            CVessel& vessel = *frame->GetVessel();
            vessel.active = vessel.visible = true;
            vessel.recentreVesselOnScreen = false;
            vessel.position = at(vesselAt);
            if (row.alarmFirst) {
                XDoTool(QStringLiteral("key F12"));
                ASSERT_TRUE(WaitFor([&] { return vessel.IsManOverboard(); })) << "F12 raised no Man Overboard";
            }
            ASSERT_FALSE(row.done());

            // A box raised on its own, as the frame's handlers raise them (a log that cannot be
            // written), kept aside from where the skipper clicks until the question comes.
            const QString boxText = QStringLiteral("The raw log could not be written (%1).").arg(++raised);
            QPointer<QMessageBox> box;
            const auto raiseBox = [&] {
                {
                    notifex::BoxDeferral turn;
                    WarningMessage(boxText.toStdString());
                }
                EXPECT_TRUE(WaitFor([&] { return (box = StandingBox(boxText)) != nullptr; })) << "the box never came";
            };
            if (first == First::Box) {
                raiseBox();
                ASSERT_TRUE(box);
                box->move(screen(boxAside));
                ASSERT_TRUE(WaitFor([&] { return box->frameGeometry().topLeft() == screen(boxAside); }));
            }

            // The skipper's part runs while the question waits for its answer, in its own loop.
            boxes.questionsInWindows = true;
            bool seen = false, inFront = false, hasKeys = false, answered = false;
            QTimer look;
            look.setInterval(20);
            int looks = 0;
            QObject::connect(&look, &QTimer::timeout, [&] {
                QPointer<QMessageBox> question = Asked(row.text);
                if (!question && ++looks > 3000) {
                    // The question never came: whatever waits is answered No, so that the test ends.
                    look.stop();
                    ADD_FAILURE() << "the question never came";
                    if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                        other->done(QMessageBox::No);
                }
                if (!question) return;
                look.stop();
                seen = true;
                // Over the window it was asked from, as the skipper expects it.
                const auto overItsWindow = [&] {
                    return shown->frameGeometry().contains(question->frameGeometry().center());
                };
                EXPECT_TRUE(WaitFor(overItsWindow)) << "the question stands away from the main window";
                if (first == First::Question) raiseBox();
                if (!box) {
                    question->done(QMessageBox::No);
                    return;
                }
                // The box where the question stands, as a box often comes up.
                box->move(question->pos());
                EXPECT_TRUE(WaitFor([&] { return box && box->frameGeometry().intersects(question->frameGeometry()); }))
                    << "the box never came over the question";
                inFront = WaitFor([&] { return InFront(question, box) && question->isActiveWindow(); });
                hasKeys = question->isActiveWindow();
                EXPECT_TRUE(inFront) << "the box covers the question";
                EXPECT_TRUE(hasKeys) << "the question has not the keys";
                // Return, pressed by a skipper who sees the window in front.
                XDoTool(QStringLiteral("key Return"));
                answered = WaitFor([&] { return !question || !question->isVisible(); });
                if (question && question->isVisible()) question->done(QMessageBox::No);
            });
            look.start();
            row.ask();
            EXPECT_TRUE(WaitFor([&] { return seen && !Asked(row.text); })) << "the question never came or stayed";
            look.stop();
            boxes.questionsInWindows = false;
            ASSERT_TRUE(seen);
            EXPECT_TRUE(answered) << "Return did not answer the question";
            EXPECT_EQ(row.done(), inFront && answered) << "done while a box covered the question";
            EXPECT_TRUE(box && box->isVisible()) << "the box went without the skipper's OK";
            // The keys are the chart's again, for the skipper's next command.
            EXPECT_TRUE(WaitFor([&] { return frame->isActiveWindow(); })) << "the main window never had the keys again";

            notifex::CloseStandingBoxes();
            CQuorlView::SetContextMenuRunner(nullptr);
            CQuorlView::SetToolState(TOOL_NONE);
            sink.Script({notifex::kYes});
            frame->close();
            frame->StopEverything();
            chart = nullptr;
        }
    }
}

TEST(QuestionsInFront, UnderAWindowManager)
{
    if (std::getenv(kInnerSwitch)) GTEST_SKIP() << "the inner run";
    window_manager_test::RunUnderWindowManager(kInnerSwitch, "QuestionsInFrontTest.Inner*", 1);
}
