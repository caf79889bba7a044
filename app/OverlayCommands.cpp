// The Overlays menu with the overlay buttons of the nav aids, AIS and wrecks tool bars: GPX,
// KMZ, CSV, shape-file, fishing-plotter, route position list, wind-farm, offshore-structure,
// sea-area and wreck overlays, their loaders and finders, and the AIS base station.
#include "app/CommandMenus.h"
#include "app/DatabaseFileDialogs.h"
#include "app/MainFrame.h"

#include "app/ChildFrame.h"
#include "charts/NoticePages.h"
#include "foundation/DataFolders.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "outside/aislib/BaseStationDlg.h"
#include "outside/notifex/Notifex.h"
#include "outside/overlays/InstallOverlays.h"
#include "outside/overlays/OverlayFileLists.h"
#include "outside/overlays/OverlayFinderDialogs.h"
#include "outside/overlays/SeaAreasSetup.h"
#include "overlays/CsvLatLon.h"
#include "overlays/Gpx.h"
#include "overlays/GpxImport.h"
#include "overlays/Kml.h"
#include "overlays/SeaAreas.h"
#include "overlays/Shape.h"
#include "overlays/WreckCommands.h"
#include "overlays/qt/GpxDialogs.h"
#include "overlays/qt/ImportShapeFileDialog.h"
#include "overlays/qt/LoadCsvDlg.h"
#include "overlays/qt/OlexDialog.h"
#include "overlays/qt/WreckSearchDlg.h"
#include "routes/BoundaryList.h"
#include "routes/DatabaseSaves.h"
#include "routes/RouteList.h"
#include "routes/Waypoint.h"
#include "routes/WaypointList.h"
#include "routes/qt/RPLDlg.h"

#include <QMenuBar>
#include <QToolBar>

#include <filesystem>

using namespace menurules;

