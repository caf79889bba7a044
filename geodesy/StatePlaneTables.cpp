// The State Plane rows of CGrid::SelectGrid: family 4 (NAD 83 transverse Mercator zones),
// family 6 from row 8 (NAD 83 Lambert zones) and family 12 (NAD 27 zones).
//
// The 1927 zones whose Coast and Geodetic Survey projection-table constants are held here are
// computed with the survey's own series (StatePlane1927.cpp); the others as the exact
// projection of their family from the zone's parameters. The two agree within a few
// millimetres over a zone (StatePlane_test.cpp).

#include "geodesy/StatePlaneTables.h"

#include "geodesy/Spheroid.h"
#include "geodesy/StatePlaneZones.h"

namespace geodesy {
namespace {

constexpr unsigned kGrs80 = 17;
constexpr unsigned kClarke1866 = 7;
constexpr unsigned kFirstLambertZoneRow = 8;
// The 1927 Michigan cones are computed on Clarke 1866 enlarged to the state's mean height.
constexpr double kMichiganEllipsoidScale = 1.0000382;

struct Lambert1927Constants {
    unsigned row;
    double k[11];
};

struct TransverseMercator1927Constants {
    unsigned row;
    double k[6];
};

const Lambert1927Constants kLambert1927[] = {
    {11, {3000000, 633600, 15893950.36, 16564628.77, 0.9998480641, 0.796922394, 3161, 47.87068, 3.79919, 5.9155, 44}},
    {15, {2000000, 331200, 29277593.61, 29732882.87, 0.999935937, 0.5818991407, 2126, 46.35656, 3.81452, 3.26432, 0}},
    {23, {4186692.58, 426000, 30891382.1, 35055396.31, 0.999988535, 0.5612432071, 2040, 22.88096, 3.81572, 3.0952, 0}},
    {54, {2000000, 328800, 41091749.54, 41576762.39, 0.9998947956, 0.4540068519, 1612, 59.30342, 3.82138, 2.27436, 25}},
};

const TransverseMercator1927Constants kTransverseMercator1927[] = {
    {0, {500000, 309000, 1822, 21.00903, 0.99996, 0.3817065}},
    {38, {500000, 576600, 1294, 0.0528, 0.9999999999, 0.3824867}},
    {83, {2000000, 268800, 2321, 27.02745, 0.9999750295, 0.3810845}},
};

// The Alaska zone 1 oblique Mercator row of family 11, on Clarke 1866.
constexpr unsigned kAlaskaZone1ObliqueRow = 2;

}  // namespace

bool SelectStatePlane83TM(CGrid& grid, unsigned number)
{
    if (number >= kStatePlane83TMCount)
        return false;
    const StatePlaneZone& zone = kStatePlane83TM[number];
    grid.SetLabels(zone.gridLabel, "NAD 83");
    SelectCatalogueEllipsoid(grid, kGrs80);
    grid.m_Parallel1 = grid.m_Parallel2 = 0;
    grid.SetOrigin(zone.lat0, zone.lon0, zone.falseEasting, zone.falseNorthing, zone.scale);
    return true;
}

bool SelectStatePlane83Lambert(CGrid& grid, unsigned number)
{
    if (number < kFirstLambertZoneRow || number - kFirstLambertZoneRow >= kStatePlane83LambertCount)
        return false;
    const StatePlaneZone& zone = kStatePlane83Lambert[number - kFirstLambertZoneRow];
    grid.SetVariant(2);
    grid.SetLabels(zone.gridLabel, "NAD 83");
    SelectCatalogueEllipsoid(grid, kGrs80);
    grid.SetStandardParallels(zone.parallel1, zone.parallel2);
    grid.SetOrigin(zone.lat0, zone.lon0, zone.falseEasting, zone.falseNorthing, 1);
    return true;
}

bool SelectStatePlane27(CGrid& grid, unsigned number)
{
    if (number >= kStatePlane27Count)
        return false;
    const StatePlaneZone& zone = kStatePlane27[number];
    if (zone.variant == 3) {
        grid.SelectGrid(kAlaskaZone1ObliqueRow, kFamilyObliqueMercator, 0);
        grid.m_Number = static_cast<int32_t>(number);
        grid.m_Family = kFamilyStatePlane27;
        grid.SetVariant(3);
        grid.SetLabels(zone.gridLabel, zone.zoneLabel);
        grid.ComputeConstants();
        return true;
    }
    grid.SetVariant(zone.variant);
    grid.SetLabels(zone.gridLabel, zone.zoneLabel);
    SelectCatalogueEllipsoid(grid, kClarke1866);
    grid.m_Parallel1 = grid.m_Parallel2 = 0;
    if (zone.variant == 1) {
        for (const Lambert1927Constants& c : kLambert1927)
            if (c.row == number) {
                grid.SetLambert1927Constants(c.k[0], c.k[1], c.k[2], c.k[3], c.k[4], c.k[5], c.k[6], c.k[7], c.k[8],
                                             c.k[9], c.k[10]);
                return true;
            }
    } else if (zone.variant == 2) {
        for (const TransverseMercator1927Constants& c : kTransverseMercator1927)
            if (c.row == number) {
                grid.SetTransverseMercator1927Constants(c.k[0], c.k[1], c.k[2], c.k[3], c.k[4], c.k[5]);
                return true;
            }
    }
    // No table constants: the exact projection of the zone's family.
    grid.m_ExactStatePlane27 = zone.variant != 0;
    if (zone.code >= 2111 && zone.code <= 2113)
        grid.m_EllipsoidScale = kMichiganEllipsoidScale;
    const double degree = 0.017453292519943;
    grid.m_Parallel1 = zone.parallel1 * degree;
    grid.m_Parallel2 = zone.parallel2 * degree;
    grid.SetOrigin(zone.lat0, zone.lon0, zone.falseEasting, zone.falseNorthing, zone.scale);
    return true;
}

}  // namespace geodesy
