/*
 * Checks the stored angle choices through real files and through the texts formatted from them.
 * The fixture gives each test its own temporary drive, so a test starts without settings files and
 * leaves nothing to the next. Tests either plant a file or use the setters, then compare exact
 * bytes, getters and FormatAngle results.
 */
#include "foundation/AngleSettings.h"

#include "foundation/AngleText.h"
#include "foundation/DataFolders.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using quorl::test::ReadFileBytes;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

// Lets the expected texts be typed with '*' where the formatter puts its one-character degree
// sign.
std::string Deg(std::string text)
{
    for (char& c : text)
        if (c == '*')
            c = kDegreeSign;
    return text;
}

// The settings live on a temporary drive C: for every test.
class AngleSettingsTest : public ::testing::Test {
protected:
    // The folder must be declared before the variable that takes its path. Members are destroyed
    // in reverse order, so the folder also outlives that variable.
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};

    std::string SettingsFile(const std::string& file) const
    {
        return GetMySettingsFolder() + file;
    }
};

TEST_F(AngleSettingsTest, DefaultsWithoutFiles)
{
    // Starting from -1 and 0 shows that the calls really fill in their results.
    int style = -1, decimals = -1;
    ReadAngleSettings(style, decimals);
    EXPECT_EQ(style, 1);
    EXPECT_EQ(decimals, 7);
    char lat = 0, lon = 0;
    ReadGeographicalsSettings(style, decimals, lat, lon);
    EXPECT_EQ(style, 1);
    EXPECT_EQ(decimals, 7);
    EXPECT_EQ(lat, 'N');
    EXPECT_EQ(lon, 'E');
    EXPECT_EQ(GetDecimalsForType(ANGLE_DIRECTION_2), 2);
    EXPECT_EQ(GetDecimalsForType(ANGLE_LATITUDE), 7);
}

TEST_F(AngleSettingsTest, MissingLinesReadAsZeroAndBlank)
{
    // The file exists but holds one line, so zeros and blanks are expected and not the no-file
    // defaults of 1, 7, N and E. The blank in the group's name is an underscore in the file name.
    ASSERT_TRUE(WriteFileBytes(SettingsFile("Geographicals_Settings.INI"), "Preference = 2\r\n"));
    int style = -1, decimals = -1;
    char lat = 0, lon = 0;
    ReadGeographicalsSettings(style, decimals, lat, lon);
    EXPECT_EQ(style, 2);
    EXPECT_EQ(decimals, 0);
    EXPECT_EQ(lat, ' ');
    EXPECT_EQ(lon, ' ');
    // A blank default letter is no letter: exactly 0 shows N.
    EXPECT_EQ(FormatAngle(0.0, ANGLE_LATITUDE, ANGLE_PREFERRED), Deg("00*N"));
}

