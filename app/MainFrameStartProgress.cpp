// What the start shows while it runs: the splash picture, then the start-up progress window
// saying which step runs, until the databases are loaded; the safety-message pane stays hidden
// until a message comes.
#include "app/MainFrame.h"

#include "app/FrameLayout.h"
#include "controls/DockablePane.h"
#include "foundation/VersionInfo.h"
#include "outside/setupkit/InitialisingSoftware.h"

#include <utility>

namespace {

constexpr int kSplashPicture = 476;
constexpr int kSettingUpPicture = 1029;

}  // namespace

void CMainFrame::HideSafetyMessagePaneAtStart()
{
    if (CMyDockablePane* pane = panes_[framelayout::kSafetyMessagePane])
        pane->hide();
}

void CMainFrame::ShowStartSplash() { DoSplash(this, kSplashPicture); }

void CMainFrame::CreateStartUpProgress()
{
    DestroyStartUpProgress();
    startUpProgress_ = new CInitialisingSoftware(nullptr);
    startUpProgress_->Create(this, 0, GetVersionText(), 0, 0);
    StartUpMessage("Please wait setting up system", kSettingUpPicture);
}

void CMainFrame::StartUpMessage(const char* text, int picture)
{
    if (!startUpProgress_)
        return;
    startUpProgress_->SetMessage(text);
    if (picture != 0)
        StartUpPicture(picture);
}

void CMainFrame::StartUpPicture(int picture)
{
    if (!startUpProgress_)
        return;
    startUpProgress_->m_picture = picture;
    startUpProgress_->OnPaint();
}

void CMainFrame::DestroyStartUpProgress()
{
    CloseSplash();
    delete std::exchange(startUpProgress_, nullptr);
}
