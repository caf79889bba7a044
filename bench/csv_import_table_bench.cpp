// The CSV import dialogs' table with a file just under its limit: the file read into the table
// by the dialogs' own reader and by the CSV position overlay's preview (content 1: marks of
// name, latitude and longitude; 0: short fields, a year's track of "lat,lon,time" rows and the
// like; 2: one mark whose comment takes the rest of the file, one line), the text alone cut into
// the table, and the table shown in a view through its model, its columns fitted and painted
// once (offscreen). The bytes the table holds per byte of the file are reported beside the
// times.
#include "QtBenchmarkMain.h"
#include "controls/TextCellsModel.h"
#include "foundation/CsvFileLimit.h"
#include "overlays/CsvImport.h"
#include "overlays/CsvLatLon.h"

#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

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
    // As many lines as fit under the byte limit and within the most lines a CSV file may hold.
    for (std::uint64_t i = 0; i < kMostCsvFileLines; ++i) {
        char line[64];
        if (marks)
            std::snprintf(line, sizeof line, "WP%06llu,%.6f,%.6f\n", static_cast<unsigned long long>(i),
                          50.0 + static_cast<double>(i % 100000) * 1e-5, -1.0 - static_cast<double>(i % 100000) * 1e-5);
        else
            std::snprintf(line, sizeof line, "%d,2,3\n", static_cast<int>(1 + i % 9));
        if (bytes.size() + std::strlen(line) > want)
            return bytes;
        bytes += line;
    }
    return bytes;
}

// The file of a content written once to a folder of this run's own, removed at the end.
class CsvFile {
public:
    explicit CsvFile(int content)
        : path_((std::filesystem::temp_directory_path() /
                 ("csv_import_table_bench_" + std::to_string(::getpid()) + "_" + std::to_string(content) + ".csv"))
                    .string())
    {
        const std::string bytes = File(content);
        bytes_ = bytes.size();
        std::ofstream(path_, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~CsvFile() { std::filesystem::remove(path_); }
    const std::string& Path() const { return path_; }
    std::size_t Bytes() const { return bytes_; }

private:
    std::string path_;
    std::size_t bytes_ = 0;
};

void BM_ReadFileIntoTable(benchmark::State& state)
{
    const CsvFile file(static_cast<int>(state.range(0)));
    CsvImportGrid grid(CsvImportTarget::kWaypoints);
    for (auto _ : state) {
        if (!grid.Load(file.Path()))
            state.SkipWithError("the file was not read");
        benchmark::DoNotOptimize(grid.RowCount());
    }
    state.counters["rows"] = grid.RowCount();
    state.counters["held/file"] = static_cast<double>(grid.rows.HeldBytes()) / static_cast<double>(file.Bytes());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(file.Bytes()));
}
BENCHMARK(BM_ReadFileIntoTable)->Arg(kMarks)->Arg(kShortFields)->Arg(kOneLongCell)->ArgName("content")->Unit(benchmark::kMillisecond);

void BM_ReadFileIntoPreview(benchmark::State& state)
{
    const CsvFile file(static_cast<int>(state.range(0)));
    std::vector<std::string> firstLine;
    int rows = 0;
    for (auto _ : state) {
        const CTextCells cells = ReadCsvPreviewCells(file.Path(), &firstLine);
        rows = cells.RowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(file.Bytes()));
}
BENCHMARK(BM_ReadFileIntoPreview)->Arg(kMarks)->Arg(kShortFields)->Arg(kOneLongCell)->ArgName("content")->Unit(benchmark::kMillisecond);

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

// A column given its kind from the header menu, as the import dialogs do it: the grid's command,
// the table shown again and its columns fitted, with the view showing the file already.
void BM_AssignColumnKind(benchmark::State& state)
{
    const std::string bytes = File(static_cast<int>(state.range(0)));
    CsvImportGrid grid(CsvImportTarget::kWaypoints);
    grid.LoadText(bytes);
    QTableView view;
    view.resize(720, 400);
    CTextCellsModel model;
    view.setModel(&model);
    model.Show(&grid.rows, grid.headers);
    model.FitColumns(view);
    const int kinds[] = {FindCsvColumnKind(CsvImportTarget::kWaypoints, "Lat DMS"),
                         FindCsvColumnKind(CsvImportTarget::kWaypoints, "Lon DMS")};
    int turn = 0;
    for (auto _ : state) {
        grid.HeaderCommand(1, kinds[turn++ % 2] + 1);
        model.Show(&grid.rows, grid.headers);
        model.FitColumns(view);
        benchmark::DoNotOptimize(view.grab());
    }
}
BENCHMARK(BM_AssignColumnKind)->Arg(kMarks)->Arg(kShortFields)->ArgName("content")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithWidgets(argc, argv);
}
