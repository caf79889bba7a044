// Danish System 34 (family 14): UTM zone 32 on the International ellipsoid, then the cubic
// complex polynomial of the region (Jylland or Sjælland) that the Danish survey fitted to the
// old grid. The two directions are separate fits: the inverse returns the forward's input
// within about 0.5 m (the fit's own accuracy), not to the millimetre.

#include <complex>

#include "geodesy/Grid.h"

namespace {

using Complex = std::complex<double>;

struct System34Region {
    double originNorthing, originEasting;  // UTM origin of the forward polynomial
    Complex forward[4];                    // coefficients of z^0 .. z^3 (real: north, imaginary: east)
    Complex inverse[4];
};

// The inverse is evaluated at (N - 200000) + i (E + 200000).
constexpr double kInverseNorthOffset = 200000, kInverseEastOffset = 200000;

const System34Region kRegions[2] = {
    {6231000,
     530000,
     {{199371.14647, -265381.72775},
      {1.0001365021, 0.019995520454},
      {-1.648605326e-11, 3.4452862838e-10},
      {-1.8877421278e-17, -9.6740792784e-17}},
     {{6232935.0512, 595335.58288},
      {0.99950870832, -0.019984265541},
      {-2.27324697e-11, -3.3921905837e-10},
      {2.6264691305e-17, 9.4810550416e-17}}},
    {6131000,
     678000,
     {{96432.190004, -119353.22229},
      {0.99980074884, 0.019555849611},
      {-7.207782018e-12, 2.1675209626e-09},
      {6.2510854612e-17, -2.521500272e-16}},
     {{6232935.6122, 595335.3482},
      {0.9994550822, -0.019979251874},
      {-7.3897597436e-11, -2.0717946709e-09},
      {-5.2080308192e-17, 2.5703781294e-16}}},
};

Complex Cubic(const Complex (&c)[4], Complex z)
{
    return ((c[3] * z + c[2]) * z + c[1]) * z + c[0];
}

const System34Region* RegionOf(int index)
{
    return index == 0 || index == 1 ? &kRegions[index] : nullptr;
}

}  // namespace

void CGrid::System34FromGeog(const GeogPoint& p, GridResult& r) const
{
    const System34Region* region = RegionOf(AxisIndex());
    if (!region) {
        r.ok = false;
        return;
    }
    TransverseMercatorFromGeog(p, r);
    const Complex z(r.northing - region->originNorthing, r.easting - region->originEasting);
    const Complex grid = Cubic(region->forward, z);
    r.northing = grid.real();
    r.easting = grid.imag();
}

void CGrid::System34ToGeog(double easting, double northing, GeogResult& r) const
{
    const System34Region* region = RegionOf(AxisIndex());
    if (!region) {
        r.ok = false;
        return;
    }
    const Complex utm = Cubic(region->inverse, Complex(northing - kInverseNorthOffset, easting + kInverseEastOffset));
    TransverseMercatorToGeog(utm.imag(), utm.real(), r);
}
