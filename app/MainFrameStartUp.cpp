// The main frame's start-up: what the program shows is loaded and every input opened, in a
// fixed order, after the window exists and before the event loop runs.
#include "app/DatabaseCommands.h"
#include "app/FrameViewWindowLinks.h"
#include "app/MainFrame.h"
#include "platform/qt/Text1252.h"

#include "app/QuorlStatusBar.h"
#include "charts/ChartCatalogue.h"
#include "charts/qt/ChartWindows.h"
#include "charts/qt/GeoTIFFChildFrm.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "charts/qt/GeoTIFFView.h"
#include "chartview/QuorlView.h"
#include "controls/DockablePane.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/NotAvailable.h"
#include "foundation/RegisteredMessages.h"
#include "foundation/VersionInfo.h"
#include "outside/dodi/Dodi.h"
#include "outside/overlays/InstallOverlays.h"
#include "outside/amendo/NoticeCommands.h"
#include "outside/overlays/WreckLoading.h"
#include "outside/notifex/Notifex.h"
#include "outside/tide/TideCurvePane.h"
#include "overlays/ShapeImportJournal.h"
#include "platform/Files.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tides/TideSetUp.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

bool DatabaseFileExists(const std::string& path)
{
    return !path.empty() && platform::FindIgnoringCase(path).has_value();
}

// Reads the list's database when its file exists: 0 when there is none, else the read's
// result. A failed read is reported with the file's path, the list emptied and its name
// dropped for this run, so that nothing is saved over the damaged file; the settings that name
// it stay, so the next start tries the file again.
template <class List>
int ReadDatabaseAtStart(List& list)
{
    const std::string path = list.GetDatabasePath();
    if (!DatabaseFileExists(path))
        return 0;
    // The same read as the Open command's: a fresh list that replaces this one only whole.
    const std::string name = list.name;
    list.RemoveAll();
    list.name.clear();
    const int result = dbcommands::MakeDatabase(list)->ReadReplacing(name, nullptr, nullptr, {});
    if (result != 1)
        FileErrorMessage(result, path);
    return result;
}

// What the tide set-up could not use (ports, rows, records and lines left out, diamonds
// without a standard port) is said once, in one message, naming the file and line or record.
// The message waits until the inputs are open: a wheelhouse PC restarted with nobody at it
// must not stay without its fixes until someone answers it. The text is made with the tides
// and shown at the end of the start.
std::string& PendingTideNotice()
{
    static std::string text;
    return text;
}

void NoteTideDataProblems(CNP159& tides, CStandardPortList& standardPorts,
                          const std::vector<std::string>& missingPorts)
{
    PendingTideNotice() = TakeTideDataNotice(tides, standardPorts, missingPorts);
}

void ShowTideDataProblems(QWidget* parent)
{
    const std::string text = std::exchange(PendingTideNotice(), std::string());
    if (!text.empty())
        WarningMessage(text, parent);
}

// Files refused for their size (settings, the chart index, databases) while the program starts,
// held until the inputs are open. Refusals may come from any thread.
struct SettingsRefusals {
    std::mutex lock;
    bool holding = true;
    std::vector<std::string> held;
};

SettingsRefusals& Refusals()
{
    static SettingsRefusals refusals;
    return refusals;
}

void SettingsRefused(const std::string& text)
{
    {
        SettingsRefusals& refusals = Refusals();
        std::lock_guard<std::mutex> lock(refusals.lock);
        if (refusals.holding) {
            refusals.held.push_back(text);
            return;
        }
    }
    WarningMessage(text);
}

}  // namespace

