// The Interface menu and the interfacing, AIS and ARPA tool bars' buttons: the instruments'
// set-up dialogs and monitors, and the panes that show them.
#include "app/CommandMenus.h"
#include "app/FrameMonitors.h"
#include "app/MainFrame.h"

#include "app/QuorlStatusBar.h"
#include "controls/AskedSaves.h"
#include "controls/DockablePane.h"
#include "controls/SettingsForm.h"
#include "foundation/ProgramOptions.h"
#include "outside/aislib/AisInterfaceDlg.h"
#include "outside/aislib/ArpaMonitorDlg.h"
#include "outside/communication/CommsSetup.h"
#include "outside/declinor/MagneticVariationDlg.h"
#include "outside/depthex/EchoSounderDlg.h"
#include "outside/gps/GpsSetup.h"
#include "outside/gyro/GyroDlg.h"
#include "outside/helmsby/AutopilotDlg.h"
#include "outside/notifex/Notifex.h"

#include <QMenuBar>
#include <QToolBar>

using namespace menurules;

namespace {

// isHidden() tells whether the pane itself was hidden, not whether it is on screen, so a pane
// inside a frame that is itself not shown still counts as shown. A pane that was not created
// counts as not shown.
bool Shown(const QWidget* pane) { return pane && !pane->isHidden(); }

}  // namespace

// Takes the number of each port in the array, in the array's order and without asking whether the
// port is open. With no ports the dialogs get an empty list.
std::vector<std::uint32_t> CMainFrame::SerialPortNumbers()
{
    std::vector<std::uint32_t> ports;
    for (int i = 0; i < comArray_.GetSize(); ++i) ports.push_back(comArray_.GetAt(i)->m_portNumber);
    return ports;
}

// Asks and tells in one call: on true the user has already seen the box, so a caller only has to
// return. It is asked before a dialog that needs the port list is opened.
bool CMainFrame::PortsBusy()
{
    if (!comArray_.IsDetecting()) return false;
    MyMessageBox(kPortsBusyTitle, kPortsBusyText, this, 48);
    return true;
}

// Reads the states from the instruments themselves, not from a dialog's answer, so it can be
// called after OK and Cancel alike. A new command that can switch an instrument on or off has to
// call it too, or the status bar keeps the old state.
void CMainFrame::UpdateDeviceStates()
{
    statusBar_->SetDeviceStates(ProgramOptions.ProgramMode, gps_.IsEnabled(), gyro_.IsEnabled(),
                                echoSounder_.IsEnabled(), ais_.active,
                                arpa_.settings.enableZadov);
}

// One snapshot serves two callers: the menu, when it is about to open, and OnInterfaceCommand,
// before it runs a command. Both pass it to InterfaceItem, so what is greyed and what is refused
// follow the same rules.
InterfaceState CMainFrame::InterfaceMenuState() const
{
    InterfaceState s;
    s.programMode = ProgramOptions.ProgramMode;
    s.haveSerialPorts = comArray_.GetSize() > 0;
    s.magVarLoaded = magVar_.HasModels();
    // The cast is there because this method is const; only whether a target is selected is taken
    // from the call.
    s.aisTargetSelected = const_cast<CAis&>(ais_).GetSelectedTarget() != nullptr;
    // Existence and visibility are kept apart: a pane that was created but hidden sets the first
    // and not the second.
    s.aisPaneExists = panes_[framelayout::kAisPane] != nullptr;
    s.largeAisPaneExists = panes_[framelayout::kLargeAisPane] != nullptr;
    s.largeGpsVisible = Shown(panes_[framelayout::kLargeGpsPane]);
    s.echoPlotVisible = Shown(panes_[framelayout::kEchoSounderPane]);
    s.aisPaneVisible = Shown(panes_[framelayout::kAisPane]);
    s.largeAisVisible = Shown(panes_[framelayout::kLargeAisPane]);
    s.safetyMessageVisible = Shown(panes_[framelayout::kSafetyMessagePane]);
    s.aisMonitorVisible = Shown(panes_[framelayout::kAisTargetsPane]);
    s.arpaMonitorVisible = Shown(panes_[framelayout::kArpaTargetsPane]);
    return s;
}

