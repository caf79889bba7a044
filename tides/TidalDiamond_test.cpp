#include "tides/TidalDiamond.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/ConfigFile.h"
#include "foundation/FileReadLimit.h"
#include "foundation/NotAvailable.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/DiamondTestSupport.h"
#include "tides/TideTestSupport.h"

namespace {

constexpr double kKnot = 0.5144444444444445;
constexpr double kDeg = 0.017453292519943;

// One diamond record: 32-byte header (big-endian integers, little-endian doubles) and entries.
struct RecordBytes {
    unsigned number = 49;
    unsigned char first = 1, second = 0;
    unsigned port = 496;
    unsigned char suffix = 0;
    double lon = -5.0 * kDeg, lat = 52.0 * kDeg;
    char reference = 'H';
    unsigned count = 0;
    std::string entries;  // 5 bytes each

    std::string Bytes() const
    {
        std::string h(32, '\0');
        h[0] = char(number >> 8);
        h[1] = char(number & 0xFF);
        h[2] = char(first);
        h[3] = char(second);
        h[4] = char(port >> 8);
        h[5] = char(port & 0xFF);
        h[6] = char(suffix);
        std::memcpy(&h[8], &lon, 8);  // this machine is little-endian, as the file is
        std::memcpy(&h[16], &lat, 8);
        h[24] = reference;
        h[25] = char(count);
        return h + entries;
    }
};

std::string Entry(int tenthsOfHours, unsigned direction, unsigned spring20, unsigned neap20)
{
    std::string e(5, '\0');
    e[0] = char(static_cast<signed char>(tenthsOfHours));
    e[1] = char(direction >> 8);
    e[2] = char(direction & 0xFF);
    e[3] = char(spring20);
    e[4] = char(neap20);
    return e;
}

}  // namespace

TEST(TidalDiamondFile, HeaderFieldsLabelsAndPortCodes)
{
    tidetest::TideWorld world;
    RecordBytes a;  // 049A, port 0496
    a.count = 2;
    a.entries = Entry(-10, 262, 36, 16) + Entry(0, 94, 16, 6);
    RecordBytes b;
    b.number = 7, b.first = 2, b.second = 3, b.port = 509, b.suffix = 'A', b.reference = 'L';
    RecordBytes c;
    c.number = 123, c.first = 0, c.second = 5, c.port = 0;  // a second letter alone is not used
    RecordBytes d;
    d.first = 3, d.second = 255;  // 255: no second letter
    const auto path = world.drive.path() / "d.TDD";
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, a.Bytes() + b.Bytes() + c.Bytes() + d.Bytes()));

    CTidalDiamond diamonds;
    ASSERT_TRUE(diamonds.ReadDiamondFile(path.string()));
    ASSERT_EQ(diamonds.diamonds.size(), 4u);
    const TidalDiamondDef& first = *diamonds.diamonds[0];
    EXPECT_EQ(first.label, "049A");
    EXPECT_EQ(first.portCode, "0496");
    EXPECT_EQ(first.reference, 'H');
    EXPECT_DOUBLE_EQ(first.position.x, -5.0 * kDeg);
    EXPECT_DOUBLE_EQ(first.position.y, 52.0 * kDeg);
    ASSERT_EQ(first.entryCount, 2);
    EXPECT_DOUBLE_EQ(first.entries[0].hours, -1.0);
    EXPECT_EQ(first.entries[0].direction, 262);
    EXPECT_DOUBLE_EQ(first.entries[0].spring, 1.8);
    EXPECT_DOUBLE_EQ(first.entries[0].neap, 0.8);
    EXPECT_EQ(diamonds.diamonds[1]->label, "007BC");
    EXPECT_EQ(diamonds.diamonds[1]->portCode, "0509A");
    EXPECT_EQ(diamonds.diamonds[1]->reference, 'L');
    EXPECT_EQ(diamonds.diamonds[2]->label, "123");
    EXPECT_EQ(diamonds.diamonds[2]->portCode, "");
    EXPECT_EQ(diamonds.diamonds[3]->label, "049C");
}

