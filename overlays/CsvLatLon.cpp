#include "overlays/CsvLatLon.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "foundation/ConfigFile.h"
#include "foundation/DelimitedText.h"
#include "foundation/FileHelpers.h"
#include "foundation/FileReadLimit.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943;
constexpr std::uint64_t kMostCsvLatLonBytes = CCsvLatLon::kMostFileBytes;
constexpr const FileKind& kCsvLatLonFile = CCsvLatLon::kFileKind;

bool ReadNumber(const std::string& field, double& value)
{
    const auto first = field.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return false;
    const auto last = field.find_last_not_of(" \t\r");
    const std::string text = field.substr(first, last - first + 1);
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

std::string WithoutCarriageReturn(std::string text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

// Calls `take` with every line of the file (bytes as they are, without its line end), read a
// block at a time: the file is never held whole.
template <class Take>
WholeRead ForEachLine(const std::string& path, Take take)
{
    WholeRead opened = WholeRead::Missing;
    const ReadingFile file = OpenFileWithin(path, kMostCsvLatLonBytes, kCsvLatLonFile, &opened);
    if (!file)
        return opened;
    std::string line;
    char block[65536];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file.get())) > 0) {
        std::string_view rest(block, got);
        for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
            line.append(rest.substr(0, end));
            take(WithoutCarriageReturn(std::move(line)));
            line.clear();
            rest.remove_prefix(end + 1);
        }
        line.append(rest);
    }
    if (!line.empty())
        take(WithoutCarriageReturn(std::move(line)));
    return std::ferror(file.get()) ? WholeRead::Failed : WholeRead::Read;
}

std::vector<std::string> Fields(const std::string& line)
{
    CDelimitedText text;
    text.SetText(line);
    const int count = text.CountFields();
    std::vector<std::string> fields;
    for (int k = 0; k < count; ++k)
        fields.push_back(text.ReadText());
    return fields;
}

}  // namespace

CCsvLatLon::CCsvLatLon()
{
    CConfigFile config;
    if (!config.OpenForRead("CSV LAT LON"))
        return;
    path = config.ReadText();
    config.Close();
    ReadColumnSettings(path);
}

bool CCsvLatLon::ReadColumnSettings(const std::string& filePath)
{
    title = GetFileBaseName(filePath);
    latColumn = lonColumn = labelColumn = 0;
    CConfigFile config;
    if (title.empty() || !config.OpenForRead(title, "CVS"))
        return false;
    latColumn = config.ReadInt(0);
    lonColumn = config.ReadInt(0);
    labelColumn = config.ReadInt(0);
    config.Close();
    return true;
}

bool CCsvLatLon::WriteColumnSettings() const
{
    bool saved = true;
    if (!title.empty()) {
        CConfigFile columns;
        if (columns.OpenForWrite(title, "CVS")) {
            columns.WriteInt("Lat Col", latColumn);
            columns.WriteInt("Lon Col", lonColumn);
            columns.WriteInt("Label Col", labelColumn);
            saved = columns.Close();
        } else {
            saved = false;
        }
    }
    CConfigFile last;
    if (!last.OpenForWrite("CSV LAT LON"))
        return false;
    last.WriteText("Default File Name", path);
    return last.Close() && saved;
}

bool CCsvLatLon::Load(const std::string& filePath)
{
    path = filePath;
    ReadColumnSettings(path);
    return ReadCsvFile();
}

bool CCsvLatLon::ReadCsvFile()
{
    if (path.empty() || latColumn <= 0 || lonColumn <= 0) {
        clear();
        return false;
    }
    std::vector<tagGeogLabel> read;
    const WholeRead result = ForEachLine(path, [&read, this](const std::string& line) {
        const std::vector<std::string> fields = Fields(line);
        double lat = 0, lon = 0;
        bool haveLat = false, haveLon = false;
        std::string label;
        for (int k = 1; k <= static_cast<int>(fields.size()); ++k) {
            const std::string& field = fields[static_cast<std::size_t>(k - 1)];
            if (k == latColumn)
                haveLat = ReadNumber(field, lat);
            if (k == lonColumn)
                haveLon = ReadNumber(field, lon);
            if (k == labelColumn)
                label = field;
        }
        // A header or a damaged line is no position: drawing it at 0, 0 would draw a line
        // across the ocean to the real ones.
        if (haveLat && haveLon && std::fabs(lat) <= 90.0 && std::fabs(lon) <= 180.0)
            read.push_back({lon * kRadiansPerDegree, lat * kRadiansPerDegree, label});
    });
    // A file refused for its size takes nothing away from what is shown.
    if (result == WholeRead::Refused)
        return false;
    static_cast<std::vector<tagGeogLabel>&>(*this) = std::move(read);
    return !empty();
}

bool CCsvLatLon::StartsLeg(std::size_t i) const
{
    return i == 0 || (i < size() && std::atoi((*this)[i].label.c_str()) == 1);
}

CTextCells ReadCsvPreviewCells(const std::string& path, std::vector<std::string>* firstLine)
{
    constexpr std::size_t kMostExampleFieldBytes = 4096;
    if (firstLine)
        firstLine->clear();
    CTextCells cells;
    // Room for the whole file at once (what is not filled is never touched): grown piece by
    // piece, the table would hold its old and its new copy together.
    std::error_code error;
    if (const std::uintmax_t bytes = std::filesystem::file_size(path, error); !error && bytes <= kMostCsvLatLonBytes)
        cells.Reserve(static_cast<std::size_t>(bytes), static_cast<std::size_t>(bytes / 2 + 1));
    bool first = true;
    ForEachLine(path, [&](const std::string& line) {
        std::vector<std::string> fields = Fields(line);
        // The first line's fields are examples beside the column choosers: as much of each as
        // a field shows, so that a field of megabytes is not kept twice.
        if (first && firstLine)
            for (const std::string& field : fields)
                firstLine->push_back(field.substr(0, kMostExampleFieldBytes));
        first = false;
        if (fields.empty())
            return;
        cells.AddRow();
        for (const std::string& field : fields)
            cells.AddCell(field);
    });
    return cells;
}

std::string CsvColumnLetter(int i)
{
    std::string letters;
    for (int n = i + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

CCsvLatLon& GetCsvLatLon()
{
    static CCsvLatLon overlay;
    return overlay;
}
