// The built-in catalogue of grids, CGrid::SelectGrid. The State Plane tables (family 4,
// family 6 from row 8, family 12) are in StatePlaneTables.cpp.
//
// Labels are Windows-1252 bytes and are the keys under which a grid is stored in settings,
// so they stay exactly as users have them, misspellings included.

#include <cmath>
#include <cstdio>

#include "geodesy/Grid.h"
#include "geodesy/NgoAxes.h"
#include "geodesy/Spheroid.h"
#include "geodesy/StatePlaneTables.h"

namespace {

// Ellipsoid table entries the rows name.
enum Ellipsoid : unsigned {
    // The values are positions in the ellipsoid table that SetSpheroid takes, so they must follow
    // that table and not the order here. The gaps are entries that no row below names.
    kAiry1830 = 0,
    kAiryModified = 1,
    kBessel1841 = 3,
    kClarke1866 = 7,
    kClarke1880Rgs = 11,
    kClarke1880Arc = 12,
    kEverest1937 = 14,
    kEverest1967 = 15,
    kEverestModified = 16,
    kGrs80 = 17,
    kHelmert1906 = 18,
    kInternational = 20,
    kKrassowsky = 21,
    kWarOffice = 25,
    kWgs84 = 26,
    kClarke1880 = 30,
    kNwl10D = 35,
    kSad1969 = 42,
};

// One row given in degrees (or radians where inRadians is set).
struct GridRow {
    // Plain pointers, which may lead to a caller's local buffer: the Gauss-Kruger and Lo cases of
    // SelectGrid build their labels on the stack. A row made that way is good only for the
    // duration of that call.
    const char* gridLabel;
    const char* zoneLabel;
    unsigned ellipsoid;
    // The angles go to SetOrigin in degrees or to SetOriginRadians in radians. The other three
    // values are the same in either case.
    double lat, lon, falseEasting, falseNorthing, scale;
    bool inRadians = false;
};

// The position in this table is the grid number that SelectGrid takes: number 2 is the Irish
// National Grid. Inserting or reordering rows therefore gives existing numbers another meaning.
// Literals such as "(5\xB0" "E C.M.)" are split because E is a hexadecimal digit and would
// otherwise be read as part of the escape.
constexpr GridRow kNationalGrids[] = {
    {"Ordnance Survey", "OSTN15 transformation", kAiry1830, 49, -2, 400000, -100000, 0.9996012717},
    {"OSGRS80 Grid", "", kGrs80, 49, -2, 400000, -100000, 0.9996012717},
    {"Irish", "National Grid", kAiryModified, 53.5, -8, 200000, 250000, 1.000035},
    {"Irish", "GPS Grid", kGrs80, 53.5, -8, 200000, 250000, 1.000035},
    {"Shell North Sea", "(0\xB0 C.M.)", kInternational, 0, 0, 500000, 0, 0.9996},
    {"(0\xB0 C.M.)", "GPS Based", kWgs84, 0, 0, 500000, 0, 0.9996},
    {"NAM North Sea", "(5\xB0" "E C.M.)", kInternational, 0, 5, 500000, 0, 0.9996},
    {"(5\xB0" "E C.M.)", "GPS Based", kWgs84, 0, 5, 500000, 0, 0.9996},
    {"German UTM31", "(3\xB0" "E C.M.)", kInternational, 0, 3, 3150000, 0, 0.9996},
    {"German UTM32", "(9\xB0" "E C.M.)", kInternational, 0, 9, 3250000, 0, 0.9996},
    {"German UTM33", "(12\xB0" "E C.M.)", kInternational, 0, 12, 3350000, 0, 0.9996},
    {"Italy (Zone 1)", "West of 12\xB0" "E", kInternational, 0, 9, 1500000, 0, 0.9996},
    {"Italy (Zone 2)", "East of 12\xB0" "E", kInternational, 0, 15, 2520000, 0, 0.9996},
    {"Gauss", "Luxemburg", kInternational, 49.8333333, 6.1666667, 80000, 100000, 1},
    {"Portugal", "", kInternational, 39.6666667, -8.1319056, 200000, 300000, 1},
    {"Greek Grid", "(EPSG Code 19930)", kGrs80, 0, 24, 500000, 0, 0.9996},
    {"Red Belt", "Egyptian", kHelmert1906, 30, 31, 615000, 810000, 1},
    {"Blue Belt", "Egyptian", kHelmert1906, 30, 35, 300000, 1100000, 1},
    {"Purple Belt", "Egyptian", kHelmert1906, 30, 27, 700000, 200000, 1},
    {"Purple Extended", "Egyptian", kHelmert1906, 30, 27, 700000, 1200000, 1},
    {"Pulkovo 1942 - Bursa", "GK Zone 9", kKrassowsky, 0, 51, 500000, 0, 1},
    {"West Belt", "Nigeria", kClarke1880Rgs, 4, 4.5, 230738.266, 0, 0.99975},
    {"Mid Belt", "Nigeria", kClarke1880Rgs, 4, 8.5, 670553.984, 0, 0.99975},
    {"East Belt", "Nigeria", kClarke1880Rgs, 4, 12.5, 1110369.702, 0, 0.99975},
    {"KTM", "Kuwait", kWgs84, 0, 48, 500000, 0, 1},
    {"KUDAMS", "Kuwait", kWgs84, 0, 48, 500000, -3000000, 1},
    {"TM83", "(SC-42)", kKrassowsky, 0, 39, 75000000, 0, 1},
    {"Bombay High", "India (ONGC)", kEverest1937, 0, 69, 500175, 5, 0.9996},
    {"MbPT", "India", kEverest1937, 18.9655917, 72.8443167, 17525, 25000, 0.9996},
    {"North Island", "New Zealand", kInternational, -39, 175.5, 274319.5243848, 365759.3658464, 1},
    {"South Island", "New Zealand", kInternational, -44, 171.5, 457199.207308, 457199.207308, 1},
    {"National Grid", "Qatar (QNG)", kInternational, 24.45, 51.2166667, 200000, 300000, 0.99999},
    {"ITM (Old)", "Israel", kGrs80, 31.7343936, 35.2045169, 219529.584, 626907.39, 1.0000067},
    {"ITM (New)", "Israel", kGrs80, 31.7343936, 35.2045169, 219529.584, 626907.39, 1.0000067},
    {"PetroBaltic", "Poland", kWgs84, 0, 18, 500000, 0, 1},
    {"Abidjan 1987", "Cote d'Ivoire", kClarke1880Rgs, 0, -5, 500000, 0, 0.9996},
    {"Accra", "Ghana National Grid", kWarOffice, 4.6666667, -1, 274319.7391634, 0, 0.99975},
    {"Accra", "Ghana TM", kWarOffice, 0, -1, 500000, 0, 0.9996},
    {"Gauss Kruger 9N", "Eastern Europe", kKrassowsky, 0, 51, 500000, 0, 1},
    {"Gauss Kruger 9N", "WGS 84", kWgs84, 0, 51, 500000, 0, 1},
    {"TWD97/TM2 Zone 121", "Taiwan GRS80", kGrs80, 0, 121, 250000, 0, 0.9999},
};

struct VariantRow {
    // Replaces the variant the caller passed to SelectGrid, so a row cannot be combined with the
    // wrong one.
    int variant;
    GridRow row;
};

// Row 0 must stay first: SelectGrid treats number 0 of this family as a grid that is not tied to
// the catalogue.
constexpr VariantRow kMercatorGrids[] = {
    {0, {"General", "", kWgs84, 0, 0, 0, 0, 1}},
    {0, {"Portugal", "", kWgs84, 33, -20, 0, 0, 1}},
    {0, {"Mercator", "Origin Unknown", kBessel1841, 0, 98, 500000, 0, 1}},
    {1, {"NZ 168.55", "New Zealnd", kInternational, -41, 168.9166666667, 500000, 10000000, 1}},
    {1, {"LP Changi North", "Singapore", kWgs84, 23, 180, 12000000, 0, 1}},
};

struct ConicRow {
    int variant;
    double parallel1, parallel2;  // degrees; variant 1 only
    GridRow row;
};

// The length of this table is also a boundary. Numbers 0 to 7 are found here, and from 8 on
// SelectGrid hands the number, not reduced by 8, to SelectStatePlane83Lambert. An added row would
// thus hide the first State Plane zone. The Tunisian origins are whole grads written in radians:
// 0.6283185 is 40 grads (36 degrees) and 0.1727876 is 11 grads (9.9 degrees).
constexpr ConicRow kLambertGrids[] = {
    {0, 0, 0, {"Jamaican National Grid", "Jamaica 1969", kClarke1866, 18, -77, 250000, 150000, 1}},
    {0, 0, 0, {"Nord Tunisie", "North of 38.5g", kClarke1880Rgs, 0.628318530717948, 0.1727875959474357, 500000, 300000, 0.999625544, true}},
    {0, 0, 0, {"Sud Tunisie", "South of 38.5g", kClarke1880Rgs, 0.5811946409141019, 0.1727875959474357, 500000, 300000, 0.9996258, true}},
    {0, 0, 0, {"Syrian Arab Republic", "", kClarke1880Rgs, 36, 37.35, 300000, 450000, 1}},
    {0, 0, 0, {"Iraq Zone", "", kClarke1880Rgs, 32.5, 45, 1500000, 1166200, 0.9987864078}},
    {0, 0, 0, {"Puerto Rico", "CS27", kClarke1866, 18.2333333333, -66.4333333333, 152400.30480060962, 44270.04521209044, 0.9999939449}},
    {1, 18, 24, {"China", "", kNwl10D, 0, 114, 500000, 501138.398, 1}},
    {1, 30, 50, {"South Stream", "Black Sea", kWgs84, 43, 34, 0, 0, 1}},
};

// Origins in radians: the Qatar row is about 25.38236 N, 50.76139 E. The leading space in " Grid"
// is part of the key under which that grid is stored.
constexpr GridRow kCassiniGrids[] = {
    {"Modified Grid", "Qatar", kHelmert1906, 0.44300577331904767, 0.8859533689963621, 100000, 1100000, 1, true},
    {" Grid", "Singapore", kEverestModified, 0.02247367393566287, 1.8125768268587348, 30000, 30000, 1, true},
};

constexpr GridRow kGuamGrid = {"Agana Monument 1945", "Guam", kClarke1866, 0.23513889622012013,
                               2.5263422879603668, 50000, 50000, 1, true};

constexpr GridRow kStereographicGrids[] = {
    {"Levant Oblique", "", kClarke1880, 34.2, 39.15, 0, 0, 0.9995341},
    {"Levant II", "", kClarke1880, 34.2, 39.15, 500000, 100000, 0.9995341},
    {"Amersfoot", "(RD) System", kBessel1841, 52.1561605556, 5.3876388889, 155000, 463000, 0.9999079},
};

// The central meridian is in radians and equals 54 degrees west.
constexpr GridRow kPolyconicGrid = {"Polyconic", "Brazil", kSad1969, 0, -0.9424777960769221, 5000000, 10000000, 1, true};

struct ObliqueRow {
    // Sine and cosine of one angle, so their squares must add up to 1, as 0.64 + 0.36 does for
    // Borneo. These six values reach SetObliqueConstants in this order, without conversion.
    double sinSkew, cosSkew, k2, k3, k4, k5;
    GridRow row;
};

// The row number becomes the grid's variant, so the order matters beyond the lookup. In the
// Malaysian row k2 and k3 follow from k4 and the skew: 804671.29977 times 0.6 is 482802.77986, and
// times -0.8 is -643737.03982. Changing one of them alone breaks that relation.
constexpr ObliqueRow kObliqueMercatorGrids[] = {
    {0.8, 0.6, 0, 0, 0, 0, {"R.S.O.", "Borneo", kEverest1967, 4, 115, 0, 0, 0.99984}},
    {-0.6, 0.8, 482802.77986502094, -643737.0398200279, 804671.2997750349, 0,
     {"R.S.O.", "Malaysia", kEverestModified, 4, 102.25, 0, 0, 0.99984}},
    {-0.327015517176, 0.945018968871, 7000000, -1000000, 5000000, -5000000,
     {"Alaska (Zone 1)", "NAD 27", kClarke1866, 57, -133.6666666667, 0, 0, 0.9999}},
    // The zone is defined by the azimuth atan(-3/4) of its initial line at the centre; the
    // skew at the natural origin that gives it depends on the ellipsoid, and the Clarke 1866
    // value above would put GRS 80 positions 15 m off.
    {-0.32701295544997844, 0.9450198553299664, 7000000, -1000000, 5000000, -5000000,
     {"Alaska (Zone 1)", "NAD 83", kGrs80, 57, -133.6666666667, 0, 0, 0.9999}},
};

void ApplyGridRow(CGrid& grid, const GridRow& row);
int DefaultNgoAxis(int zone);

}  // namespace

