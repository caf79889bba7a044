/*
 * Converts between packed DOS date-times and time_t through the C library's local time, and stamps
 * files with the result. SetFileTimeFromDos relies on DosDateTimeToTime returning -1 for bad
 * fields and then leaves the file alone. Seconds are stored halved, so an odd second is lost on
 * the way.
 */
#include "foundation/DosTime.h"

#include <fcntl.h>
#include <sys/stat.h>

std::time_t DosDateTimeToTime(std::uint32_t dosDateTime)
{
    const std::uint32_t date = dosDateTime >> 16;
    const std::uint32_t time = dosDateTime & 0xFFFF;
    std::tm fields{};
    fields.tm_year = static_cast<int>((date >> 9) & 0x7F) + 80;
    fields.tm_mon = static_cast<int>((date >> 5) & 0x0F) - 1;
    fields.tm_mday = static_cast<int>(date & 0x1F);
    fields.tm_hour = static_cast<int>((time >> 11) & 0x1F);
    fields.tm_min = static_cast<int>((time >> 5) & 0x3F);
    fields.tm_sec = static_cast<int>((time & 0x1F) * 2);
    fields.tm_isdst = -1;
    // Checked before mktime, which would carry an overlarge field into the next one instead of
    // failing. A stored seconds value of 30 means 60 and is refused.
    if (fields.tm_mon < 0 || fields.tm_mon > 11 || fields.tm_mday < 1 || fields.tm_hour > 23 ||
        fields.tm_min > 59 || fields.tm_sec > 59)
        return -1;
    return std::mktime(&fields);
}

std::uint32_t TimeToDosDateTime(std::time_t time)
{
    std::tm fields{};
    if (!localtime_r(&time, &fields) || fields.tm_year < 80)
        return (1u << 5 | 1u) << 16;  // 1 Jan 1980, 00:00:00
    const std::uint32_t date = static_cast<std::uint32_t>(fields.tm_year - 80) << 9 |
                               static_cast<std::uint32_t>(fields.tm_mon + 1) << 5 |
                               static_cast<std::uint32_t>(fields.tm_mday);
    const std::uint32_t clock = static_cast<std::uint32_t>(fields.tm_hour) << 11 |
                                static_cast<std::uint32_t>(fields.tm_min) << 5 |
                                static_cast<std::uint32_t>(fields.tm_sec / 2);
    return date << 16 | clock;
}

bool SetFileTimeFromDos(const std::string& path, std::uint32_t dosDateTime)
{
    const std::time_t when = DosDateTimeToTime(dosDateTime);
    if (when == -1)
        return false;
    // The first entry is the access time, which UTIME_OMIT keeps; the second is the write time.
    // For a symbolic link, the link itself is stamped.
    const timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}
