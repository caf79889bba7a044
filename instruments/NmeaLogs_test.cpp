// Every receiver log of the shared test data through the receive path: the accepted-sentence
// filter, the port-marked copy, every decoder and the three devices, without a fault (the
// sanitizer build checks the memory side); the positions, times, speeds and courses agree
// with what gpsd's gpsdecode and GPSBabel read from the same logs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/AngleText.h"
#include "instruments/BathyUnit.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/SentenceDecoders.h"
#include "instruments/SentenceFilter.h"
#include "instruments/SentenceType.h"
#include "tests/support/TestSupport.h"

namespace {

using quorl::test::ReadLogLines;

// A reference table: '|'-separated numbers, '#' lines are comments; an empty field is NaN.
std::vector<std::vector<double>> ReadTable(const std::string& name)
{
    std::vector<std::vector<double>> rows;
    for (const std::string& line : ReadLogLines(std::string(QUORL_SOURCE_DIR) + "/tools/gps_references/" + name)) {
        if (line.empty() || line[0] == '#' || line == "\n")
            continue;
        std::vector<double> row;
        std::stringstream fields(line.substr(0, line.size() - 1));
        std::string field;
        while (std::getline(fields, field, '|'))
            row.push_back(field.empty() ? NAN : std::stod(field));
        if (line[line.size() - 2] == '|')
            row.push_back(NAN);
        rows.push_back(row);
    }
    return rows;
}

struct Decoded {
    double lat = 0;  // degrees
    double lon = 0;
};

// What the decoders read from one log, by time of day in milliseconds.
struct LogResult {
    std::map<long long, std::vector<Decoded>> positions;
    std::map<long long, std::vector<std::pair<double, double>>> speeds;  // knots, course
    int lines = 0;
    int accepted = 0;
};

long long Key(double seconds)
{
    return std::llround(seconds * 1000.0);
}

LogResult Receive(const std::string& log)
{
    LogResult result;
    CGps gps;
    CGyro gyro;
    CBathyUnit bathy;
    bathy.m_depthSentenceType = kSentenceDBT;
    double lastTime = -1;
    for (const std::string& line : ReadLogLines(quorl::test::SharedDataPath("nmea/" + log))) {
        ++result.lines;
        if (IsAcceptedSentence(line))
            ++result.accepted;
        const std::string marked = MarkSentenceWithPort(line, 2000, true);
        EXPECT_EQ(marked.size() >= line.size() - 1, true);

        double utc = 0, lat = 0, lon = 0, height = 0, sep = 0, dop = 0, sog = 0, cog = 0;
        int quality = 0, sats = 0, doy = 0, year = 0;
        if (ParseGgaSentence(line, &utc, &lat, &lon, &height, &sep, &quality, &sats, &dop) ||
            ParseGllSentence(line, &utc, &lat, &lon, &quality) ||
            ParseRmcSentence(line, &utc, &lat, &lon, &quality, &doy, &year, &sog, &cog)) {
            if (lat != 0 || lon != 0)
                result.positions[Key(utc)].push_back({lat * kDegreesPerRadian, lon * kDegreesPerRadian});
            lastTime = utc;
            if (GetSentenceType(line) == kSentenceRMC && line.find(",,,") == std::string::npos)
                result.speeds[Key(utc)].push_back({sog, cog});
        }
        sog = -1;
        cog = -1;
        if (ParseVtgSentence(line, &cog, &sog) && sog >= 0 && lastTime >= 0)
            result.speeds[Key(lastTime)].push_back({sog, cog});

        SatelliteDef table[kSatelliteTableSize] = {};
        bool last = false;
        std::string text;
        double values[8] = {};
        ArpaTargetDef target;
        OwnShipDataDef osd;
        ParseGsvSentence(line, table, &sats, &last);
        ParseGsaSentence(line, &quality, &sats, table, &values[0], &values[1], &values[2]);
        ParseGstSentence(line, &text, &values[0], &values[1], &values[4]);
        ParseGgkSentence(line, &utc, &lat, &lon, &height, &quality, &sats, &dop);
        ParseDepthSentence(line, &values[0], kSentenceDBT);
        int kind = 1;
        ParseHeadingSentence(line, &values[0], &kind, &values[1]);
        ParseOsdSentence(line, &osd);
        ParseTtmSentence(line, &target);

        gps.ParseSentence(line);
        gyro.ParseSentence(line);
        bathy.ParseSentence(line);
    }
    return result;
}

// The decoded positions at a time: one agrees with the reference to the last digit the
// sentences carry, and every one is within the precision of the coarsest sentence.
void ExpectPositionAt(const LogResult& result, double time, double lat, double lon, const std::string& what)
{
    const auto found = result.positions.find(Key(time));
    ASSERT_NE(found, result.positions.end()) << what << " at " << time;
    bool exact = false;
    for (const Decoded& d : found->second) {
        EXPECT_NEAR(d.lat, lat, 2e-5) << what << " at " << time;
        EXPECT_NEAR(d.lon, lon, 2e-5) << what << " at " << time;
        exact = exact || (std::fabs(d.lat - lat) < 1e-8 && std::fabs(d.lon - lon) < 1e-8);
    }
    EXPECT_TRUE(exact) << what << " at " << time;
}

class NmeaLog : public ::testing::TestWithParam<std::string> {};

TEST_P(NmeaLog, DecodesLikeGpsdAndGpsbabel)
{
    const std::string log = GetParam();
    const LogResult result = Receive(log);
    EXPECT_GT(result.lines, 0);
    const std::string name = log.substr(0, log.rfind('.'));
    if (log.ends_with(".aivdm") || log.starts_with("ais")) {
        EXPECT_EQ(result.accepted, 0);  // AIS lines are not NMEA sentences of the filter
        return;
    }
    EXPECT_GT(result.accepted, 0);

    int compared = 0;
    int speedsCompared = 0;
    for (const auto& row : ReadTable("gpsdecode_" + name + ".txt")) {
        ExpectPositionAt(result, row[0], row[1], row[2], "gpsdecode");
        ++compared;
        // gpsd reports a track only with a speed it read from a sentence; without one its
        // speed is its own estimate from the positions, which no decoder gives.
        const auto speeds = result.speeds.find(Key(row[0]));
        if (speeds == result.speeds.end() || std::isnan(row[3]) || std::isnan(row[4]))
            continue;
        for (const auto& [knots, course] : speeds->second) {
            EXPECT_NEAR(knots * 1852.0 / 3600.0, row[3], 1e-3) << log << " at " << row[0];
            EXPECT_NEAR(course, row[4], 1e-6) << log << " at " << row[0];
            ++speedsCompared;
        }
    }
    for (const auto& row : ReadTable("gpsbabel_" + name + ".txt")) {
        ExpectPositionAt(result, row[0], row[1], row[2], "gpsbabel");
        ++compared;
    }
    EXPECT_GT(compared, 10) << log;
    if (log.starts_with("quectel") || log.starts_with("skytraq")) {
        EXPECT_GT(speedsCompared, 50) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(SharedLogs, NmeaLog,
                         ::testing::Values("furuno_gl_ga.log", "garmin-geko201.log", "hemi.log",
                                           "quectel-l76k-nmea.log", "skytraq-dgps.log", "sounder.log",
                                           "ais-18-27.log", "ais_unpack_sixbit.log", "sample.aivdm"),
                         [](const auto& info) {
                             std::string n = info.param;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

}  // namespace
