// The main frame's AIS panes following the selected target.
#include "app/MainFrame.h"

void CMainFrame::UpdateAisPanes()
{
    if (monitors_)
        monitors_->UpdateAisPanes(aisPaneChoice_, openAisPaneOnSelection_);
}
