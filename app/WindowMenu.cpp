// The chart window's commands (the Chart menu, carried out by the chart window in front) and
// the Window menu: the chart panes, the second-monitor window, tabs or separate windows,
// captions and tiling.
#include "app/MainFrame.h"
#include "platform/qt/Text1252.h"

#include "app/ChartFrameWnd.h"
#include "app/ChartWindowRules.h"
#include "app/ChildFrame.h"
#include "app/ObjectCommands.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "app/QuorlPane.h"
#include "controls/DockablePane.h"
#include "foundation/ProgramOptions.h"

#include <QActionGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

namespace {

constexpr const char* kSecondMonitorText = "2nd Monitor (Display)";
constexpr const char* kNoSecondMonitorText = "No Secondary Display Available";

bool IsChartWindowCommand(int command)
{
    switch (command) {
    case kCmdZoomIn: case kCmdZoomOut: case kCmdZoomOneToOne: case kCmdZoomArea: case kCmdCentreOnVessel:
    case kCmdCentreOnTender: case kCmdChartFixed: case kCmdVesselFixed: case kCmdProperties: case kCmdNewWindow:
    case kCmdRouteByMouse: case kCmdBoundaryByMouse: case kCmdHighlightNotes: case kCmdCourseToSteer:
    case kCmdGoTo: case kCmdPrintChartWindow: case kCmdPrintCompleteChart:
        return true;
    default:
        return false;
    }
}

QAction* AddCommand(QMenu* menu, int id, const char* text, bool checkable = false)
{
    QAction* action = menu->addAction(QString::fromLatin1(text));
    // The tool bar's zoom-out button already answers to 32901's name.
    action->setObjectName(id == kCmdHighlightNotes ? QStringLiteral("ID_HighlightNotes") : QStringLiteral("ID_%1").arg(id));
    action->setData(id);
    action->setCheckable(checkable);
    return action;
}

}  // namespace

void CMainFrame::CreateChartMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Chart"));
    AddCommand(menu, kCmdZoomIn, "Zoom In");
    AddCommand(menu, kCmdZoomOut, "Zoom Out");
    AddCommand(menu, kCmdZoomOneToOne, "Zoom 1:1");
    AddCommand(menu, kCmdZoomArea, "Zoom into Area", true);
    menu->addSeparator();
    QMenu* centre = menu->addMenu(QStringLiteral("Cente On"));
    AddCommand(centre, kCmdCentreOnVessel, "Vessel");
    AddCommand(centre, kCmdCentreOnTender, "Tender");
    AddCommand(menu, kCmdCourseToSteer, "Course To &Steer");
    auto* fixed = new QActionGroup(menu);
    fixed->addAction(AddCommand(menu, kCmdChartFixed, "Chart Fixed", true));
    fixed->addAction(AddCommand(menu, kCmdVesselFixed, "Vessel Fixed", true));
    menu->addSeparator();
    AddCommand(menu, kCmdGoTo, "Go To")->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    AddCommand(menu, kCmdProperties, "Proper&ties");
    AddCommand(menu, kCmdHighlightNotes, "Highlight Chart Notes")->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    menu->addSeparator();
    AddCommand(menu->addMenu(QStringLiteral("Add Route")), kCmdRouteByMouse, "By Mouse");
    AddCommand(menu->addMenu(QStringLiteral("Add Boundary")), kCmdBoundaryByMouse, "By Mouse");
    menu->addSeparator();
    QMenu* print = menu->addMenu(QStringLiteral("Print"));
    AddCommand(print, kCmdPrintChartWindow, "Print Chart &Window")->setStatusTip(QStringLiteral("Print the active chart window"));
    AddCommand(print, kCmdPrintCompleteChart, "Print &Complete Chart")->setStatusTip(QStringLiteral("Print the complete active chart"));
    auto update = [this](QMenu* m) {
        for (QAction* action : m->actions()) {
            if (action->menu()) continue;
            const int command = action->data().toInt();
            const MenuState state = WindowCommandState(command);
            action->setEnabled(state.enabled);
            if (action->isCheckable()) action->setChecked(state.checked);
            // Drawing a route or boundary needs a database to put it in: the tip says so.
            const bool routes = command == kCmdRouteByMouse, boundaries = command == kCmdBoundaryByMouse;
            if (routes || boundaries) {
                const bool named = routes ? !GetRouteList()->name.empty() : !GetBoundaryList()->name.empty();
                action->setToolTip(named ? QString() : platform::qt::FromWindows1252(objcommands::NoDatabaseTip(routes ? "route" : "boundary")));
                m->setToolTipsVisible(true);
            }
        }
    };
    for (QMenu* m : menu->findChildren<QMenu*>()) connect(m, &QMenu::aboutToShow, this, [update, m] { update(m); });
    connect(menu, &QMenu::aboutToShow, this, [update, menu] { update(menu); });
    connect(menu, &QMenu::triggered, this, [this](QAction* action) { OnWindowCommand(action->data().toInt()); });
}

