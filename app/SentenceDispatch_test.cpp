// Received lines through the dispatch: a real receiver log moves the own vessel to the
// positions gpsdecode reads from the same log, at most once a second of a test clock; AIS
// lines make the targets gpsdecode decodes; lines for the wrong device or mode change nothing.
#include "app/SentenceDispatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include "foundation/DelimitedText.h"
#include "foundation/ProgramOptions.h"
#include "instruments/Ais.h"
#include "instruments/AisTarget.h"
#include "instruments/Arpa.h"
#include "instruments/BathyUnit.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/SentenceType.h"
#include "instruments/Tender.h"
#include "instruments/AisPayload.h"
#include "instruments/TargetTestSupport.h"
#include "instruments/Vessel.h"
#include "instruments/qt/ArpaDrawing.h"
#include "tests/support/TestSupport.h"

namespace {

using quorl::test::ReadLogLines;
using instruments_test::Nmea;

constexpr double kRadiansToDegrees = 180.0 / 3.14159265358979323846;

std::string Reference(const std::string& relative)
{
    return std::string(QUORL_SOURCE_DIR) + "/tools/" + relative;
}

class SentenceDispatchTest : public ::testing::Test {
protected:
    SentenceDispatchTest() : savedOptions(ProgramOptions)
    {
        vessel.active = true;
        dispatch.SetRedraw([this] { ++redraws; });
    }
    ~SentenceDispatchTest() override { ProgramOptions = savedOptions; }

