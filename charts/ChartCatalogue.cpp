#include "charts/ChartCatalogue.h"

#include "charts/ChartFileFormat.h"
#include "foundation/ConfigFile.h"
#include "foundation/SettingsSaves.h"
#include "foundation/DataFolders.h"
#include "foundation/DateTimeText.h"
#include "foundation/FileReadLimit.h"
#include "foundation/PlaneGeometry.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The largest scale number the eight-character field holds.
constexpr int32_t kLargestFolioScale = 99999999;

// One line of "Folio.CAT" without its line end: the layout of the chart header record.
std::string FolioLine(const CCatalogueEntry& entry)
{
    chartfile::HeaderTexts fields;
    fields.number = entry.m_number;
    fields.title = entry.m_title;
    fields.secondTitle = entry.m_secondTitle;
    fields.firstDate = MakeCompactDate(entry.m_firstDate);
    fields.secondDate = MakeCompactDate(entry.m_secondDate);
    fields.thirdDate = MakeCompactDate(entry.m_thirdDate);
    fields.datumFlag = std::to_string(entry.m_datumFlag);
    fields.oneDigit = std::to_string(entry.m_oneDigit);
    // A scale that does not fit its field would move the code out of place (and read back as
    // another number); such a scale is no scale and is written as 0.
    const bool scaleFits = entry.m_scale >= 0 && entry.m_scale <= kLargestFolioScale;
    fields.scale = std::to_string(scaleFits ? entry.m_scale : 0);
    fields.code = entry.m_code;
    // Every field is cut to its width, so that a long title never shifts the fields after it.
    return chartfile::ComposeHeader(fields);
}

// True when `path` names a chart file (extension "GTX" in any case) that lies inside `folder`
// once both are resolved, links and "..", included.
bool IsDeletableChartFile(const std::string& path, const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(fs::path(path), ec);
    if (ec) return false;
    const fs::path root = fs::weakly_canonical(fs::path(folder), ec);
    if (ec || root.empty()) return false;
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), LowerAscii);
    if (extension != ".gtx") return false;
    auto f = file.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++f) {
        if (r->empty()) continue;  // the trailing separator of a folder path
        if (f == file.end() || *f != *r) return false;
    }
    return f != file.end() && fs::is_regular_file(file, ec);
}

}  // namespace

bool ChartNumbersEqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

void CCatalogueEntry::SetOutline(std::vector<GeoPixPtDef> outline)
{
    m_outline = std::move(outline);
    minLon_ = minLat_ = 0;
    maxLon_ = maxLat_ = -1;
    if (m_outline.empty()) return;
    minLon_ = maxLon_ = m_outline.front().longitude;
    minLat_ = maxLat_ = m_outline.front().latitude;
    for (const GeoPixPtDef& p : m_outline) {
        minLon_ = std::min(minLon_, p.longitude);
        maxLon_ = std::max(maxLon_, p.longitude);
        minLat_ = std::min(minLat_, p.latitude);
        maxLat_ = std::max(maxLat_, p.latitude);
    }
}

bool CCatalogueEntry::Contains(const double* position) const
{
    if (!position || m_outline.size() <= 2) return false;
    // The box only rules out; it is kept by SetOutline, and an outline set directly (box
    // empty) is always tested whole.
    const bool boxKept = maxLon_ >= minLon_;
    if (boxKept && (position[0] < minLon_ || position[0] > maxLon_ || position[1] < minLat_ || position[1] > maxLat_))
        return false;
    std::vector<tagXY> polygon;
    polygon.reserve(m_outline.size());
    for (const GeoPixPtDef& p : m_outline) polygon.push_back({p.longitude, p.latitude});
    return IsPointInPolygon(position[0], position[1], polygon);
}

CChartCatalogue::CChartCatalogue()
{
    CConfigFile file;
    if (file.OpenForRead(kLastChartNumberSettings)) m_lastChartNumber = file.ReadText();
}

CChartCatalogue::~CChartCatalogue()
{
    RemoveAll();
}

void CChartCatalogue::Add(std::unique_ptr<CCatalogueEntry> entry)
{
    if (entry) m_entries.push_back(std::move(entry));
}

void CChartCatalogue::RemoveAll()
{
    m_entries.clear();
    m_chartNames.clear();
}

bool CChartCatalogue::FindChartsAt(const double* position, std::vector<CCatalogueEntry*>& found) const
{
    found.clear();
    for (const auto& entry : m_entries)
        if (entry->Contains(position)) found.push_back(entry.get());
    return !found.empty();
}

bool CChartCatalogue::FindChartsByName(const std::vector<std::string>& numbers,
                                       std::vector<CCatalogueEntry*>& found) const
{
    found.clear();
    for (const std::string& number : numbers) {
        const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                     [&](const auto& entry) { return entry->m_number == number; });
        if (it != m_entries.end()) found.push_back(it->get());
    }
    return !found.empty();
}

bool CChartCatalogue::GetChartCode(std::string_view number, std::string& code) const
{
    for (const auto& entry : m_entries)
        if (entry->m_number == number) {
            code = entry->m_code;
            return true;
        }
    return false;
}

bool CChartCatalogue::GetChartScale(std::string_view number, int& scale) const
{
    for (const auto& entry : m_entries)
        if (entry->m_number == number) {
            scale = entry->m_scale;
            return true;
        }
    return false;
}

