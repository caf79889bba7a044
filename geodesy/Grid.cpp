/*
 * Holds a grid's parameters, derives the constants its projection needs and converts positions in
 * both directions. The setters store parameters and most then run ComputeConstants, which works
 * out the values at the latitude of origin before the family constants that build on them. A
 * conversion first turns away input it cannot use, then looks up the formula pair for the grid's
 * family and variant and calls it through a member pointer. The formulas share the derived fields
 * and m_K, so a parameter changed without recomputing gives positions from stale constants.
 * Forward conversion can also change the grid itself, through the NGO axis.
 */
#include "geodesy/Grid.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "geodesy/GeodesyConstants.h"
#include "geodesy/NgoAxes.h"
#include "geodesy/ProjectionMath.h"
#include "geodesy/ProjectionTable.h"
#include "geodesy/Spheroid.h"

using geodesy::kPi;

namespace {

// The program's degree factor: catalogue rows given in degrees convert with it.
constexpr double kDegreeFactor = 0.017453292519943;

// Limits the angle and does not wrap it: 3.5 becomes pi, not 3.5 - 2 pi. A NaN fails both
// comparisons and passes through.
double ClampAngle(double angle)
{
    return angle < -kPi ? -kPi : (angle > kPi ? kPi : angle);
}

}  // namespace

CGrid::CGrid()
{
    m_Number = 31;
    m_GridLabel = GetUtmZoneName(31);
    m_ZoneLabel = "North of Equator";
    m_LonOrigin = 3 * kDegreeFactor;
    m_FalseEasting = 500000;
    m_ScaleFactor = 0.9996;
    m_UtmZone = 31;
    // No ellipsoid is attached yet, so this sets only m_InvScaleError, here 1 / 0.0004 = 2500.
    ComputeConstants();
}

std::string CGrid::GetUtmZoneName(int zone)
{
    char text[64];
    // The central meridian is 6 * zone - 183 degrees: zone 31 gives 3 E, and zone 5 gives -153,
    // shown as 153 W. The space after \xB0 also ends the hex escape.
    std::snprintf(text, sizeof text, "%s%2d (%d\xB0 %c)", "UTM Grid Zone ", zone, std::abs(6 * zone - 183),
                  zone <= 30 ? 'W' : 'E');
    return text;
}

// An exact 1927 zone borrows the formulas of another family while m_Family keeps its own value.
// FormulaVariant must make the same choice, since the two results are looked up as a pair: variant
// 1 becomes Lambert variant 2, the others transverse Mercator variant 0.
int CGrid::FormulaFamily() const
{
    if (m_Family == kFamilyStatePlane27 && m_ExactStatePlane27)
        return m_Variant == 1 ? kFamilyLambert : kFamilyStatePlane83TM;
    return m_Family;
}

int CGrid::FormulaVariant() const
{
    if (m_Family == kFamilyStatePlane27 && m_ExactStatePlane27)
        return m_Variant == 1 ? 2 : 0;
    return m_Variant;
}

bool CGrid::HasWorkingSpheroid() const
{
    return m_pSpheroid != nullptr && m_pSpheroid->m_a != 0;
}

void CGrid::SetSpheroid(CSpheroid* spheroid)
{
    // The constants are taken from the ellipsoid as it is now; if its axes change later,
    // ComputeConstants must run again.
    m_pSpheroid = spheroid;
    ComputeConstants();
}

void CGrid::SetOrigin(double latDeg, double lonDeg, double falseEasting, double falseNorthing, double scaleFactor)
{
    SetOriginRadians(latDeg * kDegreeFactor, lonDeg * kDegreeFactor, falseEasting, falseNorthing, scaleFactor);
}

void CGrid::SetOriginRadians(double lat, double lon, double falseEasting, double falseNorthing, double scaleFactor)
{
    m_LatOrigin = lat;
    m_LonOrigin = lon;
    m_FalseEasting = falseEasting;
    m_FalseNorthing = falseNorthing;
    m_ScaleFactor = scaleFactor;
    ComputeConstants();
}

void CGrid::SetStandardParallels(double firstDeg, double secondDeg)
{
    // The variant decides which fields are filled, so it must be set before this call.
    if (m_Variant == 0) {
        m_LatOrigin = firstDeg * kDegreeFactor;
    } else {
        m_Parallel1 = firstDeg * kDegreeFactor;
        m_Parallel2 = secondDeg * kDegreeFactor;
    }
    InitConicConstants();
}

