/*
 * Builds the chart window's right-click menus as flat entry lists and applies a divider menu's
 * chosen number to the divider. Each builder starts from an empty CContextMenu, adds the items its
 * arguments allow and returns it by value, so no state is kept between calls. Apart from the
 * sketch plans and notices, which are numbered by list index, item numbers are fixed constants:
 * leaving an item out does not shift the others, and the code that handles a choice depends on
 * that. The order of the Add calls is the order of the entries.
 */
#include "chartview/ContextMenus.h"

#include "chartview/Dividers.h"
#include "foundation/TextHelpers.h"

namespace {

// Decides between the built-in wording and the folio wording of items 13 to 15 in the chart menu.
bool IsChartFavourites(const std::string& name)
{
    return EqualsNoCase(name, "Chart Favourites");
}

}  // namespace

// Linear search that returns the first match. The type test matters because separators and
// sub-menu markers carry id 0, so without it Find(0) could return a separator. The pointer refers
// into entries_, so adding another entry or destroying the menu invalidates it.
const ContextMenuEntryDef* CContextMenu::Find(int id) const
{
    for (const ContextMenuEntryDef& e : entries_)
        if (e.type == ContextMenuEntryDef::Item && e.id == id) return &e;
    return nullptr;
}

// Walks the flat list once without indenting; sub-menu nesting shows only through the ">" and "<"
// lines.
std::vector<std::string> CContextMenu::Describe() const
{
    std::vector<std::string> lines;
    for (const ContextMenuEntryDef& e : entries_) {
        switch (e.type) {
        case ContextMenuEntryDef::Item:
            // A ticked item 3 "AIS Display" gives "3 [x] AIS Display", a plain item 3 "Remove"
            // gives "3 Remove". The parentheses are needed because + binds tighter than the
            // conditional operator.
            lines.push_back(std::to_string(e.id) + " " + (e.checkable ? (e.checked ? "[x] " : "[ ] ") : "") + e.text);
            break;
        case ContextMenuEntryDef::Separator: lines.push_back("-"); break;
        case ContextMenuEntryDef::SubMenuBegin: lines.push_back("> " + e.text); break;
        case ContextMenuEntryDef::SubMenuEnd: lines.push_back("<"); break;
        }
    }
    return lines;
}

CContextMenu BuildChartMenu(const ChartMenuStateDef& s)
{
    CContextMenu m;
    m.Add(1, "Properties");
    // Without plans the whole sub-menu is left out, whereas "Centre ON ..." below stays even when
    // it has no items.
    if (!s.sketchPlans.empty()) {
        m.BeginSubMenu("Sketch Plans");
        // The plan's index is the number minus 100, so 101 is the second plan. Fixed items of this
        // menu must stay below 100 to avoid a clash.
        for (std::size_t i = 0; i < s.sketchPlans.size(); ++i) m.Add(100 + static_cast<int>(i), s.sketchPlans[i]);
        m.EndSubMenu();
    }
    m.AddSeparator();
    m.Add(2, "Magnetic Variation");
    m.AddSeparator();
    // Levels run from 0, fully zoomed in, to 18, fully zoomed out. At 0 only "Zoom Out" is
    // offered, at 18 only "Zoom In", and between them both.
    if (s.zoomLevel > 0) m.Add(3, "Zoom In");
    if (s.zoomLevel < 18) m.Add(4, "Zoom Out");
    m.AddSeparator();
    m.BeginSubMenu("Centre ON ...");
    if (s.vesselPositionValid) m.Add(5, "Vessel");
    if (s.aisTargetsAvailable) m.Add(6, "AIS Target");
    if (s.hasWaypoints) m.Add(7, "Waypoint");
    if (s.hasRoutes) m.Add(8, "Route");
    if (s.hasBoundaries) m.Add(9, "Boundary");
    m.EndSubMenu();
    m.AddSeparator();
    m.Add(10, "Charts Available");
    m.Add(11, "Scale IN");
    m.Add(12, "Scale OUT");
    m.AddSeparator();
    const bool favourites = IsChartFavourites(s.favouritesName);
    // The favourites' own texts are kept as earlier versions showed them.
    if (s.hasFavourites) m.Add(13, favourites ? "Chart Favourities" : "Open " + s.favouritesName + " Folio");
    // Exactly one of 14 and 15 is offered, whether or not hasFavourites let item 13 in. With the
    // name "Solent" and the chart not yet in it, the text is "Add Chart to Solent Folio".
    if (!s.chartInFavourites)
        m.Add(14, favourites ? "Add to Chart Favourites" : "Add Chart to " + s.favouritesName + " Folio");
    else
        m.Add(15, favourites ? "Remove Chart from Chart Favourities" : "Remove Chart from " + s.favouritesName + " Folio");
    return m;
}

