/*
 * Moves boundary lists to and from two formats: a binary database and a line-based text export.
 * Both writers build the content in memory and pass over boundaries that are not stored, taking
 * marks from StoredMarks so that a mark under the mouse is not written. The readers differ on bad
 * input: ReadDatabase empties the list if a record fails, while ImportText keeps what reads and
 * notes the lines it skipped. Sizes, counts and field order are repeated between the functions
 * that write and those that measure or read, so a change to a format has to be made in all of
 * them.
 */
#include "routes/BoundaryFile.h"

#include <memory>
#include <string_view>
#include <utility>

#include "foundation/AngleText.h"
#include "foundation/CLocaleText.h"
#include "foundation/VersionInfo.h"
#include "routes/BoundaryList.h"
#include "routes/DatabaseLimits.h"
#include "routes/TextExport.h"
#include "routes/WaypointFile.h"

using namespace routes;

namespace {

// The smallest records: two empty texts and the block.
constexpr std::size_t kMinBoundaryRecord = 8 + bdyblock::kSize;
// Divides the bytes left in the file to bound the mark count a record may claim, before memory is
// reserved for that many.
constexpr std::size_t kMinMarkRecord = 8 + bdymark::kSize;

// The setters for display, entry alarm and AIS logging also clear the alarm state, so a boundary
// filled from a file starts without an alarm from its earlier contents.
void SetSettings(CBoundary& boundary, bool display, bool filled, int fillStyle, bool alarmOnEntry, bool logAis,
                 std::uint32_t colour, std::uint32_t labelFlags)
{
    boundary.SetDisplay(display);
    boundary.filled = filled;
    boundary.fillStyle = fillStyle;
    boundary.SetAlarmOnEntry(alarmOnEntry);
    boundary.SetLogAisTargets(logAis);
    boundary.colour = colour;
    boundary.labelFlags = labelFlags;
}

}  // namespace

// Fills the boundary in place and can stop halfway, leaving some fields and marks set. The caller
// has to discard the boundary on any result but kFileOk.
int CBoundaryFile::ReadRecord(ByteReader& file, CBoundary& boundary)
{
    boundary.RemoveAllMarks();
    std::string name, description;
    std::string_view block;
    if (!file.Text(name) || !file.Text(description) || !file.Bytes(bdyblock::kSize, block))
        return kFileShort;
    const std::int32_t markCount = Int32At(block, bdyblock::kMarkCount);
    // The sign is tested first, because a negative count cast to std::size_t would become huge.
    // Dividing the remaining bytes, rather than multiplying the count, keeps the test from
    // overflowing.
    if (markCount < 0 || static_cast<std::size_t>(markCount) > file.Remaining() / kMinMarkRecord)
        return kFileShort;
    boundary.name = name;
    boundary.description = description;
    // As many marks as the count says, which the bytes that follow have shown they can hold.
    try {
        boundary.marks.reserve(static_cast<std::size_t>(markCount));
    } catch (const std::bad_alloc&) {
        return kFileNoMemory;
    }
    // The flag bytes count as set for any value but 0, though the writer puts only 0 or 1.
    SetSettings(boundary, block[bdyblock::kDisplay] != 0, block[bdyblock::kFilled] != 0,
                Int32At(block, bdyblock::kFillStyle), block[bdyblock::kAlarmOnEntry] != 0, block[bdyblock::kLogAis] != 0,
                UInt32At(block, bdyblock::kColour), UInt32At(block, bdyblock::kLabelFlags));
    for (std::int32_t i = 0; i < markCount; ++i) {
        BoundaryMarkDef mark;
        std::string_view markBlock;
        // The local description is reused for the marks; the boundary already has its own copy of
        // the text it held before.
        if (!file.Text(mark.name) || !file.Text(description) || !file.Bytes(bdymark::kSize, markBlock))
            return kFileShort;
        mark.description = std::move(description);
        mark.labelMode = Int32At(markBlock, bdymark::kLabelMode);
        mark.symbol = Int32At(markBlock, bdymark::kSymbol);
        mark.flags = UInt32At(markBlock, bdymark::kFlags);
        mark.position.x = DoubleAt(markBlock, bdymark::kLongitude);
        mark.position.y = DoubleAt(markBlock, bdymark::kLatitude);
        // Appended as stored: the names are the file's, not renumbered.
        try {
            boundary.marks.push_back(std::move(mark));
        } catch (const std::bad_alloc&) {
            return kFileNoMemory;
        }
    }
    return kFileOk;
}

