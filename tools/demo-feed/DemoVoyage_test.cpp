/*
 * Checks the generated voyage from three sides: the form of the log, the tracks computed by
 * DemoTrackAt, and what decoders make of the sentences. The program's own GPS and AIS classes read
 * the log back, and gpsdecode does so independently where it is installed. Decoded values are
 * compared with the settings or with DemoTrackAt for the same second, within tolerances that
 * follow from the rounding in the sentences.
 */
#include "tools/demo-feed/DemoVoyage.h"

#include "foundation/DelimitedText.h"
#include "instruments/Ais.h"
#include "instruments/AisTarget.h"
#include "instruments/Gps.h"
#include "instruments/SentenceType.h"
#include "tests/support/TestSupport.h"
#include "tides/TidalDiamond.h"
#include "tools/demo-chart/DemoChartLandmarks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

namespace {

using quorl::test::RunCommand;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;

constexpr double kDegree = std::numbers::pi / 180.0;

// Takes the CR LF off each line; tests that count characters or feed a parser have to allow for it
// or put it back.
std::vector<std::string> Lines(const std::string& log)
{
    std::vector<std::string> lines;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A point exactly on the frame's edge counts as outside.
bool InsideChart(const DemoPoint& p)
{
    return p.latitude > kDemoChartFrame.south && p.latitude < kDemoChartFrame.north &&
           p.longitude > kDemoChartFrame.west && p.longitude < kDemoChartFrame.east;
}

// The members are built in the order they stand, each from the one before, so that order must
// stay. GoogleTest makes a new fixture, and so a new log, for each test.
class DemoVoyageTest : public ::testing::Test {
protected:
    DemoVoyageSettings voyage = DefaultDemoVoyage();
    std::string log = MakeDemoVoyageLog(voyage);
    std::vector<std::string> lines = Lines(log);
};

TEST_F(DemoVoyageTest, EverySecondStartsWithAPositionAndEveryLineHasItsChecksum)
{
    const int seconds = DemoVoyageSeconds(voyage);
    EXPECT_GT(seconds, 3600);  // long enough to watch before it starts again
    int gga = 0;
    std::map<std::string, int> types;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("$GPGGA,", 0), 0u);
    for (const std::string& line : lines) {
        ASSERT_TRUE(IsNmeaChecksumValid(line)) << line;
        ASSERT_LE(line.size() + 2, 82u) << line;  // NMEA 0183 limit, CR LF included
        // The first six characters, such as "$GPGGA" or "!AIVDM", serve as the key.
        ++types[line.substr(0, 6)];
        gga += line.rfind("$GPGGA,", 0) == 0;
    }
    EXPECT_EQ(gga, seconds);
    // A type that never occurred is created here with count 0 and so fails the comparison.
    for (const char* type : {"$GPRMC", "$GPVTG", "$HEHDT", "$SDDPT"})
        EXPECT_EQ(types[type], seconds) << type;
    // A loose lower bound: the four ships send about 0.35 position reports and 0.13 static
    // sentences a second, against the 0.2 asked for.
    EXPECT_GT(types["!AIVDM"], seconds / 5);
}

TEST_F(DemoVoyageTest, OwnVesselAndShipsStayOnTheDemoChartAndTheVoyageComesBack)
{
    const int seconds = DemoVoyageSeconds(voyage);
    // At 18 knots, 7 seconds are some 65 m between samples.
    for (int s = 0; s <= seconds; s += 7) {
        ASSERT_TRUE(InsideChart(DemoTrackAt(voyage.route, voyage.knots, s).position)) << s;
        for (const DemoAisShip& ship : voyage.ships)
            ASSERT_TRUE(InsideChart(DemoTrackAt(ship.track, ship.knots, s).position)) << ship.name << " " << s;
    }
    const DemoFix start = DemoTrackAt(voyage.route, voyage.knots, 0);
    // The voyage is rounded up to a whole second, so the vessel may be up to one second's sailing,
    // about 9 m, past its start; 0.001 degrees of latitude is about 111 m.
    const DemoFix end = DemoTrackAt(voyage.route, voyage.knots, seconds);
    EXPECT_NEAR(start.position.latitude, end.position.latitude, 0.001);
    EXPECT_NEAR(start.position.longitude, end.position.longitude, 0.001);
}

TEST(MilfordHavenDemoVoyage, StaysOnItsChartAndStartsBesideTheBuiltInDiamond)
{
    const DemoVoyageSettings voyage = MilfordHavenDemoVoyage();
    const auto inside = [](const DemoPoint& p) {
        return p.latitude > kMilfordChartFrame.south && p.latitude < kMilfordChartFrame.north &&
               p.longitude > kMilfordChartFrame.west && p.longitude < kMilfordChartFrame.east;
    };
    const int seconds = DemoVoyageSeconds(voyage);
    for (int s = 0; s <= seconds; s += 7) {
        ASSERT_TRUE(inside(DemoTrackAt(voyage.route, voyage.knots, s).position)) << s;
        for (const DemoAisShip& ship : voyage.ships)
            ASSERT_TRUE(inside(DemoTrackAt(ship.track, ship.knots, s).position)) << ship.name << " " << s;
    }
    // The program's own diamond (the first built-in one) gives a stream at the start: within
    // the distance limit of the tide settings.
    TempDir drive;
    // Set before the diamonds are created, so that they work with an empty data folder and not
    // with the settings of whoever runs the test.
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    CTidalDiamond diamonds;
    diamonds.LoadBuiltInDiamonds();
    ASSERT_FALSE(diamonds.diamonds.empty());
    const DemoFix start = DemoTrackAt(voyage.route, voyage.knots, 0);
    // Longitude comes first here and both are in radians, unlike DemoPoint, which holds latitude
    // first and degrees.
    const TidalDiamondDef* nearest =
        diamonds.FindNearest(start.position.longitude * kDegree, start.position.latitude * kDegree);
    // Ends the test on null, as the next lines read through the pointer.
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->label, "049A");
    EXPECT_EQ(nearest->portCode, "496");
    // The Solent voyage is far from it: no stream there.
    const DemoFix solent = DemoTrackAt(DefaultDemoVoyage().route, 18.0, 0);
    EXPECT_EQ(diamonds.FindNearest(solent.position.longitude * kDegree, solent.position.latitude * kDegree), nullptr);
    // The first latitude is enough to tell the voyages apart: 52.045 against 50.680.
    EXPECT_EQ(DemoVoyageNamed("milford").route.front().latitude, voyage.route.front().latitude);
    EXPECT_EQ(DemoVoyageNamed("solent").route.front().latitude, DefaultDemoVoyage().route.front().latitude);
}

