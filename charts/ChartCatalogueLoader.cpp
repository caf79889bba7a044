#include "charts/ChartCatalogueLoader.h"

#include "charts/ChartCatalogue.h"
#include "charts/ChartNames.h"
#include "foundation/DataFolders.h"
#include "foundation/FileCountLimit.h"
#include "foundation/FileReadLimit.h"
#include "platform/Files.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr const char* kIndexHeader = "Quorl chart index 1";

// What the index keeps of one chart file. A chart's entry is made once, where its line is
// read or its file opened, and is the one the catalogue keeps. The index is read on a thread
// of its own, and memory that thread allocates and the start's thread frees is not reused for
// the start thread's own allocations (each thread allocates from a pool of its own): a line
// kept there and made an entry here would cost both at once.
struct IndexRecord {
    std::string relativePath;
    uintmax_t size = 0;
    int64_t modified = 0;                    // nanoseconds of the file clock
    std::unique_ptr<CCatalogueEntry> entry;  // a chart; none for a file that is not one
    std::string reason;                      // why it is not a chart
};

// --- Fields of an index line: tab-separated, with tab, CR, LF and backslash escaped.

std::string Escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    }
    return out;
}

template <typename T>
void AppendNumber(std::string& line, T value)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    line.append(buffer, ec == std::errc() ? end : buffer);
}

template <typename T>
bool ParseNumber(std::string_view text, T& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

void SplitFields(std::string_view line, std::vector<std::string_view>& fields)
{
    fields.clear();
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return;
        start = tab + 1;
    }
}

std::string FormatRecord(const IndexRecord& r)
{
    std::string line = r.entry ? "C" : "X";
    auto text = [&line](const std::string& t) { line += '\t' + Escape(t); };
    auto number = [&line](auto v) {
        line += '\t';
        AppendNumber(line, v);
    };
    text(r.relativePath);
    number(r.size);
    number(r.modified);
    if (!r.entry) {
        text(r.reason);
        return line;
    }
    const CCatalogueEntry& e = *r.entry;
    for (const std::string* t : {&e.m_number, &e.m_secondText, &e.m_thirdText, &e.m_title, &e.m_secondTitle,
                                 &e.m_firstDate, &e.m_secondDate, &e.m_thirdDate})
        text(*t);
    number(e.m_datumFlag);
    number(e.m_oneDigit);
    number(e.m_scale);
    text(e.m_code);
    number(e.m_outline.size());
    for (const GeoPixPtDef& p : e.m_outline) {
        number(p.pixelX);
        number(p.pixelY);
        number(p.longitude);
        number(p.latitude);
    }
    return line;
}

// A record of an index line; false for a line that is not one (it is then ignored, and its
// file read again).
bool ParseRecord(std::string_view line, IndexRecord& r, std::vector<std::string_view>& f)
{
    SplitFields(line, f);
    if (f.size() < 4 || (f[0] != "C" && f[0] != "X")) return false;
    r.relativePath = Unescape(f[1]);
    if (r.relativePath.empty() || !ParseNumber(f[2], r.size) || !ParseNumber(f[3], r.modified)) return false;
    if (f[0] == "X") {
        if (f.size() != 5) return false;
        r.entry.reset();
        r.reason = Unescape(f[4]);
        return true;
    }
    r.reason.clear();
    constexpr size_t kFixed = 17;  // fields before the outline's points
    size_t count = 0;
    if (f.size() < kFixed || !ParseNumber(f[16], count) || count > (f.size() - kFixed) / 4 ||
        f.size() != kFixed + 4 * count)
        return false;
    if (!r.entry) r.entry = std::make_unique<CCatalogueEntry>();
    CCatalogueEntry& e = *r.entry;
    std::string* texts[] = {&e.m_number, &e.m_secondText, &e.m_thirdText, &e.m_title, &e.m_secondTitle,
                            &e.m_firstDate, &e.m_secondDate, &e.m_thirdDate};
    for (size_t i = 0; i < std::size(texts); ++i) *texts[i] = Unescape(f[4 + i]);
    if (!ParseNumber(f[12], e.m_datumFlag) || !ParseNumber(f[13], e.m_oneDigit) || !ParseNumber(f[14], e.m_scale))
        return false;
    e.m_code = Unescape(f[15]);
    std::vector<GeoPixPtDef> outline(count);
    for (size_t i = 0; i < count; ++i) {
        const std::string_view* v = &f[kFixed + 4 * i];
        GeoPixPtDef& p = outline[i];
        if (!ParseNumber(v[0], p.pixelX) || !ParseNumber(v[1], p.pixelY) || !ParseNumber(v[2], p.longitude) ||
            !ParseNumber(v[3], p.latitude))
            return false;
    }
    e.SetOutline(std::move(outline));
    return !e.m_number.empty();
}

