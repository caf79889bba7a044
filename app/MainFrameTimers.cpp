// The main frame's timers and the registered messages its workers and panes send it.
#include "app/ChartFrameWnd.h"
#include "app/ChartView.h"
#include "app/CommandMenus.h"
#include "app/ConsolePane.h"
#include "app/FrameLayout.h"
#include "app/FrameMeasuring.h"
#include "app/FrameMonitors.h"
#include "app/FrameViewWindowLinks.h"
#include "app/MainFrame.h"
#include "app/QuorlPane.h"
#include "app/QuorlStatusBar.h"

#include "charts/qt/GeoTIFFChildFrm.h"
#include "charts/qt/GeoTIFFView.h"
#include "chartview/QuorlView.h"
#include "controls/SettingsForm.h"
#include "foundation/ProgramOptions.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/InputMessages.h"
#include "instruments/ReceiveBuffer.h"
#include "instruments/qt/TcpClient.h"
#include "instruments/qt/UdpReader.h"
#include "outside/notifex/Notifex.h"
#include "routes/RouteList.h"
#include "foundation/SettingsSaves.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include <algorithm>
#include <chrono>

int CMainFrame::TimerPeriodMs(int id)
{
    switch (id) {
    case kAisReportTimer:
        return 60000;
    case kAisAgeingTimer:
        return 1000;
    case kDeviceTimer:
        return 2000;
    case kCasualtyTimer:
        return CCasualty::kDriftIntervalMs;
    case kClockTimer:
        return 1000;
    default:
        return 0;
    }
}

QTimer* CMainFrame::GetFrameTimer(int id) const
{
    return id >= 0 && id < static_cast<int>(timers_.size()) ? timers_[id] : nullptr;
}

std::uint64_t CMainFrame::TimerTicks(int id) const
{
    return id >= 0 && id < static_cast<int>(timerTicks_.size()) ? timerTicks_[id] : 0;
}

void CMainFrame::StartTimer(int id)
{
    if (QTimer* timer = GetFrameTimer(id))
        timer->start();
}

void CMainFrame::OnTimer(int id)
{
    if (id < 0 || id >= static_cast<int>(timerTicks_.size()))
        return;
    // A box raised here (an SMS that timed out, a log that cannot be written) is shown after
    // the tick: the ticks and the reception never wait for its OK.
    notifex::BoxDeferral tick;
    ++timerTicks_[id];
    switch (id) {
    case kAisReportTimer:
        PeriodicAisReport(false);
        break;
    case kAisAgeingTimer:
        // A fix that waits (noted by a path that did not finish its turn) is measured once the
        // measures' share of the time allows, as at the end of a turn.
        dispatch_->FinishTurn();
        AgeAisTargets();
        break;
    case kDeviceTimer:
        // A receiver plugged in since the last look gets its reader; with none, nothing runs.
        if (garminPolling_ && garminReaders_)
            garminReaders_->OnDeviceArrival(false);
        if (sms_.CheckTimeout(NowMs()))
            ErrorMessage(sms_.LastError(), this);
        SendNextSmsAlarm();
        break;
    case kCasualtyTimer:
        if (!casualties_.casualties.empty())
            casualties_.UpdateDrift();
        break;
    case kClockTimer:
        UpdateFeedStates(true);
        ReportInputLosses();
        if (auto* view = qobject_cast<CQuorlView*>(GetLastChartView()))
            view->GetClock().Update();
        // The vessel may have been switched on or off, or the condition raised elsewhere.
        UpdateManOverboardButton();
        FollowTideYear();
        break;
    default:
        break;
    }
}