TEST(TidalDiamondFile, MalformedRecords)
{
    tidetest::TideWorld world;
    CTidalDiamond diamonds;
    EXPECT_FALSE(diamonds.ReadDiamondFile((world.drive.path() / "none.TDD").string()));
    EXPECT_TRUE(diamonds.diamonds.empty());

    // 30 entries: 25 kept, the other five read past so the next record stays in step.
    RecordBytes many;
    many.count = 30;
    for (int i = 0; i < 30; ++i) many.entries += Entry(i - 12, unsigned(i), 1, 1);
    RecordBytes next;
    next.number = 50;
    // A record whose entries are cut off, and then a half header.
    RecordBytes cut;
    cut.count = 3;
    cut.entries = Entry(0, 1, 1, 1);
    RecordBytes nan;
    nan.lat = std::nan("");
    const auto path = world.drive.path() / "bad.TDD";
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, many.Bytes() + nan.Bytes() + next.Bytes() + cut.Bytes()));
    ASSERT_TRUE(diamonds.ReadDiamondFile(path.string()));
    ASSERT_EQ(diamonds.diamonds.size(), 2u);  // the non-finite position and the cut record left out
    EXPECT_EQ(diamonds.diamonds[0]->entryCount, 25);
    EXPECT_EQ(diamonds.diamonds[0]->entries[24].direction, 24);
    EXPECT_EQ(diamonds.diamonds[1]->label, "050A");

    ASSERT_TRUE(quorl::test::WriteFileBytes(path, next.Bytes() + next.Bytes().substr(0, 20)));
    ASSERT_TRUE(diamonds.ReadDiamondFile(path.string()));
    EXPECT_EQ(diamonds.diamonds.size(), 1u);

    ASSERT_TRUE(quorl::test::WriteFileBytes(path, ""));
    EXPECT_TRUE(diamonds.ReadDiamondFile(path.string()));
    EXPECT_TRUE(diamonds.diamonds.empty());
}

TEST(TidalDiamond, BuiltInRowDecodes)
{
    const TidalStreamEntry e = DecodeBuiltInHourlyValue(2621808, -6);
    EXPECT_EQ(e.direction, 262);
    EXPECT_NEAR(e.spring, 0.926, 0.0005);
    EXPECT_NEAR(e.neap, 0.4116, 0.00005);
    const TidalStreamEntry slack = DecodeBuiltInHourlyValue(0, 0);
    EXPECT_EQ(slack.direction, 0);
    EXPECT_EQ(slack.spring, 0.0);

    const TidalDiamondDef d = tidetest::Diamond049A();
    EXPECT_EQ(d.label, "049A");
    EXPECT_EQ(d.portCode, "496");
    EXPECT_NEAR(d.position.y / kDeg, 52 + 1.82 / 60, 1e-9);
    EXPECT_NEAR(d.position.x / kDeg, -(4 + 59.57 / 60), 1e-9);
    ASSERT_EQ(d.entryCount, 13);
    EXPECT_EQ(d.entries[0].hours, -6);
    EXPECT_EQ(d.entries[12].hours, 6);
    EXPECT_EQ(d.entries[4].direction, 138);
}

// The stream of 049A at times from high water, worked by hand from the tabulated hours.
TEST(TidalDiamond, InterpolationThroughTheTable)
{
    const TidalDiamondDef d = tidetest::Diamond049A();
    struct Case {
        double hours;
        double direction, springKn, neapKn;
    };
    const Case cases[] = {
        {-7.0, 262, 1.8, 0.8},    // before the first hour: the first hour
        {6.5, 262, 1.8, 0.8},     // after the last: the last
        {-6.0, 262, 1.8, 0.8},    // on an hour
        {-4.5, 262, 1.45, 0.65},  // halfway, same direction
        {-1.5, 116, 1.1, 0.45},   // 138 -> 094: turn -44, halfway
        // 262 at 0.3/0.1 kn to 138 at 0.5/0.2 kn turns through slack: spring slack 22.5 min
        // after -3 h, neap slack 20 min after; at -2.5 h both are past it.
        {-2.5, 138, 0.1, 0.05},
        {-2.9, 262, 0.3 * (1 - 0.1 / 0.375), 0.1 * (1 - 0.1 / (1.0 / 3))},
    };
    for (const Case& c : cases) {
        const InterpolatedStream s = InterpolateTidalStream(c.hours * 3600, d.entryCount, d.entries);
        EXPECT_NEAR(s.direction, c.direction, 1e-9) << c.hours;
        EXPECT_NEAR(s.spring, c.springKn * kKnot, 1e-9) << c.hours;
        EXPECT_NEAR(s.neap, c.neapKn * kKnot, 1e-9) << c.hours;
    }
}