// What an index may hold: a record of an ordinary chart takes some hundreds of bytes, one with
// a long outline some kilobytes. The index is read before the chart folder is walked (the two
// take about as long as each other) when it is within the floor, which covers tens of
// thousands of charts; a larger one is read after the walk, when the number of chart files
// gives its limit. Beyond that it is damaged or no index: it is refused unread, and every
// chart is opened again.
constexpr std::uint64_t kIndexFloorBytes = std::uint64_t{16} << 20;
constexpr std::uint64_t kIndexBytesPerChart = std::uint64_t{64} << 10;
constexpr FileKind kIndexKind{"chart catalogue index",
                              "The program opens every chart file to make the catalogue and leaves the "
                              "file as it is; move it away to have the index made again."};

std::uint64_t MostIndexBytes(std::size_t chartFiles)
{
    return kIndexFloorBytes + kIndexBytesPerChart * chartFiles;
}

// Every record is kept while the index is read, some hundred bytes each however short its line.
// The shortest record the index is written with, a file that is no chart (its path, size, time
// in nanoseconds and why), takes some forty bytes: an index with more records than a record of
// 32 bytes each would fill of its limit is damaged or no index, and is refused as one past its
// limit is.
constexpr std::uint64_t kLeastIndexRecordBytes = 32;

// The lines of an index file, read a piece at a time: no more than the file's limit is ever
// read, however the file grows meanwhile.
class IndexLineReader {
public:
    IndexLineReader(std::FILE* file, std::uint64_t mostBytes) : file_(file), left_(mostBytes) {}

    // The next line without its CR LF; false at the end of the file, past the limit or on a
    // read error (`Whole` then says which).
    bool Next(std::string& line)
    {
        line.clear();
        for (;;) {
            if (next_ == end_ && !Fill()) return !line.empty() && !failed_;
            const char* start = piece_ + next_;
            const void* feed = std::memchr(start, '\n', end_ - next_);
            const size_t length = feed ? static_cast<const char*>(feed) - start : end_ - next_;
            line.append(start, length);
            next_ += length;
            if (feed) {
                ++next_;
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return true;
            }
        }
    }
    // True when the file was read to its end within its limit.
    bool Whole() const { return !failed_; }

private:
    bool Fill()
    {
        if (failed_ || left_ == 0) {
            // One byte more than the limit tells a file that grew past it.
            if (!failed_ && std::fgetc(file_) != EOF) failed_ = true;
            return false;
        }
        const size_t want = static_cast<size_t>(std::min<std::uint64_t>(sizeof piece_, left_));
        const size_t got = std::fread(piece_, 1, want, file_);
        if (got == 0) {
            failed_ = std::ferror(file_) != 0;
            return false;
        }
        left_ -= got;
        next_ = 0;
        end_ = got;
        return true;
    }

    std::FILE* file_;
    std::uint64_t left_;
    char piece_[1 << 16];
    size_t next_ = 0, end_ = 0;
    bool failed_ = false;
};

bool PathBefore(const IndexRecord& a, const IndexRecord& b) { return a.relativePath < b.relativePath; }

