// NGO 1948 axes (family 13): UTM zones 31-35 on the International ellipsoid, then a quartic
// complex polynomial per axis and a similarity correction per region. The forward solves the
// polynomial for the axis coordinates by fixed-point iteration to 1 cm in both coordinates.

#include "geodesy/NgoAxes.h"

#include <cmath>
#include <complex>

#include "geodesy/Grid.h"

namespace {

using Complex = std::complex<double>;

constexpr double kUnit = 536870.912;  // scale of the polynomials' argument

struct NgoAxis {
    double origin;       // subtracted from x before scaling
    Complex c[5];        // c0 (z^4) .. c4 (z^0)
};

// Axes 1 to 7.
const NgoAxis kAxes[7] = {
    {300000, {{0.121, -0.299}, {1.767, -28.481}, {-50.956, 565.997}, {536287.325, 24053.06}, {-67496.901, -160874.047}}},
    {300000, {{0.013, -0.067}, {0.074, -5.906}, {-2.206, 118.305}, {536640.347, 4990.631}, {-70944.16, -33508.964}}},
    {400000, {{0.053, 0.184}, {0.642, 16.803}, {-17.064, -321.743}, {536523.332, -14189.735}, {30069.122, 91253.101}}},
    {900000, {{0.03, -0.17}, {0.82, -17.961}, {-16.136, 283.836}, {536488.296, 15219.978}, {7329821.436, 419391.187}}},
    {1100000, {{0.038, 0.14}, {0.994, 19.323}, {-17.076, -278.899}, {536452.414, -16389.092}, {7529815.306, 579208.227}}},
    {1300000, {{0.014, 0.008}, {0.01, -1.128}, {-0.095, 15.64}, {536660.865, 975.675}, {7728548.305, 495475.09}}},
    {1300000, {{0.042, 0.17}, {1.308, 1.308}, {-20.071, 288.252}, {536385.8, 18539.914}, {7729981.558, 417891.157}}},
};

// Similarity per region 1-11: north offset, east offset, scale and rotation.
struct NgoRegion {
    double north, east, scale, rotation;
};

const NgoRegion kRegions[11] = {
    {1.621, 1.571, 5.057, 4.218},  {0.353, 1.097, 1.648, 6.569}, {1.11, 0.234, -0.432, 3.504},
    {2.678, 1.706, 6.785, 3.732},  {2.228, 1.015, 6.012, 2.368}, {1.59, 0.941, 5.116, 2.947},
    {1.177, 0.574, 1.239, 1.888},  {1.803, 1.131, -1.242, -1.404}, {0.499, 0.503, 0.799, -1.739},
    {1.126, 0.642, 1.75, 0.805},   {0.752, 0.849, 2.292, -0.741},
};
constexpr int kUncorrectedRegion = 12;
constexpr double kNorthBase = 6800000, kEastBase = 500000, kScaleBase = 536870;

const NgoAxis* AxisOf(int axis)
{
    return axis >= 1 && axis <= 7 ? &kAxes[axis - 1] : nullptr;
}

Complex Polynomial(const NgoAxis& axis, double x, double y)
{
    const Complex z((x - axis.origin) / kUnit, y / kUnit);
    Complex p = axis.c[0];
    for (int i = 1; i < 5; ++i)
        p = p * z + axis.c[i];
    return p;
}

// UTM (easting, northing) of a polynomial value in a region.
void Similarity(int region, Complex p, double& easting, double& northing)
{
    if (region == kUncorrectedRegion) {
        easting = p.imag();
        northing = p.real();
        return;
    }
    const NgoRegion& r = kRegions[region - 1];
    const double scale = kScaleBase + r.scale;
    const double pn = p.real() / kUnit, pe = p.imag() / kUnit;
    easting = scale * pe + (r.east + kEastBase) + r.rotation * pn;
    northing = scale * pn + (r.north + kNorthBase) - r.rotation * pe;
}

// Region of a UTM position in zones 31 and 32 (12: none of the corrected regions).
int RegionOfUtm(double e, double n)
{
    if (e < 400000)
        return n < 6640000.9 ? 1 : n < 6770001.6 ? 2 : 3;
    if (e < 530001)
        return n < 6530000.7 ? 4 : n < 6640000.6 ? 5 : n < 6730001 ? 6 : n < 6930001.1 ? 7 : 8;
    return n < 6730000.1 ? 9 : n < 6900001 ? 10 : n < 7060001.6 ? 11 : kUncorrectedRegion;
}

// Region of a polynomial value of axes 1-3.
int RegionOfPolynomial(Complex p)
{
    const double east = p.imag(), north = p.real();
    if (east < -100000)
        return north < -160000 ? 1 : north < -30000 ? 2 : 3;
    if (east < 30000)
        return north < -270000 ? 4 : north < -160000 ? 5 : north < -70000 ? 6 : north < 130000 ? 7 : 8;
    return north < -70000 ? 9 : north < 100000 ? 10 : north < 260000 ? 11 : kUncorrectedRegion;
}

const char* const kAxisLabels[7] = {"NGO (Axis I)",  "NGO (Axis II)", "NGO (Axis III)", "NGO (Axis IV)",
                                    "NGO (Axis V)",  "NGO (Axis VI)", "NGO (Axis VII)"};

}  // namespace

