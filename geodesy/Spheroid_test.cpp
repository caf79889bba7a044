#include "geodesy/Spheroid.h"

#include "geodesy/GeodesyConstants.h"
#include "geodesy/SpheroidTable.h"
#include "geodesy/testdata/ReferenceTable.h"

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>

namespace {

using geodesy::kDegree;
using geodesy::test::ReadReferenceTable;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

TEST(SpheroidTable, EveryEntryAgreesWithEpsgExceptTheNamedOlderValues)
{
    std::map<unsigned, std::pair<double, double>> epsg;  // code -> a, b
    for (const auto& row : ReadReferenceTable("epsg_ellipsoids.txt"))
        epsg[static_cast<unsigned>(row[0])] = {row[1], row[2]};
    ASSERT_EQ(epsg.size(), 53u);

    // Entries that keep an older published definition, and the one held in its own unit:
    // their differences from EPSG in metres (semi-major, semi-minor axis).
    struct Known {
        double da, db;
    };
    const std::map<unsigned, Known> older = {
        {6, {0.0, 2.8960}},        // "Clarke 1858": 1/f 294.3, EPSG 294.2607
        {24, {-1.3, -1.2956}},     // "Struve 1860": a 6378297 m, EPSG 6378298.3 m
        {25, {0.583, 0.5810}},     // "War Office": a 6378300.583 m, EPSG 6378300 m
        {30, {0.0552, -0.0418}},   // "Clarke 1880 Spheroid": the IGN a with the RGS 1/f
        {34, {0.0052, 0.0034}},    // "Everest (1830 Definition)": another Indian foot
        {38, {-86.7103, -86.4204}},  // "Bessel (GLM)": German legal metres, as EPSG 7046 is
    };
    for (unsigned i = 0; i < CSpheroid::kTableSize; ++i) {
        CSpheroid s;
        ASSERT_TRUE(s.SetSpheroid(i));
        ASSERT_TRUE(epsg.count(s.m_epsgCode)) << i;
        const auto [a, b] = epsg[s.m_epsgCode];
        const double bFromF = s.m_invF > 0 ? s.m_a * (1 - 1 / s.m_invF) : s.m_a;
        if (const auto k = older.find(i); k != older.end()) {
            EXPECT_NEAR(s.m_a - a, k->second.da, 1e-3) << i << " " << s.m_name;
            EXPECT_NEAR(bFromF - b, k->second.db, 1e-3) << i << " " << s.m_name;
            continue;
        }
        // The axes to a millimetre, and the stored semi-minor axis agrees with 1/f.
        EXPECT_NEAR(s.m_a, a, 1e-3) << i << " " << s.m_name;
        EXPECT_NEAR(bFromF, b, 1e-3) << i << " " << s.m_name;
        EXPECT_NEAR(s.m_b, bFromF, 1e-3) << i << " " << s.m_name;
    }
}

TEST(SpheroidTable, MendedTranscriptionFaultsCarryTheEpsgValues)
{
    CSpheroid iag;
    ASSERT_TRUE(iag.SetSpheroid(41));
    EXPECT_EQ(iag.GetName(), "IAG 1975");
    EXPECT_EQ(iag.m_a, 6378140.0);  // was 6371140 m
    EXPECT_EQ(iag.m_invF, 298.257);

    CSpheroid danish;
    ASSERT_TRUE(danish.SetSpheroid(43));
    EXPECT_EQ(danish.GetName(), "Danish Spheroid");
    EXPECT_EQ(danish.m_a, 6377019.27);  // was a copy of "SAD 1969"
    EXPECT_EQ(danish.m_invF, 300.0);
}

TEST(Spheroid, SelectionAndDerivedConstants)
{
    CSpheroid s;
    EXPECT_EQ(s.GetName(), "WGS 1984");
    EXPECT_EQ(s.m_tableIndex, 26u);
    EXPECT_EQ(s.m_epsgCode, 7030u);
    EXPECT_EQ(s.m_a, 6378137.0);
    EXPECT_EQ(s.m_invF, 298.257223563);
    EXPECT_EQ(s.m_geodesicMethod, 0);
    EXPECT_NEAR(s.m_e2, 0.00669437999014, 1e-14);
    EXPECT_NEAR(s.m_ep2, 0.00673949674228, 1e-14);
    EXPECT_EQ(s.m_nAgain, s.m_n);
    EXPECT_NEAR(s.m_n, 1 / (2 * 298.257223563 - 1), 1e-15);
    // The meridian quadrant of WGS 84 is 10001965.729 m.
    EXPECT_NEAR(s.GetMeridianArc(geodesy::kHalfPi), 10001965.729, 1e-3);

    EXPECT_EQ(GlobalSpheroid().m_epsgCode, 7030u);

    // Index 53 is refused and changes nothing.
    EXPECT_FALSE(s.SetSpheroid(53));
    EXPECT_EQ(s.m_tableIndex, 26u);
    EXPECT_EQ(s.GetName(), "WGS 1984");

    // 1/f outside 290-310 becomes 297.
    s.SetAxisAndFlattening(6378137, 250);
    EXPECT_EQ(s.m_invF, 297.0);
    EXPECT_NEAR(s.m_b, 6356661.791245791, 1e-9);

    // 1/f of 0 without equal axes: every derived constant 0.
    s.m_a = 6378137;
    s.m_b = 0;
    s.m_invF = 0;
    s.ComputeConstants();
    for (double v : {s.m_e2, s.m_e, s.m_eHalf, s.m_polarConstant, s.m_n, s.m_oneMinusE2, s.m_ep2, s.m_onePlusEp2,
                     s.m_A0, s.m_A2, s.m_A4, s.m_A6, s.m_aA0, s.m_A0Sum, s.m_nAgain, s.m_F2, s.m_F4, s.m_F6, s.m_F8})
        EXPECT_EQ(v, 0.0);
    EXPECT_FALSE(s.IsValid());
}

TEST(Spheroid, SpheresAreSpheres)
{
    for (unsigned index : {31u, 39u, 40u, 44u, 49u, 51u}) {
        CSpheroid s;
        ASSERT_TRUE(s.SetSpheroid(index));
        EXPECT_EQ(s.m_invF, 0.0) << index;
        EXPECT_EQ(s.m_b, s.m_a);
        EXPECT_EQ(s.m_e2, 0.0);
        EXPECT_EQ(s.m_oneMinusE2, 1.0);
        EXPECT_EQ(s.m_A0, 1.0);
        EXPECT_EQ(s.m_polarConstant, 1.0);
        EXPECT_TRUE(s.IsValid());
        EXPECT_DOUBLE_EQ(s.GetMeridianArc(1.0), s.m_a);
        EXPECT_DOUBLE_EQ(s.GetPrimeVerticalRadius(0.7), s.m_a);
        EXPECT_DOUBLE_EQ(s.GetMeridianRadius(0.7), s.m_a);
    }
    // A sphere given by older files with 1/f = 1 is recognised by its equal axes.
    CSpheroid s;
    s.m_a = s.m_b = 6371000;
    s.m_invF = 1;
    s.ComputeConstants();
    EXPECT_EQ(s.m_invF, 0.0);
    EXPECT_EQ(s.m_e2, 0.0);
    s.SetAxes(6371000, 6371000);
    EXPECT_EQ(s.m_invF, 0.0);
}

TEST(Spheroid, LatitudeInversions)
{
    CSpheroid s;
    for (double lat : {-1.4, -0.6, 0.1, 0.9, 1.5}) {
        const double arc = s.GetMeridianArc(lat);
        // The iteration stops at a change of 0.001"; it is then closer than that.
        EXPECT_NEAR(s.GetLatitudeFromMeridianArc(0, arc), lat, geodesy::kTolerance) << lat;
        EXPECT_NEAR(s.GetLatitudeFromMeridianArc(lat + 0.01, arc), lat, geodesy::kTolerance) << lat;
        const double sinLat = std::sin(lat);
        const double isometric = std::atanh(sinLat) - s.m_e * std::atanh(s.m_e * sinLat);
        // Also above 66°, where the isometric latitude exceeds pi/2.
        EXPECT_NEAR(s.GetLatitudeFromIsometric(isometric), lat, 1e-14) << lat;
    }
    EXPECT_EQ(s.GetLatitudeFromMeridianArc(0.5, 0), 0.0);
}

TEST(Spheroid, GeocentricToGeographicMatchesCartConvertEverywhere)
{
    CSpheroid s;
    const auto rows = ReadReferenceTable("geocentric_wgs84.txt");
    ASSERT_GT(rows.size(), 200u);
    double worstLat = 0, worstLon = 0, worstH = 0;
    for (const auto& r : rows) {
        double lat = 0, lon = 0, h = 0;
        ASSERT_TRUE(s.GeocentricToGeog(r[3], r[4], r[5], lat, lon, h));
        double dLon = std::remainder(lon - r[1] * kDegree, geodesy::kTwoPi);
        if (std::fabs(r[0]) > 89.9999)
            dLon = 0;  // a millimetre from the axis the longitude rests on the printed X, Y
        worstLat = std::max(worstLat, std::fabs(lat - r[0] * kDegree));
        worstLon = std::max(worstLon, std::fabs(dLon));
        worstH = std::max(worstH, std::fabs(h - r[2]));
        EXPECT_GE(lon, -geodesy::kPi);
        EXPECT_LE(lon, geodesy::kPi);
    }
    // Measured: 2e-16 rad, 7e-12 rad, 1.2e-8 m (rounding of the nanometre table).
    EXPECT_LT(worstLat, 1e-11);
    EXPECT_LT(worstLon, 1e-11);
    EXPECT_LT(worstH, 1e-4);

    double lat = 0.3, lon = 0, h = 0;
    EXPECT_FALSE(s.GeocentricToGeog(0, 0, 6356752.3, lat, lon, h));
    EXPECT_EQ(lat, 0.0);
}

// ---- User files and settings ---------------------------------------------------------------

class SpheroidFilesTest : public ::testing::Test {
protected:
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};

