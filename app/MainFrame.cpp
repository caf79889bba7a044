#include "app/MainFrame.h"
#include "app/ChartToolGate.h"
#include "app/ChartWindowRules.h"

#include "app/ChartFrameWnd.h"
#include "app/ChildFrame.h"
#include "app/ListDepartureWatch.h"
#include "app/ConsolePane.h"
#include "app/DatabaseMenus.h"
#include "app/FrameKeys.h"
#include "app/FrameMeasuring.h"
#include "app/FrameToolObjects.h"
#include "app/Profile.h"
#include "app/FrameViewWindowLinks.h"
#include "app/ObjectMenus.h"
#include "app/QuorlDoc.h"
#include "app/QuorlPane.h"
#include "app/QuorlStatusBar.h"
#include "charts/ChartCatalogue.h"
#include "charts/qt/ChartWindows.h"
#include "charts/qt/GeoTIFFChildFrm.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "controls/DockablePane.h"
#include "controls/GroupCheck.h"
#include "controls/MainWindow.h"
#include "foundation/DateTime.h"
#include "foundation/LogAppends.h"
#include "foundation/NotAvailable.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/GarminUsb.h"
#include "instruments/qt/ArpaPropertiesDlg.h"
#include "instruments/qt/RelayDriverLoader.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "routes/qt/RouteDrawing.h"
#include "outside/dodi/Dodi.h"
#include "outside/notifex/Notifex.h"
#include "platform/Files.h"
#include "platform/qt/Text1252.h"

#include <QGuiApplication>
#include <QScreen>
#include <QChildEvent>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <cerrno>
#include <filesystem>

namespace {

using framelayout::ToolBar;

// The buttons of the tool bars: the command number, its text and a picture.
struct Command {
    ToolBar bar;
    int id;
    const char* text;
    QStyle::StandardPixmap icon;
};
constexpr Command kCommands[] = {
    {framelayout::kStandard, 57601, "Open Chart", QStyle::SP_DialogOpenButton},
    {framelayout::kStandard, 32900, "Zoom In", QStyle::SP_ArrowUp},
    {framelayout::kStandard, 32901, "Zoom Out", QStyle::SP_ArrowDown},
    {framelayout::kStandard, 57607, "Print", QStyle::SP_FileDialogDetailedView},
    {framelayout::kVessel, 33300, "Recentre Vessel Off", QStyle::SP_ArrowRight},
    {framelayout::kVessel, 33301, "Recentre Vessel On", QStyle::SP_ArrowLeft},
    {framelayout::kNavAids, 32899, "New Waypoint", QStyle::SP_FileDialogNewFolder},
    {framelayout::kNavAids, 32867, "New Route", QStyle::SP_FileDialogListView},
    {framelayout::kNavAids, 32868, "New Boundary", QStyle::SP_FileDialogContentsView},
    {framelayout::kNavAids, 33362, "New Buoy", QStyle::SP_DialogApplyButton},
    {framelayout::kInterfacing, framelayout::kSerialSetupCommand, "Serial Port Set Up", QStyle::SP_DriveNetIcon},
    {framelayout::kInterfacing, framelayout::kAutopilotSetupCommand, "Autopilot Set Up", QStyle::SP_ComputerIcon},
    {framelayout::kLog, framelayout::kRawLogStopCommand, "Stop Raw Logging", QStyle::SP_MediaStop},
    {framelayout::kLog, framelayout::kRawLogStartCommand, "Start Raw Logging", QStyle::SP_MediaPlay},
    {framelayout::kLog, framelayout::kLogNoteCommand, "Log Note", QStyle::SP_FileIcon},
    {framelayout::kLog, framelayout::kExportToStickCommand, "Export Data to Memory Stick", QStyle::SP_DriveFDIcon},
    {framelayout::kLog, framelayout::kLogBookPropertiesCommand, "Logbook Properties", QStyle::SP_FileDialogInfoView},
    {framelayout::kAis, 33140, "AIS Targets", QStyle::SP_MessageBoxInformation},
    {framelayout::kAis, framelayout::kAisBaseStationCommand, "AIS Base Station", QStyle::SP_DriveNetIcon},
    {framelayout::kAis, framelayout::kBaseStationBearingCommands[0], "Casualty", QStyle::SP_MessageBoxCritical},
    {framelayout::kAis, framelayout::kBaseStationBearingCommands[1], "Bearing Line from Base Station", QStyle::SP_ArrowForward},
    {framelayout::kArpa, 33319, "ARPA Targets", QStyle::SP_MessageBoxWarning},
    {framelayout::kTide, 33206, "Tide Curve", QStyle::SP_BrowserReload},
    {framelayout::kWreck, 33400, "Wreck Search", QStyle::SP_FileDialogContentsView},
    {framelayout::kReplay, 33448, "Replay", QStyle::SP_MediaPlay},
    {framelayout::kReplay, 33449, "Pause Replay", QStyle::SP_MediaPause},
};

QString CommandName(int id)
{
    return QStringLiteral("ID_%1").arg(id);
}

Qt::DockWidgetAreas AreasOf(framelayout::Sides sides)
{
    switch (sides) {
    case framelayout::Sides::LeftRight:
        return Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea;
    case framelayout::Sides::TopBottom:
        return Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea;
    case framelayout::Sides::Any:
        break;
    }
    return Qt::AllDockWidgetAreas;
}

constexpr const char* kWorkspaceState = "Workspace/MainFrame/State";
constexpr const char* kWorkspaceGeometry = "Workspace/MainFrame/Geometry";

}  // namespace

