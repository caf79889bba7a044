/*
 * Keeps boundaries in memory and in files: a mark file and a properties file for each title, and a
 * database file that lists titles. Open reads the properties and then the marks; WriteFile writes
 * the marks first and the properties only after that succeeded. ReadDatabase fills the list by
 * opening each listed title, while the two-argument ReadLegacyFile builds it from a binary
 * database and leaves all writing to its caller. Positions are radians in memory and degrees in
 * the mark file. The list holds raw pointers and deletes its boundaries itself.
 */
#include "libs/tessaly/Boundary.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "foundation/DataFolders.h"
#include "foundation/DelimitedText.h"
#include "foundation/FileHelpers.h"
#include "foundation/TextHelpers.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/LibraryImport.h"
#include "libs/tessaly/NewPosition.h"
#include "libs/tessaly/Route.h"
#include "libs/tessaly/RouteFiles.h"
#include "libs/tessaly/TextTrim.h"
#include "platform/Files.h"
#include "routes/BoundaryFile.h"
#include "routes/DatabaseBytes.h"
#include "routes/DatabaseLimits.h"

namespace tessaly {

namespace {

constexpr const char* kSettingsName = "Boundary List";
constexpr const char* kDefaultDatabaseName = "Boundaries";
constexpr const char* kMarksExtension = "BDA";
constexpr const char* kDatabaseExtension = "BDL";
// The program's own text field sizes: longer texts are cut.
constexpr std::size_t kMaxName = 256;
constexpr std::size_t kMaxDescription = 4095;

// The limits are inclusive, so a longitude of exactly pi (180 degrees) passes. Exactly 0, 0 means
// a mark not yet placed and fails, as do infinities and NaN.
bool IsValidMarkPosition(double lon, double lat)
{
    return std::isfinite(lon) && std::isfinite(lat) && std::fabs(lat) <= std::numbers::pi / 2.0 &&
           std::fabs(lon) <= std::numbers::pi && !(lon == 0.0 && lat == 0.0);
}

}  // namespace

bool CBoundaryList::s_moveNoPrompt = false;

// ---- Boundary -----------------------------------------------------------------------------

CBoundary::CBoundary() = default;
CBoundary::~CBoundary() = default;

int CBoundary::Add(const WptDef& mark)
{
    m_marks.push_back(mark);
    return GetSize() - 1;
}

bool CBoundary::InsertAt(int index, const WptDef& mark)
{
    // An index equal to the size is allowed and appends; RemoveAt below stops one earlier.
    if (index < 0 || index > GetSize())
        return false;
    m_marks.insert(m_marks.begin() + index, mark);
    return true;
}

bool CBoundary::RemoveAt(int index)
{
    if (index < 0 || index >= GetSize())
        return false;
    m_marks.erase(m_marks.begin() + index);
    return true;
}

// The file title is left alone, and ReadProperties relies on that to name a boundary that has no
// properties file. The pen and brush keep the old colour until RebuildDrawingResources runs.
void CBoundary::Reset()
{
    m_name.clear();
    m_description.clear();
    m_displayStatus = true;
    m_showLabels = true;
    m_alarmOnEntry = true;
    m_logAIS = false;
    m_fill = false;
    m_fillStyle = kNoFill;
    m_colour = kDefaultColour;
    m_displayMode = 1;
    m_symbolType = 2;
    RemoveAll();
}

std::string CBoundary::GetMarksPath(const std::string& title)
{
    // Titles come from database lines and imports: never a path out of the folder.
    return GetBoundariesFolder() + platform::SafeFileNameComponent(title) + "." + kMarksExtension;
}

std::string CBoundary::GetPropertiesPath() const
{
    return GetBoundariesFolder() + platform::SafeFileNameComponent(m_fileTitle) + ".INI";
}

bool CBoundary::Open(const std::string& title)
{
    // The title, settings and marks are replaced before the mark file is tried, so a failed Open
    // leaves the new title with no marks, not the earlier boundary.
    RemoveAll();
    m_fileTitle = title;
    ReadProperties();
    std::string bytes;
    const std::string path = ResolveDataFilePath(GetMarksPath(title), GetBoundariesFolder());
    if (title.empty() || !routes::ReadWholeFile(path, bytes, routes::kMostBoundaryMarkFileBytes, routes::kBoundaryMarkFile))
        return false;
    CDelimitedText line;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // A last line without a line end is still read: its end becomes the size of the text, and
        // the next start then lies past it and ends the loop.
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        line.SetText(std::string_view(bytes).substr(start, end - start));
        start = end + 1;
        if (line.CountFields() == 0)
            continue;
        WptDef mark;
        mark.Name = line.ReadText();
        const double latitude = line.ReadDouble();
        const double longitude = line.ReadDouble();
        // The file gives latitude before longitude, while this call takes longitude first. A line
        // whose position is not accepted is dropped and reading goes on.
        if (SetPositionFromDegrees(mark.Longitude, mark.Latitude, latitude, longitude))
            Add(mark);
    }
    return true;
}