TEST_F(DemoVoyageTest, TheProgramsGpsReadsTheComputedTrack)
{
    CGps gps;
    // Each GGA opens a new second, so the first one raises this to 0.
    int second = -1;
    for (const std::string& line : lines) {
        const int type = GetSentenceType(line);
        if (type != kSentenceGGA && type != kSentenceVTG)
            continue;
        gps.ParseSentence(line + "\r\n");
        if (type == kSentenceGGA)
            ++second;
        // Compares only once the VTG is in: position comes from the GGA, speed and course from the
        // VTG of the same second. One second in 97 is checked.
        if (type != kSentenceVTG || second % 97 != 0)
            continue;
        const DemoFix fix = DemoTrackAt(voyage.route, voyage.knots, second);
        // Four decimals of a minute round by up to 0.00005 minutes, about 0.0000008 degrees, just
        // inside the tolerance.
        ASSERT_NEAR(gps.m_latitude / kDegree, fix.position.latitude, 1e-6) << second;
        ASSERT_NEAR(gps.m_longitude / kDegree, fix.position.longitude, 1e-6) << second;
        ASSERT_NEAR(gps.m_sog, voyage.knots, 0.05);
        // remainder folds the difference round north: 0.1 against 359.9 gives 0.2, not -359.8. The
        // course has one decimal, so up to 0.05 is rounding.
        ASSERT_NEAR(std::remainder(gps.m_cog - fix.course, 360.0), 0.0, 0.06) << second;
    }
}

TEST_F(DemoVoyageTest, ShipsAreDecodedWithTheirNamesAndTracks)
{
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    CAis ais;
    std::map<int, CAisTarget> last;
    // 4000 lines are about 12 minutes of the voyage, in which each ship sends its static report
    // several times.
    for (std::size_t i = 0; i < lines.size() && i < 4000; ++i) {
        // A fresh record for each line, so nothing decoded earlier can pass for this line's
        // result.
        CAisTarget record;
        if (ais.DecodeSentence(lines[i] + "\r\n", &record) >= 0 && record.MMSI != 0)
            last[record.MMSI] = record;
    }
    // Equal sizes rule out a missing ship as well as a wrongly decoded MMSI.
    ASSERT_EQ(last.size(), voyage.ships.size());
    for (const DemoAisShip& ship : voyage.ships) {
        CAisTarget* stored = nullptr;
        // The stored target joins both kinds of report: name and call sign come from the static
        // one, the speed from the position report.
        ASSERT_TRUE(ais.FindTarget(static_cast<std::int32_t>(ship.mmsi), &stored)) << ship.name;
        EXPECT_EQ(stored->name, ship.name);
        EXPECT_EQ(stored->callSign, ship.callSign);
        EXPECT_NEAR(stored->SOG, ship.knots, 0.05);
    }
}

