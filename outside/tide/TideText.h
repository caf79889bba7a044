#pragma once
// One number of the Tide library's windows by a printf format ("%.1f kn", "%03.0f").

#include <cstdio>
#include <string>

inline std::string TideNumberText(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The clock every time of the tide windows is in: the tables' universal time.
inline constexpr const char* kTideClockLabel = "UT";