void CMainFrame::SetGarminBus(IGarminBus* bus)
{
    if (!bus || stopped_)
        return;
    garminReaders_ = std::make_unique<CGarminReaders>(&port_, *bus);
    ownGarminBus_.reset();
}

CMainFrame::CMainFrame(QWidget* parent, QSettings* profile)
    : QMainWindow(parent), profile_(profile), mdiArea_(new QMdiArea(this)),
      messages_(new platform::qt::MessageMap(this))
{
    goToPosition_ = {kNoValue, kNoValue};
    for (auto& reader : udpReaders_)
        reader = std::make_unique<CUdpReader>();
    for (auto& client : tcpClients_)
        client = std::make_unique<CTcpClient>();
    vessel_.SetTides(&tidalDiamonds_, &np159_);
    // The targets' figures are measured from the GPS's fix: their labels show when it is lost.
    ais_.WatchOwnFix(&gps_);
    // The logbook's rows about the vessel do not record a lost fix as current.
    logBook_.WatchOwnFix(&gps_);
    WatchListDepartures(*this);
    dispatch_ = std::make_unique<CSentenceDispatch>(
        DispatchDevices{&gps_, &gyro_, &echoSounder_, &ais_, &vessel_, &arpa_, &::GetBoundaryList(), &tender_,
                        &baseStation_},
        [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        },
        [] { return GetLocalSeconds(); });
    dispatch_->SetRedraw([this] {
        // A fix has just been processed: the symbol shows a current position again.
        UpdateFeedStates(false);
        // With the vessel inactive its position is stale: only the cursor rows and the charts
        // follow.
        if (!vessel_.active) {
            UpdateBuzzerAlarms();
            RefreshFrameCursor(*this);
            RefreshAllViews(true);
            return;
        }
        // A route left with no points, which the vessel has just stopped following, is no
        // longer the list's active route either.
        EndGuidanceOfEmptyRoute();
        // The console's values and alarms follow each processed position, before the redraw.
        if (auto* console = qobject_cast<CConsolePane*>(panes_[framelayout::kConsolePane]))
            console->OnNewPosition(ais_.GetSelectedTarget());
        UpdateBuzzerAlarms();
        RefreshFrameCursor(*this);
        KeepVesselOnScreen();
        FollowVessel();
        LogVesselPosition();
        UpdateCourseToSteerWindow(*this);
        if (monitors_)
            monitors_->AfterNewPosition(vessel_, ::GetRouteList());
        RefreshAllViews(true);
    });
    ConnectReception();
    ApplyTenderPorts();
    // Each sentence sent to the autopilot is posted on to the autopilot window.
    autopilot_.SetOutputNotifier([this](int port, const std::string& sentence) {
        port_.Post({UM_AUTOPILOT_OUTPUT, static_cast<std::uintptr_t>(port), 0, std::any(sentence)});
    });
    toolObjects_ = std::make_unique<CFrameToolObjects>(*this);
    SetChartToolObjects(toolObjects_.get());
    relayDriver_ = LoadRelayDriver();
    buzzer_ = std::make_unique<CBuzzer>(relayDriver_);

    // Settings first: the window is built from them.
    LoadPrintOptions(printOptions_);
    LoadProgramOptions();
    gps_.LoadSettings({}, CTimeout::kDefaultInterval);
    gps_.m_active = false;  // until GPS mode is switched on at start
    gyro_.LoadSettings({}, CTimeout::kDefaultInterval);
    echoSounder_.LoadSettings("EchoSounder", CTimeout::kDefaultInterval);
    grid_.SetSpheroid(&spheroid_);
    datum_.SetGrid(&grid_);
    datum_.LoadSettings();
    buoys_.LoadSettings();

    // Without a coefficient file headings are shown without variation; a damaged one is said.
    if (magVar_.Initialise() != 1 && !magVar_.GetLoadError().empty())
        WarningMessage("The magnetic variation cannot be computed: " + magVar_.GetLoadError(), this);
    deviationTable_.LoadDeviationTable();
    // Leg labels on the chart give their bearings in the user's heading reference.
    SetLegLabelHeadingSources(&magVar_, &deviationTable_);

    // Chart windows are the program's own documents and frames.
    UseQuorlChartWindows();
    // The chart panes and the second-monitor window are given the catalogue at once; the
    // start-up fills it.
    catalogue_ = std::make_unique<CChartCatalogue>();

    setWindowTitle(QStringLiteral("Quorl"));
    setObjectName(QStringLiteral("MainFrame"));
    SetTabbed(ProgramOptions.WindowTabMode != 0);
    setCentralWidget(mdiArea_);
    resize(1024, 768);

    // Before the first action: every command ends a running chart tool unless it only shows.
    GateFrameCommands(*this);
    CreateMenus();
    CreateToolBars();
    statusBar_ = new CQuorlStatusBar(this);
    statusBar_->CreateBar(this, &magVar_, &deviationTable_);
    setStatusBar(statusBar_);
    statusBar_->SetDeviceStates(ProgramOptions.ProgramMode, gps_.IsEnabled(), gyro_.IsEnabled(),
                                echoSounder_.IsEnabled(), ais_.active,
                                arpa_.settings.enableZadov);
    statusBar_->ClearScalePane();
    statusBar_->setVisible(ProgramOptions.DisplayStatusBar);
    CreatePanes();
    KeepFloatingPanesAbove(this);
    monitors_ = std::make_unique<CFrameMonitors>(CFrameMonitors::Sources{&ais_, &gps_, &echoSounder_, &vessel_},
                                                 [this](int pane) { return GetPane(pane); });
    monitors_->Install();
    monitors_->SetOnAisSelection([this](const CAisTarget& target) { OnAisTargetData(&target, true); });
    dispatch_->SetMonitors(monitors_.get());
    CreateCommandFamilies();
    CreateRemoteChartWindow();

    RestoreWorkspace();
    UpdateToolBarsForMode();
    ConnectRecorders();
    LoadToolBarLayout();

    SetMainWindow(this);
    for (int id : kTimerIds) {
        auto* timer = new QTimer(this);
        timer->setInterval(TimerPeriodMs(id));
        connect(timer, &QTimer::timeout, this, [this, id] { OnTimer(id); });
        timers_[id] = timer;
    }
    // The Garmin USB receivers; no reader runs before the start-up asks for one.
    ownGarminBus_ = std::make_unique<CLibusbGarminBus>();
    garminReaders_ = std::make_unique<CGarminReaders>(&port_, *ownGarminBus_);
    BindMessages();
    // The scale pane names the zoom of the chart window in front.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] { UpdateScalePane(); });
}

