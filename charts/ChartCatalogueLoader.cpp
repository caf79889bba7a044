#include "charts/ChartCatalogueLoader.h"

#include "charts/ChartCatalogue.h"
#include "charts/ChartNames.h"
#include "foundation/DataFolders.h"
#include "platform/Files.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

constexpr const char* kIndexHeader = "Quorl chart index 1";

// What the index keeps of one chart file.
struct IndexRecord {
    std::string relativePath;
    uintmax_t size = 0;
    int64_t modified = 0;  // nanoseconds of the file clock
    bool isChart = false;
    CCatalogueEntry entry;  // a chart
    std::string reason;     // not a chart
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
    std::string line = r.isChart ? "C" : "X";
    auto text = [&line](const std::string& t) { line += '\t' + Escape(t); };
    auto number = [&line](auto v) {
        line += '\t';
        AppendNumber(line, v);
    };
    text(r.relativePath);
    number(r.size);
    number(r.modified);
    if (!r.isChart) {
        text(r.reason);
        return line;
    }
    const CCatalogueEntry& e = r.entry;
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
    r.isChart = f[0] == "C";
    r.relativePath = Unescape(f[1]);
    if (r.relativePath.empty() || !ParseNumber(f[2], r.size) || !ParseNumber(f[3], r.modified)) return false;
    if (!r.isChart) {
        if (f.size() != 5) return false;
        r.reason = Unescape(f[4]);
        return true;
    }
    constexpr size_t kFixed = 17;  // fields before the outline's points
    size_t count = 0;
    if (f.size() < kFixed || !ParseNumber(f[16], count) || count > (f.size() - kFixed) / 4 ||
        f.size() != kFixed + 4 * count)
        return false;
    CCatalogueEntry& e = r.entry;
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

// The index by relative path; empty when the file is missing or not an index of this kind.
std::unordered_map<std::string, IndexRecord> ReadIndex(const std::string& path)
{
    std::unordered_map<std::string, IndexRecord> records;
    if (path.empty()) return records;
    // Read whole and cut into lines in place: the index of a large chart folder runs to
    // megabytes, and is read at every start.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return records;
    const std::streamoff length = in.tellg();
    if (length <= 0) return records;
    std::string bytes(static_cast<size_t>(length), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), length)) return records;
    std::string_view rest(bytes);
    auto next = [&rest](std::string_view& line) {
        if (rest.empty()) return false;
        const size_t end = rest.find('\n');
        line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return true;
    };
    std::string_view line;
    if (!next(line) || line != kIndexHeader) return records;
    std::vector<std::string_view> fields;
    while (next(line)) {
        IndexRecord r;
        if (ParseRecord(line, r, fields)) {
            std::string key = r.relativePath;
            records.insert_or_assign(std::move(key), std::move(r));
        }
    }
    return records;
}

bool WriteIndex(const std::string& path, const std::vector<const IndexRecord*>& records)
{
    std::string bytes = std::string(kIndexHeader) + "\r\n";
    for (const IndexRecord* r : records) bytes += FormatRecord(*r) + "\r\n";
    return platform::SaveFileAtomically(path, bytes);
}

bool HasChartExtension(const fs::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".gtx";
}

// The chart files below the folder with their relative paths, in path order.
std::vector<std::pair<std::string, fs::path>> FindChartFiles(const std::string& folder)
{
    std::vector<std::pair<std::string, fs::path>> files;
    std::error_code ec;
    const fs::path root(folder);
    // The iterator's paths start with the folder as given: the relative path is the rest, after
    // the separator (working it out path by path cost more than reading the index).
    std::string prefix = root.native();
    if (!prefix.empty() && prefix.back() != fs::path::preferred_separator) prefix += fs::path::preferred_separator;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || !HasChartExtension(it->path())) continue;
        const std::string& native = it->path().native();
        if (native.size() > prefix.size() && native.compare(0, prefix.size(), prefix) == 0 &&
            fs::path::preferred_separator == '/')
            files.emplace_back(native.substr(prefix.size()), it->path());
        else
            files.emplace_back(it->path().lexically_relative(root).generic_string(), it->path());
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return files;
}

// The size and write time of a chart file, or why they could not be had.
struct FileLook {
    uintmax_t size = 0;
    fs::file_time_type time;
    std::error_code error;
};