void CGrid::SetObliqueConstants(double sinSkew, double cosSkew, double k2, double k3, double k4, double k5)
{
    m_K[0] = sinSkew;
    m_K[1] = cosSkew;
    m_K[2] = k2;
    m_K[3] = k3;
    m_K[4] = k4;
    m_K[5] = k5;
}

void CGrid::SetLabels(const char* gridLabel, const char* zoneLabel)
{
    // A std::string cannot be assigned from a null pointer, hence the test.
    m_GridLabel = gridLabel ? gridLabel : "";
    m_ZoneLabel = zoneLabel ? zoneLabel : "";
}

// The axis occupies the first four bytes of m_K[0] and the UTM zone the next four, so setting one
// keeps the other. While they are in use, m_K[0] has no meaning as a double. Copying with memcpy
// avoids reading a double through an integer pointer.
int CGrid::AxisIndex() const
{
    int32_t value;
    std::memcpy(&value, reinterpret_cast<const char*>(&m_K[0]), sizeof value);
    return value;
}

void CGrid::SetAxisIndex(int index)
{
    const int32_t value = index;
    std::memcpy(reinterpret_cast<char*>(&m_K[0]), &value, sizeof value);
}

int CGrid::UtmZone13() const
{
    int32_t value;
    std::memcpy(&value, reinterpret_cast<const char*>(&m_K[0]) + 4, sizeof value);
    return value;
}

void CGrid::SetUtmZone13(int zone)
{
    const int32_t value = zone;
    std::memcpy(reinterpret_cast<char*>(&m_K[0]) + 4, &value, sizeof value);
}

void CGrid::ComputeConstants()
{
    // The 1927 State Plane zones define their origin by table constants; derive the origin
    // fields from them first so that the values at the origin below follow.
    if (m_Family == kFamilyStatePlane27 && (m_Variant == 1 || m_Variant == 2))
        InitStatePlane1927Constants();
    if (m_pSpheroid) {
        const CSpheroid& s = *m_pSpheroid;
        m_SinLat0 = std::sin(m_LatOrigin);
        m_CosLat0 = std::cos(m_LatOrigin);
        m_TanLat0 = m_CosLat0 == 0 ? 0 : std::tan(m_LatOrigin);
        m_Nu0 = s.GetPrimeVerticalRadius(m_SinLat0);
        m_Rho0 = s.GetMeridianRadius(m_SinLat0);
        m_M0 = m_LatOrigin == 0 ? 0 : s.GetMeridianArc(m_LatOrigin);
        m_Q0 = geodesy::IsometricLatitude(s, m_SinLat0);
        if (s.m_a != 0)
            ComputeFamilyConstants();
    }
    // Comes last because the Mercator case may replace m_ScaleFactor. A factor of exactly 1 would
    // divide by zero.
    m_InvScaleError = m_ScaleFactor == 1 ? 1 : 1 / std::fabs(m_ScaleFactor - 1);
}

// Needs an ellipsoid with a non-zero axis and the origin values already set: Mercator reads m_Q0
// and System 34 overwrites m_M0.
void CGrid::ComputeFamilyConstants()
{
    const CSpheroid& s = *m_pSpheroid;
    switch (m_Family) {
    case kFamilyMercator:
        if (m_LatOrigin != 0) {
            // A cylinder true at the latitude of origin: its scale on the equator replaces
            // the stored scale factor.
            m_ScaleFactor = geodesy::ParallelRadiusRatio(s, m_LatOrigin);
            m_K[0] = m_ScaleFactor * s.m_a;
            m_K[1] = m_Variant == 1 ? m_Q0 * m_K[0] : 0;
        } else {
            // True at the equator, the cylinder has the ellipsoid's own radius, and the stored
            // scale factor does not enter m_K.
            m_K[0] = s.m_a;
            m_K[1] = 0;
        }
        break;
    case kFamilyLambert:
        InitConicConstants();
        break;
    case kFamilyStereographic:
        InitStereographicConstants();
        break;
    case kFamilyObliqueMercator:
        InitObliqueMercatorConstants();
        break;
    case kFamilyStatePlane27:
        if (m_Variant == 3)
            InitObliqueMercatorConstants();
        else if (m_Variant == 1 && m_ExactStatePlane27)
            InitConicConstants();
        break;
    case kFamilySystem34:
        m_M0 = 0;
        break;
    default:
        break;
    }
}