// The tool bars must exist before this is called, as buttons are added to two of them. Menu items
// and buttons alike end in OnInterfaceCommand with their command number.
void CMainFrame::CreateInterfaceMenu()
{
    // An instrument's set-up window, while open, is shown its devices' lines as they are received
    // (the vessel property sheet the receiver's position).
    CSettingsForm::SetShownHook([frame = QPointer<CMainFrame>(this)](CSettingsForm* form) {
        // The hook is set through a static function and can be called after the frame has gone;
        // the QPointer is null by then. The monitors are tested as well, since the frame may be
        // without them.
        if (frame && frame->monitors_ && (form->ShowsRawData() || form->FollowsFeeds()))
            frame->monitors_->SetSetupWindow(form);
    });
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Interface"));
    QMenu* gps = menu->addMenu(QStringLiteral("GPS"));
    AddMenuCommand(gps, kGpsSetup, "Setup");
    AddMenuCommand(gps, kSatelliteInfo, "&Satellite Info\tCtrl+I")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    AddMenuCommand(gps, kLargeGpsDisplay, "Large GPS Display", true);
    QMenu* gyro = menu->addMenu(QStringLiteral("Gyro / Compass"));
    AddMenuCommand(gyro, kGyroSetup, "Setup");
    AddMenuCommand(gyro, kMagneticVariation, "Magnetic Variation");
    QMenu* sounder = menu->addMenu(QStringLiteral("Echo Sounder"));
    AddMenuCommand(sounder, kEchoSounderSetup, "Set up");
    AddMenuCommand(sounder, kEchoPlot, "Echo Plot", true);
    AddMenuCommand(menu, kAutopilotSetup, "Auto Pilot Setup");
    QMenu* ais = menu->addMenu(QStringLiteral("AIS"));
    AddMenuCommand(ais, kAisActiveTarget, "AIS Active Target", true);
    AddMenuCommand(ais, kLargeAisDisplay, "Large AIS Display", true);
    AddMenuCommand(ais, kAisSafetyMessage, "AIS Safety Message", true);
    AddMenuCommand(ais, kAisMonitor, "AIS Monitor", true);
    AddMenuCommand(ais, kAisProperties, "Properties");
    QMenu* arpa = menu->addMenu(QStringLiteral("ARPA"));
    AddMenuCommand(arpa, kArpaMonitor, "Monitor", true);
    AddMenuCommand(arpa, kArpaProperties, "Properties");
    menu->addSeparator();
    AddMenuCommand(menu, kCommsSetup, "&Comms Setup");
    AddMenuCommand(menu, kSmsSetup, "SMS");
    // The items' states are worked out each time the menu opens, so nothing has to update them
    // when a pane is closed or an instrument changes in between.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        const InterfaceState state = InterfaceMenuState();
        UpdateMenuItems(menu, [&state](int id) { return InterfaceItem(id, state); });
    });
    for (QMenu* m : menu->findChildren<QMenu*>())
        connect(m, &QMenu::triggered, this, [this](QAction* a) { OnInterfaceCommand(a->data().toInt()); });
    // A QMenu also sends triggered for the items of its sub-menus. Without the test of the parent,
    // a command such as Echo Plot would run twice and the second toggle would undo the first.
    connect(menu, &QMenu::triggered, this, [this, menu](QAction* a) {
        // Sub-menus report their own items.
        if (a->parent() == menu) OnInterfaceCommand(a->data().toInt());
    });

    // The tool bars' buttons of the family.
    QToolBar* interfacing = toolBars_[framelayout::kInterfacing];
    for (int id : {int(kGyroSetupButton)}) {
        QAction* button = interfacing->addAction(QStringLiteral("Gyro Setup"));
        button->setObjectName(QStringLiteral("ID_%1").arg(id));
        button->setData(id);
    }
    QAction* aisPanel = toolBars_[framelayout::kAis]->addAction(QStringLiteral("Display Active Target AIS Panel "));
    aisPanel->setObjectName(QStringLiteral("ID_%1").arg(kAisPanelButton));
    aisPanel->setData(kAisPanelButton);
    // The number is captured by value, so the slot does not depend on the button's data. A number
    // for which FindCommand gives no button is passed over.
    for (int id : {int(kGyroSetupButton), int(kAutopilotSetupButton), int(kCommsSetup), int(kAisPanelButton),
                   int(kArpaProperties)})
        if (QAction* button = FindCommand(id))
            connect(button, &QAction::triggered, this, [this, id] { OnInterfaceCommand(id); });
}

