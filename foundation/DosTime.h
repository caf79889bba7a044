#pragma once
// MS-DOS date and time, as zip archives keep them: the date in the high 16 bits (years since
// 1980, month, day), the time of day in the low 16 bits (hours, minutes, seconds / 2), both
// in local time.

#include <cstdint>
#include <ctime>
#include <string>

// The local time of a DOS date and time; -1 when the fields are not a valid date.
std::time_t DosDateTimeToTime(std::uint32_t dosDateTime);

// The DOS date and time of a moment, in local time; years before 1980 become 1 Jan 1980.
std::uint32_t TimeToDosDateTime(std::time_t time);

// Sets a file's last-write time (the only file time Linux lets a program set besides the
// access time, which is kept) from a DOS date and time. True on success.
bool SetFileTimeFromDos(const std::string& path, std::uint32_t dosDateTime);