std::int64_t CMainFrame::NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void CMainFrame::UpdateFeedStates(bool refresh)
{
    // A device that never delivered anything (and was never switched on) is not judged: there
    // is no value of it on show that could be taken for current.
    const std::array<bool, 4> stale = {
        gps_.IsFixLost(),
        gyro_.HasGoneSilent(),
        echoSounder_.HasGoneSilent(),
        tender_.HasSource() && tender_.IsStale(),
    };
    vessel_.positionStale = stale[0] && vessel_.HasPosition();
    vessel_.headingStale = stale[1];
    if (statusBar_) {
        statusBar_->SetStale(CQuorlStatusBar::kGps, stale[0]);
        statusBar_->SetStale(CQuorlStatusBar::kHeading, stale[1]);
        statusBar_->SetStale(CQuorlStatusBar::kDepth, stale[2]);
        statusBar_->SetStale(CQuorlStatusBar::kTender, stale[3]);
    }
    if (stale == staleFeeds_)
        return;
    staleFeeds_ = stale;
    // The panes that show a source's values, or values measured from the own fix (the AIS
    // panes), follow its state whoever noticed the change: a processed fix that ends a loss
    // refreshes the console and the steering panes itself, but not these.
    if (monitors_)
        monitors_->SourceStatesChanged();
    if (!refresh)
        return;
    if (auto* console = qobject_cast<CConsolePane*>(panes_[framelayout::kConsolePane])) {
        console->OnNewPosition(ais_.GetSelectedTarget());
        if (ProgramOptions.ProgramMode == kVesselTenderMode && tender_.HasPosition())
            console->UpdateTender();
    }
    // The cursor's range and bearing from the vessel, the course-to-steer window, and the
    // steering panes while the vessel is active, follow the vessel's sources too.
    RefreshFrameCursor(*this);
    UpdateCourseToSteerWindow(*this);
    if (monitors_ && vessel_.active)
        monitors_->AfterNewPosition(vessel_, ::GetRouteList());
    RefreshAllViews(true);
}

void CMainFrame::OnDataTimeout(std::uint16_t port)
{
    if (gps_.m_portNo == 0 || port != gps_.m_portNo)
        return;
    gps_.PortTimedOut();
    UpdateFeedStates(true);
}

std::vector<InputLosses> CMainFrame::CollectInputLosses()
{
    std::vector<InputLosses> inputs;
    const auto fromBuffer = [](InputLosses& losses, CReceiveBuffer& buffer) {
        losses.noRoom += buffer.Dropped();
        losses.lostBytes = buffer.LostBytes();
        losses.cutLines = buffer.CutLines();
    };
    for (int i = 0; i < comArray_.GetSize(); ++i) {
        const ComDef* port = comArray_.GetAt(i);
        if (!port->m_receiveBuffer)
            continue;
        InputLosses losses;
        losses.name = "COM" + std::to_string(port->m_portNumber);
        fromBuffer(losses, *port->m_receiveBuffer);
        inputs.push_back(losses);
    }
    for (const auto& reader : udpReaders_) {
        if (reader->BoundPort() == 0 && reader->Datagrams() == 0 && reader->Dropped() == 0)
            continue;  // never listened
        InputLosses losses;
        losses.name = "UDP " + std::to_string(reader->BoundPort() != 0 ? reader->BoundPort() : reader->m_settings.portNo);
        losses.kernelDropped = reader->KernelDropped();
        losses.rejectedSenders = reader->RejectedSenders();
        losses.oversize = reader->OversizeDatagrams();
        losses.noRoom = reader->NoRoomDropped();  // the buffer's own count of the same datagrams
        losses.lostBytes = reader->Buffer()->LostBytes();
        losses.cutLines = reader->Buffer()->CutLines();
        inputs.push_back(losses);
    }
    for (const auto& client : tcpClients_) {
        if (client->m_settings.portNo == 0)
            continue;
        InputLosses losses;
        losses.name = "TCP " + std::to_string(client->m_settings.portNo);
        fromBuffer(losses, *client->Buffer());
        inputs.push_back(losses);
    }
    return inputs;
}

