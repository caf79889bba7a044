/*
 * Fills the frame's dockable panes with their widgets and passes instrument news on to them and to
 * the windows registered here. Install() has to run before news can reach a pane; a pane that is
 * absent leaves a null widget, which the later methods test for. Each kind of news has its own
 * method, which pushes it to whatever displays it at that moment. The rolling road is the
 * exception that keeps state: it remembers which route, revision and mark its legs came from and
 * reloads them only when one of these changes.
 */
#include "app/FrameMonitors.h"

#include "app/FrameLayout.h"
#include "controls/DockablePane.h"
#include "controls/SettingsForm.h"
#include "foundation/NotAvailable.h"
#include "foundation/Units.h"
#include "instruments/Ais.h"
#include "instruments/BathyUnit.h"
#include "instruments/Gps.h"
#include "instruments/SentenceType.h"
#include "instruments/Vessel.h"
#include "outside/aislib/AisInterfaceDlg.h"
#include "outside/aislib/AisPanes.h"
#include "outside/aislib/ArpaMonitorDlg.h"
#include "outside/depthex/EchoSounderPane.h"
#include "outside/gps/GpsSetup.h"
#include "outside/gyro/GyroDlg.h"
#include "outside/helmsby/AutopilotDlg.h"
#include "outside/guidance/GuidancePanes.h"
#include "outside/panes/ValueRows.h"
#include "outside/vessel/VesselDialogs.h"
#include "outside/zivav/LargePanes.h"
#include "platform/qt/Text1252.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/Waypoint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The widget goes into its pane; without the pane it is not made (null).
template <typename Widget, typename... Args>
Widget* Put(CMyDockablePane* pane, Args&&... args)
{
    if (!pane)
        return nullptr;
    // The pane goes in as the last constructor argument, so a widget type used with Put() needs a
    // constructor that ends with it.
    auto* widget = new Widget(std::forward<Args>(args)..., pane);
    delete pane->widget();  // what the pane showed until now
    pane->setWidget(widget);
    return widget;
}

}  // namespace

// The pane lookup is only stored here, so the panes need not exist until Install() asks for them.
// UpdateAisPanes() asks again on each call.
CFrameMonitors::CFrameMonitors(Sources sources, std::function<CMyDockablePane*(int pane)> pane)
    : sources_(sources), pane_(std::move(pane))
{
}

void CFrameMonitors::Install()
{
    using namespace framelayout;
    aisTargets_ = Put<CAisTargetsPane>(pane_(kAisTargetsPane));
    aisPane_ = Put<CAisPane>(pane_(kAisPane));
    largeAis_ = Put<CLargeAisPane>(pane_(kLargeAisPane));
    largeGps_ = Put<CLargeGpsPane>(pane_(kLargeGpsPane), sources_.gps);
    arpaTargets_ = Put<CArpaTargetsPane>(pane_(kArpaTargetsPane));
    echo_ = Put<CEchoSounderPane>(pane_(kEchoSounderPane), sources_.echoSounder);
    leftRight_ = Put<CLeftRightIndicatorView>(pane_(kLeftRightPane));
    rollingRoad_ = Put<CRollingRoadPane>(pane_(kRollingRoadPane));
    // The AIS panes measure from the GPS's fix: they show when it is lost.
    for (COwnFixWatch* pane : {static_cast<COwnFixWatch*>(aisTargets_), static_cast<COwnFixWatch*>(aisPane_),
                               static_cast<COwnFixWatch*>(largeAis_)})
        if (pane)
            pane->WatchOwnFix(sources_.gps);
    // The indicator starts in the same empty state that AfterNewPosition() gives it when there is
    // neither a route nor a mark.
    if (leftRight_)
        leftRight_->Update({}, 0.0, {});
    if (aisTargets_ && sources_.ais) {
        CAis* ais = sources_.ais;
        // The callback holds this object and the AIS list by pointer, so both must live as long as
        // the pane can call it. It gets an MMSI, not an index, and looks the target up afresh; a
        // number no longer in the list does nothing.
        aisTargets_->SetOnChosen([this, ais](std::int32_t mmsi) {
            for (int n = 0; n < ais->GetCount(); ++n)
                if (ais->GetTarget(n)->MMSI == mmsi) {
                    // Selecting comes before reporting, because AisRecord() refreshes the two
                    // detail panes only for a record marked as selected.
                    ais->SelectTarget(n);
                    if (onAisSelection_)
                        onAisSelection_(*ais->GetTarget(n));
                    else
                        AisRecord(*ais->GetTarget(n));
                }
        });
    }
}

