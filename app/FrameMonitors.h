#pragma once
// The main frame's live panes: the AIS targets, selected AIS target, radar targets, large AIS and GPS, echo-sounder, left-right indicator and rolling-road panes are
// made here into the frame's dockable panes, and are fed what the sentence dispatch reports
// (as its monitors) and what each processed position brings.
#include "app/DispatchMonitors.h"

#include <QPointer>
#include <cstdint>

#include <functional>
#include <vector>

class CAis;
class CAisPane;
class CAisTargetsPane;
class CArpaMonitorDlg;
class CArpaTargetsPane;
class CBathyUnit;
class CEchoSounderPane;
class CGps;
class CLargeAisPane;
class CLargeGpsPane;
class CLeftRightIndicatorView;
class CMyDockablePane;
class CRollingRoadPane;
class CRoute;
struct ListDepartures;
class CRouteList;
class CSatViz;
class CSettingsForm;
class CVessel;

class CFrameMonitors : public IDispatchMonitors {
public:
    struct Sources {
        CAis* ais = nullptr;
        const CGps* gps = nullptr;
        const CBathyUnit* echoSounder = nullptr;
        // The own vessel: while Man Overboard stands the steering panes show its mark alone.
        const CVessel* vessel = nullptr;
    };
    // `pane` gives the frame's dockable pane of a framelayout::Pane (null when it was not made).
    CFrameMonitors(Sources sources, std::function<CMyDockablePane*(int pane)> pane);

    // Puts each live pane into its dockable pane (in place of what it showed before).
    void Install();

    void GpsFix(const CGps& gps) override;
    void Depth(const CBathyUnit& echoSounder) override;
    // While the AIS interface window is open it alone is shown the records.
    void AisRecord(const CAisTarget& record) override;
    void OwnAisRecord(const CAisTarget& record) override;
    void ArpaTarget(const ArpaTargetRecord& target) override;
    void ArpaOwnShip(const CArpa& arpa) override;
    // The open set-up window lists only the lines of the devices it names; the GPS sheet every
    // sentence the receiver takes; the satellite view follows them; the AIS interface window
    // shows the GPS position handed to the transponder and its acknowledgements.
    void RawLine(MonitorDevice device, std::uint16_t port, std::string_view line) override;
    void GpsSentence(std::string_view line) override;
    void GpsSheetSentence(std::string_view line) override;
    void GpsForAis(std::uint16_t port, const CGps& gps) override;
    void Acknowledge(std::uint32_t mmsi, int messageId, int acknowledgementType) override;
    // The AIS interface window, while open, shows the periodic report just sent (the port it
    // went to, 0 none) and, between reports, the seconds left to the next.
    void AisReportSent(std::uint16_t port, const std::string& sentence);
    void AisReportCountDown(double secondsLeft);
    // The autopilot window, while open, lists each sentence sent to the autopilot.
    void AutopilotOutput(int port, const std::string& sentence);
    // The set-up window being shown (one at a time: they are modal) and the satellite view.
    void SetSetupWindow(CSettingsForm* form);
    void SetSatelliteView(CSatViz* view);
    CSettingsForm* SetupWindow() const;
    // The ARPA monitor while it is open: it lists the radar's lines and targets.
    void SetArpaMonitor(CArpaMonitorDlg* monitor);

    // After each processed position: the rolling road (with a heading or a course; its legs
    // loaded again when another route became active, the active one changed its points or Man
    // Overboard was raised or cleared) and the left-right indicator (cleared without an active
    // route; left as it is while the active route has no waypoint chosen yet). While Man
    // Overboard stands both show the mark, the one target the vessel steers to: no route, the
    // one set aside nor one chosen meanwhile, is shown until it is cleared. While the vessel's
    // fix is lost both show "n/a" in the lost colour; the road steers by the course while only
    // the heading is lost.
    void AfterNewPosition(const CVessel& vessel, const CRouteList& routes);
    // A source went silent or came back: the large GPS and echo-sounder read-outs of a silent
    // one say "n/a" (their next data show values again), and the AIS panes show their targets
    // again, with "n/a" for what is measured from a lost fix.
    void SourceStatesChanged();
    // The rolling road takes the legs of the active route (none without one); under Man
    // Overboard the one leg to the mark.
    void LoadRollingRoadLegs(const CRouteList& routes);
    // The active point left its route: the road's legs go at once, and the next processed
    // position loads the legs of whatever route is active then.
    void ResetRollingRoad();
    // The route whose legs the road shows leaving its list: the legs go at once, and the route
    // is forgotten, so that a route made later at its address is loaded afresh.
    void LetGo(const ListDepartures& leaving);
    // The route whose legs the rolling road shows; none.
    const CRoute* RollingRoadRoute() const { return roadRoute_; }
    // Shows the selected AIS target: with `openOnSelection` the chosen pane (the large one when
    // `preferLarge`) comes up when it is not shown, and both target panes show the target;
    // without a selected target the AIS pane goes down when shown, else the large one.
    void UpdateAisPanes(bool preferLarge, bool openOnSelection);
    // Called with the target the user chose in the targets pane (the frame shows it).
    void SetOnAisSelection(std::function<void(const CAisTarget&)> selected) { onAisSelection_ = std::move(selected); }
    // The stations that left the AIS list (CAis::TakeDepartures): their rows go in one pass.
    void AisTargetsLeft(const std::vector<std::int32_t>& departed);
    void ClearAisTargets();
    void ClearArpaTargets();
    // Repaints the large AIS and GPS panes.
    void InvalidateAlphaPanes();

    CAisTargetsPane* AisTargets() const { return aisTargets_; }
    CAisPane* AisTarget() const { return aisPane_; }
    CLargeAisPane* LargeAis() const { return largeAis_; }
    CLargeGpsPane* LargeGps() const { return largeGps_; }
    CArpaTargetsPane* ArpaTargets() const { return arpaTargets_; }
    CEchoSounderPane* EchoSounder() const { return echo_; }
    CLeftRightIndicatorView* LeftRight() const { return leftRight_; }
    CRollingRoadPane* RollingRoad() const { return rollingRoad_; }

private:
    Sources sources_;
    std::function<CMyDockablePane*(int)> pane_;
    std::function<void(const CAisTarget&)> onAisSelection_;
    // The route the rolling road's legs were loaded from.
    const CRoute* roadRoute_ = nullptr;
    // The route's revision when its legs were loaded: any change of the route reloads them.
    std::uint64_t roadRevision_ = 0;
    // The road shows the man-overboard mark's leg.
    bool roadShowsMark_ = false;
    // The route the steering panes show: the active route, none while Man Overboard stands.
    const CRoute* ShownRoute(const CRouteList& routes) const;
    bool ManOverboard() const;
    // The AIS interface window when it is the open set-up window, else null.
    CSettingsForm* AisInterfaceWindow() const;

    QPointer<CSettingsForm> setupWindow_;
    QPointer<CSatViz> satelliteView_;
    QPointer<CArpaMonitorDlg> arpaMonitor_;
    CAisTargetsPane* aisTargets_ = nullptr;
    CAisPane* aisPane_ = nullptr;
    CLargeAisPane* largeAis_ = nullptr;
    CLargeGpsPane* largeGps_ = nullptr;
    CArpaTargetsPane* arpaTargets_ = nullptr;
    CEchoSounderPane* echo_ = nullptr;
    CLeftRightIndicatorView* leftRight_ = nullptr;
    CRollingRoadPane* rollingRoad_ = nullptr;
};