namespace geodesy {

// Changes the spheroid object attached to the grid, which its owner sees as well. It has external
// linkage, unlike the helpers around it.
void SelectCatalogueEllipsoid(CGrid& grid, unsigned ellipsoid)
{
    // A grid may have no spheroid attached. Its labels and origin are still set then, and only the
    // ellipsoid choice is dropped.
    if (CSpheroid* spheroid = grid.GetSpheroid())
        spheroid->SetSpheroid(ellipsoid);
}

}  // namespace geodesy

namespace {

// The ellipsoid is selected before the origin, so that anything worked out while the origin is set
// already sees the row's ellipsoid. Variant, standard parallels and oblique constants are not part
// of a row: the caller must have set them before this call.
void ApplyGridRow(CGrid& grid, const GridRow& row)
{
    grid.SetLabels(row.gridLabel, row.zoneLabel);
    geodesy::SelectCatalogueEllipsoid(grid, row.ellipsoid);
    if (row.inRadians)
        grid.SetOriginRadians(row.lat, row.lon, row.falseEasting, row.falseNorthing, row.scale);
    else
        grid.SetOrigin(row.lat, row.lon, row.falseEasting, row.falseNorthing, row.scale);
}

// The NGO axis a zone's grid starts with, when the caller gives none the tables cover: the
// axes nearest the zone's middle (zones 31 and 32 re-choose theirs at each conversion).
int DefaultNgoAxis(int zone)
{
    switch (zone) {
    case 31: return 1;
    case 32: return 2;
    case 33: return 4;
    case 34: return 6;
    // Zone 35 is the one other value that arrives here, since SelectGrid limits the number to 0 to
    // 4.
    default: return 7;
    }
}

}  // namespace

