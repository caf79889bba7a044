// The autopilot's sentences: the fix as GGA and RMC that the program's own GPS reads back,
// the steering data as RMB and APB with the side to steer, unknown values as empty fields,
// and the update interval.
#include "outside/helmsby/AutoPilot.h"

#include "controls/TestSettingsDrive.h"
#include "foundation/DelimitedText.h"
#include "foundation/NotAvailable.h"
#include "instruments/Gps.h"

#include <gtest/gtest.h>

#include <map>
#include <numbers>

namespace {

// Positions go to the sentence builders in radians, so each test writes degrees plus minutes over
// 60 and scales the sum by this.
constexpr double kRadians = std::numbers::pi / 180.0;

TEST(AutoPilot, UpdateIntervalOfOneSecond)
{
    // Stands before the pilot because CAutoPilot's constructor already reads the "Auto Pilot"
    // settings.
    TestSettingsDrive drive;
    CAutoPilot pilot;
    struct Step {
        double now;
        bool due;
    };
    // Each time is measured from the last true answer, not from the last call: 100.999 is 0.999 s
    // after 100.0 and not due, while 101.0 is exactly one second after it and due. 101.2 then
    // counts from 101.0, and 50.0 is due because the clock went back.
    const Step steps[] = {{100.0, true}, {100.5, false}, {100.999, false}, {101.0, true}, {101.2, false}, {50.0, true}};
    for (const Step& s : steps)
        EXPECT_EQ(pilot.HasUpdateIntervalExceeded(s.now), s.due) << s.now;
}

TEST(AutoPilot, TheFixReadsBackThroughTheProgramsGps)
{
    // 1 June 2026 09:30:15.50 UTC.
    const double utc = 1780306215.5;
    // West is negative: 1 degree 18.5678 minutes west must come out as 00118.5678,W, the sign
    // turned into the letter and the degrees padded to three digits.
    const double lat = (50.0 + 45.1234 / 60.0) * kRadians, lon = -(1.0 + 18.5678 / 60.0) * kRadians;
    const std::vector<std::string> sentences = CAutoPilot::GpsSentences(utc, lat, lon, 2, 9, 0.8, 12.3, 245.6);
    ASSERT_EQ(sentences.size(), 2u);
    // Quality 2 goes in and 1 comes out. The text is compared up to the '*', since the checksum is
    // tested on its own below.
    EXPECT_EQ(sentences[0].substr(0, sentences[0].find('*')), "$GPGGA,093015.50,5045.1234,N,00118.5678,W,1,09,0.8,,M,,M,,");
    EXPECT_EQ(sentences[0].substr(sentences[0].size() - 2), "\r\n");
    EXPECT_EQ(sentences[1].substr(0, sentences[1].find('*')),
              "$GPRMC,093015.50,A,5045.1234,N,00118.5678,W,12.3,245.6,010626,,,A");
    TestSettingsDrive drive;
    CGps gps;
    for (const std::string& s : sentences) {
        ASSERT_TRUE(IsNmeaChecksumValid(s)) << s;
        gps.ParseSentence(s);
    }
    // The sentence carries minutes to four decimals, which is just what the input has, so the way
    // there and back loses no more than rounding error.
    EXPECT_NEAR(gps.m_latitude, lat, 1e-9);
    EXPECT_NEAR(gps.m_longitude, lon, 1e-9);
    EXPECT_EQ(gps.m_satellitesUsed, 9);
    EXPECT_NEAR(gps.m_hdop, 0.8, 1e-12);

    // No fix: the RMC says so; unknown values leave their fields empty.
    const auto none = CAutoPilot::GpsSentences(utc, kNoValue, kNoValue, 0, 0, kNoValue, kNoValue, kNoValue);
    // The time and date stay filled without a fix, and the satellite count is written as 00 rather
    // than left empty, because zero is a known value.
    EXPECT_EQ(none[0].substr(0, none[0].find('*')), "$GPGGA,093015.50,,,,,0,00,,,M,,M,,");
    EXPECT_EQ(none[1].substr(0, none[1].find('*')), "$GPRMC,093015.50,V,,,,,,,010626,,,N");
}

TEST(AutoPilot, SteeringSentencesSayWhichWayToSteer)
{
    CAutoPilot::WaypointOutput o;
    o.quality = 1;
    o.origin = "";
    o.name = "NAB, TOWER";  // a comma would split the field
    o.latitude = (50.0 + 40.0 / 60.0) * kRadians;
    o.longitude = -(0.0 + 57.05 / 60.0) * kRadians;
    o.distance = 3.46;
    o.bearing = 101.25;
    o.sog = 6.5;
    o.arrival = 'V';
    o.onLeg = 'A';
    o.bearingOriginToDestination = 101.25;
    o.headingToSteer = 101.25;

    struct Case {
        double xte;
        const char* rmb;
        const char* apb;
    };
    // A positive error means the vessel is right of the leg, so 0.123 gives L and -0.5 gives R
    // with the bare magnitude. 25.0 is held at 9.99, the largest value the field shows, and an
    // unknown error empties both the distance and the side.
    const Case cases[] = {
        {0.123, "$GPRMB,A,0.12,L,,NAB TOWER,5040.000,N,00057.050,W,3.5,101.2,6.5,V,A",
         "$GPAPB,A,A,0.12,L,N,V,A,101.2,T,NAB TOWER,101.2,T,101.2,T,A"},
        {-0.5, "$GPRMB,A,0.50,R,,NAB TOWER,5040.000,N,00057.050,W,3.5,101.2,6.5,V,A",
         "$GPAPB,A,A,0.50,R,N,V,A,101.2,T,NAB TOWER,101.2,T,101.2,T,A"},
        {25.0, "$GPRMB,A,9.99,L,,NAB TOWER,5040.000,N,00057.050,W,3.5,101.2,6.5,V,A",
         "$GPAPB,A,A,9.99,L,N,V,A,101.2,T,NAB TOWER,101.2,T,101.2,T,A"},
        {kNoValue, "$GPRMB,A,,,,NAB TOWER,5040.000,N,00057.050,W,3.5,101.2,6.5,V,A",
         "$GPAPB,A,A,,,N,V,A,101.2,T,NAB TOWER,101.2,T,101.2,T,A"},
    };
    for (const Case& c : cases) {
        o.crossTrackError = c.xte;
        const auto s = CAutoPilot::WaypointSentences(o);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_TRUE(IsNmeaChecksumValid(s[0]) && IsNmeaChecksumValid(s[1]));
        EXPECT_EQ(s[0].substr(0, s[0].find('*')), c.rmb) << c.xte;
        EXPECT_EQ(s[1].substr(0, s[1].find('*')), c.apb) << c.xte;
    }

    // Arrived, distance unknown, no fix.
    o.crossTrackError = 0.0;
    o.quality = 0;
    o.distance = kNoValue;
    o.arrival = ' ';
    const auto s = CAutoPilot::WaypointSentences(o);
    // An error of exactly zero counts as not positive and so gives R. The blank arrival state
    // becomes an empty field, and quality 0 shows twice, as V at the front and N at the end.
    EXPECT_EQ(s[0].substr(0, s[0].find('*')), "$GPRMB,V,0.00,R,,NAB TOWER,5040.000,N,00057.050,W,,101.2,6.5,,N");
}

TEST(AutoPilot, OutputGoesToItsPortOnly)
{
    TestSettingsDrive drive;
    CAutoPilot pilot;
    std::map<std::uint16_t, std::string> written;
    // Collects the text by port, so a sentence sent to another port would add a second key and
    // fail the size check below.
    const auto write = [&written](std::uint16_t port, std::string_view text) {
        written[port] += text;
        return true;
    };
    pilot.OutputGps(write, 0.0, 0.1, 0.1, 1, 5, 1.0, 0.0, 0.0, 4);
    CAutoPilot::WaypointOutput o;
    o.name = "WP1";
    pilot.OutputWaypoint(write, o, 4);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NE(written[4].find("$GPGGA"), std::string::npos);
    EXPECT_NE(written[4].find("$GPRMB"), std::string::npos);
    EXPECT_NE(written[4].find("$GPAPB"), std::string::npos);
}

}  // namespace
