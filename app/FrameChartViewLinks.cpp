/*
 * Fills the set of links that CQuorlView::Links() hands out, so that the chart windows can reach
 * the main frame's objects and dialogs without knowing the frame. Plain pointers are copied in
 * once, while the callbacks ask the frame for its objects each time they run. The set is shared
 * program state that outlives the frame: callbacks that need the frame first test a guarded
 * pointer to it, and a handler on the frame's destroyed signal sets pointers back to null. The
 * print layers and the view window links are connected at the end, the latter into the same set.
 */
#include "app/FrameChartViewLinks.h"

#include <QPointer>

#include "app/DatabaseFileDialogs.h"
#include "app/FramePrintLayers.h"
#include "app/FrameViewWindowLinks.h"
#include "app/MainFrame.h"
#include "charts/ChartFavourites.h"
#include "charts/qt/LabelDrawing.h"
#include "chartview/QuorlView.h"
#include "foundation/AngleText.h"
#include "outside/declinor/Declinor.h"
#include "outside/overlays/OverlayFinderDialogs.h"
#include "outside/overlays/WindFarmWindows.h"
#include "outside/overlays/WreckProperties.h"
#include "overlays/Wrecks.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "instruments/Vessel.h"
#include "routes/BoundaryList.h"
#include "routes/qt/BoundaryMarkSheet.h"
#include "routes/qt/BoundarySheet.h"
#include "routes/qt/PositionEntryDlg.h"
#include "routes/qt/WaypointSheet.h"
#include "foundation/DateTime.h"
#include "foundation/ProgramOptions.h"
#include "tides/Casualty.h"
#include "tides/CasualtyEditor.h"
#include "tides/qt/CasualtyDialogs.h"

