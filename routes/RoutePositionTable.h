#pragma once
// The table of a route position list as the list dialog shows and prints it: "Start", then for
// every intermediate point its first tangent point, intersection point, centre and second
// tangent point ("TP n", "IP i", "CP i", "TP n + 1"), then "End". Read back as a five-field
// list file, the table gives the same line.

#include <cstddef>
#include <string>
#include <vector>

#include "routes/RoutePositionList.h"

struct RPLTableRow {
    std::string point;
    std::string kp;        // "%.3lf" kilometres, or empty
    std::string easting;   // "%.2lf" metres
    std::string northing;  // "%.2lf" metres
    std::string radius;    // "%.0lf" metres, on centre rows only
    std::string direction; // "Clockwise" or "Anti-Clockwise", on centre rows only
};

// The column titles, in order.
const std::vector<std::string>& RPLTableColumns();

// The table's rows: none for an empty list, "Start" alone for one point, else the start, four
// rows for each intermediate point and the end.
std::size_t RPLTableRowCount(const CRPL& list);
// Row `row` (below RPLTableRowCount) made from the list's points alone, so that a view shows
// a long list by making only the rows it shows.
RPLTableRow MakeRPLTableRow(const CRPL& list, std::size_t row);

std::vector<RPLTableRow> MakeRPLTableRows(const CRPL& list);

// The rows as CSV lines (point, KP, easting, northing, radius) with CR LF ends.
std::string FormatRPLTableCsv(const std::vector<RPLTableRow>& rows);
