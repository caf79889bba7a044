#pragma once
// The program's main window: a frame titled "Quorl" around a tabbed MDI area that holds the
// chart windows, with ten tool bars, fourteen dockable panes and the status bar around it.
//
// It owns the program's long-lived objects, made as members in a fixed order (one member's
// constructor may read settings another has loaded) and lent by pointer to the panes and
// windows that show them. Objects of subsystems the program does not have yet are held through
// the do-nothing seam of FrameSeams.h at their place in that order.
//
// It answers the identify question of a second start with the identify message's own number,
// and asks its panes' docking rule before a tab group keeps a pane dropped onto it. It loads the
// program and print options when it is made and saves the program options, the tool-bar layout
// and its workspace (window and docking state, in the application profile) when it closes.

#include "app/FrameLayout.h"
#include "app/FrameSeams.h"
#include "foundation/ProgramOptions.h"
#include "foundation/XY.h"
#include "geodesy/Datum.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"
#include "instruments/Ais.h"
#include "instruments/BathyUnit.h"
#include "instruments/ComArray.h"
#include "instruments/DeviationTable.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/MagVar.h"
#include "outside/buoys/Buoys.h"
#include "platform/qt/MessagePosting.h"
#include "tides/Clearance.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"

#include <QMainWindow>

#include <array>
#include <memory>

class CChartCatalogue;
class CMyDockablePane;
class CQuorlStatusBar;
class QAction;
class QMdiArea;
class QSettings;
class QToolBar;
struct ComDef;

class CMainFrame : public QMainWindow {
public:
    // `profile` null: the application's own profile keeps the workspace.
    explicit CMainFrame(QWidget* parent = nullptr, QSettings* profile = nullptr);
    ~CMainFrame() override;

    // Start-up: loads the chart catalogue and opens the last chart (else the catalogue's first)
    // in a chart window.
    void OpenStartCharts();
    CChartCatalogue* GetChartCatalogue() const { return catalogue_.get(); }

    CMagVar* GetMagVar() { return &magVar_; }
    CMagHdgDevnGraph* GetDeviationTable() { return &deviationTable_; }
    CDatum* GetDatum() { return &datum_; }
    CGps* GetGps() { return &gps_; }
    CGyro* GetGyro() { return &gyro_; }
    CBathyUnit* GetEchoSounder() { return &echoSounder_; }
    CAis* GetAis() { return &ais_; }
    CComArray* GetComArray() { return &comArray_; }
    CNP159* GetNP159() { return &np159_; }
    CStandardPortList* GetStandardPortList() { return &standardPorts_; }
    CClearance* GetClearance() { return &clearance_; }
    CBuoys* GetBuoys() { return &buoys_; }
    PrintOptionsDef* GetPrintOptions() { return &printOptions_; }
    // The serial port set for the GPS; null when the GPS has none or that port is not in the
    // list, so nothing meant for the GPS goes to another device.
    ComDef* FindGpsComPort();
    void SetGoToPosition(const tagXY& position) { goToPosition_ = position; }
    const tagXY& GetGoToPosition() const { return goToPosition_; }

    QMdiArea* MdiArea() const { return mdiArea_; }
    CQuorlStatusBar* GetStatusBar() const { return statusBar_; }
    QToolBar* GetToolBar(int bar) const { return toolBars_[bar]; }
    CMyDockablePane* GetPane(int pane) const { return panes_[pane]; }
    // The tool-bar action of a command; null when no tool bar has it.
    QAction* FindCommand(int command) const;
    platform::qt::MessageMap& Messages() const { return *messages_; }

    // Tool bars and buttons for the current program mode.
    void UpdateToolBarsForMode();
    void UpdateLogToolBar(bool rawLogging);
    // "ToolBars": applied over the restored workspace; written at close.
    void LoadToolBarLayout();
    bool SaveToolBarLayout() const;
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
    void CreateToolBars();
    bool CreatePanes();
    QSettings& Profile();

