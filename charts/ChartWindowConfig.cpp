/*
 * Turns chart windows into two stored forms: text lines, which are also parsed back at the start,
 * and fixed-size binary records, which are only written here. Writers build the whole content in
 * memory and hand it over in one atomic save. The text store is checked against a size limit both
 * before reading and before overwriting, so a refused file stays as it was.
 */
#include "charts/ChartWindowConfig.h"

#include "foundation/DataFolders.h"
#include "foundation/DelimitedText.h"
#include "foundation/FileReadLimit.h"
#include "foundation/VersionInfo.h"
#include "platform/Files.h"

#include <filesystem>
#include <iterator>
#include <sstream>

namespace {

// With the 14 values of 4 bytes that follow, this makes 36 + 56 = 92 bytes, which must stay equal
// to kOpenChartRecordSize.
constexpr std::size_t kNumberBytes = 36;

// Lowest byte first whatever the machine's byte order; going through unsigned gives negatives
// their two's complement bytes, so -2 becomes FE FF FF FF.
void AppendInt32(std::string& bytes, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Either store, whole, when it is within the limit of the windows a start reopens; a larger
// one is refused and said (it is damaged) and left as it is.
bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    // The file may exist under another letter case; if none is found, the path is tried as given.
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

// Fields are told apart by position alone, so the reads must follow the order of the appends in
// FormatChartWindowLine exactly. Every field is assigned, so the defaults of ChartWindowConfig do
// not survive for missing ones.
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

std::string OpenChartRecordsPath()
{
    // Named after the running program's file; the program's settings name before that is known.
    if (VersionInfo.ModuleName.empty()) LoadVersionInfo();
    const std::string module = VersionInfo.ModuleName.empty() ? GetProgramNameForSettings() : VersionInfo.ModuleName;
    return GetMySettingsFolder() + module + ".CFG";
}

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
    // The count is tested before the next line is read, and covers only windows taken from this
    // file, not those already in configs.
    while (taken < kMostChartWindows && std::getline(lines, line)) {
        // getline strips the LF but leaves the CR, so a blank line arrives as "\r" and must still
        // count as blank.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        configs.push_back(ParseChartWindowLine(line));
        ++taken;
        any = true;
    }
    return any;
}

std::string FormatOpenChartRecord(const ChartWindowConfig& c)
{
    // Cutting to 35 characters before padding to 36 guarantees at least one NUL at the end.
    std::string record = c.number.substr(0, kNumberBytes - 1);
    record.resize(kNumberBytes, '\0');
    // Here left comes before top and right before bottom, unlike in the text line.
    for (int value : {c.zoomLevel, c.scrollX, c.scrollY, c.length, c.flags, c.showCommand, c.minimisedX, c.minimisedY,
                      c.maximisedX, c.maximisedY, c.left, c.top, c.right, c.bottom})
        AppendInt32(record, value);
    return record;
}

int SaveOpenCharts(const std::vector<ChartWindowConfig>& configs)
{
    const std::string path = OpenChartRecordsPath();
    if (configs.empty()) {
        // Only the file goes: a folder of that name is something else, and no file of records
        // stands there for a tool to read.
        const std::string found = platform::FindIgnoringCase(path).value_or(path);
        std::error_code error;
        // The link itself is examined, not its target, so a link to a folder does not count as a
        // folder and can be removed.
        const auto status = std::filesystem::symlink_status(found, error);
        if (error || std::filesystem::is_directory(status)) return 1;
        // remove returns false without an error when nothing is there, which also counts as done.
        if (std::filesystem::remove(found, error) || !error) return 1;
        platform::NoteFailedSave(found, "the old file cannot be deleted: " +
                                            platform::SaveFailureReason(error.value()));
        return -19;
    }
    std::string bytes;
    for (const ChartWindowConfig& config : configs) bytes += FormatOpenChartRecord(config);
    return platform::SaveFileAtomically(path, bytes) ? 1 : -11;
}

std::vector<ChartWindowConfig> LoadStartChartWindows()
{
    std::vector<ChartWindowConfig> configs;
    // The result can be ignored: without a readable store the list just stays empty.
    LoadChartWindowConfigs(ChartWindowConfigPath(), configs);
    return configs;
}
