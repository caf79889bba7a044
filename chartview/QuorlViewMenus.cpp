// The chart view's context menus: the menu of the object under a right click, built as data
// (ContextMenus.h), shown as a QMenu at the cursor, and the chosen item carried out; and the
// choosers that centre the chart on a waypoint, route or boundary.

#include <QCursor>
#include <QMenu>

#include <map>
#include <mutex>
#include <utility>

#include "charts/qt/GeoTIFFDoc.h"
#include "charts/ChartFavourites.h"
#include "charts/ManualNotices.h"
#include "charts/NoticeList.h"
#include "chartview/BearingLines.h"
#include "outside/amendo/ManualNtmDlg.h"
#include "chartview/ChartMenuChoices.h"
#include "foundation/DataFolders.h"
#include "instruments/Ais.h"
#include "instruments/Vessel.h"
#include "chartview/OverlayPicking.h"
#include "overlays/WindFarms.h"
#include "overlays/Wrecks.h"
#include "platform/qt/Text1252.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "outside/dodi/Dodi.h"
#include "outside/image/ImagePreview.h"
#include "chartview/ContextMenus.h"
#include "chartview/Dividers.h"
#include "chartview/QuorlView.h"
#include "foundation/NotAvailable.h"
#include "foundation/ProgramOptions.h"
#include "routes/DatabaseEdit.h"
#include "routes/DatabaseSaves.h"
#include "outside/buoys/BuoyDialogs.h"
#include "outside/buoys/Buoys.h"
#include "charts/qt/ManualNoticeSaves.h"
#include "outside/notifex/Notifex.h"
#include "routes/Activation.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {

// Shared by every view, since it is one variable of the file. While it is empty, RunMenu shows a
// QMenu; once set, the runner gets each menu instead and its return value counts as the chosen id.
CQuorlView::ContextMenuRunner menuRunner;

// Turns the flat entry list into nested menus and gives back the id of the chosen item. Zero is
// kept for a dismissed menu, so an item that is to be acted on needs an id other than 0.
int ShowQtMenu(const CContextMenu& menu, QWidget* owner)
{
    QMenu root(owner);
    // The last element is the menu now being filled. For the entries Item A, SubMenuBegin, Item B,
    // SubMenuEnd, Item C, B goes into the submenu while A and C go into the root. The root is a
    // local object and each submenu belongs to the menu it was added to, so nothing here is
    // deleted by hand.
    std::vector<QMenu*> stack{&root};
    std::map<QAction*, int> ids;
    for (const ContextMenuEntryDef& e : menu.Entries()) {
        switch (e.type) {
        case ContextMenuEntryDef::Item: {
            QAction* action = stack.back()->addAction(platform::qt::FromWindows1252(e.text));
            action->setCheckable(e.checkable);
            action->setChecked(e.checked);
            ids[action] = e.id;
            break;
        }
        case ContextMenuEntryDef::Separator: stack.back()->addSeparator(); break;
        case ContextMenuEntryDef::SubMenuBegin: stack.push_back(stack.back()->addMenu(platform::qt::FromWindows1252(e.text))); break;
        case ContextMenuEntryDef::SubMenuEnd:
            // The root must stay on the stack, because the next entry calls back() on it; a
            // surplus SubMenuEnd is therefore ignored.
            if (stack.size() > 1) stack.pop_back();
            break;
        }
    }
    // exec waits until the menu closes and returns a null action when it is dismissed. Null is not
    // a key of the map, so the lookup then ends in 0.
    QAction* chosen = root.exec(QCursor::pos());
    const auto it = ids.find(chosen);
    return it == ids.end() ? 0 : it->second;
}


// The edit of the menu being carried out (RunObjectMenu): the databases are noted as soon as an
// item is chosen, before the item changes anything.
DatabaseEdit* menuEdit = nullptr;

// Every menu of the chart is shown here: the item chosen, 0 when dismissed.
int RunMenu(const CContextMenu& menu, QWidget* owner)
{
    const int choice = menuRunner ? menuRunner(menu, owner) : ShowQtMenu(menu, owner);
    // Begin comes before the choice is returned, because the caller starts changing objects as
    // soon as it has the id. A dismissed menu begins nothing, and the pointer is null when no
    // RunObjectMenu is in progress.
    if (choice != 0 && menuEdit)
        menuEdit->Begin();
    return choice;
}

// A message with the object's name in double quotes.
std::string Quoted(const char* before, const std::string& name, const char* after)
{
    // For the name Alpha, "Failed to remove - " and " from the route." give: Failed to remove -
    // "Alpha" from the route. The texts before and after bring their own spaces.
    return std::string(before) + "\"" + name + "\"" + after;
}

}  // namespace

// An empty runner brings the QMenu back, as RunMenu tests it before each menu.
void CQuorlView::SetContextMenuRunner(ContextMenuRunner runner) { menuRunner = std::move(runner); }

// ---- Context menus ----

void CQuorlView::ShowContextMenu(const QPoint& point)
{
    // Both stay at -1 when the pick does not fill them in.
    int index = -1, sub = -1;
    const int kind = PickObject(point, &index, &sub, false);
    if (kind == kPickDismissed) return;
    // A mouse grab held by this view would keep the clicks from going to the menu, so it is given
    // up first, but only if this view is the one holding it. When nothing was picked, the grab is
    // left as it is.
    if (kind != kPickNothing && QWidget::mouseGrabber() == this) releaseMouse();
    RunObjectMenu(kind, index, sub, point);
}

