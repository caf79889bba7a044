/*
 * Keeps the waypoint list in two file forms, a binary database and a quoted text export, and
 * formats single positions as CSV lines. Reading goes record by record through one scratch
 * waypoint into the list; writing builds all the bytes in memory, checks them against a size limit
 * and hands them to one atomic save. An empty list is stored as no file at all. The reader and the
 * writer of each form must agree on field order, and the size functions must count exactly what
 * the binary writer appends, so a format change touches them together.
 */
#include "routes/WaypointFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/AngleText.h"
#include "foundation/CLocaleText.h"
#include "foundation/VersionInfo.h"
#include "platform/Files.h"
#include "routes/DatabaseLimits.h"
#include "routes/TextExport.h"
#include "routes/WaypointList.h"

using namespace routes;

int DeleteDatabaseFile(const std::string& path)
{
    // A file that is not there is already the wanted result, so saving an empty list twice
    // succeeds both times. The error_code overloads report a failure through the return value
    // instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return kFileOk;
    return std::filesystem::remove(path, ec) ? kFileOk : kFileCannotDelete;
}

// `bytes` is called just for a list that holds something, so no content is built for a deletion.
// The size check stands before the save: a refused file leaves the one on disk as it was.
int SaveDatabaseFile(const std::string& path, bool emptyList, const std::function<std::string()>& bytes,
                     std::uint64_t mostBytes, const FileKind& kind)
{
    if (emptyList)
        return DeleteDatabaseFile(path);
    const std::string file = bytes();
    if (!WithinWriteLimit(path, file.size(), mostBytes, kind))
        return kFileRefused;
    return platform::SaveFileAtomically(path, file) ? kFileOk : kFileCannotOpen;
}

int CWaypointFile::ReadRecord(ByteReader& file, CWaypoint& waypoint)
{
    WptRecordDef record;
    ClearWaypointRecord(record);
    const std::size_t start = file.Position();
    std::string_view block;
    // The texts and the fixed block follow one another in the file, and && stops at the first that
    // is cut short. `waypoint` is not touched until all four are read, so a cut record never
    // leaves it half filled.
    if (!file.Text(record.name) || !file.Text(record.description) || !file.Text(record.filePath) ||
        !file.Bytes(wptblock::kSize, block)) {
        (void)start;
        return kFileShort;
    }
    record.position.x = DoubleAt(block, wptblock::kLongitude);
    record.position.y = DoubleAt(block, wptblock::kLatitude);
    record.labelMode = Int32At(block, wptblock::kLabelMode);
    record.symbol = Int32At(block, wptblock::kSymbol);
    // AssignRecord stores the symbol as given, so a number past the set is replaced here: 31
    // stays, 32 becomes 6.
    if (record.symbol > CWaypoint::kLastSymbol)
        record.symbol = CWaypoint::kFallbackSymbol;
    record.flags = UInt32At(block, wptblock::kFlags);
    record.display = static_cast<std::uint8_t>(block[wptblock::kDisplay]);
    record.showArrivalCircle = static_cast<std::uint8_t>(block[wptblock::kArrivalCircle]);
    record.index = Int32At(block, wptblock::kIndex);
    record.arrivalRadius = DoubleAt(block, wptblock::kArrivalRadius);
    waypoint.AssignRecord(record);
    return kFileOk;
}

int CWaypointFile::ReadDatabase(const std::string& path, CWaypointList& list)
{
    ReadingFile opened;
    std::size_t size = 0;
    if (const int read = OpenDatabaseFile(path, kMostWaypointDatabaseBytes, kWaypointDatabase, opened, size);
        read != kFileOk)
        return read;
    ByteReader file(opened.get(), size);
    std::int32_t count = 0;
    // Nothing is made for the count: each record is made as its bytes are read, so a count
    // past the file ends the read at its end, with the whole records before it kept.
    if (!file.Skip(32) || !file.Int32(count) || count < 0)
        return kFileShort;
    // Room for as many as the count says and the bytes that follow can hold.
    if (!list.Reserve(static_cast<int>(
            std::min<std::size_t>(static_cast<std::size_t>(count), file.Remaining() / kMinWaypointRecordBytes))))
        return kFileNoMemory;
    // One scratch waypoint serves the whole loop, because AssignRecord sets every stored field and
    // nothing of the previous record carries over.
    CWaypoint scratch;
    for (std::int32_t i = 0; i < count; ++i) {
        int result = ReadRecord(file, scratch);
        if (result == kFileOk)
            result = list.Add(scratch);
        // A failed read and a failed Add both end the loop with their own code; what was added
        // before stays in the list.
        if (result != kFileOk)
            return result;
    }
    return kFileOk;
}

