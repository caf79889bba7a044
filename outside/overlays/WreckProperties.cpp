/*
 * Builds label and value pairs from one wreck record and shows them in a table titled with the
 * record's name. WreckPropertyRows does the formatting and can be used without a window;
 * DisplayWreckProperties only reshapes its pairs into table rows. Ten rows are always there, the
 * two grid rows depend on the datum, and one row per non-empty text comes last.
 */
#include "outside/overlays/WreckProperties.h"

#include <cstdio>

#include "foundation/AngleText.h"
#include "geodesy/Datum.h"
#include "controls/PropertyTable.h"
#include "overlays/Wrecks.h"

namespace {

std::string Format(const char* format, double value)
{
    // snprintf cuts the text at 63 characters plus the terminator. The format has to take exactly
    // one double.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> WreckPropertyRows(const WreckDef& record, CDatum* datum)
{
    // Category 0 means an obstruction. The same flag later picks which of the two category texts
    // is used.
    const bool wreck = record.data.WreckCategory() != 0;
    const double lat = record.data.Latitude(), lon = record.data.Longitude();
    std::vector<std::pair<std::string, std::string>> rows = {
        {"Name", GetWreckName(record)},
        {"Type", wreck ? "Wreck" : "Obstruction"},
        {"Latitude", FormatAngle(lat, ANGLE_LATITUDE, ANGLE_DM)},
        {"Longitude", FormatAngle(lon, ANGLE_LONGITUDE, ANGLE_DM)},
    };
    tagXY grid{0, 0};
    // The tests run left to right: a null datum stops before it is used, and a type of -1 or a
    // failed conversion leaves the grid rows out. Rows after Longitude move down by two when the
    // grid rows are present.
    if (datum && datum->GetDatumType() != -1 && datum->GeogToGrid(grid, lat, lon)) {
        rows.emplace_back("Easting", Format("%.2lf", grid.x));
        rows.emplace_back("Northing", Format("%.2lf", grid.y));
    }
    rows.emplace_back("Depth", Format("%.1lf", record.data.Depth()));
    rows.emplace_back("State", GetWreckStateText(record.data));
    rows.emplace_back("Category", wreck ? GetWreckCategoryText(record.data) : GetObstructionCategoryText(record.data));
    rows.emplace_back("Sunk", FormatWreckDate(record.data.DateSunk(), nullptr));
    rows.emplace_back("Amended", FormatWreckDate(record.data.AmendedYear(), nullptr));
    rows.emplace_back("Country", record.data.CountryCode());
    // Several texts give several rows with the same label, which is one thing a map keyed by label
    // could not hold.
    for (const std::string& text : record.texts)
        if (!text.empty())
            rows.emplace_back("Note", text);
    return rows;
}

void DisplayWreckProperties(const WreckDef& record, CDatum* datum, QWidget* parent)
{
    std::vector<PropertyRow> rows;
    for (auto& [name, value] : WreckPropertyRows(record, datum)) rows.push_back({name, value});
    ShowPropertyTable(GetWreckName(record), {}, rows, parent);
}
