// The File, Vessel, Geodetic and Help menus' commands and the vessel tool bar's recentre
// buttons: reference pictures, the data and chart folders, the program options, the vessel and
// tender dialogs, the datum dialogs and the help pages.
#include "app/CommandMenus.h"
#include "app/MainFrame.h"

#include "app/ConsolePane.h"
#include "app/ProgramOptionsSheet.h"
#include "app/QuorlStatusBar.h"
#include "charts/qt/ChartRenderer.h"
#include "charts/qt/GeoTIFFView.h"
#include "chartview/QuorlView.h"
#include "controls/AskedSaves.h"
#include "controls/GroupCheck.h"
#include "foundation/ProgramOptions.h"
#include "foundation/VersionInfo.h"
#include "foundation/qt/Help.h"
#include "foundation/SettingsSaves.h"
#include "instruments/ComPort.h"
#include "outside/geodex/Geodex.h"
#include "outside/geodex/OsgbCompute.h"
#include "outside/image/ImagePreview.h"
#include "outside/notifex/Notifex.h"
#include "outside/setupkit/DataPathDlg.h"
#include "outside/vessel/VesselDialogs.h"

#include <QMenuBar>
#include <QToolBar>

using namespace menurules;

namespace {

constexpr int kNavigationalWarning = 29702;
constexpr int kDataPath = 33419;
constexpr int kChartPath = 33293;
constexpr int kProgramOptions = 32860;
constexpr int kSetUpDatum = 33297;
constexpr int kTestComputation = 33298;
constexpr int kWgs84ToOsgb = 33299;
constexpr int kHelpContents = 32874;

constexpr const char* kPictureMenuTexts[] = {"Beaufort Scale", "Bouyage", "Key to Symbols", "Symbols and Abberevations",
                                             "Tides", "Traffic Separation Schemes", "UK Shipping Forecast Areas",
                                             "Weather Service"};

}  // namespace

void CMainFrame::CreateFileMenu()
{
    // The File menu comes first on the bar.
    auto* file = new QMenu(QStringLiteral("&File"), this);
    const QList<QAction*> menus = menuBar()->actions();
    menuBar()->insertMenu(menus.isEmpty() ? nullptr : menus.first(), file);
    QMenu* information = file->addMenu(QStringLiteral("General Information"));
    // The pictures (and the plans and photographs of the charts) are TIFF files, which Qt may
    // have no reader for.
    SetImagePreviewFallbackReader(ReadTiffPicture);
    for (int i = 0; i < 8; ++i) {
        const int id = 29703 + i;
        connect(AddMenuCommand(information, id, kPictureMenuTexts[i]), &QAction::triggered, this, [this, id] {
            if (const auto picture = GeneralInformationPicture(id, InformationPicturesFolder(GetProgramFolder())))
                DoImagePreview(picture->file, picture->title, false, this);
        });
    }
    connect(AddMenuCommand(file, kNavigationalWarning, "Navigational Warning"), &QAction::triggered, this,
            [this] { NavigationWarning(this); });
    file->addSeparator();
    connect(AddMenuCommand(file, kDataPath, "Data Path"), &QAction::triggered, this, [this] {
        CMyDataPathDlg dialog(this);
        dialog.m_flag = 1;
        dialog.exec();
    });
    connect(AddMenuCommand(file, kChartPath, "Chart Path"), &QAction::triggered, this, [this] {
        CMyChartPathDlg dialog(this);
        dialog.m_flag = 1;
        dialog.exec();
    });
    connect(AddMenuCommand(file, kProgramOptions, "&Program Options"), &QAction::triggered, this,
            [this] { OnProgramOptions(); });

    // Geodetic menu: the datum of the frame, changed in place.
    QMenu* geodetic = menuBar()->addMenu(QStringLiteral("&Geodetic"));
    connect(AddMenuCommand(geodetic, kSetUpDatum, "Set up Datum"), &QAction::triggered, this, [this] {
        if (GeodeticSelector(&datum_, this)) RefreshAllViews(true);
    });
    connect(AddMenuCommand(geodetic, kTestComputation, "Test Computation"), &QAction::triggered, this,
            [this] { WGS84GeogToGrid(&datum_, this); });
    connect(AddMenuCommand(geodetic, kWgs84ToOsgb, "WGS84 -> OSGB"), &QAction::triggered, this,
            [this] { OSGBCompute(this); });
}

