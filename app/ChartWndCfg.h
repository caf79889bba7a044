#pragma once
// The chart windows of the main window's MDI area, recorded at shut-down and reopened at the
// next start (their chart, zoom level, scroll position and place), through the one store of
// ChartWindowConfig.h.

#include "charts/ChartWindowConfig.h"

#include <cstdint>
#include <vector>

class CChartCatalogue;
class CGeoTIFFChildFrm;
class QMdiArea;

class CChartWndCfg {
public:
    // Records every chart window whose chart is open, in the order the windows were opened.
    // True when at least one was recorded.
    bool Capture(QMdiArea* area);
    // Writes the records to the configuration file (an empty file for none). False when it
    // could not be written.
    [[nodiscard]] bool Save() const;
    // Appends the windows the start reopens (those of the configuration file). True when at
    // least one was read.
    bool Load();
    // Reopens the recorded windows whose chart the catalogue still has, each at its zoom level,
    // scroll position and place; a chart that is gone or does not open is skipped without a
    // message. When none could be reopened, the catalogue's smallest-scale chart opens at 1:1.
    // False when nothing was opened.
    bool Restore(QMdiArea* area, CChartCatalogue* catalogue);

    std::vector<ChartWindowConfig>& Windows() { return windows_; }

    // One window's record, and giving a window a recorded place.
    static ChartWindowConfig Record(CGeoTIFFChildFrm* frame);
    static void ApplyPlacement(CGeoTIFFChildFrm* frame, const ChartWindowConfig& config);
    // The show commands that leave a window minimised.
    static bool IsMinimisedShowCommand(std::uint32_t command);

private:
    std::vector<ChartWindowConfig> windows_;
};
