/*
 * Sends lines through one CSentenceReceiver and checks the device reported, the marked copy and
 * the counts. The calls build on each other, because the counts at the end cover the whole
 * sequence. Fields of the GPS and gyro show that they were given the original talker.
 */
#include "instruments/SentenceReceiver.h"

#include <gtest/gtest.h>

#include "instruments/InstrumentTestSupport.h"

namespace {

using instruments_test::Nmea;
using instruments_test::SteppedClock;

TEST(SentenceReceiver, MarkedCopyForTheLogOwnTalkerForTheDevices)
{
    SteppedClock clock;
    CSentenceReceiver receiver;
    const std::string gga = Nmea("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    EXPECT_EQ(receiver.Receive(gga, 2000), RECEIVED_BY_GPS);
    // Port 2000 gives digit 2 and letter 0 % 26 = 0, so "2A".
    EXPECT_EQ(receiver.MarkedLine(), Nmea("$2AGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
    EXPECT_EQ(receiver.m_gps.m_lastSentenceId, "GPGGA");

    // A magnetic compass's HDT reaches the gyro as magnetic: no true heading from it.
    EXPECT_EQ(receiver.Receive(Nmea("$HCHDT,45.0,T"), 3), RECEIVED_BY_GYRO);
    EXPECT_EQ(receiver.MarkedLine(), Nmea("$03HDT,45.0,T"));
    EXPECT_EQ(receiver.m_gyro.m_sensorHeading, -1);
    EXPECT_EQ(receiver.m_gyro.m_receivedMagneticHeading, 45.0);

    // A Trimble GGK keeps its address and still gives a position.
    const std::string ggk = Nmea("$PTNL,GGK,102939.00,051910,5000.97,N,00827.62,E,2,09,1.9,EHT150.790,M");
    EXPECT_EQ(receiver.Receive(ggk, 3), RECEIVED_BY_GPS);
    EXPECT_EQ(receiver.MarkedLine(), ggk);

    EXPECT_EQ(receiver.Receive("$G", 3), RECEIVED_BY_NONE);
    EXPECT_EQ(receiver.Receive("", 3), RECEIVED_BY_NONE);
    // Five lines: GGA, HDT, GGK, "$G" and the empty one; the last two have no type and count under
    // 0.
    EXPECT_EQ(receiver.Lines(), 5);
    EXPECT_EQ(receiver.Counts().at(kSentenceGGA).marked, 1);
    EXPECT_EQ(receiver.Counts().at(0).lines, 2);
}

}  // namespace
