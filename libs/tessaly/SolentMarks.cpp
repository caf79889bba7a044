#include "libs/tessaly/SolentMarks.h"

#include <array>
#include <cstdio>
#include <memory>

#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "foundation/ConfigFile.h"
#include "foundation/FileHelpers.h"
#include "foundation/TextHelpers.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/LibraryImport.h"
#include "libs/tessaly/TextTrim.h"
#include "outside/notifex/Notifex.h"
#include "overlays/Gpx.h"
#include "platform/Files.h"
#include "routes/DatabaseBytes.h"

namespace tessaly {


int SolentSymbolType(std::string_view colourCode)
{
    static constexpr std::array<const char*, 8> kCodes = {"R", "G", "Y", "RW", "YB", "BY", "BYB", "YBY"};
    for (std::size_t i = 0; i < kCodes.size(); ++i) {
        if (EqualsNoCase(colourCode, kCodes[i]))
            return static_cast<int>(i);
    }
    return 7;
}

std::string SolentMarkFileTitle(const std::string& name, std::vector<std::string>& taken)
{
    const bool numbered = name.size() >= 3 && EqualsNoCase(name.substr(0, 3), "Wpt");
    return UniqueFileTitle(numbered ? "SolentMark_" + name + "_" + name : name, taken);
}

CWaypoint* MakeSolentMark(const GpxWaypointDef& mark, std::vector<std::string>& taken)
{
    auto* waypoint = new CWaypoint;
    waypoint->SetDefaults();
    waypoint->m_name = CutToField(mark.name, CWaypoint::kMaxName);
    waypoint->m_fileTitle = SolentMarkFileTitle(waypoint->m_name, taken);
    waypoint->m_longitude = mark.longitude;
    waypoint->m_latitude = mark.latitude;
    waypoint->m_description = CutToField(mark.description, CWaypoint::kMaxDescription);
    waypoint->m_imageFileName.clear();
    waypoint->m_flags = 0;
    waypoint->m_display = true;
    waypoint->m_symbolType = SolentSymbolType(TrimCopy(mark.symbol));
    waypoint->m_symbol = 9;
    waypoint->m_colour = 0x00FFFF;
    waypoint->m_size = 1;
    waypoint->m_labelMode = 1;
    waypoint->m_labelPosition = 0;
    waypoint->m_rangeRings.SetDefaults();
    return waypoint;
}

bool ReadSolentMarksFile(const std::string& path, std::vector<GpxWaypointDef>& marks)
{
    marks.clear();
    CGPX reader;
    // Read without making the file the host's GPX overlay in its settings.
    reader.Read(path, false);
    marks = reader.waypoints;
    return !marks.empty();
}

SolentMarks::SolentMarks(CWaypointList* list) : m_list(list)
{
    if (m_list) {
        m_databaseBefore = m_list->m_databaseName;
        m_activeBefore = m_list->m_activeWaypoint;
    }
}

void SolentMarks::Start()
{
    if (!m_list)
        return;
    m_list->RemoveAll();
    CConfigFile settings;
    if (settings.OpenForRead(kSettingsName)) {
        m_list->m_databaseName = settings.ReadText();
        if (!EqualsNoCase(m_list->m_databaseName, m_databaseBefore))
            m_list->m_activeWaypoint = -1;
        m_list->ReadDatabase();
    }
}

bool SolentMarks::Load(const std::string& chosen)
{
    const platform::FolderReadsOnce reads;  // each folder read once for the load
    if (!m_list)
        return false;
    const std::string path = TrimCopy(chosen);
    if (path.empty()) {
        WarningMessage("Requires name of Solent Marks File", nullptr, notifex::kWarningStyle);
        return false;
    }
    std::vector<GpxWaypointDef> marks;
    if (!ReadSolentMarksFile(path, marks))
        return false;
    // The marks database an earlier load kept (the settings name it) takes the marks again;
    // another database of the file's name is the user's, and the marks replace it or make one
    // of their own beside it, as the user answers (NameAfterFile), rather than renew its
    // waypoints of the marks' names. Cancelled, the list keeps what it shows.
    const std::string title = CleanTypedName(GetFileBaseName(path));
    std::string kept;
    if (CConfigFile settings; settings.OpenForRead(kSettingsName))
        kept = settings.ReadText();
    CWaypointList named;
    if (!kept.empty() && NamedAfterFile(kept, title))
        named.m_databaseName = kept;
    else if (!NameAfterFile(named, title))
        return false;
    m_list->RemoveAll();
    m_list->m_activeWaypoint = -1;
    m_list->m_databaseName = named.m_databaseName;
    // A database replaced holds the marks alone; the kept marks database is renewed.
    m_namedAfterFile = !EqualsNoCase(named.m_databaseName, kept);
    if (!m_namedAfterFile)
        m_list->ReadDatabase();
    std::vector<std::string> taken = WaypointTitlesInUse(*m_list);
    // Only the waypoints the database held before this load can be a mark loaded again; two
    // marks of one name in the file are two marks.
    const int before = m_list->GetSize();
    std::vector<bool> renewed(static_cast<std::size_t>(before), false);
    for (const GpxWaypointDef& mark : marks) {
        // A mark the database already holds under its own file is renewed there: loading the
        // same marks again does not list them twice.
        std::vector<std::string> none;
        std::unique_ptr<CWaypoint> made(MakeSolentMark(mark, none));
        int same = -1;
        for (int i = 0; i < before && same < 0; ++i) {
            if (!renewed[static_cast<std::size_t>(i)] && EqualsNoCase(m_list->GetAt(i)->m_name, made->m_name))
                same = i;
        }
        if (same >= 0) {
            renewed[static_cast<std::size_t>(same)] = true;
            CWaypoint& kept = *m_list->GetAt(same);
            made->m_fileTitle = kept.m_fileTitle;
            kept = *made;
            continue;
        }
        made->m_fileTitle = UniqueFileTitle(made->m_fileTitle, taken);
        m_list->Add(made.release());
    }
    return true;
}

bool SolentMarks::Ok()
{
    const platform::FolderReadsOnce reads;  // each folder read once for the save
    if (!m_list)
        return true;
    // Nothing to keep: the start emptied the host's list, which gets its database back rather
    // than staying empty under that database's name (its next write would empty the file).
    if (m_list->GetSize() == 0) {
        Cancel();
        return true;
    }
    // Marks that replace a database of the file's name take its waypoints with them; the kept
    // marks database is renewed.
    if (WriteImport({.waypoints = m_list,
                     .renewObjectFiles = true,
                     .replacesTheDatabaseOfItsName = m_namedAfterFile}) != SaveOutcome::kWritten) {
        Cancel();
        return false;
    }
    CConfigFile settings;
    if (settings.OpenForWrite(kSettingsName)) {
        settings.WriteText("File Name", m_list->m_databaseName);
        SayUnlessWritten(settings.Save(), settings.GetFilePath());
    }
    m_list->SaveSettings();
    return true;
}

void SolentMarks::Cancel()
{
    if (!m_list)
        return;
    // Not the settings: a load or the kept marks' database may stand there by now.
    m_list->m_databaseName = m_databaseBefore;
    m_list->m_activeWaypoint = m_activeBefore;
    m_list->ReadDatabase();
}

std::vector<std::vector<std::string>> SolentMarks::Rows() const
{
    std::vector<std::vector<std::string>> rows;
    if (!m_list)
        return rows;
    const int style = GetGeographicalsPreference();
    for (int i = 0; i < m_list->GetSize(); ++i) {
        const CWaypoint& waypoint = *m_list->GetAt(i);
        rows.push_back({waypoint.m_name, FormatAngle(waypoint.m_latitude, ANGLE_LATITUDE, style),
                        FormatAngle(waypoint.m_longitude, ANGLE_LONGITUDE, style), waypoint.m_description});
    }
    return rows;
}

}  // namespace tessaly