void CFrameMonitors::GpsFix(const CGps& gps)
{
    // The vessel property sheet follows the receiver's position while it is open.
    if (setupWindow_)
        UpdatePosition(*setupWindow_, gps);
    // The large GPS pane was built with the GPS source, so it needs only the call to update and
    // not the fix itself.
    if (largeGps_)
        largeGps_->Update();
}

void CFrameMonitors::SourceStatesChanged()
{
    // Silence brings no sentence that would cause a redraw, so the loss has to be shown from here.
    // A fix that returns is redrawn by GpsFix().
    if (largeGps_ && sources_.gps && sources_.gps->IsFixLost())
        largeGps_->Update();
    if (echo_ && sources_.echoSounder && sources_.echoSounder->HasGoneSilent())
        echo_->Update();
    // The targets' ranges, bearings and CPAs are measured from the own fix: shown again, they
    // read "n/a" while it is lost, and their values once it is back.
    if (!sources_.ais)
        return;
    if (aisTargets_)
        for (int n = 0; n < sources_.ais->GetCount(); ++n)
            aisTargets_->Update(*sources_.ais->GetTarget(n));
    // The detail panes are redrawn only if they already show the selected target; a change of
    // source state does not bring a target into a pane that shows another.
    if (const CAisTarget* selected = sources_.ais->GetSelectedTarget()) {
        if (aisPane_ && aisPane_->Mmsi() == selected->MMSI)
            aisPane_->Update(*selected);
        if (largeAis_ && largeAis_->Mmsi() == selected->MMSI)
            largeAis_->Update(*selected);
    }
}

void CFrameMonitors::Depth(const CBathyUnit& /*echoSounder*/)
{
    // The pane was built with its echo sounder, hence the unused parameter.
    if (echo_)
        echo_->Update();
}

// "MMSI 244123456  NAME  SOG 5.0 kn  COG 90.0" for the AIS interface window.
static QString AisRecordText(const CAisTarget& record)
{
    // A negative speed stands for an unknown one and prints as a dash: 5.04 gives "5.0", -1 gives
    // "-".
    return QStringLiteral("MMSI %1  %2  SOG %3 kn  COG %4")
        .arg(record.MMSI)
        .arg(platform::qt::FromWindows1252(record.GetName()))
        .arg(record.SOG < 0 ? QStringLiteral("-") : QString::number(record.SOG, 'f', 1))
        .arg(panes::DegreesText(record.COG));
}

void CFrameMonitors::AisRecord(const CAisTarget& record)
{
    // While the AIS interface window is open it takes the record alone, and the panes below keep
    // what they last showed.
    if (CSettingsForm* window = AisInterfaceWindow()) {
        window->SetLineText(QString::fromLatin1(kAisInterfaceTargetLine), AisRecordText(record));
        return;
    }
    if (aisTargets_)
        aisTargets_->Update(record);
    // The record carries its target's selection: the list is not searched at every report (a
    // flood of stations made that search most of a report's work).
    if (!record.selected)
        return;
    if (aisPane_)
        aisPane_->Update(record);
    if (largeAis_)
        largeAis_->Update(record);
}

void CFrameMonitors::ArpaOwnShip(const CArpa& arpa)
{
    if (arpaMonitor_)
        arpaMonitor_->UpdateOwnShip(arpa);
}

void CFrameMonitors::ArpaTarget(const ArpaTargetRecord& target)
{
    if (arpaTargets_)
        arpaTargets_->Update(target);
    if (arpaMonitor_)
        arpaMonitor_->UpdateTarget(target);
}

