// A route's positions as comma-separated text for other programs: latitude and longitude in
// degrees, no names and no header.

#include "foundation/DataFolders.h"
#include "foundation/CsvFileLimit.h"
#include "foundation/DelimitedText.h"
#include "libs/tessaly/Route.h"
#include "platform/Files.h"

namespace tessaly {

std::string CRoute::GetCsvPath() const
{
    return GetMyOutputFolder() + platform::SafeFileNameComponent(m_name) + ".CSV";
}

bool CRoute::ExportPointsToCSV() const
{
    if (m_points.empty())
        return false;
    std::string bytes;
    for (const RouteDef& point : m_points) {
        CDelimitedText line;
        line.AppendDouble(point.Latitude * kRadiansToDegrees, 9);
        line.AppendDouble(point.Longitude * kRadiansToDegrees, 9);
        bytes += line.GetTextCrLf();
    }
    return SaveCsvFile(GetCsvPath(), bytes);
}

}  // namespace tessaly