    instruments_test::SettingsDrive drive;
    quorl::test::TempDir temp;
    ProgramOptionsDef savedOptions;
    CGps gps;
    CGyro gyro;
    CBathyUnit sounder;
    CAis ais{temp.folder() + "D.AIS"};
    CVessel vessel;
    CArpa arpa;
    std::int64_t clockMs = 50'000;
    int redraws = 0;
    CSentenceDispatch dispatch{DispatchDevices{&gps, &gyro, &sounder, &ais, &vessel, &arpa}, [this] { return clockMs; },
                               [this] { return clockMs / 1000.0; }};
};

TEST_F(SentenceDispatchTest, ReceiverLogMovesTheVesselToGpsdecodePositionsOncePerSecond)
{
    // gpsdecode's fixes by time of day (ms): latitude, longitude in degrees.
    std::map<long long, std::pair<double, double>> expected;
    for (const std::string& row : ReadLogLines(Reference("gps_references/gpsdecode_quectel-l76k-nmea.txt"))) {
        if (row[0] == '#')
            continue;
        std::stringstream fields(row);
        std::string time, lat, lon;
        std::getline(fields, time, '|');
        std::getline(fields, lat, '|');
        std::getline(fields, lon, '|');
        expected[std::llround(std::stod(time) * 1000.0)] = {std::stod(lat), std::stod(lon)};
    }
    ASSERT_GT(expected.size(), 100u);

    // One delivery per line, the clock moving 20 ms per line: the vessel follows at most once
    // per 1000 ms, whatever the line rate.
    const std::int64_t start = clockMs;
    int compared = 0;
    for (const std::string& line : ReadLogLines(quorl::test::SharedDataPath("nmea/quectel-l76k-nmea.log"))) {
        clockMs += 20;
        dispatch.DispatchSentence(7, line);
        if (!dispatch.AfterReception() || !vessel.HasPosition() || gps.m_positionSource == -1)
            continue;
        const auto found = expected.find(std::llround(gps.m_utcSeconds * 1000.0));
        if (found == expected.end())
            continue;
        EXPECT_NEAR(vessel.position.y * kRadiansToDegrees, found->second.first, 1e-8) << line;
        EXPECT_NEAR(vessel.position.x * kRadiansToDegrees, found->second.second, 1e-8) << line;
        ++compared;
    }
    EXPECT_GT(compared, 10);
    EXPECT_EQ(gps.m_portNo, 7);
    const std::int64_t elapsed = clockMs - start;
    EXPECT_LE(redraws, elapsed / 1000 + 1);
    EXPECT_GE(redraws, elapsed / 1001);
    EXPECT_EQ(redraws, dispatch.Processed());
}

TEST_F(SentenceDispatchTest, ABurstOfLinesIsDispatchedLineByLineAndProcessedOnce)
{
    const std::vector<std::string> lines = ReadLogLines(quorl::test::SharedDataPath("nmea/quectel-l76k-nmea.log"));
    int fed = 0;
    for (const std::string& line : lines) {
        if (line[0] != '$' || fed == 20)
            continue;
        dispatch.DispatchSentence(3, line);
        ++fed;
    }
    EXPECT_TRUE(dispatch.AfterReception());
    EXPECT_FALSE(dispatch.AfterReception());
    clockMs += 1000;
    EXPECT_FALSE(dispatch.AfterReception());  // not more than 1000 ms yet
    clockMs += 1;
    EXPECT_TRUE(dispatch.AfterReception());
    EXPECT_EQ(redraws, 2);
}

TEST_F(SentenceDispatchTest, LinesForAnotherModeOrDeviceChangeNothing)
{
    const std::string gga = "$GNGGA,055304.000,4739.71870,N,12219.58353,W,1,14,0.9,76.5,M,-21.6,M,,*46";
    // With the position from the own AIS report, NMEA fixes do not move the GPS.
    gps.m_zadovMode = 1;
    dispatch.DispatchSentence(4, gga);
    EXPECT_EQ(gps.m_positionSource, -1);
    gps.m_zadovMode = 0;
    dispatch.DispatchSentence(4, gga);
    EXPECT_EQ(gps.m_positionSource, kSentenceGGA);
    EXPECT_NEAR(gps.m_latitude * kRadiansToDegrees, 47.0 + 39.71870 / 60.0, 1e-9);

    // An HDT while the gyro takes HDG reaches no device; with HDT set it does.
    std::string hdt = "$HEHDT,123.4,T";
    AppendNmeaChecksum(hdt);
    gyro.m_headingSentenceType = kSentenceHDG;
    dispatch.DispatchSentence(4, hdt);
    EXPECT_EQ(gyro.m_sensorHeading, -1.0);
    gyro.m_headingSentenceType = kSentenceHDT;
    dispatch.DispatchSentence(4, hdt);
    EXPECT_NEAR(gyro.m_sensorHeading, 123.4, 1e-9);

    // Lines that are no sentence, empty or cut short are dropped.
    for (const char* junk : {"", "\r\n", "$", "!", "$GPG", "!AIVDM,1,1,,A,", "garbage"})
        dispatch.DispatchSentence(4, junk);
    EXPECT_EQ(ais.GetCount(), 0);
}

TEST(GarminSpeedCourse, VelocityBecomesKnotsAndDegrees)
{
    struct Case {
        double east, north, knots, course;
    };
    const Case cases[] = {
        {1.0, 1.0, std::sqrt(2.0) * 3600.0 / 1852.0, 45.0},
        {0.0, 0.0, 0.0, 0.0},
        {-2.0, 0.0, 2.0 * 3600.0 / 1852.0, 270.0},
        {0.0, -3.0, 3.0 * 3600.0 / 1852.0, 180.0},
    };
    for (const Case& c : cases) {
        double knots = -1, course = -1;
        CSentenceDispatch::GarminSpeedCourse(c.east, c.north, knots, course);
        EXPECT_NEAR(knots, c.knots, 1e-9) << c.east << " " << c.north;
        EXPECT_NEAR(course, c.course, 1e-9) << c.east << " " << c.north;
    }
    double knots = 0, course = 0;
    CSentenceDispatch::GarminSpeedCourse(1.0, 1.0, knots, course);
    EXPECT_NEAR(knots, 2.7490, 5e-5);
}

TEST_F(SentenceDispatchTest, GarminFixIsTheGpsFixOnlyInGarminModeAndIsProcessedAtOnce)
{
    CSentenceDispatch::GarminFix fix;
    fix.latitude = 50.7 / kRadiansToDegrees;
    fix.longitude = -1.3 / kRadiansToDegrees;
    fix.altitude = 50.0;
    fix.mslHeight = -47.0;
    fix.fix = 3;
    fix.east = 1.0;
    fix.north = 1.0;
    gps.m_zadovMode = 0;
    EXPECT_FALSE(dispatch.OnGarminFix(fix));
    EXPECT_EQ(redraws, 0);
    gps.m_zadovMode = 2;
    EXPECT_TRUE(dispatch.OnGarminFix(fix));
    EXPECT_TRUE(dispatch.OnGarminFix(fix));  // no once-a-second limit on this road
    EXPECT_EQ(redraws, 2);
    EXPECT_NEAR(gps.m_latitude * kRadiansToDegrees, 50.7, 1e-12);
    EXPECT_NEAR(gps.m_longitude * kRadiansToDegrees, -1.3, 1e-12);
    EXPECT_NEAR(gps.m_sog, 2.7490, 5e-5);
    EXPECT_NEAR(gps.m_cog, 45.0, 1e-9);
    EXPECT_NEAR(vessel.position.y * kRadiansToDegrees, 50.7, 1e-9);
}

TEST_F(SentenceDispatchTest, TenderLinesGoToTheTenderOnlyAndTheOwnFixReachesIt)
{
    CTender tender;
    tender.source = kTenderNmea;
    CSentenceDispatch withTender{DispatchDevices{&gps, &gyro, &sounder, &ais, &vessel, &arpa, nullptr, &tender},
                                 [this] { return clockMs; }, [this] { return clockMs / 1000.0; }};
    std::vector<std::string> logged;
    withTender.SetTenderLogger([&logged](const std::string& source) { logged.push_back(source); });
    withTender.SetTenderPorts(7, 8);
    const auto sentence = [](std::string text) {
        AppendNmeaChecksum(text);
        return text;
    };
    const std::string tenderGga = sentence("$GPGGA,120000.00,5045.0000,N,00118.0000,W,1,08,1.0,2.0,M,47.0,M,,");
    const std::string ownGga = sentence("$GNGGA,120000.00,5046.0000,N,00117.0000,W,1,08,1.0,2.0,M,47.0,M,,");

    withTender.DispatchSentence(7, tenderGga);
    EXPECT_NEAR(tender.position.y * kRadiansToDegrees, 50.75, 1e-9);
    EXPECT_EQ(gps.m_positionSource, -1);  // the GPS never saw it
    EXPECT_EQ(logged, std::vector<std::string>{"GPGGA"});
    withTender.DispatchSentence(7, sentence("$GPVTG,090.0,T,,M,4.5,N,8.3,K,A"));
    EXPECT_NEAR(tender.sog, 4.5, 1e-9);
    EXPECT_EQ(gps.m_sog, 0.0);
    withTender.DispatchSentence(8, sentence("$HEHDT,200.0,T"));
    EXPECT_NEAR(tender.heading, 200.0, 1e-9);
    EXPECT_EQ(gyro.m_sensorHeading, -1.0);

    // The own fix from any other port: the GPS, and the tender's range from the own ship.
    withTender.DispatchSentence(4, ownGga);
    EXPECT_NEAR(gps.m_latitude * kRadiansToDegrees, 50.0 + 46.0 / 60.0, 1e-9);
    EXPECT_NEAR(tender.ownPosition.y, gps.m_latitude, 1e-12);
    EXPECT_GT(tender.range, 0.0);
    EXPECT_LT(tender.range, 2.0);

    // A tender followed by AIS takes its station's reports; they are not logged as targets.
    tender.source = kTenderAis;
    tender.mmsi = 235000007;
    int targetsLogged = 0;
    withTender.SetAisLogger([&targetsLogged](const CAisTarget&, int) { ++targetsLogged; });
    int fill = 0;
    const std::string payload = PackAisPayload(
        {{1, 6}, {0, 2}, {235000007, 30}, {0, 4}, {0x80, 8}, {61, 10}, {1, 1},
         {static_cast<std::uint32_t>(-1 * 600000 * 13 / 10) & 0x0FFFFFFF, 28}, {50 * 600000 + 420000, 27},
         {1800, 12}, {181, 9}, {0, 6}, {0, 2}, {0, 3}, {0, 1}, {0, 19}},
        fill);
    withTender.DispatchSentence(12, sentence("!AIVDM,1,1,,A," + payload + "," + std::to_string(fill)));
    EXPECT_NEAR(tender.position.y * kRadiansToDegrees, 50.7, 1e-6);
    EXPECT_NEAR(tender.position.x * kRadiansToDegrees, -1.3, 1e-6);
    EXPECT_NEAR(tender.sog, 6.1, 1e-9);
    EXPECT_NEAR(tender.heading, 181.0, 1e-9);
    EXPECT_EQ(logged.back(), "235000007");
    EXPECT_EQ(targetsLogged, 0);

    // On the NMEA source no more: the same port now feeds the GPS like any other.
    withTender.DispatchSentence(7, tenderGga);
    EXPECT_NEAR(gps.m_latitude * kRadiansToDegrees, 50.75, 1e-9);
}

TEST_F(SentenceDispatchTest, AisLinesMakeTheTargetsGpsdecodeReads)
{
    for (const std::string& line : ReadLogLines(quorl::test::SharedDataPath("nmea/sample.aivdm")))
        dispatch.DispatchSentence(12, line);
    EXPECT_EQ(dispatch.LastAisPort(), 12);

    // The last position report per MMSI, in 1/600000 degree.
    const std::regex field(R"re("(type|mmsi|lat|lon)":(-?\d+))re");
    std::map<std::int32_t, std::pair<long, long>> last;
    for (const std::string& row : ReadLogLines(Reference("ais_references/gpsdecode_messages.txt"))) {
        if (row.rfind("sample.aivdm\t", 0) != 0)
            continue;
        std::map<std::string, long> values;
        for (auto it = std::sregex_iterator(row.begin(), row.end(), field); it != std::sregex_iterator(); ++it)
            values.emplace((*it)[1], std::stol((*it)[2]));
        const long type = values["type"];
        if (type < 1 || type > 3 || !values.count("lat") || values["lat"] == 91 * 600000)
            continue;
        last[static_cast<std::int32_t>(values["mmsi"])] = {values["lat"], values["lon"]};
    }
    ASSERT_GE(last.size(), 5u);
    for (const auto& [mmsi, position] : last) {
        CAisTarget* target = nullptr;
        ASSERT_TRUE(ais.FindTarget(mmsi, &target)) << mmsi;
        EXPECT_NEAR(target->position.y * kRadiansToDegrees, position.first / 600000.0, 1e-6) << mmsi;
        EXPECT_NEAR(target->position.x * kRadiansToDegrees, position.second / 600000.0, 1e-6) << mmsi;
    }
}

TEST_F(SentenceDispatchTest, ClassAPortOutsideOneToNinetyNineIsNotTheReportPort)
{
    dispatch.DispatchSentence(10110, "!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4A");
    EXPECT_EQ(ais.GetCount(), 1);
    EXPECT_EQ(dispatch.LastAisPort(), 0);
}

TEST_F(SentenceDispatchTest, RadarTargetFromTtmLandsOnTheArpaLayer)
{
    // Own fix 48°07.038'N 11°31.000'E, then a target 2 NM on a true bearing of 045°.
    dispatch.DispatchSentence(4, Nmea("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
    dispatch.DispatchSentence(5, Nmea("$RATTM,03,2.0,045.0,T,10.0,090.0,T,0.5,12.0,N,FERRY,T,,123519.00,A") + "\r\n");
    ASSERT_EQ(arpa.GetCount(), 1);
    const ArpaTargetRecord& target = *arpa.FindTarget(3);
    ASSERT_TRUE(target.HasPosition());
    // 2 NM at 045°: about 1.414' north and 1.414' / cos(48.1°) east of the own fix.
    EXPECT_NEAR(target.position.y * kRadiansToDegrees, 48.1173 + 1.4142 / 60.0, 2e-4);
    EXPECT_NEAR(target.position.x * kRadiansToDegrees, 11.51667 + 1.4142 / 60.0 / std::cos(48.13 * 3.14159265 / 180), 3e-4);

    targets_test::LinearChart chart(11.5, 48.2, 2000.0, 200, 200);
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    int drawn = 0;
    {
        QPainter painter(&image);
        drawn = DrawArpaTargets(painter, arpa, chart);
    }
    EXPECT_EQ(drawn, 1);
    POINT at;
    ASSERT_TRUE(chart.GeoToScreen(target.position, at, true));
    EXPECT_EQ(image.pixel(at.x, at.y - kArpaCircleRadius), qRgb(0, 255, 0));  // tracking circle
}

TEST_F(SentenceDispatchTest, GyroHeadingAndGpsCourseReachTheRadarList)
{
    dispatch.DispatchSentence(4, Nmea("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
    dispatch.DispatchSentence(4, Nmea("$HEHDT,100.0,T"));
    EXPECT_DOUBLE_EQ(arpa.ownShip.heading, 100.0);
    dispatch.DispatchSentence(4, Nmea("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K"));
    EXPECT_DOUBLE_EQ(arpa.ownShip.course, gps.m_cog);
    EXPECT_DOUBLE_EQ(arpa.ownShip.speed, gps.m_sog);
    EXPECT_NEAR(arpa.ownShip.course, 54.7, 1e-9);

    // A relative bearing is turned by the gyro heading: 350° relative is 090° true.
    dispatch.DispatchSentence(5, Nmea("$RATTM,01,1.0,350.0,R,0,,T,,,N,,T,,,"));
    const ArpaTargetRecord& east = *arpa.FindTarget(1);
    EXPECT_NEAR(east.position.y * kRadiansToDegrees, 48.1173, 1e-4);
    EXPECT_GT(east.position.x * kRadiansToDegrees, 11.5167 + 0.02);

    // With the radar input off the list takes nothing.
    arpa.settings.enableZadov = false;
    dispatch.DispatchSentence(5, Nmea("$RATTM,02,1.0,010.0,T,0,,T,,,N,,T,,,"));
    EXPECT_EQ(arpa.FindTarget(2), nullptr);
}

// A class A position report (degrees, knots, degrees), from another station ("!AIVDM") or from
// the own transponder ("!AIVDO").
std::string PositionReport(const char* sentence, std::uint32_t mmsi, double lat, double lon, double sog, double cog)
{
    const auto minutes = [](double degrees) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(degrees * 600000.0)));
    };
    int fill = 0;
    const std::string payload = PackAisPayload(
        {{1, 6}, {0, 2}, {mmsi, 30}, {0, 4}, {0x80, 8}, {static_cast<std::uint32_t>(std::lround(sog * 10)), 10}, {1, 1},
         {minutes(lon) & 0x0FFFFFFF, 28}, {minutes(lat) & 0x07FFFFFF, 27},
         {static_cast<std::uint32_t>(std::lround(cog * 10)), 12}, {511, 9}, {0, 6}, {0, 2}, {0, 3}, {0, 1}, {0, 19}},
        fill);
    return Nmea(std::string(sentence) + ",1,1,,A," + payload + "," + std::to_string(fill));
}

// Every source of the own fix (NMEA, the own AIS report, Garmin USB) has the AIS targets
// measured from its latest fix, with the speed and course that came with it, once a turn: a
// run of NMEA or own-AIS fixes in one delivery costs one measure of the list at the turn's
// end, not one a fix; a Garmin record is a turn of its own. After a measure that took 50 ms
// (a list of thousands), the fix of a turn ending within 450 ms waits, and the frame's
// one-second ageing measures it; a quick measure holds up no later turn.
TEST_F(SentenceDispatchTest, EveryFixSourceHasTheTargetsMeasuredOnceATurnFromItsLatestFix)
{
    constexpr std::uint32_t kOwnMmsi = 235999999;
    struct Step {
        double lat, lon, sog, cog;
    };
    const auto step = [](int n) { return Step{50.70 + 0.01 * n, -1.30, 5.0 + n, 10.0 * n}; };
    struct FixSource {
        const char* name;
        std::int32_t gpsMode;
        std::function<void(CSentenceDispatch&, const Step&, int n)> feed;
        // The own motion as this source gives it to the list measured from its fix alone.
        std::function<void(CAis&, const CGps&, const Step&)> reference;
        bool turnOfItsOwn;  // each fix processed as it comes
    };
    const FixSource sources[] = {
        {"NMEA", 0,
         [](CSentenceDispatch& d, const Step& f, int n) {
             char body[128];
             std::snprintf(body, sizeof body, "$GPRMC,1200%02d.00,A,%08.3f,N,00118.000,W,%.1f,%05.1f,151226,,,A", n,
                           5000.0 + (f.lat - 50.0) * 60.0, f.sog, f.cog);
             d.DispatchSentence(4, Nmea(body));
         },
         [](CAis& r, const CGps& g, const Step&) { r.SetOwnShip(g.m_latitude, g.m_longitude, g.m_sog, g.m_cog); },
         false},
        {"own AIS", 1,
         [](CSentenceDispatch& d, const Step& f, int) {
             d.DispatchSentence(4, PositionReport("!AIVDO", kOwnMmsi, f.lat, f.lon, f.sog, f.cog));
         },
         [](CAis& r, const CGps&, const Step& f) {
             r.DecodeSentence(PositionReport("!AIVDO", kOwnMmsi, f.lat, f.lon, f.sog, f.cog), nullptr, 4);
         },
         false},
        {"Garmin USB", 2,
         [](CSentenceDispatch& d, const Step& f, int) {
             CSentenceDispatch::GarminFix fix;
             fix.fix = 3;
             fix.latitude = f.lat / kRadiansToDegrees;
             fix.longitude = f.lon / kRadiansToDegrees;
             const double metresPerSecond = f.sog * 1852.0 / 3600.0;
             fix.east = metresPerSecond * std::sin(f.cog / kRadiansToDegrees);
             fix.north = metresPerSecond * std::cos(f.cog / kRadiansToDegrees);
             EXPECT_TRUE(d.OnGarminFix(fix));
         },
         [](CAis& r, const CGps& g, const Step&) { r.SetOwnShip(g.m_latitude, g.m_longitude, g.m_sog, g.m_cog); },
         true},
    };
    constexpr int kStations = 20;
    std::vector<std::string> reports;
    for (int i = 0; i < kStations; ++i)
        reports.push_back(PositionReport("!AIVDM", 232000000u + static_cast<std::uint32_t>(i), 50.65 + 0.01 * i,
                                         -1.35 + 0.005 * i, 8.0, 270.0));
    for (const FixSource& source : sources) {
        SCOPED_TRACE(source.name);
        quorl::test::TempDir folder;
        CGps ownGps;
        ownGps.m_zadovMode = source.gpsMode;
        CAis list{folder.folder() + "D.AIS"};
        // Each look at the clock finds msPerLook passed: 0 but while a slow list is measured.
        std::int64_t msPerLook = 0;
        CSentenceDispatch road{DispatchDevices{&ownGps, nullptr, nullptr, &list},
                               [this, &msPerLook] { return clockMs += msPerLook; }, [this] { return clockMs / 1000.0; }};
        for (const std::string& report : reports)
            road.DispatchSentence(4, report);
        ASSERT_EQ(list.GetCount(), kStations);
        // The list measured from the latest fix alone, target by target.
        const auto measuredFromTheLatestFix = [&](const Step& latest) {
            quorl::test::TempDir otherFolder;
            CAis reference{otherFolder.folder() + "D.AIS"};
            source.reference(reference, ownGps, latest);
            for (const std::string& report : reports)
                reference.DecodeSentence(report, nullptr, 4);
            reference.UpdateAllCpa(ownGps.m_latitude, ownGps.m_longitude);
            for (int n = 0; n < kStations; ++n) {
                const CAisTarget& target = *list.GetTarget(n);
                CAisTarget* expected = nullptr;
                ASSERT_TRUE(reference.FindTarget(target.MMSI, &expected));
                ASSERT_TRUE(expected->cpaValid);
                EXPECT_TRUE(target.cpaValid) << target.MMSI;
                EXPECT_EQ(target.range, expected->range) << target.MMSI;
                EXPECT_EQ(target.CPA, expected->CPA) << target.MMSI;
                EXPECT_EQ(target.TCPA, expected->TCPA) << target.MMSI;
            }
        };

        constexpr int kFixes = 5;
        clockMs += 5000;
        std::uint64_t before = list.CpaComputations();
        for (int n = 1; n <= kFixes; ++n)
            source.feed(road, step(n), n);
        road.AfterReception();
        EXPECT_NEAR(ownGps.m_latitude * kRadiansToDegrees, step(kFixes).lat, 1e-6);
        EXPECT_EQ(list.CpaComputations() - before, source.turnOfItsOwn ? kFixes : 1u);
        measuredFromTheLatestFix(step(kFixes));

        // A quick measure: the next turn's fix is measured at its end.
        clockMs += 100;
        before = list.CpaComputations();
        source.feed(road, step(kFixes + 1), kFixes + 1);
        road.AfterReception();
        EXPECT_EQ(list.CpaComputations() - before, 1u);
        measuredFromTheLatestFix(step(kFixes + 1));

        // A slow one (for a Garmin record, measured at once all the same): the fix 100 ms later
        // waits for a turn or the ageing after its wait.
        if (!source.turnOfItsOwn) {
            clockMs += 2000;
            source.feed(road, step(kFixes + 2), kFixes + 2);
            msPerLook = 50;
            road.AfterReception();
            msPerLook = 0;
            measuredFromTheLatestFix(step(kFixes + 2));
        }
        clockMs += 100;
        before = list.CpaComputations();
        source.feed(road, step(kFixes + 3), kFixes + 3);
        road.AfterReception();
        EXPECT_EQ(list.CpaComputations() - before, source.turnOfItsOwn ? 1u : 0u);
        // The ageing a second later finishes a turn: the wait is over.
        clockMs += 1000;
        road.FinishTurn();
        EXPECT_EQ(list.CpaComputations() - before, 1u);
        measuredFromTheLatestFix(step(kFixes + 3));
    }
}

}  // namespace

namespace {

// A list longer than one measure takes is measured from one fix in pieces, one a turn: the
// whole list counts as measured when the last piece is done, every target from that fix, and a
// later fix waits for it.
TEST_F(SentenceDispatchTest, ALongListIsMeasuredFromOneFixInPiecesOneATurn)
{
    quorl::test::TempDir folder;
    CGps ownGps;
    CAis list{folder.folder() + "D.AIS"};
    CSentenceDispatch road{DispatchDevices{&ownGps, nullptr, nullptr, &list}, [this] { return clockMs; },
                           [this] { return clockMs / 1000.0; }};
    constexpr int kPieces = 3;
    constexpr int kStations = CSentenceDispatch::kTargetsAMeasure * (kPieces - 1) + 10;
    for (int i = 0; i < kStations; ++i)
        road.DispatchSentence(4, PositionReport("!AIVDM", 232000000u + static_cast<std::uint32_t>(i),
                                                50.65 + 0.00001 * i, -1.35, 8.0, 270.0));
    ASSERT_EQ(list.GetCount(), kStations);
    const auto fix = [&](int n) {
        char body[128];
        std::snprintf(body, sizeof body, "$GPRMC,1200%02d.00,A,%08.3f,N,00118.000,W,5.0,010.0,151226,,,A", n,
                      5042.0 + n);
        road.DispatchSentence(4, Nmea(body));
    };
    const std::uint64_t before = list.CpaComputations();
    fix(1);
    const double firstLatitude = ownGps.m_latitude;
    for (int turn = 1; turn <= kPieces; ++turn) {
        clockMs += 100;
        if (turn == 2)
            fix(2);  // waits for the measure from the first to end
        road.FinishTurn();
        EXPECT_EQ(list.CpaComputations() - before, turn < kPieces ? 0u : 1u) << turn;
    }
    // The last piece, measured after the second fix came, is measured from the first's position.
    quorl::test::TempDir otherFolder;
    CAis reference{otherFolder.folder() + "D.AIS"};
    reference.SetOwnShip(firstLatitude, ownGps.m_longitude, 5.0, 10.0);
    const CAisTarget& last = *list.GetTarget(kStations - 1);
    ASSERT_GE(reference.DecodeSentence(PositionReport("!AIVDM", static_cast<std::uint32_t>(last.MMSI),
                                                      50.65 + 0.00001 * (kStations - 1), -1.35, 8.0, 270.0),
                                       nullptr, 4),
              0);
    reference.UpdateAllCpa(firstLatitude, ownGps.m_longitude);
    ASSERT_TRUE(last.cpaValid);
    EXPECT_EQ(last.range, reference.GetTarget(0)->range);
    EXPECT_EQ(last.bearing, reference.GetTarget(0)->bearing);
    // The second fix is measured next, in as many pieces.
    for (int turn = 1; turn <= kPieces; ++turn) {
        clockMs += 100;
        road.FinishTurn();
    }
    EXPECT_EQ(list.CpaComputations() - before, 2u);
}

// Stations timing out between two pieces of a measure take their places with them: the targets
// after them are measured all the same, none skipped until the next fix.
TEST_F(SentenceDispatchTest, StationsLeavingBetweenTwoPiecesOfAMeasureLeaveNoTargetUnmeasured)
{
    quorl::test::TempDir folder;
    CGps ownGps;
    CAis list{folder.folder() + "D.AIS"};
    list.SetClock([this] { return clockMs / 1000.0; });
    CSentenceDispatch road{DispatchDevices{&ownGps, nullptr, nullptr, &list}, [this] { return clockMs; },
                           [this] { return clockMs / 1000.0; }};
    constexpr int kLeaving = 1000;
    constexpr int kStations = CSentenceDispatch::kTargetsAMeasure * 2 + 10;
    const auto hear = [&](int i) {
        road.DispatchSentence(4, PositionReport("!AIVDM", 232000000u + static_cast<std::uint32_t>(i),
                                                50.65 + 0.00001 * i, -1.35, 8.0, 270.0));
    };
    for (int i = 0; i < kStations; ++i)
        hear(i);
    // All but the first stations are heard again before those time out.
    clockMs += 200'000;
    for (int i = kLeaving; i < kStations; ++i)
        hear(i);
    clockMs += 150'000;
    road.DispatchSentence(4, Nmea("$GPRMC,120001.00,A,5042.000,N,00118.000,W,5.0,010.0,151226,,,A"));
    const std::uint64_t before = list.CpaComputations();
    clockMs += 100;
    road.FinishTurn();  // the first piece
    ASSERT_EQ(list.CpaComputations(), before);
    // The ageing timer's pass: the first stations, all measured already, leave.
    list.RemoveTimedOutTargets(CAis::kTargetsLeavingAPass);
    ASSERT_EQ(list.GetCount(), kStations - kLeaving);
    for (int turn = 0; turn < 3 && list.CpaComputations() == before; ++turn) {
        clockMs += 100;
        road.FinishTurn();
    }
    ASSERT_EQ(list.CpaComputations() - before, 1u);
    int unmeasured = 0;
    for (int n = 0; n < list.GetCount(); ++n)
        unmeasured += list.GetTarget(n)->cpaValid ? 0 : 1;
    EXPECT_EQ(unmeasured, 0);
}

}  // namespace
