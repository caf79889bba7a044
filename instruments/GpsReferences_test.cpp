// The GPS device against public references: speed and course from a straight geodesic track
// made with GeographicLib's GeodSolve, and the grid position and convergence of a fix on a
// transverse Mercator grid against PROJ.
#include <gtest/gtest.h>

#include <GeographicLib/TransverseMercator.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/AngleText.h"
#include "instruments/Gps.h"
#include "instruments/GridPosition.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/SentenceBuilders.h"

namespace {

using instruments_test::SteppedClock;

// Reads numbers separated by '|', passing over empty lines and those starting with '#'. A file
// that cannot be opened gives no rows, which the row counts asserted by the tests catch; a field
// that is not a number makes std::stod throw.
std::vector<std::vector<double>> ReadTable(const std::string& name)
{
    std::ifstream in(std::string(QUORL_SOURCE_DIR) + "/tools/gps_references/" + name);
    std::vector<std::vector<double>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<double> row;
        std::stringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '|'))
            row.push_back(std::stod(field));
        rows.push_back(row);
    }
    return rows;
}

TEST(GpsReferences, StraightTrackGivesItsSpeedAndCourse)
{
    const auto rows = ReadTable("straight_track.txt");
    ASSERT_EQ(rows.size(), 24u);
    for (int track = 1; track <= 2; ++track) {
        // Each track gets its own clock and device, so no fix of the first track remains in the
        // window of the second.
        SteppedClock clock;
        CGps gps;
        // Without this the fixes would enter the window but the speed and course members would not
        // be set from it.
        gps.m_computeSogCog = true;
        double speed = 0;
        std::vector<double> azimuths;
        for (const auto& row : rows) {
            if (row[0] != track)
                continue;
            // The columns are track, speed in metres per second, seconds, latitude and longitude
            // in degrees, and azimuth.
            speed = row[1];
            azimuths.push_back(row[5]);
            // Eight decimals of minutes: a tenth of a millimetre, below the fit's own error.
            const std::string gga = BuildGgaSentence(43200 + row[2], row[3] * kRadiansPerDegree,
                                                     row[4] * kRadiansPerDegree, 1, 9, 0.8, 10, 47, 8);
            ASSERT_EQ(gps.ParseSentence(gga), kSentenceGGA) << gga;
            // The device times a fix by its own clock, not by the GGA time, so the clock must step
            // along with the track.
            clock.Advance(1.0);
        }
        // Of twelve fixes, indexes 2 to 11 are the last ten, which is why those two azimuths are
        // averaged below.
        ASSERT_EQ(azimuths.size(), 12u);
        // The window holds the last ten fixes; the fitted course is that of their middle.
        const double middle = std::fmod((azimuths[2] + azimuths[11]) / 2 + 360.0, 360.0);
        EXPECT_NEAR(gps.m_sogMetresPerSecond, speed, 1e-4) << track;
        EXPECT_NEAR(gps.m_sog, speed * 3600 / 1852, 2e-4) << track;
        EXPECT_NEAR(gps.m_cog, middle, 2e-3) << track;
    }
}

// Universal Transverse Mercator on WGS 84 for the local datum WGS 84.
class UtmGrid : public IGridPosition {
public:
    UtmGrid(int zone, bool south) : m_zone(zone), m_south(south) {}

    void TransformGeog(double latitude, double longitude, double height, double& localLatitude,
                       double& localLongitude, double& localHeight, int) const override
    {
        localLatitude = latitude;
        localLongitude = longitude;
        localHeight = height;
    }
    bool HasGrid() const override { return true; }
    void GeogToGrid(double latitude, double longitude, double& easting, double& northing,
                    double& convergence, double& scaleFactor) const override
    {
        double x = 0, y = 0, gamma = 0;
        // The first argument is the central meridian: zone 31 gives 31 * 6 - 183 = 3 degrees east.
        GeographicLib::TransverseMercator::UTM().Forward(m_zone * 6.0 - 183.0, latitude * kDegreesPerRadian,
                                                         longitude * kDegreesPerRadian, x, y, gamma, scaleFactor);
        // Forward measures from the central meridian and the equator; the UTM offsets are added
        // here, the northing's only in the south.
        easting = x + 500000.0;
        northing = y + (m_south ? 10000000.0 : 0.0);
        // Back to radians, as CGps::UpdateGridPosition converts the convergence to degrees itself.
        convergence = gamma * kRadiansPerDegree;
    }

private:
    int m_zone;
    bool m_south;
};

TEST(GpsReferences, GridPositionAgreesWithProj)
{
    SteppedClock clock;
    const auto rows = ReadTable("grid_utm.txt");
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& row : rows) {
        // Declared before the device, which keeps only a pointer to it, so the grid outlives its
        // user.
        const UtmGrid grid(static_cast<int>(row[0]), row[1] < 0);
        CGps gps;
        gps.SetDatum(&grid);
        // The datum has to be set before this call, because SetFix computes the grid position at
        // once.
        gps.SetFix(row[1] * kRadiansPerDegree, row[2] * kRadiansPerDegree, 0, 2, 1, 1, 1, 0, 0, 0);
        EXPECT_NEAR(gps.m_easting, row[3], 0.006) << row[1] << " " << row[2];
        EXPECT_NEAR(gps.m_northing, row[4], 0.006) << row[1] << " " << row[2];
        EXPECT_NEAR(gps.m_convergence, row[5], 1e-7) << row[1] << " " << row[2];
        EXPECT_NEAR(gps.m_scaleFactor, row[6], 1e-8) << row[1] << " " << row[2];
        // Exact equality holds because TransformGeog copies the latitude unchanged.
        EXPECT_EQ(gps.m_localLatitude, gps.m_latitude);
    }
}

}  // namespace
