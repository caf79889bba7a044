#pragma once
// Exports for two other navigation systems: the MaxSea plot file ("PTF", big-endian binary,
// every byte after the 512-byte head passed through a substitution table) and the Sodena text
// file (LF lines). Both write every waypoint, route and boundary of the lists, whatever is
// ticked; routes and boundaries in their own colours, waypoints in the dialog's.

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

#include "libs/tessaly/ExchangeExport.h"
#include "libs/tessaly/OlexExport.h"

namespace tessaly {

using MaxSeaByteTable = std::array<std::uint8_t, 256>;

// The substitution table of the plot files this library writes: eight seeds, 32 entries from
// each by a fixed step (a permutation of the 256 byte values).
const MaxSeaByteTable& GetMaxSeaByteTable();
// The table every byte of the identity (for tests that read the records back plainly).
MaxSeaByteTable IdentityMaxSeaByteTable();

// The four-byte pattern of a real (single-precision layout), most significant byte first,
// before substitution.
std::uint32_t EncodeMaxSeaReal(double value);
// The colour code of a colour value: black, red, green, yellow, blue, magenta, cyan; 255 else.
std::uint8_t GetMaxSeaColourCode(std::uint32_t colour);
// Seconds since 1904-01-01 00:00 of a local date and time, low 32 bits.
std::uint32_t MaxSeaTimeStamp(int year, int dayOfYear, double secondsOfDay);
std::uint32_t MaxSeaTimeStamp(std::time_t now);

// The whole plot file titled `title` (written "<title>.ptf" in the head; a title too long for
// the head is cut).
std::string BuildMaxSeaFile(const CWaypointList* waypoints, const CRouteList* routes,
                            const CBoundaryList* boundaries, std::uint32_t waypointColour,
                            const std::string& title, std::time_t now, const MaxSeaByteTable& table);

// "Color=..." of a colour value (exact values; "Color=YELLOW" for any other).
std::string GetSodenaColour(std::uint32_t colour);
// "Lat   dd°mm.mmmmmmmmmN Lon ddd°mm.mmmmmmmmmE" of a position in radians (° is byte 0xB0).
std::string FormatSodenaPosition(double longitude, double latitude);
std::string BuildSodenaText(const CWaypointList* waypoints, const CRouteList* routes,
                            const CBoundaryList* boundaries, std::uint32_t waypointColour);

// The "Maxsea" press: "<Maxsea folder><company>_<date>.PTF".
ExchangeFileResult ExportMaxSea(const CWaypointList* waypoints, const CRouteList* routes,
                                const CBoundaryList* boundaries, const ExportOlexSettings& settings,
                                std::time_t now);
// The "Sodena" press: "<Sodena folder><company>.TXT".
ExchangeFileResult ExportSodena(const CWaypointList* waypoints, const CRouteList* routes,
                                const CBoundaryList* boundaries, const ExportOlexSettings& settings);

}  // namespace tessaly
