#include "geodesy/DatumTransforms.h"

#include "geodesy/DatumCatalogue.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/Spheroid.h"
#include "geodesy/testdata/ReferenceTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using geodesy::kDegree;
using geodesy::test::ReadReferenceTable;

HelmertBlock BlockOf(const HelmertRow& r)
{
    HelmertBlock h;
    h.dX = r.dX, h.dY = r.dY, h.dZ = r.dZ, h.rX = r.rX, h.rY = r.rY, h.rZ = r.rZ, h.scale = r.scale;
    h.convention = r.convention;
    return h;
}

// Every seven-parameter row of both tables against PROJ's helmert operation with the
// convention the row names: checks the formula and the copy of each row together.
TEST(Helmert, EveryCatalogueRowAgreesWithProjToATenthOfAMillimetre)
{
    const auto rows = ReadReferenceTable("datum_helmert_rows.txt");
    ASSERT_EQ(rows.size(), 3 * (HelmertTableRows().size() + DatumToDatumRows().size()));
    for (const auto& r : rows) {
        const auto table = r[0] == 1 ? HelmertTableRows() : DatumToDatumRows();
        const auto index = static_cast<std::size_t>(r[1]);
        ASSERT_LT(index, table.size());
        SCOPED_TRACE(testing::Message() << "table " << r[0] << " row " << index);
        double x, y, z;
        HelmertTransform(BlockOf(table[index]), 1, r[2], r[3], r[4], x, y, z, 2026);
        EXPECT_NEAR(x, r[5], 1e-4);
        EXPECT_NEAR(y, r[6], 1e-4);
        EXPECT_NEAR(z, r[7], 1e-4);
    }
}

TEST(Helmert, RowsWithAnEpsgCounterpartAgreeWithProjsEpsgDefinition)
{
    // The catalogue runs these rows the reverse way of EPSG with the signs reversed (PROJ
    // applies the exact inverse: a few millimetres apart), and its parameters are rounded
    // differently: row 5's rotations and scale move a position by up to 2 cm, row 22's
    // translations (-564.557 against EPSG's 564.6 m) by up to 5 cm.
    const auto rows = ReadReferenceTable("datum_helmert_epsg.txt");
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& r : rows) {
        const double tolerance = r[1] == 5 ? 0.02 : 0.05;  // metres
        const HelmertRow& row = HelmertTableRows()[static_cast<std::size_t>(r[1])];
        SCOPED_TRACE(testing::Message() << "row " << r[1] << " EPSG " << r[2]);
        CSpheroid from, to;
        ASSERT_TRUE(from.SetSpheroid(row.fromSpheroid));
        ASSERT_TRUE(to.SetSpheroid(row.toSpheroid));
        double x, y, z, tx, ty, tz, lat = r[3] * kDegree, lon, h;
        GeogToGeocentric(from, r[3] * kDegree, r[4] * kDegree, r[5], x, y, z);
        HelmertTransform(BlockOf(row), 1, x, y, z, tx, ty, tz, 2026);
        ASSERT_TRUE(to.GeocentricToGeog(tx, ty, tz, lat, lon, h));
        const double metresPerDegree = 111320;
        EXPECT_NEAR(lat / kDegree, r[6], tolerance / metresPerDegree);
        EXPECT_NEAR(lon / kDegree, r[7], tolerance / metresPerDegree / std::cos(lat));
        EXPECT_NEAR(h, r[8], tolerance);
    }
}

TEST(Helmert, OsgbExampleAndTheSignReversedDirection)
{
    const HelmertRow& row = HelmertTableRows()[5];
    CSpheroid wgs, airy;
    ASSERT_TRUE(wgs.SetSpheroid(row.fromSpheroid));
    ASSERT_TRUE(airy.SetSpheroid(row.toSpheroid));
    double x, y, z, tx, ty, tz, lat = 52.658 * kDegree, lon, h;
    GeogToGeocentric(wgs, 52.658 * kDegree, 1.717 * kDegree, 0, x, y, z);
    HelmertTransform(BlockOf(row), 1, x, y, z, tx, ty, tz, 2026);
    ASSERT_TRUE(airy.GeocentricToGeog(tx, ty, tz, lat, lon, h));
    EXPECT_NEAR(lat / kDegree, 52.657592, 5e-7);
    EXPECT_NEAR(lon / kDegree, 1.718870, 5e-7);
    EXPECT_NEAR(h, -44.69, 0.02);
    // Direction -1 reverses every sign: not the exact inverse, but within a few centimetres
    // for these parameters.
    double bx, by, bz;
    HelmertTransform(BlockOf(row), -1, tx, ty, tz, bx, by, bz, 2026);
    EXPECT_NEAR(bx, x, 0.05);
    EXPECT_NEAR(by, y, 0.05);
    EXPECT_NEAR(bz, z, 0.05);
    EXPECT_GT(std::hypot(bx - x, by - y, bz - z), 1e-4);
}

