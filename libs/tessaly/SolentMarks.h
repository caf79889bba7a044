#pragma once
// Solent marks: the racing marks of the Solent, published as a GPX file of waypoints whose
// symbol text is the mark's buoyage colours. The marks are loaded as a waypoint database named
// after the file; what the "Solent Marks" dialog does with the host's list is here, without
// widgets.
//
// Settings "SolentMarks": one line, "File Name", the marks database last kept with OK.

#include <string>
#include <string_view>
#include <vector>

#include "libs/tessaly/Waypoint.h"

struct GpxWaypointDef;

namespace tessaly {

// The symbol type of a colour code, letter case ignored: R 0, G 1, Y 2, RW 3, YB 4, BY 5,
// BYB 6, YBY 7; anything else 7.
int SolentSymbolType(std::string_view colourCode);

// The waypoint file title of a mark: its name, or "SolentMark_<name>_<name>" for names
// beginning "Wpt" (any case); made one safe file-name component and unique among `taken`
// (which it joins), since the names come from a downloaded file.
std::string SolentMarkFileTitle(const std::string& name, std::vector<std::string>& taken);

// A mark as a waypoint: name, position and description from the file; displayed; the symbol
// of its colour code, symbol 9, colour 0x00FFFF, size 1, label mode 1; ring defaults.
CWaypoint* MakeSolentMark(const GpxWaypointDef& mark, std::vector<std::string>& taken);

// The waypoints of a GPX file. The program's own GPX overlay settings are left exactly as
// they were (the reader would otherwise record this file as the overlay's).
bool ReadSolentMarksFile(const std::string& path, std::vector<GpxWaypointDef>& marks);

// The host's list is the dialog's from the start; until OK nothing of the host's is written,
// and Cancel gives the list back the database and active waypoint it had before the dialog,
// however many files were loaded meanwhile.
class SolentMarks {
public:
    static constexpr int kTemplateId = 147;
    static constexpr const char* kSettingsName = "SolentMarks";

    // Notes the list's database and active waypoint, which Cancel puts back.
    explicit SolentMarks(CWaypointList* list);

    // Empties the list and reads the database the settings name, when they can be read (its
    // active waypoint forgotten when that is another database than the list's).
    void Start();
    // The user's chosen file: an empty path is refused with "Requires name of Solent Marks
    // File"; a file without waypoints leaves the list as it is. Otherwise the list, its active
    // waypoint forgotten, becomes the database named after the file with the file's marks
    // appended: the marks database an earlier load kept (its marks renewed), or else a new one,
    // "<title>(2)", ... beside a database of the file's name the user keeps (NameAfterFile).
    // True when the list changed.
    bool Load(const std::string& path);
    // Keeps the marks: the settings, every waypoint file, the database and the list settings.
    // Without marks nothing is written and the list gets back its database, as Cancel does.
    // False, said already, when nothing was written (all or nothing) and the list was put back
    // as Cancel puts it.
    [[nodiscard]] bool Ok();
    // The list's database and active waypoint as they were before the dialog, read back.
    void Cancel();

    // One row per waypoint: name, latitude, longitude (the user's style), description.
    std::vector<std::vector<std::string>> Rows() const;
    // Each row's name cell shows the mark's symbol (SymbolCellImages).
    std::vector<std::vector<int>> RowImages() const { return SymbolCellImages(m_list, 4); }
    std::string DatabaseName() const { return m_list ? m_list->m_databaseName : std::string(); }

private:
    CWaypointList* m_list;
    std::string m_databaseBefore;
    int m_activeBefore = -1;
    bool m_namedAfterFile = false;  // the last Load named the list after its file (not the kept marks)
};

}  // namespace tessaly