// True implies that there is a vessel, which LoadRollingRoadLegs() relies on when it reads the
// mark's waypoint.
bool CFrameMonitors::ManOverboard() const { return sources_.vessel && sources_.vessel->IsManOverboard(); }

const CRoute* CFrameMonitors::ShownRoute(const CRouteList& routes) const
{
    // A raised mark takes precedence over the active route. Null therefore has two meanings, and
    // callers ask ManOverboard() to tell a mark from having no route.
    return ManOverboard() ? nullptr : routes.GetAt(routes.activeIndex);
}

void CFrameMonitors::AfterNewPosition(const CVessel& vessel, const CRouteList& routes)
{
    if (rollingRoad_) {
        const CRoute* route = ShownRoute(routes);
        // All three comparisons are needed. The revision catches an edit to the same route object.
        // The flag catches a mark raised with no route active: the route is null before and after,
        // and only the flag differs.
        if (route != roadRoute_ || (route && route->GetRevision() != roadRevision_) || ManOverboard() != roadShowsMark_)
            LoadRollingRoadLegs(routes);
        // The vessel keeps its heading and course in radians; the road shows degrees. A lost
        // gyro leaves the course over the ground; a lost fix leaves nothing to show.
        const bool byHeading = vessel.heading >= 0.0;
        // A fresh heading of 1.5708 is shown as 90 degrees. With the heading stale the course over
        // the ground takes its place, and it may itself be negative, that is unknown.
        const double direction = byHeading && !vessel.headingStale ? vessel.heading : vessel.cog;
        // A vessel that had a heading and now has neither heading nor course reads as lost. One
        // that never had a heading and has no course yet gets no update at all.
        if (vessel.positionStale || (byHeading && direction < 0.0))
            rollingRoad_->ShowLost();
        else if (direction >= 0.0)
            rollingRoad_->Update(vessel.GetLegDistance(), vessel.GetCrossTrackError(),
                                 direction * 180.0 / std::numbers::pi);
    }
    if (!leftRight_)
        return;
    if (!ShownRoute(routes) && !ManOverboard()) {
        leftRight_->Update({}, 0.0, {});
        return;
    }
    // With a route or a mark but no active waypoint, the indicator is left as it was instead of
    // being cleared.
    const CWaypoint* waypoint = vessel.GetActiveWaypoint();
    if (!waypoint)
        return;
    // The name is still known when the position is stale, so it stays on show while the
    // cross-track error does not.
    if (vessel.positionStale) {
        leftRight_->ShowLost(waypoint->name);
        return;
    }
    const double crossTrack = vessel.GetCrossTrackError();
    const double latitude = vessel.position.y;
    // An unknown cross-track error stays unknown: 0.0 would read as "on track".
    leftRight_->Update(waypoint->name, crossTrack == kNoValue ? kNoValue : ConvertDistanceToDisplay(crossTrack, &latitude),
                       GetDistanceUnitAbbreviation());
}

// Call this before the routes are destroyed. The remembered route is compared by address, so a new
// route placed at the old address with the same revision would pass for the one already loaded.
void CFrameMonitors::LetGo(const ListDepartures& leaving)
{
    // The legs go with their route. Forgetting the route alone is not enough: the next fix
    // finds no active route and no route shown, and would leave the legs as they are.
    if (leaving.Includes(roadRoute_))
        ResetRollingRoad();
}

void CFrameMonitors::LoadRollingRoadLegs(const CRouteList& routes)
{
    if (!rollingRoad_)
        return;
    // The old legs go on every path, so a raised mark or a route that is no longer active leaves
    // none of them behind.
    rollingRoad_->ResetLegs();
    const CRoute* route = ShownRoute(routes);
    // What was loaded is recorded before the early returns below. Otherwise a mark, or the absence
    // of a route, would look like a change at every fix and reload each time.
    roadRoute_ = route;
    roadRevision_ = route ? route->GetRevision() : 0;
    roadShowsMark_ = ManOverboard();
    if (roadShowsMark_) {
        // The leg from where the mark was raised, which is the mark itself: the road names
        // the mark and nothing beyond it.
        rollingRoad_->LoadLeg(sources_.vessel->GetMobWaypoint().name, 0.0, 0.0);
        return;
    }
    if (!route)
        return;
    // The legs as placed: none to a point following the mouse, and the legs of a point being
    // dragged as they stood until a click places it.
    for (int n = route->FirstPlacedPoint(); n <= route->LastPlacedPoint(); ++n)
        if (const CWaypoint* point = route->PlacedWaypoint(n))
            rollingRoad_->LoadLeg(point->name, route->PlacedLegDistance(n), route->PlacedLegBearing(n));
}

