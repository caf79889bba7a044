// The Tides menu and tide tool bar (tide ports and their labels, tidal diamonds and streams, the
// clearance, listing and tidal clock windows, the Thames tide predictions page) and the casualty
// commands of program mode 2.
#include "app/CommandMenus.h"
#include "controls/AskedSaves.h"
#include "app/FrameViewWindowLinks.h"
#include "app/MainFrame.h"

#include "app/ChildFrame.h"
#include "charts/NoticePages.h"
#include "charts/qt/GeoTIFFChildFrm.h"
#include "chartview/QuorlView.h"
#include "controls/DockablePane.h"
#include "foundation/ProgramOptions.h"
#include "foundation/SettingsSaves.h"
#include "outside/notifex/Notifex.h"
#include "outside/tide/TideWindows.h"
#include "tides/qt/CasualtyDialogs.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QToolBar>

using namespace menurules;

namespace {

constexpr int kCasualtyButton = 33304;
constexpr int kNewCasualtyAtCursor = 33307;
// Seconds in an hour over metres in a nautical mile, so 1 m/s is about 1.944 knots.
constexpr double kMetresPerSecondToKnots = 3600.0 / 1852.0;

// The middle mouse button over a chart view of the frame asks for a new casualty at the cursor.
class MiddleButtonCasualty final : public QObject {
public:
    // The frame is the filter's parent and deletes it, so frame_ does not outlive the frame.
    explicit MiddleButtonCasualty(CMainFrame* frame) : QObject(frame), frame_(frame) {}
    // Installed on the whole application, it sees the events of every object and therefore drops
    // anything but a middle press first. The press may land on a child of the view, so the parents
    // are climbed until a view turns up. It returns false on every path, so the press still
    // reaches its target.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress ||
            static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton)
            return false;
        for (QObject* o = watched; o; o = o->parent()) {
            auto* view = qobject_cast<CQuorlView*>(o);
            if (!view) continue;
            if (view->window() != frame_) return false;
            // The command is found by the object name CreateTidesMenu gives it, so the two must
            // build the name alike. Triggering it runs the same code as Shift+Return.
            if (QAction* command = frame_->findChild<QAction*>(QStringLiteral("ID_%1").arg(kNewCasualtyAtCursor)))
                command->trigger();
            return false;
        }
        return false;
    }

private:
    CMainFrame* frame_;
};

}  // namespace

// A snapshot of everything the tide command rules look at. The menu uses it to set its items and
// OnTideCommand to refuse a disabled command, so both judge by the same facts.
TideState CMainFrame::TideMenuState() const
{
    TideState s;
    s.portCount = static_cast<int>(np159_.ports.size());
    s.tidesLoaded = s.portCount;
    s.standardPorts = np159_.displayStandardPorts;
    s.secondaryPorts = np159_.displaySecondaryPorts;
    s.labelPorts = np159_.labelPorts;
    // isHidden rather than isVisible: an opened pane counts as shown even while the frame itself
    // is not on the screen.
    s.tideCurveVisible = panes_[framelayout::kTideCurvePane] && !panes_[framelayout::kTideCurvePane]->isHidden();
    s.clearanceOn = clearance_.use;
    s.clockExists = true;
    s.threadExists = tidalStreamThread_ != nullptr;
    s.threadRealTime = tidalStreamThread_ && tidalStreamThread_->IsRealTime();
    auto* clock = findChild<CTidalClockDlg*>();
    s.clockVisible = clock && clock->isVisible();
    // Mode 0 stands for no stream display, whatever mode was last selected.
    s.streamMode = tidalDiamonds_.displayOn ? tidalDiamonds_.displayMode : 0;
    return s;
}

