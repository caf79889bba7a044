#pragma once
// The program's main window: a frame titled "Quorl" around a tabbed MDI area that holds the
// chart windows, with ten tool bars, fourteen dockable panes and the status bar around it.
//
// It owns the program's long-lived objects, made as members in a fixed order (one member's
// constructor may read settings another has loaded) and lent by pointer to the panes and
// windows that show them.
//
// It answers the identify question of a second start with the identify message's own number,
// and asks its panes' docking rule before a tab group keeps a pane dropped onto it. It loads the
// program and print options when it is made and saves the program options, the tool-bar layout
// and its workspace (window and docking state, in the application profile) when it closes.

#include "app/CommandRules.h"
#include "app/FrameLayout.h"
#include "app/FrameMonitors.h"
#include "app/OverlayRules.h"
#include "app/SentenceDispatch.h"
#include "charts/ChartBoundary.h"
#include "charts/ChartFavourites.h"
#include "charts/ManualNotices.h"
#include "chartview/Dividers.h"
#include "foundation/ProgramOptions.h"
#include "foundation/XY.h"
#include "geodesy/Datum.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"
#include "instruments/Ais.h"
#include "instruments/Arpa.h"
#include "instruments/BathyUnit.h"
#include "instruments/ComArray.h"
#include "instruments/DeviationTable.h"
#include "instruments/GarminReader.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/MagVar.h"
#include "instruments/BaseStation.h"
#include "instruments/Buzzer.h"
#include "instruments/Tender.h"
#include "instruments/Vessel.h"
#include "instruments/Sms.h"
#include "instruments/qt/QtSerialSystem.h"
#include "instruments/qt/SerialPortWatcher.h"
#include "instruments/qt/TcpClient.h"
#include "instruments/qt/UdpReader.h"
#include "outside/buoys/Buoys.h"
#include "outside/helmsby/AutoPilot.h"
#include "overlays/Gpx.h"
#include "overlays/Olex.h"
#include "overlays/OlexImport.h"
#include "overlays/WindFarms.h"
#include "overlays/WreckThread.h"
#include "overlays/Wrecks.h"
#include "platform/qt/MessagePosting.h"
#include "instruments/InputLosses.h"
#include "recorders/LogBook.h"
#include "recorders/LogSnapShot.h"
#include "recorders/RawLog.h"
#include "recorders/ScreenRecorder.h"
#include "routes/Activation.h"
#include "routes/RoutePositionLists.h"
#include "tides/Casualty.h"
#include "tides/Clearance.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/TidalDiamond.h"
#include "tides/TidalStreamThread.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <mutex>

struct YearTides;
class CBoundaryList;
class CReceiveBuffer;
class CChartCatalogue;
class CChartFrameWnd;
class CChildFrame;
class CQuorlPane;
class CGeoTIFFView;
class CNtmList;
class CQuorlView;
class CReplayPane;
class CSettingsForm;
class IChartToolObjects;
class CMyDockablePane;
class CRouteList;
class CWaypointList;
class CQuorlStatusBar;
class CInitialisingSoftware;
class QAction;
class QMdiArea;
class QSettings;
class QToolBar;
struct ComDef;
struct SafetyMessageDef;

// How the program is fed at start: the standard configuration opens the serial ports, the UDP
// reader and the TCP client and takes the tides from their files; the simulation configuration
// takes the tides from the built-in tables and listens only on UDP port 1954.
enum class StartConfiguration { Standard, Simulation };

class CMainFrame : public QMainWindow {
public:
    // The frame timers: id and period.
    // kDeviceTimer looks for Garmin receivers plugged in since (Linux sends no device-change
    // message for USB) and ends an SMS alarm whose modem stopped answering.
    enum TimerId : int { kAisReportTimer = 3, kAisAgeingTimer = 4, kDeviceTimer = 5, kCasualtyTimer = 6, kClockTimer = 7 };
    static constexpr int kTimerIds[] = {kAisReportTimer, kAisAgeingTimer, kDeviceTimer, kCasualtyTimer, kClockTimer};
    static int TimerPeriodMs(int id);

    // `profile` null: the application's own profile keeps the workspace.
    explicit CMainFrame(QWidget* parent = nullptr, QSettings* profile = nullptr);
    ~CMainFrame() override;

