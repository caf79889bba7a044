// Position and time text: every displayed position, every NMEA sentence in and out and every
// time stamp passes through these, many times a second with AIS traffic.

#include "foundation/AngleText.h"
#include "foundation/DateTime.h"
#include "foundation/DateTimeText.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FormatAngleDm(benchmark::State& state)
{
    double latitude = 0.8988;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatAngle(latitude, ANGLE_LATITUDE, ANGLE_DM, 4));
        // Moves the input so that successive calls format different values: a million passes take
        // it from 0.8988 to 0.9988. The addition is timed too.
        latitude += 1e-7;
    }
}
BENCHMARK(BM_FormatAngleDm);

void BM_FormatAngleDms(benchmark::State& state)
{
    // Starts below zero and climbs by 1e-7 a pass, so it changes sign after about 223,000 passes.
    double longitude = -0.0223;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatAngle(longitude, ANGLE_LONGITUDE, ANGLE_DMS, 2));
        longitude += 1e-7;
    }
}
BENCHMARK(BM_FormatAngleDms);

void BM_ParseAngleText(benchmark::State& state)
{
    // Made once outside the loop, so only the parsing is timed.
    const std::string text = FormatAngle(0.8988, ANGLE_LATITUDE, ANGLE_DMS, 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseAngleText(text, ANGLE_LATITUDE));
}
BENCHMARK(BM_ParseAngleText);

void BM_NmeaPositionFields(benchmark::State& state)
{
    // One iteration parses three fields, so the reported time covers all three calls: 51 degrees
    // 30.75 minutes north, 0 degrees 7.665 minutes west, and 12:35:19.25.
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseNmeaAngle("5130.7500", "N", ANGLE_LATITUDE));
        benchmark::DoNotOptimize(ParseNmeaAngle("00007.6650", "W", ANGLE_LONGITUDE));
        benchmark::DoNotOptimize(ParseHhmmss("123519.25"));
    }
}
BENCHMARK(BM_NmeaPositionFields);

void BM_FormatNmeaAngle(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatNmeaAngle(0.8988, ANGLE_LATITUDE, 4));
}
BENCHMARK(BM_FormatNmeaAngle);

void BM_SetFromSeconds(benchmark::State& state)
{
    DateTimeDef d{DateTimeDef::Empty{}};
    double t = 8.0e8;
    for (auto _ : state) {
        d.SetFromSeconds(t);
        benchmark::DoNotOptimize(d);
        // The step changes the fraction of a second as well: .00, .25, .50, .75, then .00 again,
        // five seconds on.
        t += 1.25;
    }
}
BENCHMARK(BM_SetFromSeconds);

void BM_GetLocalSeconds(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GetLocalSeconds());
}
BENCHMARK(BM_GetLocalSeconds);

}  // namespace

// The BENCHMARK lines register their functions during static initialisation, before this main runs
// them.
BENCHMARK_MAIN();