int CWaypointFile::WriteRecord(std::string& file, const CWaypoint& waypoint)
{
    AppendText(file, waypoint.name);
    AppendText(file, waypoint.description);
    AppendText(file, waypoint.filePath);
    // The block is appended as zeros and then filled by offset, so bytes that no field covers are
    // written as 0. Its address is taken after the append, which may move the string's memory.
    const std::size_t at = file.size();
    file.append(wptblock::kSize, '\0');
    char* block = file.data() + at;
    PutDoubleAt(block, wptblock::kLongitude, waypoint.position.x);
    PutDoubleAt(block, wptblock::kLatitude, waypoint.position.y);
    PutInt32At(block, wptblock::kLabelMode, waypoint.labelMode);
    PutInt32At(block, wptblock::kSymbol, waypoint.symbol);
    PutUInt32At(block, wptblock::kFlags, waypoint.flags);
    block[wptblock::kDisplay] = waypoint.display ? 1 : 0;
    block[wptblock::kArrivalCircle] = waypoint.showArrivalCircle ? 1 : 0;
    PutInt32At(block, wptblock::kIndex, waypoint.index);
    PutDoubleAt(block, wptblock::kArrivalRadius, waypoint.arrivalRadius);
    return kFileOk;
}

std::size_t WaypointRecordSize(const CWaypoint& waypoint)
{
    // Must stay equal to what WriteRecord appends: three stored texts and the fixed block.
    return StoredTextSize(waypoint.name) + StoredTextSize(waypoint.description) + StoredTextSize(waypoint.filePath) +
           wptblock::kSize;
}

std::size_t CWaypointFile::DatabaseSize(const CWaypointList& list)
{
    // 32 header bytes and the 4-byte count, the same bytes ReadDatabase passes before the first
    // record.
    std::size_t size = 36;
    for (const CWaypoint* w : list.Stored())
        size += WaypointRecordSize(*w);
    return size;
}

std::string CWaypointFile::DatabaseBytes(const CWaypointList& list)
{
    // The count and the records come from this one vector, so the number written always matches
    // the records that follow it.
    const std::vector<const CWaypoint*> stored = list.Stored();
    std::string file;
    file.reserve(DatabaseSize(list));
    file += MakeHeader(GetVersionText());
    AppendInt32(file, static_cast<std::int32_t>(stored.size()));
    CWaypointFile writer;
    for (const CWaypoint* w : stored)
        writer.WriteRecord(file, *w);
    return file;
}

bool CWaypointFile::DatabaseFits(const std::string& path, const CWaypointList& list)
{
    return WithinWriteLimit(path, DatabaseSize(list), kMostWaypointDatabaseBytes, kWaypointDatabase);
}

int CWaypointFile::WriteDatabase(const std::string& path, const CWaypointList& list)
{
    // Measured before its bytes are made: a database past its limit is not built to be refused.
    const bool empty = list.Stored().empty();
    // An empty list skips the check, since saving it deletes the file and no limit applies.
    if (!empty && !DatabaseFits(path, list))
        return kFileRefused;
    return SaveDatabaseFile(path, empty, [&] { return DatabaseBytes(list); }, kMostWaypointDatabaseBytes,
                            kWaypointDatabase);
}

// Ten fields in the order ParseWaypointLine scans them, latitude before longitude. A waypoint with
// label mode 1, symbol 8, no flags, no circle and radius 0 ends in "1,8,00000000,0,0.000".
// `display` and `index` are not part of the line.
void FormatWaypointLine(const CWaypoint& waypoint, std::string& line)
{
    line = QuoteExportText(waypoint.name);
    line += ',';
    line += QuoteExportText(waypoint.description);
    line += ',';
    line += QuoteExportText(waypoint.filePath);
    line += ',';
    line += QuoteExportText(FormatAngle(waypoint.position.y, ANGLE_LATITUDE, ANGLE_DM));
    line += ',';
    line += QuoteExportText(FormatAngle(waypoint.position.x, ANGLE_LONGITUDE, ANGLE_DM));
    line += ',' + std::to_string(waypoint.labelMode) + ',' + std::to_string(waypoint.symbol) + ',' +
            ctext::Int(waypoint.flags, 8) + ',' + std::to_string(waypoint.showArrivalCircle ? 1 : 0) + ',' +
            ctext::Fixed(waypoint.arrivalRadius, 3, 5, ctext::kPadZero) + '\n';
}

