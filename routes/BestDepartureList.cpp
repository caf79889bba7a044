/*
 * Turns a table of departures into display texts and, separately, into an order of row indexes, so
 * sorting never moves the rows themselves. A header click packs column and direction into one
 * integer shared by the whole process; OrderBestDepartureRows takes such a state as a parameter
 * instead of reading the shared one. Row i is made from table entry i, so the indexes fit both.
 */
#include "routes/BestDepartureList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/DateTimeText.h"

namespace {
int sortState = -1;
}  // namespace

const std::array<std::string, 5>& BestDepartureColumns()
{
    static const std::array<std::string, 5> columns{"Departure\nDate", "Departure\nTime", "Arrival\nDate",
                                                    "Arrival\nTime", "Duration"};
    return columns;
}

std::vector<BestDepartureRow> MakeBestDepartureRows(const DepartureTable& table)
{
    std::vector<BestDepartureRow> rows;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const DepartureOption& o = table.rows[i];
        BestDepartureRow row;
        row.departureNumber = static_cast<int>(i);
        row.texts = {FormatDateOfSeconds(o.departure, 1), FormatTimeOfDay(o.departure, 0, false),
                     FormatDateOfSeconds(o.arrival, 1), FormatTimeOfDay(o.arrival, 0, false),
                     (o.stemmable ? FormatPassageDuration(o.duration) : "n/a") +
                         (o.unknownStreamLegs > 0 ? kUnknownStreamMark : "")};
        rows.push_back(std::move(row));
    }
    return rows;
}

int GetBestDepartureSortState() { return sortState; }

int ClickBestDepartureColumn(int column)
{
    const int current = std::abs(sortState) - 1;
    // The + 1 lets column 0 carry a sign. From the initial -1, a click on column 0 gives 1; a
    // click on column 4 gives 5, and a second click there -5.
    sortState = current == column ? -sortState : column + 1;
    return sortState;
}

void ResetBestDepartureSortStateForTests() { sortState = -1; }

std::vector<int> OrderBestDepartureRows(const DepartureTable& table, int state)
{
    std::vector<int> order(table.rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    const int column = std::abs(state) - 1;
    const bool descending = state < 0;
    const auto key = [&](int i) {
        const DepartureOption& o = table.rows[i];
        if (column == kDurationColumn)
            return o.duration;
        return column >= 2 ? o.arrival : o.departure;
    };
    // Both directions use a strict comparison, so equal keys count as ties and the stable sort
    // leaves them in table order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (column == kDurationColumn && table.rows[a].stemmable != table.rows[b].stemmable)
            return table.rows[a].stemmable;
        return descending ? key(a) > key(b) : key(a) < key(b);
    });
    return order;
}