TEST_F(AngleSettingsTest, SettersKeepTheRestOfTheGroup)
{
    // Starting without a file, each call adds its own value to what the earlier calls stored. The
    // byte comparison then fixes the line order, the line ends and the capital S made from 's'.
    ASSERT_TRUE(SetGeographicalsPreference(ANGLE_DMS));
    ASSERT_TRUE(SetDecimalsForType(ANGLE_LONGITUDE, 2));
    ASSERT_TRUE(SetDefaultLatHemisphere('s'));
    ASSERT_TRUE(SetDefaultLonHemisphere('W'));
    EXPECT_EQ(ReadFileBytes(SettingsFile("Geographicals_Settings.INI")),
              "Preference = 0\r\nDecimal Places = 2\r\nDefault Lat Quad = S\r\nDefault Lon Quad = W\r\n");
    EXPECT_EQ(GetGeographicalsPreference(), ANGLE_DMS);
    EXPECT_EQ(GetDefaultLatHemisphere(), 'S');
    EXPECT_EQ(GetDefaultLonHemisphere(), 'W');

    ASSERT_TRUE(SetAnglePreference(ANGLE_DEGREES));
    ASSERT_TRUE(SetDecimalsForType(ANGLE_DIRECTION, 3));
    EXPECT_EQ(ReadFileBytes(SettingsFile("Angle_Settings.INI")), "Preference = 2\r\nDecimal Places = 3\r\n");
    EXPECT_EQ(GetAnglePreference(), ANGLE_DEGREES);
    EXPECT_EQ(GetDecimalsForType(ANGLE_DIRECTION), 3);
    // The angle group now stores 3 decimals, yet this type keeps its fixed 2.
    EXPECT_EQ(GetDecimalsForType(ANGLE_SIGNED_180_2), 2);
    // The 2 was set through the longitude; the latitude reads the same group.
    EXPECT_EQ(GetDecimalsForType(ANGLE_LATITUDE), 2);

    // Values the formatter could not use are refused and change nothing.
    EXPECT_FALSE(SetAnglePreference(5));
    // The refused numbers lie one step outside their ranges: style 5 and -1, decimals 33. 'E' is a
    // real letter but belongs to the other axis.
    EXPECT_FALSE(SetGeographicalsPreference(-1));
    EXPECT_FALSE(SetDecimalsForType(ANGLE_LATITUDE, 33));
    EXPECT_FALSE(SetDefaultLatHemisphere('E'));
    EXPECT_FALSE(SetDefaultLonHemisphere('x'));
    EXPECT_EQ(ReadFileBytes(SettingsFile("Geographicals_Settings.INI")),
              "Preference = 0\r\nDecimal Places = 2\r\nDefault Lat Quad = S\r\nDefault Lon Quad = W\r\n");
}

TEST_F(AngleSettingsTest, PreferredStyleFormatsWithTheStoredChoices)
{
    // 51 degrees 30 minutes 45 seconds south. The 45 seconds are 0.75 of a minute, hence 30.75
    // minutes in the next check.
    const double latitude = -(51 + 30.0 / 60 + 45.0 / 3600) / kDegreesPerRadian;
    // No files: decimal minutes with 7 decimals.
    EXPECT_EQ(FormatAngle(latitude, ANGLE_LATITUDE, ANGLE_PREFERRED), Deg("51* 30'.7500000S"));

    ASSERT_TRUE(WriteGeographicalsSettings(ANGLE_DMS, 2, 'S', 'W'));
    EXPECT_EQ(FormatAngle(latitude, ANGLE_LATITUDE, ANGLE_PREFERRED), Deg("51* 30' 45\".00S"));
    // Exactly 0 has no side of its own, so the stored letters S and W decide.
    EXPECT_EQ(FormatAngle(0.0, ANGLE_LATITUDE, ANGLE_PREFERRED), Deg("00* 00' 00\".00S"));
    EXPECT_EQ(FormatAngle(0.0, ANGLE_LONGITUDE, ANGLE_PREFERRED), Deg("000* 00' 00\".00W"));
    std::string leading;
    // The widest text takes the positive letter N, not the stored S. The leading digits come from
    // 89 + 1 = 90 with the trailing zero dropped.
    EXPECT_EQ(FormatAngleMaximum(ANGLE_LATITUDE, ANGLE_PREFERRED, -1, &leading), Deg("89* 59' 59\".99N"));
    EXPECT_EQ(leading, "9");

    ASSERT_TRUE(WriteAngleSettings(ANGLE_DEGREES, 1));
    // 0.5 radians are 28.6479 degrees, which gives 28.6 at one decimal and 28.65 at two.
    EXPECT_EQ(FormatAngle(0.5, ANGLE_DIRECTION, ANGLE_PREFERRED), Deg("028*.6"));
    // Types 7-9 keep their two decimals.
    EXPECT_EQ(FormatAngle(0.5, ANGLE_DIRECTION_2, ANGLE_PREFERRED), Deg("028*.65"));

    // A stored style the formatter does not know gives an empty text.
    ASSERT_TRUE(WriteAngleSettings(9, 1));
    // WriteAngleSettings stores the 9 unchecked, so it is FormatAngle that has to turn it away.
    EXPECT_EQ(FormatAngle(0.5, ANGLE_DIRECTION, ANGLE_PREFERRED), "");
}

}  // namespace
