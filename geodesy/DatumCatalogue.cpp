/*
 * Supplies the rows from which a datum takes its names, ellipsoids and seven parameters, and lists
 * the user transformation files found on disk. The tables are constants with static storage, so
 * the spans and references handed out stay valid for the whole run. A row's place in its table is
 * its identity: the datum keeps it as table index, the settings store it, and the Norwegian and
 * NADCON methods branch on it. User files have no table; their place in the sorted title list
 * plays that part, and the list is read from the folder anew on each call.
 */
#include "geodesy/DatumCatalogue.h"

#include "foundation/DataFolders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

// These are positions in the ellipsoid table, which the rows also use as bare numbers: the 20 in
// many Helmert rows is the same entry as kInternational. Reordering that table would give rows a
// wrong ellipsoid without any compile error, so the two must change together.
constexpr unsigned kWgs84 = 26, kGrs80 = 17, kInternational = 20, kClarke1866 = 7;
constexpr int PV = 0, CF = 1;

// clang-format off
constexpr HelmertRow kHelmert[] = {
    {"WGS 1984", "E.D. 50", "Precise Ephemeris", kWgs84, 20, 89.5, 93.8, 127.6, 0, 0, 0.97, -1.8, PV},
    {"WGS 1984", "E.D. 50", "Broadcast Ephemeris", kWgs84, 20, 83, 110, 118, 0, 0, 0, 0, PV},
    {"WGS 1984", "E.D. 50", "UKOOA Recommended", kWgs84, 20, 89.5, 93.8, 123.1, 0, 0, 0.156, -1.2, PV},
    {"WGS 1984", "E.D. 50", "Algeria to Spain", kWgs84, 20, 88, 109, 122, 0, 0, 0.156, -1.2, PV},
    {"WGS 1984", "E.D. 50", "Spain National System", kWgs84, 20, 108.282, 106.108, 143.491, 0, 0, 0, 1, PV},
    {"ETRS89/WGS84", "OSGB36", "Helmert transformation", kWgs84, 0, -446.448, 125.157, -542.06, -0.1502, -0.247, -0.8421, 20.4894, PV},
    {"WGS 1984", "Nord Sahara", "Algeria", kWgs84, 11, 195.939, 73.037, -281.822, 0, 0, 0, 0, PV},
    {"WGS 1984", "E.D. 87", "", kWgs84, 20, 82.981, 99.719, 110.709, 0.10470001565105842, -0.031001600378948148, -0.08040202147514297, 0.3143, PV},
    {"WGS 1984", "Nahrwan", "Middle East", kWgs84, 11, 233.4, 160.7, -381.5, 0, 0, 0.5544, -0.2263, CF},
    {"WGS 1984", "Kalyanpur", "South Bassien corrns", kWgs84, 14, -280, -720, -231.9, 0, 0, -0.814, 0.38, PV},
    {"WGS 1984", "AGD 1984", "Australian", kWgs84, 2, 116, 50.47, -141.69, 0.23, 0.39, 0.344, -0.0983, CF},
    {"WGS 1984", "RD", "Dutch", kWgs84, 3, -565.04, -49.91, -465.84, -0.4094, 0.3597, -1.8685, -4.0772, CF},
    {"WGS 1984", "Portugese", "Portugal", kWgs84, 20, 302.9, 61.84, -105, 0, 0, 0, 0, PV},
    {"WGS 1984", "Pulkovo", "Azerbaijan", kWgs84, 21, -27, 135, 84, 0, 0, -0.554, -0.2263, PV},
    {"WGS 1984", "Pulkovo 1940", "Caspian Sea", kWgs84, 21, -926.4, 715.9, 186.4, 10.364, 20.78, -26.452, 7.224, PV},
    {"WGS 1984", "Kuwait", "KTM", kWgs84, 26, -18.5, 17.4, -0.4, 0, 0, 0, 0, PV},
    {"Kuwait", "Ain El Abd", "(1970) Saudi", kWgs84, 20, 117.6, 252.2, -5.39, 0, 0, 0, 0, PV},
    {"Kuwait", "Ain El Abd", "Saudi (2)", kWgs84, 11, 262.7, 198.8, -532.7, 0, 0, 0, 0, PV},
    {"WGS 1984", "Everest", "Indian", kWgs84, 14, -280, -720, -231.9, 0, 0, -0.814, 0.38, PV},
    {"WGS 1984", "Minna", "Nigeria", kWgs84, 11, 93.2, 93.31, -121.156, 0, 0, 0, 0, PV},
    {"WGS 1984", "Minna", "S.Nigeria", kWgs84, 11, 111.92, 87.85, -114.5, -1.875, -0.202, -0.219, -0.032, PV},
    {"WGS 1984", "Timbalai", "North Borneo", kWgs84, 15, 533.4, -669.2, 52.5, 0, 0, 4.28, -9.4, CF},
    {"ETRF89", "Ireland 1975", "Ireland", kGrs80, 1, -482.53, 130.596, -564.557, -1.042, -0.214, -0.631, -8.15, CF},
    {"WGS 1984", "Clarke 1866", "Puerto Rico", kWgs84, 7, -11, -72, 101, 0, 0, 0, 0, CF},
    {"WGS 1984", "Moudi", "Cameroon (via WGS72)", kWgs84, 10, 56.7, 171.8, 38.7, 0, 0, -0.814, 0.38, PV},
    {"WGS 1984", "Ebome", "Cameroon", kWgs84, 10, 58.14, 154.7, 36, 0, 0, 0, 0, PV},
    {"WGS 1984", "M'Poraloko", "Gabon", kWgs84, 10, 80.69, 132.49, -41.14, 0, 0, 0, 0, PV},
    {"WGS 1984", "Arc 1950", "Congo (Zaire)", kWgs84, 12, 169, 19, 278, 0, 0, 0, 0, PV},
    {"WGS 1984", "La Canoa 1956", "Venezuela", kWgs84, 20, 273.5, -110.6, 357.9, 0, 0, 0, 0, PV},
    {"WGS 1984", "ED-77", "Iran", kWgs84, 20, 122.89, 159.08, 168.74, 0, 0, 0, 0, PV},
    {"WGS 1984", "Ain Al Abd", "Saudi", kWgs84, 20, 140.1151, 270.0292, -21.4383, 0.4864, 1.6614, 1.5513, -1.7503, CF},
    {"WGS 1984", "Nahrwan", "Zakum", kWgs84, 11, 245.76, 152.12, -382.81, 0, 0, 0, 0, PV},
    {"WGS 1984", "Nahrwan", "Qatar", kWgs84, 11, 250.2, 153.09, -391.7, 0, 0, 0, 0, PV},
    {"WGS 1984", "NZGD49", "New Zealand", kWgs84, 20, -59.47, 5.04, -187.44, 0.47, -0.1, 1.024, 4.5993, CF},
    {"WGS 1984", "SAD-69", "South America", kWgs84, 42, 66.87, -4.37, 38.52, 0, 0, 0, 0, PV},
    {"ITRF 2000", "QND95", "Qatar", kWgs84, 20, 119.4248, 303.65872, 11.00061, 1.164298, 0.174458, 1.096259, -3.657065, CF},
    {"ITRF 2000", "QNG-DEL", "Qatar", kWgs84, 20, 121.3213, 267.4665, -7.3981, 0.88568, 0.03031, 0.12509, 1.4615, CF},
    {"ITRF2008", "ETRS89", "Nord Stream 2", kWgs84, 17, 0.81244, 0.7854, -0.62483, -0.027196, 0.016411, 0.026245, -0.01362, CF},
    {"ITRF2022.5", "ETRS89", "Baltic", kWgs84, 17, 1.01673, 1.22806, -0.85601, -0.041514, 0.02212, 0.037257, -0.01452, CF},
    {"WGS 1984", "ONGC", "India", kWgs84, 14, -280, -720, -231.9, 0, 0, -0.814, 0.38, PV},
    {"WGS 1984", "NHO", "India", kWgs84, 36, -295.02, -677.01, -219.04, 0, 0, 0, 0, PV},
    {"WGS 1984", "NHO (New)", "India", kWgs84, 36, -295, -736, -257, 0, 0, 0, 0, PV},
    {"WGS 1984", "E.D. 50", "Norway South 62", kWgs84, 20, 90.365, 101.13, 123.384, -0.333, -0.077, -0.894, -1.994, PV},
    {"WGS 1984", "E.D. 50", "Norway North 62", kWgs84, 20, 116.641, 56.931, 110.559, -0.893, -0.921, 0.917, 3.52, PV},
    {"WGS 1984", "Indian 1975", "Thailand - Bongkot", kWgs84, 14, -204.64, -834.74, -293.8, 0, 0, 0, 0, PV},
    {"WGS 1984", "Carthage", "DMA-Tunisia", kWgs84, 11, 263, -6, -431, 0, 0, 0, 0, PV},
    {"WGS 1984", "Carthage", "ELF-Tunisia", kWgs84, 11, 260.1, -5.5, -432.2, 0, 0, 0, 0, PV},
    {"WGS 1984", "Sol-Isr", "Israel", kWgs84, 17, 48, -55, -52, 0, 0, 0, 0, PV},
    {"WGS 1984", "Gauss Boaga West", "Italy", kWgs84, 20, 237.2, 57.7, -19.4, 0, 0, 0, 0, PV},
    {"WGS 1984", "Rome 1940", "Italy", kWgs84, 20, 229.08, 65.73, -20.21, 0, 0, 0, 0.996, PV},
    {"WGS 1984", "Adibjan 1987", "Cote d'Ivoire", kWgs84, 11, 124.76, -53, -466.79, 0, 0, 0, 0, PV},
    {"WGS 1984", "Accra", "Ghana", kWgs84, 25, 199, -32, -322, 0, 0, 0, 0, PV},
    {"WGS 1984", "Pulkovo 1942", "Eastern Europe", kWgs84, 21, -686.1, 123.5, 574.4, -8.045, 23.366, -10.791, 2.926, PV},
    {"WGS 1984", "Potsdam", "Germany", kWgs84, 3, -599.4, -72.4, -419.2, 0.062, 0.022, 2.723, 6.46, PV},
    {"WGS 1984", "Pointe-Noire", "Congo 1960", kWgs84, 10, 178.3, 316.7, 131.5, -5.278, -6.077, -10.979, -19.166, PV},
    {"WGS 1984", "MHAST (Monongo 1987)", "Cabinda", kWgs84, 20, 254.1, 5.5, 100.3, 0, 0, 0, 0, PV},
    {"WGS 1984", "Camacupa Vumbatumba", "Cabinda", kWgs84, 12, 50.9, 347.6, 231, 0, 0, 0, 0, PV},
    {"WGS 1984", "Greek GRS 1897", "Greece", kWgs84, 17, 199.87, -74.79, -246.62, 0, 0, 0, 0, PV},
};

