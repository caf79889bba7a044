/*
 * Formats times and dates, takes the extension from a path, reduces colours to a small set and
 * computes a tidal diamond's stream for a given moment. Both time-of-day formatters end in the
 * FormatClock defined here, which settles the sign before the global function of that name lays
 * out the digits. Several other functions are likewise thin fronts for global ones. Nothing is
 * kept between calls but a constant colour table.
 */
#include "libs/tessaly/LibraryText.h"

#include <cmath>
#include <cstdlib>

#include "foundation/DataFolders.h"
#include "foundation/DateTime.h"
#include "foundation/DateTimeText.h"
#include "tides/TidalDiamond.h"

namespace tessaly {

std::string FormatClock(int hours, int minutes, int seconds, int milliseconds, int style)
{
    // One negative part makes the whole time negative, since hours of 0 cannot carry a sign: 0,
    // -5, -30 is formatted as 0, 5, 30 with "-" put in front.
    const bool negative = hours < 0 || minutes < 0 || seconds < 0;
    const std::string text = ::FormatClock(std::abs(hours), std::abs(minutes), std::abs(seconds),
                                           std::abs(milliseconds), style, false);
    return negative ? "-" + text : text;
}

std::string FormatTimeOfDay(double seconds, int style)
{
    // NaN and infinity have no hours or minutes to split into, so they give empty text.
    if (!std::isfinite(seconds))
        return {};
    int h = 0, m = 0, s = 0, ms = 0;
    SplitSecondsOfDay(seconds, &h, &m, &s, &ms);
    return FormatClock(h, m, s, ms, style);
}

std::string FormatLocalTime()
{
    const DateTimeDef now;
    return FormatClock(now.hour, now.minute, now.second, now.millisecond, 0);
}

std::string FormatDateOfSeconds(double seconds)
{
    return ::FormatDateOfSeconds(seconds, 1);
}

std::string GetMySettingsFolder()
{
    // The leading "::" matters: without it the function would call itself without end.
    return ::GetMySettingsFolder();
}

std::string GetFileExtension(std::string_view path)
{
    const std::size_t dot = path.find_last_of('.');
    // Without the npos check, dot + 1 would wrap to 0 and return the whole path. "a.b.RTA" gives
    // "RTA"; a path ending in a dot gives empty text, as one without a dot does.
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

// Matches exactly, with no search for the nearest colour: 0x8000FF gives 0x0000FF, while 0x8000FE
// is not listed and gives black. Each result maps to itself, so reducing a colour twice changes
// nothing.
std::uint32_t ReduceToOlexColour(std::uint32_t colour)
{
    // Each colour the pickers offer, and the OLEX colour it is shown as.
    static const std::uint32_t kTable[][2] = {
        {0x000040, 0x0000FF}, {0x000080, 0x0000FF}, {0x0000FF, 0x0000FF}, {0x8000FF, 0x0000FF},
        {0x8080FF, 0x0000FF}, {0xCC99FF, 0x0000FF}, {0xF0F0FF, 0x0000FF},
        {0x002020, 0x008080}, {0x004040, 0x008080}, {0x008080, 0x008080}, {0xE7FFFF, 0x008080},
        {0x004000, 0x00FF00}, {0x008000, 0x00FF00}, {0x00AAAA, 0x00FF00}, {0x00FF00, 0x00FF00},
        {0x00FF80, 0x00FF00}, {0x80FF00, 0x00FF00}, {0x80FF80, 0x00FF00}, {0xCCFFCC, 0x00FF00},
        {0x004080, 0x0080FF}, {0x0080FF, 0x0080FF}, {0x00BFFF, 0x0080FF}, {0x99CCFF, 0x0080FF},
        {0x00FFFF, 0x00FFFF}, {0x039AC0, 0x00FFFF}, {0x80FFFF, 0x00FFFF}, {0x99FFFF, 0x00FFFF},
        {0x400000, 0xFF0000}, {0x404000, 0xFF0000}, {0x800000, 0xFF0000}, {0x808000, 0xFF0000},
        {0xFF0000, 0xFF0000}, {0xFF8000, 0xFF0000}, {0xFF8080, 0xFF0000}, {0xFFCC99, 0xFF0000},
        {0xFFFF00, 0xFF0000}, {0xFFFF80, 0xFF0000}, {0xFFFFCC, 0xFF0000},
        {0x400040, 0xFF00FF}, {0x800080, 0xFF00FF}, {0xFF0080, 0xFF00FF}, {0xFF00FF, 0xFF00FF},
        {0xFF80FF, 0xFF00FF}, {0xFF99CC, 0xFF00FF},
        {0x404040, 0x808080}, {0x555555, 0x808080}, {0x808080, 0x808080}, {0x848484, 0x808080},
        {0xAAAAAA, 0x808080}, {0xD6D6D6, 0x808080}, {0xE0E0E0, 0x808080}, {0xEBEBEB, 0x808080},
        {0xC0C0C0, 0xFFFFFF}, {0xFFFFFF, 0xFFFFFF},
    };
    for (const auto& entry : kTable) {
        if (entry[0] == colour)
            return entry[1];
    }
    // No entry reduces to black, so black comes back only for a colour missing from the table,
    // black itself included.
    return 0x000000;
}

void ComputeDiamondStream(double secondsOfDay, int dayOfYear, int year, const CNP159& tides, TidalDiamondDef* diamond)
{
    // The host names the moment on the tide tables' calendar, the universal time they list,
    // so it is their time value as it stands (no wall clock, no summer time between).
    ::ComputeDiamondStream(DayOfYearToTimeT(dayOfYear, year, secondsOfDay), tides, diamond);
}

}  // namespace tessaly