void CMainFrame::ReportInputLosses()
{
    const std::vector<InputLosses> inputs = CollectInputLosses();
    if (statusBar_) {
        std::string details;
        for (const InputLosses& input : inputs)
            details += (details.empty() ? "" : "\n") + FormatInputLosses(input);
        statusBar_->SetInputLosses(SummariseInputLosses(inputs), details);
    }
    for (const InputLosses& input : inputLossWatch_.DueRows(inputs, NowMs())) {
        const std::string text = FormatInputLosses(input);
        logBook_.LogInputLosses(input.name, OwnFixOfThisTurn().position, text.substr(input.name.size() + 2));
    }
}

void CMainFrame::PeriodicAisReport(bool force)
{
    const CAis::PeriodicReport report = ais_.TakePeriodicPersonsOnBoardReport(force);
    if (!ais_.settings.reportOn)
        return;
    if (!report.due) {
        if (monitors_)
            monitors_->AisReportCountDown(report.secondsLeft);
        return;
    }
    // Written only to the port an AIS transponder has been heard on.
    if (lastAisPort_ > 0)
        comArray_.WriteToPort(static_cast<std::uint16_t>(lastAisPort_), report.sentence);
    if (monitors_)
        monitors_->AisReportSent(static_cast<std::uint16_t>(std::max(lastAisPort_, 0)), report.sentence);
}

void CMainFrame::RefreshAllViews(bool rerender)
{
    if (refreshing_)
        return;
    refreshing_ = true;
    ++viewRefreshes_;
    for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        auto* frame = qobject_cast<CGeoTIFFChildFrm*>(window);
        if (auto* view = frame ? qobject_cast<CQuorlView*>(frame->GetActiveView()) : nullptr)
            view->Refresh(rerender, false);
        else if (frame && frame->GetActiveView())
            frame->GetActiveView()->RefreshChart(rerender ? 1 : 0);
    }
    // The chart panes that are shown, and the second-monitor window, are repainted too.
    for (int which : {0, 1})
        if (CQuorlPane* pane = GetChartPane(which); pane && pane->isVisible() && pane->GetChartView())
            pane->GetChartView()->update();
    if (remoteChart_ && remoteChart_->GetChartView())
        remoteChart_->GetChartView()->update();
    refreshing_ = false;
    TickRecorders();
}