constexpr HelmertRow kDatumToDatum[] = {
    {"E.D. 50", "RD", "Dutch", 20, 3, -654.54, -143.71, -588.94, -0.4094, 0.3597, -1.7125, -2.8772, CF},
    {"E.D. 87", "LU(HAY)", "Luxembourg", 20, 20, 0.502, -0.147, 0.515, -2.905217, -7.215093, 5.252694, 0, PV},
    {"Spain ED50", "Medgaz ED50", "Spainish Landfall", 20, 20, -26.248, 7.015, -26.052, 0, 0, 0, 0, PV},
    {"Nord Sahara", "Medgaz ED50", "Algerian Landfall", 11, 20, -42.512, 38.454, 450.168, 0, 0, 0, 0, PV},
    {"Moudi", "WGS72", "Cameroon", 10, 35, -56.7, -171.8, -40.6, 0, 0, 0, 0, PV},
    {"ED87", "E.D. 50", "South of Lat 62N", 20, 20, 0, 0, 0, 0, 0, 0, 0, PV},
    {"ED87", "E.D. 50", "North of Lat 65N", 20, 20, 1.51, 0.84, 3.5, 0.3904592782258739, 0.14170392189179892, 0.5701159244671503, -0.609, PV},
    {"MHAST (MALONGO 1987", "CAMAXUPA VUMBA TUMBA", "Cabinda", 20, 12, -203.2, 342.2, 130.7, 0, 0, 0, 0, PV},
};

