#pragma once
// The application object: decides whether this process may run (one instance per desktop),
// names the program's profile, and creates the main frame.

#include "app/MainFrame.h"
#include "app/SingleInstance.h"

#include <memory>

class CQuorlApp {
public:
    // The folder of the instance lock (default: the user's runtime folder).
    explicit CQuorlApp(QString instanceFolder = InstanceFolder());
    ~CQuorlApp();

    // True when the program is to run; false when it is to end at once (another instance runs
    // and was brought forward, or the instance lock cannot be made). Shows no dialog.
    bool InitInstance();

    CMainFrame* MainFrame() const { return frame_.get(); }

private:
    CInstanceLock instance_;
    std::unique_ptr<CMainFrame> frame_;
    bool pumpInstalled_ = false;
};
