/*
 * Loads, holds and saves waypoints: one settings-style file for each waypoint, plus a list file of
 * their titles. ReadDatabase turns the titles into heap waypoints owned by the list; WriteDatabase
 * writes back titles only, so a changed waypoint also needs its own WriteFile. Both take their
 * path from m_databaseName, which has to be set first. The binary import fills waypoints record by
 * record and titles them so that they do not collide with waypoint files already there. Positions
 * are held in radians and become degrees only in the CSV export.
 */
#include "libs/tessaly/Waypoint.h"
#include "foundation/CsvFileLimit.h"

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>
#include <utility>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/DelimitedText.h"
#include "foundation/FileHelpers.h"
#include "foundation/TextHelpers.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/LibraryImport.h"
#include "libs/tessaly/RouteFiles.h"
#include "platform/Files.h"
#include "routes/DatabaseBytes.h"
#include "routes/DatabaseLimits.h"
#include "routes/WaypointFile.h"

namespace tessaly {

namespace {

constexpr const char* kSettingsName = "Waypoint List";
constexpr const char* kDefaultDatabaseName = "Waypoints";
constexpr const char* kWaypointExtension = "WAY";
constexpr const char* kDatabaseExtension = "WPL";
constexpr std::int16_t kDefaultSymbolSize = 2;
// Symbols of the symbol set; the program stores 6 for a number outside them.
constexpr std::int32_t kLastSymbol = 31;
constexpr std::int32_t kFallbackSymbol = 6;

// Longitude comes first here, while the waypoint file stores latitude first. The limits themselves
// pass: a latitude of 50 degrees (about 0.87) is accepted, 1.6 is past pi / 2 (about 1.571) and
// refused.
bool IsValidRadians(double lon, double lat)
{
    return std::isfinite(lon) && std::isfinite(lat) && std::fabs(lat) <= std::numbers::pi / 2.0 &&
           std::fabs(lon) <= std::numbers::pi;
}

}  // namespace

// ---- Waypoint -----------------------------------------------------------------------------

CWaypoint::CWaypoint()
{
    m_rangeRings.SetDefaults();
}

// Takes the name from m_fileTitle, so the title has to be set before the call. The title itself
// and m_blink are left as they are.
void CWaypoint::SetDefaults()
{
    m_longitude = 0.0;
    m_latitude = 0.0;
    m_name = m_fileTitle;
    m_display = true;
    m_flags = 0;
    m_description.clear();
    m_imageFileName.clear();
    // Assigns only the symbol part of the object: the cast keeps the waypoint's own members out of
    // the assignment.
    static_cast<CSymbol&>(*this) = CSymbol();
    m_rangeRings.SetDefaults();
}

std::string CWaypoint::GetFilePath(const std::string& title)
{
    // Titles come from database lines and imports: never a path out of the folder.
    return GetWaypointsFolder() + platform::SafeFileNameComponent(title) + "." + kWaypointExtension;
}

bool CWaypoint::Open(const std::string& title)
{
    // Stored before the file is tried, because SetDefaults names the waypoint after it when the
    // file is missing.
    m_fileTitle = title;
    CConfigFile file;
    // An empty title is turned away before a path is built from it.
    if (title.empty() || !file.OpenPathForRead(ResolveDataFilePath(GetFilePath(title), GetWaypointsFolder()))) {
        SetDefaults();
        return false;
    }
    // The reads follow the order of the writes in WriteFileTo, since lines are found by position:
    // a field added or moved in one must be added or moved in the other.
    m_display = file.ReadBool(false);
    m_name = file.ReadText();
    m_latitude = file.ReadDouble(0.0);
    m_longitude = file.ReadDouble(0.0);
    // One bad coordinate resets both, so no half-valid pair stays; the rest of the file is still
    // read.
    if (!IsValidRadians(m_longitude, m_latitude)) {
        m_longitude = 0.0;
        m_latitude = 0.0;
    }
    CSymbol::ReadSettings(file);
    // Clears what an earlier Open left in the rings before the file's values go over it.
    m_rangeRings.SetDefaults();
    m_rangeRings.LoadSettings(file);
    m_flags = file.ReadUInt(0);
    m_imageFileName = file.ReadText();
    m_description = file.ReadText();
    return true;
}

SaveOutcome CWaypoint::WriteFile() const
{
    // Without a title the path would name no particular waypoint.
    if (m_fileTitle.empty())
        return SaveOutcome::kFailed;
    return WriteFileTo(GetFilePath(m_fileTitle));
}

SaveOutcome CWaypoint::WriteFileTo(const std::string& path) const
{
    CConfigFile file;
    if (!file.OpenPathForWrite(path))
        return SaveOutcome::kFailed;
    file.WriteBool("Display", m_display);
    file.WriteText("Name", m_name);
    file.WriteDouble("Latitude", m_latitude, 16);
    file.WriteDouble("Longitude", m_longitude, 16);
    CSymbol::WriteSettings(file);
    m_rangeRings.SaveSettings(file);
    file.WriteUInt("Flags", m_flags);
    file.WriteText("Image File Name", m_imageFileName);
    file.WriteText("Description", m_description);
    return file.Save();
}

// Starts from the defaults and overwrites them with what the record holds in valid form. A bad
// number leaves its default or takes a fixed substitute; only missing bytes fail the record.
bool CWaypoint::ReadLegacyRecord(routes::ByteReader& file)
{
    SetDefaults();
    // Leaves nothing to read, which ends the loop in ReadLegacyFile: after a broken record the
    // start of the next one is unknown.
    const auto cutShort = [&file]() {
        file.Skip(file.Remaining());
        return false;
    };
    std::string text;
    if (!file.Text(text))
        return cutShort();
    text = CutToField(std::move(text), kMaxName);
    // "WP12" becomes "Wpt-12", a form ReadLegacyFile recognises when it makes the file title. The
    // comparison is case-sensitive, so "wp12" stays as it is.
    if (text.size() >= 2 && text.compare(0, 2, "WP") == 0)
        m_name = "Wpt-" + text.substr(2);
    else
        m_name = text;
    if (!file.Text(text))
        return cutShort();
    m_description = CutToField(std::move(text), kMaxDescription);
    if (!file.Text(text))
        return cutShort();
    m_imageFileName = CutToField(std::move(text), kMaxImageFileName);

    std::string_view block;
    if (!file.Bytes(wptblock::kSize, block))
        return cutShort();
    const double lon = routes::DoubleAt(block, wptblock::kLongitude);
    const double lat = routes::DoubleAt(block, wptblock::kLatitude);
    // A bad position keeps the 0, 0 of SetDefaults, and the waypoint is still imported.
    if (IsValidRadians(lon, lat)) {
        m_longitude = lon;
        m_latitude = lat;
    }
    m_display = block[wptblock::kDisplay] != 0;
    m_rangeRings.settings.drawRings = block[wptblock::kArrivalCircle] != 0;
    // A zero, negative, non-finite or too large radius leaves the default range in place.
    const double radius = routes::DoubleAt(block, wptblock::kArrivalRadius);
    if (std::isfinite(radius) && radius > 0.0 && radius <= CRangeRings::kMaxNauticalMiles)
        m_rangeRings.settings.rangeNauticalMiles = radius;
    // The symbol indexes an image list of the symbol set: a number outside it would draw
    // another image or none, so it takes the one the program stores for such numbers.
    m_symbolType = routes::Int32At(block, wptblock::kSymbol);
    // -1 is let through, and SymbolCellImages shows no image for it; 31 stays, 32 becomes 6.
    if (m_symbolType < -1 || m_symbolType > kLastSymbol)
        m_symbolType = kFallbackSymbol;
    // Modes 0 to 7 are kept; 8 or -1 becomes 0.
    m_labelMode = routes::Int32At(block, wptblock::kLabelMode);
    if (m_labelMode < 0 || m_labelMode > 7)
        m_labelMode = 0;
    return true;
}

// ---- Waypoint list --------------------------------------------------------------------------

CWaypointList::CWaypointList() = default;

CWaypointList::~CWaypointList()
{
    RemoveAll();
}

// The pointer must come from new and must not be null: RemoveAll deletes it, and DatabaseLines and
// ExportToCSV read through every entry.
int CWaypointList::Add(CWaypoint* waypoint)
{
    m_waypoints.push_back(waypoint);
    return GetSize() - 1;
}

bool CWaypointList::RemoveAt(int index)
{
    // GetAt doubles as the range check, so the erase below only sees a valid index.
    CWaypoint* waypoint = GetAt(index);
    if (!waypoint)
        return false;
    delete waypoint;
    m_waypoints.erase(m_waypoints.begin() + index);
    // With waypoint 3 active, removing 1 makes the index 2, removing 3 makes it -1, and removing 4
    // changes nothing.
    if (m_activeWaypoint == index)
        m_activeWaypoint = -1;
    else if (m_activeWaypoint > index)
        --m_activeWaypoint;
    return true;
}

void CWaypointList::RemoveAll()
{
    for (CWaypoint* waypoint : m_waypoints)
        delete waypoint;
    // Swapping with an empty vector gives the storage back, which clear() need not do.
    // m_activeWaypoint stays, so an index read by LoadSettings survives the RemoveAll in
    // ReadDatabase; a caller that changes databases resets it itself.
    std::vector<CWaypoint*>().swap(m_waypoints);
}

bool CWaypointList::Swap(int a, int b)
{
    if (!GetAt(a) || !GetAt(b))
        return false;
    std::swap(m_waypoints[static_cast<std::size_t>(a)], m_waypoints[static_cast<std::size_t>(b)]);
    // With 2 active, both Swap(2, 5) and Swap(5, 2) make 5 the active index.
    if (m_activeWaypoint == a)
        m_activeWaypoint = b;
    else if (m_activeWaypoint == b)
        m_activeWaypoint = a;
    return true;
}

bool CWaypointList::LoadSettings()
{
    CConfigFile file;
    if (!file.OpenForRead(kSettingsName)) {
        m_databaseName = kDefaultDatabaseName;
        m_activeWaypoint = -1;
        m_symbolSize = kDefaultSymbolSize;
        return false;
    }
    m_databaseName = file.ReadText();
    // Not checked against the list, which may not be loaded yet; GetAt answers null for an index
    // that does not fit.
    m_activeWaypoint = file.ReadInt(0);
    // Checked at full width before it is narrowed: 65537 cut to 16 bits would be 1 and pass as a
    // valid size, while here it becomes 2.
    const std::int32_t size = file.ReadInt(0);
    m_symbolSize = size < 0 || size > 4 ? kDefaultSymbolSize : static_cast<std::int16_t>(size);
    return true;
}

void CWaypointList::SaveSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName))
        return;
    file.WriteText("Name", m_databaseName);
    file.WriteInt("Active Waypoint", m_activeWaypoint);
    file.WriteInt("Symbol Size", m_symbolSize);
    SayUnlessWritten(file.Save(), file.GetFilePath());
}

