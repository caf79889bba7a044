// The main frame's AIS panes following the selected target.
#include "app/ChildFrame.h"
#include "app/FrameMonitors.h"
#include "app/MainFrame.h"
#include "app/QuorlStatusBar.h"
#include "instruments/Ais.h"
#include "chartview/QuorlView.h"
#include "instruments/AisTarget.h"
#include "controls/DockablePane.h"

#include <QTimer>

#include <string>
#include <string_view>

// Keeps the AIS panes and charts in step with the targets as they are selected, time out or leave.
// Ageing works in passes: departures go to the monitors, panes and charts are refreshed, and
// another pass is queued while timed-out targets remain.
void CMainFrame::UpdateAisPanes()
{
    if (monitors_)
        monitors_->UpdateAisPanes(aisPaneChoice_, openAisPaneOnSelection_);
}

// True means the refresh is already done; notices alone reach the status bar but still give false.
bool CMainFrame::LetAisDeparturesGo()
{
    std::string said;
    for (const std::string_view notice : ais_.TakeBoundNotices())
        said += (said.empty() ? "" : "  ") + std::string(notice);
    if (!said.empty() && statusBar_)
        statusBar_->SetMessage(said);
    if (!ais_.HasDepartures())
        return false;
    const std::vector<std::int32_t> departed = ais_.TakeDepartures();
    if (monitors_)
        monitors_->AisTargetsLeft(departed);
    UpdateAisPanes();
    RefreshAllViews(true);
    return true;
}

void CMainFrame::AgeAisTargets()
{
    // The own report expiring changes what the panes and charts show too.
    if (ais_.RemoveTimedOutTargets(CAis::kTargetsLeavingAPass) && !LetAisDeparturesGo()) {
        UpdateAisPanes();
        RefreshAllViews(true);
    }
    if (!ais_.TimedOutLeft() || aisAgeingQueued_)
        return;
    aisAgeingQueued_ = true;
    // Zero delay lets the event loop run between passes; the flag keeps at most one queued.
    QTimer::singleShot(0, this, [this] {
        // Cleared first, or the pass below could not queue its successor.
        aisAgeingQueued_ = false;
        AgeAisTargets();
    });
}

void CMainFrame::OnAisTargetData(const CAisTarget* target, bool goTo)
{
    // A null target moves no chart, but the panes still update.
    if (goTo && target && target->HasPosition())
        if (CChildFrame* chart = GetActiveChartFrame())
            if (CQuorlView* view = chart->GetQuorlView())
                view->GoToPosition(target->position);
    UpdateAisPanes();
}

void CMainFrame::ShowAisPane(bool show)
{
    openAisPaneOnSelection_ = show;
    ShowPaneIfCreated(panes_[aisPaneChoice_ ? framelayout::kLargeAisPane : framelayout::kAisPane], show);
}

bool CMainFrame::AisPaneVisible() const
{
    const CMyDockablePane* pane = panes_[aisPaneChoice_ ? framelayout::kLargeAisPane : framelayout::kAisPane];
    // Unlike isVisible(), this still counts a pane as shown while its parent window is hidden.
    return pane && !pane->isHidden();
}
