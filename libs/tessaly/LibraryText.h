#pragma once
// The library's own forms of the shared date, time and file-name helpers, where they differ
// from the program's: fixed styles instead of style arguments, no compact clock, and the
// helpers the library adds (file extensions, the nine OLEX colours, the tidal-stream moment
// as seconds of day, day of year and year).

#include <cstdint>
#include <string>
#include <string_view>

class CNP159;
struct TidalDiamondDef;

namespace tessaly {

// Styles 0 "hh:mm", 1 "hh:mm:ss", 2 "hh:mm:ss.mmm"; a "-" in front when any of hours,
// minutes or seconds is negative (their sizes are written).
std::string FormatClock(int hours, int minutes, int seconds, int milliseconds, int style);
// Seconds of day (modulo one day) as FormatClock.
std::string FormatTimeOfDay(double seconds, int style);
// The local time now as "hh:mm".
std::string FormatLocalTime();
// The date of a moment (seconds since the program's epoch) as "%d %b %Y".
std::string FormatDateOfSeconds(double seconds);
// The program's settings folder of the host program ("MySettings/<program>/"), created.
std::string GetMySettingsFolder();

// The text after the last "." of a path; empty without one (a dot in a folder name counts).
std::string GetFileExtension(std::string_view path);

// One of the nine colours an OLEX plotter shows for a Windows colour value (0x00BBGGRR):
// red, teal, green, orange, yellow, blue, magenta, grey or white for the colours the
// library's pickers offer; black for any other.
std::uint32_t ReduceToOlexColour(std::uint32_t colour);

// The diamond's current set and rate at a moment given as seconds of day, day of year and
// year on the tide tables' calendar (universal time, the clock of their listed high and low
// waters; not the host's wall clock); nothing for a null diamond or one without a standard
// port.
void ComputeDiamondStream(double secondsOfDay, int dayOfYear, int year, const CNP159& tides,
                          TidalDiamondDef* diamond);

}  // namespace tessaly
