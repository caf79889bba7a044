/*
 * Decodes a PLN file into the holder and turns the holder into a database of one route. ReadFile
 * loads the whole file into memory, takes the header fields and then the records at fixed offsets,
 * and stores positions in radians. MakeRouteDatabase works from those waypoints, so a read comes
 * first, though a partial one is enough: ReadFile's result tells whether the file was complete,
 * not whether there are waypoints. From the moment the list is renamed, a failed write has to undo
 * the change from the values saved beforehand.
 */
#include "libs/tessaly/PlnFile.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/LibraryImport.h"
#include "libs/tessaly/TextTrim.h"
#include "routes/DatabaseBytes.h"
#include "routes/DatabaseLimits.h"

namespace tessaly {

namespace {

constexpr std::size_t kHeaderSize = 236;
constexpr std::size_t kTitle = 0, kTitleSize = 80;
constexpr std::size_t kDescription = 80, kDescriptionSize = 128;
constexpr std::size_t kCount = 208;
// 210 and 214 are not multiples of four, so the fields are fetched byte-wise by offset rather than
// by laying a struct over the block.
constexpr std::size_t kValue32First = 210, kValue32Second = 214;
constexpr std::size_t kValue16First = 218;

constexpr std::size_t kRecordSize = 230;
constexpr std::size_t kNumber = 0;
constexpr std::size_t kName = 2, kNameSize = 30;
constexpr std::size_t kLatitude = 32, kLongitude = 36;
constexpr std::size_t kCourseType = 40;

// The largest PLN file read: 65535 waypoints of 230 bytes.
constexpr std::size_t kMaxBytes = kHeaderSize + 65535 * kRecordSize;

// Cuts the field at its first NUL, then trims it. A field filled to its last byte has no NUL: find
// then gives npos and substr keeps the full width.
std::string FieldText(std::string_view block, std::size_t offset, std::size_t size)
{
    std::string_view field = block.substr(offset, size);
    field = field.substr(0, field.find('\0'));
    return TrimCopy(field);
}

float FloatAt(std::string_view block, std::size_t offset)
{
    const std::uint32_t bits = routes::UInt32At(block, offset);
    float value = 0.0f;
    // The bits are copied because reading them through a cast pointer would break the aliasing
    // rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

void CDolphinMaritime::Clear()
{
    title.clear();
    description.clear();
    waypoints.clear();
}

bool CDolphinMaritime::ReadFile(const std::string& path)
{
    Clear();
    std::string bytes;
    if (!routes::ReadWholeFile(path, bytes, kMaxBytes, routes::kPlnRouteFile))
        return false;
    routes::ByteReader file(bytes);
    std::string_view header;
    if (!file.Bytes(kHeaderSize, header))
        return false;
    title = FieldText(header, kTitle, kTitleSize);
    description = FieldText(header, kDescription, kDescriptionSize);
    const std::uint16_t count = routes::UInt16At(header, kCount);
    values32[0] = routes::UInt32At(header, kValue32First);
    values32[1] = routes::UInt32At(header, kValue32Second);
    for (int i = 0; i < 3; ++i)
        values16[i] = routes::UInt16At(header, kValue16First + 2 * static_cast<std::size_t>(i));

    int read = 0;
    std::string_view record;
    // The count is tested first, so records beyond it are left unread. With a count of 3 and two
    // whole records the loop stops at read == 2, and the result is false with two waypoints kept.
    while (read < count && file.Bytes(kRecordSize, record)) {
        ++read;
        DolphinDef waypoint;
        waypoint.number = routes::UInt16At(record, kNumber);
        waypoint.name = FieldText(record, kName, kNameSize);
        const double latitude = FloatAt(record, kLatitude);
        const double longitude = FloatAt(record, kLongitude);
        waypoint.courseType = routes::UInt16At(record, kCourseType);
        // NaN compares false with everything, so the range tests alone would let it through.
        if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::fabs(latitude) > 90.0 ||
            std::fabs(longitude) > 180.0)
            continue;
        waypoint.latitude = latitude * kDegreesToRadians;
        waypoint.longitude = longitude * kDegreesToRadians;
        waypoints.push_back(waypoint);
    }
    // Also true for a count of 0, which leaves no waypoints.
    return read == count;
}

std::string CDolphinMaritime::CourseTypeText(std::uint16_t courseType)
{
    return courseType == 1 ? "Rhumb Line" : std::to_string(courseType);
}

bool MakeRouteDatabase(const CDolphinMaritime& pln, const std::string& fileTitle, CRouteList& list)
{
    if (pln.waypoints.empty())
        return false;
    // Taken before NameAfterFile changes the name; the failure path at the end needs both values.
    const std::string databaseBefore = list.m_databaseName;
    const std::int32_t activeBefore = list.m_activeRoute;
    // Named as every load names what it makes: a database of the file's title on disk is
    // another one the user keeps (replaced only when the user says so), and a route file of that
    // title is another database's route. A cancelled question loads nothing.
    if (!NameAfterFile(list, fileTitle))
        return false;
    list.RemoveAll();
    list.m_activeRoute = -1;
    auto* route = new CRoute;
    // This clears the name and description and turns the leg display off, so it has to run before
    // the assignments below.
    route->SetDefaultProperties();
    route->m_displayLegDistanceAndBearing = true;
    route->m_name = pln.title;
    route->m_description = pln.description;
    // Only position and name go into the route; the waypoint's number and course type stay behind
    // in the holder.
    for (const DolphinDef& waypoint : pln.waypoints) {
        RouteDef point;
        point.Longitude = waypoint.longitude;
        point.Latitude = waypoint.latitude;
        point.Name = waypoint.name;
        route->Add(point);
    }
    route->ComputeLegs();
    route->ComputeTotalLength();
    route->ComputeCorridors();
    std::vector<std::string> taken = RouteFileTitlesInUse();
    route->SetFileName(UniqueFileTitle(fileTitle, taken));
    list.Add(route);
    // The route's files and the list together, across a crash too; said when not written.
    if (WriteImport({.routes = &list, .replacesTheDatabaseOfItsName = true}) == SaveOutcome::kWritten)
        return true;
    // ReadDatabase loads the database that m_databaseName names, so the old name goes back first.
    // That brings back the routes dropped by RemoveAll.
    list.m_databaseName = databaseBefore;
    list.m_activeRoute = activeBefore;
    list.ReadDatabase();
    return false;
}

}  // namespace tessaly
