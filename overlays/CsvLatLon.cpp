#include "overlays/CsvLatLon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "foundation/ConfigFile.h"
#include "foundation/CsvFileLimit.h"
#include "foundation/DelimitedText.h"
#include "foundation/FileCountLimit.h"
#include "foundation/FileHelpers.h"
#include "foundation/FileReadLimit.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943;
constexpr std::uint64_t kMostCsvLatLonBytes = CCsvLatLon::kMostFileBytes;
constexpr const FileKind& kCsvLatLonFile = CCsvLatLon::kFileKind;

bool ReadNumber(std::string_view field, double& value)
{
    const auto first = field.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return false;
    const auto last = field.find_last_not_of(" \t\r");
    const std::string text(field.substr(first, last - first + 1));
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

std::string_view WithoutCarriageReturn(std::string_view text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// Calls `take` with every line of the file (bytes as they are, without its line end), read a
// block at a time: the file is never held whole. A line inside a block is handed over where it
// lies; one that runs on past its block is gathered in room taken once for the rest of the
// file (grown block by block, it would be copied into ever larger buffers whose memory stays
// the program's after they are let go). A file of more than kMostCsvFileLines lines is
// refused (Refused, said by name) before any line is taken.
template <class Take>
WholeRead ForEachLine(const std::string& path, Take take)
{
    WholeRead opened = WholeRead::Missing;
    const ReadingFile file = OpenFileWithin(path, kMostCsvLatLonBytes, kCsvLatLonFile, &opened);
    if (!file)
        return opened;
    std::error_code error;
    const std::uintmax_t fileBytes = std::filesystem::file_size(path, error);
    std::uintmax_t readBytes = 0;
    std::string line;
    char block[65536];
    std::size_t got = 0;
    // The lines are counted before any is taken: a file of more than a table or an overlay
    // keeps lines for is refused by name with nothing kept.
    std::uint64_t lines = 0;
    char last = '\n';
    while ((got = std::fread(block, 1, sizeof block, file.get())) > 0) {
        lines += static_cast<std::uint64_t>(std::count(block, block + got, '\n'));
        last = block[got - 1];
    }
    lines += last != '\n' ? 1 : 0;
    if (std::ferror(file.get()))
        return WholeRead::Failed;
    if (!WithinCountLimit(path, lines, kMostCsvFileLines, "lines", kCsvLatLonFile))
        return WholeRead::Refused;
    std::rewind(file.get());
    while ((got = std::fread(block, 1, sizeof block, file.get())) > 0) {
        readBytes += got;
        std::string_view rest(block, got);
        for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
            if (line.empty()) {
                take(WithoutCarriageReturn(rest.substr(0, end)));
            } else {
                line.append(rest.substr(0, end));
                take(WithoutCarriageReturn(line));
                line.clear();
            }
            rest.remove_prefix(end + 1);
        }
        if (rest.empty())
            continue;
        if (line.size() + rest.size() > line.capacity() && !error && fileBytes > readBytes)
            line.reserve(line.size() + rest.size() +
                         static_cast<std::size_t>(std::min<std::uintmax_t>(fileBytes - readBytes, kMostCsvLatLonBytes)));
        line.append(rest);
    }
    if (!line.empty())
        take(WithoutCarriageReturn(line));
    return std::ferror(file.get()) ? WholeRead::Failed : WholeRead::Read;
}

}  // namespace

CCsvLatLon::CCsvLatLon()
{
    CConfigFile config;
    if (!config.OpenForRead("CSV LAT LON"))
        return;
    path = config.ReadText();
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
    CDelimitedText fields;
    const WholeRead result = ForEachLine(path, [&read, &fields, this](std::string_view line) {
        // The line is read where it lies; only the label is copied.
        fields.BorrowText(line);
        double lat = 0, lon = 0;
        bool haveLat = false, haveLon = false;
        std::string label;
        // The fields past the last column asked for are not read.
        const int count = std::min(fields.CountFields(), std::max({latColumn, lonColumn, labelColumn}));
        for (int k = 1; k <= count; ++k) {
            const std::string_view field = fields.ReadTextView();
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
    CDelimitedText reader;
    const WholeRead read = ForEachLine(path, [&](std::string_view line) {
        // The line is read where it lies and each field goes to the table as it is read: a
        // line or a field of megabytes is never copied on its way.
        reader.BorrowText(line);
        const int count = reader.CountFields();
        if (count > 0)
            cells.AddRow();
        for (int k = 0; k < count; ++k) {
            const std::string_view field = reader.ReadTextView();
            // The first line's fields are examples beside the column choosers: as much of each
            // as a field shows, so that a field of megabytes is not kept twice.
            if (first && firstLine)
                firstLine->emplace_back(field.substr(0, kMostExampleFieldBytes));
            cells.AddCell(field);
        }
        first = false;
    });
    if (read == WholeRead::Refused) {
        if (firstLine)
            firstLine->clear();
        return {};
    }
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