namespace {

constexpr unsigned kInformationBoxStyle = 0x40;

// Carries a wreck item's three fields over in the order of ItemState, so that wreck rules and the
// other overlay rules can answer through one callback.
ItemState FromWreckItem(const WreckMenuItem& item) { return {item.enabled, item.checked, item.text}; }

// Cuts blanks, tabs and line ends from both ends. For two spaces, "a.gpx" and a newline, first is
// 2 and the last kept position is 6, so 6 - 2 + 1 = 5 characters are taken. Text that is all blank
// returns early, since there is no first position to count from.
std::string TrimmedText(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The question a GPX import asks before a database is replaced.
bool AskToReplace(const std::string& question, QWidget* parent) { return GetYN(question, parent) == notifex::kYes; }

}  // namespace

// Taken afresh both when the menu opens and when a command runs, so that a command is judged by
// the data as it is then and not as it was when the menu was last shown.
OverlayState CMainFrame::OverlayMenuState() const
{
    OverlayState s;
    s.programMode = ProgramOptions.ProgramMode;
    s.gpxHasData = gpx_.HasData();
    s.gpxTracks = static_cast<int>(gpx_.tracks.size());
    // The leading :: picks the global functions, which give references; inside this class the
    // plain names would find the frame's own members.
    s.waypoints = ::GetWaypointList().GetCount();
    s.routes = ::GetRouteList().GetCount();
    s.boundaries = ::GetBoundaryList().GetCount();
    s.windFarmBoundaries = static_cast<int>(windFarmBoundaries_.size());
    s.windFarmTitle = windFarmBoundaries_.title;
    s.structures = static_cast<int>(structures_.size());
    return s;
}

// Builds the menu, then connects it once for refreshing and once for commands. The tool bars must
// exist beforehand, because the wind farm and wreck buttons are added to them at the end.
void CMainFrame::CreateOverlaysMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Overlays"));
    menu->setObjectName(QStringLiteral("OverlaysMenu"));
    AddMenuCommand(menu, kAisBaseStation, "AIS Base Station");
    menu->addSeparator();
    QMenu* solent = menu->addMenu(QStringLiteral("Solent Marks"));
    AddMenuCommand(solent, kSolentMarksPage, "Download from SCRA website");
    AddMenuCommand(solent, kSolentMarksImport, "Load and convert to Waypoint File");
    QMenu* csv = menu->addMenu(QStringLiteral("CSV Files"));
    AddMenuCommand(csv, kCsvOverlayLoad, "Load and Display");
    QMenu* gpx = menu->addMenu(QStringLiteral("GPX"));
    AddMenuCommand(gpx, kGpxLoad, "Load and Display");
    AddMenuCommand(gpx, kGpxClose, "Close");
    gpx->addSeparator();
    AddMenuCommand(gpx, kGpxExport, "Export Waypoint, Routes and Boundaries to GPX");
    gpx->addSeparator();
    AddMenuCommand(gpx, kGpxSelectTracks, "Select Tracks to Display");
    AddMenuCommand(gpx, kGpxListTracks, "List Track Co-ordinates");
    QMenu* kml = menu->addMenu(QStringLiteral("KMZ/KML Files"));
    AddMenuCommand(kml, kKmlLoad, "Load and Display");
    AddMenuCommand(menu, kRoutePositionLists, "RPL");
    QMenu* fishing = menu->addMenu(QStringLiteral("FishSAFE / KIS-ORCA"));
    AddMenuCommand(fishing, kFishSafePage, "Download FishSAFE");
    AddMenuCommand(fishing, kKisOrcaPage, "Download KIS-ORCA");
    AddMenuCommand(fishing, kFishingPlotterSetup, "Setup Data");
    QMenu* shape = menu->addMenu(QStringLiteral("Shape File"));
    AddMenuCommand(shape, kShapeImport, "Convert Shape File to Waypoint, Routes and Boundaries");
    AddMenuCommand(shape, kShapeDisplay, "Display Shape Files");
    QMenu* windFarms = menu->addMenu(QStringLiteral("Wind Farms"));
    AddMenuCommand(windFarms, kWindFarmFile, "Wind Farm File");
    windFarms->addSeparator();
    AddMenuCommand(windFarms, kWindFarmFind, "Find");
    AddMenuCommand(windFarms, kWindFarmProperties, "Properties");
    QMenu* structures = menu->addMenu(QStringLiteral("Offshore Structures"));
    AddMenuCommand(structures, kStructureFile, "Offshore Structure File");
    structures->addSeparator();
    AddMenuCommand(structures, kStructureFind, "Find");
    AddMenuCommand(structures, kStructureProperties, "Properties");
    AddMenuCommand(menu, kSeaAreas, "Sea Areas");
    QMenu* wrecks = menu->addMenu(QStringLiteral("Wrecks"));
    AddMenuCommand(wrecks, kWreckFile, "Wreck File");
    wrecks->addSeparator();
    // The xxx in this text and the next only holds a place: DisplayWrecksItem and
    // DisplayObstructionsItem supply a text along with the state when the menu is about to open.
    AddMenuCommand(wrecks, kDisplayWrecks, "Display xxx Wrecks", true);
    AddMenuCommand(wrecks, kDisplayObstructions, "Display xxx Obstructions", true);
    AddMenuCommand(wrecks, kWreckLabels, "Show Label", true);
    AddMenuCommand(wrecks, kWreckSearchArea, "Show Search Area", true);
    AddMenuCommand(wrecks, kWreckSearchAreaByMouse, "Start Search Area with Mouse");
    wrecks->addSeparator();
    AddMenuCommand(wrecks, kWreckFind, "Find (Position/Name/Year)");
    AddMenuCommand(wrecks, kWreckSearch, "Search (Waypoint/Route/Boundary)");

