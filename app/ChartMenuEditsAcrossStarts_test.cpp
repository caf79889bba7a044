// Every command of the chart's context menus that changes a waypoint, a route, a route point, a
// boundary or a boundary mark, chosen from the program's own menu after a right click on the
// chart: the change is in the database file at once, and a real next start reads it.
#include "app/ContextMenuForTests.h"
#include "app/FrameChartViewLinks.h"
#include "app/PlacedChartFrameTest.h"
#include "app/PlacesForTests.h"
#include "controls/ColourPropertySheet.h"
#include "controls/ColourButton.h"
#include "foundation/DataFolders.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tides/NP159.h"
#include "tides/TidalPort.h"
#include "tests/support/FileDialogAnswer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace {

// What the user sees of every waypoint, route and boundary that a file keeps.
std::string Position(const tagXY& p)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.9f,%.9f)", p.x, p.y);
    return text;
}

std::string Described(const CWaypointList& waypoints, const CRouteList& routes, const CBoundaryList& boundaries)
{
    std::string out;
    for (int i = 1; i <= waypoints.GetCount(); ++i) {
        const CWaypoint& w = *waypoints.GetAt(i);
        out += "waypoint " + w.name + " " + Position(w.position) + " " + std::string(w.filePath.str()) + "\n";
    }
    for (int i = 1; i <= routes.GetCount(); ++i) {
        const CRoute& r = *routes.GetAt(i);
        out += "route " + r.name + (r.display ? " shown" : " hidden") + " method " + std::to_string(r.sailingMethod) +
               "\n";
        for (int p = 1; p <= r.GetPointCount(); ++p) {
            const CWaypoint& w = r.GetPointAt(p)->waypoint;
            out += "  point " + w.name + " " + Position(w.position) + " " + std::string(w.filePath.str()) + "\n";
        }
    }
    for (int i = 1; i <= boundaries.GetCount(); ++i) {
        const CBoundary& b = *boundaries.GetAt(i);
        out += "boundary " + b.name + (b.display ? " shown" : " hidden") + (b.alarmOnEntry ? " on entry" : " on exit") +
               "\n";
        for (int m = 1; m <= b.GetMarkCount(); ++m)
            out += "  mark " + b.GetMark(m)->name + " " + Position(b.GetMark(m)->position) + "\n";
    }
    return out;
}

std::string ListsShown() { return Described(GetWaypointList(), GetRouteList(), GetBoundaryList()); }

// What the database files of the lists' names hold, read as the next start reads them.
std::string FilesHold()
{
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    waypoints.name = GetWaypointList().name;
    routes.name = GetRouteList().name;
    boundaries.name = GetBoundaryList().name;
    waypoints.Read();
    routes.Read();
    boundaries.Read();
    return Described(waypoints, routes, boundaries);
}

// How the dialog a command opens is answered.
enum class Dialog { kNone, kRename, kOk, kAttachment };

struct MenuEdit {
    const char* name;
    QPoint click;                    // the right click, on the object
    std::vector<const char*> items;  // the menu's items chosen, a sub-menu's first
    bool question;                   // answered Yes
    Dialog dialog;
};

// The user's objects, at points of the chart window: a waypoint, a route of three points and a
// boundary of four marks (so that a point and a mark may be removed).
const places_test::OwnObjects kOwn{
    {200, 40}, {{240, 120}, {320, 120}, {320, 200}}, {{100, 220}, {180, 220}, {180, 280}, {100, 280}}, {60, 120}};
const QPoint kWaypoint = kOwn.waypoint, kRoutePoint = kOwn.route[2], kRouteLeg{280, 120};
const QPoint kMark = kOwn.boundary[0], kEdge{140, 220}, kArea{140, 250};