// Call this once the frame's objects exist, since their addresses are taken at once. An earlier
// frame must be gone by then: its destroyed handler clears the shared pointers without asking
// whose they are.
void ConnectFrameChartViewLinks(CMainFrame& frame)
{
    // QPointer turns null by itself when the frame is destroyed. The callbacks copy it because
    // they stay in the shared links and could still be called afterwards.
    QPointer<CMainFrame> guarded(&frame);
    ChartViewLinksDef& links = CQuorlView::Links();
    links.favourites = frame.GetChartFavourites();
    links.ais = frame.GetAis();
    links.manualNotices = frame.GetManualNtmList();
    links.casualties = frame.GetCasualty();
    links.printOptions = frame.GetPrintOptions();
    links.scalePaneUpdate = [guarded] {
        if (guarded) guarded->UpdateScalePane();
    };
    links.goToRecorded = [guarded](const tagXY& position) {
        if (guarded) guarded->SetGoToPosition(position);
    };
    // A casualty picked on the chart: its dialog on the list's record, which is put back as it
    // was when the dialog is cancelled; a delete request removes it.
    links.editCasualty = [guarded](int index, QWidget* parent) {
        if (!guarded) return false;
        CCasualty& list = *guarded->GetCasualty();
        if (index < 0 || index >= static_cast<int>(list.casualties.size())) return false;
        // A copy, not a reference: the editor below is given the list itself, so the record may
        // have changed by the time the dialog is cancelled.
        const CasualtyDef kept = list.casualties[static_cast<std::size_t>(index)];
        CCasualtyEditor editor(list, guarded->GetDatum(), static_cast<std::size_t>(index), true,
                               [] { return GetLocalSeconds(); });
        CCasualtyDlg dialog(editor, {}, parent);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        if (accepted) return true;
        // A delete request closes the dialog without accepting it, so it has to be told from a
        // cancel before the old record is put back. Erasing moves the later records down: with
        // three casualties, deleting index 1 makes the old index 2 the new index 1. True is
        // returned for an accepted edit and for a deletion, false for a cancel.
        if (dialog.Deleted()) {
            list.casualties.erase(list.casualties.begin() + index);
            return true;
        }
        list.casualties[static_cast<std::size_t>(index)] = kept;
        return false;
    };
    // Go To asks with the position entry dialog, offering the waypoints, routes and AIS targets.
    links.positionEntry = [guarded](const tagXY& start) -> std::optional<tagXY> {
        if (!guarded) return std::nullopt;
        // The dialog works on this copy. Any result but 1 gives an empty optional, so a caller
        // cannot take the unchanged start for an answer.
        tagXY position = start;
        if (PositionEntry("Enter Position", position, &::GetWaypointList(), &::GetRouteList(), guarded->GetAis(),
                          guarded->GetDatum(), guarded) != 1)
            return std::nullopt;
        return position;
    };
    // Activation and the property dialogs of the objects under the cursor.
    links.vessel = frame.GetVessel();
    // The address of the frame's own mutex, so that whoever locks through the link and whoever
    // locks through the frame exclude each other.
    links.activationLock = &frame.GetSharedMutex();
    links.manOverboard = [guarded] { return guarded && guarded->GetVessel()->IsManOverboard(); };
    links.editWaypoint = [guarded](CWaypoint& waypoint, bool full, QWidget* parent) {
        if (!guarded) return 0;
        // The symbol size belongs to the waypoint list, not to this one waypoint, so its address
        // is passed for the full form of the dialog and null otherwise.
        return EditWaypoint(waypoint, full, guarded->GetDatum(), full ? &::GetWaypointList().symbolSize : nullptr, parent);
    };
    links.editBoundary = [guarded](int index, QWidget* parent) {
        CBoundaryList& list = ::GetBoundaryList();
        CBoundary* boundary = list.GetAt(index);
        if (!guarded || !boundary) return 0;
        return EditBoundary(*boundary, list, guarded->GetDatum(), parent);
    };
    links.editBoundaryMark = [guarded](int index, int mark, QWidget* parent) {
        CBoundary* boundary = ::GetBoundaryList().GetAt(index);
        // The mark is looked up only in a boundary that was found; a missing boundary, mark or
        // frame gives 0 and no dialog.
        BoundaryMarkDef* found = boundary ? boundary->GetMark(mark) : nullptr;
        if (!guarded || !found) return 0;
        return EditBoundaryMark(*boundary, *found, guarded->GetDatum(), parent);
    };
    links.chooseAttachment = [](CWaypoint& waypoint, QWidget*) {
        std::string path;
        // The waypoint keeps its old path unless a file was chosen. Nothing here needs the frame,
        // so it is not guarded.
        if (!dbfiles::SelectAttachmentFile(path)) return false;
        waypoint.filePath = path;
        return true;
    };
    links.ownVessel = frame.GetVessel();
    links.tides = frame.GetNP159();
    links.standardPorts = frame.GetStandardPortList();
    links.diamonds = frame.GetTidalDiamond();
    links.wrecks = frame.GetWreckSearchList();
    links.windFarms = frame.GetTurbines();
    links.windFarmBoundaries = frame.GetWindFarmBoundaries();
    links.fishSafe = frame.GetFishSafe();
    links.updateAisPanes = [guarded] {
        if (guarded) guarded->UpdateAisPanes();
    };
    // The wind-farm menu: display settings, the current boundary's points and the current farm's
    // turbines.
    links.windFarmCommand = [guarded](const std::string& command, QWidget* parent) {
        if (!guarded) return;
        if (command == "Display Settings") {
            // Redraws the views only when the settings call reports true. The commands are
            // compared by their exact text, and an unknown one does nothing.
            if (WindFarmSettings(guarded->GetTurbines(), guarded->GetWindFarmBoundaries())) guarded->RefreshAllViews(true);
        } else if (command == "Boundary") {
            WindFarmBoundaryCoordinates(guarded->GetWindFarmBoundaries(), guarded->GetDatum(), parent);
        } else if (command == "Properties") {
            TurbineProperties(guarded->GetTurbines(), guarded->GetDatum(), parent);
        }
    };
    links.wreckProperties = [guarded](int index, QWidget* parent) {
        CWreckList* wrecks = guarded ? guarded->GetWreckSearchList() : nullptr;
        // The order of the tests matters: the list may be null, the index is checked against its
        // size before it is used, and the entry itself may be null.
        if (!wrecks || index < 0 || index >= static_cast<int>(wrecks->size()) || !(*wrecks)[index]) return;
        DisplayWreckProperties(*(*wrecks)[index], guarded->GetDatum(), parent);
    };
    links.startWreckSearch = [guarded] {
        if (guarded) guarded->StartWreckThread(true);
    };
    links.kisOrca = frame.GetKisOrca();
    links.editVessel = [guarded](QWidget* parent) {
        if (guarded) (void)guarded->EditVesselProperties(parent);  // the sheet's OK does what follows it
    };
    links.magneticVariation = [guarded](const tagXY& position) {
        if (!guarded) return;
        // Positions hold longitude in x and latitude in y; the text puts latitude first.
        const std::string where =
            FormatUserAngle(position.y, ANGLE_LATITUDE) + "  " + FormatUserAngle(position.x, ANGLE_LONGITUDE);
        ShowMagVarAtLocation(*guarded->GetMagVar(), position, where, guarded);
    };
    links.savePrintOptions = [](const PrintOptionsDef& options) { return SavePrintOptions(options); };
    // Chart outlines follow the frame's chart-boundary settings (View > Chart Boundaries);
    // labels and distances on the charts use the program's datum.
    CQuorlView::SetChartOutlineSettings(frame.GetChartBoundary());
    CQuorlView::SetChartDatum(frame.GetDatum());
    ConnectFramePrintLayers(frame);
    ConnectFrameViewWindowLinks(frame, links);
    // Runs from the QObject part of the destructor, when the CMainFrame part is already gone. It
    // therefore captures nothing and touches only the shared links and the view's static settings.
    // The guarded pointers are null by then, so callbacks left in place return early.
    QObject::connect(&frame, &QObject::destroyed, [] {
        ChartViewLinksDef& gone = CQuorlView::Links();
        CQuorlView::SetChartOutlineSettings(nullptr);
        CQuorlView::SetChartDatum(nullptr);
        gone.ais = nullptr;
        gone.manualNotices = nullptr;
        gone.casualties = nullptr;
        gone.printOptions = nullptr;
        gone.vessel = nullptr;
        gone.ownVessel = nullptr;
        gone.tides = nullptr;
        gone.standardPorts = nullptr;
        gone.diamonds = nullptr;
        gone.wrecks = nullptr;
        gone.windFarms = nullptr;
        gone.windFarmBoundaries = nullptr;
        gone.fishSafe = nullptr;
        gone.kisOrca = nullptr;
        gone.activationLock = nullptr;
    });
}