// gpsd's decoder reads the same positions, names and courses as the generator wrote.
TEST_F(DemoVoyageTest, GpsdecodeReadsTheShipsAsWritten)
{
    // The shell prints a path only if the command exists; without it the test is skipped and does
    // not fail.
    if (RunCommand("command -v gpsdecode").empty())
        GTEST_SKIP() << "gpsdecode is not installed";
    TempDir dir;
    std::string head;
    for (std::size_t i = 0; i < lines.size() && i < 4000; ++i)
        if (lines[i][0] == '!')
            head += lines[i] + "\n";
    ASSERT_TRUE(quorl::test::WriteFileBytes(dir.path() / "ais.nmea", head));
    const std::string out = RunCommand("gpsdecode -c < '" + (dir.path() / "ais.nmea").string() + "'");
    int positions = 0, names = 0;
    std::istringstream in(out);
    std::string row;
    while (std::getline(in, row)) {
        std::vector<std::string> f;
        std::stringstream fields(row);
        std::string field;
        while (std::getline(fields, field, '|'))
            f.push_back(field);
        // Shorter rows have no MMSI field to read.
        if (f.size() < 3)
            continue;
        const unsigned mmsi = static_cast<unsigned>(std::stoul(f[2]));
        const DemoAisShip* ship = nullptr;
        for (const DemoAisShip& s : voyage.ships)
            if (s.mmsi == mmsi)
                ship = &s;
        ASSERT_NE(ship, nullptr) << row;
        // Positions and speed come as the raw AIS integers, hence the division by 600000 and by
        // 10. The size check covers every index used below.
        if (f[0] == "1" && f.size() > 9) {
            // type|repeat|mmsi|status|turn|speed|accuracy|lon|lat|course|heading|second|...
            const double lon = std::stod(f[7]) / 600000.0, lat = std::stod(f[8]) / 600000.0;
            EXPECT_TRUE(InsideChart({lat, lon})) << row;
            EXPECT_NEAR(std::stod(f[5]) / 10.0, ship->knots, 0.05) << row;
            ++positions;
        } else if (f[0] == "5" && f.size() > 6) {
            // Equality also shows that the '@' padding is taken for filler and not for part of the
            // name.
            EXPECT_EQ(f[6], ship->name) << row;
            EXPECT_EQ(f[5], ship->callSign) << row;
            ++names;
        }
    }
    // About 250 position reports are expected in these lines, so the bound leaves ample room.
    EXPECT_GT(positions, 100);
    EXPECT_GE(names, static_cast<int>(voyage.ships.size()));
}

TEST(DemoAisReport, PositionReportMatchesTheFixItWasMadeFrom)
{
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    // The report takes only the MMSI and the speed from the ship; position and course come from
    // the fix, so the track plays no part.
    const DemoAisShip ship{235099009, "TEST", "T1", 60, 7.3, 10, {{50.7, -1.3}, {50.8, -1.2}}};
    const DemoFix fix{{50.71234, -1.29876}, 45.6};
    const std::vector<std::string> sentences = DemoAisPositionReport(ship, fix, 17);
    ASSERT_EQ(sentences.size(), 1u);
    CAis ais;
    CAisTarget record;
    // The message fits one sentence, so this single call must complete it.
    ASSERT_EQ(ais.DecodeSentence(sentences[0], &record), 1);
    EXPECT_EQ(record.MMSI, 235099009);
    // The decoder keeps radians, with latitude in y and longitude in x.
    EXPECT_NEAR(record.position.y / kDegree, fix.position.latitude, 1e-6);
    EXPECT_NEAR(record.position.x / kDegree, fix.position.longitude, 1e-6);
    EXPECT_NEAR(record.COG, 45.6, 1e-9);
    // Heading is sent in whole degrees, so 45.6 comes back as 46, while the course keeps its
    // tenth.
    EXPECT_NEAR(record.heading, 46.0, 1e-9);
    EXPECT_NEAR(record.SOG, 7.3, 1e-9);
}

}  // namespace
