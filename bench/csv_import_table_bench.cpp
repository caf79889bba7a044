// The CSV import dialogs' table with a file just under its limit: the file's text read into the
// table (content 1: marks of name, latitude and longitude; 0: short fields; 2: one mark whose
// comment takes the rest of the file, one line), and the table shown in a view through its
// model, its columns fitted and painted once (offscreen). The bytes the table holds per byte of
// the file are reported beside the times.
#include "QtBenchmarkMain.h"
#include "controls/TextCellsModel.h"
#include "foundation/CsvFileLimit.h"
#include "overlays/CsvImport.h"

#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum Content { kShortFields, kMarks, kOneLongCell };

std::string File(int content)
{
    std::string bytes;
    const auto want = static_cast<std::size_t>(kMostCsvFileBytes - 1);
    if (content == kOneLongCell) {
        // One mark whose comment takes the rest of the file: a line with a cell of megabytes.
        bytes = "WP000001,50.123456,-1.234567,";
        bytes.append(want - bytes.size(), 'x');
        return bytes;
    }
    const bool marks = content == kMarks;
    for (int i = 0;; ++i) {
        char line[64];
        if (marks)
            std::snprintf(line, sizeof line, "WP%06d,%.6f,%.6f\n", i, 50.0 + (i % 100000) * 1e-5, -1.0 - (i % 100000) * 1e-5);
        else
            std::snprintf(line, sizeof line, "%d,2,3\n", 1 + i % 9);
        if (bytes.size() + std::strlen(line) > want)
            return bytes;
        bytes += line;
    }
}

void BM_ReadIntoTable(benchmark::State& state)
{
    const std::string bytes = File(static_cast<int>(state.range(0)));
    CsvImportGrid grid(CsvImportTarget::kWaypoints);
    for (auto _ : state) {
        grid.LoadText(bytes);
        benchmark::DoNotOptimize(grid.RowCount());
    }
    state.counters["held/file"] = static_cast<double>(grid.rows.HeldBytes()) / static_cast<double>(bytes.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadIntoTable)->Arg(kMarks)->Arg(kShortFields)->Arg(kOneLongCell)->ArgName("content")->Unit(benchmark::kMillisecond);

void BM_ShowInView(benchmark::State& state)
{
    const std::string bytes = File(static_cast<int>(state.range(0)));
    CsvImportGrid grid(CsvImportTarget::kWaypoints);
    grid.LoadText(bytes);
    for (auto _ : state) {
        QTableView view;
        view.resize(720, 400);
        CTextCellsModel model;
        view.setModel(&model);
        model.Show(&grid.rows, grid.headers);
        model.FitColumns(view);
        benchmark::DoNotOptimize(view.grab());
    }
}
BENCHMARK(BM_ShowInView)->Arg(kMarks)->Arg(kShortFields)->Arg(kOneLongCell)->ArgName("content")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithWidgets(argc, argv);
}