// Row 0 shares Helmert row 7's parameters, rows 1 and 2 those of Helmert rows 42 and 43.
constexpr HelmertRow kNorway[] = {
    {"WGS 1984", "E.D. 50", "Statens Kartwerk", kWgs84, kInternational, 82.981, 99.719, 110.709, 0.10470001565105842, -0.031001600378948148, -0.08040202147514297, 0.3143, PV},
    {"WGS 1984", "E.D. 50", "Norway South 62", kWgs84, kInternational, 90.365, 101.13, 123.384, -0.333, -0.077, -0.894, -1.994, PV},
    {"WGS 1984", "E.D. 50", "Norway North 62", kWgs84, kInternational, 116.641, 56.931, 110.559, -0.893, -0.921, 0.917, 3.52, PV},
};

// The description is filled with the area by the transformation.
constexpr HelmertRow kNadcon[] = {
    {"NAD27", "NAD83", "", kClarke1866, kGrs80, 0, 0, 0, 0, 0, 0, 0, PV},
    {"NAD83", "NAD27", "", kGrs80, kClarke1866, 0, 0, 0, 0, 0, 0, 0, PV},
    {"NAD83", "HPGN", "", kGrs80, kGrs80, 0, 0, 0, 0, 0, 0, 0, PV},
    {"HPGN", "NAD83", "", kGrs80, kGrs80, 0, 0, 0, 0, 0, 0, 0, PV},
    {"NAD27", "HPGN", "", kClarke1866, kGrs80, 0, 0, 0, 0, 0, 0, 0, PV},
    {"HPGN", "NAD27", "", kGrs80, kClarke1866, 0, 0, 0, 0, 0, 0, 0, PV},
};