    // Runs at each opening of the menu. The wreck items are worked out from the wreck data and
    // search settings, and every other id falls through to OverlayItem. The state is a local taken
    // by reference, so the inner callback may be used only while this handler runs.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        const OverlayState state = OverlayMenuState();
        UpdateMenuItems(menu, [this, &state](int id) {
            switch (id) {
            case kWreckFile: return FromWreckItem(WreckFileItem(wrecks_));
            case kDisplayWrecks: return FromWreckItem(DisplayWrecksItem(wrecks_, wreckSearch_));
            case kDisplayObstructions: return FromWreckItem(DisplayObstructionsItem(wrecks_, wreckSearch_));
            case kWreckLabels: return FromWreckItem(ShowLabelItem(wrecks_, wreckSearch_));
            case kWreckSearchArea: return FromWreckItem(ShowSearchAreaItem(wrecks_, wreckSearch_));
            case kWreckFind: return FromWreckItem(FindWrecksItem(wrecks_));
            case kWreckSearch: return FromWreckItem(SearchWrecksItem(wrecks_));
            default: return OverlayItem(id, state);
            }
        });
    });
    // A Qt menu also emits triggered for the actions of its sub-menus, so this one connection
    // serves the whole tree. Actions without a stored id are ignored.
    connect(menu, &QMenu::triggered, this, [this](QAction* a) {
        if (a->data().isValid()) OnOverlayCommand(a->data().toInt());
    });

    // The nav aids tool bar's wind farms, the wrecks tool bar's wrecks on/off, and the AIS
    // tool bar's base station.
    const std::pair<int, const char*> buttons[] = {{kWindFarmButton, "Wind Farms"}, {kWrecksButton, "Wrecks"}};
    // Matched to the buttons above by position: Wind Farms goes on the nav aids bar and Wrecks on
    // the wreck bar.
    const int bars[] = {framelayout::kNavAids, framelayout::kWreck};
    for (int i = 0; i < 2; ++i) {
        QAction* button = toolBars_[bars[i]]->addAction(QString::fromLatin1(buttons[i].second));
        // The id is stored twice, in the object name after "ID_" and as the action's data. The
        // click handler uses neither but its own copy of the id.
        button->setObjectName(QStringLiteral("ID_%1").arg(buttons[i].first));
        button->setData(buttons[i].first);
        const int id = buttons[i].first;
        connect(button, &QAction::triggered, this, [this, id] { OnOverlayCommand(id); });
    }
    if (QAction* baseStation = FindCommand(kAisBaseStation))
        connect(baseStation, &QAction::triggered, this, [this] { OnOverlayCommand(kAisBaseStation); });
}

// Does nothing when no chart window is active or when its active view is not a CQuorlView, for
// which qobject_cast gives null. The finders can therefore call it without checking for a chart.
void CMainFrame::GoToActiveView(const tagXY& position)
{
    CChildFrame* frame = GetActiveChartFrame();
    if (auto* view = frame ? qobject_cast<CQuorlView*>(frame->GetActiveView()) : nullptr) view->GoToPosition(position);
}