// The index's records in the order of their relative paths, each path once (the last line naming it
// holds); empty when the file is missing, beyond `mostBytes` or its records' bound (`refused` set)
// or not an index of this kind. Read a line at a time, each chart's line made its entry at once:
// the index of a large chart folder runs to megabytes, and is read at every start. The records lie
// in one array, not one allocation each, so that letting them go once matched leaves no gaps
// between the entries kept.
std::vector<IndexRecord> ReadIndex(const std::string& path, std::uint64_t mostBytes, bool& refused)
{
    std::vector<IndexRecord> records;
    if (path.empty()) return records;
    WholeRead opened = WholeRead::Missing;
    const ReadingFile file = OpenFileWithin(path, mostBytes, kIndexKind, &opened);
    refused = opened == WholeRead::Refused;
    if (!file) return records;
    IndexLineReader reader(file.get(), mostBytes);
    std::string line;
    if (!reader.Next(line) || line != kIndexHeader) return records;
    std::vector<std::string_view> fields;
    IndexRecord r;
    const std::uint64_t mostRecords = mostBytes / kLeastIndexRecordBytes;
    while (reader.Next(line)) {
        if (!ParseRecord(line, r, fields)) continue;
        if (records.size() == mostRecords) {
            refused = true;
            WithinCountLimit(path, mostRecords + 1, mostRecords, "records", kIndexKind);
            return {};
        }
        records.push_back(std::move(r));
        r = IndexRecord();
    }
    // A file that grew past its limit while it was read, or a read error: every chart is
    // opened again.
    if (!reader.Whole()) return {};
    // The loader writes its index in that order already.
    if (!std::is_sorted(records.begin(), records.end(), PathBefore))
        std::stable_sort(records.begin(), records.end(), PathBefore);
    // Of the lines naming one path, the last.
    auto kept = records.begin();
    for (auto next = records.begin(); next != records.end(); ++next) {
        if (next + 1 != records.end() && next[1].relativePath == next->relativePath) continue;
        if (kept != next) *kept = std::move(*next);
        ++kept;
    }
    records.erase(kept, records.end());
    return records;
}

// Written a line at a time: the index is not held a second time beside the entries it is
// made from.
bool WriteIndex(const std::string& path, const std::vector<IndexRecord>& records)
{
    return platform::SaveFileAtomically(path, [&records](std::FILE* file) {
        std::string line = kIndexHeader;
        for (std::size_t next = 0;; ++next) {
            line += "\r\n";
            if (std::fwrite(line.data(), 1, line.size(), file) != line.size()) return false;
            if (next == records.size()) return true;
            line = FormatRecord(records[next]);
        }
    });
}