    // --- start-up (MainFrameStartUp.cpp) ---
    // Loads what the program shows and opens every input, then starts the timers and shows the
    // frame. 1: run. A damaged database or an input that cannot be opened is reported and the
    // program runs without it; the results below tell what happened.
    int StartUp(StartConfiguration configuration = StartConfiguration::Standard);
    struct StartUpReport {
        int waypointRead = 0;   // 0: nothing named or no file; else the database read's result
        int routeRead = 0;
        int boundaryRead = 0;
        int serialPorts = 0;    // ports found
        bool udpListening = false;
        bool tcpConnecting = false;
        bool tidalStreamThread = false;
    };
    const StartUpReport& GetStartUpReport() const { return startUpReport_; }
    // From here on a settings file refused for its size is said in a box; until the start has
    // opened the inputs, the boxes are held and shown then (a box waits for its OK).
    static void SaySettingsRefusals();
    // The serial ports are found through this system (tests give a fake); the machine's own
    // ports otherwise. Call before StartUp.
    void SetSerialSystem(ISerialSystem* system) { serialSystem_ = system; }
    // The Garmin receivers are found on this bus (tests give a fake; it must outlive the frame);
    // libusb otherwise. Call before StartUp.
    void SetGarminBus(IGarminBus* bus);
    // Null once everything has stopped.
    CGarminReaders* GetGarminReaders() { return garminReaders_.get(); }
    // The clock the frame gives the SMS sender (milliseconds, never goes back).
    static std::int64_t NowMs();
    // Switches to GPS mode: the GPS (and its port's time-out) restarted.
    void SwitchGpsModeOn();
    // Start-up: loads the chart catalogue and opens the last chart (else the catalogue's first)
    // in a chart window.
    void OpenStartCharts();
    CChartCatalogue* GetChartCatalogue() const { return catalogue_.get(); }

    // --- chart windows (MainFrameCharts.cpp) ---
    // Reopens the chart windows the last shut-down left open (else the smallest-scale chart);
    // when nothing opens, the chart list is offered. True when a window is open.
    bool RestoreChartWindows();
    // Its two halves: reopening alone (false when nothing could be reopened, not even the
    // smallest-scale chart), and the chart list of the whole catalogue ("Charts Available"),
    // whose chosen chart opens in a window (false when none was chosen or it did not open).
    // The start offers the list only once the inputs are open.
    bool ReopenChartWindows();
    bool OfferChartList();
    // Records the open chart windows for the next start, and writes them as the open-charts
    // records (deleted with no window open); false when either could not be written (each
    // failure noted with its reason, platform::FailedSaveRecord).
    [[nodiscard]] bool SaveChartWindows();
    // The scale pane names the zoom of the chart window in front.
    void UpdateScalePane();
    // The Standard bar's Plans, Photographs and notices buttons show only while the chart in
    // front has such items; the two display switches show their state.
    void UpdateChartToolButtons();
    // The second-monitor window shows the chart at that scroll position and zoom level.
    void OpenRemoteChart(const std::string& number, int scrollX, int scrollY, int zoomLevel);
    // Null with a single monitor.
    CChartFrameWnd* GetRemoteChartWindow() const { return remoteChart_.get(); }
    // 0 pane "ONE", 1 pane "TWO"; null when it could not be made.
    CQuorlPane* GetChartPane(int which) const;
    // The chart window in front; null without one.
    CChildFrame* GetActiveChartFrame() const;
    // Vessel-fixed chart windows choose their chart for the vessel and keep it ahead of the
    // centre; each window on its own, whatever another one did.
    void FollowVessel();
    // The Window menu's and the chart windows' commands: enabled and checked now, and carried
    // out (false when not enabled).
    struct MenuState {
        bool enabled = true;
        bool checked = false;
        std::string text;
    };
    MenuState WindowCommandState(int command) const;
    bool OnWindowCommand(int command);
    // Every chart window shown whole: as tabs the one in front fills the chart area; separate
    // ones normal (not minimised), at least the usable minimum size and inside the area. The
    // window commands, the start's reopening and every chart window opened end with it.
    void KeepChartWindowsUsable();
    // The main window wholly on an available screen and at least a usable size.
    static constexpr int kMinimumFrameWidth = 640;
    static constexpr int kMinimumFrameHeight = 480;
    void KeepOnScreen();