const char* NgoAxisLabel(int axis)
{
    return axis >= 1 && axis <= 7 ? kAxisLabels[axis - 1] : nullptr;
}

bool UtmToNgoAxis(int zone, double& xOut, double& yOut, int& axisIndex, double eu, double nu)
{
    int region = kUncorrectedRegion;
    int axis = axisIndex;
    double x;
    if (zone >= 33) {
        x = nu - 7200000;
    } else {
        region = RegionOfUtm(eu, nu);
        if (region == kUncorrectedRegion) {
            x = nu - 7200000;
        } else {
            axis = (region + 4) / 4;
            x = nu - 6430000;
        }
    }
    const NgoAxis* coefficients = AxisOf(axis);
    if (!coefficients)
        return false;
    double y = eu;
    // Each round moves the guess by the misfit; the polynomial's slope is close to 1, so the
    // misfit falls by orders of magnitude per round. Both coordinates must settle.
    for (int round = 0; round < 100; ++round) {
        double e = 0, n = 0;
        Similarity(region, Polynomial(*coefficients, x, y), e, n);
        const double gn = nu - n, ge = eu - e;
        if (!std::isfinite(gn) || !std::isfinite(ge))
            return false;
        x += gn;
        y += ge;
        if (std::fabs(gn) <= 0.01 && std::fabs(ge) <= 0.01) {
            xOut = x;
            yOut = y;
            axisIndex = axis;
            return true;
        }
    }
    return false;
}

bool NgoAxisToUtm(int axis, double& eu, double& nu, double x, double y)
{
    const NgoAxis* coefficients = AxisOf(axis);
    if (!coefficients)
        return false;
    const Complex p = Polynomial(*coefficients, x, y);
    // The northern axes give UTM directly; axes 1-3 need their region's correction. Beyond
    // the corrected regions the polynomial stands uncorrected, as in the forward direction.
    Similarity(axis >= 4 ? kUncorrectedRegion : RegionOfPolynomial(p), p, eu, nu);
    return true;
}

void CGrid::NgoFromGeog(const GeogPoint& p, GridResult& r) const
{
    TransverseMercatorFromGeog(p, r);
    int axis = AxisIndex();
    double x = 0, y = 0;
    if (!UtmToNgoAxis(UtmZone13(), x, y, axis, r.easting, r.northing)) {
        r.ok = false;
        return;
    }
    r.easting = x;
    r.northing = y;
    r.axisIndex = axis;
}

void CGrid::NgoToGeog(double e, double n, GeogResult& r) const
{
    double eu = 0, nu = 0;
    if (!NgoAxisToUtm(AxisIndex(), eu, nu, e, n)) {
        r.ok = false;
        return;
    }
    TransverseMercatorToGeog(eu, nu, r);
}