int CMainFrame::StartUp(StartConfiguration configuration)
{
    startUpReport_ = {};
    // Every box the start raises (a database that cannot be read, a thread that cannot be
    // made) waits until the inputs are open: a wheelhouse PC restarted with nobody at it must
    // not stay without its fixes until someone answers it.
    notifex::BoxHold boxesUntilInputsOpen;
    // The chart windows are drawn once, by the event loop after the start, not at each step
    // that opens or refreshes them.
    const CQuorlView::PaintAtOnceHeld chartWindowsDrawnOnce;

    UpdateLogToolBar(rawLog_.IsLogging());
    StartTimer(kAisAgeingTimer);
    HideSafetyMessagePaneAtStart();

    statusBar_->setVisible(ProgramOptions.DisplayStatusBar);
    statusBar_->SetCursorPanes(nullptr, kNoValue, kNoValue);
    statusBar_->SetDeviceStates(ProgramOptions.ProgramMode, gps_.IsEnabled(), gyro_.IsEnabled(),
                                echoSounder_.IsEnabled(), ais_.active,
                                arpa_.settings.enableZadov);

    ShowStartSplash();
    // Charts and the overlays drawn over them.
    if (!catalogue_)
        catalogue_ = std::make_unique<CChartCatalogue>();
    LoadChartCatalogue(catalogue_.get(), this);
    InstallOverlays(this);
    structures_.LoadStructures();
    turbines_.LoadTurbines();
    windFarmBoundaries_.LoadBoundaries();
    CreateStartUpProgress();
    const bool chartWindowOpen = ReopenChartWindows();

    // The active waypoint's blink: the thread only asks; the frame toggles the blink of the
    // vessel's target on this thread when the message arrives (OnBlinkActiveWaypoint).
    if (!activeWaypointThread_.Start([this] { port_.Post({UWM_ACTIVE_WPT_UPDATE, 0, 0, {}}); }))
        ThreadErrorMessage(-7, this);

    const bool simulation = configuration == StartConfiguration::Simulation;
    StartUpMessage(simulation ? "Simulating Tides" : "Loading Tides", 22106);
    StartTides(configuration);
    // The tide curve draws from the tables just loaded: a pane shown at the last close shows
    // the curve of the current port, not an empty pane.
    if (CTideCurvePane* curve = FrameTideCurvePane(*this))
        curve->SetCurrentPortNumber(np159_.currentPort);
    if (simulation && startUpReport_.tidalStreamThread)
        StartUpMessage("Starting Tidal Stream Computations");
    StartUpPicture(22103);
    LoadDatabases();
    StartUpMessage("Checking for Notice to Mariner");
    DestroyStartUpProgress();

    LoadingWrecks(wrecks_, wreckSearch_, [this](bool search) { return StartWreckThread(search); });

    if (auto* view = qobject_cast<CQuorlView*>(GetLastChartView()))
        view->Refresh(true, true);

    OpenInputs(configuration);
    SwitchGpsModeOn();
    // What waits for an OK comes after the inputs are open: installed notices go out of date
    // every week, and a wheelhouse PC restarted with nobody at it must keep its fixes.
    boxesUntilInputsOpen.Release();
    PurgeWithdrawnCharts();
    // Nothing could be reopened, not even the smallest-scale chart: the user chooses one. The
    // list waits for its answer, so it comes up only now, with the fixes coming in.
    if (!chartWindowOpen)
        OfferChartList();
    ShowTideDataProblems(this);
    ShowHeldSettingsRefusals();
    ShowManualNoticeProblems();
    // Notices to mariners of an earlier week than today's are said once at start.
    CheckForNtmAtStartup(this);

    // Fishing-plotter overlays are imported in the background; the frame adopts each result.
    COlex* plotters[] = {&fishSafe_, &kisOrca_};
    const char* plotterNames[] = {"FishSAFE", "KISOrca"};
    for (int i = 0; i < 2; ++i) {
        plotters[i]->LoadSettings(plotterNames[i]);
        if (!plotters[i]->filePath.empty())
            olexThreads_[i].Start(plotters[i]->filePath, plotters[i]->name, &port_);
    }

    routePositionLists_.Load();

    // The database lists may have changed their settings while loading; a list whose file
    // could not be read stays without a name.
    if (startUpReport_.routeRead == 0 || startUpReport_.routeRead == 1)
        ::GetRouteList().ReadSettings();
    if (startUpReport_.waypointRead == 0 || startUpReport_.waypointRead == 1)
        ::GetWaypointList().ReadSettings();

    buzzerStarted_ = true;
    buzzer_->Start();
    setWindowTitle(platform::qt::FromWindows1252("Keelora Version:" + GetVersionText()));

    // The AIS pane that was open at the last close is the one that opens on a selection.
    CMyDockablePane* aisPane = panes_[framelayout::kAisPane];
    CMyDockablePane* largeAisPane = panes_[framelayout::kLargeAisPane];
    if (aisPane && !aisPane->isHidden()) {
        aisPaneChoice_ = false;
        openAisPaneOnSelection_ = true;
    } else {
        aisPaneChoice_ = true;
        openAisPaneOnSelection_ = largeAisPane && !largeAisPane->isHidden();
    }
    if (aisPane)
        aisPane->hide();
    if (largeAisPane)
        largeAisPane->hide();

    StartTimer(kAisReportTimer);
    PeriodicAisReport(true);
    casualties_.UpdateRangeBearing(baseStation_.position);
    casualties_.tides = &np159_;
    casualties_.diamonds = &tidalDiamonds_;
    StartTimer(kCasualtyTimer);
    StartTimer(kClockTimer);
    StartTimer(kDeviceTimer);

    showMaximized();
    menuBar()->show();
    LoadToolBarLayout();
    UpdateToolBarsForMode();
    RaiseFloatingWindows();

    UpdateScalePane();
    return 1;
}

