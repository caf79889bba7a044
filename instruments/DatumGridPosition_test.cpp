/*
 * Compares grid positions obtained through CDatumGridPosition with those the datum computes
 * directly, and checks the cases that have no result. The fixture wires one datum to one grid and
 * spheroid; each test selects a transformation and sends a fix through ThroughAdapter, which makes
 * the two calls in the order they depend on: transform first, then grid.
 */
#include "instruments/DatumGridPosition.h"

#include "geodesy/Datum.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

constexpr double kDeg = M_PI / 180;

// The adapter must give the GPS exactly what the datum gives everyone else: the same grid
// position for the same fix, and "no position" where the datum has none.
class DatumGridPositionTest : public testing::Test {
protected:
    // Declared before the environment settings because the first of them takes its path, and
    // members are built in this order.
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    CSpheroid toSpheroid;
    CGrid toGrid;
    CDatum datum;

    void SetUp() override
    {
        toGrid.SetSpheroid(&toSpheroid);
        datum.SetGrid(&toGrid);
        // Names a file that is not in the temporary folder, so no grid-shift data is picked up
        // from there.
        datum.SetNtv2FileForTests(drive.path().string() + "/none.gsb");
        datum.SetHelmertEpochForTests(2026.5);
    }

    tagXY ThroughAdapter(double lat, double lon)
    {
        const CDatumGridPosition adapter(&datum);
        double localLat = 0, localLon = 0, localHeight = 0;
        adapter.TransformGeog(lat, lon, 0, localLat, localLon, localHeight, 1);
        // These zeros are what the caller gets when there is no grid, the same answer as for a
        // failed conversion.
        double easting = 0, northing = 0, convergence = 0, scale = 0;
        if (adapter.HasGrid())
            adapter.GeogToGrid(localLat, localLon, easting, northing, convergence, scale);
        return {easting, northing};
    }
};

TEST_F(DatumGridPositionTest, AgreesWithTheDatumForEachKindOfTransformation)
{
    struct Case {
        int type;
        unsigned index;
    } cases[] = {{GridToGrid, 0}, {HelmertTable, 2}, {Norway, 0}, {DatumToDatum, 6}};
    const double lat = 55.5 * kDeg, lon = 3.2 * kDeg;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "type " << k.type << " row " << k.index);
        datum.SelectDatum(k.type, k.index, 1);
        tagXY expected{0, 0};
        // Has to succeed before comparing: if the datum failed too, both sides could be 0, 0 and
        // the case would pass without testing anything.
        ASSERT_TRUE(datum.GeogToGrid(expected, lat, lon));
        const tagXY got = ThroughAdapter(lat, lon);
        EXPECT_NEAR(got.x, expected.x, 1e-6);
        EXPECT_NEAR(got.y, expected.y, 1e-6);
    }
}

TEST_F(DatumGridPositionTest, NoResultGivesNoPosition)
{
    // NADCON without its grid files has no result anywhere.
    datum.SelectDatum(Nadcon, 0, 1);
    const tagXY got = ThroughAdapter(40 * kDeg, -100 * kDeg);
    EXPECT_EQ(got.x, 0);
    EXPECT_EQ(got.y, 0);

    // The grid set by the fixture is still attached here, so it is the datum type alone that makes
    // HasGrid false. The null datum checks that HasGrid tests the pointer before using it.
    datum.SelectDatum(GeographicalsOnly, 0, 1);
    EXPECT_FALSE(CDatumGridPosition(&datum).HasGrid());
    EXPECT_FALSE(CDatumGridPosition(nullptr).HasGrid());
}

}  // namespace
