#pragma once
// Which catalogue chart a chart window changes to: the next chart of more or less detail at a
// position (scale in and out), the chart for a position to go to, and the chart for a click
// off the current chart. Smaller scale numbers mean more detail. Each answer is a place in the
// given list (the catalogue's charts containing the position, in catalogue order), or -1.

#include <string>
#include <vector>

class CCatalogueEntry;

// The year of an entry's second date; 0 for a text shorter than 8 characters or no date.
int SecondDateYear(const CCatalogueEntry& entry);

// Scale in (`moreDetail`) or out: among the charts other than the current one (by number)
// whose scale number is below (above) the current one, the nearest scale; equal scales go to
// the later second-date year, then to the earlier in the list.
int ChooseScaleStepChart(const std::vector<const CCatalogueEntry*>& charts, const std::string& currentNumber,
                         int currentScale, bool moreDetail);

// Go to a position not on the current chart: the only chart; else with a current scale
// number other than 0 the first chart of that scale, or the closest scale (the earlier on
// equal distance); with scale 0 the first chart.
int ChooseGoToChart(const std::vector<const CCatalogueEntry*>& charts, int currentScale);

// A click off the chart with "Automatic Select Adjoining Chart": the closest scale to the
// current one, the later in the list on equal distance.
int ChooseAdjoiningChart(const std::vector<const CCatalogueEntry*>& charts, int currentScale);
