// The main frame's voyage recorders: the Logging menu and tool bar, the logging switch, the
// man-overboard command, the replay controls and the captures the snapshot and screen
// recorders take.

#include "app/MainFrame.h"
#include "controls/AskedSaves.h"
#include "app/ConsolePane.h"
#include "app/FrameLayout.h"
#include "app/FrameMonitors.h"
#include "app/LogNoteNotWritten.h"
#include "platform/qt/Text1252.h"

#include "app/QuorlStatusBar.h"
#include "controls/DockablePane.h"
#include "foundation/DataFolders.h"
#include "foundation/FileHelpers.h"
#include "foundation/FileReadLimit.h"
#include "foundation/LogAppends.h"
#include "platform/RemovableDrives.h"
#include "foundation/NotAvailable.h"
#include "instruments/Arpa.h"
#include "instruments/Buzzer.h"
#include "foundation/qt/ScreenCapture.h"
#include "outside/logging/LoggingDialogs.h"
#include "outside/logging/ReplayPane.h"
#include "outside/notifex/Notifex.h"
#include "recorders/LoggingCommands.h"
#include "routes/RouteList.h"

#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

#include <cstring>

namespace {

constexpr int kLoggingStatusCommand = 33327;
constexpr int kLogNoteCommand = 33322;
constexpr int kManOverboardCommand = 32847;
constexpr int kViewLogCommand = 33323;
constexpr int kViewAisDictionaryCommand = 33324;
using framelayout::kLogBookPropertiesCommand;

// After a logbook entry: the status bar's logbook icon flashes while the logbook writes its
// rows (red while they cannot be written), and while it logs the pane names the file it
// writes to (a new one each hour block).
void ShowLogBookState(CQuorlStatusBar* statusBar, const CLogBook& book)
{
    if (!statusBar) return;
    statusBar->FlashLogBookIcon(book.IsLogging() && !book.WriteFails());
    if (book.IsLogging()) statusBar->SetLogBookName(book.GetLogPath());
}

// The logbook's SOG column is in knots; a radar reports speed in the units of its target
// (K km/h, S statute miles an hour, N knots). None: not reported.
double ArpaSpeedKnots(const ArpaTargetDef& target)
{
    if (target.speed < 0.0) return kNoValue;
    switch (target.units) {
    case 'K': return target.speed / 1.852;
    case 'S': return target.speed * 1609.344 / 1852.0;
    default: return target.speed;
    }
}
constexpr int kReplayPaneCommand = 33447;

QAction* AddCommand(QMenu* menu, const char* text, int id)
{
    QAction* action = menu->addAction(QString::fromLatin1(text));
    action->setObjectName(QStringLiteral("ID_%1").arg(id));
    action->setData(id);
    return action;
}

// The whole virtual screen as 32-bit pixels, rows top first.
bool CaptureVirtualScreen(ScreenFrame& frame)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    QImage image = CopyScreenToBitmap(screen->virtualGeometry());
    if (image.isNull())
        return false;
    image = image.convertToFormat(QImage::Format_RGB32);
    frame.width = image.width();
    frame.height = image.height();
    frame.bgra.resize(static_cast<std::size_t>(frame.width) * frame.height * 4);
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(&frame.bgra[static_cast<std::size_t>(y) * frame.width * 4], image.constScanLine(y),
                    static_cast<std::size_t>(frame.width) * 4);
    return true;
}

std::pair<int, int> VirtualScreenSize()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {0, 0};
    const QSize size = screen->virtualGeometry().size();
    return {size.width(), size.height()};
}

}  // namespace