int ParseWaypointLine(std::string_view line, CWaypoint& waypoint, int& converted)
{
    // The texts keep at most 256, 4095 and 259 bytes, the position texts 16 and 17.
    ExportLineScanner scan(line);
    std::string name, description, filePath, latitude, longitude;
    long long labelMode = 0, symbol = 0, flags = 0, arrival = 0;
    double radius = 0;
    // The chain stops at the first field that does not match, and its own value is not needed
    // because the scanner counts the fields. Each text is scanned with its opening mark still on
    // it, so an empty text still gives the one character Text asks for, and the widths 17 and 18
    // are 16 and 17 plus that mark. ExportTextField removes the mark later.
    scan.Text(kWholeField, kTextClose, name) && scan.SkipTo(kTextOpen) &&
        scan.Text(kWholeField, kTextClose, description) && scan.SkipTo(kTextOpen) &&
        scan.Text(kWholeField, kTextClose, filePath) && scan.SkipTo(kTextOpen) &&
        scan.Text(17, kTextClose, latitude) && scan.SkipTo(kTextOpen) && scan.Text(18, kTextClose, longitude) &&
        scan.SkipTo(',') && scan.SkipChar() && scan.Int(labelMode) && scan.Literal(',') && scan.Int(symbol) &&
        scan.Literal(',') && scan.Int(flags) && scan.Literal(',') && scan.Int(arrival) && scan.Literal(',') &&
        scan.Double(radius);
    converted = scan.Converted();
    // Five texts and five numbers make 10; a line cut inside its second text stops at 2. The
    // waypoint is then left alone, which ImportText relies on. The return value is 1 either way,
    // so callers must look at `converted`.
    if (converted != 10)
        return 1;
    WptRecordDef record;
    ClearWaypointRecord(record);
    // The line does not say whether the waypoint is displayed, so an imported one is shown; its
    // index stays at the record default of -1.
    record.display = 1;
    record.name = ExportTextField(name, 256);
    record.description = ExportTextField(description, 4095);
    record.filePath = ExportTextField(filePath, 259);
    record.position.y = ParseAngleText(ExportTextField(latitude, 16), ANGLE_LATITUDE);
    record.position.x = ParseAngleText(ExportTextField(longitude, 17), ANGLE_LONGITUDE);
    record.labelMode = static_cast<std::int32_t>(labelMode);
    record.symbol = static_cast<std::int32_t>(symbol);
    record.flags = static_cast<std::uint32_t>(flags);
    record.showArrivalCircle = arrival != 0 ? 1 : 0;
    record.arrivalRadius = radius;
    waypoint.AssignRecord(record);
    return 1;
}

std::string CWaypointFile::ExportBytes(const CWaypointList& list)
{
    std::string text = ExportBanner() + "\"" + GetVersionText() + "\"\n";
    std::string line;
    for (const CWaypoint* w : list.Stored()) {
        FormatWaypointLine(*w, line);
        text += line;
    }
    // Line ends are converted once, over the whole text. Quoted texts hold no bare CR or LF, so
    // the "\n" found here are line ends and not part of a name or description.
    return ToFileLineEnds(text);
}

int CWaypointFile::ExportText(const std::string& path, const CWaypointList& list)
{
    return SaveDatabaseFile(path, list.Stored().empty(), [&] { return ExportBytes(list); },
                            kMostWaypointTextFileBytes, kWaypointTextFile);
}

// Parses into a waypoint of its own and drops it. ImportText uses this to ask whether a line
// starts a record, so looking ahead cannot overwrite the record it is holding.
bool ReadsAsWaypointLine(std::string_view line)
{
    CWaypoint scratch;
    int converted = 0;
    ParseWaypointLine(line, scratch, converted);
    return converted == 10;
}

