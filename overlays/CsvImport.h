#pragma once
// Importing routes, boundaries and waypoints from comma-separated text files whose columns may
// stand in any order and any position notation. A CsvImportGrid holds the file as the import
// dialogs show it (header texts, cells, the texts of the first line) and which column holds
// which kind of value (the column map); ImportCsvRows turns its rows into objects of the
// program's lists. Everything here works without widgets: the dialogs only show it.

#include <cstdint>
#include <optional>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/FileReadLimit.h"
#include "foundation/TextCells.h"

class CBoundaryList;
class CRouteList;
class CWaypointList;

enum class CsvImportTarget { kRoutes, kBoundaries, kWaypoints };

// One kind of column: its header text (also its settings key), the text of its header-menu
// item and the menu group it is listed under.
struct CsvColumnKind {
    const char* header;
    const char* menuText;
    const char* group;
};

// The kinds of a dialog, in table order (15 for routes, 14 for boundaries, 13 for waypoints).
const std::vector<CsvColumnKind>& CsvColumnKinds(CsvImportTarget target);
// The kind whose header text is `header` (exact), -1 when none.
int FindCsvColumnKind(CsvImportTarget target, std::string_view header);
// The kind a first-line text is given by the automatic assignment, -1 when no rule fits:
// "NAME" -> the name kind, "INDEX" -> "Waypoint" (routes and boundaries), "LAT" -> "Lat DMS",
// "LON" or "LGN" -> "Lon DMS", tested in that order on the text in capitals.
int AutomaticCsvColumnKind(CsvImportTarget target, std::string_view firstLineText);

// The options of the dialogs, also kept in their settings.
struct CsvImportOptions {
    int lineWidth = 1;                 // routes: 1, 2 or 4
    std::uint32_t colour = 0xFF0000;   // routes: route colour; boundaries: boundary colour
    int displayMode = 0;               // routes, waypoints: label mode of new points
    int symbol = 9;                    // routes: route symbol; waypoints: waypoint symbol
    bool filled = true;                // boundaries
    int fillStyle = 0;                 // boundaries
};

// An item of the header or row menu: a group title (command 0), or a command with its text
// and check mark.
struct CsvMenuItem {
    int command = 0;
    std::string text;
    bool checked = false;
};

class CsvImportGrid {
public:
    // Commands of the header menu besides the kinds (whose commands are their index + 1).
    static constexpr int kClear = 100, kDeleteColumn = 200, kInsertColumn = 201;
    // Commands of the row menu.
    static constexpr int kLoadFile = 1, kHeaderToggle = 2, kDeleteRows = 100, kSaveToCsv = 200;

    explicit CsvImportGrid(CsvImportTarget target);

    CsvImportTarget Target() const { return target_; }
    // "Route CSV", "Boundary CSV" or "Waypoints CSV".
    const char* SettingsOwner() const;

    // The settings: the column of each kind, the header flag, then the options.
    void ReadSettings();
    [[nodiscard]] bool WriteSettings() const;

    // Remembers the path (with its folder and title) of the file to load.
    void SetPath(const std::string& path);
    // Empties the grid and reads the file (the remembered one when `path` is empty). False,
    // with an empty grid, when it cannot be read.
    bool Load(const std::string& path = {});
    // The same from text already in memory (lines end with LF, CR LF or CR).
    void LoadText(std::string_view text);
    // Names the kinds of the first line's columns (with the header flag) and writes the
    // header of every column a kind has. True when the settings should then be saved (the
    // header flag is set).
    bool AssignAutomatically();

    // Header menu of column `column`, and carrying out its command. Commands change the grid
    // and the map; the caller saves the settings when the result is true.
    std::vector<CsvMenuItem> HeaderMenu(int column) const;
    bool HeaderCommand(int column, int command);
    // Row menu with the number of selected rows; commands 1 and 2 are the dialog's (they
    // choose or reload a file).
    std::vector<CsvMenuItem> RowMenu(int selectedRows) const;
    // Deletes the rows, the last first (indices need not be sorted).
    void DeleteRows(std::vector<int> rows);

    void AssignKind(int kind, int column);
    void ClearColumn(int column);
    // Deletes a column; the kinds of the columns after it move with their columns and the
    // kind of the deleted column loses its column.
    void DeleteColumn(int column);
    // Inserts an empty column; the kinds of the columns from there on move with them.
    void InsertColumn(int column);

    int ColumnCount() const { return static_cast<int>(headers.size()); }
    int RowCount() const { return rows.RowCount(); }
    std::string Cell(int row, int column) const;
    // The grid written back as CSV lines (the headers first when any is set).
    std::string ToCsv() const;

    // Per row: the text of a cell (empty for column -1), a cell as a number (commas removed,
    // read as the C library's atof; nullopt for column -1 or a cell with no number), and the
    // position of the row (nullopt when none can be read; a position of 0 is one).
    std::string CellText(int row, int column) const;
    std::optional<double> CellNumber(int row, int column) const;
    std::optional<double> Latitude(int row) const;
    std::optional<double> Longitude(int row) const;
    // The same for one axis; `refused` is set when the hemisphere letters before and after
    // the value disagree (the value is then none).
    std::optional<double> Angle(int row, bool latitude, bool* refused = nullptr) const;
    int ColumnOf(std::string_view kindHeader) const;

    std::string path;
    std::string folder;
    std::string title;
    bool headerIsFirstLine = false;
    std::vector<std::string> headers;
    // The rows as read (a row holds the fields of its line; the cells past them read as empty).
    CTextCells rows;
    std::vector<std::string> firstLineTexts;
    std::vector<int> columnMap;  // per kind, -1 none
    CsvImportOptions options;

private:
    // Fills the grid from Windows-1252 text.
    void LoadCp1252(std::string_view text);
    void RebuildMapFromHeaders();

    CsvImportTarget target_;
};

struct CsvImportReport {
    int imported = 0;  // objects added to the list
    int total = 0;     // objects in the list afterwards
    int rowsSkipped = 0;  // rows without a readable position
    int rowsRefused = 0;  // of those, rows whose hemisphere letters disagree
    bool written = true;  // the database was written (or nothing needed writing)
    // The database would have passed its limit: nothing was imported, the list and its file are
    // as they were, and the refusal has been said.
    bool refused = false;
    std::string text;  // the information box text, for an import that was written
    // The database the import is named after is another's, and the user kept it: nothing was
    // imported and nothing more is said.
    bool declined = false;

    // What became of the database's write (KeepOrTakeBack): not written, nothing is imported.
    void Took(SaveOutcome outcome)
    {
        written = outcome == SaveOutcome::kWritten;
        refused = outcome == SaveOutcome::kRefused;
        if (!written)
            imported = 0;
    }
};

// Turns the rows into routes, boundaries or waypoints appended to the list of the grid's
// target (the other two may be null), writes the list's database and makes the report. A
// database that is not written (refused past its limit, or failed) takes back everything the
// import added, and its name, so that the list holds what its file holds; a failure is said
// here by the file and its reason, and the report says nothing imported (`written` false). The
// route and boundary imports name their database after the file: when a database of that name
// other than the open one is on disk, `ask` is asked first (yes replaces it; without `ask` it
// is replaced), and no takes everything back (`declined`). The settings are saved afterwards.
CsvImportReport ImportCsvRows(CsvImportGrid& grid, CRouteList* routes, CBoundaryList* boundaries,
                              CWaypointList* waypoints,
                              const std::function<bool(const std::string& question)>& ask = {});
// The report's text for n objects imported into a list of `total` objects.
std::string CsvImportReportText(CsvImportTarget target, int imported, int total);
