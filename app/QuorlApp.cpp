#include "app/QuorlApp.h"

#include "foundation/qt/EventLoopPump.h"

#include <QCoreApplication>

CQuorlApp::CQuorlApp(QString instanceFolder) : instance_(std::move(instanceFolder)) {}

CQuorlApp::~CQuorlApp()
{
    if (pumpInstalled_)
        RemoveEventLoopPump();
}

bool CQuorlApp::InitInstance()
{
    switch (instance_.Acquire()) {
    case CInstanceLock::Result::Failed:
        return false;
    case CInstanceLock::Result::OtherRuns:
        // Whether or not the other one answers, this start ends without a word.
        FindRunningInstance(instance_.SocketPath());
        return false;
    case CInstanceLock::Result::First:
        break;
    }

    // From here on a wait on this thread (WaitWithMessages) keeps the windows alive.
    InstallEventLoopPump();
    pumpInstalled_ = true;

    // The profile (window layout and the like) lives under the company's name.
    QCoreApplication::setOrganizationName(QStringLiteral("Calvento Mapvine Limited"));
    QCoreApplication::setApplicationName(QStringLiteral("Quorl"));

    frame_ = std::make_unique<CMainFrame>();
    instance_.SetWindow(frame_.get());
    frame_->showMaximized();
    frame_->OpenStartCharts();
    return true;
}