TEST(TidalDiamond, TurnsAcrossNorthAndThroughSlack)
{
    struct Case {
        int d0, d1;
        double s0, s1;
        double minutes;
        double direction, spring;
    };
    const Case cases[] = {
        {350, 10, 1, 1, 30, 360, 1},   // +20 through north
        {350, 10, 1, 1, 15, 355, 1},
        {10, 350, 1, 1, 15, 5, 1},     // -20
        {10, 350, 1, 1, 45, 355, 1},
        {0, 90, 1, 1, 30, 45, 1},      // exactly 90: interpolated
        {0, 91, 1, 3, 10, 0, 1.0 / 3}, // 91: slack at 15 min
        {0, 91, 1, 3, 15, 0, 0},
        {0, 91, 1, 3, 35, 91, 3 * (1 - 25.0 / 45)},
        {0, 180, 0, 0, 30, 0, 0},      // both slack
    };
    for (const Case& c : cases) {
        TidalStreamEntry e[2] = {{0, c.d0, c.s0, 0}, {1, c.d1, c.s1, 0}};
        const InterpolatedStream s = InterpolateTidalStream(c.minutes * 60, 2, e);
        EXPECT_NEAR(s.direction, c.direction, 1e-9) << c.d0 << " " << c.d1 << " " << c.minutes;
        EXPECT_NEAR(s.spring, c.spring, 1e-9) << c.d0 << " " << c.d1 << " " << c.minutes;
        EXPECT_EQ(s.neap, 0.0);  // neap rates 0 on both sides: no 0/0
    }
    // Repeated hours in a file: no division by zero, the later entry holds.
    TidalStreamEntry same[2] = {{0, 10, 1, 1}, {0, 20, 2, 2}};
    const InterpolatedStream r = InterpolateTidalStream(0.0, 2, same);
    EXPECT_TRUE(std::isfinite(r.spring));
    EXPECT_EQ(InterpolateTidalStream(0, 0, same).spring, 0.0);
}

TEST(TidalDiamond, StreamAtTimesFromHighAndLowWater)
{
    tidetest::TideWorld world;
    CStandardPort port = tidetest::MakePort();
    CNP159 tides;
    TidalDiamondDef d = tidetest::Diamond049A();
    d.standardPort = &port;

    // Midway between spring and neap: rates halfway between the spring and neap rates.
    const std::int64_t t = tidetest::kHighWater - 4 * 3600 - 1800;
    tides.springNeapTimes = {t - 302400, t + 302400};
    ComputeDiamondStream(t, tides, &d);
    EXPECT_NEAR(d.currentSet, 262, 1e-9);
    EXPECT_NEAR(d.currentRate, (1.45 + 0.65) / 2 * kKnot, 1e-9);

    // At spring time the spring rate, at neap time the neap rate.
    tides.springNeapTimes = {t, t + 604800};
    ComputeDiamondStream(t, tides, &d);
    EXPECT_NEAR(d.currentRate, 1.45 * kKnot, 1e-9);
    tides.springNeapTimes = {t - 604800, t};
    ComputeDiamondStream(t, tides, &d);
    EXPECT_NEAR(d.currentRate, 0.65 * kKnot, 1e-9);
    // Outside the spring/neap list: the spring rate.
    tides.springNeapTimes.clear();
    ComputeDiamondStream(t, tides, &d);
    EXPECT_NEAR(d.currentRate, 1.45 * kKnot, 1e-9);

    // Hours from low water: 4.5 h before low water is 1.5 h after the high water before it.
    d.reference = 'L';
    ComputeDiamondStream(tidetest::kHighWater + 6 * 3600 - 4 * 3600 - 1800, tides, &d);
    EXPECT_NEAR(d.currentSet, 262, 1e-9);
    EXPECT_NEAR(d.currentRate, 1.45 * kKnot, 1e-9);

    // Without a port nothing changes.
    TidalDiamondDef unlinked = tidetest::Diamond049A();
    unlinked.currentRate = 7;
    ComputeDiamondStream(t, tides, &unlinked);
    EXPECT_EQ(unlinked.currentRate, 7);
    ComputeDiamondStream(t, tides, nullptr);
}

