// The Dividers and EBL menus: new dividers and bearing lines placed with the mouse, clearing
// them, and the great-circle switch of every bearing line.
#include "app/MainFrame.h"

#include "charts/qt/GeoTIFFChildFrm.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "chartview/BearingLines.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "foundation/ProgramOptions.h"
#include "instruments/Vessel.h"
#include "outside/notifex/Notifex.h"

#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

namespace {

// The active chart window's view when its chart is open.
CQuorlView* ActiveChartView(QMdiArea* area)
{
    // Each step may yield null: no active window, a window of another kind, or a view that is no
    // chart view. qobject_cast passes null through, so callers need to test only the returned
    // pointer.
    auto* chart = qobject_cast<CGeoTIFFChildFrm*>(area->activeSubWindow());
    auto* view = chart ? qobject_cast<CQuorlView*>(chart->GetActiveView()) : nullptr;
    return view && view->GetDocument() && view->GetDocument()->IsChartOpen() ? view : nullptr;
}

}  // namespace

// Builds both menus once and wires each command to a lambda. The enabled states are worked out
// only as a menu is about to show, so a shortcut such as F3 can arrive after they have gone stale;
// that is why handlers test again for an open chart, a position or an empty list.
void CMainFrame::CreateMeasuringMenus()
{
    // The command number becomes both the action's data and its object name, so 32775 is found
    // again as "ID_32775". Changing the format breaks lookups by that name.
    auto add = [this](QMenu* into, int id, const char* text) {
        QAction* action = into->addAction(QString::fromLatin1(text));
        action->setObjectName(QStringLiteral("ID_%1").arg(id));
        action->setData(id);
        return action;
    };
    QMenu* dividers = menuBar()->addMenu(QStringLiteral("&Dividers"));
    QAction* newDivider = add(dividers, 32775, "&New\tShift+F2");
    // The menu has always said Shift+F2 while the key is F3.
    newDivider->setShortcut(QKeySequence(Qt::Key_F3));
    QAction* clearLastDivider = add(dividers, 32776, "Clear &Last");
    QAction* clearAllDividers = add(dividers, 32777, "Clear &All");
    // The running tool is ended before a divider is added, and the new tool state is set only when
    // the add succeeded, so a refusal leaves no placing tool without a divider.
    connect(newDivider, &QAction::triggered, this, [this] {
        CancelActiveViewTool();
        if (!ActiveChartView(mdiArea_)) return;
        if (AddNewDivider(dividers_, false)) {
            CQuorlView::SetToolState(TOOL_NEW_DIVIDER);
            RefreshAllViews(false);
        }
    });
    // The count is read after the cancel, so it is the list as the cancel leaves it that decides.
    // An empty list ends quietly; any result but 1 from the removal is reported.
    connect(clearLastDivider, &QAction::triggered, this, [this] {
        CancelActiveViewTool();
        if (dividers_.GetCount() == 0) return;
        if (ClearLastDivider(dividers_) == 1)
            RefreshAllViews(false);
        else
            ErrorMessage("Failed to remove divider from list.");
    });
    connect(clearAllDividers, &QAction::triggered, this, [this] {
        CancelActiveViewTool();
        if (dividers_.GetCount() == 0) return;
        dividers_.RemoveAll();
        RefreshAllViews(false);
    });
    // The action pointers are captured by value because these locals are gone by the time the menu
    // opens.
    connect(dividers, &QMenu::aboutToShow, this, [=, this] {
        newDivider->setEnabled(ActiveChartView(mdiArea_) && CQuorlView::GetToolState() != TOOL_NEW_DIVIDER);
        clearLastDivider->setEnabled(CanClearLastDivider(dividers_));
        clearAllDividers->setEnabled(CanClearAllDividers(dividers_));
    });

    QMenu* ebl = menuBar()->addMenu(QStringLiteral("&EBL"));
    QAction* fromVessel = add(ebl, 32793, "New - From &Vessel");
    fromVessel->setShortcut(QKeySequence(Qt::Key_F8));
    QAction* fixed = add(ebl, 32794, "New - &Fixed");
    fixed->setShortcut(QKeySequence(Qt::Key_F9));
    QAction* fromBase = add(ebl, 33158, "New - From &Base Station");
    QAction* greatCircle = add(ebl, 33081, "Great Circle");
    greatCircle->setCheckable(true);
    QAction* clearLastLine = add(ebl, 32795, "Clear &Last");
    QAction* clearAllLines = add(ebl, 32796, "Clear &All");
    // Shared by the three placing commands. Only a line from the vessel is handed a first
    // position; the others pass null. With no open chart the previous tool has still been
    // cancelled.
    auto start = [this](int anchor, int positions, int tool) {
        CancelActiveViewTool();
        if (!ActiveChartView(mdiArea_)) return;
        const tagXY* first = anchor == kEblFromVessel ? &vessel_.position : nullptr;
        if (AddNewBearingLine(GetEblList(), anchor, first, positions)) CQuorlView::SetToolState(tool);
    };
    // Mode and position are tested before start runs, so a refused command leaves the tool in use
    // untouched.
    connect(fromVessel, &QAction::triggered, this, [=, this] {
        if (ProgramOptions.ProgramMode != kVesselMode && ProgramOptions.ProgramMode != kVesselTenderMode) return;
        if (!vessel_.HasPosition()) return;
        start(kEblFromVessel, 2, TOOL_EBL_FROM_VESSEL);
    });
    connect(fromBase, &QAction::triggered, this, [=] { start(kEblFromBaseStation, 2, TOOL_EBL_FROM_BASE_STATION); });
    connect(fixed, &QAction::triggered, this, [=] { start(kEblFixed, 1, TOOL_EBL_FIXED); });
    // Qt flips the tick itself on a click; the option stays the authority, and the tick is set
    // from it whenever the menu opens.
    connect(greatCircle, &QAction::triggered, this, [this] {
        CancelActiveViewTool();
        ToggleBearingLineGreatCircle(GetEblList());
        RefreshAllViews(false);
    });
    auto clearLines = [this](bool all) {
        // Every chart window's tool ends first: a line being placed may be the one removed.
        for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
            auto* chart = qobject_cast<CGeoTIFFChildFrm*>(window);
            if (auto* view = chart ? qobject_cast<CQuorlView*>(chart->GetActiveView()) : nullptr) view->CancelTool();
        }
        // The last line's number is the count itself: with three lines, Remove(3) takes the newest
        // end of the list.
        CEblList& lines = GetEblList();
        if (all)
            lines.RemoveAll();
        else
            lines.Remove(lines.GetCount());
        RefreshAllViews(false);
    };
    connect(clearLastLine, &QAction::triggered, this, [=] { clearLines(false); });
    connect(clearAllLines, &QAction::triggered, this, [=] { clearLines(true); });
    // The vessel and base station items depend on different program modes, while a fixed line
    // needs only an open chart.
    connect(ebl, &QMenu::aboutToShow, this, [=, this] {
        const bool chartOpen = ActiveChartView(mdiArea_) != nullptr;
        const int mode = ProgramOptions.ProgramMode;
        fromVessel->setEnabled(chartOpen && (mode == kVesselMode || mode == kVesselTenderMode) &&
                               vessel_.HasPosition());
        fromBase->setEnabled(chartOpen && mode == kAisMonitorMode);
        fixed->setEnabled(chartOpen);
        greatCircle->setChecked(ProgramOptions.RblComputeMode == kGreatCircle);
        clearLastLine->setEnabled(CanClearLastBearingLine(GetEblList()));
        clearAllLines->setEnabled(CanClearAllBearingLines(GetEblList()));
    });
}
