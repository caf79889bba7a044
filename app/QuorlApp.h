#pragma once
// The application object: decides whether this process may run (one instance per desktop),
// names the program's profile, creates the main frame and runs its start-up, and answers the
// About command.

#include "app/MainFrame.h"
#include "app/RecentFiles.h"
#include "app/SingleInstance.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class CQuorlApp {
public:
    // The command of Help > About.
    static constexpr int kAboutCommand = 57664;
    // The program argument that starts the simulation configuration.
    static constexpr const char* kSimulationArgument = "--simulation";

    // The folder of the instance lock (default: the user's runtime folder).
    explicit CQuorlApp(QString instanceFolder = InstanceFolder());
    ~CQuorlApp();

    // The start configuration the program's arguments ask for.
    static StartConfiguration ConfigurationFromArguments(const QStringList& arguments);

    // True when the program is to run; false when it is to end at once (another instance runs
    // and was brought forward, the instance lock cannot be made, or the start-up failed; what
    // the frame made is then stopped and freed, and the lock released). Cancel in the data or
    // chart folder chooser ends the process at once with exit code 0.
    bool InitInstance(StartConfiguration configuration = StartConfiguration::Standard);

    // Runs the program, once InitInstance said it is to run, until the main frame is closed;
    // the process's exit status (ExitInstance).
    int Run();

    // The process's exit status: 0, or 1 when the shut-down could not save everything (the
    // files were named in its box), so that whatever started the program (a script, a service
    // that restarts it) sees that the next start goes on without them.
    int ExitInstance() const;

    // Help > About: the program's name, version and maker.
    void OnAppAbout();
    static std::string AboutText();

    CMainFrame* MainFrame() const { return frame_.get(); }
    CRecentFileList& RecentFiles() { return recentFiles_; }

private:
    // The data-folder chooser, then the chart-folder chooser (in its no-folder state when no
    // "MyCharts" folder exists); each confirms a folder confirmed before without showing.
    // False on Cancel in either.
    bool ChooseFolders();
    void PrepareProfile();
    void AddHelpMenu();

    CInstanceLock instance_;
    // Where this run keeps its profile when the user's is refused for its size.
    std::unique_ptr<QTemporaryDir> standInProfile_;
    std::unique_ptr<CMainFrame> frame_;
    CRecentFileList recentFiles_;
    bool pumpInstalled_ = false;
    // True while Run's event loop runs: only then does the close end it.
    bool running_ = false;
};