void CBoundary::ReadProperties()
{
    CConfigFile file;
    if (m_fileTitle.empty() ||
        !file.OpenPathForRead(ResolveDataFilePath(GetPropertiesPath(), GetBoundariesFolder()))) {
        // Reset also removes the marks, so they are set aside and put back; reading properties
        // must not change the marks of a boundary already loaded.
        const std::vector<WptDef> marks = std::move(m_marks);
        Reset();
        m_marks = std::move(marks);
        m_name = m_fileTitle;
    } else {
        // Values are taken by position, in the order WritePropertiesTo writes them. A new setting
        // belongs at the end of both, or existing files would be read one value off.
        m_name = file.ReadText();
        m_displayStatus = file.ReadBool(false);
        m_showLabels = file.ReadBool(false);
        m_alarmOnEntry = file.ReadBool(false);
        m_logAIS = file.ReadBool(false);
        m_fill = file.ReadBool(false);
        m_fillStyle = static_cast<std::int16_t>(file.ReadInt(0));
        m_colour = file.ReadUInt(kDefaultColour);
        m_displayMode = file.ReadInt(0);
        m_symbolType = file.ReadInt(0);
        m_description = file.ReadText();
    }
    RebuildDrawingResources();
}

void CBoundary::RebuildDrawingResources()
{
    m_pen = tagPen{0, 1, m_colour, kNoFill};
    // A hatch style outside the six the drawing side knows is drawn as no fill.
    const bool known = m_fillStyle == kSolidFill || (m_fillStyle >= 0 && m_fillStyle <= 5);
    // Only the brush falls back: a style of 7 gives a brush of -2 while m_fillStyle stays 7 and is
    // saved again as 7. The m_fill flag plays no part here.
    m_brush = tagPen{0, 0, m_colour, known ? m_fillStyle : kNoFill};
}

void CBoundary::SetColour(std::uint32_t colour)
{
    m_colour = colour;
    RebuildDrawingResources();
}

void CBoundary::WriteProperties() const
{
    if (m_fileTitle.empty())
        return;
    const std::string path = GetPropertiesPath();
    SayUnlessWritten(WritePropertiesTo(path), path);
}

// Takes the path from the caller so that an import can stage the file elsewhere; WriteProperties
// uses it for the boundary's own path.
SaveOutcome CBoundary::WritePropertiesTo(const std::string& path) const
{
    CConfigFile file;
    if (!file.OpenPathForWrite(path))
        return SaveOutcome::kFailed;
    file.WriteText("Name", m_name);
    file.WriteBool("Display Status", m_displayStatus);
    file.WriteBool("Show Labels", m_showLabels);
    file.WriteBool("Alarm On Entry", m_alarmOnEntry);
    file.WriteBool("LOG AIS", m_logAIS);
    file.WriteBool("Fill", m_fill);
    file.WriteInt("Fill Style", m_fillStyle);
    file.WriteUInt("Colour", m_colour);
    file.WriteInt("Display Mode", m_displayMode);
    file.WriteInt("Symbol Type", m_symbolType);
    file.WriteText("Description", m_description);
    return file.Save();
}

namespace {

// The mark file's lines of the placed marks: a mark still at 0, 0 has not been placed, and
// every reader drops it, so it is not written.
std::string MarkFileBytes(const std::vector<WptDef>& marks)
{
    std::string bytes;
    for (const WptDef& mark : marks) {
        if (!HasPosition(mark.Longitude, mark.Latitude))
            continue;
        CDelimitedText line;
        line.AppendText(mark.Name);
        // Latitude goes first, as Open expects, and is turned into degrees: pi / 2 is written as
        // 90.
        AppendDouble16(line, mark.Latitude * kRadiansToDegrees);
        AppendDouble16(line, mark.Longitude * kRadiansToDegrees);
        bytes += line.GetTextCrLf();
    }
    return bytes;
}

}  // namespace