// Whatever the chosen item changed of the waypoints, routes and boundaries is in their files when
// the item is done, however it ends: no item saves for itself, so none can forget to.
void CQuorlView::RunObjectMenu(int kind, int index, int subIndex, const QPoint& point)
{
    IChartToolObjects& objects = ChartToolObjectsOrNone();
    DatabaseEdit edit(objects.Waypoints(), objects.Routes(), objects.Boundaries());
    // The edit is a local object, so the pointer has to be put back before this method returns.
    // Keeping the former value rather than null lets a menu opened from within another one hand
    // the outer edit back intact.
    DatabaseEdit* const outer = std::exchange(menuEdit, &edit);
    // The many early returns of the cases end up back here, so the pointer is restored and the
    // changes are saved after each of them.
    CarryOutObjectMenu(kind, index, subIndex, point);
    menuEdit = outer;
    static_cast<void>(edit.SaveChanged(this));  // a failure is said by the file and its reason
}

// Carries out the menu for one kind of object. The index counts differently by kind: waypoints,
// routes and boundaries are numbered from 1, while buoys, tidal ports, wrecks, wind farms and
// manual notices count from 0. Where the object is looked up here and is not found, no menu is
// shown.
void CQuorlView::CarryOutObjectMenu(int kind, int index, int subIndex, const QPoint& point)
{
    const auto run = &RunMenu;
    IChartToolObjects& objects = ChartToolObjectsOrNone();
    CGeoTiffChart& chart = GetDocument()->m_chart;
    switch (kind) {
    case kPickNothing: {
        // All that the menu depends on is gathered beforehand, so that BuildChartMenu works on
        // plain data and need not know the view or its links.
        ChartMenuStateDef state;
        state.zoomLevel = chart.GetZoomLevel();
        state.vesselPositionValid = VesselPosition().has_value();
        state.hasWaypoints = objects.Waypoints() && objects.Waypoints()->GetCount() > 0;
        state.hasRoutes = objects.Routes() && objects.Routes()->GetCount() > 0;
        state.hasBoundaries = objects.Boundaries() && objects.Boundaries()->GetCount() > 0;
        const ChartViewLinksDef& links = Links();
        // Targets count as available when the AIS is linked, its targets are shown and there is at
        // least one of them.
        state.aisTargetsAvailable = links.ais && links.ais->settings.targetsShown && links.ais->GetCount() > 0;
        const std::string number = GetDocument()->GetChartNumber();
        if (links.favourites) {
            state.favouritesName = links.favourites->GetName();
            state.hasFavourites = !links.favourites->empty();
            state.chartInFavourites = links.favourites->Contains(number);
        }
        const std::string plansFolder = GetSketchPlansFolder();
        state.sketchPlans = FindSketchPlans(plansFolder, number);
        SetCursorShape(CURSOR_ARROW);
        const int choice = run(BuildChartMenu(state), this);
        tagXY here;
        // Ids from 100 on stand for the sketch plans, in list order. With three plans, 100 to 102
        // give elements 0 to 2, and 103 fails the size test and ends in the default of the switch
        // below. The fixed commands therefore have to stay below 100.
        if (choice >= 100 && choice - 100 < static_cast<int>(state.sketchPlans.size())) {
            const std::string& name = state.sketchPlans[static_cast<std::size_t>(choice - 100)];
            DoImagePreview(SketchPlanPath(plansFolder, name), name, true, this);
            return;
        }
        switch (choice) {
        case 1: ViewChartProperties(&chart, GetDocument()->GetNotices(), this); break;
        case 2:
            // The position is filled in by PositionAt, so the link is called only after that has
            // succeeded.
            if (links.magneticVariation && PositionAt(point, here, true)) links.magneticVariation(here);
            break;
        case 6: CentreOnAisTarget(); break;
        case 10: ShowChartsAvailable(point); break;
        case 13:
            if (links.favourites) SelectChartFromFolio(links.favourites->GetName(), &point);
            break;
        case 14:
            if (links.favourites) links.favourites->Add(number);
            break;
        case 15:
            if (links.favourites) links.favourites->Remove(number);
            break;
        case 3:
        case 4: {
            // Centring on the clicked position comes before the zoom. If the point has no
            // position, the zoom still changes, without the centring.
            if (PositionAt(point, here, true)) {
                const double p[2] = {here.x, here.y};
                chart.CentreOn(p);
            }
            const int kept = SetCursorShape(CURSOR_WAIT);
            // Choice 3 goes one level down and choice 4 one up: from level 5 they ask for 4 and 6.
            // The cursor shape returned by the first call is put back afterwards.
            SetZoom(chart.GetZoomLevel() + (choice == 3 ? -1 : 1));
            SetCursorShape(kept);
            break;
        }
        case 5:
            // The vessel's position is asked for again after the menu, as it may have moved or
            // been lost while the menu was open. Without one the chart stays where it is.
            if (const std::optional<tagXY> vessel = VesselPosition()) {
                const double p[2] = {vessel->x, vessel->y};
                chart.CentreOn(p);
                RedrawThis();
            }
            break;
        case 7: CentreOnListObject(CentreOnWaypointKind); break;
        case 8: CentreOnListObject(CentreOnRouteKind); break;
        case 9: CentreOnListObject(CentreOnBoundaryKind); break;
        case 11: ScaleIn(point); break;
        case 12: ScaleOut(point); break;
        default: break;
        }
        return;
    }
    case kPickDividerEnd:
    case kPickDividerLine: {
        CDividerList* dividers = objects.Dividers();
        CDivider* divider = dividers ? dividers->Item(index) : nullptr;
        if (!divider) return;
        const int choice = run(BuildDividerMenu(*divider, false), this);
        if (choice == 1) {
            // Remove answers 1 on success, and from then on the divider pointer must not be used.
            if (dividers->Remove(index) != 1) {
                ErrorMessage("Failed to remove divider from list.");
            } else {
                // The redraw is left out while a zoom rectangle is being drawn, but the controls
                // are brought up to date in either case.
                if (!IsZoomRectangleInProgress()) Refresh(false, true);
                PostControlsUpdate();
            }
        } else if (ApplyDividerMenuChoice(*divider, choice)) {
            Refresh(false, true);
        }
        return;
    }
    case kPickBearingLine: {
        CEblList* lines = objects.BearingLines();
        const EblDef* line = lines ? lines->GetAt(index) : nullptr;
        if (!line) return;
        const int choice = run(BuildBearingLineMenu(line->sailingMethod == 0), this);
        if (choice == 1 && lines->Remove(index) == 1) {
            RedrawAll();
            PostControlsUpdate();
        }
        if (choice == 2) {
            // Method 1 becomes 0 and any other becomes 1. The line can still be read here, because
            // the removal above happens only for choice 1.
            lines->SetSailingMethod(line->sailingMethod == 1 ? 0 : 1, index);
            RedrawAll();
        }
        return;
    }
    case kPickBuoy: {
        CBuoys* buoys = objects.Buoys();
        if (!buoys || index < 0 || index >= buoys->GetSize()) return;
        const int choice = run(BuildBuoyMenu(buoys->GetAt(index).name), this);
        if (choice == 1) {
            // The dialog edits a copy, which replaces the buoy on OK.
            BuoyDef copy = buoys->GetAt(index);
            // A linked editor takes the place of the built-in dialog. Both answer 1 for OK, and
            // any other answer drops the copy and leaves the list as it was.
            const int answer = Links().editBuoy ? Links().editBuoy(copy, this) : EditBuoy(*buoys, copy, this);
            if (answer != 1) return;
            buoys->SetAt(index, copy);
            // Buoys are not among the lists handed to the DatabaseEdit in RunObjectMenu, so they
            // have to be saved here, as after the removal below.
            SaveBuoyDatabase(*buoys, this);
            RedrawAll();
        }
        if (choice == 2) {
            buoys->RemoveAt(index);
            SaveBuoyDatabase(*buoys, this);
            RedrawAll();
        }
        return;
    }
    case kPickWaypoint:
    case kPickRoutePoint:
    case kPickRouteLeg: RunRouteMenu(kind, index, subIndex, point); return;
    case kPickBoundaryMark:
    case kPickBoundaryEdge:
    case kPickBoundaryArea: RunBoundaryMenu(kind, index, subIndex, point); return;
    case kPickAisTarget: {
        CAis* ais = Links().ais;
        const CAisTarget* target = ais ? ais->GetTarget(index) : nullptr;
        if (!target) return;
        const ChartViewLinksDef& l = Links();
        // Taken before the menu opens, so that choice 3 turns the pane to the opposite of what the
        // menu was built with.
        const bool paneVisible = l.aisPaneVisible && l.aisPaneVisible();
        const bool notes = l.logNotesAllowed && l.logNotesAllowed();
        const int choice = run(BuildAisTargetMenu(target->selected, paneVisible, notes), this);
        // Choices 1 to 3 break and share the pane update and redraw after the switch. A log note
        // changes nothing on the chart, so it returns at once, as a dismissed menu does.
        switch (choice) {
        case 1: ais->SelectTarget(index); break;
        case 2:
            ais->SelectTarget(-1);
            if (l.showAisPane) l.showAisPane(false);
            break;
        case 3:
            if (l.showAisPane) l.showAisPane(!paneVisible);
            break;
        case 5:
            if (l.logAisNote) l.logAisNote(index, this);
            return;
        default: return;
        }
        if (l.updateAisPanes) l.updateAisPanes();
        RedrawAll();
        return;
    }
    case kPickVessel: {
        CVessel* vessel = Links().ownVessel;
        if (!vessel) return;
        // A radius of kNoValue means that no anchor watch is set. Choice 4 writes the same value
        // to end the watch, and choice 3 merely starts the tool, without setting a radius here.
        const int choice = run(BuildVesselMenu(vessel->GetAnchorWatchRadius() != kNoValue), this);
        switch (choice) {
        case 1:
            if (Links().editVessel) Links().editVessel(this);
            RedrawAll();
            return;
        case 2:
            if (Links().showCourseToSteer) Links().showCourseToSteer();
            return;
        case 3: SetToolState(TOOL_ANCHOR_RADIUS); return;
        case 4:
            vessel->SetAnchorWatchRadius(kNoValue);
            RedrawAll();
            return;
        case 5:
            if (const std::optional<tagXY> at = VesselPosition()) ShowChartsAt(*at, "Vessel on Charts");
            return;
        default: return;
        }
    }
    case kPickTidalPort: {
        CNP159* tides = Links().tides;
        if (!tides || index < 0 || index >= static_cast<int>(tides->ports.size()) || !tides->ports[index]) return;
        // The port under the click becomes the current one and the Show command is sent before the
        // menu opens, so both hold even if the menu is then dismissed.
        tides->currentPort = index;
        const auto& command = Links().tidePortCommand;
        if (command) command(index, "Show", this);
        CStandardPortList* standard = Links().standardPorts;
        const bool known = standard && standard->FindPort(tides->ports[index]->code);
        // Indexed by the menu id, so its order must match the ids of BuildTidalPortMenu: choice 3
        // sends "Hi/Low Water". The first two places are never read, since 0 is a dismissed menu
        // and 1 is handled apart.
        static const char* const kCommands[] = {"", "", "Tidal Curve", "Hi/Low Water", "Tide Tables", "Properties"};
        const int choice = run(BuildTidalPortMenu(tides->labelPorts, known), this);
        if (choice == 1 && command)
            // The Tide menu's own command: the labels shown and kept for the next start.
            command(index, "Label Tidal Ports", this);
        else if (choice == 1)
            tides->labelPorts = !tides->labelPorts;
        else if (choice >= 2 && choice <= 5 && command)
            command(index, kCommands[choice], this);
        return;
    }
    case kPickTidalDiamond: {
        const int choice = run(BuildTidalDiamondMenu(), this);
        if ((choice == 1 || choice == 2) && Links().tidalDiamondCommand)
            Links().tidalDiamondCommand(index, choice == 1 ? "Set and Drift" : "Properties", this);
        return;
    }
    case kPickWreck: {
        CWreckList* wrecks = Links().wrecks;
        if (!wrecks || index < 0 || index >= static_cast<int>(wrecks->size())) return;
        // One flag for the menu from two settings: it is true if either wrecks or obstructions are
        // shown.
        const bool shown = wrecks->showWrecks || wrecks->showObstructions;
        const int choice = run(BuildWreckMenu(shown, wrecks->label, wrecks->showSearchRadius), this);
        if (choice == 1 && Links().wreckProperties) Links().wreckProperties(index, this);
        // The conditional picks one of two flags and the exclusive or with true flips it, so
        // choice 2 turns the labels over and choice 3 the search radius.
        if (choice == 2 || choice == 3) {
            // Shown at the next redraw.
            (choice == 2 ? wrecks->label : wrecks->showSearchRadius) ^= true;
            wrecks->SaveSettings();
        }
        return;
    }
    case kPickWindFarm: {
        CTurbineList* farms = Links().windFarms;
        if (!farms || index < 0 || index >= static_cast<int>(farms->size()) || !(*farms)[index]) return;
        // The wind farm commands receive a name and no index, so the farm has to be selected
        // before one is sent. The selection remains when the menu is dismissed.
        farms->selectedWindFarm = index;
        int boundary = -1;
        if (CWindFarmBoundaryList* boundaries = Links().windFarmBoundaries) {
            // Farm and boundary are matched by name. If there is no match the result is negative,
            // the earlier boundary selection stays, and the menu is built as for a farm without a
            // boundary.
            boundary = FindWindFarmBoundary(*boundaries, (*farms)[index]->name);
            if (boundary >= 0) boundaries->selectedBoundary = boundary;
        }
        static const char* const kCommands[] = {"", "Display Settings", "Boundary", "Properties"};
        const int choice = run(BuildWindFarmMenu(boundary >= 0), this);
        if (choice >= 1 && choice <= 3 && Links().windFarmCommand) Links().windFarmCommand(kCommands[choice], this);
        return;
    }
    case kPickChartNotice:
    case kPickManualNotice:
    case kPickManualNoticePoint:
    case kPickManualNoticeLine:
    case kPickCasualty: RunNoticeMenu(kind, index, subIndex, point); return;
    default:
        // The other menus belong to subsystems whose dialogs this program does not have yet.
        return;
    }
}