void CMainFrame::ApplyTenderPorts()
{
    // The dispatch sends those ports' lines to the tender only while it is fed by NMEA.
    dispatch_->SetTenderPorts(tender_.positionPort, tender_.headingPort);
}

CMainFrame::~CMainFrame()
{
    // Closing the shown window (in QWidget's destructor) deactivates the chart windows, after
    // this frame's own part is gone: the scale pane must no longer hear of it.
    disconnect(mdiArea_, nullptr, this, nullptr);
    StopEverything();
    SetLogFailureSink(std::move(replacedLogFailureSink_));
    StopWatchingListDepartures(*this);
    SetLegLabelHeadingSources(nullptr, nullptr);
    if (remoteChart_)
        CQuorlView::SetRemoteChartHook({});
    if (GetMainWindow() == this) {
        SetChartWindowFactories(nullptr, nullptr, nullptr);
        CQuorlDoc::SetChartOpenedHook({});
    }
    if (GetChartToolObjects() == toolObjects_.get())
        SetChartToolObjects(nullptr);
}

CNtmList* CMainFrame::GetActiveNtmList() const
{
    auto* chart = qobject_cast<CGeoTIFFChildFrm*>(mdiArea_->activeSubWindow());
    if (!chart || !chart->GetDocument() || !chart->GetDocument()->IsChartOpen())
        return nullptr;
    return chart->GetDocument()->GetNotices();
}

