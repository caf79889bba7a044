#pragma once
// Route files of the Dolphin Maritime passage planner ("PLN"), little-endian binary:
//
//   header, 236 bytes                      waypoint record, 230 bytes
//     0   80 bytes  title (NUL padded)       0   int16     number
//    80  128 bytes  description              2   30 bytes  name
//   208  int16      waypoint count          32   float32   latitude, degrees
//   210  2 x int32  values (kept)           36   float32   longitude, degrees
//   218  3 x int16  values (kept)           40   int16     course type (1 rhumb line)
//   224  12 bytes   not used                42   188 bytes not used
//
// "Load PLN File" reads one into a CDolphinMaritime and turns it into a new route database.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CRouteList;

struct DolphinDef {
    std::int16_t number = 0;
    std::string name;
    double longitude = 0.0;  // radians
    double latitude = 0.0;   // radians
    std::int16_t courseType = 0;  // 1 rhumb line
};

class CDolphinMaritime : public std::vector<DolphinDef> {
public:
    // Empties the title, the description and the waypoints.
    void RemoveAll();
    // Empties the object and reads the file. True when the header's number of waypoints was
    // read. A count of 0 or less, or one larger than the records present, reads every record
    // to the end of the file and gives false. A record cut short by the end of the file is
    // not taken (its fields were never written), nor is one whose position is not a number
    // or lies beyond 90 degrees of latitude or 180 of longitude.
    bool ReadFile(const std::string& path);

    std::string title;
    std::string description;
    std::int16_t header16[3] = {0, 0, 0};  // offsets 218, 220, 222
    std::int32_t header32[2] = {0, 0};     // offsets 210, 214
};

// The rows of the load dialog's table: number, name, latitude and longitude in degrees and
// minutes with 3 decimals, and "Rhumb Line" or the course type's number.
std::vector<std::string> DolphinRowTexts(const DolphinDef& waypoint);

// The database name a PLN file's routes are saved under: the file title made one safe
// file-name component, with " 2", " 3", ... added when a route database of that name exists
// already in the routes folder, so loading never overwrites another database.
std::string MakePlnDatabaseName(const std::string& fileTitle);

// Replaces the route database with one route made of the file's waypoints (named and described
// as the file, leg labels shown), named `databaseName`: the new database file is written first,
// then `replacing` runs (the vessel lets go of the routes about to go) and the list takes the
// new route and the name. 1 when done; 0 and nothing changed when the object holds no
// waypoint; the write's error (negative) and nothing changed, in the list or on disk, when the
// database file cannot be written.
int MakeRouteDatabaseFromPln(const CDolphinMaritime& pln, const std::string& databaseName, CRouteList& list,
                             const std::function<void()>& replacing = {});