// Handles the notices and casualties. Chart notices come from the document and casualties go
// straight to their editor; only the three manual notice kinds reach the index check and the
// lookup in the linked list.
void CQuorlView::RunNoticeMenu(int kind, int index, int subIndex, const QPoint& point)
{
    const auto run = &RunMenu;
    const ChartViewLinksDef& links = Links();
    if (kind == kPickChartNotice) {
        CNtmList& notices = *GetDocument()->GetNotices();
        // A null notice still gets an entry, with blank texts. Leaving it out would shift the
        // later ones, and a menu id would then stand for the wrong notice.
        std::vector<std::pair<std::string, std::string>> texts;
        for (const auto& notice : notices)
            texts.emplace_back(notice ? notice->m_number : "", notice ? notice->m_year : "");
        // The menu ids count from 1 and the list from 0: id 3 is element 2. A dismissed menu gives
        // -1, which fails the range test and leads to the notice being hidden.
        const int chosen = run(BuildNoticeMenu(texts, index), this) - 1;
        if (chosen >= 0 && chosen < static_cast<int>(notices.size())) {
            notices.SetActive(chosen);
            // The picked part belongs to the notice under the cursor, so another notice chosen
            // from the menu starts at 0.
            if (links.showNotice) links.showNotice(notices, chosen, chosen == index ? subIndex : 0);
        } else if (links.hideNotice) {
            links.hideNotice();
        }
        return;
    }
    if (kind == kPickCasualty) {
        if (links.editCasualty && links.editCasualty(index, this)) RedrawAll();
        return;
    }
    CManualNtmList* list = links.manualNotices;
    if (!list || index < 0 || index >= static_cast<int>(list->size()) || !(*list)[index]) return;
    ManualNtmDef& notice = *(*list)[static_cast<std::size_t>(index)];
    // Manual notices are not covered by the DatabaseEdit of RunObjectMenu, so each case that
    // changes one calls this itself.
    const auto saveAndRedraw = [&] {
        SaveManualNoticesAskedFor(*list, this);
        RedrawAll();
    };
    switch (kind) {
    case kPickManualNotice: {
        // The answer is a delete request, 1 for an accepted edit, or anything else for no change.
        // The editor works on the notice itself and is given its number counted from 1.
        const int answer = links.editManualNotice ? links.editManualNotice(notice, index + 1, this)
                                                  : EditManualNotice(notice, index + 1);
        if (answer == CManualNtmDlg::kDeleteRequest) {
            // From here on the reference to the notice must not be used; the save and redraw go
            // through the list alone.
            list->erase(list->begin() + index);
            saveAndRedraw();
        } else if (answer == 1) {
            list->ComputeCentre(index);
            saveAndRedraw();
        }
        return;
    }
    case kPickManualNoticePoint: {
        if (subIndex < 0 || subIndex >= static_cast<int>(notice.m_points.size())) return;
        // Built here rather than by a Build function, because Properties is offered only when a
        // position editor is linked.
        CContextMenu menu;
        if (links.editPosition) menu.Add(1, "Properties");
        menu.Add(2, "Delete");
        const int choice = run(menu, this);
        if (choice == 1 && links.editPosition) {
            // The editor gets a copy, so a cancelled edit leaves the point alone. The centre is
            // derived from the points and is computed anew once the position is stored.
            tagXY position = notice.m_points[static_cast<std::size_t>(subIndex)];
            if (!links.editPosition(position, this)) return;
            notice.m_points[static_cast<std::size_t>(subIndex)] = position;
            list->ComputeCentre(index);
            saveAndRedraw();
        } else if (choice == 2) {
            // Points are held from 0 but shown from 1, so element 0 is asked about as point 1.
            // Only the answer 6 (Yes) goes on to delete it.
            const std::string question = "Do you wish to DELETE\n NTM Boundary point " + std::to_string(subIndex + 1);
            if (GetYN(question, this) != 6) return;
            notice.m_points.erase(notice.m_points.begin() + subIndex);
            list->ComputeCentre(index);
            saveAndRedraw();
        }
        return;
    }
    case kPickManualNoticeLine: {
        tagXY here;
        if (run(BuildInsertMarkMenu(), this) != 1 || !PositionAt(point, here, true)) return;
        // The segment's first point is `subIndex` (1-based); the new point follows it.
        const std::size_t after = std::min<std::size_t>(static_cast<std::size_t>(std::max(subIndex, 1)),
                                                        notice.m_points.size());
        // With four points, a subIndex of 2 inserts between the second and third, and 4 appends at
        // the end. The limits turn a subIndex below 1 into 1, and without any points the insertion
        // is at 0, so the iterator stays within the list.
        notice.m_points.insert(notice.m_points.begin() + static_cast<std::ptrdiff_t>(after), here);
        saveAndRedraw();
        return;
    }
    default: return;
    }
}