    // --- shut-down (MainFrameShutDown.cpp) ---
    // Stops every timer and joins every thread and reader, in an order that frees nothing a
    // running thread still uses. Idempotent; also run by the destructor and after a failed start.
    void StopEverything();
    // Asks the user, then saves what the next start needs and stops everything; a save that
    // failed is said by file and reason before it returns. False when the user chose to go on.
    bool ShutDown();
    // True once a shut-down could not save everything (what it said): the program then ends
    // with a status that says so.
    bool ShutDownSavesFailed() const { return shutDownSavesFailed_; }
    // True once the user's close has run (ShutDown answered yes): what the next start needs
    // has been saved, or its failure said.
    bool HasShutDown() const { return shutDown_; }
    // What else the close writes to the profile with the window layout (the application's
    // recent files), so that a failure is in the close's list of what could not be saved.
    void SetProfileSaves(std::function<void(QSettings&)> saves) { profileSaves_ = std::move(saves); }
    // What the program does around the close: `answered` once the close is answered yes (from
    // then on a second start must not find this run alive: its inputs are about to stop),
    // `stopped` once every input has stopped and what the next start needs is saved (a next
    // start may run), `closed` once the main window has closed (the program ends, whatever
    // windows still stand).
    struct CloseHooks {
        std::function<void()> answered;
        std::function<void()> stopped;
        std::function<void()> closed;
    };
    void SetCloseHooks(CloseHooks hooks) { closeHooks_ = std::move(hooks); }

    // --- timers and messages (MainFrameTimers.cpp) ---
    void OnTimer(int id);
    QTimer* GetFrameTimer(int id) const;
    std::uint64_t TimerTicks(int id) const;
    void PeriodicAisReport(bool force);
    // Judges the GPS, gyro, echo sounder and tender by their last-data time and interval and
    // shows a source that has gone silent (or come back) on its status-bar icon, the vessel
    // symbol and, with `refresh`, the console, the steering panes and the chart windows.
    // Runs every second, before each processed position is shown and when the GPS's port
    // times out.
    // What each input lost so far, in the status bar, and a logbook row for an input whose
    // losses grew (at most one a minute each). Run by the clock timer.
    void ReportInputLosses();
    std::vector<InputLosses> CollectInputLosses();
    void UpdateFeedStates(bool refresh);
    // Redraws every chart window; a call made while one runs is dropped.
    void RefreshAllViews(bool rerender);
    // How many times every chart window was asked to redraw (tests count them).
    std::uint64_t ViewRefreshes() const { return viewRefreshes_; }
    // Where the lines received on a port go instead of the sentence dispatch (tests and tools
    // that watch the raw lines). The line excludes its line end.
    using LineSink = std::function<void(std::uint16_t port, const std::string& line)>;
    // The road every received line takes (replayed lines and tests enter it here).
    CSentenceDispatch* GetSentenceDispatch() { return dispatch_.get(); }
    CFrameMonitors* GetMonitors() { return monitors_.get(); }
    void SetLineSink(LineSink sink) { lineSink_ = std::move(sink); }