// Menu items and tool bar buttons all end here. A command passes the enabled rule first, then the
// web page commands are dealt with and return, and only the remainder reaches the switch.
void CMainFrame::OnOverlayCommand(int command)
{
    const OverlayState state = OverlayMenuState();
    // The tool bar buttons can be clicked without the menu having been opened, so the rule is
    // applied again here. A disabled command is dropped without a message. The button ids pass
    // through OverlayItem as well and need to be enabled there.
    if (!OverlayItem(command, state).enabled) return;
    const std::string page = OverlayWebPageOf(command);
    // A page name means that opening the page is the whole command, which is why the page commands
    // have no case in the switch below.
    if (!page.empty()) {
        // Tested before the warning, so that nobody has to answer it for a page that cannot be
        // reached.
        if (!noticepages::InternetReachable()) {
            ErrorMessage(kNoInternetText, this);
            return;
        }
        // The Solent marks page is the one web page opened without this warning.
        if (command != kSolentMarksPage) WarningMessage(kOlexWarningText, this);
        // Opening can still fail after the connection test has passed, and the same message then
        // covers it.
        if (!OpenNoticePage(page)) ErrorMessage(kNoInternetText, this);
        return;
    }
    // Shared by the find cases, which read it only after their finder has returned true.
    tagXY found;
    switch (command) {
    case kAisBaseStation:
        // The casualties' ranges and bearings follow the station's position, whatever the ending.
        EditBaseStation(baseStation_, &datum_, this);
        casualties_.UpdateRangeBearing(baseStation_.position);
        RefreshAllViews(false);
        break;
    case kSolentMarksImport: ImportSolentMarks(); break;
    case kCsvOverlayLoad: OnLoadCsvOverlay(GetCsvLatLon(), [this] { RefreshAllViews(true); }, this); break;
    case kGpxLoad: ImportGpxFile(); break;
    case kGpxClose:
        // The title is still needed by the call, so it is cleared afterwards, and only when the
        // overlay was really closed. On false the overlay, its title and the views stay as they
        // are.
        if (CloseGpxOverlay(gpx_, gpxTitle_, ::GetWaypointList(), ::GetRouteList())) {
            gpxTitle_.clear();
            RefreshAllViews(true);
        }
        break;
    // Cases that declare a dialog need their own braces: C++ does not let a jump to a later case
    // label pass over an initialised local, and the braces also destroy the dialog before the
    // switch is left.
    case kGpxExport: {
        CExportToGPX dialog(::GetWaypointList(), ::GetRouteList(), ::GetBoundaryList(), this);
        dialog.exec();
        break;
    }
    case kGpxSelectTracks: {
        CGpxTracksDlg dialog(gpx_, this);
        if (dialog.exec() == QDialog::Accepted) RefreshAllViews(true);
        break;
    }
    case kGpxListTracks: {
        CGpxTracksDisplayDlg dialog(gpx_, this);
        dialog.exec();
        break;
    }
    case kKmlLoad:
        if (KMLLoad(this, GetKmlFileList())) RefreshAllViews(true);
        break;
    case kRoutePositionLists: {
        // The dialog is given the frame's own lists. Its result is not looked at, so the views are
        // redrawn however it is closed.
        CRPLDlg dialog(routePositionLists_, datum_, this);
        dialog.exec();
        RefreshAllViews(true);
        break;
    }
    case kFishingPlotterSetup: {
        COlexDlg dialog(fishSafe_, kisOrca_, this);
        if (dialog.exec() == QDialog::Accepted) RefreshAllViews(true);
        break;
    }
    case kShapeImport: {
        CImportShapeFileDlg dialog(::GetWaypointList(), ::GetRouteList(), ::GetBoundaryList(), this);
        if (dialog.exec() == QDialog::Accepted) RefreshAllViews(true);
        break;
    }
    case kShapeDisplay:
        if (ShapeLoad(this, GetShapeFileList())) RefreshAllViews(true);
        break;
    // The file items tell what is loaded, or where the program looks for it.
    case kWindFarmFile:
        // The report gets the count and title of what is loaded together with the overlays folder,
        // so that it can speak of either the data or the place to put it.
        MyMessageBox("Wind Farm File",
                     OverlayFileReport("wind farms", static_cast<int>(windFarmBoundaries_.size()), windFarmBoundaries_.title,
                                       "Windfarms", GetOverlaysFolder()),
                     this, kInformationBoxStyle);
        break;
    case kWreckFile:
        MyMessageBox("Wreck File",
                     OverlayFileReport("wrecks and obstructions", static_cast<int>(wrecks_.size()), wrecks_.title, "Wrecks",
                                       GetOverlaysFolder()),
                     this, kInformationBoxStyle);
        break;
    case kWindFarmFind:
        // When the finder returns false the view stays where it is.
        if (FindWindFarm(&turbines_, found)) GoToActiveView(found);
        break;
    // The menu's Properties item and the tool bar button open the same settings, which cover the
    // turbines and the farm boundaries together.
    case kWindFarmProperties:
    case kWindFarmButton:
        if (WindFarmSettings(&turbines_, &windFarmBoundaries_)) RefreshAllViews(true);
        break;
    case kStructureFind:
        if (FindOffshoreStructure(&structures_, found)) GoToActiveView(found);
        break;
    case kStructureProperties:
        if (OffshoreStructuresSettings(&structures_)) RefreshAllViews(true);
        break;
    case kSeaAreas:
        if (SeaAreasSetup(this, GetSeaAreas())) RefreshAllViews(true);
        break;
    case kDisplayWrecks:
        // The toggles work on wreckSearch_ and their result decides whether the views are redrawn.
        if (ToggleShowWrecks(wreckSearch_)) RefreshAllViews(false);
        break;
    case kDisplayObstructions:
        if (ToggleShowObstructions(wreckSearch_)) RefreshAllViews(false);
        break;
    // The button switches wrecks and obstructions with a single call, whereas the two menu items
    // above act on one kind each.
    case kWrecksButton:
        if (ToggleWrecksAndObstructions(wreckSearch_)) RefreshAllViews(false);
        break;
    case kWreckLabels:
        if (ToggleWreckLabels(wreckSearch_)) RefreshAllViews(true);
        break;
    case kWreckSearchArea: ToggleWreckSearchArea(wreckSearch_); break;
    case kWreckSearchAreaByMouse: {
        // The tool state is set through the class, not through one view, so it is set even when no
        // chart window is active; only the cursor shape needs a view. Both display flags are
        // turned on and saved, so an area started by mouse does not begin with either kind hidden.
        CQuorlView::SetToolState(TOOL_WRECK_SEARCH_START);
        wreckSearch_.showWrecks = true;
        wreckSearch_.showObstructions = true;
        wreckSearch_.SaveSettings();
        CChildFrame* frame = GetActiveChartFrame();
        if (auto* view = frame ? qobject_cast<CQuorlView*>(frame->GetActiveView()) : nullptr) view->SetCursorShape(3);
        break;
    }
    case kWreckFind:
        // The check at the top goes through OverlayItem, while the menu takes the state of this
        // item from FindWrecksItem. Asking that rule here keeps the command in step with what the
        // menu shows; the search case below does the same.
        if (!FindWrecksItem(wrecks_).enabled) break;
        if (WreckFinder(&wrecks_, &wreckSearch_, &datum_, found)) GoToActiveView(found);
        break;
    case kWreckSearch: {
        if (!SearchWrecksItem(wrecks_).enabled) break;
        // The answer depends on the wrecks and on how many waypoints, routes, route position lists
        // and boundaries there are to search around. Two of the outcomes end in a message, and
        // only kDialog opens the search.
        switch (StartWreckSearch(wrecks_, ::GetWaypointList().GetCount(), ::GetRouteList().GetCount(),
                                 static_cast<int>(routePositionLists_.size()), ::GetBoundaryList().GetCount())) {
        case WreckSearchStart::kNoWrecks: ErrorMessage(kNoWrecksText, this); break;
        case WreckSearchStart::kNoObjects: WarningMessage(kNoSearchDataText, this); break;
        case WreckSearchStart::kDialog: {
            // Holds addresses, not copies, of the lists and the datum, and must itself outlive the
            // dialog that is built from it.
            const WreckSearchSources sources{&::GetWaypointList(), &::GetRouteList(), &routePositionLists_,
                                             &::GetBoundaryList(), &datum_};
            CWreckSearchDlg dialog(sources, wrecks_, wreckSearch_, this);
            // An accepted dialog leaves the centre to show in wreckSearch_. The position takes
            // longitude first, then latitude; swapping them would send the view to the wrong
            // place.
            if (dialog.exec() == QDialog::Accepted)
                GoToActiveView({wreckSearch_.centreLongitude, wreckSearch_.centreLatitude});
            break;
        }
        }
        break;
    }
    default: break;
    }
}

