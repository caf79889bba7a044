/*
 * Decodes a PLN passage plan into a list of waypoints and turns that list into a one-route
 * database. ReadFile takes the fixed header first, then steps through equal-sized records,
 * converting degrees to radians as it stores them. A caller picks a free database name with
 * MakePlnDatabaseName and passes it with the filled object to MakeRouteDatabaseFromPln, which
 * writes the file before it touches the open list. DolphinRowTexts formats one waypoint for
 * display and changes nothing.
 */
#include "overlays/PlnFile.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "foundation/AngleText.h"
#include "foundation/DataFolders.h"
#include "platform/Files.h"
#include "routes/DatabaseBytes.h"
#include "routes/DatabaseLimits.h"
#include "routes/RouteList.h"

namespace {

constexpr std::size_t kHeaderSize = 236;
constexpr std::size_t kTitleSize = 80;
constexpr std::size_t kDescription = 80, kDescriptionSize = 128;
constexpr std::size_t kCount = 208;
constexpr std::size_t kHeader32 = 210;
constexpr std::size_t kHeader16 = 218;

constexpr std::size_t kRecordSize = 230;
constexpr std::size_t kName = 2, kNameSize = 30;
constexpr std::size_t kLatitude = 32, kLongitude = 36;
constexpr std::size_t kCourseType = 40;

// Far beyond any passage plan (the count is 16-bit): 65535 records.
constexpr std::size_t kMaxBytes = kHeaderSize + 65535 * kRecordSize;

// The field is cut at the first NUL before it is trimmed, so bytes after the terminator cannot
// leak in. With no NUL, find gives npos and the full width is kept, as for an 80-character title.
std::string FieldText(std::string_view block, std::size_t offset, std::size_t size)
{
    std::string_view field = block.substr(offset, size);
    field = field.substr(0, field.find('\0'));
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!field.empty() && blank(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && blank(field.back()))
        field.remove_suffix(1);
    return std::string(field);
}

// The bit pattern is copied with memcpy; a cast would convert the integer's value instead of
// reinterpreting it as a float.
float FloatAt(std::string_view block, std::size_t offset)
{
    const std::uint32_t bits = routes::UInt32At(block, offset);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The cast restores the sign: bytes FF FF give -1, not 65535.
std::int16_t Int16At(std::string_view block, std::size_t offset)
{
    return static_cast<std::int16_t>(routes::UInt16At(block, offset));
}

}  // namespace

void CDolphinMaritime::RemoveAll()
{
    title.clear();
    description.clear();
    clear();
}

bool CDolphinMaritime::ReadFile(const std::string& path)
{
    RemoveAll();
    std::string bytes;
    if (!routes::ReadWholeFile(path, bytes, kMaxBytes, routes::kPlnRouteFile))
        return false;
    routes::ByteReader file(bytes);
    std::string_view header;
    if (!file.Bytes(kHeaderSize, header))
        return false;
    title = FieldText(header, 0, kTitleSize);
    description = FieldText(header, kDescription, kDescriptionSize);
    const std::int16_t count = Int16At(header, kCount);
    for (int i = 0; i < 2; ++i)
        header32[i] = routes::Int32At(header, kHeader32 + 4 * static_cast<std::size_t>(i));
    for (int i = 0; i < 3; ++i)
        header16[i] = Int16At(header, kHeader16 + 2 * static_cast<std::size_t>(i));

    int read = 0;
    std::string_view record;
    while (file.Bytes(kRecordSize, record)) {
        // Counted before the position is checked, so a rejected record still uses up one of the
        // header's count. With a count of 3 and two bad positions, the result is true with one
        // waypoint.
        ++read;
        const double latitude = FloatAt(record, kLatitude);
        const double longitude = FloatAt(record, kLongitude);
        // The limits are in degrees, so this test has to come before the conversion to radians
        // below.
        if (std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90.0 &&
            std::fabs(longitude) <= 180.0) {
            DolphinDef waypoint;
            waypoint.number = Int16At(record, 0);
            waypoint.name = FieldText(record, kName, kNameSize);
            waypoint.latitude = latitude * kRadiansPerDegree;
            waypoint.longitude = longitude * kRadiansPerDegree;
            waypoint.courseType = Int16At(record, kCourseType);
            push_back(waypoint);
        }
        // The count is at least 1 here, so a header count of 0 or less never matches and the loop
        // runs to the end of the file.
        if (read == count)
            return true;
    }
    return false;
}

std::vector<std::string> DolphinRowTexts(const DolphinDef& waypoint)
{
    return {std::to_string(waypoint.number), waypoint.name, FormatAngle(waypoint.latitude, ANGLE_LATITUDE, ANGLE_DM, 3),
            FormatAngle(waypoint.longitude, ANGLE_LONGITUDE, ANGLE_DM, 3),
            waypoint.courseType == 1 ? std::string("Rhumb Line") : std::to_string(waypoint.courseType)};
}

std::string MakePlnDatabaseName(const std::string& fileTitle)
{
    const std::string base = platform::SafeFileNameComponent(fileTitle);
    const std::string folder = GetRouteDatabaseFolder();
    // The name is joined straight onto the folder, which must therefore end in a separator. The
    // first check also finds a database whose name differs only in case.
    const auto taken = [&](const std::string& name) {
        std::error_code error;
        return platform::FindIgnoringCase(folder + name + ".RTE").has_value() ||
               std::filesystem::exists(folder + name + ".RTE", error);
    };
    std::string name = base;
    // Each try starts again from the base: "Crossing", "Crossing 2", "Crossing 3".
    for (int n = 2; taken(name); ++n)
        name = base + " " + std::to_string(n);
    return name;
}

int MakeRouteDatabaseFromPln(const CDolphinMaritime& pln, const std::string& databaseName, CRouteList& list,
                             const std::function<void()>& replacing)
{
    if (pln.empty())
        return 0;
    auto route = std::make_unique<CRoute>();
    route->showLegLabels = true;
    route->name = pln.title;
    route->description = pln.description;
    for (const DolphinDef& waypoint : pln) {
        CWaypoint point;
        point.name = waypoint.name;
        // The position is x = longitude, y = latitude, both still in radians.
        point.position = {waypoint.longitude, waypoint.latitude};
        route->AppendPoint(point);
    }
    // The new database is written before it replaces the open one, so that what the screen
    // shows is always what the file holds. The route is handed over, not copied, so its legs
    // are computed once.
    CRouteList fresh;
    fresh.name = databaseName;
    fresh.Append(std::move(route));
    const int written = fresh.Write();
    // One route was appended, so only 1 counts as success. A result of 0 or above 1 becomes -11,
    // because 0 already tells the caller that there were no waypoints.
    if (written != 1)
        return written < 0 ? written : -11;
    // Runs while the old routes still exist, so the callback can drop its references before
    // ReplaceAll discards them.
    if (replacing)
        replacing();
    list.ReplaceAll(std::move(fresh));
    list.SetFileName(databaseName);
    return 1;
}
