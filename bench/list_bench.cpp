// The report list with 10,000 and 100,000 rows: filling, sorting by a text column and by a
// latitude column, and painting the first page (offscreen).
#include "controls/ListCtrl.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>

namespace {

// Times a list widget on generated rows, each benchmark isolating a different part of the work.
// The rows are made once, before the timed loop, from a fixed seed so that runs are comparable.
// Their four cells follow the column order that Setup() adds, and the sorts rely on it: column 0
// holds names, column 1 latitudes. A QApplication has to exist before any list is built.
std::vector<CListModel::Row> MakeRows(int count)
{
    std::mt19937 random(24);
    std::uniform_int_distribution<int> degrees(0, 89);
    std::uniform_int_distribution<int> minutes(0, 59999);
    std::vector<CListModel::Row> rows(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        char name[32];
        char lat[32];
        std::snprintf(name, sizeof name, "WPT%06d", static_cast<int>(random() % 1000000));
        // Two separate draws give the whole minutes and the thousandths: 12345 and 6789 print as
        // 12'.789.
        std::snprintf(lat, sizeof lat, "%02d\xB0 %02d'.%03dN", degrees(random), minutes(random) / 1000, minutes(random) % 1000);
        rows[static_cast<std::size_t>(i)].cells = {name, lat, std::to_string(i % 977) + ".5", "Solent"};
    }
    return rows;
}

void Setup(CMyListCtrl& list)
{
    // The size fixes how many rows grab() paints, whatever the row count.
    list.resize(900, 700);
    list.AddColumn("Name");
    list.AddColumn("Latitude", 1);
    list.AddColumn("Depth", 1);
    list.AddColumn("Area");
}

void BM_FillSortPaint(benchmark::State& state)
{
    const auto rows = MakeRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Built anew each time, so construction and column setup are timed too.
        CMyListCtrl list;
        Setup(list);
        list.SetRows(rows);
        list.SetSortColumn(0);
        list.SortByText();
        benchmark::DoNotOptimize(list.grab());
    }
    // Worked out from object sizes, not measured; text that a string keeps on the heap is not
    // included.
    state.counters["bytes/row"] = static_cast<double>(sizeof(CListModel::Row) + 4 * sizeof(std::string));
}
BENCHMARK(BM_FillSortPaint)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FillOnly(benchmark::State& state)
{
    const auto rows = MakeRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CMyListCtrl list;
        Setup(list);
        list.SetRows(rows);
    }
}
BENCHMARK(BM_FillOnly)->Arg(100000)->Unit(benchmark::kMillisecond);

// Each sort starts from the rows in their unsorted order (refilled outside the timing): a
// second sort of rows already in order would measure a different, easier case.
void BM_SortByText(benchmark::State& state)
{
    const auto rows = MakeRows(static_cast<int>(state.range(0)));
    CMyListCtrl list;
    Setup(list);
    for (auto _ : state) {
        state.PauseTiming();
        list.SetRows(rows);
        state.ResumeTiming();
        list.SetSortColumn(0);
        list.SortByText();
    }
}
BENCHMARK(BM_SortByText)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SortByLatitude(benchmark::State& state)
{
    const auto rows = MakeRows(static_cast<int>(state.range(0)));
    CMyListCtrl list;
    Setup(list);
    for (auto _ : state) {
        state.PauseTiming();
        list.SetRows(rows);
        state.ResumeTiming();
        list.SetSortColumn(1);
        list.SortByLatitude();
    }
}
BENCHMARK(BM_SortByLatitude)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must be set before the QApplication is constructed, which is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt removes the arguments it knows from argv, leaving the rest for the benchmark library.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