// Asks two things in turn: whether the file already there may be replaced, and whether the new
// contents stay within the limit. If the first fails the second is not tried. A boundary without a
// title has no file to check and passes.
bool CBoundary::FileFits() const
{
    if (m_fileTitle.empty())
        return true;
    return MayWriteOver(GetMarksPath(m_fileTitle), routes::kMostBoundaryMarkFileBytes, routes::kBoundaryMarkFile) &&
           WithinWriteLimit(GetMarksPath(m_fileTitle), MarkFileBytes(m_marks).size(),
                            routes::kMostBoundaryMarkFileBytes, routes::kBoundaryMarkFile);
}

bool CBoundary::HasMarkFileToWrite() const
{
    return !m_fileTitle.empty() && !MarkFileBytes(m_marks).empty();
}

SaveOutcome CBoundary::WriteMarkFileTo(const std::string& path) const
{
    return SaveFileWithin(path, MarkFileBytes(m_marks), routes::kMostBoundaryMarkFileBytes, routes::kBoundaryMarkFile);
}

SaveOutcome CBoundary::WriteFile() const
{
    if (m_fileTitle.empty())
        return SaveOutcome::kFailed;
    // A mark file refused for its size is the user's to look at: neither replaced nor deleted.
    if (!MayWriteOver(GetMarksPath(m_fileTitle), routes::kMostBoundaryMarkFileBytes, routes::kBoundaryMarkFile))
        return SaveOutcome::kRefused;
    // This counts all marks, placed or not. One unplaced mark is enough to keep the files: the
    // step below then returns without deleting or writing.
    if (m_marks.empty()) {
        std::remove(GetMarksPath(m_fileTitle).c_str());
        std::remove(GetPropertiesPath().c_str());
        return SaveOutcome::kWritten;
    }
    // A boundary with no placed mark replaces no file.
    const std::string bytes = MarkFileBytes(m_marks);
    if (bytes.empty())
        return SaveOutcome::kWritten;
    // A mark file its next read would refuse is not written: the refusal is said and the file
    // keeps what it held.
    const SaveOutcome saved =
        SaveFileWithin(GetMarksPath(m_fileTitle), bytes, routes::kMostBoundaryMarkFileBytes, routes::kBoundaryMarkFile);
    // Properties follow only a mark file that was written, so a refused save changes neither file.
    // The result returned is the mark file's; a failed properties write is reported inside
    // WriteProperties.
    if (saved == SaveOutcome::kWritten)
        WriteProperties();
    return saved;
}

void CBoundary::RenameDefaultMarks()
{
    NameDefaultMarks();
    WriteSaying(*this);
}

void CBoundary::NameDefaultMarks()
{
    for (int i = 0; i < GetSize(); ++i) {
        WptDef& mark = m_marks[static_cast<std::size_t>(i)];
        // Only the first two letters are tested, so a name such as "Bma" is replaced too. The
        // number is the place among all marks: "", "Pier", "bm7" become "BM1", "Pier", "BM3".
        const std::string_view name = TrimView(mark.Name);
        if (name.empty() || (name.size() >= 2 && EqualsNoCase(name.substr(0, 2), "BM")))
            mark.Name = "BM" + std::to_string(i + 1);
    }
}