// The built-in dialog, used when no editor is linked. It brings the dialog's results down to the
// three answers RunNoticeMenu tells apart: the delete request as it is, 1 for accepted and 0 for
// the rest.
int CQuorlView::EditManualNotice(ManualNtmDef& notice, int number)
{
    CGeoTiffChart& chart = GetDocument()->m_chart;
    CManualNtmDlg dialog(this);
    dialog.SetData(static_cast<std::int16_t>(number), &notice, ChartDatum(),
                   chart.m_displayNumber.empty() ? chart.m_chartNumber : chart.m_displayNumber, chart.m_panelSuffix);
    const int result = dialog.exec();
    return result == CManualNtmDlg::kDeleteRequest ? result : result == QDialog::Accepted ? 1 : 0;
}

// Activation from the menus, under the frame's activation lock; nothing without a vessel.
namespace {

// Runs one change of the active waypoint or route with the context it needs. The lock is held
// until the change returns, and a std::mutex cannot be locked twice by one thread, so the change
// must not call this function again.
template <typename Change>
void ChangeActivation(CRouteList& routes, CWaypointList& waypoints, Change change)
{
    const ChartViewLinksDef& links = CQuorlView::Links();
    if (!links.vessel) return;
    ActivationContext context{routes, waypoints, *links.vessel, links.reloadRollingRoad};
    // Holds nothing unless a lock is linked; in that case the mutex is released when this object
    // goes out of scope, even if the change throws.
    std::unique_lock<std::mutex> hold;
    if (links.activationLock) hold = std::unique_lock<std::mutex>(*links.activationLock);
    change(context);
}

bool ManOverboard() { return CQuorlView::Links().manOverboard && CQuorlView::Links().manOverboard(); }

}  // namespace