void CMainFrame::ToggleAisPane(int command)
{
    CMyDockablePane* small = panes_[framelayout::kAisPane];
    CMyDockablePane* large = panes_[framelayout::kLargeAisPane];
    // A menu command names its pane; the tool bar's button takes the one last preferred. With
    // aisPaneChoice_ true, kAisPanelButton toggles the large pane, with false the small one.
    CMyDockablePane* toggled = command == kAisActiveTarget   ? small
                               : command == kLargeAisDisplay ? large
                               : aisPaneChoice_              ? large
                                                             : small;
    // Without the pane nothing is toggled, and the two remembered choices below stay as they were.
    if (!toggled) return;
    TogglePaneCentred(toggled);
    // A menu command hides the other pane even when it has just closed its own, so both may end up
    // hidden. The button leaves the other pane alone.
    if (command != kAisPanelButton) {
        // One AIS pane at a time.
        if (CMyDockablePane* other = toggled == small ? large : small) other->hide();
    }
    // Must come after the toggle: the last argument is the pane's new state, while the flags
    // passed are still the old ones.
    const AisPaneFlags after =
        AfterAisPaneToggle(command, {aisPaneChoice_, openAisPaneOnSelection_}, !toggled->isHidden());
    aisPaneChoice_ = after.preferLarge;
    openAisPaneOnSelection_ = after.openOnSelection;
}