// A record is two texts, a fixed block of settings and then the marks, each two texts and a block
// of its own. Settings the record does not hold, such as the display mode, keep the values the
// object already has.
bool CBoundary::ReadLegacyBoundary(routes::ByteReader& file, const std::string& databaseName, int index)
{
    // Skipping to the end makes AtEnd true, which stops the loop over the records as well;
    // otherwise the next one would be read from the middle of this one.
    const auto cutShort = [&file]() {
        file.Skip(file.Remaining());
        return false;
    };
    std::string name, description;
    std::string_view block;
    if (!file.Text(name) || !file.Text(description) || !file.Bytes(bdyblock::kSize, block))
        return cutShort();
    name = CutToField(std::move(name), kMaxName);
    m_name = name;
    m_description = CutToField(std::move(description), kMaxDescription);
    m_displayStatus = block[bdyblock::kDisplay] != 0;
    m_fill = block[bdyblock::kFilled] != 0;
    m_fillStyle = static_cast<std::int16_t>(routes::UInt16At(block, bdyblock::kFillStyle));
    m_alarmOnEntry = block[bdyblock::kAlarmOnEntry] != 0;
    m_logAIS = block[bdyblock::kLogAis] != 0;
    m_colour = routes::UInt32At(block, bdyblock::kColour);
    m_showLabels = routes::Int32At(block, bdyblock::kLabelFlags) != 0;

    if (!name.empty()) {
        const bool sameAsDatabase = EqualsNoCase(name, databaseName);
        // In database "North", boundary "Bay" gets "North-Bay" at index 0 and "North-Bay(2)" at
        // index 2. A boundary called "NORTH" at index 0 is just "NORTH".
        std::string title = sameAsDatabase ? name : databaseName + "-" + name;
        if (index > 0)
            title += "(" + std::to_string(index) + ")";
        m_fileTitle = platform::SafeFileNameComponent(title);
    }

    // The marks are read even for a boundary that keeps none, so the next record starts where
    // it should.
    const std::int32_t count = routes::Int32At(block, bdyblock::kMarkCount);
    // A negative count reads no marks, and one larger than the file holds stops at the end of the
    // data.
    for (std::int32_t i = 0; i < count && !file.AtEnd(); ++i) {
        std::string markName, dropped;
        std::string_view markBlock;
        if (!file.Text(markName) || !file.Text(dropped) || !file.Bytes(bdymark::kSize, markBlock)) {
            // Marks read before the cut are kept, so a shortened record can still yield a
            // boundary.
            cutShort();
            break;
        }
        WptDef mark;
        mark.Name = CutToField(std::move(markName), kMaxName);
        mark.Longitude = routes::DoubleAt(markBlock, bdymark::kLongitude);
        mark.Latitude = routes::DoubleAt(markBlock, bdymark::kLatitude);
        // A mark the mark file could not hold (0, 0 or off the globe) would vanish on reading.
        if (!name.empty() && IsValidMarkPosition(mark.Longitude, mark.Latitude))
            Add(mark);
    }
    RebuildDrawingResources();
    // A boundary without a name took no marks above, so it gives false here and ReadLegacyFile
    // deletes it.
    return !m_marks.empty();
}

// ---- Boundary list --------------------------------------------------------------------------

CBoundaryList::CBoundaryList() = default;
// Frees only the pointer storage: the host empties the list with RemoveAll first.
CBoundaryList::~CBoundaryList() = default;

// The list takes ownership: the boundary must come from new and must not be deleted by the caller.
int CBoundaryList::Add(CBoundary* boundary)
{
    m_boundaries.push_back(boundary);
    return GetSize() - 1;
}

bool CBoundaryList::RemoveAt(int index)
{
    CBoundary* boundary = GetAt(index);
    if (!boundary)
        return false;
    delete boundary;
    m_boundaries.erase(m_boundaries.begin() + index);
    // With boundary 3 current, removing 1 makes the current index 2, removing 3 makes it -1, and
    // removing 5 leaves it.
    if (m_currentBoundary == index)
        m_currentBoundary = -1;
    else if (m_currentBoundary > index)
        --m_currentBoundary;
    return true;
}

void CBoundaryList::RemoveAll()
{
    for (CBoundary* boundary : m_boundaries)
        delete boundary;
    // Swapping with an empty vector also gives back the storage, which clear would keep.
    std::vector<CBoundary*>().swap(m_boundaries);
    m_currentBoundary = -1;
}

bool CBoundaryList::LoadSettings()
{
    CConfigFile file;
    if (!file.OpenForRead(kSettingsName)) {
        m_databaseName = kDefaultDatabaseName;
        // The flag is static, so loading one list's settings changes it for every list in the
        // process.
        s_moveNoPrompt = false;
        return false;
    }
    m_databaseName = file.ReadText();
    s_moveNoPrompt = file.ReadBool(false);
    return true;
}

void CBoundaryList::SaveSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName))
        return;
    file.WriteText("Name", m_databaseName);
    file.WriteBool("Move No Prompt", s_moveNoPrompt);
    SayUnlessWritten(file.Save(), file.GetFilePath());
}

std::string CBoundaryList::GetDatabasePath() const
{
    return DatabaseListPath(GetBoundariesFolder(), m_databaseName, kDatabaseExtension);
}