void CMainFrame::CancelActiveViewTool()
{
    auto* chart = qobject_cast<CGeoTIFFChildFrm*>(mdiArea_->activeSubWindow());
    CQuorlView* view = chart ? qobject_cast<CQuorlView*>(chart->GetActiveView()) : nullptr;
    // The tool is the program's, not one window's: while a pane, a list window or no window
    // has the focus, any chart window's view ends it, so its unfinished object never outlives it.
    for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
        if (view) break;
        if (auto* other = qobject_cast<CGeoTIFFChildFrm*>(window)) view = qobject_cast<CQuorlView*>(other->GetActiveView());
    }
    if (view) {
        view->CancelTool();
    } else if (CQuorlView::GetToolState() != TOOL_NONE) {
        // With no chart window left a move ends as in one: the object goes back where its
        // file holds it, not stored later where the mouse last rested.
        CQuorlView::EndToolUnplaced(nullptr);
    }
}

QSettings& CMainFrame::Profile()
{
    if (profile_)
        return *profile_;
    if (!ownProfile_)
        ownProfile_ = std::make_unique<QSettings>();  // read-bounded: the profile, sized at the start (UseProfile)
    return *ownProfile_;
}

void CMainFrame::CreateMenus()
{
    // The View menu's tool bars, panes and display modes join it once the tool bars exist.
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("ViewMenu"));
    // The chart window's zoom commands: they may run while a chart tool runs (ChartToolGate.h).
    view->addAction(QStringLiteral("Zoom &In"), QKeySequence::ZoomIn, this, [this] { ZoomActiveChart(mdiArea_, -1); })
        ->setData(kCmdZoomIn);
    view->addAction(QStringLiteral("Zoom &Out"), QKeySequence::ZoomOut, this, [this] { ZoomActiveChart(mdiArea_, 1); })
        ->setData(kCmdZoomOut);
    view->addAction(QStringLiteral("Zoom &Rectangle"), this, [this] { ArmZoomRectangle(mdiArea_); });
    view->addSeparator();
    view->addAction(QStringLiteral("&Print..."), QKeySequence::Print, this, [this] { PrintActiveChart(mdiArea_); });
    view->addSeparator();

    CreateDatabaseMenus(*this);
    CreateBuoysMenu();
    CreateMeasuringMenus();
    CreateChartMenu();
    CreateWindowMenu();
}

void CMainFrame::CreateCommandFamilies()
{
    CreateViewCommands(menuBar()->findChild<QMenu*>(QStringLiteral("ViewMenu")));
    CreateInterfaceMenu();
    CreateChartsMenus();
    CreateTidesMenu();
    CreateVesselMenus();
    CreateOverlaysMenu();
    CreateFileMenu();
    ConnectNewObjectButtons(*this);
    // The AIS tool bar's base-station bearing line is the EBL menu's command.
    if (QAction* button = FindCommand(framelayout::kBaseStationBearingCommands[1]))
        connect(button, &QAction::triggered, this, [this] {
            for (QAction* item : findChildren<QAction*>(QStringLiteral("ID_%1").arg(framelayout::kBaseStationBearingCommands[1])))
                if (qobject_cast<QMenu*>(item->parent())) item->trigger();
        });
}

