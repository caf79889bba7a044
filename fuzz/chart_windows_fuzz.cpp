// The chart windows a start reopens, from a store a crash cut short or a user edited: the first
// byte picks the file the input goes to ("Chart_Configure.INI", or the open-charts records, which
// the start must leave unread); the windows read are saved back, as records too, and read
// again, as a shut-down and the next start do.

#include <cstdio>
#include <vector>

#include "charts/ChartWindowConfig.h"
#include "foundation/VersionInfo.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    if (VersionInfo.ModuleName.empty())
        VersionInfo.ModuleName = "Quorl";
    const std::string store = ChartWindowConfigPath();
    const std::string records = OpenChartRecordsPath();
    std::remove(store.c_str());
    std::remove(records.c_str());
    // A write that fails leaves what the readers below are fuzzed with: its result is no finding.
    static_cast<void>(platform::SaveFileAtomically(input.selector % 2 == 0 ? store : records,
                                                   quorl::fuzz::AsText(input.data, input.size)));

    const std::vector<ChartWindowConfig> windows = LoadStartChartWindows();
    for (const ChartWindowConfig& window : windows)
        (void)ParseChartWindowLine(FormatChartWindowLine(window));
    (void)SaveOpenCharts(windows);
    if (SaveChartWindowConfigs(store, windows)) {
        std::vector<ChartWindowConfig> again;
        LoadChartWindowConfigs(store, again);
    }
    return 0;
}
