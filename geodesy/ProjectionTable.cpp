/*
 * Binds each projection family and variant to a forward and an inverse CGrid member function, plus
 * a mask of what the inverse writes. The table is a compile-time constant, so lookups need no
 * set-up and change no state. A caller receives a pointer to a row and applies its member pointers
 * to a CGrid object. Several families share one formula pair, so a change to such a formula
 * reaches all of them.
 */
#include "geodesy/ProjectionTable.h"

#include <array>

namespace geodesy {
namespace {

using G = CGrid;
// Value 4: with this mask the convergence and scale bits are clear, so a caller can't count on the
// inverse for either.
constexpr unsigned kRadiiOnly = kWritesRadii;
// 1 | 4 = 5, leaving bit 2 (scale) clear.
constexpr unsigned kNoScale = kWritesConvergence | kWritesRadii;

// Searched in order: the first row whose family matches and whose variant matches (or is -1).
constexpr std::array kMethods = {
    ProjectionMethod{kFamilyUtm, -1, &G::TransverseMercatorFromGeog, &G::TransverseMercatorToGeog, kWritesAll},
    ProjectionMethod{kFamilyNationalGrid, -1, &G::TransverseMercatorFromGeog, &G::TransverseMercatorToGeog,
                     kWritesAll},
    ProjectionMethod{kFamilyGaussKruger, -1, &G::TransverseMercatorFromGeog, &G::TransverseMercatorToGeog,
                     kWritesAll},
    ProjectionMethod{kFamilyLo, -1, &G::TransverseMercatorFromGeog, &G::TransverseMercatorToGeog, kWritesAll},
    ProjectionMethod{kFamilyStatePlane83TM, -1, &G::TransverseMercatorFromGeog, &G::TransverseMercatorToGeog,
                     kWritesAll},
    ProjectionMethod{kFamilyMercator, -1, &G::MercatorFromGeog, &G::MercatorToGeog, kWritesAll},
    ProjectionMethod{kFamilyLambert, 0, &G::LambertSeriesFromGeog, &G::LambertSeriesToGeog, kWritesAll},
    ProjectionMethod{kFamilyLambert, 1, &G::LambertConicFromGeog, &G::LambertConicToGeog, kRadiiOnly},
    ProjectionMethod{kFamilyLambert, 2, &G::Lambert2SPFromGeog, &G::Lambert2SPToGeog, kWritesAll},
    ProjectionMethod{kFamilyCassini, -1, &G::CassiniFromGeog, &G::QatarModifiedToGeog, kWritesAll},
    ProjectionMethod{kFamilyGuam, -1, &G::GuamFromGeog, &G::GuamToGeog, kWritesAll},
    ProjectionMethod{kFamilyStereographic, -1, &G::LevantObliqueFromGeog, &G::LevantObliqueToGeog, kNoScale},
    ProjectionMethod{kFamilyPolyconic, -1, &G::PolyconicFromGeog, &G::PolyconicToGeog, kWritesScale},
    ProjectionMethod{kFamilyObliqueMercator, -1, &G::ObliqueMercatorFromGeog, &G::ObliqueMercatorToGeog,
                     kWritesAll},
    ProjectionMethod{kFamilyStatePlane27, 0, &G::TransverseMercatorFromGeog, &G::TransverseMercatorToGeog,
                     kWritesAll},
    ProjectionMethod{kFamilyStatePlane27, 1, &G::Lambert1927FromGeog, &G::Lambert1927ToGeog, kWritesAll},
    ProjectionMethod{kFamilyStatePlane27, 2, &G::TransverseMercator1927FromGeog, &G::TransverseMercator1927ToGeog,
                     kWritesAll},
    ProjectionMethod{kFamilyStatePlane27, 3, &G::ObliqueMercatorFromGeog, &G::ObliqueMercatorToGeog, kWritesAll},
    ProjectionMethod{kFamilyNgo, -1, &G::NgoFromGeog, &G::NgoToGeog, kWritesAll},
    ProjectionMethod{kFamilySystem34, -1, &G::System34FromGeog, &G::System34ToGeog, kWritesAll},
};

}  // namespace

// The result points into the static table, so it stays valid for the whole run and must not be
// freed. For example, kFamilyLambert with variant 2 passes over the rows for 0 and 1 and returns
// the Lambert2SP pair.
const ProjectionMethod* FindProjectionMethod(int family, int variant)
{
    // Bound by reference because the row's address is returned; a copy would leave it dangling. A
    // -1 row placed before numbered rows of its family would hide them.
    for (const ProjectionMethod& method : kMethods)
        if (method.family == family && (method.variant < 0 || method.variant == variant))
            return &method;
    // Also reached when a family is listed but the variant isn't, such as kFamilyStatePlane27 with
    // 4.
    return nullptr;
}

}  // namespace geodesy