// The rule is checked again here because a tool bar button or a shortcut reaches this point
// without the menu having been opened and its items updated.
void CMainFrame::OnInterfaceCommand(int command)
{
    if (!InterfaceItem(command, InterfaceMenuState()).enabled) return;
    switch (command) {
    case kGpsSetup:
        CancelActiveViewTool();
        // The receiver's sheet gets no port lists: its port is typed.
        if (DoGpsPropertySheet(gps_, garminReaders_.get(), true, this))
            SaveAskedFor("GPS settings", [this] { return gps_.SaveSettings(); }, this);
        break;
    case kSatelliteInfo: {
        CancelActiveViewTool();
        // There is at most one satellite window made here: it is a child of the frame, so
        // findChild finds it again, and the frame deletes it with its other children.
        auto* window = findChild<CSatViz*>();
        if (!window) window = new CSatViz(&gps_, this);
        if (monitors_) monitors_->SetSatelliteView(window);
        window->show();
        window->raise();
        break;
    }
    case kLargeGpsDisplay: TogglePaneCentred(panes_[framelayout::kLargeGpsPane]); break;
    case kGyroSetup:
    case kGyroSetupButton:
        CancelActiveViewTool();
        if (PortsBusy()) return;
        DoGyroDlg(gyro_, SerialPortNumbers(), this);
        UpdateDeviceStates();
        break;
    case kMagneticVariation: DoMagneticVariationDlg(magVar_, this); break;
    case kEchoSounderSetup:
        if (PortsBusy()) return;
        DoEchoSounderDlg(echoSounder_, SerialPortNumbers(), this);
        UpdateDeviceStates();
        break;
    case kEchoPlot: TogglePaneCentred(panes_[framelayout::kEchoSounderPane]); break;
    case kAutopilotSetup:
    case kAutopilotSetupButton: {
        CancelActiveViewTool();
        if (PortsBusy()) return;
        // The dialog edits a copy; the output follows what OK saved.
        AutopilotSettings settings = autopilot_.settings;
        // Cancel leaves the autopilot's settings untouched, as only the copy was edited.
        if (DoAutopilotDlg(settings, SerialPortNumbers(), this))
            autopilot_.settings = settings;
        break;
    }
    case kAisActiveTarget: case kLargeAisDisplay: case kAisPanelButton: ToggleAisPane(command); break;
    case kAisSafetyMessage: TogglePaneCentred(panes_[framelayout::kSafetyMessagePane]); break;
    case kAisMonitor: TogglePaneCentred(panes_[framelayout::kAisTargetsPane]); break;
    case kArpaMonitor: TogglePaneCentred(panes_[framelayout::kArpaTargetsPane]); break;
    case kAisProperties: {
        AisInterfaceArgs args;
        args.ports = SerialPortNumbers();
        // These are pointers borrowed from the frame for the dialog's run. Note the indexes: AIS
        // takes UDP reader 0 and TCP client 1, the ARPA monitor below UDP reader 1 and TCP client
        // 0.
        args.udp = udpReaders_[0].get();
        args.tcp = tcpClients_[1].get();
        args.ais = &ais_;
        args.frame = this;
        args.tenderFollowsAis = tender_.source == kTenderAis;
        // True in each mode but the two vessel modes, so a replay is monitor-only as well.
        args.monitorOnly = ProgramOptions.ProgramMode != kVesselMode && ProgramOptions.ProgramMode != kVesselTenderMode;
        args.replay = ProgramOptions.ProgramMode == kReplayMode;
        if (args.replay) args.replaySources = replayFiles_;
        // Copied before the dialog runs, because it works on ais_ itself through args.ais. The
        // filter is applied anew only after OK, and only if the switch or the distance differs
        // from these copies.
        const bool filter = ais_.settings.rangeFilter;
        const std::int32_t range = ais_.settings.rangeFilterDistance;
        if (DoAisInterfaceDlg(args, this) &&
            (filter != ais_.settings.rangeFilter || range != ais_.settings.rangeFilterDistance)) {
            ais_.ApplyRangeFilter();
            if (panes_[framelayout::kAisPane]) panes_[framelayout::kAisPane]->update();
        }
        // This and the next two calls run after Cancel too.
        UpdateDeviceStates();
        PeriodicAisReport(true);
        show();
        break;
    }
    case kArpaProperties: {
        if (PortsBusy()) return;
        // The monitor shows the radar's lines and targets while it is open.
        CArpaMonitorDlg monitor(arpa_, this, {SerialPortNumbers(), udpReaders_[1].get(), tcpClients_[0].get()});
        // The monitor lives on this stack frame while exec() runs its own event loop, so lines can
        // be passed to it meanwhile. The pointer has to be taken back below before the monitor is
        // destroyed at the end of the case.
        if (monitors_) monitors_->SetArpaMonitor(&monitor);
        const bool changed = monitor.exec() == QDialog::Accepted;
        if (monitors_) monitors_->SetArpaMonitor(nullptr);
        // Saved by the monitor's OK, which says a failure itself.
        if (changed) RefreshAllViews(true);
        UpdateDeviceStates();
        break;
    }
    case kCommsSetup: RS232Setup(comArray_, this); break;
    case kSmsSetup:
        // A list set up anew is said to be without an active number again if it still is.
        if (DoSmsConfigDlg(SerialPortNumbers(), sms_, this)) smsWithoutNumberSaid_ = false;
        break;
    default: break;
    }
}