void CMainFrame::ConnectRecorders()
{
    // Logging on a disk that fails is said once, by the first log that cannot be written, not
    // once per recorder; every log not written shows on the status bar until it is again.
    replacedLogFailureSink_ = SetLogFailureSink([this](const std::string& text) {
        if (logFailureSaid_)
            return;
        logFailureSaid_ = true;
        WarningMessage(text + "\n\nThe status bar shows in red each log that is not written; no other box says it "
                              "in this run.",
                       this);
    });
    snapShots_.SetSaver([this](const std::string& folder, const std::string& title) {
        return SaveScreenAsBitmap(folder, title, this);
    });
    screenRecorder_.SetCapture(&CaptureVirtualScreen, &VirtualScreenSize);
    if (CMyDockablePane* pane = panes_[framelayout::kReplayPane]) {
        replayPane_ = new CReplayPane(this, pane);
        pane->setWidget(replayPane_);
    }
    // The logbook icon and name follow every write, whatever wrote the row.
    dispatch_->SetDepthLogger([this](double depth) {
        logBook_.LogDepth(OwnFixOfThisTurn().position, depth);
        ShowLogBookState(statusBar_, logBook_);
        ShowLogLamps();
    });
    dispatch_->SetAisLogger([this](const CAisTarget& target, int messageType) {
        if (const char kind = AisKindLetter(messageType)) {
            logBook_.LogAisTarget(target, kind);
            ShowLogBookState(statusBar_, logBook_);
            ShowLogLamps();
        }
    });
    dispatch_->SetArpaLogger([this](const ArpaTargetRecord& target) {
        logBook_.LogArpaTarget(target.position, target.status, ArpaSpeedKnots(target),
                               target.course < 0.0 ? kNoValue : target.course, target.nameText);
        ShowLogBookState(statusBar_, logBook_);
        ShowLogLamps();
    });
    if (QAction* stop = FindCommand(framelayout::kRawLogStopCommand))
        connect(stop, &QAction::triggered, this, [this] { SwitchLogging(false); });
    if (QAction* start = FindCommand(framelayout::kRawLogStartCommand))
        connect(start, &QAction::triggered, this, [this] { SwitchLogging(true); });
    if (QAction* note = FindCommand(framelayout::kLogNoteCommand))
        connect(note, &QAction::triggered, this, [this] { WriteLogNote(); });
    if (QAction* stick = FindCommand(framelayout::kExportToStickCommand))
        connect(stick, &QAction::triggered, this, [this] { ExportLogsToStick(); });
    if (QAction* setup = FindCommand(kLogBookPropertiesCommand))
        connect(setup, &QAction::triggered, this, [this] { EditLoggingSetup(); });
    if (QAction* play = FindCommand(33448))
        connect(play, &QAction::triggered, this, [this] { if (replayPane_) replayPane_->Play(); });
    if (QAction* pause = FindCommand(33449))
        connect(pause, &QAction::triggered, this, [this] { if (replayPane_) replayPane_->Pause(); });

    QAction* mob = toolBars_[framelayout::kVessel]->addAction(QStringLiteral("Man Overboard"));
    mob->setObjectName(QStringLiteral("ID_%1").arg(kManOverboardCommand));
    mob->setData(kManOverboardCommand);
    mob->setCheckable(true);
    // Ctrl+M belongs to the Chart Manager; a key of its own so that neither is lost. The key
    // is the frame's: it raises the alarm with the Vessel bar hidden too.
    mob->setShortcut(QKeySequence(Qt::Key_F12));
    // F12 works from whichever of the program's windows is in front (a box the program raised
    // on its own, a window left open beside the chart), unless a window the skipper opened
    // waits for its answer.
    mob->setShortcutContext(Qt::ApplicationShortcut);
    connect(mob, &QAction::triggered, this, [this] { OnManOverboard(); });
    UpdateManOverboardButton();

    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Logging"));
    QAction* status = AddCommand(menu, "Logging is OFF", kLoggingStatusCommand);
    status->setCheckable(true);
    connect(status, &QAction::triggered, this, [this] { SwitchLogging(!rawLog_.IsLogging()); });
    QAction* note = AddCommand(menu, "Log Note", kLogNoteCommand);
    connect(note, &QAction::triggered, this, [this] { WriteLogNote(); });
    QAction* viewLog = AddCommand(menu, "View Log", kViewLogCommand);
    connect(viewLog, &QAction::triggered, this, [this] { ViewLogBook(); });
    QAction* dictionary = AddCommand(menu, "View AIS Dictionary", kViewAisDictionaryCommand);
    connect(dictionary, &QAction::triggered, this, [this] { ViewAisDictionary(); });
    QAction* exportData = AddCommand(menu, "Export Data to Memory Stick", framelayout::kExportToStickCommand);
    connect(exportData, &QAction::triggered, this, [this] { ExportLogsToStick(); });
    QAction* setup = AddCommand(menu, "Logbook Properties", kLogBookPropertiesCommand);
    connect(setup, &QAction::triggered, this, [this] { EditLoggingSetup(); });
    menu->addSeparator();
    struct ReplayItem {
        const char* text;
        int id;
        void (CReplayPane::*call)();
    };
    const ReplayItem replays[] = {{"Play Replay", 33433, &CReplayPane::Play},
                                  {"Fast Forward Replay", 33435, &CReplayPane::FastForward},
                                  {"Pause Replay", 33437, &CReplayPane::Pause},
                                  {"Resume Replay", 33438, &CReplayPane::PausePlay},
                                  {"Reset Replay", 33439, &CReplayPane::Restart}};
    std::vector<QAction*> replayActions;
    for (const ReplayItem& r : replays) {
        QAction* action = AddCommand(menu, r.text, r.id);
        connect(action, &QAction::triggered, this, [this, call = r.call] {
            if (replayPane_)
                (replayPane_->*call)();
        });
        replayActions.push_back(action);
    }
    replayActions[0]->setCheckable(true);
    replayActions[1]->setCheckable(true);
    if (CMyDockablePane* pane = panes_[framelayout::kReplayPane]) {
        QAction* toggle = pane->toggleViewAction();
        toggle->setObjectName(QStringLiteral("ID_%1").arg(kReplayPaneCommand));
        menu->addAction(toggle);
    }
    connect(menu, &QMenu::aboutToShow, this, [this, status, note, exportData, replayActions] {
        status->setChecked(rawLog_.IsLogging());
        status->setText(platform::qt::FromWindows1252(LoggingStatusText(rawLog_)));
        const CommandState noteState = LogNoteState(ProgramOptions.ProgramMode, logBook_);
        note->setEnabled(noteState.enabled);
        note->setText(platform::qt::FromWindows1252(noteState.text));
        exportData->setText(platform::qt::FromWindows1252(ExportState(CountRemovableDrives()).text));
        replayActions[0]->setChecked(replayPane_ && replayPane_->GetSlowReplay());
        replayActions[1]->setChecked(replayPane_ && replayPane_->GetFastReplay());
    });
    // A raw log resumed from the last run shows its file at once.
    if (rawLog_.IsLogging()) {
        statusBar_->SetRawLogName(rawLog_.GetFilePath());
        statusBar_->SetLogBookName(logBook_.GetLogPath());
    }
    UpdateLogToolBar(rawLog_.IsLogging());
}