// Without a linked editor the answer is 0, which the callers treat like a cancelled dialog, since
// they go on only for 1. They pass full as true for a waypoint of the database and false for a
// point of a route.
int CQuorlView::EditWaypointProperties(CWaypoint& waypoint, bool full)
{
    return Links().editWaypoint ? Links().editWaypoint(waypoint, full, this) : 0;
}

bool CQuorlView::ChooseAttachment(CWaypoint& waypoint)
{
    return Links().chooseAttachment && Links().chooseAttachment(waypoint, this);
}

// For a waypoint the index is its place in the waypoint list; for a point or leg it is that of the
// route, and subIndex is the point, or the leg's first point. The waypoint branch returns before
// any route is looked up, so it works without a route list except for activation.
void CQuorlView::RunRouteMenu(int kind, int index, int subIndex, const QPoint& point)
{
    const auto run = &RunMenu;
    IChartToolObjects& objects = ChartToolObjectsOrNone();
    CWaypointList* waypoints = objects.Waypoints();
    CRouteList* routes = objects.Routes();
    const bool manOverboard = ManOverboard();
    // Called after ChangeActivation has returned, so the redraw and the reload run without the
    // activation lock held here.
    const auto afterActivation = [&] {
        RedrawAll();
        if (Links().reloadRollingRoad) Links().reloadRollingRoad();
    };
    if (kind == kPickWaypoint) {
        CWaypointList* list = waypoints;
        CWaypoint* w = list ? list->GetAt(index) : nullptr;
        if (!w) return;
        const int choice = run(BuildWaypointMenu(manOverboard, list->activeIndex == index, !w->filePath.empty()), this);
        switch (choice) {
        case 1:
            if (EditWaypointProperties(*w, true) != 1) return;
            SaveDatabaseSettings(*list, this);
            RedrawAll();
            return;
        case 2:
            if (!VesselPosition()) {
                UserMessage("There is no active vessel, the waypoint cannot be activated.", this);
                return;
            }
            if (!routes) return;
            // One menu item serves both ways: the active waypoint is deactivated, any other is
            // activated.
            ChangeActivation(*routes, *list, [&](ActivationContext& c) {
                if (list->activeIndex == index)
                    DeactivateWaypoint(c);
                else
                    ActivateDatabaseWaypoint(c, index);
            });
            afterActivation();
            return;
        case 4:
            ChooseAttachment(*w);
            return;
        case 5: ShowWaypointAttachment(*w, this); return;
        case 3: break;
        default: return;
        }
        // Copied, because the waypoint no longer exists after RemoveAt, and the failure message
        // needs the name as well.
        const std::string name = w->name;
        if (GetYN(Quoted("Are you sure you want to remove - ", name, " from the waypoint database?"), this) != 6) return;
        // The active waypoint is deactivated before it is removed, or the activation would go on
        // referring to an entry that is gone. Without a route list no ActivationContext can be
        // built, so only the list's own active index is cleared.
        if (list->activeIndex == index) {
            if (routes)
                ChangeActivation(*routes, *list, [](ActivationContext& c) { DeactivateWaypoint(c); });
            else
                list->SetActiveWaypoint(-1);
        }
        if (list->RemoveAt(index) != 1) {
            ErrorMessage(Quoted("Failed to remove - ", name, " from the waypoint database."), this);
            return;
        }
        if (ProgramOptions.AutoResequenceWaypointNames) list->RenumberDefaultNames();
        RedrawAll();
        return;
    }
    CRoute* route = routes ? routes->GetAt(index) : nullptr;
    if (!route) return;
    // A new point of this route: the next default name, the route label mode, the position.
    const auto newPoint = [&](const tagXY& position) {
        CWaypoint w;
        route->MakeDefaultPointName(w.name);
        w.labelMode = ProgramOptions.RouteLabelMode;
        w.position = position;
        return w;
    };
    if (kind == kPickRoutePoint) {
        const RoutePointDef* p = route->GetPointAt(subIndex);
        if (!p) return;
        // Point numbers are unique only within a route, so the route must be the active one too.
        // The value is kept for the choices below.
        const bool active = route->active && route->activePoint == subIndex;
        const int choice =
            run(BuildRoutePointMenu(manOverboard, active, route->GetPointCount(), !p->waypoint.filePath.empty()), this);
        switch (choice) {
        case 1: {
            // The dialog works on a copy, and SetPoint stores it only after OK.
            RoutePointDef copy = *p;
            if (EditWaypointProperties(copy.waypoint, false) != 1) return;
            route->SetPoint(copy, subIndex);
            SaveDatabaseSettings(*routes, this);
            RedrawAll();
            return;
        }
        case 2:
            if (!VesselPosition()) {
                UserMessage("There is no active vessel, the waypoint cannot be activated.", this);
                return;
            }
            if (!waypoints) return;
            // A route has to be active before one of its points can be. For an active route the
            // activation is skipped and only the point changes; for an inactive one the point is
            // activated only if ActivateRoute succeeds.
            ChangeActivation(*routes, *waypoints, [&](ActivationContext& c) {
                if (active) {
                    DeactivateRoute(c);
                } else if (route->active || ActivateRoute(c, index)) {
                    ActivateRoutePoint(c, subIndex);
                }
            });
            afterActivation();
            return;
        case 4: {
            RoutePointDef copy = *p;
            if (!ChooseAttachment(copy.waypoint)) return;
            route->SetPoint(copy, subIndex);
            return;
        }
        case 5: ShowWaypointAttachment(p->waypoint, this); return;
        case 6:
        case 7: {
            // The new point starts where the clicked one lies. Choice 7 asks for its properties
            // first, and cancelling there leaves the route unchanged.
            CWaypoint w = newPoint(p->waypoint.position);
            if (choice == 7 && EditWaypointProperties(w, false) != 1) return;
            // Noted before the point goes in: a route of four points keeps 4 here while it already
            // counts five.
            ChartToolState().routeLengthBeforeAdding = route->GetPointCount();
            // Only choice 6 on the first point extends the route at its start; in a route of a
            // single point that applies too. Choice 7 always appends.
            const bool front = choice == 6 && subIndex == 1;
            if ((front ? route->PrependPoint(w) : route->AppendPoint(w)) != 1) {
                ErrorMessage(Quoted("Failed to add waypoint - ", w.name, " to route."), this);
                return;
            }
            if (choice == 7) {
                route->RenumberDefaultPointNames();
            } else {
                // From here the new point follows the mouse, never saved until a click places it.
                route->SetFloatingEnd(front ? CRoute::kFirstPointFloats : CRoute::kLastPointFloats);
                // The tool state goes on from this route, so it is named as the edit route before
                // the tool is switched.
                routes->SetEditRoute(index);
                SetToolState(front ? TOOL_PREPEND_ROUTE_POINTS : TOOL_APPEND_ROUTE_POINTS);
            }
            RedrawAll();
            return;
        }
        case 3: break;
        default: return;
        }
        // DeletePoint may leave p pointing at nothing, so the name is copied for the messages.
        const std::string name = p->waypoint.name;
        if (active) {
            WarningMessage("You must de-activate a route point before removing it.", this);
            return;
        }
        if (GetYN(Quoted("Are you sure you want to remove - ", name, " from this route?"), this) != 6) return;
        if (route->DeletePoint(subIndex, true) != 1) {
            ErrorMessage(Quoted("Failed to remove - ", name, " from the route."), this);
            return;
        }
        // The route keeps its active place on the point steered to; the point Man Overboard set
        // aside, when it was this one, gives way to the next (or to the last).
        if (ProgramOptions.AutoResequenceRouteWaypointNames) route->RenumberDefaultPointNames();
        RedrawAll();
        return;
    }
    // The cases that break share the redraw at the end; those that return have changed nothing,
    // were refused or have redrawn already.
    const int choice = run(BuildRouteLegMenu(manOverboard, route->active, route->sailingMethod == 0), this);
    switch (choice) {
    case 1:
        if (objects.EditRoute(index) != 1) return;
        break;
    case 2:
        if (!VesselPosition()) {
            UserMessage("There is no active vessel the route cannot be activated.", this);
            return;
        }
        if (!waypoints) return;
        ChangeActivation(*routes, *waypoints, [&](ActivationContext& c) {
            if (route->active)
                DeactivateRoute(c);
            else
                ActivateRoute(c, index);
        });
        afterActivation();
        return;
    case 3: route->display = false; break;
    case 4: {
        const std::string name = route->name;
        // The active route is named twice. For Home the text reads: "Home" is the active route.
        // Are you sure you want to remove: "Home" from the route database. The line break falls
        // between the two sentences.
        const std::string question =
            route->active ? Quoted("", name, " is the active route.\nAre you sure you want to remove: ") + "\"" + name +
                                "\" from the route database."
                          : Quoted("Are you sure you want to remove: ", name, " from the route database?");
        if (GetYN(question, this) != 6) return;
        // Only after the Yes is the route deactivated, and that before the removal, while its
        // index still holds. Without a waypoint list the route's flag and the list's active index
        // are cleared directly, and both are needed.
        if (route->active) {
            if (waypoints) {
                ChangeActivation(*routes, *waypoints, [](ActivationContext& c) { DeactivateRoute(c); });
            } else {
                route->SetActive(false);
                routes->SetActiveRoute(-1);
            }
            afterActivation();
        }
        if (routes->RemoveAt(index) != 1) {
            ErrorMessage(Quoted("Failed to remove - ", name, " from the route database."), this);
            return;
        }
        break;
    }
    case 5:
        // The active point follows its waypoint; the rolling road shows the legs anew.
        route->Reverse();
        if (route->active && Links().reloadRollingRoad) Links().reloadRollingRoad();
        break;
    case 6: route->SetSailingMethod(route->sailingMethod == 0 ? 1 : 0); break;
    case 7: {
        tagXY here;
        if (!PositionAt(point, here, true)) return;
        // Made after the position is known. On the leg from point 2 to point 3 subIndex is 2, so
        // the new point becomes 3 and the old 3 becomes 4; the default names are then renumbered
        // to follow the new order.
        const CWaypoint w = newPoint(here);
        // After the leg's first point.
        if (route->InsertPoint(w, subIndex + 1) != 1) {
            ErrorMessage(Quoted("Failed to add waypoint - ", w.name, " to route."), this);
            return;
        }
        route->RenumberDefaultPointNames();
        break;
    }
    default: return;
    }
    RedrawAll();
}

