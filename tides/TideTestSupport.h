#pragma once
// What the tide tests share: universal time as the local time zone (the tables' instants are
// taken as local standard time) and an empty data drive for settings and data files.

#include <cstdint>
#include <ctime>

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

}  // namespace tidetest