TEST(Helmert, RatesMoveTheParametersFromTheReferenceEpoch)
{
    HelmertBlock h;
    h.dX = 1;
    h.rates[0] = 0.5;  // m per year
    h.rates[6] = 0.1;  // ppm per year
    h.referenceEpoch = 2020;
    h.fixedEpoch = 2024;
    h.timeDependent = 1;
    double x, y, z;
    h.useFixedEpoch = 1;
    HelmertTransform(h, 1, 1e6, 0, 0, x, y, z, 2030);
    EXPECT_NEAR(x, 1e6 * (1 + 0.4e-6) + 3, 1e-9);  // the fixed epoch, whatever today is
    h.useFixedEpoch = 0;
    HelmertTransform(h, 1, 1e6, 0, 0, x, y, z, 2030);
    EXPECT_NEAR(x, 1e6 * (1 + 1e-6) + 6, 1e-9);  // today
    h.timeDependent = 0;
    HelmertTransform(h, 1, 1e6, 0, 0, x, y, z, 2030);
    EXPECT_NEAR(x, 1e6 + 1, 1e-9);  // rates ignored
}

TEST(Helmert, DecimalYearOfALocalDate)
{
    std::tm t{};
    t.tm_year = 2024 - 1900;  // a leap year
    t.tm_mon = 6;
    t.tm_mday = 2;  // day 184
    t.tm_hour = 12;
    t.tm_isdst = -1;
    EXPECT_NEAR(DecimalYear(std::mktime(&t)), 2024 + (183 + 0.5) / 366, 1e-9);
}

TEST(Norway, PolynomialBelow62NorthSetAbove65AndTheBlendBetween)
{
    const HelmertRow& row = NorwayRows()[0];
    const HelmertBlock h = BlockOf(row);
    CSpheroid wgs, ed50;
    ASSERT_TRUE(wgs.SetSpheroid(row.fromSpheroid));
    ASSERT_TRUE(ed50.SetSpheroid(row.toSpheroid));
    const double lon = 8 * kDegree;
    auto helmertOnly = [&](double lat, double& outLat, double& outLon) {
        double x, y, z, tx, ty, tz, hh;
        GeogToGeocentric(wgs, lat, lon, 0, x, y, z);
        HelmertTransform(h, 1, x, y, z, tx, ty, tz, 2026);
        outLat = lat;
        ASSERT_TRUE(ed50.GeocentricToGeog(tx, ty, tz, outLat, outLon, hh));
    };

    // 61.9°N: the Helmert result plus the polynomial.
    double lat, lonOut, height, hLat, hLon, pLat, pLon;
    NorwayTransform(h, wgs, ed50, 1, 1, 61.9 * kDegree, lon, 0, lat, lonOut, height, 2026);
    helmertOnly(61.9 * kDegree, hLat, hLon);
    PolynomialShift(pLat, pLon, 1, hLat, hLon);
    EXPECT_DOUBLE_EQ(lat, pLat);
    EXPECT_DOUBLE_EQ(lonOut, pLon);
    EXPECT_GT(std::fabs(pLat - hLat), 1e-8);

    // 65.1°N: the Helmert result moved by the northern set (a few metres).
    auto northSet = [&](double atLat, double atLon, double& outLat, double& outLon) {
        double x, y, z, nx, ny, nz, hh;
        GeogToGeocentric(ed50, atLat, atLon, 0, x, y, z);
        NorwayNorthShift(1, x, y, z, nx, ny, nz);
        outLat = atLat;
        ASSERT_TRUE(ed50.GeocentricToGeog(nx, ny, nz, outLat, outLon, hh));
    };
    NorwayTransform(h, wgs, ed50, 1, 1, 65.1 * kDegree, lon, 0, lat, lonOut, height, 2026);
    helmertOnly(65.1 * kDegree, hLat, hLon);
    double nLat, nLon;
    northSet(hLat, hLon, nLat, nLon);
    EXPECT_NEAR(lat, nLat, 1e-10);
    EXPECT_NEAR(lonOut, nLon, 1e-10);
    EXPECT_GT(std::fabs(lat - hLat), 1e-7);

    // 63.5°N: halfway (F = 0.5 up to the Helmert step's change of latitude) between the
    // polynomial at 62°N and the northern set at 65°N.
    NorwayTransform(h, wgs, ed50, 1, 1, 63.5 * kDegree, lon, 0, lat, lonOut, height, 2026);
    helmertOnly(63.5 * kDegree, hLat, hLon);
    double sLat, sLon;
    PolynomialShift(sLat, sLon, 1, 62 * kDegree, hLon);
    northSet(65 * kDegree, hLon, nLat, nLon);
    const double f = (hLat - 62 * kDegree) / (3 * kDegree);
    EXPECT_NEAR(f, 0.5, 2e-4);
    EXPECT_NEAR(lat, sLat + (nLat - sLat) * f, 1e-10);
    EXPECT_NEAR(lonOut, sLon + (nLon - sLon) * f, 1e-10);

    // Each band comes back through direction -1 to within a few centimetres.
    for (double startDeg : {61.9, 63.5, 65.1}) {
        double fwdLat, fwdLon, fwdH, backLat, backLon, backH;
        NorwayTransform(h, wgs, ed50, 1, 1, startDeg * kDegree, lon, 0, fwdLat, fwdLon, fwdH, 2026);
        NorwayTransform(h, wgs, ed50, 1, -1, fwdLat, fwdLon, fwdH, backLat, backLon, backH, 2026);
        EXPECT_NEAR(backLat / kDegree, startDeg, 1e-6) << startDeg;
        EXPECT_NEAR(backLon, lon, 1e-6 * kDegree) << startDeg;
    }
}