void CMainFrame::CreateTidesMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("T&ides"));
    AddMenuCommand(menu, kTideStatus, "Tide Status");
    menu->addSeparator();
    AddMenuCommand(menu, kStandardPorts, "Display Standard Ports", true);
    AddMenuCommand(menu, kSecondaryPorts, "Display Secondary Ports", true);
    AddMenuCommand(menu, kLabelPorts, "&Label Tide Ports", true);
    menu->addSeparator();
    AddMenuCommand(menu, kTidalDiamonds, "Tidal &Diamonds", true);
    AddMenuCommand(menu, kDiamondsWithIndex, "Tidal Diamonds with Index", true);
    AddMenuCommand(menu, kRealTimeStreams, "&Real-Time Tidal Streams", true);
    AddMenuCommand(menu, kSetAndDrift, "&Set && Drift", true);
    AddMenuCommand(menu, kTidalClock, "Tidal Prediction T&ime", true);
    menu->addSeparator();
    AddMenuCommand(menu, kUnderKeelClearance, "Under Keel Clearance", true);
    AddMenuCommand(menu, kTideListing, "Tide Listing");
    AddMenuCommand(menu, kThamesTides, "Thames Tides");
    // Checks and enabling are worked out afresh at each opening, so code that changes tide
    // settings need not touch the menu items.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        const TideState state = TideMenuState();
        UpdateMenuItems(menu, [&state](int id) { return TideItem(id, state); });
    });
    connect(menu, &QMenu::triggered, this, [this](QAction* a) { OnTideCommand(a->data().toInt()); });

    QToolBar* tide = toolBars_[framelayout::kTide];
    const std::pair<int, const char*> buttons[] = {
        {kPortSymbolsButton, "Toggle display of Port Tide Data symbols on/off"}, {kTideCurve, "Tide Curve"}};
    for (const auto& [id, text] : buttons) {
        QAction* button = tide->addAction(QString::fromLatin1(text));
        button->setObjectName(QStringLiteral("ID_%1").arg(id));
        button->setData(id);
        button->setCheckable(id == kTideCurve);
        // The id is copied into a new capture because a C++17 lambda cannot capture a structured
        // binding directly.
        connect(button, &QAction::triggered, this, [this, id = id] { OnTideCommand(id); });
    }

    // The casualty button of the AIS tool bar, and a new casualty at the cursor.
    if (QAction* casualty = FindCommand(kCasualtyButton)) {
        casualty->setText(QStringLiteral("Casualty"));
        connect(casualty, &QAction::triggered, this, [this] { OnCasualtyButton(); });
    }
    auto* atCursor = new QAction(QStringLiteral("New Casualty at Cursor"), this);
    atCursor->setObjectName(QStringLiteral("ID_%1").arg(kNewCasualtyAtCursor));
    atCursor->setData(kNewCasualtyAtCursor);
    atCursor->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Return));
    // Adding the action to the frame makes its shortcut work although no menu holds it.
    addAction(atCursor);
    connect(atCursor, &QAction::triggered, this, [this] { OnNewCasualtyAtCursor(); });
    if (qApp) qApp->installEventFilter(new MiddleButtonCasualty(this));
}

