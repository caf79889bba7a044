#include "libs/duzoduzoz/ArcsCatalogue.h"
#include "libs/duzoduzoz/ArcsCatalogueLimits.h"

#include "foundation/DataFolders.h"
#include "libs/duzoduzoz/ChartFolder.h"
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

namespace duzoduzoz {
namespace {

// `count` characters of `line` from `start`, cut to what the line holds.
std::string_view Col(std::string_view line, std::size_t start, std::size_t count)
{
    if (start >= line.size()) return {};
    return line.substr(start, count);
}

// A column read as the C library's decimal conversion (strtol, atoi) reads it: leading white
// space skipped, an optional sign, then digits up to the first other character. The columns
// hold at most nine characters, so the value cannot overflow.
long ColLong(std::string_view line, std::size_t start, std::size_t count)
{
    const std::string_view column = Col(line, start, count);
    std::size_t i = 0;
    while (i < column.size() && std::isspace(static_cast<unsigned char>(column[i]))) ++i;
    bool negative = false;
    if (i < column.size() && (column[i] == '-' || column[i] == '+')) negative = column[i++] == '-';
    long value = 0;
    for (; i < column.size() && column[i] >= '0' && column[i] <= '9'; ++i) value = value * 10 + (column[i] - '0');
    return negative ? -value : value;
}

int ColInt(std::string_view line, std::size_t start, std::size_t count)
{
    return static_cast<int>(ColLong(line, start, count));
}

std::string_view WithoutTrailing(std::string_view text, const char* blanks = " ")
{
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

// Copies a text into a fixed field, cut to leave room for the NUL.
template <std::size_t N>
void Put(char (&field)[N], std::string_view text)
{
    const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
    text.copy(field, n);
    field[n] = '\0';
}

// The line of `bytes` that starts at `start`, without its LF (a CR stays); `next` is where the
// following line starts.
std::string_view LineAt(std::string_view bytes, std::size_t start, std::size_t& next)
{
    if (start >= bytes.size()) {
        next = bytes.size();
        return {};
    }
    std::size_t end = bytes.find('\n', start);
    next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    return bytes.substr(start, end - start);
}

std::string FoundPath(const std::string& path) { return platform::FindIgnoringCase(path).value_or(path); }

// The chart's folder under "RASCHTS/": the group (n / 100 as three digits) and the number
// without outer blanks, made safe as one name.
std::string ChartFolderInSet(const ARCS_CatListDef& entry)
{
    int n = 0;
    for (std::size_t i = 0; i < 8 && entry.ChartNumber[i]; ++i)
        if (std::isdigit(static_cast<unsigned char>(entry.ChartNumber[i])) && n < 100000000)
            n = n * 10 + (entry.ChartNumber[i] - '0');
    char group[16];
    std::snprintf(group, sizeof group, "%03d", n / 100);
    return group + ("/" + platform::SafeFileNameComponent(TrimBlanksCopy(entry.ChartNumber)) + "/");
}

constexpr const char* kArcsChartsFolder = "RASCHTS/";

int ReadHeaderIn(const ChartFolder& files, const std::string& folder, const ARCS_CatListDef& entry,
                 ArcsHeaderDef& header);
bool HasFixedFiles(const ChartFolder& files, const std::string& number);
bool HasPanelFiles(const ChartFolder& files, const std::string& number, int panelCount);

// Degrees of one outline coordinate: sign, degrees (`degreeDigits`), minutes (2), thousandths
// of a minute (3).
double Coordinate(std::string_view text, std::size_t degreeDigits)
{
    const double degrees = ColInt(text, 1, degreeDigits);
    const double minutes = ColInt(text, 1 + degreeDigits, 2);
    const double thousandths = ColInt(text, 3 + degreeDigits, 3);
    const double value = degrees + (minutes + thousandths / 1000.0) / 60.0;
    return !text.empty() && text[0] == '-' ? -value : value;
}

void ReadOutline(std::string_view vertices, ARCS_CatListDef& entry)
{
    const std::size_t n = vertices.size() < 2 ? 0 : (vertices.size() - 2) / kArcsVertexLength;
    if (n < 3) {
        entry.NoOutline = 1;
        return;
    }
    entry.NoOutline = 0;
    entry.MinLongitude = entry.MinLatitude = DBL_MAX;
    entry.MaxLongitude = entry.MaxLatitude = -DBL_MAX;
    double shift = 0, previous = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::string_view item = vertices.substr(k * kArcsVertexLength, kArcsVertexLength);
        const double latitude = Coordinate(item.substr(0, 8), 2);
        const double longitude = Coordinate(item.substr(8, 9), 3);
        // Outlines that cross the date line carry on past 180 degrees east.
        if (k > 0 && previous == 180.0 && longitude < 0) shift = 360;
        if (k > 0 && previous == -180.0 && longitude > 0) shift = 0;
        previous = longitude;
        entry.MinLatitude = std::min(entry.MinLatitude, latitude);
        entry.MaxLatitude = std::max(entry.MaxLatitude, latitude);
        entry.MinLongitude = std::min(entry.MinLongitude, longitude + shift);
        entry.MaxLongitude = std::max(entry.MaxLongitude, longitude + shift);
    }
}

// "ddmmyyyy" of a file's last write in local time; empty when it has none.
std::string FileDate(const ChartFolder& files, const std::string& name)
{
    std::time_t when = 0;
    if (!files.LastWrite(name, when)) return {};
    std::tm local{};
    if (!localtime_r(&when, &local)) return "00000000";
    char text[40];
    std::snprintf(text, sizeof text, "%02d%02d%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return text;
}

// The entry's fields from its record and vertex lines; its date and completeness need the
// chart's files (CheckEntryFiles).
std::unique_ptr<ARCS_CatListDef> ParseEntry(std::string_view record, std::string_view vertices)
{
    auto entry = std::make_unique<ARCS_CatListDef>();  // zeroed: every text ends, every value is 0
    entry->Count2 = ColInt(record, 156, 2);
    Put(entry->ChartNumber, Col(record, 2, 8));
    Put(entry->Prefix, WithoutTrailing(Col(record, 0, 2)));
    Put(entry->Text9, Col(record, 147, 9));
    // Until the chart's files are seen, the catalogue's date column stands as the date.
    Put(entry->ChartDate, WithoutTrailing(Col(record, 10, 8), " \t\r\n"));
    Put(entry->Text100, WithoutTrailing(Col(record, 47, 100)));
    Put(entry->Text10, WithoutTrailing(Col(record, 158, 10)));
    Put(entry->Text8, WithoutTrailing(Col(record, 168, 8)));
    ReadOutline(vertices, *entry);
    return entry;
}

// The date of the chart's CHR file, and whether its header reads and its file set is whole.
// `charts` is the open "RASCHTS" folder of the set under `root`.
void CheckEntryFiles(const std::string& root, int charts, ARCS_CatListDef& entry)
{
    const std::string inSet = ChartFolderInSet(entry);
    const std::string folder = root + kArcsChartsFolder + inSet;
    const std::string number = TrimBlanksCopy(entry.ChartNumber);
    const ChartFolder files(charts, inSet, folder);
    // The chart file's date is the chart's date; the catalogue's column is the fallback.
    const std::string chr = files.Find(number + ".CHR");
    if (const std::string date = chr.empty() ? std::string() : FileDate(files, chr); !date.empty())
        Put(entry.ChartDate, date);
    // Without its six fixed files a chart's set is incomplete whatever its header holds, so the
    // header is read only when they are all there (its panel count names the rest).
    ArcsHeaderDef header{};
    entry.FileSetComplete = HasFixedFiles(files, number) && ReadHeaderIn(files, folder, entry, header) == kArcsOk &&
                                    HasPanelFiles(files, header.Number, header.PanelCount)
                                ? 1
                                : 0;
}

// Runs `job` for 0 .. count - 1 on a few threads (the jobs must be independent). `done` is
// called from the calling thread only, with 1, 2, ... up to the number of jobs run; `stop`,
// when set, leaves the jobs not yet started undone.
void ForEachOnThreads(std::size_t count, const std::function<void(std::size_t)>& job,
                      const std::function<void(int)>& done, const std::atomic<bool>* stop)
{
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    std::condition_variable progressed;
    std::size_t finished = 0;
    int active = 0;
    // Jobs are taken a few at a time, and reported as a group, so that the threads seldom meet
    // on the lock and the reporting thread is not woken for every job.
    constexpr std::size_t kGroup = 16;
    auto work = [&] {
        for (bool stopped = false; !stopped;) {
            const std::size_t first = next.fetch_add(kGroup);
            if (first >= count) break;
            const std::size_t last = std::min(first + kGroup, count);
            std::size_t i = first;
            for (; i < last && !(stopped = stop && stop->load()); ++i) job(i);
            std::lock_guard guard(lock);
            finished += i - first;
            progressed.notify_one();
        }
        std::lock_guard guard(lock);
        --active;
        progressed.notify_one();
    };
    const unsigned wanted = count > 64 ? std::clamp(std::thread::hardware_concurrency(), 1u, 4u) : 1u;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < wanted; ++t) {
        {
            std::lock_guard guard(lock);
            ++active;
        }
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            std::lock_guard guard(lock);
            --active;
            break;
        }
    }
    if (pool.empty()) {  // no thread could be started: run them here
        active = 1;
        work();
    }
    std::size_t reported = 0;
    std::unique_lock guard(lock);
    for (;;) {
        progressed.wait(guard, [&] { return finished > reported || active == 0; });
        const std::size_t upTo = finished;
        const bool ended = active == 0;
        guard.unlock();
        while (reported < upTo) done(static_cast<int>(++reported));
        guard.lock();
        if (ended && reported == finished) break;
    }
    guard.unlock();
    for (std::thread& t : pool) t.join();
}

}  // namespace

