// The large read-outs fed a GPS fix and an AIS record on the offscreen platform.
#include "outside/zivav/LargePanes.h"

#include "controls/TestSettingsDrive.h"
#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "foundation/ConfigFile.h"
#include "foundation/DelimitedText.h"
#include "instruments/AisTarget.h"
#include "instruments/Gps.h"
#include "outside/panes/ValueRows.h"

#include <QFontInfo>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(LargeGpsPane, ShowsTheGpsFixInABigFont)
{
    TestSettingsDrive drive;
    CGps gps;
    CLargeGpsPane pane(&gps);
    EXPECT_EQ(pane.Rows().Value(CLargeGpsPane::kLatitude), QStringLiteral("-"));
    std::string gga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";
    AppendNmeaChecksum(gga);
    gps.ParseSentence(gga);
    gps.m_sog = 6.0;
    gps.m_cog = 271.4;
    pane.Update();
    EXPECT_TRUE(pane.Rows().Value(CLargeGpsPane::kLatitude).contains(QLatin1Char('N')));
    EXPECT_TRUE(pane.Rows().Value(CLargeGpsPane::kLongitude).contains(QLatin1Char('E')));
    EXPECT_TRUE(pane.Rows().Value(CLargeGpsPane::kSog).startsWith(QStringLiteral("6.0")));
    EXPECT_EQ(pane.Rows().Value(CLargeGpsPane::kCog), QString::fromUtf8("271.4\xC2\xB0"));
    EXPECT_NE(pane.Rows().Value(CLargeGpsPane::kFix), QStringLiteral("No fix"));
    const auto* label = pane.findChild<QLabel*>(QStringLiteral("Value-Latitude"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->font().pointSize(), CAlphaPane::kPointSize);

    CLargeGpsPane without(nullptr);
    without.Update();  // nothing to show, nothing happens
    EXPECT_EQ(without.Rows().Value(CLargeGpsPane::kLatitude), QStringLiteral("-"));
}

// A fix comes many times a second: the pane reads the position format from its settings file
// at its first fix, and again only after the program has written the file.
TEST(LargeGpsPane, ReadsThePositionFormatOnceAndAgainAfterTheUserChangesIt)
{
    TestSettingsDrive drive;
    ASSERT_TRUE(SetGeographicalsPreference(ANGLE_DEGREES));
    ASSERT_TRUE(SetDecimalsForType(ANGLE_LATITUDE, 3));
    CGps gps;
    CLargeGpsPane pane(&gps);
    std::string gga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";
    AppendNmeaChecksum(gga);
    gps.ParseSentence(gga);
    const auto latitude = [&](int style, int decimals) {
        return QString::fromLatin1(FormatAngle(gps.m_latitude, ANGLE_LATITUDE, style, decimals));
    };
    const auto longitude = [&](int style, int decimals) {
        return QString::fromLatin1(FormatAngle(gps.m_longitude, ANGLE_LONGITUDE, style, decimals));
    };
    pane.Update();
    EXPECT_EQ(pane.Rows().Value(CLargeGpsPane::kLatitude), latitude(ANGLE_DEGREES, 3));
    EXPECT_EQ(pane.Rows().Value(CLargeGpsPane::kLongitude), longitude(ANGLE_DEGREES, 3));

    // The file is taken away behind the program's back: 1,000 more fixes do not read it (they
    // would show the defaults, degrees and decimal minutes to 7 places).
    CConfigFile file;
    ASSERT_TRUE(file.Remove("Geographicals Settings"));
    ASSERT_NE(latitude(ANGLE_DEGREES, 3), latitude(ANGLE_DM, 7));
    for (int fix = 0; fix < 1000; ++fix)
        pane.Update();
    EXPECT_EQ(pane.Rows().Value(CLargeGpsPane::kLatitude), latitude(ANGLE_DEGREES, 3));
    EXPECT_EQ(pane.Rows().Value(CLargeGpsPane::kLongitude), longitude(ANGLE_DEGREES, 3));

    // The user's change through the options shows at the next fix.
    ASSERT_TRUE(SetGeographicalsPreference(ANGLE_DMS));
    ASSERT_TRUE(SetDecimalsForType(ANGLE_LATITUDE, 1));
    pane.Update();
    EXPECT_EQ(pane.Rows().Value(CLargeGpsPane::kLatitude), latitude(ANGLE_DMS, 1));
    EXPECT_EQ(pane.Rows().Value(CLargeGpsPane::kLongitude), longitude(ANGLE_DMS, 1));
}

TEST(LargeAisPane, ShowsTheTargetAndClears)
{
    TestSettingsDrive drive;
    CLargeAisPane pane;
    CAisTarget record;
    record.SetMmsi(244123456);
    record.rangeText = "1.20 NM";
    record.cpaText = "0.30 NM";
    record.tcpaText = "00:12:00";
    pane.Update(record);
    EXPECT_EQ(pane.Mmsi(), 244123456);
    EXPECT_EQ(pane.Rows().Value(CLargeAisPane::kName), QStringLiteral("244123456"));
    EXPECT_EQ(pane.Rows().Value(CLargeAisPane::kRange), QStringLiteral("1.20 NM"));
    EXPECT_EQ(pane.Rows().Value(CLargeAisPane::kTcpa), QStringLiteral("00:12:00"));
    EXPECT_EQ(pane.Rows().Value(CLargeAisPane::kSog), QStringLiteral("-"));
    pane.Invalidate(true);
    pane.Clear();
    EXPECT_EQ(pane.Rows().Value(CLargeAisPane::kRange), QStringLiteral("-"));
}

}  // namespace