int CBoundaryFile::ReadDatabase(const std::string& path, CBoundaryList& list)
{
    ReadingFile opened;
    std::size_t size = 0;
    if (const int read = OpenDatabaseFile(path, kMostBoundaryDatabaseBytes, kBoundaryDatabase, opened, size);
        read != kFileOk)
        return read;
    // The old list is dropped only once the file has been opened, so a file that cannot be opened
    // leaves it intact. From here on a failure ends with an empty list.
    list.RemoveAll();
    ByteReader file(opened.get(), size);
    std::int32_t count = 0;
    // Skips the 32 bytes of the header, then reads the number of boundaries, which is held against
    // the bytes left just as the mark count is in ReadRecord.
    if (!file.Skip(32) || !file.Int32(count) || count < 0 ||
        static_cast<std::size_t>(count) > file.Remaining() / kMinBoundaryRecord)
        return kFileShort;
    for (std::int32_t i = 0; i < count; ++i) {
        // Each boundary is read in its place and handed over, never copied: a boundary of a
        // million marks is held once.
        auto boundary = std::make_unique<CBoundary>();
        int result = ReadRecord(file, *boundary);
        if (result == kFileOk)
            result = list.Append(std::move(boundary));
        if (result != kFileOk) {
            // Boundaries already appended are removed too, so the caller gets the whole database
            // or nothing of it.
            list.RemoveAll();
            return result;
        }
    }
    return kFileOk;
}

// Has to use the same IsStored test as the writing loops, or the count in the file would not match
// the records after it. A boundary without marks still counts, unless its sole mark follows the
// mouse.
int StoredBoundaryCount(const CBoundaryList& list)
{
    int stored = 0;
    for (int i = 1; i <= list.GetCount(); ++i)
        stored += list.GetAt(i)->IsStored() ? 1 : 0;
    return stored;
}

std::size_t CBoundaryFile::DatabaseSize(const CBoundaryList& list)
{
    // 36 is the 32-byte header plus the 4-byte boundary count.
    std::size_t size = 36;
    for (int i = 1; i <= list.GetCount(); ++i) {
        const CBoundary& b = *list.GetAt(i);
        if (!b.IsStored())
            continue;
        // Has to mirror what DatabaseBytes appends, piece by piece: the result serves both as the
        // memory to reserve and as the size held against the write limit.
        size += StoredTextSize(b.name) + StoredTextSize(b.description) + bdyblock::kSize;
        for (const auto& mark : b.StoredMarks())
            size += StoredTextSize(mark.name) + StoredTextSize(mark.description) + bdymark::kSize;
    }
    return size;
}