const MenuEdit kEdits[] = {
    {"WaypointProperties", kWaypoint, {"Properties"}, false, Dialog::kRename},
    {"WaypointRemove", kWaypoint, {"Remove"}, true, Dialog::kNone},
    {"WaypointAttachment", kWaypoint, {"Attachment", "Add/Change"}, false, Dialog::kAttachment},
    {"RoutePointProperties", kRoutePoint, {"Properties"}, false, Dialog::kRename},
    {"RoutePointRemove", kRoutePoint, {"Remove"}, true, Dialog::kNone},
    {"RoutePointAttachment", kRoutePoint, {"Attachment", "Add/Change"}, false, Dialog::kAttachment},
    {"RoutePointAddByKeyboard", kRoutePoint, {"Add to Route", "By Keyboard"}, false, Dialog::kOk},
    {"RouteProperties", kRouteLeg, {"Properties"}, false, Dialog::kRename},
    {"RouteHide", kRouteLeg, {"Hide"}, false, Dialog::kNone},
    {"RouteRemove", kRouteLeg, {"Remove"}, true, Dialog::kNone},
    {"RouteReverse", kRouteLeg, {"Reverse"}, false, Dialog::kNone},
    {"RouteGreatCircle", kRouteLeg, {"Display as Great Circle"}, false, Dialog::kNone},
    {"RouteInsert", kRouteLeg, {"Insert"}, false, Dialog::kNone},
    {"MarkProperties", kMark, {"Properties"}, false, Dialog::kRename},
    {"MarkRemove", kMark, {"Remove"}, true, Dialog::kNone},
    {"EdgeInsertMark", kEdge, {"Insert Boundary Mark"}, false, Dialog::kNone},
    {"BoundaryProperties", kArea, {"Properties"}, false, Dialog::kRename},
    {"BoundaryRemove", kArea, {"Remove"}, true, Dialog::kNone},
    {"BoundaryHide", kArea, {"Hide"}, false, Dialog::kNone},
    {"BoundaryAlarmOnEntry", kArea, {"Alarm on Vessel Entry"}, false, Dialog::kNone},
};

// Answers the property sheet the command opens: the object's name changed (every name box that
// shows one of the user's names gets a letter more), then OK.
class SheetAnswer {
public:
    explicit SheetAnswer(bool rename) : rename_(rename)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* sheet = qobject_cast<CColourPropertySheet*>(QApplication::activeModalWidget());
            if (!sheet || !sheet->isVisible() || !sheet->OkButton()) return;
            timer_.stop();
            if (rename_)
                for (QLineEdit* box : sheet->findChildren<QLineEdit*>()) {
                    const QString shown = box->text();
                    if (box->isEnabled() && !box->isReadOnly() &&
                        (shown == "OWN" || shown == "P" || shown == "OWNROUTE" || shown == "M" || shown == "OWNAREA")) {
                        box->setText(shown + "X");
                        Q_EMIT box->editingFinished();
                        renamed_ = true;
                    }
                }
            sheet->OkButton()->click();
            answered_ = true;
        });
        timer_.start(10);
    }
    bool Answered() const { return answered_ && (!rename_ || renamed_); }

private:
    bool rename_;
    bool answered_ = false, renamed_ = false;
    QTimer timer_;
};

class ChartMenuEditsAcrossStartsTest : public PlacedChartFrameTest, public testing::WithParamInterface<MenuEdit> {};