void CMainFrame::CreateToolBars()
{
    const auto& table = framelayout::ToolBarTable();
    for (int b = 0; b < framelayout::kToolBarCount; ++b) {
        auto* bar = new QToolBar(QString::fromLatin1(table[b].title), this);
        bar->setObjectName(QString::fromLatin1(table[b].layoutKey));
        bar->setProperty("resource", table[b].resource);
        bar->setIconSize(QSize(20, 20));
        addToolBar(Qt::TopToolBarArea, bar);
        toolBars_[b] = bar;
        KeepToolBarKeysOnFrame(*this, *bar);
    }
    for (const Command& c : kCommands) {
        QAction* action = toolBars_[c.bar]->addAction(style()->standardIcon(c.icon), QString::fromLatin1(c.text));
        action->setObjectName(CommandName(c.id));
        action->setData(c.id);
    }
    connect(FindCommand(32900), &QAction::triggered, this, [this] { ZoomActiveChart(mdiArea_, -1); });
    connect(FindCommand(32901), &QAction::triggered, this, [this] { ZoomActiveChart(mdiArea_, 1); });
    connect(FindCommand(57607), &QAction::triggered, this, [this] { PrintActiveChart(mdiArea_); });
    connect(FindCommand(33362), &QAction::triggered, this, [this] { NewBuoyFromToolBar(); });
}

bool CMainFrame::CreatePanes()
{
    const auto& table = framelayout::PaneTable();
    for (int p = 0; p < framelayout::kPaneCount; ++p) {
        CMyDockablePane* pane = nullptr;
        bool created = false;
        if (p == framelayout::kConsolePane) {
            auto* console = new CConsolePane(this);
            const ConsoleSources sources{&vessel_, &gps_, &gyro_, &echoSounder_, &tender_,
                                         &np159_, &tidalDiamonds_, &::GetBoundaryList(), &::GetWaypointList(),
                                         &datum_, &magVar_, &deviationTable_, &::GetRouteList()};
            created = console->Create(this, table[p].id, sources, &Profile());
            if (created) {
                console->SetProgramMode(ProgramOptions.ProgramMode);
                // The console's "Deactvate Waypoint" ended the guidance: the route is drawn
                // as not active and the rolling road loses its legs at once.
                connect(console, &CConsolePane::TargetEnded, this, [this] {
                    if (monitors_)
                        monitors_->LoadRollingRoadLegs(::GetRouteList());
                    UpdateBuzzerAlarms();
                    RefreshAllViews(true);
                });
            }
            pane = console;
        } else if (p == framelayout::kChartPaneOne || p == framelayout::kChartPaneTwo) {
            auto* chartPane = new CQuorlPane(this);
            created = chartPane->Create(this, table[p].id, p == framelayout::kChartPaneOne ? "ONE" : "TWO", statusBar_,
                                        catalogue_.get(), &chartBoundary_, &Profile());
            pane = chartPane;
        } else {
            pane = new CMyDockablePane(this);
            created = pane->CreatePane(this, table[p].id, QString::fromLatin1(table[p].title), &Profile());
        }
        if (!created) {
            delete pane;
            if (table[p].required)
                return false;
            continue;
        }
        pane->setObjectName(QStringLiteral("Pane-%1").arg(table[p].id));
        const Qt::DockWidgetAreas areas = AreasOf(table[p].sides);
        pane->setAllowedAreas(areas);
        if (!(areas & Qt::RightDockWidgetArea))
            addDockWidget(Qt::BottomDockWidgetArea, pane);
        panes_[p] = pane;
        if (p == framelayout::kConsolePane || p == framelayout::kChartPaneOne || p == framelayout::kChartPaneTwo)
            continue;
        // Until its subsystem draws in it, a pane says what it will show.
        auto* placeholder = new QLabel(QString::fromLatin1(table[p].title), pane);
        placeholder->setAlignment(Qt::AlignCenter);
        placeholder->setEnabled(false);
        pane->setWidget(placeholder);
    }
    return true;
}