void CMainFrame::CreateWindowMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Window"));
    AddCommand(menu, kCmdNewWindow, "&New Window");
    menu->addSeparator();
    AddCommand(menu, kCmdChartPaneOne, "Chart Pane One", true);
    AddCommand(menu, kCmdChartPaneTwo, "Chart Pane Two", true);
    AddCommand(menu, kCmdSecondMonitor, kSecondMonitorText, true);
    menu->addSeparator();
    AddCommand(menu, kCmdTabStyle, "Tab Style", true);
    AddCommand(menu, kCmdCaption, "Caption", true);
    AddCommand(menu, kCmdTileHorizontal, "Tile Horizontal");
    AddCommand(menu, kCmdTileVertical, "Tile Vertical");
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            const MenuState state = WindowCommandState(action->data().toInt());
            action->setEnabled(state.enabled);
            action->setChecked(state.checked);
            if (!state.text.empty()) action->setText(platform::qt::FromWindows1252(state.text));
        }
    });
    connect(menu, &QMenu::triggered, this, [this](QAction* action) { OnWindowCommand(action->data().toInt()); });
}

CMainFrame::MenuState CMainFrame::WindowCommandState(int command) const
{
    MenuState state;
    const bool tabbed = mdiArea_->viewMode() == QMdiArea::TabbedView;
    if (IsChartWindowCommand(command)) {
        CChildFrame* frame = GetActiveChartFrame();
        if (command == kCmdNewWindow) {
            state.enabled = frame != nullptr;
            return state;
        }
        if (!frame) {
            state.enabled = false;
            return state;
        }
        const CommandUpdate update = frame->UpdateCommand(command);
        state.enabled = update.enabled;
        state.checked = update.checked;
        return state;
    }
    switch (command) {
    case kCmdChartPaneOne:
    case kCmdChartPaneTwo: {
        CQuorlPane* pane = GetChartPane(command == kCmdChartPaneOne ? 0 : 1);
        state.enabled = pane != nullptr;
        state.checked = pane && pane->isVisible();
        break;
    }
    case kCmdSecondMonitor:
        if (remoteChart_) {
            state.text = kSecondMonitorText;
            state.checked = remoteChart_->isVisible();
        } else {
            state.text = kNoSecondMonitorText;
            state.enabled = false;
        }
        break;
    case kCmdTabStyle:
        state.checked = tabbed;
        break;
    case kCmdCaption: {
        state.enabled = !tabbed;
        CChildFrame* frame = GetActiveChartFrame();
        state.checked = !tabbed && frame && frame->IsCaptionShown();
        break;
    }
    case kCmdTileHorizontal:
    case kCmdTileVertical:
        state.enabled = !tabbed;
        break;
    default:
        break;
    }
    return state;
}

bool CMainFrame::OnWindowCommand(int command)
{
    if (!WindowCommandState(command).enabled) return false;
    if (IsChartWindowCommand(command)) {
        CChildFrame* frame = GetActiveChartFrame();
        return frame && frame->OnCommand(command);
    }
    const bool done = RunWindowCommand(command);
    // Whatever the command did to the panes and the chart area, no chart window is left
    // minimised, too small to use or outside the area.
    KeepChartWindowsUsable();
    return done;
}

