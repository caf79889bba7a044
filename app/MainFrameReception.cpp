// The main frame's side of the received data: the SMS modem's port, the alarm texts going out
// by SMS, the chart windows keeping the own vessel in sight and the guidance of a route left
// without points ending after each new position.
#include "app/ChildFrame.h"
#include "app/ConsolePane.h"
#include "app/FrameMonitors.h"
#include "app/MainFrame.h"
#include "app/QuorlDoc.h"
#include "app/QuorlStatusBar.h"
#include "outside/aislib/SafetyMessagePane.h"
#include "outside/notifex/Notifex.h"
#include "controls/DockablePane.h"
#include "foundation/DateTime.h"
#include "foundation/NotAvailable.h"
#include "foundation/Units.h"
#include "routes/Activation.h"
#include "routes/RouteList.h"
#include "routes/Waypoint.h"
#include "routes/WaypointList.h"
#include "instruments/ReceiveBuffer.h"
#include "instruments/Timeout.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <any>
#include <cstdio>
#include <chrono>
#include <cmath>
#include <numbers>

void CMainFrame::ConnectReception()
{
    // A target crossing a watched boundary is reported by SMS; alarms raised while the modem
    // is still serving another wait their turn instead of cutting it short.
    dispatch_->SetBoundaryMessageSender([this](const std::string& text) { QueueSmsAlarm(text); });
    dispatch_->SetTenderLogger([this](const std::string& source) {
        logBook_.LogTender(source, tender_.position, tender_.heading, tender_.sog, tender_.cog);
        if (auto* console = qobject_cast<CConsolePane*>(panes_[framelayout::kConsolePane]))
            console->UpdateTender();
    });
    dispatch_->SetSafetyMessageHook([this](const SafetyMessageDef& message) { ShowSafetyMessage(message); });
    dispatch_->SetActivityHook([this](DispatchActivity activity) {
        if (!statusBar_)
            return;
        switch (activity) {
        case DispatchActivity::Gps: statusBar_->FlashGpsIcon(true); break;
        case DispatchActivity::Heading: statusBar_->FlashHeadingIcon(true); break;
        case DispatchActivity::Depth: statusBar_->FlashDepthIcon(true); break;
        case DispatchActivity::Ais: statusBar_->FlashAisIcon(true); break;
        case DispatchActivity::Tender: statusBar_->FlashTenderIcon(true); break;
        }
    });
}

void CMainFrame::QueueSmsAlarm(const std::string& text)
{
    // A modem that does not answer serves one alarm per time-out, while a busy boundary may
    // raise several a second: the newest alarms are kept, the oldest given up and counted. The
    // box is the same for each, so one stands and counts them.
    if (smsQueue_.size() >= kMostWaitingSmsAlarms) {
        ++smsAlarmsDropped_;
        std::fprintf(stderr, "[SMS alarm not sent] %s\n", smsQueue_.front().c_str());
        smsQueue_.pop_front();
        WarningMessage("SMS alarms come faster than the GSM modem sends them: while " +
                           std::to_string(kMostWaitingSmsAlarms) +
                           " wait, the oldest waiting alarm is not sent, to make room for the newest.",
                       this);
    }
    smsQueue_.push_back(text);
    SendNextSmsAlarm();
}

void CMainFrame::SendNextSmsAlarm()
{
    // A text the modem refuses (no active number) is dropped, never retried for ever.
    while (sms_.IsIdle() && !smsQueue_.empty()) {
        const std::string text = std::move(smsQueue_.front());
        smsQueue_.pop_front();
        if (sms_.SendMessage(comArray_, text, NowMs()))
            break;
        // Said once, not at every alarm of a busy boundary, until the list is set up again.
        if (!text.empty() && !sms_.HasActiveNumber() && !smsWithoutNumberSaid_) {
            smsWithoutNumberSaid_ = true;
            WarningMessage("No SMS alarm can be sent: no phone number is active. Add one, or mark one active, in "
                           "the SMS set-up.\n\nAlarm not sent: " + text,
                           this);
        }
    }
}

bool CMainFrame::OnModemData(std::uint16_t port, CReceiveBuffer& buffer)
{
    if (port == 0 || port != sms_.m_portNumber)
        return false;
    // Whole replies and the prompt, which comes without a line end, alike.
    const std::string text = buffer.ReadAll();
    if (!text.empty())
        sms_.OnModemText(comArray_, text, NowMs());
    SendNextSmsAlarm();
    return true;
}

void CMainFrame::KeepVesselOnScreen()
{
    if (!vessel_.active || !vessel_.recentreVesselOnScreen || vessel_.position.x == kNoValue || vessel_.position.y == kNoValue)
        return;
    const double position[2] = {vessel_.position.x, vessel_.position.y};
    for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        auto* frame = qobject_cast<CChildFrame*>(window);
        CQuorlDoc* doc = frame ? frame->GetQuorlDoc() : nullptr;
        if (!doc || !doc->IsChartOpen())
            continue;
        POINT point{};
        if (doc->GeoToScreen(position, &point, 0) != 1)
            continue;
        const ChartRect* view = doc->GetViewRect();
        if (view->right <= view->left || view->bottom <= view->top)
            continue;  // not laid out yet
        if (point.x >= view->left && point.x < view->right && point.y >= view->top && point.y < view->bottom)
            continue;
        doc->CentreOn(position);
        doc->RefreshView(true);
    }
}