QAction* CMainFrame::FindCommand(int command) const
{
    for (QToolBar* bar : toolBars_)
        if (auto* action = bar->findChild<QAction*>(CommandName(command)))
            return action;
    for (QToolBar* bar : toolBars_)
        for (QAction* action : bar->actions())
            if (action->data().toInt() == command)
                return action;
    return nullptr;
}

CRouteList* CMainFrame::GetRouteList()
{
    return &::GetRouteList();
}

CWaypointList* CMainFrame::GetWaypointList()
{
    return &::GetWaypointList();
}

CBoundaryList* CMainFrame::GetBoundaryList()
{
    return &::GetBoundaryList();
}

CGeoTIFFView* CMainFrame::GetLastChartView() const
{
    CGeoTIFFView* last = nullptr;
    for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        auto* frame = qobject_cast<CGeoTIFFChildFrm*>(window);
        if (frame && frame->GetDocument() && frame->GetDocument()->IsChartOpen() && frame->GetActiveView())
            last = frame->GetActiveView();
    }
    return last;
}

bool CMainFrame::StartWreckThread(bool search)
{
    if (wreckRunUnderWay_) {
        // Dropping it would leave the user's new centre and radius unsearched.
        wreckSearchQueued_ = wreckSearchQueued_ || search;
        return false;
    }
    if (!wreckThread_)
        wreckThread_ = std::make_unique<CWreckThread>();
    // Without a search the loader only reads the wreck file; Start copies the criteria at
    // once, so the user's search method is put back straight after.
    const int method = wreckSearch_.searchMethod;
    if (!search)
        wreckSearch_.searchMethod = CWreckList::kNoSearch;
    const bool started = wreckThread_->Start(wrecks_, wreckSearch_, &port_);
    wreckSearch_.searchMethod = method;
    wreckRunUnderWay_ = started;
    return started;
}

ComDef* CMainFrame::FindGpsComPort()
{
    if (gps_.m_portNo == 0)
        return nullptr;
    return comArray_.FindPort(gps_.m_portNo);
}

void CMainFrame::UpdateToolBarsForMode()
{
    const bool wrecksShown = !wrecks_.empty() && !wrecks_.loading;
    const framelayout::ModeRules rules =
        framelayout::ToolBarsForMode(ProgramOptions.ProgramMode, comArray_.GetSize() > 0, wrecksShown);
    for (int b = 0; b < framelayout::kToolBarCount; ++b)
        if (rules.showBar[b])
            toolBars_[b]->setVisible(*rules.showBar[b]);
    if (rules.showBaseStationButtons) {
        QToolBar* ais = toolBars_[framelayout::kAis];
        UpdateToolBarButton(ais, FindCommand(framelayout::kAisBaseStationCommand), !*rules.showBaseStationButtons);
        for (int id : framelayout::kBaseStationBearingCommands)
            UpdateToolBarButton(ais, FindCommand(id), !*rules.showBaseStationButtons);
    }
    QToolBar* interfacing = toolBars_[framelayout::kInterfacing];
    UpdateToolBarButton(interfacing, FindCommand(framelayout::kSerialSetupCommand), !rules.showSerialButtons);
    UpdateToolBarButton(interfacing, FindCommand(framelayout::kAutopilotSetupCommand), !rules.showSerialButtons);
}

void CMainFrame::UpdateLogToolBar(bool rawLogging)
{
    // Removable drives are not told apart here: the export button is offered.
    const framelayout::LogBarRules rules = framelayout::LogToolBarFor(ProgramOptions.ProgramMode, true, rawLogging);
    QToolBar* log = toolBars_[framelayout::kLog];
    UpdateToolBarButton(log, FindCommand(framelayout::kExportToStickCommand), !rules.showExportToStick);
    UpdateToolBarButton(log, FindCommand(framelayout::kLogNoteCommand), !rules.showLogNote);
    UpdateToolBarButton(log, FindCommand(framelayout::kRawLogStopCommand), !rules.showRawLogStop);
    UpdateToolBarButton(log, FindCommand(framelayout::kRawLogStartCommand), !rules.showRawLogStart);
    statusBar_->SetLoggingPanes(rawLogging);
}

