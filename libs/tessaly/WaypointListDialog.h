#pragma once
// What the "Waypoint Database" window does, without widgets: one row per waypoint of the
// host's list and the commands on the selected ones. Editing goes through a callback (the
// waypoint sheet) so the commands test headless.
//
// Decided here: a waypoint made with "New" gets its own file title, its name made a safe
// file-name component, "(2)", "(3)", ... when a waypoint file or a list waypoint already has
// it; "Remove" keeps the active index on the active waypoint (-1 when that one went) and
// writes the settings when the index moved, so the next start activates the same waypoint.

#include <functional>
#include <string>
#include <vector>

#include "libs/tessaly/ListMenuItem.h"
#include "libs/tessaly/RemovableDriveWatch.h"
#include "libs/tessaly/Waypoint.h"

class CDatum;

namespace tessaly {

class WaypointListDialog {
public:
    static constexpr int kTemplateId = 206;
    // Runs the waypoint sheet (position fixed, symbol size in and out); true on OK.
    using EditSheet = std::function<bool(CWaypoint&, bool positionFixed, int& symbolSize)>;

    WaypointListDialog(CWaypointList* list, CDatum* datum, EditSheet edit);

    std::string Caption() const;
    std::vector<std::string> Columns() const;
    // Number "%05d", name, latitude, longitude, (easting, northing with a grid), active, display.
    std::vector<std::vector<std::string>> Rows() const;
    // The images of each row's cells, indexes into the symbol images followed by the state
    // images: the number cell shows the waypoint's symbol, the state cells kNoImage/kYesImage,
    // the others none (-1).
    static constexpr int kNoImage = 32;
    static constexpr int kYesImage = 33;
    std::vector<std::vector<int>> RowImages() const;
    int CurrentRow() const { return m_currentRow; }
    void Click(int row);
    // "Deactivate" when the current row is the active waypoint, else "Activate".
    std::string ActivateText() const;

    void Properties(const std::vector<int>& selected);
    void Display(const std::vector<int>& selected);
    void Activate(const std::vector<int>& selected);
    // Proposes "Wpt <count + 1>"; on OK appended and the database written.
    bool New();
    void Remove(const std::vector<int>& selected);
    // Runs the waypoint import on the list; when it ended with OK no row is current any more
    // (the rows may now stand for other waypoints). Returns what the import returned.
    bool Import(const std::function<bool(CWaypointList*)>& import);

    // The commands of the buttons and the context menu.
    enum Command { kProperties = 1, kDisplay, kActivate, kNew, kAdd, kRemove, kImport, kExportCsv, kPrint };
    // The context menu for these selected rows: the one row's Properties, Display (ticked when
    // shown) and Activate/Deactivate; New Waypoint; Add with waypoints; Import; "Remove <name>"
    // or "Remove Selected"; Export to CSV and Print with waypoints.
    std::vector<ListMenuItem> ContextMenu(const std::vector<int>& selected) const;

    // The printout's title ("<program> Waypoint Database <name>") and its header line.
    std::string PrintTitle() const;
    std::string PrintHeader() const;

    // "Copy": the database file and every waypoint's file copied to the drive root (replacing
    // files of the same names, names cleaned); the report to show afterwards, which marks each
    // file that could not be copied rather than calling it copied. Empty without waypoints.
    std::string CopyToDrive(const std::string& driveRoot, const std::string& volumeName) const;

    // A look at the drives: true when their number differs from the last look (a drive came
    // or went), which is when "Copy" is shown or hidden again; the first look always is.
    bool DrivesChanged(int removableDrives) { return m_drives.Changed(removableDrives); }

private:
    CWaypointList* m_list;
    CDatum* m_datum;
    EditSheet m_edit;
    int m_currentRow = -1;
    RemovableDriveWatch m_drives;
};

}  // namespace tessaly
