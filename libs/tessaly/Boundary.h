#pragma once
// The library's boundaries and boundary database.
//
// A boundary is a named closed area given by its marks. It lives in the boundaries folder in a
// mark file "<title>.BDA" (one mark a line: name, latitude, longitude in degrees with 16
// decimals, CR LF ended) and a properties file "<title>.INI" (11 settings lines read back by
// position). A boundary database is "<name>.BDL" there: one boundary file title a line, LF
// ended. The settings "Boundary List" remember the open database and "Move No Prompt".
//
// The host constructs the list and owns it; the boundaries in it are heap objects owned by the
// list, and the host empties it with RemoveAll before destroying it.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/FileReadLimit.h"
#include "libs/tessaly/Export.h"

namespace routes {
class ByteReader;
}

namespace tessaly {

// One mark.
struct TESSALY_EXPORT WptDef {
    double Longitude = 0.0;  // radians
    double Latitude = 0.0;   // radians
    std::string Name;
};

class TESSALY_EXPORT CBoundary {
public:
    static constexpr std::int16_t kNoFill = -2;
    static constexpr std::int16_t kSolidFill = -1;
    static constexpr std::uint32_t kDefaultColour = 0x0000FF;

    CBoundary();
    virtual ~CBoundary();

    int GetSize() const { return static_cast<int>(m_marks.size()); }
    const WptDef& GetAt(int index) const { return m_marks.at(static_cast<std::size_t>(index)); }
    WptDef& ElementAt(int index) { return m_marks.at(static_cast<std::size_t>(index)); }
    int Add(const WptDef& mark);
    // Inserts before `index` (0..count); removes mark `index`. False for an index outside.
    bool InsertAt(int index, const WptDef& mark);
    bool RemoveAt(int index);
    void RemoveAll() { std::vector<WptDef>().swap(m_marks); }

    // Texts emptied, every setting to its default, the marks removed.
    void Reset();
    // "<boundaries folder><title>.BDA" and the properties file "<folder><title>.INI".
    static std::string GetMarksPath(const std::string& title);
    std::string GetPropertiesPath() const;
    // Removes the marks, stores the title, reads the properties and the mark file. True when
    // the mark file could be opened, whatever it held.
    bool Open(const std::string& title);
    void ReadProperties();
    void WriteProperties() const;
    // Without marks the boundary's files are deleted; otherwise the mark file, then the
    // properties file, each whole or not at all.
    SaveOutcome WriteFile() const;
    // Whether WriteFile would write the mark file: false, the refusal said by the file's name,
    // kind and figures, when it would refuse it.
    [[nodiscard]] bool FileFits() const;
    // What an import stages: whether WriteFile writes a mark file (a title and a placed mark),
    // and the mark file's and the properties' contents at other paths.
    TESSALY_OWN bool HasMarkFileToWrite() const;
    TESSALY_OWN SaveOutcome WriteMarkFileTo(const std::string& path) const;
    TESSALY_OWN SaveOutcome WritePropertiesTo(const std::string& path) const;
    // Names each mark whose name (blanks trimmed) is empty or begins "BM" (any case) "BM<n>",
    // n its place from 1, then writes the files.
    void RenameDefaultMarks();
    // The same naming, nothing written (an import writes its files whole or not at all).
    TESSALY_OWN void NameDefaultMarks();
    // Reads one boundary record of the program's binary boundary database. Its file title is
    // made from the database name, the boundary's name and its index; nothing is written (the
    // caller writes the import whole or not at all). True when it got a mark. A record cut
    // short moves the reader to the end.
    bool ReadLegacyBoundary(routes::ByteReader& file, const std::string& databaseName, int index);

    // The pen (solid, width 1, the colour) and the brush (the fill style in the colour; none
    // for -2) the boundary is drawn with, rebuilt whenever the properties are read.
    void RebuildDrawingResources();
    // Stores the colour and rebuilds the pen and brush in it.
    void SetColour(std::uint32_t colour);

protected:
    std::vector<WptDef> m_marks;

public:
    std::string m_fileTitle;
    std::int32_t m_currentMark = -1;
    std::string m_name;
    std::string m_description;
    bool m_displayStatus = true;
    bool m_showLabels = true;
    bool m_alarmOnEntry = true;
    bool m_logAIS = false;
    bool m_fill = false;
    std::int16_t m_fillStyle = kNoFill;  // -1 solid, -2 none, else a hatch style
    std::uint32_t m_colour = kDefaultColour;
    tagPen m_pen{0, 0, 0, kNoFill};    // width 0: not built yet
    tagPen m_brush{0, 0, 0, kNoFill};  // `fill` is the brush: -2 none, -1 solid, else hatch
    std::int32_t m_displayMode = 1;
    std::int32_t m_symbolType = 2;
    bool m_alarmState[6] = {false, false, false, false, false, false};  // run time only
};

class TESSALY_EXPORT CBoundaryList {
public:
    CBoundaryList();
    virtual ~CBoundaryList();
    CBoundaryList(const CBoundaryList&) = delete;
    CBoundaryList& operator=(const CBoundaryList&) = delete;

    int GetSize() const { return static_cast<int>(m_boundaries.size()); }
    CBoundary* GetAt(int index) const
    {
        return index < 0 || index >= GetSize() ? nullptr : m_boundaries[static_cast<std::size_t>(index)];
    }
    int Add(CBoundary* boundary);
    // Deletes boundary `index`; the current index follows its boundary (-1 when it was the one
    // removed). False for an index outside the list.
    bool RemoveAt(int index);
    void RemoveAll();

    // "Name" and "Move No Prompt"; without the file "Boundaries" and false.
    bool LoadSettings();
    void SaveSettings() const;

    std::string GetDatabasePath() const;
    static std::string GetDatabasePattern();
    // Empties the list and opens each listed boundary; lines whose mark file is missing are
    // dropped. True when the list holds a boundary.
    bool ReadDatabase();
    // The settings, then the database file whole; false when the file was not written. A
    // boundary the file names whose mark file is refused for its size stays named in it.
    SaveOutcome WriteDatabase() const;
    // The lines WriteDatabase writes.
    std::vector<std::string> DatabaseLines() const;
    // Imports the program's binary boundary database ("BDY") as a database named after the
    // file; returns the number of boundaries in the list afterwards. The database file and the
    // settings are left to the caller.
    int ReadLegacyFile(const std::string& path);
    // The same, with `result` saying how the file's bytes came: Refused when it is past its
    // limit, the refusal then said already (the caller says nothing more of the file); no file
    // is written, the caller writes the import whole or not at all (WriteImport). The
    // library's own commands use it; hosts keep the form above.
    TESSALY_OWN int ReadLegacyFile(const std::string& path, WholeRead* result);

    // One value for the whole process, kept with the list settings.
    static bool s_moveNoPrompt;

protected:
    std::vector<CBoundary*> m_boundaries;

public:
    std::string m_databaseName;
    std::int32_t m_currentBoundary = -1;
};

// "BOUNDARY<n>": the first from 1 that no mark file in the boundaries folder is named (any case).
TESSALY_EXPORT std::string MakeNewBoundaryName();

}  // namespace tessaly
