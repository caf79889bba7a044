#pragma once
// AIS sentences for the receive-road tests: a class A position report of a station at a
// position (degrees), heading east at 5 knots, armoured and with its checksum.
#include "foundation/DelimitedText.h"
#include "instruments/AisPayload.h"

#include <cmath>
#include <cstdint>
#include <string>

inline std::string AisPositionSentence(std::uint32_t mmsi, double latitude, double longitude)
{
    const auto minutes = [](double degrees) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(degrees * 600000.0)));
    };
    int fill = 0;
    const std::string payload =
        PackAisPayload({{1, 6}, {0, 2}, {mmsi, 30}, {0, 4}, {0x80, 8}, {50, 10}, {1, 1},
                        {minutes(longitude) & 0x0FFFFFFF, 28}, {minutes(latitude) & 0x07FFFFFF, 27}, {900, 12},
                        {90, 9}, {0, 6}, {0, 2}, {0, 3}, {0, 1}, {0, 19}},
                       fill);
    std::string line = "!AIVDM,1,1,,A," + payload + "," + std::to_string(fill);
    AppendNmeaChecksum(line);
    return line;
}
