/*
 * Edits a private copy of a waypoint and passes pen and symbol size changes straight to their
 * shared stores. Grid coordinates are never stored: they are converted through the datum from and
 * to the copy's position, so latitude, longitude and grid fields stay in step. The pen getters
 * read the program options, while the setters write those and the route options.
 */
#include "routes/WaypointSheetModel.h"

#include "foundation/ProgramOptions.h"
#include "geodesy/Datum.h"
#include "routes/DatumFields.h"
#include "routes/RouteOptions.h"

// The waypoint is copied, but the datum and the symbol size are kept as pointers and must outlive
// the model.
CWaypointSheetModel::CWaypointSheetModel(const CWaypoint& waypoint, bool full, CDatum* datum, SYMBOL_SIZE* symbolSize)
    : copy_(waypoint), full_(full), datum_(datum), symbolSize_(symbolSize)
{
}

std::string CWaypointSheetModel::Caption() const { return "Waypoint Properties - " + copy_.name; }

bool CWaypointSheetModel::HasGrid() const { return DatumShowsGrid(datum_); }

bool CWaypointSheetModel::SetGrid(double easting, double northing)
{
    if (!HasGrid())
        return false;
    copy_.position = GetGeogFromGrid(easting, northing, datum_);
    return true;
}

tagXY CWaypointSheetModel::Grid() const
{
    if (!HasGrid())
        return {};
    return GetGridFromGeog(copy_.position.x, copy_.position.y, datum_);
}

void CWaypointSheetModel::SetSymbolSize(int size)
{
    if (symbolSize_)
        *symbolSize_ = size;
}

// The options live in the program's option record (saved with the others) and in the
// routes' copy that the arrival circles are drawn with; both change together.
std::uint32_t CWaypointSheetModel::ArrivalColour() { return ProgramOptions.ArrivalRadiusColour; }
int CWaypointSheetModel::ArrivalWidth() { return ProgramOptions.ArrivalRadiusThickness; }
int CWaypointSheetModel::ArrivalStyle() { return ProgramOptions.ArrivalRadiusLineStyle; }

void CWaypointSheetModel::SetArrivalColour(std::uint32_t colour)
{
    GetRouteOptions().arrivalRadiusColour = colour;
    ProgramOptions.ArrivalRadiusColour = colour;
}

void CWaypointSheetModel::SetArrivalWidth(int width)
{
    // Anything but 2 and 4 becomes 1, so 0 or 3 gives a thin line, for which the pen style applies
    // again.
    if (width != 2 && width != 4)
        width = 1;
    GetRouteOptions().arrivalRadiusThickness = width;
    ProgramOptions.ArrivalRadiusThickness = width;
}

void CWaypointSheetModel::SetArrivalStyle(int style)
{
    GetRouteOptions().arrivalRadiusLineStyle = style;
    ProgramOptions.ArrivalRadiusLineStyle = static_cast<std::int16_t>(style);
}