TEST_P(ChartMenuEditsAcrossStartsTest, TheFileHoldsTheChangeAtOnceAndAtTheNextStart)
{
    const MenuEdit& edit = GetParam();
    std::unique_ptr<CMainFrame> frame = StartedFrame();
    ASSERT_NE(frame->GetActiveChartFrame(), nullptr);
    // The property sheets and the attachment's file dialog, as the program connects them.
    ConnectFrameChartViewLinks(*frame);
    CQuorlView& view = View(*frame);
    QCoreApplication::processEvents();

    // The user's objects, in the databases the next start opens.
    GetWaypointList().SetFileName("WDB1");
    GetRouteList().SetFileName("RDB1");
    GetBoundaryList().SetFileName("BDB1");
    ASSERT_TRUE(places_test::SaveOwnObjects(kOwn, [&](QPoint p) { return At(*frame, p); }, *frame->GetBuoys()));
    const std::string before = ListsShown();
    ASSERT_EQ(FilesHold(), before);
    const std::string attachment = GetMyOutputFolder() + "Berth.txt";
    std::ofstream(attachment) << "Visitors' berth\n";

    // The right click, and the item taken from the program's own menu.
    std::vector<QString> path;
    for (const char* item : edit.items) path.push_back(QString::fromLatin1(item));
    menu_test::MenuChooser chooser(path);
    std::unique_ptr<SheetAnswer> sheet;
    std::unique_ptr<quorl::test::FileChooser> file;
    if (edit.dialog == Dialog::kRename || edit.dialog == Dialog::kOk)
        sheet = std::make_unique<SheetAnswer>(edit.dialog == Dialog::kRename);
    if (edit.dialog == Dialog::kAttachment)
        file = std::make_unique<quorl::test::FileChooser>(platform::qt::FromFileName(attachment));
    if (edit.question) sink.Script({notifex::kYes});
    menu_test::RightClick(view, edit.click);
    EXPECT_TRUE(chooser.Chose()) << "the menu offered the items";
    if (sheet) EXPECT_TRUE(sheet->Answered()) << "the property sheet came up and was answered";
    if (file) EXPECT_TRUE(file->Chose()) << "the attachment was chosen";

    // The chart shows the change, and the files hold it at once.
    const std::string after = ListsShown();
    EXPECT_NE(after, before) << "the command changed nothing";
    EXPECT_EQ(FilesHold(), after) << "the files after the command";

    // A real next start reads it.
    auto again = ClosedAndStartedAgain(std::move(frame));
    EXPECT_EQ(ListsShown(), after) << "the next start";
    again->GetBuoys()->CloseDatabase();
    again->StopEverything();
}

class ChartMenuSettingsAcrossStartsTest : public PlacedChartFrameTest {};

// The tidal port's Label Tidal Ports is the Tide menu's own command: the labels are kept for the
// next start as the Tide menu keeps them.
TEST_F(ChartMenuSettingsAcrossStartsTest, TidalPortLabelsChosenOnTheChartAreKeptAtTheNextStart)
{
    std::unique_ptr<CMainFrame> frame = StartedFrame();
    ASSERT_NE(frame->GetActiveChartFrame(), nullptr);
    ConnectFrameChartViewLinks(*frame);
    CQuorlView& view = View(*frame);
    QCoreApplication::processEvents();
    CNP159& tides = *frame->GetNP159();
    const bool labelled = tides.labelPorts;
    tides.displaySecondaryPorts = true;
    const QPoint at(300, 300);
    auto port = std::make_unique<CTidalPort>();
    port->name = "QUAYSIDE";
    port->code = "9999Z";
    port->longitude = At(*frame, at).x;
    port->latitude = At(*frame, at).y;
    tides.ports.push_back(std::move(port));

    menu_test::MenuChooser chooser({QStringLiteral("Label Tidal Ports")});
    menu_test::RightClick(view, at);
    EXPECT_TRUE(chooser.Chose()) << "the port's menu offered the labels";
    EXPECT_EQ(tides.labelPorts, !labelled);

    tides.ports.pop_back();
    auto again = ClosedAndStartedAgain(std::move(frame));
    EXPECT_EQ(again->GetNP159()->labelPorts, !labelled) << "the next start";
    again->GetBuoys()->CloseDatabase();
    again->StopEverything();
}

INSTANTIATE_TEST_SUITE_P(EveryChartMenuEdit, ChartMenuEditsAcrossStartsTest, testing::ValuesIn(kEdits),
                         [](const testing::TestParamInfo<MenuEdit>& info) { return std::string(info.param.name); });

}  // namespace