    static std::string Doubles(double a, double b, double invF)
    {
        std::string bytes;
        for (double v : {a, b, invF}) {
            const auto bits = std::bit_cast<std::uint64_t>(v);
            for (int i = 0; i < 8; ++i)
                bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
        }
        return bytes;
    }
    void WriteSpd(const std::string& fileName, const std::string& bytes)
    {
        ASSERT_TRUE(WriteFileBytes(GetGlobalDataFolder() + fileName, bytes));
    }
    void WriteGroup(const std::string& fileName, const std::string& bytes)
    {
        ASSERT_TRUE(WriteFileBytes(GetMySettingsFolder() + fileName, bytes));
    }
};

TEST_F(SpheroidFilesTest, ReadsUserFiles)
{
    WriteSpd("Local.SPD", "My Ellipsoid\nRemark\r\n" + Doubles(6378000, 6356700, 299.5));
    WriteSpd("Untitled.SPD", std::string("\n\n") + Doubles(6378000, 6356700, 299.5));

    CSpheroid s;
    ASSERT_TRUE(s.ReadSpdFile("Local"));
    EXPECT_EQ(s.GetName(), "My Ellipsoid");
    EXPECT_EQ(s.GetRemark(), "Remark\r");  // a carriage return before the line feed stays
    EXPECT_EQ(s.m_fileTitle, "Local");
    EXPECT_EQ(s.m_a, 6378000.0);
    EXPECT_EQ(s.m_invF, 299.5);
    EXPECT_EQ(s.m_epsgCode, 0u);
    EXPECT_EQ(s.m_tableIndex, 26u);  // left as it was
    EXPECT_GT(s.m_e2, 0.0);

    // The title comes from the file-name part of a path.
    ASSERT_TRUE(s.ReadSpdFile("C:\\Elsewhere\\Untitled.SPD"));
    EXPECT_EQ(s.GetName(), "Untitled");
    EXPECT_EQ(s.GetRemark(), "");
}