std::string CWaypointList::GetDatabasePath() const
{
    return DatabaseListPath(GetWaypointsFolder(), m_databaseName, kDatabaseExtension);
}

std::string CWaypointList::GetDatabasePattern()
{
    return GetWaypointsFolder() + "*." + kDatabaseExtension;
}

bool CWaypointList::ReadDatabase()
{
    // A file is looked for for each line, beside all the others: the folders are read once.
    const platform::FolderReadsOnce reads;
    // No database is read half imported.
    RecoverLibraryImport();
    // Emptied before the name is checked: with no name or an unreadable list file the result is an
    // empty list, not the previous database.
    RemoveAll();
    std::vector<std::string> titles;
    if (m_databaseName.empty() || !ReadListFile(GetDatabasePath(), titles))
        return false;
    for (const std::string& title : titles) {
        auto* waypoint = new CWaypoint;
        // The list owns a waypoint only from Add on, so one whose file does not open is deleted
        // here.
        if (waypoint->Open(title))
            Add(waypoint);
        else
            delete waypoint;
    }
    return GetSize() > 0;
}

SaveOutcome CWaypointList::WriteDatabase() const
{
    // Without a name the database would be a file named only by its extension.
    if (m_databaseName.empty())
        return SaveOutcome::kFailed;
    return WriteListFile(GetDatabasePath(), DatabaseLines());
}