    CMagVar* GetMagVar() { return &magVar_; }
    CMagHdgDevnGraph* GetDeviationTable() { return &deviationTable_; }
    CDatum* GetDatum() { return &datum_; }
    CGps* GetGps() { return &gps_; }
    CAutoPilot* GetAutoPilot() { return &autopilot_; }
    CGyro* GetGyro() { return &gyro_; }
    CBathyUnit* GetEchoSounder() { return &echoSounder_; }
    CAis* GetAis() { return &ais_; }
    CArpa* GetArpa() { return &arpa_; }
    CComArray* GetComArray() { return &comArray_; }
    CNP159* GetNP159() { return &np159_; }
    CStandardPortList* GetStandardPortList() { return &standardPorts_; }
    CClearance* GetClearance() { return &clearance_; }
    CTidalDiamond* GetTidalDiamond() { return &tidalDiamonds_; }
    CTidalStreamThread* GetTidalStreamThread() { return tidalStreamThread_.get(); }
    // Waits until a new year's tide tables being set up are ready (the next clock tick puts
    // them in place); at once when none are being set up. For tests and the shut-down.
    void WaitForTideYearWork();
    CCasualty* GetCasualty() { return &casualties_; }
    CBuoys* GetBuoys() { return &buoys_; }
    CSMS* GetSms() { return &sms_; }
    // SMS alarms wait their turn while the modem serves another; at most this many wait, the
    // oldest giving way to a new one (counted, and said in one box that counts them).
    static constexpr std::size_t kMostWaitingSmsAlarms = 16;
    std::size_t SmsAlarmsWaiting() const { return smsQueue_.size(); }
    std::uint64_t SmsAlarmsDropped() const { return smsAlarmsDropped_; }
    CBuzzer* GetBuzzer() { return buzzer_.get(); }
    CChartBoundary* GetChartBoundary() { return &chartBoundary_; }
    CTurbineList* GetTurbines() { return &turbines_; }
    CWindFarmBoundaryList* GetWindFarmBoundaries() { return &windFarmBoundaries_; }
    COffshoreStructures* GetOffshoreStructures() { return &structures_; }
    CWreckList* GetWreckList() { return &wrecks_; }
    CWreckList* GetWreckSearchList() { return &wreckSearch_; }
    COlex* GetFishSafe() { return &fishSafe_; }
    COlex* GetKisOrca() { return &kisOrca_; }
    CUdpReader* GetUdpReader(int which) { return udpReaders_[which].get(); }
    CTcpClient* GetTcpClient(int which) { return tcpClients_[which].get(); }
    std::mutex& GetSharedMutex() { return sharedMutex_; }
    PrintOptionsDef* GetPrintOptions() { return &printOptions_; }
    // The program's one route, waypoint and boundary databases.
    CRouteList* GetRouteList();
    CWaypointList* GetWaypointList();
    CBoundaryList* GetBoundaryList();
    // The last view of the last chart window whose chart is open (window order); none without.
    CGeoTIFFView* GetLastChartView() const;
    // Starts the wreck search thread. While a run is under way (until its end is handled) a
    // search asked for is kept instead, the newest only, and runs with the search list's
    // criteria as they are when that run ends; false then, and when no thread could be made.
    bool StartWreckThread(bool search);
    CVessel* GetVessel() { return &vessel_; }
    // --- voyage recorders (MainFrameLogging.cpp) ---
    CLogBook* GetLogBook() { return &logBook_; }
    CRawLog* GetRawLog() { return &rawLog_; }
    CLogSnapShot* GetSnapShots() { return &snapShots_; }
    CMyAVI* GetScreenRecorder() { return &screenRecorder_; }
    CReplayPane* GetReplayPane() const { return replayPane_; }
    // Logging on (19701) and off (19700): every recorder together, then their settings saved.
    void SwitchLogging(bool on);
    // Man overboard (32847): raises the condition with its logbook row, or clears it once
    // the user confirms.
    void OnManOverboard();
    // The man-overboard button: enabled while the vessel is active, pressed while the
    // condition is raised (also when it was raised from a chart window).
    void UpdateManOverboardButton();
    // The vessel's property sheet (Vessel > Vessel Properties, and a chart window's vessel
    // properties): on OK the views, buttons and device indicators follow it and the vessel's
    // and the GPS's settings are written, a failure said with the file and the reason.
    // True when the user chose OK.
    bool EditVesselProperties(QWidget* parent);
    // The relay board's two alarm lines follow the program's alarms: line 1 while the console
    // shows a danger to the vessel (off track, outside the anchor circle, a watched boundary),
    // line 2 while a man is overboard. Both are off while the vessel is not active.
    void UpdateBuzzerAlarms();
    // The Logging menu's windows: the logbook viewer, the AIS dictionary, the copy of the log
    // files to a memory stick (nothing without one) and the logging set-up.
    void ViewLogBook();
    void ViewAisDictionary();
    void ExportLogsToStick();
    void EditLoggingSetup();
    // The mount points the memory-stick copy offers; the machine's removable drives unless set.
    void SetRemovableVolumes(std::function<std::vector<std::string>()> volumes) { removableVolumes_ = std::move(volumes); }
    // The sentence dispatch takes the NMEA tender's position and heading ports from the tender.
    void ApplyTenderPorts();
    CDividerList* GetDividerList() { return &dividers_; }
    CTender* GetTender() { return &tender_; }
    CBaseStation* GetBaseStation() { return &baseStation_; }
    CRPLList* GetRoutePositionLists() { return &routePositionLists_; }
    CManualNtmList* GetManualNtmList() { return &manualNtms_; }
    CChartFavourites* GetChartFavourites() { return &favourites_; }
    // The notices of the chart in the front chart window; none without an open chart there.
    CNtmList* GetActiveNtmList() const;
    // Ends the running mouse tool (before a modal dialog, another tool, the close), through the
    // front chart window's view or, with none in front, any chart window's: its unfinished object
    // is undone and the lists saved as they then stand.
    void CancelActiveViewTool();
    // The serial port set for the GPS; null when the GPS has none or that port is not in the
    // list, so nothing meant for the GPS goes to another device.
    ComDef* FindGpsComPort();
    void SetGoToPosition(const tagXY& position) { goToPosition_ = position; }
    const tagXY& GetGoToPosition() const { return goToPosition_; }
    // The chart cursor's last geographic position (none: off every chart), which the console's
    // range and bearing are measured to again after each processed position.
    std::optional<tagXY>& CursorPosition() { return cursorPosition_; }
    std::int32_t GetLastAisPort() const { return lastAisPort_; }
    void SetLastAisPort(std::int32_t port) { lastAisPort_ = port; }
    // Which AIS pane follows a target selection: false the AIS pane, true the large one.
    bool GetAisPaneChoice() const { return aisPaneChoice_; }
    bool GetOpenAisPaneOnSelection() const { return openAisPaneOnSelection_; }
    // The AIS panes follow the selected target (by the pane choice and open-on-selection flag).
    void UpdateAisPanes();
    // The stations that left the AIS list since the last call (timed out, or let go at its
    // bound) leave the targets pane in one pass, the AIS panes follow the selection once and
    // the chart windows are redrawn once; the first time the list let stations go at its bound
    // the status bar says so. Run at the end of each turn of received lines and at the
    // list's ageing. True when stations left.
    bool LetAisDeparturesGo();
    // A pass of the AIS list's ageing: the stations past the time-out leave, a pass of them
    // at a time (CAis::kTargetsLeavingAPass), the others at the next turns of the event loop.
    void AgeAisTargets();
    // A target sent by an AIS pane: with `goTo` the active chart window shows its position;
    // then the AIS panes follow the selection.
    void OnAisTargetData(const CAisTarget* target, bool goTo);
    // The AIS pane that follows a selection opens on selection (flag) and is shown or hidden;
    // whether that pane is visible.
    void ShowAisPane(bool show);
    bool AisPaneVisible() const;