void CMainFrame::EndGuidanceOfEmptyRoute()
{
    CRouteList& routes = ::GetRouteList();
    const CRoute* route = routes.GetAt(routes.activeIndex);
    if (!route || route->GetPointCount() > 0)
        return;
    ActivationContext activation{routes, ::GetWaypointList(), vessel_, {}};
    DeactivateRoute(activation);
    if (monitors_)
        monitors_->LoadRollingRoadLegs(routes);
}

void CMainFrame::OutputToAutopilot()
{
    // The interval is measured on the clock the devices' time-outs read.
    if (!autopilot_.IsOn() || !autopilot_.HasUpdateIntervalExceeded(DeviceNow()))
        return;
    const std::uint16_t port = autopilot_.GetPortNo();
    if (!comArray_.FindOpenPort(port))
        return;
    const auto write = [this](std::uint16_t to, std::string_view text) { return comArray_.WriteToPort(to, text); };
    const double utc =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // While the fix is lost the autopilot is told so at once: the sentences go on, marked not
    // valid (no fix, status 'V'), with every field computed from the fix left empty, so that
    // nothing is steered on a stale position or cross-track error.
    const bool fixLost = gps_.IsFixLost();
    if (fixLost)
        autopilot_.OutputGps(write, utc, kNoValue, kNoValue, 0, 0, kNoValue, kNoValue, kNoValue, port);
    else
        autopilot_.OutputGps(write, utc, gps_.m_latitude, gps_.m_longitude, gps_.m_fixQuality, gps_.m_satellitesUsed,
                             gps_.m_hdop, gps_.m_sog, gps_.m_cog, port);
    const CWaypoint* waypoint = vessel_.GetActiveWaypoint();
    if (!waypoint)
        return;
    CAutoPilot::WaypointOutput out;
    out.origin = vessel_.GetAutopilotText();
    out.name = waypoint->name;
    out.latitude = waypoint->position.y;
    out.longitude = waypoint->position.x;
    if (fixLost) {
        out.quality = 0;
        out.crossTrackError = out.distance = out.bearing = out.sog = kNoValue;
        out.bearingOriginToDestination = out.headingToSteer = kNoValue;
        out.arrival = ' ';
        out.onLeg = 'V';
        autopilot_.OutputWaypoint(write, out, port);
        return;
    }
    // Metres to nautical miles by the length of a minute of latitude at the vessel.
    const double mile = GetLatitudeMinuteLengthCached(&vessel_.position.y);
    const auto miles = [mile](double metres) { return metres == kNoValue || mile <= 0 ? kNoValue : metres / mile; };
    out.quality = gps_.m_fixQuality;
    out.crossTrackError = miles(vessel_.GetCrossTrackError());
    out.bearing = vessel_.bearingToGo < 0 || vessel_.bearingToGo == kNoValue ? kNoValue : vessel_.bearingToGo * 180.0 / std::numbers::pi;
    out.distance = miles(vessel_.distanceToGo);
    out.arrival = out.distance == kNoValue ? ' ' : waypoint->arrivalRadius >= out.distance ? 'A' : 'V';
    out.sog = vessel_.sog < 0 ? kNoValue : vessel_.sog;
    out.onLeg = vessel_.IsOnRouteLeg() ? 'A' : 'V';
    out.bearingOriginToDestination = out.bearing;
    out.headingToSteer = out.bearing;
    autopilot_.OutputWaypoint(write, out, port);
}

void CMainFrame::ShowSafetyMessage(const SafetyMessageDef& message)
{
    CMyDockablePane* pane = panes_[framelayout::kSafetyMessagePane];
    if (!message.reserved || !pane)
        return;
    auto* view = qobject_cast<CSafetyMessagePane*>(pane->widget());
    if (!view) {
        view = new CSafetyMessagePane(pane);
        pane->setWidget(view);
    }
    if (pane->isHidden()) {
        // Brought up docked along the bottom of the frame.
        if (pane->isFloating())
            pane->setFloating(false);
        addDockWidget(Qt::BottomDockWidgetArea, pane);
        pane->show();
    }
    view->SetMessage(message);
}

void CMainFrame::OnSendMessage(const platform::RegisteredMessage& message)
{
    const auto* record = std::any_cast<SafetyMessageDef>(&message.payload);
    if (!record)
        return;
    const SafetyMessageDef copy = *record;
    if (lastAisPort_ > 0)
        comArray_.WriteToPort(static_cast<std::uint16_t>(lastAisPort_), copy.sentence);
    ShowSafetyMessage(copy);
}