void FreeCatalogueList(ArcsCatalogueArray& catalogue) { catalogue.clear(); }

std::string GetArcsRoot()
{
    const std::string charts = GetMyChartsFolder("ArcsCharts");
    return charts;
}

std::string GetArcsChartFolder(const std::string& root, const ARCS_CatListDef& entry)
{
    return root + kArcsChartsFolder + ChartFolderInSet(entry);
}

int ReadChartHeader(const std::string& folder, const ARCS_CatListDef& entry, ArcsHeaderDef& header)
{
    return ReadHeaderIn(ChartFolder(AT_FDCWD, folder), folder, entry, header);
}

namespace {

int ReadHeaderIn(const ChartFolder& files, const std::string& folder, const ARCS_CatListDef& entry,
                 ArcsHeaderDef& header)
{
    header = ArcsHeaderDef{};
    Put(header.Folder, folder);
    Put(header.Number, TrimBlanksCopy(entry.ChartNumber));
    header.Reserved = -1;
    std::string bytes;
    const std::string name = files.Find(std::string(header.Number) + ".HDR");
    // Only the four lines are read; whatever follows them is not part of the header. A file
    // refused for its size is no header (its refusal has been said).
    if (name.empty()) return kArcsNoHeader;
    switch (files.ReadLines(name, 4, kMaxArcsHeaderBytes, kArcsHeaderFileKind, bytes)) {
    case WholeRead::Read:
        break;
    case WholeRead::Refused:
        return kArcsBadHeader;
    case WholeRead::Missing:
    case WholeRead::Failed:
        return kArcsNoHeader;
    }
    std::size_t at = 0, next = 0;
    std::string_view lines[4];
    for (std::string_view& line : lines) {
        line = LineAt(bytes, at, next);
        at = next;
    }
    const std::string_view l1 = lines[0];
    if (l1.size() < 47) return kArcsBadHeader;
    Put(header.Tag, Col(l1, 0, 3));
    Put(header.Line1Text2, Col(l1, 3, 2));
    Put(header.Line1TextA, Col(l1, 5, 8));
    Put(header.Line1TextB, Col(l1, 13, 8));
    Put(header.Line1TextC, Col(l1, 21, 8));
    header.PanelCount = ColInt(l1, 29, 2);
    Put(header.Line1Text5, Col(l1, 31, 5));
    header.Version = ColInt(l1, 36, 2);
    if (std::string_view(header.Tag) != "HDR" || header.Version != 3) return kArcsBadHeader;
    const std::string_view l2 = lines[1];
    if (l2.size() < 152) return kArcsBadHeader;
    Put(header.Line2Text9, Col(l2, 0, 9));
    Put(header.Line2Text100, Col(l2, 9, 100));
    Put(header.Line2Text5, Col(l2, 109, 5));
    Put(header.Line2TextA, Col(l2, 114, 2));
    Put(header.Line2TextB, Col(l2, 116, 2));
    const std::size_t values[8][2] = {{118, 3}, {121, 4}, {125, 3}, {128, 3}, {131, 2}, {133, 2}, {135, 5}, {140, 5}};
    for (int i = 0; i < 8; ++i) header.Line2Values[i] = ColInt(l2, values[i][0], values[i][1]);
    header.Line2Real = std::atof(std::string(Col(l2, 145, 5)).c_str());
    // Line 3 less its last two characters; a line shorter than two gives an empty text.
    Put(header.Line3Text, lines[2].size() > 2 ? lines[2].substr(0, lines[2].size() - 2) : std::string_view());
    const std::string_view l4 = lines[3];
    if (l4.size() < 19) return kArcsBadHeader;
    for (int i = 0; i < 9; ++i) Put(header.Line4Flags[i], Col(l4, static_cast<std::size_t>(i), 1));
    Put(header.Line4Text, Col(l4, 9, 8));
    return kArcsOk;
}

bool HasFixedFiles(const ChartFolder& files, const std::string& number)
{
    for (const char* extension : {"HDR", "LOI", "LOR", "CHI", "CHR", "PAL"})
        if (files.Find(number + "." + extension).empty()) return false;
    return true;
}

bool HasPanelFiles(const ChartFolder& files, const std::string& number, int panelCount)
{
    for (int panel = 0; panel <= panelCount; ++panel) {
        char suffix[16];
        for (const char* kind : {"N", "P"}) {
            std::snprintf(suffix, sizeof suffix, "%s%02d", kind, panel);
            if (files.Find(number + "." + suffix).empty()) return false;
        }
    }
    return true;
}

}  // namespace