// Asks for the GPX file; false (after the warning for an empty name) when there is none.
static bool ChooseGpxFile(const CMainFrame::OverlayFileChooser& chooser, const GpxOpenDialog& dialog, QWidget* parent,
                          std::string& path)
{
    // A chooser set on the frame takes the place of the file dialog. Either one fills path and
    // returns false when nothing was chosen, which ends the import without a warning.
    const bool chosen = chooser ? chooser(dialog, path)
                                : dbfiles::ShowOpenFileDialog(dialog.title, path, parent, dialog.filter, "GPX");
    if (!chosen) return false;
    // Trimmed before the test, so a name of blanks only counts as empty: it brings the warning and
    // returns false.
    path = TrimmedText(path);
    if (path.empty()) {
        WarningMessage(dialog.emptyNameWarning, parent);
        return false;
    }
    return true;
}

// Reads the chosen GPX file and says what went wrong, one box for each thing: a file refused
// for its size has been said by its refusal, one that cannot be read is said by its error, and
// points and fields it held that could not be read are told once while the rest loads. False
// when nothing was read.
static bool ReadChosenGpxFile(CGPX& gpx, const std::string& path, QWidget* parent)
{
    if (!gpx.Read(path)) {
        if (!gpx.GetError().empty()) ErrorMessage(gpx.GetError(), parent);
        return false;
    }
    // A warning does not stop the import: the caller still gets true and goes on with what was
    // read.
    if (!gpx.GetWarning().empty()) WarningMessage(gpx.GetWarning(), parent);
    return true;
}