    // --- menu families (InterfaceCommands.cpp, ViewCommands.cpp, ChartNoticeCommands.cpp,
    // TideCommands.cpp, FileCommands.cpp) ---
    // The state the families' enable, tick and text rules read, as the frame holds it now.
    menurules::InterfaceState InterfaceMenuState() const;
    menurules::ViewState ViewMenuState() const;
    menurules::ChartState ChartMenuState() const;
    menurules::TideState TideMenuState() const;
    // Day (0), dusk (1) or night (2) for the whole program; the current mode changes nothing.
    void SetDisplayMode(int mode);
    // File > Program Options: the sheet, and after OK the mode's tool bars, console and status bar.
    void OnProgramOptions();
    // The casualty button (program mode 2 only) and a new casualty at the cursor (the chart
    // view's middle button, Shift+Enter).
    void OnCasualtyButton();
    void OnNewCasualtyAtCursor();

    // --- Overlays menu, nav aids and wrecks buttons (OverlayCommands.cpp) ---
    menurules::OverlayState OverlayMenuState() const;
    void OnOverlayCommand(int command);
    // Asks for the GPX file of an import; true with the chosen path. Tests script it; an empty
    // chooser restores the file dialog.
    using OverlayFileChooser = std::function<bool(const menurules::GpxOpenDialog& dialog, std::string& path)>;
    void SetOverlayFileChooser(OverlayFileChooser chooser) { overlayFileChooser_ = std::move(chooser); }
    CGPX* GetGpx() { return &gpx_; }
    // The title (file name without folder and extension) of the GPX file shown; empty without.
    const std::string& GetGpxTitle() const { return gpxTitle_; }
    // The serial ports' numbers in list order.
    std::vector<std::uint32_t> SerialPortNumbers();
    // True, after telling the user, while the serial ports are being detected.
    bool PortsBusy();
    // The status bar's device indicators from the mode and the devices.
    void UpdateDeviceStates();