// Handles a boundary's marks, edges and area. No case saves here: the changes are picked up by the
// DatabaseEdit when the method returns to RunObjectMenu.
void CQuorlView::RunBoundaryMenu(int kind, int index, int subIndex, const QPoint& point)
{
    const auto run = &RunMenu;
    CBoundaryList* boundaries = ChartToolObjectsOrNone().Boundaries();
    CBoundary* boundary = boundaries ? boundaries->GetAt(index) : nullptr;
    if (!boundary) return;
    if (kind == kPickBoundaryMark) {
        const BoundaryMarkDef* mark = boundary->GetMark(subIndex);
        if (!mark) return;
        const int choice = run(BuildBoundaryMarkMenu(boundary->GetMarkCount()), this);
        if (choice == 1) {
            // The editor is given the two numbers and not the mark itself. No editor, or any
            // answer but 1, ends without a redraw.
            if (!Links().editBoundaryMark || Links().editBoundaryMark(index, subIndex, this) != 1) return;
            RedrawAll();
            return;
        }
        if (choice != 2) return;
        // Copied before RemoveMark, after which the mark pointer must not be used.
        const std::string name = mark->name;
        if (GetYN(Quoted("Are you sure you want to remove the boundary mark - ", name, "?"), this) != 6) return;
        if (boundary->RemoveMark(subIndex) != 1) {
            ErrorMessage(Quoted("Failed to remove boundary mark - ", name, "."), this);
            return;
        }
        RedrawAll();
        return;
    }
    if (kind == kPickBoundaryEdge) {
        tagXY here;
        if (run(BuildInsertMarkMenu(), this) != 1 || !PositionAt(point, here, true)) return;
        BoundaryMarkDef mark;
        // InitMark comes first, so that it cannot overwrite the name, label mode and position set
        // after it.
        CBoundary::InitMark(mark);
        boundary->MakeDefaultMarkName(mark.name);
        mark.labelMode = ProgramOptions.BoundaryLabelMode;
        mark.position = here;
        // After the edge's first mark.
        if (boundary->InsertMark(mark, subIndex + 1) != 1) {
            ErrorMessage(Quoted("Failed to insert mark into boundary - ", boundary->name, "."), this);
            return;
        }
        RedrawAll();
        return;
    }
    switch (run(BuildBoundaryAreaMenu(boundary->alarmOnEntry), this)) {
    case 1:
        if (!Links().editBoundary || Links().editBoundary(index, this) != 1) return;
        break;
    case 2: {
        // RemoveAt takes the boundary away, so its name is copied for the question and the failure
        // message.
        const std::string name = boundary->name;
        if (GetYN(Quoted("Are you sure you want to remove - ", name, " from the boundary database?"), this) != 6) return;
        if (boundaries->RemoveAt(index) != 1) {
            ErrorMessage(Quoted("Failed to remove - ", name, " from the boundary database."), this);
            return;
        }
        break;
    }
    case 3: boundary->SetDisplay(false); break;
    case 4: boundary->SetAlarmOnEntry(!boundary->alarmOnEntry); break;
    default: return;
    }
    RedrawAll();
}