// A GPX or Solent marks import whose database could not be written imported nothing: one box
// names the database and why (a refusal was said by its writer).
static void SayGpxImportNotWritten(const GpxImportResult& result, QWidget* parent)
{
    // There are three endings: written and refused both stay silent here, and only a write that
    // failed without a refusal is reported.
    if (!result.written && !result.refused)
        SayDatabaseNotWritten(result.failedKind, result.failedPath, result.failedReason, kNothingKept, parent);
}

// Reads into the frame's own gpx_, so the same data serves as the overlay and as the source for
// the databases. Choosing, reading and importing follow in that order, and a failure in either of
// the first two returns before a database is touched.
void CMainFrame::ImportGpxFile()
{
    std::string path;
    if (!ChooseGpxFile(overlayFileChooser_, kGpxOpen, this, path)) return;
    if (!ReadChosenGpxFile(gpx_, path, this)) return;
    // Set only after a successful read. The stem drops the folder and the last extension only, so
    // "trips/solo.v2.gpx" gives "solo.v2".
    gpxTitle_ = std::filesystem::path(path).stem().string();
    const GpxImportResult result = ImportGpxIntoDatabases(gpx_, gpxTitle_, ::GetWaypointList(), ::GetRouteList(),
                                                          [this](const std::string& q) { return AskToReplace(q, this); });
    SayGpxImportNotWritten(result, this);
    // Follows the import's own redraw flag, separately from whether a failed write was reported
    // just before.
    if (result.redraw) RefreshAllViews(true);
}

// Shares the choosing, reading and reporting steps with ImportGpxFile, but works on a local CGPX
// and leaves gpxTitle_ alone. Its extra callback adjusts each waypoint as it is made from a mark.
void CMainFrame::ImportSolentMarks()
{
    std::string path;
    if (!ChooseGpxFile(overlayFileChooser_, kSolentOpen, this, path)) return;
    // The marks are read apart from the GPX overlay shown, which stays as it is.
    CGPX marks;
    if (!ReadChosenGpxFile(marks, path, this)) return;
    // Only the waypoints of the file are wanted, so its routes and tracks are dropped before the
    // import sees them.
    marks.routes.clear();
    marks.tracks.clear();
    CWaypointList& waypoints = ::GetWaypointList();
    // Each mark takes its symbol before the database is written, so that the one write is all
    // of the import: not written, the database and its list stay as they were.
    const GpxImportResult result = ImportGpxIntoDatabases(
        marks, std::filesystem::path(path).stem().string(), waypoints, ::GetRouteList(),
        [this](const std::string& q) { return AskToReplace(q, this); },
        [](const GpxWaypointDef& mark, CWaypoint& waypoint) {
            waypoint.flags = 1;
            // A negative result means that the mark's symbol name has no match; the waypoint then
            // keeps the symbol it already has.
            if (const int symbol = SolentMarkSymbol(mark.symbol); symbol >= 0) waypoint.SetSymbol(symbol);
        });
    SayGpxImportNotWritten(result, this);
    // Depends on the list and not on the result: the views are redrawn whenever the list holds at
    // least one waypoint.
    if (waypoints.GetCount() > 0) RefreshAllViews(true);
}