void CFrameMonitors::ResetRollingRoad()
{
    // This is the same state as after loading with no route and no mark, so the next position
    // loads the legs again if a route is active by then.
    roadRoute_ = nullptr;
    roadRevision_ = 0;
    roadShowsMark_ = false;
    if (rollingRoad_)
        rollingRoad_->ResetLegs();
}

void CFrameMonitors::UpdateAisPanes(bool preferLarge, bool openOnSelection)
{
    CMyDockablePane* small = pane_(framelayout::kAisPane);
    CMyDockablePane* large = pane_(framelayout::kLargeAisPane);
    // Having no AIS source counts as having no selection.
    const CAisTarget* selected = sources_.ais ? sources_.ais->GetSelectedTarget() : nullptr;
    if (!selected) {
        if (small && small->isVisible())
            ShowPane(small, false);
        else if (large && large->isVisible())
            ShowPane(large, false);
        return;
    }
    // Only the preferred pane is opened, and only when the caller asks for it. Both widgets are
    // updated below whether visible or not, so the other one is current if the user opens it.
    if (CMyDockablePane* chosen = preferLarge ? large : small; openOnSelection && chosen && !chosen->isVisible())
        ShowPane(chosen, true);
    if (aisPane_)
        aisPane_->Update(*selected);
    if (largeAis_)
        largeAis_->Update(*selected);
}

void CFrameMonitors::AisTargetsLeft(const std::vector<std::int32_t>& departed)
{
    if (aisTargets_ && sources_.ais)
        aisTargets_->Timeout(*sources_.ais, departed);
}

void CFrameMonitors::ClearAisTargets()
{
    if (aisTargets_)
        aisTargets_->Clear();
}

void CFrameMonitors::InvalidateAlphaPanes()
{
    // The casts give the list one element type. Casting a null pointer yields null, so the test
    // still catches a pane that was never made.
    for (CAlphaPane* pane : {static_cast<CAlphaPane*>(largeAis_), static_cast<CAlphaPane*>(largeGps_)})
        if (pane)
            pane->Invalidate(true);
}

void CFrameMonitors::ClearArpaTargets()
{
    if (arpaTargets_)
        arpaTargets_->Clear();
}

void CFrameMonitors::SetSetupWindow(CSettingsForm* form)
{
    // One form is held at a time: a new one replaces the last, and null stops the feeds that go to
    // it.
    setupWindow_ = form;
}

CSettingsForm* CFrameMonitors::SetupWindow() const
{
    return setupWindow_;
}

void CFrameMonitors::SetArpaMonitor(CArpaMonitorDlg* monitor)
{
    // Null detaches the monitor; the methods that feed it test for that.
    arpaMonitor_ = monitor;
}

void CFrameMonitors::SetSatelliteView(CSatViz* view)
{
    satelliteView_ = view;
}

void CFrameMonitors::RawLine(MonitorDevice device, std::uint16_t port, std::string_view line)
{
    // A line from the ARPA can go to both windows, the monitor and a setup form showing that
    // device's feed.
    if (device == MonitorDevice::Arpa && arpaMonitor_)
        arpaMonitor_->UpdateRawData(port, line);
    if (setupWindow_ && setupWindow_->ShowsFeed(MonitorDeviceLabel(device)))
        setupWindow_->AddRawData(port, std::string(line));
}