// Menu and tool bar both end up here. The state is tested again because the tool bar buttons are
// not refreshed by the menu's opening, and a command may arrive by either way.
void CMainFrame::OnTideCommand(int command)
{
    const TideState state = TideMenuState();
    if (!TideItem(command, state).enabled) return;
    if (const int mode = StreamModeOf(command)) {
        // The mode is selected first because the effect below depends on whether it is on
        // afterwards.
        tidalDiamonds_.SelectDisplayMode(mode);
        const StreamEffect effect = AfterStreamMode(mode, tidalDiamonds_.IsModeOn(mode), tidalStreamThread_ != nullptr);
        if (effect.boundariesOff) SwitchChartBoundariesOff(*this);
        // Pausing waits for no lock and stacks nothing: the thread checks its flag between
        // diamonds, and a resume after any number of pauses runs it again.
        if (effect.pauseThread) tidalStreamThread_->Pause();
        if (effect.resumeThread) tidalStreamThread_->Resume();
        if (effect.hideClock)
            if (auto* clock = findChild<CTidalClockDlg*>()) clock->hide();
        RefreshAllViews(true);
        return;
    }
    switch (command) {
    case kStandardPorts: np159_.displayStandardPorts = !np159_.displayStandardPorts; break;
    case kSecondaryPorts: np159_.displaySecondaryPorts = !np159_.displaySecondaryPorts; break;
    case kLabelPorts:
        np159_.labelPorts = !np159_.labelPorts;
        RefreshAllViews(true);
        SayIfSettingsNotSaved("tide settings", [&] { return np159_.WriteSettings(); });
        break;
    case kPortSymbolsButton:
        TogglePortSymbols(np159_.displayStandardPorts, np159_.displaySecondaryPorts);
        SayIfSettingsNotSaved("tide settings", [&] { return np159_.WriteSettings(); });
        RefreshAllViews(true);
        break;
    case kTideCurve:
        FrameTideCurvePane(*this);
        TogglePaneCentred(panes_[framelayout::kTideCurvePane]);
        break;
    case kUnderKeelClearance:
        if (DoClearanceDlg(np159_, clearance_, this)) {
            // Saved because the user pressed OK: a failure is said every time.
            SaveAskedFor("under keel clearance settings", [this] { return clearance_.WriteSettings(); }, this);
            // The curve draws the height of tide the clearance needs, so it is repainted with the
            // new values.
            if (panes_[framelayout::kTideCurvePane]) panes_[framelayout::kTideCurvePane]->update();
        }
        break;
    case kTideListing:
        // A port chosen in the listing becomes the current port, kept for the next start, and
        // the tide curve follows it.
        DoTidalListingDlg(np159_, this, [this](int port) {
            // A port that cannot be selected changes nothing: the curve is not updated and no
            // settings are written.
            if (!np159_.SelectPort(port)) return;
            ShowCurrentTidePort(*this);
            SaveAskedFor("tide settings", [this] { return np159_.WriteSettings(); }, this);
        });
        break;
    case kThamesTides:
        if (!OpenNoticePage(WebPageOf(kThamesTides))) ErrorMessage(kNoInternetText, this);
        break;
    case kTidalClock: {
        auto* clock = findChild<CTidalClockDlg*>();
        // The clock is made at its first use and found later as a child of the frame. A new one is
        // not yet visible, so the toggle below shows it. It is given the stream thread only here,
        // when it is made.
        if (!clock) {
            clock = new CTidalClockDlg(this);
            clock->SetThread(tidalStreamThread_.get());
        }
        clock->setVisible(!clock->isVisible());
        break;
    }
    default: break;
    }
}

void CMainFrame::OnCasualtyButton()
{
    if (ProgramOptions.ProgramMode != kAisMonitorMode) return;
    CancelActiveViewTool();
    // The views are redrawn only when the call reports true. The callback writes the log entry:
    // without a stream the optional stays empty, otherwise the rate goes from m/s to knots (1.5
    // becomes about 2.92) and the set is passed on unchanged.
    if (OpenCasualtyButton(casualties_, &datum_, [this](const CasualtyLogEntry& e) {
            std::optional<std::pair<double, double>> stream;
            if (e.withStream) stream = std::make_pair(e.streamRate * kMetresPerSecondToKnots, e.streamSet);
            logBook_.LogHelpEntry(e.position, stream, e.comment);
        }, this))
        RefreshAllViews(true);
}

// Works from where the mouse is at this moment, whether a key or the middle button called it. It
// does nothing outside AIS monitor mode, without an active chart view, or with the mouse off the
// view or at a point that has no position.
void CMainFrame::OnNewCasualtyAtCursor()
{
    if (ProgramOptions.ProgramMode != kAisMonitorMode) return;
    CChildFrame* frame = GetActiveChartFrame();
    auto* view = frame ? qobject_cast<CQuorlView*>(frame->GetActiveView()) : nullptr;
    if (!view) return;
    const QPoint point = view->mapFromGlobal(QCursor::pos());
    tagXY position;
    // The position is fixed before the tool is cancelled and the casualty opened, so later mouse
    // movement does not shift it. The rectangle test comes first, so PositionAt is asked only
    // about points inside the view.
    if (!view->rect().contains(point) || !view->PositionAt(point, position, false)) return;
    CancelActiveViewTool();
    OpenNewCasualtyAt(casualties_, &datum_, position, [this](const CasualtyLogEntry& e) {
        std::optional<std::pair<double, double>> stream;
        if (e.withStream) stream = std::make_pair(e.streamRate * kMetresPerSecondToKnots, e.streamSet);
        logBook_.LogHelpEntry(e.position, stream, e.comment);
    }, this);
    RefreshAllViews(true);
}