CContextMenu BuildDividerMenu(const CDivider& divider, bool datumHasGrid)
{
    CContextMenu m;
    m.Add(1, "Clear");
    m.AddSeparator();
    m.Add(2, "Reverse");
    m.AddSeparator();
    m.AddCheck(3, "Draw Ring", divider.GetRangeRings());
    m.AddSeparator();
    // One tick stands for both ends and is set when either end shows its position.
    // ApplyDividerMenuChoice uses the same test, so choosing a ticked item switches both ends off.
    m.AddCheck(5, "Display Geographical Co-ordinates", divider.GetShowPosition(0) || divider.GetShowPosition(1));
    if (datumHasGrid) m.AddCheck(6, "Display Grid Co-ordinates", divider.GetShowGrid(0) || divider.GetShowGrid(1));
    m.AddCheck(7, "Display As Great Circle", divider.GetSailingMethod() == 0);
    return m;
}

// The numbers here must match those given in BuildDividerMenu.
bool ApplyDividerMenuChoice(CDivider& divider, int choice)
{
    switch (choice) {
    case 2:
        divider.SwapEnds();
        // The ends have just changed places, so a selection kept by end number would now mean the
        // other point.
        divider.SetSelectedEnd(CDivider::kNoEnd);
        return true;
    case 3: divider.SetRangeRings(!divider.GetRangeRings()); return true;
    case 5: {
        // Worked out once, before either end is changed, so both ends get the same value. If only
        // end 1 is shown, on is false and both are cleared; if neither is shown, both are switched
        // on.
        const bool on = !(divider.GetShowPosition(0) || divider.GetShowPosition(1));
        divider.SetShowPosition(on, 0);
        divider.SetShowPosition(on, 1);
        return true;
    }
    case 6: {
        const bool on = !(divider.GetShowGrid(0) || divider.GetShowGrid(1));
        divider.SetShowGrid(on, 0);
        divider.SetShowGrid(on, 1);
        return false;
    }
    case 7:
        // Method 0 is the great circle, as the menu's tick shows. Any other value becomes 0, and 0
        // becomes 1.
        divider.SetSailingMethod(divider.GetSailingMethod() == 0 ? 1 : 0);
        divider.SetSelectedEnd(CDivider::kNoEnd);
        return true;
    // A dismissed menu (0) and "Clear" (1) end here and leave the divider unchanged.
    default: return false;
    }
}

CContextMenu BuildWaypointMenu(bool manOverboard, bool active, bool hasAttachment)
{
    CContextMenu m;
    m.Add(1, "Properties");
    if (!manOverboard) m.AddCheck(2, "Active", active);
    m.Add(3, "Remove");
    m.BeginSubMenu("Attachment");
    m.Add(4, "Add/Change");
    if (hasAttachment) m.Add(5, "View");
    m.EndSubMenu();
    return m;
}

CContextMenu BuildRoutePointMenu(bool manOverboard, bool pointActive, int routePointCount, bool hasAttachment)
{
    CContextMenu m;
    m.Add(1, "Properties");
    if (!manOverboard) m.AddCheck(2, "Active", pointActive);
    // A route keeps at least two points: from three one may go, from two none.
    if (routePointCount > 2) m.Add(3, "Remove");
    m.BeginSubMenu("Attachment");
    m.Add(4, "Add/Change");
    if (hasAttachment) m.Add(5, "View");
    m.EndSubMenu();
    m.BeginSubMenu("Add to Route");
    m.Add(6, "By Mouse");
    m.Add(7, "By Keyboard");
    m.EndSubMenu();
    return m;
}

CContextMenu BuildRouteLegMenu(bool manOverboard, bool routeActive, bool greatCircle)
{
    CContextMenu m;
    m.Add(1, "Properties");
    m.AddSeparator();
    if (!manOverboard) m.AddCheck(2, "Active", routeActive);
    m.Add(3, "Hide");
    m.Add(4, "Remove");
    m.Add(5, "Reverse");
    m.AddSeparator();
    m.AddCheck(6, "Display as Great Circle", greatCircle);
    m.Add(7, "Insert");
    return m;
}

