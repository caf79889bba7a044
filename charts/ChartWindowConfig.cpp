#include "charts/ChartWindowConfig.h"

#include "foundation/DataFolders.h"
#include "foundation/DelimitedText.h"
#include "foundation/FileReadLimit.h"
#include "foundation/VersionInfo.h"
#include "platform/Files.h"

#include <iterator>
#include <sstream>

namespace {

constexpr std::size_t kNumberBytes = 36;

std::int32_t Int32At(std::string_view bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
    return static_cast<std::int32_t>(value);
}

// Either store, whole, when it is within the limit of the windows a start reopens; a larger
// one is refused and said (it is damaged) and left as it is.
bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    const std::string found = platform::FindIgnoringCase(path).value_or(path);
    return ReadWholeFileWithin(found, kLargestChartWindowStore, kSettingsFile, bytes) == WholeRead::Read;
}

}  // namespace

std::string FormatChartWindowLine(const ChartWindowConfig& c)
{
    CDelimitedText line;
    line.AppendText(c.number);
    line.AppendInt(c.zoomLevel);
    line.AppendLong(c.scrollX);
    line.AppendLong(c.scrollY);
    line.AppendUInt(static_cast<std::uint32_t>(c.length));
    line.AppendUInt(static_cast<std::uint32_t>(c.flags));
    line.AppendUInt(static_cast<std::uint32_t>(c.showCommand));
    line.AppendLong(c.minimisedX);
    line.AppendLong(c.minimisedY);
    line.AppendLong(c.maximisedX);
    line.AppendLong(c.maximisedY);
    line.AppendLong(c.top);
    line.AppendLong(c.left);
    line.AppendLong(c.bottom);
    line.AppendLong(c.right);
    return line.GetTextCrLf();
}

ChartWindowConfig ParseChartWindowLine(std::string_view text)
{
    CDelimitedText line;
    line.SetText(text);
    ChartWindowConfig c;
    c.number = line.ReadText();
    c.zoomLevel = line.ReadInt();
    c.scrollX = line.ReadLong();
    c.scrollY = line.ReadLong();
    c.length = line.ReadIntOrNone();
    c.flags = line.ReadIntOrNone();
    c.showCommand = line.ReadIntOrNone();
    c.minimisedX = line.ReadLong();
    c.minimisedY = line.ReadLong();
    c.maximisedX = line.ReadLong();
    c.maximisedY = line.ReadLong();
    c.top = line.ReadLong();
    c.left = line.ReadLong();
    c.bottom = line.ReadLong();
    c.right = line.ReadLong();
    return c;
}

std::string ChartWindowConfigPath() { return GetMySettingsFolder() + "Chart_Configure.INI"; }

std::string OpenChartRecordsPath() { return GetMySettingsFolder() + VersionInfo.ModuleName + ".CFG"; }

bool SaveChartWindowConfigs(const std::string& path, const std::vector<ChartWindowConfig>& configs)
{
    // A store refused for its size is not written over.
    if (!MayWriteOver(path, kLargestChartWindowStore, kSettingsFile)) return false;
    std::string bytes;
    for (const ChartWindowConfig& config : configs) bytes += FormatChartWindowLine(config);
    return platform::SaveFileAtomically(path, bytes);
}

bool LoadChartWindowConfigs(const std::string& path, std::vector<ChartWindowConfig>& configs)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    std::istringstream lines(bytes);
    std::string line;
    bool any = false;
    std::size_t taken = 0;
    while (taken < kMostChartWindows && std::getline(lines, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        configs.push_back(ParseChartWindowLine(line));
        ++taken;
        any = true;
    }
    return any;
}

std::vector<ChartWindowConfig> ParseOpenChartRecords(std::string_view bytes)
{
    std::vector<ChartWindowConfig> configs;
    for (std::size_t at = 0; at + kOpenChartRecordSize <= bytes.size() && configs.size() < kMostChartWindows;
         at += kOpenChartRecordSize) {
        const std::string_view record = bytes.substr(at, kOpenChartRecordSize);
        ChartWindowConfig c;
        const std::string_view number = record.substr(0, kNumberBytes);
        c.number = std::string(number.substr(0, number.find('\0')));
        std::size_t offset = kNumberBytes;
        int* fields[] = {&c.zoomLevel, &c.scrollX,    &c.scrollY,    &c.length,     &c.flags,
                         &c.showCommand, &c.minimisedX, &c.minimisedY, &c.maximisedX, &c.maximisedY,
                         &c.left,      &c.top,        &c.right,      &c.bottom};
        for (int* field : fields) {
            *field = Int32At(record, offset);
            offset += 4;
        }
        configs.push_back(std::move(c));
    }
    return configs;
}

std::vector<ChartWindowConfig> LoadStartChartWindows(bool* fromEarlierVersion)
{
    if (fromEarlierVersion) *fromEarlierVersion = false;
    std::vector<ChartWindowConfig> configs;
    const std::string path = ChartWindowConfigPath();
    if (platform::FindIgnoringCase(path)) {
        LoadChartWindowConfigs(path, configs);
        return configs;
    }
    std::string bytes;
    if (!VersionInfo.ModuleName.empty() && ReadWholeFile(OpenChartRecordsPath(), bytes)) {
        configs = ParseOpenChartRecords(bytes);
        if (fromEarlierVersion) *fromEarlierVersion = !configs.empty();
    }
    return configs;
}
