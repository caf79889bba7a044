// The View and Display menus and the display buttons of the standard tool bar: tool bars,
// panes and status bar shown or hidden, day, dusk (twilight) and night for the whole program,
// and the chart furniture (grid lines, scale bar, chart boundaries).
#include "app/CommandMenus.h"
#include "app/MainFrame.h"

#include "app/QuorlStatusBar.h"
#include "charts/qt/ChartWindows.h"
#include "controls/DockablePane.h"
#include "foundation/DisplayMode.h"
#include "foundation/ProgramOptions.h"
#include "routes/RouteList.h"
#include "tides/TidePort.h"
#include "foundation/SettingsSaves.h"

#include <QActionGroup>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

using namespace menurules;

namespace {

constexpr QSize kSmallIconSize(20, 20);
// The two sizes the "Large Toolbar Icons" command switches between.
constexpr QSize kLargeIconSize(32, 32);

// Read with the same index as kToolBarItems and toolBars_, so the three must keep one order: a
// text moved here alone would name another bar's command.
constexpr const char* kToolBarTexts[] = {"&Standard Toolbar", "&Vessel Toolbar", "&Nav Aids Toolbar",
                                         "&GPS / Gyro / Autopilot Toolbar", "Logging Toolbar", "&AIS Toolbar",
                                         "ARPA Toolbar", "&Tide Toolbar", "&Wrecks Toolbar", "Replay Toolbar"};

}  // namespace

// Takes a fresh snapshot of the live widgets and options at each call and keeps none. The menus
// and the guarded commands below are judged from it through ViewItem, so something that can be
// switched elsewhere needs no second record to keep in step.
ViewState CMainFrame::ViewMenuState() const
{
    ViewState s;
    s.programMode = ProgramOptions.ProgramMode;
    // isHidden tells only of a bar's own hiding. isVisible would also be false for a shown bar
    // while the main window itself is not on the screen.
    for (int b = 0; b < framelayout::kToolBarCount; ++b) s.toolBarVisible[b] = !toolBars_[b]->isHidden();
    // A property that was never set gives false here, which means small icons.
    s.largeIcons = property("largeToolBarIcons").toBool();
    // A pane that does not exist counts as hidden.
    auto shown = [this](int pane) { return panes_[pane] && !panes_[pane]->isHidden(); };
    s.consoleVisible = shown(framelayout::kConsolePane);
    s.rollingRoadVisible = shown(framelayout::kRollingRoadPane);
    s.leftRightVisible = shown(framelayout::kLeftRightPane);
    s.statusBar = ProgramOptions.DisplayStatusBar;
    s.displayMode = CurrentDisplayMode;
    s.showGridLines = ProgramOptions.ShowGridLines;
    s.thickGridLines = ProgramOptions.ThickGridLines;
    s.showScaleBar = ProgramOptions.ShowScaleBar;
    s.chartBoundaries = chartBoundary_.m_showRaster != 0;
    return s;
}

// Switches the whole program to `mode`. A mode out of range, or the one already in force, changes
// nothing. The views are redrawn last, once the pens and symbols have been remade, so that they
// are not painted with those of the old mode.
void CMainFrame::SetDisplayMode(int mode)
{
    if (mode < kDisplayModeDay || mode > kDisplayModeNight || mode == CurrentDisplayMode) return;
    // Charts first, with the system colours of the mode; the panes that follow the mode (the
    // console's grid among them) hear of it from the display-mode notifier.
    SwitchChartDisplayMode(mdiArea_, mode);
    // Pens, fonts and symbols that are made once per mode.
    CTidePort::RefreshResources();
    ais_.SetDisplayMode(mode);
    arpa_.SetDisplayMode(mode);
    // Route pens keep the colour of the mode they were made in.
    GetRouteList()->RebuildAllPens();
    // Keeps the buttons right when the mode came from the menu. setChecked does not emit
    // triggered, so this does not call SetDisplayMode again.
    for (int id : {int(kDayButton), int(kTwilightButton), int(kNightButton)})
        if (QAction* button = FindCommand(id)) button->setChecked(*DisplayModeOf(id) == mode);
    RefreshAllViews(true);
}

