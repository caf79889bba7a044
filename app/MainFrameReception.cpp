// The main frame's side of the received data: the SMS modem's port, the alarm texts going out
// by SMS, and the chart windows keeping the own vessel in sight after each new position.
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/QuorlDoc.h"
#include "app/QuorlStatusBar.h"
#include "foundation/NotAvailable.h"
#include "instruments/ReceiveBuffer.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void CMainFrame::ConnectReception()
{
    // A target crossing a watched boundary is reported by SMS; alarms raised while the modem
    // is still serving another wait their turn instead of cutting it short.
    dispatch_->SetBoundaryMessageSender([this](const std::string& text) { QueueSmsAlarm(text); });
    dispatch_->SetTenderLogger([this](const std::string& source) {
        logBook_.LogTender(source, tender_.position, tender_.heading, tender_.sog, tender_.cog);
    });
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
