#pragma once
// Route files of the Dolphin Maritime passage planner ("PLN"), little-endian binary:
//
//   header, 236 bytes                      waypoint record, 230 bytes
//     0   80 bytes  title (NUL-ended)        0   uint16    number
//    80  128 bytes  description              2   30 bytes  name
//   208  uint16     waypoint count          32   float32   latitude, degrees
//   210  4 bytes    value (kept)            36   float32   longitude, degrees
//   214  4 bytes    value (kept)            40   uint16    course type (1 rhumb line)
//   218  3 x uint16 values (kept)           42   188 bytes not used
//   224  12 bytes   not used
//
// The library reads them (ReadFile) and turns one into a route database named after the file
// (MakeRouteDatabase); it never writes them.

#include <cstdint>
#include <string>
#include <vector>

#include "libs/tessaly/RouteList.h"

namespace tessaly {

struct DolphinDef {
    std::uint16_t number = 0;
    std::string name;
    double longitude = 0.0;  // radians
    double latitude = 0.0;   // radians
    std::uint16_t courseType = 0;
};

class CDolphinMaritime {
public:
    virtual ~CDolphinMaritime() = default;

    void Clear();
    // Clears the holder and reads the file. True when the header's number of waypoints was
    // read; a file that ends early keeps the waypoints read and gives false. A waypoint whose
    // position is not a number or lies outside -90..90, -180..180 is left out (it still counts
    // towards the header's number, so the file is not taken for a short one).
    bool ReadFile(const std::string& path);
    // "Rhumb Line" for course type 1, else the number.
    static std::string CourseTypeText(std::uint16_t courseType);

    std::vector<DolphinDef> waypoints;
    std::string title;
    std::string description;
    std::uint16_t values16[3] = {0, 0, 0};  // from offsets 218, 220, 222
    std::uint32_t values32[2] = {0, 0};     // from offsets 210, 214
};

// Empties the list, names its database after the PLN file's title as every load does
// (NameAfterFile: "Trip(2)" beside a database "Trip") and lists one route made of the holder's
// waypoints (named and described as the file, legs and corridors computed), saved as
// "<title>.RTA" in the routes folder, or "<title>(2).RTA" where a route file of that title is
// another's, so the database finds it again. The route and the list are written together
// (WriteImport); when they are not (said), the list takes back the database it had (false).
// Nothing changes when the holder has no waypoints (false).
bool MakeRouteDatabase(const CDolphinMaritime& pln, const std::string& fileTitle, CRouteList& list);

}  // namespace tessaly