    QMdiArea* MdiArea() const { return mdiArea_; }
    CQuorlStatusBar* GetStatusBar() const { return statusBar_; }
    QToolBar* GetToolBar(int bar) const { return toolBars_[bar]; }
    CMyDockablePane* GetPane(int pane) const { return panes_[pane]; }
    // The tool-bar action of a command; null when no tool bar has it.
    QAction* FindCommand(int command) const;
    // The menu action of a command; null when no menu has it.
    QAction* FindMenuCommand(int command) const;
    // Enable, check and text of the Buoys menu's items for the buoy database now.
    void UpdateBuoysMenu();
    // The tool bar's new buoy: makes sure a buoy database is open (asking which, or a new one's
    // name), then places the buoy with the mouse on a shown chart or by its dialog otherwise.
    void NewBuoyFromToolBar();
    platform::qt::MessageMap& Messages() const { return *messages_; }
    platform::MessagePort* Port() { return &port_; }

    // Tool bars and buttons for the current program mode.
    void UpdateToolBarsForMode();
    void UpdateLogToolBar(bool rawLogging);
    // "ToolBars": applied over the restored workspace; written at close.
    void LoadToolBarLayout();
    [[nodiscard]] bool SaveToolBarLayout() const;
    // The window and docking state in the profile ("Workspace").
    void SaveWorkspace();
    bool RestoreWorkspace();

    // UWM_QUORL_IDENTIFY_WINDOW: ignores both parameters and answers with the message's number.
    std::intptr_t OnIdentifyWindow(const platform::RegisteredMessage& message);

protected:
    // Every dock widget the frame gets (its own panes and the outside libraries') is held to the
    // panes' docking rule (KeepPaneDockingRule).
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    // The Logging menu, the logging and man-overboard buttons, the replay pane and the
    // recorders' captures.
    void ConnectRecorders();
    void WriteLogNote();
    // After each processed position: the logbook's vessel row.
    void LogVesselPosition();
    // The own fix as this turn has it, for the logbook's rows written between processed
    // positions (depths, notes, input losses). The vessel takes the GPS's fix only when a
    // position is processed, at most once a second: a row written from the vessel in the turn
    // a fix comes back would carry the position from before the loss. The GPS's fix while it
    // stands, otherwise the vessel's; SOG in knots, COG in degrees (-1 unknown).
    struct OwnFixOfTurn {
        tagXY position;
        double sog;
        double cogDegrees;
    };
    OwnFixOfTurn OwnFixOfThisTurn() const;
    // After each redraw: the snapshot and screen recorders.
    void TickRecorders();
    // The status bar's logging lamps show the logs that cannot be written now.
    void ShowLogLamps();
    // The menu families and their tool-bar buttons, once the tool bars and panes exist.
    void CreateCommandFamilies();
    void CreateFileMenu();
    void CreateViewCommands(QMenu* view);
    void CreateInterfaceMenu();
    void CreateChartsMenus();
    void CreateTidesMenu();
    void CreateVesselMenus();
    void CreateOverlaysMenu();
    void ImportGpxFile();
    void ImportSolentMarks();
    void GoToActiveView(const tagXY& position);
    // A command of the interface family carried out.
    void OnInterfaceCommand(int command);
    void ToggleAisPane(int command);
    void OnChartCommand(int command);
    void OnManualNotice();
    void OnTideCommand(int command);
    void OnVesselCommand(int command);
    void UpdateRecentreButtons();
    void CreateBuoysMenu();
    void CreateMeasuringMenus();  // the Dividers and EBL menus
    void CreateChartMenu();
    void CreateWindowMenu();
    void CreateRemoteChartWindow();
    void SetTabbed(bool tabbed);
    void TileChartWindows(bool horizontal);
    void SetBuoySymbolSize(int size);
    void ToggleBuoyLabel(int label);
    void AddBuoyByKeyboard();
    void AddBuoyByMouse();
    // A new buoy from its dialog, added to the database and written.
    void AddBuoyWithDialog();
    void CreateToolBars();
    bool CreatePanes();
    void BindMessages();
    QSettings& Profile();
    void StartTimer(int id);
    void LoadDatabases();
    void StartTides(StartConfiguration configuration);
    // The tide tables follow the date (clock timer): when the tables' year has passed, a
    // worker sets the new year up while the windows go on with the old tables, and the next
    // tick after it is ready puts it in place (MainFrameTideYear.cpp).
    void FollowTideYear();
    void OpenInputs(StartConfiguration configuration);
    void OnReceiveData(const platform::RegisteredMessage& message);
    // A serial port went silent or was lost: when it is the GPS's, the GPS's data count as
    // timed out at once, without waiting for the GPS's own interval.
    void OnDataTimeout(std::uint16_t port);
    // --- received data (MainFrameReception.cpp) ---
    void ConnectReception();
    // Alarm texts go out by SMS one after the other.
    void QueueSmsAlarm(const std::string& text);
    void SendNextSmsAlarm();
    // The SMS modem's port: its bytes go to the SMS sender, not to the dispatch. False for
    // any other port.
    bool OnModemData(std::uint16_t port, CReceiveBuffer& buffer);
    // Each chart window whose chart no longer shows the vessel is centred on it (when the
    // vessel's "Recentre Vessel On Screen" is on).
    void KeepVesselOnScreen();
    // After each processed position: the active route, left with no points, is deactivated.
    void EndGuidanceOfEmptyRoute();
    // After every reception: the fix, and the steering data while a waypoint is active, to
    // the autopilot when it is on, its interval has passed and its port is open.
    void OutputToAutopilot();
    // A safety-related AIS message whose show flag is set: the safety-message pane shows it,
    // brought up along the bottom of the frame when it was hidden.
    void ShowSafetyMessage(const SafetyMessageDef& message);
    // UM_SEND_MESSAGE from the AIS library's safety-message window: its record is copied, its
    // sentence written to the port the AIS transponder was last heard on, and the copy shown.
    void OnSendMessage(const platform::RegisteredMessage& message);
    void OnWreckThreadEnd(const platform::RegisteredMessage& message);
    void OnOlexImported(const platform::RegisteredMessage& message);
    void OnSimulateTime(const platform::RegisteredMessage& message);
    void OnPortsChanged();
    void ShowManualNoticeProblems();
    void ShowHeldSettingsRefusals();
    // --- the start's own windows (MainFrameStartProgress.cpp) ---
    // The safety-message pane waits for a message.
    void HideSafetyMessagePaneAtStart();
    // The splash picture, shown while the charts and overlays load.
    void ShowStartSplash();
    // The start-up progress window over the frame, saying "Please wait setting up system".
    void CreateStartUpProgress();
    // A message of the progress window, and its picture (0 keeps the picture shown); nothing
    // without the window.
    void StartUpMessage(const char* text, int picture = 0);
    void StartUpPicture(int picture);
    // The progress window (and any splash left) goes.
    void DestroyStartUpProgress();
    void PurgeWithdrawnCharts();
    // Brings the frame's visible floating panes and windows above it.
    void RaiseFloatingWindows();