    QSettings* profile_;
    std::unique_ptr<QSettings> ownProfile_;
    QMdiArea* mdiArea_;
    platform::qt::MessageMap* messages_;

    // --- long-lived objects, in the order they are made ---
    std::array<QToolBar*, framelayout::kToolBarCount> toolBars_{};
    CQuorlStatusBar* statusBar_ = nullptr;
    std::unique_ptr<CChartCatalogue> catalogue_;
    CBuoys& buoys_ = ::GetBuoys();  // the one symbol set and buoy database of the program
    std::unique_ptr<IFrameObject> dividers_ = MakePendingFrameObject("dividers");
    std::unique_ptr<IFrameObject> manualNtms_ = MakePendingFrameObject("manual notices to mariners");
    std::unique_ptr<IFrameObject> shapeFiles_ = MakePendingFrameObject("shape files");
    std::unique_ptr<IFrameObject> baseStation_ = MakePendingFrameObject("base station");
    std::unique_ptr<IFrameObject> casualties_ = MakePendingFrameObject("casualties");
    std::unique_ptr<IFrameObject> routePositionLists_ = MakePendingFrameObject("route position lists");
    std::unique_ptr<IFrameObject> gpx_ = MakePendingFrameObject("GPX reader and writer");
    std::unique_ptr<IFrameObject> csvLabels_ = MakePendingFrameObject("CSV label points");
    std::unique_ptr<IFrameObject> kmlFiles_ = MakePendingFrameObject("KML files");
    std::unique_ptr<IFrameObject> fishSafe_ = MakePendingFrameObject("FishSAFE");
    std::unique_ptr<IFrameObject> kisOrca_ = MakePendingFrameObject("KISOrca");
    CNP159 np159_;
    CStandardPortList standardPorts_;
    CClearance clearance_;
    std::unique_ptr<IFrameObject> tidalDiamonds_ = MakePendingFrameObject("tidal diamonds");
    std::unique_ptr<IFrameObject> logBook_ = MakePendingFrameObject("logbook");
    std::unique_ptr<IFrameObject> rawLog_ = MakePendingFrameObject("raw data log");
    std::unique_ptr<IFrameObject> snapShots_ = MakePendingFrameObject("snapshots");
    std::unique_ptr<IFrameObject> screenRecorder_ = MakePendingFrameObject("screen recorder");
    std::vector<std::string> replayFiles_;
    std::unique_ptr<IFrameObject> vessel_ = MakePendingFrameObject("own vessel");
    std::unique_ptr<IFrameObject> tender_ = MakePendingFrameObject("tender");
    CMagVar magVar_;
    CMagHdgDevnGraph deviationTable_;
    CDatum datum_;
    CSpheroid spheroid_;
    CGrid grid_;
    CComArray comArray_;
    std::unique_ptr<IFrameObject> udpReaders_ = MakePendingFrameObject("UDP and TCP inputs");
    std::unique_ptr<IFrameObject> sms_ = MakePendingFrameObject("SMS sender");
    CGps gps_;
    CGyro gyro_;
    CBathyUnit echoSounder_;
    CAis ais_;
    std::unique_ptr<IFrameObject> arpa_ = MakePendingFrameObject("ARPA targets");
    std::unique_ptr<IFrameObject> autopilot_ = MakePendingFrameObject("autopilot output");
    std::unique_ptr<IFrameObject> overlays_ = MakePendingFrameObject("wrecks, wind farms, structures and sea areas");
    PrintOptionsDef printOptions_;
    std::array<CMyDockablePane*, framelayout::kPaneCount> panes_{};
    std::unique_ptr<IFrameObject> buzzer_ = MakePendingFrameObject("relay outputs and buzzer");

    // --- plain members ---
    bool busy_ = false;
    std::int32_t lastAisPort_ = 0;
    tagXY goToPosition_;
};