void CMainFrame::SwitchLogging(bool on)
{
    ::SwitchLogging({&logBook_, &rawLog_, &snapShots_, &screenRecorder_}, on);
    statusBar_->SetRawLogName(on ? rawLog_.GetFilePath() : std::string());
    statusBar_->SetLogBookName(on ? logBook_.GetLogPath() : std::string());
    UpdateLogToolBar(on);
    ShowLogLamps();
}

void CMainFrame::ShowLogLamps()
{
    if (statusBar_)
        statusBar_->SetLogsFailing(rawLog_.WriteFails() || snapShots_.WriteFails() || screenRecorder_.WriteFails(),
                                   logBook_.WriteFails());
}

void CMainFrame::WriteLogNote()
{
    const CommandState state = LogNoteState(ProgramOptions.ProgramMode, logBook_);
    if (!state.enabled)
        return;
    bool ok = false;
    const QString text = QInputDialog::getMultiLineText(this, QStringLiteral("Log Note"), QStringLiteral("Note"), {}, &ok);
    if (!ok || text.isEmpty())
        return;
    const OwnFixOfTurn fix = OwnFixOfThisTurn();
    // The note's own box says why it was not written: the logbook says it here, not to the
    // frame's once-a-run logging box.
    LogFailureSink logSink = SetLogFailureSink({});
    ReadRefusalsHere logSays;
    const bool written = logBook_.LogNote("VESL", vessel_.name, fix.position, gps_.m_fixQuality,
                                          DegreesOrNone(vessel_.heading), fix.sog, fix.cogDegrees, text.toStdString());
    SetLogFailureSink(std::move(logSink));
    ShowLogLamps();
    SayLogNoteNotWritten(written, logSays.Take(), logBook_.GetLogPath(), this);
}