// Numbers count from 0 within each family, and a negative one converted to unsigned fails the
// upper bound checks. A false result does not mean that nothing changed: number, family, variant
// and the flags below are stored before the range is checked, whereas the families handled here
// leave labels and origin alone on refusal.
bool CGrid::SelectGrid(unsigned number, unsigned family, int variant)
{
    // Assumed for all families at first. UTM and the general Mercator grid clear it again, because
    // re-selection must not put them back to a fixed row.
    m_IsCatalogueGrid = 1;
    // This flag and the scale after it could be left over from an earlier selection. ReadPrjFile
    // resets the same pair.
    m_ExactStatePlane27 = false;
    m_EllipsoidScale = 1;
    m_Number = static_cast<int32_t>(number);
    m_Family = static_cast<int32_t>(family);
    // The caller's value stands unless a case below replaces it, as the Mercator, Lambert,
    // stereographic and oblique cases do.
    m_Variant = variant;
    // Clears the standard parallels so that those of a conic grid selected earlier do not remain.
    // It leaves m_Variant alone, so a case that needs its own variant sets it first.
    auto plainRow = [this](const GridRow& row) {
        m_Parallel1 = m_Parallel2 = 0;
        ApplyGridRow(*this, row);
    };
    switch (family) {
    case kFamilyUtm: {
        // Zones 0 and 61 are accepted too. By the formula below their meridians are -183 and 183,
        // a full turn away from those of zones 60 (177) and 1 (-177).
        if (number > 61)
            return false;
        // Anything but 0 or 1 counts as the northern hemisphere.
        if (variant != 0 && variant != 1)
            m_Variant = 0;
        m_UtmZone = static_cast<int32_t>(number);
        // UTM works on whatever ellipsoid is attached. Only one that is still unset, with a zero
        // semi-major axis, gets WGS 84, and this must happen before the origin is set.
        if (m_pSpheroid && m_pSpheroid->m_a == 0)
            m_pSpheroid->SetSpheroid(kWgs84);
        m_IsCatalogueGrid = 0;
        m_Parallel1 = m_Parallel2 = 0;
        SetLabels(GetUtmZoneName(static_cast<int>(number)).c_str(),
                  m_Variant == 0 ? "North of Equator" : "South of Equator");
        // Zone 31 gives 6 * 31 - 183 = 3 degrees east. The southern false northing of 10000000
        // keeps northings positive below the equator.
        SetOrigin(0, 6.0 * number - 183, 500000, m_Variant == 0 ? 0 : 10000000, 0.9996);
        return true;
    }
    case kFamilyNationalGrid:
        if (number >= std::size(kNationalGrids))
            return false;
        plainRow(kNationalGrids[number]);
        return true;
    case kFamilyGaussKruger: {
        if (number > 35)
            return false;
        char gridLabel[32], zoneLabel[48];
        // The row points at the two buffers before they are filled. That works because both
        // branches write them before plainRow reads the row. The ellipsoid 0 is a placeholder that
        // both branches overwrite.
        GridRow row{gridLabel, zoneLabel, 0, 0, 0, 0, 0, 1};
        if (number <= 3) {
            // Numbers 0 to 3 are the three-degree zones 2 to 5. Number 0 gives zone 2, meridian 6
            // E and false easting 2500000, so the leading digit of an easting names the zone.
            const int zone = static_cast<int>(number) + 2;
            row.ellipsoid = kBessel1841;
            row.lon = 3.0 * zone;
            row.falseEasting = zone * 1000000.0 + 500000;
            std::snprintf(gridLabel, sizeof gridLabel, "DHDN Zone %02d", zone);
            std::snprintf(zoneLabel, sizeof zoneLabel, "West Germany (%.0lf\xB0 E)", row.lon);
        } else {
            // Numbers 4 to 35 are the six-degree zones 1 to 32.
            const int zone = static_cast<int>(number) - 3;
            row.ellipsoid = kKrassowsky;
            row.lon = 6.0 * zone - 3;
            // Zones 31 and 32 lie beyond the 180 degree meridian: zone 31 comes to 183, which
            // becomes -177 and is labelled 177 W. The false easting still uses the zone number,
            // 31500000.
            if (row.lon > 180)
                row.lon -= 360;
            row.falseEasting = zone * 1000000.0 + 500000;
            std::snprintf(gridLabel, sizeof gridLabel, "GK Zone %02d", zone);
            std::snprintf(zoneLabel, sizeof zoneLabel, "(%.0lf\xB0 %c)", std::fabs(row.lon), row.lon >= 0 ? 'E' : 'W');
        }
        plainRow(row);
        return true;
    }
    case kFamilyLo: {
        if (number > 9)
            return false;
        char gridLabel[32];
        // Numbers 0 to 9 give the odd meridians 17 to 35 E.
        const double lon = 17 + 2.0 * number;
        std::snprintf(gridLabel, sizeof gridLabel, "Lo %2.0lf\xB0 E", lon);
        plainRow(GridRow{gridLabel, "South Africa", kClarke1880Arc, 0, lon, 0, 0, 1});
        return true;
    }
    case kFamilyStatePlane83TM:
        return geodesy::SelectStatePlane83TM(*this, number);
    case kFamilyMercator:
        if (number >= std::size(kMercatorGrids))
            return false;
        m_Variant = kMercatorGrids[number].variant;
        plainRow(kMercatorGrids[number].row);
        if (number == 0)
            m_IsCatalogueGrid = 0;
        return true;
    case kFamilyLambert: {
        if (number >= std::size(kLambertGrids))
            return geodesy::SelectStatePlane83Lambert(*this, number);
        const ConicRow& conic = kLambertGrids[number];
        m_Variant = conic.variant;
        // plainRow cannot be used here, as it would clear the parallels again. They are set before
        // the row is applied, so that they are in place when the origin is set.
        m_Parallel1 = m_Parallel2 = 0;
        if (conic.variant == 1)
            SetStandardParallels(conic.parallel1, conic.parallel2);
        ApplyGridRow(*this, conic.row);
        return true;
    }
    case kFamilyCassini:
        if (number >= std::size(kCassiniGrids))
            return false;
        plainRow(kCassiniGrids[number]);
        return true;
    case kFamilyGuam:
        if (number != 0)
            return false;
        plainRow(kGuamGrid);
        return true;
    case kFamilyStereographic:
        if (number >= std::size(kStereographicGrids))
            return false;
        m_Variant = 0;
        plainRow(kStereographicGrids[number]);
        return true;
    case kFamilyPolyconic:
        if (number != 0)
            return false;
        plainRow(kPolyconicGrid);
        return true;
    case kFamilyObliqueMercator: {
        if (number >= std::size(kObliqueMercatorGrids))
            return false;
        const ObliqueRow& oblique = kObliqueMercatorGrids[number];
        // The caller's variant is ignored: the variant tells which oblique row is in use.
        m_Variant = static_cast<int32_t>(number);
        SetObliqueConstants(oblique.sinSkew, oblique.cosSkew, oblique.k2, oblique.k3, oblique.k4, oblique.k5);
        plainRow(oblique.row);
        return true;
    }
    case kFamilyStatePlane27:
        return geodesy::SelectStatePlane27(*this, number);
    case kFamilyNgo: {
        if (number > 4)
            return false;
        const int zone = 31 + static_cast<int>(number);
        // The grid label is null here and filled in just below from the zone name. The zone label
        // depends on the number alone, so the stored key stays the same whichever axis is chosen.
        plainRow(GridRow{nullptr, NgoAxisLabel(static_cast<int>(number) + 1), kInternational, 0, 6.0 * zone - 183, 500000, 0, 0.9996});
        m_GridLabel = GetUtmZoneName(zone);
        // Only axes 1-7 have coefficients: any other request starts from the zone's own axis.
        SetAxisIndex(variant >= 1 && variant <= 7 ? variant : DefaultNgoAxis(zone));
        SetUtmZone13(zone);
        return true;
    }
    case kFamilySystem34: {
        if (number > 1)
            return false;
        plainRow(GridRow{number == 0 ? "Jylland" : "Seelland", "System 34", kInternational, 0, 0.157079632679487,
                         500000, 0, 0.9996, true});
        SetAxisIndex(static_cast<int>(number));
        // Reads the origin that plainRow has just set, so it must come after it. The meridian is 9
        // degrees: (9 + 183) / 6 = 32. The cast truncates, and the factor is rounded slightly
        // upwards, which puts the quotient just above 32. A factor rounded down could yield 31.
        SetUtmZone13(static_cast<int>((m_LonOrigin * 57.2957795131 + 183) / 6));
        return true;
    }
    default:
        return false;
    }
}