void CMainFrame::BindMessages()
{
    using platform::RegisteredMessage;
    auto answer = [](std::intptr_t result) { return [result](const RegisteredMessage&) { return result; }; };
    auto refresh = [this](const RegisteredMessage&) -> std::intptr_t {
        RefreshAllViews(false);
        return 0;
    };
    // What arrives by itself (received lines, device time-outs, worker and pane messages) is
    // handled without waiting for a person: a box any handler raises, now or added later, is
    // shown after the handler's turn, so that while it waits for its OK the fixes, headings,
    // AIS reports, alarms and logs go on.
    messages_->SetAround([](const platform::qt::MessageMap::Handler& handler, const RegisteredMessage& m) {
        notifex::BoxDeferral turn;
        return handler(m);
    });
    messages_->On(UWM_QUORL_IDENTIFY_WINDOW, [this](const RegisteredMessage& m) { return OnIdentifyWindow(m); })
        .On(UM_RECEIVE_DATA, [this](const RegisteredMessage& m) -> std::intptr_t { OnReceiveData(m); return 0; })
        // The blink thread's once a second: the target's blink is toggled here, on the thread
        // where the routes and waypoints are edited, never on the blink thread.
        .On(UWM_ACTIVE_WPT_UPDATE, [this](const RegisteredMessage&) -> std::intptr_t {
            if (BlinkActiveWaypoint(vessel_))
                RefreshAllViews(false);
            return 0;
        })
        .On(UM_TIDAL_STREAM_UPDATE, refresh)
        .On(UM_END_THREAD, [this](const RegisteredMessage& m) -> std::intptr_t { OnWreckThreadEnd(m); return 0; })
        .On(UM_WRECK_THREAD, [this](const RegisteredMessage& m) -> std::intptr_t { OnWreckThreadEnd(m); return 0; })
        .On(UM_PROGRESS_BAR, [this](const RegisteredMessage& m) -> std::intptr_t { OnOlexImported(m); return 0; })
        .On(UM_SIMULATE_TIME, [this](const RegisteredMessage& m) -> std::intptr_t { OnSimulateTime(m); return 0; })
        .On(UM_SEND_MESSAGE, [this](const RegisteredMessage& m) -> std::intptr_t { OnSendMessage(m); return 0; })
        // The target panes are emptied with their lists; a target sent by a pane gets the
        // answer the senders expect.
        .On(UM_AIS_TARGET_DATA, [this](const RegisteredMessage& m) -> std::intptr_t {
            const auto* target = std::any_cast<const CAisTarget*>(&m.payload);
            OnAisTargetData(target ? *target : nullptr, m.lParam == 1);
            return 1;
        })
        .On(UM_CLEAR_AIS_DATA, [this](const RegisteredMessage&) -> std::intptr_t {
            if (monitors_)
                monitors_->ClearAisTargets();
            return 1;
        })
        .On(UM_CLEAR_ARPA_DATA, [this](const RegisteredMessage&) -> std::intptr_t {
            arpa_.Clear();
            if (monitors_)
                monitors_->ClearArpaTargets();
            RefreshAllViews(true);
            return 1;
        })
        .On(UM_AUTOPILOT_OUTPUT, [this](const RegisteredMessage& m) -> std::intptr_t {
            if (const auto* sentence = std::any_cast<std::string>(&m.payload); sentence && monitors_)
                monitors_->AutopilotOutput(static_cast<int>(m.wParam), *sentence);
            return 0;
        })
        .On(UM_UPDATE_ALPHA_PANE, [this](const RegisteredMessage&) -> std::intptr_t {
            if (monitors_)
                monitors_->InvalidateAlphaPanes();
            return 0;
        })
        .On(UM_CONTROLS_UPDATE, answer(0))
        .On(UM_DATA_TIMEOUT, [this](const RegisteredMessage& m) -> std::intptr_t {
            OnDataTimeout(static_cast<std::uint16_t>(m.wParam));
            return 0;
        })
        .On(UM_GARMIN, [this](const RegisteredMessage& m) -> std::intptr_t {
            // Only the position records; the product text and a reader's end need nothing here.
            if (const auto* pvt = std::any_cast<garmin::Pvt>(&m.payload); pvt && m.wParam == 51)
                dispatch_->OnGarminFix({pvt->altitude, pvt->epe, pvt->eph, pvt->epv, pvt->fix, pvt->latitude,
                                        pvt->longitude, pvt->east, pvt->north, pvt->mslHeight});
            return 0;
        })
        .On(UM_REPLAY, [this](const RegisteredMessage& m) -> std::intptr_t {
            // Replayed lines take only the dispatch: no raw log, no new-position processing. Each
            // comes on its own, a turn of one line.
            if (const auto* line = std::any_cast<std::string>(&m.payload)) {
                dispatch_->DispatchSentence(static_cast<std::uint16_t>(m.wParam), *line);
                dispatch_->FinishTurn();
                LetAisDeparturesGo();
            }
            return 0;
        })
        .On(UM_EDITBOX_FOCUS_DATA, answer(0))
        .On(UM_EDITBOX_KILL_FOCUS_DATA, answer(0))
        .On(UM_SOCKET_CONNECT, answer(0))
        .On(UM_SOCKET_DISCONNECT, answer(0))
        .On(UM_SOCKET_ERROR, answer(0));
}