// Every file looked at once, in one look each, by a few threads at once: a large chart folder
// has thousands of files, each look is a call into the system, and at every start they were
// most of the time the catalogue took.
std::vector<FileLook> LookAtFiles(const std::vector<std::pair<std::string, fs::path>>& files)
{
    std::vector<FileLook> looks(files.size());
    const auto lookAt = [&files, &looks](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            platform::FileSizeAndWriteTime(files[i].second.native(), looks[i].size, looks[i].time, looks[i].error);
    };
    constexpr size_t kFilesPerThread = 1000;
    const size_t threads = std::min<size_t>({4, std::max(1u, std::thread::hardware_concurrency()),
                                             (files.size() + kFilesPerThread - 1) / kFilesPerThread});
    if (threads <= 1) {
        lookAt(0, files.size());
        return looks;
    }
    std::vector<std::thread> helpers;
    const size_t share = (files.size() + threads - 1) / threads;
    try {
        for (size_t t = 1; t < threads; ++t)
            helpers.emplace_back(lookAt, std::min(files.size(), t * share), std::min(files.size(), (t + 1) * share));
    } catch (const std::system_error&) {
        // No thread to be had: this one looks at the rest.
        const size_t started = helpers.size();
        lookAt(std::min(files.size(), (started + 1) * share), files.size());
    }
    lookAt(0, std::min(files.size(), share));
    for (std::thread& helper : helpers) helper.join();
    return looks;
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
        record.isChart = false;
        record.reason = SummaryFailureText(status);
        return false;
    }
    record.isChart = true;
    CCatalogueEntry& e = record.entry;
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
    std::unordered_map<std::string, IndexRecord> index;
    std::thread indexReader;
    try {
        indexReader = std::thread([&index, &indexPath] {
            try {
                index = ReadIndex(indexPath);
            } catch (const std::exception&) {
                index.clear();  // every chart is read again, and the index written anew
            }
        });
    } catch (const std::system_error&) {
        index = ReadIndex(indexPath);  // no thread to be had
    }
    std::vector<std::pair<std::string, fs::path>> files;
    std::vector<FileLook> looks;
    try {
        files = FindChartFiles(chartsFolder);
        looks = LookAtFiles(files);
    } catch (...) {
        if (indexReader.joinable()) indexReader.join();
        throw;
    }
    if (indexReader.joinable()) indexReader.join();

    const size_t indexSize = index.size();
    std::vector<IndexRecord> records;
    records.reserve(files.size());
    bool changed = false;
    std::unique_ptr<CGeoTiffChart> chart;  // made only when a file has to be opened

    for (size_t i = 0; i < files.size(); ++i) {
        const auto& [relative, file] = files[i];
        const auto& [size, time, ec] = looks[i];
        if (ec) {
            report.skipped.push_back({file.string(), "the file cannot be read"});
            continue;
        }
        const int64_t modified = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();

        IndexRecord record;
        const auto known = index.find(relative);
        if (known != index.end() && known->second.size == size && known->second.modified == modified) {
            record = std::move(known->second);
            if (record.isChart) ++report.fromIndex;
        } else {
            if (!chart) chart = std::make_unique<CGeoTiffChart>();
            record.relativePath = relative;
            record.size = size;
            record.modified = modified;
            ReadChartFile(*chart, file, record);
            if (record.isChart) ++report.opened;
            changed = true;
        }
        if (!record.isChart) report.skipped.push_back({file.string(), record.reason});
        records.push_back(std::move(record));
    }
    changed = changed || records.size() != indexSize;

    if (changed && !indexPath.empty()) {
        std::vector<const IndexRecord*> kept;
        kept.reserve(records.size());
        for (const IndexRecord& record : records) kept.push_back(&record);
        report.indexWritten = WriteIndex(indexPath, kept);
    }
    // The index is written: the records' entries move into the catalogue.
    const bool folderEnds = chartsFolder.back() == '/';
    for (IndexRecord& record : records) {
        if (!record.isChart) continue;
        auto entry = std::make_unique<CCatalogueEntry>(std::move(record.entry));
        entry->m_filePath = folderEnds ? chartsFolder + record.relativePath
                                       : (fs::path(chartsFolder) / record.relativePath).string();
        catalogue.m_chartNames.push_back(entry->m_number);
        catalogue.Add(std::move(entry));
    }
    report.charts = catalogue.GetSize();
    return report;
}

CatalogueLoadReport LoadCatalogueFromChartsFolder(CChartCatalogue& catalogue)
{
    return LoadCatalogueFromFolder(catalogue, GetChartsFolder(), DefaultCatalogueIndexPath());
}