TEST(TidalDiamond, ArrowPointsDownTheStreamAndIsCapped)
{
    TidalDiamondDef d;
    d.currentSet = 90;
    d.currentRate = 0;
    ComputeStreamArrow(d);
    for (const POINT& p : d.arrow) EXPECT_EQ(p, POINT{});

    d.currentRate = 9.4;  // m = 10
    ComputeStreamArrow(d);
    EXPECT_EQ(d.arrow[0], (POINT{80, 0}));  // the tip to the east
    EXPECT_EQ(d.arrow[7], (POINT{0, 0}));
    d.currentRate = 50;
    ComputeStreamArrow(d);
    EXPECT_EQ(d.arrow[0], (POINT{80, 0}));

    d.currentSet = 0;
    d.currentRate = 0.4;  // m = 1
    ComputeStreamArrow(d);
    EXPECT_EQ(d.arrow[0], (POINT{0, -8}));
    EXPECT_EQ(d.arrow[3], (POINT{4, 8}));
}

TEST(TidalDiamond, NearestDiamondAndLegTies)
{
    tidetest::TideWorld world;
    CTidalDiamond all;
    all.maxDistanceNm = 1000.0;  // the ties, not the limit, are tried here
    const double lat = 50 * kDeg;
    for (double lon : {-1.0, 1.0, 3.0}) {
        auto d = std::make_unique<TidalDiamondDef>();
        d->position = {lon * kDeg, lat};
        d->label = std::to_string(int(lon));
        all.diamonds.push_back(std::move(d));
    }
    EXPECT_EQ(all.FindNearest(0, lat)->label, "-1");  // equal distance: the earlier one
    EXPECT_EQ(all.FindNearest(2.5 * kDeg, lat)->label, "3");
    EXPECT_EQ(all.FindNearestToLeg(1.5 * kDeg, lat, 2.5 * kDeg, lat)->label, "1");
    EXPECT_EQ(all.FindNearestToLeg(0, lat, -2 * kDeg, lat)->label, "-1");
    CTidalDiamond none;
    EXPECT_EQ(none.FindNearest(0, 0), nullptr);
    EXPECT_EQ(none.FindNearestToLeg(0, 0, 1, 1), nullptr);
    CNP159 tides;
    // No diamond: no stream known, not a stream of 0.
    EXPECT_EQ(none.GetStreamAt(0, 0, tidetest::kHighWater, tides), (std::pair<double, double>{kNoValue, kNoValue}));
}

TEST(TidalDiamond, ADiamondBeyondTheDistanceLimitGivesNoStream)
{
    tidetest::TideWorld world;
    CTidalDiamond diamonds;
    EXPECT_EQ(diamonds.maxDistanceNm, 10.0);  // no settings line: 10 nautical miles
    const double lat = 50 * kDeg;
    auto d = std::make_unique<TidalDiamondDef>();
    d->position = {0.0, lat};
    d->label = "A";
    diamonds.diamonds.push_back(std::move(d));
    const double mile = 1.0 / 60.0 * kDeg;  // one minute of latitude, about a mile
    EXPECT_NE(diamonds.FindNearest(0.0, lat + 9.9 * mile), nullptr);
    EXPECT_EQ(diamonds.FindNearest(0.0, lat + 10.2 * mile), nullptr);
    // 150 miles off, as the demo's Solent from a diamond off Milford Haven.
    EXPECT_EQ(diamonds.FindNearest(0.0, lat + 150 * mile), nullptr);
    CNP159 tides;
    EXPECT_EQ(diamonds.GetStreamAt(0.0, lat + 150 * mile, tidetest::kHighWater, tides),
              (std::pair<double, double>{kNoValue, kNoValue}));
    // A leg passing the diamond uses it; a leg far from it does not.
    EXPECT_NE(diamonds.FindNearestToLeg(-0.3 * kDeg, lat, 0.3 * kDeg, lat), nullptr);
    EXPECT_EQ(diamonds.FindNearestToLeg(0.0, lat + 40 * mile, 0.1 * kDeg, lat + 40 * mile), nullptr);

    // The limit is kept in the tide settings, line 4 of "TidalDiamond".
    {
        CConfigFile file;
        ASSERT_TRUE(file.OpenForWrite(CTidalDiamond::kSettingsName));
        file.WriteShort("Display Mode", 3);
        file.WriteBool("Display On", false);
        file.WriteInt("Spare", 0);
        file.WriteDouble("Maximum Diamond Distance", 20.0, 1);
        ASSERT_TRUE(file.Close());
    }
    CTidalDiamond wider;
    EXPECT_EQ(wider.maxDistanceNm, 20.0);
    {
        CConfigFile file;
        ASSERT_TRUE(file.OpenForWrite(CTidalDiamond::kSettingsName));
        file.WriteShort("Display Mode", 3);
        file.WriteBool("Display On", false);
        file.WriteInt("Spare", 0);
        file.WriteDouble("Maximum Diamond Distance", -4.0, 1);
        ASSERT_TRUE(file.Close());
    }
    EXPECT_EQ(CTidalDiamond().maxDistanceNm, 10.0);  // nonsense: the default
}

