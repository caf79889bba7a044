#pragma once
// What the "Waypoint Database" window shows and does, without widgets: the table's rows and
// their sort, the buttons' states for a selection, and the Properties, Activate, Add and
// Remove steps on the waypoint database. Rows carry the 0-based list position of the waypoint
// they show, so every step on selected rows acts on the waypoints those rows show, however
// the table is sorted.

#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "routes/Activation.h"
#include "routes/Waypoint.h"

class CDatum;

// What the window needs to know of the vessel and the GPS.
struct WaypointListEnvironment {
    bool vesselActive = true;
    bool manOverboard = false;
    bool gpsEnabled = false;  // the GPS device is active and has a port number
    bool hasPort = false;     // the GPS has a port record (else "Export To GPS" is hidden)
};

struct WaypointListButtons {
    bool properties = false;
    bool activate = false;
    bool add = true;
    bool remove = false;
    bool print = false;
    bool exportCsv = true;
    bool exportGps = false;
    bool exportGpsShown = false;
    std::string activateText = "Activate";
};

class CWaypointListDialogModel {
public:
    static constexpr const char* kSettingsName = "WptListDlg";
    static constexpr int kColumns = 6;
    using RowTexts = std::array<std::string, kColumns>;

    // `lock` (may be null) is held around every change of the activation.
    CWaypointListDialogModel(ActivationContext& activation, CDatum* datum, WaypointListEnvironment environment,
                             std::mutex* lock = nullptr);

    // The sort mode shared by every opening of the window: its magnitude is the 1-based sort
    // column, its sign the direction (0 unsorted). Read when the window is built (-1 without
    // a settings file, 0 without the line), written when it closes; a write that fails is
    // said once per file and run (CloseSettings).
    static int& SortMode();
    static void ReadSortMode();
    [[nodiscard]] static bool WriteSortMode();

    // "No.", "Name", "Latitude", "Longitude" and, with a grid, "Easting", "Northing".
    std::vector<std::string> Columns() const;
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // The texts of a row (easting and northing empty without a grid).
    const RowTexts& Row(int row) const { return texts_.at(static_cast<std::size_t>(rows_.at(static_cast<std::size_t>(row)))); }
    // The 0-based list position of the waypoint a row shows; -1 outside the rows.
    int RowWaypoint(int row) const;
    // The row showing the waypoint at a 0-based list position; -1 none.
    int RowOf(int position) const;

    void Sort();
    // A click on a column header (0-based): the sort column again reverses the direction,
    // another column sorts ascending.
    void ClickColumn(int column);

    // The enable rules for the selected rows (none, one or several).
    WaypointListButtons Buttons(const std::vector<int>& selected) const;

    // After the sheet confirmed the edit of the waypoint on `row`: the row's texts, the sort,
    // the symbol size, the database and its settings. The database's write result.
    int PropertiesConfirmed(int row, SYMBOL_SIZE symbolSize);

    enum class ActivateResult { Nothing, Activated, Deactivated, NoVessel };
    // Activate or De-activate of exactly one row; writes the database after a change.
    ActivateResult Activate(int row);
    // The message shown when there is no active vessel.
    std::string NoVesselMessage(int row) const;

    // A waypoint for "Add": the next default name, the program's label mode, position (0, 0).
    CWaypoint NewWaypoint() const;
    // After the sheet confirmed a new waypoint: 1 added (the table sorted, `selectRow` its
    // row), -1 when the list could not take it (the window then closes).
    int AddConfirmed(const CWaypoint& waypoint, SYMBOL_SIZE symbolSize, int& selectRow);

    // The question asked before removing the selected rows.
    std::string RemoveQuestion(const std::vector<int>& selected) const;
    // Removes the waypoints shown on the selected rows (an active one is deactivated first),
    // writes the database, renames default names when the program asks for it and sorts.
    // `selectRow` is the row to select afterwards (-1 none left). 1, or -1 when a removal
    // failed (the window then closes).
    int Remove(const std::vector<int>& selected, int& selectRow);

    CWaypointList& Waypoints() const { return activation_.waypoints; }
    const WaypointListEnvironment& Environment() const { return environment_; }

private:
    void Rebuild();
    void SetTexts(int position);
    int Compare(int a, int b) const;

    ActivationContext& activation_;
    CDatum* datum_;
    WaypointListEnvironment environment_;
    std::mutex* lock_;
    std::vector<RowTexts> texts_;  // by 0-based list position
    std::vector<int> rows_;        // display order: list positions
};
