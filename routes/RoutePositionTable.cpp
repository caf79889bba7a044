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

std::vector<RPLTableRow> MakeRPLTableRows(const CRPL& list)
{
    std::vector<RPLTableRow> rows;
    const int n = static_cast<int>(list.size());
    int tangentNumber = 0;
    for (int i = 0; i < n; ++i) {
        const RPLDef& p = list[i];
        if (i == 0 || i == n - 1) {
            rows.push_back({i == 0 ? "Start" : "End", Kp(p.kp), Metres(p.easting), Metres(p.northing), {}, {}});
            continue;
        }
        const RPLTurnDef& t = p.turn;
        rows.push_back({"TP " + std::to_string(++tangentNumber), Kp(t.tp1KP), Metres(t.tp1Easting),
                        Metres(t.tp1Northing), {}, {}});
        rows.push_back({"IP " + std::to_string(i), {}, Metres(p.easting), Metres(p.northing), {}, {}});
        rows.push_back({"CP " + std::to_string(i), {}, Metres(t.centreEasting), Metres(t.centreNorthing),
                        Format("%.0f", t.radius), t.direction == 1 ? "Clockwise" : "Anti-Clockwise"});
        rows.push_back({"TP " + std::to_string(++tangentNumber), Kp(t.tp2KP), Metres(t.tp2Easting),
                        Metres(t.tp2Northing), {}, {}});
    }
    return rows;
}

std::string FormatRPLTableCsv(const std::vector<RPLTableRow>& rows)
{
    std::string text;
    for (const RPLTableRow& r : rows)
        text += r.point + ',' + r.kp + ',' + r.easting + ',' + r.northing + ',' + r.radius + "\r\n";
    return text;
}
