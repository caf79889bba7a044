#pragma once
// The context menus of the chart window as data: each menu is a list of entries (items with
// their local numbers, ticks, separators and sub-menus) built from the state of the object
// under the cursor, so what a right click offers can be read and tested without showing it.
// Item numbers are local to a menu: 1 is the first, a sub-menu's items continue its parent's
// numbering, 0 means the menu was dismissed. The chart view shows a menu with Qt
// (ContextMenuRunner) and carries out the chosen number.

#include <string>
#include <vector>

class CDivider;

struct ContextMenuEntryDef {
    enum Type { Item, Separator, SubMenuBegin, SubMenuEnd };
    Type type = Item;
    int id = 0;  // items only
    std::string text;
    bool checkable = false;
    bool checked = false;
};

class CContextMenu {
public:
    void Add(int id, std::string text) { Push(ContextMenuEntryDef::Item, id, std::move(text), false, false); }
    void AddCheck(int id, std::string text, bool checked)
    {
        Push(ContextMenuEntryDef::Item, id, std::move(text), true, checked);
    }
    void AddSeparator() { Push(ContextMenuEntryDef::Separator, 0, {}, false, false); }
    void BeginSubMenu(std::string text) { Push(ContextMenuEntryDef::SubMenuBegin, 0, std::move(text), false, false); }
    void EndSubMenu() { Push(ContextMenuEntryDef::SubMenuEnd, 0, {}, false, false); }

    const std::vector<ContextMenuEntryDef>& Entries() const { return entries_; }
    // The item with that number; null when the menu does not offer it.
    const ContextMenuEntryDef* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    // The menu as lines for reading: items "id text" ("[x]" / "[ ]" before a tick item's
    // text), "-" for a separator, "> text" and "<" around a sub-menu.
    std::vector<std::string> Describe() const;

private:
    void Push(ContextMenuEntryDef::Type type, int id, std::string text, bool checkable, bool checked)
    {
        entries_.push_back({type, id, std::move(text), checkable, checked});
    }
    std::vector<ContextMenuEntryDef> entries_;
};

// What the chart menu (nothing under the cursor) depends on.
struct ChartMenuStateDef {
    std::vector<std::string> sketchPlans;  // items 100, 101, ...
    int zoomLevel = 9;
    bool vesselPositionValid = false;
    bool aisTargetsAvailable = false;  // shown and the list not empty
    bool hasWaypoints = false;
    bool hasRoutes = false;
    bool hasBoundaries = false;
    std::string favouritesName = "Chart Favourites";
    bool hasFavourites = false;
    bool chartInFavourites = false;
};
CContextMenu BuildChartMenu(const ChartMenuStateDef& state);

CContextMenu BuildDividerMenu(const CDivider& divider, bool datumHasGrid);
CContextMenu BuildWaypointMenu(bool manOverboard, bool active, bool hasAttachment);
CContextMenu BuildRoutePointMenu(bool manOverboard, bool pointActive, int routePointCount, bool hasAttachment);
CContextMenu BuildRouteLegMenu(bool manOverboard, bool routeActive, bool greatCircle);
CContextMenu BuildBearingLineMenu(bool greatCircle);
CContextMenu BuildAisTargetMenu(bool selected, bool aisPaneVisible, bool logNotes);
CContextMenu BuildVesselMenu(bool anchorRadiusSet);
CContextMenu BuildBoundaryMarkMenu(int markCount);
CContextMenu BuildInsertMarkMenu();
CContextMenu BuildBoundaryAreaMenu(bool alarmOnEntry);
CContextMenu BuildTidalPortMenu(bool portsLabelled, bool standardPort);
CContextMenu BuildTidalDiamondMenu();
// One tick item per notice, "first/second" texts, ticked for the current (0-based) one.
CContextMenu BuildNoticeMenu(const std::vector<std::pair<std::string, std::string>>& notices, int current);
CContextMenu BuildManualNoticePointMenu();
CContextMenu BuildWreckMenu(bool wrecksShown, bool labels, bool searchArea);
CContextMenu BuildWindFarmMenu(bool boundaryFound);
CContextMenu BuildBuoyMenu(const std::string& buoyName);

// Carries out a divider menu choice on the divider; true when the view must be redrawn.
// "Clear" (1) is the list's and is not handled here.
bool ApplyDividerMenuChoice(CDivider& divider, int choice);