void CFrameMonitors::GpsSentence(std::string_view line)
{
    // A form showing the GPS sentences gets every line, while one showing the gyro monitor gets
    // only VTG lines. The sentence type is worked out only in that second case.
    if (setupWindow_ && (setupWindow_->ShowsFeed(kGpsSentencesFeed) ||
                         (setupWindow_->ShowsFeed(kGyroMonitorFeed) && GetSentenceType(line) == kSentenceVTG)))
        setupWindow_->AddRawData(0, std::string(line));
    if (satelliteView_)
        satelliteView_->Update(line);
}

void CFrameMonitors::GpsSheetSentence(std::string_view line)
{
    // Narrower than GpsSentence(): neither the gyro monitor nor the satellite view gets this line.
    if (setupWindow_ && setupWindow_->ShowsFeed(kGpsSentencesFeed))
        setupWindow_->AddRawData(0, std::string(line));
}

CSettingsForm* CFrameMonitors::AisInterfaceWindow() const
{
    // The AIS interface window is the setup form while it shows that feed, not a window of its
    // own. Null sends target records to the panes and makes the other AIS texts go nowhere.
    return setupWindow_ && setupWindow_->ShowsFeed(kAisInterfaceFeed) ? setupWindow_.data() : nullptr;
}

void CFrameMonitors::OwnAisRecord(const CAisTarget& record)
{
    // The own ship's record is text for this window only and never enters the target panes.
    if (CSettingsForm* window = AisInterfaceWindow())
        window->SetLineText(QString::fromLatin1(kAisInterfaceOwnLine), AisRecordText(record));
}

void CFrameMonitors::GpsForAis(std::uint16_t port, const CGps& gps)
{
    CSettingsForm* window = AisInterfaceWindow();
    if (!window)
        return;
    // Each arg() call fills the lowest numbered place left, so the calls must keep the order of
    // the places. The call with two strings fills %2 and %3 together.
    window->SetLineText(QString::fromLatin1(kAisInterfaceGpsLine),
                        QStringLiteral("Port %1  %2 %3  height %4 m  HDOP %5  separation %6 m  satellites %7  COG %8  SOG %9 kn")
                            .arg(port)
                            .arg(panes::LatitudeText(gps.m_latitude), panes::LongitudeText(gps.m_longitude))
                            .arg(gps.m_height, 0, 'f', 1)
                            .arg(gps.m_hdop, 0, 'f', 1)
                            .arg(gps.m_geoidalSeparation, 0, 'f', 1)
                            .arg(gps.m_satellitesUsed)
                            .arg(gps.m_cog, 0, 'f', 1)
                            .arg(gps.m_sog, 0, 'f', 1));
}

void CFrameMonitors::AisReportSent(std::uint16_t port, const std::string& sentence)
{
    // Nothing is stored here: a report sent while the window is closed will not appear when it is
    // opened later.
    if (CSettingsForm* window = AisInterfaceWindow())
        window->SetLineText(QString::fromLatin1(kAisInterfaceReportLine),
                            QStringLiteral("Port %1  %2").arg(port).arg(platform::qt::FromWindows1252(sentence)));
}

void CFrameMonitors::AisReportCountDown(double secondsLeft)
{
    // Rounding up keeps "0 s" for when the time has run out: 4.2 shows 5, 0.1 shows 1, and -0.3 is
    // first raised to 0.
    if (CSettingsForm* window = AisInterfaceWindow())
        window->SetLineText(QString::fromLatin1(kAisInterfaceCountDownLine),
                            QStringLiteral("%1 s").arg(static_cast<long long>(std::ceil(std::max(secondsLeft, 0.0)))));
}

void CFrameMonitors::AutopilotOutput(int port, const std::string& sentence)
{
    // The caller's port is passed on here, whereas GPS sentences are entered under port 0.
    if (setupWindow_ && setupWindow_->ShowsFeed(kAutopilotOutputFeed))
        setupWindow_->AddRawData(port, sentence);
}

void CFrameMonitors::Acknowledge(std::uint32_t mmsi, int messageId, int acknowledgementType)
{
    if (CSettingsForm* window = AisInterfaceWindow())
        window->SetLineText(QString::fromLatin1(kAisInterfaceAckLine),
                            QStringLiteral("MMSI %1  message %2  type %3").arg(mmsi).arg(messageId).arg(acknowledgementType));
}