std::vector<std::string> CWaypointList::DatabaseLines() const
{
    // The list's own order comes first and the refused titles go at the end: North and South in
    // the list, with a refused Big in the file, give North, South, Big.
    std::vector<std::string> titles;
    for (const CWaypoint* waypoint : m_waypoints)
        titles.push_back(waypoint->m_fileTitle);
    // A waypoint whose file was refused for its size is not in the list, but its file is still
    // there: it stays named, or it would be lost from the database for good.
    for (std::string& title : ListedButRefused(GetDatabasePath(), titles, [](const std::string& listed) {
             return CheckFileWithin(ResolveDataFilePath(CWaypoint::GetFilePath(listed), GetWaypointsFolder()),
                                    CConfigFile::kMostSettingsBytes, kSettingsFile) == WholeRead::Refused;
         }))
        titles.push_back(std::move(title));
    return titles;
}

SaveOutcome CWaypointList::SaveAs(const std::string& name)
{
    // Set before the write, which takes its path from it. After a failed write the list keeps the
    // new name, while the stored settings stay as they were.
    m_databaseName = platform::SafeFileNameComponent(name);
    const SaveOutcome written = WriteDatabase();
    if (written == SaveOutcome::kWritten)
        SaveSettings();
    return written;
}

std::string CWaypointList::MakeNewDatabaseName()
{
    std::vector<std::string> titles;
    ListFolderFiles(GetWaypointsFolder(), kDatabaseExtension, titles);
    // With WDB1 and wdb2 in the folder the result is WDB3.
    return FirstFreeName("WDB", 1, titles, true);
}

namespace {

// The key a title is compared by: letter case does not tell two files apart.
std::string TitleKey(std::string title)
{
    // Only a to z are raised, byte by byte; the bytes of UTF-8 letters beyond ASCII pass
    // unchanged, so those letters still compare by case.
    for (char& c : title)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return title;
}

}  // namespace

