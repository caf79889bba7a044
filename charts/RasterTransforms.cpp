/*
 * Converts between image pixels and geographic degrees for a georeferenced chart.
 * GetNormalisedDefinition reads the GeoTIFF definition and corrects it, and SetUpProjection turns
 * that into the constants the formulas need. ImageToGeographic then goes from pixel to model
 * coordinates and through the projection found by FindMethod to degrees; GeographicToImage runs
 * the same steps backwards. Angles are radians inside the projection functions and degrees outside
 * them. Failures are returned as 0 or false, and the functions keep no state between calls.
 */
#include "charts/RasterTransforms.h"

#include "charts/ChartFileFormat.h"
#include "geodesy/Ostn15.h"

#include <geotiff.h>
#include <geovalues.h>

#include <cmath>
#include <limits>
#include <strings.h>

namespace {

constexpr double kDegToRad = 0.017453292519943;
// Rounded separately from kDegToRad, so a trip through both is not exact: 180 degrees comes back
// about 5e-11 degrees off.
constexpr double kRadToDeg = 57.2957795131;
constexpr double kPi = 3.14159265358979323846;
// Geodetic iterations stop at 0.001 arc-second.
constexpr double kTolerance = 4.848136811095278e-9;

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// ---------------------------------------------------------------------------------------------
// Raster to model and back.

bool RasterToModel(const RasterModel& r, double x, double y, double& X, double& Y)
{
    // These count doubles, not points: each tie point has six, the raster position in 0 to 2 and
    // the model position in 3 to 5.
    const size_t t = r.tiePoints.size();
    const size_t s = r.pixelScale.size();
    // Seven or more values mean more than one tie point. Without a pixel scale these decide alone:
    // if the interpolation refuses them, the matrix below is not tried.
    if (t >= 7 && s == 0)
        return InterpolateTiePoints(static_cast<int>(t / 6), r.tiePoints.data(), x, y, X, Y, true) == 1;
    // A 4 by 4 matrix stored by rows. The column for the third coordinate and the last two rows
    // are not used.
    if (r.transformation.size() == 16) {
        const auto& m = r.transformation;
        X = m[0] * x + m[1] * y + m[3];
        Y = m[4] * x + m[5] * y + m[7];
        return true;
    }
    if (s >= 3 && t >= 6) {
        const double i0 = r.tiePoints[0], j0 = r.tiePoints[1], x0 = r.tiePoints[3], y0 = r.tiePoints[4];
        // Rows count downwards while Y grows upwards, hence the subtraction for Y. With pixel (0,
        // 0) tied to (400000, 100000) and a scale of 10, pixel (5, 3) lies at (400050, 99970).
        X = (x - i0) * r.pixelScale[0] + x0;
        Y = y0 - (y - j0) * r.pixelScale[1];
        return true;
    }
    return false;
}

// The three forms are tried in the same order and under the same conditions as in RasterToModel.
// If the two differed, a chart carrying several forms would not return to the pixel it started
// from.
bool ModelToRaster(const RasterModel& r, double X, double Y, double& x, double& y)
{
    const size_t t = r.tiePoints.size();
    const size_t s = r.pixelScale.size();
    if (t >= 7 && s == 0)
        return InterpolateTiePoints(static_cast<int>(t / 6), r.tiePoints.data(), X, Y, x, y, false) == 1;
    if (r.transformation.size() == 16) {
        const auto& m = r.transformation;
        // Picks the six used terms in the order InvertGeoTransform expects: x factor, y factor and
        // offset for X, then the same for Y.
        const double forward[6] = {m[0], m[1], m[3], m[4], m[5], m[7]};
        double inverse[6];
        if (!InvertGeoTransform(forward, inverse)) return false;
        x = inverse[0] * X + inverse[1] * Y + inverse[2];
        y = inverse[3] * X + inverse[4] * Y + inverse[5];
        return true;
    }
    if (s >= 3 && t >= 6) {
        const double sx = r.pixelScale[0], sy = r.pixelScale[1];
        if (sx == 0 || sy == 0) return false;  // a zero scale has no inverse
        const double i0 = r.tiePoints[0], j0 = r.tiePoints[1], x0 = r.tiePoints[3], y0 = r.tiePoints[4];
        x = (X - x0) / sx + i0;
        y = j0 - (Y - y0) / sy;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Mercator (code 7). Positions in radians.

// Isometric latitude of a latitude.
double Psi(const ProjectionConstants& p, double phi)
{
    // Infinite at the poles, where the sine is 1 or -1, so callers must keep phi inside them. With
    // e = 0, a sphere, the second term vanishes.
    const double s = std::sin(phi);
    return std::atanh(s) - p.e * std::atanh(p.e * s);
}

// The latitude whose isometric latitude is psi, by Newton's method on tau = tan(phi) (the
// method of Karney, "Transverse Mercator with an accuracy of a few nanometers", 2011): two
// iterations give full precision at every latitude. The old fixed-point iteration diverged
// above about 73 degrees and returned the equator.
bool InverseIsometricLatitude(const ProjectionConstants& p, double psi, double& phi)
{
    const double taup = std::sinh(psi);
    const double e2m = 1 - p.e2;
    // Starting value: beyond 70 the limit for latitudes near the pole is used, elsewhere the
    // small-angle ratio.
    double tau = std::fabs(taup) > 70 ? taup * std::exp(p.e * std::atanh(p.e)) : taup / e2m;
    // About 1.5e-9, growing with taup. Newton's method roughly squares the error at each step, so
    // once a step is this small the value it produced is already at full precision.
    const double stol = std::sqrt(std::numeric_limits<double>::epsilon()) / 10 * std::fmax(1.0, std::fabs(taup));
    for (int i = 0; i < 10; ++i) {
        const double tau1 = std::hypot(1.0, tau);
        const double sig = std::sinh(p.e * std::atanh(p.e * tau / tau1));
        const double taupa = std::hypot(1.0, sig) * tau - sig * tau1;
        const double dtau = (taup - taupa) * (1 + e2m * tau * tau) / (e2m * tau1 * std::hypot(1.0, taupa));
        tau += dtau;
        // An extreme northing overflows sinh; the result is then refused here and not returned as
        // a latitude.
        if (!std::isfinite(tau)) return false;
        if (std::fabs(dtau) < stol) {
            phi = std::atan(tau);
            return true;
        }
    }
    return false;
}

// Scale along the Mercator's parallels: the radius (scaled to a standard parallel) times the
// scale factor of key 3092, which must not be left out.
double MercatorScale(const ProjectionConstants& p)
{
    // A scale factor of zero or less counts as 1. R already includes the standard parallel, so the
    // two multiply.
    return p.R * (p.k0 > 0 ? p.k0 : 1.0);
}

// The unused COSTN15 parameter gives the function the signature that the table of methods needs.
// The longitude is not brought back into -180 to 180 degrees.
bool MercatorToGeographic(const ProjectionConstants& p, const COSTN15*, double E, double N, double& lam, double& phi)
{
    const double r = MercatorScale(p);
    if (r == 0) return false;
    if (!InverseIsometricLatitude(p, (N - p.falseNorthing) / r, phi)) return false;
    lam = (E - p.falseEasting) / r + p.lambda0;
    return true;
}

bool MercatorToModel(const ProjectionConstants& p, const COSTN15*, double lam, double phi, double& E, double& N)
{
    // At the pole the isometric latitude is infinite, so there is no northing to return.
    if (std::fabs(phi) >= kPi / 2) return false;
    const double r = MercatorScale(p);
    E = (lam - p.lambda0) * r + p.falseEasting;
    N = r * Psi(p, phi) + p.falseNorthing;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Transverse Mercator (code 1), Redfearn's series.

bool TransverseMercatorToGeographic(const ProjectionConstants& p, const COSTN15*, double E, double N, double& lam,
                                    double& phi)
{
    if (p.k0 == 0) return false;
    // Distance along the meridian from the equator. M0 is added because northings count from the
    // origin latitude: a northing equal to the false northing gives m = M0, and so the origin
    // latitude as footpoint.
    const double m = (N - p.falseNorthing) / p.k0 + p.M0;
    double fp = 0;  // footpoint latitude
    if (m != 0) {
        // The old guard tested m and the false northing together; a point on the equator of
        // a chart with a false northing divided 0 by 0.
        fp = 1.0;
        bool converged = false;
        for (int i = 0; i < 100 && !converged; ++i) {
            const double arc = p.MeridianArc(fp);
            if (arc == 0) return false;
            // The arc is nearly proportional to the latitude, so scaling by m / arc closes in
            // quickly. Starting from 1 also serves the southern hemisphere, as a negative m turns
            // the sign in the first step.
            const double next = fp * m / arc;
            converged = std::fabs(next - fp) <= kTolerance;
            fp = next;
        }
        if (!converged) return false;  // never a latitude of 0 passed off as a result
    }
    const double t = std::tan(fp), T = t * t;
    const double s = std::sin(fp), c = std::cos(fp);
    const double W = 1 - p.e2 * s * s;
    const double nu = p.a / std::sqrt(W);
    const double rho = (1 - p.e2) * p.a / std::pow(W, 1.5);
    // Distance from the central meridian in units of nu, the variable of the series below.
    const double x = (E - p.falseEasting) / (p.k0 * nu);
    // The ratio of the two radii of curvature, not the isometric latitude that has the same name
    // in the Mercator functions.
    const double psi = nu / rho;
    const double x2 = x * x;

    phi = fp - t * psi * x2 / 2 * (1 - x2 / 12 * (9 * psi * (1 - T) - 4 * psi * psi + 12 * T));
    lam = p.lambda0 + (x / c) * (1 - x2 / 6 * (psi + 2 * T) +
                                 x2 * x2 / 120 *
                                     (psi * psi * (9 - 68 * T) - 4 * psi * psi * psi * (1 - 6 * T) + 72 * psi * T +
                                      24 * T * T));
    // One turn is enough near the central meridian: 177 degrees plus 5 gives 182, which becomes
    // -178.
    if (lam > kPi) lam -= 2 * kPi;
    else if (lam < -kPi) lam += 2 * kPi;
    return Finite(lam, phi);
}

bool TransverseMercatorToModel(const ProjectionConstants& p, const COSTN15*, double lam, double phi, double& E,
                               double& N)
{
    if (std::fabs(phi) >= kPi / 2) return false;
    const double t = std::tan(phi), T = t * t;
    const double s = std::sin(phi), c = std::cos(phi);
    const double W = 1 - p.e2 * s * s;
    const double nu = p.a / std::sqrt(W);
    const double rho = (1 - p.e2) * p.a / std::pow(W, 1.5);
    const double psi = nu / rho;
    // Takes the short way round the date line. With the central meridian at 177 degrees, longitude
    // -179 first gives -356 and then 4.
    double dl = lam - p.lambda0;
    if (dl > kPi) dl -= 2 * kPi;
    else if (dl < -kPi) dl += 2 * kPi;
    // The third is taken out here so the series can share D: D / 4 stands for a factor of 1/12, D
    // / 2 for 1/6 and 3 * D * D / 40 for 1/120.
    const double D = dl * dl * c * c / 3;

    N = p.k0 * (p.MeridianArc(phi) - p.M0 + nu * s * c * dl * dl / 2 * (1 + D / 4 * (4 * psi * psi + psi - T))) +
        p.falseNorthing;
    E = p.k0 * nu * dl * c *
            (1 + D / 2 * (psi - T) +
             3 * D * D / 40 * (4 * psi * psi * psi * (1 - 6 * T) + psi * psi * (1 + 8 * T) - 2 * psi * T + T * T)) +
        p.falseEasting;
    return Finite(E, N);
}

// ---------------------------------------------------------------------------------------------
// The British National Grid (transverse Mercator on OSGB 1936): through OSTN15 to and from
// ETRS89 inside its grids, with the series on the stated ellipsoid outside them.

bool BritishGridToGeographic(const ProjectionConstants& p, const COSTN15* ostn, double E, double N, double& lam,
                             double& phi)
{
    // GridToEtrs89 takes the latitude before the longitude, the reverse of the functions here.
    // With no grid object, or when it reports failure, the series takes over.
    if (ostn && ostn->GridToEtrs89(E, N, phi, lam)) return true;
    return TransverseMercatorToGeographic(p, ostn, E, N, lam, phi);
}

bool BritishGridToModel(const ProjectionConstants& p, const COSTN15* ostn, double lam, double phi, double& E, double& N)
{
    // Must fall back in the same way as the other direction, or a point would go out by one method
    // and return by the other.
    if (ostn && ostn->Etrs89ToGrid(phi, lam, E, N)) return true;
    return TransverseMercatorToModel(p, ostn, lam, phi, E, N);
}

// ---------------------------------------------------------------------------------------------
// The projections by code; a code not in the table leaves model coordinates as degrees.

using ToGeographic = bool (*)(const ProjectionConstants&, const COSTN15*, double, double, double&, double&);
using ToModel = bool (*)(const ProjectionConstants&, const COSTN15*, double, double, double&, double&);

// One projection: the code and datum it applies to, and its two directions, which must be inverses
// of each other.
struct ProjectionMethod {
    int16_t code;
    int16_t datum;  // 0: any datum
    ToGeographic toGeographic;
    ToModel toModel;
};

// The order matters because FindMethod takes the first match. The row for OSGB 1936 has to precede
// the transverse Mercator for any datum, which would otherwise catch British charts as well.
constexpr ProjectionMethod kMethods[] = {
    {CT_Mercator, 0, MercatorToGeographic, MercatorToModel},
    {CT_TransverseMercator, Datum_OSGB_1936, BritishGridToGeographic, BritishGridToModel},
    {CT_TransverseMercator, 0, TransverseMercatorToGeographic, TransverseMercatorToModel},
};

const ProjectionMethod* FindMethod(const ProjectionConstants& p)
{
    for (const auto& m : kMethods)
        if (m.code == p.projectionCode && (m.datum == 0 || m.datum == p.datumCode)) return &m;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Definition corrections.

void SetParameter(GTIFDefn& d, int index, int key, double value)
{
    // The index is not checked here; callers keep it below MAX_GTIF_PROJPARMS.
    d.ProjParm[index] = value;
    d.ProjParmId[index] = key;
}

// The seven parameters of a Mercator or transverse Mercator in libgeotiff's usual order.
void SetSevenParameters(GTIFDefn& d, short coordTrans, double lat0, double lon0, double k0, double fe, double fn)
{
    d.CTProjection = coordTrans;
    // Clears all slots first, so nothing from the file's own definition survives. Slots 2 and 3
    // stay with key 0, which SetUpProjection passes over, and still count among the seven.
    for (int i = 0; i < MAX_GTIF_PROJPARMS; ++i) SetParameter(d, i, 0, 0.0);
    SetParameter(d, 0, ProjNatOriginLatGeoKey, lat0);
    SetParameter(d, 1, ProjNatOriginLongGeoKey, lon0);
    SetParameter(d, 4, ProjScaleAtNatOriginGeoKey, k0);
    SetParameter(d, 5, ProjFalseEastingGeoKey, fe);
    SetParameter(d, 6, ProjFalseNorthingGeoKey, fn);
    d.nParms = 7;
}

bool EqualsIgnoringCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

bool StartsIgnoringCase(const std::string& a, const char* prefix)
{
    return strncasecmp(a.c_str(), prefix, std::char_traits<char>::length(prefix)) == 0;
}

double* FindParameter(GTIFDefn& d, int key)
{
    // Bounded by the array as well as by nParms, since the count comes with the definition. The
    // pointer leads into d, so writing through it changes the definition.
    for (int i = 0; i < d.nParms && i < MAX_GTIF_PROJPARMS; ++i)
        if (d.ProjParmId[i] == key) return &d.ProjParm[i];
    return nullptr;
}

}  // namespace

// Distance from the equator to phi along the meridian, negative in the south. It needs a and A0 to
// A6 to be set. On a sphere A0 is 1 and the others are 0, which leaves a * phi.
double ProjectionConstants::MeridianArc(double phi) const
{
    return a * (A0 * phi - A2 * std::sin(2 * phi) + A4 * std::sin(4 * phi) - A6 * std::sin(6 * phi));
}

void ApplyDefinitionCorrections(GTIFDefn& d, const std::string& citation, const double* stdParallel1)
{
    // Fills in a UTM zone whose projection the definition leaves open. Zone 31 gives 31 * 6 - 183
    // = 3 degrees for the central meridian; southern zones get a false northing of 10000000 so
    // that northings stay positive.
    if ((d.MapSys == MapSys_UTM_North || d.MapSys == MapSys_UTM_South) &&
        (d.CTProjection == 0 || d.CTProjection == KvUserDefined)) {
        SetSevenParameters(d, CT_TransverseMercator, 0.0, d.Zone * 6.0 - 183.0, 0.9996, 500000.0,
                           d.MapSys == MapSys_UTM_South ? 10000000.0 : 0.0);
    }

    // Web charts: the spherical Mercator, on a sphere whatever the keys say of the ellipsoid.
    if (EqualsIgnoringCase(citation, "WGS 84 / Pseudo-Mercator") ||
        StartsIgnoringCase(citation, "WGS84 based Mercator (spherical formulation)") || d.PCS == 3857) {
        // Equal axes are what makes SetUpProjection choose e = 0, and with it the spherical
        // formulas.
        d.SemiMajor = d.SemiMinor = 6378137.0;
        SetSevenParameters(d, CT_Mercator, 0.0, 0.0, 1.0, 0.0, 0.0);
    } else if (EqualsIgnoringCase(citation, "OSGB 1936 / British National Grid")) {
        d.SemiMajor = 6378137.0;
        d.SemiMinor = 6356752.0;
        // The datum is what leads FindMethod to the row that goes through OSTN15; the projection
        // code alone would give the plain series.
        d.Datum = Datum_OSGB_1936;
        SetSevenParameters(d, CT_TransverseMercator, 49.0, -2.0, 0.9996012717, 400000.0, -100000.0);
    } else if (d.CTProjection == CT_Mercator && stdParallel1) {
        // Mercator (variant B): the standard parallel scales the projection. It is known by
        // its citation text, and any Mercator with key 3078 and no origin latitude of its own
        // is the same projection.
        double* lat0 = FindParameter(d, ProjNatOriginLatGeoKey);
        // An origin latitude other than 0 is kept unless the citation names variant B. The
        // parallel is stored as the origin latitude because SetUpProjection derives the Mercator
        // radius from it: on a sphere, a parallel of 60 degrees halves R.
        if (EqualsIgnoringCase(citation, "WGS 84 / Mercator (variant B)") || !lat0 || *lat0 == 0) {
            if (lat0) *lat0 = *stdParallel1;
            else if (d.nParms < MAX_GTIF_PROJPARMS) SetParameter(d, d.nParms++, ProjNatOriginLatGeoKey, *stdParallel1);
        }
    }
}

int GetNormalisedDefinition(GTIF* gtif, GTIFDefn* definition)
{
    // Returns 0 without a file, a definition or a usable coordinate system, and 1 once the
    // corrections are applied.
    if (!gtif || !definition) return 0;
    if (!GTIFGetDefn(gtif, definition) || !definition->DefnSet) return 0;

    std::string citation;
    int size = 0;
    tagtype_t type = TYPE_UNKNOWN;
    const int count = GTIFKeyInfo(gtif, static_cast<geokey_t>(chartfile::kCitationKey), &size, &type);
    if (count > 0 && type == TYPE_ASCII) {
        // One character more than the key holds, so the text is terminated in any case; c_str()
        // then drops what follows the first zero byte.
        std::string text(static_cast<size_t>(count) + 1, '\0');
        GTIFKeyGetASCII(gtif, static_cast<geokey_t>(chartfile::kCitationKey), text.data(), count + 1);
        citation = text.c_str();
    }
    double parallel = 0;
    // A missing key is passed on as a null pointer, which keeps it apart from a parallel stated as
    // 0.
    const bool hasParallel =
        GTIFKeyGetDOUBLE(gtif, static_cast<geokey_t>(chartfile::kStdParallel1Key), &parallel, 0, 1) == 1;
    ApplyDefinitionCorrections(*definition, citation, hasParallel ? &parallel : nullptr);
    return 1;
}

ProjectionConstants SetUpProjection(const GTIFDefn& d)
{
    ProjectionConstants p;
    p.projectionCode = d.CTProjection;
    p.datumCode = d.Datum;

    double inverseFlattening = 298.257223563;
    // Without both axes the WGS 84 radius and flattening are used together, never one stated axis
    // with an assumed partner.
    if (d.SemiMajor == 0 || d.SemiMinor == 0) {
        p.a = 6378137.0;
    } else {
        p.a = d.SemiMajor;
        p.b = d.SemiMinor;
        // A sphere has no flattening (a 1/f of infinity): e = 0.
        inverseFlattening = p.a == p.b ? std::numeric_limits<double>::infinity() : p.a / (p.a - p.b);
    }
    // For a sphere this is 1 / infinity = 0, so e2 and e become exactly 0.
    const double f = 1 / inverseFlattening;
    p.e2 = 2 * f - f * f;
    p.e = std::sqrt(p.e2);

    // Angles are converted from degrees, while offsets and the scale factor are taken as they are.
    // A parameter that is absent keeps the default of ProjectionConstants.
    for (int i = 0; i < d.nParms && i < MAX_GTIF_PROJPARMS; ++i) {
        const double v = d.ProjParm[i];
        switch (d.ProjParmId[i]) {
        case ProjNatOriginLongGeoKey: p.lambda0 = v * kDegToRad; break;
        case ProjNatOriginLatGeoKey: p.phi0 = v * kDegToRad; break;
        case ProjFalseEastingGeoKey: p.falseEasting = v; break;
        case ProjFalseNorthingGeoKey: p.falseNorthing = v; break;
        case ProjScaleAtNatOriginGeoKey: p.k0 = v; break;
        default: break;
        }
    }

    p.sinPhi0 = std::sin(p.phi0);
    p.cosPhi0 = std::cos(p.phi0);
    p.tanPhi0 = p.cosPhi0 == 0 ? 0 : std::tan(p.phi0);
    const double W = 1 - p.e2 * p.sinPhi0 * p.sinPhi0;
    if (W > 0) {
        p.m0 = p.cosPhi0 / std::sqrt(W);
        p.nu0 = p.a / std::sqrt(W);
        p.rho0 = (1 - p.e2) * p.a / std::pow(W, 1.5);
    }
    const double e4 = p.e2 * p.e2, e6 = e4 * p.e2;
    p.A0 = 1 - p.e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256;
    p.A2 = 3.0 / 8 * (p.e2 + e4 / 4 + 15 * e6 / 128);
    p.A4 = 15.0 / 256 * (e4 + 3 * e6 / 4);
    p.A6 = 35 * e6 / 3072;
    // Comes after a, phi0 and the four coefficients because MeridianArc reads them all. M0 is 0
    // when the origin is on the equator.
    p.M0 = p.MeridianArc(p.phi0);
    // A Mercator with a standard parallel at phi0 is scaled from that parallel; its northings
    // still count from the equator.
    p.R = p.phi0 != 0 ? p.a * p.m0 : p.a;
    return p;
}

// On entry x and y are column and row, on success longitude and latitude in degrees. They are
// written only at the end, so a failure leaves them unchanged.
int ImageToGeographic(const ChartGeoreference& geo, double& x, double& y, const COSTN15* ostn)
{
    double E = 0, N = 0;
    if (!Finite(x, y) || !RasterToModel(geo.raster, x, y, E, N) || !Finite(E, N)) return 0;
    const ProjectionMethod* method = FindMethod(geo.projection);
    // No projection applies, so the model coordinates are already longitude and latitude in
    // degrees.
    if (!method) {
        x = E;
        y = N;
        return 1;
    }
    double lam = 0, phi = 0;
    if (!method->toGeographic(geo.projection, ostn, E, N, lam, phi) || !Finite(lam, phi)) return 0;
    x = lam * kRadToDeg;
    y = phi * kRadToDeg;
    return 1;
}

// The reverse of ImageToGeographic: x and y enter as longitude and latitude in degrees, leave as
// column and row with fractions, and are unchanged on failure.
int GeographicToImage(const ChartGeoreference& geo, double& x, double& y, const COSTN15* ostn)
{
    if (!Finite(x, y)) return 0;
    // These stay in degrees if no method is found, matching the other direction.
    double E = x, N = y;
    if (const ProjectionMethod* method = FindMethod(geo.projection)) {
        if (!method->toModel(geo.projection, ostn, x * kDegToRad, y * kDegToRad, E, N)) return 0;
    }
    double col = 0, row = 0;
    if (!Finite(E, N) || !ModelToRaster(geo.raster, E, N, col, row) || !Finite(col, row)) return 0;
    x = col;
    y = row;
    return 1;
}

int InterpolateTiePoints(int count, const double* tie, double x, double y, double& outX, double& outY, bool toModel)
{
    // Three tie points are handled, as a corner with one neighbour along each axis; other counts
    // are refused.
    if (count != 3 || !tie) return 0;
    // P is where a point comes from, Q where it goes, for each of the three tie points.
    const int from = toModel ? 0 : 3, to = toModel ? 3 : 0;
    auto P = [&](int i, int axis) { return tie[6 * i + from + axis]; };
    auto Q = [&](int i, int axis) { return tie[6 * i + to + axis]; };
    int across = 0, down = 0;  // the tie points spanning the columns and the rows
    // Point 0 has to be the corner. The point sharing its second coordinate spans the columns, the
    // one sharing its first spans the rows. The comparison is exact and uses the side being
    // converted from, so both sides must be aligned for both directions to work.
    if (P(0, 0) == P(1, 0) && P(0, 1) == P(2, 1)) {
        across = 2;
        down = 1;
    } else if (P(0, 0) == P(2, 0) && P(0, 1) == P(1, 1)) {
        across = 1;
        down = 2;
    } else {
        return 0;
    }
    const double dx = P(across, 0) - P(0, 0), dy = P(down, 1) - P(0, 1);
    if (dx == 0 || dy == 0) return 0;  // coincident tie points span nothing
    // Each axis is interpolated alone, and points outside are extrapolated. With pixels (0, 0),
    // (100, 0), (0, 50) tied to (1, 51), (2, 51), (1, 50), pixel (25, 10) gives 1.25 and 10 / 50 *
    // (50 - 51) + 51 = 50.8.
    outX = (x - P(0, 0)) / dx * (Q(across, 0) - Q(0, 0)) + Q(0, 0);
    outY = (y - P(0, 1)) / dy * (Q(down, 1) - Q(0, 1)) + Q(0, 1);
    return 1;
}

// Inverts X = in[0] * x + in[1] * y + in[2] and Y = in[3] * x + in[4] * y + in[5]. For {10, 0,
// 400000, 0, -10, 100000} the determinant is -100 and the result {0.1, 0, -40000, 0, -0.1, 10000},
// which takes (400050, 99970) back to (5, 3).
int InvertGeoTransform(const double in[6], double out[6])
{
    const double det = in[0] * in[4] - in[1] * in[3];
    // The limit is absolute, so it depends on the model's units: square pixels of 1e-5 degrees
    // give 1e-10 and pass.
    if (std::fabs(det) < 1e-15) return 0;
    out[0] = in[4] / det;
    out[1] = -in[1] / det;
    out[2] = (in[1] * in[5] - in[2] * in[4]) / det;
    out[3] = -in[3] / det;
    out[4] = in[0] / det;
    out[5] = (in[2] * in[3] - in[0] * in[5]) / det;
    return 1;
}