// A chart file's name: ".gtx" in any letter case after a stem.
bool HasChartExtension(std::string_view name)
{
    constexpr std::string_view kExtension = ".gtx";
    if (name.size() <= kExtension.size()) return false;
    const std::string_view end = name.substr(name.size() - kExtension.size());
    return std::equal(end.begin(), end.end(), kExtension.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

std::string SummaryFailureText(int status)
{
    switch (status) {
    case kChartTiffNotOpened: return "the file cannot be opened as a TIFF file";
    case kChartNothingDone: return "the file name gives no chart number";
    default: return "the file is not a chart that can be placed on the earth";
    }
}

bool IsPlaced(const GeoPixPtDef& p)
{
    return std::isfinite(p.longitude) && std::isfinite(p.latitude) && p.longitude != DBL_MAX && p.latitude != DBL_MAX;
}

// Reads one chart file into `record`; false with the reason when it is not a readable chart.
bool ReadChartFile(CGeoTiffChart& chart, const fs::path& file, IndexRecord& record)
{
    const int status = chart.ReadSummary(file.string());
    if (status != kChartSuccess) {
        record.entry.reset();
        record.reason = SummaryFailureText(status);
        return false;
    }
    record.entry = std::make_unique<CCatalogueEntry>();
    CCatalogueEntry& e = *record.entry;
    e.m_number = chart.m_chartNumber.empty() ? GetPathTitle(file.string()) : chart.m_chartNumber;
    e.m_secondText = chart.m_displayNumber;
    e.m_thirdText = chart.m_panelSuffix;
    e.m_title = chart.m_title;
    e.m_secondTitle = chart.m_secondTitle;
    e.m_firstDate = chart.m_firstDate;
    e.m_secondDate = chart.m_secondDate;
    e.m_thirdDate = chart.m_thirdDate;
    e.m_datumFlag = chart.m_datumFlag;
    e.m_oneDigit = chart.m_oneDigit;
    e.m_scale = chart.m_scale;
    e.m_code = chart.m_code;
    // An outline with a corner that could not be placed would catch positions anywhere; such
    // a chart is listed but never found by position.
    std::vector<GeoPixPtDef> outline = chart.m_referencePoints;
    if (!std::all_of(outline.begin(), outline.end(), IsPlaced)) outline.clear();
    e.SetOutline(std::move(outline));
    return true;
}

}  // namespace

std::string DefaultCatalogueIndexPath()
{
    const std::string folder = GetMySettingsFolder();
    return folder.empty() ? std::string() : folder + "Chart_Catalogue.IDX";
}

CatalogueLoadReport LoadCatalogueFromFolder(CChartCatalogue& catalogue, const std::string& chartsFolder,
                                            const std::string& indexPath)
{
    CatalogueLoadReport report;
    catalogue.RemoveAll();
    if (chartsFolder.empty()) return report;

    // The index is read and parsed while the folder is walked and its files looked at: the
    // two take about as long as each other at every start, and neither needs the other.
    std::vector<IndexRecord> index;
    bool indexRead = false, indexRefused = false;
    auto readIndex = [&index, &indexRead, &indexRefused, &indexPath](std::uint64_t mostBytes) {
        try {
            index = ReadIndex(indexPath, mostBytes, indexRefused);
        } catch (const std::exception&) {
            index.clear();  // every chart is read again, and the index written anew
        }
        indexRead = true;
    };
    std::thread indexReader;
    std::error_code sizeError;
    const std::uintmax_t indexBytes = indexPath.empty() ? 0 : fs::file_size(indexPath, sizeError);
    if (sizeError || indexBytes <= kIndexFloorBytes) {
        try {
            indexReader = std::thread(readIndex, kIndexFloorBytes);
        } catch (const std::system_error&) {
            readIndex(kIndexFloorBytes);  // no thread to be had
        }
    }
    std::vector<platform::FileBelow> files;
    try {
        files = platform::FilesBelow(chartsFolder, HasChartExtension);
    } catch (...) {
        if (indexReader.joinable()) indexReader.join();
        throw;
    }
    if (indexReader.joinable()) indexReader.join();
    if (!indexRead) readIndex(MostIndexBytes(files.size()));
    // The files' paths as the folder was given, with one separator before the relative path.
    std::string prefix = chartsFolder;
    if (prefix.back() != fs::path::preferred_separator) prefix += fs::path::preferred_separator;

    const size_t indexSize = index.size();
    std::vector<IndexRecord> records;
    records.reserve(files.size());
    bool changed = false;
    std::unique_ptr<CGeoTiffChart> chart;  // made only when a file has to be opened

    for (platform::FileBelow& found : files) {
        const std::string& relative = found.relativePath;
        if (found.error) {
            report.skipped.push_back({prefix + relative, "the file cannot be read"});
            continue;
        }
        const uintmax_t size = found.size;
        const fs::file_time_type time = found.time;
        const int64_t modified = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();

        IndexRecord record;
        const auto known = std::lower_bound(index.begin(), index.end(), relative,
                                            [](const IndexRecord& r, const std::string& p) { return r.relativePath < p; });
        if (known != index.end() && known->relativePath == relative && known->size == size &&
            known->modified == modified) {
            // Its path stays, the index being searched by it.
            record.size = size;
            record.modified = modified;
            record.entry = std::move(known->entry);
            record.reason = std::move(known->reason);
            if (record.entry) ++report.fromIndex;
            else report.skipped.push_back({prefix + relative, record.reason});
        } else {
            if (!chart) chart = std::make_unique<CGeoTiffChart>();
            record.size = size;
            record.modified = modified;
            ReadChartFile(*chart, fs::path(prefix + relative), record);
            if (record.entry) ++report.opened;
            else report.skipped.push_back({prefix + relative, record.reason});
            changed = true;
        }
        record.relativePath = std::move(found.relativePath);
        records.push_back(std::move(record));
    }
    changed = changed || records.size() != indexSize;
    // What the index held for charts no longer there, and the files found, are let go before
    // the catalogue is made.
    std::vector<IndexRecord>().swap(index);
    std::vector<platform::FileBelow>().swap(files);

    // A refused index is left as it is.
    if (changed && !indexPath.empty() && !indexRefused) report.indexWritten = WriteIndex(indexPath, records);
    // Each chart's entry, made as its line was read or its file opened, goes to the catalogue.
    const bool folderEnds = chartsFolder.back() == '/';
    std::size_t charts = 0;
    for (const IndexRecord& record : records) charts += record.entry != nullptr;
    catalogue.m_chartNames.reserve(charts);
    for (IndexRecord& record : records) {
        if (!record.entry) continue;
        record.entry->m_filePath = folderEnds ? chartsFolder + record.relativePath
                                              : (fs::path(chartsFolder) / record.relativePath).string();
        catalogue.m_chartNames.push_back(record.entry->m_number);
        catalogue.Add(std::move(record.entry));
    }
    report.charts = catalogue.GetSize();
    return report;
}

CatalogueLoadReport LoadCatalogueFromChartsFolder(CChartCatalogue& catalogue)
{
    return LoadCatalogueFromFolder(catalogue, GetChartsFolder(), DefaultCatalogueIndexPath());
}