std::string CBoundaryList::GetDatabasePattern()
{
    return GetBoundariesFolder() + "*." + kDatabaseExtension;
}

bool CBoundaryList::ReadDatabase()
{
    // A file is looked for for each line, beside all the others: the folders are read once.
    const platform::FolderReadsOnce reads;
    // No database is read half imported.
    RecoverLibraryImport();
    // The old list goes before the database file is read, so a missing file leaves the list empty.
    RemoveAll();
    std::vector<std::string> titles;
    if (m_databaseName.empty() || !ReadListFile(GetDatabasePath(), titles))
        return false;
    for (const std::string& title : titles) {
        auto* boundary = new CBoundary;
        // Open succeeds for a mark file that holds no usable line, so such a boundary stays in the
        // list with no marks.
        if (boundary->Open(title))
            Add(boundary);
        else
            delete boundary;
    }
    return GetSize() > 0;
}

SaveOutcome CBoundaryList::WriteDatabase() const
{
    // The settings are saved first and even when the database name is empty, in which case no list
    // file is written.
    SaveSettings();
    if (m_databaseName.empty())
        return SaveOutcome::kFailed;
    return WriteListFile(GetDatabasePath(), DatabaseLines());
}

std::vector<std::string> CBoundaryList::DatabaseLines() const
{
    std::vector<std::string> titles;
    for (const CBoundary* boundary : m_boundaries)
        titles.push_back(boundary->m_fileTitle);
    // A boundary whose mark file was refused for its size is not in the list, but its files are
    // still there: it stays named, or it would be lost from the database for good.
    for (std::string& title : ListedButRefused(GetDatabasePath(), titles, [](const std::string& listed) {
             // Only a refusal for size keeps a title; one whose mark file is simply missing drops
             // out. The kept titles go after those in the list, so their place in the file can
             // change.
             return CheckFileWithin(ResolveDataFilePath(CBoundary::GetMarksPath(listed), GetBoundariesFolder()),
                                    routes::kMostBoundaryMarkFileBytes,
                                    routes::kBoundaryMarkFile) == WholeRead::Refused;
         }))
        titles.push_back(std::move(title));
    return titles;
}

// After the import this writes the files of each boundary then in the list, which the two-argument
// form leaves undone.
int CBoundaryList::ReadLegacyFile(const std::string& path)
{
    const int count = ReadLegacyFile(path, nullptr);
    for (int i = 0; i < GetSize(); ++i)
        WriteSaying(*GetAt(i));
    return count;
}

int CBoundaryList::ReadLegacyFile(const std::string& path, WholeRead* result)
{
    std::string bytes;
    // If the file cannot be read, the list and database name stay as they were. Past this point
    // both are replaced, even if the header turns out to be cut short.
    if (!routes::ReadWholeFile(path, bytes, routes::kMostBoundaryDatabaseBytes, routes::kImportedBoundaryDatabase, result))
        return GetSize();
    RemoveAll();
    m_databaseName = platform::SafeFileNameComponent(GetFileBaseName(path));
    routes::ByteReader file(bytes);
    std::string_view header;
    std::int32_t count = 0;
    if (!file.Bytes(32, header) || !file.Int32(count))
        return GetSize();
    // Never another boundary's files, an earlier import's of this file included.
    std::vector<std::string> taken = BoundaryFileTitlesInUse();
    // The index counts dropped records too, so titles can skip a number: if record 1 yields no
    // marks, the next still gets "(2)".
    for (std::int32_t index = 0; index < count && !file.AtEnd(); ++index) {
        auto* boundary = new CBoundary;
        if (boundary->ReadLegacyBoundary(file, m_databaseName, index)) {
            // The title is made unique before anything is written, because it names both files and
            // a repeated one would overwrite another boundary's.
            if (!boundary->m_fileTitle.empty())
                boundary->m_fileTitle = UniqueFileTitle(boundary->m_fileTitle, taken);
            Add(boundary);
        } else
            delete boundary;
    }
    return GetSize();
}

// Only mark files in the folder are looked at, so a boundary not yet saved does not count: two
// calls with no save between them give the same name.
std::string MakeNewBoundaryName()
{
    std::vector<std::string> titles;
    ListFolderFiles(GetBoundariesFolder(), kMarksExtension, titles);
    return FirstFreeName("BOUNDARY", 1, titles, true);
}

}  // namespace tessaly
