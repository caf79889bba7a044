#pragma once
// What the chart view reaches of the main frame beyond the tool objects: the chart favourites,
// the AIS targets, the notices, notes and casualties it draws, the print options, and the
// frame's panes and records it tells about changes. The frame fills it at start; every member
// may stay empty (nothing is offered or done then). Tests fill it with their own objects.

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "foundation/XY.h"

class CAis;
class CVessel;
class CNP159;
class CStandardPortList;
class CTidalDiamond;
class CWreckList;
class COlex;
class CTurbineList;
class CWindFarmBoundaryList;
class CCasualty;
class CChartFavourites;
class CManualNtmList;
class CNtmList;
class CWaypoint;
class IActiveTarget;
class QWidget;
struct BuoyDef;
struct ManualNtmDef;
struct PrintOptionsDef;

struct ChartViewLinksDef {
    CChartFavourites* favourites = nullptr;
    CAis* ais = nullptr;
    CManualNtmList* manualNotices = nullptr;
    CCasualty* casualties = nullptr;
    PrintOptionsDef* printOptions = nullptr;

    // The controls pane is told that dividers or bearing lines changed; empty posts
    // UM_CONTROLS_UPDATE (0, 0) to the view's top-level window.
    std::function<void()> controlsUpdate;
    // The scale pane of the status bar after the chart or its zoom changed.
    std::function<void()> scalePaneUpdate;
    // Records the last position gone to (the frame's Go To position).
    std::function<void(const tagXY&)> goToRecorded;
    // Asks for a position to go to, starting at the given one (the position entry dialog
    // titled "Enter Position"); nothing when cancelled. Empty: the command does nothing.
    std::function<std::optional<tagXY>(const tagXY& start)> positionEntry;
    // Shows the magnetic variation at a position (the chart menu's "Magnetic Variation").
    std::function<void(const tagXY&)> magneticVariation;
    // The notice window: shows a notice of the chart's list (index, position) or hides.
    std::function<void(const CNtmList&, int index, int position)> showNotice;
    std::function<void()> hideNotice;
    // Edits a manual notice in its dialog (its 1-based number in the list): 1 OK, 0 cancelled,
    // 3 delete requested. Empty: the manual notice dialog.
    std::function<int(ManualNtmDef&, int number, QWidget* parent)> editManualNotice;
    // Edits the position of a manual notice's point; true when changed. Empty: not offered.
    std::function<bool(tagXY& position, QWidget* parent)> editPosition;
    // Edits a casualty (0-based) in its dialog; true when the casualty list changed.
    std::function<bool(int index, QWidget* parent)> editCasualty;
    // Activation from the menus: the own vessel it steers, the lock held around every change
    // of the activation, the man-overboard state (no activation offered), and the rolling-road
    // legs reloaded afterwards.
    IActiveTarget* vessel = nullptr;
    std::mutex* activationLock = nullptr;
    std::function<bool()> manOverboard;
    std::function<void()> reloadRollingRoad;
    // Property dialogs, 1 on OK: a waypoint (`full` for the database's, else a route point's), a
    // boundary (1-based) and one of its marks (1-based). Empty: not shown.
    std::function<int(CWaypoint&, bool full, QWidget*)> editWaypoint;
    std::function<int(int boundary, QWidget*)> editBoundary;
    std::function<int(int boundary, int mark, QWidget*)> editBoundaryMark;
    // Edits a buoy's copy, 1 on OK. Empty: the Buoys library's dialog.
    std::function<int(BuoyDef&, QWidget*)> editBuoy;
    // Chooses the file attached to a waypoint; true when one was chosen and stored.
    std::function<bool(CWaypoint&, QWidget*)> chooseAttachment;
    // The own vessel under the cursor and its menu: its anchor watch, the property sheet and
    // the course-to-steer window.
    CVessel* ownVessel = nullptr;
    std::function<void(QWidget*)> editVessel;
    std::function<void()> showCourseToSteer;
    // The AIS target menu: the AIS panes told of a new selection, the AIS display pane shown
    // or hidden and whether it is visible, and the log note of a target (0-based) when the
    // logbook takes notes.
    std::function<void()> updateAisPanes;
    std::function<void(bool)> showAisPane;
    std::function<bool()> aisPaneVisible;
    std::function<bool()> logNotesAllowed;
    std::function<void(int target, QWidget*)> logAisNote;
    // Tidal ports and diamonds, and the wreck list drawn (the one searches fill): what is under
    // the cursor, and the frame's tide windows their menus and clicks open (port or diamond
    // index, 0-based; the tide command is one of "Tidal Curve", "Hi/Low Water", "Tide Tables",
    // "Properties"; the diamond command "Set and Drift" or "Properties").
    CNP159* tides = nullptr;
    CStandardPortList* standardPorts = nullptr;
    CTidalDiamond* diamonds = nullptr;
    CWreckList* wrecks = nullptr;
    std::function<void(int port, const std::string& command, QWidget*)> tidePortCommand;
    std::function<void(int diamond, const std::string& command, QWidget*)> tidalDiamondCommand;
    std::function<void(int wreck, QWidget*)> wreckProperties;
    // Starts the wreck search thread on the wreck list's criteria (a radius search after the
    // search circle was dragged with the mouse).
    std::function<void()> startWreckSearch;
    // Wind farms and their boundaries; the commands "Display Settings", "Boundary" and
    // "Properties" of the wind-farm menu (on the lists' current farm and boundary).
    CTurbineList* windFarms = nullptr;
    CWindFarmBoundaryList* windFarmBoundaries = nullptr;
    std::function<void(const std::string& command, QWidget*)> windFarmCommand;
    // The fishing-plotter overlays (FishSAFE, KIS-ORCA).
    COlex* fishSafe = nullptr;
    COlex* kisOrca = nullptr;
    // Saves the print options after their dialog's OK; false when they could not be saved.
    std::function<bool(const PrintOptionsDef&)> savePrintOptions;
};
