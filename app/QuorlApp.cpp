#include "app/QuorlApp.h"

#include "app/FrameChartViewLinks.h"
#include "app/FrameRouteEditors.h"
#include "app/FrameMeasuring.h"
#include "app/Profile.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "charts/qt/ChartLayers.h"
#include "chartview/TrackLayers.h"
#include "controls/ApplicationColours.h"
#include "instruments/qt/AisLayer.h"
#include "instruments/qt/ArpaDrawing.h"
#include "instruments/qt/VesselLayers.h"
#include "overlays/CsvLatLon.h"
#include "overlays/Kml.h"
#include "overlays/SeaAreas.h"
#include "overlays/Shape.h"
#include "overlays/qt/BuoyDrawing.h"
#include "overlays/qt/CsvOverlayDrawing.h"
#include "overlays/qt/KmlDrawing.h"
#include "overlays/qt/OlexDrawing.h"
#include "overlays/qt/RoutePositionListDrawing.h"
#include "overlays/qt/SeaAreaDrawing.h"
#include "overlays/qt/ShapeDrawing.h"
#include "overlays/qt/WindFarmDrawing.h"
#include "overlays/qt/WreckDrawing.h"
#include "outside/notifex/Notifex.h"
#include "routes/BoundaryList.h"
#include "routes/qt/BoundaryDrawing.h"
#include "routes/qt/RouteDrawing.h"
#include "tides/qt/TidalStreamDrawing.h"
#include "tides/qt/TidePortLayer.h"
#include "foundation/VersionInfo.h"
#include "foundation/qt/EventLoopPump.h"
#include "outside/notifex/Notifex.h"
#include "outside/overlays/OverlayFileLists.h"
#include "outside/setupkit/DataPathDlg.h"
#include "foundation/DataFolders.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

#include <cstdio>
#include <cstdlib>

CQuorlApp::CQuorlApp(QString instanceFolder) : instance_(std::move(instanceFolder)) {}

CQuorlApp::~CQuorlApp()
{
    // The close wrote the recent files with the layout, its failure in the close's list; a
    // frame that was never closed by the user writes them here.
    if (frame_ && !frame_->HasShutDown()) {
        QSettings profile;  // read-bounded: the profile, sized at the start (UseProfile)
        recentFiles_.WriteList(profile);
    }
    // The layer table is the program's; the objects its hooks draw go with the frame.
    if (frame_)
        ChartLayers().Clear();
    frame_.reset();
    if (pumpInstalled_)
        RemoveEventLoopPump();
}

StartConfiguration CQuorlApp::ConfigurationFromArguments(const QStringList& arguments)
{
    return arguments.contains(QString::fromLatin1(kSimulationArgument)) ? StartConfiguration::Simulation
                                                                        : StartConfiguration::Standard;
}