bool CheckChartFileSet(const std::string& folder, const std::string& number, int panelCount)
{
    const ChartFolder files(AT_FDCWD, folder);
    return HasFixedFiles(files, number) && HasPanelFiles(files, number, panelCount);
}

std::string TrimBlanksCopy(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int LastCharNotIn(const std::string& text, const std::string& set)
{
    if (text.empty()) return 0;
    const std::size_t last = text.find_last_not_of(set);
    return last == std::string::npos ? -1 : static_cast<int>(last);
}

int LoadArcsCatalogue(const std::string& root, ArcsCatalogueArray& catalogue, std::vector<std::string>& problems,
                      const ArcsProgress& progress, const std::atomic<bool>* stop)
{
    FreeCatalogueList(catalogue);
    const std::string pointerPath = FoundPath(root + kArcsPointerFile);
    std::string pointers;
    // A file refused for its size was said by name when it was refused.
    const WholeRead pointersRead = ReadWholeFileWithin(pointerPath, kMaxArcsPointerFileBytes, kArcsPointerFileKind, pointers);
    if (pointersRead != WholeRead::Read) {
        if (pointersRead != WholeRead::Refused) problems.push_back(pointerPath + ": the catalogue pointer file cannot be read.");
        return kArcsNoPointerFile;
    }
    const int total = static_cast<int>(pointers.size() / kArcsPointerLine);
    if (progress) progress(0, total);
    if (pointers.size() % kArcsPointerLine != 0) {
        problems.push_back(pointerPath + ": its length is not a whole number of 18-byte lines.");
        return kArcsNoPointerFile;
    }
    const std::string cataloguePath = FoundPath(root + kArcsCatalogueFile);
    std::string records;
    const WholeRead recordsRead = ReadWholeFileWithin(cataloguePath, kMaxArcsCatalogueFileBytes, kArcsCatalogueFileKind, records);
    if (recordsRead != WholeRead::Read) {
        if (recordsRead != WholeRead::Refused) problems.push_back(cataloguePath + ": the catalogue file cannot be read.");
        return kArcsNoCatalogueFile;
    }
    // Each pointer line is one job: its record is read, its entry built and its chart's files
    // checked. The lines are shared among a few threads (a chart costs a handful of file-system
    // calls, and the charts are independent); what each line gives is gathered in line order,
    // so the entries, the problems and the status are those of reading the lines one by one.
    struct LineResult {
        bool done = false;
        int status = kArcsOk;
        std::unique_ptr<ARCS_CatListDef> entry;
        std::string problem;
    };
    std::vector<LineResult> results(static_cast<std::size_t>(total));
    // Every chart folder is opened from here, so no lookup walks the root's path again. When
    // the folder is missing no chart folder can be opened, as through the whole path.
    const int charts = ::open((root + kArcsChartsFolder).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const auto loadLine = [&](std::size_t line) {
        LineResult& result = results[line];
        const long offset = ColLong(pointers, line * kArcsPointerLine + 8, 7);
        auto where = [&] { return pointerPath + ", line " + std::to_string(line + 1) + ": "; };
        if (offset == -1) {
            result.problem = where() + "the chart has no catalogue record.";
            result.status = kArcsNoRecord;
        } else if (offset < 0 || static_cast<std::size_t>(offset) >= records.size()) {
            result.problem =
                where() + "its record offset " + std::to_string(offset) + " lies outside " + cataloguePath + ".";
            result.status = kArcsShortRecord;
        } else {
            std::size_t next = 0;
            const std::string_view record = LineAt(records, static_cast<std::size_t>(offset), next);
            const std::string_view vertices = LineAt(records, next, next);
            if (record.size() < static_cast<std::size_t>(kArcsRecordLength)) {
                result.problem = cataloguePath + ", offset " + std::to_string(offset) + ": the record is " +
                                 std::to_string(record.size()) + " characters long, shorter than 195.";
                result.status = kArcsShortRecord;
            } else {
                result.entry = ParseEntry(record, vertices);
                CheckEntryFiles(root, charts, *result.entry);
            }
        }
        result.done = true;
    };
    ForEachOnThreads(results.size(), loadLine, [&](int count) { if (progress) progress(count, total); }, stop);
    if (charts >= 0) ::close(charts);
    int status = kArcsOk;
    for (LineResult& result : results) {
        if (!result.done) continue;  // a line that a stopped load did not reach
        if (result.entry) {
            catalogue.push_back(std::move(result.entry));
        } else {
            problems.push_back(std::move(result.problem));
            if (status == kArcsOk) status = result.status;
        }
    }
    // A catalogue with a broken line is not handed over in part: the host would offer charts
    // of a set that is known to be damaged as if it were whole.
    if (status != kArcsOk) FreeCatalogueList(catalogue);
    return status;
}

}  // namespace duzoduzoz