// The parameters are zero because the OSTN method reads its shifts from the grid of squares and
// never looks at the Helmert block. The row only supplies names and ellipsoids.
constexpr HelmertRow kOstn{"OSTN02", "OSGB 36", "1km Squares", kWgs84, 0, 0, 0, 0, 0, 0, 0, 0, PV};
// The from side is NAD83, while NTv2 shifts are defined from NAD27 to NAD83. Going forward through
// this row therefore uses the inverse of the grid shift, as CDatum::TransformNtv2 does.
constexpr HelmertRow kCanada{"NAD83", "NAD27", "Canada NTv2", kWgs84, kClarke1866, 0, 0, 0, 0, 0, 0, 0, PV};
// Both sides carry the same ellipsoid and the to datum has no name: type -1 copies the position
// record as it is, and there is no second system to describe.
constexpr HelmertRow kGeographicals{"WGS 1984", "", "Geographicals Only", kWgs84, kWgs84, 0, 0, 0, 0, 0, 0, 0, PV};
// clang-format on

}  // namespace

// The span's length is the range check for a table index. New rows belong at the end: a row put in
// the middle would move those after it, so stored indexes and kDefaultHelmertRow would select
// another datum.
std::span<const HelmertRow> HelmertTableRows()
{
    return kHelmert;
}
std::span<const HelmertRow> DatumToDatumRows()
{
    return kDatumToDatum;
}
// The transformation reads rows 1 and 2 directly, as the sets south and north of 62 degrees,
// whichever of the two is selected. Those two rows must stay in that order.
std::span<const HelmertRow> NorwayRows()
{
    return kNorway;
}
// The order is tied to the switch in CDatum::TransformNadcon: each even row is followed by its
// reverse, and rows 4 and 5 stand for two steps by way of NAD83. A row added here also needs a
// case there, because an unknown index has no result.
std::span<const HelmertRow> NadconRows()
{
    return kNadcon;
}
const HelmertRow& OstnRow()
{
    return kOstn;
}
const HelmertRow& CanadaNtv2Row()
{
    return kCanada;
}
const HelmertRow& GeographicalsOnlyRow()
{
    return kGeographicals;
}

// The extension is given in capitals and without its dot, as in kDmfExtension, because only the
// file's own extension is raised to capitals before the two are compared. An index taken from this
// list holds only while the folder is unchanged: with A and C present, C is 1, and after B is
// added it is 2.
std::vector<std::string> UserTransformationFiles(const char* extension)
{
    std::vector<std::string> titles;
    // With an error code the iterator does not throw when the folder is missing or cannot be
    // opened; it starts at its end, and the result is an empty list.
    std::error_code error;
    const std::string wanted = std::string(".") + extension;
    for (const auto& entry : std::filesystem::directory_iterator(GetGlobalDataFolder(), error)) {
        std::string ext = entry.path().extension().string();
        // The character goes through unsigned char because toupper is undefined for negative
        // values, which a plain char can hold for letters outside ASCII.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
        // A folder whose name ends in the extension is passed over, and so is an entry whose kind
        // cannot be read, since the query then gives false.
        if (ext == wanted && entry.is_regular_file(error))
            titles.push_back(entry.path().stem().string());
    }
    // A directory is listed in no promised order, so without the sort the same index could mean
    // different files. The comparison is by character code: capitals come before small letters.
    std::sort(titles.begin(), titles.end());
    return titles;
}