TEST(Affine, IdentityPlusOriginAndTheExactInverse)
{
    AffineBlock a;
    a.e0 = 1000;
    a.n0 = -2000;
    a.rotation = 0;
    a.scale1 = a.scale2 = 0;
    a.DeriveMatrix();
    EXPECT_EQ(a.scale1, 1);
    EXPECT_EQ(a.scale2, 1);
    double e, n;
    ASSERT_TRUE(AffineGridShift(1, a, 500000, 6000000, e, n));
    EXPECT_DOUBLE_EQ(e, 501000);
    EXPECT_DOUBLE_EQ(n, 5998000);

    a.rotation = 1.5;
    a.scale1 = 1.0002;
    a.scale2 = 0;  // takes the first
    a.DeriveMatrix();
    EXPECT_EQ(a.scale2, 1.0002);
    ASSERT_TRUE(AffineGridShift(1, a, 500000, 6000000, e, n));
    double backE, backN;
    ASSERT_TRUE(AffineGridShift(-1, a, e, n, backE, backN));
    EXPECT_NEAR(backE, 500000, 1e-6);
    EXPECT_NEAR(backN, 6000000, 1e-6);
    EXPECT_FALSE(AffineGridShift(0, a, e, n, backE, backN));
}

TEST(UserFileRecords, DecodedAtTheirOffsets)
{
    unsigned char b[HelmertBlock::kSize] = {};
    const double values[7] = {1.5, -2.5, 3.25, 0.1, 0.2, 0.3, -4.0};
    std::memcpy(b, values, sizeof values);  // little-endian host
    const std::int32_t cf = 1;
    std::memcpy(b + 56, &cf, 4);
    const double rate = 0.01, reference = 2010, fixed = 2020;
    std::memcpy(b + 64 + 48, &rate, 8);
    std::memcpy(b + 120, &reference, 8);
    std::memcpy(b + 128, &fixed, 8);
    b[136] = 1;
    b[137] = 0;
    const HelmertBlock h = HelmertBlock::FromBytes(b);
    EXPECT_EQ(h.dX, 1.5);
    EXPECT_EQ(h.scale, -4.0);
    EXPECT_EQ(h.convention, 1);
    EXPECT_EQ(h.rates[6], 0.01);
    EXPECT_EQ(h.referenceEpoch, 2010);
    EXPECT_EQ(h.fixedEpoch, 2020);
    EXPECT_EQ(h.timeDependent, 1);
    EXPECT_EQ(h.useFixedEpoch, 0);
}

}  // namespace