TEST(TidalDiamond, LinkingMatchesCodesPastLeadingZerosAndWritesEachMissingPortOnce)
{
    tidetest::TideWorld world;
    CStandardPortList ports;
    auto port = std::make_unique<CStandardPort>();
    port->code = "496";
    port->name = "MILFORD HAVEN";
    ports.ports.push_back(std::move(port));
    CNP159 tides;
    auto tidal = std::make_unique<CTidalPort>();
    tidal->code = "0509";
    tidal->name = "SWANSEA";
    tides.ports.push_back(std::move(tidal));

    CTidalDiamond all;
    for (const char* code : {"0496", "0509", "0509", "496", "0523", "0509"}) {
        auto d = std::make_unique<TidalDiamondDef>();
        d->portCode = code;
        all.diamonds.push_back(std::move(d));
    }
    const auto missing = world.drive.path() / "Missing.txt";
    all.WriteMissingPorts(ports, tides, missing.string());
    // A file's "0496" is the list's "496"; a run of one missing code is written once.
    EXPECT_EQ(quorl::test::ReadFileBytes(missing), "0509\n0523\n0509\n");
    EXPECT_EQ(all.diamonds[0]->standardPort, ports.ports[0].get());
    EXPECT_EQ(all.diamonds[0]->portName, "MILFORD HAVEN");
    EXPECT_EQ(all.diamonds[1]->portName, "SWANSEA");
    EXPECT_EQ(all.diamonds[1]->standardPort, nullptr);
    EXPECT_EQ(all.diamonds[3]->standardPort, ports.ports[0].get());
    EXPECT_EQ(all.diamonds[4]->portName, "");

    // Without standard ports every diamond is unlinked (no link is left to a port gone).
    ports.ports.clear();
    const std::vector<std::string> codes = all.WriteMissingPorts(ports, tides, missing.string());
    EXPECT_EQ(quorl::test::ReadFileBytes(missing), "0496\n0509\n496\n0523\n0509\n");
    EXPECT_EQ(codes, (std::vector<std::string>{"0496", "0509", "0523"}));
    for (const auto& d : all.diamonds)
        EXPECT_EQ(d->standardPort, nullptr);
}

// A folder where the list goes: the links are made as ever, and the failed write is said
// once per run by the file's name, however often the diamonds are linked again.
TEST(TidalDiamond, AMissingPortsListThatCannotBeWrittenIsSaidOnce)
{
    tidetest::TideWorld world;
    CStandardPortList ports;
    CNP159 tides;
    CTidalDiamond all;
    auto d = std::make_unique<TidalDiamondDef>();
    d->portCode = "0523";
    all.diamonds.push_back(std::move(d));
    const std::string missing = (world.drive.path() / "Missing.txt").string();
    std::filesystem::create_directories(missing);
    ReadRefusalsHere refusals;
    EXPECT_EQ(all.WriteMissingPorts(ports, tides, missing), std::vector<std::string>{"0523"});
    EXPECT_EQ(all.WriteMissingPorts(ports, tides, missing), std::vector<std::string>{"0523"});
    const std::vector<std::string> said = refusals.Take();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("\"" + missing + "\" could not be written"), std::string::npos);
}