std::string CBoundaryFile::DatabaseBytes(const CBoundaryList& list)
{
    std::string file;
    file.reserve(DatabaseSize(list));
    file += MakeHeader(GetVersionText());
    AppendInt32(file, StoredBoundaryCount(list));
    for (int i = 1; i <= list.GetCount(); ++i) {
        const CBoundary& b = *list.GetAt(i);
        if (!b.IsStored())
            continue;
        AppendText(file, b.name);
        AppendText(file, b.description);
        const std::size_t at = file.size();
        // The block is appended as zeros and then filled in, so bytes that no field covers are
        // written as 0.
        file.append(bdyblock::kSize, '\0');
        // Taken after the append, which may move the string's memory. Nothing may be appended to
        // the file until the last field of the block is in.
        char* block = file.data() + at;
        // The count leaves out a mark that follows the mouse, as the loop below does: five marks
        // with the last one following give a count of 4 and four mark records.
        PutInt32At(block, bdyblock::kMarkCount, b.StoredMarkCount());
        block[bdyblock::kDisplay] = b.display ? 1 : 0;
        block[bdyblock::kFilled] = b.filled ? 1 : 0;
        PutInt32At(block, bdyblock::kFillStyle, b.fillStyle);
        block[bdyblock::kAlarmOnEntry] = b.alarmOnEntry ? 1 : 0;
        block[bdyblock::kLogAis] = b.logAisTargets ? 1 : 0;
        PutUInt32At(block, bdyblock::kColour, b.colour);
        PutUInt32At(block, bdyblock::kLabelFlags, b.labelFlags);
        // StoredMarks returns a copy, which the range-for keeps alive until the loop ends.
        for (const auto& mark : b.StoredMarks()) {
            AppendText(file, mark.name);
            AppendText(file, mark.description);
            const std::size_t m = file.size();
            file.append(bdymark::kSize, '\0');
            char* markBlock = file.data() + m;
            PutInt32At(markBlock, bdymark::kLabelMode, mark.labelMode);
            PutInt32At(markBlock, bdymark::kSymbol, mark.symbol);
            PutUInt32At(markBlock, bdymark::kFlags, mark.flags);
            PutDoubleAt(markBlock, bdymark::kLongitude, mark.position.x);
            PutDoubleAt(markBlock, bdymark::kLatitude, mark.position.y);
        }
    }
    return file;
}

bool CBoundaryFile::DatabaseFits(const std::string& path, const CBoundaryList& list)
{
    return WithinWriteLimit(path, DatabaseSize(list), kMostBoundaryDatabaseBytes, kBoundaryDatabase);
}

int CBoundaryFile::WriteDatabase(const std::string& path, const CBoundaryList& list)
{
    // Measured before its bytes are made: a database past its limit is not built to be refused.
    const bool empty = StoredBoundaryCount(list) == 0;
    // An empty list is not measured; it goes straight to SaveDatabaseFile with the empty flag set.
    if (!empty && !DatabaseFits(path, list))
        return kFileRefused;
    return SaveDatabaseFile(path, empty, [&] { return DatabaseBytes(list); },
                            kMostBoundaryDatabaseBytes, kBoundaryDatabase);
}

// Writes ten fields in the order ParseBoundaryLine reads them. Four stored marks, shown, filled,
// style 5, alarm on entry and no AIS logging give 4, the two texts, then 1,1,5,1,0 before the
// colour and label flags.
std::string FormatBoundaryLine(const CBoundary& b)
{
    return std::to_string(b.StoredMarkCount()) + ',' + QuoteExportText(b.name) + ',' + QuoteExportText(b.description) +
           ',' + std::to_string(b.display ? 1 : 0) + ',' + std::to_string(b.filled ? 1 : 0) + ',' +
           std::to_string(b.fillStyle) + ',' + std::to_string(b.alarmOnEntry ? 1 : 0) + ',' +
           std::to_string(b.logAisTargets ? 1 : 0) + ',' + ctext::Int(b.colour, 8) + ',' +
           ctext::Int(b.labelFlags, 8) + '\n';
}

// Writes seven fields, latitude before longitude, so y comes before x. Positions go out as degree
// and minute text, where the database keeps the doubles themselves.
std::string FormatBoundaryMarkLine(const BoundaryMarkDef& mark)
{
    return QuoteExportText(mark.name) + ',' + QuoteExportText(mark.description) + ',' +
           QuoteExportText(FormatAngle(mark.position.y, ANGLE_LATITUDE, ANGLE_DM)) + ',' +
           QuoteExportText(FormatAngle(mark.position.x, ANGLE_LONGITUDE, ANGLE_DM)) + ',' +
           std::to_string(mark.labelMode) + ',' + std::to_string(mark.symbol) + ',' + ctext::Int(mark.flags, 8) + '\n';
}