// The window system puts the main window, shown last, over the panes and windows restored
// floating before it; they belong above it, as they were when the program was closed.
void CMainFrame::RaiseFloatingWindows()
{
    for (QWidget* window : findChildren<QWidget*>())
        if (window->isWindow() && window->isVisible())
            window->raise();
}

// The question whether withdrawn charts go is asked once the inputs are open; until then
// they stay in the catalogue, as they do when the answer is no.
void CMainFrame::PurgeWithdrawnCharts()
{
    catalogue_->PurgeCharts([this](const std::vector<std::string>& numbers) {
        std::string question = "These charts are withdrawn and their files will be deleted:\n";
        for (const std::string& number : numbers)
            question += number + "\n";
        return GetYN(question + "Delete them now?", this) == notifex::kYes;
    });
    if (catalogue_->GetSize() == 0)
        chartBoundary_.m_showRaster = 0;
}

void CMainFrame::StartTides(StartConfiguration configuration)
{
    const std::vector<std::string> missing =
        SetUpProgramTides(np159_, standardPorts_, tidalDiamonds_,
                          configuration == StartConfiguration::Simulation ? DiamondSource::BuiltIn
                                                                          : DiamondSource::DiamondFile);
    NoteTideDataProblems(np159_, standardPorts_, missing);
    followedTideYear_ = np159_.year;
    if (np159_.ports.empty() && configuration == StartConfiguration::Simulation)
        return;
    tidalStreamThread_ = std::make_unique<CTidalStreamThread>(tidalDiamonds_.StreamMutex(), &port_);
    tidalStreamThread_->SetData(&np159_, &tidalDiamonds_);
    // Paused unless the streams are on the chart.
    tidalStreamThread_->Start(!tidalDiamonds_.NeedsStreams());
    startUpReport_.tidalStreamThread = true;
}

void CMainFrame::LoadDatabases()
{
    SetRouteDatabaseFolder(GetRoutesFolder());
    SetBoundaryFolder(GetBoundariesFolder());
    SetWaypointDatabaseFolder(GetWaypointsFolder());
    toolBars_[framelayout::kWreck]->hide();
    // What saves the last run was stopped in (a power cut, a crash) left beside the files they
    // were saving goes before anything is read: a settings file, a database or an import's staged
    // file that is saved again clears its own, but one that is not would keep its leftovers for
    // good. Only the program's own temporary names, in its own folders.
    platform::RemoveStaleTemporariesIn(GetMySettingsFolder(), true);
    for (const std::string& folder : {GetWaypointDatabaseFolder(), GetRouteDatabaseFolder(), GetBoundaryFolder()})
        platform::RemoveStaleTemporariesIn(folder);
    // A shape import the last run was stopped in is finished or undone before any database is
    // read: the three databases are all of that import or all as they were before it.
    RecoverShapeImport();

    // A database that cannot be read is said and left out; the program runs without it.
    CWaypointList& waypoints = ::GetWaypointList();
    waypoints.ReadSettings();
    if (!waypoints.name.empty()) StartUpMessage("Loading Waypoints");
    startUpReport_.waypointRead = ReadDatabaseAtStart(waypoints);
    CRouteList& routes = ::GetRouteList();
    routes.ReadSettings();
    if (!routes.name.empty()) StartUpMessage("Loading Routes");
    startUpReport_.routeRead = ReadDatabaseAtStart(routes);
    if (startUpReport_.routeRead == 1 && monitors_)
        monitors_->LoadRollingRoadLegs(routes);
    CBoundaryList& boundaries = ::GetBoundaryList();
    boundaries.ReadFileName();
    if (!boundaries.name.empty()) StartUpMessage("Loading Boundaries");
    startUpReport_.boundaryRead = ReadDatabaseAtStart(boundaries);
}