CContextMenu BuildBearingLineMenu(bool greatCircle)
{
    CContextMenu m;
    m.Add(1, "Clear");
    m.AddSeparator();
    m.AddCheck(2, "Display as Great Circle", greatCircle);
    return m;
}

// Items 1 and 2 exclude each other, and the pane's tick item appears only for the selected target.
// "Log Note" depends on logNotes alone, so the menu is empty for a selected-free target only when
// neither applies.
CContextMenu BuildAisTargetMenu(bool selected, bool aisPaneVisible, bool logNotes)
{
    CContextMenu m;
    if (!selected) m.Add(1, "Set as Active Target");
    if (selected) {
        m.Add(2, "Deactivate Target");
        m.AddCheck(3, "AIS Display", aisPaneVisible);
    }
    if (logNotes) m.Add(5, "Log Note");
    return m;
}

CContextMenu BuildVesselMenu(bool anchorRadiusSet)
{
    CContextMenu m;
    m.Add(1, "Properties");
    m.Add(2, "Course to Steer");
    m.AddSeparator();
    m.BeginSubMenu("Anchor Alarm");
    m.Add(3, "Create");
    if (anchorRadiusSet) m.Add(4, "Delete");
    m.EndSubMenu();
    m.AddSeparator();
    m.Add(5, "Charts Available");
    return m;
}

CContextMenu BuildBoundaryMarkMenu(int markCount)
{
    CContextMenu m;
    m.Add(1, "Properties");
    m.AddSeparator();
    // Removing from four marks leaves three, the fewest that enclose an area. With three the menu
    // ends in the separator.
    if (markCount > 3) m.Add(2, "Remove");
    return m;
}

CContextMenu BuildInsertMarkMenu()
{
    CContextMenu m;
    m.Add(1, "Insert Boundary Mark");
    return m;
}

CContextMenu BuildBoundaryAreaMenu(bool alarmOnEntry)
{
    CContextMenu m;
    m.Add(1, "Properties");
    m.AddSeparator();
    m.Add(2, "Remove");
    m.Add(3, "Hide");
    m.AddSeparator();
    m.AddCheck(4, "Alarm on Vessel Entry", alarmOnEntry);
    return m;
}

// The texts of items 2 to 5 are the same strings that tidePortCommand in ChartViewLinksDef lists
// as its commands, so a changed text has to be checked there too.
CContextMenu BuildTidalPortMenu(bool portsLabelled, bool standardPort)
{
    CContextMenu m;
    m.AddCheck(1, "Label Tidal Ports", portsLabelled);
    m.Add(2, "Tidal Curve");
    if (standardPort) {
        m.Add(3, "Hi/Low Water");
        m.Add(4, "Tide Tables");
    }
    m.AddSeparator();
    m.Add(5, "Properties");
    return m;
}

CContextMenu BuildTidalDiamondMenu()
{
    CContextMenu m;
    m.Add(1, "Set and Drift");
    m.Add(2, "Properties");
    return m;
}

CContextMenu BuildNoticeMenu(const std::vector<std::pair<std::string, std::string>>& notices, int current)
{
    CContextMenu m;
    // Numbers start at 1 because 0 means dismissed, while current is 0-based: with current 1 the
    // second notice, number 2, is ticked. A current outside the list, such as -1, ticks none.
    for (std::size_t i = 0; i < notices.size(); ++i)
        m.AddCheck(static_cast<int>(i) + 1, notices[i].first + "/" + notices[i].second, static_cast<int>(i) == current);
    return m;
}

CContextMenu BuildManualNoticePointMenu()
{
    CContextMenu m;
    m.Add(1, "Properties");
    m.Add(2, "Delete");
    return m;
}

CContextMenu BuildWreckMenu(bool wrecksShown, bool labels, bool searchArea)
{
    CContextMenu m;
    m.Add(1, "Properties");
    // The label and search area ticks are offered only while wrecks are shown.
    if (wrecksShown) {
        m.AddSeparator();
        m.AddCheck(2, "Label", labels);
        m.AddCheck(3, "Search Area", searchArea);
    }
    return m;
}

CContextMenu BuildWindFarmMenu(bool boundaryFound)
{
    CContextMenu m;
    m.Add(1, "Display Settings");
    // "Properties" stays number 3 when "Boundary" is left out.
    if (boundaryFound) m.Add(2, "Boundary");
    m.Add(3, "Properties");
    return m;
}

CContextMenu BuildBuoyMenu(const std::string& buoyName)
{
    CContextMenu m;
    m.Add(1, "Properties");
    m.Add(2, "Remove " + buoyName);
    return m;
}
