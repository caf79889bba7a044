#pragma once
// The library's waypoints and waypoint database.
//
// A waypoint lives in its own settings-style file "<title>.WAY" in the waypoints folder,
// lines read back by position:
//   Display, Name, Latitude, Longitude (radians, 16 decimals), the six symbol lines, the range
//   ring lines, Flags, Image File Name, Description
// A waypoint database is "<name>.WPL" in the same folder: one waypoint file title a line, LF
// ended. The settings "Waypoint List" remember the open database, the active waypoint and the
// symbol size.
//
// The host constructs the list and owns it; the waypoints in it are heap objects owned by the
// list. The destructor empties the list.

#include <cstdint>
#include <string>
#include <vector>

#include "instruments/RangeRings.h"
#include "foundation/FileReadLimit.h"
#include "libs/tessaly/Export.h"
#include "libs/tessaly/Route.h"

namespace routes {
class ByteReader;
}

namespace tessaly {

class TESSALY_EXPORT CWaypoint : public CSymbol {
public:
    // The longest texts kept from a file written by the program (its own field sizes): longer
    // ones are cut, never carried on into names of files and lists.
    static constexpr std::size_t kMaxName = 256;
    static constexpr std::size_t kMaxDescription = 4095;
    static constexpr std::size_t kMaxImageFileName = 259;

    CWaypoint();

    // Position 0, 0; name = the file title; displayed; flags 0; no description or image; the
    // symbol and ring defaults of a waypoint.
    void SetDefaults();

    // "<waypoints folder><title>.WAY".
    static std::string GetFilePath(const std::string& title);
    // Stores the title and reads the waypoint file; without it the defaults and false.
    bool Open(const std::string& title);
    // Writes the waypoint file whole (the old file stays when it cannot be written).
    SaveOutcome WriteFile() const;
    // The same file's contents at another path (where an import stages it).
    TESSALY_OWN SaveOutcome WriteFileTo(const std::string& path) const;
    // Fills the waypoint from one record of the program's binary waypoint database: three
    // texts and the 72-byte block. True when the block was read; a record cut short moves the
    // reader to the end of the data.
    bool ReadLegacyRecord(routes::ByteReader& file);

    std::string m_fileTitle;
    double m_longitude = 0.0;  // radians
    double m_latitude = 0.0;   // radians
    std::string m_name;
    std::string m_description;
    std::string m_imageFileName;
    CRangeRings m_rangeRings;
    std::uint32_t m_flags = 0;
    bool m_display = true;
    bool m_blink = false;  // run time only
};

class TESSALY_EXPORT CWaypointList {
public:
    CWaypointList();
    virtual ~CWaypointList();
    CWaypointList(const CWaypointList&) = delete;
    CWaypointList& operator=(const CWaypointList&) = delete;

    int GetSize() const { return static_cast<int>(m_waypoints.size()); }
    // Null for an index outside the list.
    CWaypoint* GetAt(int index) const
    {
        return index < 0 || index >= GetSize() ? nullptr : m_waypoints[static_cast<std::size_t>(index)];
    }
    // Takes ownership; returns the index.
    int Add(CWaypoint* waypoint);
    // Deletes waypoint `index`. The active index follows its waypoint: -1 when it was the one
    // removed, one less when an earlier one went. False for an index outside the list.
    bool RemoveAt(int index);
    // Deletes every waypoint and the pointer storage.
    void RemoveAll();
    // Exchanges waypoints `a` and `b`; the active index follows its waypoint. False for an
    // index outside the list.
    bool Swap(int a, int b);

    // "Name", "Active Waypoint", "Symbol Size". Without the file: "Waypoints", -1, 2. A symbol
    // size outside 0..4 becomes 2. True when the file was read.
    bool LoadSettings();
    void SaveSettings() const;

    // "<waypoints folder><name>.WPL" and "<waypoints folder>*.WPL".
    std::string GetDatabasePath() const;
    static std::string GetDatabasePattern();
    // Empties the list and opens each listed waypoint file; lines whose file is missing are
    // dropped. True when the list holds a waypoint.
    bool ReadDatabase();
    // The database file, whole or (on failure) the old one; false when it was not written. A
    // waypoint the file names whose file is refused for its size stays named in it.
    SaveOutcome WriteDatabase() const;
    // The lines WriteDatabase writes.
    std::vector<std::string> DatabaseLines() const;
    // Names the database, writes it and, when that worked, the settings.
    SaveOutcome SaveAs(const std::string& name);
    // "WDB<n>": the first from 1 that no database file is named (any case).
    static std::string MakeNewDatabaseName();
    // Imports the program's binary waypoint database ("WPT") into the list: each waypoint gets
    // its own file. Names "WP<x>" become "Wpt-<x>"; files of names beginning "Wpt" are titled
    // "<file base name>_<name>". Returns the number imported. The database file and the
    // settings are left to the caller.
    int ReadLegacyFile(const std::string& path);
    // The same, with `result` saying how the file's bytes came: Refused when it is past its
    // limit, the refusal then said already (the caller says nothing more of the file); no file
    // is written, the caller writes the import whole or not at all (WriteImport). The
    // library's own commands use it; hosts keep the form above.
    TESSALY_OWN int ReadLegacyFile(const std::string& path, WholeRead* result);
    // "<MyOutput folder><database name>.CSV": name, latitude, longitude (degrees, 6 decimals),
    // CR LF. False for an empty list or when the file could not be written.
    bool ExportToCSV() const;
    std::string GetCsvPath() const;

protected:
    std::vector<CWaypoint*> m_waypoints;

public:
    std::string m_databaseName;
    std::int32_t m_activeWaypoint = -1;
    std::int16_t m_symbolSize = 2;  // 0..4
};

// The images of a table of the list's waypoints with `columns` columns: per row the first cell
// shows the waypoint's symbol (its index among the 32 symbol images; none for a type outside
// them, which files written elsewhere may hold), the others nothing (-1).
std::vector<std::vector<int>> SymbolCellImages(const CWaypointList* list, std::size_t columns);

// The file titles a new waypoint may not take: every waypoint file of the waypoints folder,
// whichever database lists it, and every waypoint of `list`, written yet or not. One file may
// serve several databases, so a title free in one list can still be another's waypoint.
std::vector<std::string> WaypointTitlesInUse(const CWaypointList& list);

// The titles of the waypoint files of the waypoints folder that a waypoint database names, in
// the folder's order: the waypoints of every database, whichever names them. A file no database
// names (what an interrupted import of an earlier version left, say) is in none of them. An
// import stopped part way is finished or undone first.
std::vector<std::string> ListedWaypointFileTitles();

}  // namespace tessaly