    QSettings* profile_;
    std::unique_ptr<QSettings> ownProfile_;
    QMdiArea* mdiArea_;
    platform::qt::MessageMap* messages_;
    // Workers post to the frame through this port; it outlives every worker below.
    platform::qt::QObjectMessagePort port_{this};
    // The serial ports' system outlives the port array that reads through it.
    CQtSerialSystem qtSerialSystem_;
    ISerialSystem* serialSystem_ = &qtSerialSystem_;

    // --- long-lived objects, in the order they are made ---
    std::array<QToolBar*, framelayout::kToolBarCount> toolBars_{};
    CQuorlStatusBar* statusBar_ = nullptr;
    std::unique_ptr<CChartCatalogue> catalogue_;
    CBuoys& buoys_ = ::GetBuoys();  // the one symbol set and buoy database of the program
    CDividerList dividers_;
    CManualNtmList manualNtms_;
    CBaseStation baseStation_;
    CCasualty casualties_;
    CRPLList routePositionLists_;
    CGPX gpx_;
    std::string gpxTitle_;
    OverlayFileChooser overlayFileChooser_;
    COlex fishSafe_;
    COlex kisOrca_;
    CNP159 np159_;
    CStandardPortList standardPorts_;
    CClearance clearance_;
    CTidalDiamond tidalDiamonds_;
    std::unique_ptr<CTidalStreamThread> tidalStreamThread_;
    int followedTideYear_ = 0;  // the year the start set the tables up for, then each new one
    std::future<std::shared_ptr<YearTides>> tideYearWork_;
    CLogBook logBook_;
    CRawLog rawLog_;
    CLogSnapShot snapShots_;
    CMyAVI screenRecorder_;
    std::vector<std::string> replayFiles_;
    CVessel vessel_;
    CTender tender_;
    CMagVar magVar_;
    CMagHdgDevnGraph deviationTable_;
    CDatum datum_;
    CSpheroid spheroid_;
    CGrid grid_;
    CComArray comArray_;
    // Taken by the activation code around changes of the vessel's target. The blink of the
    // target is toggled on the user-interface thread (UWM_ACTIVE_WPT_UPDATE), so no other
    // thread takes it any more.
    std::mutex sharedMutex_;
    // [0] the UDP reader of its settings, [1] a second one, [2] the simulation input (1954).
    std::array<std::unique_ptr<CUdpReader>, 3> udpReaders_;
    // [0] a first client, [1] the one connected at start.
    std::array<std::unique_ptr<CTcpClient>, 2> tcpClients_;
    CSMS sms_;
    // The bus outlives the readers that hold it.
    std::unique_ptr<IGarminBus> ownGarminBus_;
    std::unique_ptr<CGarminReaders> garminReaders_;
    bool garminPolling_ = false;
    CGps gps_;
    CGyro gyro_;
    CBathyUnit echoSounder_;
    CAis ais_;
    // Sends each received line to its device and moves the vessel; built on the devices above.
    std::unique_ptr<CSentenceDispatch> dispatch_;
    // The live panes the dispatch and each processed position feed; made with the panes.
    std::unique_ptr<CFrameMonitors> monitors_;
    CArpa arpa_;
    CAutoPilot autopilot_;
    CChartBoundary chartBoundary_;
    // The current chart folio: the one object the folio command, the chart views and their
    // context menus share, so that a folio chosen, renamed or deleted is seen by all at once.
    CChartFavourites favourites_;
    CTurbineList turbines_;
    CWindFarmBoundaryList windFarmBoundaries_;
    COffshoreStructures structures_;
    CWreckList wrecks_;
    CWreckList wreckSearch_;
    std::unique_ptr<CWreckThread> wreckThread_;
    bool wreckRunUnderWay_ = false;  // started, its end not yet handled
    bool wreckSearchQueued_ = false;  // a search asked for during that run
    PrintOptionsDef printOptions_;
    std::array<CMyDockablePane*, framelayout::kPaneCount> panes_{};
    std::unique_ptr<CChartFrameWnd> remoteChart_;
    RelayDriver relayDriver_;
    std::unique_ptr<CBuzzer> buzzer_;