void SayLogNoteNotWritten(bool written, const std::vector<std::string>& said, const std::string& logPath,
                          QWidget* parent)
{
    if (written) {
        for (const std::string& text : said)
            SayReadRefusal(text);
        return;
    }
    std::string text;
    for (const std::string& line : said)
        text += (text.empty() ? "" : "\n\n") + line;
    WarningMessage(text.empty() ? "The note could not be written to the logbook " + logPath : text, parent);
}

void CMainFrame::OnManOverboard()
{
    CancelActiveViewTool();
    const bool changed = ToggleManOverboardCommand(vessel_, logBook_, gps_.m_fixQuality, [this] {
        return GetYN("Are you sure you want to clear the Man Overboard condition?", this) == 6;
    });
    if (changed) {
        // The rolling road shows the mark alone at once, or the route followed again.
        if (monitors_)
            monitors_->LoadRollingRoadLegs(::GetRouteList());
        RefreshAllViews(false);
    }
    UpdateManOverboardButton();
}

void CMainFrame::ViewLogBook()
{
    CancelActiveViewTool();
    CViewLogBookDlg dialog(logBook_, this);
    dialog.exec();
}

void CMainFrame::ViewAisDictionary()
{
    CancelActiveViewTool();
    CAisDictionaryDlg dialog(ais_.dictionary, this);
    dialog.exec();
}

void CMainFrame::ExportLogsToStick()
{
    CancelActiveViewTool();
    // Without a memory stick the menu already says so; the command does nothing.
    std::vector<std::string> volumes = removableVolumes_ ? removableVolumes_() : platform::ListRemovableVolumes();
    if (volumes.empty())
        return;
    CCopyLogFilesDlg dialog(GetLogsFolder(), std::move(volumes), this);
    dialog.exec();
}

void CMainFrame::EditLoggingSetup()
{
    CancelActiveViewTool();
    LoggingSetupArgs args;
    args.logBook = &logBook_;
    args.rawLog = &rawLog_;
    args.snapShots = &snapShots_;
    args.screenRecorder = &screenRecorder_;
    args.ais = &ais_;
    args.arpa = &arpa_;
    // Watching AIS only there is no vessel to log, trail or tender.
    args.vesselData = ProgramOptions.ProgramMode != kAisMonitorMode;
    args.trail = args.vesselData ? &vessel_.trail : nullptr;
    args.tender = args.vesselData && ProgramOptions.ProgramMode == kVesselTenderMode;
    // The trail's switch is kept in the vessel's settings, saved with the logging settings and
    // said in the same box.
    if (args.vesselData) args.saveTrail = [this] { return vessel_.SaveSettings(); };
    LoggingSetup(args, this);
}

void CMainFrame::UpdateBuzzerAlarms()
{
    if (!buzzer_)
        return;
    const auto* console = qobject_cast<CConsolePane*>(panes_[framelayout::kConsolePane]);
    BuzzerAlarms& alarms = buzzer_->m_alarms;
    alarms.alarm1Active = vessel_.active && console && console->Values().VesselAlarmRaised();
    alarms.alarm2Active = vessel_.active && vessel_.IsManOverboard();
}

void CMainFrame::UpdateManOverboardButton()
{
    if (QAction* mob = FindCommand(kManOverboardCommand)) {
        mob->setEnabled(vessel_.active);
        mob->setChecked(vessel_.active && vessel_.IsManOverboard());
    }
    // A vessel switched off silences its alarm lines at once.
    UpdateBuzzerAlarms();
}

void CMainFrame::LogVesselPosition()
{
    if (!vessel_.active)
        return;
    logBook_.LogVessel(vessel_.name, vessel_.position, gps_.m_fixQuality, DegreesOrNone(vessel_.heading),
                       vessel_.sog, DegreesOrNone(vessel_.cog));
    ShowLogBookState(statusBar_, logBook_);
    ShowLogLamps();
}

CMainFrame::OwnFixOfTurn CMainFrame::OwnFixOfThisTurn() const
{
    if (gps_.m_positionSource != -1 && !gps_.SaysNoFix() && !gps_.IsFixLost())
        return {{gps_.m_longitude, gps_.m_latitude}, gps_.m_sog, gps_.m_cog};
    return {vessel_.position, vessel_.sog, DegreesOrNone(vessel_.cog)};
}

void CMainFrame::TickRecorders()
{
    snapShots_.Tick();
    screenRecorder_.Tick();
    ShowLogLamps();
}