// Builds two lists in step, the names to choose from and the positions to centre on, so that one
// index serves both. Every object must add to both, even one without a position.
void CQuorlView::CentreOnListObject(int which)
{
    IChartToolObjects& objects = ChartToolObjectsOrNone();
    std::vector<std::string> names;
    std::vector<tagXY> positions;
    const char* title = "";
    if (which == CentreOnWaypointKind && objects.Waypoints()) {
        title = "Select Waypoint To Centre On";
        // These lists count from 1 and the vectors from 0, so choosing element 0 means object 1.
        for (int i = 1; i <= objects.Waypoints()->GetCount(); ++i) {
            names.push_back(objects.Waypoints()->GetAt(i)->name);
            positions.push_back(objects.Waypoints()->GetAt(i)->position);
        }
    } else if (which == CentreOnRouteKind && objects.Routes()) {
        title = "Select Route To Centre On";
        for (int i = 1; i <= objects.Routes()->GetCount(); ++i) {
            const CRoute& route = *objects.Routes()->GetAt(i);
            names.push_back(route.name);
            // A route is centred on its first point and a boundary on its first mark. One that has
            // none gets kNoValue, which keeps it in the list and in step with its name.
            positions.push_back(route.GetPointAt(1) ? route.GetPointAt(1)->waypoint.position : tagXY{kNoValue, kNoValue});
        }
    } else if (which == CentreOnBoundaryKind && objects.Boundaries()) {
        title = "Select Boundary To Centre On";
        for (int i = 1; i <= objects.Boundaries()->GetCount(); ++i) {
            const CBoundary& boundary = *objects.Boundaries()->GetAt(i);
            names.push_back(boundary.name);
            positions.push_back(boundary.GetMark(1) ? boundary.GetMark(1)->position : tagXY{kNoValue, kNoValue});
        }
    }
    // Without the list asked for, or with an empty one, no chooser is opened.
    if (names.empty()) return;
    const std::optional<int> chosen = ChooseFromList(title, names);
    // No value means that nothing was chosen; the range is tested before the number is used as an
    // index.
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(positions.size())) return;
    const tagXY& p = positions[*chosen];
    // An object without a position (a route without points) leaves the chart where it is.
    if (p.x == kNoValue || p.y == kNoValue) return;
    const double centre[2] = {p.x, p.y};
    GetDocument()->m_chart.CentreOn(centre);
    RedrawThis();
}
