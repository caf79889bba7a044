// Device bases, gyro compass and echo sounder.
#include <gtest/gtest.h>

#include <string>

#include "foundation/NotAvailable.h"
#include "instruments/BathyUnit.h"
#include "instruments/Device.h"
#include "instruments/Gyro.h"
#include "instruments/InstrumentTestSupport.h"

namespace {

using instruments_test::Nmea;
using instruments_test::SettingsDrive;
using instruments_test::SteppedClock;

// A new device counts as timed out from the start: its last data time is set one interval of 15
// seconds before now. The stepped clock must therefore exist before the device, whose construction
// already reads the time.
TEST(DeviceBases, NewDeviceIsStaleByOneInterval)
{
    SteppedClock clock;
    CDevice device;
    EXPECT_TRUE(device.m_timedOut);
    EXPECT_EQ(device.m_interval, 15);
    EXPECT_EQ(device.m_lastDataTime, clock.Get() - 15);
    clock.Advance(3);
    // Set to a nonzero value so that the reset to 0 by DataAccepted can be seen.
    device.m_companion = 1;
    device.DataAccepted();
    EXPECT_FALSE(device.m_timedOut);
    EXPECT_EQ(device.m_companion, 0);
    EXPECT_EQ(device.m_lastDataTime, clock.Get());
    // Fresh from its constructor the copy is timed out with an older data time, so both checks
    // below hold only if CopyFrom carries the state over.
    CDevice copy;
    copy.CopyFrom(device);
    EXPECT_EQ(copy.m_lastDataTime, device.m_lastDataTime);
    EXPECT_FALSE(copy.m_timedOut);
}

// IsStale tells whether the data are too old to be shown as current, HasGoneSilent whether a
// device that should be delivering has stopped. The two differ for a device that has delivered
// nothing yet: it is stale, but not silent until a Reset has started its interval.
TEST(DeviceBases, DataGoStaleOnceOlderThanTheInterval)
{
    SteppedClock clock;
    CDevice device;
    device.DataAccepted();
    clock.Advance(15);
    EXPECT_FALSE(device.IsStale());  // exactly one interval old is still current
    // Now 15.5 seconds old: the limit is passed only when the age is greater than the interval,
    // not equal to it.
    clock.Advance(0.5);
    EXPECT_TRUE(device.IsStale());
    device.DataAccepted();
    EXPECT_FALSE(device.IsStale());
    device.m_interval = 0;  // no interval: nothing ages
    clock.Advance(1000);
    EXPECT_FALSE(device.IsStale());
    EXPECT_FALSE(IsDataStale(kNoValue, 15, 1e6));  // never delivered anything
    CDevice silent;  // never delivered anything: nothing of it is shown as current
    clock.Advance(100);
    EXPECT_TRUE(silent.IsStale());
    EXPECT_FALSE(silent.HasGoneSilent());
    silent.Reset();  // switched on: judged from now
    // 16 seconds after the Reset exceed the interval of 15, although no data ever came.
    clock.Advance(16);
    EXPECT_TRUE(silent.HasGoneSilent());
    // The arguments are the last data time, the interval and the present time, so the age here is
    // 116 - 100 = 16 seconds.
    EXPECT_TRUE(IsDataStale(100.0, 15, 116.0));
}

// PortTimedOut marks a device silent without waiting for its interval. The mark is carried by
// CopyFrom and is lifted by either DataAccepted or Reset.
TEST(DeviceBases, APortTimeOutSilencesADeviceAtOnceUntilItsNextData)
{
    SteppedClock clock;
    CDevice never;  // nothing delivered yet: nothing to show as lost
    never.PortTimedOut();
    EXPECT_FALSE(never.HasGoneSilent());
    CDevice device;
    device.DataAccepted();
    // Only 1 of the 15 seconds has passed, so the silence found below can come only from the
    // port's time out and not from the age of the data.
    clock.Advance(1);
    device.PortTimedOut();
    EXPECT_TRUE(device.HasGoneSilent());  // well within the interval
    CDevice copy;
    copy.CopyFrom(device);
    EXPECT_TRUE(copy.HasGoneSilent());
    device.DataAccepted();
    EXPECT_FALSE(device.HasGoneSilent());
    device.PortTimedOut();
    device.Reset();  // switched on again
    EXPECT_FALSE(device.HasGoneSilent());
}

TEST(DeviceBases, EnabledNeedsActiveAndPort)
{
    struct Case {
        bool active;
        unsigned port;
        bool enabled;
    };
    // Port 40000 is among the cases because it would be negative as a signed 16-bit number; it
    // must still count as connected.
    const Case cases[] = {{true, 0, false}, {false, 3, false}, {true, 3, true}, {true, 40000, true}};
    for (const Case& c : cases) {
        CDevice device;
        device.m_active = c.active;
        device.m_portNo = static_cast<std::uint16_t>(c.port);
        EXPECT_EQ(device.IsEnabled(), c.enabled) << c.active << " " << c.port;
    }
}

TEST(DeviceBases, CommonSettingsByPosition)
{
    SettingsDrive drive;
    // The file ends after two lines, so the port and the interval take their defaults, 0 and 22.
    drive.Write("Dev", "Active = 0\r\nCompute Checksum = 0\r\n");
    CDevice device;
    // A port set before the load shows that a missing line gives the default and does not keep the
    // old value.
    device.m_portNo = 9;
    CConfigFile file;
    ASSERT_TRUE(file.OpenForRead("Dev"));
    device.LoadCommonSettings(file, 22);
    EXPECT_FALSE(device.m_active);
    EXPECT_FALSE(device.m_computeChecksum);
    EXPECT_EQ(device.m_portNo, 0);
    EXPECT_EQ(device.m_interval, 22);

    // A network port above 32767 survives a save and a load.
    device.m_portNo = 40000;
    device.m_interval = 30;
    CConfigFile out;
    ASSERT_TRUE(out.OpenForWrite("Dev"));
    device.SaveSettings(out);
    ASSERT_TRUE(out.Close());
    // The whole text is compared because loading depends on the order of the lines; a line added
    // or moved here would shift every later value.
    EXPECT_EQ(drive.Read("Dev"), "Active = 0\r\nCompute Checksum = 0\r\nPort No = 40000\r\nTimeout Interval = 30\r\n");
    CDevice back;
    CConfigFile in;
    ASSERT_TRUE(in.OpenForRead("Dev"));
    back.LoadCommonSettings(in, 15);
    EXPECT_EQ(back.m_portNo, 40000);
    EXPECT_EQ(back.m_interval, 30);
}

// The correction is added to the sensor heading and the sum is wrapped: 359 + 2 = 361 becomes 1.
// The magnetic heading is the true heading less the variation: 1 - (-3) = 4. A heading of -1 means
// there is none.
TEST(Gyro, CorrectionAndVariation)
{
    SteppedClock clock;
    CGyro gyro;
    gyro.m_correction = 2.0;
    ASSERT_TRUE(gyro.ParseSentence(Nmea("$HEHDT,359.0,T")));
    EXPECT_DOUBLE_EQ(gyro.m_sensorHeading, 359.0);
    EXPECT_DOUBLE_EQ(gyro.m_trueHeading, 1.0);
    gyro.m_variation = -3.0;
    gyro.SetHeading(359.0);
    EXPECT_DOUBLE_EQ(gyro.m_magneticHeading, 4.0);
    // The own AIS report's heading out of range clears all three.
    gyro.SetHeading(361);
    EXPECT_EQ(gyro.m_sensorHeading, -1);
    EXPECT_EQ(gyro.m_trueHeading, -1);
    EXPECT_EQ(gyro.m_magneticHeading, -1);
    // With sentences ignored, SetHeading becomes the source of the heading: 100 stays 100 although
    // the correction is still 2, and a valid HDT sentence is refused.
    gyro.m_ignoreSentences = true;
    gyro.SetHeading(100.0);
    EXPECT_EQ(gyro.m_trueHeading, 100.0);  // taken uncorrected
    EXPECT_FALSE(gyro.ParseSentence(Nmea("$HEHDT,120.0,T")));
}

// A refused sentence must leave the heading and the data time alone; otherwise a gyro sending only
// unusable sentences would seem to be alive.
TEST(Gyro, RejectedSentencesChangeNothing)
{
    SteppedClock clock;
    CGyro gyro;
    const double stale = gyro.m_lastDataTime;
    // In turn: a heading above 360, an empty heading, a rate of turn with status V, and a sentence
    // that is not one of the gyro's.
    const char* rejected[] = {"$HEHDT,361,T", "$HEHDT,,T", "$TIROT,3.5,V", "$GPGGA,1"};
    for (const char* body : rejected) {
        EXPECT_FALSE(gyro.ParseSentence(Nmea(body))) << body;
        EXPECT_EQ(gyro.m_sensorHeading, -1) << body;
        EXPECT_EQ(gyro.m_lastDataTime, stale) << body;
    }
    EXPECT_EQ(gyro.m_rateOfTurn, 0.0);
    // A bad checksum with checksums on.
    EXPECT_FALSE(gyro.ParseSentence("$HEHDT,120.0,T*00"));
    // ROT with A is stored, still without a result.
    EXPECT_FALSE(gyro.ParseSentence(Nmea("$TIROT,-3.5,A")));
    // The false result of a rate of turn sentence does not mean it was dropped, so a caller must
    // look at m_rateOfTurnValid as well.
    EXPECT_EQ(gyro.m_rateOfTurn, -3.5);
    EXPECT_TRUE(gyro.m_rateOfTurnValid);
}

// Headings from a magnetic compass are kept apart from the true heading, which stays at -1 until
// the HRC sentence supplies one.
TEST(Gyro, MagneticSentencesAndHrc)
{
    SteppedClock clock;
    CGyro gyro;
    // The westerly deviation is subtracted, 101.5 - 2.0 = 99.5, and the easterly variation is kept
    // as positive 3.1.
    ASSERT_TRUE(gyro.ParseSentence(Nmea("$HCHDG,101.5,2.0,W,3.1,E")));
    EXPECT_DOUBLE_EQ(gyro.m_receivedMagneticHeading, 99.5);
    EXPECT_DOUBLE_EQ(gyro.m_receivedVariation, 3.1);
    EXPECT_EQ(gyro.m_sensorHeading, -1);  // not taken for a true heading
    // An HDT sentence normally carries a true heading, but with the talker HC it is taken as
    // magnetic.
    ASSERT_TRUE(gyro.ParseSentence(Nmea("$HCHDT,45.0,T")));
    EXPECT_EQ(gyro.m_receivedMagneticHeading, 45.0);
    EXPECT_EQ(gyro.m_sensorHeading, -1);
    // The HRC heading comes in hundredths of a degree, 12345 being 123.45. It is accepted from the
    // talker HE and refused from HX.
    ASSERT_TRUE(gyro.ParseSentence(Nmea("$HEHRC,12345")));
    EXPECT_DOUBLE_EQ(gyro.m_sensorHeading, 123.45);
    EXPECT_FALSE(gyro.ParseSentence(Nmea("$HXHRC,12345")));
}

// The second sentence is accepted but does not raise m_headingUpdated, nor does it restart the
// second. The third comes 1.1 seconds after the first and only 0.6 after the second, so the flag
// would stay false if the time were counted from the second.
TEST(Gyro, HeadingUpdatedAtMostOnceASecond)
{
    SteppedClock clock;
    CGyro gyro;
    ASSERT_TRUE(gyro.ParseSentence(Nmea("$HEHDT,10.0,T")));
    EXPECT_TRUE(gyro.m_headingUpdated);
    clock.Advance(0.5);
    ASSERT_TRUE(gyro.ParseSentence(Nmea("$HEHDT,11.0,T")));
    EXPECT_FALSE(gyro.m_headingUpdated);
    clock.Advance(0.6);
    ASSERT_TRUE(gyro.ParseSentence(Nmea("$HEHDT,12.0,T")));
    EXPECT_TRUE(gyro.m_headingUpdated);
}

TEST(Gyro, Settings)
{
    SettingsDrive drive;
    CGyro gyro;
    gyro.m_correction = 5;
    // No settings file exists yet, so the load puts back the defaults: the correction of 5 goes to
    // 0 and the interval takes the caller's 20.
    gyro.LoadSettings({}, 20);
    EXPECT_EQ(gyro.m_interval, 20);
    EXPECT_EQ(gyro.m_correction, 0);
    EXPECT_EQ(gyro.m_headingSentenceType, kSentenceHDT);
    // The gyro's own four lines follow the common ones, in the order ignore switch, m_flag3,
    // correction and sentence type.
    drive.Write("Gyro", "Active = 1\r\nCompute Checksum = 1\r\nPort No = 4\r\nTimeout Interval = 9\r\n"
                        "Ignore = 0\r\nFlag = 1\r\nCorrection = -1.5\r\nType = " +
                            std::to_string(kSentenceHDG) + "\r\n");
    gyro.LoadSettings({}, 20);
    EXPECT_EQ(gyro.m_portNo, 4);
    EXPECT_EQ(gyro.m_interval, 9);
    EXPECT_TRUE(gyro.m_flag3);
    EXPECT_EQ(gyro.m_correction, -1.5);
    EXPECT_EQ(gyro.m_headingSentenceType, kSentenceHDG);
}

// With type 0 a DPT sentence is taken but a DBT one is not; DBT has to be chosen, and DPT is then
// refused. DPT may lack its offset but not its depth.
TEST(BathyUnit, DepthSentenceTypes)
{
    SteppedClock clock;
    struct Case {
        SentenceType accepted;
        const char* body;
        bool ok;
        double depth;
    };
    const Case cases[] = {
        {kSentenceDBT, "$SDDBT,32.8,f,10.0,M,5.4,F", true, 10.0},
        {kSentenceDBT, "$SDDBS,32.8,f,10.0,M,5.4,F", false, 0},
        {0, "$SDDBT,32.8,f,10.0,M,5.4,F", false, 0},
        {0, "$SDDPT,12.5,0.5", true, 12.5},
        {kSentenceDPT, "$SDDPT,12.5,", true, 12.5},
        {kSentenceDBT, "$SDDPT,12.5,0.5", false, 0},
        {0, "$SDDPT,,0.5", false, 0},
    };
    for (const Case& c : cases) {
        // A new unit for each case, so that a depth or a received flag from one case cannot hide a
        // failure in the next.
        CBathyUnit unit;
        unit.m_depthSentenceType = c.accepted;
        EXPECT_EQ(unit.ParseSentence(Nmea(c.body)), c.ok) << c.body;
        EXPECT_EQ(unit.m_depth, c.depth) << c.body;
        EXPECT_EQ(unit.m_depthReceived, c.ok) << c.body;
    }
}

TEST(BathyUnit, ReducedDepths)
{
    SteppedClock clock;
    CBathyUnit unit;
    // The reduced depth adds the transducer offset and, because m_addDptOffset is set, the offset
    // in the sentence: 10.0 + 1.2 + 0.5 = 11.7. After a first sounding the difference and the mean
    // are both the measured depth, without the offsets.
    unit.m_transducerOffset = 1.2;
    unit.m_addDptOffset = true;
    ASSERT_TRUE(unit.ParseSentence(Nmea("$SDDPT,10.0,0.5") + "\n"));
    EXPECT_DOUBLE_EQ(unit.m_reducedDepth, 11.7);
    EXPECT_DOUBLE_EQ(unit.m_depthDifference, 10.0);
    EXPECT_DOUBLE_EQ(unit.m_depthMean.average, 10.0);
    EXPECT_EQ(unit.m_lastDataTime, clock.Get());
}

// Digits in pairs of five are hundredths: 01234,00567 is a depth of 12.34 and an altitude of 5.67.
// A pressure becomes a depth at 1.45037738 per metre, so 14.5037738 gives 10. The format with "m"
// depends on its exact layout: 012.45 needs both line end characters, while 12.45 is taken with
// the line feed alone.
TEST(BathyUnit, FixedFormatsAndVat)
{
    SteppedClock clock;
    struct Case {
        const char* line;
        bool ok;
        double depth;
        double altitude;
        double pressure;
    };
    const Case cases[] = {
        {"01234,00567\n", true, 12.34, 5.67, 0},
        {"01234,00567\r\n", true, 12.34, 5.67, 0},
        {"01234,00567", true, 12.34, 5.67, 0},
        {"00000,00567\n", true, 7.0, 5.67, 0},  // depth unchanged
        {"*PRS 14.5037738\n", true, 10.0, 0, 14.5037738},
        {"012.45 m\r\n", true, 7.0, 12.45, 0},
        {"012.45 m\n", false, 7.0, 0, 0},
        {"12.45 m\n", true, 7.0, 12.45, 0},
        {"12.45  m\n", true, 7.0, 12.45, 0},
        {"12.45\n", false, 7.0, 0, 0},
        {"1\n", false, 7.0, 0, 0},
        {"\n", false, 7.0, 0, 0},
        {"", false, 7.0, 0, 0},
        {"$SDVAT,NR,M,25.0,DB", true, 25.0, 0, 25.0 * 1.45037738007},
        {"$SDVAT,nr,M,25.0,DB", true, 25.0, 0, 25.0 * 1.45037738007},
        {"$SDVAT,3.5,M,25.0,DB", true, 25.0, 3.5, 25.0 * 1.45037738007},
        {"$SDVAT,3.5,M,,DB", false, 7.0, 0, 0},
    };
    for (const Case& c : cases) {
        CBathyUnit unit;
        // A preset depth tells "left unchanged" from "set to 0" in the cases that deliver no
        // depth.
        unit.m_depth = 7.0;
        // The fixed formats go in exactly as written, since their line ends are part of what is
        // tested. For the empty line, line[0] is the terminating zero, so it counts as a fixed
        // format too.
        const std::string line = c.line[0] == '$' ? Nmea(c.line) : std::string(c.line);
        EXPECT_EQ(unit.ParseSentence(line), c.ok) << c.line;
        // The tolerance is wider than for the altitude because a depth worked out from a rounded
        // pressure is not exactly 10.
        EXPECT_NEAR(unit.m_depth, c.depth, 1e-6) << c.line;
        EXPECT_NEAR(unit.m_altitude, c.altitude, 1e-12) << c.line;
        EXPECT_NEAR(unit.m_pressure, c.pressure, 1e-9) << c.line;
    }
}

// In this format the depth is stored although the result is false. The data time is not renewed
// and no reduced depth is worked out, so a caller learns of the new depth from m_depthReceived
// alone.
TEST(BathyUnit, PlainNumbers)
{
    SteppedClock clock;
    CBathyUnit unit;
    unit.m_inputFormat = BATHY_PLAIN_NUMBERS;
    const double stale = unit.m_lastDataTime;
    EXPECT_FALSE(unit.ParseSentence("23.5\r\n"));
    EXPECT_EQ(unit.m_depth, 23.5);
    EXPECT_TRUE(unit.m_depthReceived);
    EXPECT_EQ(unit.m_lastDataTime, stale);
    EXPECT_EQ(unit.m_reducedDepth, 0);
}

TEST(BathyUnit, Settings)
{
    SettingsDrive drive;
    CBathyUnit unit;
    // Changed before the load to show that a missing file brings back the default, true.
    unit.m_displayFlag1 = false;
    unit.LoadSettings(CBathyUnit::kEchoSounderSettingsName, 15);
    EXPECT_TRUE(unit.m_displayFlag1);
    EXPECT_EQ(unit.m_inputFormat, 1);
    // The line without a value keeps its place and counts as 0. B2 is therefore still read as the
    // second threshold of the second pair and does not slip into the first.
    drive.Write("EchoSounder", "Active = 1\r\nCompute Checksum = 0\r\nPort No = 2\r\nTimeout Interval = 5\r\n"
                               "Shallow = 2.5\r\nDeep = 5\r\nno value here\r\nB2 = 7\r\n"
                               "F1 = 1\r\nF2 = 0\r\nV1 = 1.5\r\nV2 = 2.5\r\nOffset = 0.8\r\nFormat = 2\r\n"
                               "Type = " + std::to_string(kSentenceDBT) + "\r\nAdd = 1\r\n");
    unit.LoadSettings(CBathyUnit::kEchoSounderSettingsName, 15);
    EXPECT_FALSE(unit.m_computeChecksum);
    EXPECT_EQ(unit.m_colourThresholds[0].threshold1, 2.5);
    EXPECT_EQ(unit.m_colourThresholds[0].threshold2, 5);
    EXPECT_EQ(unit.m_colourThresholds[1].threshold1, 0);
    EXPECT_EQ(unit.m_colourThresholds[1].threshold2, 7);
    EXPECT_TRUE(unit.m_colourThresholds[1].set);
    EXPECT_TRUE(unit.m_displayFlag1);
    EXPECT_FALSE(unit.m_displayFlag2);
    EXPECT_EQ(unit.m_transducerOffset, 0.8);
    EXPECT_EQ(unit.m_inputFormat, 2);
    EXPECT_EQ(unit.m_depthSentenceType, kSentenceDBT);
    EXPECT_TRUE(unit.m_addDptOffset);
}

// What a save writes, the next load reads back line for line: the gyro's and the echo
// sounder's own lines after the four common ones.
TEST(DeviceSettings, WhatASaveWritesTheNextLoadReads)
{
    SettingsDrive drive;
    CGyro gyro;
    // This load finds no file and gives the defaults. The values set after it mostly differ from
    // those, so a field left out of the save or the load shows up below.
    gyro.LoadSettings({}, 15);
    gyro.m_active = false;
    gyro.m_computeChecksum = false;
    gyro.m_portNo = 7;
    gyro.m_interval = 21;
    gyro.m_ignoreSentences = true;
    gyro.m_flag3 = true;
    // Like the other fractions in this test, -2.125 is exact in binary, so it can be compared with
    // EXPECT_EQ after its trip through text.
    gyro.m_correction = -2.125;
    gyro.m_headingSentenceType = kSentenceHDG;
    ASSERT_TRUE(gyro.SaveSettings());
    CGyro readGyro;
    readGyro.LoadSettings({}, 15);
    EXPECT_FALSE(readGyro.m_active);
    EXPECT_FALSE(readGyro.m_computeChecksum);
    EXPECT_EQ(readGyro.m_portNo, 7);
    EXPECT_EQ(readGyro.m_interval, 21);
    EXPECT_TRUE(readGyro.m_ignoreSentences);
    EXPECT_TRUE(readGyro.m_flag3);
    EXPECT_EQ(readGyro.m_correction, -2.125);
    EXPECT_EQ(readGyro.m_headingSentenceType, kSentenceHDG);

    CBathyUnit unit;
    unit.LoadSettings(CBathyUnit::kEchoSounderSettingsName, 15);
    unit.m_active = false;
    unit.m_portNo = 3;
    unit.m_interval = 8;
    unit.m_colourThresholds[0].threshold1 = 1.5;
    unit.m_colourThresholds[0].threshold2 = 3.25;
    unit.m_colourThresholds[1].threshold1 = 10;
    unit.m_colourThresholds[1].threshold2 = 20.5;
    unit.m_displayFlag1 = false;
    unit.m_displayFlag2 = true;
    unit.m_value1 = 0.5;
    unit.m_value2 = -4;
    unit.m_transducerOffset = 0.75;
    unit.m_inputFormat = BATHY_PLAIN_NUMBERS;
    unit.m_depthSentenceType = kSentenceDBT;
    unit.m_addDptOffset = true;
    ASSERT_TRUE(unit.SaveSettings());
    // A second unit is used for reading, so what it holds can only have come from the file.
    CBathyUnit read;
    read.LoadSettings(CBathyUnit::kEchoSounderSettingsName, 15);
    EXPECT_FALSE(read.m_active);
    EXPECT_EQ(read.m_portNo, 3);
    EXPECT_EQ(read.m_interval, 8);
    EXPECT_EQ(read.m_colourThresholds[0].threshold1, 1.5);
    EXPECT_EQ(read.m_colourThresholds[0].threshold2, 3.25);
    EXPECT_EQ(read.m_colourThresholds[1].threshold1, 10);
    EXPECT_EQ(read.m_colourThresholds[1].threshold2, 20.5);
    EXPECT_FALSE(read.m_displayFlag1);
    EXPECT_TRUE(read.m_displayFlag2);
    EXPECT_EQ(read.m_value1, 0.5);
    EXPECT_EQ(read.m_value2, -4);
    EXPECT_EQ(read.m_transducerOffset, 0.75);
    EXPECT_EQ(read.m_inputFormat, BATHY_PLAIN_NUMBERS);
    EXPECT_EQ(read.m_depthSentenceType, kSentenceDBT);
    EXPECT_TRUE(read.m_addDptOffset);
}

}  // namespace
