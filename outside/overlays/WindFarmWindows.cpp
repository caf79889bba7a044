/*
 * Turns the selected wind farm or the selected boundary into text rows and hands them to
 * ShowPropertyTable. Both window functions pick their object by the selection stored in the list,
 * build the rows, and tell from the width of the first row whether grid columns are present. The
 * headings thus follow what PositionTexts returned, not a second look at the datum.
 */
#include "outside/overlays/WindFarmWindows.h"

#include "overlays/WindFarms.h"

namespace {

PropertyRow Headers(const char* first, bool grid)
{
    PropertyRow headers{first, "Latitude", "Longitude"};
    if (grid) {
        headers.emplace_back("Easting");
        headers.emplace_back("Northing");
    }
    return headers;
}

PropertyRow Joined(PropertyRow row, const PropertyRow& more)
{
    row.insert(row.end(), more.begin(), more.end());
    return row;
}

// The current element of a list of owned objects; null outside it.
template <class List>
auto* Current(List* list, int index)
{
    // The null and range checks come before the index is used, so a selection of -1 or one past
    // the end gives null. The list keeps ownership of the element.
    return list && index >= 0 && index < static_cast<int>(list->size()) ? (*list)[static_cast<std::size_t>(index)].get()
                                                                         : nullptr;
}

}  // namespace

// Null entries are skipped, so there can be fewer rows than the farm has entries.
std::vector<PropertyRow> TurbineRows(const CTurbine& farm, CDatum* datum)
{
    std::vector<PropertyRow> rows;
    for (const auto& turbine : farm)
        if (turbine)
            rows.push_back(Joined({std::to_string(turbine->number), turbine->name}, PositionTexts(turbine->position, datum)));
    return rows;
}

std::vector<PropertyRow> BoundaryCoordinateRows(const CWindFarmBoundary& boundary, CDatum* datum)
{
    std::vector<PropertyRow> rows;
    for (std::size_t i = 0; i < boundary.size(); ++i)
        rows.push_back(Joined({std::to_string(i + 1)}, PositionTexts(boundary[i], datum)));
    return rows;
}

bool TurbineProperties(CTurbineList* turbines, CDatum* datum, QWidget* parent)
{
    const CTurbine* farm = Current(turbines, turbines ? turbines->selectedWindFarm : -1);
    if (!farm) return false;
    const std::vector<PropertyRow> rows = TurbineRows(*farm, datum);
    // A row starts with number, name, latitude and longitude; more than four cells means grid
    // cells follow. With no rows the grid headings are left out.
    PropertyRow headers = Headers("Name", !rows.empty() && rows.front().size() > 4);
    // Headers takes a single leading title, so the number column is put in front afterwards.
    headers.insert(headers.begin(), "Number");
    ShowPropertyTable(farm->name, headers, rows, parent);
    return true;
}

bool WindFarmBoundaryCoordinates(CWindFarmBoundaryList* boundaries, CDatum* datum, QWidget* parent)
{
    const CWindFarmBoundary* boundary = Current(boundaries, boundaries ? boundaries->selectedBoundary : -1);
    if (!boundary) return false;
    const std::vector<PropertyRow> rows = BoundaryCoordinateRows(*boundary, datum);
    // Only the point number precedes the position here, so the limit is three cells instead of
    // four.
    ShowPropertyTable(boundary->name, Headers("Point", !rows.empty() && rows.front().size() > 3), rows, parent);
    return true;
}
