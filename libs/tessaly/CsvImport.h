#pragma once
// The CSV imports of routes, waypoints and boundaries without their dialogs: the table read
// from the file, the role each column plays (shown as its title), the settings of each kind,
// the readers that turn a row into a position, a name and a radius, and the imports that
// build the objects, write them and report.
//
// A route is made of one file, a waypoint of each row, a boundary of one file.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/TextCells.h"

namespace tessaly {

class CBoundaryList;
class CRouteList;
class CWaypointList;

enum class CsvImportKind { Route, Waypoints, Boundary };

struct CsvRole {
    const char* shortName;  // the column title and the settings key
    const char* menuEntry;
};
// The roles of a kind in their fixed order (15 for routes, 13 for the others).
const std::vector<CsvRole>& CsvRoles(CsvImportKind kind);

struct CsvImportOutcome {
    bool done = false;   // the import ran (the dialog ends with OK)
    std::string error;   // a refusal: the dialog stays open (empty: the user cancelled a question)
    std::string report;  // the "Data Import" text
};

class CsvImportTable {
public:
    // The fields of a line taken: a position list has a few columns, and a line of a million
    // fields would otherwise cost a column each.
    static constexpr int kMostColumns = 1000;

    explicit CsvImportTable(CsvImportKind kind);

    CsvImportKind Kind() const { return kind_; }
    const char* SettingsName() const;
    // The settings of the kind: roles, header flag, object choices (the defaults without it).
    void ReadSettings();
    void SaveSettings() const;

    // Empties the table and fills it from the file (silently empty when it cannot be read);
    // keeps the path, the folder and the title.
    void LoadTable(const std::string& path);
    // Header names containing NAME, LAT, LON or LGN give their roles (with the header flag),
    // then every assigned role titles its column.
    void AssignRolesFromHeader();
    // The column menu: a role given to a column; "Clear" of a column; "Delete"; "Insert".
    void AssignRole(int column, int role);
    void ClearRole(int column);
    void DeleteColumn(int column);
    void InsertColumn();
    // The data menu: rows deleted (any order given; removed highest first); the header flag
    // turned over with the file loaded again.
    void DeleteRows(std::vector<int> rows);
    void ToggleHeader();
    // Every role to -1, then each column whose title is a role's name gives it its column.
    void ReadRolesFromTitles();
    // Routes only: other columns whose titles conflict with `role` get their kept names back.
    void ClearConflictingRoles(int column, int role);

    int ColumnCount() const { return static_cast<int>(titles.size()); }
    int RowCount() const { return rows.RowCount(); }
    std::string Cell(int row, int column) const;
    int RoleColumn(const char* shortName) const;
    int RoleIndex(const char* shortName) const;

    // ---- Row readers (radians; 0 for what cannot be read) ----
    bool ReadCombinedPosition(int row, double& latitude, double& longitude) const;
    double ReadLatitude(int row) const;
    double ReadLongitude(int row) const;
    double ReadDmsAngle(int row, int degrees, int minutes, int seconds, int hemisphere, bool latitude) const;
    double ReadNmeaAngle(int row, int column, bool latitude) const;
    double ReadRadius(int row) const;
    std::string ReadName(int row) const;
    // The route member's position: the combined column first, else the separate ones.
    void ReadPosition(int row, double& latitude, double& longitude) const;

    std::vector<std::int16_t> roles;
    bool header = false;
    std::vector<std::string> titles;
    // The rows as read (a row holds the fields of its line, at most kMostColumns; the cells
    // past them read as empty).
    CTextCells rows;
    std::vector<std::string> keptNames;
    std::string path, folder, title;

    // Object choices.
    int lineWidth = 1;
    std::uint32_t colour = 0xFF0000;
    int displayMode = 0;
    int iconMode = -1;
    int startEndSymbol = 0;
    bool filled = true;
    int fillStyle = 0;

private:
    std::string KeptName(int column) const;
    CsvImportKind kind_;
};

// The imports of Import: build, write, report. A refusal leaves the lists as they were, and so
// does a database or waypoint file that is refused or not written: the refusal or the failure
// is the outcome's error, and nothing is reported imported.
CsvImportOutcome ImportRouteFromTable(const CsvImportTable& table, CRouteList& routes);
CsvImportOutcome ImportWaypointsFromTable(const CsvImportTable& table, CWaypointList& waypoints);
CsvImportOutcome ImportBoundaryFromTable(const CsvImportTable& table, CBoundaryList& boundaries);

}  // namespace tessaly
