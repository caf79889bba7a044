/*
 * Turns a route position list into rows of text and the rows into CSV. The row count and the
 * content of a row both follow from the list's size and the row number alone, so a single row can
 * be made without making those before it. MakeRPLTableRows walks the count and makes each row in
 * turn, and its result is what FormatRPLTableCsv joins.
 */
#include "routes/RoutePositionTable.h"

#include <cstdio>

namespace {

std::string Format(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string Kp(double kp) { return Format("%.3f", kp); }
std::string Metres(double v) { return Format("%.2f", v); }

}  // namespace

const std::vector<std::string>& RPLTableColumns()
{
    static const std::vector<std::string> columns{"Point", "KP (km)", "Easting (m)", "Northing (m)", "Radius (m)",
                                                  "Direction"};
    return columns;
}

std::size_t RPLTableRowCount(const CRPL& list)
{
    // Four points give 2 + 4 * 2 = 10 rows; below two points the subtraction would go under zero.
    return list.size() < 2 ? list.size() : 2 + 4 * (list.size() - 2);
}

RPLTableRow MakeRPLTableRow(const CRPL& list, std::size_t row)
{
    // The list must not be empty: 0 - 1 would wrap round in std::size_t.
    const std::size_t last = RPLTableRowCount(list) - 1;
    if (row == 0 || row == last) {
        const RPLDef& p = list[row == 0 ? 0 : list.size() - 1];
        return {row == 0 ? "Start" : "End", Kp(p.kp), Metres(p.easting), Metres(p.northing), {}, {}};
    }
    // With four points, row 6 gives i = 1 + 5 / 4 = 2 and 5 % 4 = 1, so it is "IP 2".
    const std::size_t i = 1 + (row - 1) / 4;
    const RPLDef& p = list[i];
    const RPLTurnDef& t = p.turn;
    // The tangent points are numbered along the line: the first of point i is 2i - 1.
    switch ((row - 1) % 4) {
    case 0: return {"TP " + std::to_string(2 * i - 1), Kp(t.tp1KP), Metres(t.tp1Easting), Metres(t.tp1Northing), {}, {}};
    case 1: return {"IP " + std::to_string(i), {}, Metres(p.easting), Metres(p.northing), {}, {}};
    case 2:
        // Any direction other than 1 reads as "Anti-Clockwise".
        return {"CP " + std::to_string(i), {}, Metres(t.centreEasting), Metres(t.centreNorthing),
                Format("%.0f", t.radius), t.direction == 1 ? "Clockwise" : "Anti-Clockwise"};
    default: return {"TP " + std::to_string(2 * i), Kp(t.tp2KP), Metres(t.tp2Easting), Metres(t.tp2Northing), {}, {}};
    }
}

std::vector<RPLTableRow> MakeRPLTableRows(const CRPL& list)
{
    std::vector<RPLTableRow> rows;
    const std::size_t count = RPLTableRowCount(list);
    rows.reserve(count);
    for (std::size_t row = 0; row < count; ++row)
        rows.push_back(MakeRPLTableRow(list, row));
    return rows;
}

std::string FormatRPLTableCsv(const std::vector<RPLTableRow>& rows)
{
    std::string text;
    // The direction is left out, and empty fields keep their commas.
    for (const RPLTableRow& r : rows)
        text += r.point + ',' + r.kp + ',' + r.easting + ',' + r.northing + ',' + r.radius + "\r\n";
    return text;
}