bool CQuorlApp::InitInstance(StartConfiguration configuration)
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

    // Files refused for their size, from the folder redirect files on, are said once the
    // frame's inputs are open.
    CMainFrame::SaySettingsRefusals();
    // The data and chart folders, confirmed or chosen before anything reads them. Cancel in
    // either chooser ends the process at once: nothing is made yet that needs undoing, and no
    // clean-up of the libraries runs behind the user's back.
    if (!ChooseFolders()) {
        instance_.Release();
        std::fflush(nullptr);
        std::_Exit(0);
    }

    // What the start has to say waits until the frame's inputs are open.
    notifex::BoxHold boxesUntilInputsOpen;

    // From here on a wait on this thread (WaitWithMessages) keeps the windows alive.
    InstallEventLoopPump();
    pumpInstalled_ = true;

    PrepareProfile();

    // Chart windows show the full chart view: overlays, tools and the on-screen clock.
    CQuorlView::UseForChartWindows();
    frame_ = std::make_unique<CMainFrame>();
    frame_->SetProfileSaves([this](QSettings& profile) { recentFiles_.WriteList(profile); });
    instance_.SetWindow(frame_.get());
    frame_->SetCloseHooks({
        // A run whose close is answered no longer answers a second start as alive: it would
        // bring forward a window whose inputs and clock have stopped.
        [this] { instance_.SetWindow(nullptr); },
        // Everything stopped and saved: a next start may run while this one ends.
        [this] { instance_.Release(); },
        // The close ends the program, whatever windows still stand.
        [this] {
            if (running_) QCoreApplication::exit(0);
        },
    });
    ConnectVesselLayers(ChartLayers(), {frame_->GetVessel(), frame_->GetTender(), frame_->GetBaseStation(),
                                        frame_->GetBuoys()});
    ConnectBoundaryLayer(ChartLayers(), ::GetBoundaryList());
    ConnectRouteLayers(ChartLayers(), ::GetRouteList(), ::GetWaypointList(), *frame_->GetBuoys());
    ConnectTidalDiamondLayer(ChartLayers(), *frame_->GetTidalDiamond());
    ConnectAisLayers(ChartLayers(), *frame_->GetAis());
    ConnectArpaLayers(ChartLayers(), *frame_->GetArpa());
    ConnectSeaAreaLayer(ChartLayers(), GetSeaAreas());
    ConnectCsvOverlayLayer(ChartLayers(), GetCsvLatLon());
    // The tracks of the GPX file loaded from the GPX menu (the CSV lines are the overlay's own).
    ConnectTrackLayers(ChartLayers(), nullptr, frame_->GetGpx());
    // The archives named in "KMZ Files" are read once at start; what is refused is said once
    // the inputs are open.
    ReadKmlOverlays(GetKmlFileList(), frame_.get());
    ConnectKmlLayer(ChartLayers(), GetKmlFileList());
    ConnectWindFarmLayer(ChartLayers(), *frame_->GetTurbines(), *frame_->GetWindFarmBoundaries());
    ConnectRoutePositionListLayer(ChartLayers(), *frame_->GetRoutePositionLists());
    ConnectBuoyLayer(ChartLayers(), *frame_->GetBuoys());
    ConnectFishingPlotterLayer(ChartLayers(), *frame_->GetFishSafe(), *frame_->GetKisOrca());
    ConnectWreckLayer(ChartLayers(), *frame_->GetWreckSearchList(),
                      [] { return CQuorlView::GetToolState() == TOOL_WRECK_SEARCH_RADIUS; });
    // The files named in "Shape Files" are read once at start; one that cannot be read is passed over.
    GetShapeFileList().Reload();
    ConnectShapeFileLayer(ChartLayers(), GetShapeFileList());
    ConnectTidePortLayer(ChartLayers(), *frame_->GetNP159(), *frame_->GetStandardPortList());
    ConnectFrameMeasuringLayers(*frame_);
    ConnectFrameChartViewLinks(*frame_);
    ConnectFrameRouteEditors(*frame_);
    AddHelpMenu();
    // The day colours, so that dusk and night can be left again.
    SaveSystemColours();
    frame_->showMaximized();

    const int started = frame_->StartUp(configuration);
    boxesUntilInputsOpen.Release();
    if (started != 1) {
        // Every thread and reader is stopped before the frame that they point into goes.
        frame_->StopEverything();
        ChartLayers().Clear();
        frame_.reset();
        instance_.Release();
        return false;
    }
    return true;
}

int CQuorlApp::Run()
{
    running_ = true;
    const int loop = QApplication::exec();
    running_ = false;
    return loop != 0 ? loop : ExitInstance();
}

int CQuorlApp::ExitInstance() const
{
    return frame_ && frame_->ShutDownSavesFailed() ? 1 : 0;
}

bool CQuorlApp::ChooseFolders()
{
    CMyDataPathDlg data;
    if (data.DoModal() != QDialog::Accepted)
        return false;
    CMyChartPathDlg charts;
    if (!DataFolderExists(kMyChartsFolder))
        charts.SetNoChartFolder();
    return charts.DoModal() == QDialog::Accepted;
}

void CQuorlApp::PrepareProfile()
{
    // The profile (window layout, recent files) lives under the company's name.
    QCoreApplication::setOrganizationName(QLatin1String(kProfileCompany));
    QCoreApplication::setApplicationName(QLatin1String(kProfileProgram));
    // A profile past its limit is left to the user as it is: this run keeps what it saves in a
    // folder of its own, gone at the close.
    standInProfile_ = std::make_unique<QTemporaryDir>();
    if (UseProfile(standInProfile_->isValid() ? standInProfile_->path() : instance_.Folder()))
        standInProfile_.reset();
    QSettings profile;  // read-bounded: the profile, sized just above
    // Keyboard customisation does not outlive a run: the program's own shortcuts come back.
    profile.remove(QStringLiteral("Workspace/Keyboard-0/Accelerators"));
    recentFiles_.ReadList(profile);
}

void CQuorlApp::AddHelpMenu()
{
    // The frame's Help menu (its contents) takes the About item; without one a menu is made.
    QMenu* help = frame_->menuBar()->findChild<QMenu*>(QStringLiteral("HelpMenu"));
    if (!help) help = frame_->menuBar()->addMenu(QStringLiteral("&Help"));
    else help->addSeparator();
    QAction* about = help->addAction(QStringLiteral("&About Quorl..."));
    about->setObjectName(QStringLiteral("ID_%1").arg(kAboutCommand));
    about->setData(kAboutCommand);
    QObject::connect(about, &QAction::triggered, frame_.get(), [this] { OnAppAbout(); });
}

std::string CQuorlApp::AboutText()
{
    return "Quorl\nVersion " + GetVersionText() + "\nCalvento Mapvine Limited";
}

void CQuorlApp::OnAppAbout()
{
    if (frame_)
        frame_->CancelActiveViewTool();
    InformationBox("About Quorl", AboutText());
}