void CMainFrame::KeepChartWindowsUsable()
{
    if (mdiArea_->viewMode() == QMdiArea::TabbedView) {
        // As tabs the window in front fills the area: a place of its own (one restored from
        // separate windows, or one given while it was in front) would leave it a part of the
        // area with the others' tabs showing through as icons.
        QMdiSubWindow* front = mdiArea_->currentSubWindow();
        if (front && qobject_cast<CGeoTIFFChildFrm*>(front) &&
            (!front->isMaximized() || front->geometry() != mdiArea_->viewport()->rect())) {
            front->showNormal();
            front->showMaximized();
        }
        return;
    }
    const QRect area = mdiArea_->viewport()->rect();
    for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
        if (!qobject_cast<CGeoTIFFChildFrm*>(window)) continue;
        // A window the skipper minimised or maximised stays so: the area lays out the icons
        // along its foot, and the window keeps its own place for its return.
        if (window->isMinimized() || window->isMaximized() || area.width() <= 0 || area.height() <= 0) continue;
        const QRect now = window->geometry();
        const WindowRect usable = UsableWindowRect({now.x(), now.y(), now.width(), now.height()},
                                                   {area.x(), area.y(), area.width(), area.height()},
                                                   kMinimumChartWindowWidth, kMinimumChartWindowHeight);
        if (usable != WindowRect{now.x(), now.y(), now.width(), now.height()})
            window->setGeometry(usable.left, usable.top, usable.width, usable.height);
    }
}

bool CMainFrame::RunWindowCommand(int command)
{
    switch (command) {
    case kCmdChartPaneOne:
    case kCmdChartPaneTwo:
        TogglePaneCentred(GetChartPane(command == kCmdChartPaneOne ? 0 : 1));
        return true;
    case kCmdSecondMonitor:
        remoteChart_->ToggleShow();
        return true;
    case kCmdTabStyle:
        SetTabbed(mdiArea_->viewMode() != QMdiArea::TabbedView);
        return true;
    case kCmdCaption:
        for (QMdiSubWindow* window : mdiArea_->subWindowList())
            if (auto* frame = qobject_cast<CGeoTIFFChildFrm*>(window)) frame->ToggleCaption();
        return true;
    case kCmdTileHorizontal:
    case kCmdTileVertical:
        TileChartWindows(command == kCmdTileHorizontal);
        return true;
    default:
        return false;
    }
}

void CMainFrame::SetTabbed(bool tabbed)
{
    // The option is the skipper's choice, kept with the options for the next start; an option
    // already on keeps the value it was read with.
    if ((ProgramOptions.WindowTabMode != 0) != tabbed) ProgramOptions.WindowTabMode = tabbed ? 1 : 0;
    if (!tabbed) {
        // Tabs kept no places of their own for the windows: they share the whole area.
        mdiArea_->setViewMode(QMdiArea::SubWindowView);
        TileChartWindows(false);
        return;
    }
    mdiArea_->setViewMode(QMdiArea::TabbedView);
    mdiArea_->setTabsClosable(true);
    mdiArea_->setTabsMovable(true);
    mdiArea_->setDocumentMode(true);
    // Tabs carry the names: the windows lose their own captions until "Caption" gives them back.
    for (QMdiSubWindow* window : mdiArea_->subWindowList())
        if (auto* frame = qobject_cast<CGeoTIFFChildFrm*>(window)) frame->SetCaptionShown(false);
}

void CMainFrame::TileChartWindows(bool horizontal)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::StackingOrder))
        if (!window->isMinimized() && window->isVisible()) windows.append(window);
    if (windows.isEmpty()) return;
    const QRect area = mdiArea_->viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        windows[i]->showNormal();
        // Horizontal tiling stacks the windows one above the other, each the full width.
        if (horizontal)
            windows[i]->setGeometry(0, area.height() * i / n, area.width(), area.height() * (i + 1) / n - area.height() * i / n);
        else
            windows[i]->setGeometry(area.width() * i / n, 0, area.width() * (i + 1) / n - area.width() * i / n, area.height());
    }
}