std::vector<std::string> ListedWaypointFileTitles()
{
    RecoverLibraryImport();
    // Holds keys, not titles: a database line "north" also keeps the file North.WAY, since both
    // become NORTH. Being a set, it takes a title named by several databases once.
    std::set<std::string> named;
    std::vector<std::string> databases;
    ListFolderFiles(GetWaypointsFolder(), kDatabaseExtension, databases);
    for (const std::string& database : databases) {
        std::vector<std::string> lines;
        if (ReadListFile(GetWaypointsFolder() + database + "." + kDatabaseExtension, lines))
            for (const std::string& line : lines)
                named.insert(TitleKey(line));
    }
    std::vector<std::string> titles;
    ListFolderFiles(GetWaypointsFolder(), kWaypointExtension, titles);
    std::erase_if(titles, [&named](const std::string& title) { return named.count(TitleKey(title)) == 0; });
    return titles;
}

std::vector<std::string> WaypointTitlesInUse(const CWaypointList& list)
{
    std::vector<std::string> titles = ListFolderTitles(GetWaypointsFolder(), kWaypointExtension);
    for (int i = 0; i < list.GetSize(); ++i)
        titles.push_back(list.GetAt(i)->m_fileTitle);
    return titles;
}

int CWaypointList::ReadLegacyFile(const std::string& path)
{
    // Marks where the new waypoints begin, so those already in the list are not written again. The
    // number returned counts records taken in, even when a file could not be written.
    const int before = GetSize();
    const int imported = ReadLegacyFile(path, nullptr);
    for (int i = before; i < GetSize(); ++i)
        WriteSaying(*GetAt(i));
    return imported;
}

int CWaypointList::ReadLegacyFile(const std::string& path, WholeRead* result)
{
    const std::string baseName = GetFileBaseName(path);
    std::string bytes;
    if (!routes::ReadWholeFile(path, bytes, routes::kMostWaypointDatabaseBytes, routes::kImportedWaypointDatabase, result))
        return 0;
    routes::ByteReader file(bytes);
    // The 32 header bytes are read only to get past them to the count. A negative count imports
    // nothing.
    std::string_view header;
    std::int32_t count = 0;
    if (!file.Bytes(32, header) || !file.Int32(count))
        return 0;

    std::vector<std::string> taken = WaypointTitlesInUse(*this);
    int imported = 0;
    // The count is only believed as far as the records are there.
    for (std::int32_t i = 0; i < count && !file.AtEnd(); ++i) {
        auto* waypoint = new CWaypoint;
        if (!waypoint->ReadLegacyRecord(file)) {
            delete waypoint;
            continue;
        }
        // From Harbour.wpt a waypoint "Wpt-12" gets the title Harbour_Wpt-12, which keeps equal
        // numbers from different files apart; "North" is proposed as it is. Only the file title is
        // affected, m_name stays.
        const bool numbered = waypoint->m_name.size() >= 3 && EqualsNoCase(waypoint->m_name.substr(0, 3), "Wpt");
        waypoint->m_fileTitle = UniqueFileTitle(numbered ? baseName + "_" + waypoint->m_name : waypoint->m_name, taken);
        Add(waypoint);
        ++imported;
    }
    return imported;
}

std::string CWaypointList::GetCsvPath() const
{
    return GetMyOutputFolder() + platform::SafeFileNameComponent(m_databaseName) + ".CSV";
}

bool CWaypointList::ExportToCSV() const
{
    if (m_waypoints.empty())
        return false;
    std::string bytes;
    for (const CWaypoint* waypoint : m_waypoints) {
        CDelimitedText line;
        line.AppendText(waypoint->m_name);
        // A stored latitude of pi / 4 (about 0.785398) comes out as 45 degrees.
        line.AppendDouble(waypoint->m_latitude * kRadiansToDegrees, 6);
        line.AppendDouble(waypoint->m_longitude * kRadiansToDegrees, 6);
        bytes += line.GetTextCrLf();
    }
    return SaveCsvFile(GetCsvPath(), bytes);
}

std::vector<std::vector<int>> SymbolCellImages(const CWaypointList* list, std::size_t columns)
{
    constexpr int kSymbolImages = 32;
    std::vector<std::vector<int>> images;
    // A null list or zero columns gives no rows, and the column test also keeps row.front() off an
    // empty row. With 6 columns, symbol 5 gives 5, -1, -1, -1, -1, -1.
    for (int i = 0; list && columns > 0 && i < list->GetSize(); ++i) {
        const int symbol = list->GetAt(i)->m_symbolType;
        std::vector<int> row(columns, -1);
        row.front() = symbol >= 0 && symbol < kSymbolImages ? symbol : -1;
        images.push_back(std::move(row));
    }
    return images;
}

}  // namespace tessaly
