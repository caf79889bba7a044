#pragma once
// Projection files (".prj" beside a shape file): the well-known text (WKT 1, as ESRI and GDAL
// write it) of the file's coordinate system, mapped onto the program's ellipsoids and grids.
//
// Understood: a geographic system (GEOGCS) in any angular unit and prime meridian, and a
// projected one (PROJCS) in transverse Mercator, Mercator (also on the auxiliary sphere of web
// maps) and Lambert conformal conic with one or two standard parallels, in any linear unit.
// Anything else (another projection, WKT 2, a compound or geocentric system, text that does
// not parse) is refused with a reason and changes nothing: drawing or importing such a file
// as if it were degrees would put every object in the wrong place without a word.
//
// The datum is taken as named only: no datum shift is applied (the positions are on the
// file's own datum).

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/FileReadLimit.h"

class CDatum;
class CGrid;

// How file coordinates become radians or metres beyond what the grid holds.
struct WktUnits {
    double linear = 1;                       // metres per projected file unit
    double angular = 0.017453292519943;      // radians per geographic file unit
    double primeMeridian = 0;                // radians east of Greenwich
};

// Sets the grid (and the ellipsoid it points at), the datum's description, the geographic
// flag and the units from the WKT text. False, with nothing changed and `error` saying why,
// for text that is not understood.
bool ParseWkt(CDatum& datum, CGrid& grid, std::string_view wkt, std::uint8_t& geographic, WktUnits& units,
              std::string& error);

// A projection's text: the longest real ones (a projected system with its datum's shift
// parameters and authority codes) run to a few kilobytes.
inline constexpr std::uint64_t kMostProjectionFileBytes = 64 * 1024;
inline constexpr FileKind kProjectionFile{
    "shape projection file", "Its shapes are taken as latitudes and longitudes on WGS 84; the file is left as it is."};

// The text of "<folder><title>.prj" beside a ".shp" path (any letter case of the extension),
// its lines joined. False when there is no such file or it is empty.
bool ReadProjectionText(const std::string& shapePath, std::string& text);