void CMainFrame::LoadToolBarLayout()
{
    const auto shown = framelayout::LoadToolBarLayout();
    if (!shown)
        return;
    const auto& lines = framelayout::LayoutLines();
    for (int i = 0; i < framelayout::kLayoutLineCount; ++i) {
        const bool on = (*shown)[i];
        if (lines[i].toolBar >= 0)
            toolBars_[lines[i].toolBar]->setVisible(on);
        else if (i == framelayout::kLayoutStatusBar)
            statusBar_->setVisible(on);
        else if (i == framelayout::kLayoutConsole)
            ShowPaneIfCreated(panes_[framelayout::kConsolePane], on);
    }
}

bool CMainFrame::SaveToolBarLayout() const
{
    std::array<bool, framelayout::kLayoutLineCount> shown{};
    const auto& lines = framelayout::LayoutLines();
    for (int i = 0; i < framelayout::kLayoutLineCount; ++i) {
        if (lines[i].toolBar >= 0)
            shown[i] = !toolBars_[lines[i].toolBar]->isHidden();
        else if (i == framelayout::kLayoutStatusBar)
            shown[i] = !statusBar_->isHidden();
        else if (i == framelayout::kLayoutConsole)
            shown[i] = panes_[framelayout::kConsolePane] && !panes_[framelayout::kConsolePane]->isHidden();
    }
    return framelayout::SaveToolBarLayout(shown);
}

void CMainFrame::SaveWorkspace()
{
    QSettings& profile = Profile();
    profile.setValue(kWorkspaceState, saveState());
    profile.setValue(kWorkspaceGeometry, saveGeometry());
    SavePaneStates(this, &profile);
    if (profileSaves_)
        profileSaves_(profile);
    profile.sync();
    // A layout refused for the profile's size has been said with its figures.
    if (profile.status() != QSettings::NoError && !ProfileWriteRefused()) {
        // The profile says only that it failed; a folder in the file's place is the one cause
        // it can be told.
        const std::string path = platform::qt::ToWindows1252(profile.fileName());
        std::error_code error;
        platform::NoteFailedSave(path, std::filesystem::is_directory(path, error)
                                           ? platform::SaveFailureReason(EISDIR)
                                           : std::string("the window layout could not be written"));
    }
}

bool CMainFrame::RestoreWorkspace()
{
    QSettings& profile = Profile();
    const QByteArray geometry = profile.value(kWorkspaceGeometry).toByteArray();
    if (!geometry.isEmpty() && restoreGeometry(geometry))
        KeepOnScreen();
    const QByteArray state = profile.value(kWorkspaceState).toByteArray();
    return !state.isEmpty() && restoreState(state);
}

void CMainFrame::KeepOnScreen()
{
    // A place saved on a screen that is gone, or as a sliver, comes back whole on the screen
    // that holds most of it (else the first), never minimised.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    if (isMaximized() || isFullScreen())
        return;
    QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect now = geometry();
    const WindowRect usable = UsableWindowRect({now.x(), now.y(), now.width(), now.height()},
                                               {available.x(), available.y(), available.width(), available.height()},
                                               kMinimumFrameWidth, kMinimumFrameHeight);
    if (usable != WindowRect{now.x(), now.y(), now.width(), now.height()})
        setGeometry(usable.left, usable.top, usable.width, usable.height);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!ShutDown()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    if (event->isAccepted() && closeHooks_.closed)
        closeHooks_.closed();
}

void CMainFrame::OpenStartCharts()
{
    if (!catalogue_) catalogue_ = std::make_unique<CChartCatalogue>();
    LoadChartCatalogue(catalogue_.get(), this);
    RestoreChartWindows();
}

bool CMainFrame::event(QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        // A child is announced before it is fully made: it is looked at once it is.
        QPointer<QObject> child = static_cast<QChildEvent*>(event)->child();
        QTimer::singleShot(0, this, [this, child] {
            if (auto* pane = qobject_cast<QDockWidget*>(child.data()))
                KeepPaneDockingRule(this, pane);
        });
    }
    return QMainWindow::event(event);
}

std::intptr_t CMainFrame::OnIdentifyWindow(const platform::RegisteredMessage&)
{
    return UWM_QUORL_IDENTIFY_WINDOW;
}
