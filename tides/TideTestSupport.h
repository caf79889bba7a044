#pragma once
// What the tide tests share: universal time as the local time zone (the tables' instants are
// taken as local standard time) and an empty data drive for settings and data files.

#include <atomic>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

#include "foundation/DateTime.h"
#include "tests/support/TestSupport.h"

namespace tidetest {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) : env_("TZ", zone) { tzset(); }
    ~ScopedTimeZone() { tzset(); }

private:
    quorl::test::ScopedEnv env_;
};

// TZ=UTC and an empty drive C: for the life of the object.
struct TideWorld {
    ScopedTimeZone zone{"UTC"};
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};
};

// The time value of a universal date and time.
inline std::int64_t Utc(int year, int month, int day, int hour, int minute)
{
    std::tm f{};
    f.tm_year = year - 1900;
    f.tm_mon = month - 1;
    f.tm_mday = day;
    f.tm_hour = hour;
    f.tm_min = minute;
    return static_cast<std::int64_t>(timegm(&f));
}

// The program's clock on a time of the test's own (seconds since 1970 UTC) for the life of
// the object; Set moves it.
class ScopedProgramClock {
public:
    explicit ScopedProgramClock(std::int64_t posixSeconds)
    {
        Set(posixSeconds);
        SetRealTimeSource(&Now);
    }
    ~ScopedProgramClock() { SetRealTimeSource(nullptr); }
    ScopedProgramClock(const ScopedProgramClock&) = delete;
    ScopedProgramClock& operator=(const ScopedProgramClock&) = delete;
    static void Set(std::int64_t posixSeconds) { Seconds() = static_cast<double>(posixSeconds); }

private:
    static std::atomic<double>& Seconds()
    {
        static std::atomic<double> seconds{0.0};
        return seconds;
    }
    static double Now() { return Seconds().load(); }
};

}  // namespace tidetest

namespace tidetest {

// A port record of a "Part3" tide data file (224 bytes): the code and name stored inverted,
// the position off Milford Haven and the thirteen numbers (mean level, M2 g and H, S2, K1, O1,
// quarter- and sixth-diurnal phase and coefficient), time offset 0.
inline std::string PortFileRecord(const std::string& code, const std::string& name, const double (&constants)[13])
{
    std::string r(224, '\x55');
    const auto putText = [&r](std::size_t offset, std::size_t width, const std::string& text) {
        for (std::size_t i = 0; i < width; ++i)
            r[offset + i] = static_cast<char>(i < text.size() ? ~static_cast<unsigned char>(text[i]) : 0xFF);
        r[offset + width] = 0;
    };
    const auto putDouble = [&r](std::size_t offset, double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (std::size_t i = 0; i < 8; ++i)
            r[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    };
    putText(0, 8, code);
    putText(9, 40, name);
    putText(50, 40, "Test Area");
    putDouble(96, -5.05);
    putDouble(104, 51.7);
    for (std::size_t i = 0; i < 13; ++i)
        putDouble(112 + 8 * i, constants[i]);
    for (std::size_t i = 216; i < 220; ++i)
        r[i] = 0;
    return r;
}

}  // namespace tidetest

namespace tidetest {

// One diamond of the user's diamond file ("TidalDiamond.TDD"): a 32-byte header and 5-byte
// hourly entries, -6 h to +6 h from high water at standard port `port`, the streams of the
// entrance to Milford Haven.
inline std::string DiamondFileRecord(unsigned number, unsigned port, double latDeg, double lonDeg)
{
    constexpr double kDeg = 0.017453292519943;
    const auto putDouble = [](std::string& bytes, std::size_t at, double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (std::size_t i = 0; i < 8; ++i)
            bytes[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    };
    std::string h(32, '\0');
    h[0] = char(number >> 8);
    h[1] = char(number & 0xFF);
    h[2] = 1;
    h[4] = char(port >> 8);
    h[5] = char(port & 0xFF);
    putDouble(h, 8, lonDeg * kDeg);
    putDouble(h, 16, latDeg * kDeg);
    h[24] = 'H';
    h[25] = 13;
    const unsigned directions[13] = {262, 262, 262, 262, 138, 94, 94, 257, 262, 262, 262, 262, 262};
    const unsigned springs[13] = {18, 18, 11, 3, 5, 17, 8, 18, 20, 20, 19, 19, 18};
    const unsigned neaps[13] = {8, 8, 5, 1, 2, 7, 3, 8, 9, 9, 8, 8, 8};
    for (int i = 0; i < 13; ++i) {
        std::string e(5, '\0');
        e[0] = char(static_cast<signed char>((i - 6) * 10));
        e[1] = char(directions[i] >> 8);
        e[2] = char(directions[i] & 0xFF);
        e[3] = char(springs[i]);
        e[4] = char(neaps[i]);
        h += e;
    }
    return h;
}

}  // namespace tidetest