bool CGrid::GeogToGridByFamily(const GeogPoint& point, GridResult& result)
{
    const geodesy::ProjectionMethod* method = geodesy::FindProjectionMethod(FormulaFamily(), FormulaVariant());
    if (!method)
        return false;
    // The formula works on a copy, so a failure halfway leaves the caller's result as it was.
    GridResult computed = result;
    (this->*method->forward)(point, computed);
    if (!computed.ok)
        return false;
    result = computed;
    // An index of -1 means that no axis was reached, and the grid then keeps its axis and label.
    if (m_Family == kFamilyNgo && result.axisIndex >= 0) {
        SetAxisIndex(result.axisIndex);
        if (const char* label = NgoAxisLabel(result.axisIndex))
            m_ZoneLabel = label;
    }
    return true;
}

bool CGrid::GeogToGrid(double lat, double lon, double* easting, double* northing, double* convergence,
                       double* scale)
{
    // Both must be near zero; a point on the equator or on the Greenwich meridian alone is still
    // converted. The tolerance is about 3 cm on the ground.
    const bool noPosition = std::fabs(lat) < geodesy::kTolerance && std::fabs(lon) < geodesy::kTolerance;
    if (noPosition || !HasWorkingSpheroid() || m_ScaleFactor == 0) {
        if (easting && northing)
            *easting = *northing = 0;
        if (convergence)
            *convergence = 0;
        if (scale)
            *scale = m_ScaleFactor;
        return false;
    }
    const CSpheroid& s = *m_pSpheroid;
    GeogPoint point;
    point.lat = lat;
    point.lon = lon;
    point.sinLat = std::sin(lat);
    point.cosLat = std::cos(lat);
    point.tanLat = point.sinLat / point.cosLat;
    point.rho = s.GetMeridianRadius(point.sinLat);
    point.nu = s.GetPrimeVerticalRadius(point.sinLat);
    GridResult result;
    result.wantsScale = scale != nullptr;
    // The caller's values go in first, so a field the formula leaves alone comes back unchanged.
    // The outputs are therefore read here and must be initialised.
    if (easting)
        result.easting = *easting;
    if (northing)
        result.northing = *northing;
    if (convergence)
        result.convergence = *convergence;
    if (scale)
        result.scale = *scale;
    const bool converted = GeogToGridByFamily(point, result);
    if (converted) {
        if (easting)
            *easting = result.easting;
        if (northing)
            *northing = result.northing;
        if (scale && result.scaleWritten)
            *scale = result.scale;
        if (convergence)
            *convergence = result.convergence;
    }
    if (convergence)
        *convergence = ClampAngle(*convergence);
    return converted;
}

bool CGrid::GridToGeog(double easting, double northing, double* lat, double* lon, double* convergence,
                       double* scale, double* sinLat, double* cosLat, double* rho, double* nu)
{
    // One millimetre in both coordinates counts as no position.
    const bool noPosition = std::fabs(easting) < 0.001 && std::fabs(northing) < 0.001;
    if (noPosition || !HasWorkingSpheroid() || m_ScaleFactor == 0) {
        *lat = *lon = 0;
        if (convergence)
            *convergence = 0;
        if (scale)
            *scale = m_ScaleFactor;
        return false;
    }
    const geodesy::ProjectionMethod* method = geodesy::FindProjectionMethod(FormulaFamily(), FormulaVariant());
    if (!method) {
        if (convergence)
            *convergence = ClampAngle(*convergence);
        return false;
    }
    GeogResult result;
    result.wantsScale = scale != nullptr;
    (this->*method->inverse)(easting, northing, result);
    if (!result.ok) {
        *lat = *lon = 0;
        return false;
    }
    // A latitude outside the globe is no position; a longitude beyond the 180° meridian is
    // the same meridian the other way round (zones that straddle it give such values).
    *lat = std::fabs(result.lat) > geodesy::kHalfPi ? 0 : result.lat;
    *lon = std::isfinite(result.lon) ? geodesy::NormaliseLongitude(result.lon) : 0;
    // The table's flags tell which extras this inverse computes; an output without its flag keeps
    // the caller's value.
    if (convergence && (method->inverseWrites & geodesy::kWritesConvergence))
        *convergence = ClampAngle(result.convergence);
    if (scale && (method->inverseWrites & geodesy::kWritesScale))
        *scale = result.scale;
    if (method->inverseWrites & geodesy::kWritesRadii) {
        // Works from the latitude as returned, so the radii match it even where an impossible
        // latitude was replaced by 0.
        const double s = std::sin(*lat);
        if (sinLat)
            *sinLat = s;
        if (cosLat)
            *cosLat = std::cos(*lat);
        if (rho)
            *rho = m_pSpheroid->GetMeridianRadius(s);
        if (nu)
            *nu = m_pSpheroid->GetPrimeVerticalRadius(s);
    }
    return true;
}