int CWaypointFile::ImportText(const std::string& path, CWaypointList& list, routes::ImportReport* report)
{
    std::string bytes;
    if (const int read = ReadDatabaseBytes(path, bytes, kMostWaypointTextFileBytes, kWaypointTextFile);
        read != kFileOk)
        return read;
    ExportTextReader file(bytes);
    std::string text;
    // The banner is passed over by its length; its characters are not compared. This and the
    // version check return before the report is filled, so the caller's report then keeps its old
    // content.
    if (!file.Chars(ExportBanner().size(), text))
        return kFileBadBanner;
    if (!file.Line(text) || text.size() <= 7)
        return kFileBadBanner;
    routes::ImportReport made;
    int result = kFileOk;
    // A line that does not read leaves the scratch waypoint as it was, so after a record that
    // reads it holds that record.
    CWaypoint scratch;
    const auto readsInto = [&scratch](std::string_view line) {
        int converted = 0;
        ParseWaypointLine(line, scratch, converted);
        return converted == 10;
    };
    // The banner's three lines and the version line come first.
    ExportRecords records(file, 5);
    int line = 0;
    bool whole = false;
    while (records.Next(readsInto, ReadsAsWaypointLine, text, line, whole)) {
        if (!whole) {
            // An unreadable record is noted and the import goes on; skipped lines alone do not
            // turn the result into an error.
            made.skippedLines.push_back(line);
            continue;
        }
        ++made.read;
        bool known = false;
        // Asking for 3 and testing for 3 means same name and same position. The search covers what
        // this import has already added, so a record repeated in the file is added once, though
        // `read` counts it each time.
        for (int i = 1; i <= list.GetCount() && !known; ++i)
            known = list.GetAt(i)->Compare(scratch, 3) == 3;
        if (known)
            continue;
        // A failed Add ends the import, but the report is still handed over and the waypoints
        // added so far remain.
        result = list.Add(scratch);
        if (result != kFileOk)
            break;
    }
    if (report)
        *report = std::move(made);
    return result;
}

namespace {

// Whole degrees and minutes with four decimals of an angle's magnitude. The rounding to the
// printed decimals is done on the minutes themselves, so a value a hair below a whole degree
// prints as the next degree and 00.0000, never as 60.0000 minutes.
void SplitDecimalMinutes(double radians, int& degrees, double& minutes)
{
    double total = std::fabs(radians * kDegreesPerRadian) * 60.0;
    // Written as a negated comparison so that NaN is caught too; NaN, infinity and huge values
    // print as zero, and the conversion to int below stays in range.
    if (!(total < 1.0e9))
        total = 0.0;
    // 49.99999999 degrees is 2999.9999994 minutes, which rounds to 3000.0000 here and splits into
    // 50 and 0 instead of 49 and 60.0000.
    total = std::round(total * 1.0e4) / 1.0e4;
    degrees = static_cast<int>(std::floor(total / 60.0));
    minutes = total - degrees * 60.0;
    // The division and subtraction may still leave minutes that would print as 60.0000, or a hair
    // below zero; both are pulled back into range.
    if (minutes >= 60.0 - 0.5e-4) {
        ++degrees;
        minutes = 0.0;
    }
    if (minutes < 0.0)
        minutes = 0.0;
}

}  // namespace

std::string FormatWaypointCsvLine(const CWaypoint& waypoint) { return FormatPositionCsvLine(waypoint.name, waypoint.position); }

std::string FormatPositionCsvLine(const std::string& name, const tagXY& position)
{
    int latDeg = 0, lonDeg = 0;
    double latMin = 0, lonMin = 0;
    SplitDecimalMinutes(position.y, latDeg, latMin);
    SplitDecimalMinutes(position.x, lonDeg, lonMin);
    // The split works on magnitudes, so the letter alone carries the sign, and zero counts as N
    // and E. A point WP1 at 50.5 north, 1.25 west gives WP1,50,30.0000,N,001,15.0000,W. The line
    // brings its own CR LF and needs no ToFileLineEnds.
    return name + ',' + ctext::Int(latDeg, 2) + ',' + ctext::Fixed(latMin, 4, 7, ctext::kPadZero) + ',' +
           (position.y >= 0 ? 'N' : 'S') + ',' + ctext::Int(lonDeg, 3) + ',' +
           ctext::Fixed(lonMin, 4, 7, ctext::kPadZero) + ',' + (position.x >= 0 ? 'E' : 'W') + "\r\n";
}