bool ParseBoundaryLine(std::string_view line, CBoundary& boundary, int& markCount)
{
    // A name keeps at most 255 bytes, a description 4095.
    ExportLineScanner scan(line);
    std::string name, description;
    long long count = 0, display = 0, filled = 0, fillStyle = 0, alarmOnEntry = 0, logAis = 0, colour = 0, labels = 0;
    // The chain stops at the first step that fails, and the scanner's count of converted fields
    // tells how far it came. A line that ends after the fill style has converted 6 of the 10
    // fields and is refused.
    scan.Int(count) && scan.SkipTo(kTextOpen) && scan.Text(kWholeField, kTextClose, name) && scan.SkipTo(kTextOpen) &&
        scan.Text(kWholeField, kTextClose, description) && scan.SkipTo(',') && scan.Literal(',') && scan.Int(display) &&
        scan.Literal(',') && scan.Int(filled) && scan.Literal(',') && scan.Int(fillStyle) && scan.Literal(',') &&
        scan.Int(alarmOnEntry) && scan.Literal(',') && scan.Int(logAis) && scan.Literal(',') && scan.Int(colour) &&
        scan.Literal(',') && scan.Int(labels);
    // The upper bound of 2 to the power 30 ensures that the count fits an int.
    if (scan.Converted() != 10 || count < 0 || count > (1 << 30))
        return false;
    markCount = static_cast<int>(count);
    // The boundary is written to from here on, after the checks. Its marks are not touched, so a
    // caller reusing a boundary has to clear them itself.
    boundary.name = ExportTextField(name, 255);
    boundary.description = ExportTextField(description, 4095);
    // The colour and label flags keep their low 32 bits, so a value read as -1 becomes 0xFFFFFFFF.
    SetSettings(boundary, display != 0, filled != 0, static_cast<int>(fillStyle), alarmOnEntry != 0, logAis != 0,
                static_cast<std::uint32_t>(colour), static_cast<std::uint32_t>(labels));
    return true;
}

bool ParseBoundaryMarkLine(std::string_view line, BoundaryMarkDef& mark)
{
    ExportLineScanner scan(line);
    std::string name, description, latitude, longitude;
    long long labelMode = 0, symbol = 0, flags = 0;
    scan.Text(kWholeField, kTextClose, name) && scan.SkipTo(kTextOpen) &&
        scan.Text(kWholeField, kTextClose, description) && scan.SkipTo(kTextOpen) &&
        scan.Text(17, kTextClose, latitude) && scan.SkipTo(kTextOpen) && scan.Text(18, kTextClose, longitude) && scan.SkipTo(',') && scan.Literal(',') && scan.Int(labelMode) &&
        scan.Literal(',') && scan.Int(symbol) && scan.Literal(',') && scan.Int(flags);
    // Seven conversions: four texts and three numbers. A line with fewer leaves the caller's mark
    // unchanged.
    if (scan.Converted() != 7)
        return false;
    mark = BoundaryMarkDef{};
    mark.name = ExportTextField(name, 255);
    mark.description = ExportTextField(description, 4095);
    mark.position.y = ParseAngleText(ExportTextField(latitude, 16), ANGLE_LATITUDE);
    mark.position.x = ParseAngleText(ExportTextField(longitude, 17), ANGLE_LONGITUDE);
    mark.labelMode = static_cast<std::int32_t>(labelMode);
    mark.symbol = static_cast<std::int32_t>(symbol);
    mark.flags = static_cast<std::uint32_t>(flags);
    return true;
}

std::string CBoundaryFile::ExportBytes(const CBoundaryList& list)
{
    std::string text = ExportBanner() + "\"" + GetVersionText() + "\"\n";
    for (int i = 1; i <= list.GetCount(); ++i) {
        const CBoundary& b = *list.GetAt(i);
        if (!b.IsStored())
            continue;
        text += FormatBoundaryLine(b);
        for (const auto& mark : b.StoredMarks())
            text += FormatBoundaryMarkLine(mark);
    }
    // The lines are built with a plain '\n' and converted together once the text is complete.
    return ToFileLineEnds(text);
}

