#pragma once
// For the tests of texts past their bound, through the program's and the library's GPX loads:
// a GPX file of three waypoints, the second with a description of 100 KiB, and what a load keeps
// and says of it.

#include <cstddef>
#include <string>

namespace longtexts {

// "x", then "Ø" (two bytes of UTF-8 each) to `bytes`: the bound falls inside a character,
// which is kept whole or not at all.
inline std::string LongNote(std::size_t bytes)
{
    std::string note = "x";
    while (note.size() < bytes)
        note += "\xC3\x98";
    return note;
}

// "Ålesund", "Tromsø" with the long description on line 5, "Bodø" whose description is "Quay".
inline std::string GpxWithALongDescription()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"t\">\n"
           "<wpt lat=\"62.47\" lon=\"6.15\"><name>\xC3\x85lesund</name></wpt>\n"
           "<wpt lat=\"69.65\" lon=\"18.96\"><name>Troms\xC3\xB8</name>\n<desc>" +
           LongNote(100 << 10) +
           "</desc></wpt>\n"
           "<wpt lat=\"67.28\" lon=\"14.40\"><name>Bod\xC3\xB8</name><desc>Quay</desc></wpt>\n"
           "</gpx>\n";
}

// The names as held, and the long description as kept: its first 65,535 bytes of UTF-8.
inline const char* const kNames[] = {"\xC5lesund", "Troms\xF8", "Bod\xF8"};
inline std::string CutDescription()
{
    return "x" + std::string(32767, '\xD8');
}

// The one warning of a load of the file at `path`.
inline std::string CutSaid(const std::string& path)
{
    return path + ": a waypoint's description at line 5 is longer than 64 KiB: its first 64 KiB are kept.";
}

}  // namespace longtexts