void CMainFrame::SaySettingsRefusals()
{
    {
        SettingsRefusals& refusals = Refusals();
        std::lock_guard<std::mutex> lock(refusals.lock);
        refusals.holding = true;
        refusals.held.clear();
    }
    CConfigFile::SetRefusalSink(&SettingsRefused);
}

void CMainFrame::ShowHeldSettingsRefusals()
{
    std::vector<std::string> held;
    {
        SettingsRefusals& refusals = Refusals();
        std::lock_guard<std::mutex> lock(refusals.lock);
        refusals.holding = false;
        held.swap(refusals.held);
    }
    for (const std::string& text : held)
        WarningMessage(text, this);
}

// The manual notices were read when the frame was made; lines that could not be read are kept
// for the next save, and the user is told once which they are.
void CMainFrame::ShowManualNoticeProblems()
{
    const std::vector<std::string> problems = manualNtms_.TakeProblems();
    if (problems.empty())
        return;
    std::string text = "Some manual notices to mariners could not be read and are not shown:";
    for (const std::string& problem : problems)
        text += "\n" + problem;
    WarningMessage(text, this);
}

void CMainFrame::OpenInputs(StartConfiguration configuration)
{
    if (configuration == StartConfiguration::Simulation) {
        startUpReport_.udpListening = udpReaders_[2]->Start(&port_, CUdpReader::kSimulationPort);
        if (!startUpReport_.udpListening)
            WarningMessage("The simulation input cannot listen on UDP port 1954; the program runs without it.", this);
        return;
    }

    // Each port keeps the on/off state its user set.
    startUpReport_.serialPorts = comArray_.OpenPorts(&port_, serialSystem_, false);
    if (ProgramOptions.CheckComPortsAtStart)
        comArray_.SetDetecting(true);
    comArray_.StartReaders();
    portWatcher_ = std::make_unique<CSerialPortWatcher>(comArray_, this);
    connect(portWatcher_.get(), &CSerialPortWatcher::PortsChanged, this, [this] { OnPortsChanged(); });

    // Garmin receivers on USB: one reader each now (with none, one that says so and ends), and
    // the device timer picks up those plugged in later.
    if (garminReaders_) {
        garminReaders_->OnDeviceArrival();
        garminPolling_ = true;
    }

    CUdpReader& udp = *udpReaders_[0];
    startUpReport_.udpListening = udp.Open(&port_);
    if (!startUpReport_.udpListening && udp.m_settings.enable)
        WarningMessage("The UDP input cannot listen on port " + std::to_string(udp.m_settings.portNo) +
                           "; the program runs without it.",
                       this);

    // A client without a server set has nothing to connect to.
    CTcpClient& tcp = *tcpClients_[1];
    tcp.m_settings.Load();
    if (tcp.m_settings.address != 0 && tcp.m_settings.portNo != 0)
        startUpReport_.tcpConnecting = tcp.Connect(&port_);
    UpdateToolBarsForMode();
}

void CMainFrame::SwitchGpsModeOn()
{
    CancelActiveViewTool();
    if (gps_.m_active)
        return;
    setEnabled(true);
    gps_.m_active = true;
    vessel_.active = true;
    vessel_.tracking = true;
    gps_.Reset();
    if (ComDef* port = FindGpsComPort())
        port->ResetTimeout();
}