int CBoundaryFile::ExportText(const std::string& path, const CBoundaryList& list)
{
    // Unlike WriteDatabase, this makes no size check of its own beforehand; the limit is handed to
    // SaveDatabaseFile along with the function that makes the text.
    return SaveDatabaseFile(path, StoredBoundaryCount(list) == 0, [&] { return ExportBytes(list); },
                            kMostBoundaryTextFileBytes, kBoundaryTextFile);
}

int CBoundaryFile::ImportText(const std::string& path, CBoundaryList& list, routes::ImportReport* report)
{
    std::string bytes;
    if (const int read = ReadDatabaseBytes(path, bytes, kMostBoundaryTextFileBytes, kBoundaryTextFile);
        read != kFileOk)
        return read;
    ExportTextReader file(bytes);
    std::string text;
    if (!file.Chars(ExportBanner().size(), text) || !file.Line(text) || text.size() <= 7)
        return kFileBadBanner;
    // The list is emptied after the banner and version line have been read, so a file refused
    // above leaves it as it was.
    list.RemoveAll();
    // Parses into a throwaway boundary, so asking whether a line starts a record does not disturb
    // the one being collected in scratch.
    const auto startsBoundary = [](std::string_view line) {
        CBoundary boundary;
        int marks = 0;
        return ParseBoundaryLine(line, boundary, marks);
    };
    // A boundary line counts as a start here too, so that a damaged mark record does not swallow
    // the boundary after it.
    const auto startsMark = [&startsBoundary](std::string_view line) {
        BoundaryMarkDef mark;
        return ParseBoundaryMarkLine(line, mark) || startsBoundary(line);
    };
    // A line that does not read leaves the boundary and the mark as they were, so after a
    // record that reads they hold that record.
    CBoundary scratch;
    BoundaryMarkDef mark;
    int marks = 0;
    const auto readsBoundary = [&scratch, &marks](std::string_view line) {
        return ParseBoundaryLine(line, scratch, marks);
    };
    const auto readsMark = [&mark](std::string_view line) { return ParseBoundaryMarkLine(line, mark); };
    // The banner's three lines and the version line come first. A boundary keeps the marks
    // that read; each line that does not is said.
    routes::ImportReport made;
    // The 5 is the line number of the first record: three banner lines and one version line come
    // before it.
    ExportRecords records(file, 5);
    int line = 0;
    bool whole = false;
    while (records.Next(readsBoundary, startsBoundary, text, line, whole)) {
        if (!whole) {
            made.skippedLines.push_back(line);
            continue;
        }
        // Reading the marks overwrites line, so the boundary's own line number is kept for the
        // report.
        const int boundaryLine = line;
        // Clears the marks of the boundary before, which parsing a new boundary line leaves in
        // place.
        scratch.RemoveAllMarks();
        // A mark line that does not read still uses up one of the marks announced. With four
        // announced and the third damaged, the boundary keeps three and the damaged line is
        // listed.
        for (int k = 0; k < marks; ++k) {
            if (!records.Next(readsMark, startsMark, text, line, whole) || (!whole && text.empty())) {
                // The file ends, or the next boundary begins, before the marks announced.
                made.skippedLines.push_back(boundaryLine);
                // The boundary is still added with the marks found so far. If five are announced
                // and the next boundary begins after three, it keeps those three and its own line
                // is listed as skipped.
                break;
            }
            if (whole)
                scratch.marks.push_back(mark);
            else
                made.skippedLines.push_back(line);
        }
        ++made.read;
        if (list.Add(scratch) != kFileOk)
            return kFileNoMemory;
    }
    // The report is optional, and is filled only when the import reaches the end; an earlier
    // return leaves the caller's report as it was.
    if (report)
        *report = std::move(made);
    return kFileOk;
}