    // --- threads and watchers made by the start-up ---
    std::unique_ptr<CSerialPortWatcher> portWatcher_;
    CActiveWaypointThread activeWaypointThread_;
    std::unique_ptr<IChartToolObjects> toolObjects_;
    std::array<COlexThread, 2> olexThreads_;

    // --- plain members ---
    std::array<QTimer*, 8> timers_{};
    std::array<std::uint64_t, 8> timerTicks_{};
    bool RunWindowCommand(int command);
    // GPS, gyro, echo sounder, tender: stale when last judged.
    std::array<bool, 4> staleFeeds_{};
    bool busy_ = false;
    CInputLossWatch inputLossWatch_;
    // Receptions that came while one ran (from a nested event loop); handed on after it.
    std::vector<platform::RegisteredMessage> deferredReceptions_;
    bool refreshing_ = false;
    bool aisAgeingQueued_ = false;  // stations past the time-out wait for the next turn
    std::uint64_t viewRefreshes_ = 0;
    bool stopped_ = false;
    bool shutDownSavesFailed_ = false;
    bool shutDown_ = false;
    // A log that cannot be written is said once a run, in one box; the lamps show the rest.
    bool logFailureSaid_ = false;
    std::function<void(const std::string&)> replacedLogFailureSink_;
    std::function<void(QSettings&)> profileSaves_;
    CloseHooks closeHooks_;
    bool buzzerStarted_ = false;
    bool aisPaneChoice_ = true;
    bool openAisPaneOnSelection_ = false;
    std::int32_t lastAisPort_ = 0;
    std::function<std::vector<std::string>()> removableVolumes_;
    tagXY goToPosition_;
    std::optional<tagXY> cursorPosition_;
    StartUpReport startUpReport_;
    CInitialisingSoftware* startUpProgress_ = nullptr;  // a child of the frame, during the start only
    LineSink lineSink_;
    std::deque<std::string> smsQueue_;
    std::uint64_t smsAlarmsDropped_ = 0;
    bool smsWithoutNumberSaid_ = false;  // an alarm found no active phone number, and it was said
    CReplayPane* replayPane_ = nullptr;
    // The instrument set-up window open now, which is shown the lines received; none when closed.
};

// Chart windows made by OpenChartWindow are the program's own: a CQuorlDoc in a CChildFrame,
// whose opened charts reach the main frame's scale pane and second-monitor window.
void UseQuorlChartWindows();