std::string CChartCatalogue::GetSmallestScaleChart(int& scale) const
{
    scale = 0;
    const CCatalogueEntry* smallest = nullptr;
    for (const auto& entry : m_entries)
        if (!smallest || entry->m_scale > smallest->m_scale) smallest = entry.get();
    if (!smallest) return {};
    scale = smallest->m_scale;
    return smallest->m_number;
}

bool CChartCatalogue::IsPurgedNumber(std::string_view number)
{
    const bool worldChart = number.size() >= 2 && LowerAscii(number[0]) == 'w' && LowerAscii(number[1]) == 'c';
    return worldChart || std::count(number.begin(), number.end(), '-') >= 2;
}

int CChartCatalogue::PurgeCharts(const PurgeConfirmation& confirm)
{
    return RemoveCharts([](const CCatalogueEntry& entry) { return IsPurgedNumber(entry.m_number); }, confirm);
}

namespace {

// The first folder of `path` below `chartsFolder`; empty when the file lies directly in the
// charts folder or outside it.
std::string PackOf(const std::string& path, const std::string& chartsFolder)
{
    namespace fs = std::filesystem;
    if (chartsFolder.empty()) return {};
    const fs::path relative = fs::path(path).lexically_normal().lexically_relative(fs::path(chartsFolder).lexically_normal());
    if (relative.empty() || *relative.begin() == ".." || std::distance(relative.begin(), relative.end()) < 2) return {};
    return relative.begin()->string();
}

}  // namespace

std::vector<std::string> CChartCatalogue::GetChartPacks() const
{
    const std::string chartsFolder = GetChartsFolder();
    std::vector<std::string> packs;
    for (const auto& entry : m_entries) {
        const std::string pack = PackOf(entry->m_filePath, chartsFolder);
        if (!pack.empty() && std::find(packs.begin(), packs.end(), pack) == packs.end()) packs.push_back(pack);
    }
    return packs;
}

int CChartCatalogue::RemoveChartPack(const std::string& pack, const PurgeConfirmation& confirm)
{
    if (pack.empty()) return 0;
    const std::string chartsFolder = GetChartsFolder();
    return RemoveCharts(
        [&](const CCatalogueEntry& entry) { return PackOf(entry.m_filePath, chartsFolder) == pack; }, confirm);
}

int CChartCatalogue::RemoveCharts(const std::function<bool(const CCatalogueEntry&)>& remove,
                                  const PurgeConfirmation& confirm)
{
    std::vector<std::string> numbers;
    for (const auto& entry : m_entries)
        if (remove(*entry)) numbers.push_back(entry->m_number);
    if (numbers.empty()) return 0;
    // Nothing is taken out or deleted unless the user agreed.
    if (!confirm || !confirm(numbers)) return 0;

    // The catalogue file is written first: when it cannot be, the catalogue and the files stay
    // as they were and the failure is said, so that no chart is deleted that the file still lists.
    std::vector<std::unique_ptr<CCatalogueEntry>> all = std::move(m_entries);
    std::vector<std::unique_ptr<CCatalogueEntry>> removed;
    m_entries.clear();
    for (auto& entry : all)
        if (!remove(*entry)) m_entries.push_back(std::move(entry));
    const std::string chartsFolder = GetChartsFolder();
    if (!m_entries.empty() && !chartsFolder.empty() && !WriteFolio(chartsFolder)) {
        auto kept = m_entries.begin();
        for (auto& entry : all)
            if (!entry) entry = std::move(*kept++);
        m_entries = std::move(all);
        SayReadRefusal("The chart catalogue \"" + chartsFolder + kFolioCatalogueFile +
                       "\" could not be written; no chart was taken out and no chart file deleted.");
        return 0;
    }
    for (auto& entry : all)
        if (entry) removed.push_back(std::move(entry));
    std::erase_if(m_chartNames, [&](const std::string& name) {
        return std::find(numbers.begin(), numbers.end(), name) != numbers.end();
    });

    if (!chartsFolder.empty()) {
        for (const auto& entry : removed) {
            if (!IsDeletableChartFile(entry->m_filePath, chartsFolder)) continue;
            std::error_code ec;
            std::filesystem::remove(entry->m_filePath, ec);  // a file that cannot go stays
        }
    }
    return static_cast<int>(removed.size());
}

void CChartCatalogue::SetLastChartNumber(const std::string& number)
{
    m_lastChartNumber = number;
    CConfigFile file;
    if (!OpenSettings(file, kLastChartNumberSettings)) return;
    file.WriteText(kLastChartNumberSettings, number);
    CloseSettings(file);
}

std::string CChartCatalogue::FolioBytes() const
{
    // Lines end CR CR LF: the folio readers expect the file as the old text-mode stream wrote
    // it, which turned the LF of each CR LF into CR LF again.
    constexpr const char* kLineEnd = "\r\r\n";
    std::string bytes;
    if (!m_folioName.empty()) {
        bytes += "FOLIO:" + m_folioName;
        if (m_folioNumber != 0) {
            char number[32];
            std::snprintf(number, sizeof number, ",%04d", static_cast<int>(m_folioNumber));
            bytes += number;
        }
        bytes += kLineEnd;
    }
    for (const auto& entry : m_entries) bytes += FolioLine(*entry) + kLineEnd;
    return bytes;
}

bool CChartCatalogue::WriteFolio(const std::string& folder) const
{
    if (m_entries.empty()) return false;
    std::string path = folder.empty() ? GetChartsFolder() : folder;
    if (path.empty()) return false;
    if (path.back() != '/') path += '/';
    return platform::SaveFileAtomically(path + kFolioCatalogueFile, FolioBytes());
}
