#pragma once
// What the "Route Waypoints" page shows and does, without widgets: the route's own settings,
// the table of its points and legs, the button and menu states for the selection, and the
// commands on the points (insert, properties, activate, remove, reverse, CSV export, upload).
// The page works on the route it is given; its settings are stored when the page is left.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "routes/Activation.h"
#include "routes/qt/RouteListDialogModel.h"

class CDatum;
class CMagHdgDevnGraph;
class CMagVar;
class CRoute;

class RouteWaypointsPageModel {
public:
    static constexpr int kTemplateId = 530;
    // The waypoint sheet (without its description page): true when the user confirmed.
    using EditWaypointFn = std::function<bool(CWaypoint& waypoint)>;

    struct Buttons {
        bool properties = false;
        bool activate = false;
        bool remove = false;
        bool print = false;
        bool reverse = false;
        bool exportGps = false;
        std::string activateText = "Activate";
    };
    struct MenuItem {
        int id;  // 1 Properties, 2 Activate, 3 Insert Before, 4 Insert After, 5 Add, 6 Remove,
                 // 7 Reverse, 8 Export to CSV, 9 Export To GPS
        std::string text;
        bool enabled;
        bool inInsertMenu = false;  // 3 and 4 sit in the sub-menu "Insert"
    };
    // The route's settings as the page's controls show them.
    struct Fields {
        std::string name;
        std::uint32_t normalColour = 0;
        std::uint32_t activeColour = 0;
        int lineWidthChoice = 0;  // 0 Thin (1), 1 Medium (2), 2 Thick (4)
        int symbol = 8;
        int labelMode = 1;
        int sailingMethod = 1;  // 1 rhumb line, 0 great circle
        double crossTrackTolerance = 0;
        bool showLegLabels = true;
        std::string description;
    };

    // `routeIndex`: the route's 1-based index in the route list (activation names it there).
    RouteWaypointsPageModel(CRoute& route, ActivationContext& context, RouteWindowEnvironment environment,
                            int routeIndex, CDatum* datum, CMagVar* magVar, CMagHdgDevnGraph* deviation,
                            EditWaypointFn editWaypoint);

    static int LineWidthOfChoice(int choice) { return choice == 2 ? 4 : (choice == 1 ? 2 : 1); }
    static int ChoiceOfLineWidth(int width) { return width == 4 ? 2 : (width == 2 ? 1 : 0); }

    Fields& GetFields() { return fields_; }
    ActivationContext& Context() const { return context_; }
    // The name edit lost the focus: the text to show (an empty name is warned about and the
    // old name comes back).
    std::string OnNameLeft(const std::string& text);
    // Stores the fields into the route (the page is left).
    void Apply();

    // Changed at once: every point's symbol or label mode, the route list's symbol size (saved
    // in "Route File"), the corridor settings.
    void SetSymbol(int symbol);
    void SetLabelMode(int mode);
    void SetSymbolSize(int size);
    void SetShowCorridor(bool on);
    void SetCorridorColour(std::uint32_t colour);
    void SetPortWidth(double metres);
    void SetStarboardWidth(double metres);

    bool HasGrid() const;
    std::vector<std::string> Columns() const;
    const std::vector<std::vector<std::string>>& Rows() const { return rows_; }
    void Refill();

    void Select(std::vector<int> rows);
    const std::vector<int>& Selection() const { return selection_; }
    Buttons GetButtons() const;
    std::vector<MenuItem> ContextMenu() const;

    // Inserts a new point at position a (1..count + 1): true when it was added.
    bool Insert(int a);
    bool Add();
    bool InsertBefore();
    bool InsertAfter();
    bool Properties();
    bool ToggleActivation();
    bool Remove();
    bool Reverse();
    // "<output folder><route name>.CSV" with the name made one safe file-name component.
    std::string CsvPath() const;
    [[nodiscard]] bool ExportCsv();
    // The selected points to the receiver as waypoints; the upload's result, 0 when nothing
    // was tried.
    [[nodiscard]] int ExportToGps();

    // The printout's title and header lines.
    std::string PrintTitle(const std::string& programTitle, const std::string& date, const std::string& time) const;
    std::vector<std::string> PrintHeaderLines(const std::string& title) const;

    // Set when an insertion ran out of memory: the sheet is to close with Cancel.
    bool OutOfMemory() const { return outOfMemory_; }

private:
    bool CanActivate() const;
    void ClearVessel();

    CRoute& route_;
    ActivationContext& context_;
    RouteWindowEnvironment env_;
    int routeIndex_;
    CDatum* datum_;
    CMagVar* magVar_;
    CMagHdgDevnGraph* deviation_;
    EditWaypointFn editWaypoint_;
    Fields fields_;
    std::string oldName_;
    std::vector<std::vector<std::string>> rows_;
    std::vector<int> selection_;
    bool outOfMemory_ = false;
};