// Builds the menu items and buttons and connects their commands. The standard tool bar must exist
// before the call, as buttons are added to it here; the panes are looked up only when their
// command runs.
void CMainFrame::CreateViewCommands(QMenu* view)
{
    QMenu* bars = view->addMenu(QStringLiteral("Toolbars"));
    for (int b = 0; b < framelayout::kToolBarCount; ++b) {
        const int id = kToolBarItems[b];
        QAction* item = AddMenuCommand(bars, id, kToolBarTexts[b], true);
        connect(item, &QAction::triggered, this, [this, b, id] {
            // The menu's states date from its last opening, so the rule is asked again with the
            // state of this moment.
            if (!ViewItem(id, ViewMenuState()).enabled) return;
            // A hidden bar gives true and is shown, a shown one gives false and is hidden. The
            // layout is saved after this, so that the change is in it.
            toolBars_[b]->setVisible(toolBars_[b]->isHidden());
            SayIfSettingsNotSaved("tool bar layout", [&] { return SaveToolBarLayout(); });
        });
    }
    bars->addSeparator();
    QAction* large = AddMenuCommand(bars, kLargeIcons, "Large Toolbar Icons", true);
    connect(large, &QAction::triggered, this, [this] {
        // Taken once, before any bar changes: with large icons on, every bar gets 20 by 20 and the
        // property becomes false, and the next use reverses both.
        const ViewState state = ViewMenuState();
        if (!ViewItem(kLargeIcons, state).enabled) return;
        for (QToolBar* bar : toolBars_) bar->setIconSize(state.largeIcons ? kSmallIconSize : kLargeIconSize);
        setProperty("largeToolBarIcons", !state.largeIcons);
    });

    auto pane = [this, view](int id, const char* text, int which) {
        QAction* item = AddMenuCommand(view, id, text, true);
        connect(item, &QAction::triggered, this, [this, which] { TogglePaneCentred(panes_[which]); });
    };
    pane(kNavigationConsole, "Navigation Console", framelayout::kConsolePane);
    pane(kRollingRoad, "Rolling Road", framelayout::kRollingRoadPane);
    pane(kLeftRightIndicator, "Left - Right Indicator", framelayout::kLeftRightPane);
    QAction* statusBar = AddMenuCommand(view, kStatusBar, "&Status Bar", true);
    connect(statusBar, &QAction::triggered, this, [this] {
        // The option is flipped first and the bar follows it, as ViewMenuState reports the option
        // and not the widget.
        ProgramOptions.DisplayStatusBar = !ProgramOptions.DisplayStatusBar;
        statusBar_->setVisible(ProgramOptions.DisplayStatusBar);
    });
    view->addSeparator();
    const std::pair<int, const char*> modes[] = {{kDay, "&Day"}, {kTwilight, "&Twilight"}, {kNight, "&Night"}};
    for (const auto& [id, text] : modes) {
        QAction* item = AddMenuCommand(view, id, text, true);
        // `id = id` makes a copy, because C++17 does not let a lambda capture a structured binding
        // by its name.
        connect(item, &QAction::triggered, this, [this, id = id] { SetDisplayMode(*DisplayModeOf(id)); });
    }
    // The states are worked out when the menu opens, all its items from one snapshot.
    connect(view, &QMenu::aboutToShow, this, [this, view] {
        const ViewState state = ViewMenuState();
        UpdateMenuItems(view, [&state](int id) { return ViewItem(id, state); });
    });

    // The Display menu: the chart furniture switches are program options.
    QMenu* display = menuBar()->addMenu(QStringLiteral("Dis&play"));
    // Showing commands: a tool placing or moving an object goes on under them.
    auto flip = [this](bool& option) {
        // `option` refers to a field of the global ProgramOptions, and the connections hold `flip`
        // by copy, so both outlive this method.
        option = !option;
        RefreshAllViews(true);
    };
    connect(AddMenuCommand(display, kShowGridLines, "Show Grid Lines", true), &QAction::triggered, this,
            [flip] { flip(ProgramOptions.ShowGridLines); });
    connect(AddMenuCommand(display, kThickGridLines, "Thick Grid Lines"), &QAction::triggered, this, [this] {
        ApplyThickGridLines(ProgramOptions.ShowGridLines, ProgramOptions.ThickGridLines);
        RefreshAllViews(true);
    });
    connect(AddMenuCommand(display, kShowScaleBar, "Show Scale Bar", true), &QAction::triggered, this,
            [flip] { flip(ProgramOptions.ShowScaleBar); });
    connect(display, &QMenu::aboutToShow, this, [this, display] {
        const ViewState state = ViewMenuState();
        UpdateMenuItems(display, [&state](int id) { return ViewItem(id, state); });
    });

    // The standard tool bar's display buttons.
    QToolBar* standard = toolBars_[framelayout::kStandard];
    // An action group is exclusive unless told otherwise: checking one palette unchecks the
    // others, and a click on the checked one leaves it checked while SetDisplayMode returns at
    // once.
    auto* palettes = new QActionGroup(standard);
    const std::pair<int, const char*> buttons[] = {
        {kDayButton, "Day palette"}, {kTwilightButton, "Twilight palette"}, {kNightButton, "Night palette"}};
    for (const auto& [id, text] : buttons) {
        QAction* button = standard->addAction(QString::fromLatin1(text));
        button->setObjectName(QStringLiteral("ID_%1").arg(id));
        button->setData(id);
        button->setCheckable(true);
        button->setChecked(*DisplayModeOf(id) == CurrentDisplayMode);
        palettes->addAction(button);
        connect(button, &QAction::triggered, this, [this, id = id] { SetDisplayMode(*DisplayModeOf(id)); });
    }
    QAction* boundaries = standard->addAction(QStringLiteral("Show / Hide Chart Boundaries"));
    boundaries->setObjectName(QStringLiteral("ID_%1").arg(kChartBoundaries));
    boundaries->setData(kChartBoundaries);
    boundaries->setCheckable(true);
    boundaries->setChecked(chartBoundary_.m_showRaster != 0);
    connect(boundaries, &QAction::triggered, this, [this, boundaries] {
        // Any value but 0 counts as shown and becomes 0; 0 becomes 1.
        chartBoundary_.m_showRaster = chartBoundary_.m_showRaster ? 0 : 1;
        SayIfSettingsNotSaved("chart boundary settings", [&] { return chartBoundary_.SaveSettings(); });
        // The click has already toggled the button by itself; setting it from the field makes the
        // field decide what it shows.
        boundaries->setChecked(chartBoundary_.m_showRaster != 0);
        RefreshAllViews(true);
    });
}

// Turns the boundaries off from outside the class, without saving the settings or redrawing the
// views. Unchecking the button does not emit triggered, so the command above does not run and flip
// the value back to 1.
void SwitchChartBoundariesOff(CMainFrame& frame)
{
    frame.GetChartBoundary()->m_showRaster = 0;
    if (QAction* button = frame.FindCommand(kChartBoundaries)) button->setChecked(false);
}