void CMainFrame::CreateVesselMenus()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Vessel"));
    AddMenuCommand(menu, kVesselProperties, "&Vessel Properties\tCtrl+V")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    AddMenuCommand(menu, kTenderTracking, "Tender Tracking");
    AddMenuCommand(menu, kRecentreVessel, "Recentre Vessel on Screen", true);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        if (QAction* item = FindMenuCommand(kRecentreVessel); item && item->parent() == menu)
            item->setChecked(vessel_.recentreVesselOnScreen);
    });
    connect(menu, &QMenu::triggered, this, [this](QAction* a) { OnVesselCommand(a->data().toInt()); });
    const std::pair<int, const char*> buttons[] = {{kRecentreOffButton, "Recentre Vessel Off"},
                                                   {kRecentreOnButton, "Recentre Vessel On"}};
    for (const auto& [id, text] : buttons) {
        QAction* button = FindCommand(id);
        if (!button) continue;
        button->setText(QString::fromLatin1(text));
        connect(button, &QAction::triggered, this, [this, id = id] { OnVesselCommand(id); });
    }
    UpdateRecentreButtons();

    // Help > Contents before the About item the application adds.
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    connect(AddMenuCommand(help, kHelpContents, "&Contents"), &QAction::triggered, this, [] {
        ShowProgramHelp(kHelpContentsName);
    });
}

// The button that changes the setting is the one shown.
void CMainFrame::UpdateRecentreButtons()
{
    QToolBar* bar = toolBars_[framelayout::kVessel];
    UpdateToolBarButton(bar, FindCommand(kRecentreOffButton), !vessel_.recentreVesselOnScreen);
    UpdateToolBarButton(bar, FindCommand(kRecentreOnButton), vessel_.recentreVesselOnScreen);
}

bool CMainFrame::EditVesselProperties(QWidget* parent)
{
    VesselSheetArgs args{&gps_, &vessel_, &magVar_, &deviationTable_, 1, &np159_, &tidalDiamonds_};
    if (!DoVesselPropertySheet(args, parent)) return false;
    RefreshAllViews(true);
    UpdateManOverboardButton();  // the sheet may have switched the vessel on or off
    UpdateRecentreButtons();
    // The sheet's OK asked for these saves: a failure is said every time.
    SaveAskedFor("vessel settings", [this] {
        const bool gps = gps_.SaveSettings();
        return vessel_.SaveSettings() && gps;
    }, parent);
    UpdateDeviceStates();
    return true;
}

void CMainFrame::OnVesselCommand(int command)
{
    switch (command) {
    case kVesselProperties:
        CancelActiveViewTool();
        (void)EditVesselProperties(this);  // the sheet's OK does what follows it
        return;
    case kTenderTracking: {
        std::vector<std::uint32_t> enabled;
        for (int i = 0; i < comArray_.GetSize(); ++i)
            if (ComDef* port = comArray_.GetAt(i); port && port->m_status) enabled.push_back(port->m_portNumber);
        // The client's port is kept in host order in its settings.
        const std::vector<std::uint32_t> sources =
            TenderSources(enabled, udpReaders_[0]->m_settings.portNo, tcpClients_[1]->m_settings.portNo);
        CancelActiveViewTool();
        if (EditTender(tender_, sources, this)) {
            ApplyTenderPorts();
            RefreshAllViews(true);
        }
        return;
    }
    case kRecentreVessel: case kRecentreOffButton: case kRecentreOnButton:
        vessel_.recentreVesselOnScreen = RecentreAfter(command, vessel_.recentreVesselOnScreen);
        break;
    default: return;
    }
    // The recentre buttons and the vessel's settings.
    UpdateRecentreButtons();
    SayIfSettingsNotSaved("vessel settings", [&] { return vessel_.SaveSettings(); });
}

void CMainFrame::OnProgramOptions()
{
    CancelActiveViewTool();
    auto* view = qobject_cast<CQuorlView*>(GetLastChartView());
    if (DoProgramOptions(&ProgramOptions, view ? &view->GetClock() : nullptr) != 1) return;
    UpdateToolBarsForMode();
    if (auto* console = qobject_cast<CConsolePane*>(panes_[framelayout::kConsolePane]))
        console->SetProgramMode(ProgramOptions.ProgramMode);
    UpdateDeviceStates();
    RefreshAllViews(true);
}
