#pragma once
// What the best-departure dialog lists, without any widget: the texts of the 25 departures,
// the order of the rows for the sort column, and the sort state kept from one opening of the
// dialog to the next.

#include <array>
#include <string>
#include <vector>

#include "routes/PassagePlan.h"

struct BestDepartureRow {
    int departureNumber = 0;  // 0 to 24: departure planned - 12 h + n hours
    std::array<std::string, 5> texts;  // departure date, time, arrival date, time, duration
};

// Column titles, in order.
const std::array<std::string, 5>& BestDepartureColumns();
inline constexpr int kDurationColumn = 4;

// The rows in departure order. A passage with a leg no heading can stem shows "n/a" as its
// duration.
std::vector<BestDepartureRow> MakeBestDepartureRows(const DepartureTable& table);

// The sort state: the column number + 1, negative when descending; -1 until a column is
// clicked, and kept for the whole run of the program.
int GetBestDepartureSortState();
// A click on a column header: the sort column again reverses the direction, another column
// becomes the sort column ascending. Returns the new state.
int ClickBestDepartureColumn(int column);
void ResetBestDepartureSortStateForTests();

// Row indexes of `table` in the order of the sort state: by duration for the duration column
// (passages that cannot be stemmed last whichever the direction), by departure for the
// departure columns and by arrival for the arrival columns; ties keep departure order.
std::vector<int> OrderBestDepartureRows(const DepartureTable& table, int sortState);