TEST_F(SpheroidFilesTest, BadUserFilesFallBackToWgs84)
{
    WriteSpd("Short.SPD", "Short\nx\n" + Doubles(6378000, 6356700, 299.5).substr(0, 20));
    WriteSpd("NoLines.SPD", Doubles(6378000, 6356700, 299.5));
    WriteSpd("Zero.SPD", "Zero\n\n" + Doubles(0, 0, 0));
    WriteSpd("Inverted.SPD", "Inverted\n\n" + Doubles(6356700, 6378000, 299.5));
    WriteSpd("NaN.SPD", "NaN\n\n" + Doubles(NAN, 6356700, 299.5));
    for (const char* title : {"", "Missing", "Short", "NoLines", "Zero", "Inverted", "NaN"}) {
        CSpheroid s;
        s.SetSpheroid(0);
        EXPECT_FALSE(s.ReadSpdFile(title)) << title;
        EXPECT_EQ(s.GetName(), "WGS 1984") << title;
        EXPECT_EQ(s.m_a, 6378137.0) << title;
        EXPECT_TRUE(s.IsValid());
    }
}

TEST_F(SpheroidFilesTest, FindsByNameAndRemark)
{
    WriteSpd("B.SPD", "Local Grid\nNorth\n" + Doubles(6378100, 6356800, 298.0));
    WriteSpd("A.spd", "Local Grid\nSouth\n" + Doubles(6378200, 6356900, 298.5));

    CSpheroid s;
    // "WGS 1984" matches by name alone.
    EXPECT_TRUE(s.FindSpheroid("WGS 1984", "anything"));
    EXPECT_EQ(s.m_tableIndex, 26u);
    EXPECT_TRUE(s.FindSpheroid("Airy 1830", "OSGB"));
    EXPECT_EQ(s.m_tableIndex, 0u);
    // Entries 39 and 44 share name and remark: the first is found.
    EXPECT_TRUE(s.FindSpheroid("Clarke 1866 (code 7008)", "Authalic Sphere"));
    EXPECT_EQ(s.m_epsgCode, 7047u);
    EXPECT_TRUE(s.FindSpheroid("Local Grid", "North"));
    EXPECT_EQ(s.m_a, 6378100.0);
    EXPECT_EQ(s.m_fileTitle, "B");
    EXPECT_TRUE(s.FindSpheroid("Local Grid", "South"));
    EXPECT_EQ(s.m_a, 6378200.0);

    // "Airy 1830" without its remark matches neither the table nor a file: reported, with no
    // axes left to convert with.
    EXPECT_FALSE(s.FindSpheroid("Airy 1830", ""));
    EXPECT_EQ(s.GetName(), "");
    EXPECT_EQ(s.m_a, 0.0);
    EXPECT_EQ(s.m_invF, 297.0);
    EXPECT_FALSE(s.IsValid());
    double distance = 1;
    EXPECT_FALSE(s.GetGreatCircleCourse(0.1, 0.1, 0.2, 0.2, &distance, nullptr, nullptr));

    // Searching by its own texts keeps them when nothing matches.
    s.m_name = "Nowhere";
    s.m_remark = "Nothing";
    EXPECT_FALSE(s.FindSpheroid());
    EXPECT_EQ(s.GetName(), "Nowhere");
    EXPECT_EQ(s.GetRemark(), "Nothing");
}

