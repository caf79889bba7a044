#pragma once
// What the "Route Database" dialog lists and does, without widgets: one row per route of the
// host's list (name, file type, point count, active, display), the current row that every
// refresh selects again and the state buttons' colours follow, the commands of its buttons and
// the context menu built from the selected rows.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "libs/tessaly/RouteList.h"

namespace tessaly {

struct RouteListMenuItem {
    int command = 0;  // 1 Properties ... 8 Export to CSV
    std::string text;
    bool checked = false;
};

class RouteListDialogModel {
public:
    static constexpr int kTemplateId = 8601;

    explicit RouteListDialogModel(CRouteList* list);

    // "<database name> Route Database".
    std::string Title() const;
    static const std::array<std::string, 5>& Columns();
    std::vector<std::array<std::string, 5>> Rows() const;

    // The current row (-1 none); 0 at the start when the list holds a route.
    int Selection() const { return m_selection; }
    void SetSelection(int row) { m_selection = row; }
    // "&Activate" is green when the current row is the active route, else blue.
    bool ActivateIsGreen() const;
    // "&Display" is green when the current row's route is displayed (false without a row).
    bool DisplayIsGreen() const;

    // The commands, given the selected rows in list order; those that need a selection do
    // nothing without one.
    // "&Activate": the first selected row becomes the active route, or stops being it; stored.
    void Activate(const std::vector<int>& selected);
    // "&Display": each selected route's display flag inverted.
    void ToggleDisplay(const std::vector<int>& selected);
    // "New" and "&Add": through the database exports; on success the current row is the last.
    bool NewRoute();
    bool AddDatabase();
    // "&Remove": through RemoveRoute (which asks); the current row is then none.
    void Remove(const std::vector<int>& selected);
    // "Export to CSV" of the first selected route.
    void ExportCsv(const std::vector<int>& selected);
    // "Copy to USB": each selected route's point file copied to the drive root under its own
    // base name and extension, replacing a file there, each copy reported: done, or not done.
    void CopyToUsb(const std::vector<int>& selected, const std::string& driveRoot, const std::string& volumeLabel);
    // "Exit": the list's settings and database file written.
    void Exit();

    std::vector<RouteListMenuItem> ContextMenu(const std::vector<int>& selected) const;

    // "&Properties" runs this on the first selected route (the route sheet).
    std::function<void(CRoute*)> editRoute;

private:
    CRouteList* m_list;
    int m_selection = -1;
};

}  // namespace tessaly
