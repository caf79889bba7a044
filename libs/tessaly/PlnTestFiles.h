#pragma once
// For tests of the library's PLN loads: a PLN file as the planner lays it out.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "routes/DatabaseBytes.h"

namespace tessaly::test {

struct PlnWaypoint {
    std::uint16_t number;
    const char* name;
    float lat, lon;
    std::uint16_t courseType;
};

// A PLN file: a 236-byte header (title, description, the waypoint count at 208), then a
// 230-byte record per waypoint.
inline std::string MakePln(const std::string& title, std::uint16_t count, const std::vector<PlnWaypoint>& records)
{
    std::string bytes(236, '\0');
    std::memcpy(bytes.data(), title.data(), std::min<std::size_t>(title.size(), 80));
    std::memcpy(bytes.data() + 80, "Round the island", 16);
    routes::PutUInt16At(bytes.data(), 208, count);
    for (const PlnWaypoint& w : records) {
        std::string record(230, '\0');
        routes::PutUInt16At(record.data(), 0, w.number);
        std::memcpy(record.data() + 2, w.name, std::strlen(w.name));
        std::uint32_t bits = 0;
        std::memcpy(&bits, &w.lat, 4);
        routes::PutUInt32At(record.data(), 32, bits);
        std::memcpy(&bits, &w.lon, 4);
        routes::PutUInt32At(record.data(), 36, bits);
        routes::PutUInt16At(record.data(), 40, w.courseType);
        bytes += record;
    }
    return bytes;
}

inline const std::vector<PlnWaypoint> kFivePlnWaypoints = {{1, "Start", 50.5f, -1.25f, 1},
                                                           {2, "Needles", 50.66f, -1.59f, 2},
                                                           {3, "Hurst", 50.7f, -1.55f, 1},
                                                           {4, "Lymington", 50.75f, -1.53f, 1},
                                                           {5, "Yarmouth", 50.71f, -1.5f, 1}};

}  // namespace tessaly::test