TEST_F(SpheroidFilesTest, SettingsGroups)
{
    CSpheroid s;
    // No group: WGS 1984.
    s.SetSpheroid(3);
    EXPECT_TRUE(s.LoadSettings());
    EXPECT_EQ(s.m_tableIndex, 26u);

    WriteGroup("Spheroid_(From).INI", "Name = Airy 1830\r\nRemark = OSGB\r\n");
    EXPECT_TRUE(s.LoadSettings("(From)"));
    EXPECT_EQ(s.m_tableIndex, 0u);

    // An empty first line yields WGS 1984.
    WriteGroup("Spheroid.INI", "Name = \r\nRemark = OSGB\r\n");
    s.SetSpheroid(0);
    EXPECT_TRUE(s.LoadSettings());
    EXPECT_EQ(s.GetName(), "WGS 1984");

    // A name that is found nowhere is reported; WGS 1984 is used meanwhile.
    WriteGroup("Spheroid.INI", "Name = Lost Ellipsoid\r\nRemark = \r\n");
    EXPECT_FALSE(s.LoadSettings());
    EXPECT_EQ(s.GetName(), "WGS 1984");
    EXPECT_TRUE(s.IsValid());

    // What is saved is read back.
    CSpheroid chosen;
    chosen.SetSpheroid(12);
    ASSERT_TRUE(chosen.SaveSettings("(From)"));
    EXPECT_TRUE(s.LoadSettings("(From)"));
    EXPECT_EQ(s.m_tableIndex, 12u);
    EXPECT_TRUE(s.IsSameAs(chosen));
}

}  // namespace