void CMainFrame::OnReceiveData(const platform::RegisteredMessage& message)
{
    // Arrived before anything is read, and only here: bytes the channel appends from now on
    // bring a new message.
    CReceiveBuffer* buffer = ArriveHandOver(message);
    if (!buffer)
        return;
    // In replay mode the replay pane feeds the lines. A delivery nested in a running one (a
    // modal box shown by a device) leaves its lines in the buffer; the running one hands them
    // on when it ends.
    if (ProgramOptions.ProgramMode == kReplayMode)
        return;
    if (busy_) {
        deferredReceptions_.push_back(message);
        return;
    }
    busy_ = true;
    // Data coming in means the vessel is navigating: the chart outlines go off, so that the
    // chart's notices to mariners (drawn only without them) show.
    if (chartBoundary_.m_showRaster)
        SwitchChartBoundariesOff(*this);
    const auto port = static_cast<std::uint16_t>(message.wParam);
    const bool modem = OnModemData(port, *buffer);
    // One bounded batch a turn: a flooding input leaves the frame's timers, drawing and other
    // inputs their turns between its batches.
    if (!modem)
        TakeLines(*buffer, [&](std::string& line) {
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            // The raw log keeps the line as it arrived, its own talker letters included; a line
            // its file refuses is said by the log, once, and the reception goes on.
            static_cast<void>(rawLog_.WriteLine(line));
            if (lineSink_)
                lineSink_(port, line);
            else
                dispatch_->DispatchSentence(port, line);
        });
    // The received-data icon flashes while the raw log takes the lines, rests otherwise, and
    // shows red while they cannot be written.
    if (!modem && statusBar_) {
        statusBar_->FlashDataIcon(rawLog_.IsLogging() && !rawLog_.WriteFails());
        ShowLogLamps();
        // The raw log starts a new file every hour: the pane names the one written now.
        if (rawLog_.IsLogging())
            statusBar_->SetRawLogName(rawLog_.GetFilePath());
    }
    if (dispatch_->LastAisPort() != 0)
        lastAisPort_ = dispatch_->LastAisPort();
    dispatch_->AfterReception();
    LetAisDeparturesGo();
    OutputToAutopilot();
    busy_ = false;
    // What is left waits behind the events queued meanwhile.
    ContinueHandOver(&port_, message);
    std::vector<platform::RegisteredMessage> deferred;
    deferred.swap(deferredReceptions_);
    for (const platform::RegisteredMessage& waiting : deferred)
        ContinueHandOver(&port_, waiting);
}

void CMainFrame::OnWreckThreadEnd(const platform::RegisteredMessage& message)
{
    if (auto* result = std::any_cast<WreckSearchResult>(const_cast<std::any*>(&message.payload))) {
        const std::string error = result->loadError;
        AdoptWreckSearch(wrecks_, wreckSearch_, std::move(*result));
        if (!error.empty())
            WarningMessage("The wreck file cannot be read: " + error, this);
    }
    if (!wrecks_.loading) {
        const bool shown = !wrecks_.empty() && ProgramOptions.ProgramMode != kReplayMode;
        toolBars_[framelayout::kWreck]->setVisible(shown);
        SayIfSettingsNotSaved("tool bar layout", [&] { return SaveToolBarLayout(); });
    }
    RefreshAllViews(true);
    wreckRunUnderWay_ = false;
    if (wreckSearchQueued_) {
        wreckSearchQueued_ = false;
        StartWreckThread(true);
    }
}

void CMainFrame::OnOlexImported(const platform::RegisteredMessage& message)
{
    // Progress messages carry no result; the last one of an import carries it.
    auto* result = std::any_cast<OlexImportResult>(const_cast<std::any*>(&message.payload));
    if (!result)
        return;
    COlex* olex = result->setName == kisOrca_.name ? &kisOrca_ : result->setName == fishSafe_.name ? &fishSafe_ : nullptr;
    if (!olex)
        return;
    const std::string error = result->error;
    olex->Adopt(std::move(*result));
    if (!error.empty())
        WarningMessage(olex->name + ": " + error, this);
    RefreshAllViews(true);
}

void CMainFrame::OnSimulateTime(const platform::RegisteredMessage& message)
{
    if (!tidalStreamThread_)
        return;
    if (message.wParam != 0) {
        if (const auto* t = std::any_cast<std::int64_t>(&message.payload))
            tidalStreamThread_->SetTime(*t);  // also leaves real time
    } else {
        tidalStreamThread_->SetRealTime(true);
    }
}

void CMainFrame::OnPortsChanged()
{
    UpdateToolBarsForMode();
    UpdateLogToolBar(rawLog_.IsLogging());
}