TEST(TidalDiamond, DisplayModeSelection)
{
    tidetest::TideWorld world;
    CTidalDiamond d;  // no settings file: mode 3, off
    EXPECT_EQ(d.displayMode, 3);
    EXPECT_FALSE(d.displayOn);
    struct Step {
        int select;
        bool on;
        int mode;
        bool threadNeeded;
    };
    const Step steps[] = {
        {3, true, 3, true}, {3, false, 3, false}, {3, true, 3, true},
        {1, true, 1, false}, {4, true, 4, true}, {0, false, 0, false}, {2, true, 2, false},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(d.SelectDisplayMode(s.select), s.threadNeeded) << s.select;
        EXPECT_EQ(d.displayOn, s.on) << s.select;
        EXPECT_EQ(d.displayMode, s.mode) << s.select;
        EXPECT_EQ(d.IsModeOn(s.select), s.on) << s.select;
    }
}

// "Now" and the tables are one time base: a high water listed ten minutes ago by the real
// clock is ten minutes past for the stream now, in winter and summer, in any zone.
TEST(TidalDiamond, StreamNowUsesTheTimeBaseOfTheTables)
{
    for (const char* zone : {"UTC", "Europe/London", "Europe/Berlin"}) {
        tidetest::ScopedTimeZone scoped(zone);
        // The current universal minute turned into a time value the way listed times are.
        const std::time_t real = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&real, &utc);
        const std::int64_t listedNow = LocalStandardTimeT(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                                                          utc.tm_hour, utc.tm_min, utc.tm_sec);
        const std::int64_t highWater = listedNow - 600;

        CStandardPort port;
        port.code = "496";
        for (int d = 0; d < 366; ++d)
            port.days.push_back(std::make_unique<CTurningPoint>());
        for (int i = -4; i <= 4; ++i) {
            auto p = std::make_unique<TurningPointDef>();
            p->time = highWater + i * 6 * 3600;
            p->highWater = (i % 2) == 0;
            const std::time_t at = static_cast<std::time_t>(p->time);
            std::tm f{};
            gmtime_r(&at, &f);
            port.days[static_cast<std::size_t>(f.tm_yday)]->points.push_back(std::move(p));
        }
        TidalDiamondDef diamond = tidetest::Diamond049A();
        diamond.standardPort = &port;
        CNP159 tides;
        ComputeDiamondStreamNow(tides, &diamond);
        EXPECT_GE(port.highWaterOffset, 600) << zone;
        EXPECT_LE(port.highWaterOffset, 660) << zone;
        EXPECT_NEAR(static_cast<double>(GetSystemTimeAsTimeT() - listedNow), 0.0, 2.0) << zone;
    }
}

// Set up as the program starts in 2023, the streams go on past 31 December's last turning
// point: the set turns through New Year's Day and the rate keeps its springs and neaps.
TEST(TidalDiamond, StreamsGoOnAcrossTheYearEnd)
{
    tidetest::TideWorld world;
    CNP159 tides;
    tides.SetUpYear(2023);
    CStandardPortList ports;
    LoadBuiltInHighLowWaters(ports, 2023);
    CTidalDiamond all;
    all.LoadBuiltInDiamonds();
    all.WriteMissingPorts(ports, tides);
    TidalDiamondDef* d = all.diamonds.at(0).get();
    ASSERT_NE(d->standardPort, nullptr);
    const std::int64_t newYear = tidetest::Utc(2024, 1, 1, 0, 0);
    double least = 360.0, most = 0.0;
    for (std::int64_t t = newYear + 3600; t <= newYear + 2 * 86400; t += 1800) {
        ComputeDiamondStream(t, tides, d);
        least = std::min(least, d->currentSet);
        most = std::max(most, d->currentSet);
    }
    EXPECT_GT(most - least, 90.0);  // the stream turns with the tide
    std::int64_t spring = 0, neap = 0;
    EXPECT_TRUE(tides.GetSpringNeapBracket(tidetest::Utc(2024, 6, 15, 12, 0), &spring, &neap));
}
