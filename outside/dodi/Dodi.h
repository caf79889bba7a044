#pragma once
// The chart-catalogue services of the maker's DODI library, in the least form the program's
// callers need: filling the catalogue at start-up, purging charts, the chart lists and
// chooser, and the chart-boundaries dialog. The catalogue logic itself lives in charts/ (no
// Qt); this layer adds the questions and dialogs.

#include <string>
#include <vector>

class CCatalogueEntry;
class CChartBoundary;
class CChartCatalogue;
class CGeoTiffChart;
class CNtmList;
class QWidget;

// Fills the catalogue from the chart files below the charts folder (through the catalogue
// index, so that an unchanged chart is not reopened). Chart files that cannot be read are
// skipped; when there are any, one warning lists them. Returns the number of charts.
int LoadChartCatalogue(CChartCatalogue* catalogue, QWidget* parent = nullptr);

// The warning text of the skipped chart files: at most `listed` of them by path, then how many
// more.
std::string SkippedChartsText(const std::vector<std::string>& lines, size_t listed = 10);

// PurgeCharts of the catalogue, asking the user first (yes deletes). The number of charts taken
// out of the catalogue.
int PurgeChartsAsking(CChartCatalogue* catalogue, QWidget* parent = nullptr);

// The chart packs of the catalogue offered in a list; the chosen pack's charts are taken out of
// the catalogue and their files deleted once the user confirms. The number of charts taken out.
int RemoveChartPack(CChartCatalogue* catalogue, QWidget* parent = nullptr);

// The chooser of the chart panes and the chart view: the given entries under the title, the
// entry of `number` preselected. True when the user chose one: `number` then holds its number
// and `scale` its scale.
bool DoChartOnlyList(const std::string& title, std::string& number, int& scale,
                     const std::vector<CCatalogueEntry*>& entries, CChartBoundary* boundary,
                     QWidget* parent = nullptr);

// The chart list of the whole catalogue ("Charts Available"); true with the chosen number in
// `number` and its catalogue index in `index`.
bool DoChartList(std::string& number, int& index, CChartCatalogue* catalogue, CChartBoundary* boundary,
                 QWidget* parent = nullptr);

// The properties of an open chart, shown read-only (the notices list is not shown here).
void ViewChartProperties(CGeoTiffChart* chart, CNtmList* notices = nullptr, QWidget* parent = nullptr);

// The line a chart list shows for an entry: number, title, scale.
std::string ChartListText(const CCatalogueEntry& entry);
